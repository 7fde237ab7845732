// Multiprecision Newton's method, plain and with multiplicity orders, and
// the multiprecision root refiners with their reports.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "linear_algebra/multprec_complex_linear_solvers.hpp"
#include "newton/multprec_root_refiners.hpp"
#include "newton_test_helpers.hpp"
#include "numbers/multprec_floating_numbers_io.hpp"
#include "polynomials/standard_to_multprec_convertors.hpp"
#include "solutions/multprec_complex_solutions.hpp"

namespace test_multprec_root_refiners {

using namespace newton_test;
namespace mrr = quellix::multprec_root_refiners;
namespace mcs = quellix::multprec_complex_solutions;
using quellix::multprec_floating_numbers::floating_number;
using mp_solution = mcs::solution;
using mp_list = mcs::solution_list;

// The working precision of the tests: 32 decimal places.
constexpr natural size = 3;

// Tolerances and expected values are written as doubles in the tests: mp brings them into
// multiprecision, and dbl rounds a result back for a comparison. Where the last digits matter, the
// tests use equal on the multiprecision numbers instead.
floating_number mp(double x) { return quellix::multprec_floating_numbers::create(x); }
double dbl(const floating_number& x) { return quellix::multprec_floating_numbers::round(x); }

// A multiprecision system from text, with its evaluation forms.
struct mp_system {
  // The order of the steps matters: the coefficients are converted from double, then brought to
  // the working size, and f and jf are made last, so that the forms come from coefficients of that
  // size.
  mp_system(natural n, const char* text)
      : p(quellix::standard_to_multprec_convertors::convert(system_of(n, n, text))) {
    quellix::standard_to_multprec_convertors::set_size(p, size);
    f = quellix::multprec_complex_poly_sysfun::create(p);
    jf = quellix::multprec_complex_jaco_matrices::create(
        quellix::multprec_complex_jaco_matrices::create(p));
  }
  quellix::multprec_complex_poly_systems::poly_sys p;
  mrr::eval_poly_sys f;
  mrr::eval_jaco_mat jf;
};

// The solution is built in double and then resized, so that the coordinates enter Newton's method
// at the working precision and not at that of the conversion.
mp_solution mp_solution_of(std::initializer_list<complex_number> coordinates, integer m = 1) {
  mp_solution s = mcs::create(make_solution(coordinates, m));
  mcs::set_size(s, size);
  return s;
}

// Takes any range of double solutions, such as the vector of a table case. append gets both ends
// of the list, so the records keep the order of sols.
template <class Solutions>
mp_list mp_list_of(const Solutions& sols) {
  mp_list first, last;
  for (const solution& s : sols) {
    mp_solution ms = mcs::create(s);
    mcs::set_size(ms, size);
    mcs::append(first, last, ms);
  }
  return first;
}

// A braced list does not deduce the Solutions of the template, so it needs this overload. The
// empty <> in the call selects the template; without it the overload would call itself.
mp_list mp_list_of(std::initializer_list<solution> sols) { return mp_list_of<>(sols); }

std::vector<mp_solution> mp_records(const mp_list& sols) {
  std::vector<mp_solution> r;
  for (const auto& ls : items(sols)) r.push_back(*ls);
  return r;
}

// Holds a reference, not a copy: records appended after the guard is made are freed too. The guard
// has to be declared after its list, so that it is destroyed first.
struct mp_guard {
  mp_list& sols;
  ~mp_guard() { mcs::deep_clear(sols); }
};

// With orders of 1 the correction is that of the plain method, which makes this the neutral start
// for the forms with orders.
mrr::vector ones(integer n) {
  mrr::vector orders(1, n);
  for (auto& o : orders) o = quellix::multprec_complex_numbers::create(1);
  return orders;
}

// x^2 + y^2 = 5, x y = 2, with the regular root (1, 2).
const char* const circle = "x^2 + y^2 - 5; x*y - 2;";

TEST(multprec_newton, exact_root_takes_one_step) {
  mp_system s(2, circle);
  mp_solution zero = mp_solution_of({{1, 0}, {2, 0}});
  // The count goes on from the value it is given: one step takes it from 3 to 4. The step is made
  // even at an exact root, since the tolerances are tested after it.
  natural numit = 3;
  EXPECT_FALSE(mrr::silent_newton(s.f, s.jf, zero, mp(1.0e-10), mp(1.0e-10), numit, 10));
  EXPECT_EQ(numit, 4);
  EXPECT_TRUE(quellix::multprec_floating_numbers::is_zero(zero.res));
  EXPECT_EQ(dbl(zero.v(1).re), 1.0);
  EXPECT_EQ(dbl(zero.v(2).re), 2.0);
  EXPECT_GT(dbl(zero.rco), 0.1);
}

// Over storing functions the method makes the same steps, bit for bit,
// with the same report, as over the evaluation forms.
TEST(multprec_newton, storing_functions_give_the_bits_of_the_forms) {
  mp_system s(2, circle);
  const auto f = [&s](mrr::vector& y, const mrr::vector& x) {
    quellix::multprec_complex_poly_sysfun::eval(y, s.f, x);
  };
  const auto jf = [&s](mrr::matrix& a, const mrr::vector& x) {
    quellix::multprec_complex_jaco_matrices::eval(a, s.jf, x);
  };
  for (const bool reporting : {false, true}) {
    mp_solution by_forms = mp_solution_of({{1.1, 0.1}, {1.8, -0.1}});
    // Copied before either run, so both start from the same bits.
    mp_solution by_functions = by_forms;
    natural n1 = 0, n2 = 0;
    quellix::text_files::file_type t1, t2;
    // Both texts are created in the silent pass too, where the comparison below is between two
    // texts that no run has written to.
    quellix::text_files::create_string(t1);
    quellix::text_files::create_string(t2);
    const bool fail1 =
        reporting ? mrr::reporting_newton(t1, s.f, s.jf, by_forms, mp(1.0e-30), mp(0.0), n1, 6)
                  : mrr::silent_newton(s.f, s.jf, by_forms, mp(1.0e-30), mp(0.0), n1, 6);
    const bool fail2 =
        reporting ? mrr::reporting_newton(t2, f, jf, by_functions, mp(1.0e-30), mp(0.0), n2, 6)
                  : mrr::silent_newton(f, jf, by_functions, mp(1.0e-30), mp(0.0), n2, 6);
    EXPECT_EQ(fail1, fail2);
    EXPECT_EQ(n1, n2);
    EXPECT_EQ(t1.text(), t2.text());
    for (integer i = 1; i <= 2; ++i) {
      // Compared in multiprecision, since rounding to double would hide a difference in the last
      // digits.
      EXPECT_TRUE(
          quellix::multprec_floating_numbers::equal(by_forms.v(i).re, by_functions.v(i).re));
      EXPECT_TRUE(
          quellix::multprec_floating_numbers::equal(by_forms.v(i).im, by_functions.v(i).im));
    }
    EXPECT_TRUE(quellix::multprec_floating_numbers::equal(by_forms.rco, by_functions.rco));
    EXPECT_TRUE(quellix::multprec_floating_numbers::equal(by_forms.res, by_functions.res));
  }
  // A solution of another dimension is a failure, as over the forms.
  mp_solution short_one = mp_solution_of({{1, 0}});
  natural numit = 0;
  EXPECT_TRUE(mrr::silent_newton(f, jf, short_one, mp(1.0e-8), mp(1.0e-8), numit, 4));
}

// Newton's method over the storing forms at 32 decimal places on katsura-3
// from a point near its root (1, 0, 0, 0), with zero tolerances: every step after
// the first (the evaluations, lufac, the correction, lusolve, the update
// and both norms) allocates nothing. The allocations of a step are those
// made from one evaluation of the Jacobian matrix to the next.
TEST(multprec_newton, a_step_after_the_first_allocates_nothing) {
  mp_system s(4,
              "x0 + 2*x1 + 2*x2 + 2*x3 - 1;"
              "x0^2 + 2*x1^2 + 2*x2^2 + 2*x3^2 - x0;"
              "2*x0*x1 + 2*x1*x2 + 2*x2*x3 - x1;"
              "x1^2 + 2*x0*x2 + 2*x1*x3 - x2;");
  // Counting starts here, so the setup of the solution below is counted as well; it drops out
  // because the test looks at differences.
  const quellix_test::counting_scope scope;
  std::vector<std::size_t> at_jacobian;
  const auto f = [&s](mrr::vector& y, const mrr::vector& x) {
    quellix::multprec_complex_poly_sysfun::eval(y, s.f, x);
  };
  const auto jf = [&](mrr::matrix& a, const mrr::vector& x) {
    // Noted before the evaluation, so that the evaluation itself belongs to the step it opens.
    at_jacobian.push_back(scope.count());
    quellix::multprec_complex_jaco_matrices::eval(a, s.jf, x);
  };
  mp_solution zero = mp_solution_of({{1.01, 0.01}, {0.01, -0.02}, {-0.02, 0.01}, {0.01, 0.01}});
  natural numit = 0;
  const natural steps = 6;
  // Without the reserve a push_back inside the run could allocate and be counted as part of a
  // step.
  at_jacobian.reserve(steps + 1);
  // The tolerance tests are strict, so no error or residual is below zero: the run makes all six
  // steps and reports failure although it converges.
  EXPECT_TRUE(mrr::silent_newton(f, jf, zero, mp(0.0), mp(0.0), numit, steps));
  EXPECT_EQ(numit, steps);
  ASSERT_EQ(at_jacobian.size(), steps + 1);  // one per step and the one of the estimate
  // Entry k - 1 is noted at the start of step k and entry k at its end, so k = 2 measures step 2.
  // The difference of entries 1 and 0, the first step, is left out because that step may allocate
  // its work space.
  for (natural k = 2; k <= steps; ++k)
    EXPECT_EQ(at_jacobian[k] - at_jacobian[k - 1], 0u) << "step " << k;
  EXPECT_LT(dbl(zero.res), 1e-25) << "the steps converge";
}

TEST(multprec_newton, zero_tolerances_run_to_the_limit_and_fail) {
  mp_system s(2, circle);
  for (bool with_orders : {false, true}) {
    mp_solution zero = mp_solution_of({{1.1, 0.01}, {1.9, -0.02}});
    natural numit = 0;
    mrr::vector orders = ones(2);
    // With false for the estimate the orders stay 1, so both forms have to reach the same limit
    // and the same accuracy.
    const bool fail =
        with_orders ? mrr::silent_newton(s.f, s.jf, zero, mp(0.0), mp(0.0), orders, false, numit, 6)
                    : mrr::silent_newton(s.f, s.jf, zero, mp(0.0), mp(0.0), numit, 6);
    EXPECT_TRUE(fail) << with_orders;
    EXPECT_EQ(numit, 6) << with_orders;
    EXPECT_NEAR(dbl(zero.v(1).re), 1.0, 1e-15);
    EXPECT_LT(dbl(zero.res), 1e-25) << "quadratic convergence in 32 places";
  }
}

TEST(multprec_newton, a_count_at_the_limit_still_makes_one_step) {
  mp_system s(2, circle);
  // The count 7 is already past the limit 5, yet a step is made and counted. It changes both
  // coordinates by 0.1125, to (0.9875, 2.0125), which meets the tolerance 1.0 but not 0.0; the
  // result therefore depends on eps alone.
  for (double eps : {0.0, 1.0}) {
    mp_solution zero = mp_solution_of({{1.1, 0}, {1.9, 0}});
    natural numit = 7;
    EXPECT_EQ(mrr::silent_newton(s.f, s.jf, zero, mp(eps), mp(eps), numit, 5), eps == 0.0);
    EXPECT_EQ(numit, 8);
  }
}

// x^2 = 0 from x = 1: the steps halve x, exactly in decimal: step 1 gives
// err 0.5 and res 0.25, step 2 err 0.25 and res 0.0625.
TEST(multprec_newton, tolerance_tests_are_strict) {
  mp_system s(1, "x^2;");
  struct case_ {
    double epsxa, epsfa;
    natural max;
    bool fail;
    natural numit;
  };
  // Case 1 has tolerances equal to err and res, which is not enough. Cases 2 and 3 show that one
  // tolerance met suffices, the error or the residual. Case 4 misses at step 1 and succeeds at
  // step 2 with err 0.25 < 0.5. Case 5 misses by equality at step 2, the limit.
  for (const case_ c : {case_{0.5, 0.25, 1, true, 1}, case_{0.5000001, 0.0, 1, false, 1},
                        case_{0.0, 0.2500001, 1, false, 1}, case_{0.5, 0.25, 2, false, 2},
                        case_{0.25, 0.0625, 2, true, 2}}) {
    mp_solution zero = mp_solution_of({{1, 0}});
    natural numit = 0;
    EXPECT_EQ(mrr::silent_newton(s.f, s.jf, zero, mp(c.epsxa), mp(c.epsfa), numit, c.max), c.fail)
        << c.epsxa << " " << c.epsfa << " " << c.max;
    EXPECT_EQ(numit, c.numit);
  }
}

// x^2 at 0 and x^2 - 1 at 0: a zero pivot at the start point.
TEST(multprec_newton, a_zero_pivot_stops_before_the_step) {
  struct case_ {
    const char* system;
    bool fail;
  };
  // Without a step the value at the point decides: x^2 is 0 there, so the point is a root and no
  // failure, while x^2 - 1 is -1.
  for (const case_ c : {case_{"x^2;", false}, case_{"x^2 - 1;", true}}) {
    mp_system s(1, c.system);
    mp_solution zero = mp_solution_of({{0, 0}});
    // Marker values: they must still be there after the call, which shows that the plain form
    // leaves err, res and rco alone when it stops at the pivot.
    zero.err = mp(7.0);
    zero.res = mp(8.0);
    zero.rco = mp(9.0);
    natural numit = 2;
    EXPECT_EQ(mrr::silent_newton(s.f, s.jf, zero, mp(1.0e-8), mp(1.0e-8), numit, 4), c.fail)
        << c.system;
    EXPECT_EQ(numit, 2);
    EXPECT_TRUE(quellix::multprec_floating_numbers::is_zero(zero.v(1).re));
    EXPECT_EQ(dbl(zero.err), 7.0);
    EXPECT_EQ(dbl(zero.res), 8.0);
    EXPECT_EQ(dbl(zero.rco), 9.0);
    // The form with orders stops on rco = 0, which it has just computed.
    mrr::vector orders = ones(1);
    // The same solution is used again, so the count must still be 2 and the marker 9 in rco must
    // give way to the computed 0.
    EXPECT_EQ(mrr::silent_newton(s.f, s.jf, zero, mp(1.0e-8), mp(1.0e-8), orders, true, numit, 4),
              c.fail);
    EXPECT_EQ(numit, 2);
    EXPECT_TRUE(quellix::multprec_floating_numbers::is_zero(zero.rco));
  }
}

TEST(multprec_newton, a_solution_of_another_dimension_is_a_failure) {
  mp_system s(2, circle);
  // One coordinate for a system in two unknowns. Both forms report the failure through their
  // result, without an exception and without counting a step.
  mp_solution zero = mp_solution_of({{1, 0}});
  natural numit = 0;
  EXPECT_TRUE(mrr::silent_newton(s.f, s.jf, zero, mp(1.0e-8), mp(1.0e-8), numit, 4));
  mrr::vector orders = ones(2);
  EXPECT_TRUE(mrr::silent_newton(s.f, s.jf, zero, mp(1.0e-8), mp(1.0e-8), orders, true, numit, 4));
  EXPECT_EQ(numit, 0);
}

TEST(multprec_newton, no_step_with_max_zero_but_the_condition_estimate) {
  mp_system s(2, circle);
  mp_solution zero = mp_solution_of({{1.1, 0}, {1.9, 0}});
  natural numit = 0;
  // The tolerances of 1.0 would be met easily, but they are tested after a step, and with the
  // limit 0 there is none: the result is a failure and the point stays as it was.
  EXPECT_TRUE(mrr::silent_newton(s.f, s.jf, zero, mp(1.0), mp(1.0), numit, 0));
  EXPECT_EQ(numit, 0);
  EXPECT_GT(dbl(zero.rco), 0.0);
  EXPECT_EQ(dbl(zero.v(1).re), 1.1);
}

// (x - 1)^3 from x = 2: the first step with orders 1 gives 5/3; the update
// makes the order 3, and the second step lands on 1 (up to the precision).
TEST(multprec_newton, orders_of_a_triple_root) {
  mp_system s(1, "x^3 - 3*x^2 + 3*x - 1;");
  {
    mp_solution zero = mp_solution_of({{2, 0}});
    mrr::vector orders = ones(1);
    natural numit = 0;
    // At x = 2 the value is 1 and the derivative 3, so the step is 2 - 1/3 = 5/3. The limit 1 ends
    // the run before a new order could act on the point.
    EXPECT_TRUE(mrr::silent_newton(s.f, s.jf, zero, mp(0.0), mp(0.0), orders, true, numit, 1));
    EXPECT_NEAR(dbl(zero.v(1).re), 5.0 / 3.0, 1e-15);
  }
  mp_solution zero = mp_solution_of({{2, 0}});
  mrr::vector orders = ones(1);
  natural numit = 0;
  // At 5/3 the value is 8/27 and the derivative 4/3, a plain correction of 2/9. Times the order 3
  // it is 2/3, and 5/3 - 2/3 = 1, so the residual tolerance is met at step 2.
  EXPECT_FALSE(mrr::silent_newton(s.f, s.jf, zero, mp(0.0), mp(1.0e-20), orders, true, numit, 5));
  EXPECT_EQ(numit, 2);
  // Doubles near 3 lie about 4E-16 apart, so after the rounding a bound of 1E-20 asks for exactly
  // 3.0.
  EXPECT_NEAR(dbl(orders(1).re), 3.0, 1e-20);
  EXPECT_NEAR(dbl(orders(1).im), 0.0, 1e-20);
  EXPECT_NEAR(dbl(zero.v(1).re), 1.0, 1e-20);
  // Without the estimate the error shrinks by 2/3 per step: 1 + 4/9.
  for (bool plain : {false, true}) {
    // The second step at order 1 takes the plain correction: 5/3 - 2/9 = 13/9. The plain form and
    // the form with fixed orders must agree on it.
    mp_solution slow = mp_solution_of({{2, 0}});
    mrr::vector fixed = ones(1);
    natural count = 0;
    const bool fail =
        plain ? mrr::silent_newton(s.f, s.jf, slow, mp(0.0), mp(0.0), count, 2)
              : mrr::silent_newton(s.f, s.jf, slow, mp(0.0), mp(0.0), fixed, false, count, 2);
    EXPECT_TRUE(fail);
    EXPECT_NEAR(dbl(slow.v(1).re), 13.0 / 9.0, 1e-15) << plain;
    EXPECT_EQ(dbl(fixed(1).re), 1.0);
  }
}

TEST(multprec_newton, the_update_of_the_orders_on_its_own) {
  // f = (x - 1)^3: at x0 = 2, y0 = 1 and J0 = 3; at x = 5/3 (as computed),
  // y = (2/3)^3 and J = 3 (2/3)^2, which give the order 3.
  mp_system s(1, "x^3 - 3*x^2 + 3*x - 1;");
  mp_solution zero = mp_solution_of({{2, 0}});
  mrr::vector orders = ones(1);
  natural numit = 0;
  (void)mrr::silent_newton(s.f, s.jf, zero, mp(0.0), mp(0.0), orders, false, numit, 1);
  mrr::vector x0(1, 1), y0(1, 1), y(1, 1);
  x0(1) = quellix::multprec_complex_numbers::create(2);
  quellix::multprec_complex_poly_sysfun::eval(y0, s.f, x0);
  quellix::multprec_complex_poly_sysfun::eval(y, s.f, zero.v);
  mrr::matrix j0(1, 1, 1, 1), j(1, 1, 1, 1);
  quellix::multprec_complex_jaco_matrices::eval(j0, s.jf, x0);
  quellix::multprec_complex_jaco_matrices::eval(j, s.jf, zero.v);
  quellix::standard_integer_vectors::vector ipvt(1, 1);
  integer info = 0;
  // The update takes J in factored form with its pivots, but J0 as evaluated, so j is factored
  // here and j0 is not.
  quellix::multprec_complex_linear_solvers::lufac(j, 1, ipvt, info);
  ASSERT_EQ(info, 0);
  // False means that the orders were updated. Here diag(y0) - J0 J^-1 diag(y) is 1 - 3 * (3/4) *
  // (8/27) = 1/3, and y0 = 1 over 1/3 gives the order 3.
  EXPECT_FALSE(mrr::estimate_multiplicity(y, y0, j0, j, ipvt, orders));
  EXPECT_NEAR(dbl(orders(1).re), 3.0, 1e-20);
  // y = y0 and J0 = J make diag(y0) - J0 J^-1 diag(y) zero: no update.
  mrr::vector kept = ones(1);
  // The matrix is evaluated once more because j now holds its factors, and the argument for J0 has
  // to be unfactored.
  mrr::matrix j0_as_j(1, 1, 1, 1);
  quellix::multprec_complex_jaco_matrices::eval(j0_as_j, s.jf, zero.v);
  EXPECT_TRUE(mrr::estimate_multiplicity(y, y, j0_as_j, j, ipvt, kept));
  EXPECT_EQ(dbl(kept(1).re), 1.0);
  // The range 1..0 is empty, so the orders do not match the single unknown; this is an error and
  // not the result true.
  mrr::vector short_orders(1, 0);
  EXPECT_THROW((void)mrr::estimate_multiplicity(y, y0, j0, j, ipvt, short_orders),
               quellix::constraint_error);
}

TEST(multprec_newton, reports_of_two_steps_without_convergence) {
  mp_system s(1, "x^2;");
  // The steps go from 1 to 0.5 and 0.25, whose errors 0.5 and 0.25 stay far above 1.0E-8, so the
  // report holds two full steps and the run fails.
  mp_solution zero = mp_solution_of({{1, 0}});
  natural numit = 0;
  bool fail = false;
  const std::string report = written([&](text_files::file_type& file) {
    fail = mrr::reporting_newton(file, s.f, s.jf, zero, mp(1.0e-8), mp(1.0e-8), numit, 2);
  });
  EXPECT_TRUE(fail);
  EXPECT_EQ(report, golden("multprec_newton_report.expected"));
}

TEST(multprec_newton, the_report_with_orders_shows_the_orders_of_each_step) {
  mp_system s(1, "x^3 - 3*x^2 + 3*x - 1;");
  mp_solution zero = mp_solution_of({{2, 0}});
  mrr::vector orders = ones(1);
  natural numit = 0;
  const std::string report = written([&](text_files::file_type& file) {
    (void)mrr::reporting_newton(file, s.f, s.jf, zero, mp(0.0), mp(1.0e-20), orders, true, numit,
                                5);
  });
  // Step 1 with the orders 1, step 2 with the estimate 3 (its digits are
  // those of the precision).
  const auto first = report.find(" orders : \n   1 : 1.0  0\n");
  // Starting one past the first match finds the orders of the next step and not the same line
  // again.
  const auto second = report.find(" orders : \n   1 : ", first + 1);
  // rfind from position 0 can match at the very start alone, so nothing may precede the line of
  // step 1.
  EXPECT_EQ(report.rfind("Step    1\n", 0), 0u) << report;
  EXPECT_NE(first, std::string::npos) << report;
  ASSERT_NE(second, std::string::npos) << report;
  // 18 is the length of the text searched for, so the comparison begins at the first digit of the
  // order. Both 3.00 and 2.99 are accepted, since the estimate may end just below 3.
  EXPECT_TRUE(report.compare(second + 18, 4, "3.00") == 0 ||
              report.compare(second + 18, 4, "2.99") == 0)
      << report;
  mp_solution silent = mp_solution_of({{2, 0}});
  mrr::vector silent_orders = ones(1);
  natural silent_numit = 0;
  (void)mrr::silent_newton(s.f, s.jf, silent, mp(0.0), mp(1.0e-20), silent_orders, true,
                           silent_numit, 5);
  // Writing the report must not change the computation: the silent run takes as many steps and
  // ends at the same bits.
  EXPECT_EQ(silent_numit, numit);
  EXPECT_TRUE(quellix::multprec_floating_numbers::equal(silent.v(1).re, zero.v(1).re));
}

// The refiners.

struct mp_parameters {
  // Kept as doubles and converted at the calls. For the singular cases, max = 8 leaves room for
  // the four steps from 2^-10 to 2^-14: the residual 2^-26 is still above 1.0E-8, and 2^-28 is
  // below it.
  double epsxa = 1.0e-8, epsfa = 1.0e-8, tolsing = 1.0e-3;
  natural max = 8;
};

// x^2 = 0, y = 0 from (2^-10, 0): a singular root, reached in four steps
// with rco about 1E-4 there.
const double singular_start = std::ldexp(1.0, -10);

TEST(multprec_root_refiners, classification_table) {
  struct case_ {
    const char* name;
    const char* system;
    std::vector<solution> given;
    std::vector<integer> m;
  };
  // A cluster of regular roots shows in negative m: the later ones hold -1, the first holds minus
  // the index of its last partner. At (1.3, 2.3) the first equation gives 1.69 + 5.29 - 5 = 1.98,
  // which is too large to start from. Singular roots hold 0 when alone and otherwise the count so
  // far, so the second of a pair gets 2.
  const std::vector<case_> cases = {
      {"regular alone keeps m", circle, {make_solution({{1.01, 0}, {1.99, 0}}, 7)}, {7}},
      {"two regular at one point",
       circle,
       {make_solution({{1.01, 0}, {1.99, 0}}), make_solution({{0.99, 0}, {2.01, 0}})},
       {-2, -1}},
      {"three regular at one point",
       circle,
       {make_solution({{1.01, 0}, {1.99, 0}}), make_solution({{0.99, 0}, {2.01, 0}}),
        make_solution({{1.02, 0}, {2.0, 0}})},
       {-3, -1, -1}},
      {"start residual 1 or more", circle, {make_solution({{1.3, 0}, {2.3, 0}}, 5)}, {0}},
      {"two singular at one point",
       "x^2; y;",
       {make_solution({{singular_start, 0}, {0, 0}}), make_solution({{singular_start, 0}, {0, 0}})},
       {0, 2}},
      {"a singular one with m 3 is counted anew",
       "x^2; y;",
       {make_solution({{singular_start, 0}, {0, 0}}, 3)},
       {0}},
  };
  for (const case_& c : cases) {
    // Both refiners have to give the same m, so the list is built anew for each of them; a run
    // overwrites the points and the m.
    for (bool reporting : {false, true}) {
      mp_system s(static_cast<natural>(c.given.front().n), c.system);
      mp_list sols = mp_list_of(c.given);
      mp_guard guard{sols};
      const mp_parameters k;
      natural numit = 0;
      if (reporting) {
        written([&](text_files::file_type& file) {
          mrr::reporting_root_refiner(file, s.p, sols, mp(k.epsxa), mp(k.epsfa), mp(k.tolsing),
                                      numit, k.max, false, false);
        });
      } else {
        mrr::silent_root_refiner(s.p, sols, mp(k.epsxa), mp(k.epsfa), mp(k.tolsing), numit, k.max,
                                 false);
      }
      std::vector<integer> m;
      for (const mp_solution& r : mp_records(sols)) m.push_back(r.m);
      EXPECT_EQ(m, c.m) << c.name << (reporting ? " (reporting)" : "");
    }
  }
}

TEST(multprec_root_refiners, a_start_residual_of_one_is_not_refined) {
  // At x = 2 the residual is exactly 1, the border case: it counts as too large, as a residual
  // above 1 does.
  mp_system s(1, "x - 1;");
  mp_list sols = mp_list_of({make_solution({{2, 0}}, 4)});
  mp_guard guard{sols};
  natural numit = 5;
  const std::string report = written([&](text_files::file_type& file) {
    mrr::reporting_root_refiner(file, s.p, sols, mp(1.0e-8), mp(1.0e-8), mp(1.0e-8), numit, 4,
                                false, true);
  });
  const std::vector<mp_solution> r = mp_records(sols);
  ASSERT_EQ(r.size(), 1u);
  // The given m of 4 is replaced by 0, the mark of a failure, while the point and the running
  // count of steps keep their values.
  EXPECT_EQ(r[0].m, 0);
  EXPECT_EQ(dbl(r[0].v(1).re), 2.0);
  EXPECT_EQ(numit, 5);
  EXPECT_NE(
      report.find("solution 1 :    start residual :  1.000E+00   #iterations : 0   failure\n"),
      std::string::npos)
      << report;
  EXPECT_NE(report.find(" = no solution ==\n"), std::string::npos) << report;
  // The call asks for the steps to be written, so their absence shows that Newton's method was not
  // started.
  EXPECT_EQ(report.find("Step "), std::string::npos) << report;
}

TEST(multprec_root_refiners, the_steps_of_newton_come_before_the_solution_line) {
  mp_system s(1, "x^3 - 3*x^2 + 3*x - 1;");
  for (bool estimate_orders : {false, true}) {
    for (bool write_steps : {false, true}) {
      // At 1.9 the value is 0.9^3 = 0.729, below 1, so this start is refined.
      mp_list sols = mp_list_of({make_solution({{1.9, 0}})});
      mp_guard guard{sols};
      natural numit = 0;
      const std::string report = written([&](text_files::file_type& file) {
        mrr::reporting_root_refiner(file, s.p, sols, mp(0.0), mp(1.0e-20), mp(1.0e-8), numit, 5,
                                    estimate_orders, write_steps);
      });
      const auto step = report.find("Step    1\n |errxa| : ");
      const auto line = report.find("solution 1 :");
      EXPECT_EQ(step != std::string::npos, write_steps) << report;
      if (write_steps) {
        EXPECT_LT(step, line) << report;
      }
      // The orders are part of the text of a step, so they appear when both the estimate and the
      // steps are asked for.
      EXPECT_EQ(report.find(" orders : ") != std::string::npos, write_steps && estimate_orders)
          << report;
      // The estimate reaches the triple root at step 2. Without it the error 0.9 shrinks by 2/3
      // per step to about 0.12, so the run goes to the limit 5.
      EXPECT_EQ(numit, estimate_orders ? 2 : 5) << report;
    }
  }
}

TEST(multprec_root_refiners, the_report_of_an_empty_list) {
  mp_system s(2, circle);
  mp_list sols;
  // A value other than 0 shows that the refiner adds to the count and does not reset it.
  natural numit = 3;
  const std::string report = written([&](text_files::file_type& file) {
    mrr::reporting_root_refiner(file, s.p, sols, mp(1.0e-8), mp(1.0e-8), mp(1.0e-8), numit, 4,
                                false, false);
  });
  EXPECT_EQ(numit, 3);
  EXPECT_TRUE(mcs::list_of_solutions::is_null(sols));
  EXPECT_EQ(report, golden("multprec_refiner_empty.expected"));
}

// x - 1 = 0, y^2 - 4 = 0 from four points: a regular root in one step, the
// same root again (clustered with 1), a complex point with a start residual
// above 1 (a failure), and a real root found after a few steps.
TEST(multprec_root_refiners, the_report_of_a_list) {
  mp_system s(2, "x - 1; y^2 - 4;");
  mp_list sols = mp_list_of({make_solution({{1, 0}, {2, 0}}), make_solution({{1, 0}, {2, 0}}),
                             make_solution({{1, 0}, {0, 2}}), make_solution({{1, 0}, {-2, 0}})});
  mp_guard guard{sols};
  // The output list starts with one record, marked by m = 9, to show that the refiner appends to
  // it and leaves its contents in place.
  mp_list refsols = mp_list_of({make_solution({{5, 0}, {5, 0}}, 9)});
  mp_guard refguard{refsols};
  natural numit = 0;
  const std::string report = written([&](text_files::file_type& file) {
    mrr::reporting_root_refiner(file, s.p, sols, refsols, mp(1.0e-8), mp(1.0e-8), mp(1.0e-8), numit,
                                4, false, false);
  });
  EXPECT_EQ(report, golden("multprec_refiner_report.expected"));
  // The points 1, 2 and 4 satisfy the equations exactly and take one step each. Point 3 has y^2 -
  // 4 = -8 and takes none, so the sum is 3.
  EXPECT_EQ(numit, 3);
  std::vector<integer> m;
  for (const mp_solution& r : mp_records(sols)) m.push_back(r.m);
  EXPECT_EQ(m, (std::vector<integer>{-2, -1, 0, 1}));
  // The output list: what it held, then the three successes in order.
  const std::vector<mp_solution> out = mp_records(refsols);
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[0].m, 9);
  EXPECT_EQ(out[1].m, 1) << "copied when refined, before solution 2 clustered with it";
  EXPECT_EQ(out[2].m, -1);
  EXPECT_EQ(dbl(out[3].v(2).re), -2.0);
}

