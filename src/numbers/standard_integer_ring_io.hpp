#pragma once
// The text form of the ring of 32-bit integers. get reads one number (from standard
// input or a file), put writes one in the ring's default form, and put with
// a layout parameter dp writes it with dp as the field width.
#include "numbers/standard_integer_numbers_io.hpp"

namespace quellix::standard_integer_ring_io {
using standard_integer_numbers_io::get;
using standard_integer_numbers_io::put;
}  // namespace quellix::standard_integer_ring_io
