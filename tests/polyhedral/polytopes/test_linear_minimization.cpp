// Basis exchanges and linear minimization: the pivot threshold of update at
// and below tol, the greedy initial basis (identity, rank deficiency, the
// columns it tries again and never again), the inverse against the basis
// matrix on random problems, the LU forms against the product form, the
// ratio test and its fallback, phase one at and below tol, and minimize on
// optimal, unbounded and degenerate vertices.
#include <cmath>
#include <limits>
#include <vector>

#include "../../common/allocation_counting.hpp"
#include "../../common/seeded_random.hpp"
#include "../polyhedral_test_helpers.hpp"
#include "polyhedral/polytopes/basis_exchanges.hpp"
#include "polyhedral/polytopes/linear_minimization.hpp"

namespace quellix_test {
namespace test_linear_minimization {

namespace bx = quellix::basis_exchanges;
namespace lm = quellix::linear_minimization;
using fmatrix = bx::matrix;
using fvector = bx::vector;
using quellix::test_support::seeded_random;

fmatrix by_rows(integer rows, integer columns, const std::vector<double>& e) {
  return matrix_by_rows<fmatrix>(rows, columns, e);
}

fvector fvec(const std::vector<double>& e) {
  fvector v(1, static_cast<integer>(e.size()));
  for (integer i = 1; i <= v.last(); ++i) v(i) = e[static_cast<std::size_t>(i - 1)];
  return v;
}

fmatrix identity(integer n) {
  fmatrix m(1, n, 1, n);
  for (integer i = 1; i <= n; ++i) m(i, i) = 1.0;
  return m;
}

bool same(const fmatrix& a, const fmatrix& b) { return quellix::generic_matrices::equal(a, b); }

// The largest |(inverse B)(i, j) - delta(i, j)|, B the basis matrix.
double inverse_error(const fmatrix& inverse, const fmatrix& a, const ivector& basis) {
  const integer n = inverse.last_row();
  double worst = 0.0;
  for (integer i = 1; i <= n; ++i)
    for (integer k = 1; k <= n; ++k) {
      double s = 0.0;
      for (integer t = 1; t <= n; ++t) s += inverse(i, t) * a(t, basis(k));
      worst = std::max(worst, std::abs(s - (i == k ? 1.0 : 0.0)));
    }
  return worst;
}

fmatrix random_matrix(seeded_random& rng, integer n, integer m) {
  fmatrix a(1, n, 1, m);
  for (integer i = 1; i <= n; ++i)
    for (integer j = 1; j <= m; ++j) a(i, j) = rng.uniform();
  return a;
}

TEST(BasisExchanges, UpdateAtAndBelowTheThreshold) {
  const double tol = 0.25;
  const ivector basis = vec({1, 2});
  // w = inverse a_1 = (0.25, 1): |w(1)| = tol succeeds.
  fmatrix inverse = identity(2);
  EXPECT_FALSE(bx::update(2, 1, inverse, by_rows(2, 1, {0.25, 1.0}), basis, 1, 1, tol));
  EXPECT_TRUE(same(inverse, by_rows(2, 2, {4.0, 0.0, -4.0, 1.0})));
  // Just below tol: failure, the inverse untouched.
  fmatrix kept = identity(2);
  const double below = std::nextafter(tol, 0.0);
  EXPECT_TRUE(bx::update(2, 1, kept, by_rows(2, 1, {below, 1.0}), basis, 1, 1, tol));
  EXPECT_TRUE(same(kept, identity(2)));
  // multipliers and multiply as the update forms them.
  const fvector e = bx::multipliers(fvec({0.25, 1.0}), 1);
  EXPECT_EQ(e(1), 4.0);
  EXPECT_EQ(e(2), -4.0);
  fmatrix m = identity(2);
  bx::multiply(m, e, 1);
  EXPECT_TRUE(same(m, inverse));
}

TEST(BasisExchanges, InitialBasisOfTheIdentityAndOfARankDeficientMatrix) {
  fmatrix inverse;
  ivector basis;
  EXPECT_FALSE(bx::initial_basis(3, 3, identity(3), 1e-10, inverse, basis));
  EXPECT_EQ(entries(basis), (point{1, 2, 3}));
  EXPECT_TRUE(same(inverse, identity(3)));
  // Rank 2 in 3-space: the third row is the sum of the first two.
  const fmatrix deficient = by_rows(3, 4, {1, 0, 1, 2, 0, 1, 1, 3, 1, 1, 2, 5});
  EXPECT_TRUE(bx::initial_basis(3, 4, deficient, 1e-10, inverse, basis));
  // Position 3 found nothing: it keeps the last column tried, 4 (7 of the
  // extended matrix, minus n).
  EXPECT_EQ(basis(3), 4);
}

TEST(BasisExchanges, ColumnsTriedAgainAndNever) {
  // Column 1 = e2 fails at position 1 and is taken at position 2; column 2
  // = e1, placed at position 1, is not tried again.
  fmatrix inverse;
  ivector basis;
  EXPECT_FALSE(bx::initial_basis(2, 2, by_rows(2, 2, {0, 1, 1, 0}), 1e-10, inverse, basis));
  EXPECT_EQ(entries(basis), (point{2, 1}));
  EXPECT_TRUE(same(inverse, identity(2)));  // the basis matrix (e1, e2)
  // A zero column is never placed: position 2 keeps the last column tried
  // (5 - n = 2), position 3 its unit column (3 - n = 0).
  EXPECT_TRUE(bx::initial_basis(3, 2, by_rows(3, 2, {1, 0, 0, 0, 0, 0}), 1e-10, inverse, basis));
  EXPECT_EQ(entries(basis), (point{1, 2, 0}));
}

TEST(BasisExchanges, RandomBasesSolvesAndLuForms) {
  seeded_random rng(4910);
  for (int trial = 0; trial < quellix::test_support::rounds(20); ++trial) {
    const integer n = 2 + rng.below(4), m = n + rng.below(5);
    const fmatrix a = random_matrix(rng, n, m);
    fvector b(1, m);
    for (integer j = 1; j <= m; ++j) b(j) = rng.uniform();
    fmatrix inverse;
    ivector basis;
    ASSERT_FALSE(bx::initial_basis(n, m, a, 1e-10, inverse, basis));
    EXPECT_LT(inverse_error(inverse, a, basis), 1e-9);
    const fvector x = bx::solve(n, inverse, b, basis);
    for (integer k = 1; k <= n; ++k) EXPECT_NEAR(lm::eval(n, basis(k), a, x), b(basis(k)), 1e-9);
    fmatrix lu_inverse;
    ASSERT_FALSE(bx::column_basis(n, a, basis, lu_inverse));
    fvector y;
    ASSERT_FALSE(bx::column_solve(n, a, basis, b, y));
    for (integer i = 1; i <= n; ++i) {
      EXPECT_NEAR(y(i), x(i), 1e-9);
      for (integer j = 1; j <= n; ++j) EXPECT_NEAR(lu_inverse(i, j), inverse(i, j), 1e-9);
    }
    // Exchanges: every successful update keeps the inverse of the new basis.
    for (integer step = 0; step < 5 && m > n; ++step) {
      const integer k = 1 + rng.below(n), j = 1 + rng.below(m);
      if (bx::is_in(basis, j)) continue;
      if (bx::update(n, m, inverse, a, basis, k, j, 1e-6)) continue;
      basis(k) = j;
      EXPECT_LT(inverse_error(inverse, a, basis), 1e-7);
    }
  }
}

TEST(BasisExchanges, SingularLuFormsWriteNothing) {
  const fmatrix a = by_rows(2, 2, {1, 2, 2, 4});
  fmatrix inverse = identity(2);
  fvector x = fvec({7, 8});
  EXPECT_TRUE(bx::column_basis(2, a, vec({1, 2}), inverse));
  EXPECT_TRUE(same(inverse, identity(2)));
  EXPECT_TRUE(bx::column_solve(2, a, vec({1, 2}), fvec({1, 1}), x));
  EXPECT_EQ(x(1), 7.0);
  EXPECT_EQ(x(2), 8.0);
}

TEST(LinearMinimization, SmallSteps) {
  EXPECT_TRUE(lm::minimum(vec({1, 5, 2}), 2, 3));
  EXPECT_FALSE(lm::minimum(vec({1, 5, 2}), 1, 3));
  EXPECT_EQ(entries(lm::complement(2, 5, vec({4, 2}))), (point{1, 3, 5}));
  EXPECT_TRUE(lm::is_in(2, vec({4, 2, 9}), 2));
  EXPECT_FALSE(lm::is_in(2, vec({4, 2, 9}), 9));
  // Multipliers (-1, -1): the first position on the tie; (0, -tol) optimal.
  EXPECT_EQ(lm::leave_variable(fvec({-1, -1}), identity(2), 1e-8), 1);
  EXPECT_EQ(lm::leave_variable(fvec({0, -1e-8}), identity(2), 1e-8), 0);
  fvector residuals;
  const double cost = lm::eval(2, 2, by_rows(2, 2, {1, 0, 0, 1}), fvec({3, 1}), fvec({1, 1}),
                               fvec({2, 5}), residuals);
  EXPECT_EQ(cost, 7.0);
  EXPECT_EQ(residuals(1), -1.0);
  EXPECT_EQ(residuals(2), 4.0);
}

TEST(LinearMinimization, RatioTestTiesAndFallback) {
  // Basis x >= 0, y >= 0 at the origin, edge of position 1 = (1, 0). The
  // nonbasic constraints -x >= -2 and -x - y >= -2 both block at ratio 2:
  // the first in the list enters.
  const fmatrix a = by_rows(2, 4, {1, 0, -1, -1, 0, 1, 0, -1});
  const fvector b = fvec({0, 0, -2, -2});
  lm::entering e = lm::enter_variable(a, identity(2), b, fvec({0, 0}), vec({3, 4}), 1, 1e-8);
  EXPECT_EQ(e.position, 1);
  EXPECT_EQ(e.step, 2.0);
  EXPECT_FALSE(e.fallback);
  e = lm::enter_variable(a, identity(2), b, fvec({0, 0}), vec({4, 3}), 1, 1e-8);
  EXPECT_EQ(e.position, 1);
  // No constraint blocks the edge of position 2 = (0, 1) but -x - y: along
  // the list (3) alone nothing blocks: one past the end.
  e = lm::enter_variable(a, identity(2), b, fvec({0, 0}), vec({3}), 2, 1e-8);
  EXPECT_EQ(e.position, 2);
  EXPECT_FALSE(e.fallback);
  // At a point that violates -x >= -2 (x = 3) its ratio is negative: one
  // before the start.
  e = lm::enter_variable(a, identity(2), b, fvec({3, 0}), vec({3}), 1, 1e-8);
  EXPECT_EQ(e.position, 0);
}

// The degenerate vertex: basis x >= 0, y >= 0 at the origin, cost -x, and a
// third constraint -y >= 0 tight there and parallel to the edge (1, 0);
// nothing blocks.
struct degenerate {
  fmatrix a = by_rows(2, 3, {1, 0, 0, 0, 1, -1});
  fvector b = fvec({0, 0, 0});
  fvector c = fvec({-1, 0});
};

TEST(LinearMinimization, DegenerateVertexEndsUnboundedWhereItIs) {
  const degenerate d;
  const lm::entering e = lm::enter_variable(d.a, identity(2), d.b, fvec({0, 0}), vec({3}), 1, 1e-8);
  EXPECT_EQ(e.position, 1);
  EXPECT_EQ(e.step, 0.0);
  EXPECT_TRUE(e.fallback);
  // One pivoting step exchanges the labels and fails its update.
  {
    fmatrix inverse = identity(2);
    fvector x = fvec({0, 0});
    ivector basis = vec({1, 2}), nonbasic = vec({3});
    const lm::pivot_outcome o =
        lm::pivoting(2, 3, d.a, d.c, d.b, inverse, x, basis, nonbasic, 1e-8);
    EXPECT_FALSE(o.done);
    EXPECT_TRUE(o.singular);
    EXPECT_EQ(entries(basis), (point{3, 2}));
    EXPECT_EQ(entries(nonbasic), (point{1}));
    EXPECT_TRUE(same(inverse, identity(2)));
  }
  // minimize undoes that exchange: unbounded, at the vertex it was given.
  fmatrix inverse = identity(2);
  fvector x = fvec({0, 0});
  ivector basis = vec({1, 2});
  EXPECT_TRUE(lm::minimize(2, 3, d.a, d.c, d.b, x, inverse, basis, 1e-8));
  EXPECT_EQ(entries(basis), (point{1, 2}));
  EXPECT_EQ(x(1), 0.0);
  EXPECT_EQ(x(2), 0.0);
  EXPECT_TRUE(same(inverse, identity(2)));
}

TEST(LinearMinimization, OptimalAndUnboundedStarts) {
  // x >= 0, y >= 0, -x - y >= -4; cost (1, 2): optimal at the origin.
  const fmatrix a = by_rows(2, 3, {1, 0, -1, 0, 1, -1});
  const fvector b = fvec({0, 0, -4});
  fmatrix inverse = identity(2);
  fvector x = fvec({0, 0});
  ivector basis = vec({1, 2});
  EXPECT_FALSE(lm::minimize(2, 3, a, fvec({1, 2}), b, x, inverse, basis, 1e-8));
  EXPECT_EQ(entries(basis), (point{1, 2}));
  EXPECT_TRUE(same(inverse, identity(2)));
  // Cost (-1, -2): the minimum -8 at (0, 4).
  EXPECT_FALSE(lm::minimize(2, 3, a, fvec({-1, -2}), b, x, inverse, basis, 1e-8));
  EXPECT_NEAR(x(1), 0.0, 1e-12);
  EXPECT_NEAR(x(2), 4.0, 1e-12);
  EXPECT_EQ(entries(lm::complement(2, 3, basis)), (point{2}));
  EXPECT_LT(inverse_error(inverse, a, basis), 1e-12);
  // Without the third constraint: unbounded from the origin, kept there.
  const fmatrix quadrant = by_rows(2, 2, {1, 0, 0, 1});
  inverse = identity(2);
  x = fvec({0, 0});
  basis = vec({1, 2});
  EXPECT_TRUE(lm::minimize(2, 2, quadrant, fvec({-1, 0.5}), fvec({0, 0}), x, inverse, basis, 1e-8));
  EXPECT_EQ(entries(basis), (point{1, 2}));
  EXPECT_EQ(x(1), 0.0);
  // From a point that is no vertex: the bounds x <= x0 of the start count.
  fvector start = fvec({1, 1});
  EXPECT_FALSE(lm::minimize(2, 3, a, fvec({1, 1}), b, start, 1e-8));
  EXPECT_NEAR(start(1), 0.0, 1e-12);
  EXPECT_NEAR(start(2), 0.0, 1e-12);
}

TEST(LinearMinimization, MinimizeWithAReusedWorkspaceAllocatesNothing) {
  const fmatrix a = by_rows(2, 3, {1, 0, -1, 0, 1, -1});
  const fvector b = fvec({0, 0, -4}), c = fvec({-1, -2});
  lm::workspace ws;
  fmatrix inverse = identity(2);
  fvector x = fvec({0, 0});
  ivector basis = vec({1, 2});
  EXPECT_FALSE(lm::minimize(2, 3, a, c, b, x, inverse, basis, 1e-8, ws));
  const fmatrix start = identity(2);
  const fvector origin = fvec({0, 0});
  const ivector first = vec({1, 2});
  inverse = start;
  x = origin;
  basis = first;
  {
    counting_scope scope;
    EXPECT_FALSE(lm::minimize(2, 3, a, c, b, x, inverse, basis, 1e-8, ws));
    EXPECT_EQ(scope.count(), 0u);
  }
  EXPECT_NEAR(x(2), 4.0, 1e-12);
}

TEST(LinearMinimization, ACyclingSequenceStopsWithConstraintError) {
  // Beale's program, minimise -3/4 x1 + 20 x2 - 1/2 x3 + 6 x4 subject to
  // x >= 0, -(x1/4 - 8 x2 - x3 + 9 x4) >= 0, -(x1/2 - 12 x2 - x3/2 + 3 x4)
  // >= 0 and -x3 >= -1: from the origin the most negative multiplier and
  // the first smallest ratio pivot through degenerate bases back to the
  // start basis at the twelfth exchange.
  const fmatrix a = by_rows(4, 7, {1, 0, 0, 0, -0.25, -0.5, 0,  0, 1, 0, 0, 8,  12, 0,
                                   0, 0, 1, 0, 1,     0.5,  -1, 0, 0, 0, 1, -9, -3, 0});
  const fvector b = fvec({0, 0, 0, 0, 0, 0, -1}), c = fvec({-0.75, 20, -0.5, 6});
  fmatrix inverse = identity(4);
  fvector x = fvec({0, 0, 0, 0});
  ivector basis = vec({1, 2, 3, 4});
  EXPECT_THROW(lm::minimize(4, 7, a, c, b, x, inverse, basis, 1e-9), quellix::constraint_error);
  // It stopped at the basis it came back to.
  EXPECT_EQ(entries(basis), (point{1, 2, 3, 4}));
}

TEST(LinearMinimization, PhaseOneAtTheThreshold) {
  const double tol = 0.25;
  // x >= 0 and x >= tol: the vertex of x >= 0 violates the second by
  // exactly tol: failure without pivoting, the outputs untouched.
  fvector x = fvec({9});
  fmatrix inverse = identity(1);
  ivector basis = vec({7});
  EXPECT_TRUE(lm::feasible(1, 2, by_rows(1, 2, {1, 1}), fvec({0, tol}), tol, x, inverse, basis));
  EXPECT_EQ(x(1), 9.0);
  EXPECT_EQ(basis(1), 7);
  // A violation below tol counts as none.
  EXPECT_FALSE(
      lm::feasible(1, 2, by_rows(1, 2, {1, 1}), fvec({0, tol / 2}), tol, x, inverse, basis));
  EXPECT_EQ(x(1), 0.0);
  EXPECT_EQ(basis(1), 1);
  // Rank below n: failure, outputs untouched.
  x = fvec({9, 9});
  EXPECT_TRUE(lm::feasible(2, 2, by_rows(2, 2, {1, 2, 1, 2}), fvec({0, 0}), 1e-8, x));
  EXPECT_EQ(x(1), 9.0);
  // Infeasible: x >= 1 and -x >= 0.
  EXPECT_TRUE(lm::feasible(1, 2, by_rows(1, 2, {1, -1}), fvec({1, 0}), 1e-8, x));
}

TEST(LinearMinimization, FeasibilityModel) {
  // Basis {1, 2} at the origin; constraint 3 violated by 3, constraint 4 by
  // 3 as well (the first keeps the place), constraint 5 satisfied.
  const fmatrix a = by_rows(2, 5, {1, 0, 1, 0, -1, 0, 1, 1, 1, 0});
  const fvector b = fvec({0, 0, 3, 3, -1});
  ivector basis = vec({1, 2, 6});
  fvector x = fvec({0, 0, 0});
  fmatrix a2;
  fvector b2, c2;
  lm::feasibility_model(2, 5, a, b, basis, x, a2, b2, c2);
  EXPECT_EQ(basis(3), 3);
  EXPECT_EQ(x(3), 3.0);
  EXPECT_TRUE(same(a2, by_rows(3, 6, {1, 0, 1, 0, -1, 0, 0, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1})));
  EXPECT_EQ(b2(6), 0.0);
  EXPECT_EQ(b2(3), 3.0);
  EXPECT_EQ(c2(1), 0.0);
  EXPECT_EQ(c2(3), 1.0);
}

TEST(LinearMinimization, RandomFeasibleVerticesAndMinima) {
  seeded_random rng(4911);
  for (int trial = 0; trial < quellix::test_support::rounds(30); ++trial) {
    // Random inequalities through points near a centre that satisfies them.
    const integer n = 2 + rng.below(3), m = n + 2 + rng.below(6);
    const fmatrix a = random_matrix(rng, n, m);
    fvector centre(1, n);
    for (integer i = 1; i <= n; ++i) centre(i) = 3.0 * rng.uniform();
    fvector b(1, m);
    for (integer j = 1; j <= m; ++j) b(j) = lm::eval(n, j, a, centre) - 0.5 - rng.uniform(0, 1);
    fvector x;
    fmatrix inverse;
    ivector basis;
    ASSERT_FALSE(lm::feasible(n, m, a, b, 1e-9, x, inverse, basis));
    EXPECT_TRUE(lm::valid_solution(n, a, b, x, 1e-9));
    EXPECT_LT(inverse_error(inverse, a, basis), 1e-8);
    // The cost sum of the first n normals is bounded below on the region;
    // at the end no multiplier is below -tol and x is valid.
    fvector c(1, n);
    for (integer i = 1; i <= n; ++i)
      for (integer j = 1; j <= m; ++j) c(i) += a(i, j);
    if (!lm::minimize(n, m, a, c, b, x, inverse, basis, 1e-9)) {
      EXPECT_EQ(lm::leave_variable(c, inverse, 1e-9), 0);
      EXPECT_TRUE(lm::valid_solution(n, a, b, x, 1e-7));
      EXPECT_LE(lm::eval(n, c, x), lm::eval(n, c, centre) + 1e-9);
    }
  }
}

}  // namespace test_linear_minimization
}  // namespace quellix_test
