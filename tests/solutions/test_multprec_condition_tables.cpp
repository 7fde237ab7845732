/*
 * Checks how multiprecision error measures are sorted into frequency tables by their negative
 * decimal logarithm. A test updates tables with single values or fills a solution list and passes
 * it to the list forms, then reads the counters back as a plain vector of slot numbers. The
 * fixture's list collects the solutions of a test and is released after it. The printed report is
 * compared as text, character by character.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "numbers/errors.hpp"
#include "numbers/text_files.hpp"
#include "solutions/multprec_condition_tables.hpp"

namespace test_multprec_condition_tables {

using namespace quellix;
using namespace quellix::multprec_condition_tables;
using multprec_floating_numbers::floating_number;

floating_number mp(double x) { return multprec_floating_numbers::create(x); }

// Lists a slot number once per count, in rising order, so an expected value does not depend on the
// order in which the table was updated.
std::vector<integer> filled(const table& t) {
  std::vector<integer> result;
  for (integer k = t.first(); k <= t.last(); ++k)
    for (natural c = 0; c < t(k); ++c) result.push_back(k);
  return result;
}

class MultprecConditionTables : public ::testing::Test {
 protected:
  void TearDown() override { multprec_complex_solutions::deep_clear(sols); }
  // A solution of the given double coordinates (real parts) and measures.
  void add(std::initializer_list<double> coordinates, double err = 0.0, double rco = 0.0,
           double res = 0.0) {
    standard_complex_solutions::solution s(static_cast<integer>(coordinates.size()));
    // Coordinates are indexed from 1, so the counter starts there and not at 0.
    integer i = 1;
    for (double c : coordinates) s.v(i++) = standard_complex_numbers::create(c);
    s.err = err;
    s.rco = rco;
    s.res = res;
    multprec_complex_solutions::append(sols, last, multprec_complex_solutions::create(s));
  }
  solution_list sols;
  solution_list last;
};

TEST_F(MultprecConditionTables, SlotsOfTheMeasures) {
  // The slot is the whole part of -log10(v), held within the table: 5.0E-15 gives 14.3 and lands
  // in 14, 7.0 gives a negative value and lands in 0, 1.0E-16 would need 16 and lands in the last
  // slot, 15. Zero and negative values have no logarithm and go to the last slot too.
  const struct {
    double v;
    integer slot;
  } cases[] = {{5.0E-15, 14}, {1.0E-16, 15}, {0.0, 15},  {0.5, 0},
               {7.0, 0},      {0.02, 1},     {-3.0, 15}, {2.5E-7, 6}};
  for (const auto& c : cases) {
    table corr = create(15);
    table resi = create(15);
    table cond = create(15);
    update_corrector(corr, mp(c.v));
    update_residuals(resi, mp(c.v));
    update_condition(cond, mp(c.v));
    EXPECT_EQ(filled(corr), std::vector<integer>{c.slot}) << c.v;
    EXPECT_EQ(filled(resi), std::vector<integer>{c.slot}) << c.v;
    EXPECT_EQ(filled(cond), std::vector<integer>{c.slot}) << c.v;
  }
  table t = create(20);
  update_corrector(t, mp(3.0E-18));
  update_distance(t, mp(2.0));
  update_distance(t, mp(0.0));
  EXPECT_EQ(filled(t), (std::vector<integer>{0, 17, 20}));
}

TEST_F(MultprecConditionTables, ListFormsAndDistances) {
  table t = create(20);
  corrector_table(t, sols);
  distances_table(t, sols);
  EXPECT_EQ(filled(t), std::vector<integer>{});  // empty lists change nothing
  add({0.0}, 5.0E-15, 0.02, 0.5);
  distances_table(t, sols);
  EXPECT_EQ(filled(t), std::vector<integer>{0});  // alone: 1.0E16
  add({0.0}, 0.0, 0.0, 3.0E-8);
  add({0.003}, 1.0, 1.0, 1.0);
  // Updates add to what a table holds, so the count from the single solution has to go before the
  // next comparison.
  t = create(20);
  distances_table(t, sols);
  // The two solutions at 0.0 are at distance 0 from one another and fill the last slot twice;
  // 0.003 is that far from its nearest neighbour, and -log10(0.003) = 2.5 gives slot 2.
  EXPECT_EQ(filled(t), (std::vector<integer>{2, 20, 20}));
  table corr = create(20);
  table resi = create(20);
  table cond = create(20);
  corrector_table(corr, sols);
  residuals_table(resi, sols);
  condition_table(cond, sols);
  EXPECT_EQ(filled(corr), (std::vector<integer>{0, 14, 20}));
  EXPECT_EQ(filled(resi), (std::vector<integer>{0, 0, 7}));
  EXPECT_EQ(filled(cond), (std::vector<integer>{0, 1, 20}));
  // A two-dimensional solution among one-dimensional ones has no distance to them, so the table
  // function raises.
  add({0.0, 1.0});
  EXPECT_THROW(distances_table(t, sols), constraint_error);
}

TEST_F(MultprecConditionTables, TheDistanceReportHasNoLeadingBlanks) {
  table t = create(3);
  // Two counts in slot 0 and one in slot 3 give the printed row 2 0 0 1 with the total 3.
  t(0) = 2;
  t(3) = 1;
  text_files::file_type file;
  text_files::create_string(file);
  write_distances_table(file, t);
  write_corrector_table(file, t);
  EXPECT_EQ(file.text(),
            "Frequency table of logarithms of distances to roots :\n"
            "FreqDist :  2 0 0 1 : 3\n"
            "k-th number counts #solutions with k-1 <= -log10(distance) < k\n"
            "Frequency table of logarithms of corrector :\n"
            "  FreqCorr :  2 0 0 1 : 3\n"
            "  k-th number counts #solutions with k-1 <= -log10(corrector) < k\n"
            "  the largest corrector error is smaller than 1.0E-0.\n");
}

}  // namespace test_multprec_condition_tables
