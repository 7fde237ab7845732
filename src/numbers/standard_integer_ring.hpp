#pragma once
// The 32-bit integers as a Euclidean domain: rmd is floored, the quotient
// truncates toward zero.
#include "numbers/standard_integer_numbers.hpp"

namespace quellix::standard_integer_ring {
using number = integer;
inline constexpr integer zero = 0;
inline constexpr integer one = 1;
// The Euclidean domain: the floored remainder (function and in place), the
// truncated quotient in place and the division with remainder.
namespace ddomain {
using standard_integer_numbers::div;
using standard_integer_numbers::quotient;
using standard_integer_numbers::rmd;
using standard_integer_numbers::rmd_in_place;
}  // namespace ddomain
}  // namespace quellix::standard_integer_ring
