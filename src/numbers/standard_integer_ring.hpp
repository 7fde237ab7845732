#pragma once
// The 32-bit integers as a Euclidean domain: rmd is floored, the quotient
// truncates toward zero.
#include "numbers/standard_integer_numbers.hpp"

namespace quellix::standard_integer_ring {
using number = integer;
inline constexpr integer zero = 0;
inline constexpr integer one = 1;
}  // namespace quellix::standard_integer_ring
