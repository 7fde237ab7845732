#pragma once
// Text forms of multiprecision floating numbers.
//
// Reading, with a character c in hand that starts the number: an optionally
// signed integer (a blank c skips blanks first), then optionally a point and
// fraction digits, then optionally 'E' or 'e' and a signed exponent (blanks
// after the letter are skipped). Every digit read goes into the fraction, so
// the length of the digit string sets the size (8 digits a word). c comes
// back as the character after the number (the last digit when the number
// ended at a line end). The forms without c start with a blank and drop the
// character after the number; the forms without a file read the current
// input.
//
// Writing, the full form: every digit of the fraction in scientific form,
// the leading digit, a point and the others ("0" when there are none), then
// 'E' and the signed exponent when it is not zero: 12345e-2 is 1.2345E+2,
// 5e0 is 5.0, zero is 0. The layout form with fore, aft and exp: fore - 1
// blanks (fore - 2 for a negative number), the leading digit, a point, aft
// digits (cut, not rounded; padded with zeros), 'E', the exponent's sign
// and at least exp - 1 digits: 314159e-5 with 3, 4, 3 is "  3.1415E+00".
#include <string>

#include "numbers/multprec_floating_numbers.hpp"
#include "numbers/text_files.hpp"

namespace quellix::multprec_floating_numbers_io {

using multprec_floating_numbers::floating_number;

void get(text_files::file_type& file, char& c, floating_number& f);
void get(char& c, floating_number& f);
void get(text_files::file_type& file, floating_number& f);
void get(floating_number& f);

void put(text_files::file_type& file, const floating_number& f);
void put(const floating_number& f);
// Writes the full form from index 0 of s; a string shorter than
// character_size(f) raises layout_error and is left unchanged.
void put(std::string& s, const floating_number& f);
void put(text_files::file_type& file, const floating_number& f, natural fore, natural aft,
         natural exp);
void put(const floating_number& f, natural fore, natural aft, natural exp);
void put(text_files::file_type& file, const floating_number& f, natural dp);
void put(const floating_number& f, natural dp);

// The number of characters of the full form.
natural character_size(const floating_number& f);

// The full form and the layout form as strings.
std::string full_form(const floating_number& f);
std::string layout_form(const floating_number& f, natural fore, natural aft, natural exp);

}  // namespace quellix::multprec_floating_numbers_io

// The text forms, found by argument-dependent lookup from the text forms of
// vectors, matrices and the other containers.
namespace quellix::multprec_floating_numbers {
using multprec_floating_numbers_io::get;
using multprec_floating_numbers_io::put;
}  // namespace quellix::multprec_floating_numbers
