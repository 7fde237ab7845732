/*
 * Checks the greatest common divisor, its cofactors and the least common multiple on signed
 * integers. Fixed tables pin particular results, including which of the many valid cofactor pairs
 * is returned, and a sweep over small arguments checks the identity k * a + l * b = d. The last
 * test fixes the limit of the domain, where an exception replaces a result.
 */
#include <gtest/gtest.h>

#include <climits>

#include "numbers/standard_common_divisors.hpp"

namespace test_standard_common_divisors {

using namespace quellix;
using standard_common_divisors::gcd;
using standard_common_divisors::lcm;

TEST(CommonDivisors, GcdIsNonnegative) {
  struct gcd_case {
    integer a, b, d;
  };
  // Zero is allowed on either side: gcd(0, -5) is 5, and gcd(0, 0) is 0.
  const gcd_case cases[] = {{-12, 8, 4}, {0, -5, 5},      {0, 0, 0},
                            {7, 7, 7},   {240, 46, 2},    {-9, -6, 3},
                            {17, 5, 1},  {INT_MAX, 1, 1}, {1 << 30, -(1 << 20), 1 << 20}};
  for (const auto& c : cases) {
    EXPECT_EQ(gcd(c.a, c.b), c.d) << c.a << ", " << c.b;
    EXPECT_EQ(gcd(c.b, c.a), c.d) << c.b << ", " << c.a;
  }
}

TEST(CommonDivisors, CofactorsFollowTheOrderOfTheArguments) {
  struct cofactor_case {
    integer a, b, k, l, d;
  };
  // Swapping the arguments swaps the cofactors: 240 * -9 + 46 * 47 = 2 in one order, 46 * 47 + 240
  // * -9 in the other. Equal arguments have their own fixed choice, 0 and 1 for 7, 7.
  const cofactor_case cases[] = {
      {12, 8, 1, -1, 4},   {8, 12, -1, 1, 4},    {-12, 8, -1, -1, 4},  {12, -8, 1, 1, 4},
      {-12, -8, -1, 1, 4}, {240, 46, -9, 47, 2}, {46, 240, 47, -9, 2}, {7, 7, 0, 1, 7},
      {-7, 7, -1, 0, 7},   {-5, 0, -1, 0, 5},    {0, 0, 0, 1, 0},      {0, -3, 0, -1, 3},
      {4, 0, 1, 0, 4},
  };
  for (const auto& c : cases) {
    // 99 is in no expected result, so an output left unset shows up.
    integer k = 99, l = 99, d = 99;
    standard_common_divisors::gcd(c.a, c.b, k, l, d);
    EXPECT_EQ(k, c.k) << c.a << ", " << c.b;
    EXPECT_EQ(l, c.l) << c.a << ", " << c.b;
    EXPECT_EQ(d, c.d) << c.a << ", " << c.b;
  }
}

TEST(CommonDivisors, CofactorsSatisfyBezoutOverARange) {
  for (integer a = -40; a <= 40; ++a)
    for (integer b = -40; b <= 40; ++b) {
      integer k = 0, l = 0, d = 0;
      standard_common_divisors::gcd(a, b, k, l, d);
      ASSERT_EQ(d, gcd(a, b)) << a << ", " << b;
      ASSERT_EQ(k * a + l * b, d) << a << ", " << b;
    }
}

TEST(CommonDivisors, LeastCommonMultiples) {
  // The result carries a sign: with gcd 4, -12 / 4 * 8 = -24.
  EXPECT_EQ(lcm(-12, 8), -24);
  EXPECT_EQ(lcm(12, 8), 24);
  EXPECT_EQ(lcm(12, -8), -24);
  // The gcd is 0 here, so lcm can't simply divide by it.
  EXPECT_EQ(lcm(0, 0), 0);
  EXPECT_EQ(lcm(0, 5), 0);
  EXPECT_EQ(lcm(7, 3), 21);
}

// The absolute value of INT_MIN doesn't fit an integer, so it is refused in either position, even
// when the other argument is 0.
TEST(CommonDivisors, TheMostNegativeIntegerIsOutsideTheDomain) {
  EXPECT_THROW((void)gcd(INT_MIN, 2), constraint_error);
  EXPECT_THROW((void)gcd(3, INT_MIN), constraint_error);
  integer k = 0, l = 0, d = 0;
  EXPECT_THROW(standard_common_divisors::gcd(INT_MIN, 0, k, l, d), constraint_error);
  EXPECT_THROW(standard_common_divisors::gcd(INT_MIN, 5, k, l, d), constraint_error);
  EXPECT_THROW((void)lcm(INT_MIN, 4), constraint_error);
}

}  // namespace test_standard_common_divisors
