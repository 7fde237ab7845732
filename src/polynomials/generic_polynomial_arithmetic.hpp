#pragma once
// Polynomials over a coefficient ring, second part: queries (unknowns,
// terms, degrees, the leading term), sums and differences that keep the
// term order, products, derivatives and the operators.
#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "numbers/abstract_ring.hpp"
#include "polynomials/generic_polynomial_terms.hpp"

namespace quellix::generic_polynomials {

inline namespace operations {

// ---------------------------------------------------------------------------
// Queries.

template <abstract_ring::ring_number T, class D>
integer number_of_unknowns(const poly<T, D>& p) {
  if (p.is_null()) return 0;
  const D& d = generic_lists::head_of(p.terms()).dg;
  return d ? static_cast<integer>(d->length()) : 0;
}

template <abstract_ring::ring_number T, class D>
natural number_of_terms(const poly<T, D>& p) {
  return generic_lists::length_of(p.terms());
}

// The total degree: -1 for zero, else the leading term's.
template <abstract_ring::ring_number T, class D>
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
template <abstract_ring::ring_number T, class D>
integer maximal_degree(const poly<T, D>& p, integer i) {
  if (p.is_null()) return exponent_traits<D>::highest_of_zero;
  integer r = exponent_traits<D>::lowest;
  walk_terms(p, [&](const term<T, D>& t) {
    if (t.dg && (*t.dg)(i) > r) r = (*t.dg)(i);
  });
  return r;
}

template <abstract_ring::ring_number T, class D>
integer degree(const poly<T, D>& p, integer i) {
  return maximal_degree(p, i);
}

// The lowest exponent of unknown i among the terms with an exponent vector.
template <abstract_ring::ring_number T, class D>
integer minimal_degree(const poly<T, D>& p, integer i) {
  integer r = max_int;
  walk_terms(p, [&](const term<T, D>& t) {
    if (t.dg && (*t.dg)(i) < r) r = (*t.dg)(i);
  });
  return r;
}

}  // namespace operations

namespace detail {

template <abstract_ring::ring_number T, class D, class Better>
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

inline namespace operations {

// Entry j the highest exponent of unknown j, over 1..number_of_unknowns(p),
// searched from exponent_traits<D>::lowest.
template <abstract_ring::ring_number T, class D>
D maximal_degrees(const poly<T, D>& p) {
  return detail::extreme_degrees(p, exponent_traits<D>::lowest,
                                 [](integer a, integer b) { return a > b; });
}

// Entry j the lowest exponent of unknown j among the terms that have an
// exponent vector, max_int where none has.
template <abstract_ring::ring_number T, class D>
D minimal_degrees(const poly<T, D>& p) {
  return detail::extreme_degrees(p, max_int, [](integer a, integer b) { return a < b; });
}

// A copy of the coefficient of the monomial d, zero when p has none.
template <abstract_ring::ring_number T, class D>
T coeff(const poly<T, D>& p, const std::type_identity_t<D>& d) {
  for (const auto& trm : terms(p)) {
    const term<T, D>& t = trm;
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
template <abstract_ring::ring_number T, class D>
term<T, D> head(const poly<T, D>& p) {
  if (p.is_null()) return term<T, D>{abstract_ring::zero<T>(), nullptr};
  return generic_lists::head_of(p.terms());
}

// ---------------------------------------------------------------------------
// Adding terms.

}  // namespace operations

namespace detail {

// Unlinks and releases the node after prev (cur), or the first node when
// prev is null.
template <abstract_ring::ring_number T, class D>
void remove_after(poly<T, D>& p, term_list<T, D>* prev, term_list<T, D> cur) {
  term_list<T, D> rest;
  generic_lists::swap_tail(cur, rest);  // cur is now one node, rest the others
  if (prev == nullptr) {
    detail::terms_of(p) = rest;
  } else {
    generic_lists::swap_tail(*prev, rest);  // prev -> rest; rest is cur's node
  }
  generic_lists::clear(prev == nullptr ? cur : rest);
}

// Merges c into the term of node cur (equal exponent vectors).
template <abstract_ring::ring_number T, class D>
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

inline namespace operations {

// Inserts a copy of t in order, merging it with the term of an equal
// exponent vector; a zero coefficient changes nothing.
template <abstract_ring::ring_number T, class D>
void add(poly<T, D>& p, const term<T, D>& t) {
  if (detail::zero_in_value(t.cf)) return;
  term<T, D> c = detail::deep_copy(t);
  term_list<T, D>& l = detail::terms_of(p);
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

}  // namespace operations

namespace detail {

// Whether every exponent vector of p and q is present with one and the same
// range: then the term order is total on them and on their sums.
template <abstract_ring::ring_number T, class D>
bool one_range(const poly<T, D>& p, const poly<T, D>& q) {
  bool uniform = true, seen = false;
  integer first = 0, last = 0;
  const auto check = [&](const term<T, D>& t) {
    if (!uniform) return;
    if (!t.dg) {
      uniform = false;
    } else if (!seen) {
      seen = true;
      first = t.dg->first();
      last = t.dg->last();
    } else {
      uniform = t.dg->first() == first && t.dg->last() == last;
    }
  };
  walk_terms(p, check);
  walk_terms(q, check);
  return uniform;
}

// Whether the terms of q stand in strictly decreasing order.
template <abstract_ring::ring_number T, class D>
bool strictly_decreasing(const poly<T, D>& q) {
  const D* before = nullptr;
  bool decreasing = true;
  walk_terms(q, [&](const term<T, D>& t) {
    if (decreasing && before != nullptr) decreasing = above(*before, t.dg);
    before = &t.dg;
  });
  return decreasing;
}

// The terms of q, strictly decreasing in a total order, added to p in one
// walk: each term of q goes where add(p, t) would put it, but the search
// starts behind the place of the term before it, which stands above it.
template <abstract_ring::ring_number T, class D>
void add_in_one_walk(poly<T, D>& p, const poly<T, D>& q) {
  term_list<T, D>& l = terms_of(p);
  term_list<T, D> prev;  // the last node above the rest of q; at_head: none
  bool at_head = true;
  walk_terms(q, [&](const term<T, D>& t) {
    if (zero_in_value(t.cf)) return;
    term<T, D> c = deep_copy(t);
    for (;;) {
      term_list<T, D> cur = at_head ? l : generic_lists::tail_of(prev);
      if (generic_lists::is_null(cur) || above(c.dg, generic_lists::head_of(cur).dg)) {
        if (at_head) {
          generic_lists::construct(std::move(c), l);
          prev = l;
        } else {
          generic_lists::construct(std::move(c), cur);
          generic_lists::swap_tail(prev, cur);
          prev = generic_lists::tail_of(prev);
        }
        at_head = false;
        return;
      }
      if (same(c.dg, generic_lists::head_of(cur).dg)) {
        term<T, D> h = generic_lists::head_of(cur);
        abstract_ring::add(h.cf, c.cf);
        if (zero_in_value(h.cf)) {
          remove_after(p, at_head ? nullptr : &prev, cur);
        } else {
          generic_lists::set_head(cur, std::move(h));
          prev = cur;
          at_head = false;
        }
        return;
      }
      prev = cur;
      at_head = false;
    }
  });
}

}  // namespace detail

inline namespace operations {

// The terms of q added one by one; when the term order is total on p and q
// and q is in order, in one walk over both instead of a search from the
// leading term for each.
template <abstract_ring::ring_number T, class D>
void add(poly<T, D>& p, const poly<T, D>& q) {
  if (&p == &q) {
    const poly<T, D> c(q);
    add(p, c);
    return;
  }
  if (detail::one_range(p, q) && detail::strictly_decreasing(q)) {
    detail::add_in_one_walk(p, q);
    return;
  }
  walk_terms(q, [&](const term<T, D>& t) { add(p, t); });
}

template <abstract_ring::ring_number T, class D>
void sub(poly<T, D>& p, const term<T, D>& t) {
  term<T, D> m = detail::deep_copy(t);
  abstract_ring::min(m.cf);
  add(p, m);
}

template <abstract_ring::ring_number T, class D>
void min(poly<T, D>& p);

template <abstract_ring::ring_number T, class D>
void sub(poly<T, D>& p, const poly<T, D>& q) {
  poly<T, D> m(q);
  min(m);
  add(p, m);
}

// ---------------------------------------------------------------------------
// Rewriting.

// Walks the terms from the leading term down, f(const term<T, D>&, bool& go_on),
// stopping after the call that sets go_on to false. The terms are p's own.
template <abstract_ring::ring_number T, class D, class F>
void for_each_term(const poly<T, D>& p, F&& f) {
  bool go_on = true;
  for (const term<T, D>& t : terms(p)) {
    f(t, go_on);
    if (!go_on) break;
  }
}

// Rebuilds p from copies of its terms, each passed through f(term<T, D>&,
// bool& go_on) while go_on holds (afterwards copied unchanged); terms whose
// coefficient then equals zero are dropped, and the result is shuffled.
template <abstract_ring::ring_number T, class D>
void shuffle(poly<T, D>& p);

template <abstract_ring::ring_number T, class D, class F>
void transform_terms(poly<T, D>& p, F&& f) {
  if (p.is_null()) return;
  poly<T, D> r;
  term_list<T, D> last;
  bool go_on = true;
  walk_terms(p, [&](const term<T, D>& t) {
    term<T, D> c = detail::deep_copy(t);
    if (go_on) f(c, go_on);
    if (!detail::ring_zero(c.cf)) generic_lists::append(detail::terms_of(r), last, std::move(c));
  });
  p = std::move(r);
  shuffle(p);
}

// p rebuilt by adding its terms one by one: sorted, merged, without zeros.
template <abstract_ring::ring_number T, class D>
void shuffle(poly<T, D>& p) {
  poly<T, D> r;
  walk_terms(p, [&](const term<T, D>& t) { add(r, t); });
  p = std::move(r);
}

template <abstract_ring::ring_number T, class D>
void min(poly<T, D>& p) {
  transform_terms(p, [](term<T, D>& t, bool&) { abstract_ring::min(t.cf); });
}

template <abstract_ring::ring_number T, class D>
void mul(poly<T, D>& p, const std::type_identity_t<T>& a) {
  transform_terms(p, [&a](term<T, D>& t, bool&) { abstract_ring::mul(t.cf, a); });
}

// Exponent vectors added (null counts as zeros; present ones need equal
// ranges, else constraint_error), coefficients multiplied.
template <abstract_ring::ring_number T, class D>
void mul(poly<T, D>& p, const term<T, D>& t) {
  const term<T, D> f = detail::deep_copy(t);
  transform_terms(p, [&f](term<T, D>& c, bool&) {
    generic_vectors::add(c.dg, f.dg);
    abstract_ring::mul(c.cf, f.cf);
  });
}

}  // namespace operations

namespace detail {

// p*q for factors with one_range: the products formed in the order in which
// the term-by-term product adds them (q's terms outer), sorted by the term
// order (equal ones kept in that order), and each run of equal exponent vectors summed in that
// order, a sum that reaches zero dropped as add drops it. The result is that of adding the products
// one by one, in O(N log N) for N products instead of O(N) per product inserted into a sorted list.
template <abstract_ring::ring_number T, class D>
poly<T, D> sorted_product(const poly<T, D>& p, const poly<T, D>& q) {
  std::vector<term<T, D>> products;
  products.reserve(static_cast<std::size_t>(number_of_terms(p)) * number_of_terms(q));
  walk_terms(q, [&](const term<T, D>& f) {
    walk_terms(p, [&](const term<T, D>& t) {
      term<T, D> c = deep_copy(t);
      generic_vectors::add(c.dg, f.dg);
      abstract_ring::mul(c.cf, f.cf);
      if (ring_zero(c.cf) || zero_in_value(c.cf)) return;
      products.push_back(std::move(c));
    });
  });
  // Positions sorted by the term order, equal ones in the order formed.
  std::vector<std::size_t> order(products.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&products](std::size_t i, std::size_t j) {
    if (above(products[i].dg, products[j].dg)) return true;
    return i < j && !above(products[j].dg, products[i].dg);
  });
  poly<T, D> r;
  term_list<T, D> last;
  for (std::size_t i = 0; i < order.size();) {
    term<T, D> h = std::move(products[order[i]]);
    bool live = true;
    for (++i; i < order.size() && same(products[order[i]].dg, h.dg); ++i) {
      term<T, D>& next = products[order[i]];
      if (!live) {
        h = std::move(next);
        live = true;
        continue;
      }
      abstract_ring::add(h.cf, next.cf);
      live = !zero_in_value(h.cf);
    }
    if (live) generic_lists::append(terms_of(r), last, std::move(h));
  }
  return r;
}

}  // namespace detail

inline namespace operations {

template <abstract_ring::ring_number T, class D>
void mul(poly<T, D>& p, const poly<T, D>& q) {
  if (q.is_null()) {
    clear(p);
    return;
  }
  if (detail::one_range(p, q)) {
    p = detail::sorted_product(p, q);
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
template <abstract_ring::ring_number T, class D>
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

template <abstract_ring::ring_number T, class D>
[[nodiscard]] poly<T, D> operator+(const poly<T, D>& p, const term<T, D>& t) {
  poly<T, D> r(p);
  add(r, t);
  return r;
}
template <abstract_ring::ring_number T, class D>
[[nodiscard]] poly<T, D> operator+(const term<T, D>& t, const poly<T, D>& p) {
  return p + t;
}
template <abstract_ring::ring_number T, class D>
[[nodiscard]] poly<T, D> operator+(const poly<T, D>& p) {
  return poly<T, D>(p);
}
template <abstract_ring::ring_number T, class D>
[[nodiscard]] poly<T, D> operator+(const poly<T, D>& p, const poly<T, D>& q) {
  poly<T, D> r(p);
  add(r, q);
  return r;
}
template <abstract_ring::ring_number T, class D>
[[nodiscard]] poly<T, D> operator-(const poly<T, D>& p, const term<T, D>& t) {
  poly<T, D> r(p);
  sub(r, t);
  return r;
}
template <abstract_ring::ring_number T, class D>
[[nodiscard]] poly<T, D> operator-(const term<T, D>& t, const poly<T, D>& p) {
  poly<T, D> r;
  if (!detail::ring_zero(t.cf)) generic_lists::construct(detail::deep_copy(t), detail::terms_of(r));
  sub(r, p);
  return r;
}
template <abstract_ring::ring_number T, class D>
[[nodiscard]] poly<T, D> operator-(const poly<T, D>& p) {
  poly<T, D> r(p);
  min(r);
  return r;
}
template <abstract_ring::ring_number T, class D>
[[nodiscard]] poly<T, D> operator-(const poly<T, D>& p, const poly<T, D>& q) {
  poly<T, D> r(p);
  sub(r, q);
  return r;
}
template <abstract_ring::ring_number T, class D>
[[nodiscard]] poly<T, D> operator*(const poly<T, D>& p, const std::type_identity_t<T>& a) {
  poly<T, D> r(p);
  mul(r, a);
  return r;
}
template <abstract_ring::ring_number T, class D>
[[nodiscard]] poly<T, D> operator*(const std::type_identity_t<T>& a, const poly<T, D>& p) {
  return p * a;
}
template <abstract_ring::ring_number T, class D>
[[nodiscard]] poly<T, D> operator*(const poly<T, D>& p, const term<T, D>& t) {
  poly<T, D> r(p);
  mul(r, t);
  return r;
}
template <abstract_ring::ring_number T, class D>
[[nodiscard]] poly<T, D> operator*(const term<T, D>& t, const poly<T, D>& p) {
  return p * t;
}
template <abstract_ring::ring_number T, class D>
[[nodiscard]] poly<T, D> operator*(const poly<T, D>& p, const poly<T, D>& q) {
  poly<T, D> r(p);
  mul(r, q);
  return r;
}
// The derivative as a new polynomial; diff on a modifiable p works in place.
template <abstract_ring::ring_number T, class D>
[[nodiscard]] poly<T, D> diff(const poly<T, D>& p, integer i) {
  poly<T, D> r(p);
  diff(r, i);
  return r;
}

}  // namespace operations
}  // namespace quellix::generic_polynomials
