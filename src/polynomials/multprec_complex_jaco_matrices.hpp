#pragma once
// Jacobian matrices of systems with multiprecision complex coefficients;
// the entries of an evaluated matrix are numbers of their own.
#include "polynomials/generic_jacobian_matrices.hpp"
#include "polynomials/multprec_complex_poly_sysfun.hpp"
#include "vectors/multprec_complex_matrices.hpp"
#include "vectors/multprec_complex_vecvecs.hpp"

namespace quellix::multprec_complex_jaco_matrices {
using namespace generic_jacobian_matrices::operations;
using multprec_complex_numbers::complex_number;
using jaco_mat = generic_jacobian_matrices::jaco_mat<complex_number>;
using eval_jaco_mat = generic_jacobian_matrices::eval_jaco_mat<complex_number>;
using eval_coeff_jaco_mat = generic_jacobian_matrices::eval_coeff_jaco_mat<complex_number>;
using mult_factors = generic_jacobian_matrices::mult_factors<complex_number>;
using link_to_jaco_mat = generic_jacobian_matrices::link_to_jaco_mat<complex_number>;
using link_to_eval_jaco_mat = generic_jacobian_matrices::link_to_eval_jaco_mat<complex_number>;
using link_to_eval_coeff_jaco_mat =
    generic_jacobian_matrices::link_to_eval_coeff_jaco_mat<complex_number>;
using link_to_mult_factors = generic_jacobian_matrices::link_to_mult_factors<complex_number>;
using array_of_jaco_mat = generic_jacobian_matrices::array_of_jaco_mat<complex_number>;
using array_of_eval_jaco_mat = generic_jacobian_matrices::array_of_eval_jaco_mat<complex_number>;
}  // namespace quellix::multprec_complex_jaco_matrices
