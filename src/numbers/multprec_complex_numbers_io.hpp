#pragma once
// Text forms of multiprecision complex numbers: the real part, two blanks
// and the imaginary part, each in the floating text form. Reading takes the
// two parts one after the other, each of which may be preceded by blanks.
#include "numbers/multprec_complex_numbers.hpp"
#include "numbers/text_files.hpp"

namespace quellix::multprec_complex_numbers_io {

using multprec_complex_numbers::complex_number;

void get(complex_number& c);
void get(text_files::file_type& file, complex_number& c);
void put(const complex_number& c);
void put(text_files::file_type& file, const complex_number& c);
void put(const complex_number& c, natural fore, natural aft, natural exp);
void put(text_files::file_type& file, const complex_number& c, natural fore, natural aft,
         natural exp);
void put(const complex_number& c, natural dp);
void put(text_files::file_type& file, const complex_number& c, natural dp);

}  // namespace quellix::multprec_complex_numbers_io

// The text forms, found by argument-dependent lookup from the text forms of
// the containers: the namespace of the parts' type is one that the lookup
// searches for a complex number over it.
namespace quellix::multprec_floating_numbers {
using multprec_complex_numbers_io::get;
using multprec_complex_numbers_io::put;
}  // namespace quellix::multprec_floating_numbers
