// Following a solution around a circle of t: whole turns, the closing
// test, the two averages, the stop on the minimum step, the predictor
// types, the reporting form and no allocation per step.
#include <gtest/gtest.h>

#include <cmath>

#include "../common/allocation_counting.hpp"
#include "continuation/circular_path_follower.hpp"
#include "continuation/process_io.hpp"
#include "continuation_test_helpers.hpp"
#include "test_homotopies.hpp"

namespace test_circular_path_follower {

using namespace quellix;
using namespace quellix_test;
namespace cpf = circular_path_follower;
using standard_continuation_data::corr_pars;
using standard_continuation_data::pred_pars;
using standard_continuation_data::solu_info;

// H(x, t) = x - c: a solution that does not depend on t.
struct constant_solution {
  complex_number c{0.3, -0.7};
  void eval(cvector& y, const cvector& x, const complex_number&) const { y(1) = x(1) - c; }
  void diff_t(cvector& y, const cvector&, const complex_number&) const { y(1) = {0.0, 0.0}; }
  void diff_x(cmatrix& a, const cvector&, const complex_number&) const { a(1, 1) = {1.0, 0.0}; }
};

// H(x, t) = x^2 - t: around t = 0 the two roots change places, so the path
// from x = 1 at t = 1 is back after two turns.
struct square_root {
  void eval(cvector& y, const cvector& x, const complex_number& t) const { y(1) = x(1) * x(1) - t; }
  void diff_t(cvector& y, const cvector&, const complex_number&) const { y(1) = {-1.0, 0.0}; }
  void diff_x(cmatrix& a, const cvector& x, const complex_number&) const { a(1, 1) = 2.0 * x(1); }
};

// The square root until t has come back to 1 from below the real line
// after going round: from then on, left of the imaginary axis, the system
// is x^2 + 1000, which no correction from the circle meets within the
// iterations, so the steps shrink towards the angle pi/2 of the second
// turn.
struct failing_after_one_turn {
  mutable bool below = false, back = false;
  bool failing(const complex_number& t) const {
    const double d = magnitude(t - complex_number{1.0, 0.0});
    if (t.im < -0.1) below = true;
    if (below && d < 1.0E-9) back = true;
    return back && t.re < 0.0;
  }
  void eval(cvector& y, const cvector& x, const complex_number& t) const {
    y(1) = failing(t) ? x(1) * x(1) + complex_number{1000.0, 0.0} : x(1) * x(1) - t;
  }
  void diff_t(cvector& y, const cvector& x, const complex_number& t) const {
    y(1) = failing(t) ? complex_number{0.0, 0.0} : complex_number{-1.0, 0.0};
    (void)x;
  }
  void diff_x(cmatrix& a, const cvector& x, const complex_number&) const { a(1, 1) = 2.0 * x(1); }
};

solu_info path_record(const complex_number& t, const complex_number& x) {
  standard_complex_solutions::solution s(1);
  s.t = t;
  s.v(1) = x;
  return standard_continuation_data::deep_create(s);
}

const complex_number untouched{-99.0, 99.0};

struct circle_run {
  cpf::outcome result;
  solu_info s;
  cvector average_part = vector_of({untouched});
  cvector average_all = vector_of({untouched});
};

template <class H>
circle_run run(H& h, natural type, const complex_number& t0, const complex_number& x0,
               natural max_turns, const corr_pars& c, const complex_number& centre = {0.0, 0.0}) {
  circle_run r;
  r.s = path_record(t0, x0);
  cpf::workspace w(1);
  r.result = cpf::follow(h, path_reports::silent{}, w, r.s, centre, 1.0E-8, 1.0E-8, max_turns,
                         r.average_part, r.average_all, false, test_pred_pars(type), c);
  return r;
}

class CircularPathFollower : public ::testing::TestWithParam<natural> {};

TEST_P(CircularPathFollower, AConstantSolutionIsBackAfterTenStepsOfOneTurn) {
  const constant_solution h;
  const complex_number t0{0.5, 0.25};
  const circle_run r = run(h, GetParam(), t0, h.c, 5, test_corr_pars(), {0.5, -0.25});
  EXPECT_EQ(r.result.turns, 1);
  EXPECT_FALSE(r.result.stopped_early);
  EXPECT_EQ(r.s.step_count, 10);
  EXPECT_EQ(r.s.failure_count, 0);
  // Back at the start value of t, at the angle 2 pi.
  EXPECT_TRUE(near(r.s.solution->t, t0, 1.0E-14));
  EXPECT_TRUE(near(r.average_all(1), h.c, 1.0E-15));
  EXPECT_TRUE(near(r.average_part(1), h.c, 1.0E-15));
  EXPECT_GT(r.s.rcond, 0.0);  // the correctors estimate the condition
}

TEST_P(CircularPathFollower, TheSquareRootClosesAfterTwoTurnsAndAveragesToItsCentre) {
  const square_root h;
  const circle_run r = run(h, GetParam(), {1.0, 0.0}, {1.0, 0.0}, 5, test_corr_pars());
  EXPECT_EQ(r.result.turns, 2);
  EXPECT_FALSE(r.result.stopped_early);
  EXPECT_TRUE(near(r.s.solution->v(1), {1.0, 0.0}, 1.0E-8));
  // The points sqrt(t) on the circle average to 0 (the centre's value of
  // the root), the start and closing point weighing one half each.
  EXPECT_LT(magnitude(r.average_all(1)), 1.0E-8);
  EXPECT_LT(magnitude(r.average_part(1)), 1.0E-8);
}

TEST_P(CircularPathFollower, TheLargestNumberOfTurnsEndsAPathThatHasNotClosed) {
  const square_root h;
  const circle_run r = run(h, GetParam(), {1.0, 0.0}, {1.0, 0.0}, 1, test_corr_pars());
  EXPECT_EQ(r.result.turns, 1);
  EXPECT_FALSE(r.result.stopped_early);
  EXPECT_TRUE(near(r.s.solution->v(1), {-1.0, 0.0}, 1.0E-8));  // the other root
  EXPECT_FALSE(same_bits(r.average_all(1), untouched));
}

TEST_P(CircularPathFollower, NoStepMeetingTheCorrectorStopsEarlyWithoutAverages) {
  const constant_solution h;
  corr_pars c = test_corr_pars();
  c.rel_correction_tol = c.abs_correction_tol = c.rel_residual_tol = c.abs_residual_tol = -1.0;
  const circle_run r = run(h, GetParam(), {1.0, 0.0}, h.c, 5, c);
  EXPECT_EQ(r.result.turns, 0);
  EXPECT_TRUE(r.result.stopped_early);
  EXPECT_TRUE(same_bits(r.average_all(1), untouched));
  EXPECT_TRUE(same_bits(r.average_part(1), untouched));
  // The angle step 2 pi 0.1 halves at every failure until it is below 1E-6:
  // 0.628 / 2^20 is the first below.
  EXPECT_EQ(r.s.step_count, 20);
  EXPECT_EQ(r.s.failure_count, 20);
  EXPECT_TRUE(same_bits(r.s.solution->t, {1.0, 0.0}));  // back at the last accepted point
}

TEST_P(CircularPathFollower, AStopInTheSecondTurnReportsTheTurnCompleted) {
  const failing_after_one_turn h;
  const circle_run r = run(h, GetParam(), {1.0, 0.0}, {1.0, 0.0}, 5, test_corr_pars());
  EXPECT_TRUE(r.result.stopped_early);
  EXPECT_EQ(r.result.turns, 1);
  EXPECT_GT(r.s.failure_count, 0);
  EXPECT_TRUE(same_bits(r.average_all(1), untouched));
  // The last accepted point lies short of the angle 2 pi + pi/2, where the
  // root is -(1 + i) / sqrt(2).
  EXPECT_TRUE(near(r.s.solution->v(1), {-std::sqrt(0.5), -std::sqrt(0.5)}, 1.0E-5));
  EXPECT_GT(r.s.solution->t.re, 0.0);
}

TEST_P(CircularPathFollower, TheIterationLimitEndsAPathWithNoAcceptedPoint) {
  const constant_solution h;
  corr_pars c = test_corr_pars();
  c.rel_correction_tol = c.abs_correction_tol = c.rel_residual_tol = c.abs_residual_tol = -1.0;
  c.max_total_iterations = 3;  // a correction takes 4
  const circle_run r = run(h, GetParam(), {1.0, 0.0}, h.c, 5, c);
  EXPECT_EQ(r.s.step_count, 1);
  EXPECT_EQ(r.result.turns, 0);
  EXPECT_FALSE(r.result.stopped_early);
  EXPECT_TRUE(same_bits(r.average_all(1), untouched));
  EXPECT_TRUE(same_bits(r.average_part(1), untouched));
}

TEST_P(CircularPathFollower, StepsAllocateNothingOnceTheWorkspaceIsMade) {
  const square_root h;
  solu_info s = path_record({1.0, 0.0}, {1.0, 0.0});
  cpf::workspace w(1);
  cvector part(1, 1), all(1, 1);
  const pred_pars p = test_pred_pars(GetParam());
  const corr_pars c = test_corr_pars();
  std::size_t count = 0;
  cpf::outcome r;
  {
    counting_scope scope;
    r = cpf::follow(h, path_reports::silent{}, w, s, {0.0, 0.0}, 1.0E-8, 1.0E-8, 5, part, all,
                    false, p, c);
    count = scope.count();
  }
  EXPECT_EQ(r.turns, 2);
  EXPECT_EQ(count, 0u);
}

TEST_P(CircularPathFollower, ProjectiveCorrectionsTakeTheHomogeneousCoordinates) {
  // x1 = 2 x2 with a placeholder second equation: the affine Jacobian is
  // singular, the projective one (last row the point) is not.
  const projective_line h;
  for (bool proj : {true, false}) {
    solu_info s = standard_continuation_data::deep_create(standard_complex_solutions::solution(2));
    s.solution->t = {1.0, 0.0};
    s.solution->v(1) = {1.0, 0.0};
    s.solution->v(2) = {0.5, 0.0};
    cpf::workspace w(2);
    cvector part, all;
    const cpf::outcome r =
        cpf::follow(h, path_reports::silent{}, w, s, {0.0, 0.0}, 1.0E-8, 1.0E-8, 5, part, all, proj,
                    test_pred_pars(GetParam()), test_corr_pars());
    EXPECT_EQ(r.turns, 1) << proj;
    EXPECT_TRUE(near(all, vector_of({{1.0, 0.0}, {0.5, 0.0}}), 1.0E-15)) << proj;
    if (proj)
      EXPECT_GT(s.rcond, 0.1);
    else
      EXPECT_EQ(s.rcond, 0.0);
  }
}

INSTANTIATE_TEST_SUITE_P(SecantAndTangent, CircularPathFollower, ::testing::Values(0, 2),
                         [](const auto& info) { return "type" + std::to_string(info.param); });

TEST(CircularPathFollowerOtherTypes, TNeverMovesAndTheIterationLimitEndsTheLoop) {
  const constant_solution h;
  corr_pars c = test_corr_pars();
  c.max_total_iterations = 5;  // every correction of the exact point takes one
  for (natural type : {1, 3, 4, 5, 6}) {
    const circle_run r = run(h, type, {0.5, 0.5}, h.c, 5, c);
    EXPECT_TRUE(same_bits(r.s.solution->t, {0.5, 0.5})) << "type " << type;
    EXPECT_EQ(r.s.step_count, 6) << "type " << type;
    EXPECT_EQ(r.result.turns, 0);
    EXPECT_FALSE(r.result.stopped_early);
    // Six points at the angle 0, none of them on the grid of whole steps:
    // both averages are (0.5 + 6) c / 6.
    const complex_number expected = h.c * (6.5 / 6.0);
    EXPECT_TRUE(near(r.average_all(1), expected, 1.0E-15)) << "type " << type;
    EXPECT_TRUE(near(r.average_part(1), expected, 1.0E-15)) << "type " << type;
  }
}

TEST(CircularPathFollowerReporting, TracesTheStepsAndComputesAsTheSilentForm) {
  const square_root h;
  const circle_run quiet = run(h, 0, {1.0, 0.0}, {1.0, 0.0}, 5, test_corr_pars());
  process_io::set_output_code(process_io::output_code::spc);
  text_files::file_type f;
  text_files::create_string(f);
  solu_info s = path_record({1.0, 0.0}, {1.0, 0.0});
  cvector part, all;
  const cpf::outcome r = cpf::follow(f, h, s, {0.0, 0.0}, 1.0E-8, 1.0E-8, 5, part, all, false,
                                     test_pred_pars(0), test_corr_pars());
  process_io::initialise();
  EXPECT_EQ(r.turns, quiet.result.turns);
  EXPECT_EQ(s.step_count, quiet.s.step_count);
  EXPECT_TRUE(same_bits(s.solution->v(1), quiet.s.solution->v(1)));
  EXPECT_TRUE(same_bits(all(1), quiet.average_all(1)));
  EXPECT_TRUE(same_bits(part(1), quiet.average_part(1)));
  const std::string& text = f.text();
  std::size_t predicted = 0;
  for (auto k = text.find("the predicted solution for t :"); k != std::string::npos;
       k = text.find("the predicted solution for t :", k + 1))
    ++predicted;
  EXPECT_EQ(predicted, static_cast<std::size_t>(s.step_count));
  EXPECT_NE(text.find("correction (a&r):"), std::string::npos);
}

}  // namespace test_circular_path_follower
