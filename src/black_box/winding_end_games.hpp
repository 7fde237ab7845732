#pragma once
// The winding-number end game of the torus paths of the black-box
// continuation, after the check of their end points. Paths that go to a
// root of high multiplicity often stop short of t = 1 (the step control
// gives up where the Jacobian gets singular), or end apart, one of them
// at a regular-looking point, or end at t = 1 each alone at a singular
// point of the blur about the root. When at least one torus path failed
// at a finite end point (or stopped short of t = 1 at one), or ended at a
// regular point close by the singular end point of another torus path
// (pair_distance), or ended at a singular point with crowd - 1 others in
// the blur of a root of multiplicity max_multiplicity about it, each such
// path and each torus path that ended at a singular point is tracked
// again from its start solution to t = 1 - r for the radii r in turn,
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
// its class. Nothing runs, and nothing changes, when no torus path is
// such a path; the paths of the stable road are left alone.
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
// The relative distance per coordinate within which a regular end point
// lies by a singular one (two paths of a multiple root, one end point
// taken for a simple root).
inline constexpr double pair_distance = 1.0E-4;
// The singular end points, at least crowd of them, within the blur of a
// root of multiplicity max_multiplicity of one another, that are wound as
// the paths of one root of multiplicity crowd or more.
inline constexpr natural crowd = 5;
inline constexpr std::size_t max_multiplicity = 8;

// The end game above on paths, of which the first stable_paths are those of
// the stable road; the failed paths it puts at a root are taken off
// check.failed. Returns the number of paths it marked dropped: each is one
// more path at the root of the first of its group.
natural wind_end_points(const end_point_checks::roads& call,
                        std::vector<end_point_checks::road_path>& paths, std::size_t stable_paths,
                        end_point_checks::end_point_check& check);

// After the refinement of the end points sols: a point the refiners took
// for a simple root (m = 1, at t = 1) that lies within pair_distance of a
// singular root at t = 1 (rco below tolsing, m = 0 or more than 1) is one
// more path at that root: the singular root counts it in its multiplicity
// (2 for one found alone), and the point is taken out of sols. The end
// game can leave the two paths of a double root at a regular-looking point
// each, and the deflation takes one to the root while Newton's method
// holds the other a little off it, beyond the refiners' clusters. Returns
// the number of points taken out.
natural join_regular_to_singular(end_point_checks::solution_list& sols);

// After the refinement of the end points sols: crowd or more points at
// t = 1 that the refiners found alone at singular points (m = 0, rco
// below tolsing), within the blur of a root of multiplicity
// max_multiplicity of the first of them, are the paths of one root (as a
// road that winds no paths leaves them): the point nearest their mean
// stays, with its own diagnostics, m the number of them, and the others
// are taken out of sols. Returns the number of points taken out.
natural join_singular_crowds(end_point_checks::solution_list& sols);

}  // namespace quellix::winding_end_games
