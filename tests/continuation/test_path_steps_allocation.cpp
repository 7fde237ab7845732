// Predictor-corrector steps with step control, of every predictor type and
// in lock step, allocate nothing once their workspaces are made.
#include <gtest/gtest.h>

#include <random>

#include "../common/allocation_counting.hpp"
#include "continuation/multiple_path_follower.hpp"
#include "continuation/path_reports.hpp"
#include "continuation/standard_correctors.hpp"
#include "continuation/standard_homotopy.hpp"
#include "continuation/standard_path_trackers.hpp"
#include "continuation/standard_predictors.hpp"
#include "continuation_test_helpers.hpp"

namespace {

using namespace quellix;
using namespace quellix_test;
namespace spt = standard_path_trackers;
using standard_continuation_data::corr_pars;
using standard_continuation_data::pred_pars;
using standard_continuation_data::solu_info;

const std::uint64_t seed = 4242;

class PathSteps : public ::testing::Test {
 protected:
  void SetUp() override {
    std::mt19937_64 rng(seed);
    standard_homotopy::create(random_quadrics(rng, n), squares_minus_one(n), 2,
                              random_complex(rng));
  }
  void TearDown() override { standard_homotopy::clear(); }
  static constexpr integer n = 3;
  const standard_homotopy::functions h{};
  const complex_number target{1.0, 0.0};
};

void restart(solu_info& s, const pred_pars& p, path_workspace::workspace& w,
             path_workspace::step_state& st, double sign) {
  s.solution->t = {0.0, 0.0};
  for (complex_number& e : s.solution->v) e = {1.0, 0.0};
  s.solution->v(1) = {sign, 0.0};
  spt::linear_single_initialize(s, p, w.points);
  st = {p.predictor_type == 2 || p.predictor_type == 5 ? 0.5 : p.max_step_size, 0, 0, true};
}

TEST_F(PathSteps, SilentStepsOfEveryTypeAllocateNothing) {
  SCOPED_TRACE(testing::Message() << "seed " << seed);
  const corr_pars c = test_corr_pars();
  const path_reports::silent quiet;
  for (natural type = 0; type <= 6; ++type) {
    const pred_pars p = test_pred_pars(type);
    path_workspace::workspace w(n);
    solu_info s = standard_continuation_data::deep_create(standard_complex_solutions::solution(n));
    path_workspace::step_state st;
    restart(s, p, w, st, 1.0);
    natural accepted = 0;
    std::size_t count = 0;
    {
      counting_scope scope;
      for (int k = 0; k < 100; ++k) {
        standard_predictors::predictor(h, w, s, p, st.success, target, st.step, 1.0E-12, st.trial);
        standard_correctors::affine_corrector(
            h, quiet, w, s, c,
            k % 2 == 0 ? standard_correctors::stage::path : standard_correctors::stage::end_game);
        spt::linear_single_management(s, p, c, w.points, st);
        if (st.success) ++accepted;
        if (spt::at_end(s.solution->t, target, p.end_game_distance, 1.0E-12) ||
            spt::stop(p, s.solution->t, target, st.step))
          restart(s, p, w, st, 1.0);
      }
      count = scope.count();
    }
    EXPECT_EQ(count, 0u) << "type " << type;
    EXPECT_GT(accepted, 10u) << "type " << type;  // the steps did track
  }
}

TEST_F(PathSteps, LockStepStepsAllocateNothing) {
  const corr_pars c = test_corr_pars();
  const path_reports::silent quiet;
  for (natural type : {0, 1}) {
    const pred_pars p = test_pred_pars(type);
    standard_continuation_data::solu_info_array s(1, 2);
    for (integer i = 1; i <= 2; ++i) {
      s(i) = standard_continuation_data::deep_create(standard_complex_solutions::solution(n));
      for (complex_number& e : s(i).solution->v) e = {1.0, 0.0};
      s(i).solution->v(1) = {i == 1 ? 1.0 : -1.0, 0.0};
    }
    spt::block_points b;
    spt::linear_multiple_initialize(s, p, b);
    standard_complex_solutions::solution_array kept(1, 2);
    for (integer i = 1; i <= 2; ++i)
      kept(i) = std::make_shared<standard_complex_solutions::solution>(n);
    path_workspace::workspace w(n);
    path_workspace::step_state st{p.max_step_size, 0, 0, true};
    std::size_t count = 0;
    natural accepted = 0;
    {
      counting_scope scope;
      for (int k = 0; k < 100; ++k) {
        if (type == 0)
          standard_predictors::secant_multiple_real_predictor(
              b.sa, b.prev_sa, b.t, b.prev_t, target, st.step, 1.0E-12, 1.0E-8, 1, kept);
        else
          standard_predictors::secant_multiple_complex_predictor(b.sa, b.prev_sa, b.t, b.prev_t,
                                                                 target, st.step, 1.0E-12, 1.0E-8,
                                                                 0.1, st.trial, kept);
        bool success = true;
        integer fail = 0;
        for (integer i = 1; i <= 2; ++i) {
          *s(i).solution = *b.sa(i);
          standard_correctors::affine_corrector(h, quiet, w, s(i), c,
                                                standard_correctors::stage::path);
          *b.sa(i) = *s(i).solution;
          if (success && !spt::accepted(s(i), c)) {
            success = false;
            fail = i;
          }
        }
        st.success = success;
        spt::linear_multiple_management(s, b, p, st, fail);
        if (success) ++accepted;
        if (spt::at_end(b.t, target, p.end_game_distance, 1.0E-12) ||
            spt::stop(p, b.t, target, st.step)) {
          for (integer i = 1; i <= 2; ++i) {
            b.sa(i)->t = {0.0, 0.0};
            for (complex_number& e : b.sa(i)->v) e = {1.0, 0.0};
            b.sa(i)->v(1) = {i == 1 ? 1.0 : -1.0, 0.0};
            *b.old_sa(i) = *b.sa(i);
            *b.prev_sa(i) = *b.sa(i);
          }
          b.t = b.old_t = b.prev_t = {0.0, 0.0};
          st = {p.max_step_size, 0, 0, true};
        }
      }
      count = scope.count();
    }
    EXPECT_EQ(count, 0u) << "type " << type;
    EXPECT_GT(accepted, 10u) << "type " << type;
  }
}

// The lock-step follower makes its working points once per call: a call of
// ten times the steps allocates as much as a short one.
TEST_F(PathSteps, LockStepFollowerAllocatesOnlyAtItsSetUp) {
  for (natural type : {0, 3, 6}) {
    std::size_t counts[2] = {0, 0};
    natural steps[2] = {0, 0};
    for (int run = 0; run < 2; ++run) {
      pred_pars p = test_pred_pars(type);
      p.max_step_size = run == 0 ? 0.1 : 0.01;
      standard_continuation_data::solu_info_array s(1, 2);
      for (integer i = 1; i <= 2; ++i) {
        s(i) = standard_continuation_data::deep_create(standard_complex_solutions::solution(n));
        for (complex_number& e : s(i).solution->v) e = {1.0, 0.0};
        s(i).solution->v(1) = {i == 1 ? 1.0 : -1.0, 0.0};
      }
      counting_scope scope;
      multiple_path_follower::follow(h, s, target, 1.0E-10, 1.0E-4, false, p, test_corr_pars());
      counts[run] = scope.count();
      steps[run] = s(1).step_count;
    }
    EXPECT_GT(steps[1], steps[0] + 20) << "type " << type;
    EXPECT_EQ(counts[1], counts[0]) << "type " << type;
  }
}

}  // namespace
