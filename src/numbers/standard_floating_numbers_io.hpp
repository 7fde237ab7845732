#pragma once
// Text forms of doubles: the scientific layout every file of the library
// carries (" 1.00000000000000E+00"), and reading of decimal and based
// literals.
//
// A layout is Fore (minimum characters before the point, sign included,
// padded with blanks on the left), Aft (digits after the point, at least one
// is written) and Exp (minimum characters of the exponent after the 'E',
// sign included, digits padded with zeros; 0 writes the number without
// exponent). The mantissa is correctly rounded to Aft digits, from at most 18
// significant digits; further digits are zeros. Infinities and NaN are
// written as "+Inf", "-Inf" or "NaN" padded with '*' to the width of the
// layout. A negative layout parameter raises constraint_error.
//
// Writing into a string uses Fore = 1 and places the text right-aligned in
// the string, blanks on its left; a string shorter than the text raises
// layout_error and is left unchanged.
//
// Reading skips blanks, tabs and line ends and takes the longest text of
// the form: optional sign; digits with an optional point and digits (".5"
// and "1." are accepted), or a based number base#digits[.digits]# (base 2 to
// 16, '#' or ':' as delimiter, extended digits 0-9, a-f, A-F); an optional
// exponent E or e, optional sign, digits (of the base, for a based number).
// Single underscores may stand between digits. The text is converted to the
// nearest double (based numbers of bases other than 2, 4, 8, 10 and 16 in
// extended precision). Text that is no number, or a value beyond the double
// range, raises data_error; the end of the input before any number raises
// end_error. Strings are indexed from 0; last is the index of the last
// character taken.
#include <cstddef>
#include <string>
#include <string_view>

#include "numbers/standard_floating_numbers.hpp"
#include "numbers/standard_natural_numbers.hpp"
#include "numbers/text_files.hpp"

namespace quellix::standard_floating_numbers_io {

// Default layouts.
inline constexpr natural double_fore = 2;
inline constexpr natural double_aft = 14;
inline constexpr natural double_exp = 3;
inline constexpr natural single_fore = 2;
inline constexpr natural single_aft = 6;
inline constexpr natural single_exp = 3;

// double_float
void get(double_float& x);
void get(text_files::file_type& file, double_float& x);
void get(std::string_view s, double_float& x, integer& last);
void put(double_float x);
void put(text_files::file_type& file, double_float x);
void put(std::string& s, double_float x);
void put(double_float x, natural fore, natural aft, natural exp);
void put(text_files::file_type& file, double_float x, natural fore, natural aft, natural exp);
void put(std::string& s, double_float x, natural aft, natural exp);
// One layout number: Fore = Aft = Exp = dp (into a string, Aft = Exp = dp).
void put(double_float x, natural dp);
void put(text_files::file_type& file, double_float x, natural dp);
void put(std::string& s, double_float x, natural dp);

// single_float: the same in its own default layout.
void get(single_float& x);
void get(text_files::file_type& file, single_float& x);
void get(std::string_view s, single_float& x, integer& last);
void put(single_float x);
void put(text_files::file_type& file, single_float x);
void put(std::string& s, single_float x);
void put(single_float x, natural fore, natural aft, natural exp);
void put(text_files::file_type& file, single_float x, natural fore, natural aft, natural exp);
void put(std::string& s, single_float x, natural aft, natural exp);

// The scanner of numeric literals that the readers of doubles and of
// integers (standard_integer_numbers_io) share.
//
// The parts of a numeric literal, as those readers scan it. Digit strings
// hold the digit characters without underscores.
struct literal {
  bool negative = false;
  natural base = 10;
  bool based = false;
  std::string whole;     // digits before the point
  std::string fraction;  // digits after the point
  bool point = false;
  bool exponent_negative = false;
  std::string exponent;  // decimal digits of the exponent (empty: none)
};

enum class literal_kind { real, integer };

// Skips blanks, tabs and line ends, then scans and consumes the longest
// literal of the kind (integers: no point, no exponent sign other than '+').
// Raises end_error at the end of the input, data_error when no literal
// starts there (an optional sign is consumed). The string form starts at
// index 0 of s and sets last to the index of the last character taken.
void read_literal(text_files::file_type& file, literal_kind kind, literal& lit);
void read_literal(std::string_view s, literal_kind kind, literal& lit, integer& last);

// The value of an extended digit ('0'-'9', 'a'-'f', 'A'-'F').
natural digit_value(char c);

}  // namespace quellix::standard_floating_numbers_io
