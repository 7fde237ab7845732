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
// The term lists are instances of the list template made here; each instance
// module names its list by deriving term_list_site<T> from
// term_list_made_at<its own site>, so that the messages of the list read
// "... instantiated at generic_polynomials:16 instantiated at <module>:<line>".
// The ring is reached through abstract_ring only.
//
// The templates take the exponent-vector type D as a second parameter, the
// natural vectors by default. exponent_traits<D> gives what depends on it:
// the term order and the start of the search for the largest exponent. The
// Laurent polynomials instantiate the same templates over integer vectors
// (generic_laurent_polynomials).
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

template <class T, class D = degrees>
struct term {
  T cf{};
  D dg;
};

// Specialised by each instance module: static where() naming its term list.
template <class T, class D = degrees>
struct term_list_site;
// The site of a term list made here for the instance module that Outer names.
template <class Outer>
using term_list_made_at = generic_lists::made_at<"generic_polynomials", 16, Outer>;

template <class T, class D = degrees>
using term_list = generic_lists::list<term<T, D>, term_list_site<T, D>>;
template <class T, class D = degrees>
using term_list_overflow = generic_lists::overflow<term<T, D>, term_list_site<T, D>>;
template <class T, class D = degrees>
using term_list_is_null = generic_lists::list_is_null<term<T, D>, term_list_site<T, D>>;

// The start of the minimum searches of minimal_degree and minimal_degrees.
inline constexpr integer max_int = 100000;

// What the templates need to know of an exponent-vector type D:
//   static bool above(const D&, const D&), below(...)  the term order;
//   static constexpr integer lowest        the start of a maximum search;
//   static constexpr integer highest_of_zero  maximal_degree of zero;
//   static constexpr bool signed_exponents   whether exponents may be negative;
//   static constexpr bool early_leaf         whether a nested Horner form may
//                                            end in a leaf above level n.
template <class D>
struct exponent_traits;

// ---------------------------------------------------------------------------
// Exponent vectors.

