#pragma once
// Continuation in multiprecision. The paths of a homotopy H(x, t) = 0 over
// multiprecision complex numbers tracked one after the other, each from the
// t of its start solution to the target, by path following
// (`continue_along_path`) and then the end game (`continue_in_end_game`),
// and `track`, which does both for every solution of a list and replaces
// the list by the end points. The arithmetic works at the sizes of the
// numbers it is given (the start solutions, the target and the homotopy's
// coefficients); nothing here sets a precision.
//
// Path following and the end game are the loop of the double-precision
// trackers (single_path_follower::track_stage) over the
// multiprecision numbers, with the rules of multprec_path_numbers: strict
// tests against tolerances, x predicted again from the restored point after
// a rejected step, the Hermite predictor moving x once |prev_t - t| > tol.
// Their Newton corrector is this module's own (`correct`): it differs from
// the corrector of generic_correctors in how it starts and judges.
//   - Before the first iteration the record takes the measures of the
//     start: abs_residual := |H(x, t)|, abs_correction := 1 and, when the
//     max norm nx of x is not 0, rel_correction := 1 / nx and rel_residual
//     := abs_residual / nx. The path length thus grows by 1 in the first
//     iteration of every call.
//   - Every iteration, the first one included, is judged against the
//     measures recorded before it: (correction and residual both grow) or
//     (the relative correction grows) fails it. The new measures are
//     recorded in either case (relative ones 0 when nx = 0); a failure then
//     ends the loop, as do (a correction or a residual) and (a relative
//     correction or a relative residual) strictly below their tolerances.
//   - A constraint_error inside the iterations (a division by zero of the
//     solve, say) ends the correction quietly: x and the measures keep what
//     was stored, and the counters do not grow for that call. Other
//     exceptions pass.
//   - The end-game stage factors with lufco and records its estimate in
//     rcond at every iteration; an estimate of exactly 0 ends the loop.
// The projective form replaces the last row of the Jacobian by x, the last
// entry of -H by 0 and of every residual in the loop by 0, and divides x by
// nx after each update.
//
// The end game of order >= 1 sets m := 1 once the path is set up (after its
// start is written) and, at the top of every pass after an accepted step
// whose correction left rcond above tol_endg_inverse_condition while errv <
// 100, calls the direction hook of multprec_path_trackers, which counts and
// reports but estimates nothing; otherwise it sets the error count of the
// estimate to -2. The direction v stays the link the caller gave (null in
// `track`), errv its value.
//
// Forms: with the caller's workspace and a reporting policy (the vectors and
// the matrix of the steps are the workspace's), silent, and reporting with
// the output file first, which traces what process_io's output code
// selects (the direction report of the hook whatever the code). `track`
// makes one workspace per call and writes nothing of its own.
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "continuation/continuation_parameters.hpp"
#include "continuation/generic_correctors.hpp"
#include "continuation/multprec_continuation_data.hpp"
#include "continuation/multprec_path_numbers.hpp"
#include "continuation/multprec_path_trackers.hpp"
#include "continuation/path_homotopy.hpp"
#include "continuation/path_reports.hpp"
#include "continuation/path_workspace.hpp"
#include "continuation/single_path_follower.hpp"
#include "linear_algebra/multprec_complex_linear_solvers.hpp"
#include "numbers/errors.hpp"
#include "numbers/multprec_complex_numbers.hpp"
#include "numbers/multprec_floating_numbers.hpp"
#include "numbers/parallel_jobs.hpp"
#include "solutions/multprec_complex_solutions.hpp"
#include "vectors/multprec_complex_norms_equals.hpp"
#include "vectors/multprec_floating_vectors.hpp"

