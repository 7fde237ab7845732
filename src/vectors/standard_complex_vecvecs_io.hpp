#pragma once
// Text forms of vectors of complex vectors.
#include "vectors/generic_vecvecs_io.hpp"
#include "vectors/standard_complex_vecvecs.hpp"

namespace quellix::standard_complex_vecvecs_io {
using namespace generic_vecvecs_io::operations;
}  // namespace quellix::standard_complex_vecvecs_io
