#pragma once
// The last round of the end-point check of the black-box continuation,
// in coordinates scaled to each path. The paths that the rounds left
// failed, or at a root that another path reached, or at a point that
// refines to no root, or (a few) at infinity, are tracked once more from
// their start solutions in coordinates of their own. Where the roots are large (coordinates of 1e6)
// and the Jacobian there has a condition of 1e11, the tracker near t = 1 is at its limit in the
// user's coordinates: its tolerances are absolute, the columns of the Jacobian differ by the sizes
// of the coordinates, and a path gives up or jumps onto another. The round tracks the same homotopy
// (p, q, gamma and the power of t of the roads) in the unknowns y = x / d, d the power of two
// nearest to the magnitude of each coordinate of the path's end point (1 below 1), each equation
// times the power of two that brings its largest coefficient in p near 1: the paths are those of
// the roads, scaled, and the scaling is exact. A path whose end point there is finite but refines
// to no root is tracked once more in the coordinates of that end point.
//
// A new end point replaces that of its path only when it is finite (below
// the threshold at infinity), at the target, and the refinement given by
// the caller (on the system as it is) takes it to a root, and, for a path
// at infinity, when it lies apart from the end points of the other paths;
// its class is the tracker's, a failure taken as regular or singular by the
// inverse condition of the end game. Otherwise the path keeps its end point
// and class. A path at a root that no other path reached keeps it. Where a
// new end point lies at the end point of another path (within
// copy_candidates of its size), that path may be the one that jumped: near
// a large ill-conditioned root, the path of one of two paths at one root,
// scaled to it, ends at the root of a third, whose own path, scaled to its
// end point, ends at the root no path reached. So that path is tracked
// again too; where its new end point is a root no path reached, it takes it
// and the first path takes its old root; else a path at a root keeps it, so
// the round loses no root. The round is bounded: only torus paths (the
// stable road's start solutions lie on coordinate planes, tracked on
// systems of their own) of end points below the threshold at infinity, at
// most most_paths, and at most most_paths others whose end points new
// ones reached.
// It runs under the tuning of the condition level above the current one
// (end_point_checks::tune_round) without re-runs; the paths it leaves at
// the end point of another path go through it once more under the current
// level: near such a root, a path that jumps under one tuning may keep to
// its own under another. As jobs on the pool; it draws no random number.
#include <cstddef>
#include <vector>

#include "black_box/end_point_checks.hpp"
#include "black_box/simple_root_copies.hpp"

namespace quellix::rescaled_rounds {

// The most paths one round tracks, and the most tracks of one path.
inline constexpr std::size_t most_paths = 32;
inline constexpr natural attempts = 2;
// The distance, relative to its size, within which a new end point of a
// path at infinity lies too close to another end point to be kept.
inline constexpr double copy_candidates = 1.0E-2;

// The paths of which (indices into paths) tracked again as above, their
// end points refined by refine; returns the paths whose end points were
// replaced.
natural track_again(const end_point_checks::roads& call,
                    std::vector<end_point_checks::road_path>& paths,
                    const std::vector<std::size_t>& which,
                    const simple_root_copies::refinement& refine);

}  // namespace quellix::rescaled_rounds
