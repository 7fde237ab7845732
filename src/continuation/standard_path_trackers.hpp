#pragma once
// Step control and path management of the path trackers: the set-up of a
// path, the judgement of each predictor-corrector step (accept, or restore
// the last accepted point), the growth and shrinking of the step, the end
// and stop tests, the settings of the final correction, and the same for a
// block of paths in lock step and for a path around a circle of t.
//
// A step is accepted when one of the corrector's measures meets its
// tolerance: abs_residual, abs_correction, rel_residual, rel_correction,
// tested in this order (a measure that is not a number meets none).
//
// The kept points are assigned into storage made once (path_points, the
// records of the block arrays), so no step allocates.
#include "continuation/path_workspace.hpp"
#include "continuation/standard_continuation_data.hpp"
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

// Whether the measures recorded in s meet one of c's tolerances.
bool accepted(const solu_info& s, const corr_pars& c);

// old_t, old_x := the point of s; for the secant and Hermite types (0, 1,
// 2, 6) also prev_t, prev_x; prev_v := 0.
void linear_single_initialize(const solu_info& s, const pred_pars& p, path_points& k);
// After a correction: judge the step, keep or restore the point, count it,
// adapt st.step, st.nb_success, st.trial; st.success tells the outcome. A
// step that falls below p.min_step_size returns before accepting or
// restoring (stop then ends the path).
void linear_single_management(solu_info& s, const pred_pars& p, const corr_pars& c, path_points& k,
                              step_state& st);
// The step rule alone: the ratio of a geometric type grows towards 1 after
// a failure (to 0.5 p.min_step_size once it reaches 1); another step grows
// by the expansion factor once the successes exceed p.success_steps (up to
// p.max_step_size) and shrinks by the reduction factor after a failure
// whose trial count is a multiple of 3.
void linear_step_control(bool success, const pred_pars& p, double& step, natural& nb_success,
                         natural trial);

// |t - target| < tol when tol > dist, else |t - target| <= dist.
bool at_end(const complex_number& t, const complex_number& target, double dist, double tol);
// step <= p.min_step_size, or for a geometric type |t - target| below it.
bool stop(const pred_pars& p, const complex_number& t, const complex_number& target, double step);
// tol > dist: c with its four tolerances tol; otherwise the end-game
// corrector settings of the continuation parameters.
corr_pars end_game_corrector_parameters(const corr_pars& c, double dist, double tol);
void set_corrector_parameters(corr_pars& c, double tol);
// k when a / b lies within tol of the integer k nearest to it (halves away
// from zero), else 0; 0 when |b| < tol.
integer is_multiple(double a, double b, double tol);

// A block of paths that share one t.
struct block_points {
  complex_number t{}, old_t{}, prev_t{};
  solution_array sa, old_sa, prev_sa;
};
// t, old_t := t of the first entry; sa, old_sa and prev_sa := new copies
// of the block's solutions; prev_t := t for the types 0, 1, 2 and 6.
void linear_multiple_initialize(const solu_info_array& s, const pred_pars& p, block_points& b);
// After the corrections of a block (success: all of them accepted; fail:
// the index of the path that failed): as linear_single_management for the
// block, the records of the arrays assigned in place.
void linear_multiple_management(solu_info_array& s, block_points& b, const pred_pars& p,
                                step_state& st, integer fail);

// A path around a circle of t: the accepted points summed, all of them and
// those at whole multiples of two_pi p.max_step_size, until the path closes
// or has gone max_loops times around.
struct circular_points {
  explicit circular_points(integer n)
      : x0(1, n), old_x(1, n), prev_x(1, n), sum_part(1, n), sum_all(1, n) {}
  complex_number old_t{}, prev_t{};
  vector x0, old_x, prev_x, sum_part, sum_all;
  double theta = 0.0, old_theta = 0.0;
  natural n_part = 0, n_all = 0;
  integer n_loops = 0;
  bool done = false;
};
void circular_management(solu_info& s, const pred_pars& p, const corr_pars& c, circular_points& k,
                         double two_pi, double tol_equal, double tol, natural max_loops,
                         step_state& st);
void circular_step_control(bool success, const pred_pars& p, double two_pi, double& step,
                           natural& nb_success);

}  // namespace quellix::standard_path_trackers
