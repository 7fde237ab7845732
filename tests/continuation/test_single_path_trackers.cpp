// Following one path to the end-game distance, and the end game of one
// path: steps taken, the final correction, early stops, the two forms, the
// exceptions, no allocation per step, and the condition estimates that the
// end game of order 0 puts off to the one the path keeps (its records those
// of estimates at once, bit for bit).
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <random>
#include <stdexcept>
#include <vector>

#include "../common/allocation_counting.hpp"
#include "continuation/continuation_parameters.hpp"
#include "continuation/single_path_end_game.hpp"
#include "continuation/single_path_follower.hpp"
#include "continuation/standard_homotopy.hpp"
#include "continuation_test_helpers.hpp"
#include "linear_algebra/standard_complex_linear_solvers.hpp"
#include "test_homotopies.hpp"

namespace test_single_path_trackers {

using namespace quellix;
using namespace quellix_test;
using standard_continuation_data::corr_pars;
using standard_continuation_data::pred_pars;
using standard_continuation_data::solu_info;

// Serves both as the target value of t and as a start coordinate, since x = 1 solves x^2 - 1 = 0.
const complex_number one{1.0, 0.0};

// Builds a record at a real t, with the listed coordinates stored from index 1 and the dimension
// taken from the length of the list.
solu_info path_record(double t, std::initializer_list<complex_number> x) {
  standard_complex_solutions::solution s(static_cast<integer>(x.size()));
  s.t = {t, 0.0};
  integer i = 1;
  for (const complex_number& c : x) s.v(i++) = c;
  return standard_continuation_data::deep_create(s);
}

// The continuation parameters, the output code and the standard homotopy are all shared between
// tests, so both ends of a test reset the first two, and TearDown also clears the homotopy that
// some tests create.
class PathTrackers : public ::testing::Test {
 protected:
  void SetUp() override {
    continuation_parameters::initialise();
    process_io::initialise();
  }
  void TearDown() override {
    continuation_parameters::initialise();
    process_io::initialise();
    standard_homotopy::clear();
  }
  // Member initialisers run when the fixture is constructed, which is before SetUp, so these
  // values are made from the parameters as the previous TearDown left them. They are const: a test
  // that needs other settings changes a copy.
  const pred_pars path_p = continuation_parameters::create_for_path_pred();
  const corr_pars path_c = continuation_parameters::create_for_path_corr();
};

// The search resumes one character after each match, so overlapping occurrences count too: "aa" is
// found twice in "aaa".
std::size_t count_of(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (auto k = text.find(what); k != std::string::npos; k = text.find(what, k + 1)) ++n;
  return n;
}

// The path of line_homotopy is x = 1 + 2t, so at t = 0.95 the exact point is 2.9 and the start at
// 2.8 is off by 0.1. The distance to the target, 0.05, already lies within the end-game distance,
// so the loop takes no step and t must stay as it was.
TEST_F(PathTrackers, StartWithinTheDistanceTakesOnlyTheFinalCorrection) {
  counted<line_homotopy> h;
  solu_info s = path_record(0.95, {{2.8, 0.0}});
  single_path_follower::follow(h, s, one, 1.0E-12, false, path_p, path_c);
  EXPECT_EQ(s.step_count, 0);
  // A correction evaluates the homotopy once on entry and once after each iteration. So c
  // corrections with k iterations in all make c + k evaluations, here 1 + 1 = 2. Other tests use
  // this sum to tell whether a final correction took place.
  EXPECT_EQ(h.evals, 1 + static_cast<int>(s.iteration_count));  // one correction
  EXPECT_EQ(s.iteration_count, 1);
  EXPECT_NEAR(s.solution->v(1).re, 2.9, 1.0E-15);
  EXPECT_EQ(s.solution->t.re, 0.95);

  process_io::set_output_code(process_io::output_code::s);
  text_files::file_type f;
  text_files::create_string(f);
  solu_info r = path_record(0.95, {{2.8, 0.0}});
  single_path_follower::follow(f, h, r, one, 1.0E-12, false, path_p, path_c);
  // One for the start and one for the point after the final correction; a step of the loop would
  // have added more.
  EXPECT_EQ(count_of(f.text(), "the solution for t :"), 2u);
}

TEST_F(PathTrackers, StraightLineAcceptsEveryStep) {
  counted<line_homotopy> h;
  solu_info s = path_record(0.0, {{1.0, 0.0}});
  single_path_follower::follow(h, s, one, 1.0E-12, false, path_p, path_c);
  EXPECT_EQ(s.failure_count, 0);
  EXPECT_GE(s.step_count, 9);
  // The follower stops once it is within the end-game distance of the target and leaves the rest
  // to the end game, so t is not expected to be 1 here.
  EXPECT_LE(1.0 - s.solution->t.re, path_p.end_game_distance);
  EXPECT_NEAR(s.solution->v(1).re, 1.0 + 2.0 * s.solution->t.re, 1.0E-12);
  // The loop's corrections and the final one.
  EXPECT_EQ(h.evals, static_cast<int>(s.step_count + 1 + s.iteration_count));
}

TEST_F(PathTrackers, StepsGrowByTheExpansionFactorUpToTheMaximum) {
  // Start far below the target so the steps have room to grow.
  pred_pars p = path_p;
  // With the target at t = 10, steps of 0.2 give a path of about fifty steps. The small end-game
  // distance keeps the loop going almost to the target.
  p.max_step_size = 0.2;
  p.end_game_distance = 0.01;
  line_homotopy h;
  // Code p makes the predictor write its step line and keeps the solutions and corrector quiet, so
  // the lines in the file can be counted against step_count.
  process_io::set_output_code(process_io::output_code::p);
  text_files::file_type f;
  text_files::create_string(f);
  solu_info s = path_record(0.0, {{1.0, 0.0}});
  single_path_follower::follow(f, h, s, complex_number{10.0, 0.0}, 1.0E-12, false, p, path_c);
  // The steps written: 0.2 (the maximum) from the start, so never larger.
  EXPECT_EQ(count_of(f.text(), "step :    2.00000000000000E-01"), s.step_count);
  EXPECT_EQ(s.failure_count, 0);
}

// The two roots meet on the way to the target, so corrections fail near that point and the
// follower gives up before the end-game distance. The evaluation count proves the early stop: a
// final correction would add one more, as it does in StraightLineAcceptsEveryStep.
TEST_F(PathTrackers, SingularPathShrinksToTheMinimumStepAndStopsEarly) {
  counted<meeting_roots> h;
  solu_info s = path_record(0.0, {{std::sqrt(0.5), 0.0}});
  single_path_follower::follow(h, s, one, 1.0E-12, false, path_p, path_c);
  EXPECT_GT(s.failure_count, 0);
  EXPECT_LT(s.solution->t.re, 0.9);
  // Every correction was one of the loop: no final correction.
  EXPECT_EQ(h.evals, static_cast<int>(s.step_count + s.iteration_count));
}

// Runs both forms from equal records for each predictor type from 0 to 6 and compares the results
// bit for bit, because tracing may read the numbers but must not change the arithmetic.
TEST_F(PathTrackers, SilentAndReportingFormsComputeTheSame) {
  std::mt19937_64 rng(99);
  SCOPED_TRACE("seed 99");
  // The start system has the solution (1, 1), which is where both records begin. The seed is fixed
  // and named in the trace, so a failure can be repeated.
  standard_homotopy::create(random_quadrics(rng, 2), squares_minus_one(2), 2, random_complex(rng));
  standard_homotopy::functions h;
  for (natural type = 0; type <= 6; ++type) {
    pred_pars p = path_p;
    p.predictor_type = type;
    solu_info a = path_record(0.0, {one, one});
    solu_info b = path_record(0.0, {one, one});
    single_path_follower::follow(h, a, one, 1.0E-12, false, p, path_c);
    process_io::set_output_code(process_io::output_code::spc);
    text_files::file_type f;
    text_files::create_string(f);
    single_path_follower::follow(f, h, b, one, 1.0E-12, false, p, path_c);
    // Back to nil before the next round, so that each silent run starts under the same output code
    // as the first.
    process_io::set_output_code(process_io::output_code::nil);
    EXPECT_FALSE(f.text().empty());
    for (integer i = 1; i <= 2; ++i) EXPECT_TRUE(same_bits(a.solution->v(i), b.solution->v(i)));
    EXPECT_TRUE(same_bits(a.solution->t, b.solution->t));
    EXPECT_EQ(a.step_count, b.step_count) << "type " << type;
    EXPECT_EQ(a.iteration_count, b.iteration_count);
    EXPECT_EQ(a.abs_residual, b.abs_residual);
  }
}

TEST_F(PathTrackers, ComplexStepsLeaveTheRealLineAfterAFailure) {
  // Predictor type 1 may choose complex steps once a step has failed. That is why both a failure
  // and a nonzero imaginary part of t are expected, on the same homotopy that stops the default
  // predictor early.
  pred_pars p = path_p;
  p.predictor_type = 1;
  process_io::set_output_code(process_io::output_code::p);
  text_files::file_type f;
  text_files::create_string(f);
  meeting_roots h;
  solu_info s = path_record(0.0, {{std::sqrt(0.5), 0.0}});
  single_path_follower::follow(f, h, s, one, 1.0E-12, false, p, path_c);
  // Beside the meeting point the path goes on through complex t.
  EXPECT_NE(s.solution->t.im, 0.0);
  EXPECT_GT(s.failure_count, 0);
}

TEST_F(PathTrackers, AWholePathAllocatesNothingOnceItsWorkspaceIsMade) {
  std::mt19937_64 rng(5);
  standard_homotopy::create(random_quadrics(rng, 3), squares_minus_one(3), 2, random_complex(rng));
  standard_homotopy::functions h;
  const pred_pars ep = continuation_parameters::create_end_game_pred();
  const corr_pars ec = continuation_parameters::create_end_game_corr();
  for (natural type : {0, 3, 6}) {
    pred_pars p = path_p;
    p.predictor_type = type;
    solu_info s = path_record(0.0, {one, one, one});
    // Made before the counting scope opens, so its own allocations are left out. Both stages then
    // share this one workspace, and any allocation inside a step would show in the count.
    path_workspace::workspace w(3);
    // The null link is enough here: with order 0 the end game estimates no direction and needs no
    // vector.
    standard_floating_vectors::link_to_vector v;
    double errv = 0.0;
    std::size_t count = 0;
    {
      // The scope closes before the expectations, so whatever gtest allocates for its messages is
      // not counted.
      counting_scope scope;
      single_path_follower::follow(h, path_reports::silent{}, w, s, one, 1.0E-12, false, p, path_c);
      single_path_end_game::end_game(h, path_reports::silent{}, w, s, one, 1.0E-12, false, 0, v,
                                     errv, ep, ec);
      count = scope.count();
    }
    EXPECT_EQ(count, 0u) << "type " << type;
    EXPECT_GT(s.step_count, 5u);  // the path was tracked
  }
}

// The start lies on the path, 1 + 2 * 0.9 = 2.8, and the end game must bring it to t = 1 exactly
// and x = 3. The values 5, 0.25 and 7.0 are marks that no computation on this path would yield by
// chance, so they show whether order 0 touched the multiplicity, the direction or its error.
TEST_F(PathTrackers, EndGameOfOrderZeroLeavesDirectionAndMultiplicity) {
  const pred_pars ep = continuation_parameters::create_end_game_pred();
  const corr_pars ec = continuation_parameters::create_end_game_corr();
  line_homotopy h;
  solu_info s = path_record(0.9, {{2.8, 0.0}});
  s.solution->m = 5;
  auto v = std::make_shared<standard_floating_vectors::vector>(1, 1);
  (*v)(1) = 0.25;
  // A second link to the same vector. Comparing the links shows that v was not replaced, and
  // comparing the entry shows that its content was not overwritten.
  const auto kept = v;
  double errv = 7.0;
  single_path_end_game::end_game(h, s, one, 1.0E-12, false, 0, v, errv, ep, ec);
  EXPECT_EQ(v, kept);
  EXPECT_EQ((*v)(1), 0.25);
  EXPECT_EQ(errv, 7.0);
  EXPECT_EQ(s.solution->m, 5);
  EXPECT_EQ(s.solution->t.re, 1.0);
  EXPECT_NEAR(s.solution->v(1).re, 3.0, 1.0E-14);
  // A 1 by 1 Jacobian has condition number 1, so its reciprocal estimate is exactly 1.
  EXPECT_EQ(s.rcond, 1.0);  // recorded by the end-game corrector
  standard_floating_vectors::link_to_vector none;
  EXPECT_THROW(single_path_end_game::end_game(h, s, one, 1.0E-12, false, 1, none, errv, ep, ec),
               constraint_error);  // a direction estimate needs the vector
}

TEST_F(PathTrackers, EndGameAtTheTargetTakesOnlyTheFinalCorrection) {
  const pred_pars ep = continuation_parameters::create_end_game_pred();
  const corr_pars ec = continuation_parameters::create_end_game_corr();
  counted<line_homotopy> h;
  // The gap of 1.0E-13 is below the tolerance of 1.0E-12, so the target counts as reached and no
  // step is taken. The coordinate 2.9 is still about 0.1 away from the path, which forces at least
  // one iteration of the final correction.
  solu_info s = path_record(1.0 - 1.0E-13, {{2.9, 0.0}});
  standard_floating_vectors::link_to_vector v;
  double errv = 0.0;
  single_path_end_game::end_game(h, s, one, 1.0E-12, false, 0, v, errv, ep, ec);
  EXPECT_EQ(s.step_count, 0);
  EXPECT_EQ(h.evals, 1 + static_cast<int>(s.iteration_count));
  EXPECT_GE(s.iteration_count, 1);
}

// In the end game t still arrives at 1 although corrections raise, because the exceptions are
// swallowed there. The path stage lets the same exception through to its caller.
TEST_F(PathTrackers, EndGameCatchesTheCorrectorsExceptionsThePathStageDoesNot) {
  const pred_pars ep = continuation_parameters::create_end_game_pred();
  const corr_pars ec = continuation_parameters::create_end_game_corr();
  raising_line h;
  solu_info s = path_record(0.9, {{2.8, 0.0}});
  standard_floating_vectors::link_to_vector v;
  double errv = 0.0;
  EXPECT_NO_THROW(single_path_end_game::end_game(h, s, one, 1.0E-12, false, 0, v, errv, ep, ec));
  EXPECT_EQ(s.solution->t.re, 1.0);
  pred_pars p = path_p;
  // The shorter end-game distance leads the follower close enough to the target to meet the point
  // where the homotopy raises.
  p.end_game_distance = 0.01;
  solu_info r = path_record(0.0, {{1.0, 0.0}});
  EXPECT_THROW(single_path_follower::follow(h, r, one, 1.0E-12, false, p, path_c),
               std::runtime_error);
}

// The end games of order 0 with their estimates put off.

bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The end game of order 0 with every correction estimating at once.
template <class H>
void reference_end_game(H& h, path_workspace::workspace& w, solu_info& s, const pred_pars& p,
                        const corr_pars& c) {
  // Runs the same track_stage loop as the code under test and exchanges just the correction, so a
  // difference in the records can come only from when the condition is estimated.
  const path_reports::silent quiet;
  single_path_follower::track_stage(
      h, quiet, w, s, one, 1.0E-12, p, c, [&](solu_info& r, const corr_pars& cc) {
        // Exceptions are dropped as in the end game itself. A correction that raises must not end
        // the stage, and the record goes on with what it held before.
        try {
          standard_correctors::correct(h, quiet, w, r, cc, false,
                                       standard_correctors::stage::end_game);
        } catch (...) {
        }
      });
}

// Compares bytes through the same_bits for doubles, so 0.0 and -0.0 count as different while two
// NaNs with the same bits count as equal. It takes single doubles, hence the separate checks of re
// and im.
void expect_same_records(const solu_info& a, const solu_info& b) {
  EXPECT_TRUE(same_bits(a.rcond, b.rcond)) << a.rcond << " " << b.rcond;
  EXPECT_TRUE(same_bits(a.abs_correction, b.abs_correction));
  EXPECT_TRUE(same_bits(a.abs_residual, b.abs_residual));
  EXPECT_TRUE(same_bits(a.path_length, b.path_length));
  EXPECT_EQ(a.step_count, b.step_count);
  EXPECT_EQ(a.failure_count, b.failure_count);
  EXPECT_EQ(a.iteration_count, b.iteration_count);
  EXPECT_TRUE(same_bits(a.solution->t.re, b.solution->t.re));
  for (integer i = 1; i <= a.solution->n; ++i) {
    EXPECT_TRUE(same_bits(a.solution->v(i).re, b.solution->v(i).re)) << i;
    EXPECT_TRUE(same_bits(a.solution->v(i).im, b.solution->v(i).im)) << i;
  }
}

// Paths from the squares minus one to random quadrics, tracked to the
// end-game distance and then through both end games from the same point.
TEST(DeferredEndGameEstimates, WholePathsGiveTheRecordsOfEstimatesAtOnce) {
  // This suite has no fixture, so the test resets the shared parameters itself: here, before the
  // parameter sets are created from them, and again at the end for the tests that follow.
  continuation_parameters::initialise();
  process_io::initialise();
  const pred_pars path_p = continuation_parameters::create_for_path_pred();
  const corr_pars path_c = continuation_parameters::create_for_path_corr();
  const pred_pars ep = continuation_parameters::create_end_game_pred();
  const corr_pars ec = continuation_parameters::create_end_game_corr();
  std::mt19937_64 rng(2026);
  natural paths = 0;
  for (int system = 0; system < 4; ++system) {
    const integer n = 3;
    poly_sys target = random_quadrics(rng, n);
    standard_homotopy::create(target, squares_minus_one(n), 2, random_complex(rng));
    standard_homotopy::functions h;
    // Both starts, (1, 1, 1) and (-1, 1, 1), solve x_i^2 = 1. With four systems that makes the
    // eight paths checked after the loops.
    for (const double sign : {1.0, -1.0}) {
      solu_info s =
          standard_continuation_data::deep_create(standard_complex_solutions::solution(n));
      s.solution->t = {0.0, 0.0};
      for (complex_number& e : s.solution->v) e = one;
      s.solution->v(1) = {sign, 0.0};
      // One workspace for each way of estimating, so no run can see factors kept by another. The 0
      // gives w_none no slots, which makes its corrections estimate at once.
      path_workspace::workspace w(n), w_ref(n), w_none(n, 0);
      single_path_follower::follow(h, path_reports::silent{}, w, s, one, 1.0E-12, false, path_p,
                                   path_c);
      // Copying a record copies just the link to its solution. Without the two new solutions
      // below, all three end games would move the same point, and the later ones would start at
      // the target.
      solu_info r = s, u = s;
      r.solution = std::make_shared<standard_complex_solutions::solution>(*s.solution);
      u.solution = std::make_shared<standard_complex_solutions::solution>(*s.solution);
      standard_floating_vectors::link_to_vector v;
      double errv = 0.0;
      single_path_end_game::end_game(h, path_reports::silent{}, w, s, one, 1.0E-12, false, 0, v,
                                     errv, ep, ec);
      // Without slots for the factors, as the workspace of a large system.
      single_path_end_game::end_game(h, path_reports::silent{}, w_none, u, one, 1.0E-12, false, 0,
                                     v, errv, ep, ec);
      reference_end_game(h, w_ref, r, ep, ec);
      SCOPED_TRACE(testing::Message() << "system " << system << ", sign " << sign);
      expect_same_records(s, r);
      expect_same_records(u, r);
      EXPECT_GT(s.step_count, 0u);
      ++paths;
    }
    standard_homotopy::clear();
  }
  EXPECT_EQ(paths, 8u);
  continuation_parameters::initialise();
}

// Factors of 3 by 3 whose estimate comes out (a random upper triangle) or
// raises (an entry of U that is not finite).
standard_complex_matrices::matrix factors(std::mt19937_64& rng, bool raises) {
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  standard_complex_matrices::matrix a(1, 3, 1, 3);
  for (integer i = 1; i <= 3; ++i)
    for (integer j = 1; j <= 3; ++j) a(i, j) = {u(rng), u(rng)};
  // The shift puts the real part of each diagonal entry at about 1 or more, so no pivot is near
  // zero and the estimate of a plain matrix comes out.
  for (integer i = 1; i <= 3; ++i) a(i, i) = a(i, i) + complex_number{2.0, 0.0};
  // Entry (1, 3) lies above the diagonal and so belongs to U. The pivots stay finite and nonzero,
  // and it is the estimate that fails.
  if (raises) a(1, 3) = {std::numeric_limits<double>::infinity(), 0.0};
  return a;
}

// Sequences of corrections (an estimate that comes out, one that raises, a
// zero pivot), longer than the slots, against the estimates at once; with
// the four slots of a small Jacobian, one, and none (a large Jacobian's,
// whose corrections estimate at once).
TEST(DeferredEndGameEstimates, KeptFactorsGiveTheRcondOfEstimatesAtOnce) {
  enum event { fine, raising, zero_pivot };
  // The rule under test is that the last estimate that came out wins, and a zero pivot counts as
  // an estimate of 0. Thus fine, raising keeps the rcond of fine, and fine, zero_pivot, raising
  // ends at 0. Four fine and then five raising need a value from before the last four corrections,
  // so keeping just the newest four factors would not be enough.
  const std::vector<std::vector<event>> sequences = {
      {},
      {fine},
      {raising},
      {fine, raising},
      {raising, raising, raising},
      {fine, zero_pivot},
      {fine, zero_pivot, raising},
      {fine, fine, fine, fine, fine, fine},
      {fine, fine, fine, fine, raising, raising, raising, raising, raising},
      {fine, raising, raising, raising, raising, fine, raising},
      {zero_pivot, fine, fine, fine, fine, fine, raising, zero_pivot, raising}};
  std::mt19937_64 rng(7);
  for (const int slots : {4, 1, 0})
    for (std::size_t q = 0; q < sequences.size(); ++q) {
      SCOPED_TRACE(testing::Message() << slots << " slots");
      path_workspace::workspace w(3, slots);
      // The identity permutation: the random matrices are taken as finished factors, with no row
      // exchanges to undo.
      for (integer i = 1; i <= 3; ++i) w.pivots(i) = i;
      solu_info s =
          standard_continuation_data::deep_create(standard_complex_solutions::solution(3));
      // A starting value that must survive when no estimate comes out, as in the empty sequence
      // and in the one with three raising corrections.
      s.rcond = 0.25;
      // Follows what rcond would be if each correction estimated immediately; the deferred result
      // is held against it at the end.
      double at_once = s.rcond;
      single_path_end_game::detail::deferred_estimates later(w);
      for (const event e : sequences[q]) {
        if (e == zero_pivot) {
          later.singular(s);
          at_once = 0.0;
          continue;
        }
        w.jacobian = factors(rng, e == raising);
        const double anorm = standard_complex_linear_solvers::norm1(w.jacobian);
        bool raised = false;
        // estco writes into a separate variable, so a value left behind by a call that raises
        // cannot reach at_once.
        double r = at_once;
        standard_complex_vectors::vector work(1, 3);
        try {
          standard_complex_linear_solvers::estco(w.jacobian, 3, w.pivots, anorm, r, work);
        } catch (const constraint_error&) {
          raised = true;
        }
        // Checks the test's own matrices: if a raising one gave an estimate, or a fine one failed,
        // the sequence would no longer test what it lists.
        EXPECT_EQ(raised, e == raising) << "sequence " << q;
        if (!raised) at_once = r;
        // The next round overwrites w.jacobian, so whatever the later estimate needs has to be
        // kept or used up within this call.
        later.factored<path_numbers::precision<complex_number>>(w, 3, anorm, s);
      }
      // Until settle has run, estimates may still be pending, so s.rcond is compared only after
      // it.
      later.settle(s);
      EXPECT_TRUE(same_bits(s.rcond, at_once))
          << "sequence " << q << ": " << s.rcond << " against " << at_once;
    }
  // No more slots than the workspace holds, and no fewer than none.
  EXPECT_THROW(path_workspace::workspace(3, path_workspace::workspace::kept_factors::most + 1),
               constraint_error);
  EXPECT_THROW(path_workspace::workspace(3, -1), constraint_error);
}

}  // namespace test_single_path_trackers
