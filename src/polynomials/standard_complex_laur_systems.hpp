#pragma once
// Laurent systems with complex coefficients in double precision.
#include "polynomials/generic_laur_poly_systems.hpp"
#include "polynomials/standard_complex_laurentials.hpp"

namespace quellix::standard_complex_laur_systems {
using namespace generic_laur_poly_systems::operations;
using standard_complex_numbers::complex_number;
using laur_sys = generic_laur_poly_systems::laur_sys<complex_number>;
using link_to_laur_sys = generic_laur_poly_systems::link_to_laur_sys<complex_number>;
}  // namespace quellix::standard_complex_laur_systems
