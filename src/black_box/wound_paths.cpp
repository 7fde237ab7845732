#include "black_box/wound_paths.hpp"

#include <algorithm>
#include <cmath>

#include "continuation/circular_path_follower.hpp"
#include "continuation/path_reports.hpp"
#include "continuation/standard_continuation_data.hpp"

namespace quellix::wound_paths {

namespace {

using road_paths::path_class;
using road_paths::target;
using standard_complex_numbers::complex_number;
namespace cpf = circular_path_follower;

// The angle tolerance of the circle, and the distance per coordinate at
// which the path is back at its start point: closing_distance, or from the
// second radius on a share closing_share of how far the path moved from the
// last circle's start to this one's, whichever is larger. About a root of
// multiplicity m the circle's start lies near r^(1/m) from it, and the
// points after each whole turn short of the cycle lie that far apart; the
// point after the whole cycle misses the start by the tracking's error,
// which near the root grows past 1e-6 as the Jacobian matrix grows
// singular (a triple root: 1e-6 to 2e-5, its sheets 0.04 apart).
constexpr double angle_tolerance = 1.0E-8;
constexpr double closing_distance = 1.0E-6;
constexpr double closing_share = 1.0E-2;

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
standard_continuation_data::corr_pars circle_corrector(std::uint64_t allowance) {
  standard_continuation_data::corr_pars c;
  c.rel_correction_tol = c.abs_correction_tol = 1.0E-10;
  c.rel_residual_tol = c.abs_residual_tol = 1.0E-10;
  c.max_iterations = 6;
  // Every step corrects at least once, so a circle of at most allowance
  // iterations takes at most allowance steps.
  c.max_total_iterations = static_cast<natural>(std::min<std::uint64_t>(100000, allowance));
  return c;
}

// The homotopy h in a parameter u of t = map.t_of(u), dt/du = map.slope.
template <class H, class Map>
struct in_parameter {
  H& h;
  Map map;
  void eval(vector& y, const vector& x, const complex_number& u) const {
    h.eval(y, x, map.t_of(u));
  }
  void diff_t(vector& y, const vector& x, const complex_number& u) const {
    h.diff_t(y, x, map.t_of(u));
    for (complex_number& e : y) e = e * map.slope;
  }
  void diff_x(standard_complex_matrices::matrix& a, const vector& x,
              const complex_number& u) const {
    h.diff_x(a, x, map.t_of(u));
  }
};

// t = 1 + r (u - 1): the predictors of the circle take its radius as the
// unit of their steps, so the circle |t - 1| = r is followed as |u - 1| = 1.
struct about_target {
  double slope;  // r
  complex_number t_of(const complex_number& u) const { return target + (u - target) * slope; }
};

// t = from + slope u: the tracker's real steps in u from 0 to 1 follow the
// segment from `from` to from + slope in complex t, off the real axis where
// a branch point next to it stops the path.
struct on_segment {
  complex_number from, slope;
  complex_number t_of(const complex_number& u) const { return from + slope * u; }
};

// The circle of radius r about t = 1 from sol (at t = 1 + r (u - 1)) on h
// in at most allowance steps, added to steps, back at sol within closing
// (within closing_distance after one turn); none when it does not close.
template <class H>
std::optional<circle> wind(H& h, const solution& sol, double r, const complex_number& u,
                           double closing, std::uint64_t allowance, std::uint64_t& steps) {
  solution on_circle = sol;
  on_circle.t = u;
  standard_continuation_data::solu_info s = standard_continuation_data::deep_create(on_circle);
  const in_parameter<H, about_target> hu{h, {r}};
  cpf::workspace w(sol.n);
  vector part(1, sol.n), all(1, sol.n);
  const cpf::outcome o =
      cpf::follow(hu, path_reports::silent{}, w, s, target, angle_tolerance, closing, max_turns,
                  part, all, false, circle_predictor(), circle_corrector(allowance));
  road_paths::add_tracked_steps(s.step_count);
  steps += s.step_count;
  // One turn closes within closing_distance alone: a path on a solution
  // set drifts along it around the circle, and misses its start by more.
  const double within = o.turns == 1 ? closing_distance : closing;
  bool closed = !o.stopped_early && o.turns >= 1;
  for (integer i = 1; i <= sol.n && closed; ++i)
    closed = standard_complex_numbers::absval(s.solution->v(i) - sol.v(i)) < within;
  if (!closed) return std::nullopt;
  double spread = 0.0;
  for (integer i = 1; i <= sol.n; ++i)
    spread = std::max(spread, standard_complex_numbers::absval(sol.v(i) - part(i)));
  return circle{o.turns, part, sol.v, spread};
}

// Whether the wound paths a and b coincide: their circles at the first
// radius both closed at start at one point. A path that jumped onto
// another's in the first tracking does so again from its start under the
// same parameters, and the two wind alike.
bool coincide(const wound_path& a, const wound_path& b) {
  for (std::size_t k = 0; k < radius_count; ++k)
    if (a.circles[k] && b.circles[k]) return same_root(a.circles[k]->start, b.circles[k]->start);
  return false;
}

}  // namespace

bool same_root(const vector& x, const vector& y) {
  for (integer i = x.first(); i <= x.last(); ++i) {
    const double size = std::max(
        {1.0, standard_complex_numbers::absval(x(i)), standard_complex_numbers::absval(y(i))});
    if (!(standard_complex_numbers::absval(x(i) - y(i)) <= cluster_tolerance * size)) return false;
  }
  return true;
}

bool within(const vector& x, const vector& y, double spread) {
  for (integer i = x.first(); i <= x.last(); ++i)
    if (!(standard_complex_numbers::absval(x(i) - y(i)) <= spread)) return false;
  return true;
}

wound_path wound_end_point(standard_homotopy::functions::view_type& h, const solution& start,
                           const continuation_parameters::parameters& cp, std::uint64_t allowance) {
  solution sol = start;
  continuation_parameters::parameters own = cp;
  own.max_reruns = 0;
  wound_path wound;
  std::uint64_t taken = 0;
  // Off the real axis: the circles start at t = 1 - i r, reached along
  // segments, once a path has failed between two radii on the axis.
  bool off_axis = false;
  for (std::size_t k = 0; k < radius_count && taken < allowance; ++k) {
    const double r = radii[k];
    const vector last = sol.v;  // the last circle's start (from k = 1 on)
    natural steps = 0;
    const auto track = [&](auto& hk, const complex_number& to) {
      own.max_steps =
          static_cast<natural>(std::min<std::uint64_t>(cp.max_steps, allowance - taken));
      const path_class c = road_paths::track_one(hk, sol, own, to, &steps);
      taken += steps;
      return c == path_class::regular || c == path_class::singular;
    };
    bool reached = false;
    if (!off_axis) {
      const solution before = sol;
      reached = track(h, target - complex_number{r, 0.0});
      if (!reached && std::none_of(wound.circles.begin(), wound.circles.end(),
                                   [](const std::optional<circle>& c) { return c.has_value(); }))
        wound.stop = sol;
      // A branch point by the axis between the radii, where the paths of a
      // cycle meet, stops the path: the segment from the last circle's
      // start to 1 - i r passes it at a distance.
      off_axis = !reached && k > 0 && taken < allowance;
      if (off_axis) sol = before;
    }
    if (off_axis) {
      const complex_number at = sol.t - target, to{0.0, -r};  // from the last circle's start
      in_parameter<standard_homotopy::functions::view_type, on_segment> segment{
          h, {target + at, to - at}};
      sol.t = complex_number{0.0, 0.0};
      reached = track(segment, target);
      sol.t = target + to;
    }
    if (!reached || taken >= allowance) break;
    const complex_number u =
        off_axis ? complex_number{1.0, -1.0} : complex_number{0.0, 0.0};  // t = 1 + r (u - 1)
    double closing = closing_distance;
    if (k > 0)
      for (integer i = 1; i <= sol.n; ++i)
        closing =
            std::max(closing, closing_share * standard_complex_numbers::absval(sol.v(i) - last(i)));
    wound.circles[k] = wind(h, sol, r, u, closing, allowance - taken, taken);
    if (k == 0) continue;
    const std::optional<circle>& before = wound.circles[k - 1];
    const std::optional<circle>& now = wound.circles[k];
    if (now && before && now->turns == before->turns && same_root(now->average, before->average)) {
      wound.end_radius = k;
    }
  }
  return wound;
}

std::vector<std::size_t> coinciding(const std::vector<wound_path>& wound) {
  std::vector<std::size_t> twins;
  for (std::size_t i = 0; i < wound.size(); ++i)
    for (std::size_t j = i + 1; j < wound.size(); ++j)
      if (coincide(wound[i], wound[j])) twins.insert(twins.end(), {i, j});
  std::sort(twins.begin(), twins.end());
  twins.erase(std::unique(twins.begin(), twins.end()), twins.end());
  return twins;
}

}  // namespace quellix::wound_paths
