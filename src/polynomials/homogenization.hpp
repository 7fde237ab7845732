#pragma once
// The pieces of a projective transformation around the homogenization
// itself. The homogeneous part of highest degree of a polynomial, linear
// polynomials (hyperplanes) with random or standard coefficients, new
// unknowns placed before or after the existing ones, and systems made
// square again by appending equations.
//
// A hyperplane in n unknowns is c0 + c1*x1 + ... + cn*xn: one constant term
// (n zero exponents) and one term per unknown. The random ones draw from the
// generator of standard_random_numbers in a fixed order, c0 first and then
// c1, ..., cn, so one seed gives one hyperplane.
//
// Every operation returns new polynomials and systems (systems over
// 1..total) and leaves its inputs alone, except enlarge_before and
// enlarge_after, which change their polynomial in place. The exponent
// vectors made here are indexed from 1.
//
// The operations that draw no random numbers are written over any
// coefficient ring.
#include <cstdint>
#include <memory>

#include "polynomials/generic_polynomial_systems.hpp"
#include "polynomials/generic_polynomials.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "polynomials/standard_complex_polynomials.hpp"

namespace quellix::homogenization {

using standard_complex_poly_systems::poly_sys;
using standard_complex_polynomials::poly;

// The sum of the terms of p of highest total degree (zero for zero).
template <class T>
[[nodiscard]] generic_polynomials::poly<T> homogeneous_part(const generic_polynomials::poly<T>& p) {
  generic_polynomials::poly<T> res;
  const integer d = generic_polynomials::degree(p);
  generic_polynomials::for_each_term(p, [&](const generic_polynomials::term<T>& t, bool& go_on) {
    std::int64_t sum = 0;
    if (t.dg)
      for (natural e : *t.dg) sum += e;
    go_on = sum == d;
    if (go_on) generic_polynomials::add(res, t);
  });
  return res;
}

// Entry i the homogeneous part of s(i); the range of s.
template <class T>
[[nodiscard]] generic_polynomial_systems::poly_sys<T> homogeneous_part(
    const generic_polynomial_systems::poly_sys<T>& s) {
  generic_polynomial_systems::poly_sys<T> res(s.first(), s.last());
  for (integer i = s.first(); i <= s.last(); ++i)
    res.unchecked(i) = homogeneous_part(s.unchecked(i));
  return res;
}

// c0 + c1*x1 + ... + cn*xn with real coefficients drawn in [-1, 1).
[[nodiscard]] poly real_random_hyperplane(natural n);
// The same with complex coefficients, two draws each.
[[nodiscard]] poly complex_random_hyperplane(natural n);
// x_i - 1 in n unknowns; i must lie in 1..n (constraint_error otherwise).
[[nodiscard]] poly standard_hyperplane(natural n, natural i);

namespace detail {

// The length of the exponent vectors of p: that of its first term that
// carries one, 0 when none does (a term without a vector has all its
// exponents zero, in as many unknowns as the others).
template <class T>
integer vector_length(const generic_polynomials::poly<T>& p) {
  integer k = 0;
  bool found = false;
  generic_polynomials::for_each_term(p, [&](const generic_polynomials::term<T>& t, bool& go_on) {
    if (t.dg) {
      k = static_cast<integer>(t.dg->length());
      found = true;
    }
    go_on = !found;
  });
  return k;
}

// Every term of p gets the exponent vector 1..m+k holding its k exponents
// after m zeros (before) or before m zeros (after); terms whose coefficient
// equals zero are dropped and the list is sorted again.
template <class T>
void enlarge(generic_polynomials::poly<T>& p, natural m, bool before) {
  if (m < 0) throw constraint_error("negative number of new unknowns");
  const integer k = vector_length(p);
  if (std::int64_t{k} + m > INT32_MAX) throw constraint_error("more unknowns than the integers");
  const integer total = k + m;
  generic_polynomials::transform_terms(p, [&](generic_polynomials::term<T>& t, bool&) {
    auto e = std::make_shared<standard_natural_vectors::vector>(1, total);
    if (t.dg) {
      integer j = before ? m + 1 : 1;
      for (integer i = t.dg->first(); i <= t.dg->last(); ++i, ++j)
        e->unchecked(j) = t.dg->unchecked(i);
    }
    t.dg = std::move(e);
  });
}

// A copy of p, enlarged to total unknowns when it has fewer.
template <class T>
generic_polynomials::poly<T> enlarged_copy(const generic_polynomials::poly<T>& p, integer total,
                                           bool before) {
  generic_polynomials::poly<T> r(p);
  const integer u = generic_polynomials::number_of_unknowns(r);
  if (u < total) enlarge(r, total - u, before);
  return r;
}

}  // namespace detail

// m new unknowns in front: x_j becomes x_(m+j).
template <class T>
void enlarge_before(generic_polynomials::poly<T>& p, natural m) {
  detail::enlarge(p, m, true);
}

// m new unknowns after the existing ones.
template <class T>
void enlarge_after(generic_polynomials::poly<T>& p, natural m) {
  detail::enlarge(p, m, false);
}

// The equations of s1 followed by those of s2, over 1..l1+l2, all read in
// l1 + l2 unknowns: those of s1 keep their unknowns in front (enlarged
// after), those of s2 are moved to the back (enlarged before). Polynomials
// with as many unknowns or more are copied unchanged.
template <class T>
[[nodiscard]] generic_polynomial_systems::poly_sys<T> add_equations(
    const generic_polynomial_systems::poly_sys<T>& s1,
    const generic_polynomial_systems::poly_sys<T>& s2) {
  const std::int64_t l1 = s1.length(), l2 = s2.length();
  if (l1 + l2 > INT32_MAX) throw constraint_error("more equations than the integers");
  const integer total = static_cast<integer>(l1 + l2);
  generic_polynomial_systems::poly_sys<T> res(1, total);
  integer k = 1;
  for (const generic_polynomials::poly<T>& p : s1)
    res.unchecked(k++) = detail::enlarged_copy(p, total, false);
  for (const generic_polynomials::poly<T>& p : s2)
    res.unchecked(k++) = detail::enlarged_copy(p, total, true);
  return res;
}

// s followed by p, over 1..n+1, as add_equations with p the one equation of
// the second system.
template <class T>
[[nodiscard]] generic_polynomial_systems::poly_sys<T> add_equation(
    const generic_polynomial_systems::poly_sys<T>& s, const generic_polynomials::poly<T>& p) {
  generic_polynomial_systems::poly_sys<T> h(1, 1);
  h.unchecked(1) = p;
  return add_equations(s, h);
}

// The n equations of s followed by m random hyperplanes in n + m unknowns,
// made in order h(1), ..., h(m), with real coefficients when real holds.
[[nodiscard]] poly_sys add_random_hyperplanes(const poly_sys& s, natural m, bool real);

// The n equations of s followed by x_(n+i) - 1 for i = 1..m: every new
// unknown is fixed to 1.
[[nodiscard]] poly_sys add_standard_hyperplanes(const poly_sys& s, natural m);

}  // namespace quellix::homogenization
