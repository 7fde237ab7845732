#pragma once
// Helpers of the tests of supports, coefficient homotopies and
// transformations: polynomials and Laurent polynomials from lists of
// (coefficient, exponents) terms, and their terms read back as such lists,
// so that expectations read as the terms they are.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "polynomials/generic_polynomial_arithmetic.hpp"
#include "polynomials/standard_complex_laur_systems.hpp"
#include "polynomials/standard_complex_laurentials.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "polynomials/standard_complex_polynomials.hpp"
#include "vectors/lists_of_floating_vectors.hpp"
#include "vectors/standard_floating_vectors.hpp"

namespace laurent_test {

using quellix::integer;
using complex_number = quellix::standard_complex_numbers::complex_number;
using poly = quellix::standard_complex_polynomials::poly;
using laur = quellix::standard_complex_laurentials::poly;
using poly_sys = quellix::standard_complex_poly_systems::poly_sys;
using laur_sys = quellix::standard_complex_laur_systems::laur_sys;
using flist = quellix::lists_of_floating_vectors::list;
using fvector = quellix::standard_floating_vectors::vector;
using exps = std::vector<integer>;

struct mono {
  complex_number cf;
  exps e;
  bool operator==(const mono& o) const { return cf.re == o.cf.re && cf.im == o.cf.im && e == o.e; }
};
using terms = std::vector<mono>;

inline std::ostream& operator<<(std::ostream& os, const mono& m) {
  os << "(" << m.cf.re << "," << m.cf.im << ")x^(";
  for (integer x : m.e) os << x << " ";
  return os << ")";
}

template <class P>
struct term_of;
template <class T, class D>
struct term_of<quellix::generic_polynomials::poly<T, D>> {
  using type = quellix::generic_polynomials::term<T, D>;
  using vector = typename D::element_type;
};

// The polynomial (P = poly or laur) of the terms, added in order.
template <class P>
P make(const terms& ts) {
  using V = typename term_of<P>::vector;
  P p;
  for (const mono& m : ts) {
    typename term_of<P>::type t;
    t.cf = m.cf;
    t.dg = std::make_shared<V>(1, static_cast<integer>(m.e.size()));
    for (integer i = 1; i <= t.dg->last(); ++i) (*t.dg)(i) = m.e[std::size_t(i - 1)];
    quellix::generic_polynomials::add(p, t);
  }
  return p;
}

// The terms of p in term order; a term without exponent vector has none.
template <class P>
terms terms_of(const P& p) {
  terms r;
  for (const auto& term : quellix::generic_polynomials::terms(p)) {
    mono m{term.cf, {}};
    if (term.dg) m.e.assign(term.dg->begin(), term.dg->end());
    r.push_back(m);
  }
  return r;
}

template <class S>
S system(const std::vector<terms>& ps) {
  S s(1, static_cast<integer>(ps.size()));
  for (integer i = 1; i <= s.last(); ++i)
    s(i) = make<typename S::value_type>(ps[std::size_t(i - 1)]);
  return s;
}

inline fvector fvec(const std::vector<double>& x) {
  fvector v(1, static_cast<integer>(x.size()));
  for (integer i = 1; i <= v.last(); ++i) v(i) = x[std::size_t(i - 1)];
  return v;
}

inline flist flist_of(const std::vector<std::vector<double>>& ps) {
  namespace lv = quellix::lists_of_floating_vectors;
  flist first, last;
  for (const auto& p : ps) lv::append(first, last, fvec(p));
  return first;
}

}  // namespace laurent_test
