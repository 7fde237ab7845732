// Triangulations: growth by the scanning and the walking update, the
// connections of new simplices, flattening, vertices, containment, volumes
// and the hash table of the walking update.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "../../common/seeded_random.hpp"
#include "../triangulation_test_helpers.hpp"
#include "numbers/standard_random_numbers.hpp"

namespace quellix_test {
namespace test_triangulations {

using quellix::test_support::seeded_random;
namespace lv = quellix::lists_of_integer_vectors;

// The triangulation of the unit triangle at lifting 0.
tr::triangulation unit_triangle() {
  return tr::create(sx::create(points({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}})));
}

// Every neighbour link of t joins two simplices of t sharing all vertices
// but the one of the slot, and is returned.
void expect_consistent_links(const tr::triangulation& t) {
  for (sx::simplex s : items(t)) {
    for (integer k = 1; k <= sx::dimension(s); ++k) {
      sx::simplex w = sx::neighbor(s, k);
      if (w == sx::null_simplex) continue;
      EXPECT_TRUE(tr::is_in(t, w));
      integer shared = 0, back = 0;
      for (integer j = 1; j <= sx::dimension(s); ++j)
        if (j != k && sx::is_vertex(w, sx::vertex(s, j))) ++shared;
      for (integer j = 1; j <= sx::dimension(w); ++j)
        if (sx::neighbor(w, j) == s) ++back;
      EXPECT_EQ(shared, sx::dimension(s) - 1);
      EXPECT_EQ(back, 1);
    }
  }
}

TEST(triangulations, a_point_inside_adds_no_simplex) {
  for (const bool walking : {false, true}) {
    owned_triangulation t(unit_triangle());
    const auto before = vertex_sets(t.t);
    const ilink x = heap({0, 0, 1});
    if (walking)
      tr::update_one(t.t, x);
    else
      tr::update(t.t, x);
    EXPECT_EQ(vertex_sets(t.t), before) << (walking ? "update_one" : "update");
    EXPECT_EQ(tr::length_of(t.t), 1u);
  }
}

TEST(triangulations, a_point_seeing_two_facets_makes_two_linked_simplices) {
  for (const bool walking : {false, true}) {
    owned_triangulation t(unit_triangle());
    const ilink x = heap({-1, -1, 3});
    tr::triangulation newt;
    if (walking) {
      tr::update_one(t.t, x);
    } else {
      tr::update(t.t, x, newt);
      EXPECT_EQ(tr::length_of(newt), 2u);
      EXPECT_EQ(tr::head_of(t.t), tr::head_of(tr::tail_of(newt)));  // made first, in front
      quellix::generic_lists::clear(newt);
    }
    ASSERT_EQ(tr::length_of(t.t), 3u);
    sx::simplex a = tr::head_of(t.t), b = tr::head_of(tr::tail_of(t.t));
    EXPECT_TRUE(sx::is_vertex(a, *x));
    EXPECT_TRUE(sx::is_vertex(b, *x));
    integer links = 0;
    for (integer k = 1; k <= 3; ++k) links += sx::neighbor(a, k) == b ? 1 : 0;
    EXPECT_EQ(links, 1);
    expect_consistent_links(t.t);
    EXPECT_EQ(tr::volume(t.t), 1u + 1u + 1u);
  }
}

TEST(triangulations, flatten_stops_at_the_first_flat_simplex) {
  owned_triangulation t(unit_triangle());
  tr::update(t.t, heap({1, 1, 1}));
  tr::flatten(t.t);
  for (const auto& item : items(t.t)) EXPECT_TRUE(sx::is_flat(item));
  tr::update(t.t, heap({2, 0, 1}));
  tr::update(t.t, heap({0, 2, 5}));
  const std::size_t made = tr::length_of(t.t) - 2;
  tr::flatten(t.t);
  std::size_t k = 0;
  for (const auto& it : items(t.t)) {
    EXPECT_TRUE(sx::is_flat(it)) << "simplex " << k << " of " << made << " new";
    ++k;
  }
}

TEST(triangulations, vertices_are_listed_once_at_their_first_occurrence) {
  owned_triangulation t(unit_triangle());
  tr::update(t.t, heap({1, 1, 1}));
  // Head: (1,1) in slot 1, then (1,0), (0,1); then the unit triangle.
  EXPECT_EQ(points_of(tr::vertices(t.t)),
            (std::vector<point>{{1, 1, 1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}}));
  EXPECT_EQ(points_of(tr::vertices_array(t.t, vec({0, 0, 0}))),
            (std::vector<point>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}));
  EXPECT_TRUE(tr::is_vertex(t.t, vec({1, 1, 1})));
  EXPECT_FALSE(tr::is_vertex(t.t, vec({1, 1, 0})));
  ilist l = tr::collect_vertices(tr::head_of(t.t), list_of({{0, 1, 0}}));
  EXPECT_EQ(points_of(l), (std::vector<point>{{1, 0, 0}, {1, 1, 1}, {0, 1, 0}}));
  EXPECT_TRUE(tr::has_vertices_in_list(tr::head_of(t.t), l));
  lv::deep_clear(l);
}

