#pragma once
// Vectors of matrices of doubles.
#include "vectors/generic_vecmats.hpp"
#include "vectors/standard_floating_matrices.hpp"

namespace quellix::standard_floating_vecmats {
using namespace generic_vecmats::operations;
using vecmat = generic_vecmats::vecmat<standard_floating_matrices::matrix>;
using link_to_vecmat = generic_vecmats::link_to_vecmat<standard_floating_matrices::matrix>;
}  // namespace quellix::standard_floating_vecmats
