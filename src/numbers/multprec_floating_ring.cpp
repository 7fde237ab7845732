/*
 * Keeps zero and one in file-local objects and exposes them through const references, so
 * initialise() assigns new values while the references stay bound.
 */
#include "numbers/multprec_floating_ring.hpp"

namespace quellix::multprec_floating_ring {

namespace {
number zero_value = multprec_floating_numbers::create(0.0);
number one_value = multprec_floating_numbers::create(1.0);
}  // namespace

const number& zero = zero_value;
const number& one = one_value;

void initialise() {
  zero_value = multprec_floating_numbers::create(0.0);
  one_value = multprec_floating_numbers::create(1.0);
}

}  // namespace quellix::multprec_floating_ring
