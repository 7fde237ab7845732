/*
 * Tests of the operations on arrays of integer supports: bringing a short support to the front,
 * grouping supports into a mixture, gathering distinct points, shifting, and projecting onto
 * faces. Where only the number of points matters the supports come from points_on_parabola,
 * elsewhere from written-out points. Whether two entries are one shared list or two lists built
 * apart matters to the mixture and all_equal tests, so there the cases control how each list is
 * made.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "../polyhedral_test_helpers.hpp"
#include "../tree_test_helpers.hpp"
#include "polyhedral/polytopes/arrays_of_lists_utilities.hpp"

namespace test_arrays_of_lists_utilities {

using namespace quellix_test;
namespace alu = quellix::arrays_of_lists_utilities;
namespace lv = quellix::lists_of_integer_vectors;
using arrays = alu::array_of_lists;

// A list of k distinct points (j, j*j).
ilist points_on_parabola(integer k) {
  // The first coordinate j alone keeps the points distinct: k = 3 gives (0,0), (1,1), (2,4). Each
  // call builds a new list, so two calls with the same k give equal points in different lists.
  std::vector<point> ps;
  for (integer j = 0; j < k; ++j) ps.push_back({j, j * j});
  return list_of(ps);
}

std::vector<natural> lengths(const arrays& a) {
  std::vector<natural> r;
  for (const ilist& l : a) r.push_back(lv::length_of(l));
  return r;
}

point entries_of(const ivector& v) { return entries(v); }

TEST(ArraysOfListsUtilities, Interchange2PutsTheFirstShortSupportInFront) {
  const arrays a = array_of(
      {points_on_parabola(5), points_on_parabola(4), points_on_parabola(2), points_on_parabola(1)});
  const arrays b = alu::interchange2(a);
  // The first list with at most two points, at index 3, trades places with index 1; the shorter
  // one at index 4 comes later and stays.
  EXPECT_EQ(lengths(b), (std::vector<natural>{2, 4, 5, 1}));
  EXPECT_TRUE(lv::is_equal(b(1), a(3)));
  EXPECT_TRUE(lv::is_equal(b(3), a(1)));
  EXPECT_EQ(lengths(a), (std::vector<natural>{5, 4, 2, 1}));  // the argument is unchanged

  // Index 1 already qualifies with two points, so the single point at index 3 does not displace
  // it.
  const arrays c = array_of({points_on_parabola(2), points_on_parabola(5), points_on_parabola(1)});
  EXPECT_EQ(lengths(alu::interchange2(c)), (std::vector<natural>{2, 5, 1}));
  const arrays d = array_of({points_on_parabola(3), points_on_parabola(4)});
  EXPECT_EQ(lengths(alu::interchange2(d)), (std::vector<natural>{3, 4}));
}

TEST(ArraysOfListsUtilities, Index2IsTheFirstShortSupportOrTheFirstIndex) {
  EXPECT_EQ(
      alu::index2(array_of({points_on_parabola(3), points_on_parabola(3), points_on_parabola(2)})),
      3);
  EXPECT_EQ(alu::index2(array_of({points_on_parabola(3), points_on_parabola(3)})), 1);
  arrays from_five(5, 6);
  from_five(5) = points_on_parabola(4);
  from_five(6) = points_on_parabola(4);
  EXPECT_EQ(alu::index2(from_five), 5);
}

// The expected perm gives, for each new position, the old index placed there; mix gives the group
// sizes in the new order.
struct mixture_case {
  const char* name;
  std::vector<int> lists;  // which of the lists A, B, C (0, 1, 2) at each index
  std::vector<integer> perm;
  std::vector<integer> mix;
};

TEST(ArraysOfListsUtilities, MixtureGroupsByIdentitySmallestGroupFirst) {
  // Only the first smallest group moves to the front, the others keep their order and are not
  // sorted by size: A A A B B C has sizes 3, 2, 1 and becomes C, A A A, B B with mix 1, 3, 2. On a
  // tie, as in B A, the order stays.
  const std::vector<mixture_case> cases = {
      {"A B A C", {0, 1, 0, 2}, {2, 1, 3, 4}, {1, 2, 1}},
      {"A A A B B C", {0, 0, 0, 1, 1, 2}, {6, 1, 2, 3, 4, 5}, {1, 3, 2}},
      {"A A", {0, 0}, {1, 2}, {2}},
      {"B A", {1, 0}, {1, 2}, {1, 1}},
  };
  // A and B hold the same three points but are separate lists. Grouping by points would merge them
  // and turn the mix of A B A C from 1, 2, 1 into 1, 3.
  const std::vector<ilist> abc = {points_on_parabola(3), points_on_parabola(3),
                                  points_on_parabola(4)};
  for (const mixture_case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<ilist> ls;
    // An index repeated in c.lists pushes the same list again, not a new one with equal points;
    // that is what makes a group.
    for (int k : c.lists) ls.push_back(abc[static_cast<std::size_t>(k)]);
    const arrays a = array_of(ls);
    ivector perm, mix;
    alu::mixture(a, perm, mix);
    EXPECT_EQ(entries_of(perm), c.perm);
    EXPECT_EQ(entries_of(mix), c.mix);
    EXPECT_EQ(mix.first(), 1);
    const arrays p = alu::permute(perm, a);
    for (integer j = 1; j <= p.last(); ++j) EXPECT_TRUE(lv::is_equal(p(j), a(perm(j))));
  }
}

TEST(ArraysOfListsUtilities, SupportsBuiltApartAreDifferent) {
  const arrays a = array_of({points_on_parabola(3), points_on_parabola(3), points_on_parabola(3)});
  ivector perm, mix;
  alu::mixture(a, perm, mix);
  EXPECT_EQ(entries_of(mix), (std::vector<integer>{1, 1, 1}));
  EXPECT_EQ(entries_of(perm), (std::vector<integer>{1, 2, 3}));
  EXPECT_FALSE(alu::all_equal(a));
  const ilist one = points_on_parabola(3);
  EXPECT_TRUE(alu::all_equal(array_of({one, one, one})));
  EXPECT_TRUE(alu::all_equal(array_of({one})));
  EXPECT_FALSE(alu::all_equal(array_of({one, one, points_on_parabola(3)})));
}

TEST(ArraysOfListsUtilities, DifferentPointsLeaveOutTheFirstList) {
  // The point (0,0) repeats within a list and (1,0) across two lists; each is expected once, in
  // order of first appearance.
  const arrays a =
      array_of({list_of({{9, 9}}), list_of({{0, 0}, {1, 0}, {0, 0}}), list_of({{1, 0}, {2, 2}})});
  EXPECT_EQ(points_of(alu::different_points(a)), (std::vector<point>{{0, 0}, {1, 0}, {2, 2}}));
  EXPECT_TRUE(lv::is_null(alu::different_points(array_of({list_of({{1, 1}, {2, 2}})}))));
  const arrays each = alu::different_points_of_each(
      array_of({list_of({{9, 9}, {9, 9}}), list_of({{0, 0}, {1, 0}, {0, 0}})}));
  EXPECT_EQ(points_of(each(1)), (std::vector<point>{{9, 9}, {9, 9}}));  // the first kept
  EXPECT_EQ(points_of(each(2)), (std::vector<point>{{0, 0}, {1, 0}}));
  // Unlike the calls above, this one changes its argument and treats the first list like the
  // others.
  arrays dup = array_of({list_of({{1, 2}, {1, 2}, {3, 4}}), list_of({{5, 5}, {5, 5}})});
  alu::remove_duplicates(dup);
  EXPECT_EQ(points_of(dup(1)), (std::vector<point>{{1, 2}, {3, 4}}));
  EXPECT_EQ(points_of(dup(2)), (std::vector<point>{{5, 5}}));
}

TEST(ArraysOfListsUtilities, ShiftInPlaceAndIntoNewLists) {
  arrays a = array_of({list_of({{1, 2}, {3, 4}}), list_of({{0, 0}})});
  ivecvec v = points({{1, 1}, {-2, 5}});
  // Vector i is subtracted from every point of list i: (1,2) - (1,1) = (0,1) and (0,0) - (-2,5) =
  // (2,-5).
  const arrays b = alu::shifted(a, v);
  EXPECT_EQ(points_of(b(1)), (std::vector<point>{{0, 1}, {2, 3}}));
  EXPECT_EQ(points_of(b(2)), (std::vector<point>{{2, -5}}));
  EXPECT_EQ(points_of(a(1)), (std::vector<point>{{1, 2}, {3, 4}}));
  alu::shift(a, v);
  EXPECT_EQ(points_of(a(1)), (std::vector<point>{{0, 1}, {2, 3}}));
  EXPECT_EQ(points_of(a(2)), (std::vector<point>{{2, -5}}));
  // One shift vector for two lists: the ranges do not match.
  ivecvec short_v = points({{1, 1}});
  EXPECT_THROW(alu::shift(a, short_v), quellix::constraint_error);
}

TEST(ArraysOfListsUtilities, ProjectionOnTheFacesInADirection) {
  // Direction (0, 1): the top edges of the second and third supports,
  // transformed so that coordinate 2 is the inner product and dropped.
  const arrays p = array_of({list_of({{0, 0}}), list_of({{0, 0}, {1, 2}, {3, 2}, {3, 2}}),
                             list_of({{0, 1}, {5, 1}, {2, 0}})});
  arrays res;
  // The result false means that no face was degenerate. The largest inner product with (0,1) is 2
  // in the second support and 1 in the third; the first support is left out, so res runs from 1 to
  // 2.
  EXPECT_FALSE(alu::projection(p, vec({0, 1}), 2, res));
  ASSERT_EQ(res.first(), 1);
  ASSERT_EQ(res.last(), 2);
  // Every projected point keeps its first coordinate up to one common
  // unimodular change: the differences within a list are what count.
  const std::vector<point> r1 = points_of(res(1)), r2 = points_of(res(2));
  ASSERT_EQ(r1.size(), 2u);
  ASSERT_EQ(r2.size(), 2u);
  // The absolute value allows for a change of coordinates that reverses the sign: (1,2) and (3,2)
  // differ by 2, (0,1) and (5,1) by 5.
  EXPECT_EQ(std::abs(r1[1][0] - r1[0][0]), 2);
  EXPECT_EQ(std::abs(r2[1][0] - r2[0][0]), 5);

  // The face of the second support in direction (1, 0) is one point
  // stored twice: one point after the duplicates go.
  arrays bad;
  EXPECT_TRUE(alu::projection(p, vec({1, 0}), 1, bad));
  for (const ilist& l : bad) EXPECT_TRUE(lv::is_null(l));
  // A face of one point: degenerate at the first projected list, and the
  // lists built before a later degenerate one are released.
  const arrays vertex = array_of({list_of({{0, 0}}), list_of({{4, 1}, {0, 0}})});
  EXPECT_TRUE(alu::projection(vertex, vec({0, 1}), 2, bad));
  EXPECT_TRUE(lv::is_null(bad(1)));
  const arrays later =
      array_of({list_of({{0, 0}}), list_of({{4, 1}, {0, 1}}), list_of({{4, 1}, {0, 0}})});
  // The second support keeps both its points, each with inner product 1, but the third keeps only
  // (4,1), so the failure comes after one list has been built.
  EXPECT_TRUE(alu::projection(later, vec({0, 1}), 2, bad));
  EXPECT_TRUE(lv::is_null(bad(1)));
  EXPECT_TRUE(lv::is_null(bad(2)));
}

}  // namespace test_arrays_of_lists_utilities
