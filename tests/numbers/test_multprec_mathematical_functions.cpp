/*
 * Checks multiprecision logarithms, exponentials, square roots and trigonometric functions, then
 * complex conversions and polar roots. Results are judged in three ways: as field text when two
 * computations must agree exactly, by leading fraction digits against stored expansions when more
 * than a double's accuracy is wanted, and otherwise after rounding to a double, mostly with a
 * small tolerance. For the logarithm, exponential and square root, the operand's size sets how
 * many digits can be asked of the result. Each test builds its own operands, so the tests share no
 * mutable state.
 */
#include <gtest/gtest.h>

#include "multprec_floating_helpers.hpp"
#include "numbers/multprec_complex_number_tools.hpp"
#include "numbers/multprec_complex_numbers_polar.hpp"
#include "numbers/multprec_floating_numbers_io.hpp"
#include "numbers/multprec_mathematical_functions.hpp"

namespace quellix {
namespace test_multprec_mathematical_functions {

using namespace test_multprec;
namespace mmf = multprec_mathematical_functions;
namespace mc = multprec_complex_numbers;

// Takes f by value, so the caller's number keeps its size and the resized copy can be used inside
// an expression.
floating_number at_size(floating_number f, natural s) {
  mf::set_size(f, s);
  return f;
}

// The first n significant digits of f's fraction.
std::string leading_digits(const floating_number& f, std::size_t n) {
  // The sign and the exponent are left out, so 0.693 and 6.93 would give the same digits. If the
  // fraction has fewer than n digits, substr returns a shorter string, and the comparison with n
  // reference digits fails.
  return multprec_natural_numbers_io::text(mf::fraction(f).magnitude()).substr(0, n);
}

// Known expansions, for the accuracy of the multiprecision functions.
const char* const ln2 = "69314718055994530941723212145817656807550013436025";
const char* const e1 = "27182818284590452353602874713526624977572470936999";
const char* const sqrt2 = "14142135623730950488016887242096980785696718753769";
const char* const sqrt_half = "70710678118654752440084436210484903928483593768847";

TEST(MultprecLogarithms, SpecialValuesAndSymmetry) {
  const floating_number zero = mmf::ln(mf::create(1));
  EXPECT_TRUE(mf::is_zero(zero));
  EXPECT_EQ(mf::size_fraction(zero), 0);
  EXPECT_EQ(fields(mmf::ln(mf::create(2))), fields(-mmf::ln(mf::create(0.5))));
  // 0.25 is doubled once to 0.5, and ln(2) is taken off.
  const floating_number half = mmf::ln(mf::create(0.5));
  // ln(2) is taken at the size of half because the fields of the difference are compared exactly.
  // In numbers: -0.693 - 0.693 = -1.386.
  const floating_number l2 = mmf::ln(at_size(mf::create(2), mf::size_fraction(half)));
  EXPECT_EQ(fields(mmf::ln(mf::create(0.25))), fields(half - l2));
  // Zero raises argument_error and a negative argument constraint_error. A zero base of power is
  // rejected like the logarithm of zero, even for the exponent 2.
  EXPECT_THROW(mmf::ln(floating_number()), argument_error);
  EXPECT_THROW(mmf::ln(mf::create(-1)), constraint_error);
  EXPECT_THROW(mmf::log2(mf::create(0)), argument_error);
  EXPECT_THROW(mmf::log10(mf::create(-3)), constraint_error);
  EXPECT_THROW(mmf::power(mf::create(0), mf::create(2)), argument_error);
}

TEST(MultprecLogarithms, AccurateToThePrecision) {
  const floating_number l = mmf::ln(at_size(mf::create(2), 4));
  EXPECT_EQ(mf::size_fraction(l), 4);
  EXPECT_EQ(leading_digits(l, 38), std::string(ln2).substr(0, 38));
  EXPECT_NEAR(mf::round(mmf::log2(at_size(mf::create(8), 2))), 3.0, 1.0E-15);
  EXPECT_NEAR(mf::round(mmf::log10(at_size(mf::create(1000), 2))), 3.0, 1.0E-15);
  EXPECT_NEAR(mf::round(mmf::ln(mf::create(0.001))), std::log(0.001), 1.0E-14);
  EXPECT_NEAR(mf::round(mmf::ln(mf::create(123.456))), std::log(123.456), 1.0E-14);
}

TEST(MultprecLogarithms, SeriesTerminations) {
  natural terms = 0;
  bool fail = false;
  // With a tolerance of zero the series runs into its limit of 30 terms; the 30th is still about
  // 0.5^30 / 30 = 3e-11.
  const floating_number x = at_size(mf::create(-0.5), 1);
  mmf::ln_one_plus_x(x, floating_number(), 30, terms, fail);
  EXPECT_EQ(terms, 30);
  EXPECT_TRUE(fail);
  // fail is still true from the call before, so the next check also shows that a converging call
  // resets it. The fifth term, 0.00625, is below the tolerance 0.01: it is added to the sum but
  // not counted in terms.
  const floating_number s = mmf::ln_one_plus_x(mf::create(0.5), mf::create(0.01), 100, terms, fail);
  EXPECT_FALSE(fail);
  // 0.5 - 0.125 + 0.04167 - 0.015625 + 0.00625 stops at the fifth term.
  EXPECT_EQ(terms, 4);
  EXPECT_NEAR(mf::round(s), 0.5 - 0.125 + 0.125 / 3.0 - 0.0625 / 4.0 + 0.03125 / 5.0, 1.0E-15);
}

TEST(MultprecExponential, AccurateAndOutOfRange) {
  const floating_number e = mmf::exp(at_size(mf::create(1), 3));
  EXPECT_EQ(leading_digits(e, 30), std::string(e1).substr(0, 30));
  EXPECT_NEAR(mf::round(mmf::exp(mf::create(-2.5))), std::exp(-2.5), 1.0E-15);
  // e^1000 is about 10^434, beyond the range of a double. The two directions raise different
  // errors.
  EXPECT_THROW(mmf::exp(mf::create(-1000)), argument_error);
  EXPECT_THROW(mmf::exp(mf::create(1000)), constraint_error);
  // The tolerance is wider here because it is absolute: 1.0E-11 on 1024 is a relative error of
  // about 1.0E-14.
  EXPECT_NEAR(mf::round(mmf::power(mf::create(2), mf::create(10))), 1024.0, 1.0E-11);
  EXPECT_NEAR(mf::round(mmf::power(2.0, mf::create(0.5))), std::sqrt(2.0), 1.0E-15);
  EXPECT_NEAR(mf::round(mmf::power(mf::create(9), 0.5)), 3.0, 1.0E-15);
}

TEST(MultprecSquareRoot, SeededFromDoublesAndRefined) {
  EXPECT_TRUE(mf::is_zero(mmf::sqrt(floating_number())));
  EXPECT_EQ(fields(mmf::sqrt(mf::create(2))), fields(mf::create(std::sqrt(2.0))));
  EXPECT_EQ(fields(mmf::sqrt(mf::create(2.0))), fields(mf::create(std::sqrt(2.0))));
  // The fraction 2 has one digit: a tolerance of 0.1 stops after one step.
  const floating_number y = at_size(mf::create(std::sqrt(2.0)), 4);
  const floating_number two = mf::expand(mf::create(2), 4);
  // One Newton step done by hand: step becomes (y * y - 2) / (2y), and y - step is the refined
  // root. The result is compared field by field, so a change in the order of operations or in
  // their sizes could alter the last digits. The seed is good to about 16 digits and a step
  // roughly doubles that, which is enough for the 30 digits checked below.
  floating_number step = y * y;
  mf::sub(step, two);
  mf::div(step, 2.0 * y);
  EXPECT_EQ(fields(mmf::sqrt(two)), fields(y - step));
  EXPECT_EQ(leading_digits(mmf::sqrt(two), 30), std::string(sqrt2).substr(0, 30));
  // create(5, -1) is 5 * 10^-1 = 0.5, which covers a negative decimal exponent.
  const floating_number r = mmf::sqrt(mf::expand(mf::create(5, -1), 4));
  EXPECT_EQ(leading_digits(r, 30), std::string(sqrt_half).substr(0, 30));
  EXPECT_THROW(mmf::sqrt(mf::create(-4)), argument_error);
}

TEST(MultprecFunctionsThroughDoubles, SizeOfTheConversion) {
  // The argument is expanded by 10, yet the results keep the small size of a converted double:
  // extra precision in x does not carry over.
  const floating_number x = mf::expand(mf::create(1), 10);
  for (const floating_number& f : {mmf::sin(x), mmf::cos(x), mmf::arctan(x), mmf::tan(x)}) {
    EXPECT_GE(mf::size_fraction(f), 1);
    EXPECT_LE(mf::size_fraction(f), 2);
  }
  EXPECT_NEAR(mf::round(mmf::sin(x)), std::sin(1.0), 1.0E-15);
  EXPECT_EQ(mf::round(mmf::radius(mf::create(3), mf::create(4))), 5.0);
  EXPECT_THROW(mmf::arcsin(mf::create(2)), argument_error);
  EXPECT_THROW(mmf::angle(mf::create(0), mf::create(0)), argument_error);
  // The first argument is the vertical part, as in atan2: (1, 0) gives pi / 2, while swapped
  // arguments would give 0.
  EXPECT_NEAR(mf::round(mmf::angle(mf::create(1), mf::create(0))), 1.5707963267948966, 1.0E-15);
}

TEST(MultprecComplexTools, Conversions) {
  namespace tools = multprec_complex_number_tools;
  // Both parts are exact in binary and in decimal, so the round trip below can be compared without
  // a tolerance.
  const standard_complex_numbers::complex_number c{0.5, -1.25};
  mc::complex_number m = tools::create(c);
  EXPECT_EQ(fields(m.re), "5e-1");
  EXPECT_EQ(mf::size_fraction(m.im), 2);
  tools::set_size(m, 5);
  EXPECT_EQ(mf::size_fraction(m.re), 5);
  EXPECT_EQ(mf::size_fraction(m.im), 5);
  const auto back = tools::round(m);
  EXPECT_EQ(back.re, 0.5);
  EXPECT_EQ(back.im, -1.25);
}

TEST(MultprecPolar, RadiusAngleAndRoots) {
  namespace polar = multprec_complex_numbers_polar;
  const mc::complex_number c = mc::create(mf::create(3.0), mf::create(4.0));
  EXPECT_EQ(fields(polar::radius(c)), "5e0");
  EXPECT_NEAR(mf::round(polar::angle(c)), std::atan2(4.0, 3.0), 1.0E-15);
  // For degree 1 the root is c itself, even with the index 3, and degree 0 returns c as well.
  EXPECT_TRUE(mc::equal(polar::root(c, 1, 3), c));
  EXPECT_TRUE(mc::equal(polar::root(c, 0, 0), c));
  EXPECT_THROW(polar::root(mc::create(0), 2, 0), argument_error);
  // The roots of -4 + 0i at size 4: z^2 = c to the precision.
  mc::complex_number m = mc::create(at_size(mf::create(-4), 4), at_size(mf::create(0), 4));
  for (natural i = 0; i < 2; ++i) {
    const mc::complex_number z = polar::root(m, 2, i);
    const mc::complex_number d = z * z - m;
    // The roots are 2i and -2i. The bound 1.0E-30 is far below a double's accuracy, so a root good
    // to only 16 digits would fail here.
    EXPECT_TRUE(mc::absval(d) < mf::create(1, -30))
        << multprec_floating_numbers_io::full_form(d.re);
    // The absolute value accepts either root, so the test does not fix which index gives which
    // sign.
    EXPECT_NEAR(std::fabs(mf::round(z.im)), 2.0, 1.0E-15);
  }
}

}  // namespace test_multprec_mathematical_functions
}  // namespace quellix
