// Monodromy partitions: groups joined by the maps of loops, matching of
// points, the written forms, relabelling, merging and compaction.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "../common/text_capture.hpp"
#include "components/monodromy_partitions.hpp"

namespace test_monodromy_partitions {

using namespace quellix;
namespace mp = monodromy_partitions;
using text_capture::written;
using nv = mp::natural_vector;

// Checks the partition operations on small groupings whose results can be worked out by hand. A
// partition is an array of slots, each holding a sorted group of labels or nothing. The tests
// build one, mostly as singletons from init_factors, change it with add_map, connect, merge or
// assign_legend, and read it back through slots. The helpers convert between label vectors and
// standard vectors, so that a whole partition is compared in one expectation. No partition is
// shared between tests.
nv nats(std::vector<natural> v) {
  nv r(1, static_cast<integer>(v.size()));
  for (std::size_t i = 0; i < v.size(); ++i) r(static_cast<integer>(i + 1)) = v[i];
  return r;
}

std::vector<natural> std_of(const nv& v) { return {v.begin(), v.end()}; }

// The slots as lists of labels, {} for an empty slot.
std::vector<std::vector<natural>> slots(const mp::link_to_vecvec& deco) {
  // Empty slots are kept in the list, so a comparison also fixes which slot a group ends up in,
  // not just its members.
  std::vector<std::vector<natural>> r;
  for (const auto& g : *deco)
    r.push_back(g ? std::vector<natural>(g->begin(), g->end()) : std::vector<natural>{});
  return r;
}

using groups = std::vector<std::vector<natural>>;

TEST(MonodromyPartitions, LoopsJoinTheGroupsTheyConnect) {
  struct row {
    std::vector<natural> map;
    groups want;
    natural nf;
  };
  // Label i is joined with map(i), and the joined group stays in the slot of its lowest label. In
  // the last row 1 -> 3 gives {1, 3}, 2 -> 0 is skipped, 3 -> 1 is already joined and 4 -> 1 adds
  // 4, which leaves {1, 3, 4} and {2}, two groups.
  const row table[] = {
      {{4, 1, 2, 3}, {{1, 2, 3, 4}, {}, {}, {}}, 1},  // one 4-cycle
      {{2, 1, 4, 3}, {{1, 2}, {}, {3, 4}, {}}, 2},    // two 2-cycles
      {{1, 2, 3, 4}, {{1}, {2}, {3}, {4}}, 4},        // the identity
      {{0, 5, 3, 9}, {{1}, {2}, {3}, {4}}, 4},        // 0 and beyond d
      {{3, 0, 1, 1}, {{1, 3, 4}, {2}, {}, {}}, 2},    // no permutation
  };
  for (const row& r : table) {
    mp::link_to_vecvec deco = mp::init_factors(4);
    // A start value that no row expects shows that add_map sets the count instead of adjusting it.
    natural nf = 99;
    mp::add_map(deco, nf, nats(r.map));
    EXPECT_EQ(slots(deco), r.want) << r.map[0] << r.map[1] << r.map[2] << r.map[3];
    EXPECT_EQ(nf, r.nf);
    standard_natural_vecvecs::deep_clear(deco);
  }
  // With a null link there is nothing to join, but the count is still overwritten, from 7 to 0.
  mp::link_to_vecvec none;
  natural nf = 7;
  mp::add_map(none, nf, nats({2, 1}));
  EXPECT_EQ(nf, 0);
}

TEST(MonodromyPartitions, FactorsAreWrittenWithTheirSizes) {
  mp::link_to_vecvec deco = mp::init_factors(4);
  natural nf = 0;
  mp::add_map(deco, nf, nats({2, 1, 4, 3}));
  EXPECT_EQ(written([&](text_files::file_type& f) { mp::write_factors(f, *deco); }),
            "2\n2 :  1 2\n2 :  3 4\n");
  // The second group prints m = 1, the third entry, so multiplicities are not looked up by the
  // running number of the written groups, which would give 3.
  EXPECT_EQ(written([&](text_files::file_type& f) {
              mp::write_factors(f, *deco, nats({3, 3, 1, 1}));
            }),
            "2\n2 :  1 2 : m = 3\n2 :  3 4 : m = 1\n");
  mp::link_to_vecvec three = mp::init_factors(3);
  EXPECT_EQ(written([&](text_files::file_type& f) { mp::write_factors(f, *three); }),
            "3\n1 :  1\n1 :  2\n1 :  3\n");
  // No labels still give a valid link, to an array of length 0, and only the count is written.
  mp::link_to_vecvec empty = mp::init_factors(0);
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->length(), 0);
  EXPECT_EQ(mp::number_of_factors(*empty), 0);
  EXPECT_EQ(written([&](text_files::file_type& f) { mp::write_factors(f, *empty); }), "0\n");
  // Images are written as they stand: 10 and 0 are no labels of a map of length 3, yet both
  // appear.
  EXPECT_EQ(written([&](text_files::file_type& f) {
              mp::write_map(f, nats({2, 10, 0}));
            }),
            "The map of monodromy loops : \n  1 -> 2\n  2 -> 10\n  3 -> 0\n");
}

