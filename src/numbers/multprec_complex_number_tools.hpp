#pragma once
// Conversions of complex numbers between double precision and
// multiprecision, and the precision of multiprecision complex numbers.
#include "numbers/multprec_complex_numbers.hpp"
#include "numbers/standard_complex_numbers.hpp"

namespace quellix::multprec_complex_number_tools {

// Each part converted to the nearest double.
standard_complex_numbers::complex_number round(const multprec_complex_numbers::complex_number& c);
// Each part converted with 16 significant digits (size 1 or 2 below 10^16).
multprec_complex_numbers::complex_number create(const standard_complex_numbers::complex_number& c);
// Both parts brought to size s, rounding or expanding.
void set_size(multprec_complex_numbers::complex_number& c, natural s);

}  // namespace quellix::multprec_complex_number_tools
