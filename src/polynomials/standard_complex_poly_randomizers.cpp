#include "polynomials/standard_complex_poly_randomizers.hpp"

namespace quellix::standard_complex_poly_randomizers {

using detail::in_square;
using detail::on_circle;

poly complex_randomize(const poly& p) { return detail::randomized(p, in_square); }
poly_sys complex_randomize(const poly_sys& p) { return detail::randomized_system(p, in_square); }
poly complex_randomize1(const poly& p) { return detail::randomized(p, on_circle); }
poly_sys complex_randomize1(const poly_sys& p) { return detail::randomized_system(p, on_circle); }

}  // namespace quellix::standard_complex_poly_randomizers
