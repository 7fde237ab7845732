#pragma once
// Integers in text with a default field width of 11 (room for every 32-bit
// integer and a blank before it), in base 10. put writes the integer
// right-aligned in at least width characters (width 1 writes no leading
// blanks); get skips blanks and line ends and reads an integer, raising
// data_error for text that is no integer. The readings are those of
// standard_integer_numbers_io.
#include "numbers/standard_integer_numbers_io.hpp"

namespace quellix::integer_io {

inline constexpr natural default_width = 11;
inline constexpr natural default_base = 10;

inline void get(text_files::file_type& file, integer& i) {
  standard_integer_numbers_io::get(file, i);
}
inline void get(integer& i) { standard_integer_numbers_io::get(i); }
inline void put(text_files::file_type& file, integer i, natural width = default_width) {
  standard_integer_numbers_io::put(file, i, width);
}
inline void put(integer i, natural width = default_width) {
  standard_integer_numbers_io::put(i, width);
}

}  // namespace quellix::integer_io
