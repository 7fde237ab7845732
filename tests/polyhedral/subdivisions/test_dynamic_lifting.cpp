// Dynamic lifting: initial simplices, extreme points, the least liftings
// above and below simplices and triangulations, and the lifting loop with
// its flags, its bound and its restart after an error.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "../../common/seeded_random.hpp"
#include "../triangulation_test_helpers.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polyhedral/subdivisions/dynamic_lifting_functions.hpp"
#include "polyhedral/subdivisions/dynamic_triangulations.hpp"
#include "polyhedral/subdivisions/global_dynamic_triangulation.hpp"

namespace quellix_test {
namespace test_dynamic_lifting {

using quellix::test_support::seeded_random;
namespace lv = quellix::lists_of_integer_vectors;
namespace gd = quellix::global_dynamic_triangulation;
namespace dl = quellix::dynamic_lifting_functions;
namespace dt = quellix::dynamic_triangulations;

// The result of one run of dynamic lifting, released at the end.
struct lifting_run {
  ilist lifted, lifted_last;
  owned_triangulation t;
  lifting_run(const std::vector<point>& ps, bool order, bool inter, integer bound) {
    ilist l = list_of(ps);
    dt::dynamic_lifting(l, order, inter, bound, lifted, lifted_last, t.t);
    lv::deep_clear(l);
  }
  lifting_run(const lifting_run&) = delete;
  lifting_run& operator=(const lifting_run&) = delete;
  ~lifting_run() { lv::deep_clear(lifted); }
};

// The points without their liftings, sorted.
std::vector<point> projected(const ilist& lifted) {
  std::vector<point> r;
  for (point p : points_of(lifted)) {
    p.pop_back();
    r.push_back(p);
  }
  std::sort(r.begin(), r.end());
  return r;
}

std::vector<point> sorted(std::vector<point> ps) {
  std::sort(ps.begin(), ps.end());
  return ps;
}

// Twice the area of the convex hull of plane points (monotone chain).
integer normalized_hull_area(std::vector<point> ps) {
  std::sort(ps.begin(), ps.end());
  ps.erase(std::unique(ps.begin(), ps.end()), ps.end());
  if (ps.size() < 3) return 0;
  const auto cross = [](const point& o, const point& a, const point& b) {
    return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0]);
  };
  std::vector<point> h(2 * ps.size());
  std::size_t k = 0;
  for (std::size_t i = 0; i < ps.size(); ++i) {
    while (k >= 2 && cross(h[k - 2], h[k - 1], ps[i]) <= 0) --k;
    h[k++] = ps[i];
  }
  for (std::size_t i = ps.size() - 1, lo = k + 1; i > 0; --i) {
    while (k >= lo && cross(h[k - 2], h[k - 1], ps[i - 1]) <= 0) --k;
    h[k++] = ps[i - 1];
  }
  integer twice = 0;
  for (std::size_t i = 0; i + 1 < k; ++i) twice += h[i][0] * h[i + 1][1] - h[i + 1][0] * h[i][1];
  return std::abs(twice);
}

