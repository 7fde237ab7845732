#pragma once
// The grammar of polynomial text, written once over the source it reads:
// a text file with one character in hand (standard_complex_polynomials_io)
// or a string with a position (standard_complex_poly_strings).
//
//   polynomial: terms joined by "+" or "-", bracketed sub-polynomials
//               combined by the operator before them, ended by ";" (or by
//               ")" inside a bracket);
//   term:       an optional coefficient (a number, a quotient, i or I, a
//               number times i), then factors joined by "*"; a lone "-" is
//               the coefficient -1;
//   factor:     a name with an optional power ("^" or "**" and an
//               exponent), or a bracketed polynomial.
//
// A Source has the character in hand and the readers of the pieces:
//   char current();          the character in hand (a string source raises
//                            at the end of its text)
//   void next();             the next character becomes the one in hand
//   void skip_blanks();      passes over blanks, carriage returns, line feeds
//   T coefficient();         the number reader at the character, T the
//                            coefficient ring of the Kind's polynomials
//   symbol_table::symbol name();        the name that starts there
//   integer exponent();      the exponent that starts at the character after
//                            the power sign
//   void opened(); void closed();       a bracket begins, ends at its ")"
//   int peek(std::size_t k);            the character in hand (k = 0) or
//                                       the k-th one after it, line ends
//                                       included, -1 beyond the text;
//                                       nothing is read
//   void pass(std::size_t k);           the k-th character after the one in
//                                       hand comes in hand
//   std::string place();                "line L, column C" of the character
//                                       in hand
// and may offer shortcuts to the same results:
//   natural unknown(natural n);         check_symbol(n, name()), with the
//                                       illegal_character of no name
//   bool complex_in_bracket();          the "(" in hand opens "(a + b*i)"
//                                       or "(a - b*i)" (nothing is read)
//
// Text that the steps of the grammar would read as something other than
// what it says is refused with illegal_character and a message that names
// the place, the text at fault and what to write instead (misread_text):
// a term that begins with a name beginning with e or E (the number reader
// would take the letter as the exponent mark of a number without digits,
// so that e + x would read as x), a number whose exponent mark has no digit
// after it (2e*x would read as 2*x), and an operator right after a sign or
// a sign right after the "*" behind a factor (x +* y would read as x,
// x - - y as x - 1 - y, x*-y as x - y), or a sign that ends the
// polynomial (x - ; would read as x - 1).
//
// Names are looked up with symbol_table::check_symbol for n unknowns, so
// every new name is appended to the table (and stays there when the text
// later fails to parse); a name met again in the same polynomial is found by
// its characters (names_read), not by a search of the table. Every term's
// exponent vector has n entries.
//
// Memory follows the text. While it reads, the reader holds its terms
// sparse (generic_sparse_terms: the exponents a term has, not one per
// declared unknown), so that reading a term costs what its text wrote,
// however many unknowns are declared; the dense exponent vectors of the
// result (n entries each, which keeps evaluation a walk over an array) are
// made once, at the end. What bounds them is a budget: a reader counts the
// slots (n per vector) of every exponent vector that a term would take, at
// the moment it would take it, and raises
// reading_limits::beyond_exponent_slots when the count would pass
// reading_limits::max_exponent_slots. The exponents of terms that a sum
// merges away or a zero term drops are given back and serve again
// uncounted, so the count follows what the text holds, not how long it is:
// x + x + ... + x costs a few vectors however many terms it has. A long sum
// is merged whenever its pending terms reach four times those already
// merged (and at least a thousand wait, fewer in many unknowns, as many as
// hold 2^16 exponents).
#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "numbers/abstract_ring.hpp"
#include "numbers/errors.hpp"
#include "numbers/parse_polynomial_exceptions.hpp"
#include "numbers/reading_limits.hpp"
#include "numbers/standard_complex_numbers.hpp"
#include "numbers/standard_parse_numbers.hpp"
#include "numbers/symbol_table.hpp"
#include "polynomials/generic_sparse_terms.hpp"
#include "polynomials/standard_complex_polynomials.hpp"

