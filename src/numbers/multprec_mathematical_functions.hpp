#pragma once
// Elementary functions of multiprecision floating numbers. The logarithms,
// the exponential, powers and the square root compute in multiprecision, by
// series and Newton iterations seeded from doubles, to the precision of
// their argument (8(s + 1) decimal places for a number of size s); the
// trigonometric functions, radius and angle apply the double functions to
// the nearest doubles and convert the result back (16 digits, size 1 or 2).
//
// A double argument is converted with create and brought to the size of
// the other argument. ln, power, log2 and log10 raise constraint_error for a
// negative argument and argument_error for zero (whose logarithm does not
// exist; the doubling that brings small arguments up to 0.5 would never
// end); exp raises argument_error when the double exponential of its
// argument is 0.0 and constraint_error when it is infinite. sqrt of a
// negative number raises argument_error.
#include "numbers/multprec_floating_numbers.hpp"

namespace quellix::multprec_mathematical_functions {

using multprec_floating_numbers::floating_number;

// The Taylor series x - x^2/2 + x^3/3 - ... : terms beyond the first are
// added while a term is positive and above tol or not positive and below
// it, at most max of them. terms gives their number and fail is true when
// the series ran its max terms without its test stopping it.
floating_number ln_one_plus_x(const floating_number& x, const floating_number& tol, natural max,
                              natural& terms, bool& fail);
// ln(x) for 0 < x <= 1.5: arguments below 0.5 are doubled up to [0.5, 1)
// and ln(2) is taken off as often.
floating_number restricted_natural_logarithm(const floating_number& x);

floating_number ln(const floating_number& x);
floating_number exp(const floating_number& x);
// x ** y = exp(ln(x) y).
floating_number power(const floating_number& x, const floating_number& y);
floating_number power(double x, const floating_number& y);
floating_number power(const floating_number& x, double y);
floating_number log2(const floating_number& x);
floating_number log10(const floating_number& x);
floating_number sqrt(const floating_number& x);

floating_number sin(const floating_number& x);
floating_number cos(const floating_number& x);
floating_number tan(const floating_number& x);
floating_number arcsin(const floating_number& x);
floating_number arccos(const floating_number& x);
floating_number arctan(const floating_number& x);
// The double radius(x, y) and angle(x, y) of the nearest doubles, in this
// order of the arguments.
floating_number radius(const floating_number& x, const floating_number& y);
floating_number angle(const floating_number& x, const floating_number& y);

}  // namespace quellix::multprec_mathematical_functions
