#include "black_box/chart_continuations.hpp"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "black_box/end_point_checks.hpp"
#include "black_box/end_point_reports.hpp"
#include "black_box/nearby_points.hpp"
#include "black_box/root_records.hpp"
#include "black_box/simple_root_copies.hpp"
#include "continuation/affine_chart_paths.hpp"
#include "continuation/list_continuation.hpp"
#include "newton/standard_root_refiners.hpp"
#include "solutions/standard_solution_diagnostics.hpp"

namespace quellix::chart_continuations {

namespace {

using namespace road_paths;

namespace acp = affine_chart_paths;

// The verdict on a path continued on a chart, its last point there and the
// class of its last leg.
struct chart_end {
  acp::verdict verdict = acp::verdict::failed;
  solution end{0};
  path_class class_of = path_class::failure;
  std::optional<simple_root_copies::simple_root> root;
};

// Whether the end of a path judged finite on the chart lies at a simple
// root of p (simple_root_near, from its affine point), which it then
// holds; else it is judged failed. At a large root the chart's end game
// can stop short of the tolerances, with a residual far above the
// refiners' gate, or at a point no root is near.
bool at_simple_root(simple_root_copies::simple_roots& roots, chart_end& e) {
  if (e.verdict != acp::verdict::finite) return false;
  e.root = roots.near(acp::off_chart(e.end).v);
  if (!e.root) e.verdict = acp::verdict::failed;
  return e.root.has_value();
}

// Whether the point x where the affine tracker stopped lies on its path:
// its last correction and residual (err, res) meet the corrector's test
// under the path part's tolerances of p, absolute or relative to the size
// of x. From a point off its path a leg on the chart can converge to
// another solution of the chart's homotopy, one at infinity among them.
bool on_path(const solution& x, const continuation_parameters::parameters& p) {
  const double size = acp::affine_size(x);
  return (x.err <= p.absolute_path_correction || x.res <= p.absolute_path_residual) &&
         (x.err <= p.relative_path_correction * size || x.res <= p.relative_path_residual * size);
}

// The condition levels above the round's under which a path is tracked
// on the chart from its start: near a large root the chart's last points
// are ill-conditioned (corrections of 0.1 at an rco of 1e-13), and only
// small steps bring a path there close enough to its own root.
constexpr natural from_start_levels = 4;
// The legs from the start that end farther than this from the target keep
// the round's level: the paths to large roots move most, and jump, in the
// last decades of t, while at the higher levels the first two decades take
// more than half of the steps (on chandra-11 the round's level takes them
// in half the steps, to the same roots).
constexpr double early_legs = 5.0E-3;

// The distance, relative to their size, within which the point of a path
// tracked on the chart from its start lies near the point where the path
// stopped on its path at the same t, so that both are one path (a track
// that lands farther away jumped, on the chart or before it stopped).
constexpr double same_path = 1.0E-1;

// Whether x got to within twice the distance of to from the target: a
// leg of the chart that ends there is taken.
bool reached(const solution& x, const complex_number& to) {
  return standard_complex_numbers::absval(target - x.t) <
         2.0 * standard_complex_numbers::absval(target - to);
}

// The path of r continued on the chart c, on h (the homotopy of the chart
// systems of c), from where it stopped under the parameters round (each
// leg without repeated trials: acp::leg_steps; those that end farther than
// early_legs from the target under early, where given), a leg short of the
// target that fails short of its end under them once more under its own
// (acp::leg_parameters); where it fails, or is at infinity from a point
// off its path (on_path) or from a stop beyond the end game's distance of
// the target, from its start to where it stopped under the next condition
// level (the point where the affine tracker gave up may lie off the path),
// and on from there: a verdict at infinity from such a point stands only
// where it is found again so (from such a stop it is diverging), and the
// path is failed where that track gives up. Each verdict settled on the
// simple roots of the system (settle, below). With early, from early_legs on in
// halving legs (road_paths::in_halving_legs).
chart_end chart_path(simple_root_copies::simple_roots& roots, const own_homotopy& h,
                     const acp::vector& c, const road_path& r,
                     const continuation_parameters::parameters& round,
                     const continuation_parameters::parameters* early = nullptr) {
  const double threshold = round.tol_endg_at_infinity;
  continuation_parameters::parameters own = round;
  continuation_parameters::parameters along = acp::leg_parameters(own);
  const std::optional<continuation_parameters::parameters> early_along =
      early ? std::optional{acp::leg_parameters(*early)} : std::nullopt;
  // From its start, the legs from early_legs on go in halving legs
  // (road_paths::in_halving_legs), each in its short steps.
  const auto late = [&](const complex_number& to) {
    return early && !(standard_complex_numbers::absval(target - to) > early_legs);
  };
  const auto one = [&](solution& x, const complex_number& to) {
    const double length = standard_complex_numbers::absval(to - x.t);
    const bool soon = early && !late(to);
    const auto steps_of = [&](const continuation_parameters::parameters& cp) {
      const continuation_parameters::parameters steps = acp::leg_steps(cp, length);
      return late(to) ? halved_steps(steps, length) : steps;
    };
    continuation_parameters::parameters steps = steps_of(soon ? *early : own);
    if (to.re == target.re && to.im == target.im) return track_one(h, x, steps, to);
    solution tight = x;
    const path_class c = track_one(h, tight, steps, to);
    if (c != path_class::failure || reached(tight, to)) {
      x = std::move(tight);
      return c;
    }
    steps = steps_of(soon ? *early_along : along);
    return track_one(h, x, steps, to);
  };
  const auto leg = [&](solution& x, const complex_number& to) {
    return late(to) ? in_halving_legs(x, to, one).class_of : one(x, to);
  };
  const solution& before = *r.end;
  chart_end result;
  result.end = acp::on_chart(before, c);
  // A verdict of finite stands where the end is at a simple root. A path
  // at infinity on its growth alone, short of the target and below the
  // threshold, is taken on to the target, and is finite where it ends at
  // a simple root: over the last decades a path to a large
  // ill-conditioned root can grow as steadily as a diverging one.
  const auto settle = [&](chart_end& e) {
    if (e.verdict != acp::verdict::at_infinity) {
      at_simple_root(roots, e);
      return;
    }
    if (!(acp::affine_size_on_chart(e.end) <= threshold)) return;
    chart_end on = e;
    on.class_of = leg(on.end, target);
    on.verdict =
        on.class_of != path_class::failure && acp::affine_size_on_chart(on.end) <= threshold
            ? acp::verdict::finite
            : acp::verdict::failed;
    if (at_simple_root(roots, on)) e = std::move(on);
  };
  // A path that stopped beyond the end game's distance of the target (after
  // a blow-up, beyond end_point_checks::late_stop), where it may have
  // passed near infinity (a size of 1e20 half-way), can be drawn
  // onto a solution of the chart's homotopy at infinity and go there, while
  // its own path comes back to a finite root: such a path is not at
  // infinity but failed, and is tracked again.
  const bool far = !end_point_checks::in_end_game(r, before);
  // From a point that is not finite there is nothing to go on from: the
  // path is tracked on the chart from its start.
  if (is_finite(before.v)) {
    const acp::sample start{standard_complex_numbers::absval(target - before.t),
                            acp::affine_size(before)};
    result.verdict = acp::follow(result.end, start, target, list_continuation::tolerance, threshold,
                                 leg, result.class_of);
    settle(result);
    if (result.verdict == acp::verdict::finite) return result;
    if (result.verdict == acp::verdict::at_infinity && on_path(before, round) && !far)
      return result;
  }
  const bool unconfirmed = result.verdict == acp::verdict::at_infinity;
  solution z = acp::on_chart(r.start, c);
  tune_round(own, standard_integer_numbers::plus(round.condition, 1));
  own.max_reruns = 0;
  along = acp::leg_parameters(own);
  if (leg(z, before.t) == path_class::failure) {
    if (unconfirmed || result.verdict == acp::verdict::diverging)
      result.verdict = acp::verdict::failed;
    return result;
  }
  const bool elsewhere = is_finite(before.v) && on_path(before, round) &&
                         !nearby_points::near(acp::off_chart(z).v, before.v, same_path);
  const acp::sample again{standard_complex_numbers::absval(target - z.t),
                          acp::affine_size_on_chart(z)};
  result.verdict =
      acp::follow(z, again, target, list_continuation::tolerance, threshold, leg, result.class_of);
  result.end = std::move(z);
  settle(result);
  const bool to_infinity =
      result.verdict == acp::verdict::at_infinity || result.verdict == acp::verdict::diverging;
  if (elsewhere && to_infinity)
    result.verdict = acp::verdict::failed;
  else if (far && to_infinity)
    result.verdict = acp::verdict::diverging;
  return result;
}

}  // namespace

void continue_on_charts(const roads& call, std::vector<road_path>& paths,
                        const std::vector<std::size_t>& failures, std::size_t stable_paths,
                        bool from_starts) {
  file_type* file = call.file;
  std::vector<std::size_t> torus;
  for (const std::size_t k : failures)
    if (!paths[k].stable) torus.push_back(k);
  if (torus.empty()) return;
  const acp::vector c = acp::chart(paths[torus.front()].end->n);
  poly_sys cp, cq;
  if (!acp::chart_systems(call.p, call.q, c, cp, cq)) return;
  // The start system's product form on a chart, where the caller has one.
  const auto form_on = [&call](const acp::vector& chart) {
    return call.form ? std::optional{call.form->on_chart(chart)} : std::nullopt;
  };
  const std::optional<product_form> form = form_on(c);
  continuation_parameters::parameters round = continuation_parameters::current();
  continuation_parameters::parameters early = round;
  if (from_starts) {
    tune_round(round, standard_integer_numbers::plus(round.condition, from_start_levels));
    round.max_reruns = 0;
    early.max_reruns = 0;
  }
  const continuation_parameters::parameters* early_or_none = from_starts ? &early : nullptr;
  std::vector<chart_end> ends(torus.size());
  const unsigned k = rerun_workers(torus.size());
  std::vector<std::unique_ptr<own_homotopy>> homotopies(k);
  // The simple roots of the system per worker (the paths of again run on
  // at most k workers), its evaluators made once.
  std::vector<std::unique_ptr<simple_root_copies::simple_roots>> roots(k);
  const auto roots_of = [&](unsigned w) -> simple_root_copies::simple_roots& {
    if (!roots[w]) roots[w] = std::make_unique<simple_root_copies::simple_roots>(call.p);
    return *roots[w];
  };
  // A path whose continuation raises keeps the verdict failed.
  const auto stays_failed = [](std::size_t) {};
  // From its start, a path is one that stopped at its start point.
  std::vector<solution> starts;
  std::vector<road_path> at_start;
  if (from_starts) {
    starts.reserve(torus.size());
    for (const std::size_t k : torus) starts.push_back(paths[k].start);
    for (std::size_t i = 0; i < torus.size(); ++i)
      at_start.push_back({paths[torus[i]].start, &starts[i], false, path_class::failure});
  }
  const auto path_of = [&](std::size_t i) -> const road_path& {
    return from_starts ? at_start[i] : paths[torus[i]];
  };
  jobs_in_order(
      nullptr, torus.size(), k,
      [&](std::size_t i, unsigned w, file_type*) {
        if (!homotopies[w])
          homotopies[w] = std::make_unique<own_homotopy>(cp, cq, call.gamma, w, form);
        ends[i] = chart_path(roots_of(w), *homotopies[w], c, path_of(i), round, early_or_none);
      },
      stays_failed);
  // A path failed or diverging on the fixed chart goes on on its own; one
  // that fails there too stays diverging where it was.
  std::vector<std::size_t> again;
  for (std::size_t i = 0; i < torus.size(); ++i)
    if (ends[i].verdict == acp::verdict::failed || ends[i].verdict == acp::verdict::diverging)
      again.push_back(i);
  jobs_in_order(
      nullptr, again.size(), rerun_workers(again.size()),
      [&](std::size_t j, unsigned w, file_type*) {
        const road_path& r = path_of(again[j]);
        if (!is_finite(r.end->v)) return;
        const acp::vector own = acp::chart_at(*r.end);
        poly_sys op, oq;
        if (!acp::chart_systems(call.p, call.q, own, op, oq)) return;
        const own_homotopy h(op, oq, call.gamma, w, form_on(own));
        chart_end e = chart_path(roots_of(w), h, own, r, round, early_or_none);
        if (e.verdict != acp::verdict::failed) ends[again[j]] = std::move(e);
      },
      stays_failed);
  // From its start, a path to a large root grows as steadily over the
  // first decades as one that diverges: only a root it finds is taken.
  if (from_starts)
    for (chart_end& e : ends)
      if (e.verdict == acp::verdict::at_infinity || e.verdict == acp::verdict::diverging)
        e.verdict = acp::verdict::failed;
  // From its start, a path that finds a simple root where a path not
  // tracked again here ended proves no root of its own: one of the two
  // jumped, now or before; it stays as it was.
  if (from_starts) {
    std::vector<bool> tracked(paths.size(), false);
    for (const std::size_t k : torus) tracked[k] = true;
    std::vector<const standard_complex_vectors::vector*> others;
    for (std::size_t k = 0; k < paths.size(); ++k)
      if (!tracked[k] && end_point_checks::compared(paths[k]) && paths[k].end->m != dropped)
        others.push_back(&paths[k].end->v);
    for (chart_end& e : ends)
      if (e.verdict == acp::verdict::finite &&
          std::any_of(others.begin(), others.end(), [&](const standard_complex_vectors::vector* y) {
            return nearby_points::near(e.root->x, *y, root_records::pair_distance);
          }))
        e.verdict = acp::verdict::failed;
  }
  std::vector<std::size_t> finite, infinite, failed;
  for (std::size_t i = 0; i < torus.size(); ++i) {
    road_path& r = paths[torus[i]];
    switch (ends[i].verdict) {
      case acp::verdict::failed:
      case acp::verdict::diverging:
        if (!from_starts)
          r.diverges_on_chart = ends[i].verdict == acp::verdict::diverging &&
                                        !end_point_checks::in_end_game(r, *r.end)
                                    ? std::optional{ends[i].end.t}
                                    : std::nullopt;
        failed.push_back(torus[i]);
        break;
      case acp::verdict::finite:
        *r.end = acp::off_chart(ends[i].end);
        r.end->v = ends[i].root->x;
        r.end->rco = ends[i].root->rco;
        r.class_of = ends[i].class_of;
        finite.push_back(torus[i]);
        break;
      case acp::verdict::at_infinity:
        r.class_of = path_class::at_infinity;
        r.end->t = ends[i].end.t;  // where the chart found it going there
        if (!standard_solution_diagnostics::at_infinity(
                *r.end, false, standard_root_refiners::infinite_coordinate))
          r.end->m = diverged;
        infinite.push_back(torus[i]);
        break;
    }
  }
  if (!file) return;
  text_files::new_line(*file);
  text_files::put_line(*file, from_starts ? "PATHS AT ONE ROOT TRACKED AGAIN ON AN AFFINE CHART :"
                                          : "FAILED PATHS CONTINUED ON AN AFFINE CHART :");
  const auto line = [&](const char* name, const std::vector<std::size_t>& g) {
    text_files::put(*file, name);
    end_point_reports::write_paths(*file, g, stable_paths);
  };
  line("at infinity :", infinite);
  line("converged :", finite);
  line("failed :", failed);
  file->flush();
}

groups take_jumps(const std::vector<road_path>& paths, groups& clusters,
                  simple_root_copies::simple_roots& roots) {
  groups jumps, others;
  for (std::vector<std::size_t>& g : clusters) {
    const bool torus =
        std::none_of(g.begin(), g.end(), [&](std::size_t k) { return paths[k].stable; });
    (torus && roots.near(paths[g.front()].end->v) ? jumps : others).push_back(std::move(g));
  }
  clusters = std::move(others);
  return jumps;
}

bool in_batches_on_charts(const roads& call, std::vector<road_path>& paths,
                          const std::vector<std::size_t>& which, std::size_t stable_paths,
                          bool from_starts) {
  return in_batches(call, which.size(), [&](std::size_t from, std::size_t to) {
    const auto at = which.begin();
    continue_on_charts(
        call, paths, {at + static_cast<std::ptrdiff_t>(from), at + static_cast<std::ptrdiff_t>(to)},
        stable_paths, from_starts);
  });
}

bool jumps_from_starts(const roads& call, std::vector<road_path>& paths, const groups& jumps,
                       std::size_t stable_paths) {
  std::vector<std::size_t> which;
  for (const std::vector<std::size_t>& g : jumps) which.insert(which.end(), g.begin(), g.end());
  return in_batches_on_charts(call, paths, which, stable_paths, true);
}

void leave_out_close_stops(const std::vector<road_path>& paths, groups& failures) {
  std::vector<standard_complex_vectors::vector> x;
  std::vector<std::size_t> index;
  for (std::size_t f = 0; f < failures.size(); ++f) {
    const road_path& r = paths[failures[f].front()];
    if (r.stable || !is_finite(r.end->v)) continue;
    const double size = acp::affine_size(*r.end);
    if (!(size > 0.0)) continue;
    x.push_back(r.end->v);
    for (complex_number& c : x.back()) c = c / complex_number{size, 0.0};
    index.push_back(f);
  }
  std::vector<const standard_complex_vectors::vector*> px;
  for (const standard_complex_vectors::vector& v : x) px.push_back(&v);
  std::vector<bool> close(failures.size(), false);
  for (const std::vector<std::size_t>& g :
       increment_and_fix_continuation::coincident_points(px, close_stops))
    for (const std::size_t k : g) close[index[k]] = true;
  groups kept;
  for (std::size_t f = 0; f < failures.size(); ++f)
    if (!close[f]) kept.push_back(std::move(failures[f]));
  failures = std::move(kept);
}

}  // namespace quellix::chart_continuations
