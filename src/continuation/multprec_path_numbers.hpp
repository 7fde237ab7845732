#pragma once
// The multiprecision numbers of the path trackers (see path_numbers). Every
// test of a value against a tolerance or a bound is strict; the real step
// has no form in powers of t and snaps to the target only when it passes it
// or comes strictly within tol of it; the circular secant moves x when d is
// at least tol; a block keeps its previous t for the types 0, 1 and 2 only.
// The Hermite predictor moves x when |prev_t - t_old| > tol, and a path's
// predictor moves x after a rejected step as after an accepted one.
// pi/4 is the double 3.141592653589793 divided by 4 in multiprecision, and
// the angles of the complex step are those of the trigonometric functions,
// which work in double precision. The homotopy tests t = 0 and t = 1
// exactly. The numbers of the formulas (2, 3, 0.5) are made from doubles.
#include <limits>

#include "continuation/continuation_parameters.hpp"
#include "continuation/multprec_continuation_data.hpp"
#include "continuation/path_numbers.hpp"
#include "linear_algebra/multprec_complex_linear_solvers.hpp"
#include "numbers/multprec_complex_numbers.hpp"
#include "numbers/multprec_floating_numbers.hpp"
#include "numbers/multprec_mathematical_functions.hpp"
#include "vectors/multprec_complex_matrices.hpp"
#include "vectors/multprec_complex_vectors.hpp"

namespace quellix::path_numbers {

template <>
struct precision<multprec_complex_numbers::complex_number> {
  using complex_number = multprec_complex_numbers::complex_number;
  using real = multprec_floating_numbers::floating_number;
  using numbers = multprec_complex_solutions::solution_numbers;

  static real create(double x) { return multprec_floating_numbers::create(x); }
  static double to_double(const real& x) { return multprec_floating_numbers::round(x); }
  static bool within(const real& a, const real& b) { return a < b; }
  static bool short_of(const complex_number& c, const complex_number& target, const real& tol) {
    return !(c.re > target.re) && !(absval(c.re - target.re) < tol);
  }
  // t + h on the real part; pow is not used.
  static complex_number real_candidate(const complex_number& t, const real& h, natural) {
    complex_number candidate = t;
    candidate.re = t.re + h;
    return candidate;
  }
  static bool circle_moves_x(const real& d, const real& tol) { return !(d < tol); }
  // The interval back to the previous point above tol.
  static bool hermite_moves_x(const complex_number& prev_t, const complex_number& t_old,
                              const complex_number&, const real& tol) {
    return absval(prev_t - t_old) > tol;
  }
  // Every prediction moves t and x, also from the point restored after a
  // rejected step.
  static constexpr bool predicts_x_after_failure = true;
  // What the clash test returns without a clash, searching j..i-1.
  static integer unmatched(integer i, integer j) { return j < i ? i : j; }
  static bool block_keeps_previous(natural type) { return type <= 2; }

  static real quarter_pi() {
    return multprec_floating_numbers::create(3.141592653589793) /
           multprec_floating_numbers::create(4);
  }
  // arctan(Im d / Re d); the division decides when Re d is zero.
  static real slope_angle(const complex_number& d) {
    return multprec_mathematical_functions::arctan(d.im / d.re);
  }
  static real sin(const real& a) { return multprec_mathematical_functions::sin(a); }
  static real cos(const real& a) { return multprec_mathematical_functions::cos(a); }

  // The largest double: above every tolerance a tracker is given.
  static real unmeasured() { return create(std::numeric_limits<double>::max()); }
  // 1 + nx differs from 1 in double arithmetic.
  static bool off_origin(const real& nx) { return 1.0 + to_double(nx) != 1.0; }

  // t = 0 and t = 1 exactly; exactly_zero: |t| equals the double 0.0.
  // The zero and the one are made once and only read, so a test allocates
  // nothing.
  static bool homotopy_at_zero(const complex_number& t) {
    static const complex_number zero = abstract_ring::zero<complex_number>();
    return multprec_complex_numbers::equal(t, zero);
  }
  static bool homotopy_at_one(const complex_number& t) {
    static const complex_number one = abstract_ring::one<complex_number>();
    return multprec_complex_numbers::equal(t, one);
  }
  static bool exactly_zero(const complex_number& t) {
    return multprec_floating_numbers::equal(absval(t), 0.0);
  }

  static real norm1(const multprec_complex_matrices::matrix& a) {
    return multprec_complex_linear_solvers::norm1(a);
  }
  static void lufac(multprec_complex_matrices::matrix& a, integer n,
                    standard_integer_vectors::vector& ipvt, integer& info) {
    multprec_complex_linear_solvers::lufac(a, n, ipvt, info);
  }
  static void lusolve(const multprec_complex_matrices::matrix& a, integer n,
                      const standard_integer_vectors::vector& ipvt,
                      multprec_complex_vectors::vector& b) {
    multprec_complex_linear_solvers::lusolve(a, n, ipvt, b);
  }
  static void estco(const multprec_complex_matrices::matrix& a, integer n,
                    const standard_integer_vectors::vector& ipvt, const real& anorm, real& rcond,
                    multprec_complex_vectors::vector&) {
    multprec_complex_linear_solvers::estco(a, n, ipvt, anorm, rcond);
  }
  static multprec_continuation_data::corr_pars end_game_corr() {
    return multprec_continuation_data::convert(continuation_parameters::create_end_game_corr());
  }
};

}  // namespace quellix::path_numbers
