/*
 * Checks the random matrix generators by replaying the random number stream. The generator state
 * is global, so tests reset it with set_seed before they compare draws, and anything that draws in
 * between shifts all later values. Plain matrices are compared with single draws in row order.
 * Orthogonal ones are checked through the product of their adjoint with themselves, which must be
 * the identity up to rounding.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "linear_algebra/standard_random_matrices.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "qr_svd_test_helpers.hpp"

namespace test_standard_random_matrices {

using namespace quellix;
using namespace quellix::standard_random_matrices;
using qr_svd_test::adjoint_times;
using qr_svd_test::distance;
using qr_svd_test::identity;
using qr_svd_test::modulus;
using cx = standard_complex_numbers::complex_number;

TEST(RandomMatrices, EntriesAreDrawnRowByRow) {
  standard_random_numbers::set_seed(4242);
  const auto a = random_integer_matrix(2, 3, 0, 9);
  standard_random_numbers::set_seed(4242);
  const auto b = random_integer_matrix(2, 3, 0, 9);
  EXPECT_TRUE(standard_integer_matrices::equal(a, b));
  EXPECT_EQ(a.first_row(), 1);
  EXPECT_EQ(a.last_row(), 2);
  EXPECT_EQ(a.last_column(), 3);
  standard_random_numbers::set_seed(4242);
  integer draws[6];
  for (integer& d : draws) d = standard_random_numbers::random(0, 9);
  EXPECT_EQ(a(1, 2), draws[1]);
  EXPECT_EQ(a(2, 1), draws[3]);
  // Draw k belongs in row 1 + k / 3 and column 1 + k % 3, so draw 3 opens row 2.
  for (integer k = 0; k < 6; ++k) EXPECT_EQ(a(1 + k / 3, 1 + k % 3), draws[k]);

  standard_random_numbers::set_seed(17);
  const auto f = random_floating_matrix(3, 2);
  standard_random_numbers::set_seed(17);
  for (integer i = 1; i <= 3; ++i)
    for (integer j = 1; j <= 2; ++j) EXPECT_EQ(f(i, j), standard_random_numbers::random());
}

TEST(RandomMatrices, ComplexEntriesLieOnTheUnitCircle) {
  standard_random_numbers::set_seed(3);
  const auto a = random_complex_matrix(4, 5);
  for (integer i = 1; i <= 4; ++i)
    for (integer j = 1; j <= 5; ++j)
      EXPECT_NEAR(a(i, j).re * a(i, j).re + a(i, j).im * a(i, j).im, 1.0, 1e-15);
  standard_random_numbers::set_seed(3);
  // The shape is again 4 by 5 and just the index ranges differ, so the k-th draw lands at the same
  // position counted from the first entry.
  const auto b = random_complex_matrix(0, 3, -2, 2);
  EXPECT_EQ(b.first_row(), 0);
  EXPECT_EQ(b.last_row(), 3);
  EXPECT_EQ(b.first_column(), -2);
  EXPECT_EQ(b.last_column(), 2);
  EXPECT_EQ(b(0, -2).re, a(1, 1).re);  // the same draws in the same order
  EXPECT_EQ(b(0, 2).im, a(1, 5).im);
  EXPECT_EQ(b(1, -2).re, a(2, 1).re);
}

TEST(RandomMatrices, EmptyMatricesDrawNothing) {
  standard_random_numbers::set_seed(99);
  // The first number after seeding is noted and the seed set again. If one of the empty matrices
  // consumed a draw, the last comparison would meet a later number.
  const double first = standard_random_numbers::random();
  standard_random_numbers::set_seed(99);
  EXPECT_TRUE(random_integer_matrix(0, 4, 1, 5).empty());
  EXPECT_TRUE(random_floating_matrix(3, 0).empty());
  EXPECT_TRUE(random_complex_matrix(0, 0).empty());
  EXPECT_TRUE(random_orthogonal_complex_matrix(0, 2).empty());
  EXPECT_TRUE(random_orthogonal_floating_matrix(2, 0).empty());
  // An empty matrix still keeps the row count it was asked for.
  EXPECT_EQ(random_orthogonal_floating_matrix(2, 0).last_row(), 2);
  EXPECT_EQ(standard_random_numbers::random(), first);
}

TEST(RandomMatrices, OrthogonalMatricesHaveOrthonormalColumns) {
  standard_random_numbers::set_seed(2024);
  for (const integer n : {1, 2, 5, 8}) {
    const auto q = random_orthogonal_complex_matrix(n, n);
    EXPECT_LT(distance(adjoint_times(q, q), identity<cx>(n)), 1e-14) << n;
    const auto r = random_orthogonal_floating_matrix(n, n);
    EXPECT_LT(distance(adjoint_times(r, r), identity<double>(n)), 1e-14) << n;
  }
  const auto column = random_orthogonal_complex_matrix(6, 1);
  EXPECT_NEAR(std::sqrt(adjoint_times(column, column)(1, 1).re), 1.0, 1e-15);
  const auto tall = random_orthogonal_complex_matrix(7, 3);
  EXPECT_EQ(tall.last_row(), 7);
  EXPECT_EQ(tall.last_column(), 3);
  // For a tall matrix the 3-by-3 product of the adjoint with the matrix is the identity; the
  // 7-by-7 product in the other order has rank 3 and cannot be.
  EXPECT_LT(distance(adjoint_times(tall, tall), identity<cx>(3)), 1e-14);
}

TEST(RandomMatrices, TheSameSeedGivesTheSameOrthogonalMatrix) {
  standard_random_numbers::set_seed(31);
  const auto a = random_orthogonal_complex_matrix(4, 3);
  standard_random_numbers::set_seed(31);
  const auto b = random_orthogonal_complex_matrix(4, 3);
  EXPECT_EQ(distance(a, b), 0.0);
  standard_random_numbers::set_seed(31);
  // Orthogonalizing a plain random matrix from the same seed gives the identical result, so
  // random_orthogonal_complex_matrix must take its draws in the same order. The distance is
  // exactly 0 because the same operations run on the same numbers.
  EXPECT_EQ(distance(orthogonalize(random_complex_matrix(4, 3)), a), 0.0);
}

TEST(RandomMatrices, OrthogonalizeSpansTheColumnsInOrder) {
  standard_random_numbers::set_seed(8);
  // An orthonormal matrix comes back with every column times a unit number.
  const auto q = random_orthogonal_complex_matrix(5, 3);
  const auto again = orthogonalize(q);
  for (integer j = 1; j <= 3; ++j) {
    // The inner product of a column before and after gives the unit factor between them, and the
    // loop below then checks each entry against it.
    const cx c = adjoint_times(q, again)(j, j);
    EXPECT_NEAR(modulus(c), 1.0, 1e-14);
    for (integer i = 1; i <= 5; ++i) EXPECT_LT(modulus(again(i, j) - q(i, j) * c), 1e-14);
  }
  // Column k of the basis lies in the span of the first k columns of a: the
  // first column is a multiple of a's first column. Index ranges of a may
  // start anywhere.
  const auto a = random_complex_matrix(-1, 2, 3, 4);
  const auto b = orthogonalize(a);
  EXPECT_EQ(b.first_row(), 1);
  EXPECT_EQ(b.first_column(), 1);
  const cx ratio = b(1, 1) / a(-1, 3);
  // Rows of b run over 1..4 and those of a over -1..2, hence the shift by 2. One ratio has to fit
  // the whole column.
  for (integer i = 1; i <= 4; ++i) EXPECT_LT(modulus(b(i, 1) - a(i - 2, 3) * ratio), 1e-14);
  // Three columns of length 2 cannot be orthonormal, so a matrix with more columns than rows is
  // refused.
  EXPECT_THROW((void)orthogonalize(random_complex_matrix(2, 3)), constraint_error);
  EXPECT_THROW((void)orthogonalize(random_floating_matrix(2, 3)), constraint_error);
}

}  // namespace test_standard_random_matrices
