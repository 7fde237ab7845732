#pragma once
// Vectors of multiprecision floating numbers: new vectors hold null entries
// (zero), operators and copies make new numbers whose precision follows the
// floating operations, clear releases every number.
#include "numbers/multprec_floating_numbers.hpp"
#include "vectors/generic_vectors.hpp"

namespace quellix::multprec_floating_vectors {
using namespace generic_vectors::operations;
using multprec_floating_numbers::floating_number;
using vector = generic_vectors::vector<floating_number>;
using link_to_vector = generic_vectors::link_to_vector<floating_number>;
}  // namespace quellix::multprec_floating_vectors
