#pragma once
// Text forms of multiprecision complex vectors, in the text forms of their numbers.
#include "numbers/multprec_complex_numbers_io.hpp"
#include "vectors/generic_vectors_io.hpp"
#include "vectors/multprec_complex_vectors.hpp"

namespace quellix::multprec_complex_vectors_io {
using namespace generic_vectors_io::operations;
}  // namespace quellix::multprec_complex_vectors_io
