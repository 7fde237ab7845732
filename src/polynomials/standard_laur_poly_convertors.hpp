#pragma once
// Laurent polynomials and systems (integer exponents) to ordinary ones
// (natural exponents). Each polynomial is multiplied by the monomial that
// makes the smallest exponent of every unknown zero, so the result has
// neither negative exponents nor a common monomial factor (x^2*y + x^3
// becomes y + x, x^-1 + y becomes 1 + x*y). The shift is one to one: no two
// terms merge and no coefficient is lost. A constant term without exponent
// vector counts as the exponents zero.
#include "polynomials/standard_complex_laur_systems.hpp"
#include "polynomials/standard_complex_laurentials.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "polynomials/standard_complex_polynomials.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::standard_laur_poly_convertors {

using standard_complex_laur_systems::laur_sys;
using laurential = standard_complex_laurentials::poly;
using laurent_term = standard_complex_laurentials::term;
using standard_complex_poly_systems::poly_sys;
using standard_complex_polynomials::poly;

// True when some entry of d is below zero.
bool negative(const standard_integer_vectors::vector& d);
// True when some entry of the minimal degrees of p is below zero (false for
// the zero polynomial).
bool is_genuine_laurent(const laurential& p);
// True when some polynomial of p is, tested in index order.
bool is_genuine_laurent(const laur_sys& p);

// Every term of L with the exponents of tl added to its own; tl's exponent
// vector must hold the index range of every term's and every sum must be
// at least 0 (else constraint_error). Only tl's exponents are read. This is
// the form for a const tl (use std::as_const on a modifiable one).
[[nodiscard]] poly laurent_polynomial_to_polynomial(const laurential& L, const laurent_term& tl);
// L shifted so that the smallest exponent of every unknown is 0; tl becomes
// the monomial multiplied in (coefficient 1, the negated minimal degrees;
// an empty exponent vector for the zero polynomial).
[[nodiscard]] poly laurent_polynomial_to_polynomial(const laurential& L, laurent_term& tl);
// The same polynomial, without the monomial.
[[nodiscard]] poly laurent_polynomial_to_polynomial(const laurential& L);
// A system with L's range, polynomial i shifted by its own monomial.
[[nodiscard]] poly_sys laurent_to_polynomial_system(const laur_sys& L);

}  // namespace quellix::standard_laur_poly_convertors
