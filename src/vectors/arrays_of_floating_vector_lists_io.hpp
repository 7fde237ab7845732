#pragma once
// Text forms of arrays of lists of floating vectors.
#include "vectors/arrays_of_floating_vector_lists.hpp"
#include "vectors/generic_arrays_of_vector_lists_io.hpp"
#include "vectors/lists_of_floating_vectors_io.hpp"

namespace quellix::arrays_of_floating_vector_lists_io {
using namespace generic_arrays_of_vector_lists_io::operations;
}  // namespace quellix::arrays_of_floating_vector_lists_io
