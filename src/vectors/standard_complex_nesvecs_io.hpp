#pragma once
// Text form of nested vectors of complex numbers in double precision.
#include "vectors/generic_nesvecs_io.hpp"
#include "vectors/standard_complex_nesvecs.hpp"

namespace quellix::standard_complex_nesvecs_io {
using namespace generic_nesvecs_io::operations;
}  // namespace quellix::standard_complex_nesvecs_io
