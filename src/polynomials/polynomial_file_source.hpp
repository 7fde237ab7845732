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
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "numbers/errors.hpp"
#include "numbers/parse_polynomial_exceptions.hpp"
#include "numbers/reading_limits.hpp"
#include "numbers/standard_complex_numbers.hpp"
#include "numbers/standard_integer_numbers_io.hpp"
#include "numbers/standard_parse_numbers.hpp"
#include "numbers/symbol_table.hpp"
#include "numbers/symbol_table_io.hpp"
#include "numbers/text_files.hpp"
#include "polynomials/generic_polynomial_grammar.hpp"

namespace quellix::polynomial_file_source {

// "line L, column C" of the last character taken from f.
inline std::string place_of_last(const text_files::file_type& f) {
  const text_files::file_type::place at = f.last_taken();
  return "line " + std::to_string(at.line) + ", column " + std::to_string(at.column);
}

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
    if (ch_ == ' ' || ch_ == '\r' || ch_ == '\n')
      standard_parse_numbers::skip_spaces_and_cr(f_, ch_);
    settle();
  }
  typename Numbers::number coefficient() {
    if constexpr (std::is_same_v<Numbers, standard_numbers>) {
      // What the number reader gives where no number stands: zero at a
      // name or a bracket, nothing read; zero or -1 at a sign before a
      // bracket, the sign read.
      if (no_number_at(ch_)) {
        settle();
        return standard_complex_numbers::create(0.0);
      }
      if ((ch_ == '+' || ch_ == '-') && f_.look() == '(') {
        const char sign = ch_;
        next();
        settle();
        return standard_complex_numbers::create(sign == '-' ? -1.0 : 0.0);
      }
    }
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
  // The index of the unknown whose name starts at the character in hand, as
  // symbol_table::check_symbol(n, name()) gives it; no character of a name
  // there raises illegal_character. A name seen whole on the rest of the
  // line that was looked up before is passed over and its index given
  // again: the table only grows while a polynomial is read. Any other name
  // read before in the polynomial is found by its string, not by a search
  // of the table, so a polynomial in many unknowns costs its length.
  natural unknown(natural n) {
    const name_extent e = name_ahead();
    if (e.length > 0) {
      const std::string_view rest = f_.ahead();
      for (const known_name& k : known_) {
        if (k.name.size() == e.length && k.name[0] == ch_ &&
            rest.substr(0, e.length - 1) == std::string_view(k.name).substr(1)) {
          ch_ = rest[e.raw - 1];
          f_.skip(e.raw);
          settle();
          return k.index;
        }
      }
    }
    const symbol_table::symbol sb = name();
    const natural i = names_.index(n, sb);
    if (e.length > 0 && known_.size() < max_known)
      known_.push_back(known_name{std::string(sb.places.data(), e.length), i});
    return i;
  }
  integer exponent() {
    // One digit and then no digit on the line, as the integer reader takes
    // it.
    if (ch_ >= '0' && ch_ <= '9') {
      const int c = f_.look();
      if (c >= 0 && c != '\n' && (c < '0' || c > '9')) {
        const integer e = ch_ - '0';
        f_.skip();
        ch_ = static_cast<char>(c);
        settle();
        return e;
      }
    }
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

  int peek(std::size_t k) const {
    return k == 0 ? static_cast<unsigned char>(ch_) : f_.look(k - 1);
  }
  void pass(std::size_t k) {
    for (; k > 0; --k) {
      ch_ = static_cast<char>(f_.look());
      f_.skip();
    }
  }
  std::string place() const { return place_of_last(f_); }

  // True when the "(" in hand opens a complex number as the writers lay it
  // out, "(a + b*i)" or "(a - b*i)", on the rest of the line: a and b
  // digits with an optional fraction and exponent (a with an optional
  // sign), blanks only around the operator, the "*", the "i" and before the
  // ")". Nothing is read; the grammar then reads the bracket as one number.
  bool complex_in_bracket() const {
    if constexpr (!std::is_same_v<Numbers, standard_numbers>) {
      return false;
    } else {
      const std::string_view rest = f_.ahead();
      std::size_t k = 0;
      const auto at = [&](char c) { return k < rest.size() && rest[k] == c; };
      const auto blanks = [&] {
        while (at(' ')) ++k;
      };
      const auto digits = [&] {
        const std::size_t first = k;
        while (k < rest.size() && rest[k] >= '0' && rest[k] <= '9') ++k;
        return k > first;
      };
      const auto real = [&] {
        if (!digits()) return false;
        if (at('.') && (++k, !digits())) return false;
        if (at('E') || at('e')) {
          ++k;
          if (at('+') || at('-')) ++k;
          if (!digits()) return false;
        }
        return true;
      };
      blanks();
      if (at('+') || at('-')) ++k;
      if (!real()) return false;
      blanks();
      if (!at('+') && !at('-')) return false;
      ++k;
      blanks();
      if (!real()) return false;
      blanks();
      if (!at('*')) return false;
      ++k;
      blanks();
      if (!at('i') && !at('I')) return false;
      ++k;
      blanks();
      return at(')');
    }
  }

 private:
  // The name at the character in hand when the rest of the line holds it
  // whole, no "(" in it and at most a symbol's places, followed by line
  // ends and a character that ends it: its length, and the characters from
  // the one in hand to the one that ends it (the line ends included, which
  // the name reader passes over). A length of 0 otherwise.
  struct name_extent {
    std::size_t length = 0, raw = 0;
  };
  name_extent name_ahead() const {
    if (symbol_table_io::ends_name(ch_) || ch_ == '(') return {};
    const std::string_view rest = f_.ahead();
    std::size_t k = 0;
    while (k < rest.size() && rest[k] != '\n' && !symbol_table_io::ends_name(rest[k])) {
      if (rest[k] == '(' || k + 1 == symbol_table::symbol_size) return {};
      ++k;
    }
    std::size_t raw = k;
    while (raw < rest.size() && rest[raw] == '\n') ++raw;
    if (raw == rest.size() || !symbol_table_io::ends_name(rest[raw])) return {};
    return {k + 1, raw + 1};
  }

  // A letter that no number starts with (E and e start exponents), or "(".
  static bool no_number_at(char c) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    return (letter && c != 'E' && c != 'e') || c == '(';
  }

  void settle() const {
    if (ch_ != ';' && ch_ != ')' && text_files::end_of_file(f_))
      throw end_error("the file ends inside a polynomial");
  }

  struct known_name {
    std::string name;
    natural index;
  };
  static constexpr std::size_t max_known = 32;

  text_files::file_type& f_;
  char ch_ = ' ';
  std::vector<known_name> known_;
  generic_polynomial_grammar::names_read names_;
};

// The number of unknowns written before a polynomial; an empty symbol table
// (no table at all) is then made with that capacity. Since the capacity
// sizes every term read, a number outside 0..max_dimension (2^20) raises
// data_error with the value.
inline natural read_unknowns(text_files::file_type& f) {
  integer n = 0;
  standard_integer_numbers_io::get(f, n);
  reading_limits::bounded(n, reading_limits::max_dimension, "the number of unknowns");
  if (symbol_table::empty()) symbol_table::init(n);
  return n;
}

}  // namespace quellix::polynomial_file_source
