#pragma once
// Correctors over the numbers of one precision (path_numbers::precision<C>):
// Newton's method on H(x, t) = 0 in x with t fixed, recording the measures
// of the last iteration in the path record for step control.
// standard_correctors and multprec_correctors name these templates for
// their precision.
//
// Per iteration: J := dH/dx(x, t), LU (a zero pivot ends the correction);
// dx := -J^-1 H; x := x + dx; the path length grows by the absolute
// correction recorded before this iteration; then the absolute correction
// (max norm of dx), the absolute residual (max norm of H at the new x) and
// both divided by the max norm nx of x, when 1 + nx differs from 1 (in
// double arithmetic). From the second iteration on, a correction and a
// residual that both grow, or a relative correction that grows, end the
// loop with the previous measures kept. The loop ends once (a correction or
// a residual) and (a relative correction or a relative residual) meet their
// tolerances. Iterations and linear systems are counted in the record (a
// failed factorisation is not).
//
// The projective form works in homogeneous coordinates: the last equation
// becomes x(1) dx(1) + ... + x(n) dx(n) = 0, its residual is taken as 0,
// and x is divided by nx after each update, so its max norm is 1.
//
// The end-game stage also records rcond, the estimate of the inverse
// condition number of the last Jacobian (0 after a zero pivot), taken with
// the workspace's work vector; a caller may hand an estimates policy that
// receives the factors instead and estimates later (single_path_end_game).
// The correction keeps its vectors, matrix and measures in the workspace;
// only the words of multiprecision numbers are allocated.
#include <utility>

#include "continuation/generic_continuation_data.hpp"
#include "continuation/path_homotopy.hpp"
#include "continuation/path_numbers.hpp"
#include "continuation/path_workspace.hpp"
#include "numbers/errors.hpp"
#include "solutions/generic_solutions.hpp"
#include "vectors/generic_norms_equals.hpp"

