#pragma once
// The winding-number end game of the torus paths of the black-box
// continuation, after the check of their end points. It runs on the
// clusters of end points about a singular root only (clustered_paths in
// the source: end
// points at singular points, or failed at finite ones, within the blur of
// a root of multiplicity root_records::max_multiplicity of one another, and
// regular ones within root_records::pair_distance of those). Paths that go
// to a root of high multiplicity often stop short of t = 1 (the step
// control gives up where the Jacobian gets singular), or end apart, one of
// them at a regular-looking point. Each path of a cluster is tracked again
// from its start solution to t = 1 - r for the radii r in turn, on the
// pool in batches within its share of the stage's budget (a path left
// over keeps its end point and its class),
// and around the circle |t - 1| = r until it closes: the whole turns are
// its cycle number c, and the average of the points at equal angle steps
// over the c turns (the trapezoidal rule of the Cauchy integral in the
// local parameter (t - 1)^(1/c)) is its end point at t = 1. A branch
// point of the homotopy inside a circle changes both, so the end point
// taken is that of the smallest two radii in a row that agree on the
// cycle and the average. Paths whose end points agree (every coordinate
// within cluster_tolerance, relative to its size) end at one root when
// they make whole cycles (c of them of cycle c, or, where circles close
// early on a sheet of their own cycle, cycles that divide the largest, in
// a multiple of it). Two such groups of singular paths, one winding, are
// one root when one average lies within the distance the winding paths
// keep from theirs (a path that meets the root only as t gets to 1 pulls
// the average of the others' circles off it). The first path of a root
// keeps the mean of the averages of its paths as its end point, at t = 1,
// with its multiplicity field the number of its paths (when more than
// one); the others are marked dropped, so the refiner sees the root
// once. A path whose circles give no end point keeps its end point and
// its class. Nothing runs, and nothing changes, without such a cluster;
// the paths of the stable road are left alone.
// The circles run in the parameter u of t = 1 + r (u - 1), so that their
// predictors see a unit radius; their steps only halve, which keeps the
// angles on the grid at which the turns and the averages are taken.
#include <cstddef>
#include <vector>

#include "black_box/end_point_checks.hpp"

namespace quellix::winding_end_games {

// The radii of the circles about t = 1, in the order they are tried.
inline constexpr double radii[] = {1.0E-3, 3.0E-4, 1.0E-4, 3.0E-5, 1.0E-5, 3.0E-6};
// The most turns a path makes around the circle.
inline constexpr natural max_turns = 16;
// The relative distance per coordinate within which two averages are one root.
inline constexpr double cluster_tolerance = 1.0E-6;
// The end game above on paths, of which the first stable_paths are those of
// the stable road; the failed paths it puts at a root are taken off
// check.failed. The first path of a root stands for the paths of its
// group (road_path::paths), the others are marked dropped.
void wind_end_points(const end_point_checks::roads& call,
                     std::vector<end_point_checks::road_path>& paths, std::size_t stable_paths,
                     end_point_checks::end_point_check& check);

}  // namespace quellix::winding_end_games
