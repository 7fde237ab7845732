// Newton refinement of the witness points of one hypersurface on a line:
// the steps, the refiners and their reports, the failure test, random
// derivatives and the refinement with multiplicities.
#include <gtest/gtest.h>

#include <string>

#include "../common/text_capture.hpp"
#include "hypersurface_test_helpers.hpp"
#include "numbers/errors.hpp"
#include "numbers/standard_complex_numbers_io.hpp"
#include "numbers/standard_floating_numbers_io.hpp"

namespace test_hypersurface_refinement {

using namespace hypersurface_test;
namespace tf = quellix::text_files;
namespace scp = quellix::standard_complex_polynomials;
using quellix::constraint_error;
using text_capture::written;

// With base point 0 and direction 1 the line is the axis itself, so in one unknown the parameter t
// equals x1 and the roots can be read off the polynomial.
const vector origin = vec({{0.0, 0.0}});
const vector unit_direction = vec({{1.0, 0.0}});

// The two report lines of a root, from the number writers themselves.
std::string report_lines(integer i, const complex_number& t, double err, double res, natural k,
                         bool success) {
  return written([&](tf::file_type& f) {
    tf::put(f, "Refined root " + std::to_string(i) + " : ");
    quellix::standard_complex_numbers_io::put(f, t);
    tf::put(f, "\n  err : ");
    quellix::standard_floating_numbers_io::put(f, err, 3, 3, 3);
    tf::put(f, "  res : ");
    quellix::standard_floating_numbers_io::put(f, res, 3, 3, 3);
    tf::put(f, "  #it : " + std::to_string(k) + (success ? "  success.\n" : "  failure.\n"));
  });
}

// ---------------------------------------------------------------------------
// Steps.

TEST(NewtonOnALine, StepsFollowTheChainRuleAndTheMultiplicity) {
  // p = x1^2 + x2 on b + t v with b = (1, 2), v = (1, -1): f(t) = (1 + t)^2
  // + 2 - t, f'(t) = 2 (1 + t) - 1.
  const poly p = witness_test::poly_in(xs(2), "x1^2 + x2;");
  const auto ep = forms(2, p);
  const vector b = vec({{1.0, 0.0}, {2.0, 0.0}}), v = vec({{1.0, 0.0}, {-1.0, 0.0}});
  complex_number t{1.0, 0.0}, f, dt;
  // At t = 1 the value is 5 and the derivative 2 * 2 - 1 = 3, so the step is -5/3 and t becomes
  // -2/3. The value handed back is the one before the step.
  hs::newton(ep, b, v, t, f, dt);
  EXPECT_EQ(f.re, 5.0);
  EXPECT_EQ(dt.re, -5.0 / 3.0);
  EXPECT_EQ(t.re, 1.0 - 5.0 / 3.0);
  complex_number tm{1.0, 0.0};
  // The plain step is multiplied by the multiplicity: 3 * (-5/3) = -5, which takes t from 1 to -4.
  hs::modified_newton(ep, b, v, 3, tm, f, dt);
  EXPECT_EQ(f.re, 5.0);
  EXPECT_EQ(dt.re, -5.0);
  EXPECT_EQ(tm.re, -4.0);
  EXPECT_EQ(tm.im, 0.0);
}

TEST(NewtonOnALine, ZeroDerivativeAtAnExactRootLeavesTheRoot) {
  const poly p = witness_test::poly_in(xs(1), "x1^2;");
  const auto ep = forms(1, p);
  // The value and the step start at 9, so the zeros found afterwards were written by the call.
  complex_number t{0.0, 0.0}, f{9.0, 9.0}, dt{9.0, 9.0};
  // Value and derivative are both zero here, and the quotient would be undefined. Since t already
  // is a root, the step is taken to be zero and nothing is thrown.
  EXPECT_NO_THROW(hs::newton(ep, origin, unit_direction, t, f, dt));
  EXPECT_TRUE(witness_test::same(t, {0.0, 0.0}));
  EXPECT_TRUE(witness_test::same(f, {0.0, 0.0}));
  EXPECT_TRUE(witness_test::same(dt, {0.0, 0.0}));

  vector tv = vec({{0.0, 0.0}}), res = vec({{1.0, 0.0}}), err = vec({{1.0, 0.0}});
  const std::string text = written([&](tf::file_type& file) {
    hs::reporting_refiner(file, ep, origin, unit_direction, tv, res, err, 1e-10, 5);
  });
  // The refiner counts this zero step as one iteration and reports a success.
  EXPECT_EQ(text, report_lines(1, {0.0, 0.0}, 0.0, 0.0, 1, true));
  EXPECT_TRUE(witness_test::same(tv(1), {0.0, 0.0}));
}

TEST(NewtonOnALine, ZeroDerivativeAwayFromARootFailsThatRootAlone) {
  const poly p = witness_test::poly_in(xs(1), "x1^2 - 1;");
  const auto ep = forms(1, p);
  complex_number t{0.0, 0.0}, f, dt;
  // At t = 0 the value is -1 and the derivative 0, so no step exists. The throw leaves t
  // unchanged, and the modified step refuses the same point.
  EXPECT_THROW(hs::newton(ep, origin, unit_direction, t, f, dt), constraint_error);
  EXPECT_TRUE(witness_test::same(t, {0.0, 0.0}));
  EXPECT_THROW(hs::modified_newton(ep, origin, unit_direction, 2, t, f, dt), constraint_error);

  vector tv = vec({{0.0, 0.0}, {1.1, 0.0}});
  // The 7 and 8 are markers: a root that fails before completing a step must keep them.
  vector res = vec({{7.0, 0.0}, {7.0, 0.0}}), err = vec({{8.0, 0.0}, {8.0, 0.0}});
  const std::string text = written([&](tf::file_type& file) {
    hs::reporting_refiner(file, ep, origin, unit_direction, tv, res, err, 1e-10, 8);
  });
  // Just the opening lines are compared exactly: root 1 failed after 0 steps and shows the given
  // error 8 and residual 7. The refiner catches the failed step and goes on to root 2.
  EXPECT_EQ(text.substr(0, report_lines(1, {0.0, 0.0}, 8.0, 7.0, 0, false).size()),
            report_lines(1, {0.0, 0.0}, 8.0, 7.0, 0, false));
  EXPECT_TRUE(witness_test::same(tv(1), {0.0, 0.0}));
  EXPECT_EQ(res(1).re, 7.0);
  EXPECT_EQ(err(1).re, 8.0);
  EXPECT_NEAR(tv(2).re, 1.0, 1e-14);
  EXPECT_NE(text.find("Refined root 2"), std::string::npos);
  EXPECT_NE(text.find("success."), std::string::npos);

  vector tr = vec({{0.0, 0.0}, {1.1, 0.0}});
  // True means that some root failed. Root 2 is still refined from 1.1 to 1, so the failure of
  // root 1 does not end the loop.
  EXPECT_TRUE(hs::refine_roots(1, p, origin, unit_direction, tr, 1e-10));
  EXPECT_TRUE(witness_test::same(tr(1), {0.0, 0.0}));
  EXPECT_NEAR(tr(2).re, 1.0, 1e-14);
}

// ---------------------------------------------------------------------------
// Refiners.

TEST(RefinersOnALine, NoStepsLeaveResidualsAndErrorsAsGiven) {
  const poly p = witness_test::poly_in(xs(1), "x1 - 2;");
  const auto ep = forms(1, p);
  vector t = vec({{3.0, 0.0}}), res = vec({{5.0, 1.0}}), err = vec({{6.0, 2.0}});
  // With a maximum of 0 steps no value of the polynomial is taken, so the vectors stay as given.
  // The overload with multiplicities keeps to the same rule.
  hs::silent_refiner(ep, origin, unit_direction, t, res, err, 1e-10, 0);
  hs::silent_refiner(ep, origin, unit_direction, nats({2}), t, res, err, 1e-10, 0);
  EXPECT_TRUE(witness_test::same(t(1), {3.0, 0.0}));
  EXPECT_TRUE(witness_test::same(res(1), {5.0, 1.0}));
  EXPECT_TRUE(witness_test::same(err(1), {6.0, 2.0}));
  const std::string text = written([&](tf::file_type& file) {
    hs::reporting_refiner(file, ep, origin, unit_direction, t, res, err, 1e-10, 0);
  });
  // The modulus in the report is the sum of the absolute real and imaginary parts: the error 6 +
  // 2i gives 8 and the residual 5 + i gives 6.
  EXPECT_EQ(text, report_lines(1, {3.0, 0.0}, 8.0, 6.0, 0, false));
}

TEST(RefinersOnALine, ExactRootStopsAfterOneStep) {
  const poly p = witness_test::poly_in(xs(1), "x1 - 2;");
  const auto ep = forms(1, p);
  vector t = vec({{2.0, 0.0}}), res(1, 1), err(1, 1);
  const std::string text = written([&](tf::file_type& file) {
    hs::reporting_refiner(file, ep, origin, unit_direction, t, res, err, 1e-10, 8);
  });
  // One step is still needed to find out that the value is zero. Both the step and the residual
  // are then 0, and the count is 1.
  EXPECT_EQ(text, report_lines(1, {2.0, 0.0}, 0.0, 0.0, 1, true));
  EXPECT_TRUE(witness_test::same(t(1), {2.0, 0.0}));
}

TEST(RefinersOnALine, ARootThatDoesNotStopIsReportedAsAFailureAfterMaxit) {
  // x1^2 + 1 from a real start: Newton stays real and never meets +-i.
  const poly p = witness_test::poly_in(xs(1), "x1^2 + 1;");
  const auto ep = forms(1, p);
  vector t = vec({{0.5, 0.0}}), res(1, 1), err(1, 1);
  // From 0.5 the first step is -1.25 / 1, which leads to -0.75. All later points are real as well,
  // so the iteration runs through its 6 steps.
  const std::string text = written([&](tf::file_type& file) {
    hs::reporting_refiner(file, ep, origin, unit_direction, t, res, err, 1e-10, 6);
  });
  EXPECT_EQ(t(1).im, 0.0);
  // The expected lines are built from the vectors handed back, so this checks that the report
  // shows the last error and residual without fixing their digits.
  EXPECT_EQ(text, report_lines(1, t(1), quellix::standard_complex_numbers::absval(err(1)),
                               quellix::standard_complex_numbers::absval(res(1)), 6, false));
}

TEST(RefinersOnALine, ReportingTwinWithMultiplicitiesStopsOnTheStepAlone) {
  // x1^2 at t = 1e-6 with multiplicity 1: the residual 1e-12 is below eps
  // at once, while every plain step halves t, so that the step drops below
  // 1e-10 at step 14.
  const poly p = witness_test::poly_in(xs(1), "x1^2;");
  const auto ep = forms(1, p);
  const natural_vector m = nats({1});
  vector ts = vec({{1e-6, 0.0}}), res(1, 1), err(1, 1);
  hs::silent_refiner(ep, origin, unit_direction, m, ts, res, err, 1e-10, 20);
  // The silent refiner stops as soon as the residual is small enough, after one halving, although
  // the step 0.5e-6 is still far above 1e-10.
  EXPECT_EQ(ts(1).re, 0.5e-6);
  vector tr = vec({{1e-6, 0.0}});
  const std::string text = written([&](tf::file_type& file) {
    hs::reporting_refiner(file, ep, origin, unit_direction, m, tr, res, err, 1e-10, 20);
  });
  // Step k has size 1e-6 / 2^k, which is also the value of t after it. Step 13 is about 1.22e-10,
  // still too large, and step 14 is about 6.1e-11, with 2^14 = 16384.
  EXPECT_EQ(tr(1).re, 1e-6 / 16384.0);
  EXPECT_NE(text.find("  #it : 14  success."), std::string::npos) << text;
}

// ---------------------------------------------------------------------------
// Failure test.

TEST(FailureTest, ToleranceGrowsWithTheRootBeyondOne) {
  struct row {
    complex_number t;
    double err, res;
    bool fails;
  };
  // The tolerance is eps times the larger of 1 and the modulus of t, and a root fails when both
  // the step and the residual exceed it. For t = 10 it is 1e-9. The point -6 + 4i also counts as
  // 10, because the modulus adds the absolute parts.
  const row rows[] = {
      {{10.0, 0.0}, 0.9e-9, 1.0, false},    // the step is small relative to |t|
      {{-6.0, 4.0}, 1.0, 0.9e-9, false},    // the residual is small relative to |t|
      {{10.0, 0.0}, 1.1e-9, 1.1e-9, true},  // both beyond |t| eps
      {{0.5, 0.0}, 0.9e-9, 0.9e-9, true},   // below 1 the tolerance is eps
      {{0.5, 0.0}, 0.9e-10, 1.0, false},
  };
  for (const row& r : rows) {
    // The residual is placed in the imaginary part, so the test would notice if the real part
    // alone were looked at.
    EXPECT_EQ(hs::failure(vec({r.t}), vec({{r.err, 0.0}}), vec({{0.0, r.res}}), 1e-10), r.fails)
        << r.t.re << " " << r.err << " " << r.res;
  }
  // The first failing root decides; an empty range passes.
  EXPECT_TRUE(hs::failure(vec({{1.0, 0.0}, {1.0, 0.0}}), vec({{0.0, 0.0}, {1.0, 0.0}}),
                          vec({{0.0, 0.0}, {1.0, 0.0}}), 1e-10));
  EXPECT_FALSE(hs::failure(vector(1, 0), vector(1, 0), vector(1, 0), 1e-10));
}

// ---------------------------------------------------------------------------
// Random derivatives and refinement with multiplicities.

TEST(RandomDerivatives, AreDirectionalDerivativesAlongTheLine) {
  const poly p = witness_test::poly_in(xs(2), "x1^2*x2;");
  const vector v = vec({{2.0, 0.0}, {3.0, 0.0}});
  // For highest multiplicity 1 no derivative is needed, and the array holds just p.
  const auto one = hs::random_derivatives(2, 1, p, v);
  ASSERT_EQ(one->first(), 1);
  ASSERT_EQ(one->last(), 1);
  EXPECT_TRUE(scp::equal((*one)(1), p));
  const auto rd = hs::random_derivatives(2, 3, p, v);
  ASSERT_EQ(rd->last(), 3);
  EXPECT_TRUE(scp::equal((*rd)(1), p));
  // Entry i is the derivative of order i - 1 along v = (2, 3). The first is 2 * 2*x1*x2 + 3 *
  // x1^2. Applying the same rule again gives 2 * (4*x2 + 6*x1) + 3 * 4*x1 = 24*x1 + 8*x2.
  EXPECT_TRUE(scp::equal((*rd)(2), witness_test::poly_in(xs(2), "4*x1*x2 + 3*x1^2;")));
  EXPECT_TRUE(scp::equal((*rd)(3), witness_test::poly_in(xs(2), "24*x1 + 8*x2;")));
}

TEST(RefineRootsWithMultiplicities, MultipleRootIsRefinedOnItsDerivative) {
  // (x1 - 1)^2 (x1 - 3): the double root 1 is simple on rd(2).
  const poly p = witness_test::poly_in(xs(1), "x1^3 - 5*x1^2 + 7*x1 - 3;");
  // The starts belong to the multiplicities (2, 1) in the same order: the first root is refined on
  // the derivative, the second on p itself.
  vector t = vec({{1.01, 0.001}, {2.99, 0.0}});
  quellix::standard_complex_poly_systems::link_to_poly_sys rdp;
  std::string text = written([&](tf::file_type& file) {
    // False means that every root passed. The link rdp comes in empty and receives the array of
    // derivatives.
    EXPECT_FALSE(
        hs::refine_roots(file, 1, 2, p, origin, unit_direction, nats({2, 1}), t, 1e-12, rdp));
  });
  ASSERT_TRUE(rdp);
  EXPECT_EQ(rdp->last(), 2);
  // The derivative factors as (x1 - 1)(3*x1 - 7), so 1 is a simple root of it and plain Newton
  // steps converge fast there.
  EXPECT_TRUE(scp::equal((*rdp)(2), witness_test::poly_in(xs(1), "3*x1^2 - 10*x1 + 7;")));
  EXPECT_NEAR(t(1).re, 1.0, 1e-12);
  EXPECT_NEAR(t(1).im, 0.0, 1e-12);
  EXPECT_NEAR(t(2).re, 3.0, 1e-12);
  EXPECT_NE(text.find("Refined root 1 : "), std::string::npos);
  EXPECT_NE(text.find("Refined root 2 : "), std::string::npos);
}

TEST(RefineRootsWithMultiplicities, StopsAtTheFirstFailingRoot) {
  const poly p = witness_test::poly_in(xs(1), "x1^2 + 1;");
  // Root 1 is exactly i and passes. Root 2 starts on the real axis, from where Newton cannot reach
  // i or -i.
  vector t = vec({{0.0, 1.0}, {0.5, 0.0}, {0.0, -0.9}, {3.0, 3.0}, {0.0, 1.1}});
  const vector before = t;
  quellix::standard_complex_poly_systems::link_to_poly_sys rdp;
  // This refiner ends at the first failure, unlike the refine_roots without multiplicities, which
  // goes on to the next root.
  EXPECT_TRUE(
      hs::refine_roots(1, 1, p, origin, unit_direction, nats({1, 1, 1, 1, 1}), t, 1e-10, rdp));
  ASSERT_TRUE(rdp);
  EXPECT_EQ(rdp->last(), 1);
  EXPECT_TRUE(witness_test::same(t(1), {0.0, 1.0}));
  // The failing root is left at the point its steps led to and is not put back to its start. The
  // roots after it were not touched at all.
  EXPECT_FALSE(witness_test::same(t(2), before(2)));
  for (integer i = 3; i <= 5; ++i) EXPECT_TRUE(witness_test::same(t(i), before(i))) << i;
}

}  // namespace test_hypersurface_refinement