TEST(multprec_root_refiners, orders_start_at_one_for_every_solution) {
  mp_system s(1, "x^3 - 3*x^2 + 3*x - 1;");
  mp_list sols = mp_list_of({make_solution({{1.9, 0}}), make_solution({{1.9, 0}})});
  mp_guard guard{sols};
  natural numit = 0;
  mrr::silent_root_refiner(s.p, sols, mp(0.0), mp(1.0e-20), mp(1.0e-3), numit, 5, true);
  const std::vector<mp_solution> r = mp_records(sols);
  ASSERT_EQ(r.size(), 2u);
  // Two steps for each solution. If the order 3 of the first were carried over, the second would
  // go from 1.9 straight to 1.9 - 3 * 0.3 = 1, and the sum would be 3.
  EXPECT_EQ(numit, 4);
  EXPECT_TRUE(quellix::multprec_floating_numbers::equal(r[0].v(1).re, r[1].v(1).re));
  EXPECT_NEAR(dbl(r[0].v(1).re), 1.0, 1e-20);
}

TEST(multprec_root_refiners, the_output_list_receives_the_successes) {
  mp_system s(1, "x^2 - 4;");
  // The start residuals are about 0.04, 21 and 0.04, so the middle point fails at once and the
  // other two converge to 2 and -2.
  mp_list sols = mp_list_of(
      {make_solution({{2.01, 0}}), make_solution({{5, 0}}), make_solution({{-1.99, 0}})});
  mp_guard guard{sols};
  mp_list refsols;
  mp_guard refguard{refsols};
  natural numit = 0;
  mrr::silent_root_refiner(s.p, sols, refsols, mp(1.0e-20), mp(1.0e-20), mp(1.0e-8), numit, 8,
                           false);
  const std::vector<mp_solution> out = mp_records(refsols);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_NEAR(dbl(out[0].v(1).re), 2.0, 1e-20);
  EXPECT_NEAR(dbl(out[1].v(1).re), -2.0, 1e-20);
  // The failure stays in the input list with m = 0; it is left out of the output list alone.
  EXPECT_EQ(mp_records(sols)[1].m, 0);
}

TEST(multprec_root_refiners, the_summary_labels) {
  // Six different numbers, so that a label printed with the wrong counter shows. The length 21 is
  // passed separately.
  mrr::counters c;
  c.regular = 1;
  c.singular = 2;
  c.real = 3;
  c.complex = 4;
  c.clustered = 5;
  c.failures = 6;
  const std::string text =
      written([&](text_files::file_type& file) { mrr::write_global_info(file, 21, c); });
  const std::string bar(75, '=');
  EXPECT_EQ(text, bar +
                      "\nA list of 21 solutions has been refined :\n"
                      "Number of regular solutions   : 1.\n"
                      "Number of singular solutions  : 2.\n"
                      "Number of real solutions      : 3.\n"
                      "Number of complex solutions   : 4.\n"
                      "Number of clustered solutions : 5.\n"
                      "Number of failures            : 6.\n" +
                      bar + "\n");
  // The longest label sets the column: the shorter ones are padded to the same 32 characters, so
  // the numbers line up.
  EXPECT_EQ(std::string("Number of clustered solutions : ").size(), 32u);
}

}  // namespace test_multprec_root_refiners
