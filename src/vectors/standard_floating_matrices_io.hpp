#pragma once
// Text forms of matrices of doubles; an entry that is not finite raises constraint_error when
// written.
#include "vectors/generic_matrices_io.hpp"
#include "vectors/standard_floating_matrices.hpp"

namespace quellix::standard_floating_matrices_io {
using namespace generic_matrices_io::operations;
}  // namespace quellix::standard_floating_matrices_io
