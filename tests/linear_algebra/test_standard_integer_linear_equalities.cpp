/*
 * Checks integer row elimination in which a changed row is multiplied by a positive factor, so its
 * sign survives. The tests build small matrices with indices from 1, run triangulate in place and
 * compare the result with rows worked out by hand. One form clears a column in given rows with a
 * pivot row from another matrix. The other reduces one row against earlier rows of its own matrix
 * and treats the last column as a constant.
 */
#include <gtest/gtest.h>

#include <climits>

#include "linear_algebra/standard_integer_linear_equalities.hpp"

namespace test_standard_integer_linear_equalities {

using namespace quellix;
using namespace quellix::standard_integer_linear_equalities;

matrix rows(std::initializer_list<std::initializer_list<integer>> r) { return matrix(1, 1, r); }

TEST(IntegerEqualities, EliminationKeepsTheSignOfTheRow) {
  const matrix l = rows({{2, 3, 1}});
  struct {
    matrix m;
    matrix expected;
  } cases[] = {
      {rows({{-3, 1, 4}}), rows({{0, 11, 11}})},  // 2 (-3, 1, 4) + 3 (2, 3, 1)
      {rows({{4, 1, 0}}), rows({{0, -5, -2}})},   // (4, 1, 0) - 2 (2, 3, 1)
      {rows({{0, 1, 0}}), rows({{0, 1, 0}})},     // nothing to remove
  };
  for (auto& c : cases) {
    triangulate(1, l, 1, c.m);
    EXPECT_TRUE(standard_integer_matrices::equal(c.m, c.expected));
  }
}

TEST(IntegerEqualities, EliminationOverARangeOfRows) {
  const matrix l = rows({{9, 9, 9}, {0, 2, 1}});
  matrix m = rows({{5, 3, 1}, {7, 0, 2}, {1, -4, 3}});
  // Row 1 becomes 2 times itself minus 3 times the pivot row, which gives 2*1 - 3*1 = -1 in column
  // 3. Column 1 keeps its 5, since columns before the pivot column are not rewritten.
  triangulate(2, l, 1, 3, m);  // column 2, pivot 2
  EXPECT_TRUE(standard_integer_matrices::equal(m, rows({{5, 0, -1}, {7, 0, 2}, {1, 0, 5}})));
  EXPECT_THROW(triangulate(2, l, 1, 4, m), constraint_error);
  // This pivot row has two columns against three in m. The comparison after it shows that neither
  // failing call changed m.
  const matrix short_l = rows({{2, 1}});
  EXPECT_THROW(triangulate(1, short_l, 1, m), constraint_error);
  EXPECT_TRUE(standard_integer_matrices::equal(m, rows({{5, 0, -1}, {7, 0, 2}, {1, 0, 5}})));
}

TEST(IntegerEqualities, ZeroPivotRaises) {
  const matrix l = rows({{0, 1}});
  matrix m = rows({{3, 1}});
  EXPECT_THROW(triangulate(1, l, 1, m), constraint_error);
}

TEST(IntegerEqualities, RowReducedAgainstRowsOfOppositeSign) {
  matrix a = rows({{1, 0, 2}, {-2, 1, 3}});
  triangulate(2, 1, a);  // row 2 + 2 row 1
  EXPECT_TRUE(standard_integer_matrices::equal(a, rows({{1, 0, 2}, {0, 1, 7}})));
  matrix b = rows({{1, 0, 0, 5}, {0, 1, 0, 5}, {-1, -1, 1, 2}});
  triangulate(3, 1, b);  // with row 1 in column 1, then row 2 in column 2
  EXPECT_TRUE(
      standard_integer_matrices::equal(b, rows({{1, 0, 0, 5}, {0, 1, 0, 5}, {0, 0, 1, 12}})));
  matrix c = rows({{3, 0, 0, 5}, {-2, 1, 1, 1}});
  triangulate(2, 1, c);  // multipliers 2 and 3 from lcm(3, 2) = 6
  EXPECT_TRUE(standard_integer_matrices::equal(c, rows({{3, 0, 0, 5}, {0, 3, 3, 13}})));
}

TEST(IntegerEqualities, RowsThatWouldSatisfyANegativeConstantArePassedOver) {
  matrix a = rows({{1, 0, 2}, {-2, 1, -3}});
  // A row with a negative constant skips a combination that would lift that constant to zero or
  // above.
  triangulate(2, 1, a);  // -3 + 2*2 >= 0: rejected
  EXPECT_TRUE(standard_integer_matrices::equal(a, rows({{1, 0, 2}, {-2, 1, -3}})));
  matrix b = rows({{1, 0, 2}, {1, 0, -9}, {-2, 1, -3}});
  triangulate(3, 1, b);  // row 1 rejected, row 2 taken: (-2, 1, -3) + 2 (1, 0, -9)
  EXPECT_TRUE(standard_integer_matrices::equal(b, rows({{1, 0, 2}, {1, 0, -9}, {0, 1, -21}})));
  matrix same = rows({{1, 0, 2}, {2, 1, 3}});  // the same sign: nothing to do
  triangulate(2, 1, same);
  EXPECT_TRUE(standard_integer_matrices::equal(same, rows({{1, 0, 2}, {2, 1, 3}})));
}

TEST(IntegerEqualities, OverflowAndRangesRaise) {
  matrix a = rows({{1, 0, INT_MAX}, {-2, 1, 3}});
  // The new constant would be 2 * INT_MAX + 3, which does not fit.
  EXPECT_THROW(triangulate(2, 1, a), constraint_error);
  matrix b = rows({{1, 2}});
  // With one row in b, neither row 2 nor a start at row 3 exists.
  EXPECT_THROW(triangulate(2, 1, b), constraint_error);
  EXPECT_THROW(triangulate(1, 3, b), constraint_error);
}

}  // namespace test_standard_integer_linear_equalities
