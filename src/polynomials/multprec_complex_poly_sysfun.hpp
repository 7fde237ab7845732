#pragma once
// Evaluation forms of systems with multiprecision complex coefficients; the
// entries of a value vector are numbers of their own.
#include "polynomials/generic_poly_system_functions.hpp"
#include "polynomials/multprec_complex_poly_functions.hpp"
#include "polynomials/multprec_complex_poly_systems.hpp"
#include "vectors/multprec_complex_vecvecs.hpp"

namespace quellix::multprec_complex_poly_sysfun {
using namespace generic_poly_system_functions::operations;
using multprec_complex_numbers::complex_number;
using eval_poly_sys = generic_poly_system_functions::eval_poly_sys<complex_number>;
using eval_coeff_poly_sys = generic_poly_system_functions::eval_coeff_poly_sys<complex_number>;
using link_to_eval_poly_sys = generic_poly_system_functions::link_to_eval_poly_sys<complex_number>;
using link_to_eval_coeff_poly_sys =
    generic_poly_system_functions::link_to_eval_coeff_poly_sys<complex_number>;
using array_of_eval_poly_sys =
    generic_poly_system_functions::array_of_eval_poly_sys<complex_number>;
}  // namespace quellix::multprec_complex_poly_sysfun
