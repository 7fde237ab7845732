#pragma once
// The text form of the ring of doubles. get reads one number (from standard
// input or a file), put writes one in the ring's default form, and put with
// a layout parameter dp writes it with fore = aft = exp = dp.
#include "numbers/standard_floating_numbers_io.hpp"

namespace quellix::standard_floating_ring_io {
using standard_floating_numbers_io::get;
using standard_floating_numbers_io::put;
}  // namespace quellix::standard_floating_ring_io
