#pragma once
// Text forms of 32-bit integers: decimal, right-aligned in a field width.
//
// Writing: a minus sign for a negative value, the digits without leading
// zeros, blanks on the left up to the width; a longer text is written whole.
// A negative width raises constraint_error.
//
// Reading skips blanks, tabs and line ends and takes an optional sign,
// decimal digits (single underscores between digits) or a based form
// base#digits# (base 2 to 16), and an optional exponent E or e, an optional
// '+' and digits (12E3 reads 12000; a based number scales by its base). Text
// that is no integer, or a value outside -2147483648 .. 2147483647, raises
// data_error; the end of the input before any number raises end_error.
#include <string_view>

#include "numbers/standard_integer_numbers.hpp"
#include "numbers/text_files.hpp"

namespace quellix::standard_integer_numbers_io {

void get(text_files::file_type& file, integer& x);
void get(integer& x);
// From s (indexed from 0): the same reading from s[0] on, last the index of
// the last character taken.
void get(std::string_view s, integer& x, integer& last);
// Without leading blanks (width 1).
void put(text_files::file_type& file, integer x);
void put(integer x);
void put(text_files::file_type& file, integer x, natural width);
void put(integer x, natural width);

}  // namespace quellix::standard_integer_numbers_io
