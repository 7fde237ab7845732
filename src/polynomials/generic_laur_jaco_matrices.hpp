#pragma once
// Jacobian matrices of Laurent systems. The matrices of
// generic_jacobian_matrices over integer exponent vectors (derivatives by the Laurent rule,
// factors that are negative for negative powers), and the value of one
// coefficient-parametric entry alone, so that a caller can fill its own
// matrix entry by entry.
//
// The columns are 1..n, n the unknowns of the first equation that has any,
// as for polynomial systems.
#include "polynomials/generic_jacobian_matrices.hpp"
#include "polynomials/generic_laur_system_functions.hpp"

namespace quellix::generic_laur_jaco_matrices {

using degrees = generic_laurent_polynomials::degrees;
template <class T>
using jaco_mat = generic_jacobian_matrices::jaco_mat<T, degrees>;
template <class T>
using eval_jaco_mat = generic_jacobian_matrices::eval_jaco_mat<T, degrees>;
template <class T>
using eval_coeff_jaco_mat = generic_jacobian_matrices::eval_coeff_jaco_mat<T, degrees>;
template <class T>
using mult_factors = generic_jacobian_matrices::mult_factors<T, degrees>;
template <class T>
using link_to_jaco_mat = generic_jacobian_matrices::link_to_jaco_mat<T, degrees>;
template <class T>
using link_to_eval_jaco_mat = generic_jacobian_matrices::link_to_eval_jaco_mat<T, degrees>;
template <class T>
using link_to_eval_coeff_jaco_mat =
    generic_jacobian_matrices::link_to_eval_coeff_jaco_mat<T, degrees>;
template <class T>
using link_to_mult_factors = generic_jacobian_matrices::link_to_mult_factors<T, degrees>;
template <class T>
using array_of_jaco_mat = generic_jacobian_matrices::array_of_jaco_mat<T, degrees>;
template <class T>
using array_of_eval_jaco_mat = generic_jacobian_matrices::array_of_eval_jaco_mat<T, degrees>;

inline namespace operations {
using generic_jacobian_matrices::operations::clear;
using generic_jacobian_matrices::operations::create;
using generic_jacobian_matrices::operations::eval;
using generic_jacobian_matrices::operations::shallow_clear;

// The value at x of the coefficient-parametric entry e with the factors f
// and the coefficients c: e evaluated with leaf l taking f(l) * c(l); zero
// when e is null. Called with e = j(i, k), f = m(i, k) and c the current
// coefficients of equation i, it gives entry (i, k) of the matrix alone.
template <class T>
T eval(const generic_polynomial_functions::eval_coeff_poly<T, degrees>& e,
       const generic_vectors::vector<T>& f, const generic_vectors::vector<T>& c,
       const generic_vectors::vector<T>& x) {
  return generic_jacobian_matrices::entry_value(e, f, c, x);
}
}  // namespace operations

}  // namespace quellix::generic_laur_jaco_matrices
