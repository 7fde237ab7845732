#pragma once
// Evaluation forms of Laurent systems with complex coefficients in double
// precision.
#include "polynomials/generic_laur_system_functions.hpp"
#include "polynomials/standard_complex_laur_functions.hpp"
#include "polynomials/standard_complex_laur_systems.hpp"

namespace quellix::standard_complex_laur_sysfun {
using namespace generic_laur_system_functions::operations;
using standard_complex_numbers::complex_number;
using eval_laur_sys = generic_laur_system_functions::eval_laur_sys<complex_number>;
using eval_coeff_laur_sys = generic_laur_system_functions::eval_coeff_laur_sys<complex_number>;
using link_to_eval_laur_sys = generic_laur_system_functions::link_to_eval_laur_sys<complex_number>;
using link_to_eval_coeff_laur_sys =
    generic_laur_system_functions::link_to_eval_coeff_laur_sys<complex_number>;
}  // namespace quellix::standard_complex_laur_sysfun
