// The hypersurface sampler: paths of witness points from one line to
// another, their step-size control, verdicts and reports, failed paths and
// the allocations of its Newton step.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "../common/allocation_counting.hpp"
#include "../common/text_capture.hpp"
#include "hypersurface_test_helpers.hpp"
#include "numbers/standard_floating_numbers_io.hpp"
#include "numbers/standard_random_numbers.hpp"

namespace test_hypersurface_sampler {

using namespace hypersurface_test;
namespace tf = quellix::text_files;
namespace scn = quellix::standard_complex_numbers;
using text_capture::written;

// A final newline yields no empty last entry, so back() is the last line written.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> r;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) r.push_back(l);
  return r;
}

// The circle on a random line and its two witness points there.
struct CircleWitnessPoints : ::testing::Test {
  const poly p = witness_test::poly_in(xs(2), "x1^2 + x2^2 - 1;");
  // Members are initialized in the order of declaration, and ep is built from p, so p has to stay
  // above it.
  const hs::eval_poly_sys ep = forms(2, p);
  vector b{1, 2}, v{1, 2}, t{1, 2};
  void SetUp() override {
    // The seed fixes b and v, and through them the two witness points. The draws made later in a
    // test body continue the same sequence, so an extra draw here would change their target lines.
    quellix::standard_random_numbers::set_seed(77);
    for (integer i = 1; i <= 2; ++i) b(i) = quellix::standard_random_numbers::random1();
    for (integer i = 1; i <= 2; ++i) v(i) = quellix::standard_random_numbers::random1();
    natural_vector m(1, 2);
    // A true result means that the points were not found. Being an ASSERT in SetUp, it also keeps
    // the test body from running on an unusable t.
    ASSERT_FALSE(hs::generic_points(p, ep, 2, b, v, 1e-12, 50, t, m));
  }
  // The parameter is turned back into the point bb + ti vv before evaluation, so the check is on
  // the equation itself and not on the sampler's own figures.
  double residual(const vector& bb, const vector& vv, const complex_number& ti) const {
    vector x(1, 2);
    for (integer k = 1; k <= 2; ++k) x(k) = bb(k) + ti * vv(k);
    return scn::absval(quellix::standard_complex_poly_functions::eval(ep(0), x));
  }
};

TEST_F(CircleWitnessPoints, UnchangedLineEndsEveryPathInOneHundredSteps) {
  const vector start = t;
  // Start and target line are the same, so the points have nowhere to move and no correction
  // fails. Steps of 0.01 cover the way from 0 to 1 in 100 steps.
  const std::string text = written(
      [&](tf::file_type& f) { hs::reporting_hypersurface_sampler(f, ep, b, v, b, v, false, t); });
  EXPECT_EQ(text, "Path 1 reached end in 100 steps.\nPath 2 reached end in 100 steps.\n");
  for (integer i = 1; i <= 2; ++i) EXPECT_LT(scn::absval(t(i) - start(i)), 1e-12) << i;
}

TEST_F(CircleWitnessPoints, PathsReachTheWitnessPointsOfTheTargetLine) {
  vector b1(1, 2), v1(1, 2);
  for (integer i = 1; i <= 2; ++i) b1(i) = quellix::standard_random_numbers::random1();
  for (integer i = 1; i <= 2; ++i) v1(i) = quellix::standard_random_numbers::random1();
  // The sampler overwrites its parameters, so each of the three runs needs its own copy of the
  // start values. All three must end on identical numbers, with flags, without flags and with a
  // report.
  vector ts = t, tr = t;
  hs::boolean_array failed(1, 2);
  hs::silent_hypersurface_sampler(ep, b, v, b1, v1, ts, failed);
  for (integer i = 1; i <= 2; ++i) {
    EXPECT_FALSE(failed(i));
    EXPECT_LT(residual(b1, v1, ts(i)), 1e-8) << i;
  }
  // Two small residuals would also result if both paths ended on one point, so the end points must
  // differ.
  EXPECT_GT(scn::absval(ts(1) - ts(2)), 1e-3);
  hs::silent_hypersurface_sampler(ep, b, v, b1, v1, tr);
  const std::string text = written(
      [&](tf::file_type& f) { hs::reporting_hypersurface_sampler(f, ep, b, v, b1, v1, true, t); });
  for (integer i = 1; i <= 2; ++i) {
    EXPECT_TRUE(witness_test::same(tr(i), ts(i)));
    EXPECT_TRUE(witness_test::same(t(i), ts(i)));
  }
  // "Path i :", then Step lines each followed by its Newton lines, then the
  // verdict on a line of its own.
  const auto lines = lines_of(text);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "Path 1 :");
  std::size_t paths = 0, verdicts = 0;
  std::string before = "Path 1 :";
  // The loop checks the order of the report by remembering the previous line. A Step follows a
  // Path heading or a Newton line, a Newton line follows a Step or another Newton line, and a
  // verdict follows a Newton line. rfind(text, 0) == 0 tests for a prefix.
  for (const std::string& l : lines) {
    if (l.rfind("Path ", 0) == 0) {
      EXPECT_EQ(l, "Path " + std::to_string(++paths) + " :");
    } else if (l.rfind("Step ", 0) == 0) {
      EXPECT_TRUE(before.rfind("Path ", 0) == 0 || before.rfind("  |ft| : ", 0) == 0) << before;
      EXPECT_NE(l.find(" at "), std::string::npos);
      EXPECT_NE(l.find(" with step "), std::string::npos);
    } else if (l.rfind("  |ft| : ", 0) == 0) {
      EXPECT_TRUE(before.rfind("Step ", 0) == 0 || before.rfind("  |ft| : ", 0) == 0) << before;
      EXPECT_NE(l.find("  |dt| : "), std::string::npos);
    } else {
      // Whatever has no other known prefix must be a success verdict, so a failure message or a
      // stray line fails here.
      EXPECT_EQ(l.rfind(" reached end in ", 0), 0u) << l;
      EXPECT_TRUE(before.rfind("  |ft| : ", 0) == 0) << before;
      ++verdicts;
    }
    before = l;
  }
  EXPECT_EQ(paths, 2u);
  EXPECT_EQ(verdicts, 2u);
}