namespace quellix::multprec_incfix_continuation {

using multprec_complex_numbers::complex_number;
using multprec_complex_solutions::solution_list;
using multprec_continuation_data::corr_pars;
using multprec_continuation_data::pred_pars;
using multprec_continuation_data::solu_info;
using multprec_floating_numbers::floating_number;
using multprec_floating_vectors::link_to_vector;
using workspace = path_workspace::basic_workspace<complex_number>;
using generic_correctors::stage;

// The tolerance of both stages of every path of `track`.
inline constexpr double path_tolerance = 1.0E-13;

template <class H>
concept homotopy = path_homotopy::homotopy_over<H, complex_number>;

namespace detail {

inline bool is_zero(const floating_number& x) { return multprec_floating_numbers::equal(x, 0.0); }

inline bool converged(const solu_info& s, const corr_pars& c) {
  return (s.abs_correction < c.abs_correction_tol || s.abs_residual < c.abs_residual_tol) &&
         (s.rel_correction < c.rel_correction_tol || s.rel_residual < c.rel_residual_tol);
}

}  // namespace detail

// Newton's method at the fixed t of s (see above for its rules).
template <homotopy H, class Report>
void correct(H& h, const Report& report, workspace& w, solu_info& s, const corr_pars& c, bool proj,
             stage form) {
  namespace mn = multprec_complex_norms_equals;
  namespace ls = multprec_complex_linear_solvers;
  if (!s.solution) throw constraint_error("a path record without its solution");
  auto& x = s.solution->v;
  const complex_number t = s.solution->t;
  const integer n = w.n;
  h.eval(w.y, x, t);
  natural nit = 0;
  try {
    s.abs_residual = mn::max_norm(w.y);
    s.abs_correction = multprec_floating_numbers::create(1.0);
    floating_number nrm = mn::max_norm(x);
    if (!detail::is_zero(nrm)) {
      s.rel_correction = s.abs_correction / nrm;
      s.rel_residual = s.abs_residual / nrm;
    }
    while (nit < c.max_iterations) {
      h.diff_x(w.jacobian, x, t);
      if (proj)
        for (integer i = 1; i <= n; ++i) w.jacobian.unchecked(n, i) = x.unchecked(i);
      if (form == stage::end_game) {
        ls::lufco(w.jacobian, n, w.pivots, s.rcond);
        if (detail::is_zero(s.rcond)) break;
      } else {
        integer info = 0;
        ls::lufac(w.jacobian, n, w.pivots, info);
        if (info != 0) break;
      }
      for (integer i = 1; i <= n; ++i) w.dx.unchecked(i) = -w.y.unchecked(i);
      if (proj && n >= 1) w.dx.unchecked(n) = abstract_ring::zero<complex_number>();
      ls::lusolve(w.jacobian, n, w.pivots, w.dx);
      for (integer i = 1; i <= n; ++i) x.unchecked(i) = x.unchecked(i) + w.dx.unchecked(i);
      floating_number a_corr = mn::max_norm(w.dx);
      s.path_length = s.path_length + s.abs_correction;
      h.eval(w.y, x, t);
      if (proj && n >= 1) w.y.unchecked(n) = abstract_ring::zero<complex_number>();
      floating_number a_res = mn::max_norm(w.y);
      nrm = mn::max_norm(x);
      floating_number r_corr, r_res;  // zero
      if (!detail::is_zero(nrm)) {
        r_corr = a_corr / nrm;
        r_res = a_res / nrm;
        if (proj)
          for (integer i = 1; i <= n; ++i) x.unchecked(i) = x.unchecked(i) / nrm;
      }
      report.cwrite(a_corr, r_corr, a_res, r_res);
      if (form == stage::end_game) report.cwrite(s.rcond, s.solution->m);
      ++nit;
      const bool fail =
          (a_corr > s.abs_correction && a_res > s.abs_residual) || r_corr > s.rel_correction;
      s.abs_correction = std::move(a_corr);
      s.abs_residual = std::move(a_res);
      s.rel_correction = std::move(r_corr);
      s.rel_residual = std::move(r_res);
      if (fail || detail::converged(s, c)) break;
    }
  } catch (const constraint_error&) {
    return;  // ends the correction quietly, uncounted
  }
  s.iteration_count = standard_integer_numbers::plus(s.iteration_count, nit);
  s.system_count = standard_integer_numbers::plus(s.system_count, nit);
}

template <homotopy H, class Report>
void affine_corrector(H& h, const Report& report, workspace& w, solu_info& s, const corr_pars& c,
                      stage form) {
  correct(h, report, w, s, c, false, form);
}

template <homotopy H, class Report>
void projective_corrector(H& h, const Report& report, workspace& w, solu_info& s,
                          const corr_pars& c, stage form) {
  correct(h, report, w, s, c, true, form);
}

// Path following: from the t of s until |t - target| is below the larger
// of p.end_game_distance and tol (after an accepted step), then one
// correction with end_game_corrector_parameters (c, distance, tol); no
// final correction when the step falls below p.min_step_size.
template <homotopy H, class Report>
void continue_along_path(H& h, const Report& report, workspace& w, solu_info& s,
                         const complex_number& target, const floating_number& tol, bool proj,
                         const pred_pars& p, const corr_pars& c) {
  single_path_follower::require_workspace(w, s);
  single_path_follower::track_stage(
      h, report, w, s, target, tol, p, c,
      [&](solu_info& r, const corr_pars& cc) { correct(h, report, w, r, cc, proj, stage::path); });
}

template <homotopy H>
void continue_along_path(H& h, solu_info& s, const complex_number& target,
                         const floating_number& tol, bool proj, const pred_pars& p,
                         const corr_pars& c) {
  workspace w(single_path_follower::dimension(s));
  continue_along_path(h, path_reports::silent{}, w, s, target, tol, proj, p, c);
}

template <homotopy H>
void continue_along_path(text_files::file_type& file, H& h, solu_info& s,
                         const complex_number& target, const floating_number& tol, bool proj,
                         const pred_pars& p, const corr_pars& c) {
  workspace w(single_path_follower::dimension(s));
  continue_along_path(h, path_reports::reporting(file), w, s, target, tol, proj, p, c);
}

// The end game: the same loop with the end-game corrector (rcond), the
// direction hook of order >= 1, and a final correction with the four
// tolerances tol when tol exceeds p.end_game_distance (0 in the end-game
// settings). A negative order raises constraint_error.
template <homotopy H, class Report>
void continue_in_end_game(
    H& h, const Report& report, workspace& w, solu_info& s, const complex_number& target,
    const floating_number& tol, bool proj, natural order, link_to_vector& v, floating_number& errv,
    const pred_pars& p, const corr_pars& c,
    double tol_rcond_of = continuation_parameters::current().tol_endg_inverse_condition) {
  single_path_follower::require_workspace(w, s);
  if (order < 0) throw constraint_error("a negative order of extrapolation");
  auto correct_end = [&](solu_info& r, const corr_pars& cc) {
    correct(h, report, w, r, cc, proj, stage::end_game);
  };
  if (order == 0) {
    single_path_follower::track_stage(h, report, w, s, target, tol, p, c, correct_end);
    return;
  }
  multprec_path_trackers::direction_state d;
  d.dir_frequency = d.threshold = p.success_steps;
  const floating_number tol_rcond = multprec_floating_numbers::create(tol_rcond_of);
  auto& sol = *s.solution;
  auto direct = [&](const multprec_path_trackers::step_state& st) {
    if (st.success && s.rcond > tol_rcond && errv < 100.0) {
      if constexpr (Report::writes)
        multprec_path_trackers::update_direction(*report.file, proj, d, sol.m, sol.t, target, sol.v,
                                                 v, errv);
      else
        multprec_path_trackers::update_direction(proj, d, sol.m, sol.t, target, sol.v, v, errv);
    } else {
      d.error_count = -2;
    }
  };
  single_path_follower::track_stage(h, report, w, s, target, tol, p, c, correct_end, direct,
                                    [&] { sol.m = 1; });
}

template <homotopy H>
void continue_in_end_game(H& h, solu_info& s, const complex_number& target,
                          const floating_number& tol, bool proj, natural order, link_to_vector& v,
                          floating_number& errv, const pred_pars& p, const corr_pars& c) {
  workspace w(single_path_follower::dimension(s));
  continue_in_end_game(h, path_reports::silent{}, w, s, target, tol, proj, order, v, errv, p, c);
}

template <homotopy H>
void continue_in_end_game(text_files::file_type& file, H& h, solu_info& s,
                          const complex_number& target, const floating_number& tol, bool proj,
                          natural order, link_to_vector& v, floating_number& errv,
                          const pred_pars& p, const corr_pars& c) {
  workspace w(single_path_follower::dimension(s));
  continue_in_end_game(h, path_reports::reporting(file), w, s, target, tol, proj, order, v, errv, p,
                       c);
}

// Every solution of sols, in list order: a path record with a copy of it,
// path following with the path settings, the end game with the end-game
// settings (both converted from continuation_parameters, made once per
// call, order endext_order, tolerance path_tolerance, proj false), and the
// end point (err, rco, res := abs_correction, rcond, abs_residual; t where
// the path stopped) appended to the result, which then replaces sols. The
// direction and its error go from one path's end game to the next (the
// end games read them and leave them as they are). An exception leaves
// sols as it was. proj is the caller's request, which the paths do not
// use: they are tracked in affine coordinates.
//
// The paths are tracked at once on the workers of parallel_jobs when the
// homotopy keeps a workspace per worker (prepare_threads), each with a
// path workspace, direction and error of its own: each path's trace goes
// into a text of its own, written on the report's file in path order with
// the end points appended in that order, so the file and the list are
// those of the run one path after the other; an exception of a path is
// passed on at its place in that order.
template <homotopy H, class Report>
void track(H& h, const Report& report, solution_list& sols, bool, const complex_number& target) {
  namespace cp = continuation_parameters;
  namespace mcd = multprec_continuation_data;
  const pred_pars path_p = mcd::convert(cp::create_for_path_pred());
  const pred_pars end_p = mcd::convert(cp::create_end_game_pred());
  const corr_pars path_c = mcd::convert(cp::create_for_path_corr());
  const corr_pars end_c = mcd::convert(cp::create_end_game_corr());
  const natural order = cp::current().endext_order;
  const double tol_rcond = cp::current().tol_endg_inverse_condition;
  std::vector<const multprec_complex_solutions::solution*> starts;
  for (const auto& start : items(sols)) starts.push_back(start.get());
  const unsigned k = parallel_jobs::prepare(h, starts.size());
  // Worker w's workspace, direction and error.
  struct own {
    std::unique_ptr<workspace> w;
    link_to_vector v;
    floating_number errv;
  };
  std::vector<own> owns(k);
  const auto path = [&](const auto& rep, std::size_t j, unsigned w) {
    const multprec_complex_solutions::solution* start = starts[j];
    if (!start) throw constraint_error("a solution list with a null solution");
    solu_info s = mcd::deep_create(*start);
    own& o = owns[w];
    if (!o.w || o.w->n != start->n) o.w = std::make_unique<workspace>(start->n);
    auto&& hw = path_homotopy::view_of(h, w);
    continue_along_path(hw, rep, *o.w, s, target, multprec_floating_numbers::create(path_tolerance),
                        false, path_p, path_c);
    continue_in_end_game(hw, rep, *o.w, s, target,
                         multprec_floating_numbers::create(path_tolerance), false, order, o.v,
                         o.errv, end_p, end_c, tol_rcond);
    return s;
  };
  solution_list first, last;
  if (k == 1) {
    for (std::size_t j = 0; j < starts.size(); ++j)
      generic_solutions::operations::append(first, last, mcd::shallow_create(path(report, j, 0)));
    sols = first;
    return;
  }
  struct tracked {
    std::optional<solu_info> s;
    std::string text;
    std::exception_ptr error;
  };
  std::vector<tracked> done(starts.size());
  parallel_jobs::for_each(done.size(), k, [&](std::size_t j, unsigned w) {
    text_files::file_type trace;
    text_files::create_string(trace);
    try {
      if constexpr (Report::writes)
        done[j].s = path(Report(trace), j, w);
      else
        done[j].s = path(report, j, w);
    } catch (...) {
      done[j].error = std::current_exception();
    }
    done[j].text = trace.text();
  });
  for (tracked& d : done) {
    if constexpr (Report::writes) text_files::put(*report.file, d.text);
    if (d.error) std::rethrow_exception(d.error);
    generic_solutions::operations::append(first, last, mcd::shallow_create(*d.s));
  }
  sols = first;
}

template <homotopy H>
void track(H& h, solution_list& sols, bool proj, const complex_number& target) {
  track(h, path_reports::silent{}, sols, proj, target);
}

template <homotopy H>
void track(text_files::file_type& file, H& h, solution_list& sols, bool proj,
           const complex_number& target) {
  track(h, path_reports::reporting(file), sols, proj, target);
}

}  // namespace quellix::multprec_incfix_continuation
