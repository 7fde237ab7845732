// The criterion menu on scripted input, what each choice does to the
// supports and writes on the file, and the statistics table of a pruning.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../polyhedral_test_helpers.hpp"
#include "../static_lifting_test_helpers.hpp"
#include "polyhedral/mixedvol/driver_for_criterion.hpp"
#include "polyhedral/mixedvol/drivers_for_mixed_contributions.hpp"
#include "polyhedral/mixedvol/drivers_for_vertex_points.hpp"
#include "polyhedral/mixedvol/pruning_statistics.hpp"

namespace test_criterion_and_pruning_statistics {

using namespace quellix_test;
using static_lifting_test::golden;
using static_lifting_test::report;
using static_lifting_test::transcript;
namespace dfc = quellix::driver_for_criterion;
namespace ail = quellix::arrays_of_integer_vector_lists;
using array_of_lists = ail::array_of_lists;
using counts = quellix::standard_floating_vectors::vector;

// The origin of the first triangle goes in one simple pass, (2, 0) of the
// second then too; (1, 1) of the first is no vertex.
std::vector<std::vector<point>> supports() {
  // The first support lists the origin twice, so that dropping a repeated point can be seen as
  // well.
  return {{{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 0}}, {{0, 0}, {2, 0}, {0, 2}}};
}

TEST(CriterionMenu, ShowsTheMenuAndAsksAgainAfterAnInvalidChoice) {
  char choice = ' ';
  // The scripted answers go in as keyboard input and the screen text comes back, while the
  // accepted choice leaves the lambda through the captured variable.
  EXPECT_EQ(transcript(golden("criterion_menu.in"), [&] { choice = dfc::menu_for_criterion(); }),
            golden("criterion_menu.expected"));
  EXPECT_EQ(choice, '1');
}

TEST(CriterionMenu, ChoiceOneWritesNothingAndChangesNothing) {
  array_of_lists s = supports_of(supports());
  const auto s1 = s(1), s2 = s(2);
  // A value that is not empty, so the empty text expected below must come from the report.
  std::string file_text = "unset";
  transcript("1\n", [&] { file_text = report([&](auto& f) { dfc::driver_for_criterion(f, s); }); });
  EXPECT_EQ(file_text, "");
  EXPECT_EQ(s(1), s1);
  EXPECT_EQ(s(2), s2);
  EXPECT_EQ(points_of(s(1)), supports()[0]);
  ail::deep_clear(s);
}

// What the choice writes on the file with the supports it leaves, against
// the drivers it is made of run on a second copy of the supports.
struct choice_case {
  // The flags say which sweep the expected text gets after the vertex points; both are false when
  // the choice stops at the vertices.
  char choice;
  bool once;
  bool full;
};

class CriterionChoices : public ::testing::TestWithParam<choice_case> {};

TEST_P(CriterionChoices, VertexPointsFirstThenTheSweep) {
  const choice_case& c = GetParam();
  // The drivers change the lists in place, so s goes through the menu and r through the separate
  // drivers, each starting from the same points.
  array_of_lists s = supports_of(supports());
  array_of_lists r = supports_of(supports());
  std::string said;
  const std::string file_text = report([&](auto& f) {
    // Two captures are nested: transcript takes the screen and report takes the file, so text sent
    // to the wrong one shows up.
    said = transcript(std::string(1, c.choice) + "\n", [&] { dfc::driver(f, s); });
  });
  // The order matters: a sweep works on the lists that the vertex selection has already reduced.
  const std::string expected = report([&](auto& f) {
    quellix::drivers_for_vertex_points::vertex_points(f, r);
    if (c.once) quellix::drivers_for_mixed_contributions::once_simple_sweep(f, r);
    if (c.full) quellix::drivers_for_mixed_contributions::full_simple_sweep(f, r);
  });
  EXPECT_EQ(file_text, expected);
  // The prompt has 19 characters, so finding its last occurrence at size minus 19 means that
  // nothing follows it.
  EXPECT_EQ(said.rfind("Make your choice : "), said.size() - 19) << "only the menu on the screen";
  EXPECT_EQ(file_text.find("****  THE VERTEX POINTS  ****"), 1u);
  EXPECT_EQ(file_text.find("#Eliminated") != std::string::npos, c.once || c.full);
  // The full sweep also reports the timing of one simple sweep, so this heading appears for either
  // flag, the next one only for the full sweep.
  EXPECT_EQ(file_text.find("TIMING INFORMATION for one simple sweep") != std::string::npos,
            c.once || c.full);
  EXPECT_EQ(file_text.find("TIMING INFORMATION for full simple sweep") != std::string::npos,
            c.full);
  for (integer i = 1; i <= 2; ++i) EXPECT_EQ(points_of(s(i)), points_of(r(i))) << "support " << i;
  ail::deep_clear(s);
  ail::deep_clear(r);
}

// The choice character becomes the suffix of the test name, so it must differ between cases and be
// valid in a name.
INSTANTIATE_TEST_SUITE_P(ZeroTwoThree, CriterionChoices,
                         ::testing::Values(choice_case{'0', false, false},
                                           choice_case{'2', true, false},
                                           choice_case{'3', false, true}),
                         [](const auto& info) { return std::string(1, info.param.choice); });

TEST(CriterionChoices, ChoiceZeroKeepsTheVerticesOnly) {
  array_of_lists s = supports_of(supports());
  report([&](auto& f) { dfc::dispatch_criterion(f, '0', s); });
  // Of the two origins the earlier one goes and the later one stays, which puts (0, 0) last. The
  // other three points keep their order.
  EXPECT_EQ(points_of(s(1)), (std::vector<point>{{1, 0}, {0, 1}, {1, 1}, {0, 0}}));
  EXPECT_EQ(points_of(s(2)), supports()[1]);
  ail::deep_clear(s);
}

// Builds a vector indexed from 1: {3, 1} gives c(1) = 3 and c(2) = 1. An empty list gives the
// range 1 to 0, and the loop does not run.
counts counts_of(const std::vector<double>& x) {
  counts c(1, static_cast<integer>(x.size()));
  for (integer i = 1; i <= c.last(); ++i) c(i) = x[static_cast<std::size_t>(i - 1)];
  return c;
}

struct table_case {
  const char* golden_name;
  std::vector<double> successes;
  std::vector<double> failures;
};

class PruningStatistics : public ::testing::TestWithParam<table_case> {};

TEST_P(PruningStatistics, WritesTheTable) {
  const table_case& c = GetParam();
  EXPECT_EQ(report([&](auto& f) {
              quellix::pruning_statistics::pruning_statistics(f, counts_of(c.successes),
                                                              counts_of(c.failures));
            }),
            golden(c.golden_name));
}

// Besides an ordinary pair, the cases cover vectors without entries and a first index with 0
// successes against 4 failures.
INSTANTIATE_TEST_SUITE_P(
    Tables, PruningStatistics,
    ::testing::Values(table_case{"pruning_statistics.expected", {3, 1}, {5, 7}},
                      table_case{"pruning_statistics_empty.expected", {}, {}},
                      table_case{"pruning_statistics_no_success.expected", {0, 2}, {4, 1}}));

TEST(PruningStatistics, FailuresLackingAnIndexRaiseBeforeWriting) {
  quellix::text_files::file_type f;
  quellix::text_files::create_string(f);
  // The successes have indices 1 and 2, the failures only 1. The text staying empty shows that the
  // ranges are checked before the first write.
  EXPECT_THROW(
      quellix::pruning_statistics::pruning_statistics(f, counts_of({1, 2}), counts_of({1})),
      quellix::constraint_error);
  EXPECT_EQ(f.text(), "");
}

}  // namespace test_criterion_and_pruning_statistics
