#pragma once
// Text forms of vectors of integer vectors.
#include "vectors/generic_vecvecs_io.hpp"
#include "vectors/standard_integer_vecvecs.hpp"

namespace quellix::standard_integer_vecvecs_io {
using namespace generic_vecvecs_io::operations;
}  // namespace quellix::standard_integer_vecvecs_io
