#pragma once
// The verdict on each end point of the black-box continuation, from what
// its own path measured: one record of evidence per path, one table.
//
//   the evidence of the path                          its verdict
//   ------------------------------------------------  ---------------------
//   stopped short of t = 1, in the end game, past     at infinity
//     the bound on infinity or diverging
//   stopped short of t = 1 beyond the end game,       at infinity
//     never blown up, diverging on a chart after the
//     rounds and the winding
//   stopped short of t = 1 otherwise                  failed
//   at t = 1, past the bound on infinity              at infinity
//   at t = 1, on a solution set of positive dimension positive dimension
//   at t = 1, not refined to a root                   failed
//   at t = 1, refined, well conditioned, or polished   regular (its copies:
//     to one simple root from both sides                roots that may be
//                                                       missing)
//   at t = 1, refined, ill-conditioned                singular, m = its paths
//
// The measurements of end_point_measures, each of the given system (the
// system as the user wrote it, neither deflated nor with its unknowns
// scaled), give the evidence; and
//  - one root: singular records lie at one root when their distance is
//    within join_reach times the accuracy the root allows, the precision
//    over the inverse condition number (relative to its size): near a root
//    of multiplicity m the refined points lie about eps^(1/m) apart, where
//    the smallest singular value is about that distance to the power m - 1.
// A point of a set is written as a singular point alone (m : 0, the rco of
// the given system), and the paths to it are counted apart.
#include <cstddef>
#include <vector>

#include "black_box/black_box_solvers.hpp"
#include "black_box/end_point_measures.hpp"
#include "black_box/road_paths.hpp"
#include "black_box/simple_root_copies.hpp"
#include "continuation/standard_homotopy.hpp"
#include "numbers/standard_natural_numbers.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "solutions/standard_complex_solutions.hpp"
#include "vectors/standard_complex_vectors.hpp"

