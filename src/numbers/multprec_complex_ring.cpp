/*
 * Holds the ring's two constants; the public names are read-only references to them, so
 * initialise() assigns new values without rebinding anything.
 */
#include "numbers/multprec_complex_ring.hpp"

namespace quellix::multprec_complex_ring {

namespace {
number zero_value = multprec_complex_numbers::create(0);
number one_value = multprec_complex_numbers::create(1);
}  // namespace

const number& zero = zero_value;
const number& one = one_value;

void initialise() {
  zero_value = multprec_complex_numbers::create(0);
  one_value = multprec_complex_numbers::create(1);
}

}  // namespace quellix::multprec_complex_ring
