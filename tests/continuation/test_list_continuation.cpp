// Continuation of solution lists: path by path and in lock step, the
// reports, the re-runs of clustered paths, the stop test, and systems solved
// end to end from their start systems.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "../common/threads_setting.hpp"
#include "continuation/continuation_parameters.hpp"
#include "continuation/list_continuation.hpp"
#include "continuation/multiple_path_follower.hpp"
#include "continuation/standard_homotopy.hpp"
#include "continuation_test_helpers.hpp"
#include "polynomials/standard_complex_poly_sysfun.hpp"
#include "test_homotopies.hpp"

namespace test_list_continuation {

using namespace quellix;
using namespace quellix_test;
namespace cp = continuation_parameters;
namespace sl = standard_complex_solutions::list_of_solutions;
using standard_complex_solutions::solution;
using standard_complex_solutions::solution_list;

// Used three ways: as a coordinate of start points, as a coefficient of target equations, and as
// the target value of t handed to the tracking calls.
const complex_number one{1.0, 0.0};

// The tests talk to the tracker through shared state: each test edits the settings behind
// cp::current(), and standard_homotopy::create installs the system that h then evaluates. That is
// why create has to come before a tracking call that uses h, and why the fixture resets everything
// around each test.
class ListContinuation : public ::testing::Test {
 protected:
  void SetUp() override {
    cp::initialise();
    process_io::initialise();
  }
  // The settings are reset here as well as in SetUp, since tracking itself can change them (see
  // the re-run test), and tests outside this fixture would otherwise start from those values.
  void TearDown() override {
    cp::initialise();
    process_io::initialise();
    standard_homotopy::clear();
  }
  standard_homotopy::functions h;
};

// x^d - c in one unknown.
poly power_minus(natural d, double c) { return polynomial({{{1.0, 0.0}, {d}}, {{-c, 0.0}, {0}}}); }

// The number of coordinates of a point becomes the dimension of its record. Only v is filled in; t
// and the diagnostics keep what the constructor gives, which the stop test relies on when it
// expects zeros for paths that were not tracked. No points give a null list.
solution_list list_of(std::initializer_list<std::initializer_list<complex_number>> points) {
  solution_list first, last;
  for (const auto& p : points) {
    solution s(static_cast<integer>(p.size()));
    integer i = 1;
    for (const complex_number& c : p) s.v(i++) = c;
    standard_complex_solutions::append(first, last, s);
  }
  return first;
}

// Keeps the list order, so r[k] belongs to path k + 1 in the checks and in the numbers that the
// reports print.
std::vector<solution> records(const solution_list& l) {
  std::vector<solution> r;
  for (const auto& item : items(l)) r.push_back(*item);
  return r;
}

// The search resumes one character after each hit, so overlapping matches count too: "aa" occurs
// twice in "aaa".
std::size_t count_of(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (auto k = text.find(what); k != std::string::npos; k = text.find(what, k + 1)) ++n;
  return n;
}

// The list is tracked in place: after the call sols holds the end points, while the returned
// string holds the report of the same run.
std::string reported(standard_homotopy::functions& h, solution_list& sols) {
  text_files::file_type f;
  text_files::create_string(f);
  list_continuation::track(f, h, sols, false, one);
  return f.text();
}

// With the initial settings the report of no paths is still a rule of 75 signs and a summary of
// zeros. With blocks of three there is no block to report on, so the text stays empty.
TEST_F(ListContinuation, EmptyListGivesTheEmptyList) {
  standard_homotopy::create(system_of({power_minus(2, 4.0)}), system_of({power_minus(2, 1.0)}), 2,
                            complex_number{0.6, 0.8});
  solution_list sols;
  list_continuation::track(h, sols, false, one);
  EXPECT_TRUE(sl::is_null(sols));
  solution_list again;
  EXPECT_EQ(reported(h, again),
            std::string(75, '=') +
                "\n== #regu : 0 = #sing : 0 = #clus : 0 = #infi : 0 = #fail : 0 == \n");
  cp::current().block_size = 3;
  solution_list third;
  EXPECT_EQ(reported(h, third), "");
}

// The roots of x^2 = 1 move to those of x^2 = 4. The order matters in the checks: the path from 1
// must end at 2 and the path from -1 at -2.
TEST_F(ListContinuation, UnivariateSquareRoots) {
  standard_homotopy::create(system_of({power_minus(2, 4.0)}), system_of({power_minus(2, 1.0)}), 2,
                            complex_number{0.6, 0.8});
  solution_list sols = list_of({{one}, {{-1.0, 0.0}}});
  list_continuation::track(h, sols, false, one);
  const auto r = records(sols);
  ASSERT_EQ(r.size(), 2u);
  EXPECT_TRUE(near(r[0].v(1), {2.0, 0.0}, 1.0E-10));
  EXPECT_TRUE(near(r[1].v(1), {-2.0, 0.0}, 1.0E-10));
  for (const solution& s : r) {
    // An exact comparison: the end point must carry t = 1 itself, not a value within rounding of
    // it.
    EXPECT_EQ(s.t.re, 1.0);
    EXPECT_LT(s.err, 1.0E-10);
    EXPECT_GT(s.rco, 0.1);
    EXPECT_LT(s.res, 1.0E-10);
  }
}

// Seven of the eight roots of x^8 = 1 are used on purpose: 7 = 3 + 3 + 1 leaves a last block that
// is not full.
TEST_F(ListContinuation, BlocksOfThreeOnSevenPaths) {
  standard_homotopy::create(system_of({power_minus(8, 2.0)}), system_of({power_minus(8, 1.0)}), 2,
                            complex_number{0.6, 0.8});
  const double pi = 3.141592653589793;
  solution_list sols, last;
  for (int k = 0; k < 7; ++k) {
    solution s(1);
    s.v(1) = {std::cos(k * pi / 4), std::sin(k * pi / 4)};
    standard_complex_solutions::append(sols, last, s);
  }
  cp::current().block_size = 3;
  const std::string text = reported(h, sols);
  EXPECT_EQ(count_of(text, "The computed solutions :"), 3u);
  // The lists after each banner: 3, 3 and 1 solutions.
  std::vector<std::size_t> sizes;
  // Cuts the report at each banner. The last piece has no following banner, so its length is npos
  // and it runs to the end of the text; k then becomes npos and ends the loop.
  for (auto k = text.find("The computed solutions :"); k != std::string::npos;) {
    const auto next = text.find("The computed solutions :", k + 1);
    const std::string part = text.substr(k, next == std::string::npos ? next : next - k);
    // The leading newline restricts the count to lines that begin with the word, so other mentions
    // within a line do not add to it.
    sizes.push_back(count_of(part, "\nsolution "));  // the numbered solutions of the list
    k = next;
  }
  EXPECT_EQ(sizes, (std::vector<std::size_t>{3, 3, 1}));
  EXPECT_EQ(count_of(text, "#clus : 0"), 3u);
  const auto r = records(sols);
  ASSERT_EQ(r.size(), 7u);
  for (const solution& s : r) {
    // Checks the modulus only: any of the eight roots of x^8 = 2 passes, whichever path reached
    // it.
    EXPECT_NEAR(std::abs(std::pow(std::hypot(s.v(1).re, s.v(1).im), 8) - 2.0), 0.0, 1.0E-9);
    EXPECT_EQ(s.t.re, 1.0);
  }
}

TEST_F(ListContinuation, ARerunFromTheDefaultsRetunesForGood) {
  standard_homotopy::create(system_of({power_minus(2, 4.0)}), system_of({power_minus(2, 1.0)}), 2,
                            complex_number{0.6, 0.8});
  // Two equal start points follow the same path to 2, which forces the cluster that triggers the
  // re-run.
  solution_list sols = list_of({{one}, {one}});
  const std::string text = reported(h, sols);
  EXPECT_NE(text.find("clustered with 1 =="), std::string::npos);
  // These are read after the call has returned: the values tuned for the re-run stay in the
  // current settings, with no re-runs left for a later call.
  EXPECT_EQ(cp::current().condition, 1);
  EXPECT_EQ(cp::current().max_reruns, 0);
  EXPECT_EQ(cp::current().max_steps, 1000);
  EXPECT_EQ(cp::current().block_size, 1);
  const auto r = records(sols);
  ASSERT_EQ(r.size(), 2u);
  for (const solution& s : r) EXPECT_TRUE(near(s.v(1), {2.0, 0.0}, 1.0E-10));
}

TEST_F(ListContinuation, ReRunsTrackTheStartSolutionsOfTheirOwnPaths) {
  standard_homotopy::create(system_of({power_minus(2, 4.0)}), system_of({power_minus(2, 1.0)}), 2,
                            complex_number{0.6, 0.8});
  // In blocks of two the signs pair up as (1, -1), (1, 1) and (-1), so only the second block holds
  // equal start points.
  const double signs[] = {1.0, -1.0, 1.0, 1.0, -1.0};
  solution_list sols =
      list_of({{{1.0, 0.0}}, {{-1.0, 0.0}}, {{1.0, 0.0}}, {{1.0, 0.0}}, {{-1.0, 0.0}}});
  cp::current().block_size = 2;
  const std::string text = reported(h, sols);
  // The second block holds paths 3 and 4, which meet.
  EXPECT_NE(text.find("clustered with 1 =="), std::string::npos);
  const auto r = records(sols);
  ASSERT_EQ(r.size(), 5u);
  // Path 4 tells the cases apart: a re-run that took the first two start solutions of the list
  // instead of its own would send it from -1 to -2, where 2 is expected.
  for (std::size_t k = 0; k < 5; ++k)
    EXPECT_TRUE(near(r[k].v(1), {2.0 * signs[k], 0.0}, 1.0E-10)) << "path " << k + 1;
  // Unlike the count of re-runs, which stays at 0, the block size must be back at its value from
  // before the re-run.
  EXPECT_EQ(cp::current().block_size, 2);
  EXPECT_EQ(cp::current().max_reruns, 0);
}

TEST_F(ListContinuation, TwoByTwoEndToEnd) {
  // The fixed seed repeats the same angle on each run with a given library, so a failure can be
  // reproduced. The constant built from it lies on the unit circle, as do the fixed ones such as
  // 0.6 + 0.8i.
  std::mt19937_64 rng(31);
  const double a = std::uniform_real_distribution<double>(0.0, 6.28)(rng);
  const poly_sys q = squares_minus_one(2);
  poly_sys p = squares_minus_one(2);
  p(1) = polynomial({{one, {2, 0}}, {{-4.0, 0.0}, {0, 0}}});
  p(2) = polynomial({{one, {0, 2}}, {{-9.0, 0.0}, {0, 0}}});
  standard_homotopy::create(p, q, 2, complex_number{std::cos(a), std::sin(a)});
  solution_list sols =
      list_of({{one, one}, {one, {-1.0, 0.0}}, {{-1.0, 0.0}, one}, {{-1.0, 0.0}, {-1.0, 0.0}}});
  const std::string text = reported(h, sols);
  EXPECT_NE(text.find("#regu : 4 = #sing : 0 = #clus : 0 = #infi : 0 = #fail : 0"),
            std::string::npos);
  const auto r = records(sols);
  ASSERT_EQ(r.size(), 4u);
  // Listed in the order of the start points: the signs of (1, 1), (1, -1), (-1, 1), (-1, -1) carry
  // over to the end points (2, 3), (2, -3), (-2, 3), (-2, -3).
  const double x[] = {2.0, 2.0, -2.0, -2.0}, y[] = {3.0, -3.0, 3.0, -3.0};
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_TRUE(near(r[k].v(1), {x[k], 0.0}, 1.0E-10));
    EXPECT_TRUE(near(r[k].v(2), {y[k], 0.0}, 1.0E-10));
    EXPECT_LT(r[k].err, 1.0E-10);
    EXPECT_GT(r[k].rco, 0.1);
    EXPECT_LT(r[k].res, 1.0E-10);
  }
}

