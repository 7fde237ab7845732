#pragma once
// Text forms of multiprecision vectors of complex vectors, in the text forms of their numbers.
#include "numbers/multprec_complex_numbers_io.hpp"
#include "vectors/generic_vecvecs_io.hpp"
#include "vectors/multprec_complex_vecvecs.hpp"

namespace quellix::multprec_complex_vecvecs_io {
using namespace generic_vecvecs_io::operations;
}  // namespace quellix::multprec_complex_vecvecs_io
