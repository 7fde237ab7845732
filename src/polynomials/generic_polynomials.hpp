#pragma once
// Polynomials over a coefficient ring T, stored sparsely as lists of terms.
//
// A term is a coefficient and an exponent vector (a link to a heap vector of
// naturals indexed 1..n; null means that every exponent is zero). A poly is a
// value that owns its term list: the terms stand in strictly decreasing
// graded lexicographic order, their exponent vectors are pairwise different
// (a null vector and an all-zero one count as different), no coefficient is
// zero, and the empty list is the zero polynomial. Copying a poly copies its
// terms deeply; destroying or clearing it returns its nodes to the pool of
// the term-list type.
//
// The term lists are instances of the list template; each instance module
// names its list by specialising term_list_site<T> with a where() that gives
// the list's full name (for example "STANDARD_COMPLEX_POLYNOMIALS.TERM_LIST").
// The ring is reached through abstract_ring only.
//
// Zero tests: add (and everything built on it) takes a coefficient for zero
// when it is zero in value, which for the hardware rings means that every
// part compares equal to 0.0 (a part that is not finite is simply not zero);
// create, "-"(t, p) and the term rewriting use the ring's equal against zero,
// which for the double rings raises constraint_error on a non-finite part.
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

#include "numbers/abstract_ring.hpp"
#include "numbers/generic_complex_numbers.hpp"
#include "vectors/generic_lists.hpp"
#include "vectors/standard_natural_vectors.hpp"

namespace quellix::generic_polynomials {

// An exponent vector; null means that all exponents are zero.
using degrees = standard_natural_vectors::link_to_vector;

template <class T>
struct term {
  T cf{};
  degrees dg;
};

// Specialised by each instance module: static where() naming its term list.
template <class T>
struct term_list_site;

template <class T>
using term_list = generic_lists::list<term<T>, term_list_site<T>>;
template <class T>
using term_list_overflow = generic_lists::overflow<term<T>, term_list_site<T>>;
template <class T>
using term_list_is_null = generic_lists::list_is_null<term<T>, term_list_site<T>>;

// The start of the minimum searches of minimal_degree and minimal_degrees.
inline constexpr integer max_int = 100000;

// ---------------------------------------------------------------------------
// Exponent vectors.

namespace detail {

inline std::int64_t total(const degrees& d) {
  std::int64_t s = 0;
  if (d)
    for (natural x : *d) s += x;
  return s;
}

// The walk of the order at equal sums: from d1's first index to its last, as
// long as d2 has the index; -1, 0 or +1.
inline int walk(const degrees& d1, const degrees& d2) {
  for (integer i = d1->first(); i <= d1->last() && i <= d2->last(); ++i) {
    const natural a = d1->unchecked(i), b = (*d2)(i);
    if (a != b) return a < b ? -1 : 1;
  }
  return 0;
}

}  // namespace detail

// d1 ranks above d2. A null d1 is above nothing; a null d2 is below every
// vector of positive sum. Vectors of unequal length whose common part agrees
// rank neither way.
inline bool ranks_above(const degrees& d1, const degrees& d2) {
  if (!d1) return false;
  const std::int64_t s1 = detail::total(d1), s2 = detail::total(d2);
  if (!d2) return s1 > 0;
  if (s1 != s2) return s1 > s2;
  return detail::walk(d1, d2) > 0;
}

// d1 ranks below d2, with the null rules mirrored.
inline bool ranks_below(const degrees& d1, const degrees& d2) {
  if (!d2) return false;
  const std::int64_t s1 = detail::total(d1), s2 = detail::total(d2);
  if (!d1) return s2 > 0;
  if (s1 != s2) return s1 < s2;
  return detail::walk(d1, d2) < 0;
}

// Call these operators with the module's name in scope: without it, a < b on
// two links would compare the pointers.
inline bool operator<(const degrees& d1, const degrees& d2) { return ranks_below(d1, d2); }
inline bool operator>(const degrees& d1, const degrees& d2) { return ranks_above(d1, d2); }

// Both null, or the same range and entries; a null vector differs from an
// all-zero one.
inline bool equal(const degrees& d1, const degrees& d2) {
  return standard_natural_vectors::equal(d1, d2);
}

inline void clear(degrees& d) { d.reset(); }

// ---------------------------------------------------------------------------
// Terms.

// t2 becomes a deep copy of t1.
template <class T>
void copy(const term<T>& t1, term<T>& t2) {
  if (&t1 == &t2) return;
  abstract_ring::clear(t2.cf);
  standard_natural_vectors::copy(t1.dg, t2.dg);
  abstract_ring::copy(t1.cf, t2.cf);
}

// The exponent vectors are equal, then the coefficients.
template <class T>
bool equal(const term<T>& t1, const term<T>& t2) {
  return equal(t1.dg, t2.dg) && abstract_ring::equal(t1.cf, t2.cf);
}

template <class T>
void clear(term<T>& t) {
  t.dg.reset();
  abstract_ring::clear(t.cf);
}

namespace detail {

template <class T>
term<T> deep_copy(const term<T>& t) {
  term<T> c;
  copy(t, c);
  return c;
}

// The zero test of add: zero in value, raising nothing.
template <class T>
bool zero_in_value(const T& c) {
  if constexpr (std::is_same_v<T, double>) {
    return c == 0.0;
  } else if constexpr (std::is_same_v<T, generic_complex_numbers::complex_number<double>>) {
    return c.re == 0.0 && c.im == 0.0;
  } else {
    return abstract_ring::equal(c, abstract_ring::zero<T>());
  }
}

// The zero test of create and of the term rewriting: the ring's equality.
template <class T>
bool ring_zero(const T& c) {
  return abstract_ring::equal(c, abstract_ring::zero<T>());
}

// New nodes holding deep copies of the terms of l, in order; on a failure
// the nodes made so far go back to the pool.
template <class T>
term_list<T> deep_copy_list(const term_list<T>& l) {
  term_list<T> first, last;
  try {
    for (term_list<T> t = l; !generic_lists::is_null(t); t = generic_lists::tail_of(t))
      generic_lists::append(first, last, deep_copy(generic_lists::head_of(t)));
  } catch (...) {
    generic_lists::clear(first);
    throw;
  }
  return first;
}

}  // namespace detail

// ---------------------------------------------------------------------------
// Polynomials.

template <class T>
class poly {
 public:
  using number = T;
  using terms_type = term_list<T>;

