#pragma once
// The text form of the ring of multiprecision complex numbers. get reads one number (from standard
// input or a file), put writes one in the ring's default form, and put with
// a layout parameter dp writes it with fore = aft = exp = dp for both parts.
#include "numbers/multprec_complex_numbers_io.hpp"

namespace quellix::multprec_complex_ring_io {
using multprec_complex_numbers_io::get;
using multprec_complex_numbers_io::put;
}  // namespace quellix::multprec_complex_ring_io
