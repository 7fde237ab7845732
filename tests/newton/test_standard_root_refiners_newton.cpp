// Newton's method on one solution: steps, tolerances, the singular
// threshold, caught errors, the reports and the allocations per step.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "linear_algebra/standard_complex_linear_solvers.hpp"
#include "newton/standard_root_refiners.hpp"
#include "newton_test_helpers.hpp"
#include "vectors/standard_complex_norms_equals.hpp"

namespace test_standard_root_refiners_newton {

using namespace newton_test;
namespace srr = quellix::standard_root_refiners;
using quellix::standard_complex_matrices::matrix;
using quellix::standard_complex_vectors::vector;

// x^2 + y^2 = 5, x y = 2, with the regular root (1, 2).
const char* const circle = "x^2 + y^2 - 5; x*y - 2;";

// The count passed in is carried on, not reset: numit enters as 3 and leaves as 4. At the root the
// correction and the new residual are exactly 0, both below 1.0E-10, so one step is enough for
// success.
TEST(newton_on_one_solution, exact_regular_root_takes_one_step) {
  forms s(system_of(2, 2, circle));
  solution zero = make_solution({{1, 0}, {2, 0}});
  // Nonzero start values, so that the zeros checked below can only have been written by the call.
  zero.err = zero.res = 9.0;
  natural numit = 3;
  const bool fail = srr::silent_newton(s.f, s.jf, zero, 1.0e-10, 1.0e-10, numit, 10);
  EXPECT_FALSE(fail);
  EXPECT_EQ(numit, 4);
  EXPECT_EQ(zero.err, 0.0);
  EXPECT_EQ(zero.res, 0.0);
  EXPECT_EQ(zero.v(1).re, 1.0);
  EXPECT_EQ(zero.v(2).re, 2.0);
  EXPECT_GT(zero.rco, srr::singular_threshold);
}

// A true result means that no tolerance was met, not that the point is bad. The tests are strict,
// so 0.0 < 0.0 does not hold even at an exact root, and the method uses up its six steps while the
// point is already accurate.
TEST(newton_on_one_solution, zero_tolerances_run_to_the_limit_and_fail) {
  forms s(system_of(2, 2, circle));
  solution zero = make_solution({{1.1, 0.01}, {1.9, -0.02}});
  natural numit = 0;
  EXPECT_TRUE(srr::silent_newton(s.f, s.jf, zero, 0.0, 0.0, numit, 6));
  EXPECT_EQ(numit, 6);
  EXPECT_NEAR(zero.v(1).re, 1.0, 1e-12);
  EXPECT_NEAR(zero.v(2).re, 2.0, 1e-12);
  EXPECT_LT(zero.res, 1e-12);
}

// The limit is looked at after a step, not before the first one, so a numit of 7 with a limit of 5
// still becomes 8. That step is judged as usual: its err is about 0.225 and its res about 0.038,
// which pass with eps 1.0 and fail with eps 0.0.
TEST(newton_on_one_solution, a_count_at_the_limit_still_makes_one_step) {
  forms s(system_of(2, 2, circle));
  struct case_ {
    double eps;
    bool fail;
  };
  for (const case_ c : {case_{0.0, true}, case_{1.0, false}}) {
    solution zero = make_solution({{1.1, 0}, {1.9, 0}});
    natural numit = 7;
    EXPECT_EQ(srr::silent_newton(s.f, s.jf, zero, c.eps, c.eps, numit, 5), c.fail) << c.eps;
    EXPECT_EQ(numit, 8);
  }
}

// x^2 = 0 from x = 1: the steps halve x, so step 1 gives err 0.5 and res
// 0.25, step 2 err 0.25 and res 0.0625, exactly.
TEST(newton_on_one_solution, tolerance_tests_are_strict) {
  forms s(system_of(1, 1, "x^2;"));
  struct case_ {
    double epsxa, epsfa;
    natural max;
    bool fail;
    natural numit;
  };
  // The next doubles above 0.5 and 0.25 are the smallest tolerances that a strict test lets err
  // 0.5 and res 0.25 pass.
  const double above_half = std::nextafter(0.5, 1.0), above_quarter = std::nextafter(0.25, 1.0);
  // Cases 1 and 5 set both tolerances equal to the err and res of the last step allowed, which
  // must fail. Cases 2 and 3 let just one of the two tests pass, which is enough for success. Case
  // 4 fails at step 1 by equality and succeeds at step 2, where 0.25 < 0.5.
  for (const case_ c : {case_{0.5, 0.25, 1, true, 1}, case_{above_half, 0.0, 1, false, 1},
                        case_{0.0, above_quarter, 1, false, 1}, case_{0.5, 0.25, 2, false, 2},
                        case_{0.25, 0.0625, 2, true, 2}}) {
    solution zero = make_solution({{1, 0}});
    natural numit = 0;
    EXPECT_EQ(srr::silent_newton(s.f, s.jf, zero, c.epsxa, c.epsfa, numit, c.max), c.fail)
        << c.epsxa << " " << c.epsfa << " " << c.max;
    EXPECT_EQ(numit, c.numit);
    // Exact comparison is sound here, since the values are powers of two and the halving brings no
    // rounding.
    EXPECT_EQ(zero.v(1).re, c.numit == 1 ? 0.5 : 0.25);
    EXPECT_EQ(zero.err, c.numit == 1 ? 0.5 : 0.25);
    EXPECT_EQ(zero.res, c.numit == 1 ? 0.25 : 0.0625);
  }
}

// f(x) = (x1 - 1, d (x2 - 2)) with the Jacobian matrix diag(1, d), whose
// estimate rco is d: a step is taken when d is at or above 1.0E-14.
struct diagonal_system {
  // Scales the second equation and so sets the condition of the matrix without moving the root (1,
  // 2). As f is linear, one step lands on the root up to rounding.
  double d;
  vector operator()(const vector& x) const {
    vector y(1, 2);
    y(1) = x(1) - complex_number{1, 0};
    y(2) = complex_number{d, 0} * (x(2) - complex_number{2, 0});
    return y;
  }
};
struct diagonal_jacobian {
  double d;
  // The argument is ignored because the matrix is constant. Only the diagonal is assigned, so the
  // other two entries rely on a new matrix holding zeros.
  matrix operator()(const vector&) const {
    matrix a(1, 2, 1, 2);
    a(1, 1) = {1, 0};
    a(2, 2) = {d, 0};
    return a;
  }
};

// The d near 1.0E-14 whose estimate is exactly 1.0E-14 (the estimate of
// diag(1, d) is d (1 + d) rounded, so d lies a few ulps below 1.0E-14).
double d_at_the_threshold() {
  double d = 1.0e-14;
  // Walks down one double at a time. The estimate falls with d, so once it is below the threshold
  // no smaller d can match and the search stops.
  for (int k = 0; k < 1000; ++k, d = std::nextafter(d, 0.0)) {
    quellix::standard_integer_vectors::vector ipvt(1, 2);
    // Built anew in each round, because lufco overwrites the matrix with its factors.
    matrix a = diagonal_jacobian{d}(vector(1, 2));
    double rco = 0.0;
    quellix::standard_complex_linear_solvers::lufco(a, 2, ipvt, rco);
    if (rco == srr::singular_threshold) return d;
    if (rco < srr::singular_threshold) break;
  }
  // Zero stands for "not found"; the caller must check it before using the value as d.
  return 0.0;
}

TEST(newton_on_one_solution, singular_threshold_on_the_condition_estimate) {
  const double at = d_at_the_threshold();
  ASSERT_NE(at, 0.0) << "no d gives the estimate 1.0E-14";
  struct case_ {
    double d;
    double x1;  // start value of x1 (x2 starts at 3)
    bool stepped;
    bool fail;
  };
  // An estimate equal to the threshold still allows the step, as the second case shows. Below it
  // no step is made and the residual at the start point alone decides: with d = 1.0E-15, x1 = 1
  // gives res 1.0E-15, a success, and x1 = 2 gives res just above 1, a failure.
  for (const case_ c : {case_{1.0e-13, 1.0, true, false}, case_{at, 2.0, true, false},
                        case_{1.0e-15, 1.0, false, false}, case_{1.0e-15, 2.0, false, true}}) {
    solution zero = make_solution({{c.x1, 0}, {3, 0}});
    zero.err = 7.0;
    natural numit = 0;
    const bool fail = srr::silent_newton(diagonal_system{c.d}, diagonal_jacobian{c.d}, zero, 1.0e-8,
                                         1.0e-8, numit, 4);
    SCOPED_TRACE(c.d);
    EXPECT_EQ(fail, c.fail);
    if (c.stepped) {
      EXPECT_GE(numit, 1);
      EXPECT_EQ(zero.v(1).re, 1.0);
      EXPECT_NEAR(zero.v(2).re, 2.0, 1e-15);
      EXPECT_NEAR(zero.rco, c.d, 1e-3 * c.d);
    } else {
      EXPECT_EQ(numit, 0);
      // Without a step there is no correction to measure, so err keeps the 7.0 set before the
      // call, while res and rco are still written.
      EXPECT_EQ(zero.err, 7.0);
      EXPECT_EQ(zero.v(1).re, c.x1);
      EXPECT_EQ(zero.v(2).re, 3.0);
      EXPECT_EQ(zero.res, (c.x1 - 1.0) + c.d);
      EXPECT_NEAR(zero.rco, c.d, 1e-3 * c.d);
    }
  }
}

// f(x) = x - c, c = (1e-300 - 1e-300 i, 3), J = I, and the second call of f
// raises: after the one step x is c, whose tiny parts are flushed to zero.
TEST(newton_on_one_solution, an_error_is_a_failure_whatever_the_residual) {
  const complex_number c1{1e-300, -1e-300};
  int calls = 0;
  auto f = [&](const vector& x) {
    // The first call gives the values at the start point and the second those after the step, so
    // the error comes when x is already updated but the step is not yet complete.
    if (++calls == 2) throw quellix::constraint_error("raised by the test");
    vector y(1, 2);
    y(1) = x(1) - c1;
    y(2) = x(2) - complex_number{3, 0};
    return y;
  };
  auto jf = [](const vector&) {
    matrix a(1, 2, 1, 2);
    a(1, 1) = a(2, 2) = {1, 0};
    return a;
  };
  for (bool reporting : {false, true}) {
    // The counter is captured by reference and shared by both passes; without the reset the second
    // pass would not raise.
    calls = 0;
    solution zero = make_solution({{0, 0}, {3.5, 0}});
    zero.res = 0.0;  // below epsfa: no step completed leaves it
    natural numit = 0;
    std::string report;
    const bool fail =
        reporting ? [&] {
          bool r = false;
          report = written([&](text_files::file_type& file) {
            r = srr::reporting_newton(file, f, jf, zero, 1.0e-8, 1.0e-8, numit, 4);
          });
          return r;
        }()
                  : srr::silent_newton(f, jf, zero, 1.0e-8, 1.0e-8, numit, 4);
    SCOPED_TRACE(reporting);
    EXPECT_TRUE(fail);
    EXPECT_EQ(calls, 2);
    // A step that raises is not counted, although its update of x stays in the solution.
    EXPECT_EQ(numit, 0);
    EXPECT_EQ(zero.res, 0.0);
    EXPECT_EQ(zero.v(1).re, 0.0);
    EXPECT_EQ(zero.v(1).im, 0.0);
    // The imaginary part was -1e-300, so this tells a flush to plain zero from one that keeps the
    // sign as -0.0.
    EXPECT_FALSE(std::signbit(zero.v(1).im));
    EXPECT_EQ(zero.v(2).re, 3.0);
    EXPECT_EQ(report, "");
  }
}

TEST(newton_on_one_solution, an_error_of_the_evaluation_forms_is_a_failure) {
  forms s(system_of(2, 2, "x^2; y;"));
  // Squaring 1e200 exceeds the range of a double, so the very first evaluation raises. The tiny
  // parts are flushed to zero all the same, though no step was made.
  solution zero = make_solution({{1e200, 1e-300}, {1e-300, 0}});
  natural numit = 0;
  EXPECT_TRUE(srr::silent_newton(s.f, s.jf, zero, 1.0e-8, 1.0e-8, numit, 4));
  EXPECT_EQ(numit, 0);
  EXPECT_EQ(zero.v(1).re, 1e200);
  EXPECT_EQ(zero.v(1).im, 0.0);
  EXPECT_EQ(zero.v(2).re, 0.0);
}

TEST(newton_on_one_solution, forms_of_another_size_are_refused) {
  forms s(system_of(2, 2, circle));
  solution zero = make_solution({{1, 0}, {2, 0}, {3, 0}});
  natural numit = 0;
  // A mismatch of sizes reaches the caller as an exception, unlike an error raised during the
  // evaluation, which is turned into a failed result.
  EXPECT_THROW((void)srr::silent_newton(s.f, s.jf, zero, 1.0e-8, 1.0e-8, numit, 4),
               quellix::constraint_error);
  EXPECT_EQ(numit, 0);
}

// x^2 = 0, y^2 = 0 from (1, 1): each step halves both coordinates, and the
// Jacobian matrices, multiples of the identity, have rco 1.
TEST(newton_on_one_solution, reports_of_two_steps_without_convergence) {
  forms s(system_of(2, 2, "x^2; y^2;"));
  // These wrappers pass the same system as plain functions, which selects the other form of
  // reporting_newton; each form has its own expected text.
  auto values = [&](const vector& x) { return standard_complex_poly_sysfun::eval(s.f, x); };
  auto jacobian = [&](const vector& x) { return standard_complex_jaco_matrices::eval(s.jf, x); };
  for (bool evaluation_form : {true, false}) {
    solution zero = make_solution({{1, 0}, {1, 0}});
    natural numit = 0;
    bool fail = false;
    const std::string report = written([&](text_files::file_type& file) {
      fail = evaluation_form
                 ? srr::reporting_newton(file, s.f, s.jf, zero, 1.0e-8, 1.0e-8, numit, 2)
                 : srr::reporting_newton(file, values, jacobian, zero, 1.0e-8, 1.0e-8, numit, 2);
    });
    // After step 2 both coordinates are 0.25, so err is 0.25 + 0.25 = 0.5 and res is 0.0625 +
    // 0.0625 = 0.125, far above 1.0E-8 when the limit is reached.
    EXPECT_TRUE(fail);
    EXPECT_EQ(numit, 2);
    EXPECT_EQ(report, golden(evaluation_form ? "newton_report_evaluation_form.expected"
                                             : "newton_report_function_form.expected"));
  }
}

TEST(newton_on_one_solution, silent_and_reporting_forms_compute_the_same) {
  forms s(system_of(2, 2, circle));
  solution a = make_solution({{1.3, 0.2}, {1.6, -0.1}}), b = a;
  natural na = 0, nb = 0;
  const bool fa = srr::silent_newton(s.f, s.jf, a, 1.0e-12, 1.0e-12, na, 8);
  bool fb = true;
  written([&](text_files::file_type& file) {
    fb = srr::reporting_newton(file, s.f, s.jf, b, 1.0e-12, 1.0e-12, nb, 8);
  });
  EXPECT_EQ(fa, fb);
  EXPECT_EQ(na, nb);
  for (integer k = 1; k <= 2; ++k) {
    // Compared without a tolerance: writing the report must not change the arithmetic in any bit.
    EXPECT_EQ(a.v(k).re, b.v(k).re);
    EXPECT_EQ(a.v(k).im, b.v(k).im);
  }
  EXPECT_EQ(a.err, b.err);
  EXPECT_EQ(a.rco, b.rco);
  EXPECT_EQ(a.res, b.res);
}

// A dense quadratic system in n unknowns with random coefficients, shifted
// so that the random point r is a root.
struct random_system {
  random_system(natural n, std::uint32_t seed) : r(1, n) {
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    auto number = [&] {
      // The two draws are separate initializers, made in this order, so a seed gives the same
      // system with any compiler. The sign of the imaginary part is written apart from its
      // absolute value to keep the text a valid sum.
      const double re = u(gen), im = u(gen);
      return "(" + std::to_string(re) + (im < 0 ? " - " : " + ") + std::to_string(std::fabs(im)) +
             "*i)";
    };
    auto name = [](natural k) { return "x" + std::to_string(k); };
    std::string text;
    for (natural i = 1; i <= n; ++i) {
      // Starting k at j writes each product once. With n = 5 an equation gets 15 quadratic terms,
      // 5 linear ones and a constant.
      for (natural j = 1; j <= n; ++j)
        for (natural k = j; k <= n; ++k) text += " + " + number() + "*" + name(j) + "*" + name(k);
      for (natural j = 1; j <= n; ++j) text += " + " + number() + "*" + name(j);
      text += " + " + number() + ";";
    }
    for (natural k = 1; k <= n; ++k) r(k) = {u(gen), u(gen)};
    p = system_of(n, n, text);
    // The values at r are taken before the shift and then subtracted as constant terms, so p(r)
    // becomes zero up to rounding; the tests therefore compare with r within a tolerance.
    const vector at_r = standard_complex_poly_systems_values(p, r);
    for (natural i = 1; i <= n; ++i) {
      // The exponents are left at zero, which makes the added term a constant.
      auto dg = std::make_shared<standard_natural_vectors::vector>(1, n);
      standard_complex_polynomials::add(p(i), standard_complex_polynomials::term{-at_r(i), dg});
    }
  }
  static vector standard_complex_poly_systems_values(
      const standard_complex_poly_systems::poly_sys& p, const vector& x) {
    return standard_complex_poly_sysfun::eval(p, x);
  }
  vector r;
  standard_complex_poly_systems::poly_sys p;
};

TEST(newton_on_one_solution, converges_to_the_root_of_random_systems) {
  for (std::uint32_t seed = 1; seed <= 10; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    random_system rs(5, seed);
    forms s(rs.p);
    solution zero(5);
    for (integer k = 1; k <= 5; ++k) zero.v(k) = rs.r(k) + complex_number{1e-4 * k, -1e-4};
    natural numit = 0;
    EXPECT_FALSE(srr::silent_newton(s.f, s.jf, zero, 1.0e-13, 1.0e-13, numit, 8));
    // Close to a regular root the error is roughly squared by a step, so starts about 1e-4 away
    // need only a few; more than five would point to a wrong Jacobian or update.
    EXPECT_LE(numit, 5);
    for (integer k = 1; k <= 5; ++k) EXPECT_NEAR(std::abs(zero.v(k).re - rs.r(k).re), 0.0, 1e-10);
    for (integer k = 1; k <= 5; ++k) EXPECT_NEAR(std::abs(zero.v(k).im - rs.r(k).im), 0.0, 1e-10);
    EXPECT_GT(zero.rco, 0.0);
  }
}

// One step as written with the value-returning evaluations, the reference
// of the step into the work storage: the same bits.
TEST(newton_on_one_solution, one_step_equals_the_reference_bit_for_bit) {
  namespace lin = quellix::standard_complex_linear_solvers;
  for (std::uint32_t seed = 11; seed <= 20; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    random_system rs(4, seed);
    forms s(rs.p);
    solution zero(4);
    for (integer k = 1; k <= 4; ++k) zero.v(k) = rs.r(k) + complex_number{0.05, 0.03 * k};
    // A copy, because silent_newton later starts from zero.v and overwrites it.
    vector x = zero.v;
    const vector y = standard_complex_poly_sysfun::eval(s.f, x);
    matrix j = standard_complex_jaco_matrices::eval(s.jf, x);
    quellix::standard_integer_vectors::vector ipvt(1, 4);
    double rco = 0.0;
    lin::lufco(j, 4, ipvt, rco);
    // Newton's correction solves J dx = -f, so the right-hand side is negated first; lusolve then
    // replaces it with the solution, using the factors lufco left in j.
    vector dx = -y;
    lin::lusolve(j, 4, ipvt, dx);
    quellix::standard_complex_vectors::add(x, dx);
    const double err = quellix::standard_complex_norms_equals::sum_norm(dx);
    const double res = quellix::standard_complex_norms_equals::sum_norm(
        standard_complex_poly_sysfun::eval(s.f, x));
    // The rco left in the solution belongs to the matrix at the new point, not to the one used for
    // the step, so the reference factors a second time and overwrites the earlier estimate.
    matrix j1 = standard_complex_jaco_matrices::eval(s.jf, x);
    lin::lufco(j1, 4, ipvt, rco);

    natural numit = 0;
    // Zero tolerances with a limit of 1 force exactly one step, which then counts as a failure.
    EXPECT_TRUE(srr::silent_newton(s.f, s.jf, zero, 0.0, 0.0, numit, 1));
    for (integer k = 1; k <= 4; ++k) {
      EXPECT_EQ(zero.v(k).re, x(k).re);
      EXPECT_EQ(zero.v(k).im, x(k).im);
    }
    EXPECT_EQ(zero.err, err);
    EXPECT_EQ(zero.res, res);
    EXPECT_EQ(zero.rco, rco);
  }
}

TEST(newton_on_one_solution, steps_allocate_nothing) {
  random_system rs(6, 7);
  forms s(rs.p);
  auto run = [&](natural max) {
    solution zero(6);
    for (integer k = 1; k <= 6; ++k) zero.v(k) = rs.r(k) + complex_number{0.01, 0.0};
    natural numit = 0;
    // The solution is made outside the measured call, so only the method's own allocations are
    // counted. Zero tolerances keep a run from stopping early on convergence.
    return allocations_of([&] { (void)srr::silent_newton(s.f, s.jf, zero, 0.0, 0.0, numit, max); });
  };
  // The method may allocate its storage once; equal counts for limits 1 and 6 show that further
  // steps add nothing.
  EXPECT_EQ(run(1), run(6)) << "a step allocates";
  // With the storage made beforehand the whole method allocates nothing.
  srr::newton_workspace w(6);
  srr::detail::silent_report report;
  srr::detail::system_values values{s.f};
  srr::detail::system_jacobian jacobian{s.jf};
  solution zero(6);
  for (integer k = 1; k <= 6; ++k) zero.v(k) = rs.r(k) + complex_number{0.01, 0.0};
  natural numit = 0;
  EXPECT_EQ(
      allocations_of([&] {
        (void)srr::detail::newton(report, values, jacobian, w, zero, {0.0, 0.0, 0.0, 5}, numit);
      }),
      0u);
  // Confirms that five steps really ran, so the count of zero does not come from an early return.
  EXPECT_EQ(numit, 5);
}

// The test above expects a count of zero, which means something only if the counter sees
// allocations. Four forms of new are tried: single and array, throwing and nothrow.
TEST(newton_on_one_solution, the_allocation_counter_counts) {
  // The pointers pass through a volatile, so no allocation is elided.
  int* volatile p = nullptr;
  EXPECT_EQ(allocations_of([&] { p = new int(1); }), 1u);
  delete p;
  EXPECT_EQ(allocations_of([&] { p = new int[3]; }), 1u);
  delete[] p;
  EXPECT_EQ(allocations_of([&] { p = new (std::nothrow) int(2); }), 1u);
  delete p;
  EXPECT_EQ(allocations_of([&] { p = new (std::nothrow) int[2]; }), 1u);
  delete[] p;
}

}  // namespace test_standard_root_refiners_newton
