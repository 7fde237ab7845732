#pragma once
// Evaluation of polynomials. The nested Horner form eval_poly, built once per
// polynomial and evaluated at many points; the coefficient-parametric form
// eval_coeff_poly, whose leaves hold term numbers and take their
// coefficients from a vector given at each evaluation; term-by-term
// evaluation; substitution of a value for one unknown.
//
// The forms are those of the nested Horner engine (nested_horner_forms).
//
// A point x is read from its first index f on: unknown k is x(f + k - 1); the
// term-by-term operations read unknown j from x(j). A point that is too
// short, a coefficient vector that misses a leaf, and exponent vectors of a
// polynomial outside 1..n raise constraint_error.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <numeric>
#include <type_traits>
#include <utility>
#include <vector>

#include "numbers/abstract_ring.hpp"
#include "polynomials/generic_polynomials.hpp"
#include "polynomials/nested_horner_forms.hpp"
#include "vectors/generic_vectors.hpp"

namespace quellix::generic_polynomial_functions {

template <abstract_ring::ring_number T, class D = generic_polynomials::degrees>
using poly = generic_polynomials::poly<T, D>;
template <abstract_ring::ring_number T, class D = generic_polynomials::degrees>
using term = generic_polynomials::term<T, D>;
using generic_polynomials::degrees;
template <class T>
using vector = generic_vectors::vector<T>;

using nested_horner_forms::array_view;
using nested_horner_forms::kind;

namespace detail {

using nested_horner_forms::rows;

// The exponents of t over 1..n; a null exponent vector gives zeros.
// Negative exponents are refused unless D holds signed exponents.
template <abstract_ring::ring_number T, class D>
void put_exponents(std::vector<natural>& e, const term<T, D>& t, integer n) {
  if (!t.dg) {
    e.insert(e.end(), static_cast<std::size_t>(n), 0);
    return;
  }
  if (t.dg->first() != 1 || t.dg->last() != n)
    throw constraint_error("exponent vectors of one polynomial must all be indexed 1..n");
  for (integer x : *t.dg) {
    if (x < 0 && !generic_polynomials::exponent_traits<D>::signed_exponents)
      throw constraint_error("negative exponent");
    e.push_back(x);
  }
}

}  // namespace detail

// The nested Horner form of a polynomial with exponent vectors D (the
// Laurent forms are those over integer vectors); default-constructed it is
// null and evaluates to zero.
template <abstract_ring::ring_number T, class D = degrees>
class eval_poly : public nested_horner_forms::nested_form<
                      T, generic_polynomials::exponent_traits<D>::signed_exponents> {};

// The coefficient-parametric form: leaves hold term numbers 1..m of the
// polynomial it was made from (term-list order), evaluated with a
// coefficient vector c, leaf k taking c(k).
template <abstract_ring::ring_number T, class D = degrees>
class eval_coeff_poly : public nested_horner_forms::nested_form<
                            integer, generic_polynomials::exponent_traits<D>::signed_exponents> {
  using form =
      nested_horner_forms::nested_form<integer,
                                       generic_polynomials::exponent_traits<D>::signed_exponents>;

 public:
  // The largest term number in a leaf, 0 for the null form.
  integer largest_term_number() const { return largest_; }

  // Builds the form of rows whose leaves hold term numbers of a polynomial
  // of m terms, m becoming the largest term number; a form is never built
  // without its number.
  void build(nested_horner_forms::rows<integer>& r, integer m) {
    form::build(r, false);
    largest_ = m;
  }
  void build(nested_horner_forms::rows<integer>& r, bool early) = delete;
  // The null form, largest term number 0.
  void clear() {
    form::clear();
    largest_ = 0;
  }

 private:
  integer largest_ = 0;
};

// The checks of an evaluation at x of the form f, and of the coefficients c
// of a coefficient-parametric form f (the Jacobians and the evaluation
// blocks check so too): constraint_error when x has too few coordinates or
// c misses a term number of f.
template <class T, class L, bool S>
void require_point(const nested_horner_forms::nested_form<L, S>& f, const vector<T>& x) {
  if (x.length() < f.number_of_unknowns()) throw constraint_error("point has too few coordinates");
}

namespace detail {

// Coefficient-parametric rows: term number k and the exponents of term k.
template <abstract_ring::ring_number T, class D, class Select>
rows<integer> labelled_rows(const poly<T, D>& p, integer n, Select select) {
  rows<integer> r;
  r.n = n;
  integer k = 0;
  generic_polynomials::walk_terms(p, [&](const term<T, D>& t) {
    ++k;
    const std::size_t at = r.e.size();
    put_exponents(r.e, t, n);
    if (!select(r.e.data() + at)) {
      r.e.resize(at);
      return;
    }
    r.leaves.push_back(k);
  });
  return r;
}

inline void require_distinct_rows(const rows<integer>& r) {
  // Exponent vectors of a polynomial are distinct except for a null vector
  // beside an all-zero one, which one leaf cannot hold.
  std::vector<std::size_t> order(r.leaves.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  const auto row = [&](std::size_t a) {
    return r.e.begin() + static_cast<std::ptrdiff_t>(a * r.n);
  };
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return std::lexicographical_compare(row(a), row(a) + r.n, row(b), row(b) + r.n);
  });
  for (std::size_t s = 1; s < order.size(); ++s)
    if (std::equal(row(order[s - 1]), row(order[s - 1]) + r.n, row(order[s])))
      throw constraint_error("two terms of one monomial in a coefficient-parametric form");
}

// The rows of the nested Horner form of p in n unknowns: a copy of every
// coefficient and its exponents. A null exponent vector counts as all
// zeros; a constant stored both with a null and with an all-zero vector
// becomes one row holding the sum of the two.
template <abstract_ring::ring_number T, class D>
rows<T> value_rows(const poly<T, D>& p, integer n) {
  rows<T> r;
  r.n = n;
  generic_polynomials::walk_terms(p, [&](const term<T, D>& t) {
    detail::put_exponents(r.e, t, n);
    T c = abstract_ring::zero<T>();
    abstract_ring::copy(t.cf, c);
    const std::size_t row = r.leaves.size();
    if (!t.dg || std::all_of(r.e.end() - n, r.e.end(), [](natural x) { return x == 0; })) {
      // Merge with an earlier constant of the other kind.
      for (std::size_t s = 0; s < row; ++s) {
        if (std::all_of(r.e.begin() + static_cast<std::ptrdiff_t>(s * n),
                        r.e.begin() + static_cast<std::ptrdiff_t>((s + 1) * n),
                        [](natural x) { return x == 0; })) {
          abstract_ring::add(r.leaves[s], c);
          r.e.resize(r.e.size() - static_cast<std::size_t>(n));
          return;
        }
      }
    }
    r.leaves.push_back(std::move(c));
  });
  return r;
}

}  // namespace detail

