#include "black_box/winding_end_games.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <optional>

#include "black_box/black_box_solvers.hpp"
#include "black_box/end_point_measures.hpp"
#include "black_box/end_point_reports.hpp"
#include "black_box/end_point_verdicts.hpp"
#include "black_box/nearby_points.hpp"
#include "black_box/root_records.hpp"
#include "black_box/simple_root_copies.hpp"
#include "black_box/wound_paths.hpp"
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
using standard_complex_numbers::complex_number;
using standard_complex_vectors::vector;
using wound_paths::circle;
using wound_paths::radius_count;
using wound_paths::same_root;
using wound_paths::wound_path;

// Whether the path r was tracked to an end point that the check kept and
// that is not at infinity.
bool tracked_to_end(const road_path& r) {
  if (!r.class_of || *r.class_of == path_class::at_infinity) return false;
  return r.end->m != dropped && r.end->m != diverged;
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
  if (standard_solution_diagnostics::at_infinity(*r.end, false,
                                                 standard_root_refiners::infinite_coordinate))
    return false;
  return *r.class_of == path_class::failure || stopped_short(*r.end);
}
bool ended_at_singular(const road_path& r) {
  return tracked_to_end(r) && (failed_finite(r) || r.end->rco < tolsing ||
                               r.end->err > converged_end * end_point_measures::size_of(r.end->v));
}

// Whether paths with the cycle numbers turns make whole cycles: the
// paths of cycle number c are a multiple of c (each cycle of c paths winds
// through all of them); or, as near a root of high multiplicity a circle
// can close early on a sheet of its own cycle, every cycle number divides
// the largest, and the paths are a multiple of that.
bool whole_cycles(const std::vector<natural>& turns) {
  bool multiples = true;
  natural largest = 1;
  for (const natural c : turns) {
    largest = std::max(largest, c);
    const auto n = static_cast<natural>(std::count(turns.begin(), turns.end(), c));
    multiples = multiples && n % c == 0;
  }
  if (multiples) return true;
  for (const natural c : turns)
    if (largest % c != 0) return false;
  return static_cast<natural>(turns.size()) % largest == 0;
}

// The paths of ends (indices) at one root; whole when they make whole
// cycles (or were joined from groups that do, or make up a cluster whose
// circles settle it as one: cluster_root), with the root when settled.
struct group {
  std::vector<std::size_t> members;
  bool whole = false;
  vector root;
  bool one_turn = false;  // every path closed in one turn
};

std::vector<natural> turns_of(const std::vector<std::optional<circle>>& ends,
                              const std::vector<std::size_t>& g) {
  std::vector<natural> turns;
  for (const std::size_t i : g) turns.push_back(ends[i]->turns);
  return turns;
}

// The ends in groups of agreeing averages (same_root with the first of
// each), in the order of their first ends.
std::vector<group> groups_of(const std::vector<std::optional<circle>>& ends) {
  std::vector<group> groups;
  std::vector<bool> grouped(ends.size(), false);
  for (std::size_t i = 0; i < ends.size(); ++i) {
    if (!ends[i] || grouped[i]) continue;
    group g{{i}, false, {}};
    for (std::size_t j = i + 1; j < ends.size(); ++j)
      if (ends[j] && !grouped[j] && same_root(ends[i]->average, ends[j]->average)) {
        grouped[j] = true;
        g.members.push_back(j);
      }
    const std::vector<natural> turns = turns_of(ends, g.members);
    g.whole = whole_cycles(turns);
    g.one_turn = std::all_of(turns.begin(), turns.end(), [](natural c) { return c == 1; });
    groups.push_back(std::move(g));
  }
  return groups;
}

// Whether y lies within spread of x in every coordinate.
bool within(const vector& x, const vector& y, double spread) {
  for (integer i = x.first(); i <= x.last(); ++i)
    if (!(standard_complex_numbers::absval(x(i) - y(i)) <= spread)) return false;
  return true;
}

// The mean of the points.
vector mean(const std::vector<const vector*>& points) {
  vector m(points.front()->first(), points.front()->last());
  for (complex_number& e : m) e = complex_number{0.0, 0.0};
  for (const vector* x : points) standard_complex_vectors::add(m, *x);
  const complex_number count{static_cast<double>(points.size()), 0.0};
  for (complex_number& e : m) e = e / count;
  return m;
}

