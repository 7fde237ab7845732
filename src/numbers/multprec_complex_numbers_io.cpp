/*
 * Reads and writes complex numbers as two floating texts. The overloads without a file pass the
 * current input or output to those with one, and the form with dp alone goes on to the
 * three-parameter layout, so the order and spacing of the parts are settled in the file overloads.
 */
#include "numbers/multprec_complex_numbers_io.hpp"

#include "numbers/multprec_floating_numbers_io.hpp"

namespace quellix::multprec_complex_numbers_io {

namespace mfio = multprec_floating_numbers_io;
using multprec_floating_numbers::floating_number;

void get(complex_number& c) { get(text_files::current_input(), c); }

void get(text_files::file_type& file, complex_number& c) {
  floating_number re, im;
  mfio::get(file, re);
  mfio::get(file, im);
  // c is assigned only after both reads, so an exception from either leaves it unchanged.
  c = multprec_complex_numbers::create(re, im);
}

void put(const complex_number& c) { put(text_files::current_output(), c); }

void put(text_files::file_type& file, const complex_number& c) {
  text_files::put(file, mfio::full_form(c.re) + "  " + mfio::full_form(c.im));
}

void put(const complex_number& c, natural fore, natural aft, natural exp) {
  put(text_files::current_output(), c, fore, aft, exp);
}

void put(text_files::file_type& file, const complex_number& c, natural fore, natural aft,
         natural exp) {
  text_files::put(file, mfio::layout_form(c.re, fore, aft, exp) + "  " +
                            mfio::layout_form(c.im, fore, aft, exp));
}

void put(const complex_number& c, natural dp) { put(text_files::current_output(), c, dp); }

void put(text_files::file_type& file, const complex_number& c, natural dp) {
  put(file, c, dp, dp, dp);
}

}  // namespace quellix::multprec_complex_numbers_io
