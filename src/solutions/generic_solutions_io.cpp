/*
 * Holds the parts of reading and writing solution lists that work without knowing the number type;
 * the templates of the header call them around their own number input and output. Reading goes
 * from the header to the skipping steps before each solution, then coordinate by coordinate
 * through a name, a colon and a value. Failure messages and the help text go to the current
 * output, while data goes to or comes from the file passed in.
 */
#include "solutions/generic_solutions_io.hpp"

#include <array>
#include <string_view>

#include "numbers/communications_with_user.hpp"
#include "numbers/reading_limits.hpp"

namespace quellix::generic_solutions_io {

using text_files::current_output;

void put_bar(file_type& file) { text_files::put_line(file, std::string(75, '=')); }

// The banner is written even when len is 0, whereas put of an empty list writes none.
void write_first(file_type& file, natural len, natural dim) {
  standard_integer_numbers_io::put(file, len);
  text_files::put(file, ' ');
  standard_integer_numbers_io::put(file, dim);
  text_files::new_line(file);
  put_bar(file);
}

// Only a blank ends a name, since get passes over line ends. In "x : 1.0" the symbol is "x" and
// the colon is still unread for skip_to_colon; "x: 1.0" would give the symbol "x:".
symbol_table::symbol read_symbol(file_type& file) {
  symbol_table::symbol sb;
  char c = 0;
  do {
    text_files::get(file, c);
  } while (c == ' ' || c == '\r');
  for (natural k = 1;; ++k) {
    sb(k) = c;
    // Tested before the next get, so a name that fills the symbol never indexes past it and the
    // character after it stays in the file.
    if (k == symbol_table::symbol_size) break;
    text_files::get(file, c);
    if (c == ' ') break;
  }
  return sb;
}

namespace detail {

void check_header(integer len, integer dim) {
  if (len < 0 || dim < 0) throw data_error("a negative length or dimension");
  reading_limits::bounded(dim, reading_limits::max_dimension, "the dimension of the solutions");
}

}  // namespace detail

void read_first(file_type& file, natural& len, natural& dim) {
  try {
    // Read into locals first, so len and dim keep their old values when a number fails to parse or
    // the check throws.
    integer l = 0, d = 0;
    standard_integer_numbers_io::get(file, l);
    standard_integer_numbers_io::get(file, d);
    detail::check_header(l, d);
    len = l;
    dim = d;
  } catch (...) {
    detail::report("Exception raised when reading dimensions.");
    throw;
  }
}

void display_format() {
  static constexpr std::array<std::string_view, 24> lines = {
      "  A solution list of a complex polynomial system  is  denoted  by",
      "the  number of solutions and the dimension, followed by a list of",
      "solutions.   The  solutions  are  separated  by  a  banner  line,",
      "followed by their position in the list.",
      "  A solution consists of the current value  of  the  continuation",
      "parameter  t,  its  multiplicity  (or  winding number) m, and the",
      "solution vector.",
      "  A solution vector contains as many lines as the dimension.  The",
      "i-th  line  starts  with  the  symbol  that  represents  the i-th",
      "unknown, followed by the colon `:' and two floating-point numbers",
      "representing  respectively  the  real  and  imaginary part of the",
      "solution component.",
      "  As example we list the solution  list of  the  regular solution",
      "(1,i) of a 2-dimensional system in the unknowns x and y at t=1.",
      "",
      "1 2",
      "=================================================================",
      "solution 1 :",
      "t :  1.00000000000000E+00  0.00000000000000E+00",
      "m : 1",
      "the solution for t :",
      " x : 1.00000000000000E+00  0.00000000000000E+00",
      " y : 0.00000000000000E+00  1.00000000000000E+00",
      "=================================================================",
  };
  file_type& out = current_output();
  for (std::string_view line : lines) {
    std::string padded(line);
    // Every line comes out 65 characters wide, the empty one as 65 blanks; a longer text added
    // here would be cut.
    padded.resize(65, ' ');
    text_files::put_line(out, padded);
  }
}

namespace detail {

// Leaves the line open so that callers can add a number or end it themselves.
void report(std::string_view message) {
  file_type& out = current_output();
  text_files::new_line(out);
  text_files::put(out, message);
}

// The readers count from 1; an i of 0 means that the header itself failed.
void report_solution(natural i) {
  file_type& out = current_output();
  report("Exception raised while reading solution ");
  standard_integer_numbers_io::put(out, i);
  text_files::put_line(out, ".");
}

void report_list(natural len, natural dim) {
  file_type& out = current_output();
  report("Exception raised when reading solutions,");
  text_files::put(out, " length = ");
  standard_integer_numbers_io::put(out, len);
  text_files::put(out, ", dimension = ");
  standard_integer_numbers_io::put(out, dim);
  text_files::put_line(out, ".");
}

// Two steps precede each solution. For the first they take the banner and "solution 1 :"; for a
// later one, the rest of the previous diagnostics line and then "solution 2 :".
void skip_step(file_type& file, bool carriage_returns) {
  char c = 0;
  text_files::get(file, c);
  text_files::skip_line(file);
  if (carriage_returns && c == '\r') text_files::skip_line(file);
}

void read_characters(file_type& file, int k) {
  char c = 0;
  for (int i = 0; i < k; ++i) text_files::get(file, c);
}

// Only a colon or an exception from get ends the loop, so a missing colon carries the search into
// the following lines.
void skip_to_colon(file_type& file) {
  char c = 0;
  do {
    text_files::get(file, c);
  } while (c != ':');
}

void put_name(file_type& file, integer i, integer n) {
  // The test is on n, not i, so one solution never mixes both kinds of names: with 2 symbols and n
  // = 3, all are x1, x2, x3.
  if (symbol_table::number() >= static_cast<natural>(n)) {
    const symbol_table::symbol sb = symbol_table::get(static_cast<natural>(i));
    for (natural k = 1; k <= symbol_table::symbol_size && sb(k) != ' '; ++k)
      text_files::put(file, sb(k));
  } else {
    text_files::put(file, 'x');
    standard_integer_numbers_io::put(file, i);
  }
}

// The first match wins. Counting starts at 1 wherever the array starts: with first() = 0, a match
// at index 2 gives 3. The result 0 makes get_vector throw data_error.
natural position(const symbol_table::array_of_symbols& names, const symbol_table::symbol& sb) {
  for (integer i = names.first(); i <= names.last(); ++i)
    if (symbol_table::equal(names(i), sb)) return static_cast<natural>(i - names.first() + 1);
  return 0;
}

void open_solutions_file(file_type& file) {
  text_files::put_line(current_output(), "Reading the name of the file for the solutions.");
  communications_with_user::read_name_and_open_file(file);
}

void explain_failure(file_type& file) {
  // The handler in read also covers its own close, so the file may no longer be open here.
  if (text_files::is_open(file)) text_files::close(file);
  file_type& out = current_output();
  text_files::put_line(out, "INCORRECT FORMAT OF SOLUTION LIST");
  display_format();
  text_files::new_line(out);
}

}  // namespace detail

}  // namespace quellix::generic_solutions_io
