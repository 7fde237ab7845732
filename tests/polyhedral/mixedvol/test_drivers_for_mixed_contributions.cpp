// The mixed-contribution sweeps: the report of a pass and of a repeated
// sweep, the counts returned, fresh lists for every support, the mixed
// volume kept, and the supports whole when the sweep routine fails.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "../../common/seeded_random.hpp"
#include "../polyhedral_test_helpers.hpp"
#include "../static_lifting_test_helpers.hpp"
#include "polyhedral/mixedvol/drivers_for_mixed_contributions.hpp"
#include "polyhedral/subdivisions/mixed_volume_computation.hpp"

namespace test_drivers_for_mixed_contributions {

using namespace quellix_test;
using static_lifting_test::golden;
using static_lifting_test::occurrences;
using static_lifting_test::report;
using static_lifting_test::written;
namespace dmc = quellix::drivers_for_mixed_contributions;
namespace lv = quellix::lists_of_integer_vectors;
namespace ail = quellix::arrays_of_integer_vector_lists;
using array_of_lists = ail::array_of_lists;

// Two triangles whose vertex cones lie in no single cone of the other.
std::vector<std::vector<point>> nothing_to_remove() {
  return {{{0, 0}, {1, 0}, {0, 1}}, {{1, 1}, {1, 0}, {0, 1}}};
}

// The unit triangle and twice it: the origin of the first lies in the cone
// of the origin of the second, and once it is gone, the cone of (2, 0) of
// the second lies in that of (1, 0) of the first.
std::vector<std::vector<point>> two_removable() {
  return {{{0, 0}, {1, 0}, {0, 1}}, {{0, 0}, {2, 0}, {0, 2}}};
}

using pass = quellix::natural (*)(quellix::text_files::file_type&, array_of_lists&);

struct sweep_case {
  const char* name;
  pass once;
  pass full;
  const char* once_tag;
  const char* full_tag;
};

class Sweeps : public ::testing::TestWithParam<sweep_case> {};

TEST_P(Sweeps, NothingToRemoveMakesOnePassOfZeros) {
  const sweep_case& c = GetParam();
  array_of_lists s = supports_of(nothing_to_remove());
  quellix::natural once = 99, full = 99;
  const std::string one = report([&](auto& f) { once = c.once(f, s); });
  EXPECT_EQ(once, 0);
  const std::string all = report([&](auto& f) { full = c.full(f, s); });
  EXPECT_EQ(full, 0);
  const std::string pass_text = std::string("\n#Eliminated points per component : \n  0  0\n\n") +
                                "TIMING INFORMATION for " + c.once_tag +
                                "\nThe elapsed time in seconds was <masked>\n\n";
  EXPECT_EQ(one, pass_text);
  EXPECT_EQ(all, pass_text + "\nTIMING INFORMATION for " + c.full_tag +
                     "\nThe elapsed time in seconds was <masked>\n\n")
      << "exactly one pass";
  EXPECT_EQ(points_of(s(1)), nothing_to_remove()[0]);
  EXPECT_EQ(points_of(s(2)), nothing_to_remove()[1]);
  ail::deep_clear(s);
}

TEST_P(Sweeps, RepeatedSweepSumsItsPasses) {
  const sweep_case& c = GetParam();
  array_of_lists s = supports_of(two_removable());
  quellix::natural total = 0;
  const std::string out = report([&](auto& f) { total = c.full(f, s); });
  EXPECT_EQ(total, 2);
  EXPECT_EQ(occurrences(out, "#Eliminated points per component : \n"), 2);
  EXPECT_NE(out.find("#Eliminated points per component : \n  1  1\n"), std::string::npos);
  EXPECT_NE(out.find("#Eliminated points per component : \n  0  0\n"), std::string::npos);
  EXPECT_EQ(out.rfind(std::string("TIMING INFORMATION for ") + c.full_tag + "\n"),
            out.size() - (std::string("TIMING INFORMATION for ") + c.full_tag +
                          "\nThe elapsed time in seconds was <masked>\n\n")
                             .size());
  EXPECT_EQ(points_of(s(1)), (std::vector<point>{{1, 0}, {0, 1}}));
  EXPECT_EQ(points_of(s(2)), (std::vector<point>{{0, 0}, {0, 2}}));
  ail::deep_clear(s);
}

TEST_P(Sweeps, EmptyFirstSupportRaisesAndChangesNothing) {
  const sweep_case& c = GetParam();
  for (pass p : {c.once, c.full}) {
    array_of_lists s = supports_of({{}, {{0, 0}, {1, 0}, {0, 1}}});
    const auto second = s(2);
    std::string out = "unset";
    quellix::text_files::file_type f;
    quellix::text_files::create_string(f);
    EXPECT_THROW(p(f, s), lv::vector_lists::list_is_null);
    EXPECT_EQ(f.text(), "") << "nothing of the pass is written";
    EXPECT_TRUE(lv::is_null(s(1)));
    EXPECT_EQ(s(2), second);
    ail::deep_clear(s);
  }
}

INSTANTIATE_TEST_SUITE_P(SimpleAndExhaustive, Sweeps,
                         ::testing::Values(sweep_case{"simple", dmc::once_simple_sweep,
                                                      dmc::full_simple_sweep, "one simple sweep",
                                                      "full simple sweep"},
                                           sweep_case{"exhaustive", dmc::once_exhaustive_sweep,
                                                      dmc::full_exhaustive_sweep,
                                                      "exhaustive sweep", "full exhaustive sweep"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SimpleSweep, GoldenReports) {
  array_of_lists s = supports_of(nothing_to_remove());
  EXPECT_EQ(report([&](auto& f) { dmc::once_simple_sweep(f, s); }),
            golden("sweep_nothing_to_remove.expected"));
  EXPECT_EQ(report([&](auto& f) { dmc::full_simple_sweep(f, s); }),
            golden("full_sweep_nothing_to_remove.expected"));
  ail::deep_clear(s);
}

// The old points are held alive while the new ones are compared with them,
// so that no new point can take the address of a freed old one; each new
// point is held by the support alone (not shared with the old list nor with
// the sweep's own result, which the pass has released).
TEST(SimpleSweep, SupportThatLosesNothingGetsFreshCopies) {
  array_of_lists s = supports_of(nothing_to_remove());
  const auto old = s(1);
  std::vector<quellix::standard_integer_vectors::link_to_vector> old_points;
  std::set<const ivector*> old_addresses;
  for (const auto& item : items(old)) {
    old_points.push_back(item);
    old_addresses.insert(item.get());
  }
  written([&](auto& f) { dmc::once_simple_sweep(f, s); });
  EXPECT_NE(s(1), old);
  for (const auto& item : items(s(1))) {
    EXPECT_EQ(old_addresses.count(item.get()), 0u);
    EXPECT_EQ(item.use_count(), 1);
  }
  EXPECT_EQ(points_of(s(1)), nothing_to_remove()[0]);
  ail::deep_clear(s);
}

TEST(CountZeroContributions, WritesTheDifferencesAndSumsThem) {
  array_of_lists before = supports_of({{{0, 0}, {1, 0}, {2, 0}}, {{0, 0}}, {{1, 1}, {2, 2}}});
  array_of_lists after = supports_of({{{0, 0}}, {{0, 0}}, {}});
  quellix::natural sum = 0;
  EXPECT_EQ(written([&](auto& f) { sum = dmc::count_zero_contributions(f, before, after); }),
            "\n#Eliminated points per component : \n  2  0  2\n");
  EXPECT_EQ(sum, 4);
  ail::deep_clear(before);
  ail::deep_clear(after);
}

TEST(FullSimpleSweep, KeepsTheMixedVolumeOfRandomSupports) {
  quellix::test_support::seeded_random rng(61);
  for (int trial = 0; trial < 12; ++trial) {
    std::vector<std::vector<point>> ss(2);
    for (auto& sup : ss) {
      const int m = 3 + rng.below(5);
      for (int k = 0; k < m; ++k) sup.push_back({rng.between(0, 4), rng.between(0, 4)});
    }
    array_of_lists s = supports_of(ss);
    const quellix::integer before = quellix::mixed_volume_computation::mixed_volume(2, s);
    written([&](auto& f) { dmc::full_simple_sweep(f, s); });
    if (lv::is_null(s(1)) || lv::is_null(s(2))) {
      EXPECT_EQ(before, 0) << "trial " << trial;
    } else {
      EXPECT_EQ(quellix::mixed_volume_computation::mixed_volume(2, s), before) << "trial " << trial;
    }
    ail::deep_clear(s);
  }
}

}  // namespace test_drivers_for_mixed_contributions
