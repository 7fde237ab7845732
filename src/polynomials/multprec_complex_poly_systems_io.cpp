/*
 * Reads and writes whole systems by handing each polynomial to multprec_complex_polynomials_io.
 * The readers leave the loop over the polynomials to the templates of generic_poly_systems_io,
 * which reach this number type through the struct multprec; the writers share put_each and differ
 * only in the call they give it. Overloads without a file pass on the current input or output,
 * except the dialogue, which goes to its own template.
 */
#include "polynomials/multprec_complex_poly_systems_io.hpp"

#include "polynomials/generic_poly_systems_io.hpp"
#include "polynomials/multprec_complex_polynomials_io.hpp"

namespace quellix::multprec_complex_poly_systems_io {

namespace {

namespace mpio = multprec_complex_polynomials_io;

struct multprec {
  using system = poly_sys;
  static void get(file_type& f, multprec_complex_polynomials::poly& p) { mpio::get(f, p); }
  static void display_format() { mpio::display_format(); }
  // Uses the put of this module, so an echoed system looks like a written one.
  static void echo(const system& p) { put(p); }
};

// Every polynomial with the writer w, each followed by a line end.
template <class W>
void put_each(file_type& f, const poly_sys& p, W w) {
  for (const auto& pi : p) {
    w(pi);
    text_files::new_line(f);
  }
}

}  // namespace

void get(file_type& f, poly_sys& p) {
  // The count is the length of p, not a number in the text.
  generic_poly_systems_io::read_polynomials<multprec>(f, static_cast<natural>(p.length()), p,
                                                      false);
}
void get(poly_sys& p) { get(text_files::current_input(), p); }

void get(file_type& f, natural& n, poly_sys& p) {
  // n is assigned before any polynomial is read, so it keeps the count from the text even when a
  // polynomial then raises.
  n = generic_poly_systems_io::read_count(f);
  generic_poly_systems_io::read_polynomials<multprec>(f, n, p);
}
void get(natural& n, poly_sys& p) { get(text_files::current_input(), n, p); }

void get(link_to_poly_sys& lp) { generic_poly_systems_io::read_system_dialogue<multprec>(lp); }

void get(file_type& f, link_to_poly_sys& lp) {
  // lp is assigned only once the whole system has been read; when the reading raises, it still has
  // its old value.
  lp = generic_poly_systems_io::read_heap_system<multprec>(f);
  // The text may end right after the last ";", so the rest of the line is skipped only when the
  // file has not ended.
  if (!text_files::end_of_file(f)) text_files::skip_line(f);
}

void put(file_type& f, const poly_sys& p) {
  put_each(f, p, [&](const auto& pi) { mpio::put(f, pi); });
}
void put(const poly_sys& p) { put(text_files::current_output(), p); }
void put(file_type& f, const poly_sys& p, const array_of_symbols& s) {
  put_each(f, p, [&](const auto& pi) { mpio::put(f, pi, s); });
}
void put(const poly_sys& p, const array_of_symbols& s) { put(text_files::current_output(), p, s); }

void put_line(file_type& f, const poly_sys& p) {
  put_each(f, p, [&](const auto& pi) { mpio::put_line(f, pi); });
}
void put_line(const poly_sys& p) { put_line(text_files::current_output(), p); }
void put_line(file_type& f, const poly_sys& p, const array_of_symbols& s) {
  put_each(f, p, [&](const auto& pi) { mpio::put_line(f, pi, s); });
}
void put_line(const poly_sys& p, const array_of_symbols& s) {
  put_line(text_files::current_output(), p, s);
}

}  // namespace quellix::multprec_complex_poly_systems_io
