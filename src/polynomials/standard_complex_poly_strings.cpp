/*
 * Turns strings into polynomials and back. For reading, a string_source wraps the text and the
 * caller's position and hands characters, numbers and names to the shared grammar; a system is
 * first cut at its semicolons, and each piece is then parsed on its own. For writing, the terms
 * are walked in order and each appends its own text, with a flag telling the first term apart
 * because it takes no leading plus. Names of unknowns come from the symbol table in both
 * directions.
 */
#include "polynomials/standard_complex_poly_strings.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "numbers/characters_and_numbers.hpp"
#include "numbers/parse_polynomial_exceptions.hpp"
#include "numbers/standard_parse_numbers.hpp"
#include "numbers/symbol_table_io.hpp"
#include "polynomials/generic_polynomial_grammar.hpp"
#include "polynomials/strings_and_numbers.hpp"

namespace quellix::standard_complex_poly_strings {

namespace {

// A string with a position. Every look at a character checks the position
// first: at the end of the text the reading fails.
class string_source {
 public:
  // Only a view of the text and a reference to the position are held, so both must outlive the
  // source; each step moves the caller's k directly.
  string_source(std::string_view s, integer& k) : s_(s), k_(k) {}

  char current() const {
    if (!inside()) {
      // The bracket count serves only to choose the exception: the same end of text is a
      // bad_bracket while one is open, and an illegal_character otherwise.
      if (open_brackets_ > 0) throw parse_polynomial_exceptions::bad_bracket();
      throw parse_polynomial_exceptions::illegal_character();
    }
    return s_[static_cast<std::size_t>(k_)];
  }
  void next() {
    // At the end the position stays put; the next call of current() is what raises.
    if (inside()) ++k_;
  }
  void skip_blanks() { standard_parse_numbers::skip_spaces_and_cr(s_, k_); }
  standard_complex_numbers::complex_number coefficient() {
    standard_complex_numbers::complex_number c;
    // At the end of the text c is returned as constructed, and the failure is left to the next
    // look at a character.
    if (inside()) standard_parse_numbers::parse(s_, k_, c);
    return c;
  }
  symbol_table::symbol name() {
    symbol_table::symbol sb;
    // Called for its check alone, so that an exhausted text raises here before parse_symbol is
    // reached.
    current();
    symbol_table_io::parse_symbol(s_, k_, sb);
    return sb;
  }
  // The run of decimal digits from the position on.
  integer exponent() {
    // For "x^12*y" with the position at 2, the loop stops at 4 and substr(2, 2) gives "12".
    const integer start = k_;
    while (inside() && generic_polynomial_grammar::is_digit(s_[static_cast<std::size_t>(k_)])) ++k_;
    // An empty or too long run is found by convert, whose constraint_error becomes the exception
    // that callers of the parser expect.
    try {
      return characters_and_numbers::convert(
          s_.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(k_ - start)));
    } catch (const constraint_error&) {
      throw parse_polynomial_exceptions::illegal_character();
    }
  }
  void opened() { ++open_brackets_; }
  void closed() { --open_brackets_; }

  // The sum is formed in 64 bits so that it cannot wrap, and the byte is read as unsigned so that
  // no character can be mistaken for the -1 that means outside the text.
  int peek(std::size_t k) const {
    const std::int64_t at = std::int64_t{k_} + static_cast<std::int64_t>(k);
    if (at < 0 || static_cast<std::uint64_t>(at) >= s_.size()) return -1;
    return static_cast<unsigned char>(s_[static_cast<std::size_t>(at)]);
  }
  void pass(std::size_t k) { k_ += static_cast<integer>(k); }
  // The line and column of the position, counting from 1.
  std::string place() const {
    const std::string_view before = s_.substr(0, static_cast<std::size_t>(std::max(k_, 0)));
    const auto lines = std::count(before.begin(), before.end(), '\n');
    const auto last = before.rfind('\n');
    const std::size_t column = before.size() - (last == std::string_view::npos ? 0 : last + 1) + 1;
    return "line " + std::to_string(lines + 1) + ", column " + std::to_string(column);
  }

 private:
  bool inside() const { return k_ >= 0 && static_cast<std::size_t>(k_) < s_.size(); }

