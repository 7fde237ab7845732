#pragma once
// The classify and re-track step of the stage after the first tracking
// (end_of_paths): check_end_points gives every failed path, every cluster
// of coincident end points and every copy of a simple root another track,
// within the stage's budget.
#include <vector>

#include "black_box/road_paths.hpp"
#include "black_box/simple_root_copies.hpp"
#include "numbers/timing_package.hpp"

namespace quellix::end_point_checks {

using road_paths::road_path;
using road_paths::roads;
using road_paths::solution;

// What the check of the end points of a two-list call found and did:
// the clusters and the failed paths of the first check, the rounds of
// re-runs, the end points that still coincide and the paths that still
// fail after the last, the end points taken out as second ones at a
// regular root (the roots that may be missing), the paths whose end points
// the refinements then dropped as failures (finite end points that gave
// no refined root), the paths at infinity (classed so, or with an end
// point beyond the refiners' bound on infinity), the paths whose end points
// the last round (rescaled_rounds) replaced, and the user times of the
// checks and of the re-runs (with the continuations on the chart and the
// last round).
struct end_point_check {
  natural clusters = 0;
  natural failures = 0;
  natural reruns = 0;
  natural clustered = 0;
  natural failed = 0;
  natural missing = 0;
  natural refine_failed = 0;
  natural at_infinity = 0;
  natural rescaled = 0;
  bool budget_spent = false;  // the re-tracking stopped at its budget
  timing_package::duration check_time{};
  timing_package::duration rerun_time{};
};

// The check of the end points of paths, of which the first stable_paths
// are those of the stable road. It reads the class of every path. A path
// failed when the step control gave up, or stopped short of t = 1, or grew
// past the threshold far from t = 1 (at infinity only within the end
// game's distance of t = 1). Coincident end points that are not all
// ill-conditioned or lie at a simple root
// (increment_and_fix_continuation::coincident_points) and copies of one
// simple root (simple_root_copies::copy_groups) stand for roots that were
// lost; a torus path that ended near where the stable road ended may have
// jumped there. Then, in batches while the steps tracked since the check
// began stay below its budget (in_batches):
//  - the failed torus paths go on along affine charts (chart_continuations;
//    before the rounds not those that stopped close to another failed one,
//    which may have jumped onto it);
//  - up to three rounds track the clusters and the failed paths again from
//    their starts, round r under the tuning of the condition level r above
//    the roads' (tune_round), the paths of a cluster in lock step, but
//    those of a torus cluster at a simple root (paths that jumped onto one
//    large root) and a torus path alone near the stable road's end points
//    on the chart from their starts, in smaller steps still (after the
//    first round such a path on the homotopy of gamma turned by the
//    round's number of radians, taking only a simple root it finds); the
//    failed torus paths on the charts after each round;
//  - the last round (rescaled_rounds) tracks what is left in unknowns scaled
//    to each path's end point.
// What the budget leaves is failed and counted so, with a line in the
// report. Points still coincident at a regular point are one root: the
// first keeps it, the others are marked dropped (for the caller to take
// out) and counted as roots that may be missing; at a singular point each
// keeps its end point with its multiplicity raised to the size of its
// cluster. The file form writes the rounds under "COINCIDENT END POINTS OF
// THE PATHS OF BOTH ROADS :" ("FAILED PATHS OF BOTH ROADS :" without
// clusters), each cluster on a line, the failed paths after "failed :".
// Nothing runs, and nothing changes, when no path failed and no end points
// coincide.
void check_end_points(const roads& r, std::vector<road_path>& paths, std::size_t stable_paths,
                      end_point_check& check);

// The refinement of an end point on p as the black box refines it, alone
// in its list and silent, without deflation (which draws random numbers),
// singular or not (the polish of copy_groups tells a simple root): none
// where the refinement fails.
simple_root_copies::refinement refined_alone(const road_paths::poly_sys& p);

// Whether x is where the end game runs, within its distance of the target:
// only there does a path that grows past the threshold go to infinity. A
// path that blows up far from t = 1 failed, and is tracked again.
bool in_end_game(const solution& x);
// The same for the end point x of the path r; for a path that blew up
// half-way, only within late_stop of the target: a track of such a path
// that stops early in the end game may have passed near infinity again,
// on the way to a finite root.
inline constexpr double late_stop = 1.0E-2;
bool in_end_game(const road_path& r, const solution& x);

// Whether the path of r failed: its end point is neither at infinity nor
// within the tolerances of the corrector (a step size control that gave
// up), or it is within them but short of the target, where the step
// control gave up after a correction that met them.
bool failed_path(const road_path& r);
// Whether the end point of r takes part in the check: tracked, neither at
// infinity nor a failure (the classes that the list continuation compares).
bool compared(const road_path& r);

// The paths at infinity after the check: in the end game (in_end_game of
// the path), classed so or with an end point that the refiners take as
// infinite; a second end point at a regular root is none.
natural paths_at_infinity(const std::vector<road_path>& paths);

}  // namespace quellix::end_point_checks
