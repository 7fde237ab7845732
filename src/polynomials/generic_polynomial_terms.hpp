#pragma once
// Polynomials over a coefficient ring, first part: exponent vectors and
// their order, terms, term lists and the polynomial type, with creation,
// copy, equality and release. generic_polynomials gathers this header
// and generic_polynomial_arithmetic and describes the representation.
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

#include "numbers/abstract_ring.hpp"
#include "vectors/generic_lists.hpp"
#include "vectors/standard_natural_vectors.hpp"

namespace quellix::generic_polynomials {

// An exponent vector; null means that all exponents are zero.
using degrees = standard_natural_vectors::link_to_vector;

template <abstract_ring::ring_number T, class D = degrees>
struct term {
  T cf{};
  D dg;
};

// Specialised by each instance module: static where() naming its term list.
template <abstract_ring::ring_number T, class D = degrees>
struct term_list_site;
// The site of a term list made here for the instance module that Outer names.
template <class Outer>
using term_list_made_at = generic_lists::made_at<"generic_polynomials", 16, Outer>;

template <abstract_ring::ring_number T, class D = degrees>
using term_list = generic_lists::list<term<T, D>, term_list_site<T, D>>;
template <abstract_ring::ring_number T, class D = degrees>
using term_list_overflow = generic_lists::overflow<term<T, D>, term_list_site<T, D>>;
template <abstract_ring::ring_number T, class D = degrees>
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

inline namespace operations {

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

}  // namespace operations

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

inline namespace operations {

// ---------------------------------------------------------------------------
// Terms.

// t2 becomes a deep copy of t1.
template <abstract_ring::ring_number T, class D>
void copy(const term<T, D>& t1, term<T, D>& t2) {
  if (&t1 == &t2) return;
  abstract_ring::clear(t2.cf);
  generic_vectors::copy(t1.dg, t2.dg);
  abstract_ring::copy(t1.cf, t2.cf);
}

// The exponent vectors are equal, then the coefficients.
template <abstract_ring::ring_number T, class D>
bool equal(const term<T, D>& t1, const term<T, D>& t2) {
  return detail::same(t1.dg, t2.dg) && abstract_ring::equal(t1.cf, t2.cf);
}

template <abstract_ring::ring_number T, class D>
void clear(term<T, D>& t) {
  t.dg.reset();
  abstract_ring::clear(t.cf);
}

}  // namespace operations

namespace detail {

template <abstract_ring::ring_number T, class D>
term<T, D> deep_copy(const term<T, D>& t) {
  term<T, D> c;
  copy(t, c);
  return c;
}

// The zero test of add: zero in value, raising nothing.
template <class T>
bool zero_in_value(const T& c) {
  return abstract_ring::is_zero(c);
}

// The zero test of create and of the term rewriting: the ring's equality.
template <class T>
bool ring_zero(const T& c) {
  return abstract_ring::equals_zero(c);
}

// New nodes holding deep copies of the terms of l, in order; on a failure
// the nodes made so far go back to the pool.
template <abstract_ring::ring_number T, class D>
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

template <abstract_ring::ring_number T, class D>
class poly;

namespace detail {

// The term list of a polynomial itself, for the operations of the
// polynomials (these headers) alone; elsewhere a polynomial is made from a
// term list (poly(l)) and walked through terms().
struct term_access {
  template <abstract_ring::ring_number T, class D>
  static term_list<T, D>& of(poly<T, D>& p) {
    return p.terms_;
  }
};

template <abstract_ring::ring_number T, class D>
term_list<T, D>& terms_of(poly<T, D>& p) {
  return term_access::of(p);
}

}  // namespace detail

template <abstract_ring::ring_number T, class D = degrees>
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
      generic_lists::clear(terms_);
      terms_ = std::exchange(p.terms_, term_list<T, D>{});
    }
    return *this;
  }
  // Every node goes back to the pool (which drops the terms' exponent
  // vectors and coefficient storage).
  ~poly() { generic_lists::clear(terms_); }

  bool is_null() const { return generic_lists::is_null(terms_); }
  // The term list, to walk with is_null, head_of and tail_of; the nodes stay
  // the polynomial's.
  const term_list<T, D>& terms() const { return terms_; }

 private:
  friend struct detail::term_access;
  term_list<T, D> terms_;
};