// The five counts of the last summary line of a report.
std::vector<int> summary(const std::string& text) {
  // Searches from the end because a report can hold several summaries, one for each block for
  // instance. Without any summary, substr throws and the test fails.
  const auto k = text.rfind("== #regu : ");
  std::istringstream in(text.substr(k));
  std::vector<int> n;
  std::string word;
  // Splits on blanks and reads a number after each lone colon, so "#regu : 4 = #sing : 0" yields 4
  // and then 0. A shorter line gives fewer than five counts, which callers should check before
  // indexing.
  while (in >> word && n.size() < 5)
    if (word == ":") {
      int v = 0;
      in >> v;
      n.push_back(v);
    }
  return n;
}

// The class written after the statistics of each path, in path order.
std::vector<std::string> classes(const std::string& text) {
  std::vector<std::string> r;
  std::istringstream in(text);
  // Summary lines also begin with "== " but lack "#step", so they are skipped. The class is what
  // follows the first " = " after "#iter", closing signs included, for example "regular solution
  // ==".
  for (std::string line; std::getline(in, line);)
    if (line.rfind("== ", 0) == 0 && line.find(" #step : ") != std::string::npos)
      r.push_back(line.substr(line.find(" = ", line.find("#iter")) + 3));
  return r;
}

// The class that the end-point rules give for the returned points with
// their err, rco and res (default tolerances: at infinity beyond 1E12,
// converged within 1E-11, singular at rcond 1E-12, one point within 1E-10).
void expect_classes_follow_the_rules(const std::string& text, const std::vector<solution>& r) {
  const std::vector<std::string> written = classes(text);
  // Requires exactly one statistics line for each returned record, since written[k] and r[k] are
  // compared as the same path. ASSERT_EQ leaves the function on a mismatch, before any index goes
  // out of range.
  ASSERT_EQ(written.size(), r.size());
  // One coordinate beyond the bound is enough.
  const auto infinite = [](const solution& s) {
    for (integer i = 1; i <= s.n; ++i)
      if (magnitude(s.v(i)) > 1.0E12) return true;
    return false;
  };
  for (std::size_t k = 0; k < r.size(); ++k) {
    SCOPED_TRACE(testing::Message() << "path " << k + 1 << ": " << written[k]);
    if (infinite(r[k])) {
      EXPECT_EQ(written[k], "at infinity ==");
      continue;
    }
    // Either measure suffices: a small correction or a small residual.
    const bool converged = r[k].err <= 1.0E-11 || r[k].res <= 1.0E-11;
    if (written[k] == "failure ==") {
      EXPECT_FALSE(converged);
      continue;
    }
    // j is the first earlier path that ends at the same point, or k itself when there is none; the
    // loop stops as soon as j moves. Earlier end points at infinity cannot be such a match.
    std::size_t j = k;
    for (std::size_t i = 0; i < k && j == k; ++i) {
      if (infinite(r[i])) continue;
      bool same = true;
      for (integer c = 1; c <= r[k].n; ++c)
        same = same && magnitude(r[i].v(c) - r[k].v(c)) <= 1.0E-10;
      if (same) j = i;
    }
    // Example: when path 3 ends where path 1 did, k = 2 and j = 0, so an rco of 0.2 gives
    // "clustered with 1 ==" and an rco of 1E-14 gives "multiple, see 1 ==". At exactly 1E-12 a
    // lone point is singular but a repeated one is clustered, as both comparisons are strict.
    const std::string expected =
        j == k ? (r[k].rco > 1.0E-12 ? "regular solution ==" : "singular solution ==")
               : (r[k].rco < 1.0E-12 ? "multiple, see " : "clustered with ") +
                     std::to_string(j + 1) + " ==";
    EXPECT_EQ(written[k], expected);
  }
}

