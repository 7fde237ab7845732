/*
 * Finds points that lie close to one another without comparing all pairs: each point gets a scalar
 * key and a window, the points are sorted by key, and the exact coordinate test runs only on
 * points whose keys fall within a window. The resulting index pairs feed the other two searches,
 * one keeping pairs well separated from a third point, the other merging chains of pairs into
 * groups. Indices always refer to the caller's vector, not to the sorted order. Nothing is kept
 * between calls.
 */
#include "black_box/nearby_points.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <utility>

#include "solutions/standard_multiple_solutions.hpp"
#include "vectors/standard_complex_norms_equals.hpp"

namespace quellix::nearby_points {

namespace {

using standard_complex_numbers::absval;

struct keyed {
  double key = 0.0;
  double window = 0.0;  // the largest key difference of a point near it
  std::size_t index = 0;
};

}  // namespace

double key(const vector& x) { return standard_multiple_solutions::weighted_key(x); }

double cross_key(const vector& x) {
  // Parts are numbered from 1 across the coordinates: the first coordinate takes weights 1 and 2,
  // the second 3 and 4, with real parts added and imaginary parts subtracted.
  double k = 0.0;
  integer part = 0;
  for (const auto& c : x) {
    k += standard_multiple_solutions::key_weight(++part) * c.re;
    k -= standard_multiple_solutions::key_weight(++part) * c.im;
  }
  return k;
}

bool near(const vector& x, const vector& y, double r) {
  for (integer i = x.first(); i <= x.last(); ++i) {
    const double size = std::max({1.0, absval(x.unchecked(i)), absval(y.unchecked(i))});
    // Written as a negated <= so that a NaN difference counts as not near.
    if (!(absval(x.unchecked(i) - y.unchecked(i)) <= r * size)) return false;
  }
  return true;
}

double distance(const vector& x, const vector& y) {
  double d = 0.0;
  for (integer i = x.first(); i <= x.last(); ++i) {
    const double size = std::max({1.0, absval(x.unchecked(i)), absval(y.unchecked(i))});
    d = std::max(d, absval(x.unchecked(i) - y.unchecked(i)) / size);
  }
  return d;
}

std::vector<std::pair<std::size_t, std::size_t>> pairs(const std::vector<const vector*>& x,
                                                       double r) {
  return pairs(x, std::vector<double>(x.size(), r));
}

std::vector<std::pair<std::size_t, std::size_t>> lone_pairs(const std::vector<const vector*>& x,
                                                            double r, double ratio) {
  const std::vector<std::pair<std::size_t, std::size_t>> close = pairs(x, r);
  // The two smallest distances of each point to the others near it.
  constexpr double none = std::numeric_limits<double>::infinity();
  std::vector<std::pair<double, double>> nearest(x.size(), {none, none});
  std::vector<double> apart;
  apart.reserve(close.size());
  for (const auto& [a, b] : close) {
    const double d = apart.emplace_back(distance(*x[a], *x[b]));
    for (const std::size_t i : {a, b}) {
      auto& [first, second] = nearest[i];
      // The second smallest must be updated while first still holds the old minimum. For distances
      // 0.3, 0.1, 0.2 the pair goes (0.3, none), (0.1, 0.3), (0.1, 0.2).
      second = std::min(second, std::max(first, d));
      first = std::min(first, d);
    }
  }
  std::vector<std::pair<std::size_t, std::size_t>> result;
  for (std::size_t k = 0; k < close.size(); ++k) {
    const auto [a, b] = close[k];
    const double d = apart[k];
    const double third = std::min(nearest[a].second, nearest[b].second);
    // Exact equality holds because nearest stores the very doubles of apart. For one-coordinate
    // points 0, 0.01 and 0.05 with r = 0.1 and ratio = 0.5, the first two stay: 0.01 < 0.5 * 0.04.
    if (d == nearest[a].first && d == nearest[b].first && third < none && d < ratio * third)
      result.emplace_back(a, b);
  }
  return result;
}

std::vector<std::pair<std::size_t, std::size_t>> pairs(const std::vector<const vector*>& x,
                                                       const std::vector<double>& r,
                                                       radius_of_pair within) {
  std::vector<keyed> order;
  order.reserve(x.size());
  for (std::size_t i = 0; i < x.size(); ++i) {
    // A NaN key would also break the strict ordering that the sort requires.
    if (!standard_complex_norms_equals::is_finite(*x[i])) continue;
    keyed k{key(*x[i]), 0.0, i};
    double size = 0.0;
    for (const auto& c : *x[i]) size += std::max(1.0, absval(c));
    // Nearness bounds max(1, |x|, |y|) by max(1, |x|) / (1 - r), hence the divisor, which needs r
    // below 1. With one coordinate of size 3 and r = 0.1 the window is 0.3 / 0.9, about 0.333.
    k.window = r[i] * size / (1.0 - r[i]);
    order.push_back(k);
  }
  std::sort(order.begin(), order.end(), [](const keyed& a, const keyed& b) {
    return a.key < b.key || (a.key == b.key && a.index < b.index);
  });
  // Within the smaller radius, a pair lies within the window of the point
  // first in key order; within the larger, within the window of the point
  // of the larger radius, on either side of it.
  const bool larger = within == radius_of_pair::larger;
  std::vector<std::pair<std::size_t, std::size_t>> result;
  const auto test = [&](std::size_t a, std::size_t b) {
    const std::size_t i = order[a].index, j = order[b].index;
    if (near(*x[i], *x[j], larger ? std::max(r[i], r[j]) : std::min(r[i], r[j])))
      result.emplace_back(std::min(i, j), std::max(i, j));
  };
  for (std::size_t a = 0; a < order.size(); ++a) {
    for (std::size_t b = a + 1; b < order.size() && order[b].key - order[a].key <= order[a].window;
         ++b)
      test(a, b);
    // The forward scan from a point of small radius can stop before a neighbour of large radius,
    // so that neighbour also looks back. A pair inside both windows is then found twice, and the
    // unique below drops the repeat.
    if (larger)
      for (std::size_t b = a; b-- > 0 && order[a].key - order[b].key <= order[a].window;)
        test(b, a);
  }
  std::sort(result.begin(), result.end());
  result.erase(std::unique(result.begin(), result.end()), result.end());
  return result;
}

std::vector<std::vector<std::size_t>> groups(const std::vector<const vector*>& x, double r) {
  return groups(x.size(), pairs(x, r));
}

std::vector<std::vector<std::size_t>> groups(
    std::size_t count, const std::vector<std::pair<std::size_t, std::size_t>>& pairs) {
  std::vector<std::size_t> root(count);
  std::iota(root.begin(), root.end(), std::size_t{0});
  // Follows the links to the representative, halving the path on the way so that later searches
  // are shorter.
  const auto find = [&](std::size_t i) {
    while (root[i] != i) i = root[i] = root[root[i]];
    return i;
  };
  for (const auto& [a, b] : pairs) {
    const std::size_t ra = find(a), rb = find(b);
    // The smaller index becomes the representative, so it is the least item of its group; the
    // collection below relies on this to put it first.
    if (ra != rb) root[std::max(ra, rb)] = std::min(ra, rb);
  }
  std::vector<std::vector<std::size_t>> result;
  // The value count, which is no valid group number, means that no group is open yet for that
  // representative.
  std::vector<std::size_t> group_of(count, count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t g = find(i);
    // Representatives are skipped, so an item in no pair yields no group. With count 5 and pairs
    // (1, 2), (2, 4) the only group is 1, 2, 4.
    if (g == i) continue;
    if (group_of[g] == count) {
      group_of[g] = result.size();
      result.push_back({g});
    }
    result[group_of[g]].push_back(i);
  }
  return result;
}

}  // namespace quellix::nearby_points
