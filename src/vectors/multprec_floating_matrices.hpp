#pragma once
// Matrices of multiprecision floating numbers. New matrices hold null
// entries; transpose copies the entries (each number of the result is its
// own), so the argument and the result can both be cleared.
#include "vectors/generic_matrices.hpp"
#include "vectors/multprec_floating_vectors.hpp"

namespace quellix::multprec_floating_matrices {
using namespace generic_matrices::operations;
using multprec_floating_numbers::floating_number;
using matrix = generic_matrices::matrix<floating_number>;
using link_to_matrix = generic_matrices::link_to_matrix<floating_number>;
}  // namespace quellix::multprec_floating_matrices
