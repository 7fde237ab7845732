#pragma once
// The coefficient of a term of a multiprecision polynomial in the text of
// polynomials. A polynomial writer calls write_plus before every coefficient
// but the first one, then write_number, then the term's factors.
//
// write_number writes every digit of the parts (the full form of the
// floating numbers): the real part alone when the imaginary part is zero,
// else the imaginary part and "*i" when the real part is zero, else
// "(re+im*i)" with no blanks; a negative part brings its own minus sign, in
// place of the plus sign for the imaginary part: "(2.0-3.0*i)", the form
// that the polynomial readers read back.
// write_plus writes "+" for a positive real, a positive imaginary and every
// number with two nonzero parts, nothing otherwise. Parts are compared
// exactly with 0.0.
#include "numbers/multprec_complex_numbers.hpp"
#include "numbers/text_files.hpp"

namespace quellix::multprec_write_numbers {

using multprec_complex_numbers::complex_number;

void write_number(text_files::file_type& file, const complex_number& c);
void write_plus(text_files::file_type& file, const complex_number& c);

// The imaginary part is zero.
bool is_real(const complex_number& c);
// The real part is zero.
bool is_imag(const complex_number& c);
// Real with a real part above zero.
bool is_positive_real(const complex_number& c);
// Imaginary with an imaginary part above zero.
bool is_positive_imag(const complex_number& c);

}  // namespace quellix::multprec_write_numbers
