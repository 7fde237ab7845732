// Contributions to the mixed volume: the simple and the exhaustive test on
// points whose cones lie in one cone, or only in a union of cones, of the
// other supports, and the sweeps, whose results are fresh vertices.
#include <vector>

#include "../../common/seeded_random.hpp"
#include "../polyhedral_test_helpers.hpp"
#include "polyhedral/polytopes/vertices.hpp"
#include "polyhedral/subdivisions/contributions_to_mixed_volume.hpp"

namespace quellix_test {
namespace test_contributions_to_mixed_volume {

namespace cmv = quellix::contributions_to_mixed_volume;
namespace lv = quellix::lists_of_integer_vectors;
namespace ail = quellix::arrays_of_integer_vector_lists;
using ail::array_of_lists;
using quellix::test_support::seeded_random;

// Every point of r(i) is a vertex of s(i), held in a vector of its own.
void expect_fresh_vertices(const array_of_lists& r, const array_of_lists& s) {
  for (integer i = s.first(); i <= s.last(); ++i)
    for (const auto& p : items(r(i))) {
      EXPECT_TRUE(lv::is_in(s(i), *p));
      ilist others;
      lv::copy(s(i), others);
      cmv::copy_remove(others, *p);  // every copy of p, for repeated points
      EXPECT_FALSE(quellix::vertices::is_in_hull(*p, others)) << "no vertex in support " << i;
      lv::deep_clear(others);
      for (const auto& v : items(s(i))) EXPECT_NE(v, p);
    }
}

TEST(ContributionsToMixedVolume, SegmentInsideTheConeOfAnEqualSegment) {
  array_of_lists s = supports_of({{{0, 0}, {1, 0}}, {{0, 0}, {1, 0}}});
  EXPECT_TRUE(cmv::simple_zero_contribution(s, vec({0, 0}), 1));
  ail::deep_clear(s);
}

TEST(ContributionsToMixedVolume, APointThatIsNoVertexContributesNothing) {
  array_of_lists s = supports_of({{{0, 0}, {1, 1}, {2, 2}}, {{5, 7}}});
  EXPECT_TRUE(cmv::simple_zero_contribution(s, vec({1, 1}), 1));
  // Without another point there is nothing to compare with.
  array_of_lists t = supports_of({{{0, 0}, {1, 1}, {2, 2}}, {}});
  EXPECT_FALSE(cmv::simple_zero_contribution(t, vec({1, 1}), 1));
  ail::deep_clear(s);
  ail::deep_clear(t);
}

// The quadrant, cone of the triangle at (0,0), is split by w1 = w2 into
// the cone of (1,-1) in the second support and of (-1,1) in the third: it
// lies in their union, but in no single cone.
TEST(ContributionsToMixedVolume, ExhaustiveTestFindsAConeInAUnionOfCones) {
  array_of_lists s = supports_of({{{0, 0}, {1, 0}, {0, 1}}, {{0, 0}, {1, -1}}, {{0, 0}, {-1, 1}}});
  EXPECT_FALSE(cmv::simple_zero_contribution(s, vec({0, 0}), 1));
  EXPECT_TRUE(cmv::exhaustive_zero_contribution(s, vec({0, 0}), 1));
  quellix::integer_faces_of_polytope::faces f = cmv::create_facets(2, s(1), vec({0, 0}));
  EXPECT_EQ(quellix::integer_faces_of_polytope::length_of(f), 2u);
  EXPECT_FALSE(cmv::simple_zero_contribution(s, f, vec({0, 0}), 1));
  EXPECT_TRUE(cmv::exhaustive_zero_contribution(s, f, vec({0, 0}), 1));
  quellix::integer_faces_of_polytope::deep_clear(f);
  // The first point tested in a sweep sees the supports as given.
  array_of_lists kept = cmv::simple_sweep(s);
  array_of_lists swept = cmv::exhaustive_sweep(s);
  EXPECT_TRUE(lv::is_in(kept(1), vec({0, 0})));
  EXPECT_FALSE(lv::is_in(swept(1), vec({0, 0})));
  expect_fresh_vertices(kept, s);
  expect_fresh_vertices(swept, s);
  ail::deep_clear(kept);
  ail::deep_clear(swept);
  // With one of the two segments gone, the union misses half the quadrant.
  array_of_lists t = supports_of({{{0, 0}, {1, 0}, {0, 1}}, {{0, 0}, {1, -1}}});
  EXPECT_FALSE(cmv::exhaustive_zero_contribution(t, vec({0, 0}), 1));
  ail::deep_clear(s);
  ail::deep_clear(t);
}

TEST(ContributionsToMixedVolume, ASingleSupportKeepsItsVertices) {
  array_of_lists s = supports_of({{{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 2}}});
  array_of_lists r = cmv::simple_sweep(s);
  EXPECT_EQ(points_of(r(1)), (std::vector<point>{{0, 0}, {1, 0}, {0, 1}, {2, 2}}));
  expect_fresh_vertices(r, s);
  ail::deep_clear(r);
  ail::deep_clear(s);
}

TEST(ContributionsToMixedVolume, EqualPointsShrinkToOne) {
  array_of_lists s = supports_of({{{3, 3}, {3, 3}, {3, 3}}, {{1, 0}}});
  array_of_lists v = cmv::vertex_points(s);
  EXPECT_EQ(points_of(v(1)), (std::vector<point>{{3, 3}}));
  EXPECT_EQ(v(2), s(2));  // one point: the support itself
  lv::deep_clear(v(1));
  array_of_lists r = cmv::simple_sweep(s);
  EXPECT_EQ(points_of(s(2)), (std::vector<point>{{1, 0}})) << "the sweep changed a support";
  expect_fresh_vertices(r, s);
  ail::deep_clear(r);
  ail::deep_clear(s);
}

TEST(ContributionsToMixedVolume, SweepsGiveFreshVerticesAndLeaveTheSupports) {
  seeded_random rng(4242u);
  for (int trial = 0; trial < quellix::test_support::rounds(8); ++trial) {
    std::vector<std::vector<point>> ss(2);
    for (auto& sup : ss)
      for (int k = 0; k < 5; ++k) sup.push_back({rng.between(-2, 2), rng.between(-2, 2)});
    array_of_lists s = supports_of(ss);
    array_of_lists a = cmv::simple_sweep(s);
    array_of_lists b = cmv::exhaustive_sweep(s);
    for (integer i = 1; i <= 2; ++i)
      EXPECT_EQ(points_of(s(i)), ss[static_cast<std::size_t>(i - 1)]);
    expect_fresh_vertices(a, s);
    expect_fresh_vertices(b, s);
    ail::deep_clear(a);
    ail::deep_clear(b);
    ail::deep_clear(s);
  }
}

TEST(ContributionsToMixedVolume, CopyRemoveAndFacetArrays) {
  ilist l = list_of({{1, 1}, {0, 0}, {1, 1}, {2, 0}});
  cmv::copy_remove(l, vec({1, 1}));
  EXPECT_EQ(points_of(l), (std::vector<point>{{0, 0}, {2, 0}}));
  lv::deep_clear(l);
  array_of_lists s = supports_of({{{0, 0}, {1, 0}, {0, 1}}, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}});
  cmv::array_of_faces f = cmv::all_facets(2, s);
  EXPECT_EQ(quellix::integer_faces_of_polytope::length_of(f(1)), 3u);
  EXPECT_EQ(quellix::integer_faces_of_polytope::length_of(f(2)), 4u);
  cmv::array_of_faces g(1, 2);
  cmv::copy(f, g);
  for (integer i = 1; i <= 2; ++i)
    EXPECT_EQ(quellix::integer_faces_of_polytope::length_of(g(i)),
              quellix::integer_faces_of_polytope::length_of(f(i)));
  quellix::integer_faces_of_polytope::deep_clear(f);
  quellix::integer_faces_of_polytope::deep_clear(g);
  ail::deep_clear(s);
}

}  // namespace test_contributions_to_mixed_volume
}  // namespace quellix_test
