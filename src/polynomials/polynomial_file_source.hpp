#pragma once
// The source of generic_polynomial_grammar over a text file: one character
// in hand, read with the character input of the text layer (line ends are
// passed over). The readers of numbers and names stop at the end of the
// file with their last character in hand, which may then be one they have
// used; only a ";" or ")" can finish a polynomial, so the end of the file
// with any other character in hand ends the reading with end_error.
//
// Exponents: blanks, an optional sign, blanks and digits; with bracketed
// exponents (the Laurent polynomials) the integer may also stand in round
// brackets, x^(-2), whose closing bracket may be missing. A value beyond the
// 32-bit integers raises parse_polynomial_exceptions::illegal_character.
#include "numbers/errors.hpp"
#include "numbers/parse_polynomial_exceptions.hpp"
#include "numbers/standard_complex_numbers.hpp"
#include "numbers/standard_integer_numbers_io.hpp"
#include "numbers/standard_parse_numbers.hpp"
#include "numbers/symbol_table.hpp"
#include "numbers/symbol_table_io.hpp"
#include "numbers/text_files.hpp"

namespace quellix::polynomial_file_source {

enum class exponents { plain, bracketed };

// The coefficients in double precision; a Numbers of another precision
// gives its number type and its reader parse(file, ch, c) alike.
struct standard_numbers {
  using number = standard_complex_numbers::complex_number;
  static void parse(text_files::file_type& f, char& ch, number& c) {
    standard_parse_numbers::parse(f, ch, c);
  }
};

template <exponents E, class Numbers = standard_numbers>
class file_source {
 public:
  explicit file_source(text_files::file_type& f) : f_(f) {}

  char current() const { return ch_; }
  void next() { text_files::get(f_, ch_); }
  void skip_blanks() {
    standard_parse_numbers::skip_spaces_and_cr(f_, ch_);
    settle();
  }
  typename Numbers::number coefficient() {
    typename Numbers::number c{};
    Numbers::parse(f_, ch_, c);
    settle();
    return c;
  }
  symbol_table::symbol name() {
    symbol_table::symbol sb;
    symbol_table_io::parse_symbol(f_, ch_, sb);
    settle();
    return sb;
  }
  integer exponent() {
    integer e = 0;
    natural digits = 0;
    char sign = '+';
    try {
      if constexpr (E == exponents::bracketed) {
        standard_parse_numbers::parse_also_brackets(f_, ch_, e, digits, sign);
      } else {
        standard_parse_numbers::parse(f_, ch_, e, digits, sign);
      }
    } catch (const constraint_error&) {
      throw parse_polynomial_exceptions::illegal_character();
    }
    settle();
    return e;
  }
  void opened() {}
  void closed() {}

 private:
  void settle() const {
    if (ch_ != ';' && ch_ != ')' && text_files::end_of_file(f_))
      throw end_error("the file ends inside a polynomial");
  }

  text_files::file_type& f_;
  char ch_ = ' ';
};

// The number of unknowns written before a polynomial; an empty symbol table
// (no table at all) is then made with that capacity.
inline natural read_unknowns(text_files::file_type& f) {
  integer n = 0;
  standard_integer_numbers_io::get(f, n);
  if (symbol_table::empty()) symbol_table::init(n);
  return n;
}

}  // namespace quellix::polynomial_file_source