namespace quellix::generic_polynomial_grammar {

using generic_sparse_terms::check_sum;
using standard_complex_numbers::complex_number;

inline bool is_blank(char c) { return standard_parse_numbers::is_to_skip(c); }
inline bool is_imaginary_unit(char c) { return c == 'i' || c == 'I'; }
inline bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The exact tests on a coefficient and the imaginary coefficients, over the
// complex numbers of any precision.
template <class T>
bool is_zero(const T& c) {
  return abstract_ring::number_traits<T>::is_zero(c);
}
template <class T>
bool is_minus_one(const T& c) {
  return abstract_ring::equal(c.re, -1.0) &&
         abstract_ring::number_traits<abstract_ring::real_of<T>>::is_zero(c.im);
}
// (0, y) for a part y of a number of T.
template <class T, class R>
T imaginary(const R& y) {
  T c = abstract_ring::zero<T>();
  abstract_ring::copy(y, c.im);
  return c;
}

// The kind of polynomial the grammar builds, as a Kind gives it:
//   using poly, term, term_list;     the polynomial, its term {cf, dg} and
//                                    its list of terms
//   using exponents;                 the vector type that dg links to
//   static integer exponent_sum(int64 e, int64 f);  e + f, raising for a
//                                    sum that is no exponent
// The coefficients are those of the terms' cf. The ordinary polynomials
// have natural exponents: a sum below 0 or beyond the naturals is no
// exponent; natural_kind<T> gives them over the coefficient ring T.
template <class T>
struct natural_kind {
  using poly = generic_polynomials::poly<T>;
  using term = generic_polynomials::term<T>;
  using term_list = generic_polynomials::term_list<T>;
  using exponents = standard_natural_vectors::vector;
  static integer exponent_sum(std::int64_t e, std::int64_t f) {
    const std::int64_t sum = e + f;
    if (sum < 0 || sum > INT32_MAX) throw parse_polynomial_exceptions::illegal_character();
    return static_cast<integer>(sum);
  }
};
using ordinary_kind = natural_kind<complex_number>;

// The refusal of a text that the grammar would misread: illegal_character
// with the message "<place>: <what>".
inline parse_polynomial_exceptions::illegal_character misread_text(const std::string& place,
                                                                   const std::string& what) {
  return parse_polynomial_exceptions::illegal_character(place + ": " + what);
}

// The names looked up while one polynomial is read, by their characters: a
// name met again is found without a search of the symbol table, so a text
// in many unknowns costs its length. Every other name goes through
// symbol_table::check_symbol for n unknowns, which appends, refuses and
// reports; no character of a name raises illegal_character.
class names_read {
 public:
  natural index(natural n, const symbol_table::symbol& sb) {
    if (sb(1) == ' ') throw parse_polynomial_exceptions::illegal_character();
    std::string key(sb.places.data(), static_cast<std::size_t>(symbol_table::length(sb)));
    const auto found = known_.find(key);
    if (found != known_.end() && found->second <= n) return found->second;
    const natural i = symbol_table::check_symbol(n, sb);
    known_.emplace(std::move(key), i);
    return i;
  }

 private:
  std::unordered_map<std::string, natural> known_;
};

// The deepest nesting of brackets a reader follows. Brackets are the only
// construct read by recursion (sums, products and the terms that follow a
// "*" and a digit are read by loops), so this bounds the stack a reading
// takes whatever the text is.
inline constexpr int max_bracket_depth = 256;

template <class Source, class Kind = ordinary_kind>
class reader {
  using number = decltype(Kind::term::cf);
  using part = decltype(number::re);
  using term = generic_sparse_terms::term<number>;
  using poly = generic_sparse_terms::polynomial<number>;
  using powers = generic_sparse_terms::powers;
  using term_sum = generic_sparse_terms::term_sum<number>;

 public:
  reader(Source& src, natural n) : src_(src), n_(n) {}

