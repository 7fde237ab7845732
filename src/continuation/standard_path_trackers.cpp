/*
 * Decides at each call of the end game's direction hook whether to skip or to update, and keeps
 * both public forms on one path of control. Each form bundles references to the caller's m,
 * tables, v and errv and passes a null or a real file pointer; the shared routine then picks the
 * projective or the affine update, reporting or silent. What has to last between calls sits in the
 * caller's direction_state and tables, so the calls for one path must pass the same ones.
 */
#include "continuation/standard_path_trackers.hpp"

#include "numbers/errors.hpp"
#include "numbers/standard_floating_numbers_io.hpp"
#include "numbers/standard_integer_numbers.hpp"
#include "numbers/standard_integer_numbers_io.hpp"
#include "vectors/standard_floating_vectors_io.hpp"

namespace quellix::standard_path_trackers {

namespace {

// What the hook updates, the caller's: the multiplicity m, the
// extrapolation tables, the direction v and its error errv.
struct direction_work {
  // References only: the bundle lives for one call and owns nothing, so what is written through it
  // lands in the caller's variables.
  natural& m;
  directions_of_solution_paths::extrapolation_data& tables;
  standard_floating_vectors::vector& v;
  double& errv;
};

// The hook; with a file the reporting form.
void directed(text_files::file_type* file, bool proj, direction_state& d, const complex_number& t,
              const complex_number& target, const vector& x, const direction_work& work) {
  // work is const, but its members are references, so assigning through these names still changes
  // the caller's objects.
  auto& [m, tables, v, errv] = work;
  namespace dsp = directions_of_solution_paths;
  // With dir_frequency 2, the first two calls raise the counter to 1 and 2 and return; the third
  // resets it and updates. With 0, no call is skipped. A skipped call writes nothing, even with a
  // file.
  if (d.dir_counter < d.dir_frequency) {
    d.dir_counter = standard_integer_numbers::plus(d.dir_counter, 1);
    return;
  }
  // Reset before the attempt, so a failed update also waits out the full count before the next
  // one.
  d.dir_counter = 0;
  try {
    if (proj) {
      // Replaced only when its range differs from that of v, so the direction kept for a path of
      // the same dimension survives until the next update.
      if (!tables.previous_direction.same_range(v))
        tables.previous_direction = standard_floating_vectors::vector(v.first(), v.last());
      if (file)
        dsp::projective_update_direction(*file, d.ext_order_used, m, d.est_m, d.est_count,
                                         d.threshold, d.error_count, t, target, x, tables,
                                         tables.previous_direction, v, errv);
      else
        dsp::projective_update_direction(d.ext_order_used, m, d.est_m, d.est_count, d.threshold,
                                         d.error_count, t, target, x, tables,
                                         tables.previous_direction, v, errv);
    } else if (file) {
      dsp::affine_update_direction(*file, d.ext_order_used, m, d.est_m, d.est_count, d.threshold,
                                   d.error_count, t, target, x, tables, v, errv);
    } else {
      dsp::affine_update_direction(d.ext_order_used, m, d.est_m, d.est_count, d.threshold,
                                   d.error_count, t, target, x, tables, v, errv);
    }
  } catch (const constraint_error&) {
    errv = 1000.0;  // log10 of 0: a zero coordinate, or t at the target
  } catch (const argument_error&) {
    errv = 1000.0;  // log10 below 0
  }
  // Reached after a caught failure too; the report then shows errv as 1000.
  if (!file) return;
  text_files::put(*file, "direction : ");
  standard_floating_vectors_io::put(*file, v);
  text_files::new_line(*file);
  text_files::put(*file, "difference to old direction : ");
  standard_floating_numbers_io::put(*file, errv);
  text_files::new_line(*file);
  text_files::put(*file, "++ current m : ");
  standard_integer_numbers_io::put(*file, m);
  text_files::put(*file, " ++ ");
  standard_integer_numbers_io::put(*file, d.est_count);
  text_files::put(*file, " times estimated m : ");
  standard_integer_numbers_io::put(*file, d.est_m);
  text_files::put(*file, " ++ threshold : ");
  standard_integer_numbers_io::put(*file, d.threshold);
  text_files::put_line(*file, " ++");
  text_files::new_line(*file);
}

}  // namespace

void update_direction(bool proj, direction_state& d, natural& m, const complex_number& t,
                      const complex_number& target, const vector& x,
                      directions_of_solution_paths::extrapolation_data& tables,
                      standard_floating_vectors::vector& v, double& errv) {
  directed(nullptr, proj, d, t, target, x, {m, tables, v, errv});
}

void update_direction(text_files::file_type& file, bool proj, direction_state& d, natural& m,
                      const complex_number& t, const complex_number& target, const vector& x,
                      directions_of_solution_paths::extrapolation_data& tables,
                      standard_floating_vectors::vector& v, double& errv) {
  directed(&file, proj, d, t, target, x, {m, tables, v, errv});
}

}  // namespace quellix::standard_path_trackers
