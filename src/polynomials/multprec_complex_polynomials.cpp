#include "polynomials/multprec_complex_polynomials.hpp"

namespace quellix::multprec_complex_polynomials {

namespace {
// Built from the ring contract's one, which needs no other module's static
// state, so the constants are right from the start of the program.
term one_term_value{abstract_ring::one<complex_number>(), nullptr};
poly one_poly_value = generic_polynomials::create(one_term_value);
}  // namespace

const term& one_term = one_term_value;
const poly& one_poly = one_poly_value;

void initialise() {
  one_term_value = term{abstract_ring::one<complex_number>(), nullptr};
  one_poly_value = generic_polynomials::create(one_term_value);
}

}  // namespace quellix::multprec_complex_polynomials