namespace quellix::end_point_verdicts {

using end_point_measures::diverging;
using end_point_measures::measures;
using end_point_measures::size_of;
using standard_complex_poly_systems::poly_sys;
using standard_complex_solutions::solution;
using standard_complex_solutions::solution_list;
using standard_complex_vectors::vector;

enum class verdict { regular, singular, positive_dimension, at_infinity, failed };

struct evidence {
  bool reached = false;      // the end point lies at t = 1
  bool in_end_game = false;  // it stopped within the end game's distance of t = 1
  bool past_bound = false;   // its size passed the trackers' bound on infinity
  bool diverging = false;    // the direction at its stop (above)
  bool refined = false;      // refined to a root of the given system
  bool well_conditioned = false;
  bool on_a_set = false;
  bool diverging_on_chart = false;  // road_path::diverges_on_chart
};

[[nodiscard]] verdict judge(const evidence& e);

// The least size of a stop that can diverge, relative to the largest end
// point at t = 1 (at least 1): nearer, a path that stopped short of a
// multiple root can wind as one that grows.
inline constexpr double divergent_reach = 10.0;
inline constexpr double singular_tolerance = black_box_solvers::singular_tolerance;
inline constexpr double join_reach = 100.0;
// The relative Newton correction above which a record is no converged root.
inline constexpr double unconverged = 1.0E-8;

using black_box_solvers::set_points;

// The records of sols, the refined roots of p, judged on p: those whose
// Jacobian matrix is not well conditioned, or where Newton's method on p has
// not converged (a correction over unconverged of the size), and that lie on
// a solution set of positive dimension get m : 0 and the rco of p; the others
// that lie at one root (above, or within the largest multiplicity times their
// correction) are one record, the first keeping it with m the sum of their
// paths and the smaller rco, at the point (err and res) of the one whose
// refinement ended with the smallest correction relative to its size; a
// record of one path that joins none, where Newton's method on p moves it by
// more than the accuracy above, gets m : 0, and is taken out where its root
// may lie farther than the blur of a root of the largest multiplicity
// (root_records::blur) by that move (the move times the largest
// multiplicity: near a root of multiplicity m a step goes 1/m of the way):
// its path failed; so is a root of any number of paths whose best record's
// refinement ended with a last correction beyond that blur of its size:
// its paths failed. A record not well conditioned, on no
// set, that would so join another, hold more than one path or be written
// m : 0 or taken out, and that the polish brings to one simple root from both
// sides (simple_root_copies::simple_roots::polished_alone: Newton's method on
// the accurate values converges quadratically there), from the record or
// from the root it approaches within its reach, is regular: its terms
// cancel (coordinates of 80 where the equations are in x2 - x1 = 5), not its
// Jacobian matrix. It is one root of one path at that root, with the rco of
// p; the other paths of its record, and the records that lie at it, are added
// to missing, as paths whose roots may be missing.
set_points judge_records(const poly_sys& p, solution_list& sols, natural& missing);

// The verdicts on the paths of a call of the stage (end_point_checks).
// The failed paths that stopped in the end game at a finite point where
// they diverge (diverging; a stable path on its own systems, by
// call.stable_diverging): marked so (road_path::diverges) and,
// with settle, at infinity where the refinement settle brings the stop to
// no root, or to one farther than its size from the stop where a path that
// did not diverge ended, their end points marked
// road_paths::diverged for the caller to
// take out. Without settle (before the rounds) the mark only serves
// landed_on_others: the chart and the rounds still track such a path, as
// one to a large root can grow as a diverging one does before it levels
// off, and the refinement can still bring a stop off a large root to it.
// The homotopy of call is made only for a torus stop.
void judge_stops(const road_paths::roads& call, std::vector<road_paths::road_path>& paths,
                 const simple_root_copies::refinement* settle);
// The failed paths that stopped beyond the end game's distance of t = 1
// and diverged on a chart (road_path::diverges_on_chart), once no track is
// left to take them elsewhere (after the winding end game, which winds the
// failed paths of a cluster from their starts and puts those of a root at
// t = 1): at infinity, at the t
// where the chart found them going there, unless the refinement settle
// brings the stop to a root of its own (as judge_stops); returns how many.
// Within the end game a path that jumped onto a diverging one near a
// multiple root (a system with large coefficients) diverges on every chart
// and at every condition level: there only the direction at its own stop
// (judge_stops) tells, and such a path stays failed; so does one that blew
// up half-way (road_path::blew_up), which can come back from near infinity
// to a finite root while its tracks on a chart go on to infinity.
natural judge_charted_stops(std::vector<road_paths::road_path>& paths,
                            const simple_root_copies::refinement& settle);
// The paths of left marked diverging (or diverging on a chart, never blown
// up) that the last round took to where a path that did not diverge ended
// are at infinity, their end points marked diverged: in scaled unknowns a path to infinity can land
// on a root that others reached, and would raise its multiplicity. Those that end at a point of
// their own went to a large root (all the paths of a large root can grow as diverging ones do).
void landed_on_others(std::vector<road_paths::road_path>& paths,
                      const std::vector<std::size_t>& left);
// Whether x, at a singular point, has a coordinate that is zero next to
// its size (below zero_coordinate of it): where every term of both systems
// holds that unknown, the coordinate hyperplane solves the homotopy for
// every t, and a torus path that passes close by is drawn onto it.
using end_point_measures::zero_coordinate;
[[nodiscard]] bool on_a_coordinate_hyperplane(const solution& x);

// The torus paths ended near where stable paths ended (a root with zero
// coordinates) or at a singular point with a zero coordinate, in
// increasing order. A torus path may end there (with fewer roots in the
// torus than the mixed volume), or may have jumped there from its own
// root in the torus: each round tracks it once more, alone.
[[nodiscard]] std::vector<std::size_t> near_the_stable_road(
    const std::vector<road_paths::road_path>& paths);

}  // namespace quellix::end_point_verdicts
