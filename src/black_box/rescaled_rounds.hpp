#pragma once
// The last round of the re-track step of the black-box continuation
// (end_point_checks), in coordinates scaled to each path. Near large roots
// (coordinates of 1e6, a Jacobian of condition 1e11) the tracker's absolute
// tolerances in the user's coordinates are at their limit, and a path gives
// up or jumps onto another. The round tracks the paths it is given (failed,
// at a root another path reached, at a point that refines to no root, or a
// few at infinity) once more from their starts, on the same homotopy in the
// unknowns y = x / d, d the powers of two nearest the magnitudes of the
// path's end point, each equation times the power of two that brings its
// largest coefficient near 1: the scaling is exact. A path whose new end
// point is finite but refines to no root goes once more in the coordinates
// of that point.
#include <cstddef>
#include <vector>

#include "black_box/road_paths.hpp"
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
// A new end point replaces the old only when it is finite, at the target
// and refined to a root (the caller's refinement), and, for a path at
// infinity, apart from the other paths' end points. A path at a root no
// other path reached keeps it. Where a new end point lands on another
// path's, that path is tracked again too, and takes a root no path reached
// where it finds one; else a path at a root keeps it, so the round loses no
// root. At most most_paths torus paths, and most_paths of those whose end
// points new ones reached, under the tuning of the next condition level;
// those left at another path's end point once more under the current one.
// Jobs on the pool; no random number is drawn.
natural track_again(const road_paths::roads& call, std::vector<road_paths::road_path>& paths,
                    const std::vector<std::size_t>& which,
                    const simple_root_copies::refinement& refine);

// The failed torus paths of stops (indices into paths, increasing; the
// first stable_paths on the stable road) that stopped at a finite point,
// taken on from there to the target in the unknowns scaled to that point,
// as above. Near a root with coordinates of 1e6 the tracker in the user's
// coordinates stops a few millionths short of t = 1, where its absolute
// tolerances lie below the rounding of the coordinates, while the path
// still moves by its own size before the target: in scaled unknowns the
// tolerances are relative and it goes on, in halving legs
// (road_paths::in_halving_legs). A path takes its new end point only where
// relative Newton's method brings it to a simple root of p
// (simple_root_copies) within copy_candidates of its size (a diverging path
// ends far from any root), whose point and rco it takes; the others keep
// their end points and classes. Jobs on the pool, in batches within the
// budget of call; with the file, under "FAILED PATHS CONTINUED IN SCALED
// UNKNOWNS :" the lines "converged :" (the paths now at a simple root) and
// "failed :". Whether every batch ran.
bool continue_from_stops(const road_paths::roads& call, std::vector<road_paths::road_path>& paths,
                         const std::vector<std::size_t>& stops, std::size_t stable_paths);

}  // namespace quellix::rescaled_rounds
