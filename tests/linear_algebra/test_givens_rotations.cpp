/*
 * Checks plane rotations on vectors and matrix rows, the triangulation built from them, and the
 * solver for the resulting triangle. Most expected values are worked out by hand from small
 * matrices, many around the 3, 4, 5 triangle. The last test instead chains triangulation, solve
 * and the undoing of column exchanges on random systems, and checks the answer against the
 * original data.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "linear_algebra/givens_rotations.hpp"

namespace test_givens_rotations {

using namespace quellix;
using namespace quellix::givens_rotations;

// Both index ranges start at 1, as the expected pivots and entries below assume.
matrix rows(std::initializer_list<std::initializer_list<double>> r) { return matrix(1, 1, r); }

std::vector<integer> entries(const pivot_vector& p) {
  return std::vector<integer>(p.begin(), p.end());
}

TEST(GivensRotations, RotationOfAVectorZeroesTheSecondEntry) {
  vector v(1, {3.0, 4.0});
  givens_rotation(v, 1, 2);
  EXPECT_NEAR(v(1), 5.0, 1e-15);
  EXPECT_NEAR(v(2), 0.0, 1e-15);
  double c = 0.0, s = 0.0;
  givens_factors(vector(1, {3.0, 4.0}), 1, 2, c, s);
  EXPECT_DOUBLE_EQ(c, 0.6);
  EXPECT_DOUBLE_EQ(s, 0.8);
  vector w(1, {1.0, 2.0, 3.0});
  // The order of the indices decides the roles: w(3) becomes 1.8 + 0.8 = 2.6 and w(1) becomes 0.6
  // - 2.4 = -1.8.
  givens_rotation(w, 3, 1, 0.6, 0.8);  // x = w(3), y = w(1)
  EXPECT_DOUBLE_EQ(w(3), 0.6 * 3.0 + 0.8 * 1.0);
  EXPECT_DOUBLE_EQ(w(1), 0.6 * 1.0 - 0.8 * 3.0);
  EXPECT_DOUBLE_EQ(w(2), 2.0);
  EXPECT_THROW(givens_rotation(w, 1, 4), constraint_error);
}

TEST(GivensRotations, RotationOfRowsStartsAtTheDiagonal) {
  matrix a = rows({{9, 3, 1}, {9, 4, 2}});
  // With c = 0 and s = 1, row 2 takes row 1 and row 1 takes minus row 2. The nines in column 1
  // show that columns before the first row index are left alone.
  givens_rotation(a, 2, 1, 0.0, 1.0);  // rows 2 and 1 from column 2 on
  EXPECT_TRUE(standard_floating_matrices::equal(a, rows({{9, -4, -2}, {9, 3, 1}})));
  matrix b = rows({{3, 1, 7}, {4, 2, 7}});
  givens_rotation(b, 2, 1, 2);  // zero b(2, 1), rotate columns 1..2 only
  EXPECT_NEAR(b(1, 1), 5.0, 1e-15);
  EXPECT_NEAR(b(2, 1), 0.0, 1e-15);
  EXPECT_NEAR(b(1, 2), 0.6 * 1 + 0.8 * 2, 1e-15);
  EXPECT_NEAR(b(2, 2), 0.6 * 2 - 0.8 * 1, 1e-15);
  // Column 3 lies past the last column given, so it keeps its sevens.
  EXPECT_EQ(b(1, 3), 7.0);
  EXPECT_EQ(b(2, 3), 7.0);
  EXPECT_THROW(givens_rotation(b, 1, 3), constraint_error);
  EXPECT_THROW(givens_rotation(b, 4, 1, 2), constraint_error);
}

TEST(GivensRotations, ZeroDiagonalExchangesTheColumns) {
  matrix a = rows({{0, 2}, {3, 4}});
  pivot_vector p;
  upper_triangulate(a, 1e-9, p);
  // The exchange gives rows (2, 0) and (4, 3), hence r = sqrt(4 + 16), c = 2 / r and s = 4 / r.
  // The second column then becomes 4 * 3 / r = 12 / r and 2 * 3 / r = 6 / r.
  EXPECT_EQ(entries(p), (std::vector<integer>{2, 1}));
  const double r = std::sqrt(20.0);
  EXPECT_NEAR(a(1, 1), r, 1e-14);
  EXPECT_NEAR(a(2, 1), 0.0, 1e-14);
  EXPECT_NEAR(a(1, 2), 12.0 / r, 1e-14);
  EXPECT_NEAR(a(2, 2), 6.0 / r, 1e-14);
}

TEST(GivensRotations, SingleRowStep) {
  matrix a = rows({{0, 0, 1}, {0, 5, 2}});
  pivot_vector p(1, {1, 2, 3});
  // The result is the column where the pivot was found. Row 2 has its pivot on the diagonal and no
  // row beneath it, so the matrix stays as it was.
  EXPECT_EQ(upper_triangulate(2, a, 1e-9, p), 2);
  EXPECT_TRUE(standard_floating_matrices::equal(a, rows({{0, 0, 1}, {0, 5, 2}})));
  // the first entry above the tolerance is in column 3: after the exchange
  // the rows (1, 0, 0) and (2, 5, 0) are rotated by the factors of (1, 2)
  EXPECT_EQ(upper_triangulate(1, a, 1e-9, p), 3);
  EXPECT_EQ(entries(p), (std::vector<integer>{3, 2, 1}));
  const double r5 = std::sqrt(5.0);
  // Here c = 1 / r5 and s = 2 / r5, so the 5 in row 2 contributes 2 * r5 to row 1 and leaves r5 in
  // its own place.
  EXPECT_NEAR(a(1, 1), r5, 1e-14);
  EXPECT_NEAR(a(1, 2), 2 * r5, 1e-14);
  EXPECT_NEAR(a(2, 1), 0.0, 1e-14);
  EXPECT_NEAR(a(2, 2), r5, 1e-14);
  EXPECT_EQ(a(1, 3), 0.0);
  EXPECT_EQ(a(2, 3), 0.0);
  matrix flat = rows({{1, 1e-12, 0}});
  pivot_vector q(1, {1, 2, 3});
  EXPECT_EQ(upper_triangulate(1, flat, 1e-9, q), 1);
  matrix none = rows({{1, 2, 3}, {0, 1e-12, 0}});
  // Zero reports a row with no entry above the tolerance; neither the matrix nor the pivots may
  // change.
  EXPECT_EQ(upper_triangulate(2, none, 1e-9, q), 0);
  EXPECT_EQ(entries(q), (std::vector<integer>{1, 2, 3}));
  EXPECT_TRUE(standard_floating_matrices::equal(none, rows({{1, 2, 3}, {0, 1e-12, 0}})));
}

TEST(GivensRotations, RowWithoutPivotStopsTheTriangulation) {
  matrix a = rows({{1, 2, 3}, {0, 0, 0}, {0, 5, 6}});
  vector b(1, {1.0, 2.0, 3.0});
  upper_triangulate(a, b, 1e-9);
  // Row 1 has only zeros beneath its pivot, and row 2 has no pivot, so the 5 in row 3 is never
  // brought up.
  EXPECT_TRUE(standard_floating_matrices::equal(a, rows({{1, 2, 3}, {0, 0, 0}, {0, 5, 6}})));
  EXPECT_TRUE(standard_floating_vectors::equal(b, vector(1, {1.0, 2.0, 3.0})));
  vector short_b(1, {1.0, 2.0});
  EXPECT_THROW(upper_triangulate(a, short_b, 1e-9), constraint_error);
}

TEST(GivensRotations, SolveFindsTheRankOnTheDiagonal) {
  vector x;
  EXPECT_TRUE(solve(rows({{2, 1}, {0, 0}}), vector(1, {4.0, 0.0}), 1e-9, x));
  // The second unknown lies beyond the rank of 1 and is set to 0, leaving 4 / 2 = 2 for the first.
  EXPECT_TRUE(standard_floating_vectors::equal(x, vector(1, {2.0, 0.0})));
  // a diagonal entry equal to the tolerance is not counted and does not stop
  // the scan: the rank is 2, and the second unknown is free
  EXPECT_TRUE(
      solve(rows({{2, 0, 0}, {0, 0.5, 0}, {0, 0, 4}}), vector(1, {4.0, 0.25, 8.0}), 0.5, x));
  // The free unknown within the rank gets 1, not 0.25 / 0.5, while the third lies beyond the rank
  // and gets 0 although its diagonal entry is 4.
  EXPECT_TRUE(standard_floating_vectors::equal(x, vector(1, {2.0, 1.0, 0.0})));
}

TEST(GivensRotations, SolveWithAGivenRank) {
  const matrix a = rows({{1, 1}, {0, 0}});
  vector x(1, {-7.0, -7.0});
  // The given rank of 2 takes in the zero diagonal entry. Its right-hand side is 0, so x(2) is
  // free and set to 1, and x(1) = 3 - 1 = 2.
  EXPECT_TRUE(solve(a, vector(1, {3.0, 0.0}), 1e-9, 2, x));
  EXPECT_TRUE(standard_floating_vectors::equal(x, vector(1, {2.0, 1.0})));  // x(2) free
  vector kept(1, {-7.0, -7.0});
  // The second row reads 0 = 5, so solve returns false and must leave the vector as it was.
  EXPECT_FALSE(solve(a, vector(1, {3.0, 5.0}), 1e-9, 2, kept));  // no solution
  EXPECT_TRUE(standard_floating_vectors::equal(kept, vector(1, {-7.0, -7.0})));
  EXPECT_THROW(solve(a, vector(1, {3.0, 5.0}), 1e-9, 3, x), constraint_error);
  EXPECT_THROW(solve(a, vector(1, {3.0}), 1e-9, 2, x), constraint_error);
  EXPECT_THROW(solve(matrix(0, 1, 0, 1), vector(0, {3.0, 5.0}), 1e-9, x), constraint_error);
}

// Triangulating [A | b] by rotations keeps the least-squares problem: the
// solution of the triangle satisfies the normal equations of A x = b.
TEST(GivensRotations, TriangulationSolvesLeastSquares) {
  std::mt19937 gen(99);
  std::uniform_real_distribution<double> d(-1.0, 1.0);
  for (int trial = 0; trial < 20; ++trial) {
    SCOPED_TRACE(trial);
    // There are always two more equations than unknowns, from 3 by 1 up to 5 by 3, so the residual
    // is generally not zero.
    const integer n = 3 + trial % 3, m = 1 + trial % 3;
    matrix a0(1, n, 1, m);
    vector b0(1, n);
    for (integer i = 1; i <= n; ++i) {
      b0(i) = d(gen);
      for (integer j = 1; j <= m; ++j) a0(i, j) = d(gen);
    }
    if (m > 1 && trial % 2 == 0) a0(1, 1) = 0.0;  // the first pivot is in column 2
    // The originals are kept because the triangulation overwrites its arguments and the final
    // check needs the untouched system.
    matrix a = a0;
    vector b = b0;
    pivot_vector p;
    upper_triangulate(a, b, 1e-12, p);
    for (integer j = 1; j <= m; ++j)
      for (integer i = j + 1; i <= n; ++i) EXPECT_NEAR(a(i, j), 0.0, 1e-12);
    vector y;
    ASSERT_TRUE(solve(a, b, 1e-12, y));
    vector x(1, m);
    // y follows the exchanged columns. With p = (2, 1), y(1) is the value of x(2).
    for (integer j = 1; j <= m; ++j) x(p(j)) = y(j);
    for (integer k = 1; k <= m; ++k) {  // (A^T (A x - b))(k) = 0
      double g = 0.0;
      for (integer i = 1; i <= n; ++i) {
        // r is entry i of A x - b; weighting it by column k and summing gives the gradient entry
        // that vanishes at a least-squares solution.
        double r = -b0(i);
        for (integer j = 1; j <= m; ++j) r += a0(i, j) * x(j);
        g += a0(i, k) * r;
      }
      EXPECT_NEAR(g, 0.0, 1e-12);
    }
  }
}

}  // namespace test_givens_rotations
