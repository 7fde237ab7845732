/*
 * Reads and writes Laurent systems by plugging the reader and writer of single Laurent polynomials
 * into the generic system routines. Reading goes through the struct laurent, whose members the
 * generic readers call back; writing goes through put_each with a lambda that fixes the file, the
 * layout and the names. The forms without a file forward to the file forms.
 */
#include "polynomials/standard_complex_laur_systems_io.hpp"

#include "numbers/standard_integer_numbers_io.hpp"
#include "polynomials/generic_poly_systems_io.hpp"
#include "polynomials/standard_complex_laurentials_io.hpp"

namespace quellix::standard_complex_laur_systems_io {

namespace {

namespace scl = standard_complex_laurentials;
namespace sclio = standard_complex_laurentials_io;

struct laurent {
  using system = laur_sys;
  static void get(file_type& f, scl::poly& p) { sclio::get(f, p); }
  static void display_format() { sclio::display_format(); }
  // The put called here is the one the header declares for a whole system on the current output.
  static void echo(const system& p) { put(p); }
};

}  // namespace

using generic_poly_systems_io::put_each;

void get(file_type& f, laur_sys& p) {
  // The count is the length of p itself, so no dimension is read from the file here.
  generic_poly_systems_io::read_polynomials<laurent>(f, static_cast<natural>(p.length()), p, false);
}
void get(laur_sys& p) { get(text_files::current_input(), p); }

void get(file_type& f, natural& n, laur_sys& p) {
  // n is assigned before the polynomials are read, so it keeps the count even when one of them
  // raises.
  n = generic_poly_systems_io::read_count(f);
  generic_poly_systems_io::read_polynomials<laurent>(f, n, p);
}
void get(natural& n, laur_sys& p) { get(text_files::current_input(), n, p); }

void get(file_type& f, link_to_laur_sys& lp) {
  lp = generic_poly_systems_io::read_heap_system<laurent>(f);
  // Reading stops right after the last ";". The test comes first because a file that ends there
  // has no rest of a line to skip.
  if (!text_files::end_of_file(f)) text_files::skip_line(f);
}

void get(link_to_laur_sys& lp) { generic_poly_systems_io::read_system_dialogue<laurent>(lp); }

void put(file_type& f, const laur_sys& p) {
  put_each(f, p, [&](const scl::poly& pi) { sclio::put(f, pi); });
}
void put(const laur_sys& p) { put(text_files::current_output(), p); }
// The caller's n is written as given and is not compared with the length of p.
void put(file_type& f, natural n, const laur_sys& p) {
  standard_integer_numbers_io::put(f, n);
  text_files::new_line(f);
  put(f, p);
}
void put(natural n, const laur_sys& p) { put(text_files::current_output(), n, p); }
void put(file_type& f, const laur_sys& p, const array_of_symbols& s) {
  put_each(f, p, [&](const scl::poly& pi) { sclio::put(f, pi, s); });
}
void put(const laur_sys& p, const array_of_symbols& s) { put(text_files::current_output(), p, s); }
void put(file_type& f, natural n, const laur_sys& p, const array_of_symbols& s) {
  standard_integer_numbers_io::put(f, n);
  text_files::new_line(f);
  put(f, p, s);
}
void put(natural n, const laur_sys& p, const array_of_symbols& s) {
  put(text_files::current_output(), n, p, s);
}

void put_line(file_type& f, const laur_sys& p) {
  generic_poly_systems_io::put_dimension_line(f, p);
  put_each(f, p, [&](const scl::poly& pi) { sclio::put_line(f, pi); });
}
void put_line(const laur_sys& p) { put_line(text_files::current_output(), p); }
void put_line(file_type& f, const laur_sys& p, const array_of_symbols& s) {
  generic_poly_systems_io::put_dimension_line(f, p);
  put_each(f, p, [&](const scl::poly& pi) { sclio::put_line(f, pi, s); });
}
void put_line(const laur_sys& p, const array_of_symbols& s) {
  put_line(text_files::current_output(), p, s);
}

}  // namespace quellix::standard_complex_laur_systems_io
