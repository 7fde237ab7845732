#pragma once
// Naturals: the 32-bit integer type restricted to 0 .. 2147483647; the ring
// operations are those of the integers and do not enforce the restriction.
#include "numbers/standard_integer_numbers.hpp"

namespace quellix::standard_natural_numbers {
using standard_integer_numbers::add;
using standard_integer_numbers::clear;
using standard_integer_numbers::copy;
using standard_integer_numbers::create;
using standard_integer_numbers::equal;
using standard_integer_numbers::min;
using standard_integer_numbers::mul;
using standard_integer_numbers::sub;
}  // namespace quellix::standard_natural_numbers
