// The road of one request of the Java bridge on serialized strings: the
// solutions it gives, and the line and failure result of every stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "gateway/quellix4java_quellix.hpp"
#include "gateway/solutions_container.hpp"
#include "gateway/systems_container.hpp"
#include "gateway_test_helpers.hpp"

namespace {

using namespace quellix;
using namespace gateway_test;
using quellix4java_quellix::solve_system_with_qlx;
using quellix4java_quellix::solved_system;

// Drives solve_system_with_qlx with serialized strings and checks the arrays it gives back and the
// text it writes. A string holds the number of polynomials, then a pair for each one, its number
// of unknowns and its text, with dollar signs between the parts. The tests call solve, which
// captures the messages and requires both containers to be empty afterwards, on success and
// failure alike; coordinates then makes the doubles comparable. Three outcomes are kept apart:
// solutions, an empty result with count 0, and a failure with count -1.
class Bridge : public Gateway {
 protected:
  static solved_system solve(const std::string& s, std::string* said = nullptr) {
    solved_system r;
    const std::string output = text_capture::messages([&] { r = solve_system_with_qlx(s); });
    if (said) *said = output;
    EXPECT_EQ(systems_container::retrieve(), nullptr) << s;
    EXPECT_EQ(solutions_container::length(), 0) << s;
    return r;
  }
  // The real parts of the coordinates of every solution, sorted.
  static std::vector<std::vector<double>> coordinates(const solved_system& r) {
    const int n = r.dimension_of_solutions;
    std::vector<std::vector<double>> points;
    for (int i = 0; i < r.number_of_solutions; ++i) {
      std::vector<double> x;
      for (int k = 1; k <= n; ++k) {
        // Each solution takes 2n + 5 doubles: two before the coordinates, 2n for their real and
        // imaginary parts, three after them. For n = 2 the second solution (i = 1) starts at 9 and
        // its first coordinate (k = 1) sits at 11 and 12. Rounding to eight decimals allows exact
        // comparison in the tests.
        x.push_back(std::round(r.doubles[i * (2 * n + 5) + 2 * k] * 1e8) / 1e8);
        EXPECT_NEAR(r.doubles[i * (2 * n + 5) + 2 * k + 1], 0.0, 1e-9);
      }
      points.push_back(x);
    }
    // Sorting by the first coordinate, then the next, makes the tests independent of the order in
    // which the solutions arrive.
    std::sort(points.begin(), points.end());
    return points;
  }
};

TEST_F(Bridge, OnePolynomialInOneUnknown) {
  const solved_system r = solve("1$1$x^2 - 4;");
  EXPECT_EQ(r.number_of_solutions, 2);
  EXPECT_EQ(r.dimension_of_solutions, 1);
  EXPECT_EQ(r.ints, (std::vector<int>{1, 1}));
  ASSERT_EQ(r.doubles.size(), 14u);
  EXPECT_EQ(coordinates(r), (std::vector<std::vector<double>>{{-2.0}, {2.0}}));
}

// Putting x = y + 1 into the circle gives y^2 + y - 2 = 0, so y is 1 or -2. Two solutions of 2*2 +
// 5 doubles make 18.
TEST_F(Bridge, ACircleAndALine) {
  const solved_system r = solve("2$2$x^2 + y^2 - 5;$2$x - y - 1;");
  EXPECT_EQ(r.number_of_solutions, 2);
  EXPECT_EQ(r.dimension_of_solutions, 2);
  ASSERT_EQ(r.doubles.size(), 18u);
  EXPECT_EQ(coordinates(r), (std::vector<std::vector<double>>{{-1.0, -2.0}, {2.0, 1.0}}));
}

TEST_F(Bridge, RunsOfSeparatorsCountAsOne) {
  const solved_system r = solve("$1$$ 1$x^2 - 4;$");
  EXPECT_EQ(r.number_of_solutions, 2);
}

// The count promises two polynomials but one pair follows. This is no failure: no error line
// appears and the count is 0, not -1. A pair too many, in contrast, is among the failures below.
TEST_F(Bridge, AMissingPairLeavesAZeroPolynomial) {
  std::string said;
  const solved_system r = solve("2$2$x^2 + y^2 - 5;", &said);
  EXPECT_EQ(said.find("Quellix ERROR"), std::string::npos) << said;
  EXPECT_EQ(r.number_of_solutions, 0);
  EXPECT_EQ(r.dimension_of_solutions, 0);
  EXPECT_TRUE(r.ints.empty());
  EXPECT_TRUE(r.doubles.empty());
}

TEST_F(Bridge, NoPolynomialsNoSolutions) {
  std::string said;
  const solved_system r = solve("0", &said);
  EXPECT_EQ(said, "");
  EXPECT_EQ(r.number_of_solutions, 0);
}

TEST_F(Bridge, TwoCallsInARow) {
  solve("1$1$x^2 - 4;");
  const solved_system r = solve("1$1$x - 3;");
  EXPECT_EQ(r.number_of_solutions, 1);
  EXPECT_EQ(coordinates(r), (std::vector<std::vector<double>>{{3.0}}));
}

TEST_F(Bridge, SolutionsLeftInTheContainerDoNotMix) {
  int b[2] = {3, 1};
  // 11 is 2*3 + 5, the doubles of one solution in three unknowns. Had it been mixed in, the result
  // would hold 3 solutions rather than 2.
  double c[11] = {};
  ASSERT_EQ(run(36, nullptr, b, c).result, 0);
  const solved_system r = solve("1$1$x^2 - 4;");
  EXPECT_EQ(r.number_of_solutions, 2);
  EXPECT_EQ(r.doubles.size(), 14u);
}

TEST_F(Bridge, FailuresWriteTheirLineAndGiveTheFailureResult) {
  const std::pair<std::string, std::string> cases[] = {
      {"1$1$x^2 - 4;$1$x - 1;", "Quellix ERROR: Could not store the specified polynomial.\n"},
      {"1$2$x*y - 1;", "Quellix ERROR: Could not store the specified polynomial.\n"},
      {"1$1$x^2 + (4;", "Quellix ERROR: Could not store the specified polynomial.\n"},
      {"1$1$x^2 + * 4;", "Quellix ERROR: Could not store the specified polynomial.\n"},
      // Text the grammar would misread names its place in the polynomial.
      {"2$2$x + y - 1;$2$e + x;",
       "polynomial 2, line 1, column 1: a term cannot begin with the name \"e\", whose first "
       "letter would read as the exponent mark of a number; write 1*e instead\n"
       "Exception raised in use_c2qlx handling job 76.  Will not ignore.\n"
       "Quellix ERROR: Could not store the specified polynomial.\n"},
      {"1$1$x +* 4;",
       "polynomial 1, line 1, column 4: the operator \"*\" follows the operator \"+\"\n"
       "Exception raised in use_c2qlx handling job 76.  Will not ignore.\n"
       "Quellix ERROR: Could not store the specified polynomial.\n"},
      {"", "Quellix ERROR: Could not read the serialized system.\n"},
      {"$$$", "Quellix ERROR: Could not read the serialized system.\n"},
      {"1$1", "Quellix ERROR: Could not read the serialized system.\n"},
      {"-1$1$x;", "Quellix ERROR: Could not initialize system container.\n"},
  };
  for (const auto& [serialized, line] : cases) {
    std::string said;
    const solved_system r = solve(serialized, &said);
    // Only the end of the output is compared, since other lines may come before it. The size check
    // must stop the test first, or the unsigned subtraction below would wrap around.
    ASSERT_GE(said.size(), line.size()) << serialized;
    EXPECT_EQ(said.substr(said.size() - line.size()), line) << serialized;
    EXPECT_EQ(r.number_of_solutions, -1) << serialized;
    EXPECT_EQ(r.dimension_of_solutions, 0);
    EXPECT_TRUE(r.ints.empty());
    EXPECT_TRUE(r.doubles.empty());
  }
}

}  // namespace
