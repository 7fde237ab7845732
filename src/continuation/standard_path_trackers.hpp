#pragma once
// Step control and path management in double precision: the templates of
// generic_path_trackers (see there) over the double-precision numbers of
// standard_path_numbers. Here a measure equal to its tolerance is accepted,
// at_end takes |t - target| <= dist, stop takes step <= p.min_step_size,
// is_multiple takes |a / b - k| <= tol, and the ratio of a geometric type
// falls back to 0.5 p.min_step_size once it reaches 1.
//
// Also the direction hook of the end game, update_direction (double
// precision only).
#include "continuation/directions_of_solution_paths.hpp"
#include "continuation/generic_path_trackers.hpp"
#include "continuation/path_workspace.hpp"
#include "continuation/standard_continuation_data.hpp"
#include "continuation/standard_path_numbers.hpp"
#include "numbers/standard_complex_numbers.hpp"
#include "solutions/standard_complex_solutions.hpp"

namespace quellix::standard_path_trackers {

using path_workspace::path_points;
using path_workspace::step_state;
using standard_complex_numbers::complex_number;
using standard_complex_solutions::solution_array;
using standard_complex_vectors::vector;
using standard_continuation_data::corr_pars;
using standard_continuation_data::pred_pars;
using standard_continuation_data::solu_info;
using standard_continuation_data::solu_info_array;

using namespace generic_path_trackers::operations;

// A block of paths that share one t.
using block_points =
    generic_path_trackers::basic_block_points<standard_complex_solutions::solution_numbers>;

// A path around a circle of t.
using circular_points = generic_path_trackers::basic_circular_points<complex_number>;

// The direction estimate of one end game: an update is made at every
// (dir_frequency + 1)-th call; ext_order_used is the order of
// extrapolation in use, est_m, est_count, threshold and error_count the
// state of the estimate of the winding number (directions_of_solution_paths).
struct direction_state {
  natural dir_counter = 0;
  natural dir_frequency = 0;
  natural ext_order_used = 0;
  natural est_m = 1;
  natural est_count = 0;
  natural threshold = 0;
  integer error_count = 0;
};

// Counts the call, or updates the direction v of the path at (x, t), its
// error errv and the winding number m, by the affine or (proj) projective
// update. A coordinate that is exactly zero (the last one, in projective
// coordinates) or t at the target makes the update fail: v stays as it
// was and errv becomes 1000.0, which stops further updates of the path.
// The reporting form then writes the direction, its change and the state
// of the estimate of m.
void update_direction(bool proj, direction_state& d, natural& m, const complex_number& t,
                      const complex_number& target, const vector& x,
                      directions_of_solution_paths::extrapolation_data& tables,
                      standard_floating_vectors::vector& v, double& errv);
void update_direction(text_files::file_type& file, bool proj, direction_state& d, natural& m,
                      const complex_number& t, const complex_number& target, const vector& x,
                      directions_of_solution_paths::extrapolation_data& tables,
                      standard_floating_vectors::vector& v, double& errv);

}  // namespace quellix::standard_path_trackers
