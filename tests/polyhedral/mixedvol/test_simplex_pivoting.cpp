/*
 * Exercises one pivot step of a simplex method on small hand-made matrices. An outgoing position
 * is picked by its cost along the rows of the basis inverse, an incoming row by the smallest step
 * along a direction, and then the incoming row is exchanged into the basis. A basis entry of -1
 * marks a free position, whose row of the inverse still serves as a direction. The overloads that
 * share a name differ in details that the tests pin down: which equal candidate wins, how a delta
 * at the tolerance is treated, and whether a missing blocking row throws.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "../../common/allocation_counting.hpp"
#include "../../common/seeded_random.hpp"
#include "polyhedral/mixedvol/simplex_pivoting.hpp"

namespace test_simplex_pivoting {

using namespace quellix;
using namespace quellix::simplex_pivoting;

matrix identity(integer d) {
  matrix m(0, d - 1, 0, d - 1);
  // Only the diagonal is written; the zeros elsewhere come from the matrix constructor.
  for (integer i = 0; i < d; ++i) m(i, i) = 1.0;
  return m;
}

TEST(SimplexPivoting, SearchOutgoingKeepsTheFirstOfEqualCosts) {
  const matrix binv = identity(3);
  const fvector c(0, {1.0, 2.0, 2.0});
  double best;
  integer p;
  // The inverse is the identity, so the costs per position are c itself: 1, 2, 2. Position 1
  // reaches 2 first and the equal position 2 does not replace it.
  search_outgoing(3, c, binv, best, p);
  EXPECT_EQ(best, 2.0);
  EXPECT_EQ(p, 1);
  // Over the positions that hold a row: position 1 is free and skipped.
  search_outgoing(3, c, ivector(0, {4, -1, 7}), binv, best, p);
  EXPECT_EQ(best, 2.0);
  EXPECT_EQ(p, 2);
  // With every position free there is no cost to compare, so the result keeps its start values,
  // and p = -1 must not be used as a position.
  search_outgoing(3, c, ivector(0, {-1, -1, -1}), binv, best, p);
  EXPECT_EQ(best, -dbl_max);
  EXPECT_EQ(p, -1);
}

// Rows of two unknowns with the right-hand side in column 2.
matrix rows_of(std::initializer_list<std::initializer_list<double>> r) { return matrix(0, 0, r); }

TEST(SimplexPivoting, ADeltaOfExactlyMinusEpsBlocksOnlyInTheNonStrictTest) {
  // Direction (1, 0), row 0 has delta exactly -1.0E-06 and step 1.
  const matrix a = rows_of({{-1.0E-06, 0.0, 1.0E-06}});
  const matrix binv = identity(2);
  const ivector basis(0, {-1, -1});
  const ivector list(0, {0});
  const fvector x(0, {0.0, 0.0});
  double t;
  integer k;
  // The direction is row 0 of binv, here (1, 0). The candidate-list form needs a delta strictly
  // below -1.0E-06, so row 0 does not block and no row is left.
  EXPECT_THROW(search_incoming(1, 2, 2, 0, list, basis, x, a, binv, t, k), unbounded_lp);
  // Given an explicit direction, the same strict test reports the absence of a blocking row
  // through k = -1 and t = dbl_max instead of throwing.
  search_incoming(1, 2, 2, 0, list, basis, x, fvector(0, {1.0, 0.0}), a, t, k);
  EXPECT_EQ(k, -1);
  EXPECT_EQ(t, dbl_max);
  // Without a candidate list the bound itself counts as blocking: the step is (0 - 1.0E-06) /
  // -1.0E-06 = 1.
  search_incoming(1, 2, 2, 0, basis, x, a, binv, t, k);
  EXPECT_EQ(k, 0);
  EXPECT_EQ(t, 1.0);
}

TEST(SimplexPivoting, TiesGoToTheFirstCandidateOrToTheLastRow) {
  // Rows 0, 1 and 2 block along (1, 0) at the step 1, row 3 not at all.
  const matrix a = rows_of({{-1.0, 0.0, 1.0}, {-2.0, 5.0, 2.0}, {-0.5, 0.0, 0.5}, {1.0, 0.0, 0.0}});
  const matrix binv = identity(2);
  const ivector basis(0, {-1, -1});
  const fvector x(0, {0.0, 0.0});
  const fvector dir(0, {1.0, 0.0});
  double t;
  integer k;
  // The second order puts row 2 in front, which shows that the winner of a tie depends on the
  // place in the list and not on the row number.
  for (const ivector& list : {ivector(0, {0, 1, 2, 3}), ivector(0, {2, 3, 0, 1})}) {
    search_incoming(4, 2, 2, 0, list, basis, x, a, binv, t, k);
    EXPECT_EQ(k, list(0));
    EXPECT_EQ(t, 1.0);
    search_incoming(4, 2, 2, 0, list, basis, x, dir, a, t, k);
    EXPECT_EQ(k, list(0));
    EXPECT_EQ(t, 1.0);
  }
  // The form that scans all rows lets a later equal step replace an earlier one, so row 2 wins
  // over rows 0 and 1.
  search_incoming(4, 2, 2, 0, basis, x, a, binv, t, k);
  EXPECT_EQ(k, 2);
  EXPECT_EQ(t, 1.0);
}

TEST(SimplexPivoting, ARowThatHoldsAPositionIsNeverChosen) {
  // Row 0 blocks first (step 1) but holds position 1; row 1 blocks at 3.
  const matrix a = rows_of({{-1.0, 0.0, 1.0}, {-1.0, 0.0, 3.0}});
  const matrix binv = identity(2);
  const ivector basis(0, {-1, 0});
  const ivector list(0, {0, 1});
  const fvector x(0, {0.0, 0.0});
  double t;
  integer k;
  search_incoming(2, 2, 2, 0, list, basis, x, a, binv, t, k);
  EXPECT_EQ(k, 1);
  EXPECT_EQ(t, 3.0);
  search_incoming(2, 2, 2, 0, list, basis, x, fvector(0, {1.0, 0.0}), a, t, k);
  EXPECT_EQ(k, 1);
  search_incoming(2, 2, 2, 0, basis, x, a, binv, t, k);
  EXPECT_EQ(k, 1);
  // Row 1 now holds position 0, the one being exchanged, and it is excluded as well; with both
  // rows held nothing can block.
  EXPECT_THROW(
      search_incoming(2, 2, 2, 0, ivector(0, {0, 1}), ivector(0, {1, 0}), x, a, binv, t, k),
      unbounded_lp);
  EXPECT_THROW(search_incoming(2, 2, 2, 0, ivector(0, {1, 0}), x, a, binv, t, k), unbounded_lp);
}

TEST(SimplexPivoting, RangesAreCheckedBeforeAnythingIsRead) {
  const matrix a = rows_of({{-1.0, 0.0, 1.0}});
  const matrix binv = identity(2);
  const ivector basis(0, {-1, -1});
  const fvector x(0, {0.0, 0.0});
  double t;
  integer k;
  // A candidate row beyond A, a right-hand-side column beyond A, a basis
  // list shorter than d, a position outside the basis.
  EXPECT_THROW(search_incoming(1, 2, 2, 0, ivector(0, {1}), basis, x, a, binv, t, k),
               constraint_error);
  EXPECT_THROW(search_incoming(1, 2, 3, 0, basis, x, a, binv, t, k), constraint_error);
  EXPECT_THROW(search_incoming(1, 2, 2, 0, ivector(0, {-1}), x, a, binv, t, k), constraint_error);
  EXPECT_THROW(search_incoming(1, 2, 2, 2, basis, x, a, binv, t, k), constraint_error);
  // The exchange writes to its basis and inverse, so it gets copies of the constant ones; the
  // incoming row 1 lies beyond the single row of a.
  ivector b = basis;
  matrix inv = binv;
  EXPECT_THROW(update_base(b, inv, 2, 0, 1, a), constraint_error);
}

TEST(SimplexPivoting, UpdateBaseAtTheToleranceAndBelowIt) {
  const matrix a = rows_of({{1.0E-06, 0.0, 0.0}, {0.9E-06, 0.0, 0.0}});
  ivector basis(0, {-1, 3});
  matrix binv = identity(2);
  // The pivot is row 1 times row 0 of binv, 0.9E-06, which is too small. The throw must come
  // before any write, as the next two checks confirm.
  EXPECT_THROW(update_base(basis, binv, 2, 0, 1, a), singular_base);
  EXPECT_TRUE(equal(basis, ivector(0, {-1, 3})));
  EXPECT_TRUE(equal(binv, identity(2)));
  // A pivot of exactly 1.0E-06 is accepted. The other position names row 3, which a does not have,
  // so the exchange has to work without reading that row.
  update_base(basis, binv, 2, 0, 0, a);
  EXPECT_TRUE(equal(basis, ivector(0, {0, 3})));
  EXPECT_EQ(binv(0, 0), 1.0 / 1.0E-06);
  EXPECT_EQ(binv(0, 1), 0.0);
  EXPECT_EQ(binv(1, 0), 0.0);
  EXPECT_EQ(binv(1, 1), 1.0);
}

// Filling the positions of a free basis one after the other with random
// rows keeps the rule of the basis inverse: every held row times row p is 1
// for its own position and 0 for every other, free positions included.
TEST(SimplexPivoting, UpdateBaseKeepsTheBasisInverse) {
  test_support::seeded_random rng(20261215);
  for (int trial = 0; trial < 200; ++trial) {
    const integer d = 1 + rng.below(6);
    // Two rows more than the basis can hold leave candidates for replacing positions that are
    // already filled; column d is outside the products checked below.
    const integer m = d + 2;
    matrix a(0, m - 1, 0, d);
    for (integer r = 0; r < m; ++r)
      for (integer j = 0; j <= d; ++j) a(r, j) = rng.uniform(-4.0, 4.0);
    ivector basis(0, d - 1);
    for (integer p = 0; p < d; ++p) basis(p) = -1;
    matrix binv = identity(d);
    for (integer step = 0; step < 2 * d; ++step) {
      const integer p = rng.below(d);
      const integer k = rng.below(m);
      bool present = false;
      // A row held at two positions would make the basis singular, so such a draw is skipped.
      // Drawing the row that already sits at p is allowed.
      for (integer q = 0; q < d; ++q) present = present || (q != p && basis(q) == k);
      if (present) continue;
      try {
        update_base(basis, binv, d, p, k, a);
      } catch (const singular_base&) {
        // A refused exchange leaves the basis and its inverse as they were, so the trial can go on
        // from the same state.
        continue;
      }
      for (integer q = 0; q < d; ++q) {
        if (basis(q) == -1) continue;
        for (integer s = 0; s < d; ++s) {
          double dot = 0.0;
          for (integer j = 0; j < d; ++j) dot += a(basis(q), j) * binv(s, j);
          // The tolerance grows with the size of the summed terms, because large terms that cancel
          // leave a larger rounding error in the product.
          double scale = 1.0;
          for (integer j = 0; j < d; ++j) scale += std::fabs(a(basis(q), j) * binv(s, j));
          EXPECT_NEAR(dot, q == s ? 1.0 : 0.0, 1.0E-9 * scale)
              << "trial " << trial << " d " << d << " position " << q << " row " << s;
        }
      }
    }
  }
}

TEST(SimplexPivoting, NothingAllocates) {
  const matrix a = rows_of({{-1.0, 0.0, 1.0}, {0.0, -1.0, 2.0}, {1.0, 1.0, 4.0}});
  const ivector list(0, {0, 1, 2});
  const fvector x(0, {0.0, 0.0});
  const fvector c(0, {-1.0, -1.0});
  const fvector dir(0, {1.0, 0.0});
  ivector basis(0, {-1, -1});
  matrix binv = identity(2);
  double t, best;
  integer k, p;
  // Counting starts here, after every vector and matrix has been built, so only the calls below
  // are measured.
  quellix_test::counting_scope scope;
  search_outgoing(2, c, binv, best, p);
  search_outgoing(2, c, basis, binv, best, p);
  search_incoming(3, 2, 2, 0, list, basis, x, a, binv, t, k);
  search_incoming(3, 2, 2, 0, list, basis, x, dir, a, t, k);
  search_incoming(3, 2, 2, 0, basis, x, a, binv, t, k);
  // Here k is 0 from the search before: along (1, 0) only row 0 has a negative delta, and its
  // pivot of -1 is far from the tolerance.
  update_base(basis, binv, 2, 0, k, a);
  EXPECT_EQ(scope.count(), 0u);
}

}  // namespace test_simplex_pivoting
