#include "polynomials/standard_complex_polynomials_io.hpp"

#include "numbers/standard_integer_numbers_io.hpp"
#include "numbers/standard_parse_numbers.hpp"
#include "numbers/symbol_table_io.hpp"
#include "polynomials/generic_polynomial_grammar.hpp"

namespace quellix::standard_complex_polynomials_io {

namespace {

// A text file with one character in hand. The readers of numbers and names
// stop at the end of the file with their last character in hand, which may
// then be one they have used; only a ";" or ")" can finish a polynomial, so
// the end of the file with any other character in hand ends the reading.
class file_source {
 public:
  explicit file_source(file_type& f) : f_(f) {}

  char current() const { return ch_; }
  void next() { text_files::get(f_, ch_); }
  void skip_blanks() {
    standard_parse_numbers::skip_spaces_and_cr(f_, ch_);
    settle();
  }
  standard_complex_numbers::complex_number coefficient() {
    standard_complex_numbers::complex_number c;
    standard_parse_numbers::parse(f_, ch_, c);
    settle();
    return c;
  }
  symbol_table::symbol name() {
    symbol_table::symbol sb;
    symbol_table_io::parse_symbol(f_, ch_, sb);
    settle();
    return sb;
  }
  // Blanks, a sign, blanks and digits.
  integer exponent() {
    integer e = 0;
    natural digits = 0;
    char sign = '+';
    try {
      standard_parse_numbers::parse(f_, ch_, e, digits, sign);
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

  file_type& f_;
  char ch_ = ' ';
};

}  // namespace

void get(file_type& f, natural& n, poly& p) {
  integer k = 0;
  standard_integer_numbers_io::get(f, k);
  n = k;
  if (symbol_table::empty()) symbol_table::init(n);
  get(f, p);
}

void get(natural& n, poly& p) { get(text_files::current_input(), n, p); }

void get(file_type& f, poly& p) {
  file_source src(f);
  src.next();
  p = generic_polynomial_grammar::read_polynomial(src, symbol_table::maximal_size());
}

void get(poly& p) { get(text_files::current_input(), p); }

}  // namespace quellix::standard_complex_polynomials_io
