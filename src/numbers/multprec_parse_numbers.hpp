#pragma once
// Readers of multiprecision numbers inside polynomial text, with one
// character in hand (file form) or from a place in a string (string form),
// as the readers of standard_parse_numbers. Blanks, an optional sign,
// blanks, digits, optionally a point and digits, optionally 'E' or 'e' and
// an integer with its own blanks and sign. Every digit is kept.
//
// Text that is no number is no error: the integer reader gives 0 with no
// digits, the real reader 0 (or -1 after a lone '-' with no digit, the
// coefficient of "-x"). The results are new numbers that the caller owns.
#include <string_view>

#include "numbers/errors.hpp"
#include "numbers/multprec_complex_numbers.hpp"
#include "numbers/multprec_floating_numbers.hpp"
#include "numbers/multprec_integer_numbers.hpp"
#include "numbers/text_files.hpp"

namespace quellix::multprec_parse_numbers {

// Raised by the complex readers in place of a constraint_error while
// reading or dividing (a quotient by zero).
class infinite_number : public error {
 public:
  infinite_number() : error("infinite number") {}
};

// An integer with all its digits; ni counts them, sign is the sign read
// ('+' when none). The value is negated for '-' only when it is not zero.
void parse(text_files::file_type& file, char& ch, multprec_integer_numbers::integer_number& i,
           natural& ni, char& sign);
void parse(std::string_view s, integer& p, multprec_integer_numbers::integer_number& i, natural& ni,
           char& sign);

// A real number: integer part + fraction digits * 10^(-d), times 10 to the
// exponent.
void parse(text_files::file_type& file, char& ch, multprec_floating_numbers::floating_number& f);
void parse(std::string_view s, integer& p, multprec_floating_numbers::floating_number& f);

// A real number, or the quotient f/g of two: the complex number (f, 0).
void parse(text_files::file_type& file, char& ch, multprec_complex_numbers::complex_number& c);
void parse(std::string_view s, integer& p, multprec_complex_numbers::complex_number& c);

}  // namespace quellix::multprec_parse_numbers
