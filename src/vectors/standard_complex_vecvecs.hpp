#pragma once
// Vectors of vectors of complex numbers in double precision.
#include "vectors/generic_vecvecs.hpp"
#include "vectors/standard_complex_vectors.hpp"

namespace quellix::standard_complex_vecvecs {
using namespace generic_vecvecs::operations;
using vecvec = generic_vecvecs::vecvec<standard_complex_vectors::vector>;
using link_to_vecvec = generic_vecvecs::link_to_vecvec<standard_complex_vectors::vector>;
using array_of_vecvecs = generic_vecvecs::array_of_vecvecs<standard_complex_vectors::vector>;
using link_to_array_of_vecvecs =
    generic_vecvecs::link_to_array_of_vecvecs<standard_complex_vectors::vector>;
}  // namespace quellix::standard_complex_vecvecs