  // The polynomial from the character in hand up to its ")" or ";", which
  // stays in hand, with its dense exponent vectors.
  typename Kind::poly read() {
    poly p = polynomial();
    typename Kind::term_list first, last;
    for (term& t : p) {
      auto d = std::make_shared<typename Kind::exponents>(1, n_);
      for (const generic_sparse_terms::power& e : t.x) d->unchecked(e.unknown) = e.exponent;
      generic_lists::append(first, last, typename Kind::term{std::move(t.cf), std::move(d)});
    }
    return typename Kind::poly(first);
  }

 private:
  static integer exponent_sum(std::int64_t e, std::int64_t f) { return Kind::exponent_sum(e, f); }

  // A merge waits for at least 1024 pending terms, or for fewer in many
  // unknowns: as many as hold 2^16 exponents, and at least one.
  std::size_t least_pending() const {
    return std::clamp<std::size_t>(
        (std::size_t{1} << 16) / static_cast<std::size_t>(std::max<natural>(n_, 1)), 1, 1024);
  }

  // A polynomial from the character in hand up to its ")" or ";".
  poly polynomial() {
    src_.skip_blanks();
    char pending = src_.current() == '-' ? '-' : '+';
    // The completed part, and the running sum of the terms after the last
    // bracket of this level.
    term_sum done(least_pending(), buffer(0), scratch_, spare_),
        running(least_pending(), buffer(1), scratch_, spare_);
    running.assign(read_term());
    for (;;) {
      const char c = src_.current();
      if (is_blank(c)) {
        src_.next();
      } else if (c == '(') {
        poly inner = bracket();
        if (pending == '*') {
          multiply(running.value(), std::move(inner));
        } else {
          done.add(std::move(running.value()));
          if (pending == '-') negate(inner);
          running.assign(std::move(inner));
        }
        src_.next();
      } else if (c == ')' || c == ';') {
        done.add(std::move(running.value()));
        return std::move(done.value());
      } else if (c == '*') {
        if (running.value().empty()) throw parse_polynomial_exceptions::illegal_character();
        pending = '*';
        src_.next();
        poly t = read_term();
        // A bracket after the term is multiplied in by the bracket step.
        if (src_.current() != '(') {
          multiply(running.value(), std::move(t));
        } else {
          recycle(std::move(t));
        }
      } else if (c == '+' || c == '-') {
        pending = c;
        running.add(read_term());
      } else {
        throw parse_polynomial_exceptions::illegal_character();
      }
    }
  }

  // At a "(": the polynomial inside; its ")" (or ";") stays in hand. A
  // bracket beyond the deepest nesting is not read: the "(" stays in hand.
  poly bracket() {
    if (depth_ == max_bracket_depth) throw parse_polynomial_exceptions::bad_bracket();
    if constexpr (requires { src_.complex_in_bracket(); }) {
      if (src_.complex_in_bracket()) return complex_bracket();
    }
    ++depth_;
    src_.opened();
    src_.next();
    poly p = polynomial();
    if (src_.current() == ')') src_.closed();
    --depth_;
    return p;
  }

  // At a "(" that opens "a + b*i" or "a - b*i" (the source has seen the
  // layout ahead): the polynomial that the bracket read as a sum of two
  // terms gives, by the same readers of the numbers and the same sum, in
  // the same order, without forming the terms. The ")" stays in hand.
  poly complex_bracket() {
    src_.opened();
    src_.next();
    src_.skip_blanks();
    const number a = src_.coefficient();
    src_.skip_blanks();
    // A first term without a coefficient cannot be followed by a sign.
    if (is_zero(a)) throw parse_polynomial_exceptions::illegal_character();
    const number b = src_.coefficient();  // the sign and b
    src_.skip_blanks();
    src_.next();  // the "*"
    src_.skip_blanks();
    src_.next();  // the "i"
    src_.skip_blanks();
    src_.closed();
    number sum = abstract_ring::zero<number>();
    abstract_ring::copy(a, sum);
    const number ib = imaginary<number>(b.re);
    if (!is_zero(ib)) {
      abstract_ring::add(sum, ib);
      check_sum(sum);
    }
    poly p;
    if (!is_zero(sum)) p.push_back(term{std::move(sum), new_exponents(), 0});
    return p;
  }