// Builds a new list on each call, because tracking overwrites the start points and a second run
// needs them afresh.
solution_list singular_root_starts() {
  return list_of({{one, one}, {one, {-1.0, 0.0}}, {{-1.0, 0.0}, one}, {{-1.0, 0.0}, {-1.0, 0.0}}});
}

// x1^2 = 0, x2^2 = 1 from x1^2 = 1, x2^2 = 1: two double roots; the start
// solutions of its four paths.
solution_list singular_root_homotopy() {
  const poly_sys q = squares_minus_one(2);
  poly_sys p = squares_minus_one(2);
  p(1) = polynomial({{one, {2, 0}}});
  standard_homotopy::create(p, q, 2, complex_number{0.28, 0.96});
  return singular_root_starts();
}

TEST_F(ListContinuation, SingularRootEndToEnd) {
  solution_list sols = singular_root_homotopy();
  const std::string text = reported(h, sols);
  const std::vector<int> n = summary(text);
  ASSERT_EQ(n.size(), 5u);
  // Fixes only the total: each path falls in exactly one class, but which one is left to the rule
  // check below, as the end point at a double root depends on rounding.
  EXPECT_EQ(n[0] + n[1] + n[2] + n[3] + n[4], 4);
  const auto r = records(sols);
  ASSERT_EQ(r.size(), 4u);
  for (const solution& s : r) {
    // Much looser than the bound on x2, because near the double root x1^2 = 0 an error in the
    // equation shows up as its square root: 1E-6 in the residual allows 1E-3 in x1. The roots in
    // x2 are simple.
    EXPECT_LT(magnitude(s.v(1)), 1.0E-3);
    EXPECT_NEAR(std::abs(s.v(2).re), 1.0, 1.0E-8);
    EXPECT_LT(std::abs(s.v(2).im), 1.0E-8);
  }
  expect_classes_follow_the_rules(text, r);
  // A second run gives the same list to the bit.
  solution_list again = singular_root_starts();
  list_continuation::track(h, again, false, one);
  const auto r2 = records(again);
  ASSERT_EQ(r2.size(), 4u);
  for (std::size_t k = 0; k < 4; ++k) {
    for (integer i = 1; i <= 2; ++i) EXPECT_TRUE(same_bits(r[k].v(i), r2[k].v(i)));
    EXPECT_EQ(r[k].err, r2[k].err);
    EXPECT_EQ(r[k].rco, r2[k].rco);
    EXPECT_EQ(r[k].res, r2[k].res);
  }
}

