#pragma once
// Evaluation of Laurent polynomials: the nested Horner form eval_poly, the
// coefficient-parametric form eval_coeff_poly, term-by-term evaluation and
// substitution, over the forms and operations of generic_polynomial_functions
// with integer exponent vectors.
//
// What differs from the polynomial forms: the arrays of a form run over
// lo..hi with lo = min(0, smallest power) <= 0 <= hi = max(0, largest
// power), entry j standing for the power j, negative j included; the
// negative powers are summed by Horner's rule in 1/x and added to the
// positive part once at the end; there is no early leaf (a term whose later
// powers are all zero still descends through arrays 0..0 to level n); the
// term-by-term evaluation and the substitution divide where a power is
// negative, never forming a reciprocal.
//
// Zero coordinates are not tested before dividing. A negative power of an
// unknown whose coordinate is zero makes a number that is not finite; the
// nested and term-by-term evaluations add it into their sums, where the
// ring's addition raises constraint_error, and the substitution raises when
// the term is copied into its result. The monomial eval returns the value
// as it is.
#include "polynomials/generic_laurent_polynomials.hpp"
#include "polynomials/generic_polynomial_functions.hpp"

namespace quellix::generic_laur_poly_functions {

using degrees = generic_laurent_polynomials::degrees;
template <class T>
using poly = generic_laurent_polynomials::poly<T>;
template <class T>
using term = generic_laurent_polynomials::term<T>;
template <class T>
using vector = generic_vectors::vector<T>;
template <class T>
using eval_poly = generic_polynomial_functions::eval_poly<T, degrees>;
template <class T>
using eval_coeff_poly = generic_polynomial_functions::eval_coeff_poly<T, degrees>;
using generic_polynomial_functions::array_view;
using generic_polynomial_functions::kind;

using generic_polynomial_functions::clear;
using generic_polynomial_functions::coeff;
using generic_polynomial_functions::create;
using generic_polynomial_functions::create_coeff;
using generic_polynomial_functions::diff;
using generic_polynomial_functions::eval;

}  // namespace quellix::generic_laur_poly_functions