  // Buffer k (0 or 1) of the sums of the current bracket level.
  poly& buffer(int k) {
    const std::size_t i = 2 * static_cast<std::size_t>(depth_) + static_cast<std::size_t>(k);
    while (buffers_.size() <= i) buffers_.emplace_back();
    return buffers_[i];
  }

  // Counts n slots for each of that many more exponent vectors against the
  // budget, before they are made.
  void count_slots(std::int64_t vectors) {
    const std::int64_t per = std::max<std::int64_t>(n_, 1);
    const std::int64_t left = reading_limits::max_exponent_slots - slots_;
    if (vectors > left / per) [[unlikely]]
      throw reading_limits::beyond_exponent_slots(
          reading_limits::exponent_slots_message(slots_ / per + vectors, n_));
    slots_ += vectors * per;
  }

  // The exponents of a new term, taken from those given back when there
  // are (and then not counted again).
  powers new_exponents() {
    if (spare_.empty()) {
      count_slots(1);
      return {};
    }
    powers x = std::move(spare_.back());
    spare_.pop_back();
    return x;
  }
  void give_back(powers&& x) {
    x.clear();
    spare_.push_back(std::move(x));
  }
  // A polynomial that is not needed: the exponents of a one-term one serve
  // again.
  void recycle(poly&& p) {
    if (p.size() == 1) give_back(std::move(p.front().x));
  }

  // p := -p.
  static void negate(poly& p) {
    for (term& t : p) abstract_ring::min(t.cf);
    std::erase_if(p, [](const term& t) { return abstract_ring::equals_zero(t.cf); });
  }

  // p := p*q. The product of two one-term polynomials is formed in place,
  // as the polynomial product forms it: the exponents of q's term added to
  // those of p's, p's coefficient multiplied by q's, the term dropped when
  // the product is zero.
  void multiply(poly& p, poly&& q) {
    if (p.size() != 1 || q.size() != 1) {
      // The factors' coefficients are finite, so the product's arithmetic
      // meets a number that is not finite only where a coefficient of the
      // product overflowed.
      // The product forms every product of two terms before it merges them.
      count_slots(static_cast<std::int64_t>(p.size()) * static_cast<std::int64_t>(q.size()));
      try {
        p = generic_sparse_terms::product(p, q, exponent_sum);
      } catch (const constraint_error&) {
        throw standard_parse_numbers::infinite_number();
      }
      for (const term& t : p) check_sum(t.cf);
      return;
    }
    term& c = p.front();
    term& f = q.front();
    generic_sparse_terms::add(c.x, f.x, sum_, exponent_sum);
    std::swap(c.x, sum_);
    c.degree = generic_sparse_terms::degree_of(c.x);
    abstract_ring::mul(c.cf, f.cf);
    check_sum(c.cf);
    give_back(std::move(f.x));
    if (abstract_ring::equals_zero(c.cf)) {
      give_back(std::move(c.x));
      p.clear();
    }
  }

  // The product of the factor polynomials of a term (brackets, and the
  // rest of a term after "*" and a digit). A factor that is zero makes the
  // product zero.
  struct factor_product {
    bool present = false;
    poly value;
  };
  void merge(factor_product& product, poly&& p) {
    if (product.present) {
      multiply(product.value, std::move(p));
    } else {
      product.value = std::move(p);
      product.present = true;
    }
  }

  // A term being read: its coefficient, its exponents (made at its first
  // factor, in the order the unknowns come, with the place of each unknown
  // once they are many) and the product of its factor polynomials so far.
  struct term_state {
    number cf;
    bool made = false;
    powers x;
    std::unordered_map<natural, std::size_t> place;
    factor_product product;
  };

  // The exponents of t at most this long are searched in place.
  static constexpr std::size_t searched = 16;

  // The exponent of unknown i in t becomes its sum with e.
  static void add_exponent(term_state& t, natural i, std::int64_t e) {
    std::size_t k = t.x.size();
    if (t.place.empty()) {
      for (std::size_t j = 0; j < t.x.size(); ++j)
        if (t.x[j].unknown == i) k = j;
    } else if (const auto at = t.place.find(i); at != t.place.end()) {
      k = at->second;
    }
    if (k == t.x.size()) {
      t.x.push_back(generic_sparse_terms::power{i, 0});
      if (!t.place.empty()) {
        t.place.emplace(i, k);
      } else if (t.x.size() > searched) {
        for (std::size_t j = 0; j < t.x.size(); ++j) t.place.emplace(t.x[j].unknown, j);
      }
    }
    t.x[k].exponent = Kind::exponent_sum(t.x[k].exponent, e);
  }

