// The pairs of the index of nearby points are those of the walk over all
// pairs, with one radius for all, and with a radius per point under either
// rule: within the smaller of the two radii, or within the larger.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <random>
#include <utility>
#include <vector>

#include "black_box/nearby_points.hpp"
#include "black_box_test_helpers.hpp"

namespace test_nearby_points {

using namespace black_box_test;
namespace np = quellix::nearby_points;
using point = quellix::standard_complex_vectors::vector;
using pair_list = std::vector<std::pair<std::size_t, std::size_t>>;

// Clusters of points about a few centres, at distances from 1e-4 to 1e-1
// of their size, some centres large (1e4), in three unknowns.
std::vector<point> clustered_points(unsigned seed) {
  std::mt19937 draw(seed);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::uniform_int_distribution<int> decade(-4, -1);
  std::vector<point> x;
  for (int c = 0; c < 6; ++c) {
    const double scale = c % 3 == 0 ? 1.0e4 : 1.0;
    std::vector<cplx> centre;
    for (int i = 0; i < 3; ++i) centre.emplace_back(scale * unit(draw), scale * unit(draw));
    for (int k = 0; k < 12; ++k) {
      const double by = std::pow(10.0, decade(draw)) * scale;
      std::vector<cplx> p;
      for (const cplx& z : centre) p.push_back(z + cplx(by * unit(draw), by * unit(draw)));
      x.push_back(start_point(p).v);
    }
  }
  return x;
}

// The pairs of the walk over all pairs.
pair_list all_pairs(const std::vector<const point*>& x, const std::vector<double>& r,
                    np::radius_of_pair within) {
  pair_list result;
  for (std::size_t a = 0; a < x.size(); ++a)
    for (std::size_t b = a + 1; b < x.size(); ++b) {
      const double radius =
          within == np::radius_of_pair::larger ? std::max(r[a], r[b]) : std::min(r[a], r[b]);
      if (np::near(*x[a], *x[b], radius)) result.emplace_back(a, b);
    }
  return result;
}

TEST(nearby_points, pairs_of_the_index_are_those_of_all_pairs) {
  for (const unsigned seed : {1u, 2u, 3u}) {
    const std::vector<point> points = clustered_points(seed);
    std::vector<const point*> x;
    for (const point& p : points) x.push_back(&p);
    std::mt19937 draw(seed + 10);
    std::uniform_int_distribution<int> decade(-4, -1);
    std::vector<double> radii;
    for (std::size_t i = 0; i < x.size(); ++i) radii.push_back(std::pow(10.0, decade(draw)));
    for (const np::radius_of_pair within :
         {np::radius_of_pair::smaller, np::radius_of_pair::larger}) {
      const pair_list expected = all_pairs(x, radii, within);
      EXPECT_EQ(np::pairs(x, radii, within), expected)
          << "seed " << seed << (within == np::radius_of_pair::larger ? ", larger" : ", smaller");
      if (within == np::radius_of_pair::larger) {
        EXPECT_GT(expected.size(), all_pairs(x, radii, np::radius_of_pair::smaller).size())
            << "seed " << seed << ": the fixture tells the rules apart";
      }
    }
    const std::vector<double> one(x.size(), 1.0e-2);
    EXPECT_EQ(np::pairs(x, 1.0e-2), all_pairs(x, one, np::radius_of_pair::smaller))
        << "seed " << seed << ", one radius";
  }
}

// Both keys of two points differ by at most the sum over the coordinates
// of the magnitudes of their differences, so that no sweep on either key
// passes over a pair within a distance; the two keys are not one.
TEST(nearby_points, keys_differ_by_at_most_the_distance) {
  const std::vector<point> x = clustered_points(4);
  bool apart = false;
  for (std::size_t a = 0; a < x.size(); ++a)
    for (std::size_t b = a + 1; b < x.size(); ++b) {
      double d = 0.0;
      for (integer i = x[a].first(); i <= x[a].last(); ++i)
        d += quellix::standard_complex_numbers::absval(x[a](i) - x[b](i));
      const double by_key = std::fabs(np::key(x[a]) - np::key(x[b]));
      const double by_cross = std::fabs(np::cross_key(x[a]) - np::cross_key(x[b]));
      EXPECT_LE(by_key, d + 1.0e-9) << a << ", " << b;  // the rounding of parts of 1e4
      EXPECT_LE(by_cross, d + 1.0e-9) << a << ", " << b;
      apart = apart || std::fabs(by_key - by_cross) > 0.1 * d;
    }
  EXPECT_TRUE(apart);
}

// A pair is lone when its points lie a ratio nearer each other than to any
// third near either: the end points of two paths on one branch among the
// branches of a multiple root.
TEST(nearby_points, lone_pairs_lie_far_nearer_each_other_than_any_third) {
  struct lone_case {
    const char* what;
    std::vector<std::vector<cplx>> points;
    pair_list lone;
  };
  const std::vector<lone_case> cases = {
      {"two on one branch beside a third",
       {{1.0, 2.0}, {1.0 + 1.0E-6, 2.0}, {1.0 + 1.0E-6 + 5.0E-10, 2.0}},
       {{1, 2}}},
      {"a pair with no third near it", {{1.0, 2.0}, {1.0 + 5.0E-10, 2.0}, {5.0, 2.0}}, {}},
      {"three alike apart", {{1.0, 2.0}, {1.0 + 1.0E-6, 2.0}, {1.0, 2.0 + 1.0E-6}}, {}},
      {"a pair nearer, but not a thousandth as near",
       {{1.0, 2.0}, {1.0 + 1.0E-6, 2.0}, {1.0 + 1.0E-6 + 1.0E-8, 2.0}},
       {}},
      {"a large pair, relative to its size",
       {{1.0E6, 2.0}, {1.0E6 + 1.0, 2.0}, {1.0E6 + 1.0 + 5.0E-4, 2.0}},
       {{1, 2}}},
  };
  for (const lone_case& c : cases) {
    std::vector<point> x;
    for (const std::vector<cplx>& p : c.points) x.push_back(start_point(p).v);
    std::vector<const point*> at;
    for (const point& p : x) at.push_back(&p);
    EXPECT_EQ(np::lone_pairs(at, 1.0E-4, 1.0E-3), c.lone) << c.what;
  }
}

}  // namespace test_nearby_points
