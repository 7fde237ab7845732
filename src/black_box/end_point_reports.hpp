#pragma once
// The lines the stage after the first tracking writes about paths: lists
// of paths by road and index, the clusters and failed paths of a round,
// the budget spent, the summary of the end points after the check.
#include <cstddef>
#include <vector>

#include "black_box/road_paths.hpp"
#include "numbers/text_files.hpp"

namespace quellix::end_point_reports {

using text_files::file_type;

// x with no padding.
void put_natural(file_type& file, std::size_t x);
// The paths of g (indices into the paths of both roads, the first
// stable_paths on the stable road), each as " stable " or " torus " with
// its index in its list, and the end of the line.
void write_paths(file_type& file, const std::vector<std::size_t>& g, std::size_t stable_paths);
// The clusters, each on its line as "cluster " c " :" and its paths, then
// "failed :" and the first path of each failure on one line when there
// are any.
void write_groups(file_type& file, const std::vector<std::vector<std::size_t>>& clusters,
                  const std::vector<std::vector<std::size_t>>& failures, std::size_t stable_paths);
// The line of the report that says the budget was spent.
void write_budget_spent(file_type& file);
// The summary of the end points of paths after the check, as the list
// continuation writes it for a list: the points still in clusters counted
// apart.
void write_check_summary(file_type& file, const std::vector<road_paths::road_path>& paths,
                         const std::vector<std::vector<std::size_t>>& clusters);

}  // namespace quellix::end_point_reports
