#pragma once
// Vectors of multiprecision integers: new vectors hold null entries (zero),
// operators and copies make new numbers, clear releases every number.
#include "numbers/multprec_integer_numbers.hpp"
#include "vectors/generic_vectors.hpp"

namespace quellix::multprec_integer_vectors {
using namespace generic_vectors::operations;
using multprec_integer_numbers::integer_number;
using vector = generic_vectors::vector<integer_number>;
using link_to_vector = generic_vectors::link_to_vector<integer_number>;
}  // namespace quellix::multprec_integer_vectors
