#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../common/text_capture.hpp"
#include "black_box/black_box_poly_continuations.hpp"
#include "black_box/black_box_solvers.hpp"
#include "black_box_test_helpers.hpp"
#include "continuation/continuation_parameters.hpp"
#include "continuation/continuation_parameters_io.hpp"
#include "continuation/process_io.hpp"
#include "continuation/standard_homotopy.hpp"
#include "newton/standard_root_refiners.hpp"
#include "numbers/standard_complex_numbers_io.hpp"
#include "numbers/standard_random_numbers.hpp"

namespace {

using namespace black_box_test;
namespace bb = quellix::black_box_poly_continuations;
namespace cp = quellix::continuation_parameters;
namespace hom = quellix::standard_homotopy;
namespace rn = quellix::standard_random_numbers;
namespace scs = quellix::standard_complex_solutions;
using quellix::text_files::file_type;
using duration = quellix::timing_package::duration;

const complex_number continuation_gamma{0.6, 0.8};

// Every field of two records is the same, bit for bit.
void expect_same(const solution& a, const solution& b) {
  ASSERT_EQ(a.n, b.n);
  EXPECT_EQ(a.t.re, b.t.re);
  EXPECT_EQ(a.t.im, b.t.im);
  EXPECT_EQ(a.m, b.m);
  for (integer i = 1; i <= a.n; ++i) {
    EXPECT_EQ(a.v(i).re, b.v(i).re) << "coordinate " << i;
    EXPECT_EQ(a.v(i).im, b.v(i).im) << "coordinate " << i;
  }
  EXPECT_EQ(a.err, b.err);
  EXPECT_EQ(a.rco, b.rco);
  EXPECT_EQ(a.res, b.res);
}

void expect_same(const solution_list& a, const solution_list& b) {
  const auto ra = records(a), rb = records(b);
  ASSERT_EQ(ra.size(), rb.size());
  for (std::size_t k = 0; k < ra.size(); ++k) expect_same(ra[k], rb[k]);
}

// Systems are read from text with the names in order of first appearance:
// x1 is unknown 1 only where it appears before x2.
class BlackBoxContinuation : public ::testing::Test {
 protected:
  void SetUp() override {
    cp::initialise();
    quellix::process_io::initialise();
    hom::clear();
    rn::set_seed(1215);
  }
  void TearDown() override { hom::clear(); }
};

// The target {x1^2 - 4 + x2, x2^2 + x1*x2} and the start {x1^2 - 1 + x2,
// x2^2 + x1*x2}: with x2 = 0 both keep one polynomial, x1^2 - 4 and
// x1^2 - 1, and (1, 0) lies on the start system.
const char* const stable_target = "x1^2 - 4 + x2; x2^2 + x1*x2;";
const char* const stable_start = "x1^2 - 1 + x2; x2^2 + x1*x2;";

TEST_F(BlackBoxContinuation, ExactZerosStayZeroAndTheRestIsTracked) {
  const poly_sys p = system_of(2, 2, stable_target);
  const poly_sys q = system_of(2, 2, stable_start);
  solution s = start_point({1.0, 0.0});
  const std::string before = parameters_text();
  bb::black_box_stable_poly_continuation(p, q, continuation_gamma, s);
  EXPECT_EQ(s.n, 2);
  EXPECT_EQ(s.t.re, 1.0);
  EXPECT_EQ(s.v(2).re, 0.0);
  EXPECT_EQ(s.v(2).im, 0.0);
  EXPECT_NEAR(std::abs(as_std(s.v(1))), 2.0, 1.0E-8);
  EXPECT_FALSE(hom::exists());
  EXPECT_EQ(parameters_text(), before);
}

TEST_F(BlackBoxContinuation, OnlyExactZerosShortenTheSystem) {
  // 1.0E-300 is not zero: the solution is tracked in both unknowns, as the
  // one-path continuation on the whole systems tracks it.
  const poly_sys p = system_of(2, 2, stable_target);
  const poly_sys q = system_of(2, 2, stable_start);
  solution s = start_point({1.0, 1.0E-300});
  solution whole = s;
  bb::black_box_stable_poly_continuation(p, q, continuation_gamma, s);
  bb::stable_poly_continuation(p, q, continuation_gamma, whole);
  expect_same(s, whole);
  EXPECT_EQ(s.t.re, 1.0);
}

TEST_F(BlackBoxContinuation, UntrackedStartSolutionsReachTheRefinerUnchanged) {
  struct untracked_case {
    const char* name;
    const char* target;
    const char* start;
    std::vector<cplx> x;
  };
  const untracked_case cases[] = {
      {"the origin", stable_target, stable_start, {0.0, 0.0}},
      // With x2 = 0 the target keeps no polynomial of positive degree.
      {"a target reduced to nothing", "x1*x2 + x2; x2^2 - x2;", stable_start, {1.0, 0.0}},
      // With x2 = 0 the start system keeps none.
      {"a start reduced to nothing", stable_target, "x1*x2 - x2; x2^2 + 3*x2;", {1.0, 0.0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const poly_sys p = system_of(2, 2, c.target);
    const poly_sys q = system_of(2, 2, c.start);
    solution s = start_point(c.x);
    s.err = 0.25;
    s.rco = 0.5;
    s.res = 0.125;
    const solution given = s;
    bb::black_box_stable_poly_continuation(p, q, continuation_gamma, s);
    expect_same(s, given);
    EXPECT_FALSE(hom::exists());
  }
}

TEST_F(BlackBoxContinuation, StableListFormRefinesOnTheWholeTarget) {
  // The origin solves the target: it comes back refined, with the tracked
  // solution (x1, 0), x1 = +-2.
  const poly_sys p = system_of(2, 2, "x1^2 - 4*x1 + x2; x2^2 + x1*x2;");
  const poly_sys q = system_of(2, 2, stable_start);
  solution_list sols = list_of({start_point({0.0, 0.0}), start_point({1.0, 0.0})});
  duration elapsed{-1};
  bb::black_box_stable_poly_continuation(p, q, continuation_gamma, sols, elapsed);
  EXPECT_GE(elapsed.count(), 0);
  const auto pts = coordinates(sols);
  ASSERT_EQ(pts.size(), 2u);
  EXPECT_TRUE(has_point(pts, {0.0, 0.0}, 1.0E-12));
  EXPECT_TRUE(has_point(pts, {4.0, 0.0}, 1.0E-8));
  EXPECT_EQ(cp::current().max_steps, 1500);
  EXPECT_EQ(cp::current().max_reruns, 3);
  EXPECT_FALSE(hom::exists());
  scs::deep_clear(sols);
}

TEST_F(BlackBoxContinuation, StableListFileFormWritesItsFrameAlsoForAnEmptyList) {
  const poly_sys p = system_of(2, 2, stable_target);
  const poly_sys q = system_of(2, 2, stable_start);
  solution_list sols;
  duration elapsed{-1};
  const std::string text = text_capture::written([&](file_type& f) {
    bb::black_box_stable_poly_continuation(f, p, q, continuation_gamma, sols, elapsed);
  });
  EXPECT_TRUE(sl::is_null(sols));
  const auto lines = lines_of(text);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], "****************** CURRENT CONTINUATION PARAMETERS *****************");
  EXPECT_NE(text.find(std::string(68, '*') + "\n\nTIMING INFORMATION for stable continuation\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(cp::current().max_steps, 500);  // tuned to level 0
  EXPECT_EQ(quellix::process_io::get_output_code(), quellix::process_io::output_code::nil);
}

TEST_F(BlackBoxContinuation, RefineOfAnEmptyListCallsNoRefiner) {
  // A system the refiner refuses (two polynomials in three unknowns).
  const poly_sys p = system_of(2, 3, "x1 + x2 + x3; x1 - x2;");
  solution_list none;
  const std::string out =
      text_capture::messages([&] { EXPECT_NO_THROW(bb::silent_black_box_refine(p, none)); });
  EXPECT_EQ(out, "");
  EXPECT_TRUE(sl::is_null(none));
  // Called, the refiner refuses the system even for an empty list.
  text_capture::messages([&] {
    solution_list refined;
    quellix::natural numit = 0;
    EXPECT_ANY_THROW(quellix::standard_root_refiners::silent_root_refiner(
        p, none, refined, 1.0E-8, 1.0E-8, 1.0E-8, numit, 5, true));
  });
}

TEST_F(BlackBoxContinuation, ExceptionInsideRefineIsReportedOnceAndPassedOn) {
  const poly_sys p = system_of(2, 2, "x1 + x2 - 1; x1 - x2;");
  solution_list sols = list_of({start_point({1.0, 2.0, 3.0})});  // of the wrong dimension
  std::string out = text_capture::messages(
      [&] { EXPECT_THROW(bb::silent_black_box_refine(p, sols), quellix::constraint_error); });
  const std::string line = "exception raised in silent black box refine\n";
  ASSERT_NE(out.find(line), std::string::npos) << out;
  EXPECT_EQ(out.find(line), out.size() - line.size()) << out;
  EXPECT_EQ(out.find(line), out.rfind(line));
  scs::deep_clear(sols);
}

TEST_F(BlackBoxContinuation, RefineKeepsTheSolutionsThatConverge) {
  const poly_sys p = system_of(2, 2, "x1^2 - 4; x2 - 1;");
  solution_list sols = list_of({start_point({2.0 + 1.0E-6, 1.0}), start_point({1.0E9, 1.0}),
                                start_point({-2.0, 1.0 - 1.0E-7})});
  bb::silent_black_box_refine(p, sols);
  const auto pts = coordinates(sols);
  ASSERT_EQ(pts.size(), 2u);
  EXPECT_TRUE(has_point(pts, {2.0, 1.0}, 1.0E-12));
  EXPECT_TRUE(has_point(pts, {-2.0, 1.0}, 1.0E-12));
  scs::deep_clear(sols);
}

TEST_F(BlackBoxContinuation, StablePathLeavesNoHomotopyAndTheParameters) {
  const poly_sys p = system_of(1, 1, "x1^2 - 4;");
  const poly_sys q = system_of(1, 1, "x1^2 - 1;");
  cp::tune(4);
  cp::current().max_reruns = 7;
  const std::string before = parameters_text();
  solution s = start_point({1.0});
  bb::stable_poly_continuation(p, q, continuation_gamma, s);
  EXPECT_EQ(s.n, 1);
  EXPECT_EQ(s.t.re, 1.0);
  EXPECT_NEAR(std::abs(as_std(s.v(1))), 2.0, 1.0E-8);
  EXPECT_FALSE(hom::exists());
  EXPECT_EQ(parameters_text(), before);
}

TEST_F(BlackBoxContinuation, CoreTracksTunesAndDropsPathsToInfinity) {
  // Total degree 2, one root (2, 1): the other path diverges.
  const poly_sys p = system_of(2, 2, "x1*x2 - 2; x2 - 1;");
  const poly_sys q = system_of(2, 2, "x1^2 - 1; x2 - 1;");
  solution_list sols = list_of({start_point({1.0, 1.0}), start_point({-1.0, 1.0})});
  duration elapsed{-1};
  bb::black_box_polynomial_continuation(p, q, continuation_gamma, sols, elapsed);
  EXPECT_GE(elapsed.count(), 0);
  const auto pts = coordinates(sols);
  ASSERT_EQ(pts.size(), 1u);
  EXPECT_TRUE(has_point(pts, {2.0, 1.0}, 1.0E-10));
  EXPECT_EQ(cp::current().max_steps, 1500);
  EXPECT_EQ(cp::current().max_reruns, 3);
  EXPECT_FALSE(hom::exists());
  scs::deep_clear(sols);
}

TEST_F(BlackBoxContinuation, ReRunOfClusteredPathsChangesTheParameters) {
  // Two copies of one start solution make two clustered paths.
  const poly_sys p = system_of(1, 1, "x1^2 - 4;");
  const poly_sys q = system_of(1, 1, "x1^2 - 1;");
  solution_list sols = list_of({start_point({1.0}), start_point({1.0})});
  duration elapsed{};
  bb::black_box_polynomial_continuation(p, q, continuation_gamma, sols, elapsed);
  EXPECT_EQ(cp::current().condition, 3);
  EXPECT_EQ(cp::current().max_reruns, 2);
  scs::deep_clear(sols);
}

TEST_F(BlackBoxContinuation, EmptyListsTrackAndWriteNothing) {
  const poly_sys p = system_of(1, 1, "x1^2 - 4;");
  const poly_sys q = system_of(1, 1, "x1^2 - 1;");
  cp::tune(4);
  const std::string before = parameters_text();
  // A homotopy of the caller's: a call that made one of its own would
  // replace it and clear that at the end.
  hom::create(p, q, 1, continuation_gamma);
  solution_list sols, sols0;
  duration elapsed{-1};
  bb::black_box_polynomial_continuation(p, q, sols, sols0, elapsed);
  EXPECT_EQ(elapsed.count(), 0);
  const std::string text = text_capture::written([&](file_type& f) {
    bb::black_box_polynomial_continuation(f, p, q, sols, sols0, elapsed);
    bb::black_box_polynomial_continuation(f, p, q, sols, elapsed);
    bb::black_box_polynomial_continuation(f, p, q, continuation_gamma, sols, elapsed);
  });
  EXPECT_EQ(text, "");
  EXPECT_EQ(elapsed.count(), 0);
  EXPECT_TRUE(sl::is_null(sols));
  EXPECT_TRUE(sl::is_null(sols0));
  EXPECT_TRUE(hom::exists());
  EXPECT_EQ(parameters_text(), before);
}

TEST_F(BlackBoxContinuation, TwoListsShareOneGammaStableFirst) {
  // The roots are (0, 0), (4, 0) and (5 -+ sqrt(13))/2 with x2 = 3 - x1.
  const poly_sys p = system_of(2, 2, "x1^2 - 4*x1 + x2; x2^2 + x1*x2 - 3*x2;");
  const poly_sys q = system_of(2, 2, "x1^2 - 1; x2^2 - x2;");
  const std::vector<solution> main_list = {start_point({1.0, 1.0}), start_point({-1.0, 1.0})};
  const std::vector<solution> zero_list = {start_point({1.0, 0.0})};
  const auto apart = [&](const complex_number& gamma, solution_list& sols, solution_list& sols0) {
    cp::initialise();
    sols0 = list_of(zero_list);
    sols = list_of(main_list);
    duration t0{}, t1{};
    bb::black_box_stable_poly_continuation(p, q, gamma, sols0, t0);
    bb::black_box_polynomial_continuation(p, q, gamma, sols, t1);
  };

  // The entry draws gamma first, then runs the two-list form with it.
  rn::set_seed(77);
  solution_list sols = list_of(main_list), sols0 = list_of(zero_list);
  duration elapsed{};
  bb::black_box_polynomial_continuation(p, q, sols, sols0, elapsed);
  rn::set_seed(77);
  const complex_number gamma = rn::random1();
  cp::initialise();
  solution_list again = list_of(main_list), again0 = list_of(zero_list);
  bb::black_box_polynomial_continuation(p, q, gamma, again, again0, elapsed);
  expect_same(sols0, again0);
  expect_same(sols, again);

  // With this gamma a torus path ends at (0, 0), the end of the stable
  // path: tracked apart, the roads lose the root (5 - sqrt(13))/2; tracked
  // together, the check finds the pair and tracks both paths again.
  const double low = (5.0 - std::sqrt(13.0)) / 2.0;
  solution_list main_alone, zero_alone;
  apart(gamma, main_alone, zero_alone);
  const auto lost = coordinates(main_alone);
  ASSERT_EQ(coordinates(zero_alone).size(), 1u);
  EXPECT_TRUE(has_point(coordinates(zero_alone), {0.0, 0.0}, 1.0E-10));
  EXPECT_TRUE(has_point(lost, {0.0, 0.0}, 1.0E-10));
  EXPECT_FALSE(has_point(lost, {low, 3.0 - low}, 1.0E-8));
  const auto found = coordinates(sols);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_TRUE(has_point(found, {low, 3.0 - low}, 1.0E-8));
  EXPECT_TRUE(has_point(found, {5.0 - low, low - 2.0}, 1.0E-8));
  EXPECT_TRUE(has_point(coordinates(sols0), {0.0, 0.0}, 1.0E-10));

  // Where no end points coincide, the two-list form is the stable list form
  // followed by the core, bit for bit.
  for (auto* l : {&sols, &sols0, &main_alone, &zero_alone}) scs::deep_clear(*l);
  cp::initialise();
  sols = list_of(main_list);
  sols0 = list_of(zero_list);
  bb::end_point_check check;
  bb::black_box_polynomial_continuation(p, q, continuation_gamma, sols, sols0, elapsed, check);
  EXPECT_EQ(check.clusters, 0);
  apart(continuation_gamma, main_alone, zero_alone);
  expect_same(sols0, zero_alone);
  expect_same(sols, main_alone);
  EXPECT_FALSE(sl::is_null(sols));
  EXPECT_FALSE(sl::is_null(sols0));
  for (auto* l : {&sols, &sols0, &again, &again0, &zero_alone, &main_alone}) scs::deep_clear(*l);
}

TEST_F(BlackBoxContinuation, OnlyZeroCoordinateStartSolutions) {
  const poly_sys p = system_of(2, 2, stable_target);
  const poly_sys q = system_of(2, 2, stable_start);
  solution_list sols, sols0 = list_of({start_point({1.0, 0.0})});
  duration elapsed{};
  bb::black_box_polynomial_continuation(p, q, continuation_gamma, sols, sols0, elapsed);
  EXPECT_TRUE(sl::is_null(sols));
  ASSERT_EQ(sl::length_of(sols0), 1);
  EXPECT_EQ(sl::head_of(sols0)->v(2).re, 0.0);
  scs::deep_clear(sols0);
}

TEST_F(BlackBoxContinuation, FileCoreWritesItsHeaderBeforeThePathsAndTimesThem) {
  const poly_sys p = system_of(1, 1, "x1^2 - 4;");
  const poly_sys q = system_of(1, 1, "x1^2 - 1;");
  solution_list sols = list_of({start_point({1.0}), start_point({-1.0})});
  duration elapsed{};
  const std::string text = text_capture::written([&](file_type& f) {
    bb::black_box_polynomial_continuation(f, p, q, continuation_gamma, sols, elapsed);
  });
  const std::string gamma_text = text_capture::written(
      [](file_type& f) { quellix::standard_complex_numbers_io::put(f, continuation_gamma); });
  const std::string head = "\nHOMOTOPY PARAMETERS :\n      k :  2\n  gamma : " + gamma_text +
                           "\n      t :  1.00000000000000E+00   0.00000000000000E+00\n"
                           "  no projective transformation\n\n"
                           "****************** CURRENT CONTINUATION PARAMETERS *****************\n";
  EXPECT_EQ(text.substr(0, head.size()), head);
  const auto solutions = text.find(std::string(68, '*') + "\n\nTHE SOLUTIONS :\n2 1\n");
  const auto first_path = text.find(std::string(75, '=') + "\n", solutions);
  const auto timing = text.find("\nTIMING INFORMATION for continuation\n");
  ASSERT_NE(solutions, std::string::npos) << text;
  ASSERT_NE(timing, std::string::npos) << text;
  EXPECT_LT(solutions, first_path);
  EXPECT_LT(first_path, timing);
  // The refiner reports after the timing: the refined solutions come last.
  EXPECT_NE(text.find("THE SOLUTIONS :", timing), std::string::npos);
  EXPECT_EQ(sl::length_of(sols), 2);
  EXPECT_EQ(cp::current().max_steps, 500);
  EXPECT_EQ(quellix::process_io::get_output_code(), quellix::process_io::output_code::nil);
  EXPECT_FALSE(hom::exists());
  scs::deep_clear(sols);
}

TEST_F(BlackBoxContinuation, TrackersKeepTheOrderOfTwoArrays) {
  // Start solutions at the target already, so every path ends where it
  // starts: 20001 distinct triples of 28th roots of unity make one array of
  // 20000 paths and one of 1. Every end point counts as at infinity, which
  // spares the comparison of each with all before it.
  const poly_sys q = system_of(3, 3, "x1^28 - 1; x2^28 - 1; x3^28 - 1;");
  hom::create(q, q, 2, continuation_gamma);
  cp::current().tol_endg_at_infinity = 0.5;
  constexpr integer count = 20001;
  constexpr integer d = 28;
  const auto root = [](integer k) {
    const double a = 2.0 * 3.141592653589793 * k / d;
    return complex_number{std::cos(a), std::sin(a)};
  };
  solution_list sols, last;
  for (integer k = 0; k < count; ++k) {
    solution s(3);
    s.t = {1.0, 0.0};
    s.v(1) = root(k / (d * d));
    s.v(2) = root((k / d) % d);
    s.v(3) = root(k % d);
    scs::append(sols, last, s);
  }
  const std::string text = text_capture::written([&](file_type& f) {
    bb::cont(f, sols, false, complex_number{1.0, 0.0});
  });
  EXPECT_TRUE(hom::exists());  // the trackers leave the homotopy alone
  const std::string first = "#infi : 20000 =";
  const std::string second = "#infi : 1 =";
  ASSERT_NE(text.find(first), std::string::npos);
  EXPECT_LT(text.find(first), text.find(second));
  EXPECT_NE(text.find(second), std::string::npos);
  ASSERT_EQ(sl::length_of(sols), count);
  integer k = 0;
  for (auto l = sols; !sl::is_null(l); l = sl::tail_of(l), ++k) {
    const solution& s = *sl::head_of(l);
    ASSERT_LT(std::abs(as_std(s.v(1)) - as_std(root(k / (d * d)))), 1.0E-10) << k;
    ASSERT_LT(std::abs(as_std(s.v(2)) - as_std(root((k / d) % d))), 1.0E-10) << k;
    ASSERT_LT(std::abs(as_std(s.v(3)) - as_std(root(k % d))), 1.0E-10) << k;
  }
  scs::deep_clear(sols);

  solution_list none;
  bb::cont(none, false, complex_number{1.0, 0.0});
  EXPECT_TRUE(sl::is_null(none));
}

}  // namespace

namespace {

// The six paths to the root of multiplicity 6 of x*y - 1 and (x + 1)^6
// (written out) end a little short of t = 1, each alone, and the refiner
// finds each alone at a singular point (m = 0): no such point is written
// as a root of the system, on either form of the solve, and the paths
// that brought them count as failed.
TEST(BlackBoxRoots, NoPointShortOfTheTargetIsWrittenWithMultiplicityZero) {
  const poly_sys p =
      system_of(2, 2, "x1*x2 - 1; x1^6 + 6*x1^5 + 15*x1^4 + 20*x1^3 + 15*x1^2 + 6*x1 + 1;");
  for (quellix::integer seed : {1160, 1161, 1162}) {
    for (const bool reporting : {false, true}) {
      quellix::standard_random_numbers::set_seed(seed);
      solution_list sols;
      quellix::natural rc = 0;
      const std::string report = text_capture::written([&](quellix::text_files::file_type& f) {
        if (reporting)
          quellix::black_box_solvers::solve(f, p, rc, sols);
        else
          quellix::black_box_solvers::solve(p, rc, sols);
      });
      quellix::natural written = 0;
      for (const solution& s : records(sols)) {
        EXPECT_FALSE(s.m == 0 && !(s.t.re == 1.0 && s.t.im == 0.0))
            << "seed " << seed << ": t = " << s.t.re << ", x = " << s.v(1).re;
        written += static_cast<quellix::natural>(std::max(s.m, quellix::integer{1}));
      }
      if (reporting && written < 6) {
        EXPECT_NE(report.find(std::to_string(6 - written) + " path"), std::string::npos)
            << "seed " << seed << ": the paths that are not written count as failed";
      }
      quellix::standard_complex_solutions::deep_clear(sols);
    }
  }
}

}  // namespace
