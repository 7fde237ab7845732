/*
 * Checks real elementary functions and the polar form of complex numbers, including their roots.
 * Tables list the calls that must fail and the values that must come out exactly, and a further
 * loop demands the same doubles as the platform's math library. Roots are compared within a
 * tolerance, both with known values and by raising them back to their power.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "numbers/standard_complex_numbers_polar.hpp"
#include "numbers/standard_mathematical_functions.hpp"

namespace test_standard_mathematical_functions {

using namespace quellix;
namespace smf = standard_mathematical_functions;
namespace polar = standard_complex_numbers_polar;
using standard_complex_numbers::complex_number;

// Arguments outside a function's domain, such as ln(-1), belong to argument; poles, such as ln(0),
// 0**-1 and tan(pi/2), belong to constraint.
enum class failure { argument, constraint };

struct failing_case {
  const char* what;
  // Held as a callable so that nothing is evaluated while the table is built; the exception then
  // arises inside EXPECT_THROW.
  std::function<double()> call;
  failure kind;
};

TEST(MathematicalFunctions, DomainErrorsAndPoles) {
  const failing_case cases[] = {
      {"ln(-1)", [] { return smf::ln(-1.0); }, failure::argument},
      {"ln(0)", [] { return smf::ln(0.0); }, failure::constraint},
      {"log2(0)", [] { return smf::log2(0.0); }, failure::constraint},
      {"log10(-2)", [] { return smf::log10(-2.0); }, failure::argument},
      {"(-1)**2", [] { return smf::power(-1.0, 2.0); }, failure::argument},
      {"0**0", [] { return smf::power(0.0, 0.0); }, failure::argument},
      {"0**-1", [] { return smf::power(0.0, -1.0); }, failure::constraint},
      {"sqrt(-1)", [] { return smf::sqrt(-1.0); }, failure::argument},
      {"tan(pi/2)", [] { return smf::tan(1.5707963267948966); }, failure::constraint},
      {"tan(-pi/2)", [] { return smf::tan(-1.5707963267948966); }, failure::constraint},
      {"arcsin(1.5)", [] { return smf::arcsin(1.5); }, failure::argument},
      {"arccos(-1.0001)", [] { return smf::arccos(-1.0001); }, failure::argument},
      {"angle(0,0)", [] { return smf::angle(0.0, 0.0); }, failure::argument},
      {"angle(-0,0)", [] { return smf::angle(-0.0, 0.0); }, failure::argument},
  };
  for (const auto& c : cases) {
    // EXPECT_THROW needs its exception type at compile time, so the kind selects between two
    // statements.
    if (c.kind == failure::argument)
      EXPECT_THROW(c.call(), argument_error) << c.what;
    else
      EXPECT_THROW(c.call(), constraint_error) << c.what;
  }
}

TEST(MathematicalFunctions, SpecialValuesAreExact) {
  // The square of 2^-27 is 2^-54, too small to change a double near 1. The next series terms of
  // sin, tan and arcsin therefore vanish in rounding and give the argument back, and cos gives 1.
  const double tiny = std::ldexp(1.0, -27);
  struct {
    const char* what;
    double got, want;
  } cases[] = {
      {"exp(0)", smf::exp(0.0), 1.0},
      {"ln(1)", smf::ln(1.0), 0.0},
      {"log2(1)", smf::log2(1.0), 0.0},
      {"log10(1)", smf::log10(1.0), 0.0},
      {"log2(8)", smf::log2(8.0), std::log(8.0) / std::log(2.0)},
      {"0**3", smf::power(0.0, 3.0), 0.0},
      {"7**0", smf::power(7.0, 0.0), 1.0},
      {"1**123.4", smf::power(1.0, 123.4), 1.0},
      {"3.3**1", smf::power(3.3, 1.0), 3.3},
      {"1.1**2", smf::power(1.1, 2.0), 1.1 * 1.1},
      {"4**0.5", smf::power(4.0, 0.5), 2.0},
      {"2**10", smf::power(2.0, 10.0), 1024.0},
      {"sin(tiny)", smf::sin(tiny), tiny},
      {"cos(tiny)", smf::cos(tiny), 1.0},
      {"tan(-tiny)", smf::tan(-tiny), -tiny},
      {"arcsin(tiny)", smf::arcsin(tiny), tiny},
      {"arcsin(1)", smf::arcsin(1.0), 1.5707963267948966},
      {"arcsin(-1)", smf::arcsin(-1.0), -1.5707963267948966},
      {"arccos(tiny)", smf::arccos(tiny), 1.5707963267948966 - tiny},
      {"arccos(1)", smf::arccos(1.0), 0.0},
      {"arccos(-1)", smf::arccos(-1.0), 3.141592653589793},
      {"arctan(0)", smf::arctan(0.0), 0.0},
      {"radius(3,4)", smf::radius(3.0, 4.0), 5.0},
      {"angle(0,-1)", smf::angle(0.0, -1.0), 3.141592653589793},
      {"angle(-0,-1)", smf::angle(-0.0, -1.0), -3.141592653589793},
      {"angle(0,2)", smf::angle(0.0, 2.0), 0.0},
      {"angle(1,0)", smf::angle(1.0, 0.0), 1.5707963267948966},
      {"angle(-1,0)", smf::angle(-1.0, 0.0), -1.5707963267948966},
      {"angle(1,1)", smf::angle(1.0, 1.0), std::atan2(1.0, 1.0)},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
  // EXPECT_EQ takes 0.0 and -0.0 as equal, so the sign that sqrt keeps on a negative zero needs
  // signbit.
  EXPECT_TRUE(std::signbit(smf::sqrt(-0.0)));
  EXPECT_EQ(smf::sqrt(0.0), 0.0);
}

TEST(MathematicalFunctions, AgreeWithThePlatformInside) {
  // The arguments stay strictly between -1 and 1, where arcsin and arccos are defined too.
  for (const double x : {-0.9, -0.3, 0.2, 0.7, 0.999}) {
    EXPECT_EQ(smf::sin(x), std::sin(x));
    EXPECT_EQ(smf::cos(x), std::cos(x));
    EXPECT_EQ(smf::tan(x), std::tan(x));
    EXPECT_EQ(smf::arcsin(x), std::asin(x));
    EXPECT_EQ(smf::arccos(x), std::acos(x));
    EXPECT_EQ(smf::arctan(x), std::atan(x));
    EXPECT_EQ(smf::exp(x), std::exp(x));
    EXPECT_GE(smf::arccos(x), 0.0);
  }
}

TEST(ComplexPolar, RadiusAngleAndRoots) {
  EXPECT_EQ(polar::radius({3, 4}), 5.0);
  // The absolute value here is the sum of the parts, 3 + 4 = 7, not the radius 5.
  EXPECT_EQ(standard_complex_numbers::absval(complex_number{3, 4}), 7.0);
  EXPECT_EQ(polar::angle({-1, 0}), 3.141592653589793);
  // The sign of a zero imaginary part decides the side of the negative real axis, and so between
  // pi and -pi.
  EXPECT_EQ(polar::angle({-1, -0.0}), -3.141592653589793);
  EXPECT_EQ(polar::angle({0, 1}), 1.5707963267948966);

  // The number -8 has radius 8 and angle pi, so its principal cube root has radius 2 and angle
  // pi/3, which is 1 + i*sqrt(3). Index 1 adds a third of a turn and gives -2.
  const complex_number principal = polar::root({-8, 0}, 3, 0);
  EXPECT_NEAR(principal.re, 1.0, 1e-15);
  EXPECT_NEAR(principal.im, 1.7320508075688772, 1e-15);
  const complex_number second = polar::root({-8, 0}, 3, 1);
  EXPECT_NEAR(second.re, -2.0, 1e-15);
  EXPECT_NEAR(second.im, 0.0, 1e-15);
  // Index 3 is one full turn past index 0 and must come back to the same root, within a wider
  // tolerance.
  const complex_number repeated = polar::root({-8, 0}, 3, 3);
  EXPECT_NEAR(repeated.re, principal.re, 1e-14);
  EXPECT_NEAR(repeated.im, principal.im, 1e-14);

  // Zero has no angle, so its root fails with the same error as angle(0, 0); a root of order 0 is
  // a constraint error instead.
  EXPECT_THROW(polar::root({0, 0}, 2, 0), argument_error);
  EXPECT_THROW(polar::root({1, 0}, 0, 0), constraint_error);
}

TEST(ComplexPolar, EveryRootSolvesItsEquation) {
  const complex_number cs[] = {{2, -3}, {-0.5, 0.25}, {1e3, 1e-3}, {0, -1}};
  for (const auto& c : cs) {
    for (natural k = 1; k <= 6; ++k) {
      for (natural i = 0; i < k; ++i) {
        const complex_number z = polar::root(c, k, i);
        const complex_number zk = standard_complex_numbers::power(z, k);
        // Makes the tolerance relative to the size of c: about 1e-10 for the radius 1000, about
        // 5.6e-14 for the radius 0.559.
        const double scale = polar::radius(c);
        EXPECT_NEAR(zk.re, c.re, 1e-13 * scale) << "k " << k << " i " << i;
        EXPECT_NEAR(zk.im, c.im, 1e-13 * scale) << "k " << k << " i " << i;
        for (natural j = 0; j < i; ++j) {  // the k roots are distinct
          const complex_number w = polar::root(c, k, j);
          // Neighbouring roots lie 2*r*sin(pi/k) apart, r being the radius of the root, which is
          // at least about 0.9 for these numbers. The small bound thus only tells a repeated root
          // from a different one.
          EXPECT_GT(std::hypot(w.re - z.re, w.im - z.im), 1e-6);
        }
      }
    }
  }
}

}  // namespace test_standard_mathematical_functions
