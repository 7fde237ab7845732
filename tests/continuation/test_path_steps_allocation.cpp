// Predictor-corrector steps with step control, of every predictor type and
// in lock step, allocate nothing once their workspaces are made.
#include <gtest/gtest.h>

#include <random>

#include "../common/allocation_counting.hpp"
#include "../common/threads_setting.hpp"
#include "continuation/multiple_path_follower.hpp"
#include "continuation/multprec_correctors.hpp"
#include "continuation/path_reports.hpp"
#include "continuation/single_path_end_game.hpp"
#include "continuation/standard_correctors.hpp"
#include "continuation/standard_homotopy.hpp"
#include "continuation/standard_path_trackers.hpp"
#include "continuation/standard_predictors.hpp"
#include "continuation_test_helpers.hpp"
#include "numbers/multprec_complex_number_tools.hpp"
#include "polynomials/multprec_complex_jaco_matrices.hpp"
#include "polynomials/multprec_complex_poly_sysfun.hpp"
#include "polynomials/standard_to_multprec_convertors.hpp"

namespace test_path_steps_allocation {

using namespace quellix;
using namespace quellix_test;
namespace spt = standard_path_trackers;
using standard_continuation_data::corr_pars;
using standard_continuation_data::pred_pars;
using standard_continuation_data::solu_info;

// Both random generators start from this fixed number, and the tests that print it with
// SCOPED_TRACE let a failure be repeated.
const std::uint64_t seed = 4242;

// The homotopy lives in the storage of standard_homotopy, and h is a handle without data that
// reaches it. SetUp must therefore run before h is evaluated, and one test at a time can own that
// storage.
class PathSteps : public ::testing::Test {
 protected:
  // The start system is x_i^2 - 1, so points with coordinates 1 or -1 are exact solutions at t =
  // 0. The tests below begin at such points and need no start solver.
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

// Puts a path back at t = 0 in the point (sign, 1, 1), a root of the start system. It writes into
// the storage that s already has, so the counted loops may call it in the middle of a count.
void restart(solu_info& s, const pred_pars& p, path_workspace::workspace& w,
             path_workspace::step_state& st, double sign) {
  s.solution->t = {0.0, 0.0};
  for (complex_number& e : s.solution->v) e = {1.0, 0.0};
  s.solution->v(1) = {sign, 0.0};
  // Has to follow the assignments above: it takes the earlier points of the predictor from the
  // current t and coordinates, and would otherwise keep those of the path just finished.
  spt::linear_single_initialize(s, p, w.points);
  // For types 2 and 5 the step is the ratio of a geometric series, not a length: from t = 0
  // towards 1, a ratio of 0.5 gives 0.5, then 0.75. The last field starts as true, so the first
  // prediction does not follow a failure.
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
    // Declared outside the block so that the count outlives its scope. The expectations come after
    // the block, where allocations of the test framework itself are not counted.
    std::size_t count = 0;
    {
      counting_scope scope;
      // A path may end well before 100 steps. Restarting it inside the loop keeps the steps going
      // and puts the set-up of the points under the count too.
      for (int k = 0; k < 100; ++k) {
        // The order is fixed: the predictor reads st.success and st.step as the last management
        // call left them, the corrector works on the predicted point, and the management then
        // judges that correction.
        standard_predictors::predictor(h, w, s, p, st.success, target, st.step, 1.0E-12, st.trial);
        // Even steps use the path stage and odd ones the end-game stage, which also estimates the
        // condition number, so both ways through the corrector are counted for each predictor
        // type.
        standard_correctors::affine_corrector(
            h, quiet, w, s, c,
            k % 2 == 0 ? standard_correctors::stage::path : standard_correctors::stage::end_game);
        spt::linear_single_management(s, p, c, w.points, st);
        if (st.success) ++accepted;
        // The path is started again both when t has come to the target and when the step has
        // become too small to go on.
        if (spt::at_end(s.solution->t, target, p.end_game_distance, 1.0E-12) ||
            spt::stop(p, s.solution->t, target, st.step))
          restart(s, p, w, st, 1.0);
      }
      count = scope.count();
    }
    EXPECT_EQ(count, 0u) << "type " << type;
    // Without this check a run whose corrections nearly all failed could still pass with a count
    // of zero.
    EXPECT_GT(accepted, 10u) << "type " << type;  // the steps did track
  }
}

// The end-game corrections that put their condition estimates off, in the
// workspace of a small Jacobian (four slots for its factors) and of a large
// one (no slots: each correction estimates at once), allocate nothing.
TEST_F(PathSteps, EndGameCorrectionsWithTheirEstimatesPutOffAllocateNothing) {
  const corr_pars c = test_corr_pars();
  const pred_pars p = test_pred_pars(0);
  const path_reports::silent quiet;
  for (const int slots : {4, 0}) {
    path_workspace::workspace w(n, slots);
    solu_info s = standard_continuation_data::deep_create(standard_complex_solutions::solution(n));
    path_workspace::step_state st;
    restart(s, p, w, st, 1.0);
    // A negative value marks that no estimate has been stored yet. The check for a positive rcond
    // at the end can then succeed only if one was written during the loop.
    s.rcond = -1.0;
    // Made on the workspace before counting starts, and then handed to each correction, so that it
    // carries the postponed estimates from one step to the next.
    single_path_end_game::detail::deferred_estimates later(w);
    std::size_t count = 0;
    {
      counting_scope scope;
      for (int k = 0; k < 40; ++k) {
        standard_predictors::predictor(h, w, s, p, st.success, target, st.step, 1.0E-12, st.trial);
        standard_correctors::correct(h, quiet, w, s, c, false, standard_correctors::stage::end_game,
                                     later);
        spt::linear_single_management(s, p, c, w.points, st);
        if (spt::at_end(s.solution->t, target, p.end_game_distance, 1.0E-12) ||
            spt::stop(p, s.solution->t, target, st.step))
          restart(s, p, w, st, 1.0);
      }
      // Settling stays inside the counted block, because the estimates still put off at the end
      // are computed here and must not allocate either. It also has to come before rcond is
      // checked.
      later.settle(s);
      count = scope.count();
    }
    EXPECT_EQ(count, 0u) << slots << " slots";
    EXPECT_GT(s.rcond, 0.0) << slots << " slots";  // an estimate was taken
  }
}

// Two paths share one t and one step size: both are predicted together, corrected one after the
// other, and accepted or refused as a pair.
TEST_F(PathSteps, LockStepStepsAllocateNothing) {
  const corr_pars c = test_corr_pars();
  const path_reports::silent quiet;
  for (natural type : {0, 1}) {
    const pred_pars p = test_pred_pars(type);
    standard_continuation_data::solu_info_array s(1, 2);
    for (integer i = 1; i <= 2; ++i) {
      s(i) = standard_continuation_data::deep_create(standard_complex_solutions::solution(n));
      for (complex_number& e : s(i).solution->v) e = {1.0, 0.0};
      // The paths start from two different roots, (1, 1, 1) and (-1, 1, 1).
      s(i).solution->v(1) = {i == 1 ? 1.0 : -1.0, 0.0};
    }
    spt::block_points b;
    spt::linear_multiple_initialize(s, p, b);
    // Solutions of full size are made here, ahead of the count, and passed to the predictors on
    // each step.
    standard_complex_solutions::solution_array kept(1, 2);
    for (integer i = 1; i <= 2; ++i)
      kept(i) = std::make_shared<standard_complex_solutions::solution>(n);
    // One workspace is enough for both paths, since their corrections run in turn.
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
        // Each point is copied from the block to s(i), corrected there and copied back. The second
        // path is corrected even if the first has failed, so the work per step stays the same.
        for (integer i = 1; i <= 2; ++i) {
          *s(i).solution = *b.sa(i);
          standard_correctors::affine_corrector(h, quiet, w, s(i), c,
                                                standard_correctors::stage::path);
          *b.sa(i) = *s(i).solution;
          // Testing success first keeps the index of the first path that failed. If both fail,
          // fail stays 1; if none does, it stays 0.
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
          // A restart has to reset the current, old and previous points together, or the next
          // secant would run through a point of the finished path. Assigning through the pointers
          // reuses the solutions, which all have n coordinates.
          for (integer i = 1; i <= 2; ++i) {
            b.sa(i)->t = {0.0, 0.0};
            for (complex_number& e : b.sa(i)->v) e = {1.0, 0.0};
            b.sa(i)->v(1) = {i == 1 ? 1.0 : -1.0, 0.0};
            *b.old_sa(i) = *b.sa(i);
            *b.prev_sa(i) = *b.sa(i);
          }
          // With t equal to the previous t there is no secant direction yet, as at the very start
          // of the paths.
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

// The lock-step follower makes its working points (and, when it corrects
// on several workers, their workspaces and copies) once per call: a call
// of ten times the steps allocates as much as a short one, on one thread
// and on three. A first call makes the pool's threads and the homotopy's
// storage per worker, which stay.
TEST_F(PathSteps, LockStepFollowerAllocatesOnlyAtItsSetUp) {
  for (const char* threads : {"1", "3"}) {
    const threads_setting setting(threads);
    for (natural type : {0, 3, 6}) {
      // Run 0 warms up and its count is not compared. Run 1 is the short call and run 2 the long
      // one, with a tenth of the maximal step size.
      std::size_t counts[3] = {0, 0, 0};
      natural steps[3] = {0, 0, 0};
      for (int run = 0; run < 3; ++run) {
        pred_pars p = test_pred_pars(type);
        p.max_step_size = run < 2 ? 0.1 : 0.01;
        // Each run gets fresh solutions at the start roots, made before the scope opens, so that
        // the count covers the follower alone.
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
      // Shows that the third run really took more steps; if both took the same number, equal
      // counts would prove nothing.
      EXPECT_GT(steps[2], steps[1] + 20) << "type " << type << " on " << threads;
      // The counts are compared with each other and not with zero, because each call makes its own
      // working points. An allocation in each step would make the longer run count more.
      EXPECT_EQ(counts[2], counts[1]) << "type " << type << " on " << threads;
    }
  }
}

// A multiprecision system as a homotopy that does not depend on t, over
// the evaluation forms that write into their storage.
struct storing_system {
  // The inner create differentiates the system and the outer one turns the result into a form for
  // evaluation. Both happen once, here, and not during a correction.
  explicit storing_system(const multprec_complex_poly_systems::poly_sys& p)
      : f(multprec_complex_poly_sysfun::create(p)),
        jf(multprec_complex_jaco_matrices::create(multprec_complex_jaco_matrices::create(p))) {}
  using C = multprec_complex_numbers::complex_number;
  void eval(path_numbers::vector<C>& y, const path_numbers::vector<C>& x, const C&) const {
    multprec_complex_poly_sysfun::eval(y, f, x);
  }
  // The homotopy concept asks for this function, though the system does not depend on t. It leaves
  // the vector as it was.
  void diff_t(path_numbers::vector<C>&, const path_numbers::vector<C>&, const C&) const {}
  void diff_x(path_numbers::matrix<C>& a, const path_numbers::vector<C>& x, const C&) const {
    multprec_complex_jaco_matrices::eval(a, jf, x);
  }
  multprec_complex_poly_sysfun::eval_poly_sys f;
  multprec_complex_jaco_matrices::eval_jaco_mat jf;
};

// The multiprecision corrector at 32 decimal places on quadrics in 3
// unknowns, affine and projective, from points near a root: once a first
// correction has sized the workspace and the measures, a correction of the
// path stage (evaluations, lufac, lusolve, the update, the norms and the
// relative measures) allocates nothing.
TEST(MultprecCorrector, ACorrectionAfterTheFirstAllocatesNothing) {
  SCOPED_TRACE(testing::Message() << "seed " << seed);
  std::mt19937_64 rng(seed);
  constexpr integer n = 3;
  // x_i^2 - 1 plus a small random quadric: a root near (1, 1, 1).
  poly_sys sp = squares_minus_one(n);
  // Scaling the random quadric by 0.01 keeps the system close to x_i^2 - 1, so Newton's method can
  // start near (1, 1, 1).
  poly_sys small = random_quadrics(rng, n);
  for (integer i = 1; i <= n; ++i) {
    standard_complex_polynomials::mul(small(i), complex_number{1e-2, 0.0});
    standard_complex_polynomials::add(sp(i), small(i));
  }
  multprec_complex_poly_systems::poly_sys p = standard_to_multprec_convertors::convert(sp);
  // The coefficients get the same size, 3, as the coordinates of the solution below.
  standard_to_multprec_convertors::set_size(p, 3);
  storing_system h(p);
  multprec_continuation_data::corr_pars c;
  c.rel_correction_tol = c.abs_correction_tol = c.rel_residual_tol = c.abs_residual_tol =
      multprec_floating_numbers::create(1e-60);  // beyond 32 places: every iteration runs
  c.max_iterations = 4;
  for (const bool projective : {false, true}) {
    path_workspace::basic_workspace<multprec_complex_numbers::complex_number> w(n);
    multprec_continuation_data::solu_info s;
    s.solution = std::make_shared<multprec_complex_solutions::solution>(n);
    // For shift 0.01 the coordinates are 1.01, 1.02 and 1.03, each with imaginary part 0.01. They
    // are created from doubles, so their size is set again after each copy.
    const auto restart = [&](double shift) {
      for (integer i = 1; i <= n; ++i) {
        multprec_complex_numbers::copy(
            multprec_complex_number_tools::create(complex_number{1.0 + shift * i, shift}),
            s.solution->v(i));
        multprec_complex_number_tools::set_size(s.solution->v(i), 3);
      }
    };
    // This first correction is outside the count, because it may allocate while the numbers in the
    // workspace and in s grow to their working size.
    restart(0.01);
    multprec_correctors::correct(h, multprec_correctors::silent{}, w, s, c, projective,
                                 multprec_correctors::stage::path);
    // A different shift gives the counted correction a new point to work on; from the converged
    // root it would have little left to do.
    restart(0.02);
    const natural before = s.iteration_count;
    std::size_t count = 0;
    {
      counting_scope scope;
      multprec_correctors::correct(h, multprec_correctors::silent{}, w, s, c, projective,
                                   multprec_correctors::stage::path);
      count = scope.count();
    }
    EXPECT_EQ(count, 0u) << (projective ? "projective" : "affine");
    // The difference from the count taken before shows that at least two iterations ran, so the
    // zero above also covers going from one iteration to the next.
    EXPECT_GE(s.iteration_count - before, 2) << "the correction iterated";
  }
}

}  // namespace test_path_steps_allocation