// The text of a class as the report writes it, without the path it meets.
std::string text_of(increment_and_fix_continuation::path_class c) {
  using increment_and_fix_continuation::path_class;
  switch (c) {
    case path_class::at_infinity:
      return "at infinity ==";
    case path_class::regular:
      return "regular solution ==";
    case path_class::singular:
      return "singular solution ==";
    // This text and the next stop before the number of the path that is met, so callers have to
    // compare them as a prefix.
    case path_class::multiple:
      return "multiple, see ";
    case path_class::clustered:
      return "clustered with ";
    case path_class::failure:
      return "failure ==";
  }
  return "";
}

TEST_F(ListContinuation, TheClassesOfTheEndPointsAreThoseOfTheReport) {
  using increment_and_fix_continuation::path_class;
  solution_list sols = singular_root_homotopy();
  std::vector<path_class> got;
  text_files::file_type f;
  text_files::create_string(f);
  list_continuation::track(f, h, sols, false, one, got);
  const std::vector<std::string> written = classes(f.text());
  ASSERT_EQ(got.size(), 4u);
  ASSERT_EQ(written.size(), 4u);
  for (std::size_t k = 0; k < 4; ++k)
    EXPECT_EQ(written[k].rfind(text_of(got[k]), 0), 0u) << "path " << k + 1 << ": " << written[k];
  // The silent form gives the same classes.
  cp::initialise();
  solution_list again = singular_root_starts();
  // Starts with one element so that the comparison with the four classes in got also shows that
  // tracking replaces the contents of the vector instead of appending to them.
  std::vector<path_class> quiet{path_class::regular};
  list_continuation::track(h, again, false, one, quiet);
  EXPECT_EQ(quiet, got);
  standard_complex_solutions::deep_clear(sols);
  standard_complex_solutions::deep_clear(again);
}

