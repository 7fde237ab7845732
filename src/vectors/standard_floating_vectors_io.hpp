#pragma once
// Text forms of vectors of doubles; an entry that is not finite raises constraint_error when
// written.
#include "vectors/generic_vectors_io.hpp"
#include "vectors/standard_floating_vectors.hpp"

namespace quellix::standard_floating_vectors_io {
using namespace generic_vectors_io::operations;
}  // namespace quellix::standard_floating_vectors_io