  // The one-term polynomial of t's coefficient and exponents, zero when the
  // coefficient is.
  poly monomial(term_state&& t) {
    poly p;
    if (is_zero(t.cf)) {
      if (t.made) give_back(std::move(t.x));
    } else {
      generic_sparse_terms::settle(t.x);
      const std::int64_t d = generic_sparse_terms::degree_of(t.x);
      p.push_back(term{std::move(t.cf), std::move(t.x), d});
    }
    return p;
  }

  // What a factor gave besides its exponents.
  enum class factor_end {
    exponents_only,
    polynomial,  // a bracket, in the factor polynomial
    term         // a term starts at the character in hand (x*2*y): it is
                 // the term's last factor polynomial
  };

  // A term. Where "*" and a digit start a term inside the term (x*2*y),
  // the term being read waits on a stack of its own until the inner one is
  // read, and takes it as its last factor polynomial: so a long chain such
  // as x*1*x*1*...*x is read with a stack that grows with the text, not
  // with the program's.
  poly read_term() {
    std::vector<term_state> waiting;
    term_state t = new_term();
    bool inner = term_start(t) || term_factors(t);
    for (;;) {
      if (inner) {
        waiting.push_back(std::move(t));
        t = new_term();
        inner = term_start(t) || term_factors(t);
        continue;
      }
      if (!t.made && !is_zero(t.cf)) make_exponents(t);
      factor_product product = std::move(t.product);
      poly r = monomial(std::move(t));
      if (product.present) multiply(r, std::move(product.value));
      if (waiting.empty()) return r;
      t = std::move(waiting.back());
      waiting.pop_back();
      merge(t.product, std::move(r));
      // The inner term ended at the character where this one goes on.
      inner = term_factors(t);
    }
  }

  static term_state new_term() {
    return term_state{abstract_ring::zero<number>(), false, {}, {}, {}};
  }
  void make_exponents(term_state& t) {
    t.x = new_exponents();
    t.made = true;
  }

  // One factor of t at the character in hand; true when a term follows.
  bool factor(term_state& t) {
    if (!t.made) make_exponents(t);
    poly fp;
    switch (read_factor(t, fp)) {
      case factor_end::exponents_only:
        return false;
      case factor_end::polynomial:
        merge(t.product, std::move(fp));
        return false;
      case factor_end::term:
        return true;
    }
    return false;
  }

  // The coefficient of a term and the factor that may come right after its
  // "*"; true when a term follows as the factor polynomial.
  bool term_start(term_state& t) {
    refuse_misread_start();
    t.cf = src_.coefficient();
    src_.skip_blanks();
    if (is_zero(t.cf) && is_imaginary_unit(src_.current())) {
      t.cf = imaginary<number>(abstract_ring::one<part>());
      src_.next();
    } else if (is_minus_one(t.cf) && is_imaginary_unit(src_.current())) {
      t.cf = imaginary<number>(abstract_ring::create<part>(-1));
      src_.next();
    } else if (src_.current() == '*') {
      src_.next();
      src_.skip_blanks();
      if (is_imaginary_unit(src_.current())) {
        t.cf = imaginary<number>(t.cf.re);
        src_.next();
      } else {
        return factor(t);
      }
    }
    return false;
  }

  static bool blank_at(int c) { return c == ' ' || c == '\r' || c == '\n'; }
  static bool sign_at(int c) { return c == '+' || c == '-'; }
  static bool exponent_mark_at(int c) { return c == 'e' || c == 'E'; }
  static bool digit_at(int c) { return c >= '0' && c <= '9'; }
  static std::string quoted(const std::string& text) { return '"' + text + '"'; }

