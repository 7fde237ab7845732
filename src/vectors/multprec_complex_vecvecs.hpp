#pragma once
// Vectors of vectors of multiprecision complex numbers. create_copy copies
// the numbers (deeply), so the copy and its argument can both be cleared.
#include "vectors/generic_vecvecs.hpp"
#include "vectors/multprec_complex_vectors.hpp"

namespace quellix::multprec_complex_vecvecs {
using namespace generic_vecvecs::operations;
using vecvec = generic_vecvecs::vecvec<multprec_complex_vectors::vector>;
using link_to_vecvec = generic_vecvecs::link_to_vecvec<multprec_complex_vectors::vector>;
using array_of_vecvecs = generic_vecvecs::array_of_vecvecs<multprec_complex_vectors::vector>;
using link_to_array_of_vecvecs =
    generic_vecvecs::link_to_array_of_vecvecs<multprec_complex_vectors::vector>;
}  // namespace quellix::multprec_complex_vecvecs
