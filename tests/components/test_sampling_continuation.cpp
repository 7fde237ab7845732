// The continuation entries of the sampling machine: witness points tracked
// from the machine's slices to new ones, with gamma constants given or
// drawn, silently or with the report, the rerun of clustered paths, and the
// checks made before anything is drawn or tracked.
#include <gtest/gtest.h>

#include <string>

#include "../common/allocation_counting.hpp"
#include "components/moving_slices_homotopy.hpp"
#include "components/sampling_machine.hpp"
#include "continuation/continuation_parameters.hpp"
#include "continuation/path_reports.hpp"
#include "continuation/process_io.hpp"
#include "continuation/single_path_follower.hpp"
#include "continuation/standard_continuation_data.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "vectors/standard_random_vectors.hpp"
#include "witness_set_systems.hpp"

namespace test_sampling_continuation {

using namespace witness_sets_for_tests;
namespace cp = continuation_parameters;
namespace sl = standard_complex_solutions::list_of_solutions;
using standard_complex_solutions::solution;
using standard_complex_solutions::solution_list;

// The machine holds the circle's witness set before the target rows of
// the fixture are built.
struct circle_loaded {
  // A base class is built before the members of the class derived from it. Loading the machine
  // here therefore comes before the member next is initialised, which SetUp could not achieve
  // because it runs after construction.
  circle_loaded() {
    sm::initialise();
    cp::initialise();
    process_io::initialise();
    // The seed is fixed after the resets, so the constants drawn while the targets are built are
    // the same in each run of a test.
    standard_random_numbers::set_seed(2024);
    sm::initialize(embedded_circle(first_slice()));
    sm::default_tune_sampler(2);
  }
};

class SamplingContinuation : public ::testing::Test, private circle_loaded {
 protected:
  void TearDown() override {
    sm::initialise();
    cp::initialise();
    process_io::initialise();
    standard_random_numbers::initialise();
  }
  const target next{slices_of(second_slice())};
  // There is one constant for each of the three unknowns, indexed from 1. All have modulus 1, for
  // example 0.36 + 0.64 = 1 and 0.0784 + 0.9216 = 1.
  const cvector gamma = cvector(1, {{0.6, 0.8}, {-0.28, 0.96}, {0.8, -0.6}});
};

// Every end point is a distinct one of the expected points, at t = 1.
void expect_end_points(const solution_list& sols, const std::vector<cvector>& expected) {
  const auto r = records(sols);
  ASSERT_EQ(r.size(), expected.size());
  std::vector<bool> met(expected.size(), false);
  for (const solution& s : r) {
    EXPECT_LT(std::abs(cx(s.t) - 1.0), 1.0E-10);  // a complex step may end off the real axis
    EXPECT_LT(s.err, 1.0E-10);
    EXPECT_LT(s.res, 1.0E-10);
    // The search stops at the first expected point within 1.0E-10. If k reaches the size of the
    // list, no point matched.
    std::size_t k = 0;
    while (k < expected.size() && distance(s.v, expected[k]) > 1.0E-10) ++k;
    ASSERT_LT(k, expected.size()) << "an end point off the new slice";
    // Marking the points met makes the matching one to one. As both lists have the same length,
    // each expected point is then reached once, in whatever order the paths end.
    EXPECT_FALSE(met[k]);
    met[k] = true;
  }
}

// Equality is exact and covers the coordinates and the numbers err, rco and res. The continuation
// parameter t is not compared. Lists of different length are unequal.
bool same_bits(const solution_list& a, const solution_list& b) {
  const auto ra = records(a), rb = records(b);
  if (ra.size() != rb.size()) return false;
  for (std::size_t i = 0; i < ra.size(); ++i) {
    if (ra[i].err != rb[i].err || ra[i].rco != rb[i].rco || ra[i].res != rb[i].res) return false;
    for (integer j = 1; j <= ra[i].n; ++j)
      if (cx(ra[i].v(j)) != cx(rb[i].v(j))) return false;
  }
  return true;
}

// The search goes on one character behind the last hit, so overlapping occurrences count as well.
// A bar that is looked for together with its line end is still counted once, because the line end
// fixes the place of the match.
std::size_t count_of(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (auto k = text.find(what); k != std::string::npos; k = text.find(what, k + 1)) ++n;
  return n;
}

TEST_F(SamplingContinuation, WitnessPointsMoveOntoTheNewSlices) {
  solution_list given = list_of(circle_points(first_slice()));
  // The list is updated in place: the start points go in and the end points come out of the same
  // list. That is why a fresh list is made for every call below.
  sm::silent_homotopy_continuation(next.ep, next.jf, next.k(), gamma, given);
  expect_end_points(given, circle_points(second_slice()));
  solution_list drawn = list_of(circle_points(first_slice()));
  sm::silent_homotopy_continuation(next.ep, next.jf, next.k(), drawn);
  expect_end_points(drawn, circle_points(second_slice()));
  solution_list reported = list_of(circle_points(first_slice()));
  text_files::file_type f;
  text_files::create_string(f);
  sm::reporting_homotopy_continuation(f, next.ep, next.jf, next.k(), reported);
  expect_end_points(reported, circle_points(second_slice()));
  // One line for each of the two paths, and one line of totals for the whole run.
  EXPECT_EQ(count_of(f.text(), "regular solution =="), 2u);
  EXPECT_EQ(count_of(f.text(), "== #regu : 2 = "), 1u);
  for (solution_list* l : {&given, &drawn, &reported}) standard_complex_solutions::deep_clear(*l);
}

TEST_F(SamplingContinuation, PointsAreTrackedFromTZeroWhateverTheyCarry) {
  solution_list from_zero = list_of(circle_points(first_slice()));
  solution_list from_half = list_of(circle_points(first_slice()));
  // The second list carries a parameter value that would start the homotopy half way and off the
  // real axis. The bitwise comparison shows that this value is not used.
  standard_complex_solutions::set_continuation_parameter(from_half, {0.5, 0.25});
  sm::silent_homotopy_continuation(next.ep, next.jf, next.k(), gamma, from_zero);
  sm::silent_homotopy_continuation(next.ep, next.jf, next.k(), gamma, from_half);
  EXPECT_TRUE(same_bits(from_zero, from_half));
  standard_complex_solutions::deep_clear(from_zero);
  standard_complex_solutions::deep_clear(from_half);
}

// A drawing call tracks with the next n random constants: the same paths as
// the call given those constants, and new constants at the next call.
TEST_F(SamplingContinuation, EveryDrawingCallDrawsNewConstants) {
  standard_random_numbers::set_seed(77);
  // After seed 77 the first three numbers make g1 and the next three g2. The drawing calls further
  // down use the generator in the same order.
  const cvector g1 = standard_random_vectors::random_complex_vector(1, 3);
  const cvector g2 = standard_random_vectors::random_complex_vector(1, 3);
  EXPECT_NE(cx(g1(1)), cx(g2(1)));
  solution_list by_g1 = list_of(circle_points(first_slice()));
  solution_list by_g2 = list_of(circle_points(first_slice()));
  sm::silent_homotopy_continuation(next.ep, next.jf, next.k(), g1, by_g1);
  sm::silent_homotopy_continuation(next.ep, next.jf, next.k(), g2, by_g2);
  // Setting the seed again lets the first drawing call take the constants of g1 and the second
  // those of g2. A call that drew more or fewer than three numbers would spoil the second
  // comparison.
  standard_random_numbers::set_seed(77);
  solution_list first = list_of(circle_points(first_slice()));
  solution_list second = list_of(circle_points(first_slice()));
  sm::silent_homotopy_continuation(next.ep, next.jf, next.k(), first);
  text_files::file_type f;
  text_files::create_string(f);
  sm::reporting_homotopy_continuation(f, next.ep, next.jf, next.k(), second);
  EXPECT_TRUE(same_bits(first, by_g1));
  EXPECT_TRUE(same_bits(second, by_g2));
  // The same constants give the same paths, with the same report.
  text_files::file_type again;
  text_files::create_string(again);
  solution_list third = list_of(circle_points(first_slice()));
  sm::reporting_homotopy_continuation(again, next.ep, next.jf, next.k(), g2, third);
  // The drawing call and the call given the constants must write the same text, so the report does
  // not depend on where the constants came from.
  EXPECT_EQ(again.text(), f.text());
  for (solution_list* l : {&by_g1, &by_g2, &first, &second, &third})
    standard_complex_solutions::deep_clear(*l);
}

TEST_F(SamplingContinuation, AnEmptyListComesBackEmptyWithTheReportOfItsBlockSize) {
  solution_list none;
  sm::silent_homotopy_continuation(next.ep, next.jf, next.k(), gamma, none);
  EXPECT_TRUE(sl::is_null(none));
  // The drawing entry still draws its three constants.
  standard_random_numbers::set_seed(5);
  (void)standard_random_vectors::random_complex_vector(1, 3);
  // Three constants have been drawn and thrown away, so this is the fourth number after seed 5.
  // The generator must stand at the same place after a drawing call on an empty list.
  const complex_number fourth = standard_random_numbers::random1();
  standard_random_numbers::set_seed(5);
  sm::silent_homotopy_continuation(next.ep, next.jf, next.k(), none);
  EXPECT_EQ(cx(standard_random_numbers::random1()), cx(fourth));
  text_files::file_type f;
  text_files::create_string(f);
  sm::reporting_homotopy_continuation(f, next.ep, next.jf, next.k(), gamma, none);
  // With the block size as initialised, an empty run still writes the closing bar and a line of
  // zero totals. With block size 2, tested next, nothing is written.
  EXPECT_EQ(f.text(), std::string(75, '=') +
                          "\n== #regu : 0 = #sing : 0 = #clus : 0 = #infi : 0 = #fail : 0 == \n");
  cp::current().block_size = 2;
  text_files::file_type g;
  text_files::create_string(g);
  sm::reporting_homotopy_continuation(g, next.ep, next.jf, next.k(), none);
  EXPECT_EQ(g.text(), "");
}

TEST_F(SamplingContinuation, InBlocksTheReportListsTheComputedSolutionsWhateverTheOutputCode) {
  // A block size above 1 selects another way of reporting, which lists the computed solutions at
  // the end. The end points must be the same as when paths are handled singly.
  cp::current().block_size = 2;
  solution_list sols = list_of(circle_points(first_slice()));
  text_files::file_type f;
  text_files::create_string(f);
  sm::reporting_homotopy_continuation(f, next.ep, next.jf, next.k(), gamma, sols);
  expect_end_points(sols, circle_points(second_slice()));
  const std::string& text = f.text();
  EXPECT_EQ(count_of(text, "The computed solutions :\n"), 1u);
  EXPECT_EQ(count_of(text, std::string(75, '=') + "\n"), 2u);  // the bar, then the list's
  EXPECT_EQ(count_of(text, "== #regu : 2 = "), 1u);
  // Searching from the line end on keeps the word from being found in the middle of another line.
  EXPECT_EQ(count_of(text, "\nstep : "), 0u);  // no tracing lines at output code nil
  standard_complex_solutions::deep_clear(sols);
}

// Two paths from one point end clustered: their one start point is run
// again once, with its own report, and the run leaves the condition one
// higher and no reruns.
TEST_F(SamplingContinuation, ClusteredPathsAreRunAgainOnce) {
  // One rerun is allowed. The parameters are read before the call because the rerun changes them,
  // which the checks below measure against these values.
  cp::current().max_reruns = 1;
  const natural condition = cp::current().condition;
  const cvector w = circle_points(first_slice())[0];
  // Both paths start at the same point and use the same constants, so they follow the same course
  // and end together.
  solution_list sols = list_of({w, w});
  text_files::file_type f;
  text_files::create_string(f);
  sm::reporting_homotopy_continuation(f, next.ep, next.jf, next.k(), gamma, sols);
  EXPECT_EQ(cp::current().condition, condition + 1);
  EXPECT_EQ(cp::current().max_reruns, 0);
  EXPECT_EQ(cp::current().block_size, 1);
  // Of the two equal ends the later one is marked as clustered with number 1, so the first pass
  // counts 1 regular and 1 clustered.
  EXPECT_EQ(count_of(f.text(), "clustered with 1 =="), 1u);
  EXPECT_EQ(count_of(f.text(), std::string(75, '=') + "\n"), 2u);  // the first pass, the rerun
  EXPECT_EQ(count_of(f.text(), "== #regu : 1 = #sing : 0 = #clus : 1 = "), 1u);
  // The rerun tracks a single path, which has nothing to cluster with, so its totals show 1
  // regular and 0 clustered.
  EXPECT_EQ(count_of(f.text(), "== #regu : 1 = #sing : 0 = #clus : 0 = "), 1u);
  const auto r = records(sols);
  ASSERT_EQ(r.size(), 2u);
  const cvector& end = r[0].v;
  EXPECT_TRUE(distance(end, circle_points(second_slice())[0]) < 1.0E-10 ||
              distance(end, circle_points(second_slice())[1]) < 1.0E-10);
  // The list keeps its length of two after the rerun, and both records hold the same end point.
  EXPECT_LT(distance(r[1].v, end), 1.0E-10);
  standard_complex_solutions::deep_clear(sols);
}

TEST_F(SamplingContinuation, WithoutSlicesEveryPathStaysWhereItStarts) {
  // With an empty set of slices and k = 0 nothing in the system moves, so the paths are constant
  // and the ends can be held to the tighter tolerance of 1.0E-14.
  const target none{standard_complex_vecvecs::vecvec()};
  const std::vector<cvector> points = circle_points(first_slice());
  solution_list sols = list_of(points);
  sm::silent_homotopy_continuation(none.ep, none.jf, 0, sols);
  const auto r = records(sols);
  ASSERT_EQ(r.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) EXPECT_LT(distance(r[i].v, points[i]), 1.0E-14);
  standard_complex_solutions::deep_clear(sols);
}

TEST_F(SamplingContinuation, TheRestrictedMachineTracksItsOwnWitnessPoints) {
  sm::initialize_restricted(embedded_line(first_slice()));
  // A new target is built after the restricted system is loaded. The fixture's member next was
  // made while the machine held the circle and does not belong to the line.
  const target line_next(slices_of(second_slice()));
  solution_list sols = list_of(line_points(first_slice()));
  sm::silent_homotopy_continuation(line_next.ep, line_next.jf, 1, sols);
  expect_end_points(sols, line_points(second_slice()));
  standard_complex_solutions::deep_clear(sols);
}

// The tangent and Hermite predictors read dH/dt, which is the derivative of
// the homotopy: their paths end on the new slices too.
TEST_F(SamplingContinuation, PredictorsOnTheTangentFollowThePaths) {
  for (const natural type : {3, 4, 6}) {
    SCOPED_TRACE(type);
    // The predictor is set for both phases, along the path and in the end game, so the whole way
    // to t = 1 depends on the derivative.
    cp::current().predictor_path_type = type;
    cp::current().predictor_endg_type = type;
    solution_list sols = list_of(circle_points(first_slice()));
    sm::silent_homotopy_continuation(next.ep, next.jf, next.k(), gamma, sols);
    expect_end_points(sols, circle_points(second_slice()));
    standard_complex_solutions::deep_clear(sols);
  }
}

// With the caller's workspace a whole path stage on the moving slices
// allocates nothing, whatever the predictor.
TEST_F(SamplingContinuation, TrackingStepsAllocateNothing) {
  // The homotopy, the parameters and the workspace are built before counting begins, since setting
  // them up may allocate. What is measured is the path stage alone.
  const sm::moving_slices_homotopy h(next.ep, next.jf, next.k(), gamma);
  const path_reports::silent quiet;
  for (const natural type : {0, 3, 6}) {
    SCOPED_TRACE(type);
    cp::current().predictor_path_type = type;
    const auto pp = cp::create_for_path_pred();
    const auto pc = cp::create_for_path_corr();
    // The workspace has the size of the system, three unknowns, and is handed in by the caller so
    // that the steps can reuse it.
    path_workspace::workspace w(3);
    standard_complex_solutions::solution start(3);
    start.v = circle_points(first_slice())[0];
    auto s = standard_continuation_data::deep_create(start);
    std::size_t count = 0;
    {
      const quellix_test::counting_scope scope;
      single_path_follower::follow(h, quiet, w, s, {1.0, 0.0}, 1.0E-10, false, pp, pc);
      // The count is taken inside the scope, and the expectations come after it, so that
      // allocations made by the test framework are not counted.
      count = scope.count();
    }
    EXPECT_EQ(count, 0u);
    // These two checks give the zero its weight: a path that stopped at once would allocate
    // nothing either. At least 6 steps must be made and t must pass 0.8.
    EXPECT_GT(s.step_count, 5);
    EXPECT_GT(s.solution->t.re, 0.8);
  }
}

// Nothing is drawn, set or tracked when a check fails.
TEST_F(SamplingContinuation, WrongInputIsRefusedBeforeAnythingIsDrawnOrTracked) {
  solution_list sols = list_of(circle_points(first_slice()));
  // The value 0.5 serves as a mark. Tracking would set the parameter to zero and move it towards
  // 1, so finding 0.5 at the end shows that the list was not touched.
  standard_complex_solutions::set_continuation_parameter(sols, {0.5, 0.0});
  standard_random_numbers::set_seed(9);
  const complex_number first_draw = standard_random_numbers::random1();
  standard_random_numbers::set_seed(9);
  // The vector has the right length of three but runs from 0 to 2, so the refusal is about the
  // index range.
  const cvector from_zero(0, {gamma(1), gamma(2), gamma(3)});
  EXPECT_THROW(sm::silent_homotopy_continuation(next.ep, next.jf, 1, from_zero, sols),
               constraint_error);
  // The target was built for one slice. Claiming 2 or 4 must be refused and not lead to reading
  // rows that do not exist.
  EXPECT_THROW(sm::silent_homotopy_continuation(next.ep, next.jf, 2, sols), constraint_error);
  EXPECT_THROW(sm::silent_homotopy_continuation(next.ep, next.jf, 4, sols), constraint_error);
  const target none{standard_complex_vecvecs::vecvec()};
  // Here the two parts of the target disagree: the evaluator was made without slices and the
  // Jacobian with one.
  EXPECT_THROW(sm::silent_homotopy_continuation(none.ep, next.jf, 1, sols), constraint_error);
  // The point has two coordinates where the embedded system has three.
  solution_list short_points = list_of({cvector(1, {{1, 0}, {0, 0}})});
  EXPECT_THROW(sm::silent_homotopy_continuation(next.ep, next.jf, 1, short_points),
               constraint_error);
  text_files::file_type f;
  text_files::create_string(f);
  EXPECT_THROW(sm::reporting_homotopy_continuation(f, next.ep, next.jf, 1, short_points),
               constraint_error);
  // The refused call wrote no heading and no part of a report, so the check comes before output as
  // well.
  EXPECT_EQ(f.text(), "");
  // The drawing forms were among the refused calls, yet the generator still gives its first number
  // after seed 9.
  EXPECT_EQ(cx(standard_random_numbers::random1()), cx(first_draw));
  for (const solution& s : records(sols)) EXPECT_EQ(s.t.re, 0.5);
  // Once cleared, the machine holds no system to track, so a call with otherwise valid arguments
  // is refused too.
  sm::clear();
  EXPECT_THROW(sm::silent_homotopy_continuation(next.ep, next.jf, 1, sols), constraint_error);
  standard_complex_solutions::deep_clear(sols);
  standard_complex_solutions::deep_clear(short_points);
}

}  // namespace test_sampling_continuation
