// The cells tracked along a homotopy of the lifting against the cells of
// the reference search (every node searched, the preprocessed order) on the
// very supports and lifting that the reference used: the same set of cells
// on cyclic, katsura and noon, plain and stable, and on random fully mixed
// supports, with the tracking not giving up; its own accounting (cells made,
// ended, mixed); the cases it does not take (a type of mixture, a negative
// coordinate) and a tied lifting, on which it gives up and leaves the labels
// as they were. On 1, 3 and 8 threads, on katsura, noon and random supports
// whose rounds are wide enough for the pool: the same labels in the same
// order and the same counts as on one thread, and the reference's listing
// through the solvers' route; a lifting on a coarse grid gives up on every
// thread count. The solvers' route through it is also compared with the
// reference by the listings of test_mixedvol_cell_order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../../common/threads_setting.hpp"
#include "../mixedvol_cell_listing.hpp"
#include "../mixedvol_test_systems.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polyhedral/mixedvol/cell_tracking.hpp"
#include "polyhedral/mixedvol/mixedvol_algorithm.hpp"

namespace test_cell_tracking {

using quellix::integer;
namespace mva = quellix::mixedvol_algorithm;
namespace ct = quellix::cell_tracking;
using cells_of = std::vector<std::vector<integer>>;

// The reference search on the supports, and what it ran on.
struct reference_run {
  integer r = 0, cs = 0;
  mva::ivector mixture, vstarts;
  mva::vecvec vertices;
  mva::fvector lifting;
  cells_of cells;  // sorted
};

reference_run reference(const quellix_test::named_system& s, double stlb, integer seed) {
  using namespace quellix;
  reference_run run;
  auto a = quellix_test::supports_of(s.sups);
  mva::ivector first, sizes;
  mva::link_to_ivector coordinates, perm;
  integer m = 0, count = 0, volume = 0;
  mva::extract_supports(s.n, a, first, sizes, m, coordinates);
  arrays_of_integer_vector_lists::deep_clear(a);
  cell_stack::cellstack stack;
  standard_random_numbers::set_seed(seed);
  mva::mv(s.n, m, first, sizes, *coordinates, stlb, stack, run.r, run.mixture, perm, run.vstarts,
          run.vertices, run.lifting, run.cs, count, volume, nullptr, false);
  for (integer k = 0; k < count; ++k) {
    const auto& labels = *cell_stack::cs_cur(stack);
    run.cells.emplace_back(labels.data(), labels.data() + run.cs);
    if (k + 1 < count) cell_stack::cs_pop(stack);
  }
  std::sort(run.cells.begin(), run.cells.end());
  return run;
}

cells_of split(const std::vector<integer>& labels, integer cs) {
  cells_of cells;
  for (std::size_t k = 0; k < labels.size(); k += static_cast<std::size_t>(cs))
    cells.emplace_back(labels.begin() + static_cast<std::ptrdiff_t>(k),
                       labels.begin() + static_cast<std::ptrdiff_t>(k) + cs);
  std::sort(cells.begin(), cells.end());
  return cells;
}

// The tracking on the reference's supports gives the reference's cells,
// or gives up (then only where may_give_up) and leaves the labels empty;
// true when it tracked.
bool expect_same_cells(const quellix_test::named_system& s, double stlb, integer seed,
                       bool may_give_up = false) {
  SCOPED_TRACE(s.name + (stlb > 0.0 ? ", stable" : ", plain") + ", seed " + std::to_string(seed));
  const reference_run run = reference(s, stlb, seed);
  EXPECT_GT(ct::bezout_bound(run.r, run.r, run.mixture, run.vstarts, run.vertices), 0);
  std::vector<integer> labels;
  ct::tracking_counts counts;
  if (!ct::find_cells(run.r, run.r, run.mixture, run.vstarts, run.vertices, run.lifting, labels,
                      &counts)) {
    EXPECT_TRUE(may_give_up);
    EXPECT_TRUE(labels.empty());
    return false;
  }
  EXPECT_EQ(split(labels, run.cs), run.cells);
  EXPECT_EQ(counts.mixed, static_cast<std::int64_t>(run.cells.size()));
  EXPECT_GE(counts.ended, counts.mixed);
  EXPECT_GE(counts.made, counts.ended);
  EXPECT_GE(counts.made, counts.rounds);
  EXPECT_GE(counts.rounds, 1);
  EXPECT_GE(counts.made, counts.widest);
  EXPECT_GE(counts.widest, 1);
  return true;
}

double stable_bound(const quellix_test::named_system& s) {
  return std::min(double(s.n) * double(s.n + 1) * std::pow(double(s.degree), double(s.n)), 1.0E+8);
}

// The stable lifting bound of cyclic (n (n + 1) n^n) puts the origins so
// far out that the tracking may meet slopes within its tolerance and give
// up; on katsura and noon it tracks.
TEST(CellTracking, SameCellsAsTheSearchOnKnownSystems) {
  for (const quellix_test::named_system& s : quellix_test::known_systems(7))
    for (const integer seed : s.seeds) {
      expect_same_cells(s, 0.0, seed);
      expect_same_cells(s, stable_bound(s), seed, s.name.rfind("cyclic", 0) == 0);
    }
}

TEST(CellTracking, SameCellsAsTheSearchOnRandomFullyMixedSupports) {
  int systems = 0, tracked = 0;
  for (const quellix_test::named_system& s :
       quellix_test::random_systems(9091, quellix::test_support::rounds(60), 0)) {
    const reference_run run = reference(s, 0.0, s.seeds.front());
    // Equal random supports are merged by the preprocessing: a type of
    // mixture, which the tracking does not take.
    if (ct::bezout_bound(run.r, run.r, run.mixture, run.vstarts, run.vertices) == 0) continue;
    expect_same_cells(s, 0.0, s.seeds.front());
    tracked += expect_same_cells(s, stable_bound(s), s.seeds.front(), true) ? 1 : 0;
    ++systems;
  }
  EXPECT_GT(systems, 20);
  EXPECT_GT(tracked, systems / 2);
}

// A support of unit vectors and the origin per unknown, in 3 unknowns, with
// one point of degree d in support 1; flattened, from 0.
struct small_supports {
  mva::ivector mixture{0, 2}, starts{0, 3};
  mva::vecvec points{0, 11};
  mva::fvector lifting{0, 11};
  explicit small_supports(integer d) {
    for (integer i = 0; i < 3; ++i) {
      mixture(i) = 1;
      starts(i) = 4 * i;
    }
    starts(3) = 12;
    for (integer q = 0; q < 12; ++q) {
      points(q) = std::make_shared<mva::ivector>(0, 2);
      for (integer c = 0; c < 3; ++c) (*points(q))(c) = 0;
      const integer k = q % 4;
      if (k > 0) (*points(q))(k - 1) = q == 5 ? d : 1;
      lifting(q) = std::fmod(0.6180339887 * double(q * q + 3 * q + 1), 1.0);
    }
  }
};

TEST(CellTracking, BezoutBoundAndTheCasesNotTaken) {
  EXPECT_EQ(ct::bezout_bound(3, 3, small_supports(1).mixture, small_supports(1).starts,
                             small_supports(1).points),
            1);
  small_supports cubic(3);
  EXPECT_EQ(ct::bezout_bound(3, 3, cubic.mixture, cubic.starts, cubic.points), 3);
  small_supports negative(1);
  (*negative.points(7))(2) = -1;
  EXPECT_EQ(ct::bezout_bound(3, 3, negative.mixture, negative.starts, negative.points), 0);
  small_supports mixed(1);
  mixed.mixture(0) = 2;
  EXPECT_EQ(ct::bezout_bound(3, 3, mixed.mixture, mixed.starts, mixed.points), 0);
  EXPECT_EQ(ct::bezout_bound(3, 2, cubic.mixture, cubic.starts, cubic.points), 0);
  std::vector<integer> labels{7};
  EXPECT_FALSE(
      ct::find_cells(3, 3, mixed.mixture, mixed.starts, mixed.points, mixed.lifting, labels));
  EXPECT_EQ(labels, std::vector<integer>{7});
}

TEST(CellTracking, GivesUpOnATiedLifting) {
  small_supports s(2);
  for (integer q = 0; q < 12; ++q) s.lifting(q) = 0.0;
  std::vector<integer> labels{3, 4};
  EXPECT_FALSE(ct::find_cells(3, 3, s.mixture, s.starts, s.points, s.lifting, labels));
  EXPECT_EQ(labels, (std::vector<integer>{3, 4}));
  // The same supports under a lifting without ties: tracked.
  small_supports g(2);
  labels.clear();
  ASSERT_TRUE(ct::find_cells(3, 3, g.mixture, g.starts, g.points, g.lifting, labels));
  EXPECT_FALSE(labels.empty());
}

// The thread counts of the tracking, one thread first.
const char* const thread_counts[] = {"1", "3", "8"};
// A round of this many cells is followed by 6 workers on 8 threads.
constexpr std::int64_t pool_width = 24;

// The tracking on the reference's supports on QUELLIX_THREADS = threads:
// whether it tracked, its labels in their order, its counts; and the
// listing of the solvers' route with the cells its tracking made.
struct tracked_run {
  bool tracked = false;
  std::vector<integer> labels;
  std::vector<std::int64_t> work;  // made, ended, mixed, rounds, widest
  std::string route;
  std::int64_t route_made = 0;
};

tracked_run track_on(const char* threads, const quellix_test::named_system& s, double stlb,
                     integer seed, const reference_run& run) {
  const quellix_test::threads_setting setting(threads);
  tracked_run t;
  ct::tracking_counts c;
  t.tracked = ct::find_cells(run.r, run.r, run.mixture, run.vstarts, run.vertices, run.lifting,
                             t.labels, &c);
  t.work = {c.made, c.ended, c.mixed, c.rounds, c.widest};
  quellix::mixed_volume::search_counts route;
  t.route = quellix_test::mixedvol_cell_listing(s.n, s.sups, stlb, seed, &route);
  t.route_made = route.tracked;
  return t;
}

// On 3 and 8 threads the tracking gives the labels of one thread in their
// order, with its counts, and on every thread count they are the
// reference's cells, the widest round is followed on the pool, and the
// solvers' route tracks the cells (it made as many) and lists the
// reference's cells in its order.
void expect_same_on_threads(const quellix_test::named_system& s, double stlb, integer seed,
                            const reference_run& run) {
  SCOPED_TRACE(s.name + (stlb > 0.0 ? ", stable" : ", plain"));
  const std::string listing =
      quellix_test::mixedvol_cell_listing(s.n, s.sups, stlb, seed, nullptr, false);
  const tracked_run one = track_on(thread_counts[0], s, stlb, seed, run);
  for (const char* k : thread_counts) {
    SCOPED_TRACE(std::string("on ") + k + " threads");
    const tracked_run t = k == thread_counts[0] ? one : track_on(k, s, stlb, seed, run);
    ASSERT_TRUE(t.tracked);
    EXPECT_EQ(split(t.labels, run.cs), run.cells);
    EXPECT_GE(t.work[4], pool_width);
    EXPECT_EQ(t.route, listing);
    EXPECT_EQ(t.route_made, t.work[0]);
    EXPECT_EQ(t.labels, one.labels);
    EXPECT_EQ(t.work, one.work);
  }
}

TEST(CellTracking, SameCellsOnThreads) {
  const quellix_test::named_system known[] = {
      {"katsura 7", 8, quellix_test::katsura_supports(7), 2, {5}},
      {"noon 6", 6, quellix_test::noon_supports(6), 3, {7}}};
  for (const quellix_test::named_system& s : known)
    for (const double stlb : {0.0, stable_bound(s)})
      expect_same_on_threads(s, stlb, s.seeds.front(), reference(s, stlb, s.seeds.front()));
  // The first random fully mixed supports that the solvers' route tracks
  // and whose widest round has twice pool_width cells.
  int wide = 0;
  for (const quellix_test::named_system& s : quellix_test::random_systems(9091, 60, 0)) {
    if (wide == 3) break;
    const reference_run run = reference(s, 0.0, s.seeds.front());
    const std::int64_t bound =
        ct::bezout_bound(run.r, run.r, run.mixture, run.vstarts, run.vertices);
    if (bound == 0 || bound > ct::route_bound) continue;
    const tracked_run t = track_on("1", s, 0.0, s.seeds.front(), run);
    if (!t.tracked || t.work[4] < 2 * pool_width) continue;
    expect_same_on_threads(s, 0.0, s.seeds.front(), run);
    ++wide;
  }
  EXPECT_EQ(wide, 3);
}

// The lifting of katsura 7 on a grid of 1/64 has ties that the tracking
// meets in a round of some 40 cells (on the pool on 3 and 8 threads): it
// gives up on every thread count and leaves the labels as they were.
TEST(CellTracking, GivesUpOnThreads) {
  const quellix_test::named_system s{"katsura 7", 8, quellix_test::katsura_supports(7), 2, {5}};
  reference_run run = reference(s, 0.0, s.seeds.front());
  for (integer k = run.lifting.first(); k <= run.lifting.last(); ++k)
    run.lifting(k) = std::round(64.0 * run.lifting(k)) / 64.0;
  for (const char* k : thread_counts) {
    SCOPED_TRACE(std::string("on ") + k + " threads");
    const quellix_test::threads_setting threads(k);
    std::vector<integer> labels{3, 4};
    EXPECT_FALSE(
        ct::find_cells(run.r, run.r, run.mixture, run.vstarts, run.vertices, run.lifting, labels));
    EXPECT_EQ(labels, (std::vector<integer>{3, 4}));
  }
}

}  // namespace test_cell_tracking
