#pragma once
// One path wound about t = 1 for the end game on clusters of end points
// (winding_end_games). The path is tracked again from its start to
// t = 1 - r for the radii r in turn and around each circle |t - 1| = r
// until it closes: back at its start within 1e-6 per coordinate, or after
// more than one turn within a hundredth of how far it moved from the last
// circle's start (near a multiple root the tracking's error outgrows 1e-6,
// and the other sheets of its cycle lie farther). The whole turns of a
// circle are the path's cycle number c, and the average of its points at
// equal angle steps over the c turns (the trapezoidal rule of the Cauchy
// integral in (t - 1)^(1/c)) its end point at t = 1. A path that fails on
// the real axis between two radii (a branch point next to the axis, where
// paths of a cycle meet) goes on along segments off it, from its last
// circle's start to 1 - i r, and winds from there. The circles run in u,
// t = 1 + r (u - 1), so that their predictors see a unit radius; their
// steps only halve, which keeps the angles on the grid of the turns and
// averages.
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <vector>

#include "black_box/road_paths.hpp"
#include "continuation/standard_homotopy.hpp"

namespace quellix::wound_paths {

using road_paths::solution;
using standard_complex_vectors::vector;

// The radii of the circles about t = 1, in the order they are tried.
inline constexpr double radii[] = {1.0E-3, 3.0E-4, 1.0E-4, 3.0E-5, 1.0E-5, 3.0E-6};
inline constexpr std::size_t radius_count = std::size(radii);
// The most turns a path makes around the circle.
inline constexpr natural max_turns = 16;
// The relative distance per coordinate within which two averages are one root.
inline constexpr double cluster_tolerance = 1.0E-6;

// Whether x and y agree within cluster_tolerance, relative to the larger
// of their moduli and 1, in every coordinate.
[[nodiscard]] bool same_root(const vector& x, const vector& y);
// Whether y lies within spread of x in every coordinate (a circle's spread
// is such a distance).
[[nodiscard]] bool within(const vector& x, const vector& y, double spread);

// What one circle gave: its whole turns, the average of its points at
// the equal angle steps, its start point, and the largest distance of a
// coordinate of that point from the average (how far the path winds about
// it).
struct circle {
  natural turns = 0;
  vector average;
  vector start;
  double spread = 0.0;
};

// A path wound about t = 1: its circle at each radius, in the order of
// radii (none where it did not close or the path did not get there), and
// its end point, end(): the circle of the smallest two radii in a row that
// agree on the cycle and the average (a branch point inside the larger one
// would change both), none where no two agree.
struct wound_path {
  std::array<std::optional<circle>, radius_count> circles;
  std::optional<std::size_t> end_radius;  // the index of the radius of end (none: no end)
  std::optional<solution> stop;           // where it stopped on the axis before closing a circle
  [[nodiscard]] const std::optional<circle>& end() const {
    static const std::optional<circle> none;
    return end_radius ? circles[*end_radius] : none;
  }
};

// The path from start on the homotopy h under the parameters cp, wound as
// above until it fails or has taken allowance steps: a circle on a curve of
// roots, or about a point where the path does not close, would run on for
// its hundred thousand iterations, far past the budget of the stage.
[[nodiscard]] wound_path wound_end_point(standard_homotopy::functions::view_type& h,
                                         const solution& start,
                                         const continuation_parameters::parameters& cp,
                                         std::uint64_t allowance);

// The wound paths (indices into wound) whose circles at the first radius
// both closed at start at one point with another's, in increasing order. A
// path that jumped onto another's in the first tracking does so again from
// its start under the same parameters, and the two wind alike; the other
// may be wound in another cluster, where the jump took the path from.
[[nodiscard]] std::vector<std::size_t> coinciding(const std::vector<wound_path>& wound);

}  // namespace quellix::wound_paths
