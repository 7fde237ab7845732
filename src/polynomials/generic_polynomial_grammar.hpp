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
// and may offer shortcuts to the same results:
//   natural unknown(natural n);         check_symbol(n, name()), with the
//                                       illegal_character of no name
//   bool complex_in_bracket();          the "(" in hand opens "(a + b*i)"
//                                       or "(a - b*i)" (nothing is read)
//
// Names are looked up with symbol_table::check_symbol for n unknowns, so
// every new name is appended to the table (and stays there when the text
// later fails to parse). Every term's exponent vector has n entries.
//
// Memory follows the text. The exponent vectors stay dense (n entries,
// whatever the term names), which keeps evaluation a walk over an array;
// what bounds them is a budget: a reader counts the slots (n per vector) of
// every exponent vector it makes, before it makes it, and raises
// reading_limits::beyond_exponent_slots when the count would pass
// reading_limits::max_exponent_slots. Vectors that a sum merges away or a
// zero term drops are given back and serve again uncounted, so the count
// follows what the text holds, not how long it is: x + x + ... + x costs a
// few vectors however many terms it has. A long sum is merged whenever its
// pending terms reach four times those already merged (and at least a
// thousand wait, fewer in many unknowns): a sum of distinct terms is then
// walked about 4/3 times in all, as fast as one merge at the end.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "numbers/abstract_ring.hpp"
#include "numbers/errors.hpp"
#include "numbers/parse_polynomial_exceptions.hpp"
#include "numbers/reading_limits.hpp"
#include "numbers/standard_complex_numbers.hpp"
#include "numbers/standard_parse_numbers.hpp"
#include "numbers/symbol_table.hpp"
#include "polynomials/standard_complex_polynomials.hpp"