namespace quellix::generic_correctors {

enum class stage { path, end_game };

inline namespace operations {

// The first index from j up to i - 1 whose solution lies within tol of x
// in every coordinate (strictly); without one, the precision's answer (i,
// or in multiprecision j itself when j is not below i).
template <class N>
natural equals(const generic_continuation_data::solu_info_array<N>& sa, const typename N::vector& x,
               integer i, const typename N::real& tol, integer j) {
  const integer none = path_numbers::precision<typename N::complex_number>::unmatched(i, j);
  for (; j < i; ++j) {
    const auto& s = sa(j).solution;
    if (!s) throw constraint_error("a path record without its solution");
    bool close = true;
    for (integer k = x.first(); k <= x.last() && close; ++k) close = absval(s->v(k) - x(k)) < tol;
    if (close) return j;
  }
  return none;
}

}  // namespace operations

namespace detail {

// a <= b over any real type (the multiprecision ones have < and equal).
template <class R>
bool at_most(const R& a, const R& b) {
  return a < b || abstract_ring::equal(a, b);
}

// The measures of the corrections in the workspace w, their constants set
// by the first correction.
template <class P, class W>
auto& measures_of(W& w) {
  auto& m = w.measures;
  if (!m.ready) {
    m.unmeasured = P::unmeasured();
    m.zero = abstract_ring::zero<typename P::real>();
    m.ready = true;
  }
  return m;
}

// The forms of the arithmetic of a correction: the value forms over the
// doubles; over numbers that own storage the in-place ones, which give the
// same numbers (a zero quotient is the zero of the value form).
template <class R, class V>
void max_norm_into(R& r, const V& v, R& size) {
  if constexpr (abstract_ring::reuses_storage<R>) {
    if (v.empty()) throw constraint_error("norm of an empty vector");
    absval(v.unchecked(v.first()), r);
    for (integer k = v.first() + 1; k <= v.last(); ++k) {
      absval(v.unchecked(k), size);
      if (size > r) std::swap(r, size);
    }
  } else {
    r = generic_norms_equals::max_norm(v);
  }
}
template <class R>
void quotient_into(R& r, const R& a, const R& b, const R& zero) {
  if constexpr (abstract_ring::reuses_storage<R>) {
    r = abstract_ring::is_zero(a) ? zero : a;
    if (!abstract_ring::is_zero(a)) abstract_ring::div(r, b);
  } else {
    r = a / b;
  }
}
template <class T>
void add_to(T& a, const T& b) {
  if constexpr (abstract_ring::reuses_storage<T>)
    abstract_ring::add(a, b);
  else
    a = a + b;
}
template <class C>
void negated_into(C& r, const C& a) {
  if constexpr (abstract_ring::reuses_storage<C>) {
    r = a;
    abstract_ring::min(r);
  } else {
    r = -a;
  }
}

// The estimate at once, at the end of the correction.
struct estimate_at_once {
  template <class P, class W, class S, class R>
  void factored(W& w, integer n, const R& anorm, S& s) const {
    P::estco(w.jacobian, n, w.pivots, anorm, s.rcond, w.work);
  }
  template <class S>
  void singular(S& s) const {
    s.rcond = abstract_ring::zero<typename S::real>();
  }
};

}  // namespace detail

// The convergence test of a correction, shared with the lock-step correctors.
template <class N>
bool converged(const generic_continuation_data::solu_info<N>& s,
               const generic_continuation_data::corr_pars<typename N::real>& c) {
  return (detail::at_most(s.abs_correction, c.abs_correction_tol) ||
          detail::at_most(s.abs_residual, c.abs_residual_tol)) &&
         (detail::at_most(s.rel_correction, c.rel_correction_tol) ||
          detail::at_most(s.rel_residual, c.rel_residual_tol));
}

inline namespace operations {

// The corrector of either kind and stage on the solution of s; the end-game
// stage hands the factors of its last Jacobian (or its zero pivot) to
// estimates.
template <class N, path_homotopy::homotopy_over<typename N::complex_number> H, class Report,
          class Estimates = detail::estimate_at_once>
void correct(H& h, const Report& report,
             path_workspace::basic_workspace<typename N::complex_number>& w,
             generic_continuation_data::solu_info<N>& s,
             const generic_continuation_data::corr_pars<typename N::real>& c, bool projective,
             stage form, Estimates&& estimates = {}) {
  using C = typename N::complex_number;
  using R = typename N::real;
  using P = path_numbers::precision<C>;
  if (!s.solution) throw constraint_error("a path record without its solution");
  path_numbers::vector<C>& x = s.solution->v;
  const C& t = s.solution->t;
  const integer n = w.n;
  auto& m = detail::measures_of<P>(w);
  const auto residual = [&] {
    h.eval(w.y, x, t);
    if (projective && n >= 1) {
      w.y.unchecked(n).re = m.zero;
      w.y.unchecked(n).im = m.zero;
    }
  };
  residual();
  R& a_corr = m.a_corr;
  R& a_res = m.a_res;
  R& nx = m.nx;
  // Values that fail every relative test until a point off the origin
  // gives them a meaning.
  R& r_corr = m.r_corr;
  R& r_res = m.r_res;
  r_corr = m.unmeasured;
  r_res = m.unmeasured;
  R& anorm = m.anorm;
  anorm = m.zero;
  bool factored = false;
  bool singular = false;
  natural nit = 0;
  while (nit < c.max_iterations) {
    h.diff_x(w.jacobian, x, t);
    if (projective)
      for (integer i = 1; i <= n; ++i) w.jacobian.unchecked(n, i) = x.unchecked(i);
    if (form == stage::end_game) anorm = P::norm1(w.jacobian);
    integer info = 0;
    P::lufac(w.jacobian, n, w.pivots, info);
    if (info != 0) {
      singular = true;
      break;
    }
    factored = true;
    for (integer i = 1; i <= n; ++i) detail::negated_into(w.dx.unchecked(i), w.y.unchecked(i));
    P::lusolve(w.jacobian, n, w.pivots, w.dx);
    detail::max_norm_into(a_corr, w.dx, m.size);
    for (integer i = 1; i <= n; ++i) detail::add_to(x.unchecked(i), w.dx.unchecked(i));
    detail::add_to(s.path_length, s.abs_correction);
    residual();
    detail::max_norm_into(a_res, w.y, m.size);
    detail::max_norm_into(nx, x, m.size);
    if (P::off_origin(nx)) {
      detail::quotient_into(r_corr, a_corr, nx, m.zero);
      detail::quotient_into(r_res, a_res, nx, m.zero);
      if (projective)
        for (integer i = 1; i <= n; ++i) {
          C& xi = x.unchecked(i);
          detail::quotient_into(xi.re, xi.re, nx, m.zero);
          detail::quotient_into(xi.im, xi.im, nx, m.zero);
        }
    }
    report.cwrite(a_corr, r_corr, a_res, r_res);
    ++nit;
    if (nit > 1 &&
        ((a_corr > s.abs_correction && a_res > s.abs_residual) || r_corr > s.rel_correction))
      break;
    s.rel_correction = r_corr;
    std::swap(s.abs_correction, a_corr);
    s.rel_residual = r_res;
    std::swap(s.abs_residual, a_res);
    if (converged(s, c)) break;
  }
  s.iteration_count = standard_integer_numbers::plus(s.iteration_count, nit);
  s.system_count = standard_integer_numbers::plus(s.system_count, nit);
  if (form == stage::end_game) {
    if (singular)
      estimates.singular(s);
    else if (factored)
      estimates.template factored<P>(w, n, anorm, s);
  }
}

template <class N, path_homotopy::homotopy_over<typename N::complex_number> H, class Report>
void affine_corrector(H& h, const Report& report,
                      path_workspace::basic_workspace<typename N::complex_number>& w,
                      generic_continuation_data::solu_info<N>& s,
                      const generic_continuation_data::corr_pars<typename N::real>& c, stage form) {
  correct(h, report, w, s, c, false, form);
}

template <class N, path_homotopy::homotopy_over<typename N::complex_number> H, class Report>
void projective_corrector(H& h, const Report& report,
                          path_workspace::basic_workspace<typename N::complex_number>& w,
                          generic_continuation_data::solu_info<N>& s,
                          const generic_continuation_data::corr_pars<typename N::real>& c,
                          stage form) {
  correct(h, report, w, s, c, true, form);
}

}  // namespace operations

}  // namespace quellix::generic_correctors
