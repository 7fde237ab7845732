// One Newton step by singular value decomposition: the numerical rank, the
// correction through the pseudo-inverse on square, singular and
// underdetermined systems, the report of the singular values and errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "linear_algebra/standard_complex_linear_solvers.hpp"
#include "newton/standard_complex_newton_steps.hpp"
#include "newton_test_helpers.hpp"
#include "vectors/standard_complex_vectors_io.hpp"

namespace test_standard_complex_newton_steps {

using namespace newton_test;
namespace steps = quellix::standard_complex_newton_steps;
using quellix::standard_complex_matrices::matrix;
using quellix::standard_complex_vectors::vector;

// A linear system f(z) = a z - b of n equations in p unknowns.
struct linear_system {
  // The rows of a and the range of b must agree, because each value of f is formed from one row of
  // a and the entry of b with the same index.
  matrix a;
  vector b;
  // Row i starts from -b(i) and adds a(i, j) z(j) over the columns, so z must cover the column
  // range of a. With a = diag(2, 0), b = (2, 3) and z = (0, 5) the values are (-2, -3).
  vector operator()(const vector& z) const {
    vector y(a.first_row(), a.last_row());
    for (integer i = a.first_row(); i <= a.last_row(); ++i) {
      complex_number sum = -b(i);
      for (integer j = a.first_column(); j <= a.last_column(); ++j) sum = sum + a(i, j) * z(j);
      y(i) = sum;
    }
    return y;
  }
  // The derivative of a z - b is a at every point, so the argument goes unused, and one step from
  // any start solves a regular system up to rounding.
  matrix jacobian(const vector&) const { return a; }
};

// Entries are read row by row as real numbers. The iterator is not compared with the end of the
// list, so callers must give at least n times p entries.
matrix real_matrix(integer n, integer p, std::initializer_list<double> entries) {
  matrix a(1, n, 1, p);
  auto e = entries.begin();
  for (integer i = 1; i <= n; ++i)
    for (integer j = 1; j <= p; ++j) a(i, j) = {*e++, 0.0};
  return a;
}

// The starting values are ones that no test expects, so a result that newton leaves unset fails
// the check on it.
struct step_results {
  double err = -1, rco = -1, res = -1;
  natural rank = 99;
};

// Two steps that gave the same bits: points, singular values and results.
void expect_the_same_step(const vector& z1, const vector& z2, const vector& s1, const vector& s2,
                          const step_results& a, const step_results& b) {
  // EXPECT_EQ compares doubles by value: zeros of opposite sign pass, while a NaN on both sides
  // fails. Callers must therefore use steps whose results are all numbers.
  for (integer k = z1.first(); k <= z1.last(); ++k) {
    EXPECT_EQ(z1(k).re, z2(k).re);
    EXPECT_EQ(z1(k).im, z2(k).im);
  }
  for (integer k = s1.first(); k <= s1.last(); ++k) EXPECT_EQ(s1(k).re, s2(k).re);
  EXPECT_EQ(a.err, b.err);
  EXPECT_EQ(a.rco, b.rco);
  EXPECT_EQ(a.res, b.res);
  EXPECT_EQ(a.rank, b.rank);
}

// The system itself serves as f through its call operator. Both z and s are the caller's and
// change in place, so a test that needs the old point copies it first.
step_results step(const linear_system& sys, vector& z, double tol, vector& s) {
  step_results r;
  steps::newton(
      sys, [&](const vector& x) { return sys.jacobian(x); }, static_cast<natural>(sys.a.last_row()),
      z, tol, s, r.err, r.rco, r.res, r.rank);
  return r;
}

TEST(newton_step_by_svd, singular_values_one_and_a_millionth_give_rank_one_yet_both_correct) {
  // From the origin f is -b, and dividing by the singular values gives the correction (1, 1e-6 /
  // 1e-6) = (1, 1).
  const linear_system sys{real_matrix(2, 2, {1, 0, 0, 1e-6}), real_vector({1, 1e-6})};
  vector z = real_vector({0, 0}), s(1, 2);
  const step_results r = step(sys, z, 1.0e-8, s);
  // Rank 1 is expected although 1e-6 is larger than the tol of 1e-8, so tol is not simply a lower
  // bound on the singular values that count.
  EXPECT_EQ(r.rank, 1);
  EXPECT_NEAR(s(1).re, 1.0, 1e-15);
  EXPECT_NEAR(s(2).re, 1.0e-6, 1e-21);
  // The last singular value over the first: 1e-6 / 1.
  EXPECT_NEAR(r.rco, 1.0e-6, 1e-21);
  EXPECT_NEAR(z(1).re, 1.0, 1e-12);
  EXPECT_NEAR(z(2).re, 1.0, 1e-9) << "the small singular value takes part in the correction";
  // The correction is (1, 1), so err is its largest component; the sum would be 2 and the
  // Euclidean length about 1.414.
  EXPECT_NEAR(r.err, 1.0, 1e-9);
  // The residual is that of the new point; at the origin it would be 1.
  EXPECT_LT(r.res, 1e-14);
}

TEST(newton_step_by_svd, a_zero_jacobian_gives_rank_zero_and_no_correction) {
  // The matrix is left as constructed, and the test rests on its entries being zero.
  const linear_system sys{matrix(1, 2, 1, 2), real_vector({-1, 2})};
  vector z = real_vector({0.25, -3}), s(1, 2);
  const step_results r = step(sys, z, 1.0e-8, s);
  EXPECT_EQ(r.rank, 0);
  EXPECT_EQ(z(1).re, 0.25);
  EXPECT_EQ(z(2).re, -3.0);
  EXPECT_EQ(r.err, 0.0);
  // As z does not move, f stays at -b = (1, -2), and res is the largest magnitude, 2.
  EXPECT_EQ(r.res, 2.0);
  EXPECT_TRUE(std::isnan(r.rco)) << "the quotient 0/0";
}

TEST(newton_step_by_svd, fewer_equations_than_unknowns_give_a_last_singular_value_zero) {
  const linear_system sys{real_matrix(1, 2, {1, 1}), real_vector({2})};
  // Even with one equation s runs over 1..2, since the step reports a second singular value, here
  // zero.
  vector z = real_vector({0, 0}), s(1, 2);
  const step_results r = step(sys, z, 1.0e-8, s);
  // The one non-zero singular value of the row (1 1) is its length.
  EXPECT_NEAR(s(1).re, std::sqrt(2.0), 1e-15);
  EXPECT_EQ(s(2).re, 0.0);
  EXPECT_EQ(r.rco, 0.0);
  EXPECT_EQ(r.rank, 1);
  // The minimum-norm correction.
  EXPECT_NEAR(z(1).re, 1.0, 1e-15);
  EXPECT_NEAR(z(2).re, 1.0, 1e-15);
  EXPECT_LT(r.res, 1e-15);
}

TEST(newton_step_by_svd, an_exactly_singular_matrix_gives_the_least_squares_correction) {
  // 2 z1 = 2 and 0 z2 = 3: the zero singular value takes no part.
  const linear_system sys{real_matrix(2, 2, {2, 0, 0, 0}), real_vector({2, 3})};
  vector z = real_vector({0, 5}), s(1, 2);
  const step_results r = step(sys, z, 1.0e-8, s);
  EXPECT_EQ(s(2).re, 0.0);
  EXPECT_EQ(r.rank, 1);
  EXPECT_EQ(r.rco, 0.0);
  EXPECT_EQ(z(1).re, 1.0);
  // The second unknown has a zero column, so the minimum-norm correction leaves it exactly at 5.
  EXPECT_EQ(z(2).re, 5.0);
  EXPECT_EQ(r.err, 1.0);
  // No z can reduce the second equation, 0 z2 - 3, so its magnitude 3 remains after the step.
  EXPECT_EQ(r.res, 3.0);
}

TEST(newton_step_by_svd, singular_values_below_tol_still_correct) {
  const linear_system sys{real_matrix(2, 2, {1e-9, 0, 0, 1e-9}), real_vector({1e-9, 2e-9})};
  vector z = real_vector({0, 0}), s(1, 2);
  const step_results r = step(sys, z, 1.0e-8, s);
  // The rank only reports here: both values of 1e-9 count as zero, yet the correction still
  // divides by them, giving 1e-9 / 1e-9 = 1 and 2e-9 / 1e-9 = 2.
  EXPECT_EQ(r.rank, 0);
  EXPECT_NEAR(z(1).re, 1.0, 1e-12);
  EXPECT_NEAR(z(2).re, 2.0, 1e-12);
}

// A random dense square system: the step is the ordinary Newton step.
TEST(newton_step_by_svd, a_regular_square_system_takes_the_newton_step) {
  for (std::uint32_t seed = 1; seed <= 5; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    const integer n = 4;
    linear_system sys{matrix(1, n, 1, n), vector(1, n)};
    for (integer i = 1; i <= n; ++i) {
      // Braces evaluate their entries from left to right, so the real part is drawn before the
      // imaginary one.
      sys.b(i) = {u(gen), u(gen)};
      for (integer j = 1; j <= n; ++j) sys.a(i, j) = {u(gen), u(gen)};
    }
    vector z(1, n), s(1, n);
    for (integer i = 1; i <= n; ++i) z(i) = {u(gen), u(gen)};
    // The Newton step by LU.
    matrix lu = sys.a;
    // The factorisation works on the copy lu, because sys.a is still needed for the residuals and
    // for the step under test.
    quellix::standard_integer_vectors::vector ipvt(1, n);
    double rcond = 0;
    quellix::standard_complex_linear_solvers::lufco(lu, n, ipvt, rcond);
    // The right-hand side is -f(z); after lusolve the same vector holds the correction.
    vector dx = -sys(z);
    quellix::standard_complex_linear_solvers::lusolve(lu, n, ipvt, dx);
    // The step overwrites z, so the start is kept to add the LU correction to it.
    const vector z0 = z;
    const step_results r = step(sys, z, 1.0e-8, s);
    EXPECT_EQ(r.rank, static_cast<natural>(n));
    for (integer i = 1; i <= n; ++i) {
      EXPECT_NEAR(z(i).re, z0(i).re + dx(i).re, 1e-12);
      EXPECT_NEAR(z(i).im, z0(i).im + dx(i).im, 1e-12);
    }
    // The new point solves the linear system.
    const vector y = sys(z);
    for (integer i = 1; i <= n; ++i) EXPECT_NEAR(std::abs(y(i).re) + std::abs(y(i).im), 0.0, 1e-12);
    EXPECT_LT(r.res, 1e-12);
    EXPECT_GT(r.rco, 0.0);
    EXPECT_LE(r.rco, 1.0);
    // Singular values come in descending order, which is what makes last over first lie between 0
    // and 1.
    for (integer i = 2; i <= n; ++i) EXPECT_LE(s(i).re, s(i - 1).re);
  }
}

TEST(newton_step_by_svd, the_reporting_form_writes_the_singular_values_and_computes_the_same) {
  // Three equations in two unknowns that still share the root (1, 2): 1 + 2 - 3, 2 - 2 and 1 - 2 +
  // 1 are all zero.
  const auto p = system_of(3, 2, "x^2 + y - 3; x*y - 2; x - y + 1;");
  forms sys(p);
  auto f = [&](const vector& x) { return standard_complex_poly_sysfun::eval(sys.f, x); };
  auto jf = [&](const vector& x) { return standard_complex_jaco_matrices::eval(sys.jf, x); };
  vector z1 = real_vector({1.1, 1.9}), z2 = z1, s1(1, 2), s2(1, 2);
  step_results a, b;
  steps::newton(f, jf, 3, z1, 1.0e-8, s1, a.err, a.rco, a.res, a.rank);
  const std::string report = written([&](text_files::file_type& file) {
    steps::newton(file, f, jf, 3, z2, 1.0e-8, s2, b.err, b.rco, b.res, b.rank);
  });
  // The expected text is written from s1, the values of the silent form, so the comparison also
  // ties the two forms together.
  const std::string values = written([&](text_files::file_type& file) {
    quellix::standard_complex_vectors_io::put_line(file, s1);
  });
  EXPECT_EQ(report, "The singular values : \n" + values);
  // One line for the heading and one for each of the two singular values.
  EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 3);
  expect_the_same_step(z1, z2, s1, s2, a, b);
  EXPECT_EQ(a.rank, 2);
}

