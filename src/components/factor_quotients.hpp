#pragma once
// Factors of a polynomial found without a grid of samples: a factor of
// degree 1 is the tangent hyperplane at its witness point, and the last
// factor is the quotient of p by all the others. Interpolating a factor of
// degree e in n unknowns takes e (e + 1)^(n - 1) samples on a full grid,
// so these two cases carry most of the work of a factorization in more
// than two unknowns.
//
// The tangent hyperplane: when q = l r with l of degree 1 and r(x) nonzero
// at a point x with l(x) = 0, the gradient of q at x is r(x) times the
// normal of l, so l(y) = grad q(x) . (y - x) up to a scalar. Coefficients
// at most 1.0e-10 times the largest are dropped (the gradient in an unknown
// l does not use is the rounding of r(x) l(x)); null when the gradient
// vanishes (a singular point) or is not finite.
//
// The division runs in the term order: while the remainder's leading term
// is a multiple of the divisor's, the multiple goes to the quotient, and
// the leading term of the remainder is removed exactly (no rounding is
// left behind to divide again); a leading term that is no multiple goes to
// the remainder. The divisor's terms of at most 1.0e-10 times its largest
// coefficient are dropped first, so that rounding never becomes its
// leading term.
//
// The quotient of p by factors f(i)^mf(i), i other than skip, is accepted
// when the remainders add up to at most 1.0e-8 times the largest
// coefficient of p (at least 1) and the quotient has the degree expected;
// else it is null and the caller interpolates that factor too. The product
// of all factors is validated against p afterwards in any case. Neither
// the hyperplane nor the quotient is normalised here.
#include "polynomials/standard_complex_poly_systems.hpp"
#include "polynomials/standard_complex_polynomials.hpp"
#include "vectors/standard_complex_vectors.hpp"
#include "vectors/standard_natural_vectors.hpp"

namespace quellix::factor_quotients {

using standard_complex_poly_systems::poly_sys;
using standard_complex_polynomials::poly;
using standard_complex_vectors::vector;
using natural_vector = standard_natural_vectors::vector;

// p = quotient * g + remainder.
struct division {
  poly quotient;
  poly remainder;
};

// What the quotient of p by the other factors needs.
struct cofactor_request {
  const poly& p;
  const poly_sys& factors;  // the entry skip is not read
  const natural_vector& mf;
  integer skip;
  integer degree;  // the degree the quotient must have
};

// The gradient of q at x, over x's range.
[[nodiscard]] vector gradient(const poly& q, const vector& x);
[[nodiscard]] poly tangent_hyperplane(const poly& q, const vector& x);
// p without its terms of magnitude at most tol times its largest.
[[nodiscard]] poly without_small_terms(const poly& p, double tol);
[[nodiscard]] division divide(const poly& p, const poly& g);
// The quotient, or null (see above).
[[nodiscard]] poly cofactor(const cofactor_request& r);

}  // namespace quellix::factor_quotients
