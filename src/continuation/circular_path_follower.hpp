#pragma once
// Follows one solution as t runs around a circle about a centre and counts the
// whole turns after which the path is back at its start point x0. It starts at
// the t0 of the solution (radius t0 - centre, angle 0) and sums the accepted
// points: all of them, and those at whole multiples of the largest angle step 2
// pi p.max_step_size. The start point and the closing point count one half
// each.
//
// Each step: predict by p.predictor_type (0: secant through the last two
// accepted points on the circle; 2: the tangent at the last accepted
// point, scaled to the angle step, one linear system; any other type moves
// neither t nor x), correct with the end-game form of the corrector (rcond
// recorded), judge with circular_management (accept, or go back to the
// last accepted point and angle; the angle step halves after a failure,
// doubles up to 2 pi p.max_step_size after enough successes). The loop ends
// when the path closes or has made max_turns turns, when the corrector
// iterations exceed c.max_total_iterations, or when the angle step falls
// below p.min_step_size: that last exit stops at once, writes neither
// average and reports the turns completed by the last accepted angle with
// stopped_early set.
//
// The averages: over all accepted points (sum / count), and over the
// points at whole multiples of the step, or when there were none the first
// average again; an average with no point to divide by is not written.
// Exceptions of the homotopy and of the output file reach the caller.
//
// The forms: `follow(h, report, w, s, ...)` with the caller's workspace
// (the steps allocate nothing), and `follow(file, h, s, ...)`, which traces
// through process_io on the file and makes its workspace once per call.
#include <cmath>

#include "continuation/path_homotopy.hpp"
#include "continuation/path_reports.hpp"
#include "continuation/path_workspace.hpp"
#include "continuation/standard_continuation_data.hpp"
#include "continuation/standard_correctors.hpp"
#include "continuation/standard_path_trackers.hpp"
#include "continuation/standard_predictors.hpp"
#include "vectors/standard_complex_norms_equals.hpp"

namespace quellix::circular_path_follower {

using standard_complex_numbers::complex_number;
using standard_complex_vectors::vector;
using standard_continuation_data::corr_pars;
using standard_continuation_data::pred_pars;
using standard_continuation_data::solu_info;

// The full angle.
inline constexpr double two_pi = 6.283185307179586;

// The number of whole turns, and whether the angle step fell below the
// minimum (then the turns are those completed by the last accepted angle).
struct outcome {
  natural turns = 0;
  bool stopped_early = false;
};

// What one circle needs besides the path record, made once.
struct workspace {
  explicit workspace(integer n) : path(n), circle(n) {}
  path_workspace::workspace path;
  standard_path_trackers::circular_points circle;
};

// The tangent predictor on the circle: v := the tangent dx/dt at (x, t),
// then theta and t advance by the angle step h; when the tangent exists
// and its max norm exceeds tol, x moves along it by a move of max norm h.
template <path_homotopy::homotopy H>
double t_c_predictor(H& h_fn, path_workspace::workspace& w, vector& x, complex_number& t,
                     double theta, const complex_number& radius, const complex_number& centre,
                     double h, double tol) {
  vector& v = w.points.v;
  const bool factored = standard_predictors::tangent(h_fn, w, v, x, t);
  standard_predictors::circular_predictor(t, theta, radius, centre, h);
  if (factored) {
    const double nv = standard_complex_norms_equals::max_norm(v);
    if (nv > tol) standard_predictors::move_along(x, h / nv, v);
  }
  return theta;
}

namespace detail {

// The turns completed at angle theta, within the angle tolerance a.
inline natural completed_turns(double theta, double a) {
  const double turns = std::floor((theta + a) / two_pi);
  return turns >= 1.0 && turns <= 2147483647.0 ? static_cast<natural>(turns) : 0;
}

// avg := (1 / count) sum.
inline void average(vector& avg, const vector& sum, natural count) {
  avg = sum;
  const double f = 1.0 / static_cast<double>(count);
  for (complex_number& e : avg) e = e * f;
}

}  // namespace detail

template <path_homotopy::homotopy H, class Report>
outcome follow(H& h, const Report& report, workspace& w, solu_info& s, const complex_number& centre,
               double a, double b, natural max_turns, vector& average_part, vector& average_all,
               bool proj, const pred_pars& p, const corr_pars& c) {
  namespace spt = standard_path_trackers;
  if (!s.solution) throw constraint_error("a path record without its solution");
  auto& sol = *s.solution;
  if (w.path.n != sol.n) throw constraint_error("workspace of another dimension");
  spt::circular_points& k = w.circle;
  const complex_number radius = sol.t - centre;
  k.theta = k.old_theta = 0.0;
  k.old_t = k.prev_t = sol.t;
  k.x0 = sol.v;
  k.old_x = sol.v;
  k.prev_x = sol.v;
  for (integer i = 1; i <= sol.n; ++i) k.sum_part(i) = k.sum_all(i) = sol.v(i) * 0.5;
  k.n_part = k.n_all = 0;
  k.n_loops = 0;
  k.done = false;
  path_workspace::step_state st{two_pi * p.max_step_size, 0, 0, true};
  report.swrite(sol);
  while (s.iteration_count <= c.max_total_iterations) {
    if (p.predictor_type == 0) {
      standard_predictors::secant_circular_predictor(sol.v, k.prev_x, sol.t, k.theta, k.prev_t,
                                                     radius, centre, st.step, a);
    } else if (p.predictor_type == 2) {
      k.theta = t_c_predictor(h, w.path, sol.v, sol.t, k.theta, radius, centre, st.step, a);
      s.system_count = standard_integer_numbers::plus(s.system_count, 1);
    }
    report.pwrite(st.step, sol.t, sol);
    standard_correctors::correct(h, report, w.path, s, c, proj,
                                 standard_correctors::stage::end_game);
    report.swrite(sol);
    spt::circular_management(s, p, c, k, two_pi, b, a, max_turns, st);
    if (k.done) break;
    if (st.step < p.min_step_size) return {detail::completed_turns(k.old_theta, a), true};
  }
  if (k.n_all != 0) detail::average(average_all, k.sum_all, k.n_all);
  if (k.n_part != 0)
    detail::average(average_part, k.sum_part, k.n_part);
  else if (k.n_all != 0)
    detail::average(average_part, k.sum_all, k.n_all);
  return {static_cast<natural>(k.n_loops), false};
}

// The reporting form.
template <path_homotopy::homotopy H>
outcome follow(text_files::file_type& file, H& h, solu_info& s, const complex_number& centre,
               double a, double b, natural max_turns, vector& average_part, vector& average_all,
               bool proj, const pred_pars& p, const corr_pars& c) {
  if (!s.solution) throw constraint_error("a path record without its solution");
  workspace w(s.solution->n);
  return follow(h, path_reports::reporting(file), w, s, centre, a, b, max_turns, average_part,
                average_all, proj, p, c);
}

}  // namespace quellix::circular_path_follower
