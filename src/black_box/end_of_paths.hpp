#pragma once
// The stage of the black-box continuation after the first tracking of
// both roads. In bounded time it gives every path one verdict (a regular
// root, a singular root with its cluster, at infinity, failed) and every
// root one record. Its steps, in order:
//  1. contain: every job of a path below (a re-run, a continuation on a
//     chart, a circle) runs contained (road_paths::jobs_in_order,
//     the trackers' contained errors): what one path raises is its failure;
//  2. classify and re-track (end_point_checks::check_end_points): failed
//     paths, coincident end points and copies of one simple root are
//     tracked again (chart_continuations, rounds, rescaled_rounds) within
//     3/4 of the budget (3/4 of the first tracking's steps); at infinity only
//     within the end game's distance of t = 1 (within 1e-2 of it for a path
//     that blew up half-way);
//  3. settle clusters (winding_end_games): the paths of clusters of end
//     points about a singular root wound about t = 1, within what step 2
//     left of the budget, at least a quarter;
//  4. account: the failed paths that diverged on a chart at infinity
//     (end_point_verdicts::judge_charted_stops), the paths at infinity
//     counted, the other end points refined,
//     their records at one singular root joined into one whose multiplicity
//     is its number of paths (root_records), copies of simple roots taken
//     out as paths whose roots may be missing, the rest failed;
//  5. write: the reports of the steps as they run; the solver writes the
//     account (black_box_solvers::write_path_counts).
#include <cstddef>
#include <vector>

#include "black_box/end_point_checks.hpp"

namespace quellix::end_of_paths {

// The stage above on the paths of both roads (the first stable_paths on
// the stable road, whose end points are in sols0, the others in sols);
// sols0 and sols become their refined roots.
void settle(const road_paths::roads& call, std::vector<road_paths::road_path>& paths,
            std::size_t stable_paths, road_paths::solution_list& sols0,
            road_paths::solution_list& sols, end_point_checks::end_point_check& check);

}  // namespace quellix::end_of_paths
