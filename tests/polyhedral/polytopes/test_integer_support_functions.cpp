// Support functions and point-list utilities: supports, faces by
// direction, graded maxima and coordinate ranges on small lists and against
// a direct scan of random ones; normals of hyperplanes (32-bit elimination
// would overflow on one of them), moving to the front, differences and
// duplicate-free copies.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "../../common/seeded_random.hpp"
#include "../polyhedral_test_helpers.hpp"
#include "polyhedral/polytopes/integer_support_functions.hpp"
#include "polyhedral/polytopes/lists_of_vectors_utilities.hpp"

namespace quellix_test {
namespace test_integer_support_functions {

namespace isf = quellix::integer_support_functions;
namespace lvu = quellix::lists_of_vectors_utilities;
namespace lv = quellix::lists_of_integer_vectors;
using quellix::test_support::seeded_random;

// With v = (1, -1) the inner products are 0, 1, -2, 1, -2 in list order, which fixes the maximum
// 1, the minimum -2 and the faces below.
TEST(integer_support_functions, supports_and_faces_of_a_small_list) {
  const ilist l = list_of({{0, 0}, {2, 1}, {1, 3}, {2, 1}, {-1, 1}});
  const ivector v = vec({1, -1});
  EXPECT_EQ(isf::maximal_support(l, v), 1);
  EXPECT_EQ(isf::minimal_support(l, v), -2);
  EXPECT_EQ(points_of(isf::inner_face(l, v)), (std::vector<point>{{1, 3}, {-1, 1}}));
  // Both copies of (2, 1) reach the maximum 1, so the face holds the point twice: faces keep
  // duplicates and list order.
  EXPECT_EQ(points_of(isf::outer_face(l, v)), (std::vector<point>{{2, 1}, {2, 1}}));
  EXPECT_EQ(points_of(isf::face(l, v, 0)), (std::vector<point>{{0, 0}}));
  // No point has inner product 7, so the face is a null list rather than an error.
  EXPECT_TRUE(lv::is_null(isf::face(l, v, 7)));
  // every point with the same inner product: the whole list
  EXPECT_EQ(points_of(isf::inner_face(l, vec({0, 0}))), points_of(l));
  // The third node of l holds (1, 3), the first point of the inner face. The pointers differ
  // because the face holds copies, not the list's own vectors.
  EXPECT_NE(lv::head_of(isf::inner_face(l, v)), lv::head_of(lv::tail_of(lv::tail_of(l))));
}

TEST(integer_support_functions, empty_lists_and_single_points) {
  const ilist none;
  EXPECT_EQ(isf::maximal_support(none, vec({5, -7})), 0);
  EXPECT_EQ(isf::minimal_support(none, vec({5, -7})), 0);
  // Neither bound is a plausible default, so finding 11 and 12 afterwards shows that min_max
  // writes nothing for an empty list.
  integer lo = 11, hi = 12;
  isf::min_max(none, 1, lo, hi);
  EXPECT_EQ(lo, 11);
  EXPECT_EQ(hi, 12);
  // Coordinates count from 1, so 2 selects -3. The old hi of 12 is larger and still gives way: the
  // incoming values are overwritten, not merged into the range.
  isf::min_max(list_of({{4, -3}}), 2, lo, hi);
  EXPECT_EQ(lo, -3);
  EXPECT_EQ(hi, -3);
  EXPECT_THROW(isf::graded_max(none), lv::vector_lists::list_is_null);
}

// The coordinate sum decides first: (0, 3) with sum 3 beats (2, 0) with sum 2 despite its smaller
// first coordinate. Only equal sums, as for (0, 1) and (1, 0), go to the larger first coordinate,
// in either list order.
TEST(integer_support_functions, graded_max_prefers_the_first_coordinate_then_the_first_point) {
  EXPECT_EQ(entries(*isf::graded_max(list_of({{0, 1}, {1, 0}}))), (point{1, 0}));
  EXPECT_EQ(entries(*isf::graded_max(list_of({{1, 0}, {0, 1}}))), (point{1, 0}));
  EXPECT_EQ(entries(*isf::graded_max(list_of({{0, 3}, {1, 1}, {2, 0}}))), (point{0, 3}));
  const ilist l = list_of({{1, 1}, {2, 0}, {2, 0}});
  const auto g = isf::graded_max(l);
  EXPECT_EQ(entries(*g), (point{2, 0}));
  EXPECT_NE(g, lv::head_of(lv::tail_of(l)));  // a new vector
}

TEST(integer_support_functions, random_lists_against_a_direct_scan) {
  seeded_random rnd(1103);
  for (int trial = 0; trial < quellix::test_support::rounds(100); ++trial) {
    std::vector<point> ps;
    const int m = 1 + rnd.below(9);
    // Small coordinates make ties and repeated points likely, and the direction may come out zero,
    // which makes the inner face the whole list.
    for (int i = 0; i < m; ++i) ps.push_back({rnd.between(-5, 5), rnd.between(-5, 5)});
    const point d = {rnd.between(-3, 3), rnd.between(-3, 3)};
    std::vector<integer> ip;
    for (const point& p : ps) ip.push_back(p[0] * d[0] + p[1] * d[1]);
    const integer lo = *std::min_element(ip.begin(), ip.end());
    const integer hi = *std::max_element(ip.begin(), ip.end());
    const ilist l = list_of(ps);
    EXPECT_EQ(isf::minimal_support(l, vec(d)), lo);
    EXPECT_EQ(isf::maximal_support(l, vec(d)), hi);
    // The scan keeps list order and duplicates, so the comparison below checks both as well as
    // membership.
    std::vector<point> inner;
    for (std::size_t i = 0; i < ps.size(); ++i)
      if (ip[i] == lo) inner.push_back(ps[i]);
    EXPECT_EQ(points_of(isf::inner_face(l, vec(d))), inner);
    integer cmin = INT_MAX, cmax = INT_MIN;
    isf::min_max(l, 2, cmin, cmax);
    // Index 1 of a zero-based point is the coordinate that min_max calls 2.
    EXPECT_EQ(cmin, std::min_element(ps.begin(), ps.end(), [](auto& a, auto& b) {
                      return a[1] < b[1];
                    })->at(1));
    EXPECT_EQ(cmax, std::max_element(ps.begin(), ps.end(), [](auto& a, auto& b) {
                      return a[1] < b[1];
                    })->at(1));
  }
}

TEST(lists_of_vectors_utilities, normals_of_hyperplanes) {
  natural deg = 99;
  // the plane through (1,0,0), (0,1,0), (0,0,1), the last one the base
  const auto n3 = lvu::compute_normal(points({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}), deg);
  // The differences to the base are (1, 0, -1) and (0, 1, -1), with cross product (1, 1, 1).
  // Either sign is accepted, since both are normals of the same plane.
  EXPECT_TRUE(entries(*n3) == (point{1, 1, 1}) || entries(*n3) == (point{-1, -1, -1}));
  EXPECT_EQ(deg, 1u);
  // dependent differences
  lvu::compute_normal(points({{1, 1, 0}, {2, 2, 0}, {0, 0, 0}}), deg);
  EXPECT_EQ(deg, 0u);
  // Equal points give a zero difference, which determines no direction, hence degree 0.
  lvu::compute_normal(points({{3, 4}, {3, 4}}), deg);
  EXPECT_EQ(deg, 0u);
  // one point in one unknown
  const auto n1 = lvu::compute_normal(points({{5}}), deg);
  EXPECT_EQ(deg, 1u);
  EXPECT_EQ(n1->length(), 1);
  // a lattice hyperplane of index 2
  const auto n2 = lvu::compute_normal(points({{2, 0}, {0, 0}}), deg);
  // The only difference is (2, 0). The normal comes back with its common factor divided out, while
  // the degree still reports the 2.
  EXPECT_EQ(deg, 2u);
  EXPECT_TRUE(entries(*n2) == (point{0, 1}) || entries(*n2) == (point{0, -1}));
  // Three points in two unknowns: the calls above pass as many points as coordinates, and this
  // count is rejected with an exception.
  EXPECT_THROW(lvu::compute_normal(points({{1, 0}, {0, 1}, {0, 0}})), quellix::constraint_error);
}

TEST(lists_of_vectors_utilities, normal_of_seven_points_past_32_bit_elimination) {
  const std::vector<point> c = {{1, 8, 4, 0, 9, 2}, {4, 1, 1, 5, 5, 2}, {0, 3, 9, 7, 6, 8},
                                {3, 0, 2, 1, 0, 0}, {3, 9, 6, 7, 0, 4}, {3, 3, 3, 9, 4, 5}};
  std::vector<point> ps;
  for (integer j = 1; j <= 6; ++j) {
    point p = c[static_cast<std::size_t>(j - 1)];
    p.push_back(j);
    ps.push_back(p);
  }
  // The origin comes last as the base, so the differences are the six points themselves and the
  // normal must be orthogonal to each of them.
  ps.push_back(point(7, 0));
  natural deg = 0;
  const auto normal = lvu::compute_normal(points(ps), deg);
  EXPECT_EQ(deg, 7u);
  // For the first point (1, 8, 4, 0, 9, 2, 1) the sum is -30014 - 44280 + 108768 + 0 + 101889 -
  // 136370 + 7 = 0.
  const point expected = {-30014, -5535, 27192, 35630, 11321, -68185, 7};
  point negated;
  for (const integer e : expected) negated.push_back(-e);
  EXPECT_TRUE(entries(*normal) == expected || entries(*normal) == negated)
      << ::testing::PrintToString(entries(*normal));
  for (const point& p : ps) {
    std::int64_t s = 0;
    // The normal is indexed from 1 and the point from 0, hence i + 1.
    for (std::size_t i = 0; i < 7; ++i) s += std::int64_t{p[i]} * (*normal)(integer(i + 1));
    EXPECT_EQ(s, 0);
  }
}

TEST(lists_of_vectors_utilities, move_to_front_exchanges_contents_in_place) {
  ilist l = list_of({{1, 2}, {3, 4}, {5, 6}, {3, 4}});
  const auto second = lv::head_of(lv::tail_of(l));
  lvu::move_to_front(l, vec({3, 4}));
  // Only the first match changes places with the front: (1, 2) lands where (3, 4) was, and the
  // later copy of (3, 4) stays put.
  EXPECT_EQ(points_of(l), (std::vector<point>{{3, 4}, {1, 2}, {5, 6}, {3, 4}}));
  EXPECT_EQ(lv::head_of(lv::tail_of(l)), second);  // the nodes keep their vectors
  // Neither call changes the list: the first finds x already in front, the second finds no (7, 7).
  lvu::move_to_front(l, vec({3, 4}));
  lvu::move_to_front(l, vec({7, 7}));
  EXPECT_EQ(points_of(l), (std::vector<point>{{3, 4}, {1, 2}, {5, 6}, {3, 4}}));
  // x one of the list's own vectors
  lvu::move_to_front(l, *lv::head_of(lv::tail_of(lv::tail_of(l))));
  // Here x refers to the third node's vector, which the exchange itself overwrites. The result
  // must still be a full swap, with (5, 6) in front and (3, 4) in third place.
  EXPECT_EQ(points_of(l), (std::vector<point>{{5, 6}, {1, 2}, {3, 4}, {3, 4}}));
}

TEST(lists_of_vectors_utilities, last_node_differences_and_distinct_points) {
  const ilist none;
  EXPECT_TRUE(lv::is_null(lvu::pointer_to_last(none)));
  ilist l = list_of({{1, 1}, {2, 2}, {1, 1}, {3, 3}, {2, 2}});
  EXPECT_EQ(entries(*lv::head_of(lvu::pointer_to_last(l))), (point{2, 2}));
  EXPECT_TRUE(lv::is_null(lv::tail_of(lvu::pointer_to_last(l))));
  // Both copies of (2, 2) go, both copies of (1, 1) stay, and (9, 9), which l does not contain,
  // has no effect.
  EXPECT_EQ(points_of(lvu::difference(l, list_of({{2, 2}, {9, 9}}))),
            (std::vector<point>{{1, 1}, {1, 1}, {3, 3}}));
  const ilist d = lvu::different_points(l);
  EXPECT_EQ(points_of(d), (std::vector<point>{{1, 1}, {2, 2}, {3, 3}}));
  EXPECT_NE(lv::head_of(d), lv::head_of(l));  // copies, the first one's
  EXPECT_EQ(lv::length_of(l), 5u);
  // This second owner keeps the first vector alive, so its use count can show whether l still
  // shares it after the duplicates are removed.
  const auto kept = lv::head_of(l);
  lvu::remove_duplicates(l);
  EXPECT_EQ(points_of(l), (std::vector<point>{{1, 1}, {2, 2}, {3, 3}}));
  EXPECT_EQ(kept.use_count(), 1);  // the old list released its points
}

}  // namespace test_integer_support_functions
}  // namespace quellix_test
