#pragma once
// Elementary functions of doubles under the names the library uses: the
// platform's functions with domain checks and fixed special values. Domain
// errors raise argument_error, poles raise constraint_error.
namespace quellix::standard_mathematical_functions {

inline constexpr double pi = 3.141592653589793;
inline constexpr double half_pi = 1.5707963267948966;

double exp(double x);
// x < 0 raises argument_error, x = 0 constraint_error.
double ln(double x);
double log2(double x);   // ln(x) / ln(2)
double log10(double x);  // ln(x) / ln(10)
// x ** y: x < 0, or x = 0 and y = 0, raise argument_error; x = 0 and y < 0
// raises constraint_error.
double power(double x, double y);
double sqrt(double x);  // x < 0 raises argument_error
double sin(double x);
double cos(double x);
double tan(double x);     // constraint_error at |x| = half_pi
double arcsin(double x);  // |x| > 1 raises argument_error
double arccos(double x);  // |x| > 1 raises argument_error
double arctan(double x);
// sqrt(x*x + y*y), the sum formed before one square root.
double radius(double x, double y);
// The argument of the point (x, y) in [-pi, pi]; (0, 0) raises argument_error.
double angle(double y, double x);

}  // namespace quellix::standard_mathematical_functions
