/*
 * Hands each request to the randomizers of ordinary polynomials, which accept Laurent polynomials
 * and systems as well; the two pairs of functions differ only in the distribution they pass along,
 * in_square or on_circle.
 */
#include "polynomials/standard_complex_laur_randomizers.hpp"

#include "polynomials/standard_complex_poly_randomizers.hpp"

namespace quellix::standard_complex_laur_randomizers {

namespace generic = standard_complex_poly_randomizers;

poly complex_randomize(const poly& p) { return generic::randomized(p, generic::in_square); }
laur_sys complex_randomize(const laur_sys& p) {
  return generic::randomized_system(p, generic::in_square);
}
poly complex_randomize1(const poly& p) { return generic::randomized(p, generic::on_circle); }
laur_sys complex_randomize1(const laur_sys& p) {
  return generic::randomized_system(p, generic::on_circle);
}

}  // namespace quellix::standard_complex_laur_randomizers