// ---------------------------------------------------------------------------
// Creation.

// The nested Horner form of p; null for zero and for a polynomial in no
// unknowns. A null exponent vector counts as all zeros; a constant stored
// both with a null and with an all-zero vector becomes one leaf holding the
// sum of the two. The early leaf is taken where exponent_traits<D> allows
// it (not for Laurent polynomials).
template <abstract_ring::ring_number T, class D>
eval_poly<T, D> create(const poly<T, D>& p) {
  eval_poly<T, D> f;
  const integer n = generic_polynomials::number_of_unknowns(p);
  if (n == 0) return f;
  detail::rows<T> r = detail::value_rows(p, n);
  f.build(r, generic_polynomials::exponent_traits<D>::early_leaf);
  return f;
}

// The coefficient-parametric form of p; null for zero and for a polynomial
// in no unknowns.
template <abstract_ring::ring_number T, class D>
eval_coeff_poly<T, D> create_coeff(const poly<T, D>& p) {
  eval_coeff_poly<T, D> f;
  const integer n = generic_polynomials::number_of_unknowns(p);
  if (n == 0) return f;
  detail::rows<integer> r = detail::labelled_rows(p, n, [](const natural*) { return true; });
  detail::require_distinct_rows(r);
  f.build(r, static_cast<integer>(r.leaves.size()));
  return f;
}

