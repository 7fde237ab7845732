/*
 * Checks the norms and tolerance tests of complex and floating vectors and matrices, and the gcd
 * of integer vectors with the normalize built on it. For complex numbers max_norm, sum_norm and
 * equal measure |re| + |im|, while norm2 is Euclidean. The equality tests demand a distance
 * strictly below the tolerance. Entries and differences that are not finite raise
 * constraint_error, except in the complex norm2, which passes them on.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "vectors/standard_complex_norms_equals.hpp"
#include "vectors/standard_floating_norms_equals.hpp"
#include "vectors/standard_integer_norms.hpp"

namespace test_norms_equals {

using namespace quellix;
using standard_complex_numbers::complex_number;
using cvec = standard_complex_vectors::vector;
using fvec = standard_floating_vectors::vector;
using cmat = standard_complex_matrices::matrix;
using fmat = standard_floating_matrices::matrix;
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

TEST(ComplexNorms, MagnitudesAreTheSumsOfTheParts) {
  const cvec v(1, {complex_number{3, 4}});
  EXPECT_EQ(standard_complex_norms_equals::max_norm(v), 7.0);
  EXPECT_EQ(standard_complex_norms_equals::sum_norm(v), 7.0);
  EXPECT_EQ(standard_complex_norms_equals::norm2(v), 5.0);
  // The magnitudes are 2, 3 and 2.5, giving 3 as maximum and 7.5 as sum. The range starts at -1,
  // so code that assumes a first index of 1 would fail.
  const cvec w(-1, {complex_number{1, -1}, complex_number{0, -3}, complex_number{-2.5, 0}});
  EXPECT_EQ(standard_complex_norms_equals::max_norm(w), 3.0);
  EXPECT_EQ(standard_complex_norms_equals::sum_norm(w), 7.5);
  EXPECT_DOUBLE_EQ(standard_complex_norms_equals::norm2(w), std::sqrt(1 + 1 + 9 + 6.25));
  const cmat a(1, 1, {{complex_number{1, 1}, complex_number{0, -5}}, {complex_number{2, 2}, {}}});
  EXPECT_EQ(standard_complex_norms_equals::max_norm(a), 5.0);
}

TEST(ComplexNorms, EmptyArguments) {
  // What an empty argument does depends on the function: norm2 and the matrix max_norm return 0,
  // but max_norm and sum_norm of a vector raise.
  EXPECT_EQ(standard_complex_norms_equals::norm2(cvec(1, 0)), 0.0);
  EXPECT_EQ(standard_complex_norms_equals::max_norm(cmat(1, 0, 1, 3)), 0.0);
  EXPECT_EQ(standard_complex_norms_equals::max_norm(cmat(1, 3, 1, 0)), 0.0);
  EXPECT_THROW((void)standard_complex_norms_equals::max_norm(cvec(1, 0)), constraint_error);
  EXPECT_THROW((void)standard_complex_norms_equals::sum_norm(cvec(1, 0)), constraint_error);
  // With no pair to compare the result is true, even at tolerance 0, where a pair of equal numbers
  // would fail.
  EXPECT_TRUE(standard_complex_norms_equals::equal(cvec(1, 0), cvec(1, 0), 0.0));
}

TEST(ComplexNorms, NonFinitePartsRaiseExceptInNorm2) {
  const cvec v(1, {complex_number{1, 0}, complex_number{inf, 0}});
  EXPECT_THROW((void)standard_complex_norms_equals::max_norm(v), constraint_error);
  EXPECT_THROW((void)standard_complex_norms_equals::sum_norm(v), constraint_error);
  EXPECT_EQ(standard_complex_norms_equals::norm2(v), inf);
  EXPECT_TRUE(std::isnan(standard_complex_norms_equals::norm2(cvec(1, {complex_number{nan, 0}}))));
  // Comparing v with itself takes inf - inf, which is NaN, so the difference raises.
  EXPECT_THROW((void)standard_complex_norms_equals::equal(v, v, 1.0), constraint_error);
  // The running sum itself is not checked.
  const cvec big(1, {complex_number{1.0e308, 0}, complex_number{1.0e308, 0}});
  // Both magnitudes are finite and pass their check, but 2.0e308 lies beyond the largest double
  // and the sum becomes infinite.
  EXPECT_EQ(standard_complex_norms_equals::sum_norm(big), inf);
}

TEST(ComplexNorms, EqualityIsStrictAndMeasuredInTheSumOfParts) {
  const complex_number zero{0, 0};
  // The Euclidean distance from zero is about 0.85 and would pass at tolerance 1.0; the sum of
  // parts, 1.2, does not.
  const complex_number y{0.6, 0.6};
  EXPECT_FALSE(standard_complex_norms_equals::equal(zero, y, 1.0));  // 1.2 >= 1.0
  EXPECT_TRUE(standard_complex_norms_equals::equal(zero, y, 1.3));
  const complex_number x{0.25, -0.5};
  EXPECT_FALSE(standard_complex_norms_equals::equal(x, x, 0.0));
  const complex_number x2{0.5, -0.5};  // the difference has magnitude 0.25 exactly
  EXPECT_FALSE(standard_complex_norms_equals::equal(x, x2, 0.25));
  // 0.25 has an exact binary form, so the next double above it is the smallest tolerance that
  // accepts this pair.
  EXPECT_TRUE(standard_complex_norms_equals::equal(x, x2, std::nextafter(0.25, 1.0)));
}

TEST(ComplexNorms, VectorsAreEqualWhenEveryPairIs) {
  const cvec a(2, {complex_number{1, 1}, complex_number{2, 2}});
  // The first entry is off by about 0.1 in its imaginary part, which lies between the two
  // tolerances tried.
  const cvec b(2, {complex_number{1, 1.1}, complex_number{2, 2}});
  EXPECT_TRUE(standard_complex_norms_equals::equal(a, b, 0.2));
  EXPECT_FALSE(standard_complex_norms_equals::equal(a, b, 0.05));
  // Indices run over 1..3 here and over 2..3 in a. The first argument sets the indices visited: a
  // finds its partners at 2 and 3, but the other way round index 1 has none in a.
  const cvec wider(1, {complex_number{9, 9}, complex_number{1, 1}, complex_number{2, 2}});
  EXPECT_TRUE(standard_complex_norms_equals::equal(a, wider, 0.01));  // by index values
  EXPECT_THROW((void)standard_complex_norms_equals::equal(wider, a, 0.01), constraint_error);
}

TEST(FloatingNorms, EveryEntryAndDifferenceIsChecked) {
  const fvec v(0, {-3.0, 2.0, 1.0});
  EXPECT_EQ(standard_floating_norms_equals::max_norm(v), 3.0);
  EXPECT_EQ(standard_floating_norms_equals::sum_norm(v), 6.0);
  EXPECT_EQ(standard_floating_norms_equals::max_norm(fmat(1, 1, {{1.0, -4.0}, {2.0, 3.0}})), 4.0);
  EXPECT_EQ(standard_floating_norms_equals::max_norm(fmat(1, 0, 1, 0)), 0.0);
  EXPECT_THROW((void)standard_floating_norms_equals::max_norm(fvec(1, {1.0, nan})),
               constraint_error);
  EXPECT_THROW((void)standard_floating_norms_equals::sum_norm(fvec(1, {inf})), constraint_error);
  EXPECT_THROW((void)standard_floating_norms_equals::max_norm(fmat(1, 1, {{inf}})),
               constraint_error);
  // Equal infinities still raise, because the check looks at their difference, which is NaN.
  EXPECT_THROW((void)standard_floating_norms_equals::equal(inf, inf, 1.0), constraint_error);
  EXPECT_TRUE(standard_floating_norms_equals::equal(1.0, 1.5, 0.75));
  // The distance is exactly 0.5, and strict comparison turns it down.
  EXPECT_FALSE(standard_floating_norms_equals::equal(1.0, 1.5, 0.5));
  EXPECT_FALSE(standard_floating_norms_equals::equal(2.0, 2.0, 0.0));
  EXPECT_TRUE(standard_floating_norms_equals::equal(fvec(1, {1.0, 2.0}), fvec(1, {1.1, 2.0}), 0.2));
  EXPECT_FALSE(
      standard_floating_norms_equals::equal(fvec(1, {1.0, 2.0}), fvec(1, {1.0, 3.0}), 0.2));
}

TEST(IntegerNorms, GcdAndNormalize) {
  using ivec = standard_integer_vectors::vector;
  ivec zeros(1, {0, 0, 0});
  EXPECT_EQ(standard_integer_norms::gcd(zeros), 0);
  // The gcd of zeros is 0, so normalize must leave the vector alone instead of dividing by it.
  standard_integer_norms::normalize(zeros);
  EXPECT_TRUE(equal(zeros, ivec(1, {0, 0, 0})));
  // Signs do not count: gcd(4, 6) = 2 and gcd(2, 9) = 1. With 10 as last entry the 2 remains.
  EXPECT_EQ(standard_integer_norms::gcd(ivec(1, {-4, 6, 9})), 1);
  EXPECT_EQ(standard_integer_norms::gcd(ivec(1, {-4, 6, 10})), 2);
  EXPECT_EQ(standard_integer_norms::gcd(ivec(1, {-7})), 7);
  // The gcd stops at 1 without looking at the rest.
  EXPECT_EQ(standard_integer_norms::gcd(ivec(1, {2, 3, INT_MIN})), 1);
  // After 2 and 4 the gcd is still 2, so INT_MIN is reached, and its absolute value does not fit
  // in an int.
  EXPECT_THROW((void)standard_integer_norms::gcd(ivec(1, {2, 4, INT_MIN})), constraint_error);
  EXPECT_THROW((void)standard_integer_norms::gcd(ivec(1, 0)), constraint_error);
  ivec v(1, {-4, 6, 10});
  // Divides by the gcd 2 and keeps the signs.
  standard_integer_norms::normalize(v);
  EXPECT_TRUE(equal(v, ivec(1, {-2, 3, 5})));
  // Zero entries do not affect the gcd, which is 5 here.
  ivec w(3, {0, 5});
  standard_integer_norms::normalize(w);
  EXPECT_TRUE(equal(w, ivec(3, {0, 1})));
  ivec u(1, {3, 4});
  standard_integer_norms::normalize(u);
  EXPECT_TRUE(equal(u, ivec(1, {3, 4})));
}

}  // namespace test_norms_equals
