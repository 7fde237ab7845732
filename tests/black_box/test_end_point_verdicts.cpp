// The verdict on an end point from the evidence of its path: the table,
// the local dimension test at points of curves, lines and surfaces against
// isolated roots of multiplicity 1 to 8, the direction of a path to
// infinity against one to a large finite root, and the records of a solve
// judged so.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "black_box/end_point_verdicts.hpp"
#include "black_box_test_helpers.hpp"
#include "continuation/standard_homotopy.hpp"

namespace test_end_point_verdicts {

using namespace black_box_test;
namespace epv = quellix::end_point_verdicts;
using epv::verdict;

TEST(EndPointVerdicts, TheTable) {
  struct row {
    epv::evidence e;
    verdict v;
  };
  // reached, in_end_game, past_bound, diverging, refined, well_conditioned, on_a_set
  const std::vector<row> rows = {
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

struct point_case {
  const char* what;
  natural n;
  const char* system;
  std::vector<cplx> x;
  bool on_a_set;
};

TEST(EndPointVerdicts, LocalDimension) {
  const char* cubic =
      "-x1^3 + 2*x1^2 + x1*x2 - 2*x2; -x1^3*x2 + 3*x1^3 + x2*x3 - 3*x3;"
      "-x1^4 - x1^3*x2 + 5*x1^3 - x1^2*x3 + x1^2 + x1*x3 + 2*x2*x3 - x2 - 5*x3;";
  const std::vector<point_case> cases = {
      {"a point of the twisted cubic", 3, cubic, {0.5, 0.25, 0.125}, true},
      {"the origin, on the twisted cubic", 3, cubic, {0.0, 0.0, 0.0}, true},
      {"a complex point of the cubic", 3, cubic, {{1.6, 0.3}, {2.47, 0.96}, {3.664, 2.277}}, true},
      {"the isolated root (2, 3, 1) beside it", 3, cubic, {2.0, 3.0, 1.0}, false},
      {"a point of the line x = 0", 2, "x1*x2 - x1; x1^2 + x1*x2 - 3*x1;", {0.0, 0.5}, true},
      {"the root (2, 1) off the line", 2, "x1*x2 - x1; x1^2 + x1*x2 - 3*x1;", {2.0, 1.0}, false},
      {"the double root (1, 2)",
       2,
       "-x1^2 - x1 + x2; -x1^3 + x1*x2 - 11*x1 + 3*x2 + 4;",
       {1.0, 2.0},
       false},
      {"a triple root away from the origin",
       2,
       "x1^3 - 6*x1^2 + 12*x1 - 8 + x2 - 1; x2 - 1;",
       {2.0, 1.0},
       false},
      {"an 8-fold root",
       2,
       "x1^8 - 8*x1^7 + 28*x1^6 - 56*x1^5 + 70*x1^4 - 56*x1^3 + 28*x1^2 - 8*x1 + 1 + x2 - 1; x2 - "
       "1;",
       {1.0, 1.0},
       false},
      {"a point of a surface in 3 unknowns",
       3,
       "-x1 + x2 + x1*x3 - x2*x3; 2*x1 - 2*x2 + x1*x3 - x2*x3; x1*x3^2 - x2*x3^2;",
       {1.5, 1.5, 0.3},
       true},
      {"a large point of a line", 2, "x1*x2 - x1; x1*x2 + 2*x1;", {0.0, 1.0E6}, true},
  };
  for (const point_case& c : cases) {
    const poly_sys p = system_of(c.n, c.n, c.system);
    epv::measures m(p);
    EXPECT_EQ(m.on_a_set(cvec(c.x)), c.on_a_set) << c.what;
  }
}

}  // namespace test_end_point_verdicts
