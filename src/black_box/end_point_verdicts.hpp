#pragma once
// The verdict on each end point of the black-box continuation, from what
// its own path measured: one record of evidence per path, one table.
//
//   the evidence of the path                          its verdict
//   ------------------------------------------------  ---------------------
//   stopped short of t = 1, in the end game, past     at infinity
//     the bound on infinity or diverging
//   stopped short of t = 1 otherwise                  failed
//   at t = 1, past the bound on infinity              at infinity
//   at t = 1, on a solution set of positive dimension positive dimension
//   at t = 1, not refined to a root                   failed
//   at t = 1, refined, well conditioned               regular (its copies:
//                                                       roots that may be
//                                                       missing)
//   at t = 1, refined, ill-conditioned                singular, m = its paths
//
// The measurements, each of the given system (the system as the user wrote
// it, neither deflated nor with its unknowns scaled):
//  - diverging (diverging below): the exponents d_i of the path where it
//    stopped, x_i(t) about c (1 - t)^d_i, from its tangent there
//    (d_i = -(1 - t) x_i'/x_i); the path diverges when the exponent of its
//    largest coordinate is at most -least_growth there and a decade of
//    1 - t earlier. A path to a finite root has exponents near 0 however
//    large the root; one to infinity has the negative exponent of its
//    direction, at least 1/w in size for a winding number w.
//  - well conditioned: the inverse condition number of the Jacobian matrix
//    (the estimate of its LU factors), its columns scaled by
//    the sizes of their coordinates (at least 1) and its rows to one size
//    (that of the terms of their entries, before they cancel), at least the
//    solver's singular tolerance. The scaling keeps a large simple root
//    regular; a coordinate near zero is not scaled up, nor a row that
//    vanishes at the point, so a column or a row that vanishes with it
//    stays singular.
//  - on a set: the local dimension test. A random hyperplane at a distance
//    of set_offset of the point's size cuts the system; Gauss-Newton steps
//    on the system with the hyperplane, from the point moved along the
//    null vector of the Jacobian matrix onto the hyperplane, reach a point
//    within three offsets that satisfies the system to the rounding of its
//    terms (a relative residual below set_residual): a solution set
//    through the point. Near an isolated root of multiplicity m the
//    residual on such a hyperplane is about the offset to the power m, far
//    above the rounding for m up to 8 at an offset of 1e-1. Two
//    hyperplanes are tried.
//  - one root: singular records lie at one root when their distance is
//    within join_reach times the accuracy the root allows, the precision
//    over the inverse condition number (relative to its size): near a root
//    of multiplicity m the refined points lie about eps^(1/m) apart, where
//    the smallest singular value is about that distance to the power m - 1.
// A point of a set is written as a singular point alone (m : 0, the rco of
// the given system), and the paths to it are counted apart.
#include <cstddef>
#include <memory>
#include <vector>

#include "black_box/black_box_solvers.hpp"
#include "black_box/road_paths.hpp"
#include "black_box/simple_root_copies.hpp"
#include "continuation/standard_homotopy.hpp"
#include "numbers/standard_natural_numbers.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "solutions/standard_complex_solutions.hpp"
#include "vectors/standard_complex_vectors.hpp"

namespace quellix::end_point_verdicts {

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
};

[[nodiscard]] verdict judge(const evidence& e);

inline constexpr double least_growth = 1.0 / 16.0;
// The least size of a stop that can diverge, relative to the largest end
// point at t = 1 (at least 1): nearer, a path that stopped short of a
// multiple root can wind as one that grows.
inline constexpr double divergent_reach = 10.0;
inline constexpr double set_offset = 1.0E-1;
inline constexpr double set_residual = 1.0E-12;
inline constexpr double singular_tolerance = black_box_solvers::singular_tolerance;
inline constexpr double join_reach = 100.0;
// The relative Newton correction above which a record is no converged root.
inline constexpr double unconverged = 1.0E-8;

// Whether the path whose end point x stopped short of t = 1 diverges on
// the homotopy h (created by the caller): x is at least least_size, the
// exponent of its largest coordinate at x is at most -least_growth, and so
// it stays back along the path over a decade of 1 - t, at points that the
// power law predicts and Newton's method corrects; false where a
// measurement fails (a singular scaled Jacobian matrix, no convergence):
// no evidence.
[[nodiscard]] bool diverging(const standard_homotopy::functions& h, const solution& x,
                             double least_size);

// The measurements of the points of one given system, its values and
// Jacobian matrix made once, at the first point asked about.
class measures {
 public:
  explicit measures(const poly_sys& p);
  measures(const measures&) = delete;
  measures& operator=(const measures&) = delete;
  ~measures();
  // The inverse condition number of the scaled Jacobian matrix at x.
  [[nodiscard]] double rco(const vector& x);
  // The size of the Newton correction of p at x relative to the size of x
  // (0 where the Jacobian matrix is singular to the precision).
  [[nodiscard]] double correction(const vector& x);
  // The local dimension test at x.
  [[nodiscard]] bool on_a_set(const vector& x);

 private:
  class state;
  state& made();
  const poly_sys& p_;
  std::unique_ptr<state> state_;
};

using black_box_solvers::set_points;

// The records of sols, the refined roots of p, judged on p: those whose
// Jacobian matrix is not well conditioned, or where Newton's method on p
// has not converged (a correction over unconverged of the size), and that
// lie on a solution set of positive dimension get m : 0 and the rco of p;
// the others that lie at one root (above, or within the largest
// multiplicity times their correction) are one record, the first keeping
// it with m the sum of their paths and the smaller rco.
set_points judge_records(const poly_sys& p, solution_list& sols);

// The verdicts on the paths of a call of the stage (end_point_checks).
// The failed torus paths that stopped in the end game at a finite point
// where they diverge (diverging): marked so (road_path::diverges) and,
// with settle, at infinity where the refinement settle brings the stop to
// no root, or to one farther than its size from the stop where a path that
// did not diverge ended, their end points marked
// road_paths::diverged for the caller to
// take out. Without settle (before the rounds) the mark only serves
// landed_on_others: the chart and the rounds still track such a path, as
// one to a large root can grow as a diverging one does before it levels
// off, and the refinement can still bring a stop off a large root to it.
// The homotopy of call is made only for such a stop.
void judge_stops(const road_paths::roads& call, std::vector<road_paths::road_path>& paths,
                 const simple_root_copies::refinement* settle);
// The paths of left marked diverging that the last round took to where a
// path that did not diverge ended are at infinity, their end points marked
// diverged: in scaled unknowns a path to infinity can land on a root that
// others reached, and would raise its multiplicity. Those that end at a
// point of their own went to a large root (all the paths of a large root
// can grow as diverging ones do).
void landed_on_others(std::vector<road_paths::road_path>& paths,
                      const std::vector<std::size_t>& left);
// Whether x, at a singular point, has a coordinate that is zero next to
// its size (below zero_coordinate of it): where every term of both systems
// holds that unknown, the coordinate hyperplane solves the homotopy for
// every t, and a torus path that passes close by is drawn onto it.
inline constexpr double zero_coordinate = 1.0E-12;
[[nodiscard]] bool on_a_coordinate_hyperplane(const solution& x);

}  // namespace quellix::end_point_verdicts
