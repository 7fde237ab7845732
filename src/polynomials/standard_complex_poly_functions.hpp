#pragma once
// Evaluation forms of polynomials with complex coefficients in double
// precision.
#include "polynomials/generic_polynomial_functions.hpp"
#include "polynomials/standard_complex_polynomials.hpp"
#include "vectors/standard_complex_vectors.hpp"

namespace quellix::standard_complex_poly_functions {
using generic_polynomial_functions::kind;
using standard_complex_numbers::complex_number;
using eval_poly = generic_polynomial_functions::eval_poly<complex_number>;
using eval_coeff_poly = generic_polynomial_functions::eval_coeff_poly<complex_number>;
using generic_polynomial_functions::clear;
using generic_polynomial_functions::coeff;
using generic_polynomial_functions::create;
using generic_polynomial_functions::create_coeff;
using generic_polynomial_functions::diff;
using generic_polynomial_functions::eval;
}  // namespace quellix::standard_complex_poly_functions
