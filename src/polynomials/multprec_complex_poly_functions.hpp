#pragma once
// Evaluation forms of polynomials with multiprecision complex coefficients.
// Every coefficient stored in a form and every value returned is a number of
// its own, released by its owner.
#include "polynomials/generic_polynomial_functions.hpp"
#include "polynomials/multprec_complex_polynomials.hpp"
#include "vectors/multprec_complex_vectors.hpp"

namespace quellix::multprec_complex_poly_functions {
using generic_polynomial_functions::kind;
using multprec_complex_numbers::complex_number;
using eval_poly = generic_polynomial_functions::eval_poly<complex_number>;
using eval_coeff_poly = generic_polynomial_functions::eval_coeff_poly<complex_number>;
using generic_polynomial_functions::clear;
using generic_polynomial_functions::coeff;
using generic_polynomial_functions::create;
using generic_polynomial_functions::create_coeff;
using generic_polynomial_functions::diff;
using generic_polynomial_functions::eval;
}  // namespace quellix::multprec_complex_poly_functions
