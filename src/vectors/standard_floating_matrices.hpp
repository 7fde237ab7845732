#pragma once
// Matrices of doubles: the values handed to the ring (compared and copied
// entries, the terms of products after the first) must be finite.
#include "vectors/generic_matrices.hpp"
#include "vectors/standard_floating_vectors.hpp"

namespace quellix::standard_floating_matrices {
using namespace generic_matrices::operations;
using matrix = generic_matrices::matrix<double>;
using link_to_matrix = generic_matrices::link_to_matrix<double>;
}  // namespace quellix::standard_floating_matrices
