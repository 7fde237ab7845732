#pragma once
// Text forms of complex vectors.
#include "vectors/generic_vectors_io.hpp"
#include "vectors/standard_complex_vectors.hpp"

namespace quellix::standard_complex_vectors_io {
using namespace generic_vectors_io::operations;
}  // namespace quellix::standard_complex_vectors_io
