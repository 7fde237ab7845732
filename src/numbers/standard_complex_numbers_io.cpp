/*
 * Reads and writes a complex number as two doubles by handing each part to the reader and writer
 * of doubles. The shorter forms of put fill in the default layout, one shared layout number or the
 * current output, and end in the version with file, fore, aft and exp.
 */
#include "numbers/standard_complex_numbers_io.hpp"

#include "numbers/standard_floating_numbers_io.hpp"

namespace quellix::standard_complex_numbers_io {

namespace fio = standard_floating_numbers_io;

void get(text_files::file_type& file, complex_number& c) {
  double re = 0.0, im = 0.0;
  fio::get(file, re);
  fio::get(file, im);
  // Assigned only after both reads succeed, so a failure on the imaginary part leaves c as it was.
  c = standard_complex_numbers::create(re, im);
}
void get(complex_number& c) { get(text_files::current_input(), c); }

void put(text_files::file_type& file, const complex_number& c, natural fore, natural aft,
         natural exp) {
  fio::put(file, c.re, fore, aft, exp);
  text_files::put(file, "  ");
  fio::put(file, c.im, fore, aft, exp);
}
void put(const complex_number& c, natural fore, natural aft, natural exp) {
  put(text_files::current_output(), c, fore, aft, exp);
}
void put(text_files::file_type& file, const complex_number& c) {
  put(file, c, fio::double_fore, fio::double_aft, fio::double_exp);
}
void put(const complex_number& c) { put(text_files::current_output(), c); }
void put(text_files::file_type& file, const complex_number& c, natural dp) {
  put(file, c, dp, dp, dp);
}
void put(const complex_number& c, natural dp) { put(text_files::current_output(), c, dp); }

}  // namespace quellix::standard_complex_numbers_io
