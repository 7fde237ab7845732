#pragma once
// Vectors of doubles. The values that an operation hands to the double ring
// are checked to be finite (constraint_error otherwise); the operators
// compute with plain double arithmetic.
#include "vectors/generic_vectors.hpp"

namespace quellix::standard_floating_vectors {
using namespace generic_vectors::operations;
using vector = generic_vectors::vector<double>;
using link_to_vector = generic_vectors::link_to_vector<double>;
}  // namespace quellix::standard_floating_vectors
