#pragma once
// Tracks one solution path of a homotopy H(x, t) = 0 from the t of its solution
// towards the target, until t lies within the end-game distance
// p.end_game_distance of it. There the end game takes over, and the point gets
// one final correction with the tolerances of the end game.
//
// Each step: predict (x and t after an accepted step, t alone after a
// failure in double precision; the loop itself is written over either
// precision and serves the multiprecision continuation too), correct, judge (accept or restore the
// point, adapt the step). The loop ends at the end-game distance, when the corrector iterations
// exceed c.max_total_iterations (the final correction still follows), or when the step falls below
// p.min_step_size (then the call returns at once, without the final correction, t short of the
// distance). Exceptions of the homotopy or the linear algebra pass to the caller.
//
// The forms: `follow(h, report, w, ...)` with the caller's workspace (a
// step allocates nothing), the silent `follow(h, ...)` and the reporting
// `follow(file, h, ...)` that make their workspace once per call. The
// reporting form writes, through process_io, the start solution, each
// step's t and predicted point, the corrector's iterations, each corrected
// point and the final point. Both forms compute the same.
#include "continuation/generic_continuation_data.hpp"
#include "continuation/generic_path_trackers.hpp"
#include "continuation/generic_predictors.hpp"
#include "continuation/path_homotopy.hpp"
#include "continuation/path_reports.hpp"
#include "continuation/path_workspace.hpp"
#include "continuation/standard_continuation_data.hpp"
#include "continuation/standard_correctors.hpp"
#include "continuation/standard_path_trackers.hpp"
#include "continuation/standard_predictors.hpp"

namespace quellix::single_path_follower {

using standard_complex_numbers::complex_number;
using standard_continuation_data::corr_pars;
using standard_continuation_data::pred_pars;
using standard_continuation_data::solu_info;

// The path-follower stages: the loop of one stage of a path and its checks,
// shared by the trackers of both precisions and the end games.

template <class N>
integer dimension(const generic_continuation_data::solu_info<N>& s) {
  if (!s.solution) throw constraint_error("a path record without its solution");
  return s.solution->n;
}

template <class N>
void require_workspace(const path_workspace::basic_workspace<typename N::complex_number>& w,
                       const generic_continuation_data::solu_info<N>& s) {
  if (w.n != dimension(s)) throw constraint_error("workspace of another dimension");
}

// Nothing before a step, nothing after the start.
struct no_hook {
  template <class... A>
  void operator()(const A&...) const {}
};

// One stage of a path, over the numbers N of either precision: the loop of
// steps up to the end of the stage, and the final correction. correct(s, c)
// is the stage's corrector; start() runs once the path is set up and its
// start is written; before(st) runs at the start of every pass of the loop,
// with the step state of the last step (the end game estimates the path
// direction there). Where the precisions differ (whether x is predicted
// again after a rejected step, the tests against tolerances), the rule is
// the precision's. False when the path stopped (step below the minimum)
// without the final correction.
template <class N, path_homotopy::homotopy_over<typename N::complex_number> H, class Report,
          class Correct, class Before = no_hook, class Start = no_hook>
bool track_stage(H& h, const Report& report,
                 path_workspace::basic_workspace<typename N::complex_number>& w,
                 generic_continuation_data::solu_info<N>& s,
                 const typename N::complex_number& target, const typename N::real& tol,
                 const generic_continuation_data::pred_pars<typename N::real>& p,
                 const generic_continuation_data::corr_pars<typename N::real>& c, Correct correct,
                 Before before = {}, Start start = {}) {
  using C = typename N::complex_number;
  using P = path_numbers::precision<C>;
  namespace gpt = generic_path_trackers;
  path_workspace::basic_step_state<typename N::real> st{p.max_step_size, 0, 0, true};
  for (C& e : w.points.v) e = abstract_ring::zero<C>();
  for (C& e : w.points.old_v) e = abstract_ring::zero<C>();
  gpt::linear_single_initialize(s, p, w.points);
  auto& sol = *s.solution;
  report.swrite(sol);
  start();
  while ((!gpt::at_end(sol.t, target, p.end_game_distance, tol) || !st.success) &&
         s.iteration_count <= c.max_total_iterations) {
    before(static_cast<const path_workspace::basic_step_state<typename N::real>&>(st));
    generic_predictors::predictor(h, w, s, p, P::predicts_x_after_failure || st.success, target,
                                  st.step, tol, st.trial);
    report.pwrite(st.step, sol.t, sol);
    correct(s, c);
    report.swrite(sol);
    gpt::linear_single_management(s, p, c, w.points, st);
    if (gpt::stop(p, sol.t, target, st.step)) return false;
  }
  correct(s, gpt::end_game_corrector_parameters(c, p.end_game_distance, tol));
  report.swrite(sol);
  return true;
}

template <path_homotopy::homotopy H, class Report>
void follow(H& h, const Report& report, path_workspace::workspace& w, solu_info& s,
            const complex_number& target, double tol, bool proj, const pred_pars& p,
            const corr_pars& c) {
  require_workspace(w, s);
  track_stage(h, report, w, s, target, tol, p, c, [&](solu_info& r, const corr_pars& cc) {
    standard_correctors::correct(h, report, w, r, cc, proj, standard_correctors::stage::path);
  });
}

// The silent form.
template <path_homotopy::homotopy H>
void follow(H& h, solu_info& s, const complex_number& target, double tol, bool proj,
            const pred_pars& p, const corr_pars& c) {
  path_workspace::workspace w(dimension(s));
  follow(h, path_reports::silent{}, w, s, target, tol, proj, p, c);
}

// The reporting form.
template <path_homotopy::homotopy H>
void follow(text_files::file_type& file, H& h, solu_info& s, const complex_number& target,
            double tol, bool proj, const pred_pars& p, const corr_pars& c) {
  path_workspace::workspace w(dimension(s));
  follow(h, path_reports::reporting(file), w, s, target, tol, proj, p, c);
}

}  // namespace quellix::single_path_follower
