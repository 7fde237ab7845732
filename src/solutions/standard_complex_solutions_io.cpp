/*
 * Reads the next double-precision solution through the generic reader, with or without symbol
 * names.
 */
#include "solutions/standard_complex_solutions_io.hpp"

namespace quellix::standard_complex_solutions_io {

using numbers = standard_complex_solutions::solution_numbers;

link_to_solution read_next(file_type& file, natural n) {
  return generic_solutions_io::read_next_link<numbers>(file, n, nullptr);
}

link_to_solution read_next(file_type& file, natural n,
                           const symbol_table::array_of_symbols& names) {
  // The names are passed by address, where a null pointer means that there are none.
  return generic_solutions_io::read_next_link<numbers>(file, n, &names);
}

}  // namespace quellix::standard_complex_solutions_io