// A path whose evaluation raises takes the list down, unless errors are
// contained: then it is a failure and the other paths end at their roots,
// whether the paths run one after the other or at once on the workers.
TEST_F(ListContinuation, ContainedErrorsMakeThePathThatRaisesAFailure) {
  using increment_and_fix_continuation::path_class;
  // Handed to the tracker directly, so this test needs no call of standard_homotopy::create.
  const raising_branch rh;
  for (const char* threads : {"1", "4"}) {
    const threads_setting setting(threads);
    cp::initialise();
    // The middle path, which starts at 1, is the one that raises; its neighbours start at -1 and
    // should reach -3.
    solution_list raising = list_of({{{-1.0, 0.0}}, {{1.0, 0.0}}, {{-1.0, 0.0}}});
    std::vector<path_class> classes;
    EXPECT_ANY_THROW(
        list_continuation::track(cp::current(), nullptr, rh, raising, false, one, classes));
    standard_complex_solutions::deep_clear(raising);
    // Tracked from a new list, since the call that threw may have left the first one partly
    // advanced.
    solution_list sols = list_of({{{-1.0, 0.0}}, {{1.0, 0.0}}, {{-1.0, 0.0}}});
    natural steps = 0;
    // The argument true after the classes switches containment on; the last one receives the
    // number of steps, which must be positive even though a path failed.
    list_continuation::track(cp::current(), nullptr, rh, sols, false, one, classes, true, &steps);
    ASSERT_EQ(classes.size(), 3u) << threads;
    EXPECT_EQ(classes[1], path_class::failure) << threads;
    const std::vector<solution> ends = records(sols);
    for (const std::size_t k : {0u, 2u}) {
      EXPECT_NE(classes[k], path_class::failure) << threads;
      EXPECT_NEAR(ends[k].v(1).re, -3.0, 1.0E-8) << threads;
    }
    EXPECT_GT(steps, 0) << threads;
    standard_complex_solutions::deep_clear(sols);
  }
}

