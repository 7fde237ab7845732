/*
 * Tracks a solution list along the module's homotopy while a direction and an error are estimated
 * per path, and prints or rescales such directions. init_path_directions shapes the two arrays,
 * toric_continue passes them by reference to rep_cont or sil_cont, and write_directions reads them
 * afterwards. These caller-owned arrays carry the results from step to step, so they must be sized
 * before tracking starts.
 */
#include "continuation/drivers_for_path_directions.hpp"

#include <cmath>
#include <memory>

#include "continuation/list_continuation.hpp"
#include "numbers/standard_floating_numbers_io.hpp"
#include "numbers/standard_integer_numbers_io.hpp"
#include "numbers/timing_package.hpp"

namespace quellix::drivers_for_path_directions {

void init_path_directions(natural n, natural nv, vecvec& directions, vector& errors) {
  vecvec v(1, nv);
  for (integer i = 1; i <= nv; ++i) {
    // Each slot gets a vector of its own; one pointer shared between slots would let paths
    // overwrite each other's direction.
    auto d = std::make_shared<vector>(1, n);
    for (integer j = 1; j <= n; ++j) (*d)(j) = 0.0;
    v(i) = std::move(d);
  }
  vector e(1, nv);
  for (integer i = 1; i <= nv; ++i) e(i) = 1.0;
  // Both arrays are complete before either is handed over, so a failed allocation above leaves the
  // caller's old arrays untouched.
  directions = std::move(v);
  errors = std::move(e);
}

void sil_cont(solution_list& sols, bool proj, vecvec& directions, vector& errors,
              const complex_number& target) {
  standard_homotopy::functions h;
  list_continuation::track_with_directions(h, sols, proj, directions, errors, target);
}

void rep_cont(text_files::file_type& file, solution_list& sols, bool proj, vecvec& directions,
              vector& errors, const complex_number& target) {
  standard_homotopy::functions h;
  list_continuation::track_with_directions(file, h, sols, proj, directions, errors, target);
}

void toric_continue(text_files::file_type& file, solution_list& sols, bool proj, bool report,
                    vecvec& directions, vector& errors, const complex_number& target) {
  timing_package::timing_widget timer;
  timing_package::tstart(timer);
  if (report)
    rep_cont(file, sols, proj, directions, errors, target);
  else
    sil_cont(sols, proj, directions, errors, target);
  timing_package::tstop(timer);
  text_files::new_line(file);
  timing_package::print_times(file, timer, "toric continuation");
  text_files::new_line(file);
}

void write_directions(text_files::file_type& file, const vecvec& directions, const vector& errors) {
  for (integer i = directions.first(); i <= directions.last(); ++i) {
    text_files::put(file, "Computed direction of path ");
    standard_integer_numbers_io::put(file, i);
    text_files::put_line(file, " :");
    // A null slot skips its entries, but its heading and error are still written.
    if (const auto& d = directions(i)) {
      for (integer j = d->first(); j <= d->last(); ++j) {
        standard_floating_numbers_io::put(file, (*d)(j));
        text_files::new_line(file);
      }
    }
    text_files::put(file, "with error : ");
    standard_floating_numbers_io::put(file, errors(i));
    text_files::new_line(file);
  }
}

vector scale(const vector& x) {
  double max = 0.0;
  for (integer i = x.first(); i <= x.last(); ++i) max = std::fmax(max, std::abs(x(i)));
  vector r(x);
  // The bound avoids dividing by zero or blowing up rounding noise. Signs survive: (3, -4) has max
  // 4 and becomes (0.75, -1).
  if (max > 1.0E-12)
    for (integer i = x.first(); i <= x.last(); ++i) r(i) = x(i) / max;
  return r;
}

}  // namespace quellix::drivers_for_path_directions
