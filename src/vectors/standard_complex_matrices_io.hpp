#pragma once
// Text forms of complex matrices.
#include "vectors/generic_matrices_io.hpp"
#include "vectors/standard_complex_matrices.hpp"

namespace quellix::standard_complex_matrices_io {
using namespace generic_matrices_io::operations;
}  // namespace quellix::standard_complex_matrices_io
