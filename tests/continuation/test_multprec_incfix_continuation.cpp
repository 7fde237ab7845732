// Continuation in multiprecision: path following, the end game and the
// list body, silent and reporting. A start at the target, the empty list,
// predictor types 6 and 7, the multiplicity by the order of the end game,
// the corrector's start measures and quiet end, the traces of the output
// codes (golden files), the direction report, and a path tracked beyond the
// doubles with numbers of 4 words.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "../common/text_capture.hpp"
#include "continuation/continuation_parameters.hpp"
#include "continuation/generic_path_trackers.hpp"
#include "continuation/generic_predictors.hpp"
#include "continuation/multprec_homotopy.hpp"
#include "continuation/multprec_incfix_continuation.hpp"
#include "continuation/process_io.hpp"
#include "continuation_test_helpers.hpp"
#include "numbers/multprec_complex_number_tools.hpp"
#include "polynomials/standard_to_multprec_convertors.hpp"
#include "solutions/multprec_complex_solutions_io.hpp"

namespace test_multprec_incfix_continuation {

using namespace quellix;
namespace mic = multprec_incfix_continuation;
namespace mf = multprec_floating_numbers;
namespace mcd = multprec_continuation_data;
namespace ms = multprec_complex_solutions;
namespace lists = generic_solutions::list_operations;
using mc = multprec_complex_numbers::complex_number;
using mvector = multprec_complex_vectors::vector;
using mmatrix = multprec_complex_matrices::matrix;
using process_io::output_code;

mf::floating_number r(double x) { return mf::create(x); }
mc c(double re, double im = 0.0) { return {r(re), r(im)}; }
double d(const mf::floating_number& x) { return mf::round(x); }

// H(x, t) = x - (1 + 2t): the path x(t) = 1 + 2t.
struct line {
  void eval(mvector& y, const mvector& x, const mc& t) const {
    y(1) = x(1) - (c(1.0) + r(2.0) * t);
  }
  void diff_t(mvector& y, const mvector&, const mc&) const { y(1) = c(-2.0); }
  void diff_x(mmatrix& a, const mvector&, const mc&) const { a(1, 1) = c(1.0); }
};

// y = g (x - 1) with the Jacobian given as j: Newton multiplies the error by
// 1 - g / j. From the second evaluation on, eval raises constraint_error
// when raising is set; a zero j is a singular Jacobian.
struct scaled {
  double g = 3.0, j = 2.0;
  bool raising = false;
  mutable int evals = 0;
  void eval(mvector& y, const mvector& x, const mc&) const {
    if (raising && ++evals > 1) throw constraint_error("no value here");
    y(1) = r(g) * (x(1) - c(1.0));
  }
  void diff_t(mvector& y, const mvector&, const mc&) const { y(1) = c(0.0); }
  void diff_x(mmatrix& a, const mvector&, const mc&) const { a(1, 1) = c(j); }
};

// A homotopy that counts the evaluations of H.
template <class H>
struct counted {
  H h{};
  mutable int evals = 0;
  void eval(mvector& y, const mvector& x, const mc& t) const {
    ++evals;
    h.eval(y, x, t);
  }
  void diff_t(mvector& y, const mvector& x, const mc& t) const { h.diff_t(y, x, t); }
  void diff_x(mmatrix& a, const mvector& x, const mc& t) const { h.diff_x(a, x, t); }
};

ms::solution start_at(double t, double x, integer m = 1) {
  ms::solution s(1);
  s.t = c(t);
  s.m = m;
  s.v(1) = c(x);
  return s;
}

ms::solution_list list_of(std::initializer_list<ms::solution> sols) {
  ms::solution_list first, last;
  for (const ms::solution& s : sols) generic_solutions::operations::append(first, last, s);
  return first;
}

std::string written(const std::function<void(text_files::file_type&)>& action) {
  text_files::file_type f;
  text_files::create_string(f);
  action(f);
  return f.text();
}

bool same(const mc& a, const mc& b) { return multprec_complex_numbers::equal(a, b); }

// Every number of every solution equal, and m.
void expect_same_lists(const ms::solution_list& a, const ms::solution_list& b) {
  ASSERT_EQ(lists::length_of(a), lists::length_of(b));
  auto p = a, q = b;
  for (; !lists::is_null(p); p = lists::tail_of(p), q = lists::tail_of(q)) {
    const ms::solution& x = *lists::head_of(p);
    const ms::solution& y = *lists::head_of(q);
    EXPECT_TRUE(same(x.t, y.t));
    EXPECT_EQ(x.m, y.m);
    for (integer i = 1; i <= x.n; ++i) EXPECT_TRUE(same(x.v(i), y.v(i)));
    EXPECT_TRUE(mf::equal(x.err, y.err));
    EXPECT_TRUE(mf::equal(x.rco, y.rco));
    EXPECT_TRUE(mf::equal(x.res, y.res));
  }
}

class MultprecContinuation : public ::testing::Test {
 protected:
  void SetUp() override {
    continuation_parameters::initialise();
    process_io::initialise();
  }
  void TearDown() override {
    continuation_parameters::initialise();
    process_io::initialise();
    multprec_homotopy::clear();
  }
  const mcd::pred_pars path_p = mcd::convert(continuation_parameters::create_for_path_pred());
  const mcd::corr_pars path_c = mcd::convert(continuation_parameters::create_for_path_corr());
  const mcd::pred_pars end_p = mcd::convert(continuation_parameters::create_end_game_pred());
  const mcd::corr_pars end_c = mcd::convert(continuation_parameters::create_end_game_corr());
  const mf::floating_number tol = r(1.0E-13);
};

// At t = 1 from 1 + 1e-12, Newton halving the error each iteration: the
// settings' tolerances (1, met by any step) are not the ones used. Path
// following corrects once with the end-game settings (1e-11: one
// iteration), the end game once with tol = 1e-13 for all four (the error
// stays above it: every one of the 4 iterations), and neither takes a step.
TEST_F(MultprecContinuation, StartAtTheTargetTakesOnlyTheFinalCorrections) {
  counted<scaled> h;
  mcd::solu_info s = mcd::deep_create(start_at(1.0, 1.0 + 1.0E-12));
  mcd::corr_pars loose = end_c;
  loose.rel_correction_tol = loose.abs_correction_tol = r(1.0);
  loose.rel_residual_tol = loose.abs_residual_tol = r(1.0);
  mic::continue_along_path(h, s, c(1.0), tol, false, path_p, loose);
  EXPECT_EQ(s.step_count, 0);
  EXPECT_EQ(s.iteration_count, 1);
  EXPECT_EQ(h.evals, 2);  // one correction of one iteration
  mf::floating_number errv;
  mic::link_to_vector none;
  mic::continue_in_end_game(h, s, c(1.0), tol, false, 0, none, errv, end_p, loose);
  EXPECT_EQ(s.step_count, 0);
  EXPECT_EQ(s.iteration_count, 1 + end_c.max_iterations);
  EXPECT_EQ(h.evals, 2 + 1 + static_cast<int>(end_c.max_iterations));  // one more correction
  EXPECT_LT(d(s.abs_correction), 1.0E-13);                             // met by the fourth only
  EXPECT_GT(d(s.abs_correction), 5.0E-14);
  EXPECT_TRUE(same(s.solution->t, c(1.0)));
  EXPECT_NEAR(d(s.rcond), 1.0, 1e-15);  // one unknown

  // The list body keeps t = target and m.
  ms::solution_list sols = list_of({start_at(1.0, 1.0 + 1.0E-12, 2)});
  mic::track(h, sols, false, c(1.0));
  ASSERT_EQ(lists::length_of(sols), 1);
  EXPECT_TRUE(same(lists::head_of(sols)->t, c(1.0)));
  EXPECT_EQ(lists::head_of(sols)->m, 2);
  EXPECT_NEAR(d(lists::head_of(sols)->v(1).re), 1.0, 1e-13);
}

TEST_F(MultprecContinuation, TheEmptyListStaysEmptyAndNothingIsWritten) {
  process_io::set_output_code(output_code::spc);
  line h;
  ms::solution_list sols;
  mic::track(h, sols, false, c(1.0));
  EXPECT_TRUE(lists::is_null(sols));
  EXPECT_EQ(written([&](text_files::file_type& f) { mic::track(f, h, sols, false, c(1.0)); }), "");
  EXPECT_TRUE(lists::is_null(sols));
}

TEST_F(MultprecContinuation, PredictorTypeSevenNeverMovesT) {
  line h;
  mcd::pred_pars p = path_p;
  p.predictor_type = 7;
  mcd::corr_pars cc = path_c;
  cc.max_total_iterations = 12;
  mcd::solu_info s = mcd::deep_create(start_at(0.25, 1.5));
  mic::continue_along_path(h, s, c(1.0), tol, false, p, cc);
  EXPECT_TRUE(same(s.solution->t, c(0.25)));
  EXPECT_GT(s.iteration_count, cc.max_total_iterations);  // ended by the budget
  EXPECT_EQ(s.failure_count, 0);
  EXPECT_EQ(s.system_count, s.iteration_count);  // no predictor solved a system
}

// Type 6 from t = 0: the previous t is the start, so the first step moves t
// only; after an accepted step the cubic through (0, 1) with derivative 0
// (none was kept yet) and (0.1, 1.2) with derivative 2 moves x, to
// 1 - 200 t^3 + 40 t^2 = 1 at t = 0.2.
TEST_F(MultprecContinuation, HermiteFromTZeroPredictsNoXInItsFirstStep) {
  line h;
  mcd::pred_pars p = path_p;
  p.predictor_type = 6;
  mcd::solu_info s = mcd::deep_create(start_at(0.0, 1.0));
  mic::workspace w(1);
  multprec_path_trackers::step_state st{p.max_step_size, 0, 0, true};
  generic_path_trackers::linear_single_initialize(s, p, w.points);
  generic_predictors::predictor(h, w, s, p, true, c(1.0), st.step, tol, st.trial);
  EXPECT_NEAR(d(s.solution->t.re), 0.1, 1e-16);
  EXPECT_TRUE(same(s.solution->v(1), c(1.0)));
  mic::correct(h, path_reports::silent{}, w, s, path_c, false, mic::stage::path);
  EXPECT_NEAR(d(s.solution->v(1).re), 1.2, 1e-15);
  generic_path_trackers::linear_single_management(s, p, path_c, w.points, st);
  ASSERT_TRUE(st.success);
  generic_predictors::predictor(h, w, s, p, true, c(1.0), st.step, tol, st.trial);
  EXPECT_NEAR(d(s.solution->t.re), 0.2, 1e-16);
  EXPECT_NEAR(d(s.solution->v(1).re), 1.0, 1e-14);
}

// Towards t = 1.05, so that the end game takes steps (from t = 1.0).
TEST_F(MultprecContinuation, TheOrderOfTheEndGameDecidesTheMultiplicity) {
  line h;
  for (natural order : {0, 1, 2}) {
    continuation_parameters::current().endext_order = order;
    ms::solution_list silent = list_of({start_at(0.0, 1.0, 3), start_at(0.5, 2.0, 2)});
    ms::solution_list nil = list_of({start_at(0.0, 1.0, 3), start_at(0.5, 2.0, 2)});
    mic::track(h, silent, false, c(1.05));
    process_io::set_output_code(output_code::nil);
    const std::string text =
        written([&](text_files::file_type& f) { mic::track(f, h, nil, false, c(1.05)); });
    expect_same_lists(silent, nil);
    ASSERT_EQ(lists::length_of(silent), 2);
    EXPECT_EQ(lists::head_of(silent)->m, order == 0 ? 3 : 1) << order;
    EXPECT_EQ(lists::head_of(lists::tail_of(silent))->m, order == 0 ? 2 : 1) << order;
    for (const auto& item : items(silent)) {
      EXPECT_TRUE(same(item->t, c(1.05)));
      EXPECT_NEAR(d(item->v(1).re), 3.1, 1e-13);
    }
    // With NIL only the direction report is written, and only with order
    // >= 1: no direction was made, so nothing follows "direction : ".
    const std::string report =
        "direction : \ndifference to old direction : 0\n"
        "++ current m : 1 ++ 0 times estimated m : 1 ++ threshold : 1 ++\n\n";
    if (order == 0) {
      EXPECT_EQ(text, "");
    } else {
      ASSERT_FALSE(text.empty());
      ASSERT_EQ(text.size() % report.size(), 0u);
      for (std::size_t k = 0; k < text.size(); k += report.size())
        EXPECT_EQ(text.substr(k, report.size()), report) << k;
    }
  }
}

// x^2 = 1/2 - t: the real roots meet at t = 1/2 and a real path cannot
// pass, so the step shrinks below the minimum: no final correction (every
// evaluation belongs to a correction of the loop) and no final write; the
// end game starts from the point the step manager left.
TEST_F(MultprecContinuation, AStopOnTheMinimumStepSkipsTheFinalCorrection) {
  struct meeting_roots {
    void eval(mvector& y, const mvector& x, const mc& t) const {
      y(1) = x(1) * x(1) - (c(0.5) - t);
    }
    void diff_t(mvector& y, const mvector&, const mc&) const { y(1) = c(1.0); }
    void diff_x(mmatrix& a, const mvector& x, const mc&) const { a(1, 1) = x(1) + x(1); }
  };
  counted<meeting_roots> h;
  mcd::solu_info s = mcd::deep_create(start_at(0.0, std::sqrt(0.5)));
  mic::continue_along_path(h, s, c(1.0), tol, false, path_p, path_c);
  EXPECT_GT(s.failure_count, 0);
  EXPECT_LT(d(s.solution->t.re), 0.9);
  EXPECT_EQ(h.evals, static_cast<int>(s.step_count + s.iteration_count));
  process_io::set_output_code(output_code::s);
  mcd::solu_info r = mcd::deep_create(start_at(0.0, std::sqrt(0.5)));
  const std::string text = written([&](text_files::file_type& f) {
    mic::continue_along_path(f, h, r, c(1.0), tol, false, path_p, path_c);
  });
  std::size_t writes = 0;
  for (auto k = text.find("the solution for t :"); k != std::string::npos;
       k = text.find("the solution for t :", k + 1))
    ++writes;
  EXPECT_EQ(writes, 1 + r.step_count);  // the start and every corrected point
  const std::string left = written(
      [&](text_files::file_type& f) { multprec_complex_solutions_io::put(f, *r.solution); });
  const std::string start_of_end_game = written([&](text_files::file_type& f) {
    mf::floating_number errv;
    mic::link_to_vector none;
    mcd::pred_pars p = end_p;
    p.min_step_size = mf::create(1.0);  // stops after its first step
    mic::continue_in_end_game(f, h, r, c(1.0), tol, false, 0, none, errv, p, end_c);
  });
  EXPECT_EQ(start_of_end_game.substr(0, left.size() + 1), left + "\n");
}

// From the start measures (abs_correction 1, rel_correction 1 / |x|) the
// first iteration is judged: from x = 5 the update -6 leaves x = -1, its
// relative correction 6 exceeds 1/5 and the correction fails at once,
// though the residual halved and iterations remain; the failed measures
// are kept and the path length grew by the 1 of the start.
TEST_F(MultprecContinuation, TheFirstIterationIsJudgedAgainstTheStartMeasures) {
  scaled h;  // error times -1/2 per iteration
  mic::workspace w(1);
  mcd::solu_info s = mcd::deep_create(start_at(0.0, 5.0));
  mic::correct(h, path_reports::silent{}, w, s, path_c, false, mic::stage::path);
  EXPECT_EQ(s.iteration_count, 1);
  EXPECT_EQ(s.system_count, 1);
  EXPECT_EQ(d(s.abs_correction), 6.0);
  EXPECT_EQ(d(s.rel_correction), 6.0);
  EXPECT_EQ(d(s.abs_residual), 6.0);
  EXPECT_EQ(d(s.path_length), 1.0);
  EXPECT_EQ(d(s.solution->v(1).re), -1.0);
  // From x = 1.1 every iteration halves the error and none fails.
  mcd::solu_info g = mcd::deep_create(start_at(0.0, 1.1));
  mic::correct(h, path_reports::silent{}, w, g, path_c, false, mic::stage::path);
  EXPECT_EQ(g.iteration_count, path_c.max_iterations);
}

TEST_F(MultprecContinuation, AConstraintErrorEndsTheCorrectionQuietly) {
  scaled h;
  h.raising = true;
  mic::workspace w(1);
  mcd::solu_info s = mcd::deep_create(start_at(0.0, 5.0));
  EXPECT_NO_THROW(mic::correct(h, path_reports::silent{}, w, s, path_c, false, mic::stage::path));
  EXPECT_EQ(s.iteration_count, 0);  // uncounted
  EXPECT_EQ(s.system_count, 0);
  EXPECT_EQ(d(s.solution->v(1).re), -1.0);  // the update stays
  EXPECT_EQ(d(s.abs_correction), 1.0);      // the start measures stay
  EXPECT_EQ(d(s.abs_residual), 12.0);
}

TEST_F(MultprecContinuation, AnEstimateOfZeroEndsTheEndGameCorrection) {
  scaled h;
  h.j = 0.0;
  mic::workspace w(1);
  mcd::solu_info s = mcd::deep_create(start_at(1.0, 5.0));
  s.rcond = r(0.5);
  process_io::set_output_code(output_code::c);
  const std::string text = written([&](text_files::file_type& f) {
    mic::correct(h, path_reports::reporting(f), w, s, end_c, false, mic::stage::end_game);
  });
  EXPECT_EQ(text, "");  // no iteration got as far as its measures
  EXPECT_TRUE(mf::equal(s.rcond, 0.0));
  EXPECT_EQ(s.iteration_count, 0);
  EXPECT_EQ(d(s.solution->v(1).re), 5.0);
}

// The trace of one path of the line homotopy from t = 0.8 under the codes
// S, P, C and SPC, compared in full with the golden files.
TEST_F(MultprecContinuation, TracesOfTheOutputCodes) {
  const struct {
    output_code code;
    const char* file;
  } cases[] = {{output_code::s, "multprec_continuation_s.expected"},
               {output_code::p, "multprec_continuation_p.expected"},
               {output_code::c, "multprec_continuation_c.expected"},
               {output_code::spc, "multprec_continuation_spc.expected"}};
  line h;
  ms::solution_list silent = list_of({start_at(0.8, 2.6)});
  mic::track(h, silent, false, c(1.0));
  for (const auto& k : cases) {
    process_io::set_output_code(k.code);
    ms::solution_list sols = list_of({start_at(0.8, 2.6)});
    const std::string text =
        written([&](text_files::file_type& f) { mic::track(f, h, sols, false, c(1.0)); });
    EXPECT_EQ(text, text_capture::golden(k.file)) << k.file;
    expect_same_lists(sols, silent);
  }
}

// Silent and reporting forms return the same end points for every
// predictor type.
TEST_F(MultprecContinuation, SilentAndReportingFormsComputeTheSame) {
  multprec_homotopy::create(
      standard_to_multprec_convertors::convert(quellix_test::system_of(
          {quellix_test::polynomial({{{1.0, 0.0}, {2}}, {{0.5, 0.5}, {1}}, {{-2.0, 0.0}, {}}})})),
      standard_to_multprec_convertors::convert(quellix_test::system_of(
          {quellix_test::polynomial({{{1.0, 0.0}, {2}}, {{-1.0, 0.0}, {}}})})),
      2, c(0.6, -0.8));
  multprec_homotopy::functions h;
  for (natural type = 0; type <= 6; ++type) {
    continuation_parameters::current().predictor_path_type = type;
    ms::solution_list a = list_of({start_at(0.0, 1.0), start_at(0.0, -1.0)});
    ms::solution_list b = list_of({start_at(0.0, 1.0), start_at(0.0, -1.0)});
    mic::track(h, a, false, c(1.0));
    process_io::set_output_code(output_code::spc);
    const std::string text =
        written([&](text_files::file_type& f) { mic::track(f, h, b, false, c(1.0)); });
    process_io::set_output_code(output_code::nil);
    EXPECT_FALSE(text.empty());
    SCOPED_TRACE(type);
    expect_same_lists(a, b);
  }
}

// gamma (1 - t)(x^2 - 1) + t (x^2 - 2) from x = 1 with numbers of 4 words:
// the end point solves x^2 = 2 far beyond a double.
TEST_F(MultprecContinuation, APathOfFourWordsEndsBeyondTheDoubles) {
  const auto words = [](mc z) {
    multprec_complex_number_tools::set_size(z, 4);
    return z;
  };
  multprec_homotopy::create(
      standard_to_multprec_convertors::convert(quellix_test::system_of(
          {quellix_test::polynomial({{{1.0, 0.0}, {2}}, {{-2.0, 0.0}, {}}})})),
      standard_to_multprec_convertors::convert(quellix_test::system_of(
          {quellix_test::polynomial({{{1.0, 0.0}, {2}}, {{-1.0, 0.0}, {}}})})),
      1, words(c(0.6, -0.8)));
  multprec_homotopy::functions h;
  ms::solution s = start_at(0.0, 1.0);
  s.t = words(s.t);
  s.v(1) = words(s.v(1));
  ms::solution_list sols = list_of({s});
  mic::track(h, sols, false, words(c(1.0)));
  const ms::solution& e = *lists::head_of(sols);
  EXPECT_TRUE(same(e.t, c(1.0)));
  const mc x = e.v(1);
  EXPECT_LT(d(absval(x * x - c(2.0))), 1.0E-20);
  // The double nearest to the root is not as close.
  const mc nearest = c(d(x.re), d(x.im));
  EXPECT_GT(d(absval(nearest * nearest - c(2.0))), 1.0E-17);
  EXPECT_LT(d(e.err), 1.0E-13);
  EXPECT_NEAR(d(e.rco), 1.0, 1e-12);
}

}  // namespace test_multprec_incfix_continuation
