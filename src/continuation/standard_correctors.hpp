#pragma once
// Correctors: Newton's method on H(x, t) = 0 in x with t fixed, recording
// the measures of the last iteration in the path record for step control.
//
// Per iteration: J := dH/dx(x, t), LU (a zero pivot ends the correction);
// dx := -J^-1 H; x := x + dx; the path length grows by the absolute
// correction recorded before this iteration; then the absolute correction
// (max norm of dx), the absolute residual (max norm of H at the new x) and
// both divided by the max norm nx of x, when 1 + nx differs from 1. From
// the second iteration on, a correction and a residual that both grow, or a
// relative correction that grows, end the loop with the previous measures
// kept. The loop ends once (a correction or a residual) and (a relative
// correction or a relative residual) meet their tolerances. Iterations and
// linear systems are counted in the record (a failed factorisation is not).
//
// The projective form works in homogeneous coordinates: the last equation
// becomes x(1) dx(1) + ... + x(n) dx(n) = 0, its residual is taken as 0,
// and x is divided by nx after each update, so its max norm is 1.
//
// The end-game stage also records rcond, the estimate of the inverse
// condition number of the last Jacobian (0 after a zero pivot), taken with
// the workspace's work vector. Nothing is allocated.
#include <cmath>
#include <limits>

#include "continuation/path_homotopy.hpp"
#include "continuation/path_workspace.hpp"
#include "continuation/standard_continuation_data.hpp"
#include "linear_algebra/standard_complex_linear_solvers.hpp"
#include "vectors/standard_complex_norms_equals.hpp"

namespace quellix::standard_correctors {

using standard_complex_numbers::complex_number;
using standard_complex_vectors::vector;

enum class stage { path, end_game };

// The first index from j up to i - 1 whose solution lies within tol of x
// in every coordinate (strictly), or i.
natural equals(const standard_continuation_data::solu_info_array& sa, const vector& x, integer i,
               double tol, integer j);

namespace detail {

inline double max_norm(const vector& v) { return standard_complex_norms_equals::max_norm(v); }

inline bool converged(const standard_continuation_data::solu_info& s,
                      const standard_continuation_data::corr_pars& c) {
  return (s.abs_correction <= c.abs_correction_tol || s.abs_residual <= c.abs_residual_tol) &&
         (s.rel_correction <= c.rel_correction_tol || s.rel_residual <= c.rel_residual_tol);
}

}  // namespace detail

// The corrector of either kind and stage on the solution of s.
template <path_homotopy::homotopy H, class Report>
void correct(H& h, const Report& report, path_workspace::workspace& w,
             standard_continuation_data::solu_info& s,
             const standard_continuation_data::corr_pars& c, bool projective, stage form) {
  using namespace standard_complex_linear_solvers;
  if (!s.solution) throw constraint_error("a path record without its solution");
  vector& x = s.solution->v;
  const complex_number t = s.solution->t;
  const integer n = w.n;
  const auto residual = [&] {
    h.eval(w.y, x, t);
    if (projective && n >= 1) w.y.unchecked(n) = {0.0, 0.0};
  };
  residual();
  // Values that fail every relative test until a point off the origin
  // gives them a meaning.
  double r_corr = std::numeric_limits<double>::infinity();
  double r_res = r_corr;
  double anorm = 0.0;
  bool factored = false;
  bool singular = false;
  natural nit = 0;
  while (nit < c.max_iterations) {
    h.diff_x(w.jacobian, x, t);
    if (projective)
      for (integer i = 1; i <= n; ++i) w.jacobian.unchecked(n, i) = x.unchecked(i);
    if (form == stage::end_game) anorm = norm1(w.jacobian);
    integer info = 0;
    lufac(w.jacobian, n, w.pivots, info);
    if (info != 0) {
      singular = true;
      break;
    }
    factored = true;
    for (integer i = 1; i <= n; ++i) w.dx.unchecked(i) = -w.y.unchecked(i);
    lusolve(w.jacobian, n, w.pivots, w.dx);
    const double a_corr = detail::max_norm(w.dx);
    for (integer i = 1; i <= n; ++i) x.unchecked(i) = x.unchecked(i) + w.dx.unchecked(i);
    s.path_length = s.path_length + s.abs_correction;
    residual();
    const double a_res = detail::max_norm(w.y);
    const double nx = detail::max_norm(x);
    if (1.0 + nx != 1.0) {
      r_corr = a_corr / nx;
      r_res = a_res / nx;
      if (projective)
        for (integer i = 1; i <= n; ++i) x.unchecked(i) = x.unchecked(i) / nx;
    }
    report.cwrite(a_corr, r_corr, a_res, r_res);
    ++nit;
    if (nit > 1 &&
        ((a_corr > s.abs_correction && a_res > s.abs_residual) || r_corr > s.rel_correction))
      break;
    s.rel_correction = r_corr;
    s.abs_correction = a_corr;
    s.rel_residual = r_res;
    s.abs_residual = a_res;
    if (detail::converged(s, c)) break;
  }
  s.iteration_count = standard_integer_numbers::plus(s.iteration_count, nit);
  s.system_count = standard_integer_numbers::plus(s.system_count, nit);
  if (form == stage::end_game) {
    if (singular)
      s.rcond = 0.0;
    else if (factored)
      estco(w.jacobian, n, w.pivots, anorm, s.rcond, w.work);
  }
}

template <path_homotopy::homotopy H, class Report>
void affine_corrector(H& h, const Report& report, path_workspace::workspace& w,
                      standard_continuation_data::solu_info& s,
                      const standard_continuation_data::corr_pars& c, stage form) {
  correct(h, report, w, s, c, false, form);
}

template <path_homotopy::homotopy H, class Report>
void projective_corrector(H& h, const Report& report, path_workspace::workspace& w,
                          standard_continuation_data::solu_info& s,
                          const standard_continuation_data::corr_pars& c, stage form) {
  correct(h, report, w, s, c, true, form);
}

}  // namespace quellix::standard_correctors
