#pragma once
// The text format of multiprecision solutions and solution lists. The
// multiprecision instance of generic_solutions_io, line for line the format
// of the double solutions, with t and the coordinates in full precision (the
// text grows with the precision) and err, rco, res in the short layout. The
// readers discard the rest of the lines of t and of the last coordinate, and
// the list reader leaves the file at the start of the line after the list.
#include "numbers/multprec_complex_numbers_io.hpp"
#include "numbers/multprec_floating_numbers_io.hpp"
#include "solutions/generic_solutions_io.hpp"
#include "solutions/multprec_complex_solutions.hpp"

namespace quellix::generic_solutions_io {

template <>
struct number_text<multprec_complex_solutions::solution_numbers> {
  static constexpr bool carriage_returns = false;
  static constexpr bool whole_lines = true;
  static void put(file_type& file, const multprec_complex_numbers::complex_number& c) {
    multprec_complex_numbers_io::put(file, c);
  }
  static void put_diagnostic(file_type& file, const multprec_floating_numbers::floating_number& x) {
    multprec_floating_numbers_io::put(file, x, 2, 3, 3);
  }
  static void get(file_type& file, multprec_complex_numbers::complex_number& c) {
    multprec_complex_numbers_io::get(file, c);
  }
  static void get_diagnostic(file_type& file, multprec_floating_numbers::floating_number& x) {
    multprec_floating_numbers_io::get(file, x);
  }
};

}  // namespace quellix::generic_solutions_io

namespace quellix::multprec_complex_solutions_io {

using multprec_complex_solutions::link_to_solution;
using multprec_complex_solutions::solution;
using multprec_complex_solutions::solution_list;
using text_files::file_type;

using generic_solutions_io::display_format;
using generic_solutions_io::get;
using generic_solutions_io::get_vector;
using generic_solutions_io::put;
using generic_solutions_io::put_vector;
using generic_solutions_io::read;
using generic_solutions_io::read_first;
using generic_solutions_io::read_next;
using generic_solutions_io::read_symbol;
using generic_solutions_io::write;
using generic_solutions_io::write_first;
using generic_solutions_io::write_next;

// t, m and the coordinates of the next solution (from its "t : " line) in a
// new record of dimension n; the diagnostics line is not read, and err, rco
// and res stay zero.
link_to_solution get(file_type& file, natural n);
// The next solution of the file, in a new record of dimension n.
link_to_solution read_next(file_type& file, natural n);

}  // namespace quellix::multprec_complex_solutions_io
