// The verdict on an end point from the evidence of its path: the table and
// the records of a solve judged so.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "black_box/end_point_verdicts.hpp"
#include "black_box_test_helpers.hpp"

namespace test_end_point_verdicts {

using namespace black_box_test;
namespace epv = quellix::end_point_verdicts;
using epv::verdict;

TEST(EndPointVerdicts, TheTable) {
  struct row {
    epv::evidence e;
    verdict v;
  };
  // reached, in_end_game, past_bound, diverging, refined, well_conditioned, on_a_set,
  // diverging_on_chart
  const std::vector<row> rows = {
      {{false, false, false, false, false, false, false, true}, verdict::at_infinity},
      {{false, true, false, false, false, false, false, true}, verdict::failed},
      {{false, true, false, true, false, false, false}, verdict::at_infinity},
      {{false, true, true, false, false, false, false}, verdict::at_infinity},
      {{false, true, false, false, false, false, false}, verdict::failed},
      {{false, false, true, true, false, false, false}, verdict::failed},
      {{true, true, true, false, true, true, false}, verdict::at_infinity},
      {{true, true, false, false, true, false, true}, verdict::positive_dimension},
      {{true, true, false, false, false, false, false}, verdict::failed},
      {{true, true, false, false, true, true, false}, verdict::regular},
      {{true, true, false, false, true, false, false}, verdict::singular},
  };
  for (std::size_t i = 0; i < rows.size(); ++i)
    EXPECT_EQ(epv::judge(rows[i].e), rows[i].v) << "row " << i;
}

// The records of a solve judged on the given system.
TEST(EndPointVerdicts, RecordsJudgedOnTheGivenSystem) {
  struct record_case {
    const char* what;
    const char* system;
    std::vector<std::vector<cplx>> points;  // each a record with m : 1 and rco 0.1
    std::vector<integer> m;                 // the multiplicities left, in order
    natural on_sets;                        // the records on sets
    natural missing = 0;                    // the paths whose roots may be missing
  };
  // (x1 - 1)^4 + x2 - 1, x2 - 1: a 4-fold root at (1, 1), its paths
  // refined about 1e-4 apart, each where Newton's method still moves it.
  const char* four = "x1^4 - 4*x1^3 + 6*x1^2 - 4*x1 + 1 + x2 - 1; x2 - 1;";
  // In u = x2 - x1: -(u - 2)^4 + 2 x2 - x1 - 3 and 2 u^4 - 12 u^3 + 8 u^2
  // + 53 x2 - 55 x1 - 67, a simple root at (74, 79) (u = 5, a Jacobian
  // determinant of 21) whose terms of 1e8 cancel: scaled to their size
  // its rows make an rco of 3e-9, as at a double root.
  const char* cancelling =
      "-x1^4 + 4*x1^3*x2 - 6*x1^2*x2^2 + 4*x1*x2^3 - x2^4 - 8*x1^3 + 24*x1^2*x2 - 24*x1*x2^2 + "
      "8*x2^3 - 24*x1^2 + 48*x1*x2 - 24*x2^2 - 33*x1 + 34*x2 - 19; 2*x2^4 - 8*x1*x2^3 + "
      "12*x1^2*x2^2 - 8*x1^3*x2 + 2*x1^4 - 12*x2^3 + 36*x1*x2^2 - 36*x1^2*x2 + 12*x1^3 + 8*x2^2 "
      "- 16*x1*x2 + 8*x1^2 + 53*x2 - 55*x1 - 67;";
  const std::vector<record_case> cases = {
      {"the records of a 4-fold root, apart",
       four,
       {{1.0 + 1.2E-4, 1.0}, {1.0 - 1.1E-4, 1.0}, {{1.0, 1.3E-4}, 1.0}, {{1.0, -1.0E-4}, 1.0}},
       {4},
       0},
      {"one path short of a double root, alone, is no simple root",
       "x1^2 - 2*x1 + 1 + x2 - 1; x2 - 1;",
       {{1.0 + 1.0E-4, 1.0}},
       {0},
       0},
      {"one path far short of a double root, alone, is no root at all: its path failed",
       "x1^2 - 2*x1 + 1 + x2 - 1; x2 - 1;",
       {{1.3, 1.0}},
       {},
       0},
      {"the records of a double root, apart, are one root",
       "x1^2 - 2*x1 + 1 + x2 - 1; x2 - 1;",
       {{1.0 + 1.0E-8, 1.0}, {1.0 - 1.2E-8, 1.0}},
       {2},
       0},
      // Two paths ended at the simple root of cancelling terms, one of them
      // a path to infinity that passed close by.
      {"two records at a simple root whose terms cancel: one root, one path whose root may be "
       "missing",
       cancelling,
       {{{74.0 - 8.5E-10, 1.2E-9}, {79.0 - 8.6E-10, 1.2E-9}}, {74.0 + 6.6E-8, 79.0 + 6.6E-8}},
       {1},
       0,
       1},
      {"two records of that simple root refined 3e-7 of its size from it: the same",
       cancelling,
       {{74.0 + 2.0E-5, 79.0 + 2.5E-5}, {74.0 - 1.5E-5, 79.0 - 2.0E-5}},
       {1},
       0,
       1},
      {"one record of that simple root whose refinement stalled 4e-5 of its size from it",
       cancelling,
       {{74.0 + 3.0E-3, 79.0 + 2.0E-3}},
       {1},
       0},
      {"two simple roots close together stay apart",
       "x1^2 - 1.0E-6; x2 - 1;",
       {{1.0E-3, 1.0}, {-1.0E-3, 1.0}},
       {1, 1},
       0},
      {"a point of the line x1 = 0 written as a root, and the root (2, 1)",
       "x1*x2 - x1; x1^2 + x1*x2 - 3*x1;",
       {{5.0E-88, 0.25}, {2.0, 1.0}},
       {0, 1},
       1},
      {"where a point of the line x1 = x2 meets x2 = 0, the row of x2 (x2 - x1) is zero",
       "x2^2 - x1*x2; x1*x2 + x2 - x1^2 - x1;",
       {{4.7E-16, 0.0}},
       {0},
       1},
  };
  for (const record_case& c : cases) {
    const poly_sys p = system_of(2, 2, c.system);
    std::vector<solution> given;
    for (const std::vector<cplx>& x : c.points) {
      solution s = start_point(x);
      s.t = {1.0, 0.0};
      s.rco = 0.1;
      given.push_back(s);
    }
    solution_list sols = list_of(given);
    natural missing = 0;
    const epv::set_points found = epv::judge_records(p, sols, missing);
    std::vector<integer> m;
    for (const solution& s : records(sols)) m.push_back(s.m);
    EXPECT_EQ(m, c.m) << c.what;
    EXPECT_EQ(found.records, c.on_sets) << c.what;
    EXPECT_EQ(missing, c.missing) << c.what;
    quellix::standard_complex_solutions::deep_clear(sols);
  }
}

// The records of one double root joined: the one record left lies where the
// refinement came closest (its smallest last correction), not where the
// first record in the list was left 1e-4 short of the root.
TEST(EndPointVerdicts, OneRootAtItsBestRefinedRecord) {
  const poly_sys p = system_of(2, 2, "x1^2 - 2*x1 + 1 + x2 - 1; x2 - 1;");
  std::vector<solution> given;
  for (const double offset : {1.0E-4, 1.0E-9, 3.0E-5}) {
    solution s = start_point({{1.0 + offset, 0.0}, {1.0, 0.0}});
    s.t = {1.0, 0.0};
    s.rco = 1.0E-9;
    s.err = offset;
    given.push_back(s);
  }
  solution_list sols = list_of(given);
  natural missing = 0;
  epv::judge_records(p, sols, missing);
  const std::vector<solution> left = records(sols);
  ASSERT_EQ(left.size(), 1U);
  EXPECT_EQ(left.front().m, 3);
  EXPECT_NEAR(left.front().v(1).re, 1.0, 1.0E-8);
  EXPECT_EQ(left.front().err, 1.0E-9);
  EXPECT_EQ(missing, 0U);
  quellix::standard_complex_solutions::deep_clear(sols);
}

// The record of four paths at a 4-fold root whose refinement ended with a
// last correction of 5% of its size lies wherever Newton's method stalled:
// it is taken out, and its paths count as failed (no path is said to be
// missing). The same record refined to a last correction of 1e-3 stays.
TEST(EndPointVerdicts, ARootRefinedFarShortIsTakenOut) {
  const poly_sys p = system_of(2, 2, "x1^4 - 4*x1^3 + 6*x1^2 - 4*x1 + 1 + x2 - 1; x2 - 1;");
  for (const double err : {5.0E-2, 1.0E-3}) {
    solution s = start_point({{1.0 + err, 0.0}, {1.0, 0.0}});
    s.t = {1.0, 0.0};
    s.m = 4;
    s.rco = 1.0E-12;
    s.err = err;
    solution_list sols = list_of({s});
    natural missing = 0;
    epv::judge_records(p, sols, missing);
    const std::vector<solution> left = records(sols);
    if (err > 1.0E-2) {
      EXPECT_TRUE(left.empty()) << err;
    } else {
      ASSERT_EQ(left.size(), 1U) << err;
      EXPECT_EQ(left.front().m, 4) << err;
    }
    EXPECT_EQ(missing, 0U) << err;
    quellix::standard_complex_solutions::deep_clear(sols);
  }
}

}  // namespace test_end_point_verdicts
