#pragma once
// The multiprecision complex numbers as a ring and a field. zero and one are
// create(0) and create(1), made from the floating field's zero and one when
// the module is initialised and read-only afterwards; initialise() makes
// them again and may be called any number of times.
#include "numbers/multprec_complex_numbers.hpp"

namespace quellix::multprec_complex_ring {

using number = multprec_complex_numbers::complex_number;

extern const number& zero;
extern const number& one;

void initialise();

}  // namespace quellix::multprec_complex_ring
