// Dictionaries and the simplex drivers: the pivot choices and their ties,
// the candidates of the ratio tests, the flags and counters of the drivers,
// the solutions read off optimal dictionaries of a small program and its
// dual (worked by hand), and the record of visited bases.
#include <cmath>
#include <vector>

#include "../../common/allocation_counting.hpp"
#include "../polyhedral_test_helpers.hpp"
#include "polyhedral/polytopes/dictionaries.hpp"
#include "polyhedral/polytopes/linear_programming.hpp"
#include "polyhedral/polytopes/visited_bases.hpp"

namespace quellix_test {
namespace test_dictionaries {

namespace dic = quellix::dictionaries;
namespace lp = quellix::linear_programming;
using fmatrix = dic::matrix;
using fvector = dic::vector;

constexpr double eps = 1.0E-8;

// The dictionary with rows 0..m and columns 0..n, entries row after row.
fmatrix dictionary(integer m, integer n, const std::vector<double>& by_rows) {
  fmatrix d(0, m, 0, n);
  std::size_t k = 0;
  for (integer i = 0; i <= m; ++i)
    for (integer j = 0; j <= n; ++j) d(i, j) = by_rows[k++];
  return d;
}

bool same(const fmatrix& a, const fmatrix& b) { return quellix::generic_matrices::equal(a, b); }

struct labelled {
  fmatrix d;
  ivector in_bas, out_bas;
};

labelled with_basis(fmatrix d) {
  labelled l{std::move(d), ivector(1, 0), ivector(1, 0)};
  l.in_bas = ivector(1, l.d.last_row());
  l.out_bas = ivector(1, l.d.last_column());
  dic::init_basis(l.in_bas, l.out_bas);
  return l;
}

TEST(Dictionaries, InitBasisAndCreators) {
  ivector in_bas(1, 3), out_bas(1, 2);
  dic::init_basis(in_bas, out_bas);
  EXPECT_EQ(entries(in_bas), (point{3, 4, 5}));
  EXPECT_EQ(entries(out_bas), (point{1, 2}));

  // c covers 1..2 only: entry (0, 0) is 0.0.
  fvector c(1, 2);
  c(1) = 3.0;
  c(2) = 2.0;
  fmatrix a(1, 2, 0, 2);
  a(1, 0) = 4.0, a(1, 1) = 1.0, a(1, 2) = 1.0;
  a(2, 0) = 6.0, a(2, 1) = 1.0, a(2, 2) = 3.0;
  fmatrix d;
  ivector ib, ob;
  dic::primal_init(c, a, d, ib, ob);
  EXPECT_TRUE(same(d, dictionary(2, 2, {0, -3, -2, 4, 1, 1, 6, 1, 3})));
  EXPECT_EQ(entries(ib), (point{3, 4}));
  EXPECT_EQ(entries(ob), (point{1, 2}));
  dic::dual_init(c, a, d, ib, ob);
  EXPECT_TRUE(same(d, dictionary(2, 2, {0, -3, -2, -4, -1, -1, -6, -1, -3})));
  // With an index 0, c(0) goes to entry (0, 0) negated.
  fvector c0(0, 1);
  c0(0) = 5.0;
  c0(1) = 1.0;
  const fmatrix p = dic::init_primal_dictionary(c0, a);
  EXPECT_EQ(p(0, 0), -5.0);
  EXPECT_EQ(p(0, 2), 0.0);
  // primal_solution after init_basis only: every decision variable 0.
  const fvector x = dic::primal_solution(d, ib, ob);
  EXPECT_EQ(x.first(), 1);
  EXPECT_EQ(x.last(), 2);
  EXPECT_EQ(x(1), 0.0);
  EXPECT_EQ(x(2), 0.0);
}

TEST(Dictionaries, OptimalOnEntryChangesNothing) {
  // No objective entry below -eps (one is -eps/2).
  labelled l = with_basis(dictionary(2, 2, {7, -eps / 2, 3, 1, 1, 1, 2, -1, 1}));
  const fmatrix before = l.d;
  integer nit = 5;
  bool unbounded = true;
  lp::primal_simplex(l.d, eps, l.in_bas, l.out_bas, nit, unbounded);
  EXPECT_EQ(nit, 5);
  EXPECT_FALSE(unbounded);
  EXPECT_TRUE(same(l.d, before));
  EXPECT_TRUE(dic::primal_optimal(l.d, eps));
  EXPECT_EQ(dic::optimum(l.d), 7.0);
}

TEST(Dictionaries, PrimalUpdateChoices) {
  // Equal most negative objective entries: column 1 enters.
  {
    labelled l = with_basis(dictionary(1, 2, {0, -2, -2, 4, 1, 1}));
    bool unbounded = true;
    dic::primal_update(l.d, l.in_bas, l.out_bas, eps, unbounded);
    EXPECT_FALSE(unbounded);
    EXPECT_EQ(entries(l.out_bas), (point{3, 2}));
    EXPECT_EQ(entries(l.in_bas), (point{1}));
  }
  // Row 1 has constant 0 and a positive coefficient: no candidate. Row 2 has
  // a negative constant and a negative coefficient: quotient 0.25, smaller
  // than row 3's 2, so row 2 leaves.
  {
    labelled l = with_basis(dictionary(3, 1, {0, -1, 0, 1, -1, -4, 4, 2}));
    bool unbounded = true;
    dic::primal_update(l.d, l.in_bas, l.out_bas, eps, unbounded);
    EXPECT_FALSE(unbounded);
    EXPECT_EQ(entries(l.in_bas), (point{2, 1, 4}));
    // The pivot row divided by -4, the entry itself 1/p.
    EXPECT_EQ(l.d(2, 0), 0.25);
    EXPECT_EQ(l.d(2, 1), -0.25);
    // Row 3: 4 - 2 * 0.25, its column entry -(2 / -4).
    EXPECT_EQ(l.d(3, 0), 3.5);
    EXPECT_EQ(l.d(3, 1), 0.5);
    // The objective: 0 - (-1) * 0.25.
    EXPECT_EQ(l.d(0, 0), 0.25);
  }
  // The only positive-quotient row has a coefficient within eps; the other
  // quotient is negative: unbounded, nothing changes, the counter advanced.
  {
    labelled l = with_basis(dictionary(2, 1, {0, -1, 1, eps, 1, -1}));
    const fmatrix before = l.d;
    integer nit = 0;
    bool unbounded = false;
    lp::primal_simplex(l.d, eps, l.in_bas, l.out_bas, nit, unbounded);
    EXPECT_TRUE(unbounded);
    EXPECT_EQ(nit, 1);
    EXPECT_TRUE(same(l.d, before));
    EXPECT_EQ(entries(l.in_bas), (point{2, 3}));
    EXPECT_EQ(entries(l.out_bas), (point{1}));
  }
}

TEST(Dictionaries, DualUpdateWithoutEnteringColumn) {
  // Row 2 is the most negative; its coefficients are >= 0 or within eps.
  labelled l = with_basis(dictionary(2, 3, {0, -1, -1, -1, -1, -1, -1, -1, -2, 1, -eps, 0}));
  const fmatrix before = l.d;
  bool feasible = true;
  dic::dual_update(l.d, l.in_bas, l.out_bas, eps, feasible);
  EXPECT_FALSE(feasible);
  EXPECT_TRUE(same(l.d, before));
  integer nit = 0;
  lp::dual_simplex(l.d, eps, l.in_bas, l.out_bas, nit, feasible);
  EXPECT_FALSE(feasible);
  EXPECT_EQ(nit, 1);
  EXPECT_TRUE(same(l.d, before));
}

// Maximise 3 x1 + 2 x2 subject to x1 + x2 <= 4, x1 + 3 x2 <= 7, x1 <= 3:
// the optimum 11 at (3, 1), the first and third constraints tight, their
// duals 2 and 1. Its dual, minimise 4 y1 + 7 y2 + 3 y3 subject to
// y1 + y2 + y3 >= 3 and y1 + 3 y2 >= 2, has the optimum 11 at (2, 0, 1).
fmatrix primal_program() {
  fmatrix a(1, 3, 0, 2);
  const double rows[3][3] = {{4, 1, 1}, {7, 1, 3}, {3, 1, 0}};
  for (integer i = 1; i <= 3; ++i)
    for (integer j = 0; j <= 2; ++j) a(i, j) = rows[i - 1][j];
  return a;
}

TEST(Dictionaries, PrimalSimplexSolvesASmallProgram) {
  fvector c(1, 2);
  c(1) = 3.0;
  c(2) = 2.0;
  fmatrix d;
  ivector in_bas, out_bas;
  dic::primal_init(c, primal_program(), d, in_bas, out_bas);
  integer nit = 0;
  bool unbounded = true;
  lp::primal_simplex(d, eps, in_bas, out_bas, nit, unbounded);
  EXPECT_FALSE(unbounded);
  EXPECT_GE(nit, 2);
  EXPECT_TRUE(dic::primal_optimal(d, eps));
  EXPECT_NEAR(dic::optimum(d), 11.0, 1e-12);
  const fvector x = dic::primal_solution(d, in_bas, out_bas);
  EXPECT_NEAR(x(1), 3.0, 1e-12);
  EXPECT_NEAR(x(2), 1.0, 1e-12);
  // The slack of the second constraint is basic: its constant 7 - 3 - 3 = 1
  // is reported; the other two slacks are nonbasic: their duals 2 and 1, the
  // objective entries.
  const fvector y = dic::dual_solution(d, in_bas, out_bas);
  ASSERT_EQ(y.last(), 3);
  EXPECT_NEAR(y(1), 2.0, 1e-12);
  EXPECT_NEAR(y(2), 1.0, 1e-12);
  EXPECT_NEAR(y(3), 1.0, 1e-12);
}

TEST(Dictionaries, ARunWithAReusedRecordAllocatesNothing) {
  fvector c(1, 2);
  c(1) = 3.0;
  c(2) = 2.0;
  fmatrix start;
  ivector in_start, out_start;
  dic::primal_init(c, primal_program(), start, in_start, out_start);
  quellix::visited_bases::record visited;
  fmatrix d = start;
  ivector in_bas = in_start, out_bas = out_start;
  integer nit = 0;
  bool unbounded = true;
  lp::primal_simplex(d, eps, in_bas, out_bas, nit, unbounded, visited);
  const integer pivots = nit;
  d = start;
  in_bas = in_start;
  out_bas = out_start;
  nit = 0;
  {
    counting_scope scope;
    lp::primal_simplex(d, eps, in_bas, out_bas, nit, unbounded, visited);
    EXPECT_EQ(scope.count(), 0u);
  }
  EXPECT_EQ(nit, pivots);
  EXPECT_NEAR(dic::optimum(d), 11.0, 1e-12);
}

TEST(Dictionaries, DualSimplexSolvesTheDualProgram) {
  fvector c(1, 3);
  c(1) = 4.0, c(2) = 7.0, c(3) = 3.0;
  fmatrix a(1, 2, 0, 3);
  const double rows[2][4] = {{3, 1, 1, 1}, {2, 1, 3, 0}};
  for (integer i = 1; i <= 2; ++i)
    for (integer j = 0; j <= 3; ++j) a(i, j) = rows[i - 1][j];
  fmatrix d;
  ivector in_bas, out_bas;
  dic::dual_init(c, a, d, in_bas, out_bas);
  integer nit = 0;
  bool feasible = false;
  lp::dual_simplex(d, eps, in_bas, out_bas, nit, feasible);
  EXPECT_TRUE(feasible);
  EXPECT_TRUE(dic::dual_optimal(d, eps));
  EXPECT_NEAR(dic::optimum(d), 11.0, 1e-12);
  const fvector y = dic::primal_solution(d, in_bas, out_bas);
  EXPECT_NEAR(y(1), 2.0, 1e-12);
  EXPECT_NEAR(y(2), 0.0, 1e-12);
  EXPECT_NEAR(y(3), 1.0, 1e-12);
  // Dual-optimal on entry: nothing changes, feasible true.
  const fmatrix before = d;
  nit = 0;
  lp::dual_simplex(d, eps, in_bas, out_bas, nit, feasible);
  EXPECT_TRUE(feasible);
  EXPECT_EQ(nit, 0);
  EXPECT_TRUE(same(d, before));
}

TEST(Dictionaries, LayoutIsChecked) {
  fmatrix d(1, 2, 1, 2);
  ivector in_bas(1, 2), out_bas(1, 2);
  bool flag = false;
  EXPECT_THROW(dic::primal_update(d, in_bas, out_bas, eps, flag), quellix::constraint_error);
  fmatrix e(0, 2, 0, 2);
  ivector short_labels(1, 1);
  EXPECT_THROW(dic::dual_update(e, short_labels, out_bas, eps, flag), quellix::constraint_error);
}

TEST(VisitedBases, RecordsAndFindsPairsPositionByPosition) {
  quellix::visited_bases::record r;
  const ivector a = vec({1, 2}), b = vec({3}), swapped = vec({2, 1});
  EXPECT_FALSE(r.revisits(a, b));
  EXPECT_FALSE(r.revisits(swapped, b));  // the same set in other positions
  EXPECT_TRUE(r.revisits(a, b));
  EXPECT_EQ(r.size(), 2u);
  EXPECT_THROW(r.revisits(vec({1}), b), quellix::constraint_error);
  r.clear();
  EXPECT_FALSE(r.revisits(a, b));
}

}  // namespace test_dictionaries
}  // namespace quellix_test
