#include "black_box/winding_end_games.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <optional>

#include "black_box/end_point_measures.hpp"
#include "black_box/end_point_reports.hpp"
#include "black_box/end_point_verdicts.hpp"
#include "black_box/nearby_points.hpp"
#include "black_box/root_records.hpp"
#include "black_box/simple_root_copies.hpp"
#include "black_box/wound_paths.hpp"
#include "black_box/wound_roots.hpp"
#include "continuation/standard_homotopy.hpp"
#include "newton/standard_root_refiners.hpp"
#include "solutions/standard_solution_diagnostics.hpp"

namespace quellix::winding_end_games {

namespace {

using end_point_checks::end_point_check;
using road_paths::diverged;
using road_paths::dropped;
using road_paths::homotopy_scope;
using road_paths::path_class;
using road_paths::road_path;
using road_paths::roads;
using road_paths::solution;
using road_paths::stopped_short;
using road_paths::target;
using road_paths::tolsing;
using standard_complex_vectors::vector;
using wound_paths::circle;
using wound_paths::wound_path;
using wound_roots::group;

// Whether the path r was tracked to an end point that the check kept and
// that is not at infinity.
bool tracked_to_end(const road_path& r) {
  if (!r.class_of || *r.class_of == path_class::at_infinity) return false;
  return r.end->m != dropped && r.end->m != diverged;
}

// Whether x lies beyond the refiners' bound on infinity.
bool beyond_bound(const solution& x) {
  return standard_solution_diagnostics::at_infinity(x, false,
                                                    standard_root_refiners::infinite_coordinate);
}

// The largest last correction of the corrector at the end of a path,
// relative to the size of its point, at which it converged: at a regular
// root it goes far below, while near a multiple root whose Jacobian is
// small in every entry alike it stops on its residual 1e-5 or more from
// the root, where the rco looks regular.
constexpr double converged_end = 1.0E-8;
// The rco below which an end point lies where the Jacobian matrix is near
// singular, as by a multiple root whose branches meet there.
constexpr double meeting_rco = 1.0E-3;

// Whether the torus path r failed (or stopped short of t = 1) at a finite
// point (often near a singular one, where the step control gave up), and
// whether it did so or ended at a singular point or short of convergence.
bool failed_finite(const road_path& r) {
  if (!tracked_to_end(r)) return false;
  if (beyond_bound(*r.end)) return false;
  return *r.class_of == path_class::failure || stopped_short(*r.end);
}
// Whether the corrector's last correction at x passed converged_end.
bool unconverged(const solution& x) {
  return x.err > converged_end * end_point_measures::size_of(x.v);
}
bool ended_at_singular(const road_path& r) {
  return tracked_to_end(r) && (failed_finite(r) || r.end->rco < tolsing || unconverged(*r.end));
}

// How far, relative to its size, the end point x of a path to a root of
// multiplicity up to root_records::max_multiplicity can lie from the root:
// the blur of the root at t = 1; where the path stopped short of t = 1 at
// distance d, about d^(1/max_multiplicity), the distance of a branch of
// that cycle from its root there; where its corrector stopped short, its
// root_records::reach_of (at most 1/2).
double spread_about_root(const solution& x) {
  const double d = standard_complex_numbers::absval(target - x.t);
  const double short_of = std::pow(d, 1.0 / static_cast<double>(root_records::max_multiplicity));
  return std::min(0.5, std::max({root_records::blur(), short_of, root_records::reach_of(x)}));
}

// The torus paths to wind, in clusters of end points about a singular
// root, each in increasing order, the clusters in the order of their
// first paths. A cluster is closed under chains of two kinds of pairs: two
// paths ended at singular points (or failed at finite ones) within the
// larger spread about a root of the two (one at t = 1 lies within the blur
// of its root, one short of it farther), and a path ended at a regular
// point within pair_distance of one ended at a singular point (two paths
// of a multiple root, one end point taken for a simple root). A path that
// failed alone, far from every other end point, is no cluster: it is
// tracked again in the rounds, not wound. The pairs come from an index.
std::vector<std::vector<std::size_t>> clustered_paths(const std::vector<road_path>& paths,
                                                      std::size_t stable_paths) {
  std::vector<std::size_t> singular, regular;
  for (std::size_t k = stable_paths; k < paths.size(); ++k) {
    const road_path& r = paths[k];
    if (!tracked_to_end(r) || beyond_bound(*r.end)) continue;
    (ended_at_singular(r) ? singular : regular).push_back(k);
  }
  if (singular.empty()) return {};
  std::vector<std::size_t> all = singular;
  all.insert(all.end(), regular.begin(), regular.end());
  std::vector<const vector*> x;
  std::vector<double> spread;
  for (const std::size_t k : singular) {
    x.push_back(&paths[k].end->v);
    spread.push_back(spread_about_root(*paths[k].end));
  }
  std::vector<std::pair<std::size_t, std::size_t>> linked =
      nearby_points::pairs(x, spread, nearby_points::radius_of_pair::larger);
  for (const std::size_t k : regular) x.push_back(&paths[k].end->v);
  for (const auto& [a, b] : nearby_points::pairs(x, root_records::pair_distance))
    if ((a < singular.size()) != (b < singular.size())) linked.emplace_back(a, b);
  std::vector<std::vector<std::size_t>> clusters;
  for (const std::vector<std::size_t>& g : nearby_points::groups(all.size(), linked)) {
    std::vector<std::size_t>& c = clusters.emplace_back();
    for (const std::size_t i : g) c.push_back(all[i]);
    std::sort(c.begin(), c.end());
  }
  std::sort(clusters.begin(), clusters.end());
  return clusters;
}

// The clusters about points that may be multiple roots: with a singular or
// failed end point that relative Newton's method does not bring to a simple
// root. A large simple root has ill-conditioned end points and paths that
// stop short, but one path: nothing to wind, and circles that do not close.
std::vector<std::vector<std::size_t>> about_multiple_roots(
    const road_paths::poly_sys& p, const std::vector<road_path>& paths,
    std::vector<std::vector<std::size_t>> clusters) {
  simple_root_copies::simple_roots roots(p);
  const auto multiple = [&](std::size_t k) {
    return ended_at_singular(paths[k]) && road_paths::is_finite(paths[k].end->v) &&
           !roots.near(paths[k].end->v).has_value();
  };
  std::erase_if(clusters, [&](const std::vector<std::size_t>& c) {
    return std::none_of(c.begin(), c.end(), multiple);
  });
  return clusters;
}

// The largest size of the finite end points at t = 1 of paths that the
// check kept, at least 1: a diverging stop lies
// end_point_verdicts::divergent_reach times farther out. A failed path's
// stop far out is no end point and sets no reach.
double largest_end(const std::vector<road_path>& paths) {
  double largest = 1.0;
  for (const road_path& r : paths)
    if (tracked_to_end(r) && end_point_checks::compared(r) && road_paths::is_finite(r.end->v))
      largest = std::max(largest, end_point_measures::size_of(r.end->v));
  return largest;
}

// A path of a cluster that closes in one turn away from where it ended
// took, in the first tracking, the place of a path that ended where it now
// goes: the torus paths that ended there (within pair_distance of its
// average) are taken into its cluster and chosen, their places in chosen
// returned.
std::vector<std::size_t> take_in_partners(const std::vector<road_path>& paths,
                                          std::size_t stable_paths,
                                          const std::vector<wound_path>& wound,
                                          std::vector<std::size_t>& chosen,
                                          std::vector<std::vector<std::size_t>>& clusters) {
  std::vector<std::size_t> partners;
  for (std::vector<std::size_t>& c : clusters)
    for (std::size_t i = 0, size = c.size(); i < size; ++i) {
      const std::optional<circle>& e = wound[c[i]].end();
      if (!e || e->turns != 1 ||
          nearby_points::near(e->average, paths[chosen[c[i]]].end->v, root_records::pair_distance))
        continue;
      for (std::size_t q = stable_paths; q < paths.size(); ++q)
        if (tracked_to_end(paths[q]) && !failed_finite(paths[q]) &&
            std::find(chosen.begin(), chosen.end(), q) == chosen.end() &&
            nearby_points::near(paths[q].end->v, e->average, root_records::pair_distance)) {
          c.push_back(chosen.size());
          partners.push_back(chosen.size());
          chosen.push_back(q);
        }
    }
  return partners;
}

// A cluster whose paths all wound to one average in cycles of one number
// above 1 but fall short of whole cycles took in too few of its paths:
// the others ended short of convergence, or failed, farther out, where
// the branches of a root of high multiplicity still lie wide apart at
// t = 1. The singular or failed torus paths outside every cluster within
// the largest spread of the cluster's circles of its average, in every
// coordinate, that relative Newton's method does not bring to a simple
// root of p are taken into it (it may lack more than one cycle) and
// chosen, their places in chosen returned.
std::vector<std::size_t> take_in_strays(const road_paths::poly_sys& p,
                                        const std::vector<road_path>& paths,
                                        std::size_t stable_paths,
                                        const std::vector<wound_path>& wound,
                                        std::vector<std::size_t>& chosen,
                                        std::vector<std::vector<std::size_t>>& clusters) {
  std::vector<std::size_t> strays;
  simple_root_copies::simple_roots roots(p);
  std::vector<bool> in_cluster(paths.size(), false);
  for (const std::size_t q : chosen) in_cluster[q] = true;
  for (std::vector<std::size_t>& c : clusters) {
    const std::optional<circle>& first = wound[c.front()].end();
    if (!first || first->turns < 2) continue;
    const auto turns = static_cast<std::size_t>(first->turns);
    double reach = 0.0;
    bool one_root = true;
    for (const std::size_t j : c) {
      const std::optional<circle>& e = wound[j].end();
      one_root = one_root && e && e->turns == first->turns &&
                 wound_paths::same_root(e->average, first->average);
      for (const std::optional<circle>& o : wound[j].circles)
        if (o) reach = std::max(reach, o->spread);
    }
    if (!one_root || c.size() % turns == 0) continue;
    for (std::size_t q = stable_paths; q < paths.size(); ++q) {
      const road_path& r = paths[q];
      if (in_cluster[q] || !ended_at_singular(r) || beyond_bound(*r.end) ||
          !wound_paths::within(first->average, r.end->v, reach) || roots.near(r.end->v))
        continue;
      c.push_back(chosen.size());
      strays.push_back(chosen.size());
      chosen.push_back(q);
      in_cluster[q] = true;
    }
  }
  return strays;
}

// A stray that winds to an end of its own, not in the cycles of its
// cluster about their average, is a path of another root: it leaves the
// cluster and keeps its end point.
void leave_strays_of_other_roots(const std::vector<wound_path>& wound,
                                 const std::vector<std::size_t>& strays,
                                 std::vector<std::vector<std::size_t>>& clusters) {
  for (std::vector<std::size_t>& c : clusters) {
    const std::optional<circle>& first = wound[c.front()].end();
    std::erase_if(c, [&](std::size_t j) {
      const std::optional<circle>& e = wound[j].end();
      return e && std::find(strays.begin(), strays.end(), j) != strays.end() &&
             (e->turns != first->turns || !wound_paths::same_root(e->average, first->average));
    });
  }
}

}  // namespace

void wind_end_points(const roads& call, std::vector<road_path>& paths, std::size_t stable_paths,
                     end_point_check& check) {
  std::vector<std::vector<std::size_t>> clusters =
      about_multiple_roots(call.p, paths, clustered_paths(paths, stable_paths));
  std::vector<std::size_t> chosen;
  for (const std::vector<std::size_t>& c : clusters)
    chosen.insert(chosen.end(), c.begin(), c.end());
  if (chosen.empty()) return;
  std::sort(chosen.begin(), chosen.end());
  for (std::vector<std::size_t>& c : clusters)  // the paths' places in chosen
    for (std::size_t& k : c)
      k = static_cast<std::size_t>(std::lower_bound(chosen.begin(), chosen.end(), k) -
                                   chosen.begin());
  std::vector<wound_path> wound(chosen.size());
  {
    const homotopy_scope h(call.p, call.q, call.gamma, call.form);
    const standard_homotopy::functions f;
    const continuation_parameters::parameters cp = continuation_parameters::current();
    const unsigned k = road_paths::rerun_workers(chosen.size());
    if (k > 1) f.prepare_threads(k);
    // The paths which (indices into chosen) wound under the parameters
    // in, in batches within the winding's share of the budget
    // (road_paths::in_batches); a path left over keeps its end point.
    const auto wind_all = [&](const std::vector<std::size_t>& which,
                              const continuation_parameters::parameters& in) {
      const bool all =
          road_paths::in_batches(call, which.size(), [&](std::size_t from, std::size_t to) {
            // Each path of the batch may take an equal share of what the
            // budget has left, so no batch passes it.
            const std::uint64_t allowance = road_paths::steps_left(call) / (to - from);
            road_paths::jobs_in_order(
                nullptr, to - from, k,
                [&](std::size_t i, unsigned w, text_files::file_type*) {
                  auto hw = f.view(w);
                  const std::size_t j = which[from + i];
                  wound[j] =
                      wound_paths::wound_end_point(hw, paths[chosen[j]].start, in, allowance);
                },
                [&](std::size_t i) { wound[which[from + i]] = wound_path{}; });
          });
      if (!all && call.file && !check.budget_spent)
        end_point_reports::write_budget_spent(*call.file);
      check.budget_spent = check.budget_spent || !all;
    };
    std::vector<std::size_t> each(chosen.size());
    std::iota(each.begin(), each.end(), std::size_t{0});
    wind_all(each, cp);
    const std::vector<std::size_t> partners =
        take_in_partners(paths, stable_paths, wound, chosen, clusters);
    if (!partners.empty()) {
      wound.resize(chosen.size());
      wind_all(partners, cp);
    }
    const std::vector<std::size_t> strays =
        take_in_strays(call.p, paths, stable_paths, wound, chosen, clusters);
    if (!strays.empty()) {
      wound.resize(chosen.size());
      wind_all(strays, cp);
      leave_strays_of_other_roots(wound, strays, clusters);
    }
    // Paths that coincide are wound again two condition levels up, where
    // the one that jumped keeps to its own path.
    const std::vector<std::size_t> twins = wound_paths::coinciding(wound);
    if (!twins.empty()) {
      continuation_parameters::parameters tight = cp;
      road_paths::tune_round(tight, standard_integer_numbers::plus(cp.condition, 2));
      wind_all(twins, tight);
    }
    // A path that, tracked again from its start, stops before it closes a
    // circle, diverging, had jumped onto a root's path: it is at infinity
    // and leaves its cluster (not one whose end point the tracker marked
    // in a cluster of others, whose multiplicity fields count it).
    const double least = end_point_verdicts::divergent_reach * largest_end(paths);
    for (std::size_t j = 0; j < chosen.size(); ++j) {
      const std::optional<solution>& stop = wound[j].stop;
      road_path& r = paths[chosen[j]];
      if (!stop || r.end->m != 1 || !end_point_checks::in_end_game(*stop) ||
          !end_point_measures::diverging(f, *stop, least))
        continue;
      if (check.failed > 0 && failed_finite(r)) --check.failed;
      *r.end = *stop;
      r.class_of = path_class::at_infinity;
      if (!beyond_bound(*r.end)) r.end->m = diverged;
      for (std::vector<std::size_t>& c : clusters) std::erase(c, j);
    }
    std::erase_if(clusters, [](const std::vector<std::size_t>& c) { return c.empty(); });
  }
  // Paths that each close in one turn at one point are one root only where
  // one of them ended ill-conditioned, or where all ended short of
  // convergence and none on a solution set: the branches of a multiple root
  // meet where the Jacobian matrix is singular, and where it is small in
  // every entry alike (a root of a squared factor, every branch analytic
  // at t = 1) the corrector stops short of them all at an rco that looks
  // regular; the paths of a solution set can meet at a point of it and end
  // where the matrix looks regular.
  end_point_measures::measures given(call.p);
  const auto end_of = [&](std::size_t j) -> const solution& { return *paths[chosen[j]].end; };
  const auto meet_at_a_root = [&](const group& g) {
    const std::vector<std::size_t>& m = g.members;
    if (std::any_of(m.begin(), m.end(), [&](std::size_t j) { return end_of(j).rco < meeting_rco; }))
      return true;
    return std::all_of(m.begin(), m.end(), [&](std::size_t j) { return unconverged(end_of(j)); }) &&
           std::none_of(m.begin(), m.end(),
                        [&](std::size_t j) { return given.on_a_set(end_of(j).v); });
  };
  for (const group& g : wound_roots::roots_of(call.p, wound, clusters)) {
    if (!g.whole || (g.one_turn && g.members.size() > 1 && !meet_at_a_root(g))) continue;
    for (const std::size_t j : g.members)
      if (check.failed > 0 && failed_finite(paths[chosen[j]])) --check.failed;
    road_path& first = paths[chosen[g.members.front()]];
    solution& root = *first.end;
    root.v = g.root;
    root.t = target;
    if (g.members.size() > 1) root.m = static_cast<integer>(g.members.size());
    for (std::size_t j = 1; j < g.members.size(); ++j) {
      road_path& other = paths[chosen[g.members[j]]];
      first.paths = standard_integer_numbers::plus(first.paths, other.paths);
      other.paths = 0;
      other.end->m = dropped;
    }
  }
}

}  // namespace quellix::winding_end_games
