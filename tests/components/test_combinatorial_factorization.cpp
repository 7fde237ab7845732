// The combinatorial factorization on trace grids of known curves (two
// circles, an irreducible cubic, one point with an exact trace difference):
// the enumeration order, the set operations, the search and its reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../common/text_capture.hpp"
#include "components/combinatorial_factorization.hpp"
#include "components/monodromy_component_breakup.hpp"
#include "factor_test_helpers.hpp"

namespace test_combinatorial_factorization {

using namespace factor_test;
namespace cf = combinatorial_factorization;
namespace mcb = monodromy_component_breakup;
using text_capture::written;
using labels_t = std::vector<natural>;

// The next subset of the same size in lexicographic order is returned; once that size is used up,
// the first subset one label larger follows, as {3} goes to {1, 2} for n = 3. For {1, 4, 5} with n
// = 5 the last two labels are at their maximum, so the first is raised and the rest restart right
// behind it: {2, 3, 4}. The full set is its own successor, so a caller must stop there by itself
// or loop forever.
TEST(CombinatorialEnumeration, NextFactorBySizeThenLexicographically) {
  struct step {
    natural n;
    labels_t from, to;
  };
  const step table[] = {{4, {1, 2, 3, 4}, {1, 2, 3, 4}},
                        {1, {1}, {1}},
                        {3, {3}, {1, 2}},
                        {5, {2, 5}, {3, 4}},
                        {5, {1, 3}, {1, 4}},
                        {4, {3, 4}, {1, 2, 3}},
                        {5, {1, 4, 5}, {2, 3, 4}},
                        {2, {1}, {2}}};
  for (const step& s : table) {
    // The size of the vector is the size of the candidate, so it is allocated to fit exactly, with
    // indices from 1.
    natural_vector f(1, static_cast<integer>(s.from.size()));
    for (std::size_t i = 0; i < s.from.size(); ++i) f(static_cast<integer>(i + 1)) = s.from[i];
    EXPECT_EQ(entries(cf::next_factor(s.n, f)), s.to) << "n = " << s.n;
  }
}

// For n labels there are 2^n - 1 nonempty subsets, here 7 for n = 3.
TEST(CombinatorialEnumeration, EnumerateFactorsWritesEveryCandidateOnce) {
  EXPECT_EQ(text_capture::messages([] { cf::enumerate_factors(3); }),
            " 1\n 2\n 3\n 1 2\n 1 3\n 2 3\n 1 2 3\n");
  EXPECT_EQ(text_capture::messages([] { cf::enumerate_factors(1); }), " 1\n");
}

// A join keeps the labels ascending and leaves the set unchanged when the label is already in it.
TEST(CombinatorialSets, JoinSortAndMembership) {
  EXPECT_EQ(entries(cf::join(labels({2, 5}), 3)), (labels_t{2, 3, 5}));
  EXPECT_EQ(entries(cf::join(labels({2, 5}), 5)), (labels_t{2, 5}));
  EXPECT_EQ(entries(cf::join(labels({2, 5}), 7)), (labels_t{2, 5, 7}));
  EXPECT_EQ(entries(cf::sort(labels({4, 1, 3}))), (labels_t{1, 3, 4}));
  EXPECT_TRUE(cf::is_in(labels({2, 5}), 5));
  EXPECT_FALSE(cf::is_in(labels({2, 5}), 3));
  EXPECT_TRUE(cf::is_disjoint(labels({1, 3}), labels({2, 4})));
  EXPECT_FALSE(cf::is_disjoint(labels({1, 3}), labels({2, 3})));
  // Entries 2 and 3 stay null: a list may be filled only in front, and the count and the
  // disjointness test must cope with that.
  cf::vecvec list(1, 3);
  list(1) = std::make_shared<natural_vector>(labels({1, 3}));
  EXPECT_TRUE(cf::is_disjoint(list, labels({2, 4})));
  // The candidate is given unsorted here, so the test must not rely on ascending labels.
  EXPECT_FALSE(cf::is_disjoint(list, labels({4, 1})));
  EXPECT_EQ(cf::number_of_factors(list), 1);
}

// With 1 and 3 covered, only 2 and 4 are free, so the candidates run {2}, {4}, {2, 4}. The return
// value is the size of the candidate, stored at the front of the buffer, and 0 means that none is
// left.
TEST(CombinatorialSets, NextDisjointFactorSkipsCoveredLabels) {
  cf::vecvec list(1, 4);
  list(1) = std::make_shared<natural_vector>(labels({1, 3}));
  natural_vector buf(1, 4);
  ASSERT_EQ(cf::next_disjoint_factor(4, list, labels({1}), buf), 1);
  EXPECT_EQ(buf(1), 2);
  ASSERT_EQ(cf::next_disjoint_factor(4, list, labels({2}), buf), 1);
  EXPECT_EQ(buf(1), 4);
  ASSERT_EQ(cf::next_disjoint_factor(4, list, labels({4}), buf), 2);
  EXPECT_EQ(buf(1), 2);
  EXPECT_EQ(buf(2), 4);
  EXPECT_EQ(cf::next_disjoint_factor(4, list, labels({2, 4}), buf), 0);
  // A buffer of 3 entries for 4 labels is refused before anything is written, which the marker 9
  // shows by staying in place.
  natural_vector small(1, 3);
  small(1) = 9;
  EXPECT_THROW((void)cf::next_disjoint_factor(4, list, labels({1}), small), constraint_error);
  EXPECT_EQ(small(1), 9);
}

TEST(CombinatorialWriters, LabelsAndFactors) {
  cf::vecvec list(1, 3);
  list(1) = std::make_shared<natural_vector>(labels({1, 3}));
  list(2) = std::make_shared<natural_vector>(labels({2}));
  EXPECT_EQ(written([&](text_files::file_type& f) { cf::write_labels(f, list); }),
            "2\n2 : 1 3\n1 : 2\n");
  EXPECT_EQ(written([&](text_files::file_type& f) { cf::write(f, list); }), " 1 3 | 2");
}

// The candidates of a report, in order, with their verdicts.
std::vector<std::string> verdicts(const std::string& report) {
  std::vector<std::string> r;
  // The first match may lie at the very start of the report, without a newline before it; later
  // ones are sought from a line break. Searching on from at + 1 steps past the current match, so
  // the loop advances.
  for (std::size_t at = report.find("  ", 0); at != std::string::npos;
       at = report.find("\n  ", at + 1)) {
    const std::size_t start = report[at] == '\n' ? at + 1 : at;
    const std::size_t end = report.find('\n', start);
    const std::string line = report.substr(start, end - start);
    // Both prefixes are 19 characters long, so character 2 is the A or R of the verdict and the
    // rest, from 19 on, is the labels with their leading blank, as in "A 1 3".
    if (line.rfind("  Accepted factor :", 0) == 0 || line.rfind("  Rejected factor :", 0) == 0)
      r.push_back(line.substr(2, 1) + line.substr(19));
  }
  return r;
}

TEST(CombinatorialSearch, CoveredLabelsNeverReturn) {
  // Labels 1 and 3 on one circle, 2 and 4 on another.
  const grid_type g = trace_grid(
      {{circle(0.0, 0.0), 0}, {circle(3.0, 1.0), 0}, {circle(0.0, 0.0), 1}, {circle(3.0, 1.0), 1}});
  cf::vecvec res;
  const std::string report = written([&](text_files::file_type& f) { res = cf::factor(f, 4, g); });
  // The candidates start with the smallest uncovered label and grow around it. Once {1, 3} is
  // accepted the search goes on from {2}, and {2, 4} covers the last labels and ends it.
  EXPECT_EQ(verdicts(report), (std::vector<std::string>{"R 1", "R 1 2", "A 1 3", "R 2", "A 2 4"}))
      << report;
  EXPECT_EQ(groups_of(res), (std::vector<labels_t>{{1, 3}, {2, 4}}));
  EXPECT_EQ(groups_of(cf::factor(4, g)), groups_of(res));
  // Per candidate: the test's lines, then the verdict; then the summary.
  std::string expected;
  for (const labels_t& c : std::vector<labels_t>{{1}, {1, 2}, {1, 3}, {2}, {2, 4}}) {
    natural_vector v(1, static_cast<integer>(c.size()));
    std::string line;
    for (std::size_t i = 0; i < c.size(); ++i) {
      v(static_cast<integer>(i + 1)) = c[i];
      line += " " + std::to_string(c[i]);
    }
    bool pass = false;
    // The verdict is set while the text is being written, so it may be read only in the statement
    // after this one.
    expected +=
        written([&](text_files::file_type& f) { pass = mcb::certify_factor(f, 1.0e-8, v, g); });
    expected += (pass ? "  Accepted factor :" : "  Rejected factor :") + line + "\n";
  }
  expected += "Factorization found :  1 3 | 2 4\n\nThe decomposition : \n2\n2 : 1 3\n2 : 2 4\n\n" +
              timing_block("combinatorial factorization");
  EXPECT_EQ(masked(report), expected);
}

TEST(CombinatorialSearch, OnlyTheFullSetPassesAndIsTriedLast) {
  const grid_type g = trace_grid({{cubic, 0}, {cubic, 1}, {cubic, 2}});
  cf::vecvec res;
  const std::string report = written([&](text_files::file_type& f) { res = cf::factor(f, 3, g); });
  // Label 1 stays in all the candidates, so 4 of the 7 subsets are tried.
  EXPECT_EQ(verdicts(report), (std::vector<std::string>{"R 1", "R 1 2", "R 1 3", "A 1 2 3"}))
      << report;
  EXPECT_EQ(groups_of(res), (std::vector<labels_t>{{1, 2, 3}}));
}

TEST(CombinatorialSearch, OnePointPassesOnlyStrictlyBelowTheTolerance) {
  // The difference of the point is exactly |x2|.
  EXPECT_EQ(mcb::trace_sum_difference(labels({1}), one_point_grid(1.0e-8)), 1.0e-8);
  const cf::vecvec failed = cf::factor(1, one_point_grid(1.0e-8));
  EXPECT_EQ(cf::number_of_factors(failed), 0);
  // A search without success gives an empty range, not a range of null entries.
  EXPECT_EQ(failed.last() - failed.first() + 1, 0);
  const std::string report =
      written([&](text_files::file_type& f) { (void)cf::factor(f, 1, one_point_grid(1.0e-8)); });
  EXPECT_EQ(verdicts(report), (std::vector<std::string>{"R 1"}));
  EXPECT_NE(report.find("Factorization found : \n\nThe decomposition : \n0\n\n"), std::string::npos)
      << report;
  EXPECT_EQ(groups_of(cf::factor(1, one_point_grid(0.99e-8))), (std::vector<labels_t>{{1}}));
}

}  // namespace test_combinatorial_factorization
