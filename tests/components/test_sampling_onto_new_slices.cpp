// Sampling onto new slices: the acceptance test, single points run again
// until accepted, whole lists, the continuation with a stop test, and the
// machine's slices moved.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "components/moving_slices_homotopy.hpp"
#include "components/sampling_machine.hpp"
#include "continuation/continuation_parameters.hpp"
#include "continuation/process_io.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "vectors/standard_random_vectors.hpp"
#include "witness_set_systems.hpp"

namespace test_sampling_onto_new_slices {

using namespace witness_sets_for_tests;
namespace cp = continuation_parameters;
namespace sl = standard_complex_solutions::list_of_solutions;
using standard_complex_solutions::solution;
using standard_complex_solutions::solution_list;

// The machine holds the circle's witness set, tuned as the gateway tunes it.
struct tuned_circle {
  tuned_circle() {
    sm::initialise();
    cp::initialise();
    process_io::initialise();
    standard_random_numbers::set_seed(31);
    sm::initialize(embedded_circle(first_slice()));
    sm::default_tune_sampler(2);
    sm::default_tune_refiner();
  }
};

class Sampling : public ::testing::Test, private tuned_circle {
 protected:
  void TearDown() override {
    sm::initialise();
    cp::initialise();
    standard_random_numbers::initialise();
  }
  const standard_complex_vecvecs::vecvec hyp = slices_of(second_slice());
  const std::vector<cvector> start = circle_points(first_slice());
  const std::vector<cvector> end = circle_points(second_slice());
};

std::size_t count_of(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (auto k = text.find(what); k != std::string::npos; k = text.find(what, k + 1)) ++n;
  return n;
}

solution with_diagnostics(double err, double rco, double res) {
  solution s(3);
  s.err = err;
  s.rco = rco;
  s.res = res;
  return s;
}

std::size_t nearest(const cvector& v, const std::vector<cvector>& points) {
  std::size_t k = 0;
  while (k < points.size() && distance(v, points[k]) > 1.0E-10) ++k;
  return k;
}

TEST_F(Sampling, TheAcceptanceTest) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct row {
    double err, rco, res;
    bool accepted;
  };
  for (const row& r :
       {row{0.0, 1.0E-9, 0.0, false}, row{1.0E-15, 1.0, 1.0, true}, row{1.0, 1.0, 1.0E-15, true},
        row{1.0, 1.0, 1.0, false}, row{1.0E-20, 0.5, 1.0, true}, row{0.0, nan, 0.0, false},
        row{nan, 1.0, 1.0E-15, true}, row{1.0E-15, 1.0E-8, 1.0, true}}) {
    SCOPED_TRACE(testing::Message() << r.err << " " << r.rco << " " << r.res);
    EXPECT_EQ(sm::satisfies(with_diagnostics(r.err, r.rco, r.res)), r.accepted);
  }
  text_files::file_type f;
  text_files::create_string(f);
  EXPECT_TRUE(sm::satisfies(f, with_diagnostics(1.0E-15, 0.5, 2.5E-3)));
  EXPECT_FALSE(sm::satisfies(f, with_diagnostics(1.0, 1.0E-9, 1.0)));
  EXPECT_EQ(f.text(),
            "  err :   1.000E-15  rco :   5.000E-01  res :   2.500E-03  success\n"
            "  err :   1.000E+00  rco :   1.000E-09  res :   1.000E+00  failure\n");
  sm::initialise();  // zero tolerances: nothing passes
  EXPECT_FALSE(sm::satisfies(with_diagnostics(0.0, 1.0, 0.0)));
}

TEST_F(Sampling, APointAcceptedAtTheFirstRunIsTrackedOnce) {
  solution s(3), got(3);
  s.v = start[0];
  text_files::file_type f;
  text_files::create_string(f);
  sm::sample(f, false, s, hyp, got);
  EXPECT_EQ(count_of(f.text(), "\n"), 1u);
  EXPECT_NE(f.text().find("  success\n"), std::string::npos);
  EXPECT_TRUE(sm::satisfies(got));
  EXPECT_LT(nearest(got.v, end), end.size());
  // With the report, the paths and the Newton steps are written too.
  text_files::file_type r;
  text_files::create_string(r);
  sm::sample(r, true, s, hyp, got);
  EXPECT_EQ(count_of(r.text(), "  success\n"), 1u);
  EXPECT_NE(r.text().find("regular solution =="), std::string::npos);
  sm::sample(s, hyp, got);
  EXPECT_TRUE(sm::satisfies(got));
  EXPECT_EQ(cx(s.v(1)), cx(start[0](1)));  // the start point is left
}

