#pragma once
// Matrices of multiprecision complex numbers. New matrices hold null
// entries; transpose copies the entries (each number of the result is its
// own), so the argument and the result can both be cleared.
#include "vectors/generic_matrices.hpp"
#include "vectors/multprec_complex_vectors.hpp"

namespace quellix::multprec_complex_matrices {
using namespace generic_matrices::operations;
using multprec_complex_numbers::complex_number;
using matrix = generic_matrices::matrix<complex_number>;
using link_to_matrix = generic_matrices::link_to_matrix<complex_number>;
}  // namespace quellix::multprec_complex_matrices
