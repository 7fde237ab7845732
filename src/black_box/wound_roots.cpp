#include "black_box/wound_roots.hpp"

#include <algorithm>
#include <optional>

#include "black_box/black_box_solvers.hpp"
#include "black_box/simple_root_copies.hpp"

namespace quellix::wound_roots {

namespace {

using road_paths::solution;
using standard_complex_numbers::complex_number;
using wound_paths::circle;
using wound_paths::radius_count;
using wound_paths::same_root;
using wound_paths::within;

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
  for (const std::size_t i : g)
    if (ends[i]) averages.push_back(&ends[i]->average);
  return mean(averages);
}

// A group of paths of one cycle number c above 1 that falls short of whole
// cycles by r paths, completed by the paths of its cluster that have no end
// (wound, they closed no two circles that agree), where there are exactly
// r of them: each cycle of c winds through c paths, so the paths it lacks
// are of its cluster, and a cluster's path whose winding failed (it
// stopped, or its circles did not close) is one of them. With more such
// paths nothing says which; with fewer the cycles stay short; where the
// cluster holds an end of another group, that group may lack them too,
// and a path completes one group at most.
void complete(group& g, const std::vector<std::optional<circle>>& ends,
              const std::vector<std::vector<std::size_t>>& clusters) {
  const natural c = ends[g.members.front()]->turns;
  const std::vector<natural> turns = turns_of(ends, g.members);
  if (c < 2 || std::any_of(turns.begin(), turns.end(), [c](natural k) { return k != c; })) return;
  const auto r = static_cast<std::size_t>(c - static_cast<natural>(g.members.size()) % c);
  for (const std::vector<std::size_t>& cluster : clusters) {
    if (std::find(cluster.begin(), cluster.end(), g.members.front()) == cluster.end()) continue;
    std::vector<std::size_t> unwound;
    for (const std::size_t j : cluster) {
      if (!ends[j])
        unwound.push_back(j);
      else if (std::find(g.members.begin(), g.members.end(), j) == g.members.end())
        return;
    }
    if (unwound.size() != r) return;
    g.members.insert(g.members.end(), unwound.begin(), unwound.end());
    g.whole = true;
    return;
  }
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

}  // namespace

std::vector<group> roots_of(const road_paths::poly_sys& p, const std::vector<wound_path>& wound,
                            const std::vector<std::vector<std::size_t>>& clusters) {
  std::optional<simple_root_copies::simple_roots> roots;
  const auto simple = [&](const vector& x) {
    if (!roots) roots.emplace(p);
    return roots->near(x).has_value();
  };
  std::vector<group> settled;
  std::vector<std::vector<std::size_t>> unsettled;  // the clusters of the groups below
  std::vector<std::optional<circle>> ends(wound.size());
  for (const std::vector<std::size_t>& members : clusters) {
    std::optional<vector> root = cluster_root(wound, members, simple);
    if (root && !solves(p, *root)) root = solving_mean(p, wound, members, simple);
    if (root) {
      settled.push_back(group{members, true, std::move(*root)});
    } else {
      ends_of(wound, members, ends);
      unsettled.push_back(members);
    }
  }
  std::vector<group> groups = groups_of(ends);
  for (group& g : groups) {
    if (!g.whole) complete(g, ends, unsettled);
    if (g.whole) {
      g.root = mean_of(ends, g.members);
      g.whole = solves(p, g.root);  // else its paths keep their end points
    }
  }
  for (group& g : settled) groups.push_back(std::move(g));
  return groups;
}

}  // namespace quellix::wound_roots
