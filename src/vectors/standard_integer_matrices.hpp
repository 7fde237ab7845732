#pragma once
// Matrices of 32-bit integers, with the wrapping arithmetic of the ring.
#include "vectors/generic_matrices.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::standard_integer_matrices {
using namespace generic_matrices::operations;
using matrix = generic_matrices::matrix<integer>;
using link_to_matrix = generic_matrices::link_to_matrix<integer>;
}  // namespace quellix::standard_integer_matrices
