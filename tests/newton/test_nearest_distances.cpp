// The nearest distances of the report's table found by the index of
// standard_root_refiners::detail::nearest_at_once against the walk over
// all pairs, bit for bit, on random point sets of many shapes: spread,
// clustered, repeated, one and two points, of very different magnitudes
// (sums that overflow and underflow), on a lattice (many equal distances),
// in orbits of permuted values, with parts that are not finite, without
// coordinates; sizes about the block of the index; on one and four
// threads. The search for the slots of the table gives the walk's slots.
// Points of different ranges raise.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "../common/seeded_random.hpp"
#include "../common/threads_setting.hpp"
#include "nearest_distances_reference.hpp"
#include "newton/standard_reporting_root_refiners.hpp"
#include "numbers/errors.hpp"

namespace test_nearest_distances {

using namespace quellix;
using quellix::test_support::seeded_random;
using standard_complex_numbers::complex_number;
using standard_complex_solutions::solution;
using standard_complex_solutions::solution_list;

enum class shape { spread, clustered, repeated, magnitudes, lattice, orbits, not_finite };

struct point_set {
  const char* name;
  shape form;
  int count, dim;
};

const point_set point_sets[] = {
    {"one point", shape::spread, 1, 3},
    {"one point not finite", shape::not_finite, 1, 2},
    {"two points", shape::spread, 2, 2},
    {"two equal points", shape::repeated, 2, 4},
    {"two points of very different size", shape::magnitudes, 2, 3},
    {"no coordinates", shape::spread, 5, 0},
    {"spread, one coordinate", shape::spread, 200, 1},
    {"spread, a block less one", shape::spread, 31, 9},
    {"spread, a block", shape::spread, 32, 9},
    {"spread, a block and one", shape::spread, 33, 9},
    {"spread, two blocks and one", shape::spread, 65, 9},
    {"spread", shape::spread, 400, 9},
    {"spread, twenty coordinates", shape::spread, 200, 20},
    {"clustered", shape::clustered, 400, 9},
    {"clustered, two coordinates", shape::clustered, 300, 2},
    {"repeated", shape::repeated, 300, 9},
    {"magnitudes", shape::magnitudes, 300, 4},
    {"magnitudes, nine coordinates", shape::magnitudes, 300, 9},
    {"lattice", shape::lattice, 300, 3},
    {"lattice, nine coordinates", shape::lattice, 300, 9},
    {"orbits", shape::orbits, 300, 9},
    {"not finite", shape::not_finite, 300, 9},
    {"not finite, one coordinate", shape::not_finite, 100, 1},
};

// 10 to the power e, for e of -320 .. 307 (the smallest ones subnormal).
double power_of_ten(int e) { return std::pow(10.0, static_cast<double>(e)); }

std::vector<solution> points_of(seeded_random& r, const point_set& set) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<solution> points;
  const auto spread = [&] {
    solution s(set.dim);
    for (integer k = 1; k <= set.dim; ++k) s.v(k) = complex_number{r.uniform(), r.uniform()};
    return s;
  };
  // A part of s that r picks: real or imaginary part of a coordinate.
  const auto part = [&](solution& s) -> double& {
    complex_number& c = s.v(1 + r.below(set.dim));
    return r.below(2) == 0 ? c.re : c.im;
  };
  switch (set.form) {
    case shape::spread:
      for (int i = 0; i < set.count; ++i) points.push_back(spread());
      break;
    case shape::clustered: {
      // Centres with points about them within 1e-3 .. 1e-15, and copies.
      std::vector<solution> centres;
      for (int c = 0; c <= set.count / 20; ++c) centres.push_back(spread());
      for (int i = 0; i < set.count; ++i) {
        solution s = centres[static_cast<std::size_t>(r.below(static_cast<int>(centres.size())))];
        if (r.below(5) != 0)
          for (complex_number& c : s.v) {
            c.re += r.uniform() * power_of_ten(-r.between(3, 15));
            c.im += r.uniform() * power_of_ten(-r.between(3, 15));
          }
        points.push_back(s);
      }
      break;
    }
    case shape::repeated: {
      std::vector<solution> pool;
      for (int c = 0; c <= set.count / 4 && c < set.count - 1; ++c) pool.push_back(spread());
      for (int i = 0; i < set.count; ++i)
        points.push_back(pool[static_cast<std::size_t>(r.below(static_cast<int>(pool.size())))]);
      break;
    }
    case shape::magnitudes:
      // Points of sizes 1e-320 .. 1e307, their differences squared out of
      // range both ways, and every third one another moved by a relative
      // 1e-15 in one part.
      for (int i = 0; i < set.count; ++i) {
        solution s = spread();
        const double size = power_of_ten(r.between(-320, 307));
        for (complex_number& c : s.v) c = complex_number{c.re * size, c.im * size};
        if (i % 3 == 2) {
          s = points[static_cast<std::size_t>(r.below(i))];
          double& p = part(s);
          p += p * 1.0e-15;
        }
        points.push_back(s);
      }
      break;
    case shape::lattice:
      for (int i = 0; i < set.count; ++i) {
        solution s(set.dim);
        for (complex_number& c : s.v)
          c = complex_number{static_cast<double>(r.between(-2, 2)),
                             static_cast<double>(r.between(-2, 2))};
        points.push_back(s);
      }
      break;
    case shape::orbits: {
      // Every coordinate one of three values, as the roots of a system
      // symmetric in its unknowns lie in orbits of permutations.
      const complex_number values[] = {
          {r.uniform(), r.uniform()}, {r.uniform(), r.uniform()}, {r.uniform(), r.uniform()}};
      for (int i = 0; i < set.count; ++i) {
        solution s(set.dim);
        for (complex_number& c : s.v) c = values[r.below(3)];
        points.push_back(s);
      }
      break;
    }
    case shape::not_finite:
      // NaN and infinite parts, a point of infinities only, and copies of
      // points with infinite parts: infinity less infinity is NaN.
      for (int i = 0; i < set.count; ++i) {
        solution s = spread();
        if (i == 1) {
          for (complex_number& c : s.v) c = complex_number{inf, inf};
        } else if (i % 7 == 6) {
          s = points[static_cast<std::size_t>(r.below(i))];
        } else if (r.below(4) == 0) {
          const double odd[] = {nan, inf, -inf};
          for (int k = r.below(3); k >= 0; --k) part(s) = odd[r.below(3)];
        } else if (i == 0) {
          part(s) = nan;
        }
        points.push_back(s);
      }
      break;
  }
  return points;
}

