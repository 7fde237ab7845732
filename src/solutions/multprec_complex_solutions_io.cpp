/*
 * Binds the generic solution readers to multiprecision numbers.
 */
#include "solutions/multprec_complex_solutions_io.hpp"

namespace quellix::multprec_complex_solutions_io {

using numbers = multprec_complex_solutions::solution_numbers;

link_to_solution get(file_type& file, natural n) {
  return generic_solutions_io::get_link<numbers>(file, n);
}

link_to_solution read_next(file_type& file, natural n) {
  // The null pointer stands where the double-precision reader can pass symbol names, so none are
  // used here.
  return generic_solutions_io::read_next_link<numbers>(file, n, nullptr);
}

}  // namespace quellix::multprec_complex_solutions_io
