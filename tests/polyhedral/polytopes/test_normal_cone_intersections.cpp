// Normal cone intersections: the columns of the remaining supports, the
// incidences of generators and inner normal cones worked out from the
// geometry, and the search over covering selections.
#include <vector>

#include "../polyhedral_test_helpers.hpp"
#include "polyhedral/polytopes/normal_cone_intersections.hpp"

namespace quellix_test {
namespace test_normal_cone_intersections {

namespace nci = quellix::normal_cone_intersections;
namespace lv = quellix::lists_of_integer_vectors;
namespace ail = quellix::arrays_of_integer_vector_lists;
using ail::array_of_lists;

TEST(NormalConeIntersections, TwoSupportsGiveOneRemainingSupport) {
  array_of_lists sup = supports_of({{{0, 0}, {1, 0}}, {{0, 0}, {2, 0}, {0, 3}}});
  ilist g = list_of({{1, 1}});
  for (integer i : {1, 2}) {
    const nci::intersection_matrix ima = nci::create(sup, g, i);
    EXPECT_EQ(ima.n, 1);
    EXPECT_EQ(ima.partition.length(), 1);
    EXPECT_EQ(ima.partition(1), 1);
    const integer other = i == 1 ? 3 : 2;
    EXPECT_EQ(ima.nc, other);
    EXPECT_EQ(nci::number_of_cones(sup, i), other);
    EXPECT_EQ(nci::length(ima, 1), other);
  }
  lv::deep_clear(g);
  ail::deep_clear(sup);
}

// Supports: the square, the segment (0,0)-(1,0), the segment (0,0)-(0,1);
// generators (1,0), (0,1), (-1,-1). Without the square, the cone of the
// first segment at (0,0) is w1 >= 0, at (1,0) w1 <= 0; of the second at
// (0,0) w2 >= 0, at (0,1) w2 <= 0.
TEST(NormalConeIntersections, IncidencesFollowTheCones) {
  array_of_lists sup =
      supports_of({{{0, 0}, {1, 0}, {0, 1}, {1, 1}}, {{0, 0}, {1, 0}}, {{0, 0}, {0, 1}}});
  ilist g = list_of({{1, 0}, {0, 1}, {-1, -1}});
  const nci::intersection_matrix ima = nci::create(sup, g, 1);
  EXPECT_EQ(ima.n, 2);
  EXPECT_EQ(ima.m, 3);
  EXPECT_EQ(ima.nc, 4);
  EXPECT_EQ(entries(ima.partition), (point{1, 3}));
  const std::vector<point> rows{{2, 2, 2, 2}, {1, 0, 1, 1}, {1, 1, 1, 0}, {0, 1, 0, 1}};
  for (integer t = 0; t <= 3; ++t)
    for (integer c = 1; c <= 4; ++c)
      EXPECT_EQ(ima.incidence(t, c),
                rows[static_cast<std::size_t>(t)][static_cast<std::size_t>(c - 1)])
          << "row " << t << " column " << c;
  EXPECT_TRUE(nci::is_in(ima, 1, 2, 1));
  EXPECT_FALSE(nci::is_in(ima, 2, 2, 2));
  EXPECT_EQ(nci::maximal_column(ima), 1);  // a tie of four: the first
  EXPECT_EQ(nci::row_sum(ima, 1, 2), 2);
  EXPECT_EQ(nci::row_sum(ima, 3, 1), 1);
  for (integer r = 1; r <= 2; ++r) {
    EXPECT_EQ(nci::length(ima, r), 2);
    EXPECT_EQ(nci::component(ima, ima.partition(r)), r);
    EXPECT_EQ(nci::component(ima, ima.partition(r) + nci::length(ima, r) - 1), r);
  }
  EXPECT_EQ(nci::component(ima, 0), 0);
  // Excluding the first segment: remaining support 1 is the square.
  const nci::intersection_matrix jma = nci::create(sup, g, 2);
  EXPECT_EQ(entries(jma.partition), (point{1, 5}));
  EXPECT_EQ(nci::component(jma, 4), 1);
  EXPECT_EQ(nci::component(jma, 5), 2);
  lv::deep_clear(g);
  ail::deep_clear(sup);
}

TEST(NormalConeIntersections, AColumnWithoutGeneratorsAndTheLargestCount) {
  array_of_lists sup = supports_of({{{0, 0}}, {{0, 0}, {1, 0}, {2, 0}}});
  // (1, 0) lies in the cone at (0,0) only; (-1, 0) at (2,0) only; (1,0) at
  // (1,0) would need w1 >= 0 and w1 <= 0.
  ilist g = list_of({{1, 0}, {-1, 0}, {2, 1}});
  const nci::intersection_matrix ima = nci::create(sup, g, 1);
  EXPECT_EQ(ima.incidence(0, 1), 2);
  EXPECT_EQ(ima.incidence(0, 2), 0);
  EXPECT_EQ(ima.incidence(0, 3), 1);
  EXPECT_EQ(nci::maximal_column(ima), 1);
  lv::deep_clear(g);
  ail::deep_clear(sup);
}

TEST(NormalConeIntersections, GetGivesACopyOrTheZeroVector) {
  ilist l = list_of({{1, 2}, {3, 4}});
  EXPECT_EQ(entries(nci::get(l, 2)), (point{3, 4}));
  for (integer k : {0, 3}) {
    const auto v = nci::get(l, k);
    EXPECT_EQ(v.first(), 0);
    EXPECT_EQ(entries(v), (point{0}));
  }
  lv::deep_clear(l);
}

TEST(NormalConeIntersections, OneGeneratorInOneConeIsContained) {
  array_of_lists sup = supports_of({{{5, 5}}, {{0, 0}, {1, 0}}});
  ilist g = list_of({{1, 0}});
  const nci::intersection_matrix ima = nci::create(sup, g, 1);
  EXPECT_EQ(ima.incidence(1, 1), 1);
  EXPECT_EQ(ima.incidence(1, 2), 0);
  quellix::standard_integer_vectors::vector sel(1, 1);
  sel(1) = 1;
  array_of_lists parts = nci::partition(ima, sel, g);
  EXPECT_EQ(points_of(parts(1)), (std::vector<point>{{1, 0}}));
  ail::deep_clear(parts);
  EXPECT_TRUE(nci::contained_in_union(sup, 1, g, ima, sel));
  EXPECT_TRUE(nci::contained_in_union(sup, 1, g, ima));
  lv::deep_clear(g);
  ail::deep_clear(sup);
}

TEST(NormalConeIntersections, AnUncoveredGeneratorEndsTheSearchWithoutATest) {
  // The remaining support is empty: no cone covers the generator. The test
  // of the empty selection would pass (no parts), so false shows that no
  // test was made.
  array_of_lists sup = supports_of({{{0, 0}, {1, 0}}, {}});
  ilist g = list_of({{1, 0}});
  const nci::intersection_matrix ima = nci::create(sup, g, 1);
  EXPECT_EQ(ima.nc, 0);
  quellix::standard_integer_vectors::vector none(1, 1);
  none(1) = 0;
  EXPECT_TRUE(nci::contained_in_union(sup, 1, g, ima, none));
  EXPECT_FALSE(nci::contained_in_union(sup, 1, g, ima));
  lv::deep_clear(g);
  ail::deep_clear(sup);
}

// Two generators covered by cones of different supports: the pair of parts
// is tested along the segment between them.
TEST(NormalConeIntersections, PairsOfPartsAreTestedAlongSegments) {
  array_of_lists sup =
      supports_of({{{0, 0}, {1, 0}, {0, 1}, {1, 1}}, {{0, 0}, {1, 0}}, {{0, 0}, {0, 1}}});
  ilist g = list_of({{1, 0}, {0, 1}, {-1, -1}});
  const nci::intersection_matrix ima = nci::create(sup, g, 1);
  // Selecting (0,0) of the first segment and (0,1) of the second puts
  // (1,0), (0,1) in the first part and (-1,-1) in the second.
  quellix::standard_integer_vectors::vector sel(1, 2);
  sel(1) = 1;
  sel(2) = 2;
  array_of_lists parts = nci::partition(ima, sel, g);
  EXPECT_EQ(points_of(parts(1)), (std::vector<point>{{1, 0}, {0, 1}}));
  EXPECT_EQ(points_of(parts(2)), (std::vector<point>{{-1, -1}}));
  // Along (0,1) to (-1,-1), d = (1, 2): the first cone allows t <= 0, the
  // second asks t >= 1/2.
  EXPECT_FALSE(nci::partition_in_union(parts, sup, 1, sel));
  ail::deep_clear(parts);
  lv::deep_clear(g);
  ail::deep_clear(sup);
}

}  // namespace test_normal_cone_intersections
}  // namespace quellix_test