TEST(global_dynamic_triangulation, initial_simplices) {
  ilist square = list_of({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
  ilist rest;
  sx::simplex s = gd::initial_simplex(square, true, rest);
  ASSERT_NE(s, sx::null_simplex);
  EXPECT_EQ(vertices_of(s), (std::vector<point>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}));
  EXPECT_EQ(points_of(rest), (std::vector<point>{{1, 1}}));
  sx::clear(s);
  lv::deep_clear(rest);
  // Dependent first points: the extremal points are taken instead.
  ilist line_first = list_of({{0, 0}, {1, 1}, {2, 2}, {0, 3}});
  EXPECT_TRUE(lv::is_null(gd::ordered_initial_simplex(2, line_first)));
  s = gd::initial_simplex(line_first, true, rest);
  ASSERT_NE(s, sx::null_simplex);
  EXPECT_EQ(sx::volume(s) > 0, true);
  EXPECT_EQ(lv::length_of(rest), 1u);
  sx::clear(s);
  lv::deep_clear(rest);
  // Collinear and too few points: no simplex, rest unchanged.
  for (const auto& ps :
       std::vector<std::vector<point>>{{{0, 0}, {1, 1}, {2, 2}}, {{0, 0}, {1, 0}}}) {
    ilist l = list_of(ps);
    for (const bool order : {true, false}) {
      EXPECT_EQ(gd::initial_simplex(l, order, rest), sx::null_simplex);
      EXPECT_TRUE(lv::is_null(rest));
    }
    lv::deep_clear(l);
  }
  lv::deep_clear(square);
  lv::deep_clear(line_first);
}

TEST(global_dynamic_triangulation, extreme_points_go_to_the_first_of_equals) {
  ilist l = list_of({{0, 0}, {3, 1}, {1, 3}, {3, 2}, {-4, 0}});
  EXPECT_EQ(entries(*gd::max_extreme(l, 1)), (point{3, 1}));
  EXPECT_EQ(entries(*gd::max_extreme(l, 2)), (point{1, 3}));
  EXPECT_EQ(entries(*gd::max_extreme(l, vec({-1, 0}))), (point{-4, 0}));
  EXPECT_EQ(gd::max_extreme(l, vec({0, 0})), lv::head_of(l));  // zeros: the head
  EXPECT_EQ(gd::max_extreme(l, 2, 0, 0), lv::head_of(l));      // a random direction of zeros
  ilist others;
  // In order: the head; a random direction: the point is brought to the front.
  EXPECT_EQ(dt::next_point(l, true, others), lv::head_of(l));
  quellix::standard_random_numbers::set_seed(511);
  for (int k = 0; k < 10; ++k) {
    const ilink p = dt::next_point(l, false, others);
    EXPECT_EQ(p, lv::head_of(l));
    EXPECT_EQ(others, lv::tail_of(l));
  }
  EXPECT_EQ(sorted(points_of(l)), sorted({{0, 0}, {3, 1}, {1, 3}, {3, 2}, {-4, 0}}));
  lv::deep_clear(l);
}

TEST(dynamic_lifting_functions, least_liftings_above_and_below) {
  owned_simplex s({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  EXPECT_EQ(dl::lift_to_place(s.s, vec({1, 1, 1})), 1);  // already above
  EXPECT_EQ(dl::lift_to_place(s.s, vec({1, 1, -4})), 1);
  EXPECT_EQ(dl::lift_to_pull(s.s, vec({1, 1, 3})), -1);
  EXPECT_EQ(dl::lift_to_pull(s.s, vec({1, 1, -2})), -2);    // already below
  owned_simplex tilted({{0, 0, 0}, {1, 0, 2}, {0, 1, 4}});  // normal (-2, -4, 1)
  EXPECT_EQ(dl::lift_to_place(tilted.s, vec({1, 1, 0})), 7);
  EXPECT_EQ(dl::lift_to_pull(tilted.s, vec({1, 1, 0})), 0);  // already below
  EXPECT_EQ(dl::lift_to_pull(tilted.s, vec({1, 1, 9})), 5);
  // A triangulation: each simplex starts from the lifting reached so far.
  owned_triangulation t(tr::create(sx::create(points({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}))));
  tr::update(t.t, heap({1, 1, 1}));
  EXPECT_EQ(dl::lift_to_place(t.t, vec({2, 2, 1})), 4);
  EXPECT_FALSE(dl::degenerate(t.t, vec({2, 2, 4})));
  EXPECT_TRUE(dl::degenerate(t.t, vec({2, 2, 3})));
  owned_triangulation flat(tr::create(sx::create(points({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}))));
  // Pulled below the flat simplex to -1, lowered off the hyperplanes of t.
  EXPECT_EQ(dl::lift_to_pull(flat.t, t.t, vec({2, 2, 5})), -1);
  EXPECT_EQ(dl::lift_to_pull(flat.t, flat.t, vec({1, -1, 5})), -1);
  EXPECT_EQ(dl::lift_to_pull(flat.t, t.t, vec({1, -1, 5})), -2);  // -1 is on the head's plane
  // Beyond 32 bits raises.
  EXPECT_THROW(dl::lift_to_place(tilted.s, vec({-1000000000, -1000000000, 0})),
               quellix::constraint_error);
}

TEST(dynamic_lifting, the_unit_square_in_order) {
  lifting_run r({{0, 0}, {1, 0}, {0, 1}, {1, 1}}, true, false, 0);
  EXPECT_EQ(points_of(r.lifted), (std::vector<point>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 1}}));
  EXPECT_EQ(tr::length_of(r.t.t), 2u);
  EXPECT_EQ(sorted_vertex_sets(r.t.t),
            (std::vector<std::vector<point>>{{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}},
                                             {{0, 1, 0}, {1, 0, 0}, {1, 1, 1}}}));
  EXPECT_EQ(tr::volume(r.t.t), 2u);
}

