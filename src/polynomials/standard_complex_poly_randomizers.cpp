#include "polynomials/standard_complex_poly_randomizers.hpp"

#include "numbers/standard_random_numbers.hpp"

namespace quellix::standard_complex_poly_randomizers {

namespace {
// Two draws: (second, first) as the generator's complex form gives them.
constexpr auto in_square = [] { return standard_random_numbers::random_complex(); };
// One draw d: (cos(pi d), sin(pi d)).
constexpr auto on_circle = [] { return standard_random_numbers::random1(); };
}  // namespace

poly complex_randomize(const poly& p) { return detail::randomized(p, in_square); }
poly_sys complex_randomize(const poly_sys& p) { return detail::randomized_system(p, in_square); }
poly complex_randomize1(const poly& p) { return detail::randomized(p, on_circle); }
poly_sys complex_randomize1(const poly_sys& p) { return detail::randomized_system(p, on_circle); }

}  // namespace quellix::standard_complex_poly_randomizers
