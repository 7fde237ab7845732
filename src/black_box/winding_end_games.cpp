#include "black_box/winding_end_games.hpp"

#include <algorithm>
#include <optional>

#include "continuation/circular_path_follower.hpp"
#include "continuation/list_continuation.hpp"
#include "continuation/path_reports.hpp"
#include "continuation/standard_continuation_data.hpp"
#include "continuation/standard_homotopy.hpp"
#include "newton/standard_root_refiners.hpp"
#include "solutions/standard_solution_diagnostics.hpp"

namespace quellix::winding_end_games {

namespace {

using end_point_checks::diverged;
using end_point_checks::dropped;
using end_point_checks::end_point_check;
using end_point_checks::homotopy_scope;
using end_point_checks::path_class;
using end_point_checks::road_path;
using end_point_checks::roads;
using end_point_checks::solution;
using end_point_checks::solution_list;
using end_point_checks::target;
using end_point_checks::tolsing;
using standard_complex_numbers::complex_number;
namespace cpf = circular_path_follower;
using standard_complex_vectors::vector;

// The distance of t to the target beyond which an end point stopped short
// of it, as the end-point check takes it.
constexpr double short_of_target = 1.0E3 * list_continuation::tolerance;
// The angle tolerance of the circle, and the distance per coordinate at
// which the path is back at its start point.
constexpr double angle_tolerance = 1.0E-8;
constexpr double closing_distance = 1.0E-6;

bool stopped_short(const solution& s) {
  return !(standard_complex_numbers::absval(target - s.t) < short_of_target);
}

// Whether the path r was tracked to an end point that the check kept and
// that is not at infinity.
bool tracked_to_end(const road_path& r) {
  if (!r.class_of || *r.class_of == path_class::at_infinity) return false;
  return r.end->m != dropped && r.end->m != diverged;
}

// Whether the torus path r failed (or stopped short of t = 1) at a finite
// point (often near a singular one, where the step control gave up), and
// whether it did so or ended at a singular point.
bool failed_finite(const road_path& r) {
  if (!tracked_to_end(r)) return false;
  if (standard_solution_diagnostics::at_infinity(*r.end, false,
                                                 standard_root_refiners::infinite_coordinate))
    return false;
  return *r.class_of == path_class::failure || stopped_short(*r.end);
}
bool ended_at_singular(const road_path& r) {
  return tracked_to_end(r) && (failed_finite(r) || r.end->rco < tolsing);
}

// Whether the end points x and y lie within pair_distance of each other,
// relative to their size, in every coordinate.
bool close_by(const vector& x, const vector& y) {
  for (integer i = x.first(); i <= x.last(); ++i) {
    const double size = std::max(
        {1.0, standard_complex_numbers::absval(x(i)), standard_complex_numbers::absval(y(i))});
    if (!(standard_complex_numbers::absval(x(i) - y(i)) <= pair_distance * size)) return false;
  }
  return true;
}

// Whether the torus path k ended at a regular point close by the singular
// end point of another torus path: two paths of one multiple root that the
// end game separated, one of them taken for a simple root.
bool regular_by_singular(const std::vector<road_path>& paths, std::size_t stable_paths,
                         std::size_t k) {
  const road_path& r = paths[k];
  if (!tracked_to_end(r) || ended_at_singular(r)) return false;
  for (std::size_t j = stable_paths; j < paths.size(); ++j)
    if (j != k && ended_at_singular(paths[j]) && close_by(r.end->v, paths[j].end->v)) return true;
  return false;
}

// The settings of the circle: the tangent predictor, sixteen points per
// turn at the largest step, tight corrections.
standard_continuation_data::pred_pars circle_predictor() {
  standard_continuation_data::pred_pars p;
  p.min_step_size = 1.0E-6;
  p.max_step_size = 1.0 / 16.0;
  p.expansion_factor = 2.0;
  p.reduction_factor = 0.5;
  p.success_steps = 1000000000;
  p.predictor_type = 0;
  p.end_game_distance = 0.0;
  p.power_of_t = 1;
  return p;
}
standard_continuation_data::corr_pars circle_corrector() {
  standard_continuation_data::corr_pars c;
  c.rel_correction_tol = c.abs_correction_tol = 1.0E-10;
  c.rel_residual_tol = c.abs_residual_tol = 1.0E-10;
  c.max_iterations = 6;
  c.max_total_iterations = 100000;
  return c;
}

bool same_root(const vector& x, const vector& y) {
  for (integer i = x.first(); i <= x.last(); ++i) {
    const double size = std::max(
        {1.0, standard_complex_numbers::absval(x(i)), standard_complex_numbers::absval(y(i))});
    if (!(standard_complex_numbers::absval(x(i) - y(i)) <= cluster_tolerance * size)) return false;
  }
  return true;
}

// The homotopy h in the parameter u of t = 1 + r (u - 1): the predictors
// of the circle take its radius as the unit of their steps, so the circle
// |t - 1| = r is followed as |u - 1| = 1.
template <class H>
struct scaled_about_target {
  H& h;
  double r;
  complex_number t_of(const complex_number& u) const { return target + (u - target) * r; }
  void eval(vector& y, const vector& x, const complex_number& u) const { h.eval(y, x, t_of(u)); }
  void diff_t(vector& y, const vector& x, const complex_number& u) const {
    h.diff_t(y, x, t_of(u));
    for (complex_number& e : y) e = e * r;
  }
  void diff_x(standard_complex_matrices::matrix& a, const vector& x,
              const complex_number& u) const {
    h.diff_x(a, x, t_of(u));
  }
};

// What one circle gave: its whole turns and the average of its points at
// the equal angle steps.
struct circle {
  natural turns = 0;
  vector average;
};

// The circle of radius r about t = 1 from sol (at t = 1 - r) on h; none
// when it does not close.
template <class H>
std::optional<circle> wind(H& h, const solution& sol, double r) {
  solution on_circle = sol;
  on_circle.t = complex_number{0.0, 0.0};  // u = 0: t = 1 - r
  standard_continuation_data::solu_info s = standard_continuation_data::deep_create(on_circle);
  const scaled_about_target<H> hu{h, r};
  cpf::workspace w(sol.n);
  vector part(1, sol.n), all(1, sol.n);
  const cpf::outcome o =
      cpf::follow(hu, path_reports::silent{}, w, s, target, angle_tolerance, closing_distance,
                  max_turns, part, all, false, circle_predictor(), circle_corrector());
  bool closed = !o.stopped_early && o.turns >= 1;
  for (integer i = 1; i <= sol.n && closed; ++i)
    closed = standard_complex_numbers::absval(s.solution->v(i) - sol.v(i)) < closing_distance;
  if (!closed) return std::nullopt;
  return circle{o.turns, part};
}

// The end point at t = 1 of the path from start, on the homotopy h under
// the parameters cp: the path is tracked to t = 1 - r for the radii r in
// turn and wound around each circle, until two circles in a row close
// with one cycle and one average (a branch point inside the larger one
// would change both); none when the path fails or no two circles agree.
template <class H>
std::optional<circle> wound_end_point(H& h, const solution& start,
                                      const continuation_parameters::parameters& cp) {
  solution sol = start;
  continuation_parameters::parameters own = cp;
  own.max_reruns = 0;
  std::optional<circle> before;
  std::optional<circle> best;
  for (const double r : radii) {
    solution_list l, last;
    standard_complex_solutions::append(l, last, sol);
    std::vector<path_class> classes;
    list_continuation::track(own, nullptr, h, l, false, target - complex_number{r, 0.0}, classes);
    sol = *standard_complex_solutions::list_of_solutions::head_of(l);
    standard_complex_solutions::deep_clear(l);
    if (classes.front() != path_class::regular && classes.front() != path_class::singular) break;
    std::optional<circle> now = wind(h, sol, r);
    if (now && before && now->turns == before->turns && same_root(now->average, before->average))
      best = now;
    before = std::move(now);
  }
  return best;
}

// Whether the paths g of ends that meet at one root make whole cycles:
// the paths of cycle number c there are a multiple of c (each cycle of c
// paths winds through all of them).
bool whole_cycles(const std::vector<std::optional<circle>>& ends,
                  const std::vector<std::size_t>& g) {
  for (const std::size_t i : g) {
    const natural c = ends[i]->turns;
    natural n = 0;
    for (const std::size_t j : g) n += ends[j]->turns == c ? 1 : 0;
    if (n % c != 0) return false;
  }
  return true;
}

}  // namespace

natural wind_end_points(const roads& call, std::vector<road_path>& paths, std::size_t stable_paths,
                        end_point_check& check) {
  bool any = false;
  for (std::size_t k = stable_paths; k < paths.size() && !any; ++k)
    any = failed_finite(paths[k]) || regular_by_singular(paths, stable_paths, k);
  if (!any) return 0;
  std::vector<std::size_t> chosen;
  for (std::size_t k = stable_paths; k < paths.size(); ++k)
    if (ended_at_singular(paths[k]) || regular_by_singular(paths, stable_paths, k))
      chosen.push_back(k);
  std::vector<std::optional<circle>> ends(chosen.size());
  {
    const homotopy_scope h(call.p, call.q, call.gamma, call.form);
    const standard_homotopy::functions f;
    const continuation_parameters::parameters cp = continuation_parameters::current();
    for (std::size_t i = 0; i < chosen.size(); ++i)
      ends[i] = wound_end_point(f, paths[chosen[i]].start, cp);
  }
  natural merged = 0;
  std::vector<bool> grouped(chosen.size(), false);
  for (std::size_t i = 0; i < chosen.size(); ++i) {
    if (!ends[i] || grouped[i]) continue;
    std::vector<std::size_t> g{i};
    for (std::size_t j = i + 1; j < chosen.size(); ++j)
      if (ends[j] && !grouped[j] && same_root(ends[i]->average, ends[j]->average)) {
        grouped[j] = true;
        g.push_back(j);
      }
    if (!whole_cycles(ends, g)) continue;
    for (const std::size_t j : g)
      if (check.failed > 0 && failed_finite(paths[chosen[j]])) --check.failed;
    merged += static_cast<natural>(g.size() - 1);
    solution& root = *paths[chosen[i]].end;
    root.v = ends[i]->average;
    root.t = target;
    if (g.size() > 1) root.m = static_cast<integer>(g.size());
    for (std::size_t j = 1; j < g.size(); ++j) paths[chosen[g[j]]].end->m = dropped;
  }
  return merged;
}

}  // namespace quellix::winding_end_games
