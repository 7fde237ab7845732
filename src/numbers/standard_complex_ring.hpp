#pragma once
// The complex numbers in double precision as a ring and a field.
#include "numbers/standard_complex_numbers.hpp"

namespace quellix::standard_complex_ring {
using number = standard_complex_numbers::complex_number;
inline constexpr number zero{0.0, 0.0};
inline constexpr number one{1.0, 0.0};
// The field: the scaled quotient and its in-place form.
namespace ffield {
using generic_complex_numbers::operator/;
using standard_complex_numbers::div;
}  // namespace ffield
}  // namespace quellix::standard_complex_ring