// The coefficients in term-list order, indexed 1..number_of_terms(p).
template <abstract_ring::ring_number T, class D>
vector<T> coeff(const poly<T, D>& p) {
  vector<T> c(1, generic_polynomials::number_of_terms(p));
  integer k = 0;
  generic_polynomials::walk_terms(p,
                                  [&](const term<T, D>& t) { abstract_ring::copy(t.cf, c(++k)); });
  return c;
}

// cp becomes the coefficient-parametric form of the derivative of p with
// respect to unknown i, its leaves holding term numbers of p; m(k) becomes
// the exponent of unknown i in term k. When no term has unknown i, cp stays
// as it was. Every nonzero exponent e, negative ones included, gives the
// factor e and the power e - 1.
template <abstract_ring::ring_number T, class D>
void diff(const poly<T, D>& p, integer i, eval_coeff_poly<T, D>& cp, vector<T>& m) {
  const integer n = generic_polynomials::number_of_unknowns(p);
  integer k = 0;
  generic_polynomials::walk_terms(p, [&](const term<T, D>& t) {
    const integer e = t.dg ? (*t.dg)(i) : 0;
    m(++k) = abstract_ring::create<T>(e);
  });
  if (n == 0) return;
  if (i < 1 || i > n) throw constraint_error("unknown outside 1..n");
  detail::rows<integer> r = detail::labelled_rows(p, n, [i](natural* e) {
    if (e[i - 1] == 0) return false;
    e[i - 1] = standard_integer_numbers::minus(e[i - 1], 1);
    return true;
  });
  if (r.leaves.empty()) return;
  cp.build(r, generic_polynomials::number_of_terms(p));
}

// ---------------------------------------------------------------------------
// Evaluation.

// The nested Horner value of f at x; zero for the null form.
template <abstract_ring::ring_number T, class D>
T eval(const eval_poly<T, D>& f, const vector<T>& x) {
  if (f.is_null()) return abstract_ring::zero<T>();
  require_point(f, x);
  return f.template value<T>(x.data(), [](const T& c) -> const T& { return c; });
}

// y := the nested Horner value of f at x, in y's own storage (see
// value_into); zero for the null form.
template <abstract_ring::ring_number T, class D>
void eval(T& y, const eval_poly<T, D>& f, const vector<T>& x) {
  if (f.is_null()) {
    y = abstract_ring::zero<T>();
    return;
  }
  require_point(f, x);
  f.template value_into<T>(y, x.data(), [](const T& c) -> const T& { return c; });
}

// The ring's copy of c(k), the leaf value of a coefficient-parametric form
// (of the evaluation blocks too): the copy checks the coefficient as the
// ring's copy does.
template <class T>
struct coefficient_of {
  const vector<T>& c;
  T operator()(integer k) const {
    T v = abstract_ring::zero<T>();
    abstract_ring::copy(c.unchecked(k), v);
    return v;
  }
};

// The check of c against the coefficient-parametric form f (require_point).
template <abstract_ring::ring_number T, class D>
void require_terms(const eval_coeff_poly<T, D>& f, const vector<T>& c) {
  if (!c.contains(1) || !c.contains(f.largest_term_number()))
    throw constraint_error("coefficient vector misses a term");
}

// The value of the coefficient-parametric form with leaf k taking c(k).
template <abstract_ring::ring_number T, class D>
T eval(const eval_coeff_poly<T, D>& f, const vector<T>& c, const vector<T>& x) {
  if (f.is_null()) return abstract_ring::zero<T>();
  require_point(f, x);
  require_terms(f, c);
  return f.template value<T>(x.data(), coefficient_of<T>{c});
}