TEST_F(Sampling, APointNeverAcceptedIsRunMaxRerunsPlusOneTimes) {
  sm::initialise();  // the machine's tolerances back to zero
  sm::initialize(embedded_circle(first_slice()));
  solution s(3), got(3);
  s.v = start[1];
  for (const natural reruns : {3, 0}) {
    cp::current().max_reruns = reruns;
    text_files::file_type f;
    text_files::create_string(f);
    sm::sample(f, false, s, hyp, got);
    EXPECT_EQ(count_of(f.text(), "  failure\n"), static_cast<std::size_t>(reruns + 1));
    EXPECT_EQ(count_of(f.text(), "\n"), static_cast<std::size_t>(reruns + 1));
    EXPECT_FALSE(sm::satisfies(got));
    EXPECT_LT(nearest(got.v, end), end.size());  // the last run, on the new slice
  }
}

TEST_F(Sampling, ListsComeBackInOrderAndLeaveTheirInput) {
  solution_list sols = list_of(start);
  const cvector gamma(1, {{0.6, 0.8}, {-0.28, 0.96}, {0.8, -0.6}});
  solution_list moved = sm::sample(sols, hyp, gamma);
  const auto r = records(moved);
  ASSERT_EQ(r.size(), 2u);
  EXPECT_NE(nearest(r[0].v, end), nearest(r[1].v, end));
  for (const solution& s : r) EXPECT_TRUE(sm::satisfies(s));
  const auto kept = records(sols);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(distance(kept[i].v, start[i]), 0.0);
    EXPECT_EQ(kept[i].t.re, 0.0);
  }
  // The same gamma with the report gives the same points.
  text_files::file_type f;
  text_files::create_string(f);
  solution_list reported = sm::sample(f, sols, hyp, gamma);
  const auto q = records(reported);
  for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(distance(q[i].v, r[i].v), 0.0);
  EXPECT_NE(f.text().find("Step"), std::string::npos);  // the Newton report
  // Onto the machine's own slices the points stay.
  solution_list same = sm::sample(sols, slices_of(first_slice()));
  const auto w = records(same);
  for (std::size_t i = 0; i < 2; ++i) EXPECT_LT(distance(w[i].v, start[i]), 1.0E-12);
  solution_list none;
  solution_list empty = sm::sample(none, hyp);
  EXPECT_TRUE(sl::is_null(empty));
  for (solution_list* l : {&sols, &moved, &reported, &same})
    standard_complex_solutions::deep_clear(*l);
}

TEST_F(Sampling, ChangeSlicesMovesTheMainSystem) {
  sm::initialize_restricted(embedded_line(first_slice()));
  sm::change_slices(hyp);
  const standard_complex_poly_systems::poly_sys e = sm::embedded_system();
  EXPECT_TRUE(generic_polynomials::equal(e(3), slice_polynomial(second_slice())));
  EXPECT_TRUE(generic_polynomials::equal(e(1), embedded_circle(first_slice())(1)));
  // The restricted system keeps its slice.
  const cvector y =
      generic_poly_system_functions::eval(sm::forms_in_use().eval, line_points(first_slice())[0]);
  EXPECT_LT(std::abs(cx(y(3))), 1.0E-14);
  sm::clear_restricted();
  // On its new slices, sampling onto them leaves the points there.
  solution_list sols = list_of(end);
  solution_list same = sm::sample(sols, hyp);
  const auto r = records(same);
  for (std::size_t i = 0; i < 2; ++i) EXPECT_LT(distance(r[i].v, end[i]), 1.0E-12);
  // The forms follow: the new witness points solve the system in use.
  const cvector z = generic_poly_system_functions::eval(sm::forms_in_use().eval, end[0]);
  for (integer i = 1; i <= 3; ++i) EXPECT_LT(std::abs(cx(z(i))), 1.0E-14);
  standard_complex_solutions::deep_clear(sols);
  standard_complex_solutions::deep_clear(same);
}

// Where the first path goes with the constants drawn after seed.
cvector first_end_point(integer seed, const sm::standard_eval_poly_sys& ep,
                        const sm::standard_eval_jaco_mat& jf, const std::vector<cvector>& start) {
  standard_random_numbers::set_seed(seed);
  solution_list l = list_of(start);
  sm::silent_homotopy_continuation(ep, jf, 1, l);
  const cvector v = sl::head_of(l)->v;
  standard_complex_solutions::deep_clear(l);
  return v;
}