// Where the distances a and b differ in their bits first, empty if nowhere.
std::string first_difference(const std::vector<double>& a, const std::vector<double>& b) {
  if (a.size() != b.size())
    return std::to_string(a.size()) + " distances for " + std::to_string(b.size());
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::bit_cast<std::uint64_t>(a[i]) != std::bit_cast<std::uint64_t>(b[i])) {
      char text[120];
      std::snprintf(text, sizeof text, "point %zu: %.17g for %.17g", i, a[i], b[i]);
      return text;
    }
  return "";
}

TEST(NearestDistances, AsTheWalkOverAllPairsToTheBit) {
  const quellix_test::threads_setting setting("4");
  seeded_random r(20261218);
  for (int round = 0; round < test_support::rounds(2); ++round)
    for (const point_set& set : point_sets) {
      const std::vector<solution> points = points_of(r, set);
      std::vector<const solution*> all;
      for (const solution& s : points) all.push_back(&s);
      const std::vector<double> walked = quellix_test::nearest_over_all_pairs(all);
      for (const unsigned workers : {1u, 4u})
        EXPECT_EQ(
            first_difference(standard_root_refiners::detail::nearest_at_once(all, workers), walked),
            "")
            << set.name << ", round " << round << ", " << workers << " workers";
    }
}

// For the report's table only the slot of each nearest distance counts:
// the search that passes over the boxes holding no point of a higher slot
// gives a distance in the same slot, never below the nearest, and so the
// table of the walk over all pairs (distances_table). The last slot is
// that of the report, or one low enough that most points share it.
TEST(NearestDistances, InTheSlotsOfTheNearestAsTheWalk) {
  const quellix_test::threads_setting setting("4");
  seeded_random r(20261219);
  for (int round = 0; round < test_support::rounds(2); ++round)
    for (const point_set& set : point_sets) {
      const std::vector<solution> points = points_of(r, set);
      std::vector<const solution*> all;
      solution_list sols, last_of;
      for (const solution& s : points) {
        all.push_back(&s);
        standard_complex_solutions::append(sols, last_of, s);
      }
      const std::vector<double> walked = quellix_test::nearest_over_all_pairs(all);
      for (const integer last : {integer{15}, integer{4}, integer{0}}) {
        standard_condition_tables::table walk = standard_condition_tables::create(last);
        standard_condition_tables::distances_table(walk, sols);
        for (const unsigned workers : {1u, 4u}) {
          const std::vector<double> found =
              standard_root_refiners::detail::nearest_at_once(all, workers, last);
          ASSERT_EQ(found.size(), walked.size());
          for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(standard_condition_tables::distance_slot(found[i], last),
                      standard_condition_tables::distance_slot(walked[i], last))
                << set.name << ", point " << i << ", last slot " << last;
            if (!std::isnan(walked[i])) {
              EXPECT_FALSE(found[i] < walked[i]) << set.name << ", point " << i;
            }
          }
          standard_condition_tables::table t = standard_condition_tables::create(last);
          standard_root_refiners::detail::distances_at_once(t, sols, workers);
          for (integer k = 0; k <= last; ++k)
            EXPECT_EQ(t(k), walk(k)) << set.name << ", last slot " << last << ", slot " << k;
        }
      }
      standard_complex_solutions::deep_clear(sols);
    }
}

TEST(NearestDistances, PointsOfDifferentRangesRaise) {
  const solution a(2), b(3);
  const std::vector<const solution*> all = {&a, &b};
  EXPECT_THROW(standard_root_refiners::detail::nearest_at_once(all, 1), constraint_error);
}

TEST(NearestDistances, NoPoints) {
  EXPECT_TRUE(standard_root_refiners::detail::nearest_at_once({}, 4).empty());
}

}  // namespace test_nearest_distances
