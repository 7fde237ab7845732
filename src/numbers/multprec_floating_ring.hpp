#pragma once
// The multiprecision floating numbers as a ring and a field. zero and one
// are create(0.0) and create(1.0) from doubles (one has size 2), made when
// the module is initialised and read-only afterwards; initialise() makes
// them again and may be called any number of times.
#include "numbers/multprec_floating_numbers.hpp"

namespace quellix::multprec_floating_ring {

using number = multprec_floating_numbers::floating_number;

extern const number& zero;
extern const number& one;

void initialise();

// The field: the quotient and its in-place form.
namespace ffield {
using multprec_floating_numbers::operator/;
using multprec_floating_numbers::div;
}  // namespace ffield

}  // namespace quellix::multprec_floating_ring
