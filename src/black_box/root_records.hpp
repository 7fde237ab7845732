#pragma once
// One record for every singular root among the refined end points of both
// roads of the black-box continuation, with its multiplicity the number of
// paths that end there. The refiners cluster the points of one list only,
// and within a list they can leave a cluster as several records (one with
// m : 0 beside one with the cluster's size); the two roads reach one root
// apart (the stable road's start solution at the origin, untracked, beside
// the torus paths that end there).
#include <vector>

#include "numbers/standard_integer_numbers.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "solutions/standard_complex_solutions.hpp"

namespace quellix::root_records {

using standard_complex_solutions::solution;
using standard_complex_solutions::solution_list;

// The numerical blur of a root of multiplicity max_multiplicity, about
// (1.0E-14)^(1/m) relative to its size, and the relative distance of a
// regular record from a singular one at the same root.
inline constexpr natural max_multiplicity = 8;
[[nodiscard]] double blur();
// The blur of a root of multiplicity m (1 up to max_multiplicity).
[[nodiscard]] double blur_of(natural m);
inline constexpr double pair_distance = 1.0E-4;

// Whether the last correction of x, relative to its size, passes
// pair_distance: Newton's method (or the corrector at the end of a path)
// stopped on its residual far from converged, as near a multiple root
// whose Jacobian is small in every entry alike, where its rco looks
// regular. At a regular root it converges.
[[nodiscard]] bool refined_short(const solution& x);
// How far such a point can lie from its root in a coordinate, relative to
// the coordinate's size: max_multiplicity - 1 times its last correction,
// over the size of its smallest coordinate (at least 1); 0 for a point
// not refined short.
[[nodiscard]] double reach_of(const solution& x);

// An end point of one or more paths as it went into the refinement.
struct end_point {
  standard_complex_vectors::vector x;
  natural paths = 1;
};

// The records of lists (each refined) joined, given the end points that
// went into their refinement.
// Records lie at one root when they are joined, nearest first: two singular
// records (rco below the refiners' tolerance, or m above 1) within the blur
// of a root whose multiplicity is the paths of both together (the points of
// a curve, one path each, stay apart; the records of a multiple root lie
// far closer than its blur), or a regular record within pair_distance of a
// singular one (the paths of a multiple root, one refined to a
// regular-looking point beside the root). A singular record refined short
// of its root (max_multiplicity - 1 times its last correction, relative to
// its size, beyond the blur: near a root of multiplicity m Newton's method
// shrinks the error by (m - 1) / m a step) takes no part in those tests,
// and joins the root of the nearest other singular record within that
// distance of it (at most twice the blur); so does a regular record
// refined short (within its reach_of, at most twice the blur). The
// paths of a record are those of the end points that went into the
// refinement whose nearest record, within the blur of max_multiplicity, it
// is; a record that no end point is nearest to takes the nearest one of a
// record that holds more (each record came from a path), and a root of
// singular records that no end point lies near takes the nearest end point
// that no record holds, else one of a root that holds more. A root of two
// or more records keeps one: a singular record before a regular one, then
// the record of the largest m (the first of them), with m the number of
// its paths, at least its number of records; the others are taken out of
// their lists. A root of one singular record reached by more paths than
// its m says gets that number; where the records would count more paths
// than the end points hold, those reached by fewer but some get that
// number, first to last, until they do not. Pairs come from an index (nearby_points),
// never from all pairs.
void join_roots(const std::vector<solution_list*>& lists, const std::vector<end_point>& ends);

// The regular records refined short (refined_short) taken out of their
// lists, after join_roots joined those at a singular root: Newton's method
// did not converge at them, so nothing vouches for a root there, and their
// paths count as failed. A record stays where a regular record that is not
// refined short lies within its reach_of (at most twice the blur) and the
// Jacobian matrix of p, the given system, is singular at it
// (end_point_measures): the points of a multiple root whose Jacobian's
// entries are small alike look regular, and the verdicts on the given
// system judge them together.
void take_out_refined_short(const std::vector<solution_list*>& lists,
                            const standard_complex_poly_systems::poly_sys& p);

}  // namespace quellix::root_records
