// The copies of one simple root among refined end points taken out and
// counted, and the multiplicity of a simple root reached by two paths set
// to 1; multiple roots and distinct roots close together left alone.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "../common/chandra_9.hpp"
#include "black_box/road_paths.hpp"
#include "black_box/simple_root_copies.hpp"
#include "black_box_test_helpers.hpp"
#include "newton/standard_root_judgement.hpp"
#include "newton/standard_root_refiners.hpp"

namespace test_simple_root_copies {

using namespace black_box_test;
namespace src = quellix::simple_root_copies;

// The chandra-9 root of the fixture, its coordinates times 1 + scale, with
// multiplicity field m.
solution chandra_root(double scale, quellix::integer m) {
  std::vector<cplx> x;
  for (const double r : quellix_test::chandra_9::root) x.emplace_back(r * (1.0 + scale), 0.0);
  solution s = start_point(x);
  s.t = {1.0, 0.0};
  s.m = m;
  return s;
}

solution point(double x, double y, quellix::integer m) {
  solution s = start_point({{x, 0.0}, {y, 0.0}});
  s.m = m;
  return s;
}

struct copies_case {
  const char* what;
  natural n;
  const char* text;
  std::vector<solution> points;
  natural counted;
  // The points left, in order: their index among the points given and
  // their multiplicity field.
  std::vector<std::pair<std::size_t, quellix::integer>> kept;
};

std::vector<copies_case> cases() {
  const char* const double_root = "x^2 - 2*x + 1; y - 1;";
  // Two parabolas tangent at (1, 1), each equation scaled as the solver
  // scales it: the coefficients rounded to 15 digits split the double root
  // into two simple roots about 3e-8 apart.
  const char* const split_double_root =
      "-6.66666666666667E-01*x^2 + 6.66666666666667E-01*y + 1.33333333333333E+00*x"
      " - 1.33333333333333E+00;"
      "-8.00000000000000E-01*x^2 + 4.00000000000000E-01*y + 1.60000000000000E+00*x"
      " - 1.20000000000000E+00;";
  const char* const chandra = quellix_test::chandra_9::system;
  return {
      {"two copies of a large simple root, 1e-8 of its size apart",
       9,
       chandra,
       {chandra_root(0.0, 1), chandra_root(1.0e-8, 1)},
       1,
       {{0, 1}}},
      {"two copies of a large simple root, one 5e-7 of its size away: farther than the "
       "polish's offset",
       9,
       chandra,
       {chandra_root(0.0, 1), chandra_root(5.0e-7, 1)},
       1,
       {{0, 1}}},
      {"a copy after a point 1e-3 of its size away",
       9,
       chandra,
       {chandra_root(-1.0e-8, 1), chandra_root(1.0e-3, 1), chandra_root(1.0e-8, 1)},
       1,
       {{0, 1}, {1, 1}}},
      {"a large simple root reached by two paths",
       9,
       chandra,
       {chandra_root(1.0e-9, 2)},
       1,
       {{0, 1}}},
      {"a double root of multiplicity 2", 2, double_root, {point(1.0, 1.0, 2)}, 0, {{0, 2}}},
      {"a double root split by rounding, its record of two paths",
       2,
       split_double_root,
       {point(1.0, 1.0, 2)},
       0,
       {{0, 2}}},
      {"two points near a double root",
       2,
       double_root,
       {point(1.0 + 1.0e-8, 1.0, 1), point(1.0 - 1.0e-8, 1.0, 1)},
       0,
       {{0, 1}, {1, 1}}},
      {"two simple roots 2e-7 apart",
       2,
       "x^2 - 1.0E-14; y - 1;",
       {point(1.0e-7, 1.0, 1), point(-1.0e-7, 1.0, 1)},
       0,
       {{0, 1}, {1, 1}}},
      {"a point alone at a singular point", 2, double_root, {point(1.0, 1.0, 0)}, 0, {{0, 0}}},
  };
}

TEST(simple_root_copies, copies_taken_out_and_counted) {
  for (const copies_case& c : cases()) {
    const auto p = system_of(c.n, c.n, c.text);
    solution_list sols = list_of(c.points);
    EXPECT_EQ(src::take_out_copies(p, sols), c.counted) << c.what;
    const std::vector<solution> left = records(sols);
    ASSERT_EQ(left.size(), c.kept.size()) << c.what;
    for (std::size_t k = 0; k < left.size(); ++k) {
      const auto& [given, m] = c.kept[k];
      EXPECT_EQ(left[k].m, m) << c.what << ", point " << k;
      for (quellix::integer i = 1; i <= left[k].n; ++i)
        EXPECT_EQ(left[k].v(i).re, c.points[given].v(i).re) << c.what << ", point " << k;
    }
    quellix::standard_complex_solutions::deep_clear(sols);
  }
}

// The dropped chandra-9 end point of the fixture (its complex conjugate,
// near the same real root, with conjugate), its field m = 1.
solution dropped_end_point(bool conjugate = false) {
  std::vector<cplx> x;
  for (const auto& [re, im] : quellix_test::chandra_9::dropped_end_point)
    x.emplace_back(re, conjugate ? -im : im);
  solution s = start_point(x);
  s.t = {1.0, 0.0};
  s.m = 1;
  return s;
}

// A point whose first coordinate is not a number, which no sort can place.
solution not_a_number_point() {
  solution s = dropped_end_point();
  s.v(s.v.first()) = {std::nan(""), 0.0};
  return s;
}

// The end points before they are refined: the dropped end point (1e-6 of
// its size from the root, its imaginary parts 0.4) and its conjugate, both
// near one real root, are one group, refined or not; points beyond the
// candidates' distance are not refined.
struct groups_case {
  const char* what;
  std::vector<solution> points;
  bool refined;
  std::vector<std::vector<std::size_t>> groups;
  natural refinements;
};

TEST(simple_root_copies, end_points_grouped_after_their_refinement) {
  namespace rp = quellix::road_paths;
  using point_vector = quellix::standard_complex_vectors::vector;
  const auto p = system_of(9, 9, quellix_test::chandra_9::system);
  const std::vector<groups_case> table = {
      {"the dropped end point and the root",
       {dropped_end_point(), dropped_end_point(true)},
       true,
       {{0, 1}},
       2},
      {"the same, not refined: too far from the root for the polish alone, brought to it by "
       "relative Newton's method",
       {dropped_end_point(), dropped_end_point(true)},
       false,
       {{0, 1}},
       0},
      {"a point far off between them",
       {dropped_end_point(true), chandra_root(5.0e-2, 1), dropped_end_point()},
       true,
       {{0, 2}},
       2},
      {"a point not a number between them",
       {dropped_end_point(true), not_a_number_point(), dropped_end_point()},
       true,
       {{0, 2}},
       2},
  };
  for (const groups_case& c : table) {
    std::vector<const point_vector*> x;
    for (const solution& s : c.points) x.push_back(&s.v);
    natural refinements = 0;
    const src::refinement refine = [&](const point_vector& v) -> std::optional<point_vector> {
      ++refinements;
      solution s = c.points.front();
      s.v = v;
      solution_list sols = list_of({s}), refined;
      natural numit = 0;
      quellix::standard_root_refiners::silent_root_refiner(
          p, sols, refined, rp::epsxa, rp::epsfa, rp::tolsing, numit, rp::max_iterations, false);
      std::optional<point_vector> result;
      const std::vector<solution> left = records(refined);
      if (!left.empty()) result = left.front().v;
      quellix::standard_complex_solutions::deep_clear(sols);
      quellix::standard_complex_solutions::deep_clear(refined);
      return result;
    };
    EXPECT_EQ(src::copy_groups(p, x, c.refined ? refine : nullptr, 1.0e-2), c.groups) << c.what;
    EXPECT_EQ(refinements, c.refinements) << c.what;
  }
}

// The simple root that relative Newton's method brings a point to: from
// 1e-6 of its size off the large chandra-9 root, where the residual is far
// above the refiners' gate, to the root (the point the root itself
// polishes to); none near a double root, nor from a point farther than the
// steps reach.
TEST(simple_root_copies, simple_root_near_a_point) {
  namespace srj = quellix::standard_root_judgement;
  const auto chandra = system_of(9, 9, quellix_test::chandra_9::system);
  const auto root = src::simple_root_near(chandra, chandra_root(0.0, 1).v);
  ASSERT_TRUE(root.has_value());
  const solution off = chandra_root(1.0e-6, 1);
  EXPECT_GT(srj::accurate_residual(chandra, off.v).value, srj::residual_gate);
  const auto near = src::simple_root_near(chandra, off.v);
  ASSERT_TRUE(near.has_value());
  double size = 0.0, apart = 0.0;
  for (quellix::integer i = 1; i <= 9; ++i) {
    size += quellix::standard_complex_numbers::absval(root->x(i));
    apart += quellix::standard_complex_numbers::absval(near->x(i) - root->x(i));
  }
  EXPECT_LE(apart, src::rounding_distance * size);
  EXPECT_GE(near->rco, srj::simple_rco);
  struct none_case {
    const char* what;
    const char* text;
    solution x;
  };
  const none_case none[] = {
      {"near a double root", "x^2 - 2*x + 1; y - 1;", point(1.0 + 1.0e-4, 1.0, 1)},
      {"far from the roots", "x^2 - 1; y - 1;", point(1.0e3, 5.0, 1)},
  };
  for (const none_case& c : none)
    EXPECT_FALSE(src::simple_root_near(system_of(2, 2, c.text), c.x.v).has_value()) << c.what;
}

// One simple_roots asked about a row of points of one system, those where
// relative Newton's method fails among them, gives for each the bits that
// simple_root_near gives it alone: the point reached and its rco.
TEST(simple_root_copies, simple_roots_of_one_system_as_each_alone) {
  const auto chandra = system_of(9, 9, quellix_test::chandra_9::system);
  std::vector<solution> points = {chandra_root(1.0e-6, 1), chandra_root(1.0e3, 1),
                                  chandra_root(0.0, 1), chandra_root(-1.0e-6, 1)};
  points.push_back(points[1]);
  points.push_back(points[0]);
  src::simple_roots roots(chandra);
  natural found = 0;
  for (std::size_t k = 0; k < points.size(); ++k) {
    const auto alone = src::simple_root_near(chandra, points[k].v);
    const auto asked = roots.near(points[k].v);
    ASSERT_EQ(alone.has_value(), asked.has_value()) << k;
    if (!alone) continue;
    ++found;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(alone->rco), std::bit_cast<std::uint64_t>(asked->rco))
        << k;
    for (quellix::integer i = 1; i <= 9; ++i) {
      EXPECT_EQ(std::bit_cast<std::uint64_t>(alone->x(i).re),
                std::bit_cast<std::uint64_t>(asked->x(i).re))
          << k << " " << i;
      EXPECT_EQ(std::bit_cast<std::uint64_t>(alone->x(i).im),
                std::bit_cast<std::uint64_t>(asked->x(i).im))
          << k << " " << i;
    }
  }
  EXPECT_GE(found, 4u) << "the fixture no longer reaches the root from most points";
  EXPECT_LT(found, points.size()) << "the fixture no longer has a point where Newton fails";
}

}  // namespace test_simple_root_copies
