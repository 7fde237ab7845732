#pragma once
// Reading numbers from a user. Each reader reads a number of its kind from
// the current input (blanks and line ends before it are passed over), skips
// the rest of the line, and asks again until the text is such a number:
//
//   read_positive      "This is not a positive number, try again : "
//   read_natural       "This is not a natural number, try again : "
//   read_integer       "This is not an integer number, try again : "
//   read_single_float  "This is not a floating point number, try again : "
//   read_double_float  "This is not a floating point number, try again : "
//
// The retries have no limit; the end of the input raises end_error.
//
// The forms with a limit also take a number above the limit as an invalid
// answer, asking "This number is beyond <limit>, try again : ", so that an
// answer that sizes storage stays within what the caller can hold.
#include "numbers/standard_floating_numbers.hpp"
#include "numbers/standard_natural_numbers.hpp"

namespace quellix::numbers_io {

integer read_positive();  // at least 1
natural read_natural();   // at least 0
integer read_integer();
single_float read_single_float();
double_float read_double_float();
integer read_positive(integer limit);  // 1 .. limit
natural read_natural(natural limit);   // 0 .. limit

// The number of decimal digits of n, at most 9: 1 for n up to 9, 2 up to 99,
// ..., 9 for every n from 100000000 on.
natural number_of_decimal_places(natural n);

}  // namespace quellix::numbers_io