namespace quellix::generic_polynomial_grammar {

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
// A sum or a product of finite coefficients whose value overflows is an
// infinite number, as a coefficient that overflows is.
template <class T>
void check_sum(const T& c) {
  if (!abstract_ring::number_traits<T>::is_finite(c))
    throw standard_parse_numbers::infinite_number();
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
//   static bool above(dg, dg);       the term order
//   static bool same(dg, dg);        equal exponent vectors
//   static void add_exponent(exponents& d, natural i, int64 e);
//   static void mul(poly&, const poly&); static void min(poly&);
//   static void walk_terms(const poly&, f);
// The coefficients are those of the terms' cf. The ordinary polynomials
// have natural exponents: a sum below 0 or beyond the naturals is no
// exponent; natural_kind<T> gives them over the coefficient ring T.
template <class T>
struct natural_kind {
  using poly = generic_polynomials::poly<T>;
  using term = generic_polynomials::term<T>;
  using term_list = generic_polynomials::term_list<T>;
  using exponents = standard_natural_vectors::vector;
  static bool above(const standard_complex_polynomials::degrees& a,
                    const standard_complex_polynomials::degrees& b) {
    return standard_complex_polynomials::ranks_above(a, b);
  }
  static bool same(const standard_complex_polynomials::degrees& a,
                   const standard_complex_polynomials::degrees& b) {
    return standard_complex_polynomials::equal(a, b);
  }
  static void add_exponent(exponents& d, natural i, std::int64_t e) {
    const std::int64_t sum = std::int64_t{d(i)} + e;
    if (sum < 0 || sum > INT32_MAX) throw parse_polynomial_exceptions::illegal_character();
    d(i) = static_cast<natural>(sum);
  }
  static void mul(poly& p, const poly& q) { generic_polynomials::mul(p, q); }
  static void min(poly& p) { generic_polynomials::min(p); }
  template <class F>
  static void walk_terms(const poly& p, F&& f) {
    generic_polynomials::walk_terms(p, f);
  }
};
using ordinary_kind = natural_kind<complex_number>;

// The polynomials that the grammar builds own their terms alone (no
// exponent vector is shared with another polynomial), so that a term can
// change hands, and a product of two one-term polynomials be formed in
// place, without copies.
namespace owned {

template <class Poly>
bool single(const Poly& p) {
  return !p.is_null() && generic_lists::is_null(generic_lists::tail_of(p.terms()));
}

// The terms of p moved to the end of into; p becomes zero.
template <class Poly, class Term>
void take(Poly&& p, std::vector<Term>& into) {
  for (const auto& t : terms(p)) into.push_back(t);
  generic_polynomials::clear(p);
}

// The one-term polynomial that takes t over as it is (no copy, no test).
template <class Poly, class Term>
Poly of_term(Term&& t) {
  typename Poly::terms_type l;
  generic_lists::construct(std::move(t), l);
  return Poly(l);
}

}  // namespace owned

// A sum of many terms, as a long polynomial is: the terms are kept as they
// come and merged once, sorted, when the sum is needed. The result is the
// one that adding them one by one in order gives (coefficients of one
// monomial summed in the order they came, a term dropped while its sum is
// zero), without walking the list for every term. Terms that come in the
// order of the polynomials are not sorted again. The sum keeps its terms in
// a buffer that the reader lends it (empty when lent, empty when given
// back), and merges in the reader's scratch vector.
template <class Kind>
class term_sum {
  using poly = typename Kind::poly;
  using term = typename Kind::term;
  using number = decltype(term::cf);
  using link = decltype(term::dg);

 public:
  // A merge waits for at least 1024 pending terms, or for fewer in many
  // unknowns: as many as hold 2^16 exponents, and at least one.
  term_sum(std::vector<term>& pending, std::vector<term>& scratch, std::vector<link>& spare,
           natural n)
      : least_pending_(std::clamp<std::size_t>(
            (std::size_t{1} << 16) / static_cast<std::size_t>(std::max<natural>(n, 1)), 1, 1024)),
        pending_(pending),
        scratch_(scratch),
        spare_(spare) {}
  term_sum(const term_sum&) = delete;
  term_sum& operator=(const term_sum&) = delete;
  ~term_sum() { pending_.clear(); }

  void assign(poly&& p) {
    value_ = std::move(p);
    pending_.clear();
    merged_ = 0;
  }
  // p holds its terms in the order of the polynomials, merged, without
  // zeros, as every polynomial of the grammar does. Merging the pending
  // terms early gives the sums that one merge at the end gives: those of a
  // monomial are added in the order they came either way.
  void add(poly&& p) {
    if (value_.is_null() && pending_.empty()) {
      value_ = std::move(p);
    } else {
      owned::take(std::move(p), pending_);
      if (pending_.size() >= std::max(least_pending_, 4 * merged_)) merge();
    }
  }
  poly& value() {
    if (!pending_.empty()) merge();
    return value_;
  }

 private:
  void merge() {
    std::vector<term>& all = scratch_;
    all.clear();
    owned::take(std::move(value_), all);
    for (term& t : pending_) all.push_back(std::move(t));
    pending_.clear();
    const auto above = [](const term& a, const term& b) { return Kind::above(a.dg, b.dg); };
    if (!std::is_sorted(all.begin(), all.end(), above))
      std::stable_sort(all.begin(), all.end(), above);
    typename Kind::term_list first, last;
    std::size_t count = 0;
    for (std::size_t k = 0; k < all.size();) {
      bool present = false;
      number sum = abstract_ring::zero<number>();
      std::size_t j = k;
      for (; j < all.size() && Kind::same(all[j].dg, all[k].dg); ++j) {
        if (j > k) give_back(std::move(all[j].dg));
        if (is_zero(all[j].cf)) continue;
        if (present) {
          abstract_ring::add(sum, all[j].cf);
          check_sum(sum);
          present = !is_zero(sum);
        } else {
          abstract_ring::copy(all[j].cf, sum);
          present = true;
        }
      }
      if (present) {
        generic_lists::append(first, last, term{std::move(sum), std::move(all[k].dg)});
        ++count;
      } else {
        give_back(std::move(all[k].dg));
      }
      k = j;
    }
    all.clear();
    value_ = poly(first);
    merged_ = count;
  }

  void give_back(link&& d) {
    if (d && d.use_count() == 1) spare_.push_back(std::move(d));
  }

  poly value_;
  std::size_t least_pending_;
  std::size_t merged_ = 0;  // the terms of value_ after the last merge
  std::vector<term>& pending_;
  std::vector<term>& scratch_;
  std::vector<link>& spare_;
};

// The deepest nesting of brackets a reader follows. Brackets are the only
// construct read by recursion (sums, products and the terms that follow a
// "*" and a digit are read by loops), so this bounds the stack a reading
// takes whatever the text is.
inline constexpr int max_bracket_depth = 256;

template <class Source, class Kind = ordinary_kind>
class reader {
  using poly = typename Kind::poly;
  using term = typename Kind::term;
  using exponents = typename Kind::exponents;
  using number = decltype(term::cf);
  using part = decltype(number::re);
  using link = decltype(term::dg);

 public:
  reader(Source& src, natural n) : src_(src), n_(n) {}

  // A polynomial from the character in hand up to its ")" or ";", which
  // stays in hand.
  poly polynomial() {
    src_.skip_blanks();
    char pending = src_.current() == '-' ? '-' : '+';
    // The completed part, and the running sum of the terms after the last
    // bracket of this level.
    term_sum<Kind> done(buffer(0), scratch_, spare_, n_), running(buffer(1), scratch_, spare_, n_);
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
          if (pending == '-') Kind::min(inner);
          running.assign(std::move(inner));
        }
        src_.next();
      } else if (c == ')' || c == ';') {
        done.add(std::move(running.value()));
        return std::move(done.value());
      } else if (c == '*') {
        if (running.value().is_null()) throw parse_polynomial_exceptions::illegal_character();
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

 private:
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
    if (!is_zero(sum)) p = owned::of_term<poly>(term{std::move(sum), new_exponents()});
    return p;
  }

  // Buffer k (0 or 1) of the sums of the current bracket level.
  std::vector<term>& buffer(int k) {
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

  // Exponent vectors of n zeros, taken from those given back when there are.
  link new_exponents() {
    if (spare_.empty()) {
      count_slots(1);
      return std::make_shared<exponents>(1, n_);
    }
    link d = std::move(spare_.back());
    spare_.pop_back();
    for (auto& e : *d) e = 0;
    return d;
  }
  void give_back(link&& d) {
    if (d && d.use_count() == 1) spare_.push_back(std::move(d));
  }
  // A polynomial that is not needed: its exponent vector serves again.
  void recycle(poly&& p) {
    if (!owned::single(p)) return generic_polynomials::clear(p);
    term t = generic_lists::head_of(p.terms());
    generic_polynomials::clear(p);
    give_back(std::move(t.dg));
  }

  // The one-term polynomial of t, zero when t's coefficient is.
  poly monomial(term&& t) {
    poly p;
    if (is_zero(t.cf)) {
      give_back(std::move(t.dg));
    } else {
      p = owned::of_term<poly>(std::move(t));
    }
    return p;
  }

  // p := p*q. The product of two one-term polynomials is formed in place,
  // as the polynomial product forms it: the exponents of q's term added to
  // those of p's, p's coefficient multiplied by q's, the term dropped when
  // the product is zero.
  void multiply(poly& p, poly&& q) {
    if (!owned::single(p) || !owned::single(q)) {
      // The factors' coefficients are finite, so the product's arithmetic
      // meets a number that is not finite only where a coefficient of the
      // product overflowed.
      // The product forms every product of two terms before it merges them.
      count_slots(static_cast<std::int64_t>(generic_polynomials::number_of_terms(p)) *
                  static_cast<std::int64_t>(generic_polynomials::number_of_terms(q)));
      try {
        Kind::mul(p, q);
      } catch (const constraint_error&) {
        throw standard_parse_numbers::infinite_number();
      }
      Kind::walk_terms(p, [](const term& t) { check_sum(t.cf); });
      return;
    }
    term c = generic_lists::head_of(p.terms());
    term f = generic_lists::head_of(q.terms());
    generic_polynomials::clear(q);
    // c's exponent vector is p's own: the node and c hold it.
    if (c.dg.use_count() > 2) {
      count_slots(1);
      c.dg = std::make_shared<exponents>(*c.dg);
    }
    generic_vectors::add(c.dg, f.dg);
    abstract_ring::mul(c.cf, f.cf);
    check_sum(c.cf);
    give_back(std::move(f.dg));
    if (abstract_ring::equals_zero(c.cf)) {
      generic_polynomials::clear(p);
      give_back(std::move(c.dg));
    } else {
      generic_polynomials::clear(p);
      p = owned::of_term<poly>(std::move(c));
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
  // factor) and the product of its factor polynomials so far.
  struct term_state {
    number cf;
    link d;
    factor_product product;
  };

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
      if (!t.d && !is_zero(t.cf)) t.d = new_exponents();
      poly r = monomial(term{std::move(t.cf), std::move(t.d)});
      if (t.product.present) multiply(r, std::move(t.product.value));
      if (waiting.empty()) return r;
      t = std::move(waiting.back());
      waiting.pop_back();
      merge(t.product, std::move(r));
      // The inner term ended at the character where this one goes on.
      inner = term_factors(t);
    }
  }

  static term_state new_term() { return term_state{abstract_ring::zero<number>(), nullptr, {}}; }

  // One factor of t at the character in hand; true when a term follows.
  bool factor(term_state& t) {
    if (!t.d) t.d = new_exponents();
    poly fp;
    switch (read_factor(*t.d, fp)) {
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

  // One factor at the character in hand: a name (its power added to d) or
  // a bracket (in fp). After a name, a "*" leads on: a sign ends the term
  // (x*-y is x - y), a digit starts a term that becomes the factor
  // polynomial (x*2*y), anything else is the next factor, read in the same
  // loop.
  factor_end read_factor(exponents& d, poly& fp) {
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
        Kind::add_exponent(d, i, 1);
        return factor_end::exponents_only;
      }
      src_.next();
      if (!power && src_.current() == '*') {
        power = true;
        src_.next();
      }
      if (power) {
        Kind::add_exponent(d, i, src_.exponent());
        src_.skip_blanks();
        if (src_.current() != '*') return factor_end::exponents_only;
        src_.next();
      } else {
        Kind::add_exponent(d, i, 1);
      }
      src_.skip_blanks();
      const char c = src_.current();
      if (c == '+' || c == '-') return factor_end::exponents_only;
      if (is_digit(c)) return factor_end::term;
    }
  }

  // The index of the unknown named at the character in hand.
  natural unknown() {
    if constexpr (requires { src_.unknown(n_); }) {
      return src_.unknown(n_);
    } else {
      const symbol_table::symbol sb = src_.name();
      // No character of a name stood there: the one in hand cannot start a
      // factor.
      if (sb(1) == ' ') throw parse_polynomial_exceptions::illegal_character();
      return symbol_table::check_symbol(n_, sb);
    }
  }

  Source& src_;
  natural n_;
  int depth_ = 0;
  // The buffers of the sums, two per bracket level (a deque, so that a new
  // level leaves those in use where they are), the scratch vector of their
  // merges, and exponent vectors given back.
  std::deque<std::vector<term>> buffers_;
  std::vector<term> scratch_;
  std::vector<link> spare_;
  std::int64_t slots_ = 0;  // the slots of the exponent vectors made
};

// The polynomial at the character in hand of src, in n unknowns.
template <class Kind = ordinary_kind, class Source>
typename Kind::poly read_polynomial(Source& src, natural n) {
  reader<Source, Kind> r(src, n);
  return r.polynomial();
}

}  // namespace quellix::generic_polynomial_grammar
