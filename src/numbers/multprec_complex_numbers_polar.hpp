#pragma once
// The polar view of a multiprecision complex number: its modulus in
// multiprecision, its argument through doubles, and its k-th roots refined
// by Newton's method to the precision of the real part.
#include "numbers/multprec_complex_numbers.hpp"

namespace quellix::multprec_complex_numbers_polar {

using multprec_complex_numbers::complex_number;
using multprec_floating_numbers::floating_number;

// sqrt(re * re + im * im).
floating_number radius(const complex_number& c);
// The argument of c in double precision, converted; (0, 0) raises
// argument_error.
floating_number angle(const complex_number& c);
// The i-th k-th root of c (a copy of c for k < 2): the double root made
// multiprecision at the size s of c's real part and refined by at most
// round(sqrt(s)) Newton steps on z^k - c until the correction's absval is
// below 10^(-8(s + 1)). A zero c raises argument_error.
complex_number root(const complex_number& c, natural k, natural i);

}  // namespace quellix::multprec_complex_numbers_polar
