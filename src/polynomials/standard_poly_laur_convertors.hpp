#pragma once
// Ordinary polynomials and systems (natural exponents) as Laurent ones
// (integer exponents), term by term: the same coefficients and exponents,
// exponent vectors with the same index ranges.
#include "polynomials/standard_complex_laur_systems.hpp"
#include "polynomials/standard_complex_laurentials.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "polynomials/standard_complex_polynomials.hpp"

namespace quellix::standard_poly_laur_convertors {

[[nodiscard]] standard_complex_laurentials::poly polynomial_to_laurent_polynomial(
    const standard_complex_polynomials::poly& p);
// A Laurent system with p's index range.
[[nodiscard]] standard_complex_laur_systems::laur_sys polynomial_to_laurent_system(
    const standard_complex_poly_systems::poly_sys& p);

}  // namespace quellix::standard_poly_laur_convertors
