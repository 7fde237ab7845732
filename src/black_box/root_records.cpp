#include "black_box/root_records.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>

#include "black_box/black_box_solvers.hpp"
#include "black_box/end_point_measures.hpp"
#include "black_box/nearby_points.hpp"
#include "newton/standard_root_refiners.hpp"
#include "solutions/standard_solution_diagnostics.hpp"

namespace quellix::root_records {

namespace {

using standard_complex_vectors::vector;
using link = std::pair<std::size_t, std::size_t>;

// The multiplicity field of a record taken out: joined to another.
constexpr integer joined = std::numeric_limits<integer>::min() + 3;
// The multiplicity field of a regular record refined short, taken out.
constexpr integer unvouched = joined + 1;

// The largest and the smallest size of a coordinate of x, at least 1.
std::pair<double, double> sizes(const solution& x) {
  double large = 1.0, small = HUGE_VAL;
  for (const standard_complex_numbers::complex_number& c : x.v) {
    const double a = standard_complex_numbers::absval(c);
    large = std::max(large, a);
    small = std::min(small, a);
  }
  return {large, std::max(1.0, small)};
}

bool singular(const solution& s) {
  return s.m > 1 || s.rco < black_box_solvers::singular_tolerance;
}

using nearby_points::distance;

}  // namespace

double blur() { return blur_of(max_multiplicity); }

double blur_of(natural m) {
  const natural k = std::clamp(m, natural{1}, max_multiplicity);
  return std::pow(1.0E-14, 1.0 / static_cast<double>(k));
}

// The distance, relative to its size, within which a singular record lies
// of its root: about (max_multiplicity - 1) times its last correction, as
// Newton's method near a root of multiplicity m shrinks its error by
// (m - 1) / m a step.
double uncertainty(const solution& s) {
  return static_cast<double>(max_multiplicity - 1) * s.err / sizes(s).first;
}

bool refined_short(const solution& x) { return x.err > pair_distance * sizes(x).first; }

double reach_of(const solution& x) {
  const auto [large, small] = sizes(x);
  if (!(x.err > pair_distance * large)) return 0.0;  // not refined short
  return static_cast<double>(max_multiplicity - 1) * x.err / small;
}

void join_roots(const std::vector<solution_list*>& lists, const std::vector<end_point>& ends) {
  // The records: the singular ones that lie within the blur of their root,
  // the singular ones farther (refined short of it), the regular ones;
  // then the end points of one dimension.
  std::vector<solution*> order;
  std::size_t near = 0;  // the singular records within the blur of their root
  for (const bool far : {false, true})
    for (solution_list* l : lists)
      for (solution& s : standard_complex_solutions::records(*l))
        if (singular(s) && (uncertainty(s) > blur()) == far) {
          order.push_back(&s);
          if (!far) ++near;
        }
  const std::size_t singulars = order.size();
  if (singulars == 0) return;
  for (solution_list* l : lists)
    for (solution& s : standard_complex_solutions::records(*l))
      if (!singular(s)) order.push_back(&s);
  const std::size_t count = order.size();
  std::vector<const vector*> x;
  for (const solution* s : order) x.push_back(&s->v);
  const vector& first = order.front()->v;
  std::vector<natural> weight;  // the paths of each end point of x
  for (const end_point& e : ends)
    if (e.x.same_range(first)) {
      x.push_back(&e.x);
      weight.push_back(e.paths);
    }
  // The paths of each record: those of the end points whose nearest record,
  // within the blur, it is.
  std::vector<double> nearest(x.size() - count, HUGE_VAL);
  std::vector<std::size_t> record_of(x.size() - count, count);
  std::vector<link> beside;  // a record and an end point within the blur
  for (const auto& [a, b] : nearby_points::pairs(x, blur())) {
    if (a >= count || b < count) continue;
    beside.emplace_back(a, b - count);
    const double d = distance(*x[a], *x[b]);
    if (d < nearest[b - count]) {
      nearest[b - count] = d;
      record_of[b - count] = a;
    }
  }
  std::vector<natural> paths(count, 0);
  for (std::size_t e = 0; e < record_of.size(); ++e)
    if (record_of[e] < count)
      paths[record_of[e]] = standard_integer_numbers::plus(paths[record_of[e]], weight[e]);
  // Every record came from a path: one that no end point is nearest to
  // takes the nearest end point of one path within the blur whose record
  // holds more than one, so that no path is counted twice, once in the
  // paths of a root and once as a record of its own.
  for (std::size_t i = 0; i < count; ++i) {
    if (paths[i] > 0) continue;
    std::size_t taken = record_of.size();
    double d = HUGE_VAL;
    for (const auto& [a, e] : beside)
      if (a == i && weight[e] == 1 && record_of[e] < count && paths[record_of[e]] > 1 &&
          distance(*x[i], *x[count + e]) < d) {
        d = distance(*x[i], *x[count + e]);
        taken = e;
      }
    if (taken == record_of.size()) continue;
    --paths[record_of[taken]];
    record_of[taken] = i;
    paths[i] = 1;
  }
  // Roots by union. The singular records linked by chains within the blur
  // of max_multiplicity are one root where all lie within the blur of a
  // root of their paths together of the first of them (a crowd about a
  // multiple root); else, nearest first, two roots join where they lie
  // within the blur of a root of their paths together (the points of a
  // curve, one path each, stay apart). A regular record beside a singular
  // one joins it.
  std::vector<std::size_t> root(count);
  std::vector<natural> size(count);
  for (std::size_t i = 0; i < count; ++i) {
    root[i] = i;
    size[i] = std::max({paths[i], order[i]->m, natural{1}});
  }
  const auto find = [&](std::size_t i) {
    while (root[i] != i) i = root[i] = root[root[i]];
    return i;
  };
  const auto join = [&](std::size_t a, std::size_t b) {
    a = find(a);
    b = find(b);
    if (a == b) return;
    root[std::max(a, b)] = std::min(a, b);
    size[std::min(a, b)] = standard_integer_numbers::plus(size[a], size[b]);
  };
  const std::vector<const vector*> end_x(x.begin() + static_cast<std::ptrdiff_t>(count), x.end());
  x.resize(count);
  const std::vector<link> links = nearby_points::pairs(
      std::vector<const vector*>(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(near)), blur());
  std::vector<bool> crowd(near, false);
  for (const std::vector<std::size_t>& g : nearby_points::groups(near, links)) {
    natural k = 0;
    double spread = 0.0;
    for (const std::size_t i : g) {
      k = standard_integer_numbers::plus(k, size[i]);
      spread = std::max(spread, distance(*x[i], *x[g.front()]));
    }
    if (!(spread <= blur_of(k))) continue;
    for (const std::size_t i : g) {
      crowd[i] = true;
      join(g.front(), i);
    }
  }
  std::vector<std::pair<double, link>> close;
  for (const link& l : links)
    if (!crowd[l.first]) close.push_back({distance(*x[l.first], *x[l.second]), l});
  std::sort(close.begin(), close.end());
  for (const auto& [d, l] : close)
    if (d <= blur_of(standard_integer_numbers::plus(size[find(l.first)], size[find(l.second)])))
      join(l.first, l.second);
  for (const auto& [a, b] : nearby_points::pairs(x, pair_distance))
    if ((a < singulars) != (b < singulars)) join(a, b);
  // A record refined short of its root, within its uncertainty (at most
  // twice the blur) of the nearest singular record that lies within the
  // blur of its root, joins that record's root: a point of a sixfold root
  // whose refinement stopped 1e-2 away, beside the others within 1e-4. A
  // regular record refined short lies within its reach_of: at a root of
  // multiplicity 4 in x and 2 in y the Jacobian's entries are all small
  // alike, its rco looks regular, and Newton's method stops on its residual
  // 1e-3 from the root with a last correction of 6e-4. The pairs come from
  // the index, each within the smaller radius of its two points: the reach
  // of the one refined short (0 for a regular record that is not).
  std::vector<double> reach(count, 2.0 * blur());
  for (std::size_t i = near; i < count; ++i)
    reach[i] = std::min(i < singulars ? uncertainty(*order[i]) : reach_of(*order[i]), reach[i]);
  if (std::any_of(reach.begin() + static_cast<std::ptrdiff_t>(near), reach.end(),
                  [](double r) { return r > 0.0; })) {
    std::vector<std::pair<double, std::size_t>> nearest(count - near, {HUGE_VAL, near});
    for (const auto& [a, b] : nearby_points::pairs(x, reach))
      if (a < near && b >= near && reach[b] > 0.0)
        nearest[b - near] = std::min(nearest[b - near], {distance(*x[a], *x[b]), a});
    for (std::size_t i = near; i < count; ++i)
      if (nearest[i - near].second < near) join(nearest[i - near].second, i);
  }
  // A root of singular records that no end point lies near (deflation can
  // take the end point of a path at a multiple point of a set far along the
  // set) came from a path too: it takes the nearest end point that no
  // record holds, else the nearest end point of one path of a root that
  // holds more than one, so that no path is counted twice, once in the
  // paths of that root and once as a root of its own.
  std::vector<natural> held(count, 0);
  for (std::size_t i = 0; i < count; ++i)
    held[find(i)] = standard_integer_numbers::plus(held[find(i)], paths[i]);
  for (std::size_t r = 0; r < singulars; ++r) {
    if (find(r) != r || held[r] > 0 ||
        standard_solution_diagnostics::at_infinity(*order[r], false,
                                                   standard_root_refiners::infinite_coordinate))
      continue;
    std::size_t free = record_of.size(), shared = record_of.size();
    double d_free = HUGE_VAL, d_shared = HUGE_VAL;
    for (std::size_t e = 0; e < record_of.size(); ++e) {
      const bool none = record_of[e] == count;
      if (!none && !(weight[e] == 1 && held[find(record_of[e])] > 1)) continue;
      const double d = distance(order[r]->v, *end_x[e]);
      if (!(d < (none ? d_free : d_shared))) continue;
      (none ? d_free : d_shared) = d;
      (none ? free : shared) = e;
    }
    const std::size_t e = free < record_of.size() ? free : shared;
    if (e == record_of.size()) continue;
    if (record_of[e] < count) {
      --paths[record_of[e]];
      --held[find(record_of[e])];
    }
    record_of[e] = r;
    paths[r] = weight[e];
    held[r] = weight[e];
  }
  // Each root of two or more records keeps a singular one (the point
  // deflated to the root, not one refined short of it), of the largest m
  // (the first of them), its m the paths of the root, at least its
  // records; a root of one singular record takes the paths that reached it
  // when they are more than its m says.
  std::vector<std::vector<std::size_t>> members(count);
  for (std::size_t i = 0; i < count; ++i) members[find(i)].push_back(i);
  bool taken_out = false;
  std::vector<std::pair<solution*, natural>> over;  // a record alone, the fewer paths it holds
  for (std::vector<std::size_t>& g : members) {
    if (g.empty() || (g.size() == 1 && g.front() >= singulars)) continue;
    natural m = 0;
    for (const std::size_t i : g) m = standard_integer_numbers::plus(m, paths[i]);
    m = std::max(m, static_cast<natural>(g.size()));
    const auto rank = [&](std::size_t i) { return std::pair{i < singulars, order[i]->m}; };
    std::stable_sort(g.begin(), g.end(),
                     [&](std::size_t a, std::size_t b) { return rank(a) > rank(b); });
    solution& kept = *order[g.front()];
    if (g.size() == 1 && !(m > kept.m && m > 1)) {
      if (paths[g.front()] > 0 && m < kept.m) over.emplace_back(&kept, m);
      continue;
    }
    kept.m = m;
    for (std::size_t i = 1; i < g.size(); ++i) order[g[i]]->m = joined;
    taken_out = taken_out || g.size() > 1;
  }
  // The m of a record alone says the end points that its refinement
  // reached, also from afar (a path that stopped at t = 1 off every root,
  // refined to a root that another reached). Where the records count more
  // paths than went in, an end point is counted twice: near a root, in the
  // paths of the root it lies at, and in the m of another record that its
  // refinement reached (a path of a triple root refined to a simple root
  // beside it; a sixfold root as records of m : 2, each nearest to one or
  // two of its end points; an end point of three paths that the refinement
  // moved by a third of its size, taken by a record that no end point lay
  // near). The records alone that hold fewer paths than their m then count
  // those paths, first to last, until the account adds up.
  if (!over.empty()) {
    natural in = 0, counted = 0;
    for (const natural w : weight) in = standard_integer_numbers::plus(in, w);
    for (const solution* s : order)
      if (s->m != joined) counted = standard_integer_numbers::plus(counted, std::max(s->m, 1));
    for (const auto& [s, held] : over) {
      if (!(counted > in)) break;
      const natural lower = std::min(s->m - held, counted - in);
      s->m -= lower;
      counted -= lower;
    }
  }
  if (!taken_out) return;
  for (solution_list* l : lists) standard_complex_solutions::remove_all(*l, joined);
}

void take_out_refined_short(const std::vector<solution_list*>& lists,
                            const standard_complex_poly_systems::poly_sys& p) {
  // The regular records not refined short (of radius 0), then those refined
  // short with their reach; a pair of one of each, within that reach, from
  // the index.
  std::vector<const vector*> x;
  std::vector<double> reach;
  std::vector<solution*> short_of;
  for (const bool refined : {false, true})
    for (solution_list* l : lists)
      for (solution& s : standard_complex_solutions::records(*l))
        if (!singular(s) && refined_short(s) == refined) {
          x.push_back(&s.v);
          reach.push_back(refined ? std::min(reach_of(s), 2.0 * blur()) : 0.0);
          if (refined) short_of.push_back(&s);
        }
  if (short_of.empty()) return;
  const std::size_t settled = x.size() - short_of.size();
  std::vector<bool> beside(short_of.size(), false);
  for (const auto& [a, b] : nearby_points::pairs(x, reach, nearby_points::radius_of_pair::larger))
    if (a < settled && b >= settled) beside[b - settled] = true;
  end_point_measures::measures given(p);
  for (std::size_t i = 0; i < short_of.size(); ++i)
    if (!beside[i] || !(given.rco(short_of[i]->v) < black_box_solvers::singular_tolerance))
      short_of[i]->m = unvouched;
  for (solution_list* l : lists) standard_complex_solutions::remove_all(*l, unvouched);
}

}  // namespace quellix::root_records
