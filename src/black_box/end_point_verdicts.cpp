#include "black_box/end_point_verdicts.hpp"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include "black_box/black_box_solvers.hpp"
#include "black_box/end_point_checks.hpp"
#include "black_box/nearby_points.hpp"
#include "black_box/root_records.hpp"
#include "black_box/simple_root_copies.hpp"
#include "vectors/standard_complex_norms_equals.hpp"

namespace quellix::end_point_verdicts {

using standard_complex_numbers::absval;
using standard_complex_numbers::complex_number;

verdict judge(const evidence& e) {
  if (!e.reached)
    return (e.in_end_game ? e.past_bound || e.diverging : e.diverging_on_chart)
               ? verdict::at_infinity
               : verdict::failed;
  if (e.past_bound) return verdict::at_infinity;
  if (e.on_a_set) return verdict::positive_dimension;
  if (!e.refined) return verdict::failed;
  return e.well_conditioned ? verdict::regular : verdict::singular;
}

set_points judge_records(const poly_sys& p, solution_list& sols, natural& missing) {
  set_points found;
  std::vector<solution*> records;
  for (solution& s : standard_complex_solutions::records(sols)) records.push_back(&s);
  if (records.empty()) return found;
  measures m(p);
  constexpr double eps = std::numeric_limits<double>::epsilon();
  // The records that may lie at one multiple root, each with its reach:
  // the accuracy that its condition allows (join_reach eps over its rco,
  // at least the blur of a double root), or, where Newton's method on p
  // has not converged there, the most its root can lie away (the largest
  // multiplicity times the correction: near a root of multiplicity m a
  // step goes 1/m of the way).
  struct candidate {
    solution* s;
    double reach;
    bool converged;
    bool lost;          // its root may lie beyond the blur of any root
    double last;        // the last correction of its refinement, relative to its size
    std::size_t index;  // in records
  };
  std::vector<candidate> singular;
  simple_root_copies::simple_roots simple(p);
  std::vector<bool> polished(records.size(), false);  // polish alone as simple roots
  for (std::size_t i = 0; i < records.size(); ++i) {
    solution* s = records[i];
    if (!standard_complex_norms_equals::is_finite(s->v)) continue;
    const double given = m.rco(s->v);
    const double correction = m.correction(s->v);
    evidence e;
    e.reached = e.refined = true;
    e.well_conditioned = !(s->rco < singular_tolerance) && !(given < singular_tolerance) &&
                         !(correction > unconverged);
    if (!e.well_conditioned) e.on_a_set = m.on_a_set(s->v);
    switch (judge(e)) {
      case verdict::positive_dimension:
        ++found.records;
        found.paths += static_cast<natural>(std::max(s->m, integer{1}));
        s->m = 0;
        s->rco = given;
        break;
      case verdict::singular:
        if (given < singular_tolerance || correction > unconverged) {
          s->rco = std::min(s->rco, given);
          const double accuracy =
              std::max(join_reach * eps / std::max(given, eps), root_records::blur_of(2));
          // How far its root may lie: near a root of multiplicity m a step
          // goes 1/m of the way.
          const double away = static_cast<double>(root_records::max_multiplicity) * correction;
          singular.push_back({s, std::min(std::max(accuracy, away), root_records::blur()),
                              !(correction > accuracy), away > root_records::blur(),
                              s->err / size_of(s->v), i});
        }
        break;
      default:
        break;
    }
  }
  // Of the records that would change below (joined to another within the
  // larger reach of the two, holding more than one path, or alone where
  // Newton's method on p has not converged), those that the polish brings
  // to one simple root from both sides are regular, at that root; a record
  // alone that stays as it is is not polished (the hundreds of large
  // ill-conditioned simple roots of chandra-11).
  {
    std::vector<const vector*> x;
    std::vector<double> reach;
    for (const candidate& c : singular) {
      x.push_back(&c.s->v);
      reach.push_back(std::min(0.5, c.reach * size_of(c.s->v)));
    }
    std::vector<bool> beside(singular.size(), false);
    for (const auto& [a, b] : nearby_points::pairs(x, reach, nearby_points::radius_of_pair::larger))
      beside[a] = beside[b] = true;
    for (std::size_t i = 0; i < singular.size(); ++i) {
      candidate& c = singular[i];
      if (!(beside[i] || c.s->m > 1 || !c.converged)) continue;
      if (std::optional<vector> u = simple.polished_alone(c.s->v, c.reach)) {
        c.s->v = std::move(*u);
        polished[c.index] = true;
      }
    }
    std::erase_if(singular, [&](const candidate& c) { return polished[c.index]; });
  }
  // Records within the larger reach of the two, relative to the size, are
  // one root: the first keeps it, with the paths of both, at the point of
  // the one whose refinement ended with the smallest correction (of a
  // triple root, the record deflated to within 1e-15 of it, not one 1e-4
  // away that came first).
  constexpr integer joined = std::numeric_limits<integer>::min() + 3;
  bool any = false;
  for (std::size_t i = 0; i < singular.size(); ++i) {
    solution& a = *singular[i].s;
    if (a.m == joined) continue;
    const integer alone = a.m;
    const solution* best = &a;
    double least = singular[i].last;
    for (std::size_t j = i + 1; j < singular.size(); ++j) {
      solution& b = *singular[j].s;
      if (b.m == joined) continue;
      double distance = 0.0;
      for (integer k = a.v.first(); k <= a.v.last(); ++k)
        distance = std::max(distance, absval(a.v(k) - b.v(k)));
      if (!(distance <= std::max(singular[i].reach, singular[j].reach) * size_of(a.v))) continue;
      a.m = std::max(a.m, integer{1}) + std::max(b.m, integer{1});
      a.rco = std::min(a.rco, b.rco);
      if (singular[j].last < least) {
        least = singular[j].last;
        best = &b;
      }
      b.m = joined;
      any = true;
    }
    if (best != &a) {
      a.v = best->v;
      a.err = best->err;
      a.res = best->res;
    }
    // A root whose refinement ended, at its best record, with a correction
    // beyond the blur of a root of the largest multiplicity, relative to its
    // size, is no point that the refinement converged to, however many paths
    // reached it: near a root of multiplicity m a step goes 1/m of the way,
    // so the root lies farther off still (records of an 8-fold root of
    // expanded powers, 3e-2 to 9e-2 of their size from it, where every
    // record at its root ended below 2e-2). Nothing vouches for the point;
    // its paths count as failed. One path alone whose root may lie (by the
    // correction of Newton's method on p) beyond that blur: the same.
    if (least > root_records::blur() || (a.m == alone && alone <= 1 && singular[i].lost)) {
      a.m = joined;
      any = true;
      continue;
    }
    // One path at a point where Newton's method on p moves it by more
    // than the accuracy its condition allows, joined to no other record:
    // no simple root, and no multiple root that its paths show. It is
    // written as a singular point alone.
    if (a.m == alone && a.m == 1 && !singular[i].converged) a.m = 0;
  }
  // A simple root that the polish found is one root of one path: the other
  // paths that reached it, in its record or in another record that lies
  // at it (the later of two polished ones), are paths whose roots may be
  // missing. The pairs come from the index.
  if (std::find(polished.begin(), polished.end(), true) != polished.end()) {
    std::vector<const vector*> x;
    for (std::size_t i = 0; i < records.size(); ++i) {
      x.push_back(&records[i]->v);
      if (!polished[i]) continue;
      missing += static_cast<natural>(std::max(records[i]->m, integer{1}) - 1);
      records[i]->m = 1;
    }
    for (const auto& [a, b] : nearby_points::pairs(x, simple_root_copies::rounding_distance)) {
      solution& copy = polished[a] ? *records[b] : *records[a];
      if (!(polished[a] || polished[b]) || records[a]->m == joined || records[b]->m == joined ||
          copy.m == 0)
        continue;
      missing += static_cast<natural>(std::max(copy.m, integer{1}));
      copy.m = joined;
      any = true;
    }
  }
  if (any) standard_complex_solutions::remove_all(sols, joined);
  return found;
}

namespace {

// Whether r ended at t = 1, at a finite point, where the stage compares
// end points.
bool compared(const road_paths::road_path& r) {
  return end_point_checks::compared(r) && standard_complex_norms_equals::is_finite(r.end->v);
}

// The end points of the compared paths that did not diverge where they
// stopped, and their indices: the roots that a diverging path may have
// landed on. Paths to a large root can all grow as diverging ones do.
void compared_ends(const std::vector<road_paths::road_path>& paths, std::vector<const vector*>& x,
                   std::vector<std::size_t>& index) {
  for (std::size_t k = 0; k < paths.size(); ++k)
    if (compared(paths[k]) && !paths[k].diverges) {
      x.push_back(&paths[k].end->v);
      index.push_back(k);
    }
}

// Whether the refinement settle brings the stop x of a diverging path to
// a root of its own: one where no path in ends ended, or one near x
// (within its size), a path of a multiple root.
bool at_root_of_its_own(const solution& x, const std::vector<const vector*>& ends,
                        const simple_root_copies::refinement& settle) {
  const std::optional<vector> root = settle(x.v);
  if (!root) return false;
  double apart = 0.0;
  for (integer i = root->first(); i <= root->last(); ++i)
    apart = std::max(apart, absval(root->unchecked(i) - x.v(i)));
  return !(apart > size_of(*root)) || std::none_of(ends.begin(), ends.end(), [&](const vector* y) {
    return nearby_points::near(*root, *y, root_records::pair_distance);
  });
}

// r at infinity, its end point marked for the caller to take out.
void to_infinity(road_paths::road_path& r) {
  r.class_of = road_paths::path_class::at_infinity;
  r.end->m = road_paths::diverged;
}

}  // namespace

void judge_stops(const road_paths::roads& call, std::vector<road_paths::road_path>& paths,
                 const simple_root_copies::refinement* settle) {
  using end_point_checks::failed_path;
  std::optional<road_paths::homotopy_scope> h;
  const standard_homotopy::functions f;
  std::vector<const vector*> ends;
  std::vector<std::size_t> index;
  compared_ends(paths, ends, index);
  double largest = 1.0;
  for (const vector* y : ends)
    largest = std::max(largest, standard_complex_norms_equals::max_norm(*y));
  // The stable paths on the homotopies of their own systems, without the
  // unknowns that are zero on them (call.stable_diverging), then the torus
  // paths on the homotopy of the call.
  for (const bool stable : {true, false})
    for (road_paths::road_path& r : paths) {
      if (r.stable != stable || !failed_path(r) || !end_point_checks::in_end_game(r, *r.end) ||
          !standard_complex_norms_equals::is_finite(r.end->v))
        continue;
      if (!r.diverges) {
        evidence e;
        e.in_end_game = true;
        const double least = divergent_reach * largest;
        if (stable) {
          e.diverging = call.stable_diverging != nullptr &&
                        call.stable_diverging(call.p, call.q, call.gamma, *r.end, least);
        } else {
          if (!h) h.emplace(call.p, call.q, call.gamma, call.form);
          e.diverging = diverging(f, *r.end, least);
        }
        r.diverges = judge(e) == verdict::at_infinity;
      }
      if (settle && r.diverges && !at_root_of_its_own(*r.end, ends, *settle)) to_infinity(r);
    }
}

natural judge_charted_stops(std::vector<road_paths::road_path>& paths,
                            const simple_root_copies::refinement& settle) {
  using end_point_checks::failed_path;
  std::vector<const vector*> ends;
  std::vector<std::size_t> index;
  compared_ends(paths, ends, index);
  natural moved = 0;
  for (road_paths::road_path& r : paths) {
    if (!failed_path(r) || r.end->m == road_paths::dropped || r.end->m == road_paths::diverged ||
        !standard_complex_norms_equals::is_finite(r.end->v))
      continue;
    evidence e;
    e.in_end_game = end_point_checks::in_end_game(r, *r.end);
    e.diverging_on_chart = r.diverges_on_chart.has_value() && !r.blew_up;
    if (judge(e) != verdict::at_infinity || at_root_of_its_own(*r.end, ends, settle)) continue;
    to_infinity(r);
    r.end->t = *r.diverges_on_chart;  // where the chart found it going there
    ++moved;
  }
  return moved;
}

void landed_on_others(std::vector<road_paths::road_path>& paths,
                      const std::vector<std::size_t>& left) {
  std::vector<const vector*> x;
  std::vector<std::size_t> index;
  compared_ends(paths, x, index);
  for (const std::size_t k : left) {
    road_paths::road_path& r = paths[k];
    const bool diverged = r.diverges || (r.diverges_on_chart && !r.blew_up);
    if (!diverged || !compared(r) || std::none_of(x.begin(), x.end(), [&](const vector* y) {
          return nearby_points::near(r.end->v, *y, root_records::pair_distance);
        }))
      continue;
    to_infinity(r);
  }
}

bool on_a_coordinate_hyperplane(const solution& x) {
  if (!(x.rco < singular_tolerance)) return false;
  const double size = size_of(x.v);
  for (integer i = x.v.first(); i <= x.v.last(); ++i)
    if (absval(x.v(i)) <= zero_coordinate * size) return true;
  return false;
}

std::vector<std::size_t> near_the_stable_road(const std::vector<road_paths::road_path>& paths) {
  std::vector<const standard_complex_vectors::vector*> x;
  std::vector<std::size_t> index;
  for (std::size_t k = 0; k < paths.size(); ++k) {
    const road_paths::road_path& r = paths[k];
    if ((r.stable ? r.end->m != road_paths::dropped && !end_point_checks::failed_path(r) &&
                        r.class_of != road_paths::path_class::at_infinity
                  : end_point_checks::compared(r)) &&
        standard_complex_norms_equals::is_finite(r.end->v)) {
      x.push_back(&r.end->v);
      index.push_back(k);
    }
  }
  std::vector<std::size_t> near;
  for (const std::size_t k : index)
    if (!paths[k].stable && on_a_coordinate_hyperplane(*paths[k].end)) near.push_back(k);
  for (const auto& [a, b] : nearby_points::pairs(x, root_records::pair_distance))
    for (const auto& [torus, stable] : {std::pair{a, b}, std::pair{b, a}})
      if (!paths[index[torus]].stable && paths[index[stable]].stable) near.push_back(index[torus]);
  std::sort(near.begin(), near.end());
  near.erase(std::unique(near.begin(), near.end()), near.end());
  return near;
}

}  // namespace quellix::end_point_verdicts
