#include "black_box/end_point_checks.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "black_box/chart_continuations.hpp"
#include "black_box/end_point_reports.hpp"
#include "black_box/end_point_verdicts.hpp"
#include "black_box/nearby_points.hpp"
#include "black_box/rescaled_rounds.hpp"
#include "black_box/root_records.hpp"
#include "black_box/simple_root_copies.hpp"
#include "continuation/affine_chart_paths.hpp"
#include "continuation/continuation_parameters.hpp"
#include "continuation/increment_and_fix_continuation.hpp"
#include "continuation/list_continuation.hpp"
#include "continuation/standard_homotopy.hpp"
#include "newton/standard_root_refiners.hpp"
#include "solutions/standard_solution_diagnostics.hpp"

namespace quellix::end_point_checks {

using namespace road_paths;

namespace {

namespace sl = standard_complex_solutions::list_of_solutions;
using end_point_reports::put_natural;
using end_point_reports::write_budget_spent;
using end_point_reports::write_groups;
namespace ifc = increment_and_fix_continuation;
using groups = std::vector<std::vector<std::size_t>>;

// The rounds of re-runs of the end-point check, each at the next condition
// level, whatever re-runs the tuning allows.
constexpr natural check_rounds = 3;

// The relative distance within which two end points are refined to test
// whether they are copies of one simple root: the end points of a large
// ill-conditioned root lie far apart before they are refined.
constexpr double copy_candidates = 1.0E-2;

// The groups of coincident end points of paths (indices into paths) that
// are not all ill-conditioned, or are at a simple root (paths taken on along
// the chart to one large root), or on a solution set of positive dimension
// (end_point_verdicts: the paths to a set end at points of their own, so
// all but one jumped), then the groups of the other end points
// that are copies of one simple root of p (simple_root_copies: relative to
// the size of the root, where the end points of a large root lie apart by
// more than the distance of coincidence), from *copies on when copies is
// not null.
groups clusters_of(const poly_sys& p, const std::vector<road_path>& paths,
                   simple_root_copies::simple_roots& roots, std::size_t* copies = nullptr) {
  end_point_verdicts::measures on_sets(p);
  std::vector<const standard_complex_vectors::vector*> x;
  std::vector<std::size_t> index;
  for (std::size_t k = 0; k < paths.size(); ++k) {
    if (!compared(paths[k])) continue;
    x.push_back(&paths[k].end->v);
    index.push_back(k);
  }
  const double tol = continuation_parameters::current().tol_endg_inverse_condition;
  groups result;
  std::vector<bool> coincident(x.size(), false);
  // Two end points a thousandth as far apart as from any third near them
  // followed one branch of a multiple root: one jumped onto it.
  constexpr double one_branch = 1.0E-3;
  groups together = ifc::coincident_points(x, list_continuation::tolerance);
  for (const std::vector<std::size_t>& g : together)
    for (const std::size_t i : g) coincident[i] = true;
  for (const auto& [a, b] : nearby_points::lone_pairs(x, root_records::pair_distance, one_branch))
    if (!coincident[a] && !coincident[b]) together.push_back({a, b});
  for (std::vector<std::size_t>& g : together) {
    for (std::size_t& i : g) {
      coincident[i] = true;
      i = index[i];
    }
    if (std::any_of(g.begin(), g.end(),
                    [&](std::size_t k) { return !(paths[k].end->rco < tol); }) ||
        roots.near(paths[g.front()].end->v) || on_sets.on_a_set(paths[g.front()].end->v))
      result.push_back(std::move(g));
  }
  // Ill-conditioned end points close to one another on a set: paths to a
  // set end at points of their own, far apart, so one jumped.
  std::vector<const standard_complex_vectors::vector*> singular;
  std::vector<std::size_t> at;
  for (std::size_t i = 0; i < x.size(); ++i)
    if (!coincident[i] && paths[index[i]].end->rco < tolsing) {
      singular.push_back(x[i]);
      at.push_back(index[i]);
    }
  std::vector<std::pair<std::size_t, std::size_t>> close;
  for (const auto& [a, b] : nearby_points::pairs(singular, root_records::blur()))
    if (on_sets.on_a_set(*singular[a])) close.emplace_back(a, b);
  std::vector<bool> grouped(paths.size(), false);
  for (std::vector<std::size_t>& g : nearby_points::groups(singular.size(), close)) {
    for (std::size_t& i : g) {
      i = at[i];
      grouped[i] = true;
    }
    result.push_back(std::move(g));
  }
  for (std::size_t i = 0; i < x.size(); ++i) coincident[i] = coincident[i] || grouped[index[i]];
  std::vector<const standard_complex_vectors::vector*> others;
  at.clear();
  for (std::size_t i = 0; i < x.size(); ++i)
    if (!coincident[i]) {
      others.push_back(x[i]);
      at.push_back(index[i]);
    }
  if (copies) *copies = result.size();
  for (std::vector<std::size_t>& g :
       simple_root_copies::copy_groups(p, others, refined_alone(p), copy_candidates)) {
    for (std::size_t& i : g) i = at[i];
    result.push_back(std::move(g));
  }
  return result;
}

// The paths of touched (made without repeats) that the last round tracks
// again beside the clusters and the failed paths: those whose end points
// take part in the check but refine alone to no root (refine), where the
// chart or a round took them, and those at infinity when there are at most
// rescaled_rounds::most_paths of them (many paths at infinity diverge).
std::vector<std::size_t> unsettled(const std::vector<road_path>& paths,
                                   std::vector<std::size_t>& touched,
                                   const simple_root_copies::refinement& refine) {
  std::sort(touched.begin(), touched.end());
  touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
  std::vector<std::size_t> result, infinite;
  for (const std::size_t k : touched)
    if (paths[k].diverges)
      continue;  // not taken on in scaled unknowns
    else if (paths[k].class_of == path_class::at_infinity)
      infinite.push_back(k);
    else if (compared(paths[k]) && !refine(paths[k].end->v))
      result.push_back(k);
  if (infinite.size() <= rescaled_rounds::most_paths)
    result.insert(result.end(), infinite.begin(), infinite.end());
  return result;
}

// The paths that failed, each alone in a group, in increasing order; one
// found at infinity far from t = 1 is marked as one that blew up.
groups failures_of(std::vector<road_path>& paths) {
  groups result;
  for (std::size_t k = 0; k < paths.size(); ++k) {
    road_path& r = paths[k];
    if (r.class_of == path_class::at_infinity && !in_end_game(*r.end)) r.blew_up = true;
    if (failed_path(r)) result.push_back({k});
  }
  return result;
}

// Whether the end points of the cluster g lie at a regular point: one of
// them has an inverse condition number that the refiner would not call
// singular. Two paths of a homotopy with generic gamma never end together
// at a regular root, so one of them jumped.
bool at_regular_point(const std::vector<road_path>& paths, const std::vector<std::size_t>& g) {
  return std::any_of(g.begin(), g.end(),
                     [&](std::size_t k) { return !(paths[k].end->rco < tolsing); });
}

// One round of re-runs of the paths of the clusters and of the failed
// paths, all tracked once under the tuning of condition level `level` (no
// re-runs of their own): the stable paths one by one, then the torus paths
// of each cluster in lock step (one alone: by itself) on the homotopy of
// p, q and gamma (a step that brings two of them together is refused, so
// a jump of one onto the path of the other shows), then the failed torus
// paths path by path (those that fail again go on along the affine chart
// after the round). The stable paths, and the clusters, are independent: they
// run as jobs on the pool, their reports written in order. Each kind runs
// in batches within the budget of call; returns whether every batch ran
// (the paths of a batch not begun keep their end points and classes). The
// parameters are left as the round tuned them.
bool rerun(const roads& call, std::vector<road_path>& paths, const groups& clusters,
           const groups& failures, natural level) {
  file_type* file = call.file;
  const poly_sys& p = call.p;
  const poly_sys& q = call.q;
  const complex_number& gamma = call.gamma;
  continuation_parameters::parameters& cp = continuation_parameters::current();
  tune_round(cp, level);
  cp.max_reruns = 0;
  std::vector<std::size_t> stable, alone;
  groups locked;
  for (const groups* gs : {&clusters, &failures})
    for (const std::vector<std::size_t>& g : *gs) {
      std::vector<std::size_t> torus;
      for (const std::size_t k : g) (paths[k].stable ? stable : torus).push_back(k);
      if (torus.empty()) continue;
      if (gs == &clusters)
        locked.push_back(std::move(torus));
      else
        alone.insert(alone.end(), torus.begin(), torus.end());
    }
  bool all = in_batches(call, stable.size(), [&](std::size_t from, std::size_t to) {
    jobs_in_order(
        file, to - from, rerun_workers(to - from),
        [&](std::size_t i, unsigned w, file_type* text) {
          road_path& r = paths[stable[from + i]];
          solution s = r.start;
          continuation_parameters::parameters own = cp;
          r.class_of = call.stable(text, p, q, gamma, s, w, own);
          *r.end = s;
        },
        [&](std::size_t i) { paths[stable[from + i]].class_of = path_class::failure; });
  });
  if (locked.empty() && alone.empty()) return all;
  {
    const homotopy_scope h(p, q, gamma, call.form);
    const standard_homotopy::functions f;
    // The torus paths of g tracked under the parameters gp on the homotopy
    // view hw (the storage of the worker that runs them), reported into
    // text.
    const auto track = [&](const std::vector<std::size_t>& g, file_type* text, auto hw,
                           continuation_parameters::parameters& gp) {
      solution_list sols, last;
      for (const std::size_t k : g) standard_complex_solutions::append(sols, last, paths[k].start);
      const std::vector<path_class> classes = track_with_classes(text, hw, sols, gp);
      std::size_t i = 0;
      for (const solution& s : standard_complex_solutions::records(sols)) {
        *paths[g[i]].end = s;
        paths[g[i]].class_of = classes[i];
        ++i;
      }
      standard_complex_solutions::deep_clear(sols);
    };
    if (!locked.empty()) {
      // Each cluster in blocks of its own size: its job tracks under a copy
      // of the round's parameters of its own.
      const continuation_parameters::parameters round = cp;
      const unsigned k = rerun_workers(locked.size());
      if (k > 1) f.prepare_threads(k);
      all = in_batches(call, locked.size(),
                       [&](std::size_t from, std::size_t to) {
                         jobs_in_order(
                             file, to - from, k,
                             [&](std::size_t i, unsigned w, file_type* text) {
                               const std::vector<std::size_t>& g = locked[from + i];
                               continuation_parameters::parameters own = round;
                               own.block_size = static_cast<natural>(g.size());
                               track(g, text, f.view(w), own);
                             },
                             [&](std::size_t i) {
                               for (const std::size_t j : locked[from + i])
                                 paths[j].class_of = path_class::failure;
                             });
                       }) &&
            all;
    }
    if (!alone.empty()) {
      cp.block_size = 1;
      all = in_batches(call, alone.size(),
                       [&](std::size_t from, std::size_t to) {
                         const auto at = alone.begin();
                         track({at + static_cast<std::ptrdiff_t>(from),
                                at + static_cast<std::ptrdiff_t>(to)},
                               file, f, cp);
                       }) &&
            all;
    }
  }
  return all;
}

// The size of a stop from which a failed path goes on in scaled unknowns:
// only where the coordinates are large do the absolute tolerances of the end
// game lie below their rounding (chandra-11's stops: 1e4 to 1e6; paths that
// diverge in bundles can stop in the end game at a regular point of size 10
// to 70, and in scaled unknowns would spend the budget that the chart needs
// to find them at infinity).
constexpr double large_stop = 1.0E3;

// The failed paths, after those of the torus that stopped in the end game at
// a large regular point (of size large_stop at least, with an inverse
// condition number not below the end game's tolerance: a path to a singular
// root or to infinity stops where its Jacobian is singular, 1e-16 and below
// on cyclic-8, 1e-11 and above near chandra-11's large roots) went on from
// there in scaled unknowns (rescaled_rounds::continue_from_stops) and the others
// along the affine chart (chart_paths, under the current parameters), both in
// batches within the budget of call, with the times of both; before the
// rounds (first), the paths that stopped close to one another
// (leave_out_close_stops) stay failed for the rounds to track them again
// from their start.
groups charted_failures(const roads& call, std::vector<road_path>& paths, std::size_t stable_paths,
                        end_point_check& check, bool first = false) {
  timing_package::timing_widget timer;
  timing_package::tstart(timer);
  groups failures = failures_of(paths);
  check.check_time += user_time(timer);
  if (failures.empty()) return failures;
  timing_package::tstart(timer);
  std::vector<std::size_t> stops;
  const double singular = continuation_parameters::current().tol_endg_inverse_condition;
  for (const std::vector<std::size_t>& g : failures) {
    const solution& x = *paths[g.front()].end;
    if (in_end_game(paths[g.front()], x) && !(x.rco < singular) &&
        !(affine_chart_paths::affine_size(x) < large_stop))
      stops.push_back(g.front());
  }
  bool all = rescaled_rounds::continue_from_stops(call, paths, stops, stable_paths);
  failures = failures_of(paths);
  if (first) chart_continuations::leave_out_close_stops(paths, failures);
  std::vector<std::size_t> failed;
  for (const std::vector<std::size_t>& g : failures) failed.push_back(g.front());
  all = chart_continuations::in_batches_on_charts(call, paths, failed, stable_paths) && all;
  check.budget_spent = check.budget_spent || !all;
  check.rerun_time += user_time(timer);
  timing_package::tstart(timer);
  failures = failures_of(paths);
  check.check_time += user_time(timer);
  return failures;
}

}  // namespace

simple_root_copies::refinement refined_alone(const poly_sys& p) {
  return [&p](const standard_complex_vectors::vector& x)
             -> std::optional<standard_complex_vectors::vector> {
    solution s(static_cast<integer>(x.last() - x.first() + 1));
    s.v = x;
    s.t = target;
    solution_list sols, last, refined;
    standard_complex_solutions::append(sols, last, s);
    natural numit = 0;
    standard_root_refiners::silent_root_refiner(p, sols, refined, epsxa, epsfa, tolsing, numit,
                                                max_iterations, false);
    std::optional<standard_complex_vectors::vector> result;
    if (!sl::is_null(refined)) result = sl::head_of(refined)->v;
    standard_complex_solutions::deep_clear(sols);
    standard_complex_solutions::deep_clear(refined);
    return result;
  };
}

void check_end_points(const roads& call, std::vector<road_path>& paths, std::size_t stable_paths,
                      end_point_check& check) {
  file_type* file = call.file;
  timing_package::timing_widget timer;
  timing_package::tstart(timer);
  std::vector<std::size_t> touched;
  for (const std::vector<std::size_t>& g : failures_of(paths)) touched.push_back(g.front());
  check.failures = static_cast<natural>(touched.size());
  if (!touched.empty()) end_point_verdicts::judge_stops(call, paths, nullptr);
  check.check_time += user_time(timer);
  // Every batch of re-tracking below runs only while the steps taken in the
  // stage stay below the budget; what is left then stays failed.
  const auto within_budget = [&] {
    const bool within = road_paths::within_budget(call);
    check.budget_spent = check.budget_spent || !within;
    return within;
  };
  groups failures = charted_failures(call, paths, stable_paths, check, true);
  timing_package::tstart(timer);
  simple_root_copies::simple_roots roots(call.p);
  std::size_t copies = 0;
  groups clusters = clusters_of(call.p, paths, roots, &copies);
  std::vector<std::size_t> near = end_point_verdicts::near_the_stable_road(paths);
  check.check_time += user_time(timer);
  check.clusters = static_cast<natural>(clusters.size());
  const simple_root_copies::refinement refine = refined_alone(call.p);
  if (clusters.empty() && failures.empty() && near.empty() &&
      unsettled(paths, touched, refine).empty())
    return;
  const list_continuation::kept_parameters kept;
  const natural level = continuation_parameters::current().condition;
  if (file) {
    text_files::new_line(*file);
    text_files::put_line(*file, clusters.empty()
                                    ? "FAILED PATHS OF BOTH ROADS :"
                                    : "COINCIDENT END POINTS OF THE PATHS OF BOTH ROADS :");
  }
  while (!(clusters.empty() && failures.empty() && near.empty()) && check.reruns < check_rounds &&
         within_budget()) {
    std::vector<bool> held(paths.size(), false);  // each path once a round
    for (const std::vector<std::size_t>& g : clusters)
      for (const std::size_t k : g) held[k] = true;
    groups alone;  // near the stable road, unless a cluster holds it
    for (const std::size_t k : near)
      if (!held[k]) alone.push_back({k});
    if (file) {
      text_files::put(*file, "paths tracked again, round ");
      put_natural(*file, check.reruns + 1);
      text_files::put_line(*file, " :");
      groups written = clusters;
      written.insert(written.end(), alone.begin(), alone.end());
      write_groups(*file, written, failures, stable_paths);
    }
    timing_package::tstart(timer);
    for (const groups* gs : {&clusters, &alone})
      for (const std::vector<std::size_t>& g : *gs)
        touched.insert(touched.end(), g.begin(), g.end());
    // A torus path alone near the stable road goes on the chart from its
    // start, as the paths that jumped onto a simple root: where both the
    // start and the target system vanish at a root with zero coordinates,
    // that root solves the homotopy for every t, and a path that passes
    // close by is drawn onto it, in the user's coordinates round after
    // round (the cusp y^2 = x^3 and the line x = -2 y on some seeds).
    // Where such a path is drawn there again, the rounds after the first
    // track it on the homotopy of gamma turned by reruns radians: its paths
    // pass elsewhere, and it takes only a simple root that it finds.
    groups jumps = chart_continuations::take_jumps(paths, clusters, roots);
    if (check.reruns == 0) jumps.insert(jumps.end(), alone.begin(), alone.end());
    if (!rerun(call, paths, clusters, failures,
               standard_integer_numbers::plus(level, check.reruns + 1)))
      check.budget_spent = true;
    if (!chart_continuations::jumps_from_starts(call, paths, jumps, stable_paths))
      check.budget_spent = true;
    if (check.reruns > 0 && !alone.empty()) {
      roads turned = call;
      const double angle = static_cast<double>(check.reruns);
      turned.gamma = call.gamma * complex_number{std::cos(angle), std::sin(angle)};
      if (!chart_continuations::jumps_from_starts(turned, paths, alone, stable_paths))
        check.budget_spent = true;
    }
    check.rerun_time += user_time(timer);
    ++check.reruns;
    failures = charted_failures(call, paths, stable_paths, check);
    timing_package::tstart(timer);
    clusters = clusters_of(call.p, paths, roots, &copies);
    near = end_point_verdicts::near_the_stable_road(paths);
    check.check_time += user_time(timer);
  }
  std::vector<std::size_t> left = unsettled(paths, touched, refine);
  for (const groups* gs : {&clusters, &failures})
    for (const std::vector<std::size_t>& g : *gs) left.insert(left.end(), g.begin(), g.end());
  if (!left.empty() && within_budget()) {
    timing_package::tstart(timer);
    check.rescaled = rescaled_rounds::track_again(call, paths, left, refine);
    check.rerun_time += user_time(timer);
    timing_package::tstart(timer);
    end_point_verdicts::landed_on_others(paths, left);
    failures = failures_of(paths);
    clusters = clusters_of(call.p, paths, roots, &copies);
    check.check_time += user_time(timer);
  }
  for (std::size_t c = 0; c < clusters.size(); ++c) {
    const std::vector<std::size_t>& g = clusters[c];
    check.clustered += static_cast<natural>(g.size());
    if (c >= copies || at_regular_point(paths, g) || roots.near(paths[g.front()].end->v)) {
      for (std::size_t i = 1; i < g.size(); ++i) paths[g[i]].end->m = dropped;
      check.missing += static_cast<natural>(g.size() - 1);
      continue;
    }
    const auto size = static_cast<integer>(g.size());
    for (const std::size_t k : g) paths[k].end->m = std::max(paths[k].end->m, size);
  }
  end_point_verdicts::judge_stops(call, paths, &refine);
  failures = failures_of(paths);
  check.failed = static_cast<natural>(failures.size());
  if (!file) return;
  if (check.budget_spent) write_budget_spent(*file);
  text_files::put_line(*file, "the end points after the check :");
  write_groups(*file, clusters, failures, stable_paths);
  end_point_reports::write_check_summary(*file, paths, clusters);
  file->flush();
}

bool in_end_game(const solution& x) {
  return standard_complex_numbers::absval(target - x.t) <=
         continuation_parameters::current().start_end_game;
}

bool in_end_game(const road_path& r, const solution& x) {
  return in_end_game(x) &&
         !(r.blew_up && standard_complex_numbers::absval(target - x.t) > late_stop);
}

bool compared(const road_path& r) {
  return r.class_of && *r.class_of != path_class::at_infinity && !failed_path(r);
}

bool failed_path(const road_path& r) {
  if (!r.class_of) return false;
  if (*r.class_of == path_class::at_infinity) return !in_end_game(r, *r.end);
  return *r.class_of == path_class::failure || stopped_short(*r.end);
}

natural paths_at_infinity(const std::vector<road_path>& paths) {
  natural n = 0;
  for (const road_path& r : paths)
    if (r.end->m != dropped && in_end_game(r, *r.end) &&
        (r.class_of == path_class::at_infinity ||
         standard_solution_diagnostics::at_infinity(*r.end, false,
                                                    standard_root_refiners::infinite_coordinate)))
      ++n;
  return n;
}

}  // namespace quellix::end_point_checks
