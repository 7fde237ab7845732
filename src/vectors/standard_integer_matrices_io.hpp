#pragma once
// Text forms of integer matrices.
#include "vectors/generic_matrices_io.hpp"
#include "vectors/standard_integer_matrices.hpp"

namespace quellix::standard_integer_matrices_io {
using namespace generic_matrices_io::operations;
}  // namespace quellix::standard_integer_matrices_io
