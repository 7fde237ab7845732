/*
 * Screens arguments before the platform's elementary functions see them, so that domain errors and
 * poles throw, and answers some special arguments with fixed results. The logarithms to base 2 and
 * 10 go through ln, and radius and the square root case of power through sqrt, so the checks of
 * those two apply there as well. No state is kept between calls.
 */
#include "numbers/standard_mathematical_functions.hpp"

#include <cmath>

#include "numbers/errors.hpp"

namespace quellix::standard_mathematical_functions {

namespace {
// Below this magnitude sin(x) = x, cos(x) = 1, tan(x) = x and arcsin(x) = x
// in double precision.
constexpr double tiny = 1.0 / 67108864.0;  // 2^-26
}  // namespace

double exp(double x) {
  if (x == 0.0) return 1.0;
  return std::exp(x);
}

double ln(double x) {
  if (x < 0.0) throw argument_error("ln of a negative number");
  if (x == 0.0) throw constraint_error("ln of zero");
  if (x == 1.0) return 0.0;
  return std::log(x);
}

double log2(double x) { return ln(x) / ln(2.0); }
double log10(double x) { return ln(x) / ln(10.0); }

double power(double x, double y) {
  // A negative base is refused even for a whole exponent: power(-2, 2) throws.
  if (x < 0.0) throw argument_error("power of a negative base");
  if (x == 0.0) {
    if (y == 0.0) throw argument_error("0 ** 0");
    if (y < 0.0) throw constraint_error("0 to a negative power");
    return 0.0;
  }
  if (y == 0.0 || x == 1.0) return 1.0;
  if (y == 1.0) return x;
  if (y == 2.0) return x * x;
  if (y == 0.5) return sqrt(x);
  return std::pow(x, y);
}

double sqrt(double x) {
  if (x < 0.0) throw argument_error("square root of a negative number");
  // Returning x keeps the sign of a negative zero.
  if (x == 0.0) return x;
  return std::sqrt(x);
}

double sin(double x) {
  if (std::fabs(x) < tiny) return x;
  return std::sin(x);
}

double cos(double x) {
  if (std::fabs(x) < tiny) return 1.0;
  return std::cos(x);
}

double tan(double x) {
  if (std::fabs(x) < tiny) return x;
  // half_pi is the double nearest to pi/2, where std::tan gives a large finite value, so the pole
  // has to be caught by equality.
  if (std::fabs(x) == half_pi) throw constraint_error("tan at its pole");
  return std::tan(x);
}

double arcsin(double x) {
  if (std::fabs(x) > 1.0) throw argument_error("arcsin outside [-1, 1]");
  if (std::fabs(x) < tiny) return x;
  if (x == 1.0) return half_pi;
  if (x == -1.0) return -half_pi;
  return std::asin(x);
}

double arccos(double x) {
  if (std::fabs(x) > 1.0) throw argument_error("arccos outside [-1, 1]");
  if (std::fabs(x) < tiny) return half_pi - x;
  if (x == 1.0) return 0.0;
  if (x == -1.0) return pi;
  const double a = std::acos(x);
  return a < 0.0 ? a + pi : a;
}

double arctan(double x) {
  if (x == 0.0) return 0.0;
  return std::atan(x);
}

double radius(double x, double y) { return sqrt(x * x + y * y); }

double angle(double y, double x) {
  if (x == 0.0 && y == 0.0) throw argument_error("angle of the origin");
  // copysign reads the sign of a zero y: with x < 0, y = 0.0 gives pi and y = -0.0 gives -pi.
  if (y == 0.0) return x > 0.0 ? 0.0 : std::copysign(pi, y);
  if (x == 0.0) return std::copysign(half_pi, y);
  return std::atan2(y, x);
}

}  // namespace quellix::standard_mathematical_functions
