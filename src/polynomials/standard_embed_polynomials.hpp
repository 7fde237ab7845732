#pragma once
// Polynomials read in more unknowns. add_variables(p, k) gives every term of
// p k further exponents 0 after its own, so a polynomial in n unknowns
// becomes the same polynomial in n + k unknowns (room for slack variables
// or multipliers that the caller adds next). The coefficients, the order of
// the terms and the distinct monomials stay those of p.
//
// Every result is new and shares nothing with its input. The forms over a
// system and over a matrix of polynomials keep the index ranges and extend
// entry by entry, in increasing index order (rows first).
//
// A term without an exponent vector (all its exponents zero) gets the zero
// vector of the other terms' length plus k; when no term of p carries a
// vector, its length is not known and the term stays without one.
//
// The operations are written over any coefficient ring, so the
// multiprecision polynomials extend in the same way.
#include <memory>

#include "polynomials/generic_jacobian_matrices.hpp"
#include "polynomials/generic_polynomial_systems.hpp"
#include "polynomials/generic_polynomials.hpp"
#include "polynomials/standard_complex_jaco_matrices.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "polynomials/standard_complex_polynomials.hpp"

namespace quellix::standard_embed_polynomials {

namespace detail {

// The exponent vector e extended by k zeros: same first index, last index
// larger by k. A null e takes the range first..last of a vector of the
// polynomial (absent when none has one).
inline generic_polynomials::degrees extended(const generic_polynomials::degrees& e, natural k,
                                             const generic_polynomials::degrees& model) {
  const generic_polynomials::degrees& range = e ? e : model;
  if (!range) return nullptr;
  const std::int64_t last = std::int64_t{range->last()} + k;
  if (last > INT32_MAX) throw constraint_error("embedding beyond the 32-bit index range");
  auto r = std::make_shared<standard_natural_vectors::vector>(range->first(),
                                                              static_cast<integer>(last));
  if (e)
    for (integer i = e->first(); i <= e->last(); ++i) r->unchecked(i) = e->unchecked(i);
  return r;
}

}  // namespace detail

// p with k extra unknowns after its own.
template <class T>
[[nodiscard]] generic_polynomials::poly<T> add_variables(const generic_polynomials::poly<T>& p,
                                                         natural k) {
  if (k < 0) throw constraint_error("negative number of added unknowns");
  generic_polynomials::degrees model;
  generic_polynomials::walk_terms(p, [&](const generic_polynomials::term<T>& t) {
    if (!model && t.dg) model = t.dg;
  });
  generic_polynomials::poly<T> res;
  generic_polynomials::walk_terms(p, [&](const generic_polynomials::term<T>& t) {
    generic_polynomials::term<T> et;
    abstract_ring::copy(t.cf, et.cf);
    et.dg = detail::extended(t.dg, k, model);
    generic_polynomials::add(res, et);
  });
  return res;
}

// A new system over p's range, entry i = add_variables(p(i), k).
template <class T>
[[nodiscard]] generic_polynomial_systems::poly_sys<T> add_variables(
    const generic_polynomial_systems::poly_sys<T>& p, natural k) {
  generic_polynomial_systems::poly_sys<T> res(p.first(), p.last());
  for (integer i = p.first(); i <= p.last(); ++i)
    res.unchecked(i) = add_variables(p.unchecked(i), k);
  return res;
}

// A new matrix with p's two ranges, entry (i, j) = add_variables(p(i, j), k).
template <class T>
[[nodiscard]] generic_jacobian_matrices::jaco_mat<T> add_variables(
    const generic_jacobian_matrices::jaco_mat<T>& p, natural k) {
  generic_jacobian_matrices::jaco_mat<T> res(p.first_row(), p.last_row(), p.first_column(),
                                             p.last_column());
  for (integer i = p.first_row(); i <= p.last_row(); ++i)
    for (integer j = p.first_column(); j <= p.last_column(); ++j)
      res.unchecked(i, j) = add_variables(p.unchecked(i, j), k);
  return res;
}

}  // namespace quellix::standard_embed_polynomials
