#pragma once
// Text forms of lists of floating vectors.
#include "vectors/generic_lists_of_vectors_io.hpp"
#include "vectors/lists_of_floating_vectors.hpp"
#include "vectors/standard_floating_vectors_io.hpp"

namespace quellix::lists_of_floating_vectors_io {
using namespace generic_lists_of_vectors_io::operations;
}  // namespace quellix::lists_of_floating_vectors_io
