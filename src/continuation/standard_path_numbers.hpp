#pragma once
// The double-precision numbers of the path trackers (see path_numbers):
// tests against a tolerance or bound admit equality, the real step may go
// in powers of t, and pi/4 is the double 0.7853981633974483.
#include <cmath>
#include <limits>

#include "continuation/continuation_parameters.hpp"
#include "continuation/path_numbers.hpp"
#include "continuation/standard_continuation_data.hpp"
#include "linear_algebra/standard_complex_linear_solvers.hpp"
#include "numbers/standard_complex_numbers.hpp"
#include "numbers/standard_mathematical_functions.hpp"

namespace quellix::path_numbers {

template <>
struct precision<standard_complex_numbers::complex_number> {
  using complex_number = standard_complex_numbers::complex_number;
  using real = double;
  using numbers = standard_complex_solutions::solution_numbers;

  static double create(double x) { return x; }
  static double to_double(double x) { return x; }
  static bool within(double a, double b) { return a <= b; }
  static bool short_of(const complex_number& c, const complex_number& target, double tol) {
    return c.re < target.re && target.re - c.re > tol;
  }
  // t + h on the real part (pow = 1), else ((Re t)^pow + h)^(1/pow) real.
  static complex_number real_candidate(const complex_number& t, double h, natural pow) {
    complex_number candidate = t;
    if (pow == 1) {
      candidate.re = t.re + h;
    } else {
      double base = 1.0;
      for (natural k = 0; k < pow; ++k) base = base * t.re;
      candidate = {standard_mathematical_functions::power(base + h, 1.0 / pow), 0.0};
    }
    return candidate;
  }
  static bool circle_moves_x(double d, double tol) { return d > tol; }
  // Both intervals of the Hermite cubic above 0.001.
  static bool hermite_moves_x(const complex_number& prev_t, const complex_number& t_old,
                              const complex_number& t, double) {
    return absval(t_old - prev_t) > 0.001 && absval(t - t_old) > 0.001;
  }
  // After a rejected step only t moves; x stays at the restored point.
  static constexpr bool predicts_x_after_failure = false;
  // What the clash test returns without a clash, searching j..i-1.
  static integer unmatched(integer i, integer) { return i; }
  static bool block_keeps_previous(natural type) { return type <= 2 || type == 6; }

  static double quarter_pi() { return 0.7853981633974483; }
  // The angle of d off the real axis, by the one-argument arctangent; 0
  // when the quotient is undefined.
  static double slope_angle(const complex_number& d) {
    const double q = d.im / d.re;
    return std::isnan(q) ? 0.0 : std::atan(q);
  }
  static double sin(double a) { return std::sin(a); }
  static double cos(double a) { return std::cos(a); }

  static double unmeasured() { return std::numeric_limits<double>::infinity(); }
  static bool off_origin(double nx) { return 1.0 + nx != 1.0; }

  // t as 0 and as 1 for the homotopy: to working precision (1 + |t| = 1, or
  // 1 + |Re t - 1| = 1 and 1 + |Im t| = 1); exactly_zero: |t| = 0.
  static bool homotopy_at_zero(const complex_number& t) { return 1.0 + absval(t) == 1.0; }
  static bool homotopy_at_one(const complex_number& t) {
    return 1.0 + std::fabs(t.re - 1.0) == 1.0 && 1.0 + std::fabs(t.im) == 1.0;
  }
  static bool exactly_zero(const complex_number& t) { return absval(t) == 0.0; }

  static double norm1(const standard_complex_matrices::matrix& a) {
    return standard_complex_linear_solvers::norm1(a);
  }
  static void lufac(standard_complex_matrices::matrix& a, integer n,
                    standard_integer_vectors::vector& ipvt, integer& info) {
    standard_complex_linear_solvers::lufac(a, n, ipvt, info);
  }
  static void lusolve(const standard_complex_matrices::matrix& a, integer n,
                      const standard_integer_vectors::vector& ipvt,
                      standard_complex_vectors::vector& b) {
    standard_complex_linear_solvers::lusolve(a, n, ipvt, b);
  }
  static void estco(const standard_complex_matrices::matrix& a, integer n,
                    const standard_integer_vectors::vector& ipvt, double anorm, double& rcond,
                    standard_complex_vectors::vector& work) {
    standard_complex_linear_solvers::estco(a, n, ipvt, anorm, rcond, work);
  }
  static standard_continuation_data::corr_pars end_game_corr() {
    return continuation_parameters::create_end_game_corr();
  }
};

}  // namespace quellix::path_numbers
