#pragma once
// Vectors of 32-bit integers; the arithmetic wraps as the ring's does.
#include "vectors/generic_vectors.hpp"

namespace quellix::standard_integer_vectors {
using namespace generic_vectors::operations;
using vector = generic_vectors::vector<integer>;
using link_to_vector = generic_vectors::link_to_vector<integer>;
}  // namespace quellix::standard_integer_vectors
