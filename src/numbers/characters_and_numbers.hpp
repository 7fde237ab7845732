#pragma once
// Character-level conversions under the number readers and writers: digit
// characters and their values, naturals and their decimal strings,
// characters and their codes, and skipping runs of blanks or underscores in
// a text file.
#include <string>
#include <string_view>

#include "numbers/standard_natural_numbers.hpp"
#include "numbers/text_files.hpp"

namespace quellix::characters_and_numbers {

// 0 to 9 for '0' to '9'; 10 for every other character.
natural convert(char c);
// 0 to 9 for '0' to '9', 10 to 15 for 'A' to 'F'; 16 for every other
// character, the lower-case letters included.
natural convert_hexadecimal(char c);
// '1' to '9' for 1 to 9; '0' for 0 and for every other value.
char convert_decimal(natural n);
// '1' to '9' for 1 to 9, 'A' to 'F' for 10 to 15; '0' for every other value.
char convert_hexadecimal(natural n);

// The value of the decimal digits of s read in order; every other character
// is passed over ("1_000" and "1 0 0 0" give 1000, no digits give 0). A value
// past 2147483647 raises constraint_error.
natural convert(std::string_view s);
// The same value computed in floating point, value * 10.0 + digit.
double convert_to_double(std::string_view s);
// The decimal digits of n without sign or leading zeros ("0" for 0). A
// negative n is no natural and raises constraint_error.
std::string convert(natural n);

// The character with code i, 0 to 255; other codes raise constraint_error.
char integer_to_character(integer i);
// The code of c, 0 to 255.
integer character_to_integer(char c);

// Reads characters (passing over line ends) until one is not a blank or the
// file stands at the end of a line, and returns the last one read: the first
// non-blank character, except that a blank that ends its line is returned.
// Reading past the end of the file raises end_error.
char skip_spaces(text_files::file_type& file);
// The same with the underscore in place of the blank.
char skip_underscores(text_files::file_type& file);

}  // namespace quellix::characters_and_numbers
