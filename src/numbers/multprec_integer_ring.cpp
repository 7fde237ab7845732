/*
 * Keeps the ring's two constants behind const references, so initialise() assigns new values in
 * place while the references stay bound.
 */
#include "numbers/multprec_integer_ring.hpp"

namespace quellix::multprec_integer_ring {

namespace {
number zero_value = multprec_integer_numbers::create(0);
number one_value = multprec_integer_numbers::create(1);
}  // namespace

const number& zero = zero_value;
const number& one = one_value;

void initialise() {
  zero_value = multprec_integer_numbers::create(0);
  one_value = multprec_integer_numbers::create(1);
}

}  // namespace quellix::multprec_integer_ring
