#pragma once
// Matrices of naturals: the values handed to the ring (compared and copied
// entries, the terms of products after the first) must be nonnegative.
#include "vectors/generic_matrices.hpp"
#include "vectors/standard_natural_vectors.hpp"

namespace quellix::standard_natural_matrices {
using namespace generic_matrices::operations;
using matrix = generic_matrices::matrix<natural, standard_natural_vectors::natural_checks>;
using link_to_matrix =
    generic_matrices::link_to_matrix<natural, standard_natural_vectors::natural_checks>;
}  // namespace quellix::standard_natural_matrices
