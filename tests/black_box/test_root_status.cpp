// The status of a root as black_box_solvers::status_of reads it from m and
// rco, on made records at the edges of the rule and on the roots that
// solve gives for a system with a double root and for one with a line of
// solutions.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "black_box/black_box_solvers.hpp"
#include "black_box_test_helpers.hpp"
#include "numbers/standard_random_numbers.hpp"

namespace test_root_status {

using namespace black_box_test;
namespace bs = quellix::black_box_solvers;
using bs::root_status;

TEST(RootStatus, ReadFromTheMultiplicityAndTheConditionNumber) {
  struct row {
    quellix::integer m;
    double rco;
    root_status status;
    const char* name;
  };
  const double tol = bs::singular_tolerance;
  const row rows[] = {
      {1, 0.5, root_status::regular, "regular"},
      {1, tol, root_status::regular, "regular"},   // rco at the tolerance is not below it
      {-3, 0.5, root_status::regular, "regular"},  // a regular root another path reached
      {1, tol / 2, root_status::singular, "singular"},
      {0, 1.0E-30, root_status::singular, "singular"},
      {2, 1.0E-30, root_status::multiple, "multiple"},
      {4, 0.5, root_status::multiple, "multiple"},  // m counts paths, whatever rco
      {0, 0.5, root_status::failure, "failure"},
  };
  for (const row& r : rows) {
    solution s = start_point({{1.0, 0.0}});
    s.m = r.m;
    s.rco = r.rco;
    EXPECT_EQ(bs::status_of(s), r.status) << "m = " << r.m << ", rco = " << r.rco;
    EXPECT_EQ(std::string(bs::status_name(bs::status_of(s))), r.name);
  }
}

// The roots of solve, from fixed seeds, by status: the parabola
// y = (x - 1)^2 + 1 and the circle around (1, 2) of radius 1 touch at
// (1, 1) and cross at (0, 2) and (2, 2); the lines x = 1 and y = 2 with
// x = 3 leave the line x = 1 and the point (3, 2).
TEST(RootStatus, OfTheRootsOfSolve) {
  struct one_case {
    const char* text;
    std::vector<std::string> statuses;  // by the x of the root, rounded
  };
  const one_case cases[] = {
      {"x1^2 - 2*x1 - x2 + 2; x1^2 - 2*x1 + x2^2 - 4*x2 + 4;", {"regular", "multiple", "regular"}},
      {"x1*x2 - 2*x1 - x2 + 2; x1^2 - 4*x1 + 3;", {"", "singular", "", "regular"}},
  };
  for (const one_case& c : cases) {
    for (const quellix::integer seed : {2026, 7, 118}) {
      quellix::standard_random_numbers::set_seed(seed);
      natural rc = 0;
      solution_list sols;
      bs::solve(system_of(2, 2, c.text), rc, sols);
      std::vector<std::string> statuses(c.statuses.size());
      for (const solution& s : records(sols)) {
        const long x = std::lround(s.v(1).re);
        ASSERT_TRUE(x >= 0 && x < static_cast<long>(statuses.size())) << c.text;
        EXPECT_EQ(statuses[static_cast<std::size_t>(x)], "") << "twice at x = " << x;
        statuses[static_cast<std::size_t>(x)] = bs::status_name(bs::status_of(s));
        if (bs::status_of(s) == root_status::multiple) {
          EXPECT_EQ(s.m, 2);
        }
      }
      EXPECT_EQ(statuses, c.statuses) << c.text << " from seed " << seed;
      quellix::standard_complex_solutions::deep_clear(sols);
    }
  }
}

}  // namespace test_root_status