TEST(triangulations, walks_on_the_empty_triangulation_raise) {
  tr::triangulation t;
  EXPECT_THROW(tr::is_in(t, vec({0, 0, 0})), tr::lists_of_simplices::list_is_null);
  EXPECT_THROW(tr::update_one(t, heap({0, 0, 0})), tr::lists_of_simplices::list_is_null);
}

TEST(triangulations, hash_indices_are_representatives_of_the_residues) {
  quellix::standard_random_numbers::set_seed(51140);
  tr::hash_table ht(3);
  tr::init(ht, 1, 3);
  ASSERT_TRUE(ht.weights_1 && ht.weights_2);
  EXPECT_EQ((*ht.weights_1)(3), 1);
  EXPECT_EQ((*ht.weights_2)(3), 1);
  for (integer i = 1; i <= 2; ++i) {
    EXPECT_LE(std::abs((*ht.weights_1)(i)), 3);
    EXPECT_LE(std::abs((*ht.weights_2)(i)), 3);
  }
  // Weights (0, 0, 1): the products are the liftings of the first two vertices.
  (*ht.weights_1)(1) = (*ht.weights_1)(2) = 0;
  (*ht.weights_2)(1) = (*ht.weights_2)(2) = 0;
  owned_simplex s({{0, 0, -5}, {1, 0, 6}, {0, 1, 0}});
  integer i = -1, j = -1;
  tr::hash_function(ht, s.s, i, j);
  EXPECT_EQ(i, 3);  // -5 into 0..3
  EXPECT_EQ(j, 2);
  tr::clear(ht);
  EXPECT_FALSE(ht.weights_1);
}

TEST(triangulations, a_failed_update_leaves_the_triangulation_as_it_was) {
  // Two unconnected simplices, the unit triangle first: the point makes two
  // simplices on the triangle, then the normal of a simplex on the far one
  // leaves 32 bits.
  owned_triangulation t(
      tr::create(sx::create(points({{2000000000, 0, 0}, {2000000001, 0, 0}, {2000000000, 1, 2}}))));
  quellix::generic_lists::construct(sx::create(points({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}})), t.t);
  const auto before = vertex_sets(t.t);
  EXPECT_THROW(tr::update(t.t, heap({-1, -1, 5})), quellix::constraint_error);
  EXPECT_EQ(vertex_sets(t.t), before);
  for (const auto& item : items(t.t))
    for (integer k = 1; k <= 3; ++k) EXPECT_EQ(sx::neighbor(item, k), sx::null_simplex);
  // The same point without the far simplex goes in.
  owned_triangulation near(unit_triangle());
  tr::update(near.t, heap({-1, -1, 5}));
  EXPECT_EQ(tr::length_of(near.t), 3u);
}

}  // namespace test_triangulations
}  // namespace quellix_test
