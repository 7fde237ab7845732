/*
 * Checks how magnitudes are sorted into tables of counts by their power of ten, and how those
 * tables are reported. Single updates are tried on fresh tables first; then come the forms that
 * run over a solution list and add to the counts already there, and last the written reports,
 * which are compared with a golden file. Most checks turn a table into the list of its filled
 * slots, so that one comparison covers every slot.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "numbers/errors.hpp"
#include "numbers/text_files.hpp"
#include "solution_makers.hpp"
#include "solutions/standard_condition_tables.hpp"

namespace test_standard_condition_tables {

using namespace quellix;
using namespace quellix::standard_condition_tables;
using standard_complex_numbers::complex_number;
using standard_complex_solutions::link_to_solution;

complex_number point(double re, double im = 0.0) {
  return standard_complex_numbers::create(re, im);
}

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// The slots with a positive count, each as often as its count.
std::vector<integer> filled(const table& t) {
  // Counts of 2 in slot 3 and 1 in slot 9 give {3, 3, 9}. The slots come out in increasing order
  // whatever the order of the updates, so expected lists have to be sorted.
  std::vector<integer> result;
  for (integer k = t.first(); k <= t.last(); ++k)
    for (natural c = 0; c < t(k); ++c) result.push_back(k);
  return result;
}

template <class Update>
integer slot(Update update, double v, natural last = 15) {
  // A fresh table makes the one filled slot the answer. An update that counts nothing fails the
  // expectation and yields -1, which is no slot, instead of reading the front of an empty vector.
  table t = create(last);
  update(t, v);
  const std::vector<integer> f = filled(t);
  EXPECT_EQ(f.size(), 1u) << v;
  return f.empty() ? -1 : f[0];
}

integer corrector_slot(double v, natural last = 15) {
  // The lambda selects the form that takes a number; update_corrector also takes a solution, so
  // its bare name could not be passed as Update.
  return slot([](table& t, double x) { update_corrector(t, x); }, v, last);
}
integer residual_slot(double v) {
  return slot([](table& t, double x) { update_residuals(t, x); }, v);
}
integer condition_slot(double v) {
  return slot([](table& t, double x) { update_condition(t, x); }, v);
}
integer distance_slot(double v) {
  return slot([](table& t, double x) { update_distance(t, x); }, v);
}

struct solutions_fixture : ::testing::Test {
  void TearDown() override { standard_complex_solutions::deep_clear(sols); }
  void add(std::initializer_list<complex_number> coordinates, double err = 0.0, double rco = 0.0,
           double res = 0.0) {
    const solution s = test_solutions::make_solution(coordinates, {{}, 1, err, rco, res});
    standard_complex_solutions::append(sols, last, s);
  }
  solution_list sols;
  solution_list last;
};
using ConditionTables = solutions_fixture;

TEST(ConditionTableSlots, CorrectorsAndResidualsByTheirOrderOfMagnitude) {
  // The slot is the whole part of -log10(v), held between 0 and the last index: 5.0E-15 gives 14.3
  // and slot 14, 2.5E-7 gives 6.6 and slot 6, 1.0E-16 gives 16 and is held at 15. Zero and
  // negative numbers go to the last slot, infinity and not a number to slot 0.
  const struct {
    double v;
    integer slot;
  } cases[] = {{5.0E-15, 14}, {1.0E-16, 15}, {0.0, 15},     {1.0E-15, 15}, {0.5, 0},
               {7.0, 0},      {1.0, 0},      {0.02, 1},     {2.5E-7, 6},   {-3.0, 15},
               {inf, 0},      {nan, 0},      {1.0E-300, 15}};
  for (const auto& c : cases) {
    EXPECT_EQ(corrector_slot(c.v), c.slot) << c.v;
    EXPECT_EQ(residual_slot(c.v), c.slot) << c.v;
  }
  EXPECT_EQ(corrector_slot(5.0E-15, 20), 14);
  // With the last index at 20 this is no longer held at 15: -log10 is 16.5, hence slot 16.
  EXPECT_EQ(corrector_slot(3.0E-17, 20), 16);
  EXPECT_EQ(corrector_slot(0.5, 0), 0);  // one slot holds everything
  EXPECT_EQ(corrector_slot(1.0E-3, 0), 0);
}

TEST(ConditionTableSlots, ConditionAndDistances) {
  EXPECT_EQ(condition_slot(0.0), 15);  // a singular Jacobian
  EXPECT_EQ(condition_slot(0.02), 1);
  EXPECT_EQ(condition_slot(1.5), 0);
  EXPECT_EQ(condition_slot(3.0E-9), 8);
  // Not a number goes to the last slot here, the opposite end from correctors and residuals, so
  // the updates cannot all share one rule.
  EXPECT_EQ(condition_slot(nan), 15);
  EXPECT_EQ(distance_slot(1.0E16), 0);
  EXPECT_EQ(distance_slot(1.0), 0);
  EXPECT_EQ(distance_slot(0.5), 0);
  EXPECT_EQ(distance_slot(0.05), 1);
  EXPECT_EQ(distance_slot(0.0), 15);
  EXPECT_EQ(distance_slot(inf), 0);
  EXPECT_EQ(distance_slot(nan), 15);
}

TEST(ConditionTableSlots, TablesHaveAtLeastOneSlot) {
  // The argument is the last index and not the size: 15 makes 16 slots and 0 makes one. With -1
  // there would be none, which is refused.
  EXPECT_EQ(create(15).first(), 0);
  EXPECT_EQ(create(15).last(), 15);
  EXPECT_EQ(filled(create(15)), std::vector<integer>{});
  EXPECT_THROW((void)create(-1), constraint_error);
}

TEST(ConditionTableSlots, FirstAndLastNonzero) {
  table t = create(15);
  // Without any count the searches end one step outside the table, at 16 and -1, so a loop from
  // first to last nonzero slot does not run.
  EXPECT_EQ(first_index_of_nonzero(t), 16);
  EXPECT_EQ(last_index_of_nonzero(t), -1);
  t(3) = 2;
  t(9) = 1;
  EXPECT_EQ(first_index_of_nonzero(t), 3);
  EXPECT_EQ(last_index_of_nonzero(t), 9);
}

TEST_F(ConditionTables, ListFormsUpdateByTheirOwnField) {
  // The three fields of this solution fall in different slots, err in 14, rco in 1 and res in 0,
  // so a table that read the wrong field would show it.
  add({point(1.0)}, 5.0E-15, 0.02, 0.5);
  add({point(2.0)}, 0.0, 1.0E-20, 3.0E-8);
  table corr = create(15);
  table resi = create(15);
  table cond = create(15);
  corrector_table(corr, sols);
  residuals_table(resi, sols);
  condition_table(cond, sols);
  EXPECT_EQ(filled(corr), (std::vector<integer>{14, 15}));
  EXPECT_EQ(filled(resi), (std::vector<integer>{0, 7}));
  EXPECT_EQ(filled(cond), (std::vector<integer>{1, 15}));
  update_corrector(corr, *standard_complex_solutions::list_of_solutions::head_of(sols));
  EXPECT_EQ(filled(corr), (std::vector<integer>{14, 14, 15}));
}

TEST_F(ConditionTables, EmptyListsLeaveTheTablesAlone) {
  table t = create(15);
  // Counts set beforehand show that an empty list neither adds to a table nor resets it.
  t(4) = 3;
  corrector_table(t, sols);
  residuals_table(t, sols);
  condition_table(t, sols);
  distances_table(t, sols);
  EXPECT_EQ(filled(t), (std::vector<integer>{4, 4, 4}));
}

TEST_F(ConditionTables, DistancesToTheNearestOtherSolution) {
  table t = create(15);
  add({point(0.0)});
  distances_table(t, sols);
  EXPECT_EQ(filled(t), (std::vector<integer>{0}));  // alone: 1.0E16
  add({point(0.0)});
  // Updates accumulate, so the count of the lone solution would otherwise still stand in slot 0.
  t = create(15);
  distances_table(t, sols);
  EXPECT_EQ(filled(t), (std::vector<integer>{15, 15}));
}

TEST_F(ConditionTables, DistancesAreEuclidean) {
  // 0.006 + 0.006i from the origin: modulus 0.0085 (slot 2), where the sum
  // of the parts would be 0.012 (slot 1). A third solution far away.
  add({point(0.0), point(5.0)});
  add({point(0.006, 0.006), point(5.0)});
  add({point(0.0), point(5.3)});
  table t = create(15);
  // Each solution is counted once, by its smallest distance. Counting every pair instead would
  // give {0, 0, 2}.
  distances_table(t, sols);
  // the first two are 0.0085 apart, the third is 0.3 from the first
  EXPECT_EQ(filled(t), (std::vector<integer>{0, 2, 2}));
}

TEST_F(ConditionTables, SolutionsOfDifferentDimensionsHaveNoDistance) {
  add({point(0.0)});
  add({point(0.0), point(1.0)});
  table t = create(15);
  EXPECT_THROW(distances_table(t, sols), constraint_error);
  EXPECT_EQ(filled(t), std::vector<integer>{});
}

TEST(ConditionTableWriters, TheReportsLineByLine) {
  table corr = create(15);
  corr(14) = 3;
  corr(15) = 2;
  const table resi = create(15);
  const table empty = create(15);
  table cond = create(15);
  cond(1) = 2;
  cond(2) = 12;
  cond(3) = 1;
  table dist = create(15);
  dist(0) = 1;
  text_files::file_type file;
  text_files::create_string(file);
  // The golden file holds the reports in the order of these calls, tables without counts included,
  // so a call added or moved here needs the same change there.
  write_corrector_table(file, corr);
  write_residuals_table(file, resi);
  write_condition_table(file, empty);
  write_condition_table(file, cond);
  write_distances_table(file, dist);
  write_tables(file, corr, resi, cond, dist);
  std::ifstream in(std::string(QUELLIX_TEST_DATA) + "/condition_tables.expected", std::ios::binary);
  // Without this stop a missing file would read as empty text and look like a difference in the
  // reports.
  ASSERT_TRUE(in) << "missing golden file";
  std::stringstream expected;
  expected << in.rdbuf();
  EXPECT_EQ(file.text(), expected.str());
}

}  // namespace test_standard_condition_tables