  // The first place from k on, the character in hand being place 0, that
  // holds no blank. A look ahead passes over at most max_look_ahead blanks,
  // or digits of a number, so that it holds little of a file: more blanks
  // between a sign and its number or inside a number, and numbers of more
  // digits, are refused.
  static constexpr std::size_t max_look_ahead = std::size_t{1} << 20;
  std::size_t after_blanks(std::size_t k) {
    for (const std::size_t first = k; blank_at(src_.peek(k));)
      if (++k - first > max_look_ahead)
        refuse_at(0, "more than " + std::to_string(max_look_ahead) +
                         " blanks follow a sign or stand inside a number");
    return k;
  }
  // The place after the digits from place k on (with points among them
  // when points is true); digits tells whether there was one.
  std::size_t after_digits(std::size_t k, bool& digits, bool points) {
    digits = false;
    for (const std::size_t first = k;; ++k) {
      const int c = src_.peek(k);
      if (!digit_at(c) && !(points && c == '.')) return k;
      digits = digits || c != '.';
      if (k - first == max_look_ahead)
        refuse_at(0, "a number of more than " + std::to_string(max_look_ahead) + " digits");
    }
  }
  // The characters from place k up to the first that ends a name, at most
  // a symbol's places.
  std::string name_at(std::size_t k) {
    std::string name;
    for (int c = src_.peek(k); c >= 0 && c != '\n' && name.size() < symbol_table::symbol_size;
         c = src_.peek(++k)) {
      if (blank_at(c) || c == '(' || c == ')' || c == '*' || sign_at(c) || c == ';' || c == '^')
        break;
      name += static_cast<char>(c);
    }
    return name;
  }
  [[noreturn]] void refuse_at(std::size_t k, const std::string& what) {
    if (k > 0) src_.pass(k);
    throw misread_text(src_.place(), what);
  }

  // Before the number reader takes the coefficient of a term: the text
  // from the character in hand (blanks, an optional sign, blanks, the
  // number) is looked at without reading it, and refused where the number
  // reader would read it as something else.
  void refuse_misread_start() {
    // The blanks before the number, which its reader passes over first.
    if (blank_at(src_.current())) src_.skip_blanks();
    std::size_t k = 0;
    int c = src_.peek(k);
    int sign = 0;
    if (sign_at(c)) {
      sign = c;
      k = after_blanks(k + 1);
      c = src_.peek(k);
    }
    if (exponent_mark_at(c) || (c == '.' && exponent_mark_at(src_.peek(k + 1)))) {
      if (c == '.') ++k;
      const std::string name = name_at(k);
      refuse_at(k, "a term cannot begin with the name " + quoted(name) +
                       ", whose first letter would read as the exponent mark of a number;"
                       " write 1*" +
                       name + " instead");
    }
    if (sign != 0 && (sign_at(c) || c == '*' || c == '/' || c == '^' || c == ';' || c == ')')) {
      const std::string op(1, static_cast<char>(sign));
      if (c == ';' || c == ')')
        refuse_at(k, "the operator " + quoted(op) + " has no term after it");
      refuse_at(k, "the operator " + quoted(std::string(1, static_cast<char>(c))) +
                       " follows the operator " + quoted(op));
    }
    k = refuse_bare_exponent_mark(k);
    // The divisor of a quotient, after its blanks and sign.
    if (src_.peek(k) == '/') {
      k = after_blanks(k + 1);
      if (sign_at(src_.peek(k))) k = after_blanks(k + 1);
      refuse_bare_exponent_mark(k);
    }
  }

  // The digits of a number from place k on, with its point and fraction,
  // refused when an exponent mark follows them with no digits after it
  // (blanks and a sign may stand between them); the place after the number.
  std::size_t refuse_bare_exponent_mark(std::size_t k) {
    const std::size_t first = k;
    bool digits = false;
    k = after_digits(k, digits, true);
    const int c = src_.peek(k);
    if (!digits || !exponent_mark_at(c)) return k;
    std::size_t e = after_blanks(k + 1);
    if (sign_at(src_.peek(e))) e = after_blanks(e + 1);
    if (digit_at(src_.peek(e))) return after_digits(e, digits, false);
    std::string number;
    for (std::size_t j = first; j < k && j - first < symbol_table::symbol_size; ++j)
      number += static_cast<char>(src_.peek(j));
    if (k - first > symbol_table::symbol_size) number += "...";
    const std::string mark(1, static_cast<char>(c));
    refuse_at(k, "the exponent mark " + quoted(mark) + " after the number " + quoted(number) +
                     " has no digits after it; write " + number + "*" + name_at(k) +
                     " for a product with an unknown, or " + number + mark + "0 for the number");
  }

