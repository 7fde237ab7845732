#pragma once
// The text form of the ring of multiprecision floating numbers. get reads one number (from standard
// input or a file), put writes one in the ring's default form, and put with
// a layout parameter dp writes it with fore = aft = exp = dp.
#include "numbers/multprec_floating_numbers_io.hpp"

namespace quellix::multprec_floating_ring_io {
using multprec_floating_numbers_io::get;
using multprec_floating_numbers_io::put;
}  // namespace quellix::multprec_floating_ring_io
