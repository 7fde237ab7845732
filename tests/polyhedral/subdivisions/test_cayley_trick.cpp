// The Cayley trick: the embedding of a tuple of supports, the mixed cells
// of the simplices of a triangulation of it, their deflation, and the
// mixed subdivisions of dynamic lifting with and without flattening,
// checked against the mixed volume of the supports.
#include <gtest/gtest.h>

#include <vector>

#include "../../common/seeded_random.hpp"
#include "../triangulation_test_helpers.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polyhedral/subdivisions/cayley_embedding.hpp"
#include "polyhedral/subdivisions/cayley_trick.hpp"
#include "polyhedral/subdivisions/mixed_volume_computation.hpp"

namespace quellix_test {
namespace test_cayley_trick {

using quellix::test_support::seeded_random;
namespace ce = quellix::cayley_embedding;
namespace ct = quellix::cayley_trick;
namespace ims = quellix::integer_mixed_subdivisions;
namespace lv = quellix::lists_of_integer_vectors;
namespace aiv = quellix::arrays_of_integer_vector_lists;
namespace mvc = quellix::mixed_volume_computation;

using supports = std::vector<std::vector<point>>;

// The result of one dynamic Cayley trick, released at the end.
struct cayley_run {
  // The supports as given, without liftings, and the same points lifted, grouped by support. The
  // run owns both.
  aiv::array_of_lists sups, lifted;
  ivector mix;
  ims::mixed_subdivision s;
  // Counts every simplex of the Cayley triangulation, so it can exceed the number of cells in s.
  natural simplices = 0;
  // m lists how often each support counts and ss the points of each support; bound 0 runs without
  // flattening.
  cayley_run(integer n, const point& m, const supports& ss, bool order, integer bound)
      : sups(supports_of(ss)), mix(vec(m)) {
    simplices = ct::dynamic_cayley(n, mix, sups, order, false, bound, lifted, s);
  }
  // A copy would release the same lists a second time in its destructor.
  cayley_run(const cayley_run&) = delete;
  cayley_run& operator=(const cayley_run&) = delete;
  // Runs also when a failed ASSERT leaves the test early, so the lists are released on that path
  // too.
  ~cayley_run() {
    ims::deep_clear(s);
    aiv::deep_clear(lifted);
    aiv::deep_clear(sups);
  }
};

const supports two_triangles = {{{0, 0}, {1, 0}, {0, 1}}, {{0, 0}, {1, 0}, {0, 1}}};

TEST(cayley_embedding, points_carry_their_support_in_front) {
  aiv::array_of_lists a = supports_of(two_triangles);
  // With r supports each point gets r - 1 coordinates in front: zeros for the first support, a
  // unit vector for each later one. Two supports need one, so (1,0) of the second becomes (1,1,0).
  ilist l = ce::embedding_before_lifting(a);
  EXPECT_EQ(points_of(l),
            (std::vector<point>{{0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}, {1, 1, 0}, {1, 0, 1}}));
  lv::deep_clear(l);
  aiv::array_of_lists three = supports_of({{{5}}, {{6}}, {{7}, {8}}});
  l = ce::embedding_before_lifting(three);
  EXPECT_EQ(points_of(l), (std::vector<point>{{0, 0, 5}, {1, 0, 6}, {0, 1, 7}, {0, 1, 8}}));
  // Lifted (one more coordinate), support by support.
  ilist lifted = list_of({{0, 0, 5, 1}, {1, 0, 6, 2}, {0, 1, 7, 3}, {0, 1, 8, 4}});
  // Supports count from 0 here, and the second argument is the dimension before embedding. The
  // points come out with their front coordinates still on.
  EXPECT_EQ(points_of(ce::extract(0, 1, lifted)), (std::vector<point>{{0, 0, 5, 1}}));
  EXPECT_EQ(points_of(ce::extract(2, 1, lifted)), (std::vector<point>{{0, 1, 7, 3}, {0, 1, 8, 4}}));
  ilist d = ce::extract(2, 1, lifted);
  // Strips the front coordinates in place and keeps the lifting: (0,1,7,3) becomes (7,3).
  ce::deflate(1, d);
  EXPECT_EQ(points_of(d), (std::vector<point>{{7, 3}, {8, 4}}));
  // One support: every point is its own.
  aiv::array_of_lists one = supports_of({{{1, 2}, {3, 4}}});
  ilist same = ce::embedding_before_lifting(one);
  EXPECT_EQ(points_of(same), (std::vector<point>{{1, 2}, {3, 4}}));
  ilist lifted_same = list_of({{1, 2, 0}, {3, 4, 9}});
  // A single support has no front coordinates to select by, so the whole list comes back.
  EXPECT_EQ(points_of(ce::extract(0, 2, lifted_same)), points_of(lifted_same));
  for (ilist* x : {&l, &lifted, &d, &same, &lifted_same}) lv::deep_clear(*x);
  aiv::deep_clear(a);
  aiv::deep_clear(three);
  aiv::deep_clear(one);
}

TEST(cayley_embedding, a_simplex_without_its_share_of_every_support_is_no_cell) {
  // A support that counts k times must give k + 1 vertices, here two from each. That uses up the
  // four vertices of a simplex in the embedding space of dimension 3.
  const ivector mix = vec({1, 1});
  // Three vertices of support 1, one of support 2.
  owned_simplex unmixed({{0, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {1, 0, 0, 1}});
  // The vertices split 3 + 1 instead of 2 + 2, so all three parts of the cell stay empty.
  const ims::mixed_cell none = ce::extract_mixed_cell(2, mix, unmixed.s);
  EXPECT_FALSE(none.nor);
  EXPECT_FALSE(none.pts);
  EXPECT_FALSE(none.sub);
  owned_simplex mixed({{0, 0, 0, 0}, {0, 1, 0, 0}, {1, 0, 0, 1}, {1, 0, 1, 2}});
  ims::mixed_cell c = ce::extract_mixed_cell(2, mix, mixed.s);
  ASSERT_TRUE(c.nor);
  // One entry for the support coordinate, two for the plane and one for the lifting.
  EXPECT_EQ(c.nor->length(), 4);
  EXPECT_EQ(lv::length_of((*c.pts)(1)), 2u);
  EXPECT_EQ(lv::length_of((*c.pts)(2)), 2u);
  // Works on the normal and the points together, so both end up in the lifted plane: (1,0,1,2)
  // becomes (0,1,2).
  ce::deflate(2, c);
  EXPECT_EQ(c.nor->length(), 3);
  EXPECT_EQ(points_of((*c.pts)(2)), (std::vector<point>{{0, 0, 1}, {0, 1, 2}}));
  ims::deep_clear(c);
}

TEST(cayley_trick, two_unit_triangles_give_cells_of_two_points_each) {
  for (const bool order : {true, false}) {
    // Reseeding in each pass keeps the random choices repeatable.
    quellix::standard_random_numbers::set_seed(51160);
    cayley_run r(2, {1, 1}, two_triangles, order, 0);
    ASSERT_FALSE(ims::is_null(r.s));
    for (const ims::mixed_cell& c : items(r.s)) {
      EXPECT_EQ(c.nor->first(), 1);
      EXPECT_EQ(c.nor->last(), 3);
      for (integer k = 1; k <= 2; ++k) {
        EXPECT_EQ(lv::length_of((*c.pts)(k)), 2u);
        for (const point& p : points_of((*c.pts)(k))) EXPECT_EQ(p.size(), 3u);
      }
      EXPECT_FALSE(c.sub);
    }
    // The sum of the triangles has area 2, and taking off their own areas 1/2 and 1/2 leaves 1.
    EXPECT_EQ(mvc::mixed_volume(2, r.mix, r.s), 1);
    EXPECT_EQ(aiv::length_of(r.lifted), 6u);
    // Their vertices split 3 + 1, 2 + 2 and 1 + 3 over the supports, and just the middle one is a
    // mixed cell.
    EXPECT_EQ(r.simplices, 3u);  // the prism over the triangle: volume 3! / 2, unimodular
  }
}

TEST(cayley_trick, one_support_gives_the_simplices_as_cells) {
  // The one support counts twice, so a cell needs three of its points, which every triangle has.
  cayley_run r(2, {2}, {{{0, 0}, {2, 0}, {0, 2}, {1, 1}, {2, 2}}}, true, 0);
  EXPECT_EQ(ims::length_of(r.s), r.simplices);
  integer total = 0;
  for (const auto& item : items(r.s)) {
    EXPECT_EQ(lv::length_of((*item.pts)(1)), 3u);
    total += mvc::fine_mixed_volume(2, r.mix, item);
  }
  EXPECT_EQ(total, 8);  // 2! times the area 4
}

TEST(cayley_trick, with_bound_one_the_subdivision_starts_with_the_flat_cell) {
  const supports ss = {{{0, 0}, {3, 0}, {0, 3}, {1, 1}, {3, 3}}, {{0, 0}, {2, 0}, {0, 2}, {2, 1}}};
  aiv::array_of_lists a = supports_of(ss);
  // The reference value comes straight from the supports. It is 12: the first hull is a square of
  // side 3, and the second is 2 wide and 2 high, giving 3 * 2 + 3 * 2.
  const integer mv = mvc::mixed_volume(2, vec({1, 1}), a);
  aiv::deep_clear(a);
  cayley_run flat(2, {1, 1}, ss, true, 1);
  ASSERT_FALSE(ims::is_null(flat.s));
  const ims::mixed_cell& head = ims::head_of(flat.s);
  // The normal points straight up because all points of the flat cell have lifting 0.
  EXPECT_EQ(entries(*head.nor), (point{0, 0, 1}));
  // The flat cell is not fine, so it carries its own subdivision.
  ASSERT_TRUE(head.sub);
  for (integer k = 1; k <= 2; ++k)
    for (const point& p : points_of((*head.pts)(k))) EXPECT_EQ(p.back(), 0);
  EXPECT_EQ(mvc::mixed_volume(2, flat.mix, flat.s), mv);
  // Without flattening the first cell keeps its liftings, yet the total must not change.
  cayley_run free(2, {1, 1}, ss, true, 0);
  EXPECT_NE(entries(*ims::head_of(free.s).nor), (point{0, 0, 1}));
  EXPECT_EQ(mvc::mixed_volume(2, free.mix, free.s), mv);
}

// Random tuples of supports: the mixed cells of the Cayley triangulation
// add up to the mixed volume, with and without flattening.
TEST(cayley_trick, mixed_cells_add_up_to_the_mixed_volume) {
  seeded_random rng(5116);
  for (int trial = 0; trial < quellix::test_support::rounds(12); ++trial) {
    quellix::standard_random_numbers::set_seed(300 + trial);
    // Alternates between the plane and space.
    const integer n = 2 + trial % 2;
    supports ss(static_cast<std::size_t>(n));
    for (auto& s : ss)
      while (s.size() < static_cast<std::size_t>(n + 2)) {
        // A repeated point is drawn again. The grid has at least 4 * 4 = 16 points for the 4
        // needed in the plane, so the loop can finish.
        point p;
        for (integer i = 0; i < n; ++i) p.push_back(rng.between(0, 3));
        if (std::find(s.begin(), s.end(), p) == s.end()) s.push_back(p);
      }
    aiv::array_of_lists a = supports_of(ss);
    const ivector ones = vec(point(static_cast<std::size_t>(n), 1));
    const integer mv = mvc::mixed_volume(n, ones, a);
    aiv::deep_clear(a);
    for (const integer bound : {0, 1, 3}) {
      // Every third trial takes the points in the given order.
      cayley_run r(n, entries(ones), ss, trial % 3 == 0, bound);
      integer total = 0;
      ims::mixed_subdivision s = r.s;
      // This form hands the sum back through its last argument.
      mvc::mixed_volume(n, r.mix, s, total);
      EXPECT_EQ(total, mv) << "trial " << trial << " bound " << bound;
    }
  }
}

TEST(cayley_trick, the_triangulation_form_keeps_the_lifted_supports) {
  aiv::array_of_lists a = supports_of(two_triangles);
  aiv::array_of_lists lifted;
  owned_triangulation t;
  // This overload fills a triangulation in place of a mixed subdivision, so simplices that are no
  // mixed cells remain visible.
  ct::dynamic_cayley(2, vec({1, 1}), a, true, false, 0, lifted, t.t);
  EXPECT_EQ(tr::length_of(t.t), 3u);
  // Normalized volume: 3! times the prism's volume 1/2, one for each simplex.
  EXPECT_EQ(tr::volume(t.t), 3u);
  ASSERT_EQ(lifted.last(), 2);
  EXPECT_EQ(lv::length_of(lifted(1)), 3u);
  // Two plane coordinates and the lifting; the support coordinate is gone from these lists.
  for (const point& p : points_of(lifted(2))) EXPECT_EQ(p.size(), 3u);
  aiv::deep_clear(lifted);
  aiv::deep_clear(a);
}

}  // namespace test_cayley_trick
}  // namespace quellix_test
