#pragma once
// Text forms of multiprecision integers: an optional sign and the digits of
// the magnitude, on text files (the forms without a file use the current
// input or output) and in strings.
//
// Reading from a file with a character c in hand: a blank c makes the reader
// skip blanks first; then an optional '+' or '-', after which the next
// character of the file is taken, and a natural as its text form reads it
// (c comes back as the character that ended it). A sign followed by a
// non-digit reads as zero. From a string: an optional first '-' or '+', then
// digits, cut into words as the natural string form does.
//
// Writing: "0" for a null integer; otherwise '-' before a negative integer
// (a present magnitude with the minus flag, so a minus-flagged zero writes
// "-0"), then the digits of the magnitude. The string forms write from index
// 0 on and raise constraint_error, leaving the string unchanged, when it is
// too short.
#include <string>
#include <string_view>

#include "numbers/multprec_integer_numbers.hpp"
#include "numbers/text_files.hpp"

namespace quellix::multprec_integer_numbers_io {

using multprec_integer_numbers::integer_number;

void get(text_files::file_type& file, char& c, integer_number& x);
void get(char& c, integer_number& x);
// Skips blanks first (twice when the first skip ends on a blank at the end
// of a line); the character that ends the number is not handed back.
void get(text_files::file_type& file, integer_number& x);
void get(integer_number& x);
void get(std::string_view s, integer_number& x);

void put(text_files::file_type& file, const integer_number& x);
void put(const integer_number& x);
void put(std::string& s, const integer_number& x);
// Right-aligned in a field of dp places: for null dp - 1 blanks and '0'; for
// a negative x dp - decimal_places(x) - 1 blanks, '-' and the digits; else
// the natural form with width dp.
void put(text_files::file_type& file, const integer_number& x, natural dp);
void put(const integer_number& x, natural dp);

}  // namespace quellix::multprec_integer_numbers_io