// The evaluation forms bound as storing functions give the bits of the
// value-returning forms.
TEST(newton_step_by_svd, storing_and_value_functions_give_the_same_bits) {
  const auto p = system_of(3, 2, "x^2 + y - 3; x*y - 2; x - y + 1;");
  forms sys(p);
  auto f = [&](const vector& x) { return standard_complex_poly_sysfun::eval(sys.f, x); };
  auto jf = [&](const vector& x) { return standard_complex_jaco_matrices::eval(sys.jf, x); };
  auto fs = [&](vector& y, const vector& x) { standard_complex_poly_sysfun::eval(y, sys.f, x); };
  auto jfs = [&](matrix& a, const vector& x) {
    standard_complex_jaco_matrices::eval(a, sys.jf, x);
  };
  vector z1 = real_vector({0.7, 2.4}), z2 = z1, s1(1, 2), s2(1, 2);
  step_results a, b;
  // Each pair of steps starts where the last one ended, so a difference in an early step would
  // carry into the final points.
  for (int k = 0; k < 3; ++k) {
    steps::newton(f, jf, 3, z1, 1.0e-8, s1, a.err, a.rco, a.res, a.rank);
    steps::newton(fs, jfs, 3, z2, 1.0e-8, s2, b.err, b.rco, b.res, b.rank);
  }
  for (integer k = 1; k <= 2; ++k) {
    EXPECT_EQ(z1(k).re, z2(k).re);
    EXPECT_EQ(z1(k).im, z2(k).im);
  }
  EXPECT_EQ(a.res, b.res);
  EXPECT_NEAR(z1(1).re, 1.0, 1e-10);
  EXPECT_NEAR(z1(2).re, 2.0, 1e-10);
}

