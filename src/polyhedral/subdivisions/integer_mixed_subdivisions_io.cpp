/*
 * Writes and reads integer mixed cells and subdivisions by filling in the generic text format with
 * integer input and output. The twin type supplies the steps that depend on the number type, and
 * the free functions pass it to the generic templates. The forms without a file argument forward
 * to the current input or output.
 */
#include "polyhedral/subdivisions/integer_mixed_subdivisions_io.hpp"

#include "numbers/standard_integer_numbers_io.hpp"
#include "polyhedral/subdivisions/mixed_volume_computation.hpp"

namespace quellix::integer_mixed_subdivisions_io {

namespace {

namespace gio = generic_mixed_subdivisions_io;

struct twin {
  static void put_point_line(file_type& file, const vector& p) {
    // The blank goes before the number, so a nonempty vector gives a line that starts with a blank
    // and an empty vector gives an empty line.
    for (const integer x : p) {
      text_files::put(file, ' ');
      standard_integer_numbers_io::put(file, x);
    }
    text_files::new_line(file);
  }
  static void put_normal(file_type& file, const vector& v) { put_point_line(file, v); }
  static void get_number(file_type& file, integer& x) { standard_integer_numbers_io::get(file, x); }
  static void put_user_normal(file_type& file, const vector& v) { put_point_line(file, v); }
  // The procedure form of mixed_volume may attach a refinement to c while it computes vol, which
  // is why c is not const here nor in the put_user functions.
  static void volume(integer n, const vector& mix, mixed_cell& c, integer& vol) {
    mixed_volume_computation::mixed_volume(n, mix, c, vol);
  }
};

// Handed to the generic code as a callback by the subdivision form of put_user; the cell and the
// number it receives play no part in what it writes.
void full_stop(file_type& file, const mixed_cell&, integer) { text_files::put(file, "."); }

}  // namespace

void put(file_type& file, integer n, const vector& mix, const mixed_cell& c) {
  gio::put<twin, mixed_cell>(file, n, mix, c);
}
void put(file_type& file, integer n, const vector& mix, const mixed_subdivision& s) {
  gio::put<twin, mixed_cell>(file, n, mix, s);
}
void put(integer n, const vector& mix, const mixed_cell& c) {
  put(text_files::current_output(), n, mix, c);
}
void put(integer n, const vector& mix, const mixed_subdivision& s) {
  put(text_files::current_output(), n, mix, s);
}

void get(file_type& file, integer n, integer r, mixed_cell& c) {
  gio::line_reader in(file);
  gio::get_cell<twin, mixed_cell>(in, n, r, c, 0);
}
void get(integer n, integer r, mixed_cell& c) { get(text_files::current_input(), n, r, c); }
// Here n, r and mix are results, read from the input along with the cells, whereas the cell form
// above needs n and r from its caller.
mixed_subdivision get(file_type& file, integer& n, integer& r, vector& mix) {
  gio::line_reader in(file);
  return gio::get_subdivision<twin, mixed_cell>(in, 0, n, r, mix);
}
mixed_subdivision get(integer& n, integer& r, vector& mix) {
  return get(text_files::current_input(), n, r, mix);
}

integer put_user(file_type& file, integer n, const vector& mix, mixed_cell& c) {
  return gio::put_user<twin, mixed_cell>(file, n, mix, c);
}
integer put_user(file_type& file, integer n, const vector& mix, mixed_subdivision& s) {
  return gio::put_user<twin, mixed_cell>(file, n, mix, s, full_stop);
}
integer put_user(integer n, const vector& mix, mixed_cell& c) {
  return put_user(text_files::current_output(), n, mix, c);
}
integer put_user(integer n, const vector& mix, mixed_subdivision& s) {
  return put_user(text_files::current_output(), n, mix, s);
}

}  // namespace quellix::integer_mixed_subdivisions_io
