/*
 * Each function pairs a template of the header with one of its two draws, in_square or on_circle,
 * and adds no logic.
 */
#include "polynomials/standard_complex_poly_randomizers.hpp"

namespace quellix::standard_complex_poly_randomizers {

poly complex_randomize(const poly& p) { return randomized(p, in_square); }
poly_sys complex_randomize(const poly_sys& p) { return randomized_system(p, in_square); }
poly complex_randomize1(const poly& p) { return randomized(p, on_circle); }
poly_sys complex_randomize1(const poly_sys& p) { return randomized_system(p, on_circle); }

}  // namespace quellix::standard_complex_poly_randomizers
