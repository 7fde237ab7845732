#pragma once
// Elimination of one unknown x(k) from terms, polynomials and systems with
// complex coefficients in double precision. x(k) is replaced by a constant,
// by a polynomial in the other unknowns, or by the expression that a
// hyperplane h(0) + h(1) x(1) + ... + h(n) x(n) = 0 gives for it.
//
// The eliminated unknown disappears: every exponent vector loses entry k
// and the unknowns after it move down by one, so the results have n - 1
// unknowns when the input has n.
//
// Forms that build a new object take the object as const and are
// [[nodiscard]]; forms on a modifiable object work in place (the new value
// replaces the old one). Use std::as_const for the value form on a variable.
//
// An index k outside an exponent vector that the operation reads raises
// constraint_error. A term without exponent vector (a constant made from
// one_term) counts as all exponents zero: inside a polynomial it becomes the
// zero vector of the polynomial's shortened length (the length of its first
// term with an exponent vector); a lone term keeps its null vector.
#include "numbers/standard_complex_numbers.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "polynomials/standard_complex_polynomials.hpp"
#include "vectors/standard_complex_vectors.hpp"

namespace quellix::standard_complex_substitutors {

using standard_complex_numbers::complex_number;
using standard_complex_poly_systems::poly_sys;
using standard_complex_polynomials::poly;
using standard_complex_polynomials::term;
// A hyperplane: entries 0..n, the constant at index 0.
using hyperplane = standard_complex_vectors::vector;

// The threshold under which substitute_factor leaves out a linear
// coefficient, and the tolerance that purifies every power of a
// substituting polynomial.
inline constexpr double factor_threshold = 1.0E-10;
inline constexpr double purify_tolerance = 1.0E-10;

// ---------------------------------------------------------------------------
// A constant c for x(k): the coefficient is multiplied by c once per unit of
// the exponent of x(k), from left to right.

[[nodiscard]] term substitute(integer k, const complex_number& c, const term& t);
void substitute(integer k, const complex_number& c, term& t);
// The sum of the substituted terms.
[[nodiscard]] poly substitute(integer k, const complex_number& c, const poly& p);
// Every term substituted, exact zeros dropped, the rest sorted and merged.
void substitute(integer k, const complex_number& c, poly& p);
[[nodiscard]] poly_sys substitute(integer k, const complex_number& c, const poly_sys& p);
void substitute(integer k, const complex_number& c, poly_sys& p);

// ---------------------------------------------------------------------------
// Purification and the factor of a hyperplane.

// Drops the terms whose coefficient has a magnitude (|re| + |im|) smaller
// than tol (one equal to tol stays); a result without unknowns becomes the
// zero polynomial.
void purify(poly& p, double tol);

// The polynomial in the n - 1 remaining unknowns that h (indexed 0..n) gives
// for x(k): -(h(0) / h(k)) (left out only when exactly zero) plus the linear
// terms -(h(i) / h(k)) whose magnitude is larger than factor_threshold.
// constraint_error when h is not indexed from 0, k is not in 1..n or h(k)
// is zero.
[[nodiscard]] poly substitute_factor(integer k, const hyperplane& h);

// ---------------------------------------------------------------------------
// A polynomial s in the n - 1 remaining unknowns for x(k): every term with
// x(k)^e, e > 0, becomes its shortened term times s^e, purified with
// purify_tolerance (so a power without unknowns contributes nothing).

[[nodiscard]] poly substitute(integer k, const poly& s, const poly& p);
void substitute(integer k, const poly& s, poly& p);
[[nodiscard]] poly_sys substitute(integer k, const poly& s, const poly_sys& p);
void substitute(integer k, const poly& s, poly_sys& p);

// ---------------------------------------------------------------------------
// A hyperplane h for x(k): the polynomial forms with substitute_factor(k, h),
// formed once per call.

[[nodiscard]] poly substitute(integer k, const hyperplane& h, const poly& p);
void substitute(integer k, const hyperplane& h, poly& p);
[[nodiscard]] poly_sys substitute(integer k, const hyperplane& h, const poly_sys& p);
void substitute(integer k, const hyperplane& h, poly_sys& p);

}  // namespace quellix::standard_complex_substitutors