TEST_F(ListContinuation, EndPointsBeyondTheBoundAreAtInfinityAndReRunPathsTakeTheirReRunsClass) {
  using increment_and_fix_continuation::path_class;
  const poly_sys q = squares_minus_one(2);
  poly_sys p = squares_minus_one(2);
  p(1) = polynomial({{one, {2, 0}}, {{-4.0, 0.0}, {0, 0}}});
  p(2) = polynomial({{one, {0, 2}}, {{-9.0, 0.0}, {0, 0}}});
  standard_homotopy::create(p, q, 2, complex_number{0.6, 0.8});
  // Both end points have |x1| = 2, within the bound, and |x2| = 3, beyond it. One coordinate is
  // therefore enough to put the path at infinity, although the roots are finite.
  cp::current().tol_endg_at_infinity = 2.5;  // |x2| = 3 ends beyond
  solution_list sols = list_of({{one, one}, {one, {-1.0, 0.0}}});
  std::vector<path_class> got;
  list_continuation::track(h, sols, false, one, got);
  EXPECT_EQ(got, (std::vector<path_class>{path_class::at_infinity, path_class::at_infinity}));
  standard_complex_solutions::deep_clear(sols);

  // Paths 3 and 4 start at one point and are clustered; their re-run (one
  // block of the two) ends them regular, in the second block of two.
  cp::initialise();
  standard_homotopy::create(system_of({power_minus(2, 4.0)}), system_of({power_minus(2, 1.0)}), 2,
                            complex_number{0.6, 0.8});
  sols = list_of({{{1.0, 0.0}}, {{-1.0, 0.0}}, {{1.0, 0.0}}, {{1.0, 0.0}}, {{-1.0, 0.0}}});
  cp::current().block_size = 2;
  text_files::file_type f;
  text_files::create_string(f);
  list_continuation::track(f, h, sols, false, one, got);
  EXPECT_NE(f.text().find("clustered with 1 =="), std::string::npos);
  // The classes from the re-run must land at positions 3 and 4 of the whole list, replacing the
  // clustered ones, while got goes from two entries to five.
  EXPECT_EQ(got, std::vector<path_class>(5, path_class::regular));
  standard_complex_solutions::deep_clear(sols);
}

