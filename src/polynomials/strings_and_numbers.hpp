#pragma once
// The number texts of the string form of polynomials: coefficients and
// constants as the terms of x^2 - 3*y + 2.5; write them.
//
// A real number that is integral is written by its digits; any other as
// digits, a point and at most 16 fraction digits (convert). A complex number
// with a nonzero imaginary part is written in brackets, as (1.5 - 2*i) or
// (3*i), a bracketed coefficient that the polynomial readers read back.
#include <string>
#include <string_view>

#include "numbers/standard_complex_numbers.hpp"

namespace quellix::strings_and_numbers {

using standard_complex_numbers::complex_number;

// Whether x equals its rounding to the nearest 32-bit integer (halves away
// from zero); false when that rounding is no 32-bit integer.
bool is_integer(double x);

// s without its trailing '0' characters; its first character alone when s
// is all zeros.
std::string trim_zeros(std::string_view s);

// The decimal text of x >= 0: the integer part, a point and the fraction in
// at most 16 digits without trailing zeros (at least one digit). Values less
// than 1.0E-8 below an integer count as that integer (3.0). An x whose
// integer part is beyond the 32-bit integers is written by the shortest text
// that reads back as x (1e+20). A negative or non-finite x raises
// constraint_error.
std::string convert(double x);

// The integer part of x: the rounding of x, lowered by 1 when it is not
// negative and exceeds x + 1.0E-8. A rounding beyond the 32-bit integers
// raises constraint_error.
integer truncate(double x);

// A constant term after the first (" + 3", " - 2.5"), and a constant first
// term ("3", " - 2.5").
std::string signed_constant(const complex_number& c);
std::string unsigned_constant(const complex_number& c);
// The coefficient of a term with factors, before its "*": after the first
// (" + 3", " - 2.5", " + " for 1, " - " for -1), and of a first term ("3",
// " - 2.5", "" for 1, " - " for -1).
std::string signed_coefficient(const complex_number& c);
std::string unsigned_coefficient(const complex_number& c);

bool is_imag(const complex_number& c);  // the real part is zero
bool is_real(const complex_number& c);  // the imaginary part is zero
// Real, integral and of rounding 1 or -1.
bool is_unit(const complex_number& c);
// The real part rounded to the nearest integer (halves away from zero);
// constraint_error beyond the 32-bit integers.
integer sign(const complex_number& c);

}  // namespace quellix::strings_and_numbers