TEST(dynamic_lifting, interior_points_are_set_aside_and_lifted_last) {
  lifting_run r({{0, 0}, {3, 0}, {0, 3}, {3, 3}, {1, 1}}, true, true, 0);
  EXPECT_EQ(points_of(r.lifted),
            (std::vector<point>{{0, 0, 0}, {3, 0, 0}, {0, 3, 0}, {3, 3, 1}, {1, 1, 1}}));
  EXPECT_EQ(tr::length_of(r.t.t), 2u);
  EXPECT_FALSE(tr::is_vertex(r.t.t, vec({1, 1, 1})));
  // Without the interior flag the point is placed, and splits its triangle.
  lifting_run placed({{0, 0}, {3, 0}, {0, 3}, {3, 3}, {1, 1}}, true, false, 0);
  EXPECT_EQ(tr::length_of(placed.t.t), 2u);  // inside: no boundary facet sees it
  EXPECT_EQ(lv::length_of(placed.lifted), 5u);
}

TEST(dynamic_lifting, collinear_points_give_no_triangulation) {
  lifting_run r({{0, 0}, {1, 1}, {2, 2}}, true, false, 0);
  EXPECT_TRUE(tr::is_null(r.t.t));
  EXPECT_TRUE(lv::is_null(r.lifted));
}

TEST(dynamic_lifting, with_bound_one_high_points_flatten_first) {
  // In order: (1,1) needs 1; (2,0) then needs 2 and flattens, lifted to 1.
  lifting_run r({{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 0}}, true, false, 1);
  EXPECT_EQ(points_of(r.lifted),
            (std::vector<point>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 0, 1}}));
  integer flat = 0;
  for (const auto& item : items(r.t.t)) flat += sx::is_flat(item);
  EXPECT_EQ(flat, 2);
  EXPECT_EQ(tr::volume(r.t.t), 3u);
  // Without the bound (2,0) keeps its least lifting 2.
  lifting_run free({{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 0}}, true, false, 0);
  EXPECT_EQ(points_of(free.lifted).back(), (point{2, 0, 2}));
}

// Random plane configurations in random order: every point is lifted once,
// the simplices cover the hull, the links are sound.
TEST(dynamic_lifting, random_configurations_cover_their_hulls) {
  seeded_random rng(5115);
  for (int trial = 0; trial < quellix::test_support::rounds(25); ++trial) {
    quellix::standard_random_numbers::set_seed(7000 + trial);
    std::vector<point> ps;
    while (ps.size() < 9) {
      const point p{rng.between(-5, 5), rng.between(-5, 5)};
      if (std::find(ps.begin(), ps.end(), p) == ps.end()) ps.push_back(p);
    }
    for (const bool order : {true, false}) {
      lifting_run r(ps, order, false, 0);
      EXPECT_EQ(projected(r.lifted), sorted(ps)) << "trial " << trial;
      EXPECT_EQ(static_cast<integer>(tr::volume(r.t.t)), normalized_hull_area(ps));
      for (const point& p : ps) EXPECT_TRUE(tr::is_in(r.t.t, vec({p[0], p[1], 0})));
    }
  }
}

// The walking update makes the triangulation of the scanning one.
TEST(triangulations, the_walking_update_agrees_with_the_scanning_one) {
  seeded_random rng(5114);
  for (int trial = 0; trial < quellix::test_support::rounds(20); ++trial) {
    quellix::standard_random_numbers::set_seed(1000 + trial);
    owned_triangulation scan(tr::create(sx::create(points({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}})))),
        walk(tr::create(sx::create(points({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}))));
    for (int m = 0; m < 8; ++m) {
      const ivector x = vec({rng.between(-5, 5), rng.between(-5, 5), 1});
      if (tr::is_in(scan.t, x)) continue;
      ivector lifted = x;
      lifted(3) = dl::lift_to_place(scan.t, x);
      tr::update(scan.t, std::make_shared<ivector>(lifted));
      tr::update_one(walk.t, std::make_shared<ivector>(lifted));
    }
    EXPECT_EQ(sorted_vertex_sets(scan.t), sorted_vertex_sets(walk.t)) << "trial " << trial;
    EXPECT_EQ(tr::length_of(scan.t), tr::length_of(walk.t));
  }
}

