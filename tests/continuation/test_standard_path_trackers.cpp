// Step control: the judgement of a step, the step rules of each predictor
// kind, the end and stop tests, the settings of the final correction and
// the whole-multiple test.
#include <gtest/gtest.h>

#include "continuation/continuation_parameters.hpp"
#include "continuation/standard_path_trackers.hpp"
#include "continuation_test_helpers.hpp"

namespace test_standard_path_trackers {

using namespace quellix;
using namespace quellix_test;
using namespace quellix::standard_path_trackers;
using path_workspace::path_points;
using path_workspace::step_state;

// Hand-made one-variable path records get good or bad residuals, and the tests check how the step
// rules respond, without running a homotopy or corrector. An initialize call sets up the backup
// points; each management call then accepts or restores the point and updates step size and
// counters. The step_state carries over between calls, so their order within a test matters. The
// end, stop and whole-multiple tests are checked directly.
solu_info record(double t, double x) {
  standard_complex_solutions::solution s(1);
  s.t = {t, 0.0};
  s.v(1) = {x, 0.0};
  return standard_continuation_data::deep_create(s);
}

// A small abs_residual is enough for acceptance even if the other three measures are still 1.0, as
// when this follows make_bad.
void make_good(solu_info& s) { s.abs_residual = 1.0E-12; }
void make_bad(solu_info& s) {
  s.abs_residual = s.abs_correction = s.rel_residual = s.rel_correction = 1.0;
}

TEST(StepControl, SuccessesGrowTheStepAfterTheThreshold) {
  const pred_pars p = test_pred_pars(0);
  double step = 0.05;
  natural nb = 0;
  // The first success is just counted; growth by 1.25 starts with the second. Three growths give
  // 0.09765625, and a fourth would pass 0.1, so the cap applies.
  linear_step_control(true, p, step, nb, 0);
  EXPECT_EQ(step, 0.05);
  linear_step_control(true, p, step, nb, 0);
  EXPECT_EQ(step, 0.05 * 1.25);
  linear_step_control(true, p, step, nb, 0);
  EXPECT_EQ(step, 0.05 * 1.25 * 1.25);
  linear_step_control(true, p, step, nb, 0);
  EXPECT_EQ(step, 0.05 * 1.25 * 1.25 * 1.25);
  linear_step_control(true, p, step, nb, 0);
  EXPECT_EQ(step, 0.1);  // capped
  linear_step_control(false, p, step, nb, 0);
  EXPECT_EQ(step, 0.1 * 0.7);
  EXPECT_EQ(nb, 0);
}

TEST(StepControl, GeometricRatioGrowsTowardsOne) {
  pred_pars p = test_pred_pars(2);
  double r = 0.5;
  natural nb = 3;
  linear_step_control(false, p, r, nb, 0);
  EXPECT_DOUBLE_EQ(r, 0.9);
  linear_step_control(false, p, r, nb, 0);
  EXPECT_DOUBLE_EQ(r, 0.98);
  linear_step_control(true, p, r, nb, 0);
  EXPECT_DOUBLE_EQ(r, 0.98);
  EXPECT_EQ(nb, 1);
  p.expansion_factor = 0.5;
  r = 0.5;
  linear_step_control(false, p, r, nb, 0);
  EXPECT_DOUBLE_EQ(r, 0.75);
  // A failure multiplies the gap to 1 by the expansion factor, which gave 0.75 above. A factor of
  // 1.0 would leave the ratio unchanged and repeat the same try, so the rule returns a value below
  // min_step_size instead.
  p.expansion_factor = 1.0;
  r = 0.5;
  linear_step_control(false, p, r, nb, 0);
  EXPECT_DOUBLE_EQ(r, 0.5 * p.min_step_size);
}

TEST(StepControl, ComplexStepsShrinkOnEveryThirdFailure) {
  const pred_pars p = test_pred_pars(1);
  const corr_pars c = test_corr_pars();
  path_points k(1);
  solu_info s = record(0.0, 1.0);
  linear_single_initialize(s, p, k);
  step_state st{0.05, 0, 0, true};
  // With type 1 the step survives two failures and shrinks on the third, which leaves three trials
  // per step size: 0.05, then 0.035, then 0.0245.
  const double expected[] = {0.05, 0.05, 0.05 * 0.7, 0.05 * 0.7, 0.05 * 0.7, 0.05 * 0.7 * 0.7};
  for (double e : expected) {
    make_bad(s);
    linear_single_management(s, p, c, k, st);
    EXPECT_FALSE(st.success);
    EXPECT_DOUBLE_EQ(st.step, e);
  }
  EXPECT_EQ(st.trial, 6);
  make_good(s);
  linear_single_management(s, p, c, k, st);
  EXPECT_EQ(st.trial, 0);
  EXPECT_EQ(s.step_count, 7);
  EXPECT_EQ(s.failure_count, 6);
}

TEST(StepControl, AcceptOrRestore) {
  const pred_pars p = test_pred_pars(0);
  const corr_pars c = test_corr_pars();
  path_points k(1);
  solu_info s = record(0.1, 1.0);
  linear_single_initialize(s, p, k);
  EXPECT_EQ(k.prev_t.re, 0.1);
  step_state st{0.05, 0, 0, true};
  s.solution->t = {0.15, 0.0};
  s.solution->v(1) = {1.1, 0.0};
  make_good(s);
  // Accepting shifts the backups: the former point goes to prev and the new one to old, which a
  // later failure copies back.
  linear_single_management(s, p, c, k, st);
  EXPECT_TRUE(st.success);
  EXPECT_EQ(k.old_t.re, 0.15);
  EXPECT_EQ(k.prev_t.re, 0.1);
  EXPECT_EQ(k.old_x(1).re, 1.1);
  s.solution->t = {0.25, 0.0};
  s.solution->v(1) = {9.0, 0.0};
  make_bad(s);
  linear_single_management(s, p, c, k, st);
  EXPECT_FALSE(st.success);
  EXPECT_EQ(s.solution->t.re, 0.15);
  EXPECT_EQ(s.solution->v(1).re, 1.1);
  EXPECT_EQ(k.prev_t.re, 0.1);
}

TEST(StepControl, AFailureBelowTheMinimumStepStopsWithoutRestoring) {
  const pred_pars p = test_pred_pars(0);
  path_points k(1);
  solu_info s = record(0.1, 1.0);
  linear_single_initialize(s, p, k);
  step_state st{1.0E-6, 0, 0, true};
  s.solution->t = {0.2, 0.0};
  make_bad(s);
  // The shrunk step, 0.7E-6, is under the minimum, so no retry follows and t stays at the rejected
  // 0.2.
  linear_single_management(s, p, test_corr_pars(), k, st);
  EXPECT_LT(st.step, p.min_step_size);
  EXPECT_EQ(s.solution->t.re, 0.2);  // not restored
  EXPECT_TRUE(stop(p, s.solution->t, {1.0, 0.0}, st.step));
}

TEST(StepControl, AtLevelEightOneFailureStops) {
  continuation_parameters::initialise();
  continuation_parameters::tune(8);
  const pred_pars p = continuation_parameters::create_for_path_pred();
  const corr_pars c = continuation_parameters::create_for_path_corr();
  // The tuned level sits in shared settings. They are reset once p and c hold their values, or
  // later tests would start from level 8.
  continuation_parameters::initialise();
  EXPECT_LT(p.reduction_factor, 0.0);
  path_points k(1);
  solu_info s = record(0.1, 1.0);
  linear_single_initialize(s, p, k);
  step_state st{p.max_step_size, 0, 0, true};
  make_bad(s);
  // The negative reduction factor makes the step negative after one failure, which is below any
  // positive minimum.
  linear_single_management(s, p, c, k, st);
  EXPECT_TRUE(stop(p, s.solution->t, {1.0, 0.0}, st.step));
}

TEST(StepControl, EndAndStopTests) {
  const complex_number one{1.0, 0.0};
  EXPECT_TRUE(at_end({0.9, 0.0}, one, 0.1, 1.0E-12));
  EXPECT_FALSE(at_end({0.89, 0.0}, one, 0.1, 1.0E-12));
  EXPECT_TRUE(at_end(one, one, 0.0, 1.0E-12));
  EXPECT_FALSE(at_end({1.0 - 2.0E-12, 0.0}, one, 0.0, 1.0E-12));
  // Type 2 judges the distance left to the target, so the same 0.5 gives both answers. Type 0 goes
  // on at that same distance and stops on a small step.
  pred_pars p = test_pred_pars(2);
  EXPECT_TRUE(stop(p, {1.0 - 1.0E-7, 0.0}, one, 0.5));
  EXPECT_FALSE(stop(p, {0.9, 0.0}, one, 0.5));
  p.predictor_type = 0;
  EXPECT_FALSE(stop(p, {1.0 - 1.0E-7, 0.0}, one, 0.5));
  EXPECT_TRUE(stop(p, {0.5, 0.0}, one, 1.0E-6));
}

TEST(StepControl, FinalCorrectorSettings) {
  continuation_parameters::initialise();
  corr_pars c = test_corr_pars();
  c.max_iterations = 9;
  const corr_pars endg = end_game_corrector_parameters(c, 0.1, 1.0E-12);
  const corr_pars defaults = continuation_parameters::create_end_game_corr();
  EXPECT_EQ(endg.abs_residual_tol, defaults.abs_residual_tol);
  EXPECT_EQ(endg.max_iterations, defaults.max_iterations);
  // With dist zero the caller's settings are kept, including the limit of 9, and the tolerances
  // checked here become the given 1.0E-12.
  const corr_pars tight = end_game_corrector_parameters(c, 0.0, 1.0E-12);
  EXPECT_EQ(tight.rel_correction_tol, 1.0E-12);
  EXPECT_EQ(tight.abs_residual_tol, 1.0E-12);
  EXPECT_EQ(tight.max_iterations, 9);
}

TEST(StepControl, WholeMultiples) {
  struct row {
    double a, b, tol;
    integer k;
  };
  // The tolerance bounds the distance from the quotient to its nearest integer, and 0 means no
  // multiple. -5 / 2 = -2.5 rounds away from zero to -3, which is 0.5 off: within 0.6, but 5 / 2
  // fails at 0.4. A zero divisor and a quotient that overflows also give 0.
  const row rows[] = {{6.0, 2.0, 1.0E-8, 3}, {6.1, 2.0, 1.0E-8, 0}, {1.0, 0.0, 1.0E-8, 0},
                      {-5.0, 2.0, 0.6, -3},  {5.0, 2.0, 0.4, 0},    {1.0E300, 1.0E-10, 0.1, 0}};
  for (const row& r : rows) EXPECT_EQ(is_multiple(r.a, r.b, r.tol), r.k) << r.a << " / " << r.b;
}

TEST(StepControl, BlockManagementRestoresOrAcceptsTheWholeBlock) {
  const pred_pars p = test_pred_pars(0);
  solu_info_array s(1, 2);
  s(1) = record(0.1, 1.0);
  s(2) = record(0.1, -1.0);
  block_points b;
  linear_multiple_initialize(s, p, b);
  EXPECT_EQ(b.t.re, 0.1);
  EXPECT_EQ(b.prev_t.re, 0.1);
  EXPECT_NE(b.sa(1), s(1).solution);
  step_state st{0.05, 0, 0, true};
  b.t = {0.15, 0.0};
  b.sa(1)->v(1) = {1.2, 0.0};
  // Here success comes in through st and no residual is judged. The last argument is the index of
  // the failed path, 0 for none.
  linear_multiple_management(s, b, p, st, 0);
  EXPECT_EQ(b.old_t.re, 0.15);
  EXPECT_EQ(b.old_sa(1)->v(1).re, 1.2);
  EXPECT_EQ(b.prev_t.re, 0.1);
  b.t = {0.3, 0.0};
  b.sa(2)->v(1) = {5.0, 0.0};
  st.success = false;
  // One failed path rejects the step for the whole block, but the failure is charged to path 2 and
  // not to path 1.
  linear_multiple_management(s, b, p, st, 2);
  EXPECT_EQ(b.t.re, 0.15);
  EXPECT_EQ(b.sa(2)->v(1).re, -1.0);
  EXPECT_EQ(s(1).step_count, 2);
  EXPECT_EQ(s(1).failure_count, 0);
  EXPECT_EQ(s(2).failure_count, 1);
  EXPECT_EQ(b.prev_t.re, 0.1);
}

TEST(StepControl, CircularStepRule) {
  const pred_pars p = test_pred_pars(0);
  const double two_pi = 6.283185307179586;
  double step = 0.1;
  natural nb = 1;
  // Growth here is doubling: 0.1, 0.2, 0.4. The cap is a tenth of a turn, about 0.628, so 0.4
  // stands.
  circular_step_control(true, p, two_pi, step, nb);
  EXPECT_EQ(step, 0.2);
  circular_step_control(true, p, two_pi, step, nb);
  EXPECT_DOUBLE_EQ(step, two_pi * 0.1 < 0.4 ? two_pi * 0.1 : 0.4);
  circular_step_control(false, p, two_pi, step, nb);
  EXPECT_EQ(nb, 0);
}

TEST(StepControl, CircularManagementClosesTheLoop) {
  const pred_pars p = test_pred_pars(0);
  const double two_pi = 6.283185307179586;
  circular_points k(1);
  k.x0(1) = {1.0, 0.0};
  k.sum_all(1) = {1.0, 0.0};  // x0 counted at the start
  solu_info s = record(0.5, 1.0);
  step_state st{0.1, 0, 0, true};
  make_good(s);
  k.theta = two_pi * 0.1 * 5;  // a multiple of the partial step, no whole loop
  circular_management(s, p, test_corr_pars(), k, two_pi, 1.0E-8, 1.0E-8, 3, st);
  EXPECT_TRUE(st.success);
  EXPECT_EQ(k.n_all, 1);
  EXPECT_EQ(k.n_part, 1);
  EXPECT_FALSE(k.done);
  EXPECT_EQ(k.sum_all(1).re, 2.0);
  k.theta = two_pi;  // around once, back on x0
  // At half a turn x already equalled x0, so here it is the whole turn that sets done. The closing
  // point adds a net half of its value: 2.0 + 0.5 = 2.5.
  circular_management(s, p, test_corr_pars(), k, two_pi, 1.0E-8, 1.0E-8, 3, st);
  EXPECT_TRUE(k.done);
  EXPECT_EQ(k.n_loops, 1);
  EXPECT_EQ(k.sum_all(1).re, 2.5);
  // A failure restores the point and the angle.
  k.done = false;
  s.solution->v(1) = {7.0, 0.0};
  k.theta = 9.0;
  make_bad(s);
  circular_management(s, p, test_corr_pars(), k, two_pi, 1.0E-8, 1.0E-8, 3, st);
  EXPECT_EQ(s.solution->v(1).re, 1.0);
  EXPECT_EQ(k.theta, two_pi);
  EXPECT_EQ(s.failure_count, 1);
}

}  // namespace test_standard_path_trackers
