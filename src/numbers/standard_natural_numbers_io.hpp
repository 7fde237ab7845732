#pragma once
// Text forms of naturals: those of the integers. A natural is read as an
// integer, without a check that it is nonnegative.
#include "numbers/standard_integer_numbers_io.hpp"
#include "numbers/standard_natural_numbers.hpp"

namespace quellix::standard_natural_numbers_io {
using standard_integer_numbers_io::get;
using standard_integer_numbers_io::put;
}  // namespace quellix::standard_natural_numbers_io
