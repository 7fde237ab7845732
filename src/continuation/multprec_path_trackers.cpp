/*
 * Counts the calls of the end game's direction hook and, in the forms that take a file, writes the
 * direction state each time the counter restarts. All four overloads go through one counter step,
 * so a silent run and a reporting run advance the state alike. Only the counter in the caller's
 * direction state changes; the multiplicity, the direction and its error are at most read for the
 * report.
 */
#include "continuation/multprec_path_trackers.hpp"

#include "numbers/multprec_floating_numbers_io.hpp"
#include "numbers/standard_integer_numbers_io.hpp"
#include "vectors/multprec_floating_vectors_io.hpp"

namespace quellix::multprec_path_trackers {

namespace {

// Whether the counter restarts (and the state is to be reported).
bool count(direction_state& d) {
  // The test comes before the increment, so a restart takes dir_frequency + 1 calls: from 0 with
  // frequency 3, the calls leave 1, 2, 3 and then 0, and only the fourth returns true. A frequency
  // of 0 restarts at every call from 0.
  if (d.dir_counter < d.dir_frequency) {
    d.dir_counter = standard_integer_numbers::plus(d.dir_counter, 1);
    return false;
  }
  d.dir_counter = 0;
  return true;
}

// The direction state on file; v may be null (nothing written for it).
void report(text_files::file_type& file, const direction_state& d, natural m,
            const multprec_floating_vectors::vector* v, const floating_number& errv) {
  text_files::put(file, "direction : ");
  if (v) multprec_floating_vectors_io::put(file, *v);
  text_files::new_line(file);
  text_files::put(file, "difference to old direction : ");
  multprec_floating_numbers_io::put(file, errv);
  text_files::new_line(file);
  text_files::put(file, "++ current m : ");
  standard_integer_numbers_io::put(file, m);
  text_files::put(file, " ++ ");
  standard_integer_numbers_io::put(file, d.est_count);
  text_files::put(file, " times estimated m : ");
  standard_integer_numbers_io::put(file, d.est_m);
  text_files::put(file, " ++ threshold : ");
  standard_integer_numbers_io::put(file, d.threshold);
  text_files::put_line(file, " ++");
  text_files::new_line(file);
}

}  // namespace

void update_direction(bool, direction_state& d, natural&, const complex_number&,
                      const complex_number&, const vector&, multprec_floating_vectors::vector&,
                      floating_number&) {
  // The result is dropped because there is no file, but the call must stay to keep the counter
  // moving.
  count(d);
}

void update_direction(text_files::file_type& file, bool, direction_state& d, natural& m,
                      const complex_number&, const complex_number&, const vector&,
                      multprec_floating_vectors::vector& v, floating_number& errv) {
  if (count(d)) report(file, d, m, &v, errv);
}

void update_direction(bool, direction_state& d, natural&, const complex_number&,
                      const complex_number&, const vector&,
                      multprec_floating_vectors::link_to_vector&, floating_number&) {
  count(d);
}

void update_direction(text_files::file_type& file, bool, direction_state& d, natural& m,
                      const complex_number&, const complex_number&, const vector&,
                      multprec_floating_vectors::link_to_vector& v, floating_number& errv) {
  // A null link becomes a null pointer here, which the report accepts; dereferencing the link
  // instead would break paths that have no direction.
  if (count(d)) report(file, d, m, v.get(), errv);
}

}  // namespace quellix::multprec_path_trackers
