/*
 * Checks dense real linear algebra against small hand-computed systems and seeded random ones. The
 * LU tests pass a matrix through lufac or lufco, which overwrite it with its factors and fill the
 * pivots; lusolve then needs both and overwrites the right-hand side with the solution, so a
 * residual has to be taken against a saved original. The echelon tests reduce a matrix in place,
 * with or without a tolerance. The incremental tests reduce one row at a time while a pivot vector
 * records the column interchanges, which later rows and the final kernel solve must be given.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "linear_algebra/standard_floating_linear_solvers.hpp"

namespace test_standard_floating_linear_solvers {

using namespace quellix;
using namespace quellix::standard_floating_linear_solvers;
using matrix = standard_floating_matrices::matrix;
using vector = standard_floating_vectors::vector;
using pivots = standard_integer_vectors::vector;

matrix rows(std::initializer_list<std::initializer_list<double>> r) { return matrix(1, 1, r); }

// Copies the pivots into a standard vector so that EXPECT_EQ can compare them with a literal list
// and print both on a mismatch.
std::vector<integer> entries(const pivots& p) { return std::vector<integer>(p.begin(), p.end()); }

// A random n-by-m matrix with entries in [-1, 1].
matrix random_matrix(std::mt19937& gen, integer n, integer m) {
  // Entries are drawn row by row from the caller's generator, so successive calls with one
  // generator continue its sequence and give different matrices.
  std::uniform_real_distribution<double> d(-1.0, 1.0);
  matrix a(1, n, 1, m);
  for (integer i = 1; i <= n; ++i)
    for (integer j = 1; j <= m; ++j) a(i, j) = d(gen);
  return a;
}

// Largest component of |a x - b|. The loops take their bounds from a, so x must cover its column
// range and b its row range.
double residual(const matrix& a, const vector& x, const vector& b) {
  double worst = 0.0;
  for (integer i = a.first_row(); i <= a.last_row(); ++i) {
    double s = -b(i);
    for (integer j = a.first_column(); j <= a.last_column(); ++j) s += a(i, j) * x(j);
    worst = std::max(worst, std::fabs(s));
  }
  return worst;
}

// Column 1 takes 3 as pivot, so rows 1 and 2 change places and the multiplier is -1/3; then 2 -
// 4/3 = 2/3 is the second pivot. The exact reciprocal condition number in the 1-norm is 1/(6 *
// 3.5) = 1/21, so 5/87 pins the estimate itself. The solution (-4, 4.5) satisfies -4 + 9 = 5 and
// -12 + 18 = 6.
TEST(FloatingLU, FactorsAndSolvesTheTwoByTwoExample) {
  matrix a = rows({{1, 2}, {3, 4}});
  pivots p(1, 2);
  double rcond = -1.0;
  lufco(a, 2, p, rcond);
  EXPECT_EQ(entries(p), (std::vector<integer>{2, 2}));
  EXPECT_NEAR(rcond, 5.0 / 87.0, 1e-15);
  // U = (3, 4; 0, 2/3), multiplier -1/3 below the diagonal
  EXPECT_DOUBLE_EQ(a(1, 1), 3.0);
  EXPECT_DOUBLE_EQ(a(1, 2), 4.0);
  EXPECT_NEAR(a(2, 1), -1.0 / 3.0, 1e-15);
  EXPECT_NEAR(a(2, 2), 2.0 / 3.0, 1e-15);
  vector b(1, {5.0, 6.0});
  lusolve(a, 2, p, b);
  EXPECT_NEAR(b(1), -4.0, 1e-14);
  EXPECT_NEAR(b(2), 4.5, 1e-14);
}

TEST(FloatingLU, ConditionEstimates) {
  struct {
    matrix a;
    double rcond;
  } cases[] = {
      {rows({{1, 0}, {0, 1}}), 1.0},
      {rows({{2, 0}, {0, 1}}), 0.6},  // the estimate, not the exact 0.5
      {rows({{1, 1}, {1, 1}}), 0.0},
      {rows({{0, 1}, {0, 1}}), 0.0},
      {rows({{1, 0}, {0, 0}}), 0.0},
      {rows({{0, 0}, {0, 0}}), 0.0},  // a zero norm
      {rows({{4}}), 1.0},
  };
  // The reference is not const because lufco factors c.a in place. Singular cases must give
  // exactly 0, which the tolerance alone would not establish.
  for (auto& c : cases) {
    const integer n = static_cast<integer>(c.a.rows());
    pivots p(1, n);
    double rcond = -1.0;
    lufco(c.a, n, p, rcond);
    EXPECT_NEAR(rcond, c.rcond, 1e-15) << "n = " << n;
    if (c.rcond == 0.0) {
      EXPECT_EQ(rcond, 0.0);
    }
  }
}

// A zero pivot does not stop the factorization, and a later one replaces the reported index. In
// the second case column 1 is zero, so info is 1; column 2 then picks 4 in row 3, and eliminating
// leaves 3 - 6/2 = 0 as the last pivot, so info ends at 3.
TEST(FloatingLU, ZeroPivotsAreReportedByTheLastOne) {
  struct {
    matrix a;
    integer info;
    std::vector<integer> pivots;
  } cases[] = {
      {rows({{0, 1}, {0, 2}}), 1, {1, 2}},
      {rows({{0, 1, 2}, {0, 2, 3}, {0, 4, 6}}), 3, {1, 3, 3}},
      {rows({{1, 1}, {1, 1}}), 2, {1, 2}},
      {rows({{0}}), 1, {1}},
      {rows({{5}}), 0, {1}},
      {rows({{1, 0}, {-1, 1}}), 0, {1, 2}},  // equal magnitudes: no interchange
  };
  for (auto& c : cases) {
    const integer n = static_cast<integer>(c.a.rows());
    pivots p(1, n);
    integer info = -1;
    lufac(c.a, n, p, info);
    EXPECT_EQ(info, c.info);
    EXPECT_EQ(entries(p), c.pivots);
  }
}

// With column 1 zero there is nothing to eliminate, yet the search in column 2 still starts at row
// 2. The last pivot is 1 - 1/3 = 2/3, so info stays 1.
TEST(FloatingLU, ZeroColumnIsLeftAsItIs) {
  matrix a = rows({{0, 1, 2}, {0, 3, 1}, {0, 1, 1}});
  pivots p(1, 3);
  integer info = 0;
  lufac(a, 3, p, info);
  EXPECT_EQ(info, 1);
  for (integer i = 1; i <= 3; ++i) EXPECT_EQ(a(i, 1), 0.0);
  EXPECT_EQ(p(2), 2);  // |3| is the largest in column 2
}

TEST(FloatingLU, SolvesRandomSystemsAndUsesOnlyTheLeadingBlock) {
  std::mt19937 gen(20240611);
  for (integer n = 1; n <= 8; ++n) {
    SCOPED_TRACE(n);
    const matrix original = random_matrix(gen, n, n);
    // a larger matrix whose extra row and column must stay untouched
    matrix a(1, n + 1, 1, n + 1);
    for (integer i = 1; i <= n + 1; ++i)
      for (integer j = 1; j <= n + 1; ++j) a(i, j) = (i > n || j > n) ? 7.0 : original(i, j);
    // Two entries beyond n hold marker values that show whether the factorization writes past the
    // order it was given.
    pivots p(1, n + 2);
    p(n + 1) = -5;
    p(n + 2) = -6;
    double rcond = 0.0;
    lufco(a, n, p, rcond);
    EXPECT_GT(rcond, 0.0);
    EXPECT_LE(rcond, 1.0);
    EXPECT_EQ(p(n + 1), -5);
    EXPECT_EQ(p(n + 2), -6);
    for (integer i = 1; i <= n + 1; ++i) {
      EXPECT_EQ(a(i, n + 1), 7.0);
      EXPECT_EQ(a(n + 1, i), 7.0);
    }
    vector b(1, n), x(1, n);
    // x starts as a copy of b because lusolve replaces its argument, while the residual still
    // needs the right-hand side.
    for (integer i = 1; i <= n; ++i) b(i) = x(i) = i - 0.5 * n;
    lusolve(a, n, p, x);
    EXPECT_LT(residual(original, x, b), 1e-10);
  }
}

TEST(FloatingLU, NonFiniteNumbersRaise) {
  const double inf = std::numeric_limits<double>::infinity();
  matrix a = rows({{1, 2}, {std::nan(""), 4}});
  pivots p(1, 2);
  integer info = 0;
  EXPECT_THROW(lufac(a, 2, p, info), constraint_error);
  matrix s = rows({{1, 1}, {1, 1}});
  // Factoring this singular matrix does not raise; it leaves 0 as the second pivot. Forward
  // elimination turns b(2) into 2 - 1 = 1, and the division 1/0 in lusolve is what raises.
  lufac(s, 2, p, info);
  vector b(1, {1.0, 2.0});
  EXPECT_THROW(lusolve(s, 2, p, b), constraint_error);  // division by the zero pivot
  matrix c = rows({{inf, 0}, {0, 1}});
  double rcond = 0.0;
  EXPECT_THROW(lufco(c, 2, p, rcond), constraint_error);
}

TEST(FloatingLU, SizesOutsideTheMatrixRaiseBeforeAnythingChanges) {
  matrix a = rows({{1, 2}, {3, 4}});
  pivots p(1, 2), short_p(1, 1);
  integer info = 0;
  double rcond = 0.0;
  EXPECT_THROW(lufac(a, 3, p, info), constraint_error);
  EXPECT_THROW(lufac(a, 0, p, info), constraint_error);
  EXPECT_THROW(lufac(a, 2, short_p, info), constraint_error);
  EXPECT_THROW(lufco(a, 2, short_p, rcond), constraint_error);
  // Two rows and two columns are enough in number, but the indices run from 0 to 1 and so do not
  // cover 1 to 2.
  matrix from_zero(0, 1, 0, 1);
  EXPECT_THROW(lufac(from_zero, 2, p, info), constraint_error);
  EXPECT_TRUE(standard_floating_matrices::equal(a, rows({{1, 2}, {3, 4}})));
  // A valid factorization is needed here so that the next two throws come from the short
  // right-hand side and the bad pivot, not from the matrix.
  lufac(a, 2, p, info);
  vector short_b(1, {1.0});
  EXPECT_THROW(lusolve(a, 2, p, short_b), constraint_error);
  pivots bad(1, {5, 2});  // names a row outside the matrix
  vector b(1, {1.0, 2.0});
  EXPECT_THROW(lusolve(a, 2, bad, b), constraint_error);
}

// Exact comparison works because the steps stay in small integers. Triangulation leaves unit
// pivots with zeros below; diagonalization also clears above them, taking row (0, 1, 2) from (1,
// 1, 1) to get (1, 0, -1).
TEST(FloatingEchelon, TriangulateAndDiagonalize) {
  matrix t = rows({{0, 2, 4}, {1, 1, 1}, {2, 2, 2}});
  matrix d = t;
  triangulate(t, 3, 3);
  EXPECT_TRUE(standard_floating_matrices::equal(t, rows({{1, 1, 1}, {0, 1, 2}, {0, 0, 0}})));
  diagonalize(d, 3, 3);
  EXPECT_TRUE(standard_floating_matrices::equal(d, rows({{1, 0, -1}, {0, 1, 2}, {0, 0, 0}})));
  // only the leading 2-by-2 block is reduced
  matrix b = rows({{2, 4, 9}, {1, 3, 9}, {9, 9, 9}});
  // Row 1 is divided by 2 within the block, but its 9 in column 3 keeps its value.
  triangulate(b, 2, 2);
  EXPECT_TRUE(standard_floating_matrices::equal(b, rows({{1, 2, 9}, {0, 1, 9}, {9, 9, 9}})));
  EXPECT_THROW(triangulate(b, 4, 3), constraint_error);
  EXPECT_THROW(diagonalize(b, 3, 4), constraint_error);
}

TEST(FloatingEchelon, ToleranceSkipsSmallColumns) {
  matrix a = rows({{1e-3, 1}, {-1e-3, 2}});
  matrix exact = a;
  // column 1 counts as zero; in column 2 the pivot is row 2, exchanged over
  // both columns
  triangulate(a, 1e-2, 2, 2);
  EXPECT_DOUBLE_EQ(a(1, 1), -1e-3);
  EXPECT_DOUBLE_EQ(a(2, 1), 1e-3);
  EXPECT_DOUBLE_EQ(a(1, 2), 1.0);
  EXPECT_DOUBLE_EQ(a(2, 2), 0.0);
  triangulate(exact, 2, 2);  // without tolerance column 1 holds the pivot
  EXPECT_DOUBLE_EQ(exact(1, 1), 1.0);
  EXPECT_DOUBLE_EQ(exact(2, 1), 0.0);
}

// ---------------------------------------------------------------------------
// The incremental form.

pivots identity(integer n) {
  // The starting order, in which no columns have been interchanged.
  pivots p(1, n);
  for (integer j = 1; j <= n; ++j) p(j) = j;
  return p;
}

// The return value is the pivot column, or 0 if there is none. Subtracting twice row 1 from row 2
// leaves about (0, 1e-12, 0), which lies below 1e-9.
TEST(FloatingIncremental, RowWithoutEntriesAboveTheToleranceHasNoPivot) {
  matrix a = rows({{2, 1, 1}, {4, 2 + 1e-12, 2}});
  pivots p = identity(3);
  EXPECT_EQ(upper_triangulate(1, a, 1e-9, p), 1);
  EXPECT_EQ(upper_triangulate(2, a, 1e-9, p), 0);
  EXPECT_EQ(entries(p), (std::vector<integer>{1, 2, 3}));
  EXPECT_NEAR(a(2, 1), 0.0, 1e-15);  // the elimination of the first step stays
}

TEST(FloatingIncremental, PivotSearchKeepsTheLeftmostOfEqualSizes) {
  matrix a = rows({{1, -1, 1}});
  pivots p = identity(3);
  EXPECT_EQ(upper_triangulate(1, a, 0.0, p), 1);
  matrix b = rows({{0.5, 2, -2}, {7, 8, 9}});
  // p is still the identity here, since a pivot already in column 1 needed no interchange.
  EXPECT_EQ(upper_triangulate(1, b, 0.0, p), 2);
  EXPECT_EQ(entries(p), (std::vector<integer>{2, 1, 3}));
  // the interchange reaches every row
  EXPECT_TRUE(standard_floating_matrices::equal(b, rows({{2, 0.5, -2}, {8, 7, 9}})));
}

TEST(FloatingIncremental, KernelOfRowsAddedOneAtATime) {
  std::mt19937 gen(7);
  for (integer n = 1; n <= 5; ++n) {
    SCOPED_TRACE(n);
    const matrix m = random_matrix(gen, n, n + 1);
    matrix a(1, n, 1, n + 1);
    pivots p = identity(n + 1);
    for (integer r = 1; r <= n; ++r) {
      for (integer j = 1; j <= n + 1; ++j) a(r, j) = m(r, j);
      // The new row arrives in the original column order, so the earlier interchanges must be
      // applied to it before it is eliminated against the reduced rows above; otherwise its
      // entries would be combined with the wrong columns.
      switch_(p, r, a);
      EXPECT_NE(upper_triangulate(r, a, 1e-12, p), 0);
    }
    // Passing p lets the result return to the original column order, which is why the residual is
    // taken with m. The size check rules out the zero vector, which would satisfy the equations
    // trivially.
    const vector x = solve(a, 1e-12, p);
    double size = 0.0;
    for (const double e : x) size = std::max(size, std::fabs(e));
    EXPECT_GE(size, 1.0);
    EXPECT_LT(residual(m, x, vector(1, n)), 1e-10);
  }
}

TEST(FloatingIncremental, KernelOfASingularForm) {
  // the second diagonal entry is below the tolerance: column 2 is free
  matrix a = rows({{2, 4, 1}, {0, 0, 0}});
  // The free unknown is set to 1 and the one after it to 0, so the first is -4/2 = -2.
  const vector x = solve(a, 1e-9, identity(3));
  EXPECT_TRUE(standard_floating_vectors::equal(x, vector(1, {-2.0, 1.0, 0.0})));
}

TEST(FloatingIncremental, ReducesRowsOfASecondMatrix) {
  const matrix a = rows({{2, 4, 6}});
  matrix b = rows({{1, 3, 5}, {1e-12, 1, 1}, {-4, 0, 2}});
  // Row 1 of b loses half of row 1 of a: (1, 3, 5) - (1, 2, 3) = (0, 1, 2).
  upper_triangulate(1, a, 1e-9, 1, b);
  EXPECT_TRUE(standard_floating_matrices::equal(b, rows({{0, 1, 2}, {1e-12, 1, 1}, {-4, 0, 2}})));
  // Over rows 2 to 3, the entry 1e-12 is under the tolerance and its row is left alone, while row
  // 3 gains twice (2, 4, 6) and becomes (0, 8, 14).
  upper_triangulate(1, a, 1e-9, 2, 3, b);
  EXPECT_TRUE(standard_floating_matrices::equal(b, rows({{0, 1, 2}, {1e-12, 1, 1}, {0, 8, 14}})));
  const matrix narrow = rows({{2, 4}});
  EXPECT_THROW(upper_triangulate(1, narrow, 1e-9, 1, b), constraint_error);
  EXPECT_THROW(upper_triangulate(1, a, 1e-9, 0, 3, b), constraint_error);
}

TEST(FloatingIncremental, Switches) {
  matrix a = rows({{1, 2, 3, 4}, {5, 6, 7, 8}});
  switch_(identity(3), 1, a);
  EXPECT_TRUE(standard_floating_matrices::equal(a, rows({{1, 2, 3, 4}, {5, 6, 7, 8}})));
  // Position j receives the old entry p(j), so (5, 6, 7) becomes (7, 5, 6); row 1 is not touched.
  switch_(pivots(1, {3, 1, 2}), 2, a);  // the last column is outside the pivots
  EXPECT_TRUE(standard_floating_matrices::equal(a, rows({{1, 2, 3, 4}, {7, 5, 6, 8}})));
  // This overload exchanges columns 2 and 4 over rows 1 to 2.
  switch_(2, 4, 1, 2, a);
  EXPECT_TRUE(standard_floating_matrices::equal(a, rows({{1, 4, 3, 2}, {7, 8, 6, 5}})));
  switch_(3, 3, 1, 2, a);
  EXPECT_TRUE(standard_floating_matrices::equal(a, rows({{1, 4, 3, 2}, {7, 8, 6, 5}})));
  // The first pivot is valid and the second is not; the final comparison shows that no entry moved
  // before the throw.
  EXPECT_THROW(switch_(pivots(1, {1, 5}), 1, a), constraint_error);
  EXPECT_THROW(switch_(1, 5, 1, 2, a), constraint_error);
  EXPECT_THROW(switch_(1, 2, 1, 3, a), constraint_error);
  EXPECT_TRUE(standard_floating_matrices::equal(a, rows({{1, 4, 3, 2}, {7, 8, 6, 5}})));
}

TEST(FloatingIncremental, KernelOfATriangularSystem) {
  const matrix a = rows({{2, 1, 4}, {0, 1, 3}});
  // Back substitution starts from a last unknown of 1: the second is -3, and the first is (-4 +
  // 3)/2 = -0.5.
  EXPECT_TRUE(standard_floating_vectors::equal(solve(2, 3, a), vector(1, {-0.5, -3.0, 1.0})));
  // With no equations the result has just that one component.
  EXPECT_TRUE(standard_floating_vectors::equal(solve(0, 3, a), vector(1, {1.0})));
  EXPECT_THROW(solve(3, 3, a), constraint_error);
  EXPECT_THROW(solve(2, 4, a), constraint_error);
}

TEST(FloatingIncremental, RangesAreChecked) {
  matrix a = rows({{1, 2}, {3, 4}});
  pivots p = identity(2);
  EXPECT_THROW(upper_triangulate(3, a, 0.0, p), constraint_error);
  // Three pivots for a matrix of two columns would name a column it does not have.
  pivots wide = identity(3);
  EXPECT_THROW(upper_triangulate(1, a, 0.0, wide), constraint_error);
  matrix tall = rows({{1, 2}, {3, 4}, {5, 6}, {7, 8}});
  EXPECT_THROW(solve(tall, 1e-9, p), constraint_error);
}

}  // namespace test_standard_floating_linear_solvers
