// Flattening of integer mixed subdivisions: one flat cell holding every
// point once at lifting 0, whose refinement is the old subdivision.
#include <gtest/gtest.h>

#include <vector>

#include "../cell_test_helpers.hpp"
#include "../triangulation_test_helpers.hpp"
#include "polyhedral/subdivisions/flatten_mixed_subdivisions.hpp"

namespace quellix_test {
namespace test_flatten_mixed_subdivisions {

namespace fm = quellix::flatten_mixed_subdivisions;
namespace ims = quellix::integer_mixed_subdivisions;
namespace lv = quellix::lists_of_integer_vectors;
using cell_test::cell;

// The point (1, 0, 3) lies in the first component of both cells with the same lifting, so
// collecting the supports keeps one copy of it before its lifting becomes 0.
TEST(flatten_mixed_subdivisions, two_cells_sharing_a_point_give_it_once) {
  ims::mixed_subdivision s =
      subdivision_of({cell({1, 0, 1}, {{{0, 0, 0}, {1, 0, 3}}, {{0, 1, 2}}}),
                      cell({0, 1, 1}, {{{1, 0, 3}, {2, 2, 5}}, {{0, 1, 2}, {1, 1, 1}}})});
  // A second handle on the same list, taken before flatten turns s into a new list of one cell;
  // flat.sub is compared with it below.
  const ims::mixed_subdivision old = s;
  fm::flatten(s);
  ASSERT_EQ(ims::length_of(s), 1u);
  const ims::mixed_cell& flat = ims::head_of(s);
  EXPECT_EQ(entries(*flat.nor), (point{0, 0, 1}));
  // Points keep their order of first appearance: (0, 0, 0) and (1, 0, 3) from the first cell, then
  // (2, 2, 5) from the second, with the last entry set to 0.
  EXPECT_EQ(points_of((*flat.pts)(1)), (std::vector<point>{{0, 0, 0}, {1, 0, 0}, {2, 2, 0}}));
  EXPECT_EQ(points_of((*flat.pts)(2)), (std::vector<point>{{0, 1, 0}, {1, 1, 0}}));
  ASSERT_TRUE(flat.sub);
  EXPECT_EQ(*flat.sub, old);  // the two-cell list itself
  // The old cells keep their liftings: the flat cell holds copies.
  EXPECT_EQ(points_of((*ims::head_of(old).pts)(1)), (std::vector<point>{{0, 0, 0}, {1, 0, 3}}));
  ims::deep_clear(s);
}

// Duplicates are dropped while the old liftings still count: (1, 2) and (1, 7) differ as vectors,
// so both stay, and setting the liftings to 0 then leaves two equal entries (1, 0).
TEST(flatten_mixed_subdivisions, a_point_with_two_liftings_is_listed_twice) {
  ims::mixed_subdivision s =
      subdivision_of({cell({1, 1}, {{{0, 4}, {1, 2}}}), cell({0, 1}, {{{1, 7}, {2, 0}}})});
  fm::flatten(s);
  EXPECT_EQ(points_of((*ims::head_of(s).pts)(1)),
            (std::vector<point>{{0, 0}, {1, 0}, {1, 0}, {2, 0}}));
  ims::deep_clear(s);
}

TEST(flatten_mixed_subdivisions, flattening_a_flat_subdivision_adds_a_level) {
  ims::mixed_subdivision s = subdivision_of({cell({1, 1}, {{{0, 4}, {1, 2}}})});
  fm::flatten(s);
  const ims::mixed_subdivision level1 = s;
  fm::flatten(s);
  ASSERT_EQ(ims::length_of(s), 1u);
  ASSERT_TRUE(ims::head_of(s).sub);
  EXPECT_EQ(*ims::head_of(s).sub, level1);
  EXPECT_EQ(points_of((*ims::head_of(s).pts)(1)), (std::vector<point>{{0, 0}, {1, 0}}));
  ims::mixed_subdivision none;
  // An empty subdivision stays empty instead of gaining a cell, while collect_supports raises on
  // it.
  fm::flatten(none);
  EXPECT_TRUE(ims::is_null(none));
  EXPECT_THROW(fm::collect_supports(1, none), ims::lists_of_mixed_cells::list_is_null);
  ims::deep_clear(s);
}

TEST(flatten_mixed_subdivisions, lists_and_cells_flatten_their_shared_vectors) {
  ilist l = list_of({{0, 0, 3}, {1, 2, 0}, {4, 4, -2}});
  ilist shared;
  lv::copy(l, shared);  // new vectors
  ilist same = l;       // the same nodes
  ilist links;
  quellix::generic_lists::copy(l, links);  // new nodes, the same vectors
  // The zeros are written into the vectors in place, so same and links, which point at those
  // vectors, show them too; shared has its own vectors and keeps 3, 0 and -2.
  fm::flatten(l);
  EXPECT_EQ(points_of(links), (std::vector<point>{{0, 0, 0}, {1, 2, 0}, {4, 4, 0}}));
  EXPECT_EQ(points_of(same), points_of(links));
  EXPECT_EQ(points_of(shared), (std::vector<point>{{0, 0, 3}, {1, 2, 0}, {4, 4, -2}}));
  ims::mixed_cell c = cell({2, -1, 3}, {{{0, 0, 5}}, {{1, 1, 1}}});
  fm::flatten(c);
  EXPECT_EQ(entries(*c.nor), (point{0, 0, 1}));
  EXPECT_EQ(points_of((*c.pts)(2)), (std::vector<point>{{1, 1, 0}}));
  ims::deep_clear(c);
  // links and l point at the same vectors, so links gives up its nodes alone and the vectors go
  // with the deep clear of l.
  lv::shallow_clear(links);
  lv::deep_clear(shared);
  lv::deep_clear(l);
}

}  // namespace test_flatten_mixed_subdivisions
}  // namespace quellix_test
