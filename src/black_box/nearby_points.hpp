#pragma once
// End points that lie close to one another relative to their size, found
// through an index instead of by comparing all pairs. Two points x and y
// are near within r when |x(i) - y(i)| <= r max(1, |x(i)|, |y(i)|) in every
// coordinate (magnitudes |re| + |im|). The points are sorted by one key,
// the weighted sum of their parts of the solution index
// (standard_multiple_solutions::weighted_key, weights in [1/2, 1)); the keys of two points near
// within r differ by at most r S / (1 - r), S the sum over the coordinates of max(1, |x(i)|), so
// each point is compared only with those whose keys lie that close. Points
// with a part that is not finite are near no point.
#include <cstddef>
#include <utility>
#include <vector>

#include "vectors/standard_complex_vectors.hpp"

namespace quellix::nearby_points {

using standard_complex_vectors::vector;

// The sort key of x: the sum of its parts with the fixed weights. The keys
// of x and y differ by at most the sum over the coordinates of
// |x(i) - y(i)|.
[[nodiscard]] double key(const vector& x);
// A second key: the sum of the parts with the weights of key shifted by one
// part, of alternate signs. The same bound holds on the difference of two
// such keys; of the points whose keys lie close, few have both close.
[[nodiscard]] double cross_key(const vector& x);

// Whether x and y (of one range) are near within r.
[[nodiscard]] bool near(const vector& x, const vector& y, double r);
// The least r within which x and y are near.
[[nodiscard]] double distance(const vector& x, const vector& y);

// Every pair a < b of the points (indices into x, all of one range) that
// are near within r, r below 1, in increasing order of a, then b.
[[nodiscard]] std::vector<std::pair<std::size_t, std::size_t>> pairs(
    const std::vector<const vector*>& x, double r);
// Which radius of its two points a pair is near within.
enum class radius_of_pair { smaller, larger };
// The same with a radius per point, r[i] below 1 for x[i]: a pair is near
// within the smaller radius of its two points, or the larger.
[[nodiscard]] std::vector<std::pair<std::size_t, std::size_t>> pairs(
    const std::vector<const vector*>& x, const std::vector<double>& r,
    radius_of_pair within = radius_of_pair::smaller);

// The pairs near within r whose two points lie nearer each other than
// ratio times their distance to any third point near either within r (a
// third there must be): in increasing order of a, then b.
[[nodiscard]] std::vector<std::pair<std::size_t, std::size_t>> lone_pairs(
    const std::vector<const vector*>& x, double r, double ratio);

// The items 0..count-1 in groups closed under chains of the pairs (a, b),
// each group of two or more items, in increasing order inside and by their
// first item.
[[nodiscard]] std::vector<std::vector<std::size_t>> groups(
    std::size_t count, const std::vector<std::pair<std::size_t, std::size_t>>& pairs);
// The points in groups closed under chains of near pairs.
[[nodiscard]] std::vector<std::vector<std::size_t>> groups(const std::vector<const vector*>& x,
                                                           double r);

}  // namespace quellix::nearby_points