// 1-D points of growing slopes: the far point's inner products leave 32
// bits above the convex chain, and it goes in after the restart flattened
// the chain.
TEST(dynamic_lifting, every_point_is_lifted_also_after_a_restart) {
  std::vector<point> ps;
  for (integer k = 0; k <= 10; ++k) ps.push_back({k});
  ps.push_back({1000000000});
  ps.push_back({11});
  for (const bool inter : {false, true}) {
    lifting_run r(ps, true, inter, 0);
    EXPECT_EQ(projected(r.lifted), sorted(ps));
    const auto lifted = points_of(r.lifted);
    EXPECT_EQ(lifted[11], (point{1000000000, 1}));  // after the flattening
    EXPECT_EQ(lifted[10], (point{10, 0}));          // flattened in the shared vector
    EXPECT_EQ(tr::volume(r.t.t), 1000000000u);
  }
}

// Points set aside before a restart are carried into it and lifted at the
// end.
TEST(dynamic_lifting, points_set_aside_before_a_restart_are_kept) {
  std::vector<point> ps;
  for (integer k = 0; k <= 10; ++k) ps.push_back({2 * k});
  ps.push_back({3});  // inside, set aside
  ps.push_back({1000000000});
  lifting_run r(ps, true, true, 0);
  EXPECT_EQ(projected(r.lifted), sorted(ps));
  EXPECT_EQ(points_of(r.lifted).back(), (point{3, 1}));
  EXPECT_EQ(tr::volume(r.t.t), 1000000000u);
}

// A point that fails again on the flattened triangulation, and an initial
// simplex that cannot be made, pass the error on rather than drop points.
TEST(dynamic_lifting, a_second_error_on_a_point_is_passed_on) {
  ilist lifted, lifted_last;
  owned_triangulation t;
  // -2000000000 is too far from 2000000000 for any point test.
  ilist l = list_of({{0}, {1}, {2000000000}, {-2000000000}});
  EXPECT_THROW(dt::dynamic_lifting(l, true, false, 0, lifted, lifted_last, t.t),
               quellix::constraint_error);
  EXPECT_EQ(projected(lifted), (std::vector<point>{{0}, {1}, {2000000000}}));
  lv::deep_clear(lifted);
  lv::deep_clear(l);
  owned_triangulation none;
  ilist first, last;
  ilist far = list_of({{-2000000000, 0}, {2000000000, 0}, {0, 1}});
  EXPECT_THROW(dt::dynamic_lifting(far, true, false, 0, first, last, none.t),
               quellix::constraint_error);
  EXPECT_TRUE(tr::is_null(none.t));
  EXPECT_TRUE(lv::is_null(first));
  lv::deep_clear(far);
  // Points of different spaces are refused before anything changes.
  lifting_run square({{0, 0}, {1, 0}, {0, 1}}, true, false, 0);
  ilist mixed = list_of({{2, 2}, {3, 3, 3}});
  EXPECT_THROW(
      dt::dynamic_lifting(mixed, true, false, 0, square.lifted, square.lifted_last, square.t.t),
      quellix::constraint_error);
  ilist space3 = list_of({{2, 2, 2}});
  EXPECT_THROW(
      dt::dynamic_lifting(space3, true, false, 0, square.lifted, square.lifted_last, square.t.t),
      quellix::constraint_error);
  EXPECT_EQ(tr::length_of(square.t.t), 1u);
  EXPECT_EQ(lv::length_of(square.lifted), 3u);
  lv::deep_clear(mixed);
  lv::deep_clear(space3);
}

TEST(dynamic_lifting, a_simplex_whose_elimination_leaves_32_bits_in_one_step) {
  std::vector<point> ps{{0, 0, 0, 0, 0, 0}, {1, 8, 4, 0, 9, 2}, {4, 1, 1, 5, 5, 2},
                        {0, 3, 9, 7, 6, 8}, {3, 0, 2, 1, 0, 0}, {3, 9, 6, 7, 0, 4},
                        {3, 3, 3, 9, 4, 5}};
  lifting_run r(ps, true, false, 0);
  ASSERT_EQ(tr::length_of(r.t.t), 1u);
  EXPECT_EQ(tr::volume(r.t.t), 7u);
  EXPECT_EQ(projected(r.lifted), sorted(ps));
  for (const point& p : points_of(r.lifted)) EXPECT_EQ(p.back(), 0);  // no flattening
}

}  // namespace test_dynamic_lifting
}  // namespace quellix_test
