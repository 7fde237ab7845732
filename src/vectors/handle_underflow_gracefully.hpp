#pragma once
// Replaces by an exact zero the doubles, and the parts of complex numbers and
// complex vectors, that are negligible next to 1. x is negligible when
// 1.0 + x equals 1.0 in double arithmetic, that is for 0 <= x <= 2^-53 and
// -2^-54 <= x < 0 (and for -0.0, which becomes +0.0). Infinities and NaN are
// not negligible and pass unchanged.
#include "numbers/standard_complex_numbers.hpp"
#include "vectors/standard_complex_vectors.hpp"

namespace quellix::handle_underflow_gracefully {

double underflow_to_zero(double x);
void underflow_to_zero(standard_complex_numbers::complex_number& c);
// Every entry in index order, as one complex number.
void underflow_to_zero(standard_complex_vectors::vector& v);

}  // namespace quellix::handle_underflow_gracefully
