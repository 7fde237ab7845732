// The predictors, correctors and step control written once over the
// numbers of a precision, run in double precision and in multiprecision:
// the rules the precisions share give the same results, and where the
// multiprecision rules are strict (a value equal to its tolerance or bound
// does not meet it) the two differ as their rules say.
#include <gtest/gtest.h>

#include <cmath>

#include "../common/text_capture.hpp"
#include "continuation/continuation_parameters.hpp"
#include "continuation/generic_homotopy.hpp"
#include "continuation/multprec_correctors.hpp"
#include "continuation/multprec_path_trackers.hpp"
#include "continuation/multprec_predictors.hpp"
#include "continuation/path_reports.hpp"
#include "continuation/standard_correctors.hpp"
#include "continuation/standard_path_trackers.hpp"
#include "continuation/standard_predictors.hpp"
#include "numbers/multprec_complex_number_tools.hpp"
#include "numbers/multprec_floating_numbers.hpp"
#include "numbers/multprec_floating_numbers_io.hpp"
#include "polynomials/multprec_complex_polynomials.hpp"
#include "polynomials/standard_complex_polynomials.hpp"
#include "precision_cases.hpp"
#include "vectors/multprec_floating_vectors_io.hpp"

namespace test_path_kernels_precisions {

using namespace quellix;
using namespace quellix_test;
using text_capture::written;
namespace gp = generic_predictors;
namespace gt = generic_path_trackers;
namespace mf = multprec_floating_numbers;
using mf::floating_number;

template <class T>
class PathKernels : public ::testing::Test {};
TYPED_TEST_SUITE(PathKernels, precisions_of_kernels, precision_names);

template <class T>
double re(const typename T::complex_number& c) {
  return T::d(c.re);
}
template <class T>
double im(const typename T::complex_number& c) {
  return T::d(c.im);
}

// A step that lands exactly on Re target: with tol 0 the double rule snaps
// (the target's imaginary part comes along), the strict rule moves t by h.
// With tol positive both snap and return Re target - Re t.
TYPED_TEST(PathKernels, RealStepOntoTheTarget) {
  using T = TypeParam;
  const auto target = T::c(1.0, 0.25);
  auto t = T::c(0.5);
  const auto step = gp::real_predictor(t, target, T::r(0.5), T::r(0.0), 1);
  EXPECT_EQ(T::d(step), 0.5);
  EXPECT_EQ(re<T>(t), 1.0);
  EXPECT_EQ(im<T>(t), T::strict ? 0.0 : 0.25);

  t = T::c(0.5);
  EXPECT_EQ(T::d(gp::real_predictor(t, target, T::r(0.5), T::r(1e-12), 1)), 0.5);
  EXPECT_EQ(im<T>(t), 0.25);
  // 1e-13 short of the target with tol 1e-12: the target.
  t = T::c(0.0);
  gp::real_predictor(t, target, T::r(1.0 - 1e-13), T::r(1e-12), 1);
  EXPECT_EQ(im<T>(t), 0.25);
  // Well short of it: t + h and the step h.
  t = T::c(0.25, 0.5);
  EXPECT_EQ(T::d(gp::real_predictor(t, target, T::r(0.5), T::r(1e-12), 1)), 0.5);
  EXPECT_EQ(re<T>(t), 0.75);
  EXPECT_EQ(im<T>(t), 0.5);
}

// Powers of t only in double precision: the multiprecision step ignores pow.
TYPED_TEST(PathKernels, RealStepInPowersOfT) {
  using T = TypeParam;
  auto t = T::c(0.5);
  gp::real_predictor(t, T::c(1.0), T::r(0.19), T::r(1e-12), 2);
  EXPECT_NEAR(re<T>(t), T::strict ? 0.69 : std::sqrt(0.44), 1e-15);
}

TYPED_TEST(PathKernels, GeometricSteps) {
  using T = TypeParam;
  const auto target = T::c(1.0);
  auto t = T::c(0.0);
  gp::geometric_predictor(t, target, T::r(0.5), T::r(1e-3));
  EXPECT_EQ(re<T>(t), 0.5);
  int steps = 1;
  while (re<T>(t) != 1.0 && steps < 20) {
    gp::geometric_predictor(t, target, T::r(0.5), T::r(1e-3));
    ++steps;
  }
  EXPECT_EQ(steps, 10);  // 2^-10 < 1e-3 < 2^-9: the tenth step snaps
  EXPECT_TRUE(abstract_ring::equal(t.re, target.re) && abstract_ring::equal(t.im, target.im));
  // A candidate exactly tol away from the target.
  t = T::c(0.0);
  gp::geometric_predictor(t, target, T::r(0.5), T::r(0.5));
  EXPECT_EQ(re<T>(t), T::strict ? 0.5 : 1.0);
}

TYPED_TEST(PathKernels, ComplexSteps) {
  using T = TypeParam;
  const auto target = T::c(1.0);
  auto t = T::c(0.0);
  EXPECT_NEAR(T::d(gp::complex_predictor(t, target, T::r(0.3), T::r(1e-12), T::r(0.1), 0)), 0.3,
              1e-15);
  EXPECT_NEAR(re<T>(t), 0.3, 1e-15);
  t = T::c(0.0);
  gp::complex_predictor(t, target, T::r(0.95), T::r(1e-12), T::r(0.1), 0);
  EXPECT_NEAR(re<T>(t), 0.9, 1e-15);
  for (natural trial : {1, 4, 2}) {
    t = T::c(0.0);
    gp::complex_predictor(t, target, T::r(0.1), T::r(1e-12), T::r(0.1), trial);
    const double side = trial % 3 == 1 ? 1.0 : -1.0;
    EXPECT_NEAR(re<T>(t), 0.1 * std::cos(M_PI / 4), 1e-15) << trial;
    EXPECT_NEAR(im<T>(t), side * 0.1 * std::sin(M_PI / 4), 1e-15) << trial;
  }
  // Within tol of the target: target - dist, and the length moved.
  t = T::c(1.0 - 1e-14);
  const auto moved = gp::complex_predictor(t, target, T::r(0.3), T::r(1e-12), T::r(0.1), 0);
  EXPECT_NEAR(re<T>(t), 0.9, 1e-15);
  EXPECT_NEAR(T::d(moved), 0.1 - 1e-14, 2e-15);
}

TYPED_TEST(PathKernels, SecantStepAndHermite) {
  using T = TypeParam;
  using C = typename T::complex_number;
  path_numbers::vector<C> x(1, 1), prev_x(1, 1);
  x(1) = T::c(2.0, 1.0);
  prev_x(1) = T::c(1.0);
  auto t = T::c(0.5);
  // d = 0: t moves, x stays.
  gp::secant_single_real_predictor(x, prev_x, t, T::c(0.5), T::c(1.0), T::r(0.1), T::r(1e-12), 1);
  EXPECT_NEAR(re<T>(t), 0.6, 1e-15);
  EXPECT_EQ(re<T>(x(1)), 2.0);
  // d = 0.1, step 0.1: x + (x - prev_x).
  gp::secant_single_real_predictor(x, prev_x, t, T::c(0.5), T::c(1.0), T::r(0.1), T::r(1e-12), 1);
  EXPECT_NEAR(re<T>(x(1)), 3.0, 1e-14);
  EXPECT_NEAR(im<T>(x(1)), 2.0, 1e-14);

  // The cubic 1 + 2t - t^2 + 0.5t^3 from its values and slopes at 0.2, 0.7.
  const auto p = [](double s) { return 1.0 + s * (2.0 + s * (-1.0 + 0.5 * s)); };
  const auto dp = [](double s) { return 2.0 + s * (-2.0 + 1.5 * s); };
  for (double s : {0.2, 0.7, 0.9, -0.4}) {
    const C v = gp::hermite(T::c(0.2), T::c(0.7), T::c(s), T::c(p(0.2)), T::c(p(0.7)),
                            T::c(dp(0.2)), T::c(dp(0.7)));
    EXPECT_NEAR(re<T>(v), p(s), 1e-13) << s;
    EXPECT_NEAR(im<T>(v), 0.0, 1e-13) << s;
  }
}

// The circular secant with d equal to tol: x moves only in multiprecision.
TYPED_TEST(PathKernels, CircularSecantAtTheTolerance) {
  using T = TypeParam;
  using C = typename T::complex_number;
  path_numbers::vector<C> x(1, 1), prev_x(1, 1);
  x(1) = T::c(1.0);
  prev_x(1) = T::c(0.5);
  auto t = T::c(0.75);
  auto theta = T::r(0.0);
  gp::secant_circular_predictor(x, prev_x, t, theta, T::c(0.5), T::c(1.0), T::c(0.0), T::r(0.25),
                                T::r(0.25));
  EXPECT_EQ(T::d(theta), 0.25);
  EXPECT_NEAR(re<T>(t), std::cos(0.25), 1e-15);
  EXPECT_EQ(re<T>(x(1)), T::strict ? 1.5 : 1.0);
}

template <class T>
auto path_settings() {
  standard_continuation_data::pred_pars p;
  p.min_step_size = 1e-6;
  p.max_step_size = 0.1;
  p.expansion_factor = 1.25;
  p.reduction_factor = 0.7;
  p.success_steps = 1;
  p.predictor_type = 0;
  p.power_of_t = 1;
  return T::pred(p);
}

TYPED_TEST(PathKernels, AcceptanceAtTheTolerance) {
  using T = TypeParam;
  generic_continuation_data::solu_info<typename T::numbers> s;
  s.abs_residual = T::r(1e-8);
  s.abs_correction = s.rel_residual = s.rel_correction = T::r(1.0);
  standard_continuation_data::corr_pars c;
  c.abs_residual_tol = 1e-8;
  c.abs_correction_tol = c.rel_residual_tol = c.rel_correction_tol = 1e-10;
  const auto cc = T::corr(c);
  EXPECT_EQ(gt::accepted(s, cc), !T::strict);
  s.abs_residual = T::r(0.5e-8);
  EXPECT_TRUE(gt::accepted(s, cc));
}

TYPED_TEST(PathKernels, StopAndEndTests) {
  using T = TypeParam;
  auto p = path_settings<T>();
  const auto target = T::c(1.0);
  EXPECT_EQ(gt::stop(p, T::c(0.5), target, T::r(1e-6)), !T::strict);
  EXPECT_TRUE(gt::stop(p, T::c(0.5), target, T::r(1e-6 * 0.7)));
  EXPECT_FALSE(gt::stop(p, T::c(0.5), target, T::r(1e-5)));
  p.predictor_type = 2;  // geometric: also close to the target
  EXPECT_TRUE(gt::stop(p, T::c(1.0 - 1e-7), target, T::r(0.5)));

  EXPECT_EQ(gt::at_end(T::c(0.9), target, T::r(0.1), T::r(1e-12)), !T::strict);
  EXPECT_TRUE(gt::at_end(T::c(0.95), target, T::r(0.1), T::r(1e-12)));
  EXPECT_FALSE(gt::at_end(T::c(0.89), target, T::r(0.1), T::r(1e-12)));
  EXPECT_TRUE(gt::at_end(target, target, T::r(0.0), T::r(1e-12)));
}

TYPED_TEST(PathKernels, StepRules) {
  using T = TypeParam;
  auto p = path_settings<T>();
  natural nb = 0;
  auto step = T::r(0.01);
  gt::linear_step_control(true, p, step, nb, 0);
  EXPECT_EQ(T::d(step), 0.01);
  gt::linear_step_control(true, p, step, nb, 0);
  EXPECT_NEAR(T::d(step), 0.0125, 1e-17);
  gt::linear_step_control(false, p, step, nb, 0);
  EXPECT_NEAR(T::d(step), 0.0125 * 0.7, 1e-17);
  EXPECT_EQ(nb, 0);

  p.predictor_type = 5;  // the ratio of a geometric series
  auto r = T::r(0.5);
  gt::linear_step_control(false, p, r, nb, 0);
  EXPECT_NEAR(T::d(r), 0.9, 1e-15);
  gt::linear_step_control(false, p, r, nb, 0);
  EXPECT_NEAR(T::d(r), 0.98, 1e-15);
  // Expansion factor 1: a failure makes the ratio exactly 1.
  p.expansion_factor = T::r(1.0);
  r = T::r(0.5);
  gt::linear_step_control(false, p, r, nb, 0);
  EXPECT_EQ(T::d(r), T::strict ? 1.0 : 0.5e-6);
}

TYPED_TEST(PathKernels, WholeMultiples) {
  using T = TypeParam;
  EXPECT_EQ(gt::is_multiple(T::r(6.0), T::r(2.0), T::r(1e-8)), 3);
  EXPECT_EQ(gt::is_multiple(T::r(6.1), T::r(2.0), T::r(1e-8)), 0);
  EXPECT_EQ(gt::is_multiple(T::r(1.0), T::r(0.0), T::r(1e-8)), 0);
  EXPECT_EQ(gt::is_multiple(T::r(-5.0), T::r(2.0), T::r(0.6)), -3);
  // |2.5 - 3| equals tol.
  EXPECT_EQ(gt::is_multiple(T::r(2.5), T::r(1.0), T::r(0.5)), T::strict ? 0 : 3);
}

TYPED_TEST(PathKernels, HermiteSetUpKeepsBothPoints) {
  using T = TypeParam;
  using C = typename T::complex_number;
  auto p = path_settings<T>();
  p.predictor_type = 6;
  generic_continuation_data::solu_info<typename T::numbers> s;
  s.solution = std::make_shared<generic_solutions::solution<typename T::numbers>>(2);
  s.solution->t = T::c(0.25);
  s.solution->v(1) = T::c(1.0, 2.0);
  s.solution->v(2) = T::c(-3.0);
  path_workspace::basic_path_points<C> k(2);
  k.prev_v(1) = T::c(7.0);
  gt::linear_single_initialize(s, p, k);
  EXPECT_EQ(re<T>(k.prev_t), 0.25);
  EXPECT_EQ(re<T>(k.old_t), 0.25);
  EXPECT_EQ(im<T>(k.prev_x(1)), 2.0);
  EXPECT_EQ(re<T>(k.old_x(2)), -3.0);
  EXPECT_EQ(re<T>(k.prev_v(1)), 0.0);
}

// x^2 = c, t unused, over the numbers of the case.
template <class C>
struct square_root {
  C c;
  void eval(path_numbers::vector<C>& y, const path_numbers::vector<C>& x, const C&) const {
    y(1) = x(1) * x(1) - c;
  }
  void diff_t(path_numbers::vector<C>& y, const path_numbers::vector<C>&, const C&) const {
    y(1) = abstract_ring::zero<C>();
  }
  void diff_x(path_numbers::matrix<C>& a, const path_numbers::vector<C>& x, const C&) const {
    a(1, 1) = x(1) + x(1);
  }
};

struct quiet {
  template <class... A>
  void cwrite(const A&...) const {}
};

// Newton on x^2 = 2 from 1.5 in both precisions: the double one reaches
// the doubles, the multiprecision one at 4 words goes well beyond them, and
// the end-game form estimates the condition (1 for one unknown).
TYPED_TEST(PathKernels, CorrectorConverges) {
  using T = TypeParam;
  using C = typename T::complex_number;
  square_root<C> h{T::c(2.0)};
  generic_continuation_data::solu_info<typename T::numbers> s;
  s.solution = std::make_shared<generic_solutions::solution<typename T::numbers>>(1);
  s.solution->v(1) = T::c(1.5);
  if constexpr (T::strict) multprec_complex_number_tools::set_size(s.solution->v(1), 4);
  standard_continuation_data::corr_pars c;
  c.abs_correction_tol = c.abs_residual_tol = c.rel_correction_tol = c.rel_residual_tol = 1e-30;
  c.max_iterations = 12;
  path_workspace::basic_workspace<C> w(1);
  generic_correctors::correct(h, quiet{}, w, s, T::corr(c), false,
                              generic_correctors::stage::end_game);
  EXPECT_NEAR(re<T>(s.solution->v(1)), std::sqrt(2.0), 1e-15);
  EXPECT_GE(s.iteration_count, 5);
  EXPECT_EQ(s.iteration_count, s.system_count);
  EXPECT_NEAR(T::d(s.rcond), 1.0, 1e-12);
  if constexpr (T::strict) {
    const C r = s.solution->v(1) * s.solution->v(1) - h.c;
    EXPECT_LT(T::d(absval(r)), 1e-30);
  } else {
    EXPECT_LT(T::d(s.abs_residual), 1e-15);
  }
}

// The homotopy of one precision as the three functions of a tracker.
template <class C>
struct bound_homotopy {
  generic_homotopy::homotopy<C>& h;
  void eval(path_numbers::vector<C>& y, const path_numbers::vector<C>& x, const C& t) const {
    h.eval(y, x, t);
  }
  void diff_t(path_numbers::vector<C>& y, const path_numbers::vector<C>& x, const C& t) const {
    h.diff(y, x, t);
  }
  void diff_x(path_numbers::matrix<C>& a, const path_numbers::vector<C>& x, const C& t) const {
    h.diff(a, x, t);
  }
};

// The kernels put together as a path tracker does (predict, correct,
// judge, up to t = 1, then one correction with the final tolerance) on
// gamma (1-t)(x^2 - 1, y^2 - 1) + t (x^2 + y - 3, y^2 - x - 1) from
// (1, 1), for a secant, a tangent and the Hermite predictor: the path
// reaches a root of the target, to 1e-12 in double precision and, with
// numbers of 5 words, to 1e-30 in multiprecision.
TYPED_TEST(PathKernels, KernelsTrackAPath) {
  using T = TypeParam;
  using C = typename T::complex_number;
  using N = typename T::numbers;
  const auto word = [](C c) {
    if constexpr (T::strict) multprec_complex_number_tools::set_size(c, 4);
    return c;
  };
  const auto term = [&](double cf, natural ex, natural ey) {
    generic_polynomials::term<C> t;
    t.cf = word(T::c(cf));
    t.dg = std::make_shared<standard_natural_vectors::vector>(1, 2);
    (*t.dg)(1) = ex;
    (*t.dg)(2) = ey;
    return t;
  };
  const auto poly = [&](std::initializer_list<generic_polynomials::term<C>> ts) {
    generic_polynomials::poly<C> r;
    for (const auto& t : ts) generic_polynomials::add(r, t);
    return r;
  };
  generic_polynomial_systems::poly_sys<C> p(1, 2), q(1, 2);
  p(1) = poly({term(1.0, 2, 0), term(1.0, 0, 1), term(-3.0, 0, 0)});
  p(2) = poly({term(1.0, 0, 2), term(-1.0, 1, 0), term(-1.0, 0, 0)});
  q(1) = poly({term(1.0, 2, 0), term(-1.0, 0, 0)});
  q(2) = poly({term(1.0, 0, 2), term(-1.0, 0, 0)});
  generic_homotopy::homotopy<C> hom;
  hom.create(p, q, 1, word(T::c(0.6, -0.8)));
  const bound_homotopy<C> h{hom};
  const double final_tol = T::strict ? 1e-30 : 1e-12;
  for (natural type : {0, 3, 6}) {
    auto pp = T::pred(continuation_parameters::create_for_path_pred());
    pp.predictor_type = type;
    pp.end_game_distance = T::r(0.0);
    const auto cc = T::corr(continuation_parameters::create_for_path_corr());
    generic_continuation_data::solu_info<N> s;
    s.solution = std::make_shared<generic_solutions::solution<N>>(2);
    s.solution->t = word(T::c(0.0));
    s.solution->v(1) = s.solution->v(2) = word(T::c(1.0));
    path_workspace::basic_workspace<C> w(2);
    path_workspace::basic_step_state<typename T::real> st{pp.max_step_size, 0, 0, true};
    const C target = word(T::c(1.0));
    const auto tol = T::r(1e-12);
    gt::linear_single_initialize(s, pp, w.points);
    bool stopped = false;
    while (!gt::at_end(s.solution->t, target, pp.end_game_distance, tol) || !st.success) {
      gp::predictor(h, w, s, pp, st.success, target, st.step, tol, st.trial);
      generic_correctors::correct(h, quiet{}, w, s, cc, false, generic_correctors::stage::path);
      gt::linear_single_management(s, pp, cc, w.points, st);
      if (gt::stop(pp, s.solution->t, target, st.step)) {
        stopped = true;
        break;
      }
      ASSERT_LT(s.step_count, 1000) << type;
    }
    ASSERT_FALSE(stopped) << type;
    auto last = gt::end_game_corrector_parameters(cc, T::r(0.0), T::r(final_tol));
    last.max_iterations = 6;
    generic_correctors::correct(h, quiet{}, w, s, last, false, generic_correctors::stage::end_game);
    const auto& x = s.solution->v;
    path_numbers::vector<C> y(1, 2);
    hom.eval(y, x, target);
    EXPECT_LT(T::d(absval(y(1))), final_tol) << type;
    EXPECT_LT(T::d(absval(y(2))), final_tol) << type;
    EXPECT_GT(s.step_count, 5) << type;
    EXPECT_GT(T::d(s.rcond), 1e-3) << type;
  }
}

// The multiprecision clash test and the direction hook.
TEST(MultprecKernels, EqualsFromJ) {
  multprec_continuation_data::solu_info_array sa(1, 3);
  for (integer i = 1; i <= 3; ++i) {
    sa(i).solution = std::make_shared<multprec_complex_solutions::solution>(1);
    sa(i).solution->v(1) = multprec_case::c(i);
  }
  multprec_complex_vectors::vector x(1, 1);
  x(1) = multprec_case::c(2.0 + 1e-10);
  const auto tol = multprec_case::r(1e-8);
  EXPECT_EQ(multprec_correctors::equals(sa, x, 3, tol, 1), 2);
  EXPECT_EQ(multprec_correctors::equals(sa, x, 2, tol, 1), 2);  // none below 2
  EXPECT_EQ(multprec_correctors::equals(sa, x, 2, tol, 3), 3);  // j not below i
  multprec_complex_vectors::vector empty(1, 0);
  EXPECT_EQ(multprec_correctors::equals(sa, empty, 3, tol, 1), 1);
}

TEST(MultprecKernels, DirectionHookCountsAndReports) {
  multprec_path_trackers::direction_state d;
  d.dir_frequency = 1;
  d.est_m = 3;
  d.est_count = 4;
  d.threshold = 5;
  natural m = 2;
  multprec_floating_vectors::vector v(1, 2);
  v(1) = mf::create(1.0);
  v(2) = mf::create(-2.0);
  floating_number errv = mf::create(0.5);
  const auto t = multprec_case::c(0.9), target = multprec_case::c(1.0);
  multprec_complex_vectors::vector x(1, 2);
  std::string out;
  for (int call = 1; call <= 4; ++call) {
    const std::string s = written([&](text_files::file_type& f) {
      multprec_path_trackers::update_direction(f, false, d, m, t, target, x, v, errv);
    });
    EXPECT_EQ(d.dir_counter, call % 2 == 1 ? 1 : 0) << call;
    EXPECT_EQ(s.empty(), call % 2 == 1) << call;
    if (!s.empty()) out = s;
  }
  const std::string v_text =
      written([&](text_files::file_type& f) { multprec_floating_vectors_io::put(f, v); });
  const std::string e_text =
      written([&](text_files::file_type& f) { multprec_floating_numbers_io::put(f, errv); });
  EXPECT_EQ(out, "direction : " + v_text + "\ndifference to old direction : " + e_text +
                     "\n++ current m : 2 ++ 4 times estimated m : 3 ++ threshold : 5 ++\n\n");
  EXPECT_EQ(mf::round(v(2)), -2.0);
  EXPECT_EQ(mf::round(errv), 0.5);
  EXPECT_EQ(m, 2);
  EXPECT_EQ(d.est_m, 3);
  multprec_path_trackers::update_direction(true, d, m, t, target, x, v, errv);
  EXPECT_EQ(d.dir_counter, 1);
  multprec_path_trackers::update_direction(true, d, m, t, target, x, v, errv);
  EXPECT_EQ(d.dir_counter, 0);
}

}  // namespace test_path_kernels_precisions
