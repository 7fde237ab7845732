#pragma once
// Tracks one solution of a homotopy from t = 0 to t = 1 and reports the
// statistics of its path. The follower, then the end game (order 0, no
// direction estimate), on one path record that shares the solution, with
// the settings made from the module-level continuation parameters at the
// call. What the gateway's single-path jobs call.
//
// The solution is updated in place. It is tracked from t = 0 whatever its t
// was; after the tracking its t holds the real part of the final t and, as
// imaginary part, the length of the path, and err, rco and res take the
// path's absolute correction, rcond and absolute residual. Every exception
// raised while tracking (no homotopy, a point of another dimension, an
// evaluation that fails, ...) is caught: the result then has crashed set,
// the solution keeps what the trackers left in it (t is not rewritten, nor
// are the diagnostics), and the counters are those of the steps made.
// A path that stops short of 1 without an exception (step below the
// minimum, iteration budget spent) is no crash: the real part of t tells.
//
// The forms: `track(h, report, w, s)` over any homotopy with the caller's
// workspace (nothing allocated), and the two operations bound to
// standard_homotopy: `silent_path_tracker(s)` writes nothing,
// `reporting_path_tracker(file, s)` traces on the file (on the current
// output without one) at the output level of process_io.
#include "continuation/continuation_parameters.hpp"
#include "continuation/path_reports.hpp"
#include "continuation/path_workspace.hpp"
#include "continuation/single_path_end_game.hpp"
#include "continuation/single_path_follower.hpp"
#include "continuation/standard_continuation_data.hpp"
#include "numbers/text_files.hpp"
#include "solutions/standard_complex_solutions.hpp"

namespace quellix::single_path_tracker {

using standard_complex_solutions::link_to_solution;

// The solution tracked (the record passed in), the length of its path, the
// counts of steps, failed steps, corrector iterations and linear systems
// of the path part and the end game together, and whether an exception
// ended the tracking.
struct tracked_path {
  link_to_solution s;
  double length_of_path = 0.0;
  natural steps = 0;
  natural failures = 0;
  natural iterations = 0;
  natural systems = 0;
  bool crashed = false;
};

// The tolerance on t of both stages.
inline constexpr double tolerance = 1.0E-12;

template <path_homotopy::homotopy H, class Report>
tracked_path track(H& h, const Report& report, path_workspace::workspace& w,
                   const link_to_solution& s) {
  namespace cp = continuation_parameters;
  const standard_complex_numbers::complex_number target{1.0, 0.0};
  const auto pp = cp::create_for_path_pred();
  const auto pc = cp::create_for_path_corr();
  const auto ep = cp::create_end_game_pred();
  const auto ec = cp::create_end_game_corr();
  standard_floating_vectors::link_to_vector v;  // no direction at order 0
  double errv = 0.0;
  standard_continuation_data::solu_info si;
  tracked_path r{s};
  try {
    if (!s) throw constraint_error("no solution to track");
    s->t = {0.0, 0.0};
    si = standard_continuation_data::shallow_create(s);
    single_path_follower::follow(h, report, w, si, target, tolerance, false, pp, pc);
    single_path_end_game::end_game(h, report, w, si, target, tolerance, false, 0, v, errv, ep, ec);
    s->t = {s->t.re, si.path_length};
    s->err = si.abs_correction;
    s->rco = si.rcond;
    s->res = si.abs_residual;
  } catch (...) {
    r.crashed = true;
  }
  r.length_of_path = si.path_length;
  r.steps = si.step_count;
  r.failures = si.failure_count;
  r.iterations = si.iteration_count;
  r.systems = si.system_count;
  return r;
}

// The operations on the homotopy of standard_homotopy.
tracked_path silent_path_tracker(const link_to_solution& s);
tracked_path reporting_path_tracker(text_files::file_type& file, const link_to_solution& s);
tracked_path reporting_path_tracker(const link_to_solution& s);

}  // namespace quellix::single_path_tracker