TEST_F(Sampling, TheStopTestEndsTheTrackingAtThePoint) {
  const target t(hyp);
  const cvector x = first_end_point(8, t.ep, t.jf, start);
  standard_random_numbers::set_seed(8);
  solution_list l = list_of(start);
  sm::silent_homotopy_continuation_with_stop(t.ep, t.jf, 1, x, 1.0E-8, l);
  auto r = records(l);
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].t.re, 1.0);
  EXPECT_EQ(distance(r[1].v, start[1]), 0.0);
  EXPECT_EQ(cx(r[1].t), std::complex<double>(0.0, 0.0));
  EXPECT_EQ(r[1].err, 0.0);
  EXPECT_EQ(r[1].rco, 0.0);
  EXPECT_EQ(r[1].res, 0.0);
  standard_complex_solutions::deep_clear(l);

  // Without a match (tol 0, or the point elsewhere) every path is tracked
  // as by the plain continuation with the same constants.
  standard_random_numbers::set_seed(8);
  const cvector g = standard_random_vectors::random_complex_vector(1, 3);
  solution_list plain = list_of(start);
  sm::silent_homotopy_continuation(t.ep, t.jf, 1, g, plain);
  for (const double tol : {0.0, -1.0}) {
    standard_random_numbers::set_seed(8);
    solution_list all = list_of(start);
    sm::silent_homotopy_continuation_with_stop(t.ep, t.jf, 1, x, tol, all);
    const auto a = records(all), p = records(plain);
    for (std::size_t i = 0; i < 2; ++i) {
      EXPECT_EQ(distance(a[i].v, p[i].v), 0.0);
      EXPECT_EQ(a[i].err, p[i].err);
    }
    standard_complex_solutions::deep_clear(all);
  }
  // In blocks nothing stops.
  cp::current().block_size = 2;
  standard_random_numbers::set_seed(8);
  solution_list blocks = list_of(start);
  sm::silent_homotopy_continuation_with_stop(t.ep, t.jf, 1, x, 1.0E-8, blocks);
  for (const solution& s : records(blocks)) EXPECT_EQ(s.t.re, 1.0);
  for (solution_list* k : {&plain, &blocks}) standard_complex_solutions::deep_clear(*k);
}

// A match at the last path gives what the run without a stop gives.
TEST_F(Sampling, AStopAtTheLastPathChangesNothing) {
  const target t(hyp);
  standard_random_numbers::set_seed(8);
  solution_list plain = list_of(start);
  sm::silent_homotopy_continuation(t.ep, t.jf, 1, plain);
  const cvector last = records(plain)[1].v;
  standard_random_numbers::set_seed(8);
  solution_list stopped = list_of(start);
  sm::silent_homotopy_continuation_with_stop(t.ep, t.jf, 1, last, 1.0E-8, stopped);
  const auto p = records(plain), q = records(stopped);
  ASSERT_EQ(q.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(distance(p[i].v, q[i].v), 0.0);
    EXPECT_EQ(p[i].rco, q[i].rco);
  }
  standard_complex_solutions::deep_clear(plain);
  standard_complex_solutions::deep_clear(stopped);
}

// An error inside the tracking leaves the caller's list and releases what
// the call built (the leak check of the sanitizer build sees the rest).
TEST_F(Sampling, AnErrorInsideTheTrackingReleasesWhatTheCallBuilt) {
  cvector bad = start[0];
  bad(1) = {std::numeric_limits<double>::quiet_NaN(), 0.0};
  solution_list sols = list_of({start[1], bad});
  EXPECT_THROW((void)sm::sample(sols, hyp), constraint_error);
  EXPECT_EQ(records(sols).size(), 2u);
  EXPECT_EQ(distance(records(sols)[0].v, start[1]), 0.0);
  standard_complex_solutions::deep_clear(sols);
}

TEST_F(Sampling, AnEmptyListWithTheStopTest) {
  const target t(hyp);
  solution_list none;
  sm::silent_homotopy_continuation_with_stop(t.ep, t.jf, 1, start[0], 1.0E-8, none);
  EXPECT_TRUE(sl::is_null(none));
  text_files::file_type f;
  text_files::create_string(f);
  sm::reporting_homotopy_continuation_with_stop(f, t.ep, t.jf, 1, start[0], 1.0E-8, none);
  EXPECT_EQ(f.text(), std::string(75, '=') +
                          "\n== #regu : 0 = #sing : 0 = #clus : 0 = #infi : 0 = #fail : 0 == \n");
}

TEST_F(Sampling, SampleWithStopCorrectsEverySolution) {
  const target t(hyp);
  const cvector x = first_end_point(12, t.ep, t.jf, start);
  standard_random_numbers::set_seed(12);
  solution_list sols = list_of(start);
  text_files::file_type f;
  text_files::create_string(f);
  solution_list got = sm::sample_with_stop(f, sols, x, 1.0E-8, hyp);
  const auto r = records(got);
  ASSERT_EQ(r.size(), 2u);
  EXPECT_LT(distance(r[0].v, x), 1.0E-10);
  EXPECT_EQ(r[1].t.re, 0.0);  // not tracked
  EXPECT_GT(r[1].rco, 0.0);   // but corrected
  EXPECT_EQ(count_of(f.text(), "== #regu : 1 = "), 1u);
  standard_complex_solutions::deep_clear(sols);
  standard_complex_solutions::deep_clear(got);
}