  // The factors of a term up to the character where it ends; true when a
  // term follows as the factor polynomial.
  bool term_factors(term_state& t) {
    for (;;) {
      const char c = src_.current();
      if (is_blank(c)) {
        src_.next();
      } else if (c == '(') {
        // After no coefficient or a lone "-" the bracket belongs to the
        // polynomial level, which reads it with its operator; a factor read
        // after the "-" is dropped.
        if (!is_zero(t.cf) && !is_minus_one(t.cf)) throw parse_polynomial_exceptions::bad_bracket();
        t.cf = abstract_ring::zero<number>();
        return false;
      } else if (c == ')' || c == ';') {
        return false;
      } else if (c == '*') {
        src_.next();
        if (factor(t)) return true;
      } else if (c == '+' || c == '-') {
        if (is_zero(t.cf)) throw parse_polynomial_exceptions::illegal_character();
        return false;
      } else {
        if (is_zero(t.cf)) {
          t.cf = abstract_ring::one<number>();
        } else if (!is_minus_one(t.cf)) {
          throw parse_polynomial_exceptions::illegal_character();
        }
        if (factor(t)) return true;
      }
    }
  }

  // One factor at the character in hand: a name (its power added to t's
  // exponents) or a bracket (in fp). After a name, a "*" leads on: a sign
  // is refused (the term would end there, x*-y read as x - y), a digit
  // starts a term that becomes the factor polynomial (x*2*y), anything else
  // is the next factor, read in the same loop.
  factor_end read_factor(term_state& t, poly& fp) {
    for (;;) {
      src_.skip_blanks();
      if (src_.current() == '(') {
        fp = bracket();
        src_.next();
        return factor_end::polynomial;
      }
      const natural i = unknown();
      src_.skip_blanks();
      bool power = src_.current() == '^';
      if (!power && src_.current() != '*') {
        add_exponent(t, i, 1);
        return factor_end::exponents_only;
      }
      src_.next();
      if (!power && src_.current() == '*') {
        power = true;
        src_.next();
      }
      if (power) {
        add_exponent(t, i, src_.exponent());
        src_.skip_blanks();
        if (src_.current() != '*') return factor_end::exponents_only;
        src_.next();
      } else {
        add_exponent(t, i, 1);
      }
      src_.skip_blanks();
      const char c = src_.current();
      // x*-y would read as x - y.
      if (c == '+' || c == '-')
        throw misread_text(src_.place(), "the operator " + quoted(std::string(1, c)) +
                                             " follows the operator \"*\"");
      if (is_digit(c)) return factor_end::term;
    }
  }

  // The index of the unknown named at the character in hand.
  natural unknown() {
    if constexpr (requires { src_.unknown(n_); }) {
      return src_.unknown(n_);
    } else {
      return names_.index(n_, src_.name());
    }
  }

  Source& src_;
  natural n_;
  names_read names_;
  int depth_ = 0;
  // The buffers of the sums, two per bracket level (a deque, so that a new
  // level leaves those in use where they are), the scratch of their merges,
  // the exponents given back, and the scratch of a sum of exponents.
  std::deque<poly> buffers_;
  poly scratch_;
  std::vector<powers> spare_;
  powers sum_;
  std::int64_t slots_ = 0;  // the slots of the exponent vectors counted
};

// The polynomial at the character in hand of src, in n unknowns.
template <class Kind = ordinary_kind, class Source>
typename Kind::poly read_polynomial(Source& src, natural n) {
  reader<Source, Kind> r(src, n);
  return r.read();
}

}  // namespace quellix::generic_polynomial_grammar
