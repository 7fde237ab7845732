/*
 * Checks that underflow_to_zero turns a value into plain zero when adding it to 1 would leave 1
 * unchanged, and returns larger values, infinity and NaN as they are. The overload for a double
 * returns its result, while those for complex numbers and vectors change their argument in place,
 * judging real and imaginary parts separately.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "vectors/handle_underflow_gracefully.hpp"

namespace test_handle_underflow_gracefully {

using namespace quellix;
using handle_underflow_gracefully::underflow_to_zero;

TEST(UnderflowToZero, NegligibleDoublesBecomeZero) {
  EXPECT_EQ(underflow_to_zero(1.0e-20), 0.0);
  EXPECT_EQ(underflow_to_zero(1.0e-10), 1.0e-10);
  const double z = underflow_to_zero(-0.0);
  EXPECT_EQ(z, 0.0);
  // EXPECT_EQ takes -0.0 and 0.0 as equal, so the sign needs its own check.
  EXPECT_FALSE(std::signbit(z));
  // The band of doubles that vanish next to 1.
  EXPECT_EQ(underflow_to_zero(std::ldexp(1.0, -53)), 0.0);
  const double above = std::nextafter(std::ldexp(1.0, -53), 1.0);
  EXPECT_EQ(underflow_to_zero(above), above);
  // Doubles just below 1 lie twice as close as those above, so the negative bound is half the
  // positive one.
  EXPECT_EQ(underflow_to_zero(-std::ldexp(1.0, -54)), 0.0);
  const double below = std::nextafter(-std::ldexp(1.0, -54), -1.0);
  EXPECT_EQ(underflow_to_zero(below), below);
  EXPECT_EQ(underflow_to_zero(-1.0), -1.0);
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(underflow_to_zero(inf), inf);
  EXPECT_TRUE(std::isnan(underflow_to_zero(std::nan(""))));
}

TEST(UnderflowToZero, ComplexNumbersAndVectorsPartByPart) {
  standard_complex_numbers::complex_number c{1.0e-30, -2.0};
  underflow_to_zero(c);
  EXPECT_EQ(c.re, 0.0);
  EXPECT_EQ(c.im, -2.0);
  standard_complex_vectors::vector v(0, {{3.0, -1.0e-17}, {1.0e-17, 1.0e-3}, {-0.0, 0.5}});
  underflow_to_zero(v);
  EXPECT_EQ(v(0).re, 3.0);
  EXPECT_EQ(v(0).im, 0.0);
  EXPECT_EQ(v(1).re, 0.0);
  EXPECT_EQ(v(1).im, 1.0e-3);
  EXPECT_FALSE(std::signbit(v(2).re));
}

}  // namespace test_handle_underflow_gracefully
