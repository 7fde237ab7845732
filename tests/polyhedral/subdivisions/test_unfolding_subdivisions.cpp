// Unfolding subdivisions: merging the cells of one normal, re-lifting to 0
// and 1, the points of a cell not met yet, and the orientation of normals.
#include <gtest/gtest.h>

#include <vector>

#include "../cell_test_helpers.hpp"
#include "../triangulation_test_helpers.hpp"
#include "polyhedral/subdivisions/unfolding_subdivisions.hpp"

namespace quellix_test {
namespace test_unfolding_subdivisions {

namespace us = quellix::unfolding_subdivisions;
namespace ims = quellix::integer_mixed_subdivisions;
namespace lv = quellix::lists_of_integer_vectors;
namespace aiv = quellix::arrays_of_integer_vector_lists;
using cell_test::cell;

// The copied records hold their normals and point lists through pointers, so compare them before
// the subdivision is deep cleared.
std::vector<ims::mixed_cell> cells_in(const ims::mixed_subdivision& s) {
  std::vector<ims::mixed_cell> r;
  for (const auto& item : items(s)) r.push_back(item);
  return r;
}

TEST(unfolding_subdivisions, merge_keeps_cells_of_distinct_normals_in_order) {
  const auto cells = std::vector<ims::mixed_cell>{cell({1, 0, 1}, {{{0, 0, 0}, {1, 0, 1}}}),
                                                  cell({0, 1, 1}, {{{0, 0, 0}, {0, 1, 1}}}),
                                                  cell({1, 1, 1}, {{{1, 1, 2}}})};
  ims::mixed_subdivision s = subdivision_of(cells);
  ims::mixed_subdivision m = us::merge(s);
  EXPECT_EQ(cells_in(m), cells);  // the records themselves
  EXPECT_EQ(points_of(us::different_normals(s)),
            (std::vector<point>{{1, 0, 1}, {0, 1, 1}, {1, 1, 1}}));
  // Clears the nodes of m alone: its records are those of s, whose deep_clear below takes care of
  // the contents.
  quellix::generic_lists::clear(m);
  ims::deep_clear(s);
}

TEST(unfolding_subdivisions, merge_of_three_cells_of_one_normal_holds_every_point_once) {
  // The cell of normal (2, 0, 1) stands between those of (-1, -1, 1), so merging has to look past
  // neighbours in the list. The three cells list 9 points, 4 of them repeats, which leaves 5 in
  // the order of first occurrence.
  ims::mixed_subdivision s = subdivision_of(
      {cell({-1, -1, 1}, {{{0, 0, 0}, {1, 0, 1}, {0, 1, 1}}}), cell({2, 0, 1}, {{{5, 5, 5}}}),
       cell({-1, -1, 1}, {{{1, 0, 1}, {0, 1, 1}, {1, 1, 2}}}),
       cell({-1, -1, 1}, {{{1, 1, 2}, {2, 0, 2}, {1, 0, 1}}})});
  ims::mixed_subdivision m = us::merge(s);
  ASSERT_EQ(ims::length_of(m), 2u);
  const ims::mixed_cell& merged = ims::head_of(m);
  EXPECT_EQ(entries(*merged.nor), (point{-1, -1, 1}));
  EXPECT_EQ(points_of((*merged.pts)(1)),
            (std::vector<point>{{0, 0, 0}, {1, 0, 1}, {0, 1, 1}, {1, 1, 2}, {2, 0, 2}}));
  EXPECT_FALSE(merged.sub);
  EXPECT_EQ(entries(*ims::head_of(ims::tail_of(m)).nor), (point{2, 0, 1}));
  // The merged cell of the subdivision in place.
  ims::mixed_subdivision one = us::extract(vec({-1, -1, 1}), s);
  EXPECT_EQ(ims::length_of(one), 3u);
  // Expects cells that already have one normal, which extract provides, and replaces the list by
  // its single merged cell.
  us::merge_same_normal(one);
  ASSERT_EQ(ims::length_of(one), 1u);
  EXPECT_EQ(lv::length_of((*ims::head_of(one).pts)(1)), 5u);
  ims::deep_clear(one);
  ims::deep_clear(m);
  ims::deep_clear(s);
}

TEST(unfolding_subdivisions, the_same_point_ignores_the_lifting) {
  ilist l = list_of({{0, 0, 4}, {1, 2, 3}});
  EXPECT_TRUE(us::is_in_point(vec({1, 2, -7}), l));
  EXPECT_FALSE(us::is_in_point(vec({2, 1, 3}), l));
  ilist m = list_of({{1, 2, 0}, {3, 3, 3}, {0, 0, 9}, {5, 0, 0}});
  // Counts the points of the second list that the first lacks: (1, 2) and (0, 0) are in l at other
  // liftings, so (3, 3) and (5, 0) remain. With the arguments swapped the count would be 0.
  EXPECT_EQ(us::different_points(l, m), 2u);
  ilist d = us::different_points_list(l, m);
  EXPECT_EQ(points_of(d), (std::vector<point>{{3, 3, 3}, {5, 0, 0}}));
  ilist added = us::add(l, d);
  // Each point of d goes in front of the list in turn, so the two come out in reverse order.
  EXPECT_EQ(points_of(added), (std::vector<point>{{5, 0, 0}, {3, 3, 3}, {0, 0, 4}, {1, 2, 3}}));
  lv::deep_clear(added);  // l with two nodes in front
  // l is left out, since its nodes were cleared as the tail of added.
  for (ilist* x : {&m, &d}) lv::deep_clear(*x);
}

TEST(unfolding_subdivisions, relifting_to_zero_and_one) {
  ilist l = list_of({{0, 0, 4}, {1, 0, 3}, {0, 1, 7}});
  // The point equal to the reference, lifting included, gets lifting 1 and the others get 0.
  ilist r = us::relift(l, vec({1, 0, 3}));
  EXPECT_EQ(points_of(r), (std::vector<point>{{0, 0, 0}, {1, 0, 1}, {0, 1, 0}}));
  ilist none = us::relift(l, vec({1, 0, 5}));  // equal in every coordinate only
  EXPECT_EQ(points_of(none), (std::vector<point>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}));
  ims::mixed_cell c = cell({0, 0, 1}, {{{0, 0, 4}, {1, 0, 4}, {0, 1, 4}}});
  ims::mixed_cell rc = us::relift(c, vec({1, 0, 4}));
  // The normal is computed anew from the new liftings: the points now lie on z = x, and (-1, 0, 1)
  // has product 0 with each of them. The cell c keeps its old liftings, as checked below.
  EXPECT_EQ(entries(*rc.nor), (point{-1, 0, 1}));
  EXPECT_EQ(points_of((*rc.pts)(1)), (std::vector<point>{{0, 0, 0}, {1, 0, 1}, {0, 1, 0}}));
  EXPECT_EQ(points_of((*c.pts)(1)), (std::vector<point>{{0, 0, 4}, {1, 0, 4}, {0, 1, 4}}));
  // In place, against references.
  ilist ref = list_of({{0, 1, 7}});
  us::relift(l, ref);
  // The third point is in ref and goes to 1; the other two go to 0, whatever lifting they had.
  EXPECT_EQ(points_of(l), (std::vector<point>{{0, 0, 0}, {1, 0, 0}, {0, 1, 1}}));
  aiv::array_of_lists a = supports_of({{{0, 0, 4}, {1, 0, 4}}});
  us::relift(c, a);
  EXPECT_EQ(points_of((*c.pts)(1)), (std::vector<point>{{0, 0, 1}, {1, 0, 1}, {0, 1, 0}}));
  // The reference lists are relifted too: both points of a go from 4 to 1, in step with the same
  // points in c.
  EXPECT_EQ(points_of(a(1)), (std::vector<point>{{0, 0, 1}, {1, 0, 1}}));
  for (ilist* x : {&l, &r, &none, &ref}) lv::deep_clear(*x);
  aiv::deep_clear(a);
  ims::deep_clear(c);
  ims::deep_clear(rc);
}

TEST(unfolding_subdivisions, the_cell_with_fewest_new_points_comes_to_the_front) {
  aiv::array_of_lists known = supports_of({{{0, 0, 0}, {1, 0, 0}}});
  // Against the known points (0, 0) and (1, 0), this cell has 5 new points. The next has 3, as (0,
  // 0) counts as known in spite of its lifting 9, and the last has 1, namely (0, 9).
  const auto five = cell({1, 0, 1}, {{{2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}, {6, 0, 0}}});
  const auto three = cell({0, 1, 1}, {{{0, 0, 9}, {7, 0, 0}, {8, 0, 0}, {9, 0, 0}}});
  const auto one = cell({1, 1, 1}, {{{1, 0, 5}, {0, 9, 0}}});
  ims::mixed_subdivision s = subdivision_of({five, three, one});
  EXPECT_EQ(us::different_points(known, three), 3u);
  us::put_next_to_front(s, known);
  const auto after = cells_in(s);
  ASSERT_EQ(after.size(), 3u);
  EXPECT_EQ(after[0], one);
  // The order behind the front cell is left open; what counts is that no cell is lost or doubled
  // by the move.
  EXPECT_EQ(std::count(after.begin(), after.end(), five), 1);
  EXPECT_EQ(std::count(after.begin(), after.end(), three), 1);
  ims::deep_clear(s);
  aiv::deep_clear(known);
}

TEST(unfolding_subdivisions, inner_normals_are_oriented_by_the_supports) {
  aiv::array_of_lists sups = supports_of({{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 3}}});
  ims::mixed_cell c = cell({0, 0, 1}, {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}});
  // The products with the normal are 0 on the cell and 3 at (1, 1, 3), so the rest of the support
  // lies on the inner side and the normal stays.
  us::orientate_inner_normal(c, sups);
  EXPECT_EQ(entries(*c.nor), (point{0, 0, 1}));
  *c.nor = vec({0, 0, -1});
  // Now the product at (1, 1, 3) is -3, below the 0 of the cell, so the sign of the normal is
  // turned.
  us::orientate_inner_normal(c, sups);
  EXPECT_EQ(entries(*c.nor), (point{0, 0, 1}));
  ims::deep_clear(c);
  aiv::deep_clear(sups);
}

}  // namespace test_unfolding_subdivisions
}  // namespace quellix_test
