#pragma once
// Matrices of complex numbers in double precision.
#include "vectors/generic_matrices.hpp"
#include "vectors/standard_complex_vectors.hpp"

namespace quellix::standard_complex_matrices {
using namespace generic_matrices::operations;
using standard_complex_numbers::complex_number;
using matrix = generic_matrices::matrix<complex_number>;
using link_to_matrix = generic_matrices::link_to_matrix<complex_number>;
}  // namespace quellix::standard_complex_matrices