inline namespace operations {

// Walks the terms of p from the leading term down: f(const term<T, D>&).
template <abstract_ring::ring_number T, class D, class F>
void walk_terms(const poly<T, D>& p, F&& f) {
  for (term_list<T, D> t = p.terms(); !generic_lists::is_null(t); t = generic_lists::tail_of(t))
    f(generic_lists::head_of(t));
}

// ---------------------------------------------------------------------------
// Term lists.

// l2's nodes go to the pool; then l2 holds deep copies of l1's terms in order.
template <abstract_ring::ring_number T, class D>
void copy(const term_list<T, D>& l1, term_list<T, D>& l2) {
  generic_lists::clear(l2);
  l2 = detail::deep_copy_list(l1);
}

template <abstract_ring::ring_number T, class D>
bool equal(const term_list<T, D>& l1, const term_list<T, D>& l2) {
  term_list<T, D> a = l1, b = l2;
  for (; !generic_lists::is_null(a); a = generic_lists::tail_of(a), b = generic_lists::tail_of(b)) {
    if (generic_lists::is_null(b)) return false;
    if (!equal(generic_lists::head_of(a), generic_lists::head_of(b))) return false;
  }
  return generic_lists::is_null(b);
}

// Clears every term and gives the nodes to the pool; l becomes empty.
template <abstract_ring::ring_number T, class D>
void clear(term_list<T, D>& l) {
  generic_lists::clear(l);
}

// A deep copy of t becomes the new last node; no order, merge or zero test.
template <abstract_ring::ring_number T, class D>
void append_copy(term_list<T, D>& first, term_list<T, D>& last, const term<T, D>& t) {
  generic_lists::append(first, last, detail::deep_copy(t));
}

// ---------------------------------------------------------------------------
// Creation, copy, equality, release.

template <abstract_ring::ring_number T, class D>
void copy(const poly<T, D>& p, poly<T, D>& q) {
  q = p;
}

template <abstract_ring::ring_number T, class D>
bool equal(const poly<T, D>& p, const poly<T, D>& q) {
  return equal(p.terms(), q.terms());
}

// Every node goes back to the pool (which drops the terms' exponent vectors
// and coefficient storage); p becomes zero.
template <abstract_ring::ring_number T, class D>
void clear(poly<T, D>& p) {
  generic_lists::clear(detail::terms_of(p));
}

// The constant n (null for 0); T must be named: create<T>(n).
template <abstract_ring::ring_number T, class D = degrees>
poly<T, D> create(integer n) {
  poly<T, D> p;
  if (n != 0)
    generic_lists::construct(term<T, D>{abstract_ring::create<T>(n), nullptr}, detail::terms_of(p));
  return p;
}

// The constant a, null when a equals zero.
template <abstract_ring::ring_number T, class D = degrees>
poly<T, D> create(const T& a) {
  poly<T, D> p;
  if (!detail::ring_zero(a)) {
    term<T, D> t;
    abstract_ring::copy(a, t.cf);
    generic_lists::construct(std::move(t), detail::terms_of(p));
  }
  return p;
}

// One deep copy of t, null when t's coefficient equals zero.
template <abstract_ring::ring_number T, class D>
poly<T, D> create(const term<T, D>& t) {
  poly<T, D> p;
  if (!detail::ring_zero(t.cf)) generic_lists::construct(detail::deep_copy(t), detail::terms_of(p));
  return p;
}

}  // namespace operations

}  // namespace quellix::generic_polynomials