TEST_F(Sampling, WrongCallsAreRefusedBeforeAnythingIsDrawn) {
  standard_random_numbers::set_seed(3);
  const complex_number first = standard_random_numbers::random1();
  standard_random_numbers::set_seed(3);
  standard_complex_vecvecs::vecvec four(1, 4);
  for (integer i = 1; i <= 4; ++i) four(i) = std::make_shared<cvector>(second_slice());
  solution s(3), got(3);
  s.v = start[0];
  solution_list sols = list_of(start);
  EXPECT_THROW(sm::sample(s, four, got), constraint_error);
  EXPECT_THROW((void)sm::sample(sols, four), constraint_error);
  EXPECT_THROW(sm::change_slices(four), constraint_error);
  EXPECT_THROW((void)sm::sample_with_stop(sols, cvector(0, 2), 1.0E-8, hyp), constraint_error);
  EXPECT_THROW((void)sm::sample(sols, hyp, cvector(1, 2)), constraint_error);
  EXPECT_EQ(cx(standard_random_numbers::random1()), cx(first));
  sm::clear();
  EXPECT_THROW(sm::change_slices(hyp), constraint_error);
  EXPECT_THROW(sm::sample(s, hyp, got), constraint_error);
  EXPECT_THROW((void)sm::sample(sols, hyp), constraint_error);
  standard_complex_solutions::deep_clear(sols);
}

// Two paths that end clustered, the second stopping the loop: the pair is
// still tracked again (the condition level rises, max_reruns drops), and the
// path after the stop keeps its start point.
TEST_F(Sampling, APathThatStopsTheLoopIsStillRerunWithItsCluster) {
  const target t(hyp);
  cvector near = start[0];
  near(1) = {near(1).re + 1.0E-9, near(1).im};
  const std::vector<cvector> three{start[0], near, start[1]};
  cp::current().max_reruns = 0;
  standard_random_numbers::set_seed(8);
  solution_list once = list_of(three);
  sm::silent_homotopy_continuation(t.ep, t.jf, 1, once);
  const auto ends = records(once);
  standard_complex_solutions::deep_clear(once);
  const cvector x = ends[1].v;
  // The stop tolerance lies between the two ends, so the first does not stop.
  double apart = 0.0;
  for (integer j = 1; j <= 3; ++j)
    apart =
        std::max(apart, std::abs(ends[0].v(j).re - x(j).re) + std::abs(ends[0].v(j).im - x(j).im));
  ASSERT_GT(apart, 0.0);
  ASSERT_LT(apart, 1.0E-10);  // clustered
  cp::current().max_reruns = 1;
  const natural condition = cp::current().condition;
  standard_random_numbers::set_seed(8);
  solution_list l = list_of(three);
  sm::silent_homotopy_continuation_with_stop(t.ep, t.jf, 1, x, apart, l);
  const auto r = records(l);
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(cp::current().condition, condition + 1);
  EXPECT_EQ(cp::current().max_reruns, 0);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(r[i].t.re, 1.0) << i;
    EXPECT_LT(distance(r[i].v, x), 1.0E-10) << i;
  }
  EXPECT_EQ(distance(r[2].v, start[1]), 0.0);
  EXPECT_EQ(r[2].t.re, 0.0);
  standard_complex_solutions::deep_clear(l);
}

// A stop point with a coordinate that is not a number: the test raises the
// range error once it reaches that coordinate, and never when an earlier
// coordinate already differs.
TEST_F(Sampling, TheStopTestRaisesOnANonFiniteCoordinateItReaches) {
  const target t(hyp);
  cvector x = first_end_point(8, t.ep, t.jf, start);
  x(2) = {std::numeric_limits<double>::quiet_NaN(), 0.0};
  standard_random_numbers::set_seed(8);
  solution_list l = list_of(start);
  EXPECT_THROW(sm::silent_homotopy_continuation_with_stop(t.ep, t.jf, 1, x, 1.0E-8, l),
               constraint_error);
  standard_complex_solutions::deep_clear(l);
  x(1) = {x(1).re + 1.0, x(1).im};  // differs before the NaN is reached
  standard_random_numbers::set_seed(8);
  solution_list all = list_of(start);
  sm::silent_homotopy_continuation_with_stop(t.ep, t.jf, 1, x, 1.0E-8, all);
  for (const solution& s : records(all)) EXPECT_EQ(s.t.re, 1.0);
  standard_complex_solutions::deep_clear(all);
}

}  // namespace test_sampling_onto_new_slices