// katsura-n: x0 + 2 (x1 + .. + xn) = 1 and, for m = 0..n-1, the sum over
// l = -n..n of x|l| x|m-l| equals xm (xk = 0 for k > n); xk is unknown k+1.
poly_sys katsura(integer n) {
  const integer dim = n + 1;
  poly_sys p(1, dim);
  // An unknown named twice gets exponent 2, so {1, 1} is x1^2, and an empty list gives a constant.
  // Each term is given its own exponent vector.
  const auto monomial_of = [&](double c, std::initializer_list<integer> unknowns) {
    standard_complex_polynomials::term t;
    t.cf = {c, 0.0};
    t.dg = std::make_shared<standard_natural_vectors::vector>(1, dim);
    // The unknowns count from x0 but the exponents from 1, hence the shift.
    for (integer k : unknowns) t.dg->unchecked(k + 1) += 1;
    return t;
  };
  standard_complex_polynomials::add(p(1), monomial_of(1.0, {0}));
  for (integer k = 1; k <= n; ++k) standard_complex_polynomials::add(p(1), monomial_of(2.0, {k}));
  standard_complex_polynomials::add(p(1), monomial_of(-1.0, {}));
  for (integer m = 0; m < n; ++m) {
    // Terms for l and -l can coincide and are summed by add: for m = 0 the loop gives x0^2 + 2
    // (x1^2 + .. + xn^2).
    for (integer l = -n; l <= n; ++l) {
      const integer a = std::abs(l), b = std::abs(m - l);
      // Leaves out products with an index beyond n: for n = 5, m = 4 and l = -3, b is 7 and the
      // product is zero.
      if (b <= n) standard_complex_polynomials::add(p(m + 2), monomial_of(1.0, {a, b}));
    }
    standard_complex_polynomials::add(p(m + 2), monomial_of(-1.0, {m}));
  }
  return p;
}

TEST_F(ListContinuation, KatsuraFiveEndToEnd) {
  const integer n = 5, dim = n + 1;
  const poly_sys p = katsura(n);
  poly_sys q(1, dim);
  // The first equation of the target is linear, so its start equation is linear too. The other
  // five are quadratic, which makes 1 * 2^5 = 32 start solutions.
  q(1) = polynomial({{one, {1, 0, 0, 0, 0, 0}}, {{-1.0, 0.0}, {0, 0, 0, 0, 0, 0}}});
  const poly_sys squares = squares_minus_one(dim);
  for (integer i = 2; i <= dim; ++i) q(i) = squares(i);
  standard_homotopy::create(p, q, 2, complex_number{-0.5, 0.8660254037844386});
  solution_list sols, last;
  for (int mask = 0; mask < 32; ++mask) {
    solution s(dim);
    s.v(1) = one;
    // Bit i - 2 of the mask sets the sign of unknown i: mask 5 has bits 0 and 2 set, so unknowns 2
    // and 4 are -1 and the others 1.
    for (integer i = 2; i <= dim; ++i) s.v(i) = {(mask >> (i - 2)) & 1 ? -1.0 : 1.0, 0.0};
    standard_complex_solutions::append(sols, last, s);
  }
  const std::string text = reported(h, sols);
  EXPECT_NE(text.find("#regu : 32 = #sing : 0 = #clus : 0 = #infi : 0 = #fail : 0"),
            std::string::npos);
  const auto r = records(sols);
  ASSERT_EQ(r.size(), 32u);
  // Evaluates the target system itself at the end points, independently of the residuals that the
  // tracker stored.
  const auto f = standard_complex_poly_sysfun::create(p);
  for (std::size_t a = 0; a < r.size(); ++a) {
    EXPECT_EQ(r[a].t.re, 1.0);
    const cvector y = standard_complex_poly_sysfun::eval(f, r[a].v);
    for (integer i = 1; i <= dim; ++i) EXPECT_LT(magnitude(y(i)), 1.0E-10) << "path " << a + 1;
    // Compares each pair of end points by their largest coordinate difference. Since all 32 must
    // differ, no path can have jumped onto the root of another.
    for (std::size_t b = 0; b < a; ++b) {
      double apart = 0.0;
      for (integer i = 1; i <= dim; ++i) apart = std::max(apart, magnitude(r[a].v(i) - r[b].v(i)));
      EXPECT_GT(apart, 1.0E-6) << "paths " << b + 1 << " and " << a + 1;
    }
  }
}

