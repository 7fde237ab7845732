#pragma once
// The two functions of a point through which Newton's methods see a system:
// its values and its Jacobian matrix. A caller hands either kind of callable:
//  - value functions, f(x) returning the vector of values and jf(x) the
//    matrix, whose leading entries the methods copy into their work storage;
//  - storing functions, f(y, x) and jf(a, x), which write into the methods'
//    own vector y (1..n) and matrix a (1..n by 1..p) and so allocate nothing
//    (the evaluation forms of systems are bound this way).
// A value function must return at least the entries the method takes, with
// indices from 1 (else constraint_error); the rest is not looked at.
#include <concepts>
#include <utility>

#include "numbers/errors.hpp"
#include "vectors/generic_norms_equals.hpp"
#include "vectors/standard_complex_matrices.hpp"
#include "vectors/standard_complex_vectors.hpp"

namespace quellix::newton_functions {

using standard_complex_matrices::matrix;
using standard_complex_vectors::vector;

template <class F>
concept storing_values = std::invocable<F&, vector&, const vector&>;
template <class F>
concept returning_values = std::invocable<F&, const vector&> &&
                           std::convertible_to < std::invoke_result_t<F&, const vector&>,
const vector& > ;
template <class F>
concept value_function = storing_values<F> || returning_values<F>;

template <class F>
concept storing_jacobian = std::invocable<F&, matrix&, const vector&>;
template <class F>
concept returning_jacobian = std::invocable<F&, const vector&> &&
                             std::convertible_to < std::invoke_result_t<F&, const vector&>,
const matrix& > ;
template <class F>
concept jacobian_function = storing_jacobian<F> || returning_jacobian<F>;

// y(1..y.last()) := the values of f at x.
template <value_function F>
void evaluate(F& f, vector& y, const vector& x) {
  if constexpr (storing_values<F>) {
    f(y, x);
  } else {
    const vector& r = f(x);
    if (y.empty()) return;
    if (!(r.first() == 1 && r.last() >= y.last()))
      throw constraint_error("the system gives too few values");
    for (integer i = 1; i <= y.last(); ++i) y.unchecked(i) = r.unchecked(i);
  }
}

// a := the leading block of jf's matrix at x, a indexed from (1, 1).
template <jacobian_function F>
void evaluate_jacobian(F& jf, matrix& a, const vector& x) {
  if constexpr (storing_jacobian<F>) {
    jf(a, x);
  } else {
    const matrix& r = jf(x);
    if (a.empty()) return;
    if (!(r.first_row() == 1 && r.first_column() == 1 && r.last_row() >= a.last_row() &&
          r.last_column() >= a.last_column()))
      throw constraint_error("the Jacobian matrix is too small");
    for (integer i = 1; i <= a.last_row(); ++i)
      for (integer j = 1; j <= a.last_column(); ++j) a.unchecked(i, j) = r.unchecked(i, j);
  }
}

// The end of a Newton step of either precision, once err and res of zero
// are set: numit + 1 and the step's lines of the report (stepped). True when
// the loop ends: with fail := false when err < epsxa or res < epsfa
// (strict, err first), else, fail unchanged, once numit reaches max.
template <class Report, class Solution, class Real>
bool step_ended(Report& report, Solution& zero, const Real& epsxa, const Real& epsfa,
                natural& numit, natural max, bool& fail) {
  ++numit;
  report.stepped(numit, zero.err, zero.res);
  if (zero.err < epsxa || zero.res < epsfa) {
    fail = false;
    return true;
  }
  return numit >= max;
}

// step_ended once dx is taken and y holds the values at the new point, with
// err := |dx| and res := |y| (sum norms).
template <class Report, class Solution, class Vector, class Real>
bool step_made(Report& report, Solution& zero, const Vector& dx, const Vector& y, const Real& epsxa,
               const Real& epsfa, natural& numit, natural max, bool& fail) {
  zero.err = generic_norms_equals::sum_norm(dx);
  zero.res = generic_norms_equals::sum_norm(y);
  return step_ended(report, zero, epsxa, epsfa, numit, max, fail);
}

}  // namespace quellix::newton_functions
