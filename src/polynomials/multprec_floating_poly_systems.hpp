#pragma once
// Systems of polynomials with multiprecision floating coefficients.
#include "polynomials/generic_polynomial_systems.hpp"
#include "polynomials/multprec_floating_polynomials.hpp"

namespace quellix::multprec_floating_poly_systems {
using namespace generic_polynomial_systems::operations;
using multprec_floating_numbers::floating_number;
using poly_sys = generic_polynomial_systems::poly_sys<floating_number>;
}  // namespace quellix::multprec_floating_poly_systems
