#pragma once
// The naturals as a ring: the number type with its zero and one (the
// operations are those of the naturals).
#include "numbers/standard_natural_numbers.hpp"

namespace quellix::standard_natural_ring {
using number = natural;
inline constexpr natural zero = 0;
inline constexpr natural one = 1;
}  // namespace quellix::standard_natural_ring