TEST(MonodromyPartitions, MatchingComparesThePartsStrictly) {
  using cv = standard_complex_vectors::vector;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const cv a(1, {{0.0, 0.0}, {1.0, 1.0}, {2.0, 0.5}, {nan, 0.0}});
  const cv b(1, {{1.05, 0.95}, {0.0, 0.0}, {1.0, 1.0}, {2.0, 0.75}, {nan, 0.0}});
  // a(2) is within 0.1 of b(1), with both parts 0.05 off, and equal to b(3). The lower index wins
  // over the closer point. NaN compares false with everything, so a(4) gets 0 at any tolerance.
  EXPECT_EQ(std_of(mp::map(a, b, 0.1)),
            (std::vector<natural>{2, 1, 0, 0}));  // the lower of 1 and 3
  // a(3) and b(4) differ by 0.75 - 0.5, which is exactly 0.25 in binary, so this hits the strict
  // bound itself; 0.3 below lets the pair match.
  EXPECT_EQ(std_of(mp::map(a, b, 0.25)),
            (std::vector<natural>{2, 1, 0, 0}));  // 0.25 apart: no match
  // Equal points are 0 apart, which is not less than 0, so tolerance 0 matches nothing.
  EXPECT_EQ(std_of(mp::map(a, b, 0.0)), (std::vector<natural>{0, 0, 0, 0}));
  EXPECT_EQ(std_of(mp::map(a, b, -1.0)), (std::vector<natural>{0, 0, 0, 0}));
  EXPECT_EQ(std_of(mp::map(a, b, 0.3)), (std::vector<natural>{2, 1, 4, 0}));
}

TEST(MonodromyPartitions, MembershipAndSortedUnions) {
  mp::link_to_vecvec deco = mp::init_factors(5);
  // The larger label comes first in both calls; the groups still come out sorted and in the lower
  // slot.
  mp::connect(deco, 4, 2);
  mp::connect(deco, 5, 1);
  EXPECT_EQ(slots(deco), (groups{{1, 5}, {2, 4}, {3}, {}, {}}));
  EXPECT_TRUE(mp::is_connected(*deco, 4, 2));
  EXPECT_TRUE(mp::is_connected(*deco, 3, 3));
  EXPECT_FALSE(mp::is_connected(*deco, 2, 5));
  EXPECT_FALSE(mp::is_connected(*deco, 9, 1));  // 9 is in no group
  EXPECT_FALSE(mp::is_connected(*deco, 1, 9));
  // A label in no group and a pair already joined both leave the three groups as they are.
  mp::connect(deco, 9, 1);
  mp::connect(deco, 5, 1);
  EXPECT_EQ(mp::number_of_factors(*deco), 3);
  // Duplicates survive the merge: 4 is in both inputs and twice in the result.
  const nv m = mp::merge_sort(nats({1, 4, 6}), nats({2, 4, 7, 8}));
  EXPECT_EQ(m.first(), 1);
  EXPECT_EQ(std_of(m), (std::vector<natural>{1, 2, 4, 4, 6, 7, 8}));
  EXPECT_TRUE(mp::is_in(m, 7));
  EXPECT_FALSE(mp::is_in(m, 3));
  standard_natural_vecvecs::deep_clear(deco);
}

TEST(MonodromyPartitions, RelabelMergeAndCompact) {
  mp::link_to_vecvec deco = mp::init_factors(3);
  natural nf = 0;
  mp::add_map(deco, nf, nats({2, 1, 3}));
  // The slots {1, 2}, {}, {3} close up to two, and the index range still starts at 1.
  mp::remove_empty_entries(deco);
  EXPECT_EQ(deco->first(), 1);
  EXPECT_EQ(slots(deco), (groups{{1, 2}, {3}}));
  // Only empty slots: an empty array, not a null link.
  mp::link_to_vecvec hollow = std::make_shared<mp::vecvec>(1, 2);
  mp::remove_empty_entries(hollow);
  ASSERT_TRUE(hollow);
  EXPECT_EQ(hollow->length(), 0);

  mp::link_to_vecvec one = std::make_shared<mp::vecvec>(1, 1);
  (*one)(1) = std::make_shared<nv>(nats({1, 2, 3}));
  // Label k becomes legend(k): 1 -> 5 and 2 -> 7, while 3 lies beyond the two entries and is kept.
  mp::assign_legend(one, nats({5, 7}));
  EXPECT_EQ(slots(one), (groups{{5, 7, 3}}));

  mp::link_to_vecvec whole = mp::init_factors(3);
  mp::link_to_vecvec sub = std::make_shared<mp::vecvec>(1, 1);
  (*sub)(1) = std::make_shared<nv>(nats({1, 3}));
  // The group {1, 3} of sub joins the groups of 1 and 3 in whole, which empties slot 3.
  mp::merge(whole, sub);
  EXPECT_EQ(slots(whole), (groups{{1, 3}, {2}, {}}));
  mp::merge(whole, mp::link_to_vecvec{});
  EXPECT_EQ(mp::number_of_factors(*whole), 2);
  mp::link_to_vecvec none;
  mp::assign_legend(none, nats({1}));
  mp::remove_empty_entries(none);
  EXPECT_FALSE(none);
  for (auto* l : {&deco, &one, &whole, &sub}) standard_natural_vecvecs::deep_clear(*l);
}

}  // namespace test_monodromy_partitions
