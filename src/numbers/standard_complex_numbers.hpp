#pragma once
// Complex numbers in double precision: a trivially copyable pair of doubles.
#include "numbers/generic_complex_numbers.hpp"

namespace quellix::standard_complex_numbers {

using complex_number = generic_complex_numbers::complex_number<double>;
static_assert(std::is_trivially_copyable_v<complex_number>);

inline complex_number create(integer n) { return generic_complex_numbers::create<double>(n); }
inline complex_number create(double x) { return {x, 0.0}; }
inline complex_number create(double x, double y) { return {x, y}; }

// The second operand of a product or quotient prepared once:
// complex_factor(b).times(a) is a * b, .divides(a) is a / b, bit for bit.
using generic_complex_numbers::complex_factor;

using generic_complex_numbers::absval;
using generic_complex_numbers::add;
using generic_complex_numbers::clear;
using generic_complex_numbers::conjugate;
using generic_complex_numbers::copy;
using generic_complex_numbers::div;
using generic_complex_numbers::equal;
using generic_complex_numbers::imag_part;
using generic_complex_numbers::min;
using generic_complex_numbers::mul;
using generic_complex_numbers::power;
using generic_complex_numbers::real_part;
using generic_complex_numbers::sub;

}  // namespace quellix::standard_complex_numbers