  std::string_view s_;
  integer& k_;
  integer open_brackets_ = 0;
};

// The view points into sb itself and must not outlive it.
std::string_view name_of(const symbol_table::symbol& sb) {
  return std::string_view(sb.places.data(), static_cast<std::size_t>(symbol_table::length(sb)));
}

// The factors of a term: the names of the unknowns with a positive
// exponent, joined by "*", each with "^" and its exponent above 1.
std::string factors(const standard_complex_polynomials::degrees& d) {
  std::string f;
  // A null exponent vector belongs to a constant term and gives no factors.
  if (!d) return f;
  for (integer j = d->first(); j <= d->last(); ++j) {
    const natural e = d->unchecked(j);
    if (e <= 0) continue;
    const symbol_table::symbol sb = symbol_table::get(j);
    // The first factor found goes in without "*", whatever its index: exponents (0, 2, 1) on x, y,
    // z give "y^2*z".
    f = f.empty() ? concat_symbol0(f, sb) : concat_symbol1(f, sb);
    if (e > 1) {
      f += '^';
      f += characters_and_numbers::convert(e);
    }
  }
  return f;
}

std::string term_text(const standard_complex_polynomials::term& t, bool first) {
  namespace sn = strings_and_numbers;
  const std::string f = factors(t.dg);
  if (f.empty()) return first ? sn::unsigned_constant(t.cf) : sn::signed_constant(t.cf);
  // A unit coefficient is not written, only its sign; a minus is kept for the first term too,
  // since dropping it would change the value.
  if (sn::is_unit(t.cf)) {
    if (sn::sign(t.cf) == 1) return first ? f : " + " + f;
    return " - " + f;
  }
  return (first ? sn::unsigned_coefficient(t.cf) : sn::signed_coefficient(t.cf)) + "*" + f;
}

}  // namespace

void parse(std::string_view s, integer& k, natural n, poly& p) {
  // Positions are 32-bit, so a longer text is refused before any character is read.
  if (s.size() > static_cast<std::size_t>(INT32_MAX))
    throw constraint_error("string too long for its positions");
  string_source src(s, k);
  // When the reading raises, p keeps its old value, while k has already moved.
  p = generic_polynomial_grammar::read_polynomial(src, n);
}

poly parse(natural n, std::string_view s) {
  integer k = 0;
  poly p;
  parse(s, k, n, p);
  return p;
}

poly_sys parse(natural m, natural n, std::string_view s) {
  const standard_integer_vectors::vector d = delimiters(m, s);
  poly_sys p(1, m);
  integer start = 0;
  for (integer i = 1; i <= m; ++i) {
    // Checked before the cut, because the length below is computed from d(i).
    if (d(i) < 0) throw parse_polynomial_exceptions::illegal_character();
    // For "x;y;" and m = 2 the delimiters are 1 and 3, so the pieces are "x;" and "y;". Text after
    // the m-th semicolon is ignored.
    const std::string_view text =
        s.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(d(i) - start + 1));
    p(i) = parse(n, text);
    start = d(i) + 1;
  }
  return p;
}

standard_integer_vectors::vector delimiters(natural m, std::string_view s) {
  standard_integer_vectors::vector d(1, m);
  // The -1 entries are overwritten from the front, so those that remain after the scan mark the
  // missing semicolons.
  for (integer i = 1; i <= m; ++i) d(i) = -1;
  integer found = 0;
  for (std::size_t k = 0; k < s.size() && found < m; ++k)
    if (s[k] == ';') d(++found) = static_cast<integer>(k);
  return d;
}

// A polynomial without terms gives ";" alone, so that every polynomial still has its delimiter in
// the string of a system.
std::string write(const poly& p) {
  std::string s;
  bool first = true;
  standard_complex_polynomials::walk_terms(p, [&](const standard_complex_polynomials::term& t) {
    s += term_text(t, first);
    first = false;
  });
  s += ';';
  return s;
}

std::string write(const poly_sys& p) {
  std::string s;
  for (const poly& pi : p) s += write(pi);
  return s;
}

std::string concat_symbol0(std::string_view s, const symbol_table::symbol& sb) {
  std::string r(s);
  r += name_of(sb);
  return r;
}

std::string concat_symbol1(std::string_view s, const symbol_table::symbol& sb) {
  std::string r(s);
  r += '*';
  r += name_of(sb);
  return r;
}

}  // namespace quellix::standard_complex_poly_strings
