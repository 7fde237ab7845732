#include "numbers/multprec_complex_numbers.hpp"

namespace quellix::multprec_complex_numbers {

namespace {
floating_number two_value =
    abstract_ring::one<floating_number>() + abstract_ring::one<floating_number>();
}  // namespace

const floating_number& two = two_value;

void initialise() {
  two_value = abstract_ring::one<floating_number>() + abstract_ring::one<floating_number>();
}

}  // namespace quellix::multprec_complex_numbers
