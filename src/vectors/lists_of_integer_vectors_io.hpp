#pragma once
// Text forms of lists of integer vectors.
#include "vectors/generic_lists_of_vectors_io.hpp"
#include "vectors/lists_of_integer_vectors.hpp"
#include "vectors/standard_integer_vectors_io.hpp"

namespace quellix::lists_of_integer_vectors_io {
using namespace generic_lists_of_vectors_io::operations;
}  // namespace quellix::lists_of_integer_vectors_io
