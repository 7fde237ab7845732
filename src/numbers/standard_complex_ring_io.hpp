#pragma once
// The text form of the ring of complex numbers in double precision. get reads one number (from
// standard input or a file), put writes one in the ring's default form, and put with a layout
// parameter dp writes it with fore = aft = exp = dp for both parts.
#include "numbers/standard_complex_numbers_io.hpp"

namespace quellix::standard_complex_ring_io {
using standard_complex_numbers_io::get;
using standard_complex_numbers_io::put;
}  // namespace quellix::standard_complex_ring_io
