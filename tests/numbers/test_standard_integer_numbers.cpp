/*
 * Covers the integer operations at the points where they depart from plain C++: a remainder with
 * the sign of the divisor, exceptions for a zero divisor, and arithmetic that wraps. Results are
 * checked for the functions and for the in-place forms, partly through the ring's domain binding.
 * A short last test covers equality and clearing of doubles.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "numbers/abstract_ring.hpp"
#include "numbers/standard_integer_numbers.hpp"
#include "numbers/standard_integer_ring.hpp"

namespace test_standard_integer_numbers {

using namespace quellix;
namespace sin_ = standard_integer_numbers;

TEST(IntegerNumbers, RemainderIsFloored) {
  // -7 rmd 2 is 1 because -7 = -4 * 2 + 1, where the % operator gives -1. The smallest integer
  // with -1 is listed because its quotient doesn't fit an integer, which makes a bare % undefined.
  struct {
    integer a, b, r;
  } cases[] = {
      {-7, 2, 1}, {7, -2, -1}, {-7, -2, -1},
      {7, 2, 1},  {5, -1, 0},  {std::numeric_limits<integer>::min(), -1, 0},
      {6, 3, 0},  {-6, 3, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sin_::rmd(c.a, c.b), c.r) << c.a << " rmd " << c.b;
    integer a = c.a;
    standard_integer_ring::ddomain::rmd_in_place(a, c.b);
    EXPECT_EQ(a, c.r) << c.a << " rmd " << c.b << " in place";
  }
  integer a = 5;
  EXPECT_THROW(sin_::rmd_in_place(a, 0), constraint_error);
  // The exception comes before a is changed.
  EXPECT_EQ(a, 5);
}

TEST(IntegerNumbers, QuotientTruncatesRemainderFloors) {
  integer q = 0, r = 0;
  sin_::div(-7, 2, q, r);
  EXPECT_EQ(q, -3);
  EXPECT_EQ(r, 1);
  EXPECT_THROW(sin_::rmd(1, 0), constraint_error);
  integer a = 1;
  EXPECT_THROW(sin_::div(a, 0), constraint_error);
}

TEST(IntegerNumbers, ArithmeticWraps) {
  integer a = std::numeric_limits<integer>::max();
  sin_::add(a, 1);
  EXPECT_EQ(a, std::numeric_limits<integer>::min());
  // min changes the sign in place; the negative of the smallest integer wraps back to itself.
  sin_::min(a);
  EXPECT_EQ(a, std::numeric_limits<integer>::min());
  integer p = 2147483646;
  sin_::mul(p, 16807);
  // The product is 2^31 * 16807 - 33614. As 16807 is odd, the first term leaves 2^31, and
  // 2147483648 - 33614 = 2147450034.
  EXPECT_EQ(p, 2147450034);  // 2147483646 * 16807 modulo 2^32
  sin_::clear(p);
  EXPECT_EQ(p, 0);
}

TEST(FloatingNumbers, IeeeEquality) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_FALSE(abstract_ring::equal(nan, nan));
  EXPECT_TRUE(abstract_ring::equal(0.0, -0.0));
  double x = 3.5;
  abstract_ring::clear(x);
  EXPECT_EQ(x, 0.0);
}

}  // namespace test_standard_integer_numbers
