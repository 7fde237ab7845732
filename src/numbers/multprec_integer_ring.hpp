#pragma once
// The multiprecision integers as a ring. zero and one are the records
// create(0) and create(1) (plus flag, one-word magnitudes (0) and (1)), made
// when the module is initialised and read-only afterwards; initialise()
// makes them again and may be called any number of times.
#include "numbers/multprec_integer_numbers.hpp"

namespace quellix::multprec_integer_ring {

using number = multprec_integer_numbers::integer_number;

extern const number& zero;
extern const number& one;

void initialise();

}  // namespace quellix::multprec_integer_ring
