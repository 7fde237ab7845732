#pragma once
// Readers of numbers inside polynomial text, which is read one character at
// a time with one character in hand.
//
// File form: the caller passes ch, already read from the file and not yet
// used; the reader leaves in ch the first character after the number. Before
// each further read the reader tests for the end of the file, which ends the
// number (ch then keeps the last character read, a digit for instance).
// String form: the caller passes s and the index p of the first character to
// look at (from 0); the reader leaves p at the first place after the number
// (the character that ended it, or s.size()).
//
// Text that is no number is no error: the integer readers give 0 with no
// digits, the real readers 0.0 (or -1.0 after a lone '-', the coefficient of
// "-x"), and ch or p shows where reading stopped. The sign result is '+'
// when no sign was read.
//
// Every digit counts:
//  - the 32-bit integer reader keeps all digits and raises constraint_error
//    when the value is outside -2147483648 .. 2147483647; ni counts the
//    digits read;
//  - the double-length reader gives i1 (the first nine digits) and i2 (the
//    next nine), the number being i1 * 10^ni2 + i2, both with the sign. Leading
//    zeros beyond 18 digits are passed over; a number of more than 18
//    significant digits cannot be held and raises constraint_error. A caller
//    that uses i1 alone has the whole number only when ni2 = 0;
//  - the real reader keeps the magnitude of every number: at most 18
//    significant digits of the integer part and of the fraction count, later
//    integer digits scale the value and later fraction digits are dropped.
//    A result beyond the range of doubles raises constraint_error.
#include <string_view>

#include "numbers/errors.hpp"
#include "numbers/standard_complex_numbers.hpp"
#include "numbers/standard_natural_numbers.hpp"
#include "numbers/text_files.hpp"

namespace quellix::standard_parse_numbers {

// Raised by the complex readers in place of a constraint_error while reading
// or dividing (a quotient by zero, a number beyond the range of doubles).
class infinite_number : public error {
 public:
  infinite_number() : error("infinite number") {}
};

// True for the blank, the carriage return and the line feed.
bool is_to_skip(char c);

// Passes over skipped characters: the file form while the file has more;
// the string form never past the last place of s (when all from p on are
// skipped, p becomes the last place); a p outside s is left unchanged.
void skip_spaces_and_cr(text_files::file_type& file, char& ch);
void skip_spaces_and_cr(std::string_view s, integer& p);

// A 32-bit integer: blanks, an optional sign, blanks, digits.
void parse(text_files::file_type& file, char& ch, integer& i, natural& ni, char& sign);
void parse(std::string_view s, integer& p, integer& i, natural& ni, char& sign);

// A double-length integer i1 * 10^ni2 + i2.
void parse(text_files::file_type& file, char& ch, integer& i1, integer& i2, natural& ni1,
           natural& ni2, char& sign);
void parse(std::string_view s, integer& p, integer& i1, integer& i2, natural& ni1, natural& ni2,
           char& sign);

// The integer readers, the integer optionally in round brackets: "( 12 ) +"
// and "(12+" both give 12 and stop at the '+'. After a closing bracket the
// skipped characters are passed over; the file form reads the character
// after the bracket whatever comes (end_error when the bracket ends the
// file). A missing closing bracket is no error.
void parse_also_brackets(text_files::file_type& file, char& ch, integer& i, natural& ni,
                         char& sign);
void parse_also_brackets(std::string_view s, integer& p, integer& i, natural& ni, char& sign);
void parse_also_brackets(text_files::file_type& file, char& ch, integer& i1, integer& i2,
                         natural& ni1, natural& ni2, char& sign);
void parse_also_brackets(std::string_view s, integer& p, integer& i1, integer& i2, natural& ni1,
                         natural& ni2, char& sign);

// A real number: blanks, an optional sign, blanks, digits, optionally a
// point and digits, optionally 'E' or 'e' and an integer with its own blanks
// and sign. A blank ends the mantissa.
void parse(text_files::file_type& file, char& ch, double& f);
void parse(std::string_view s, integer& p, double& f);

// A real number, or the quotient f/g of two: the complex number (f, 0).
void parse(text_files::file_type& file, char& ch, standard_complex_numbers::complex_number& c);
void parse(std::string_view s, integer& p, standard_complex_numbers::complex_number& c);

}  // namespace quellix::standard_parse_numbers