// Steps that keep the values of f from one to the next give the bits of
// steps that evaluate f again, with one evaluation a step after the first;
// kept values of another range are refused before anything is evaluated.
TEST(newton_step_by_svd, kept_values_give_the_bits_of_evaluated_ones) {
  const auto p = system_of(3, 2, "x^2 + y - 3; x*y - 2; x - y + 1;");
  forms sys(p);
  int calls = 0;
  auto f = [&](vector& y, const vector& x) {
    ++calls;
    standard_complex_poly_sysfun::eval(y, sys.f, x);
  };
  auto jf = [&](matrix& a, const vector& x) { standard_complex_jaco_matrices::eval(a, sys.jf, x); };
  vector z1 = real_vector({0.7, 2.4}), z2 = z1, s1(1, 2), s2(1, 2);
  step_results a, b;
  // Sized by the number of equations, 3, not by the two unknowns.
  steps::kept_values kept(3);
  for (int k = 0; k < 3; ++k) {
    steps::newton(f, jf, 3, z1, 1.0e-8, s1, a.err, a.rco, a.res, a.rank);
    // The kept values belong to the point the last step left in z2, so z2 must not be changed
    // between these calls.
    steps::newton(f, jf, 3, z2, kept, 1.0e-8, s2, b.err, b.rco, b.res, b.rank);
    expect_the_same_step(z1, z2, s1, s2, a, b);
  }
  // Three plain steps evaluate f twice each, 6 calls; with kept values the first step takes 2 and
  // the next two take 1 each, 4 calls.
  EXPECT_EQ(calls, 6 + 4);
  steps::kept_values wrong(2);
  const vector before = z2;
  calls = 0;
  EXPECT_THROW(steps::newton(f, jf, 3, z2, wrong, 1.0e-8, s2, b.err, b.rco, b.res, b.rank),
               quellix::constraint_error);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(z2(1).re, before(1).re);
}

