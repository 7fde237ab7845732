// Triangulations and mixed subdivisions: cells of simplices, the cells of
// one normal merged and refined, and simplices of cells back.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "../triangulation_test_helpers.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polyhedral/subdivisions/dynamic_lifting_functions.hpp"
#include "polyhedral/subdivisions/integer_mixed_subdivisions.hpp"
#include "polyhedral/subdivisions/triangulations_and_subdivisions.hpp"

namespace quellix_test {
namespace test_triangulations_and_subdivisions {

namespace ts = quellix::triangulations_and_subdivisions;
namespace ims = quellix::integer_mixed_subdivisions;
namespace lv = quellix::lists_of_integer_vectors;
namespace dl = quellix::dynamic_lifting_functions;

// Reads the first point list alone, which is where the cells of these tests keep their points.
std::vector<point> cell_points(const ims::mixed_cell& c) { return points_of((*c.pts)(1)); }

// The square lifted on the plane x + y (two simplices of normal (-1,-1,1))
// and (2, 0) lifted above it.
tr::triangulation plane_square_and_one() {
  // The normal (-1, -1, 1) has product 0 with all three lifted points, and also with (1, 1, 2), so
  // the simplex that the next update adds repeats this normal.
  tr::triangulation t = tr::create(sx::create(points({{0, 0, 0}, {1, 0, 1}, {0, 1, 1}})));
  tr::update(t, heap({1, 1, 2}));
  ivector x = vec({2, 0, 1});
  // Overwrites the lifting 1 of the line above. The plane x + y has height 2 at (2, 0); with that
  // height the third simplex would have the normal of the square as well, and the tests below
  // would find one merged cell instead of two.
  x(3) = dl::lift_to_place(t, x);
  tr::update(t, std::make_shared<ivector>(x));
  return t;
}

TEST(triangulations_and_subdivisions, cells_of_simplices_keep_the_order_and_copy) {
  owned_triangulation t(plane_square_and_one());
  ims::mixed_subdivision deep = ts::deep_create(2, t.t);
  ims::mixed_subdivision shallow = ts::shallow_create(2, t.t);
  // The walk below ends by the triangulation alone, so the number of cells has to agree before it
  // starts.
  ASSERT_EQ(ims::length_of(deep), tr::length_of(t.t));
  auto c = deep;
  auto h = shallow;
  for (auto u = t.t; !tr::is_null(u);
       u = tr::tail_of(u), c = ims::tail_of(c), h = ims::tail_of(h)) {
    const sx::simplex s = tr::head_of(u);
    EXPECT_EQ(cell_points(ims::head_of(c)), vertices_of(s));
    EXPECT_EQ(entries(*ims::head_of(c).nor), entries(sx::normal(s)));
    // Compares pointers, not coordinates: the deep cell holds the same values, as checked above,
    // in vectors of its own.
    EXPECT_NE(lv::head_of((*ims::head_of(c).pts)(1)), sx::vertices(s)(1));
    EXPECT_EQ(lv::head_of((*ims::head_of(h).pts)(1)), sx::vertices(s)(1));  // shared
    EXPECT_FALSE(ims::head_of(c).sub);
  }
  // Cells to simplices: reversed, connected.
  owned_triangulation back(ts::deep_create(2, deep));
  ASSERT_EQ(tr::length_of(back.t), 3u);
  // Updates put new simplices in front, so the last simplex of t is the starting triangle, and it
  // has to be the head here.
  EXPECT_EQ(vertices_of(tr::head_of(back.t)),
            vertices_of(tr::head_of(tr::tail_of(tr::tail_of(t.t)))));
  integer links = 0;
  for (const auto& item : items(back.t))
    for (integer k = 1; k <= 3; ++k) links += sx::neighbor(item, k) != sx::null_simplex;
  EXPECT_EQ(links, 4);  // two interior edges, linked both ways
  tr::clear(t.t);       // the deep cells stay whole
  EXPECT_EQ(ims::length_of(deep), 3u);
  EXPECT_EQ(cell_points(ims::head_of(deep)).size(), 3u);
  ims::deep_clear(deep);
  ims::deep_clear(shallow);
}

TEST(triangulations_and_subdivisions, simplices_of_one_normal_become_one_refined_cell) {
  quellix::standard_random_numbers::set_seed(51180);
  for (const bool deep : {true, false}) {
    owned_triangulation t(plane_square_and_one());
    ims::mixed_subdivision s =
        deep ? ts::non_flat_deep_create(2, t.t) : ts::non_flat_shallow_create(2, t.t);
    // Three simplices give two cells: the one reaching (2, 0), still at the head, and the two of
    // the square merged behind it.
    ASSERT_EQ(ims::length_of(s), 2u);
    const ims::mixed_cell& alone = ims::head_of(s);
    EXPECT_EQ(cell_points(alone).size(), 3u);
    EXPECT_FALSE(alone.sub);
    const ims::mixed_cell& merged = ims::head_of(ims::tail_of(s));
    EXPECT_EQ(entries(*merged.nor), (point{-1, -1, 1}));
    auto ps = cell_points(merged);
    std::sort(ps.begin(), ps.end());
    // Two triangles of three points share the edge (1, 0, 1), (0, 1, 1), so the merged list has 3
    // + 3 - 2 = 4 points. Both sides are in sorted order, which leaves the order of merging open.
    EXPECT_EQ(ps, (std::vector<point>{{0, 0, 0}, {0, 1, 1}, {1, 0, 1}, {1, 1, 2}}));
    ASSERT_TRUE(merged.sub);
    EXPECT_EQ(ims::length_of(*merged.sub), 2u);
    for (const auto& item : items(*merged.sub)) EXPECT_EQ(cell_points(item).size(), 3u);
    // In the shallow round the cells share their points with the triangulation, and the merged
    // list must still be whole once the simplices are gone.
    tr::clear(t.t);
    EXPECT_EQ(cell_points(merged).size(), 4u);
    ims::deep_clear(s);
  }
}

TEST(triangulations_and_subdivisions, a_flat_head_gives_no_cells) {
  owned_triangulation t(plane_square_and_one());
  tr::flatten(t.t);
  EXPECT_TRUE(ims::is_null(ts::non_flat_deep_create(2, t.t)));
  EXPECT_TRUE(ims::is_null(ts::non_flat_shallow_create(2, t.t)));
}

TEST(triangulations_and_subdivisions, cells_of_too_few_points_raise) {
  ims::mixed_subdivision s;
  ims::mixed_cell c;
  c.nor = std::make_shared<ivector>(vec({0, 0, 1}));
  c.pts = std::make_shared<ims::array_of_lists>(supports_of({{{0, 0, 0}, {1, 0, 0}}}));
  ims::construct(c, s);
  // A simplex in the plane needs three vertices and this cell has two points. The raise leaves s
  // with its cell, which is cleared afterwards.
  EXPECT_THROW(ts::deep_create(2, s), quellix::constraint_error);
  ims::deep_clear(s);
}

}  // namespace test_triangulations_and_subdivisions
}  // namespace quellix_test
