#pragma once
// Coefficients as the polynomial writers put them into text, each writer
// returning the number of characters it counts for the line breaks.
//
// An integral double is written as the integer (no blanks, minus sign when
// negative); any other double in the default layout of the double text form
// (" 2.50000000000000E+00"), counted as 21. A complex number with imaginary
// part 0 is its real part; with real part 0 its imaginary part and "*i";
// otherwise "(", the real part, " +" or " -", then "i" for an imaginary part
// of magnitude 1 or the magnitude and "*i", and ")": (3 -2*i), (3 +i).
//
// The count of an integer is its digit count, with two quirks the line
// breaks were tuned to: every value below 10 (negative ones too) counts 1,
// and every value from 10^9 on counts 11.
#include "numbers/standard_complex_numbers.hpp"
#include "numbers/standard_floating_numbers.hpp"
#include "numbers/standard_natural_numbers.hpp"
#include "numbers/text_files.hpp"

namespace quellix::standard_write_numbers {

using standard_complex_numbers::complex_number;
using text_files::file_type;

// Writes "+" (count 1) when c needs a separator before it: a positive real,
// a positive imaginary number, or both parts non-zero (c is then in
// brackets); else nothing (count 0), as c's text carries its own "-".
natural write_plus(file_type& f, const complex_number& c);

// The coefficient of a term that has factors: nothing for 1, "-" for -1,
// "i*" for i, "-i*" for -i, else write_number and "*".
natural write_coefficient(file_type& f, const complex_number& c);

natural write_number(file_type& f, const complex_number& c);
natural write_number(file_type& f, double_float x);
natural write_number(file_type& f, integer i);

// The count that the matching write_number returns, without writing.
natural length(integer i);
natural length(double_float x);
natural length(const complex_number& c);

// x equals its rounding to the nearest 32-bit integer (halves away from
// zero); false when that rounding leaves the 32-bit integers (and for
// infinities and NaN).
bool is_integer(double_float x);
bool is_real(const complex_number& c);  // imaginary part 0
bool is_imag(const complex_number& c);  // real part 0

}  // namespace quellix::standard_write_numbers
