#pragma once
// The settle-clusters step of the stage after the first tracking
// (end_of_paths). The torus paths of each cluster of end points about a
// singular root are wound about t = 1, within the rest of the stage's
// budget, so that the paths of one root give one end point with its
// multiplicity.
#include <cstddef>
#include <vector>

#include "black_box/end_point_checks.hpp"

namespace quellix::winding_end_games {

// The end game on paths, of which the first stable_paths are those of the
// stable road; the failed paths it puts at a root are taken off
// check.failed. The first path of a root stands for the paths of its
// group (road_path::paths), the others are marked dropped.
// A cluster: singular end points (or ones where the corrector stopped
// short of convergence, its last correction above 1e-8 of the point's
// size), or failed at finite ones, within the blur of a root of
// multiplicity root_records::max_multiplicity of one another, and regular
// ones within root_records::pair_distance of those; one whose singular
// points all go to simple roots under relative Newton's method (large
// ill-conditioned roots) is left alone. Each path of a cluster is wound
// about t = 1 (wound_paths), on the pool in batches within its share of the
// stage's budget, each path of a batch within an equal share of what the
// budget has left (a path left over keeps its end point and class). A
// branch point near t = 1 can split the paths of one root into cycles
// whose averages lie off the root, but the sum of the points of all its
// paths is analytic about t = 1. So a cluster whose paths all close in
// whole cycles at two radii in a row, one winding, with each average
// within the largest spread of the circles from the mean of all, the means
// agreeing, and no path that does not wind at a simple root of its own, is
// one root: that mean, where it passes the refinement's test of a
// solution (black_box_solvers::residual_tolerance); where it does not (a
// cycle about two roots, split by a branch point nearer t = 1), the mean
// so taken at the smallest radius where it passes. Else each
// path has the average of the smallest two radii in a row that agree on its
// cycle and average (or, closing in one turn with none of its own, its
// average at the radius of another's that agrees, from a start point of its
// own), and paths whose averages agree (wound_paths::same_root) are one
// root when they make whole cycles (paths that each close in one turn only
// where one of them ended at an rco below 1e-3, or all short of
// convergence with none on a solution set (end_point_measures::on_a_set):
// the paths of a solution set can meet at one of its points, where the
// matrix looks regular), or
// when, all of one cycle number above 1, they fall short of whole cycles
// by as many paths as their cluster holds without an end (their winding
// failed): those complete the cycles, and the root is the mean of the
// averages.
// Two wound paths whose circles start at one point coincide (one jumped
// onto the other's path in the first tracking, and does so again from its
// start; the two may lie in two clusters, the one it jumped from and the
// one it jumped to): both are wound again two condition levels up. A path
// that closes in one turn away from where it ended took the place of a
// path that ended where it goes: the torus paths that ended there are
// wound too, in its cluster. A cluster whose paths all wind to one average
// in cycles of one number above 1 and fall short of whole cycles takes in,
// to be wound too, the singular or failed torus paths outside every
// cluster that ended within the largest spread of its circles of that
// average (a branch of a root of high multiplicity can end far out at
// t = 1); one that winds to an end of its own leaves it again. A path
// that stops on the real axis before it closes a circle, within the end
// game, diverging
// (end_point_measures::diverging, beyond divergent_reach times the largest
// end point at t = 1), had jumped onto the path of a root: it is at
// infinity and leaves its cluster. A root of agreeing averages that fails
// the refinement's test is none: its paths keep their end points. The
// first path of a root holds it at t = 1, with m the number of its paths.
// The stable road's paths are left alone.
void wind_end_points(const road_paths::roads& call, std::vector<road_paths::road_path>& paths,
                     std::size_t stable_paths, end_point_checks::end_point_check& check);

}  // namespace quellix::winding_end_games
