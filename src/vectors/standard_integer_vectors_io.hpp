#pragma once
// Text forms of integer vectors.
#include "vectors/generic_vectors_io.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::standard_integer_vectors_io {
using namespace generic_vectors_io::operations;
}  // namespace quellix::standard_integer_vectors_io