  // The zero polynomial.
  poly() = default;
  // Takes over the nodes of a term list as they are: nothing is checked,
  // ordered or merged (see shuffle).
  explicit poly(term_list<T> terms) : terms_(terms) {}

  poly(const poly& p) : terms_(detail::deep_copy_list(p.terms_)) {}
  poly(poly&& p) noexcept : terms_(std::exchange(p.terms_, term_list<T>{})) {}
  poly& operator=(const poly& p) {
    if (this != &p) {
      poly c(p);
      std::swap(terms_, c.terms_);
    }
    return *this;
  }
  poly& operator=(poly&& p) noexcept {
    if (this != &p) {
      release();
      terms_ = std::exchange(p.terms_, term_list<T>{});
    }
    return *this;
  }
  ~poly() { release(); }

  bool is_null() const { return generic_lists::is_null(terms_); }
  // The term list, to walk with is_null, head_of and tail_of; the nodes stay
  // the polynomial's.
  const term_list<T>& terms() const { return terms_; }
  // The term list itself, for the operations of the module.
  term_list<T>& list() { return terms_; }

  // Every node goes back to the pool (which drops the terms' exponent
  // vectors and coefficient storage); the polynomial becomes zero.
  void release() noexcept { generic_lists::clear(terms_); }

 private:
  term_list<T> terms_;
};

// Walks the terms of p from the leading term down: f(const term<T>&).
template <class T, class F>
void walk_terms(const poly<T>& p, F&& f) {
  for (term_list<T> t = p.terms(); !generic_lists::is_null(t); t = generic_lists::tail_of(t))
    f(generic_lists::head_of(t));
}

// ---------------------------------------------------------------------------
// Term lists.

// l2's nodes go to the pool; then l2 holds deep copies of l1's terms in order.
template <class T>
void copy(const term_list<T>& l1, term_list<T>& l2) {
  generic_lists::clear(l2);
  l2 = detail::deep_copy_list(l1);
}

template <class T>
bool equal(const term_list<T>& l1, const term_list<T>& l2) {
  term_list<T> a = l1, b = l2;
  for (; !generic_lists::is_null(a); a = generic_lists::tail_of(a), b = generic_lists::tail_of(b)) {
    if (generic_lists::is_null(b)) return false;
    if (!equal(generic_lists::head_of(a), generic_lists::head_of(b))) return false;
  }
  return generic_lists::is_null(b);
}

// Clears every term and gives the nodes to the pool; l becomes empty.
template <class T>
void clear(term_list<T>& l) {
  generic_lists::clear(l);
}

// A deep copy of t becomes the new last node; no order, merge or zero test.
template <class T>
void append_copy(term_list<T>& first, term_list<T>& last, const term<T>& t) {
  generic_lists::append(first, last, detail::deep_copy(t));
}

// ---------------------------------------------------------------------------
// Creation, copy, equality, release.

template <class T>
void copy(const poly<T>& p, poly<T>& q) {
  q = p;
}

template <class T>
bool equal(const poly<T>& p, const poly<T>& q) {
  return equal(p.terms(), q.terms());
}

template <class T>
void clear(poly<T>& p) {
  p.release();
}

// The constant n (null for 0); T must be named: create<T>(n).
template <class T>
poly<T> create(integer n) {
  poly<T> p;
  if (n != 0) generic_lists::construct(term<T>{abstract_ring::create<T>(n), nullptr}, p.list());
  return p;
}

// The constant a, null when a equals zero.
template <class T>
poly<T> create(const T& a) {
  poly<T> p;
  if (!detail::ring_zero(a)) {
    term<T> t;
    abstract_ring::copy(a, t.cf);
    generic_lists::construct(std::move(t), p.list());
  }
  return p;
}

// One deep copy of t, null when t's coefficient equals zero.
template <class T>
poly<T> create(const term<T>& t) {
  poly<T> p;
  if (!detail::ring_zero(t.cf)) generic_lists::construct(detail::deep_copy(t), p.list());
  return p;
}

// ---------------------------------------------------------------------------
// Queries.

template <class T>
integer number_of_unknowns(const poly<T>& p) {
  if (p.is_null()) return 0;
  const degrees& d = generic_lists::head_of(p.terms()).dg;
  return d ? static_cast<integer>(d->length()) : 0;
}

template <class T>
natural number_of_terms(const poly<T>& p) {
  return generic_lists::length_of(p.terms());
}

// The total degree: -1 for zero, else the leading term's.
template <class T>
integer degree(const poly<T>& p) {
  if (p.is_null()) return -1;
  const std::int64_t s = detail::total(generic_lists::head_of(p.terms()).dg);
  if (s > std::numeric_limits<integer>::max()) throw constraint_error("degree beyond the integers");
  return static_cast<integer>(s);
}

// The highest exponent of unknown i: -1 for zero.
template <class T>
integer degree(const poly<T>& p, integer i) {
  if (p.is_null()) return -1;
  integer r = 0;
  walk_terms(p, [&](const term<T>& t) {
    if (t.dg && (*t.dg)(i) > r) r = (*t.dg)(i);
  });
  return r;
}

template <class T>
integer maximal_degree(const poly<T>& p, integer i) {
  return degree(p, i);
}

// The lowest exponent of unknown i among the terms with an exponent vector.
template <class T>
integer minimal_degree(const poly<T>& p, integer i) {
  integer r = max_int;
  walk_terms(p, [&](const term<T>& t) {
    if (t.dg && (*t.dg)(i) < r) r = (*t.dg)(i);
  });
  return r;
}

namespace detail {

template <class T, class Better>
degrees extreme_degrees(const poly<T>& p, natural start, Better better) {
  standard_natural_vectors::vector r(1, number_of_unknowns(p));
  for (natural& x : r) x = start;
  walk_terms(p, [&](const term<T>& t) {
    if (!t.dg) return;
    for (integer j = t.dg->first(); j <= t.dg->last(); ++j)
      if (better(t.dg->unchecked(j), r(j))) r(j) = t.dg->unchecked(j);
  });
  return std::make_shared<standard_natural_vectors::vector>(std::move(r));
}

}  // namespace detail

// Entry j the highest exponent of unknown j, over 1..number_of_unknowns(p).
template <class T>
degrees maximal_degrees(const poly<T>& p) {
  return detail::extreme_degrees(p, 0, [](natural a, natural b) { return a > b; });
}

// Entry j the lowest exponent of unknown j among the terms that have an
// exponent vector, max_int where none has.
template <class T>
degrees minimal_degrees(const poly<T>& p) {
  return detail::extreme_degrees(p, max_int, [](natural a, natural b) { return a < b; });
}

// A copy of the coefficient of the monomial d, zero when p has none.
template <class T>
T coeff(const poly<T>& p, const degrees& d) {
  for (term_list<T> l = p.terms(); !generic_lists::is_null(l); l = generic_lists::tail_of(l)) {
    const term<T>& t = generic_lists::head_of(l);
    if (ranks_below(t.dg, d)) break;
    if (equal(t.dg, d)) {
      T c = abstract_ring::zero<T>();
      abstract_ring::copy(t.cf, c);
      return c;
    }
  }
  return abstract_ring::zero<T>();
}

// The leading term, sharing its exponent vector with p; for zero a term with
// coefficient zero and no exponent vector.
template <class T>
term<T> head(const poly<T>& p) {
  if (p.is_null()) return term<T>{abstract_ring::zero<T>(), nullptr};
  return generic_lists::head_of(p.terms());
}

// ---------------------------------------------------------------------------
// Adding terms.

namespace detail {

// Unlinks and releases the node after prev (cur), or the first node when
// prev is null.
template <class T>
void remove_after(poly<T>& p, term_list<T>* prev, term_list<T> cur) {
  term_list<T> rest;
  generic_lists::swap_tail(cur, rest);  // cur is now one node, rest the others
  if (prev == nullptr) {
    p.list() = rest;
  } else {
    generic_lists::swap_tail(*prev, rest);  // prev -> rest; rest is cur's node
  }
  generic_lists::clear(prev == nullptr ? cur : rest);
}

// Merges c into the term of node cur (equal exponent vectors).
template <class T>
void merge(poly<T>& p, term_list<T>* prev, term_list<T> cur, const term<T>& c) {
  term<T> h = generic_lists::head_of(cur);
  abstract_ring::add(h.cf, c.cf);
  if (zero_in_value(h.cf)) {
    remove_after(p, prev, cur);
  } else {
    generic_lists::set_head(cur, std::move(h));
  }
}

}  // namespace detail

// Inserts a copy of t in order, merging it with the term of an equal
// exponent vector; a zero coefficient changes nothing.
template <class T>
void add(poly<T>& p, const term<T>& t) {
  if (detail::zero_in_value(t.cf)) return;
  term<T> c = detail::deep_copy(t);
  term_list<T>& l = p.list();
  if (generic_lists::is_null(l) || ranks_above(c.dg, generic_lists::head_of(l).dg)) {
    generic_lists::construct(std::move(c), l);
    return;
  }
  if (equal(c.dg, generic_lists::head_of(l).dg)) {
    detail::merge<T>(p, nullptr, l, c);
    return;
  }
  term_list<T> prev = l;
  for (;;) {
    term_list<T> cur = generic_lists::tail_of(prev);
    if (generic_lists::is_null(cur) || ranks_above(c.dg, generic_lists::head_of(cur).dg)) {
      generic_lists::construct(std::move(c), cur);  // the new node leads to the old cur
      generic_lists::swap_tail(prev, cur);
      return;
    }
    if (equal(c.dg, generic_lists::head_of(cur).dg)) {
      detail::merge(p, &prev, cur, c);
      return;
    }
    prev = cur;
  }
}

template <class T>
void add(poly<T>& p, const poly<T>& q) {
  if (&p == &q) {
    const poly<T> c(q);
    add(p, c);
    return;
  }
  walk_terms(q, [&](const term<T>& t) { add(p, t); });
}

template <class T>
void sub(poly<T>& p, const term<T>& t) {
  term<T> m = detail::deep_copy(t);
  abstract_ring::min(m.cf);
  add(p, m);
}

template <class T>
void min(poly<T>& p);

template <class T>
void sub(poly<T>& p, const poly<T>& q) {
  poly<T> m(q);
  min(m);
  add(p, m);
}

// ---------------------------------------------------------------------------
// Rewriting.

// Walks the terms from the leading term down, f(const term<T>&, bool& go_on),
// stopping after the call that sets go_on to false. The terms are p's own.
template <class T, class F>
void for_each_term(const poly<T>& p, F&& f) {
  bool go_on = true;
  for (term_list<T> l = p.terms(); go_on && !generic_lists::is_null(l);
       l = generic_lists::tail_of(l))
    f(generic_lists::head_of(l), go_on);
}

// Rebuilds p from copies of its terms, each passed through f(term<T>&,
// bool& go_on) while go_on holds (afterwards copied unchanged); terms whose
// coefficient then equals zero are dropped, and the result is shuffled.
template <class T>
void shuffle(poly<T>& p);

template <class T, class F>
void transform_terms(poly<T>& p, F&& f) {
  if (p.is_null()) return;
  poly<T> r;
  term_list<T> last;
  bool go_on = true;
  walk_terms(p, [&](const term<T>& t) {
    term<T> c = detail::deep_copy(t);
    if (go_on) f(c, go_on);
    if (!detail::ring_zero(c.cf)) generic_lists::append(r.list(), last, std::move(c));
  });
  p = std::move(r);
  shuffle(p);
}

// p rebuilt by adding its terms one by one: sorted, merged, without zeros.
template <class T>
void shuffle(poly<T>& p) {
  poly<T> r;
  walk_terms(p, [&](const term<T>& t) { add(r, t); });
  p = std::move(r);
}

template <class T>
void min(poly<T>& p) {
  transform_terms(p, [](term<T>& t, bool&) { abstract_ring::min(t.cf); });
}

template <class T>
void mul(poly<T>& p, const std::type_identity_t<T>& a) {
  transform_terms(p, [&a](term<T>& t, bool&) { abstract_ring::mul(t.cf, a); });
}

// Exponent vectors added (null counts as zeros; present ones need equal
// ranges, else constraint_error), coefficients multiplied.
template <class T>
void mul(poly<T>& p, const term<T>& t) {
  const term<T> f = detail::deep_copy(t);
  transform_terms(p, [&f](term<T>& c, bool&) {
    standard_natural_vectors::add(c.dg, f.dg);
    abstract_ring::mul(c.cf, f.cf);
  });
}

template <class T>
void mul(poly<T>& p, const poly<T>& q) {
  if (q.is_null()) {
    clear(p);
    return;
  }
  poly<T> r;
  walk_terms(q, [&](const term<T>& t) {
    poly<T> s(p);
    mul(s, t);
    add(r, s);
  });
  p = std::move(r);
}

// p becomes its partial derivative with respect to unknown i.
template <class T>
void diff(poly<T>& p, integer i) {
  transform_terms(p, [i](term<T>& t, bool&) {
    const natural e = t.dg ? (*t.dg)(i) : 0;
    if (e == 0) {
      clear(t);
      t.cf = abstract_ring::zero<T>();
      return;
    }
    abstract_ring::mul(t.cf, abstract_ring::create<T>(e));
    (*t.dg)(i) = e - 1;
  });
}

// ---------------------------------------------------------------------------
// Operators: each copies the polynomial operand and works in place.

template <class T>
[[nodiscard]] poly<T> operator+(const poly<T>& p, const term<T>& t) {
  poly<T> r(p);
  add(r, t);
  return r;
}
template <class T>
[[nodiscard]] poly<T> operator+(const term<T>& t, const poly<T>& p) {
  return p + t;
}
template <class T>
[[nodiscard]] poly<T> operator+(const poly<T>& p) {
  return poly<T>(p);
}
template <class T>
[[nodiscard]] poly<T> operator+(const poly<T>& p, const poly<T>& q) {
  poly<T> r(p);
  add(r, q);
  return r;
}
template <class T>
[[nodiscard]] poly<T> operator-(const poly<T>& p, const term<T>& t) {
  poly<T> r(p);
  sub(r, t);
  return r;
}
template <class T>
[[nodiscard]] poly<T> operator-(const term<T>& t, const poly<T>& p) {
  poly<T> r;
  if (!detail::ring_zero(t.cf)) generic_lists::construct(detail::deep_copy(t), r.list());
  sub(r, p);
  return r;
}
template <class T>
[[nodiscard]] poly<T> operator-(const poly<T>& p) {
  poly<T> r(p);
  min(r);
  return r;
}
template <class T>
[[nodiscard]] poly<T> operator-(const poly<T>& p, const poly<T>& q) {
  poly<T> r(p);
  sub(r, q);
  return r;
}
template <class T>
[[nodiscard]] poly<T> operator*(const poly<T>& p, const std::type_identity_t<T>& a) {
  poly<T> r(p);
  mul(r, a);
  return r;
}
template <class T>
[[nodiscard]] poly<T> operator*(const std::type_identity_t<T>& a, const poly<T>& p) {
  return p * a;
}
template <class T>
[[nodiscard]] poly<T> operator*(const poly<T>& p, const term<T>& t) {
  poly<T> r(p);
  mul(r, t);
  return r;
}
template <class T>
[[nodiscard]] poly<T> operator*(const term<T>& t, const poly<T>& p) {
  return p * t;
}
template <class T>
[[nodiscard]] poly<T> operator*(const poly<T>& p, const poly<T>& q) {
  poly<T> r(p);
  mul(r, q);
  return r;
}
// The derivative as a new polynomial; diff on a modifiable p works in place.
template <class T>
[[nodiscard]] poly<T> diff(const poly<T>& p, integer i) {
  poly<T> r(p);
  diff(r, i);
  return r;
}

}  // namespace quellix::generic_polynomials
