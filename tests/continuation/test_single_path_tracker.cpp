// Tracking one solution from t = 0 to 1 on its own: the start at 0, the
// path length in the imaginary part of t, the counters of both stages, the
// diagnostics, the two forms, and the crash flag.
#include <gtest/gtest.h>

#include <random>

#include "../common/allocation_counting.hpp"
#include "continuation/continuation_parameters.hpp"
#include "continuation/single_path_end_game.hpp"
#include "continuation/single_path_follower.hpp"
#include "continuation/single_path_tracker.hpp"
#include "continuation/standard_homotopy.hpp"
#include "continuation_test_helpers.hpp"
#include "test_homotopies.hpp"

namespace test_single_path_tracker {

using namespace quellix;
using namespace quellix_test;
namespace spt = single_path_tracker;
using standard_complex_solutions::link_to_solution;
using standard_complex_solutions::solution;

const std::uint64_t seed = 2113;

link_to_solution start_solution(const cvector& x, const complex_number& t) {
  auto s = std::make_shared<solution>(x.last());
  s->v = x;
  s->t = t;
  s->m = 1;
  return s;
}

class SinglePathTracker : public ::testing::Test {
 protected:
  void SetUp() override {
    continuation_parameters::initialise();
    process_io::initialise();
    std::mt19937_64 rng(seed);
    // Target: random quadrics; start: x_i^2 = 1, whose solutions are the
    // points of +-1 coordinates.
    standard_homotopy::create(random_quadrics(rng, n), squares_minus_one(n), 2,
                              random_complex(rng));
  }
  void TearDown() override {
    continuation_parameters::initialise();
    process_io::initialise();
    standard_homotopy::clear();
  }
  static cvector ones() {
    cvector x(1, n);
    for (complex_number& c : x) c = {1.0, 0.0};
    return x;
  }
  static constexpr integer n = 2;
};

TEST_F(SinglePathTracker, ReachesTheTargetWithTheLengthInTheImaginaryPartOfT) {
  SCOPED_TRACE(testing::Message() << "seed " << seed);
  link_to_solution s = start_solution(ones(), {0.0, 0.0});
  const spt::tracked_path r = spt::silent_path_tracker(s);
  ASSERT_FALSE(r.crashed);
  EXPECT_EQ(r.s, s);  // the same record, updated in place
  EXPECT_EQ(s->t.re, 1.0);
  EXPECT_EQ(s->t.im, r.length_of_path);
  EXPECT_GT(r.length_of_path, 0.0);
  // The end point solves the target system.
  cvector y(1, n);
  standard_homotopy::eval(y, s->v, {1.0, 0.0});
  for (const complex_number& c : y) EXPECT_LT(magnitude(c), 1.0E-8);
  EXPECT_LT(s->res, 1.0E-8);
  EXPECT_GT(s->rco, 0.0);
  EXPECT_GT(r.steps, 0);
  EXPECT_GE(r.iterations, r.steps - r.failures);
  EXPECT_GE(r.systems, r.iterations);
}

TEST_F(SinglePathTracker, AStartTOtherThanZeroIsTrackedFromZero) {
  link_to_solution from_zero = start_solution(ones(), {0.0, 0.0});
  link_to_solution from_elsewhere = start_solution(ones(), {0.7, -0.3});
  const spt::tracked_path a = spt::silent_path_tracker(from_zero);
  const spt::tracked_path b = spt::silent_path_tracker(from_elsewhere);
  ASSERT_FALSE(a.crashed);
  ASSERT_FALSE(b.crashed);
  EXPECT_TRUE(same_bits(from_zero->t, from_elsewhere->t));
  for (integer i = 1; i <= n; ++i) EXPECT_TRUE(same_bits(from_zero->v(i), from_elsewhere->v(i)));
  EXPECT_EQ(a.steps, b.steps);
  EXPECT_EQ(a.iterations, b.iterations);
}

TEST_F(SinglePathTracker, CountersAndDiagnosticsAreThoseOfBothStagesTogether) {
  // The same path by the two stages one after the other.
  standard_continuation_data::solu_info si =
      standard_continuation_data::deep_create(*start_solution(ones(), {0.0, 0.0}));
  const standard_homotopy::functions h{};
  const complex_number one{1.0, 0.0};
  single_path_follower::follow(h, si, one, 1.0E-12, false,
                               continuation_parameters::create_for_path_pred(),
                               continuation_parameters::create_for_path_corr());
  const natural path_steps = si.step_count;
  standard_floating_vectors::link_to_vector v;
  double errv = 0.0;
  single_path_end_game::end_game(h, si, one, 1.0E-12, false, 0, v, errv,
                                 continuation_parameters::create_end_game_pred(),
                                 continuation_parameters::create_end_game_corr());
  ASSERT_GT(si.step_count, path_steps);  // the end game took steps too

  link_to_solution s = start_solution(ones(), {0.0, 0.0});
  const spt::tracked_path r = spt::silent_path_tracker(s);
  EXPECT_EQ(r.steps, si.step_count);
  EXPECT_EQ(r.failures, si.failure_count);
  EXPECT_EQ(r.iterations, si.iteration_count);
  EXPECT_EQ(r.systems, si.system_count);
  EXPECT_EQ(r.length_of_path, si.path_length);
  EXPECT_EQ(s->err, si.abs_correction);
  EXPECT_EQ(s->rco, si.rcond);
  EXPECT_EQ(s->res, si.abs_residual);
  EXPECT_TRUE(same_bits(s->v(1), si.solution->v(1)));
  EXPECT_EQ(s->t.re, si.solution->t.re);
}

TEST_F(SinglePathTracker, ReportingFormComputesTheSameAndWritesByTheOutputCode) {
  link_to_solution quiet = start_solution(ones(), {0.0, 0.0});
  const spt::tracked_path a = spt::silent_path_tracker(quiet);

  text_files::file_type f;
  text_files::create_string(f);
  link_to_solution traced = start_solution(ones(), {0.0, 0.0});
  const spt::tracked_path b = spt::reporting_path_tracker(f, traced);
  EXPECT_EQ(f.text(), "");  // the output code is nil
  EXPECT_TRUE(same_bits(quiet->t, traced->t));
  EXPECT_EQ(a.steps, b.steps);

  process_io::set_output_code(process_io::output_code::s);
  text_files::file_type g;
  text_files::create_string(g);
  link_to_solution again = start_solution(ones(), {0.0, 0.0});
  const spt::tracked_path c = spt::reporting_path_tracker(g, again);
  EXPECT_TRUE(same_bits(quiet->t, again->t));
  // Each stage writes its start, every corrected point and its final point.
  std::size_t written = 0;
  for (auto k = g.text().find("the solution for t :"); k != std::string::npos;
       k = g.text().find("the solution for t :", k + 1))
    ++written;
  EXPECT_EQ(written, static_cast<std::size_t>(c.steps) + 4u);

  // Without a file the trace goes to the current output.
  text_files::file_type out;
  text_files::create_string(out);
  {
    text_files::redirect_output to(out);
    link_to_solution last = start_solution(ones(), {0.0, 0.0});
    spt::reporting_path_tracker(last);
  }
  EXPECT_EQ(out.text(), g.text());
}

TEST_F(SinglePathTracker, AnExceptionSetsCrashedAndLeavesTWhereTheTrackerStopped) {
  const raising_line h{0.5};  // raises along the path, not only in the end game
  link_to_solution s = start_solution(vector_of({{1.0, 0.0}}), {0.3, 0.0});
  path_workspace::workspace w(1);
  const spt::tracked_path r = spt::track(h, path_reports::silent{}, w, s);
  EXPECT_TRUE(r.crashed);
  EXPECT_EQ(r.s, s);
  EXPECT_GT(s->t.re, 0.5);  // the point whose evaluation raised
  EXPECT_EQ(s->t.im, 0.0);  // no length written into t
  EXPECT_EQ(s->err, 0.0);   // nor the diagnostics
  EXPECT_GT(r.steps, 0);

  // Without a homotopy, or without a solution, the bound forms crash too.
  standard_homotopy::clear();
  link_to_solution t = start_solution(ones(), {0.5, 0.0});
  EXPECT_TRUE(spt::silent_path_tracker(t).crashed);
  // Started from 0, stopped at the first correction after one step.
  EXPECT_EQ(t->t.re, continuation_parameters::current().max_path_step_size);
  EXPECT_TRUE(spt::silent_path_tracker(nullptr).crashed);
  text_files::file_type f;
  text_files::create_string(f);
  EXPECT_TRUE(spt::reporting_path_tracker(f, nullptr).crashed);
}

TEST_F(SinglePathTracker, ASolutionOfAnotherDimensionCrashes) {
  link_to_solution s = start_solution(vector_of({{1.0, 0.0}, {1.0, 0.0}, {1.0, 0.0}}), {});
  EXPECT_TRUE(spt::silent_path_tracker(s).crashed);
  path_workspace::workspace w(n);
  const standard_homotopy::functions h{};
  EXPECT_TRUE(spt::track(h, path_reports::silent{}, w, s).crashed);  // workspace of n
}

TEST_F(SinglePathTracker, AWholeTrackingAllocatesNothingWithTheCallersWorkspace) {
  const standard_homotopy::functions h{};
  path_workspace::workspace w(n);
  link_to_solution s = start_solution(ones(), {0.0, 0.0});
  std::size_t count = 0;
  spt::tracked_path r;
  {
    counting_scope scope;
    r = spt::track(h, path_reports::silent{}, w, s);
    count = scope.count();
  }
  ASSERT_FALSE(r.crashed);
  EXPECT_GT(r.steps, 10);
  EXPECT_EQ(count, 0u);
}

}  // namespace test_single_path_tracker
