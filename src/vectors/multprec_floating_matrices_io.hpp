#pragma once
// Text forms of multiprecision floating matrices, in the text forms of their numbers.
#include "numbers/multprec_floating_numbers_io.hpp"
#include "vectors/generic_matrices_io.hpp"
#include "vectors/multprec_floating_matrices.hpp"

namespace quellix::multprec_floating_matrices_io {
using namespace generic_matrices_io::operations;
}  // namespace quellix::multprec_floating_matrices_io
