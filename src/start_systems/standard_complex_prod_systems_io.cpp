/*
 * Reads and writes product systems as text. The link readers take the sizes, check them against
 * the limit, make sure the symbol table has room for the unknowns and only then read the
 * polynomials into a new system. The writers all pass through entries, which differs only in the
 * numbers of its header and in the function that writes one polynomial.
 */
#include "start_systems/standard_complex_prod_systems_io.hpp"

#include "numbers/communications_with_user.hpp"
#include "numbers/file_scanning.hpp"
#include "numbers/reading_limits.hpp"
#include "numbers/standard_integer_numbers_io.hpp"
#include "numbers/symbol_table.hpp"
#include "polynomials/standard_complex_poly_lists_io.hpp"

namespace quellix::standard_complex_prod_systems_io {

namespace {

// The bound is checked before the array is made, so a huge n allocates nothing. The caller's link
// is assigned only after this returns: when reading raises an exception, it still holds its former
// system.
link_to_prod_sys read_entries(file_type& f, natural n) {
  reading_limits::bounded(n, reading_limits::max_dimension, "the number of equations");
  auto p = std::make_shared<prod_sys>(1, n);
  get(f, *p);
  return p;
}

// The header line of the numbers given (n, or n, two blanks and m; none
// for no numbers), then each entry written by w and a line end.
template <class Writer, class... Numbers>
void entries(file_type& f, const prod_sys& p, Writer w, Numbers... numbers) {
  // Without numbers not even an empty header line is written. For n = 3 and m = 4 the line is "3
  // 4", the blanks coming before each number but the first.
  if constexpr (sizeof...(numbers) > 0) {
    bool first = true;
    for (natural k : {numbers...}) {
      if (!first) text_files::put(f, "  ");
      standard_integer_numbers_io::put(f, k, 1);
      first = false;
    }
    text_files::new_line(f);
  }
  for (const auto& e : p) {
    w(f, e);
    text_files::new_line(f);
  }
}

void one_line(file_type& f, const standard_complex_poly_lists::prod_poly& e) {
  standard_complex_poly_lists_io::put(f, e);
}

void in_lines(file_type& f, const standard_complex_poly_lists::prod_poly& e) {
  standard_complex_poly_lists_io::put_line(f, e);
}

}  // namespace

void get(link_to_prod_sys& p) {
  text_files::put("Is the product system on file ? (y/n) ");
  if (communications_with_user::ask_yes_or_no() == 'y') {
    text_files::new_line();
    text_files::put_line("Reading the name of the input file.");
    file_type f;
    // The form for files takes over here and reads both numbers from the file itself, so the user
    // is not asked for them.
    communications_with_user::read_name_and_open_file(f);
    get(f, p);
    text_files::close(f);
    return;
  }
  natural n = 0, m = 0;
  text_files::put("Give the number of equations : ");
  standard_integer_numbers_io::get(n);
  text_files::put("Give the number of unknowns : ");
  standard_integer_numbers_io::get(m);
  reading_limits::bounded(m, reading_limits::max_dimension, "the number of unknowns");
  // A table that already has symbols is kept, so systems read one after another share their
  // unknowns. It must be ready before the polynomials are read.
  if (symbol_table::empty()) symbol_table::init(m);
  text_files::put("Give ");
  standard_integer_numbers_io::put(n, 1);
  text_files::put(" product polynomials in ");
  standard_integer_numbers_io::put(m, 1);
  text_files::put_line(" unknowns, terminate by semicolon :");
  p = read_entries(text_files::current_input(), n);
}

void get(file_type& f, link_to_prod_sys& p) {
  natural n = 0;
  standard_integer_numbers_io::get(f, n);
  // m is optional and stands on the same line as n, so this scan must directly follow the reading
  // of n.
  const natural m = file_scanning::scan_line_for_number(f);
  // n is checked here, ahead of the check in read_entries, because it may size the symbol table
  // below.
  reading_limits::bounded(n, reading_limits::max_dimension, "the number of equations");
  reading_limits::bounded(m, reading_limits::max_dimension, "the number of unknowns");
  if (symbol_table::empty()) symbol_table::init(m < 1 ? n : m);
  p = read_entries(f, n);
}

void get(file_type& f, prod_sys& p) {
  // The range of p decides how many polynomials are read; no header is expected.
  for (auto& e : p) standard_complex_poly_lists_io::get(f, e);
}

void get(prod_sys& p) { get(text_files::current_input(), p); }

void put(file_type& f, const prod_sys& p) { entries(f, p, one_line); }
void put(const prod_sys& p) { put(text_files::current_output(), p); }
void put(file_type& f, natural n, const prod_sys& p) { entries(f, p, one_line, n); }
void put(natural n, const prod_sys& p) { put(text_files::current_output(), n, p); }
void put(file_type& f, natural n, natural m, const prod_sys& p) { entries(f, p, one_line, n, m); }
void put(natural n, natural m, const prod_sys& p) { put(text_files::current_output(), n, m, p); }

void put_line(file_type& f, const prod_sys& p) { entries(f, p, in_lines); }
void put_line(const prod_sys& p) { put_line(text_files::current_output(), p); }
void put_line(file_type& f, natural n, const prod_sys& p) { entries(f, p, in_lines, n); }
void put_line(natural n, const prod_sys& p) { put_line(text_files::current_output(), n, p); }
void put_line(file_type& f, natural n, natural m, const prod_sys& p) {
  entries(f, p, in_lines, n, m);
}
void put_line(natural n, natural m, const prod_sys& p) {
  put_line(text_files::current_output(), n, m, p);
}

}  // namespace quellix::standard_complex_prod_systems_io