TEST(newton_step_by_svd, operands_of_other_ranges_are_refused_before_anything_changes) {
  // The system is regular with root (1, 1), so a step from the origin that went ahead would move
  // z.
  const linear_system sys{real_matrix(2, 2, {1, 0, 0, 1}), real_vector({1, 1})};
  struct case_ {
    const char* name;
    vector z, s;
  };
  // The third case has the right length, 2, but starts at index 0, so a check on lengths alone
  // would let it through.
  case_ cases[] = {{"s too long", real_vector({0, 0}), vector(1, 3)},
                   {"s too short", real_vector({0, 0}), vector(1, 1)},
                   {"z not from 1", vector(0, 1), vector(1, 2)}};
  for (case_& c : cases) {
    SCOPED_TRACE(c.name);
    const vector before = c.z;
    EXPECT_THROW(step(sys, c.z, 1.0e-8, c.s), quellix::constraint_error);
    for (integer k = c.z.first(); k <= c.z.last(); ++k) EXPECT_EQ(c.z(k).re, before(k).re);
  }
}

TEST(newton_step_by_svd, errors_pass_to_the_caller) {
  auto jf = [](const vector&) { return real_matrix(1, 1, {1}); };
  // A step evaluates f at the old point and then at the new one, so the two rounds raise on either
  // side of the update of z.
  for (int raising_call : {1, 2}) {
    SCOPED_TRACE(raising_call);
    int calls = 0;
    auto f = [&](const vector& x) {
      if (++calls == raising_call) throw quellix::data_error("raised by the test");
      vector y(1, 1);
      y(1) = x(1) - complex_number{2, 0};
      return y;
    };
    // With f = x - 2 and derivative 1, the correction from 0.5 is 1.5, which reaches 2 without
    // rounding and allows the exact comparison below.
    vector z = real_vector({0.5}), s(1, 1);
    step_results r;
    EXPECT_THROW(steps::newton(f, jf, 1, z, 1.0e-8, s, r.err, r.rco, r.res, r.rank),
                 quellix::data_error);
    // Raised at the first evaluation z is as it was, at the second it is new.
    EXPECT_EQ(z(1).re, raising_call == 1 ? 0.5 : 2.0);
  }
}

}  // namespace test_standard_complex_newton_steps
