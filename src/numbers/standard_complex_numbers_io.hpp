#pragma once
// Text forms of complex numbers: the real part, two blanks, the imaginary
// part, each in the layout of doubles; reading takes two doubles.
#include "numbers/standard_complex_numbers.hpp"
#include "numbers/standard_natural_numbers.hpp"
#include "numbers/text_files.hpp"

namespace quellix::standard_complex_numbers_io {

using standard_complex_numbers::complex_number;

void get(complex_number& c);
void get(text_files::file_type& file, complex_number& c);
void put(const complex_number& c);
void put(text_files::file_type& file, const complex_number& c);
void put(const complex_number& c, natural fore, natural aft, natural exp);
void put(text_files::file_type& file, const complex_number& c, natural fore, natural aft,
         natural exp);
// Fore = Aft = Exp = dp for both parts.
void put(const complex_number& c, natural dp);
void put(text_files::file_type& file, const complex_number& c, natural dp);

}  // namespace quellix::standard_complex_numbers_io
