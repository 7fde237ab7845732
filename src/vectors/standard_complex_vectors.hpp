#pragma once
// Vectors of complex numbers in double precision; every entry operation is
// one of the complex ring, with that ring's checks of finite parts.
#include "numbers/standard_complex_numbers.hpp"
#include "vectors/generic_vectors.hpp"

namespace quellix::standard_complex_vectors {
using namespace generic_vectors::operations;
using standard_complex_numbers::complex_number;
using vector = generic_vectors::vector<complex_number>;
using link_to_vector = generic_vectors::link_to_vector<complex_number>;
}  // namespace quellix::standard_complex_vectors
