#pragma once
// Evaluation forms of Laurent polynomials with complex coefficients in
// double precision.
#include "polynomials/generic_laur_poly_functions.hpp"
#include "polynomials/standard_complex_laurentials.hpp"
#include "vectors/standard_complex_vectors.hpp"

namespace quellix::standard_complex_laur_functions {
using generic_laur_poly_functions::kind;
using standard_complex_numbers::complex_number;
using eval_poly = generic_laur_poly_functions::eval_poly<complex_number>;
using eval_coeff_poly = generic_laur_poly_functions::eval_coeff_poly<complex_number>;
using generic_laur_poly_functions::clear;
using generic_laur_poly_functions::coeff;
using generic_laur_poly_functions::create;
using generic_laur_poly_functions::create_coeff;
using generic_laur_poly_functions::diff;
using generic_laur_poly_functions::eval;
}  // namespace quellix::standard_complex_laur_functions
