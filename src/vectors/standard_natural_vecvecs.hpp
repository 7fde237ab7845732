#pragma once
// Vectors of vectors of naturals.
#include "vectors/generic_vecvecs.hpp"
#include "vectors/standard_natural_vectors.hpp"

namespace quellix::standard_natural_vecvecs {
using namespace generic_vecvecs::operations;
using vecvec = generic_vecvecs::vecvec<standard_natural_vectors::vector>;
using link_to_vecvec = generic_vecvecs::link_to_vecvec<standard_natural_vectors::vector>;
using array_of_vecvecs = generic_vecvecs::array_of_vecvecs<standard_natural_vectors::vector>;
using link_to_array_of_vecvecs =
    generic_vecvecs::link_to_array_of_vecvecs<standard_natural_vectors::vector>;
}  // namespace quellix::standard_natural_vecvecs
