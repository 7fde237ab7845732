#pragma once
// Vectors of complex matrices.
#include "vectors/generic_vecmats.hpp"
#include "vectors/standard_complex_matrices.hpp"

namespace quellix::standard_complex_vecmats {
using namespace generic_vecmats::operations;
using vecmat = generic_vecmats::vecmat<standard_complex_matrices::matrix>;
using link_to_vecmat = generic_vecmats::link_to_vecmat<standard_complex_matrices::matrix>;
}  // namespace quellix::standard_complex_vecmats
