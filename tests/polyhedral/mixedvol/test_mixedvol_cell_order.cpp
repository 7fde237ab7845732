// The cells of the MixedVol search, in the order in which it finds them,
// on cyclic 6, katsura 4 and noon 4 with and without the artificial origins
// of the stable mixed volume, under fixed seeds: the golden file holds the
// listings of the search as it was before its kernels were made faster, so
// that a faster route to the cells keeps every cell and their order. The
// search with its look ahead finds the very cells of the search that
// searches every node, in the same order, on cyclic, katsura, noon and
// random sparse systems; so does the search with the supports in another
// order (the solvers' route), its cells put back into the reference's
// labels and order, for the order it chooses and for every order of small
// systems. The golden listings hold on 1, 2, 3 and 8 threads.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "../mixedvol_test_systems.hpp"
#include "../system_supports.hpp"
#include "polyhedral/mixedvol/support_order.hpp"

namespace test_mixedvol_cell_order {

using quellix::integer;
using quellix_test::known_systems;
using quellix_test::labels_of;
using quellix_test::named_system;
using quellix_test::random_systems;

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

// The listings of the search with and without the look ahead (in the
// preprocessed order), plain and stable (at the lifting bound n (n + 1) d^n
// of the black-box root count), and the nodes with a cell below them; the
// nodes that the look ahead skipped.
std::int64_t expect_same_cells(const named_system& s) {
  const double bound = s.n * (s.n + 1) * std::pow(double(s.degree), s.n);
  std::int64_t skipped = 0;
  for (const integer seed : s.seeds)
    for (const double stlb : {0.0, bound}) {
      quellix::mixed_volume::search_counts counts, reference;
      const std::string with =
          quellix_test::mixedvol_cell_listing(s.n, s.sups, stlb, seed, &counts, true, false);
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
  std::int64_t skipped_on_katsura = 0;
  for (const named_system& s : known_systems(7)) {
    const std::int64_t skipped = expect_same_cells(s);
    if (s.name.rfind("katsura", 0) == 0) skipped_on_katsura += skipped;
  }
  // The look ahead is at work where it matters: katsura's search skips nodes.
  EXPECT_GT(skipped_on_katsura, 0);
}

TEST(MixedvolLookAhead, SameCellsInTheSameOrderOnRandomSparseSystems) {
  for (const named_system& s : random_systems(7070, quellix::test_support::rounds(60)))
    expect_same_cells(s);
}

// The full listings of the solvers' route (the supports reordered, with
// the look ahead) and of the reference, plain and stable; whether the
// route searched in an order of its own (its counts differ then).
bool expect_same_cells_reordered(const named_system& s) {
  const double bound = s.n * (s.n + 1) * std::pow(double(s.degree), s.n);
  bool reordered = false;
  for (const integer seed : s.seeds)
    for (const double stlb : {0.0, bound}) {
      quellix::mixed_volume::search_counts counts, in_order;
      const std::string route =
          quellix_test::mixedvol_cell_listing(s.n, s.sups, stlb, seed, &counts, true, true);
      quellix_test::mixedvol_cell_listing(s.n, s.sups, stlb, seed, &in_order, true, false);
      const std::string reference =
          quellix_test::mixedvol_cell_listing(s.n, s.sups, stlb, seed, nullptr, false);
      EXPECT_EQ(route, reference) << s.name << ", seed " << seed << (stlb != 0.0 ? ", stable" : "");
      reordered = reordered || counts.programs != in_order.programs;
    }
  return reordered;
}

TEST(MixedvolSupportOrder, SameCellsInTheSameOrderOnKnownSystems) {
  bool katsura_reordered = true;
  for (const named_system& s : known_systems(8)) {
    const bool reordered = expect_same_cells_reordered(s);
    if (s.name.rfind("katsura", 0) == 0) katsura_reordered = katsura_reordered && reordered;
  }
  // The route takes an order of its own where it pays: on katsura.
  EXPECT_TRUE(katsura_reordered);
}

TEST(MixedvolSupportOrder, SameCellsInTheSameOrderOnRandomSparseSystems) {
  int reordered = 0;
  for (const named_system& s : random_systems(7074, quellix::test_support::rounds(80)))
    if (expect_same_cells_reordered(s)) ++reordered;
  EXPECT_GT(reordered, 0);
}

// Every order of the supports of small systems (distinct supports up to
// five, so at most 120 orders) gives the reference's cells in its order:
// the cells put back into the caller's labels, the volume summed in the
// reference's order.
TEST(MixedvolSupportOrder, EveryOrderGivesTheReferenceCells) {
  using namespace quellix;
  namespace mva = mixedvol_algorithm;
  std::vector<named_system> systems = random_systems(7075, quellix::test_support::rounds(20));
  systems.push_back({"katsura 4", 5, quellix_test::katsura_supports(4), 2, {5}});
  systems.push_back({"cyclic 5", 5, quellix_test::cyclic_supports(5), 5, {3}});
  int orders_tried = 0;
  for (const named_system& s : systems) {
    auto a = quellix_test::supports_of(s.sups);
    mva::ivector first, sizes, mixture, vstarts;
    mva::link_to_ivector coordinates, perm;
    integer m = 0, r = 0, cs = 0, count = 0, volume = 0;
    mva::extract_supports(s.n, a, first, sizes, m, coordinates);
    arrays_of_integer_vector_lists::deep_clear(a);
    mva::vecvec vertices;
    mva::fvector lifting;
    cell_stack::cellstack reference;
    standard_random_numbers::set_seed(s.seeds.front());
    mva::mv(s.n, m, first, sizes, *coordinates, 0.0, reference, r, mixture, perm, vstarts, vertices,
            lifting, cs, count, volume, nullptr, false);
    if (r > 5) continue;
    const std::string expected = labels_of(reference);
    std::vector<integer> order(static_cast<std::size_t>(r));
    std::iota(order.begin(), order.end(), integer{0});
    do {
      cell_stack::cellstack cells;
      cell_stack::cs_init(cells, cs);
      integer c = -1, v = -1;
      support_order::mixedvol_in_order(s.n, r, cs, mixture, vstarts, vertices, lifting, order,
                                       cells, c, v);
      EXPECT_EQ(c, count) << s.name;
      EXPECT_EQ(v, volume) << s.name;
      EXPECT_EQ(labels_of(cells), expected) << s.name;
      ++orders_tried;
    } while (std::next_permutation(order.begin(), order.end()));
  }
  EXPECT_GT(orders_tried, static_cast<int>(systems.size()));
}

// The order of the route from the sizes of the supports: a support of two
// points first, then by decreasing size, ties in the caller's order.
TEST(MixedvolSupportOrder, SearchOrderFromTheSizes) {
  struct case_t {
    std::vector<integer> sizes, order;
  };
  const case_t cases[] = {{{5, 6, 6, 7}, {3, 1, 2, 0}}, {{2, 7, 7, 7}, {0, 1, 2, 3}},
                          {{7, 2, 9, 3}, {1, 2, 0, 3}}, {{4, 4, 4}, {0, 1, 2}},
                          {{2, 2, 5}, {0, 2, 1}},       {{3}, {0}}};
  for (const case_t& c : cases) EXPECT_EQ(quellix::support_order::search_order(c.sizes), c.order);
}

}  // namespace test_mixedvol_cell_order
