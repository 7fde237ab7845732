#pragma once
// The text format of solutions and solution lists in double precision. The
// double instance of generic_solutions_io (which gives the layout), with
// numbers in the full layout (" 1.00000000000000E+00", real part, two
// blanks, imaginary part) and err, rco, res in the short layout
// (" 1.234E-15"). The readers read single characters where the layout has
// labels, pass over the extra line of a carriage return between solutions
// (and before t), and also read with the names of an array of symbols.
#include "numbers/standard_complex_numbers_io.hpp"
#include "numbers/standard_floating_numbers_io.hpp"
#include "solutions/generic_solutions_io.hpp"
#include "solutions/standard_complex_solutions.hpp"

namespace quellix::generic_solutions_io {

template <>
struct number_text<standard_complex_solutions::solution_numbers> {
  static constexpr bool carriage_returns = true;
  static constexpr bool whole_lines = false;
  static void put(file_type& file, const standard_complex_numbers::complex_number& c) {
    standard_complex_numbers_io::put(file, c);
  }
  static void put_diagnostic(file_type& file, double x) {
    standard_floating_numbers_io::put(file, x, 2, 3, 3);
  }
  static void get(file_type& file, standard_complex_numbers::complex_number& c) {
    standard_complex_numbers_io::get(file, c);
  }
  static void get_diagnostic(file_type& file, double& x) {
    standard_floating_numbers_io::get(file, x);
  }
};

}  // namespace quellix::generic_solutions_io

namespace quellix::standard_complex_solutions_io {

using standard_complex_solutions::link_to_solution;
using standard_complex_solutions::solution;
using standard_complex_solutions::solution_list;
using text_files::file_type;

using generic_solutions_io::display_format;
using generic_solutions_io::get;
using generic_solutions_io::get_vector;
using generic_solutions_io::put;
using generic_solutions_io::put_bar;
using generic_solutions_io::put_diagnostics;
using generic_solutions_io::put_vector;
using generic_solutions_io::read;
using generic_solutions_io::read_first;
using generic_solutions_io::read_next;
using generic_solutions_io::read_symbol;
using generic_solutions_io::write;
using generic_solutions_io::write_first;
using generic_solutions_io::write_next;
using generic_solutions_io::named::get;
using generic_solutions_io::named::get_vector;
using generic_solutions_io::named::read_first;
using generic_solutions_io::named::read_next;

// The next solution of the file, in a new record of dimension n; with names,
// its coordinates placed by the array of symbols.
link_to_solution read_next(file_type& file, natural n);
link_to_solution read_next(file_type& file, natural n, const symbol_table::array_of_symbols& names);

}  // namespace quellix::standard_complex_solutions_io
