// The cells of the MixedVol search, in the order in which it finds them,
// on cyclic 6, katsura 4 and noon 4 with and without the artificial origins
// of the stable mixed volume, under fixed seeds: the golden file holds the
// listings of the search as it was before its kernels were made faster, so
// that a faster route to the cells keeps every cell and their order. The
// search with its look ahead finds the very cells of the search that
// searches every node, in the same order, on cyclic, katsura, noon and
// random sparse systems. The golden listings hold on 1, 2, 3 and 8
// threads.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <numeric>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../../common/seeded_random.hpp"
#include "../../common/threads_setting.hpp"
#include "../mixedvol_cell_listing.hpp"
#include "../system_supports.hpp"

namespace test_mixedvol_cell_order {

using quellix::integer;

std::string searches() {
  struct system {
    const char* name;
    integer n;
    std::vector<std::vector<quellix_test::point>> sups;
    integer degree;
  };
  const system systems[] = {{"cyclic 6", 6, quellix_test::cyclic_supports(6), 6},
                            {"katsura 4", 5, quellix_test::katsura_supports(4), 2},
                            {"noon 4", 4, quellix_test::noon_supports(4), 3}};
  std::string text;
  for (const system& s : systems) {
    // The lifting bound of the black-box root count: n (n + 1) d^n.
    const double bound = s.n * (s.n + 1) * std::pow(double(s.degree), s.n);
    text += s.name + std::string(":\n") + quellix_test::mixedvol_cell_listing(s.n, s.sups, 0.0, 7);
    text += s.name + std::string(", stable:\n") +
            quellix_test::mixedvol_cell_listing(s.n, s.sups, bound, 7);
  }
  return text;
}

TEST(MixedvolCellOrder, CellsInTheOrderOfTheSearch) {
  std::ifstream file(std::string(QUELLIX_TEST_DATA) + "/mixedvol_cell_order.expected");
  ASSERT_TRUE(file.good());
  std::ostringstream expected;
  expected << file.rdbuf();
  // On one thread and on several: the parallel search keeps the order.
  for (const char* threads : {"1", "2", "3", "8"}) {
    const quellix_test::threads_setting setting(threads);
    EXPECT_EQ(searches(), expected.str()) << "on " << threads << " threads";
  }
}

struct named_system {
  std::string name;
  integer n;
  std::vector<std::vector<quellix_test::point>> sups;
  integer degree;
  std::vector<integer> seeds;
};

// The listings of the search with and without the look ahead, plain and
// stable (at the lifting bound n (n + 1) d^n of the black-box root count),
// and the nodes with a cell below them; the nodes that the look ahead skipped.
std::int64_t expect_same_cells(const named_system& s) {
  const double bound = s.n * (s.n + 1) * std::pow(double(s.degree), s.n);
  std::int64_t skipped = 0;
  for (const integer seed : s.seeds)
    for (const double stlb : {0.0, bound}) {
      quellix::mixed_volume::search_counts counts, reference;
      const std::string with =
          quellix_test::mixedvol_cell_listing(s.n, s.sups, stlb, seed, &counts, true);
      const std::string without =
          quellix_test::mixedvol_cell_listing(s.n, s.sups, stlb, seed, &reference, false);
      EXPECT_EQ(with, without) << s.name << ", seed " << seed << (stlb != 0.0 ? ", stable" : "");
      // Only nodes without a cell below are skipped: the nodes with a cell
      // below, level by level, are the reference's, with the same programs.
      EXPECT_EQ(counts.productive, reference.productive)
          << s.name << ", seed " << seed << (stlb != 0.0 ? ", stable" : "");
      EXPECT_EQ(counts.productive_programs, reference.productive_programs)
          << s.name << ", seed " << seed << (stlb != 0.0 ? ", stable" : "");
      skipped += std::accumulate(counts.skipped.begin(), counts.skipped.end(), std::int64_t{0});
    }
  return skipped;
}

TEST(MixedvolLookAhead, SameCellsInTheSameOrderOnKnownSystems) {
  std::vector<named_system> systems;
  for (integer n = 5; n <= 8; ++n)
    systems.push_back({"cyclic " + std::to_string(n), n, quellix_test::cyclic_supports(n), n,
                       n < 8 ? std::vector<integer>{3, 11} : std::vector<integer>{3}});
  for (integer n = 3; n <= 7; ++n)
    systems.push_back({"katsura " + std::to_string(n), n + 1, quellix_test::katsura_supports(n), 2,
                       n < 7 ? std::vector<integer>{5, 13, 29} : std::vector<integer>{5}});
  for (integer n = 3; n <= 6; ++n)
    systems.push_back({"noon " + std::to_string(n), n, quellix_test::noon_supports(n), 3, {7, 17}});
  std::int64_t skipped_on_katsura = 0;
  for (const named_system& s : systems) {
    const std::int64_t skipped = expect_same_cells(s);
    if (s.name.rfind("katsura", 0) == 0) skipped_on_katsura += skipped;
  }
  // The look ahead is at work where it matters: katsura's search skips nodes.
  EXPECT_GT(skipped_on_katsura, 0);
}

// Random sparse supports in 2 to 6 unknowns, some of them repeated (a type
// of mixture), with 2 to 7 distinct points of coordinates 0 .. 3 each.
TEST(MixedvolLookAhead, SameCellsInTheSameOrderOnRandomSparseSystems) {
  quellix::test_support::seeded_random rng(7070);
  const int trials = quellix::test_support::rounds(60);
  for (int trial = 0; trial < trials; ++trial) {
    named_system s{"random system " + std::to_string(trial), rng.between(2, 6), {}, 3, {}};
    for (integer i = 0; i < s.n; ++i) {
      if (i > 0 && rng.below(4) == 0) {
        s.sups.push_back(s.sups.back());
        continue;
      }
      std::set<quellix_test::point> points;
      const integer size = rng.between(2, 7);
      while (static_cast<integer>(points.size()) < size) {
        quellix_test::point x;
        for (integer c = 0; c < s.n; ++c) x.push_back(rng.between(0, 3));
        points.insert(x);
      }
      s.sups.emplace_back(points.begin(), points.end());
    }
    s.seeds = {rng.between(1, 1000000)};
    expect_same_cells(s);
  }
}

}  // namespace test_mixedvol_cell_order
