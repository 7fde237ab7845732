// The solver of linear inequalities: the elementary operations (scaling,
// elimination, back substitution, the intersection in the plane and its
// threshold), the cases of the design (a satisfied start, a zero normal,
// opposite half-lines), the certificates, the outcomes this library gives
// where the design has none, and random systems: feasible ones are solved,
// and an infeasible one is refuted by a certificate that checks.
#include <cmath>
#include <vector>

#include "../../common/seeded_random.hpp"
#include "../polyhedral_test_helpers.hpp"
#include "polyhedral/polytopes/floating_linear_inequality_solvers.hpp"

namespace quellix_test {
namespace test_floating_linear_inequality_solvers {

namespace fls = quellix::floating_linear_inequality_solvers;
using fmatrix = fls::matrix;
using fvector = fls::vector;
using quellix::test_support::seeded_random;

constexpr double tol = 1.0E-8;

// The system whose column j is the j-th inequality (normal, right-hand side).
fmatrix system(const std::vector<std::vector<double>>& cols) {
  const auto rows = static_cast<integer>(cols[0].size());
  fmatrix a(1, rows, 1, static_cast<integer>(cols.size()));
  for (integer j = 1; j <= a.last_column(); ++j)
    for (integer i = 1; i <= rows; ++i)
      a(i, j) = cols[static_cast<std::size_t>(j - 1)][static_cast<std::size_t>(i - 1)];
  return a;
}

fvector fvec(const std::vector<double>& e) {
  fvector v(1, static_cast<integer>(e.size()));
  for (integer i = 1; i <= v.last(); ++i) v(i) = e[static_cast<std::size_t>(i - 1)];
  return v;
}

std::vector<double> values(const fvector& v) { return {v.begin(), v.end()}; }

TEST(FloatingLinearInequalitySolvers, ElementaryOperations) {
  const fmatrix a = system({{1, 2, 3}, {-4, 1, 2}, {0, 0, 5}});
  EXPECT_EQ(fls::inner_product(a, 1, 2), -2.0);
  EXPECT_EQ(fls::pivot(a, 2), 1);
  EXPECT_EQ(fls::pivot(a, 3), 1);  // a tie of zeros keeps the first row
  EXPECT_EQ(fls::evaluate(a, 1, fvec({1, 1})), 3.0);
  EXPECT_TRUE(fls::satisfies(a, 1, fvec({1, 1}), tol));
  EXPECT_FALSE(fls::satisfies(a, 2, fvec({1, 1}), tol));
  EXPECT_EQ(fls::first_violated(a, fvec({1, 1}), tol), 2);
  EXPECT_TRUE(fls::inconsistent(a, 3, tol));
  EXPECT_FALSE(fls::inconsistent(a, 1, tol));
  // Every inequality satisfied: one past the last, or the bound + 1.
  const fmatrix b = system({{1, 0, 0}, {0, 1, 0}});
  EXPECT_EQ(fls::first_violated(b, fvec({1, 1}), tol), 3);
  EXPECT_EQ(fls::first_violated(b, 1, 1, fvec({1, 1}), tol), 2);
  EXPECT_TRUE(fls::satisfies(b, fvec({0, 0}), tol));
  EXPECT_TRUE(fls::satisfies(b, 2, 1, fvec({-1, -1}), tol));
  // center: the right-hand sides of the system in x - (1, 1).
  const fmatrix c = fls::centered(a, fvec({1, 1}));
  EXPECT_EQ(c(3, 1), 0.0);
  EXPECT_EQ(c(3, 2), 5.0);
  EXPECT_EQ(a(3, 2), 2.0);
  fmatrix d(1, 3, 1, 3);
  fls::copy(a, d);
  EXPECT_TRUE(quellix::generic_matrices::equal(a, d));
  fmatrix wrong(1, 2, 1, 3);
  EXPECT_THROW(fls::copy(a, wrong), quellix::constraint_error);
  EXPECT_FALSE(fls::is_in(ivector(1, 0), 3));
  EXPECT_TRUE(fls::is_all_in(ivector(1, 0), 3));
  EXPECT_TRUE(fls::is_all_in(vec({3, 3}), 3));
  EXPECT_FALSE(fls::is_all_in(vec({3, 2}), 3));
}

TEST(FloatingLinearInequalitySolvers, ScaleAndEliminate) {
  fmatrix a = system({{1, -4, 8}, {1e-9, 0, 2}});
  fls::scale(a, tol);
  EXPECT_EQ(values(fvec({a(1, 1), a(2, 1), a(3, 1)})), (std::vector<double>{0.25, -1, 2}));
  EXPECT_EQ(a(3, 2), 2.0);  // largest entry below tol: unchanged
  // Eliminating x(1) with column 2 (pivot row 1): column 1 reduced, column
  // 3 with |a(1, 3)| just below tol copied.
  const double below = std::nextafter(tol, 0.0);
  const fmatrix s = system({{2, 1, 5}, {4, 1, 1}, {below, 3, 7}});
  const fmatrix e = fls::eliminate(s, 3, 2, 1, tol);
  ASSERT_EQ(e.last_row(), 2);
  EXPECT_EQ(e(1, 1), 1.0 - 0.5 * 1.0);
  EXPECT_EQ(e(2, 1), 5.0 - 0.5 * 1.0);
  EXPECT_EQ(e(1, 2), 0.0);
  EXPECT_EQ(e(1, 3), 3.0);
  EXPECT_EQ(e(2, 3), 7.0);
  EXPECT_TRUE(quellix::generic_matrices::equal(fls::eliminate(s, 3, 2, tol), e));
  // Back substitution onto the hyperplane 4 x1 + x2 = 1 with x2 = 5.
  const fvector x = fls::back_substitute(s, 2, 1, fvec({5}));
  EXPECT_EQ(x(1), -1.0);
  EXPECT_EQ(x(2), 5.0);
}

TEST(FloatingLinearInequalitySolvers, Intersect2dAtTheThreshold) {
  const double t = 0.25;
  fvector x = fvec({7, 7});
  // det = 0.5 * 0.5 - 0 = t exactly: parallel, x untouched.
  EXPECT_TRUE(fls::intersect2d(system({{0.5, 0, 1}, {0, 0.5, 1}}), 1, 2, t, x));
  EXPECT_EQ(x(1), 7.0);
  EXPECT_FALSE(fls::intersect2d(system({{1, 0, 1}, {0, 0.5, 1}}), 1, 2, t, x));
  EXPECT_EQ(x(1), 1.0);
  EXPECT_EQ(x(2), 2.0);
}

TEST(FloatingLinearInequalitySolvers, CasesOfTheDesign) {
  // A satisfied start point: last column + 1, x unchanged.
  {
    const fmatrix a = system({{1, 0, 0}, {0, 1, -1}});
    fvector x = fvec({2, 3});
    ivector ind(1, 2);
    EXPECT_EQ(fls::solve(a, tol, x, ind), 3);
    EXPECT_EQ(values(x), (std::vector<double>{2, 3}));
  }
  // A zero normal with right-hand side 0.5: inconsistent there, every
  // certificate index equal to it, x unchanged.
  {
    const fmatrix a = system({{1, 0, 0}, {0, 0, 0.5}});
    fvector x = fvec({1, 1});
    ivector ind(1, 2);
    EXPECT_EQ(fls::solve(a, tol, x, ind), 2);
    EXPECT_EQ(entries(ind), (point{2, 2}));
    EXPECT_EQ(values(x), (std::vector<double>{1, 1}));
  }
  // x >= 1 and -x >= 0: inconsistent at 2 with the indices (1, 2) and the
  // multipliers (1, 1); the certificate checks.
  {
    const fmatrix a = system({{1, 0, 1}, {-1, 0, 0}});
    fvector x = fvec({0, 0});
    ivector ind(1, 2);
    EXPECT_EQ(fls::solve(a, tol, x, ind), 2);
    EXPECT_EQ(entries(ind), (point{1, 2}));
    EXPECT_EQ(values(x), (std::vector<double>{1, 1}));
    EXPECT_TRUE(fls::inconsistent(a, 2, ind, x, tol));
    EXPECT_TRUE(fls::inconsistent(a, ind, x, tol));
  }
  // A projection that lands outside an earlier half-plane: the corner.
  {
    const fmatrix a = system({{1, 0, 0}, {1, 1, 2}});
    fvector x = fvec({-1, 0});
    ivector ind(1, 2);
    EXPECT_EQ(fls::solve(a, tol, x, ind), 3);
    EXPECT_TRUE(fls::satisfies(a, x, tol));
  }
}

TEST(FloatingLinearInequalitySolvers, Certificates) {
  const fmatrix a = system({{1, 0, 1}, {0, 1, 1}, {-1, -1, -1}});
  // 1 * col1 + 1 * col2 + 1 * col3 = (0, 0 | 1): inconsistent.
  EXPECT_FALSE(fls::inconsistent(a, vec({1, 2}), fvec({1, 1}), tol));
  EXPECT_TRUE(fls::inconsistent(a, 3, vec({1, 2}), fvec({1, 1}), tol));
  EXPECT_FALSE(fls::inconsistent(a, 3, vec({1, 2}), fvec({1, -1}), tol));
  EXPECT_FALSE(fls::inconsistent(a, 3, vec({1, 3}), fvec({1, 1}), tol));
  // inconsistent2d of the opposite pair (1, 0 | 1), (-2, 0 | 0): (1, 1/2).
  const fmatrix b = system({{1, 0, 1}, {-2, 0, 0}});
  EXPECT_EQ(values(fls::inconsistent2d(b, vec({1, 2}), tol)), (std::vector<double>{1, 0.5}));
  // m(1) a_1 + m(2) a_2 = -a_3 by Cramer's rule: (1, 1).
  EXPECT_EQ(values(fls::inconsistent2d(a, 3, vec({1, 2}), tol)), (std::vector<double>{1, 1}));
  // Lifting through the elimination with column k at row r.
  const fmatrix c = system({{2, 1, 0, 1}, {1, 0, 1, 1}, {-1, 0, 0, -3}});
  // col not in c: f = -(a(1, 3) + a(1, 2) * 2) / a(1, 1) = -(-1 + 2) / 2.
  const fvector v = fls::inconsistentnd(c, 1, 1, fvec({2}), vec({2}), 3, tol);
  ASSERT_EQ(v.last(), 2);
  EXPECT_EQ(v(1), 2.0 / -0.5);
  EXPECT_EQ(v(2), 1.0 / -0.5);
  // col in c and every entry col: v(first) = -a(r, k) / a(r, col).
  const fvector w = fls::inconsistentnd(c, 1, 1, fvec({3}), vec({3}), 3, tol);
  EXPECT_EQ(values(w), (std::vector<double>{2.0, 0.0}));
  // col in c beside another: the factor from 0, -(1 * 2 - 1 * 1) / 2, the
  // last entry 0; with a factor within tol the multipliers stay.
  const fvector u = fls::inconsistentnd(c, 1, 1, fvec({2, 1}), vec({2, 3}), 3, tol);
  EXPECT_EQ(values(u), (std::vector<double>{2.0 / -0.5, 1.0 / -0.5, 0.0}));
  const fvector z = fls::inconsistentnd(c, 1, 1, fvec({1, 1}), vec({2, 3}), 3, tol);
  EXPECT_EQ(values(z), (std::vector<double>{1.0, 1.0, 0.0}));
}

TEST(FloatingLinearInequalitySolvers, OutcomesWhereTheDesignHasNone) {
  // One unknown: the intersection step has nothing to intersect.
  const fmatrix one = system({{1, 1}, {-1, 0}});
  fvector x(1, 1);
  ivector ind(1, 1);
  EXPECT_THROW(fls::solve_intersect(one, 2, tol, x, ind), quellix::constraint_error);
  // A normal of k within tol at its pivot row, in three unknowns.
  const fmatrix flat = system({{1, 0, 0, 1}, {0, 0, 0, 1}});
  fvector y(1, 3);
  ivector ind3(1, 3);
  EXPECT_THROW(fls::solve_intersectnd(flat, 2, tol, y, ind3), quellix::constraint_error);
}

TEST(FloatingLinearInequalitySolvers, AnIntersectionBelowItsOwnLineRaises) {
  // With tol 0 the intersection of lines 1 and 2 can fall an ulp below
  // line 1: solve_intersect2d would take line 1 again for ever.
  seeded_random rng(4913);
  int found = 0;
  for (int trial = 0; trial < 2000 && found < 3; ++trial) {
    const fmatrix a = system({{rng.uniform(), rng.uniform(), rng.uniform()},
                              {rng.uniform(), rng.uniform(), rng.uniform()}});
    fvector x(1, 2);
    if (fls::intersect2d(a, 1, 2, 0.0, x)) continue;
    if (fls::satisfies(a, 1, x, 0.0)) continue;
    ++found;
    ivector ind(1, 2);
    EXPECT_THROW(fls::solve_intersect2d(a, 2, 0.0, x, ind), quellix::constraint_error);
  }
  EXPECT_EQ(found, 3);
}

// A random system of m inequalities in n unknowns, scaled: feasible ones
// through points near a centre, infeasible ones with x(1) >= 1 and
// -x(1) >= 0 mixed in by a random combination.
TEST(FloatingLinearInequalitySolvers, RandomSystems) {
  seeded_random rng(4914);
  for (int trial = 0; trial < quellix::test_support::rounds(60); ++trial) {
    const integer n = 2 + rng.below(3), m = n + rng.below(6);
    fmatrix a(1, n + 1, 1, m);
    std::vector<double> centre(static_cast<std::size_t>(n));
    for (double& e : centre) e = rng.uniform();
    for (integer j = 1; j <= m; ++j) {
      double at = 0.0;
      for (integer i = 1; i <= n; ++i) {
        a(i, j) = rng.uniform();
        at += a(i, j) * centre[static_cast<std::size_t>(i - 1)];
      }
      a(n + 1, j) = at - rng.uniform(0.0, 0.5);
    }
    const bool feasible = trial % 2 == 0;
    if (!feasible) {
      // Inequality m becomes minus a positive combination of two earlier
      // ones with a right-hand side above what they allow.
      const integer p = 1 + rng.below(m - 1), q = 1 + rng.below(m - 1);
      const double s = rng.uniform(0.5, 1.5), t = rng.uniform(0.5, 1.5);
      for (integer i = 1; i <= n; ++i) a(i, m) = -(s * a(i, p) + t * a(i, q));
      a(n + 1, m) = -(s * a(n + 1, p) + t * a(n + 1, q)) + 0.5;
    }
    fls::scale(a, tol);
    fvector x(1, n);
    for (integer i = 1; i <= n; ++i) x(i) = 2.0 * rng.uniform();
    ivector ind(1, n);
    SCOPED_TRACE(testing::Message() << "trial " << trial << ", " << m << " in " << n);
    const integer k = fls::solve(a, tol, x, ind);
    if (feasible) {
      EXPECT_EQ(k, m + 1);
      EXPECT_TRUE(fls::satisfies(a, x, 1e-6));
    } else {
      ASSERT_LE(k, m);
      EXPECT_TRUE(fls::inconsistent(a, k, ind, x, 1e-6));
    }
  }
}

}  // namespace test_floating_linear_inequality_solvers
}  // namespace quellix_test
