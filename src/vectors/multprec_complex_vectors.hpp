#pragma once
// Vectors of multiprecision complex numbers: new vectors hold null entries
// (zero), operators and copies make new numbers, clear releases every number.
#include "numbers/multprec_complex_numbers.hpp"
#include "vectors/generic_vectors.hpp"

namespace quellix::multprec_complex_vectors {
using namespace generic_vectors::operations;
using multprec_complex_numbers::complex_number;
using vector = generic_vectors::vector<complex_number>;
using link_to_vector = generic_vectors::link_to_vector<complex_number>;
}  // namespace quellix::multprec_complex_vectors
