#pragma once
// The doubles as a ring and a field (division is the hardware one).
#include "numbers/standard_floating_numbers.hpp"

namespace quellix::standard_floating_ring {
using number = double;
inline constexpr double zero = 0.0;
inline constexpr double one = 1.0;
// The field: the hardware quotient and its in-place form.
namespace ffield {
using standard_floating_numbers::div;
}  // namespace ffield
}  // namespace quellix::standard_floating_ring