namespace detail {

// The entry sum in 64 bits; 0 for a null vector.
template <class D>
std::int64_t total(const D& d) {
  std::int64_t s = 0;
  if (d)
    for (integer x : *d) s += x;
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

template <>
struct exponent_traits<degrees> {
  static bool above(const degrees& d1, const degrees& d2) { return ranks_above(d1, d2); }
  static bool below(const degrees& d1, const degrees& d2) { return ranks_below(d1, d2); }
  static constexpr integer lowest = 0;
  static constexpr integer highest_of_zero = -1;
  static constexpr bool signed_exponents = false;
  static constexpr bool early_leaf = true;
};

namespace detail {

template <class D>
bool above(const D& d1, const D& d2) {
  return exponent_traits<D>::above(d1, d2);
}
template <class D>
bool below(const D& d1, const D& d2) {
  return exponent_traits<D>::below(d1, d2);
}
template <class D>
bool same(const D& d1, const D& d2) {
  return generic_vectors::equal(d1, d2);
}

}  // namespace detail

// ---------------------------------------------------------------------------
// Terms.

// t2 becomes a deep copy of t1.
template <class T, class D>
void copy(const term<T, D>& t1, term<T, D>& t2) {
  if (&t1 == &t2) return;
  abstract_ring::clear(t2.cf);
  generic_vectors::copy(t1.dg, t2.dg);
  abstract_ring::copy(t1.cf, t2.cf);
}

// The exponent vectors are equal, then the coefficients.
template <class T, class D>
bool equal(const term<T, D>& t1, const term<T, D>& t2) {
  return detail::same(t1.dg, t2.dg) && abstract_ring::equal(t1.cf, t2.cf);
}

template <class T, class D>
void clear(term<T, D>& t) {
  t.dg.reset();
  abstract_ring::clear(t.cf);
}

namespace detail {

template <class T, class D>
term<T, D> deep_copy(const term<T, D>& t) {
  term<T, D> c;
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
template <class T, class D>
term_list<T, D> deep_copy_list(const term_list<T, D>& l) {
  term_list<T, D> first, last;
  try {
    for (term_list<T, D> t = l; !generic_lists::is_null(t); t = generic_lists::tail_of(t))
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

template <class T, class D = degrees>
class poly {
 public:
  using number = T;
  using terms_type = term_list<T, D>;

  // The zero polynomial.
  poly() = default;
  // Takes over the nodes of a term list as they are: nothing is checked,
  // ordered or merged (see shuffle).
  explicit poly(term_list<T, D> terms) : terms_(terms) {}

  poly(const poly& p) : terms_(detail::deep_copy_list(p.terms_)) {}
  poly(poly&& p) noexcept : terms_(std::exchange(p.terms_, term_list<T, D>{})) {}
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
      terms_ = std::exchange(p.terms_, term_list<T, D>{});
    }
    return *this;
  }
  ~poly() { release(); }

  bool is_null() const { return generic_lists::is_null(terms_); }
  // The term list, to walk with is_null, head_of and tail_of; the nodes stay
  // the polynomial's.
  const term_list<T, D>& terms() const { return terms_; }
  // The term list itself, for the operations of the module.
  term_list<T, D>& list() { return terms_; }

  // Every node goes back to the pool (which drops the terms' exponent
  // vectors and coefficient storage); the polynomial becomes zero.
  void release() noexcept { generic_lists::clear(terms_); }

 private:
  term_list<T, D> terms_;
};

// Walks the terms of p from the leading term down: f(const term<T, D>&).
template <class T, class D, class F>
void walk_terms(const poly<T, D>& p, F&& f) {
  for (term_list<T, D> t = p.terms(); !generic_lists::is_null(t); t = generic_lists::tail_of(t))
    f(generic_lists::head_of(t));
}

// ---------------------------------------------------------------------------
// Term lists.

// l2's nodes go to the pool; then l2 holds deep copies of l1's terms in order.
template <class T, class D>
void copy(const term_list<T, D>& l1, term_list<T, D>& l2) {
  generic_lists::clear(l2);
  l2 = detail::deep_copy_list(l1);
}

template <class T, class D>
bool equal(const term_list<T, D>& l1, const term_list<T, D>& l2) {
  term_list<T, D> a = l1, b = l2;
  for (; !generic_lists::is_null(a); a = generic_lists::tail_of(a), b = generic_lists::tail_of(b)) {
    if (generic_lists::is_null(b)) return false;
    if (!equal(generic_lists::head_of(a), generic_lists::head_of(b))) return false;
  }
  return generic_lists::is_null(b);
}

// Clears every term and gives the nodes to the pool; l becomes empty.
template <class T, class D>
void clear(term_list<T, D>& l) {
  generic_lists::clear(l);
}

// A deep copy of t becomes the new last node; no order, merge or zero test.
template <class T, class D>
void append_copy(term_list<T, D>& first, term_list<T, D>& last, const term<T, D>& t) {
  generic_lists::append(first, last, detail::deep_copy(t));
}

// ---------------------------------------------------------------------------
// Creation, copy, equality, release.

template <class T, class D>
void copy(const poly<T, D>& p, poly<T, D>& q) {
  q = p;
}

template <class T, class D>
bool equal(const poly<T, D>& p, const poly<T, D>& q) {
  return equal(p.terms(), q.terms());
}

template <class T, class D>
void clear(poly<T, D>& p) {
  p.release();
}

// The constant n (null for 0); T must be named: create<T>(n).
template <class T, class D = degrees>
poly<T, D> create(integer n) {
  poly<T, D> p;
  if (n != 0) generic_lists::construct(term<T, D>{abstract_ring::create<T>(n), nullptr}, p.list());
  return p;
}

// The constant a, null when a equals zero.
template <class T, class D = degrees>
poly<T, D> create(const T& a) {
  poly<T, D> p;
  if (!detail::ring_zero(a)) {
    term<T, D> t;
    abstract_ring::copy(a, t.cf);
    generic_lists::construct(std::move(t), p.list());
  }
  return p;
}

// One deep copy of t, null when t's coefficient equals zero.
template <class T, class D>
poly<T, D> create(const term<T, D>& t) {
  poly<T, D> p;
  if (!detail::ring_zero(t.cf)) generic_lists::construct(detail::deep_copy(t), p.list());
  return p;
}

// ---------------------------------------------------------------------------
// Queries.

template <class T, class D>
integer number_of_unknowns(const poly<T, D>& p) {
  if (p.is_null()) return 0;
  const D& d = generic_lists::head_of(p.terms()).dg;
  return d ? static_cast<integer>(d->length()) : 0;
}

template <class T, class D>
natural number_of_terms(const poly<T, D>& p) {
  return generic_lists::length_of(p.terms());
}

// The total degree: -1 for zero, else the leading term's.
template <class T, class D>
integer degree(const poly<T, D>& p) {
  if (p.is_null()) return -1;
  const std::int64_t s = detail::total(generic_lists::head_of(p.terms()).dg);
  if (s > std::numeric_limits<integer>::max() || s < std::numeric_limits<integer>::min())
    throw constraint_error("degree beyond the integers");
  return static_cast<integer>(s);
}

// The highest exponent of unknown i among the terms with an exponent
// vector, searched from exponent_traits<D>::lowest; for zero
// exponent_traits<D>::highest_of_zero (-1 for natural exponents).
template <class T, class D>
integer maximal_degree(const poly<T, D>& p, integer i) {
  if (p.is_null()) return exponent_traits<D>::highest_of_zero;
  integer r = exponent_traits<D>::lowest;
  walk_terms(p, [&](const term<T, D>& t) {
    if (t.dg && (*t.dg)(i) > r) r = (*t.dg)(i);
  });
  return r;
}

template <class T, class D>
integer degree(const poly<T, D>& p, integer i) {
  return maximal_degree(p, i);
}

// The lowest exponent of unknown i among the terms with an exponent vector.
template <class T, class D>
integer minimal_degree(const poly<T, D>& p, integer i) {
  integer r = max_int;
  walk_terms(p, [&](const term<T, D>& t) {
    if (t.dg && (*t.dg)(i) < r) r = (*t.dg)(i);
  });
  return r;
}

namespace detail {

template <class T, class D, class Better>
D extreme_degrees(const poly<T, D>& p, integer start, Better better) {
  using vector_type = typename D::element_type;
  vector_type r(1, number_of_unknowns(p));
  for (auto& x : r) x = start;
  walk_terms(p, [&](const term<T, D>& t) {
    if (!t.dg) return;
    for (integer j = t.dg->first(); j <= t.dg->last(); ++j)
      if (better(t.dg->unchecked(j), r(j))) r(j) = t.dg->unchecked(j);
  });
  return std::make_shared<vector_type>(std::move(r));
}

}  // namespace detail

// Entry j the highest exponent of unknown j, over 1..number_of_unknowns(p),
// searched from exponent_traits<D>::lowest.
template <class T, class D>
D maximal_degrees(const poly<T, D>& p) {
  return detail::extreme_degrees(p, exponent_traits<D>::lowest,
                                 [](integer a, integer b) { return a > b; });
}

// Entry j the lowest exponent of unknown j among the terms that have an
// exponent vector, max_int where none has.
template <class T, class D>
D minimal_degrees(const poly<T, D>& p) {
  return detail::extreme_degrees(p, max_int, [](integer a, integer b) { return a < b; });
}

// A copy of the coefficient of the monomial d, zero when p has none.
template <class T, class D>
T coeff(const poly<T, D>& p, const std::type_identity_t<D>& d) {
  for (term_list<T, D> l = p.terms(); !generic_lists::is_null(l); l = generic_lists::tail_of(l)) {
    const term<T, D>& t = generic_lists::head_of(l);
    if (detail::below(t.dg, d)) break;
    if (detail::same(t.dg, d)) {
      T c = abstract_ring::zero<T>();
      abstract_ring::copy(t.cf, c);
      return c;
    }
  }
  return abstract_ring::zero<T>();
}

// The leading term, sharing its exponent vector with p; for zero a term with
// coefficient zero and no exponent vector.
template <class T, class D>
term<T, D> head(const poly<T, D>& p) {
  if (p.is_null()) return term<T, D>{abstract_ring::zero<T>(), nullptr};
  return generic_lists::head_of(p.terms());
}

// ---------------------------------------------------------------------------
// Adding terms.

namespace detail {

// Unlinks and releases the node after prev (cur), or the first node when
// prev is null.
template <class T, class D>
void remove_after(poly<T, D>& p, term_list<T, D>* prev, term_list<T, D> cur) {
  term_list<T, D> rest;
  generic_lists::swap_tail(cur, rest);  // cur is now one node, rest the others
  if (prev == nullptr) {
    p.list() = rest;
  } else {
    generic_lists::swap_tail(*prev, rest);  // prev -> rest; rest is cur's node
  }
  generic_lists::clear(prev == nullptr ? cur : rest);
}

// Merges c into the term of node cur (equal exponent vectors).
template <class T, class D>
void merge(poly<T, D>& p, term_list<T, D>* prev, term_list<T, D> cur, const term<T, D>& c) {
  term<T, D> h = generic_lists::head_of(cur);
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
template <class T, class D>
void add(poly<T, D>& p, const term<T, D>& t) {
  if (detail::zero_in_value(t.cf)) return;
  term<T, D> c = detail::deep_copy(t);
  term_list<T, D>& l = p.list();
  if (generic_lists::is_null(l) || detail::above(c.dg, generic_lists::head_of(l).dg)) {
    generic_lists::construct(std::move(c), l);
    return;
  }
  if (detail::same(c.dg, generic_lists::head_of(l).dg)) {
    detail::merge<T, D>(p, nullptr, l, c);
    return;
  }
  term_list<T, D> prev = l;
  for (;;) {
    term_list<T, D> cur = generic_lists::tail_of(prev);
    if (generic_lists::is_null(cur) || detail::above(c.dg, generic_lists::head_of(cur).dg)) {
      generic_lists::construct(std::move(c), cur);  // the new node leads to the old cur
      generic_lists::swap_tail(prev, cur);
      return;
    }
    if (detail::same(c.dg, generic_lists::head_of(cur).dg)) {
      detail::merge(p, &prev, cur, c);
      return;
    }
    prev = cur;
  }
}

template <class T, class D>
void add(poly<T, D>& p, const poly<T, D>& q) {
  if (&p == &q) {
    const poly<T, D> c(q);
    add(p, c);
    return;
  }
  walk_terms(q, [&](const term<T, D>& t) { add(p, t); });
}

template <class T, class D>
void sub(poly<T, D>& p, const term<T, D>& t) {
  term<T, D> m = detail::deep_copy(t);
  abstract_ring::min(m.cf);
  add(p, m);
}

template <class T, class D>
void min(poly<T, D>& p);

template <class T, class D>
void sub(poly<T, D>& p, const poly<T, D>& q) {
  poly<T, D> m(q);
  min(m);
  add(p, m);
}

// ---------------------------------------------------------------------------
// Rewriting.

// Walks the terms from the leading term down, f(const term<T, D>&, bool& go_on),
// stopping after the call that sets go_on to false. The terms are p's own.
template <class T, class D, class F>
void for_each_term(const poly<T, D>& p, F&& f) {
  bool go_on = true;
  for (term_list<T, D> l = p.terms(); go_on && !generic_lists::is_null(l);
       l = generic_lists::tail_of(l))
    f(generic_lists::head_of(l), go_on);
}

// Rebuilds p from copies of its terms, each passed through f(term<T, D>&,
// bool& go_on) while go_on holds (afterwards copied unchanged); terms whose
// coefficient then equals zero are dropped, and the result is shuffled.
template <class T, class D>
void shuffle(poly<T, D>& p);

template <class T, class D, class F>
void transform_terms(poly<T, D>& p, F&& f) {
  if (p.is_null()) return;
  poly<T, D> r;
  term_list<T, D> last;
  bool go_on = true;
  walk_terms(p, [&](const term<T, D>& t) {
    term<T, D> c = detail::deep_copy(t);
    if (go_on) f(c, go_on);
    if (!detail::ring_zero(c.cf)) generic_lists::append(r.list(), last, std::move(c));
  });
  p = std::move(r);
  shuffle(p);
}

// p rebuilt by adding its terms one by one: sorted, merged, without zeros.
template <class T, class D>
void shuffle(poly<T, D>& p) {
  poly<T, D> r;
  walk_terms(p, [&](const term<T, D>& t) { add(r, t); });
  p = std::move(r);
}

template <class T, class D>
void min(poly<T, D>& p) {
  transform_terms(p, [](term<T, D>& t, bool&) { abstract_ring::min(t.cf); });
}

template <class T, class D>
void mul(poly<T, D>& p, const std::type_identity_t<T>& a) {
  transform_terms(p, [&a](term<T, D>& t, bool&) { abstract_ring::mul(t.cf, a); });
}

// Exponent vectors added (null counts as zeros; present ones need equal
// ranges, else constraint_error), coefficients multiplied.
template <class T, class D>
void mul(poly<T, D>& p, const term<T, D>& t) {
  const term<T, D> f = detail::deep_copy(t);
  transform_terms(p, [&f](term<T, D>& c, bool&) {
    generic_vectors::add(c.dg, f.dg);
    abstract_ring::mul(c.cf, f.cf);
  });
}

template <class T, class D>
void mul(poly<T, D>& p, const poly<T, D>& q) {
  if (q.is_null()) {
    clear(p);
    return;
  }
  poly<T, D> r;
  walk_terms(q, [&](const term<T, D>& t) {
    poly<T, D> s(p);
    mul(s, t);
    add(r, s);
  });
  p = std::move(r);
}

// p becomes its partial derivative with respect to unknown i: a term with
// exponent e != 0 (of either sign) gets the coefficient e*c and the exponent
// e - 1; a term without unknown i (or without exponent vector) is dropped.
template <class T, class D>
void diff(poly<T, D>& p, integer i) {
  transform_terms(p, [i](term<T, D>& t, bool&) {
    const integer e = t.dg ? (*t.dg)(i) : 0;
    if (e == 0) {
      clear(t);
      t.cf = abstract_ring::zero<T>();
      return;
    }
    abstract_ring::mul(t.cf, abstract_ring::create<T>(e));
    (*t.dg)(i) = standard_integer_numbers::minus(e, 1);
  });
}

// ---------------------------------------------------------------------------
// Operators: each copies the polynomial operand and works in place.

template <class T, class D>
[[nodiscard]] poly<T, D> operator+(const poly<T, D>& p, const term<T, D>& t) {
  poly<T, D> r(p);
  add(r, t);
  return r;
}
template <class T, class D>
[[nodiscard]] poly<T, D> operator+(const term<T, D>& t, const poly<T, D>& p) {
  return p + t;
}
template <class T, class D>
[[nodiscard]] poly<T, D> operator+(const poly<T, D>& p) {
  return poly<T, D>(p);
}
template <class T, class D>
[[nodiscard]] poly<T, D> operator+(const poly<T, D>& p, const poly<T, D>& q) {
  poly<T, D> r(p);
  add(r, q);
  return r;
}
template <class T, class D>
[[nodiscard]] poly<T, D> operator-(const poly<T, D>& p, const term<T, D>& t) {
  poly<T, D> r(p);
  sub(r, t);
  return r;
}
template <class T, class D>
[[nodiscard]] poly<T, D> operator-(const term<T, D>& t, const poly<T, D>& p) {
  poly<T, D> r;
  if (!detail::ring_zero(t.cf)) generic_lists::construct(detail::deep_copy(t), r.list());
  sub(r, p);
  return r;
}
template <class T, class D>
[[nodiscard]] poly<T, D> operator-(const poly<T, D>& p) {
  poly<T, D> r(p);
  min(r);
  return r;
}
template <class T, class D>
[[nodiscard]] poly<T, D> operator-(const poly<T, D>& p, const poly<T, D>& q) {
  poly<T, D> r(p);
  sub(r, q);
  return r;
}
template <class T, class D>
[[nodiscard]] poly<T, D> operator*(const poly<T, D>& p, const std::type_identity_t<T>& a) {
  poly<T, D> r(p);
  mul(r, a);
  return r;
}
template <class T, class D>
[[nodiscard]] poly<T, D> operator*(const std::type_identity_t<T>& a, const poly<T, D>& p) {
  return p * a;
}
template <class T, class D>
[[nodiscard]] poly<T, D> operator*(const poly<T, D>& p, const term<T, D>& t) {
  poly<T, D> r(p);
  mul(r, t);
  return r;
}
template <class T, class D>
[[nodiscard]] poly<T, D> operator*(const term<T, D>& t, const poly<T, D>& p) {
  return p * t;
}
template <class T, class D>
[[nodiscard]] poly<T, D> operator*(const poly<T, D>& p, const poly<T, D>& q) {
  poly<T, D> r(p);
  mul(r, q);
  return r;
}
// The derivative as a new polynomial; diff on a modifiable p works in place.
template <class T, class D>
[[nodiscard]] poly<T, D> diff(const poly<T, D>& p, integer i) {
  poly<T, D> r(p);
  diff(r, i);
  return r;
}

}  // namespace quellix::generic_polynomials
