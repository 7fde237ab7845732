#pragma once
// Evaluation forms of systems with complex coefficients in double precision.
#include "polynomials/generic_poly_system_functions.hpp"
#include "polynomials/standard_complex_poly_functions.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"

namespace quellix::standard_complex_poly_sysfun {
using namespace generic_poly_system_functions::operations;
using standard_complex_numbers::complex_number;
using eval_poly_sys = generic_poly_system_functions::eval_poly_sys<complex_number>;
using eval_coeff_poly_sys = generic_poly_system_functions::eval_coeff_poly_sys<complex_number>;
using link_to_eval_poly_sys = generic_poly_system_functions::link_to_eval_poly_sys<complex_number>;
using link_to_eval_coeff_poly_sys =
    generic_poly_system_functions::link_to_eval_coeff_poly_sys<complex_number>;
using array_of_eval_poly_sys =
    generic_poly_system_functions::array_of_eval_poly_sys<complex_number>;
}  // namespace quellix::standard_complex_poly_sysfun
