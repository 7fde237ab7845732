#pragma once
// Text forms of natural vectors; a negative entry raises constraint_error when written.
#include "vectors/generic_vectors_io.hpp"
#include "vectors/standard_natural_vectors.hpp"

namespace quellix::standard_natural_vectors_io {
using namespace generic_vectors_io::operations;
}  // namespace quellix::standard_natural_vectors_io