TEST_F(ListContinuation, StopTestAfterTheFirstPath) {
  standard_homotopy::create(system_of({power_minus(2, 4.0)}), system_of({power_minus(2, 1.0)}), 2,
                            complex_number{0.6, 0.8});
  solution_list sols = list_of({{one}, {{-1.0, 0.0}}, {{-1.0, 0.0}}});
  int asked = 0;
  // The callback counts its calls and asks to stop at once, so paths 2 and 3 must still be the
  // untouched start records, with t and the diagnostics at zero.
  list_continuation::track_with_stop(h, sols, false, one, [&](const solution&) {
    ++asked;
    return true;
  });
  EXPECT_EQ(asked, 1);
  const auto r = records(sols);
  ASSERT_EQ(r.size(), 3u);
  EXPECT_TRUE(near(r[0].v(1), {2.0, 0.0}, 1.0E-10));
  for (std::size_t k = 1; k < 3; ++k) {
    EXPECT_EQ(r[k].v(1).re, -1.0);
    EXPECT_EQ(r[k].t.re, 0.0);
    EXPECT_EQ(r[k].err, 0.0);
    EXPECT_EQ(r[k].rco, 0.0);
    EXPECT_EQ(r[k].res, 0.0);
  }
  // In lock step the callback is not consulted: asked stays 0 and the second path is tracked to -2
  // although the callback would have asked to stop.
  cp::current().block_size = 2;
  solution_list block = list_of({{one}, {{-1.0, 0.0}}});
  asked = 0;
  list_continuation::track_with_stop(h, block, false, one, [&](const solution&) {
    ++asked;
    return true;
  });
  EXPECT_EQ(asked, 0);
  EXPECT_TRUE(near(records(block)[1].v(1), {-2.0, 0.0}, 1.0E-10));
}

TEST_F(ListContinuation, LockStepBlockOfOnePathFollowsLikeASinglePath) {
  standard_homotopy::create(system_of({power_minus(2, 4.0)}), system_of({power_minus(2, 1.0)}), 2,
                            complex_number{0.6, 0.8});
  for (natural type = 0; type <= 6; ++type) {
    standard_continuation_data::pred_pars p = cp::create_for_path_pred();
    // Changes the local parameters only, so each predictor type runs with otherwise equal
    // settings.
    p.predictor_type = type;
    const standard_continuation_data::corr_pars c = cp::create_for_path_corr();
    standard_continuation_data::solu_info_array b(1, 2);
    // A deep copy is needed here: the vector that records returns is a temporary and is gone at
    // the end of the statement.
    b(1) = standard_continuation_data::deep_create(records(list_of({{one}}))[0]);
    b(2) = standard_continuation_data::deep_create(records(list_of({{{-1.0, 0.0}}}))[0]);
    multiple_path_follower::follow(h, b, one, 1.0E-10, 1.0E-4, false, p, c);
    for (integer i = 1; i <= 2; ++i) {
      // The follower may stop short of the target, anywhere within the end-game distance, so the
      // residual below is taken at the t each path reached instead of at 1.
      EXPECT_LE(magnitude(b(i).solution->t - one), p.end_game_distance + 1.0E-12)
          << "type " << type;
      // On the path: x^2 = the root of the homotopy at that t.
      const cvector y = standard_homotopy::eval(b(i).solution->v, b(i).solution->t);
      EXPECT_LT(magnitude(y(1)), 1.0E-8) << "type " << type;
    }
    // The signs of the start points must survive, which shows that the two paths of the block were
    // neither swapped nor merged.
    EXPECT_GT(b(1).solution->v(1).re, 0.0);
    EXPECT_LT(b(2).solution->v(1).re, 0.0);
  }
}

}  // namespace test_list_continuation
