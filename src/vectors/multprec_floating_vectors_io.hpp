#pragma once
// Text forms of multiprecision floating vectors, in the text forms of their numbers.
#include "numbers/multprec_floating_numbers_io.hpp"
#include "vectors/generic_vectors_io.hpp"
#include "vectors/multprec_floating_vectors.hpp"

namespace quellix::multprec_floating_vectors_io {
using namespace generic_vectors_io::operations;
}  // namespace quellix::multprec_floating_vectors_io
