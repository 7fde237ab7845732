/*
 * Checks complex arithmetic on multiprecision parts with small operands whose results can be
 * worked out by hand. Operands are built from doubles by z, and expect_value rounds each part back
 * to a double and compares exactly, without a tolerance. Further tests cover which values own
 * their parts, the magnitude used for ordering, and updates in place with a real operand.
 */
#include <gtest/gtest.h>

#include "multprec_floating_helpers.hpp"
#include "numbers/multprec_complex_numbers.hpp"
#include "numbers/multprec_complex_ring.hpp"
#include "numbers/multprec_floating_ring.hpp"

namespace quellix {
namespace test_multprec_complex_numbers {

using namespace test_multprec;
namespace mc = multprec_complex_numbers;
using mc::complex_number;

complex_number z(double re, double im) { return mc::create(mf::create(re), mf::create(im)); }

void expect_value(const complex_number& c, double re, double im) {
  EXPECT_EQ(mf::round(c.re), re) << fields(c.re);
  EXPECT_EQ(mf::round(c.im), im) << fields(c.im);
}

struct binary_case {
  double ar, ai, br, bi, re, im;
};

// The second factor selects the branch: real part larger, imaginary part larger, both equal, equal
// with opposite signs, and either part zero. The operator and the in-place mul must agree.
TEST(MultprecComplexNumbers, ProductsInEveryBranch) {
  const binary_case cases[] = {
      {3, 4, 2, 1, 2, 11},  {3, 4, 1, 2, -5, 10}, {3, 4, 2, 2, -2, 14},
      {3, 4, 2, -2, 14, 2}, {3, 4, 0, 2, -8, 6},  {3, 4, 2, 0, 6, 8},
  };
  for (const auto& c : cases) {
    expect_value(z(c.ar, c.ai) * z(c.br, c.bi), c.re, c.im);
    complex_number a = z(c.ar, c.ai);
    mc::mul(a, z(c.br, c.bi));
    expect_value(a, c.re, c.im);
  }
}

TEST(MultprecComplexNumbers, QuotientsInEveryBranch) {
  const binary_case cases[] = {
      {3, 4, 2, 1, 2, 1},         {3, 4, 1, 2, 2.2, -0.4}, {3, 4, 2, 2, 1.75, 0.25},
      {3, 4, 2, -2, -0.25, 1.75}, {3, 4, 0, 2, 2, -1.5},   {3, 4, 2, 0, 1.5, 2},
  };
  for (const auto& c : cases) {
    expect_value(z(c.ar, c.ai) / z(c.br, c.bi), c.re, c.im);
    complex_number a = z(c.ar, c.ai);
    mc::div(a, z(c.br, c.bi));
    expect_value(a, c.re, c.im);
  }
  // A real dividend has its own form: 1 / (1 - i) = (1 + i) / 2.
  expect_value(mf::create(1) / z(1, -1), 0.5, 0.5);
  expect_value(mf::create(1) / z(2, 1), 0.4, -0.2);
  EXPECT_THROW(z(1, 1) / z(0, 0), constraint_error);
}

TEST(MultprecComplexNumbers, OwnershipOfParts) {
  complex_number c = z(1.5, -2.0);
  // The part is a copy of its own, so clearing c sets c to zero but leaves re at 1.5.
  const mf::floating_number re = mc::real_part(c);
  mc::clear(c);
  EXPECT_EQ(fields(re), "15e-1");
  EXPECT_TRUE(mf::is_zero(c.re) && mf::is_zero(c.im));
  complex_number a = z(3, 4), b;
  mc::copy(a, b);
  mc::clear(a);
  expect_value(b, 3, 4);
  // The zeroth power must not share its parts with the ring's constant one; otherwise the clear
  // below would destroy that constant for every later user.
  complex_number one = mc::power(b, 0);
  expect_value(one, 1, 0);
  mc::clear(one);
  EXPECT_EQ(fields(multprec_complex_ring::one.re), "1e0");
  EXPECT_EQ(mf::size_fraction(multprec_complex_ring::one.re), 2);
  EXPECT_TRUE(mf::is_zero(multprec_complex_ring::zero.re));
  EXPECT_TRUE(mf::is_zero(multprec_complex_ring::one.im));
}

TEST(MultprecComplexNumbers, CreationAndMagnitude) {
  const complex_number c = mc::create(7);
  EXPECT_EQ(fields(c.re), "7e0");
  EXPECT_EQ(mf::size_fraction(c.re), 0);
  EXPECT_EQ(mf::size_fraction(mc::create(1).re), 2);
  // The magnitude is the sum of the absolute parts, 3 + 4 = 7, not the Euclidean 5.
  EXPECT_EQ(fields(mc::absval(z(-3, 4))), "7e0");
  complex_number m = z(5, 5);
  mc::absval(z(-3, 4), m);
  expect_value(m, 7, 0);
  EXPECT_TRUE(z(3, 0) < z(0, -4));
  // Ordering compares magnitudes, so 1 + 2i and 2 + i, both 3, are neither less nor greater
  // although they are not equal.
  EXPECT_FALSE(z(1, 2) < z(2, 1));
  EXPECT_FALSE(z(1, 2) > z(2, 1));
  EXPECT_TRUE(mc::equal(z(1, 2), z(1, 2)));
  EXPECT_FALSE(mc::equal(z(1, 2), z(1, 3)));
  EXPECT_EQ(fields(mc::two), "2e0");
  expect_value(mc::conjugate(z(1, 2)), 1, -2);
  expect_value(mc::power(z(0, 1), 2), -1, 0);
  // (1 + i) squared is 2i, and its inverse is -0.5i.
  expect_value(mc::power(z(1, 1), -2), 0, -0.5);
}

TEST(MultprecComplexNumbers, InPlaceWithARealOperand) {
  complex_number c = z(1, 2);
  mc::add(c, mf::create(2));
  expect_value(c, 3, 2);
  // Adding and subtracting a real change only the real part, 3 to 2 here, while mul and div act on
  // both parts.
  mc::sub(c, mf::create(1));
  mc::mul(c, mf::create(3));
  expect_value(c, 6, 6);
  mc::div(c, mf::create(4));
  expect_value(c, 1.5, 1.5);
  // Despite its name, min negates c in place.
  mc::min(c);
  expect_value(c, -1.5, -1.5);
}

}  // namespace test_multprec_complex_numbers
}  // namespace quellix
