#pragma once
// Vectors of vectors of 32-bit integers.
#include "vectors/generic_vecvecs.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::standard_integer_vecvecs {
using namespace generic_vecvecs::operations;
using vecvec = generic_vecvecs::vecvec<standard_integer_vectors::vector>;
using link_to_vecvec = generic_vecvecs::link_to_vecvec<standard_integer_vectors::vector>;
using array_of_vecvecs = generic_vecvecs::array_of_vecvecs<standard_integer_vectors::vector>;
using link_to_array_of_vecvecs =
    generic_vecvecs::link_to_array_of_vecvecs<standard_integer_vectors::vector>;
}  // namespace quellix::standard_integer_vecvecs
