#pragma once
// Jacobian matrices of Laurent systems with complex coefficients in double
// precision.
#include "polynomials/generic_laur_jaco_matrices.hpp"
#include "polynomials/standard_complex_laur_sysfun.hpp"
#include "vectors/standard_complex_matrices.hpp"
#include "vectors/standard_complex_vecvecs.hpp"

namespace quellix::standard_complex_laur_jacomats {
using namespace generic_laur_jaco_matrices::operations;
using standard_complex_numbers::complex_number;
using jaco_mat = generic_laur_jaco_matrices::jaco_mat<complex_number>;
using eval_jaco_mat = generic_laur_jaco_matrices::eval_jaco_mat<complex_number>;
using eval_coeff_jaco_mat = generic_laur_jaco_matrices::eval_coeff_jaco_mat<complex_number>;
using mult_factors = generic_laur_jaco_matrices::mult_factors<complex_number>;
using link_to_jaco_mat = generic_laur_jaco_matrices::link_to_jaco_mat<complex_number>;
using link_to_eval_jaco_mat = generic_laur_jaco_matrices::link_to_eval_jaco_mat<complex_number>;
using link_to_eval_coeff_jaco_mat =
    generic_laur_jaco_matrices::link_to_eval_coeff_jaco_mat<complex_number>;
using link_to_mult_factors = generic_laur_jaco_matrices::link_to_mult_factors<complex_number>;
using array_of_jaco_mat = generic_laur_jaco_matrices::array_of_jaco_mat<complex_number>;
using array_of_eval_jaco_mat = generic_laur_jaco_matrices::array_of_eval_jaco_mat<complex_number>;
}  // namespace quellix::standard_complex_laur_jacomats
