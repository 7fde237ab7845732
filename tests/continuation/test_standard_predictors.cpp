// Predictors: the steps in t, the secant, Hermite and block extrapolations,
// and the template's predictor with the tangent and Hermite types.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

#include "continuation/path_workspace.hpp"
#include "continuation/standard_predictors.hpp"
#include "continuation_test_helpers.hpp"
#include "test_homotopies.hpp"

namespace test_standard_predictors {

using namespace quellix;
using namespace quellix_test;
using namespace quellix::standard_predictors;
using standard_complex_solutions::solution;
using standard_complex_solutions::solution_array;

// Small cases with results that can be worked out by hand check how t is moved and how x is
// extrapolated. The rules for t come first because the later predictors build on them: they move
// t, then extend x to match that move. Arguments are changed in place, so the tests set t and x
// again where a case needs a known start.
const double quarter_pi = 0.7853981633974483;

TEST(RealPredictor, LandsOnTheTargetExactly) {
  complex_number t{0.95, 0.0};
  // 0.95 + 0.1 would overshoot, so t is set to the target and the move really made, 0.05, is
  // returned.
  const double step = real_predictor(t, {1.0, 0.0}, 0.1, 1.0E-12, 1);
  EXPECT_EQ(t.re, 1.0);
  EXPECT_EQ(t.im, 0.0);
  EXPECT_NEAR(step, 0.05, 1.0E-15);
  // A candidate 1E-13 short of the target, within tol: the target.
  t = {1.0 - 0.1 - 1.0E-13, 0.0};
  real_predictor(t, {1.0, 0.0}, 0.1, 1.0E-12, 1);
  EXPECT_EQ(t.re, 1.0);
  // An ordinary step keeps the imaginary part.
  t = {0.2, 0.3};
  EXPECT_EQ(real_predictor(t, {1.0, 0.0}, 0.1, 1.0E-12, 1), 0.1);
  EXPECT_EQ(t.re, 0.2 + 0.1);
  EXPECT_EQ(t.im, 0.3);
}

TEST(RealPredictor, StepsInPowersOfT) {
  complex_number t{0.5, 0.25};
  // With power 2 the step is taken in t squared: 0.25 + 0.19 = 0.44, then the root. The return
  // value is the step in that power, not the move of t, which is about 0.163.
  EXPECT_EQ(real_predictor(t, {1.0, 0.0}, 0.19, 1.0E-12, 2), 0.19);
  EXPECT_NEAR(t.re, std::sqrt(0.44), 1.0E-15);
  EXPECT_EQ(t.im, 0.0);
}

TEST(ComplexPredictor, TableOfTrials) {
  struct row {
    natural trial;
    double h, tol;
    complex_number expected;
  };
  const double c = 0.1 * std::cos(quarter_pi), s = 0.1 * std::sin(quarter_pi);
  // Trial 0 goes straight, 1 turns by +45 degrees and 2 by -45; trial 4 repeats trial 1. A
  // straight step that would end within dist = 0.1 of the target, such as 0.95, ends at 0.9
  // instead.
  const row rows[] = {
      {0, 0.3, 1.0E-12, {0.3, 0.0}}, {0, 0.95, 1.0E-12, {0.9, 0.0}},
      {1, 0.1, 1.0E-12, {c, s}},     {4, 0.1, 1.0E-12, {c, s}},
      {2, 0.1, 1.0E-12, {c, -s}},    {0, 0.3, 2.0, {1.0 - 0.1, 0.0}},  // |target - t| < tol
  };
  for (const row& r : rows) {
    complex_number t{0.0, 0.0};
    const double len = complex_predictor(t, {1.0, 0.0}, r.h, r.tol, 0.1, r.trial);
    EXPECT_TRUE(near(t, r.expected, 1.0E-15)) << "trial " << r.trial << ", h " << r.h;
    EXPECT_NEAR(len, magnitude(r.expected), 1.0E-15);
  }
}

TEST(ComplexPredictor, RotatedStepFallsBackToTheImaginaryAxis) {
  // Close to the target the rotated candidate lies within dist of it.
  complex_number t{0.95, 0.0};
  const double h = 0.04;
  // The turned candidate, about 0.978 + 0.028i, is some 0.036 from the target, inside dist = 0.1.
  // The real part therefore stays, and the imaginary part becomes 0.04 * 0.0283, about 0.0011.
  complex_predictor(t, {1.0, 0.0}, h, 1.0E-12, 0.1, 1);
  const double hs = h * std::sin(quarter_pi);
  EXPECT_TRUE(near(t, {0.95, h * hs}, 1.0E-15));
}

TEST(GeometricAndCircularPredictors, MoveAsTheirRules) {
  complex_number t{0.0, 0.0};
  geometric_predictor(t, {1.0, 0.0}, 0.5, 1.0E-12);
  EXPECT_EQ(t.re, 0.5);
  geometric_predictor(t, {1.0, 0.0}, 0.5, 1.0E-12);
  EXPECT_EQ(t.re, 0.75);
  t = {1.0 - 1.0E-13, 0.0};
  geometric_predictor(t, {1.0, 0.0}, 0.5, 1.0E-12);
  EXPECT_EQ(t.re, 1.0);
  double theta = 0.0;
  // The offset 2 from the centre is turned by the new theta, a quarter turn, to 2i; adding the
  // centre 1 + i gives 1 + 3i. The old t does not enter.
  circular_predictor(t, theta, {2.0, 0.0}, {1.0, 1.0}, quarter_pi * 2.0);
  EXPECT_DOUBLE_EQ(theta, quarter_pi * 2.0);
  EXPECT_TRUE(near(t, {1.0, 3.0}, 1.0E-15));
}

TEST(SecantPredictors, ExtrapolateThroughTheLastTwoPoints) {
  // x(t) = 1 + 2t on a line: the secant lands on it.
  cvector x = vector_of({{1.4, 0.0}}), prev = vector_of({{1.2, 0.0}});
  complex_number t{0.2, 0.0};
  // t moves by 0.3, three times the last move of 0.1, so x gains three times 0.2: 1.4 + 0.6 = 2.0.
  secant_single_real_predictor(x, prev, t, {0.1, 0.0}, {1.0, 0.0}, 0.3, 1.0E-12, 1);
  EXPECT_NEAR(t.re, 0.5, 1.0E-15);
  EXPECT_NEAR(x(1).re, 2.0, 1.0E-14);
  // The same previous point: t moves, x stays.
  x = vector_of({{1.4, 0.0}});
  t = {0.2, 0.0};
  // Equal t values would make the secant divide by zero. This is also the state right after
  // initialising, when prev is the start point itself.
  secant_single_real_predictor(x, x, t, {0.2, 0.0}, {1.0, 0.0}, 0.3, 1.0E-12, 1);
  EXPECT_NEAR(t.re, 0.5, 1.0E-15);
  EXPECT_EQ(x(1).re, 1.4);
  // Geometric: the step is the move of t.
  x = vector_of({{1.4, 0.0}});
  t = {0.2, 0.0};
  secant_geometric_predictor(x, prev, t, {0.1, 0.0}, {1.0, 0.0}, 0.5, 1.0E-12);
  EXPECT_NEAR(t.re, 0.6, 1.0E-15);
  EXPECT_NEAR(x(1).re, 2.2, 1.0E-14);
  x = vector_of({{1.4, 0.0}});
  t = {0.2, 0.0};
  secant_single_complex_predictor(x, prev, t, {0.1, 0.0}, {1.0, 0.0}, 0.3, 1.0E-12, 0.1, 0);
  EXPECT_NEAR(x(1).re, 2.0, 1.0E-14);
}

TEST(Hermite, InterpolatesCubics) {
  std::mt19937_64 rng(777);
  SCOPED_TRACE(testing::Message() << "seed 777");
  const complex_number t0{0.1, 0.05}, t1{0.4, -0.02}, t{0.65, 0.1};
  for (int k = 0; k < 3; ++k) {
    complex_number a[4];
    for (complex_number& c : a) c = random_complex(rng);
    const auto p = [&](const complex_number& s) {
      return ((a[3] * s + a[2]) * s + a[1]) * s + a[0];
    };
    const auto dp = [&](const complex_number& s) {
      return (3.0 * a[3] * s + 2.0 * a[2]) * s + a[1];
    };
    const complex_number x0 = p(t0), x1 = p(t1);
    // Two values and two derivatives fix a cubic uniquely, so the result must equal p even at t,
    // beyond both nodes. At the nodes it must return the given values.
    EXPECT_TRUE(near(hermite(t0, t1, t, x0, x1, dp(t0), dp(t1)), p(t), 1.0E-12));
    EXPECT_TRUE(near(hermite(t0, t1, t0, x0, x1, dp(t0), dp(t1)), x0, 1.0E-13));
    EXPECT_TRUE(near(hermite(t0, t1, t1, x0, x1, dp(t0), dp(t1)), x1, 1.0E-13));
    const cvector v = hermite(t0, t1, t, vector_of({x0, x0}), vector_of({x1, x1}),
                              vector_of({dp(t0), dp(t0)}), vector_of({dp(t1), dp(t1)}));
    EXPECT_TRUE(near(v(2), p(t), 1.0E-12));
  }
}

solution_array block(std::initializer_list<complex_number> points, const complex_number& t) {
  solution_array sa(1, static_cast<integer>(points.size()));
  integer i = 1;
  for (const complex_number& c : points) {
    sa(i) = std::make_shared<solution>(1);
    sa(i)->v(1) = c;
    sa(i)->t = t;
    ++i;
  }
  return sa;
}

TEST(SecantPredictor, UndoesTheBlockWhenTwoPathsMeet) {
  // Path 2 would be predicted onto the unpredicted point of path 1.
  solution_array sa = block({{1.0, 0.0}, {0.5, 0.0}, {3.0, 0.0}}, {0.2, 0.0});
  const solution_array prev = block({{0.9, 0.0}, {0.25, 0.0}, {2.9, 0.0}}, {0.1, 0.0});
  // The factor 2.0 multiplies the last difference: path 2 goes to 0.5 + 2 * 0.25 = 1.0. Path 1
  // itself would move on to 1.2, yet the clash still counts and path 3 is undone as well.
  secant_predictor(sa, prev, {2.0, 0.0}, 1.0E-8);
  EXPECT_EQ(sa(1)->v(1).re, 1.0);
  EXPECT_EQ(sa(2)->v(1).re, 0.5);
  EXPECT_EQ(sa(3)->v(1).re, 3.0);
  // Apart, every path is predicted.
  solution_array apart = block({{1.0, 0.0}, {0.5, 0.0}}, {0.2, 0.0});
  const solution_array prev2 = block({{0.9, 0.0}, {0.4, 0.0}}, {0.1, 0.0});
  secant_predictor(apart, prev2, {2.0, 0.0}, 1.0E-8);
  EXPECT_NEAR(apart(1)->v(1).re, 1.2, 1.0E-15);
  EXPECT_NEAR(apart(2)->v(1).re, 0.7, 1.0E-15);
  // The block form moves the shared t into every record.
  solution_array kept = block({{0.0, 0.0}, {0.0, 0.0}}, {0.0, 0.0});
  complex_number t{0.2, 0.0};
  // The block now stands at 1.2 and 0.7. The new move of t equals the last one, so the factor is 1
  // and path 1 goes to 1.5.
  secant_multiple_real_predictor(apart, prev2, t, {0.1, 0.0}, {1.0, 0.0}, 0.1, 1.0E-12, 1.0E-8, 1,
                                 kept);
  EXPECT_NEAR(t.re, 0.3, 1.0E-15);
  EXPECT_EQ(apart(2)->t.re, t.re);
  EXPECT_NEAR(apart(1)->v(1).re, 1.2 + 1.0 * (1.2 - 0.9), 1.0E-14);
}

TEST(Banners, NameTheSevenTypes) {
  EXPECT_STREQ(banner(0), "( x:Sec,t:Rea )");
  EXPECT_STREQ(banner(4), "( x:Tan,t:Com )");
  EXPECT_STREQ(banner(6), "( x:Her,t:Rea )");
  // Past the last type the result is an empty string, not a null pointer; EXPECT_STREQ tells the
  // two apart.
  EXPECT_STREQ(banner(7), "");
}

// A path record at t = 0.2, x = 1.4 on the line x(t) = 1 + 2t.
standard_continuation_data::solu_info path_at_two_tenths() {
  auto s = standard_continuation_data::deep_create(solution(1));
  s.solution->t = {0.2, 0.0};
  s.solution->v(1) = {1.4, 0.0};
  return s;
}

TEST(TemplatePredictor, MovesOnlyTAfterAFailure) {
  line_homotopy h;  // x(t) = 1 + 2t
  path_workspace::workspace w(1);
  for (natural type = 0; type <= 6; ++type) {
    const auto p = test_pred_pars(type);
    auto s = path_at_two_tenths();
    // The false flag reports a failed last step. For all seven types x then keeps its value and no
    // linear system is solved.
    predictor(h, w, s, p, false, {1.0, 0.0}, 0.5, 1.0E-12, 0);
    EXPECT_EQ(s.solution->v(1).re, 1.4) << "type " << type;
    EXPECT_NE(s.solution->t.re, 0.2) << "type " << type;
    EXPECT_EQ(s.system_count, 0);
  }
}

TEST(TemplatePredictor, TangentAndHermiteFollowTheLine) {
  line_homotopy h;  // x(t) = 1 + 2t, tangent 2
  path_workspace::workspace w(1);
  for (natural type : {3, 4, 5, 6}) {
    const auto p = test_pred_pars(type);
    auto s = path_at_two_tenths();
    w.points.prev_t = {0.1, 0.0};
    w.points.prev_x(1) = {1.2, 0.0};
    w.points.prev_v(1) = {2.0, 0.0};
    predictor(h, w, s, p, true, {1.0, 0.0}, type == 5 ? 0.5 : 0.1, 1.0E-12, 0);
    const complex_number t = s.solution->t;
    // The tangent move has max norm equal to the step in t.
    const double expected =
        type == 6 ? 1.0 + 2.0 * t.re : 1.4 + magnitude(t - complex_number{0.2, 0.0});
    // For a step of 0.1 in t a tangent type gives 1.5, not the 1.6 on the line, because the
    // direction is scaled to the step length. Type 6 does give 1.6, since a Hermite cubic
    // reproduces a line.
    EXPECT_NEAR(s.solution->v(1).re, expected, 1.0E-14) << "type " << type;
    EXPECT_EQ(s.system_count, 1);
  }
}

}  // namespace test_standard_predictors