// The mean of the averages of the ends g: the root of their paths. Each
// average is off by the noise of its circles, near a root of high
// multiplicity about 1.0E-7, and in a joined group by the pull of the
// path that stays by the root; the mean is off by less.
vector mean_of(const std::vector<std::optional<circle>>& ends, const std::vector<std::size_t>& g) {
  std::vector<const vector*> averages;
  for (const std::size_t i : g) averages.push_back(&ends[i]->average);
  return mean(averages);
}

// The root of the paths of a cluster (indices into wound) from their
// circles at the radius k: the mean of their averages, where every one of
// them closed there, they make whole cycles, one of them winds, every
// average lies within the largest spread of their circles from the mean,
// and no path that does not wind is at a simple root of its own (simple,
// from its average). A branch point of the homotopy near t = 1 splits the
// paths of one root into cycles whose averages lie off the root (a cycle
// of five and a path alone about a root of multiplicity six), but the sum
// of the points of all the paths that meet at the root is analytic about
// t = 1, so the mean over all of them is the root at every radius whose
// circle holds no other root's branch point.
template <class Simple>
std::optional<vector> mean_at(const std::vector<wound_path>& wound,
                              const std::vector<std::size_t>& cluster, std::size_t k,
                              Simple& simple) {
  std::vector<natural> turns;
  std::vector<const vector*> averages;
  double spread = 0.0;
  for (const std::size_t i : cluster) {
    const std::optional<circle>& c = wound[i].circles[k];
    if (!c) return std::nullopt;
    turns.push_back(c->turns);
    averages.push_back(&c->average);
    spread = std::max(spread, c->spread);
  }
  const bool winds = std::any_of(turns.begin(), turns.end(), [](natural c) { return c > 1; });
  if (!winds || !whole_cycles(turns)) return std::nullopt;
  vector m = mean(averages);
  for (const vector* a : averages)
    if (!within(m, *a, spread)) return std::nullopt;
  for (std::size_t j = 0; j < turns.size(); ++j)
    if (turns[j] == 1 && simple(*averages[j])) return std::nullopt;
  return m;
}

// The root of a cluster from the means of its circles (mean_at) at the
// smallest two radii in a row whose means agree; none where no two agree.
template <class Simple>
std::optional<vector> cluster_root(const std::vector<wound_path>& wound,
                                   const std::vector<std::size_t>& cluster, Simple& simple) {
  std::optional<vector> root, before;
  for (std::size_t k = 0; k < radius_count; ++k) {
    std::optional<vector> now = mean_at(wound, cluster, k, simple);
    if (now && before && same_root(*now, *before)) root = now;
    before = std::move(now);
  }
  return root;
}

// Whether x passes the refinement's test of a written solution of p (its
// relative residual): a cycle that winds about two roots averages between
// them, where the refinement would find none.
bool solves(const road_paths::poly_sys& p, const vector& x) {
  solution s(x.last());
  s.v = x;
  return black_box_solvers::tested_residual(p, s) <= black_box_solvers::residual_tolerance;
}

