#pragma once
// Text forms of arrays of lists of integer vectors.
#include "vectors/arrays_of_integer_vector_lists.hpp"
#include "vectors/generic_arrays_of_vector_lists_io.hpp"
#include "vectors/lists_of_integer_vectors_io.hpp"

namespace quellix::arrays_of_integer_vector_lists_io {
using namespace generic_arrays_of_vector_lists_io::operations;
}  // namespace quellix::arrays_of_integer_vector_lists_io