TEST(HypersurfaceSampler, CorrectionsThatKeepFailingHalveTheStepUntilTheLimit) {
  // x1^2 + 1 from a real start on a real line: Newton stays real.
  const poly p = witness_test::poly_in(xs(1), "x1^2 + 1;");
  const auto ep = forms(1, p);
  // On this line x1 = t, and Newton from 0.5 gives 0.5 - 1.25 / 1 = -0.75, again real. The roots i
  // and -i are thus out of reach.
  const vector b = vec({{0.0, 0.0}}), v = vec({{1.0, 0.0}});
  vector t = vec({{0.5, 0.0}});
  const std::string text = written(
      [&](tf::file_type& f) { hs::reporting_hypersurface_sampler(f, ep, b, v, b, v, true, t); });
  const auto lines = lines_of(text);
  std::size_t steps = 0, newton_lines = 0;
  for (const std::string& l : lines) {
    if (l.rfind("Step ", 0) == 0) ++steps;
    if (l.rfind("  |ft| : ", 0) == 0) ++newton_lines;
  }
  // The path is given up after 5000 steps, each of which has used its full 4 Newton iterations.
  EXPECT_EQ(steps, 5000u);
  EXPECT_EQ(newton_lines, 4u * 5000u);
  EXPECT_EQ(lines.back(), " failed to reach the end.");
  // Fore 3: the exponent form puts two blanks before the leading digit.
  EXPECT_EQ(lines[0], "Path 1 :");
  // A failed step goes back to where it began, here 0, so the position equals the step size and
  // both halve together. One Step line and four Newton lines make blocks of five, hence the
  // indices 1, 6 and 11.
  EXPECT_EQ(lines[1], "Step 1 at   1.000E-02 with step   1.000E-02");
  EXPECT_EQ(lines[6], "Step 2 at   5.000E-03 with step   5.000E-03");
  EXPECT_EQ(lines[11], "Step 3 at   2.500E-03 with step   2.500E-03");
  // The verdict is last, four Newton lines stand before it, and the final Step line is the sixth
  // from the end.
  EXPECT_EQ(lines[lines.size() - 6].rfind("Step 5000 at ", 0), 0u);
  // A failed path leaves the start value exactly as it was, without traces of the rejected
  // corrections.
  EXPECT_TRUE(witness_test::same(t(1), {0.5, 0.0}));
}

TEST(HypersurfaceSampler, ZeroDerivativeFailsThatPathAlone) {
  const poly p = witness_test::poly_in(xs(1), "x1^2 - 1;");
  const auto ep = forms(1, p);
  const vector b = vec({{0.0, 0.0}}), v0 = vec({{1.0, 0.0}}), v1 = vec({{2.0, 0.0}});
  // The target line is 2t, so the roots 1 and -1 move to 0.5 and -0.5. At t = 0 the derivative 2x
  // vanishes and there is no Newton step to take.
  vector t = vec({{0.0, 0.0}, {1.0, 0.0}, {-1.0, 0.0}}), tf_ = t;
  hs::silent_hypersurface_sampler(ep, b, v0, b, v1, t);
  EXPECT_TRUE(witness_test::same(t(1), {0.0, 0.0}));
  EXPECT_NEAR(t(2).re, 0.5, 1e-12);
  EXPECT_NEAR(t(3).re, -0.5, 1e-12);
  hs::boolean_array failed(1, 3);
  hs::silent_hypersurface_sampler(ep, b, v0, b, v1, tf_, failed);
  EXPECT_TRUE(failed(1));
  EXPECT_FALSE(failed(2));
  EXPECT_FALSE(failed(3));
}

