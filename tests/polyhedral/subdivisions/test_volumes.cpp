/*
 * Checks volumes and mixed volumes of lattice points in three forms: computed plainly, computed
 * while a tree of facet normals is built, and computed again along that tree. A tree therefore has
 * to be built before it is used, with the same points, and it is cleared after each case. Volumes
 * are in units of the unit simplex, so the unit square has 2 and the unit cube 6. Fixed tables
 * cover small and degenerate input. Random supports are compared with plane areas worked out here
 * and with the mixed subdivisions of the library.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "../../common/seeded_random.hpp"
#include "../polyhedral_test_helpers.hpp"
#include "../tree_test_helpers.hpp"
#include "numbers/errors.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polyhedral/polytopes/trees_of_vectors.hpp"
#include "polyhedral/subdivisions/mixed_volume_computation.hpp"
#include "polyhedral/subdivisions/volumes.hpp"

namespace test_volumes {

using namespace quellix_test;
namespace vol = quellix::volumes;
namespace tv = quellix::trees_of_vectors;
namespace tl = quellix::trees_of_vectors::link_to_vector_trees;
namespace lv = quellix::lists_of_integer_vectors;
using quellix::test_support::seeded_random;
using tree = tv::tree_of_vectors;
using arrays = vol::array_of_lists;

const std::vector<point> unit_triangle = {{0, 0}, {1, 0}, {0, 1}};
const std::vector<point> unit_square = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};

// The expected value is n! times the Euclidean volume: the hexagon below has area 3 and is listed
// with 6. Points that do not span n-space give 0.
struct volume_case {
  const char* name;
  integer n;
  std::vector<point> points;
  integer expected;
};

TEST(Volumes, VolumesOfSmallPolytopes) {
  const std::vector<volume_case> cases = {
      {"segment in 1-space", 1, {{0}, {3}, {1}}, 3},
      {"unit triangle", 2, unit_triangle, 1},
      {"unit square", 2, unit_square, 2},
      {"triangle away from the origin", 2, {{1, 1}, {2, 1}, {1, 2}}, 1},
      {"points on a line", 2, {{0, 0}, {1, 0}, {2, 0}}, 0},
      {"n points in n-space", 2, {{0, 0}, {5, 7}}, 0},
      {"hexagon with an inner point",
       2,
       {{1, 1}, {0, 0}, {1, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 1}},
       6},
      {"unit cube",
       3,
       {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}},
       6},
      {"cube shifted",
       3,
       {{2, 2, 2}, {3, 2, 2}, {2, 3, 2}, {2, 2, 3}, {3, 3, 2}, {3, 2, 3}, {2, 3, 3}, {3, 3, 3}},
       6},
      {"simplex of volume 4", 3, {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0, 0, 1}}, 4},
      {"coplanar points in 3-space", 3, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, 0},
  };
  for (const volume_case& c : cases) {
    SCOPED_TRACE(c.name);
    const ilist l = list_of(c.points);
    EXPECT_EQ(vol::volume(c.n, l), c.expected);
    // Starts empty for each case, since the tree records the facets of one polytope only.
    tree t;
    EXPECT_EQ(vol::tree_building_volume(c.n, l, t), c.expected);
    EXPECT_EQ(vol::volume(c.n, l, t), c.expected);  // along the tree built
    EXPECT_EQ(points_of(l), c.points);              // the argument is unchanged
    tv::clear(t);
  }
}

TEST(Volumes, TheSquareBuildsItsTwoFacets) {
  const ilist square = list_of(unit_square);
  tree t;
  EXPECT_EQ(vol::tree_building_volume(2, square, t), 2);
  // Two of the four edges pass through the apex, so their pyramids have height 0 and get no node.
  // Each of the other two adds 1. An edge has no facets worth recording, hence the null subtrees.
  EXPECT_EQ(shape(t), "([0,1] [1,0])");
  EXPECT_EQ(tl::head_of(t).ltv, nullptr);
  EXPECT_EQ(tl::head_of(tl::tail_of(t)).ltv, nullptr);
  // Along one facet alone the sum is that facet's pyramid.
  tree one;
  tl::construct(tv::node{std::make_shared<ivector>(vec({1, 0})), nullptr}, one);
  // The sum runs over the nodes present and does not notice a facet that is absent, so a tree is
  // good only for the points it was built from.
  EXPECT_EQ(vol::volume(2, square, one), 1);
  EXPECT_EQ(vol::volume(2, square, tree()), 2);  // an empty tree: the plain form
  tv::clear(t);
  tv::clear(one);
}

TEST(Volumes, TheCubeBuildsSubtreesOfItsSquareFacets) {
  const ilist cube = list_of(
      {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}});
  tree t;
  EXPECT_EQ(vol::tree_building_volume(3, cube, t), 6);
  // The apex is the origin, so the three facets through it add nothing.
  EXPECT_EQ(tl::length_of(t), 3u);
  for (const tv::node& nd : items(t)) {
    ASSERT_NE(nd.ltv, nullptr) << shape(t);
    // Each facet is a unit square with two contributing edges of its own. It has volume 2 and lies
    // at height 1 from the apex, so the three facets give 3 * 2 = 6.
    EXPECT_EQ(tl::length_of(*nd.ltv), 2u) << shape(t);
  }
  EXPECT_EQ(vol::volume(3, cube, t), 6);
  tv::clear(t);
}

TEST(Volumes, ExactWhereThirtyTwoBitEliminationOverflows) {
  const ilist l = list_of({{0, 0, 0, 0, 0, 0},
                           {1, 8, 4, 0, 9, 2},
                           {4, 1, 1, 5, 5, 2},
                           {0, 3, 9, 7, 6, 8},
                           {3, 0, 2, 1, 0, 0},
                           {3, 9, 6, 7, 0, 4},
                           {3, 3, 3, 9, 4, 5}});
  // One of the seven points is the origin, so the volume is the absolute value of the determinant
  // of the other six. The result is small even where steps of an elimination are not.
  EXPECT_EQ(vol::volume(6, l), 7);
  // The volume would be 65536 * 65536 = 2^32, which has to raise instead of wrapping around to 0.
  EXPECT_THROW(vol::volume(2, list_of({{0, 0}, {65536, 0}, {0, 65536}})),
               quellix::constraint_error);
  // 46340 is the largest side whose square, 2147395600, still fits in 32 signed bits.
  EXPECT_EQ(vol::volume(2, list_of({{0, 0}, {46340, 0}, {0, 46340}})), 46340 * 46340);
}

// One point list for each unknown: the number of supports has to equal the dimension of the
// points.
struct mixed_case {
  const char* name;
  std::vector<std::vector<point>> supports;
  integer expected;
};

TEST(Volumes, MixedVolumesOfSmallSupports) {
  // Some values can be checked by hand: the long segments span a 2 by 3 rectangle, and the last
  // case is the product of the degrees, 2 * 3 * 4. Parallel segments and single points span no
  // area with their partner and give 0.
  const std::vector<mixed_case> cases = {
      {"two segments", {{{0, 0}, {1, 0}}, {{0, 0}, {0, 1}}}, 1},
      {"parallel segments", {{{0, 0}, {1, 0}}, {{0, 0}, {2, 0}}}, 0},
      {"long segments", {{{0, 0}, {2, 0}}, {{0, 0}, {0, 3}}}, 6},
      {"triangle and square", {unit_triangle, unit_square}, 2},
      {"square and triangle", {unit_square, unit_triangle}, 2},
      {"a single point", {{{1, 1}}, unit_square}, 0},
      {"an empty first support", {{}, unit_square}, 0},
      {"a segment of equal points", {{{1, 1}, {1, 1}}, unit_square}, 0},
      {"two triangles", {unit_triangle, {{0, 0}, {2, 0}, {0, 2}}}, 2},
      {"total degree 2 3 4",
       {{{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0, 0, 2}},
        {{0, 0, 0}, {3, 0, 0}, {0, 3, 0}, {0, 0, 3}},
        {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {0, 0, 4}}},
       24},
  };
  for (const mixed_case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<ilist> ls;
    for (const auto& s : c.supports) ls.push_back(list_of(s));
    const arrays s = array_of(ls);
    // Arrays are indexed from 1, so the last index is the number of supports and also the
    // dimension.
    const integer n = s.last();
    EXPECT_EQ(vol::mixed_volume(n, s), c.expected);
    tree t;
    EXPECT_EQ(vol::tree_building_mixed_volume(n, s, t), c.expected);
    EXPECT_EQ(vol::mixed_volume(n, s, t), c.expected);
    tv::clear(t);
  }
  // The range 1..0 is empty: no supports in dimension 0 give 0, not the empty product 1.
  EXPECT_EQ(vol::mixed_volume(0, arrays(1, 0)), 0);
  const ilist triangle = list_of(unit_triangle);
  // Both entries are the same list, not two equal ones. The result is the volume of the triangle
  // itself.
  EXPECT_EQ(vol::mixed_volume(2, array_of({triangle, triangle})), 1);  // one list twice
}

TEST(Volumes, TreesOfMixedVolumes) {
  tree t;
  EXPECT_EQ(vol::tree_building_mixed_volume(
                2, array_of({list_of(unit_triangle), list_of(unit_square)}), t),
            2);
  EXPECT_EQ(shape(t), "([1,0] [0,1])");
  tv::clear(t);
  EXPECT_EQ(vol::tree_building_mixed_volume(
                2, array_of({list_of({{0, 0}, {1, 0}}), list_of({{0, 0}, {0, 1}})}), t),
            1);
  // Two segments are settled without going over facets, so the volume is 1 and the tree still
  // empty. The table above has this same pair and gets 1 along the empty tree as well.
  EXPECT_TRUE(tl::is_null(t));
}

// Twice the area of the convex hull of plane points (monotone chain).
std::int64_t twice_area(std::vector<point> p) {
  // The chain needs the points sorted by x, then y. Repeats go first, as Minkowski sums have many
  // of them, so the size test below counts distinct points.
  std::sort(p.begin(), p.end());
  p.erase(std::unique(p.begin(), p.end()), p.end());
  if (p.size() < 3) return 0;
  // Positive when o, a, b turn left. One factor of each product is widened first, so the
  // multiplication is done in 64 bits.
  auto cross = [](const point& o, const point& a, const point& b) {
    return std::int64_t{a[0] - o[0]} * (b[1] - o[1]) - std::int64_t{a[1] - o[1]} * (b[0] - o[0]);
  };
  std::vector<point> h(2 * p.size());
  std::size_t k = 0;
  // Lower hull from left to right. Popping at 0 as well as below drops points in the middle of an
  // edge.
  for (std::size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  // Upper hull from right to left. The bound t keeps the last point of the lower hull from being
  // popped. The walk ends on p[0], so h closes on its first point.
  for (std::size_t i = p.size() - 1, t = k + 1; i-- > 0;) {
    while (k >= t && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  std::int64_t a = 0;
  // Since h repeats its first point at the end, no wrapping term is needed. The hull runs
  // counterclockwise, so the sum is not negative; the unit triangle gives 0 + 1 + 0 = 1.
  for (std::size_t i = 0; i + 1 < k; ++i)
    a += std::int64_t{h[i][0]} * h[i + 1][1] - std::int64_t{h[i + 1][0]} * h[i][1];
  return a;
}

// Returns all pairwise sums, repeats included. Their hull is the Minkowski sum of the two hulls,
// which is what the area formula needs.
std::vector<point> minkowski(const std::vector<point>& a, const std::vector<point>& b) {
  std::vector<point> s;
  for (const point& x : a)
    for (const point& y : b) {
      point z(x.size());
      for (std::size_t i = 0; i < x.size(); ++i) z[i] = x[i] + y[i];
      s.push_back(z);
    }
  return s;
}

// Coordinates are uniform in 0..high. Points may repeat or lie on a line, so volume 0 occurs among
// the trials. Each call advances r, so the order of calls decides the supports.
std::vector<point> random_support(seeded_random& r, std::size_t n, int size, int high) {
  std::vector<point> s;
  for (int j = 0; j < size; ++j) {
    point p(n);
    for (auto& e : p) e = std::uniform_int_distribution<integer>(0, high)(r.gen);
    s.push_back(p);
  }
  return s;
}

TEST(Volumes, PlaneMixedVolumesMatchTheAreasOfMinkowskiSums) {
  seeded_random r(20261215);
  for (int trial = 0; trial < quellix::test_support::rounds(40); ++trial) {
    SCOPED_TRACE(trial);
    const auto a = random_support(r, 2, 2 + trial % 4, 4);
    const auto b = random_support(r, 2, 2 + trial % 3, 4);
    // MV(A, B) = area(A + B) - area(A) - area(B), in the normalization
    // where twice the area is the volume.
    const std::int64_t expected = (twice_area(minkowski(a, b)) - twice_area(a) - twice_area(b)) / 2;
    // For the unit triangle and the unit square the doubled areas are 7, 1 and 2, and (7 - 1 - 2)
    // / 2 = 2 agrees with the table above.
    const arrays s = array_of({list_of(a), list_of(b)});
    EXPECT_EQ(vol::mixed_volume(2, s), expected);
    EXPECT_EQ(vol::volume(2, list_of(a)), twice_area(a));
    tree t;
    EXPECT_EQ(vol::tree_building_mixed_volume(2, s, t), expected);
    EXPECT_EQ(vol::mixed_volume(2, s, t), expected);
    tv::clear(t);
  }
}

TEST(Volumes, MixedVolumesMatchTheMixedSubdivisions) {
  // Supports of 4 or 5 points in the plane and in 3-space, a list passed
  // twice now and then; the subdivision side lifts at random from the
  // library's generator, seeded from the test's seed.
  for (const std::uint32_t fixed : {7177u, 31337u, 90001u}) {
    seeded_random r(fixed);
    // The second generator is reseeded from the first, so one seed fixes both the supports and the
    // liftings of a run.
    quellix::standard_random_numbers::set_seed(static_cast<integer>(r.seed % 100000));
    for (int trial = 0; trial < quellix::test_support::rounds(8); ++trial) {
      SCOPED_TRACE(trial);
      // The first four trials are in the plane and later ones in 3-space, so the repeated list, at
      // trials 3 and 7, meets both dimensions.
      const std::size_t n = trial < 4 ? 2 : 3;
      std::vector<ilist> ls;
      for (std::size_t k = 0; k < n; ++k)
        ls.push_back(list_of(random_support(r, n, 4 + trial % 2, 3)));
      if (trial % 4 == 3) ls[1] = ls[0];  // one list twice: a type of mixture
      const arrays s = array_of(ls);
      const auto dim = static_cast<integer>(n);
      const integer mv = vol::mixed_volume(dim, s);
      // The mixed volume does not depend on the lifting, so any random lifting has to give the
      // value found through the facets.
      EXPECT_EQ(mv, quellix::mixed_volume_computation::mixed_volume(dim, s));
      tree t;
      EXPECT_EQ(vol::tree_building_mixed_volume(dim, s, t), mv);
      EXPECT_EQ(vol::mixed_volume(dim, s, t), mv);
      tv::clear(t);
    }
  }
}

}  // namespace test_volumes
