#pragma once
// The roots that the circles of wound paths settle (winding_end_games).
// The paths of a cluster of end points about a singular root, each wound
// about t = 1 by wound_paths, are one root where their circles close in
// whole cycles about one mean.
#include <cstddef>
#include <vector>

#include "black_box/road_paths.hpp"
#include "black_box/wound_paths.hpp"
#include "vectors/standard_complex_vectors.hpp"

namespace quellix::wound_roots {

using standard_complex_vectors::vector;
using wound_paths::wound_path;

// The paths of ends (indices) at one root; whole when they make whole
// cycles (or were joined from groups that do, or make up a cluster whose
// circles settle it as one: cluster_root), with the root when settled.
struct group {
  std::vector<std::size_t> members;
  bool whole = false;
  vector root;
  bool one_turn = false;  // every path closed in one turn
};

// The roots of the wound paths (indices into wound) of the clusters: a
// cluster whose circles at two radii in a row close in whole cycles, one
// of them winding, each average within the largest spread of the circles
// from the mean of all, the means agreeing, is one root, that mean where it
// solves p (the refinement's test of a written solution), else the mean at
// the smallest radius where it does. The paths of the other clusters, each
// with its own end (its circle at the smallest two radii in a row that
// agree), go in groups of agreeing averages; a group is one root, the mean
// of its averages, where they make whole cycles, or, all of one cycle
// number above 1, fall short of whole cycles by as many paths as their
// cluster holds without an end (those complete them), and the mean solves
// p. The settled clusters come last.
std::vector<group> roots_of(const road_paths::poly_sys& p, const std::vector<wound_path>& wound,
                            const std::vector<std::vector<std::size_t>>& clusters);

}  // namespace quellix::wound_roots
