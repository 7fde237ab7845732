#pragma once
// The failed torus paths of the black-box continuation continued on an
// affine chart of projective space (affine_chart_paths). There a path that
// passes near infinity stays bounded: each goes on from where it stopped,
// at once on the pool, under the current parameters (on the start
// system's product form made homogeneous, where the call has one: the
// expanded start system on a chart has every monomial of its products); a
// path that fails there goes on once more on a chart of its own, centred
// at its point.
#include <cstddef>
#include <vector>

#include "black_box/road_paths.hpp"
#include "black_box/simple_root_copies.hpp"

namespace quellix::chart_continuations {

// The torus paths among failures (indices into paths, the first stable_paths
// on the stable road) continued as above. The verdict of each path:
//  - finite: its end point back in affine coordinates, kept only where
//    relative Newton's method brings it to a simple root of p
//    (simple_root_copies), whose point and rco it takes;
//  - at infinity: past the threshold, or its size growing as a negative
//    power of 1 - t, only for a path that stopped within the end game's
//    distance of t = 1 (end_point_checks::in_end_game; one that stopped
//    farther away may have passed near infinity there and been drawn onto
//    a solution at infinity of the chart's homotopy: it fails); from a
//    point off its path (its last correction and residual above the path
//    part's tolerances) only where the path tracked on the chart from its
//    start finds infinity again; from that track, where the path stopped
//    on its path, only where it passes near there;
//  - failed: the path keeps its end point and class; one that stopped
//    beyond the end game's distance is marked road_path::diverges_on_chart
//    where it is diverging (the track from its start, at infinity, or on
//    points whose size is not known: affine_chart_paths::verdict::
//    diverging), for the rounds to track it again and the verdicts after
//    them to take it to infinity where they leave it failed.
// A path that stopped at a point that is not finite is tracked on the chart
// from its start. A path whose continuation raises stays failed. With a
// file, the verdicts under "FAILED PATHS CONTINUED ON AN AFFINE CHART :"
// on the lines "at infinity :", "converged :" and "failed :". With
// from_starts, each tracked on the chart from its start instead, in legs as
// above from t = 0, in smaller steps from t = 1 - 5e-3 on: only a simple
// root that such a track finds is taken, and not one where a path not
// tracked again there ended (one of the two jumped, now or before); a
// verdict at infinity leaves the path as it was (with the file, under "PATHS AT ONE ROOT TRACKED
// AGAIN ON AN AFFINE CHART :").
void continue_on_charts(const road_paths::roads& call, std::vector<road_paths::road_path>& paths,
                        const std::vector<std::size_t>& failures, std::size_t stable_paths,
                        bool from_starts = false);

// The paths which continued so (from_starts as above), in batches within
// the budget of call (road_paths::in_batches); whether every batch
// ran.
bool in_batches_on_charts(const road_paths::roads& call, std::vector<road_paths::road_path>& paths,
                          const std::vector<std::size_t>& which, std::size_t stable_paths,
                          bool from_starts = false);

using groups = std::vector<std::vector<std::size_t>>;

// failures (groups of one failed path each) without those whose torus
// paths stopped within close_stops, relative to their size, of where
// another failed torus path stopped: near infinity the paths of a bundle
// that goes to one point there lie close together, and a path to a finite
// root that passes near them may jump onto one of them and be taken on to
// infinity with it. Before the rounds, those stay failed for the rounds to
// track them again from their starts.
inline constexpr double close_stops = 1.0E-2;
void leave_out_close_stops(const std::vector<road_paths::road_path>& paths, groups& failures);

// The clusters of torus paths at a simple root of p (under relative
// Newton's method), taken out of clusters: one path at most ends there,
// so the others jumped onto it. Near a large root the chart's last points
// are ill-conditioned (corrections of 0.1 at an rco of 1e-13), and paths
// that stopped there and went on along the chart often end at one root;
// tracked again from their starts in the user's coordinates they stop
// there again.
groups take_jumps(const std::vector<road_paths::road_path>& paths, groups& clusters,
                  simple_root_copies::simple_roots& roots);

// The paths of the clusters jumps tracked on the chart from their starts
// (continue_on_charts with from_starts, under the current parameters, in
// batches within the budget of call); whether every batch ran.
bool jumps_from_starts(const road_paths::roads& call, std::vector<road_paths::road_path>& paths,
                       const groups& jumps, std::size_t stable_paths);

}  // namespace quellix::chart_continuations
