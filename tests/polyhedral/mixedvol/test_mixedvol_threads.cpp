// The MixedVol search on several threads against the search on one: the
// same cells in the same order, the same count and volume, plain and with
// the artificial origins of the stable mixed volume, on cyclic 6, katsura 5
// and random sparse systems (some with repeated supports, so that a pair of
// the level-zero list leaves too few candidates to descend from); the same
// work counts when every node is searched; and a failure inside a subtree
// passed on after the very cells that the search on one thread pushed
// before it, also when the supports are searched in another order; the
// lines written on an inconsistency, in the same order.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "../../common/seeded_random.hpp"
#include "../../common/threads_setting.hpp"
#include "../index_tree_helpers.hpp"
#include "../mixedvol_cell_listing.hpp"
#include "../mixedvol_test_systems.hpp"
#include "../system_supports.hpp"
#include "numbers/errors.hpp"
#include "polyhedral/mixedvol/mixed_volume.hpp"
#include "polyhedral/mixedvol/prepare_for_mv.hpp"
#include "polyhedral/mixedvol/support_order.hpp"

namespace test_mixedvol_threads {

using quellix::integer;
using quellix_test::point;
namespace mv = quellix::mixed_volume;

const char* const thread_counts[] = {"2", "3", "8"};

using quellix_test::named_system;

// The listing of the search on the threads of QUELLIX_THREADS = value.
std::string listing_on(const char* value, const named_system& s, double stlb, bool look_ahead,
                       mv::search_counts* counts = nullptr, bool reorder = true) {
  const quellix_test::threads_setting threads(value);
  return quellix_test::mixedvol_cell_listing(s.n, s.sups, stlb, s.seeds.front(), counts, look_ahead,
                                             reorder);
}

// The routes of mixedvol_algorithm::mv: look ahead, reorder, a name.
struct route {
  bool look_ahead, reorder;
  const char* name;
};
const route routes[] = {{true, true, "supports reordered"},
                        {true, false, "with the look ahead"},
                        {false, false, "every node searched"}};

// Plain and stable (at the lifting bound n (n + 1) d^n of the black-box
// root count), on every route: every thread count lists the cells of one
// thread.
void expect_same_listings(const named_system& s) {
  const double bound = s.n * (s.n + 1) * std::pow(double(s.degree), s.n);
  for (const double stlb : {0.0, bound})
    for (const route& r : routes) {
      const std::string one = listing_on("1", s, stlb, r.look_ahead, nullptr, r.reorder);
      for (const char* k : thread_counts)
        EXPECT_EQ(listing_on(k, s, stlb, r.look_ahead, nullptr, r.reorder), one)
            << s.name << " on " << k << " threads" << (stlb != 0.0 ? ", stable" : "") << ", "
            << r.name;
    }
}

TEST(MixedvolThreads, SameCellsOnKnownSystems) {
  expect_same_listings({"cyclic 6", 6, quellix_test::cyclic_supports(6), 6, {7}});
  expect_same_listings({"katsura 5", 6, quellix_test::katsura_supports(5), 2, {5}});
  // One support for all: a type of mixture (3), so that the last pairs of
  // a first point cannot start a cell.
  std::vector<point> quadric;
  for (integer a = 0; a <= 2; ++a)
    for (integer b = 0; a + b <= 2; ++b)
      for (integer c = 0; a + b + c <= 2; ++c) quadric.push_back({a, b, c});
  expect_same_listings({"three dense quadrics", 3, {quadric, quadric, quadric}, 2, {9}});
}

// Random sparse supports in 2 to 6 unknowns, some of them repeated (a type
// of mixture), with 2 to 7 distinct points of coordinates 0 .. 3 each.
TEST(MixedvolThreads, SameCellsOnRandomSparseSystems) {
  for (const named_system& s :
       quellix_test::random_systems(7071, quellix::test_support::rounds(30), 3))
    expect_same_listings(s);
}

// Without the look ahead the walks of the threads are those of one thread,
// node for node: the summed counts are the counts of one thread. (With
// the look ahead each worker measures only its own nodes, so it tests, and
// skips, other nodes.)
TEST(MixedvolThreads, WorkCountsAreTheSumsOverTheWorkers) {
  const named_system s{"cyclic 6", 6, quellix_test::cyclic_supports(6), 6, {11}};
  for (const double stlb : {0.0, 6.0 * 7.0 * std::pow(6.0, 6)}) {
    mv::search_counts one, many;
    const std::string a = listing_on("1", s, stlb, false, &one);
    const std::string b = listing_on("3", s, stlb, false, &many);
    EXPECT_EQ(a, b);
    EXPECT_EQ(one.formed, many.formed);
    EXPECT_EQ(one.pruned, many.pruned);
    EXPECT_EQ(one.programs, many.programs);
    EXPECT_EQ(one.implied, many.implied);
    EXPECT_EQ(one.pivots, many.pivots);
    EXPECT_EQ(one.productive, many.productive);
    EXPECT_EQ(one.productive_programs, many.productive_programs);
    EXPECT_GT(one.formed.at(2), 0);
  }
}

// The outcome of one search called with an explicit worker count: the
// cells on the stack afterwards, the count and the volume, and the message
// of the failure that ended it (empty when none did).
struct outcome {
  std::string cells, failure, written;
  integer count = -1, volume = -1;
  bool operator==(const outcome&) const = default;
};

void PrintTo(const outcome& o, std::ostream* os) {
  *os << o.count << " cells, volume " << o.volume << ", failure \"" << o.failure << "\", written \""
      << o.written << "\", cells:\n"
      << o.cells;
}

outcome search_with(unsigned workers, integer dim, const std::vector<std::vector<point>>& sups,
                    const std::vector<double>& lifts, bool look_ahead = true,
                    const std::vector<integer>* order = nullptr) {
  using namespace quellix;
  const integer nsup = static_cast<integer>(sups.size());
  mv::ivector mixture(0, nsup - 1), starts(0, nsup);
  std::vector<point> all;
  for (integer i = 0; i < nsup; ++i) {
    mixture(i) = 1;
    starts(i) = static_cast<integer>(all.size());
    all.insert(all.end(), sups[static_cast<std::size_t>(i)].begin(),
               sups[static_cast<std::size_t>(i)].end());
  }
  starts(nsup) = static_cast<integer>(all.size());
  mv::vecvec points(0, starts(nsup) - 1);
  mv::fvector lifting(0, starts(nsup) - 1);
  for (integer q = 0; q < starts(nsup); ++q) {
    const point& x = all[static_cast<std::size_t>(q)];
    points(q) = std::make_shared<mv::ivector>(0, dim - 1);
    for (integer c = 0; c < dim; ++c) (*points(q))(c) = x[static_cast<std::size_t>(c)];
    lifting(q) = lifts[static_cast<std::size_t>(q)];
  }
  const integer cs = mv::cell_size(nsup, mixture);
  cell_stack::cellstack stack;
  cell_stack::cs_init(stack, cs);
  outcome o;
  o.written = quellix::index_tree_test::written_by([&] {
    try {
      if (order != nullptr)
        support_order::mixedvol_in_order(dim, nsup, cs, mixture, starts, points, lifting, *order,
                                         stack, o.count, o.volume, nullptr, look_ahead, workers);
      else
        mv::mixedvol(dim, nsup, cs, mixture, starts, points, lifting, stack, o.count, o.volume,
                     nullptr, look_ahead, workers);
    } catch (const constraint_error& e) {
      o.failure = e.what();
    }
  });
  while (!cell_stack::cs_isempty(stack)) {
    for (const integer label : *cell_stack::cs_cur(stack)) o.cells += " " + std::to_string(label);
    o.cells += "\n";
    cell_stack::cs_pop(stack);
  }
  return o;
}

// Whether every point of the supports is a vertex of its support.
bool all_vertices(integer dim, const std::vector<std::vector<point>>& sups) {
  using namespace quellix;
  const integer s = static_cast<integer>(sups.size());
  mv::ivector starts(0, s);
  std::vector<const point*> all;
  for (integer i = 0; i < s; ++i) {
    for (const point& x : sups[static_cast<std::size_t>(i)]) all.push_back(&x);
    starts(i + 1) = static_cast<integer>(all.size());
  }
  mv::vecvec points(0, starts(s) - 1);
  for (integer q = 0; q < starts(s); ++q) {
    points(q) = std::make_shared<mv::ivector>(0, dim - 1);
    for (integer c = 0; c < dim; ++c)
      (*points(q))(c) = (*all[static_cast<std::size_t>(q)])[static_cast<std::size_t>(c)];
  }
  mv::ivector flags(0, starts(s) - 1);
  prepare_for_mv::nonvertex(dim, s, starts, points, flags);
  for (integer q = 0; q < starts(s); ++q)
    if (flags(q) == 0) return false;
  return true;
}

// Supports with coordinates up to 60,000: cells whose determinant leaves
// the 32-bit integers (a failure inside a subtree, in a worker) and
// volumes that leave them only in the running sum (a failure where the
// cells are put together). Every thread count ends as one thread does.
TEST(MixedvolThreads, FailuresPassOnAfterTheSameCells) {
  quellix::test_support::seeded_random rng(7072);
  int failed_after_cells = 0, completed = 0, reordered_failures = 0;
  for (int trial = 0; trial < 40; ++trial) {
    const integer dim = rng.between(2, 3);
    std::vector<std::vector<point>> sups(static_cast<std::size_t>(dim));
    std::vector<double> lifts;
    for (auto& s : sups) {
      std::set<point> points;
      const integer size = rng.between(3, 6);
      while (static_cast<integer>(points.size()) < size) {
        point x;
        for (integer c = 0; c < dim; ++c) x.push_back(rng.between(0, 60000));
        points.insert(x);
      }
      s.assign(points.begin(), points.end());
      for (std::size_t q = 0; q < s.size(); ++q) lifts.push_back(rng.uniform(0.0, 1.0));
    }
    const outcome one = search_with(1, dim, sups, lifts);
    for (const unsigned k : {2u, 3u, 8u})
      EXPECT_EQ(search_with(k, dim, sups, lifts), one)
          << "trial " << trial << ", " << k << " threads";
    // The supports searched backwards, when every point is a vertex of its
    // support (as the preprocessing leaves them; a point inside its support
    // may be lost by the search in one order and not in another): the
    // volumes are summed in the reference's order, so the same failure
    // after the same cells.
    if (all_vertices(dim, sups)) {
      std::vector<integer> backwards(static_cast<std::size_t>(dim));
      for (integer i = 0; i < dim; ++i) backwards[static_cast<std::size_t>(i)] = dim - 1 - i;
      for (const unsigned k : {1u, 3u})
        EXPECT_EQ(search_with(k, dim, sups, lifts, true, &backwards), one)
            << "trial " << trial << ", " << k << " threads, supports backwards";
      if (!one.failure.empty()) ++reordered_failures;
    }
    if (!one.failure.empty() && !one.cells.empty()) ++failed_after_cells;
    if (one.failure.empty()) ++completed;
  }
  // Both roads were taken: failures with cells before them, and searches
  // that ended well; and failures with the supports searched backwards.
  EXPECT_GT(failed_after_cells, 0);
  EXPECT_GT(reordered_failures, 0);
  EXPECT_GT(completed, 0);
}

// Degenerate liftings (0 or 1, so that many points tie) on small supports
// with repeated points: programs that meet an inconsistency write their
// lines, which a worker keeps and the calling thread writes where the
// search on one thread writes them, each once (the planner walks the top
// levels again for each depth it tries). Every node is searched: under
// such ties the look ahead's tolerance may decide a node otherwise when
// the measures of another thread count test other nodes.
TEST(MixedvolThreads, MessagesInTheOrderOfOneThread) {
  quellix::test_support::seeded_random rng(7073);
  int with_lines = 0;
  for (int trial = 0; trial < 60; ++trial) {
    const integer dim = rng.between(3, 5);
    std::vector<std::vector<point>> sups(static_cast<std::size_t>(dim));
    std::vector<double> lifts;
    for (auto& s : sups) {
      const integer size = rng.between(5, 9);
      for (integer q = 0; q < size; ++q) {
        point x;
        for (integer c = 0; c < dim; ++c) x.push_back(rng.between(0, 2));
        s.push_back(x);
        lifts.push_back(double(rng.between(0, 1)));
      }
    }
    const outcome one = search_with(1, dim, sups, lifts, false);
    for (const unsigned k : {2u, 3u, 8u})
      EXPECT_EQ(search_with(k, dim, sups, lifts, false), one)
          << "trial " << trial << ", " << k << " threads";
    for (const char* line : {"form_LP :", "FormLP :", "dnulp2_a :"})
      if (one.written.find(line) != std::string::npos) ++with_lines;
  }
  EXPECT_GT(with_lines, 0);
}

}  // namespace test_mixedvol_threads