// The mean of a cluster's circles (mean_at) at the smallest radius where it
// solves p, none where it does not at any: where the means of two radii in
// a row agree off every root, a branch point between the smaller radii
// took paths of another root into the cycle, and below it the cycle
// averages at its own root.
template <class Simple>
std::optional<vector> solving_mean(const road_paths::poly_sys& p,
                                   const std::vector<wound_path>& wound,
                                   const std::vector<std::size_t>& cluster, Simple& simple) {
  for (std::size_t k = radius_count; k-- > 0;) {
    std::optional<vector> m = mean_at(wound, cluster, k, simple);
    if (m && solves(p, *m)) return m;
  }
  return std::nullopt;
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
    if (!tracked_to_end(r) || standard_solution_diagnostics::at_infinity(
                                  *r.end, false, standard_root_refiners::infinite_coordinate))
      continue;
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

// The ends of the paths of a cluster (indices into wound), each path's
// own, or for a path with none, its circle at the radius of the end of
// another (or at the radius before) where the two circles turn alike,
// their averages agree with each other and with that end, and their start
// points differ (the circles of a path that jumped onto another's start at
// one point): the paths of one root meet only at t = 1, and the step
// control can give up on one of them a radius sooner than on the others.
// A path that closes in one turn is analytic about t = 1, its average is
// its end point; the average of a longer cycle can lie off the root (a
// branch point near t = 1 splits the paths of one root into cycles), so
// such a circle stands for an end only where every path of the cluster
// then has an end and they all agree.
void ends_of(const std::vector<wound_path>& wound, const std::vector<std::size_t>& members,
             std::vector<std::optional<circle>>& ends) {
  for (const std::size_t i : members) ends[i] = wound[i].end();
  std::vector<std::size_t> of_cycles;  // the paths that took a longer cycle's circle
  for (const std::size_t i : members) {
    for (const std::size_t j : members) {
      if (ends[i]) break;
      if (j == i || !wound[j].end_radius) continue;
      const std::size_t kj = *wound[j].end_radius;
      for (const std::size_t k : {kj, kj - 1}) {
        const std::optional<circle>& a = wound[i].circles[k];
        const std::optional<circle>& b = wound[j].circles[k];
        if (a && b && a->turns == b->turns && same_root(a->average, b->average) &&
            same_root(a->average, wound[j].end()->average) && !same_root(a->start, b->start)) {
          ends[i] = a;
          if (a->turns > 1) of_cycles.push_back(i);
          break;
        }
      }
    }
  }
  const std::optional<circle>& first = ends[members.front()];
  const bool one_root = std::all_of(members.begin(), members.end(), [&](std::size_t i) {
    return ends[i] && first && same_root(ends[i]->average, first->average);
  });
  if (!one_root)
    for (const std::size_t i : of_cycles) ends[i].reset();
}

// The roots of the wound paths (indices into wound): each cluster that its
// circles settle as one root (cluster_root, on the simple roots of p) that
// solves p, then the paths of the other clusters taken one by one
// (groups_of): at the smaller radii a cycle about two roots splits. A
// group whose root does not solve p is not whole.
std::vector<group> roots_of(const road_paths::poly_sys& p, const std::vector<wound_path>& wound,
                            const std::vector<std::vector<std::size_t>>& clusters) {
  std::optional<simple_root_copies::simple_roots> roots;
  const auto simple = [&](const vector& x) {
    if (!roots) roots.emplace(p);
    return roots->near(x).has_value();
  };
  std::vector<group> settled;
  std::vector<std::optional<circle>> ends(wound.size());
  for (const std::vector<std::size_t>& members : clusters) {
    std::optional<vector> root = cluster_root(wound, members, simple);
    if (root && !solves(p, *root)) root = solving_mean(p, wound, members, simple);
    if (root)
      settled.push_back(group{members, true, std::move(*root)});
    else
      ends_of(wound, members, ends);
  }
  std::vector<group> groups = groups_of(ends);
  for (group& g : groups)
    if (g.whole) {
      g.root = mean_of(ends, g.members);
      g.whole = solves(p, g.root);  // else its paths keep their end points
    }
  for (group& g : settled) groups.push_back(std::move(g));
  return groups;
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
    // Paths that coincide are wound again two condition levels up, where
    // the one that jumped keeps to its own path.
    const std::vector<std::size_t> twins = wound_paths::coinciding(wound, clusters);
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
      if (!standard_solution_diagnostics::at_infinity(*r.end, false,
                                                      standard_root_refiners::infinite_coordinate))
        r.end->m = diverged;
      for (std::vector<std::size_t>& c : clusters) std::erase(c, j);
    }
    std::erase_if(clusters, [](const std::vector<std::size_t>& c) { return c.empty(); });
  }
  // Paths that each close in one turn at one point are one root only where
  // one of them ended ill-conditioned: the branches of a multiple root meet
  // where the Jacobian matrix is singular, while the paths of a solution set
  // can meet at a point of it and end where the matrix looks regular.
  const auto ill_conditioned = [&](const group& g) {
    return std::any_of(g.members.begin(), g.members.end(),
                       [&](std::size_t j) { return paths[chosen[j]].end->rco < meeting_rco; });
  };
  for (const group& g : roots_of(call.p, wound, clusters)) {
    if (!g.whole || (g.one_turn && g.members.size() > 1 && !ill_conditioned(g))) continue;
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
