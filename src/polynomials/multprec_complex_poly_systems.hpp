#pragma once
// Systems of polynomials with multiprecision complex coefficients.
#include "polynomials/generic_polynomial_systems.hpp"
#include "polynomials/multprec_complex_polynomials.hpp"

namespace quellix::multprec_complex_poly_systems {
using namespace generic_polynomial_systems::operations;
using multprec_complex_numbers::complex_number;
using poly_sys = generic_polynomial_systems::poly_sys<complex_number>;
using link_to_poly_sys = generic_polynomial_systems::link_to_poly_sys<complex_number>;
using array_of_poly_sys = generic_polynomial_systems::array_of_poly_sys<complex_number>;
}  // namespace quellix::multprec_complex_poly_systems
