#pragma once
// Laurent polynomials and systems with the monomials of a given one and
// fresh random coefficients, drawn as for ordinary polynomials
// (standard_complex_poly_randomizers). Both parts in [-1, 1) for
// complex_randomize, a point on the unit circle for complex_randomize1, one
// coefficient a term in list order, polynomials in index order. Negative
// exponents are kept.
#include "polynomials/standard_complex_laur_systems.hpp"
#include "polynomials/standard_complex_laurentials.hpp"

namespace quellix::standard_complex_laur_randomizers {

using standard_complex_laur_systems::laur_sys;
using standard_complex_laurentials::poly;

[[nodiscard]] poly complex_randomize(const poly& p);
[[nodiscard]] laur_sys complex_randomize(const laur_sys& p);
[[nodiscard]] poly complex_randomize1(const poly& p);
[[nodiscard]] laur_sys complex_randomize1(const laur_sys& p);

}  // namespace quellix::standard_complex_laur_randomizers
