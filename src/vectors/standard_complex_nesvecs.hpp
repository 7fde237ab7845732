#pragma once
// Nested vectors of complex numbers in double precision.
#include "vectors/generic_nesvecs.hpp"
#include "vectors/standard_complex_vectors.hpp"

namespace quellix::standard_complex_nesvecs {
using namespace generic_nesvecs::operations;
using nesvec = generic_nesvecs::nesvec<standard_complex_vectors::vector>;
using link_to_nesvec = generic_nesvecs::link_to_nesvec<standard_complex_vectors::vector>;
using array_of_nesvecs = generic_nesvecs::array_of_nesvecs<standard_complex_vectors::vector>;
}  // namespace quellix::standard_complex_nesvecs