// c times the product of x(j)^d(j) over the indices j of d, in increasing
// j: a positive power by repeated multiplication, a negative one (integer
// exponent vectors) by repeated division; c alone for a null d.
template <class T, class C>
T eval(const generic_vectors::link_to_vector<integer, C>& d, const std::type_identity_t<T>& c,
       const vector<T>& x) {
  T res = abstract_ring::zero<T>();
  abstract_ring::copy(c, res);
  if (!d) return res;
  for (integer j = d->first(); j <= d->last(); ++j) {
    const integer e = d->unchecked(j);
    if (e > 0) {
      const T& xj = x(j);
      for (integer r = 0; r < e; ++r) abstract_ring::mul(res, xj);
    } else if (e < 0) {
      if constexpr (generic_polynomials::exponent_traits<
                        generic_vectors::link_to_vector<integer, C>>::signed_exponents) {
        const T& xj = x(j);
        for (integer r = e; r < 0; ++r) abstract_ring::div(res, xj);
      }
    }
  }
  return res;
}

template <abstract_ring::ring_number T, class D>
T eval(const term<T, D>& t, const std::type_identity_t<T>& c, const vector<T>& x) {
  return eval<T>(t.dg, c, x);
}

template <abstract_ring::ring_number T, class D>
T eval(const term<T, D>& t, const vector<T>& x) {
  return eval<T>(t.dg, t.cf, x);
}

// Term by term, summed in term-list order.
template <abstract_ring::ring_number T, class D>
T eval(const poly<T, D>& p, const vector<T>& x) {
  T res = abstract_ring::zero<T>();
  generic_polynomials::walk_terms(p, [&](const term<T, D>& t) {
    const T v = eval<T>(t.dg, t.cf, x);
    abstract_ring::add(res, v);
  });
  return res;
}

// Term by term with coefficient c(k) for the k-th term.
template <abstract_ring::ring_number T, class D>
T eval(const poly<T, D>& p, const vector<T>& c, const vector<T>& x) {
  T res = abstract_ring::zero<T>();
  integer k = 0;
  generic_polynomials::walk_terms(p, [&](const term<T, D>& t) {
    const T v = eval<T>(t.dg, c(++k), x);
    abstract_ring::add(res, v);
  });
  return res;
}

// x substituted for unknown i: a polynomial in one unknown fewer, the
// exponents after position i moved down by one; a power e of unknown i
// multiplies the coefficient by x e times, or divides it by x -e times when
// e is negative. Terms whose coefficient becomes zero are not stored; equal
// exponent vectors merge.
template <abstract_ring::ring_number T, class D>
poly<T, D> eval(const poly<T, D>& p, const std::type_identity_t<T>& x, integer i) {
  using vector_type = typename D::element_type;
  poly<T, D> r;
  generic_polynomials::walk_terms(p, [&](const term<T, D>& t) {
    term<T, D> s;
    abstract_ring::copy(t.cf, s.cf);
    if (t.dg) {
      const integer first = t.dg->first(), last = t.dg->last();
      const integer e = (*t.dg)(i);
      for (integer k = 0; k < e; ++k) abstract_ring::mul(s.cf, x);
      if constexpr (generic_polynomials::exponent_traits<D>::signed_exponents)
        for (integer k = e; k < 0; ++k) abstract_ring::div(s.cf, x);
      vector_type v(first, last - 1);
      for (integer j = first; j < i; ++j) v.unchecked(j) = t.dg->unchecked(j);
      for (integer j = i; j < last; ++j) v.unchecked(j) = t.dg->unchecked(j + 1);
      s.dg = std::make_shared<vector_type>(std::move(v));
    }
    generic_polynomials::add(r, s);
  });
  return r;
}

// ---------------------------------------------------------------------------
// Release.

template <abstract_ring::ring_number T, class D>
void clear(eval_poly<T, D>& f) {
  f.clear();
}
template <abstract_ring::ring_number T, class D>
void clear(eval_coeff_poly<T, D>& f) {
  f.clear();
}

}  // namespace quellix::generic_polynomial_functions
