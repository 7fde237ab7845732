#pragma once
// Norms and equality within a tolerance of doubles, their vectors and
// matrices; every entry read and every difference formed must be finite.
#include "vectors/generic_norms_equals.hpp"
#include "vectors/standard_floating_matrices.hpp"
#include "vectors/standard_floating_vectors.hpp"

namespace quellix::standard_floating_norms_equals {
using namespace generic_norms_equals::operations;
}  // namespace quellix::standard_floating_norms_equals