TEST_F(CircleWitnessPoints, NewtonStepWithWorkVectorAllocatesNothing) {
  vector x(1, 2);
  complex_number ti = t(1), f, dt;
  std::size_t count = 0;
  {
    // The work vector x is sized before the counting begins, and the count is read before the
    // scope closes, so neither the setup nor the assertions enter it.
    quellix_test::counting_scope scope;
    hs::newton(ep, b, v, ti, f, dt, x);
    count = scope.count();
  }
  EXPECT_EQ(count, 0u);
  complex_number tj = t(1), g, dr;
  hs::newton(ep, b, v, tj, g, dr);
  EXPECT_TRUE(witness_test::same(ti, tj));
  EXPECT_TRUE(witness_test::same(f, g));
}

TEST(HypersurfaceSampler, FourthSuccessInARowGrowsTheStepAndAFailureResetsTheCount) {
  // The root of x1^2 - 1 on 0 + t*1 moves to 1 + 30 s on the line -30 s + t:
  // a step of 0.01 is too far for 4 Newton steps, half of it is not, and so
  // is not 0.00625 after the fourth success.
  const poly p = witness_test::poly_in(xs(1), "x1^2 - 1;");
  const auto ep = forms(1, p);
  vector t = vec({{1.0, 0.0}});
  const std::string text = written([&](tf::file_type& f) {
    hs::reporting_hypersurface_sampler(f, ep, vec({{0.0, 0.0}}), vec({{1.0, 0.0}}),
                                       vec({{-30.0, 0.0}}), vec({{1.0, 0.0}}), true, t);
  });
  std::vector<std::string> steps;
  for (const std::string& l : lines_of(text))
    if (l.rfind("Step ", 0) == 0) steps.push_back(l.substr(l.find(" with step ") + 11));
  // 0.01 fails and is halved to 0.005. The fourth success there grows it by 1.25 to 0.00625, which
  // fails and halves to 0.003125. Four successes are needed again because the failure reset the
  // count; from then on each success grows the step: 0.00390625, 0.0048828125, 0.006103515625.
  const double h[] = {0.01,       0.005,        0.005,         0.005,    0.005,
                      0.00625,    0.003125,     0.003125,      0.003125, 0.003125,
                      0.00390625, 0.0048828125, 0.006103515625};
  // More steps than table entries are required, which also keeps steps[k] in range.
  ASSERT_GT(steps.size(), std::size(h));
  for (std::size_t k = 0; k < std::size(h); ++k) {
    const std::string expected = written(
        [&](tf::file_type& f) { quellix::standard_floating_numbers_io::put(f, h[k], 3, 3, 3); });
    EXPECT_EQ(steps[k], expected) << "step " << k + 1;
  }
  EXPECT_EQ(lines_of(text).back().rfind(" reached end in ", 0), 0u);
  // On the target line x1 = t - 30, so root 1 lies at t = 31 and root -1 at t = 29. Ending at 31
  // shows that the path did not jump to the other root.
  EXPECT_NEAR(t(1).re, 31.0, 1e-8);
}

TEST_F(CircleWitnessPoints, StepSizeStaysAtItsCapOnAnUnchangedLine) {
  const std::string text = written(
      [&](tf::file_type& f) { hs::reporting_hypersurface_sampler(f, ep, b, v, b, v, true, t); });
  std::size_t steps = 0;
  for (const std::string& l : lines_of(text))
    if (l.rfind("Step ", 0) == 0) {
      ++steps;
      EXPECT_NE(l.find(" with step   1.000E-02"), std::string::npos) << l;
    }
  // Two paths of 100 steps each. Growth after the fourth success would give 0.0125, so a constant
  // 0.01 shows the cap at work.
  EXPECT_EQ(steps, 200u);
}

TEST(HypersurfaceSampler, AStepThatOverflowsFailsThatPathAlone) {
  // From the critical point t = 0 of x1^2 - 1 the corrector runs off to
  // infinity on the moved line 0.005 + t; such a step fails its correction
  // instead of raising out of the sampler, and the other path is tracked.
  const poly p = witness_test::poly_in(xs(1), "x1^2 - 1;");
  const auto ep = forms(1, p);
  // At position s the line is 0.5 s + t. From t = 0 the first Newton correction is about 1 / s:
  // near 100 at s = 0.01 and near 200 once the step is halved, so smaller steps throw the iterate
  // ever further.
  const vector b0 = vec({{0.0, 0.0}}), b1 = vec({{0.5, 0.0}}), v = vec({{1.0, 0.0}});
  vector t = vec({{0.0, 0.0}, {1.0, 0.0}});
  hs::boolean_array failed(1, 2);
  hs::silent_hypersurface_sampler(ep, b0, v, b1, v, t, failed);
  EXPECT_TRUE(failed(1));
  // The overflowing iterate must not be stored, so the failed path still holds a finite parameter.
  EXPECT_TRUE(std::isfinite(t(1).re) && std::isfinite(t(1).im));
  EXPECT_FALSE(failed(2));
  EXPECT_NEAR(t(2).re, 0.5, 1e-10);
}

}  // namespace test_hypersurface_sampler
