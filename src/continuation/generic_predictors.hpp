#pragma once
// Predictors over the numbers of one precision (path_numbers::precision<C>
// of the complex type C): the first half of a predictor-corrector step.
// The kernels move t towards a target (a real step, a complex step beside
// the real line, a geometric series, a circle) and extrapolate x (secant
// through the last two accepted points, cubic Hermite, a secant for a block
// of paths that share one t). The template `predictor` dispatches over the
// seven predictor types of pred_pars and holds the tangent and Hermite
// predictors, which call the homotopy's derivatives. standard_predictors
// and multprec_predictors name these templates for their precision; where
// the precisions differ (the real step's snap to the target, its powers of
// t, the geometric snap, the circular secant), the rule is the precision's.
//
// Magnitudes are |re| + |im|, and the max norm of a vector the largest of
// them. A real factor scales a vector entry part by part.
//
//   type  x         t step
//   0     secant    real
//   1     secant    complex
//   2     secant    geometric (the step is the ratio of the series)
//   3     tangent   real
//   4     tangent   complex
//   5     tangent   geometric
//   6     Hermite   real
#include <memory>

#include "continuation/generic_continuation_data.hpp"
#include "continuation/path_homotopy.hpp"
#include "continuation/path_numbers.hpp"
#include "continuation/path_workspace.hpp"
#include "numbers/errors.hpp"
#include "solutions/generic_solutions.hpp"
#include "vectors/generic_norms_equals.hpp"

namespace quellix::generic_predictors {

template <class C>
using real = path_numbers::real<C>;
template <class C>
using vector = path_numbers::vector<C>;
template <class N>
using solution_array = generic_solutions::solution_array<N>;

namespace detail {

template <class C>
using precision = path_numbers::precision<C>;

template <class V, class W>
void require_same_range(const V& x, const W& y, const char* what) {
  if (x.first() != y.first() || x.last() != y.last()) throw constraint_error(what);
}

}  // namespace detail

// The point kernels, shared with the instance predictors and the path followers.

// x := x + f (x - prev_x), part by part.
template <class C>
void extrapolate(vector<C>& x, const vector<C>& prev_x, const real<C>& f) {
  detail::require_same_range(x, prev_x, "points of different index ranges");
  for (integer i = x.first(); i <= x.last(); ++i) {
    const C d = x.unchecked(i) - prev_x.unchecked(i);
    x.unchecked(i) = x.unchecked(i) + d * f;
  }
}

// x := x + f v, part by part.
template <class C>
void move_along(vector<C>& x, const real<C>& f, const vector<C>& v) {
  detail::require_same_range(x, v, "vectors of different index ranges");
  for (integer i = x.first(); i <= x.last(); ++i)
    x.unchecked(i) = x.unchecked(i) + v.unchecked(i) * f;
}

namespace detail {

template <class N>
void require_block(const solution_array<N>& sa, const solution_array<N>& other) {
  require_same_range(sa, other, "blocks of different index ranges");
  for (integer i = sa.first(); i <= sa.last(); ++i)
    if (!sa.unchecked(i) || !other.unchecked(i))
      throw constraint_error("a block without one of its solutions");
}

template <class N>
void shared_t(solution_array<N>& sa, const typename N::complex_number& t) {
  for (auto& s : sa)
    if (s) s->t = t;
}

}  // namespace detail

inline namespace operations {

// Steps in t.

// t moves to the precision's real candidate (t + h on the real part); when
// that does not stay short of Re target (by the precision's rule), t :=
// target and the step is Re target - Re t. Returns the step taken.
template <class C>
real<C> real_predictor(C& t, const C& target, const real<C>& h, const real<C>& tol, natural pow) {
  using P = detail::precision<C>;
  const C candidate = P::real_candidate(t, h, pow);
  if (P::short_of(candidate, target, tol)) {
    t = candidate;
    return h;
  }
  real<C> step = target.re - t.re;
  t = target;
  return step;
}

// A step of length h towards the target (trial mod 3 = 0, never closer than
// dist), or rotated by +pi/4 or -pi/4 (trial mod 3 = 1 or 2); within tol of
// the target t := target - dist. Returns the length of the step.
template <class C>
real<C> complex_predictor(C& t, const C& target, const real<C>& h, const real<C>& tol,
                          const real<C>& dist, natural trial) {
  using P = detail::precision<C>;
  using R = real<C>;
  const C d = target - t;
  const R a = absval(d);
  if (a < tol) {
    const C old = t;
    t = target - dist;
    return absval(t - old);
  }
  C step{};
  switch (trial % 3) {
    case 0: {
      const C u = d / a;
      step = a - h > dist ? u * h : u * (a - dist);
      break;
    }
    default: {
      const bool up = trial % 3 == 1;
      const R theta = P::slope_angle(d) + (up ? P::quarter_pi() : -P::quarter_pi());
      const R hs = h * P::sin(theta);
      step = {h * P::cos(theta), hs};
      const C candidate = t + step;
      if (absval(candidate) > absval(target) || absval(candidate - target) < dist)
        step = {abstract_ring::zero<R>(), up ? h * hs : -(h * hs)};
      break;
    }
  }
  t = t + step;
  return absval(step);
}

// t := target - ratio (target - t), or the target when within tol.
template <class C>
void geometric_predictor(C& t, const C& target, const real<C>& ratio, const real<C>& tol) {
  using P = detail::precision<C>;
  const C candidate = target - (target - t) * ratio;
  t = P::within(abstract_ring::absval(candidate.re - target.re), tol) ? target : candidate;
}

// theta := theta + h and t := centre + radius (cos theta, sin theta).
template <class C>
void circular_predictor(C& t, real<C>& theta, const C& radius, const C& centre, const real<C>& h) {
  using P = detail::precision<C>;
  theta = theta + h;
  t = centre + radius * C{P::cos(theta), P::sin(theta)};
}

}  // namespace operations

namespace detail {

// The geometric rule; returns |new t - old t|.
template <class C>
real<C> geometric_step(C& t, const C& target, const real<C>& ratio, const real<C>& tol) {
  const C old = t;
  geometric_predictor(t, target, ratio, tol);
  return absval(t - old);
}

// The t rule of a tangent predictor type (3, 4, 5); returns the step.
template <class C>
real<C> tangent_step(natural type, C& t, const C& target, const real<C>& h, const real<C>& tol,
                     natural pow, const real<C>& dist, natural trial) {
  switch (type) {
    case 3:
      return real_predictor(t, target, h, tol, pow);
    case 4:
      return complex_predictor(t, target, h, tol, dist, trial);
    default:
      return geometric_step(t, target, h, tol);
  }
}

}  // namespace detail

inline namespace operations {

// Secant predictors: d := |t - prev_t| before the step; t moves by its rule;
// if d > tol, x := x + (step / d)(x - prev_x).

template <class C>
void secant_single_real_predictor(vector<C>& x, const vector<C>& prev_x, C& t, const C& prev_t,
                                  const C& target, const real<C>& h, const real<C>& tol,
                                  natural pow) {
  const real<C> d = absval(t - prev_t);
  const real<C> step = real_predictor(t, target, h, tol, pow);
  if (d > tol) extrapolate(x, prev_x, step / d);
}

template <class C>
void secant_single_complex_predictor(vector<C>& x, const vector<C>& prev_x, C& t, const C& prev_t,
                                     const C& target, const real<C>& h, const real<C>& tol,
                                     const real<C>& dist, natural trial) {
  const real<C> d = absval(t - prev_t);
  const real<C> step = complex_predictor(t, target, h, tol, dist, trial);
  if (d > tol) extrapolate(x, prev_x, step / d);
}

template <class C>
void secant_geometric_predictor(vector<C>& x, const vector<C>& prev_x, C& t, const C& prev_t,
                                const C& target, const real<C>& ratio, const real<C>& tol) {
  const real<C> d = absval(t - prev_t);
  const real<C> step = detail::geometric_step(t, target, ratio, tol);
  if (d > tol) extrapolate(x, prev_x, step / d);
}

// The circular rule; x moves with the factor h / d when the precision's
// rule says so (d > tol in double precision, d >= tol in multiprecision).
template <class C>
void secant_circular_predictor(vector<C>& x, const vector<C>& prev_x, C& t, real<C>& theta,
                               const C& prev_t, const C& radius, const C& centre, const real<C>& h,
                               const real<C>& tol) {
  const real<C> d = absval(t - prev_t);
  circular_predictor(t, theta, radius, centre, h);
  if (detail::precision<C>::circle_moves_x(d, tol)) extrapolate(x, prev_x, h / d);
}

// Every sa(i).v := sa(i).v + factor (sa(i).v - prev_sa(i).v), in index
// order; when a predicted vector lies within tol_equal of the unpredicted
// vector of an earlier path of the block, the whole block gets back its
// unpredicted points. kept holds records of the block's dimensions (made
// once by the caller) into which the unpredicted points are assigned; the
// form without it makes them.
template <class N>
void secant_predictor(solution_array<N>& sa, const solution_array<N>& prev_sa,
                      const typename N::complex_number& factor, const typename N::real& tol,
                      solution_array<N>& kept) {
  using C = typename N::complex_number;
  detail::require_block(sa, prev_sa);
  detail::require_block(sa, kept);
  for (integer i = sa.first(); i <= sa.last(); ++i) *kept.unchecked(i) = *sa.unchecked(i);
  for (integer i = sa.first(); i <= sa.last(); ++i) {
    vector<C>& v = sa.unchecked(i)->v;
    const vector<C>& pv = prev_sa.unchecked(i)->v;
    detail::require_same_range(v, pv, "points of different index ranges");
    for (integer k = v.first(); k <= v.last(); ++k)
      v.unchecked(k) = v.unchecked(k) + factor * (v.unchecked(k) - pv.unchecked(k));
    integer j = sa.first();
    generic_solutions::operations::equals(kept, v, i, tol, j);
    if (j != i) {
      for (integer r = sa.first(); r <= sa.last(); ++r) *sa.unchecked(r) = *kept.unchecked(r);
      return;
    }
  }
}

template <class N>
void secant_predictor(solution_array<N>& sa, const solution_array<N>& prev_sa,
                      const typename N::complex_number& factor, const typename N::real& tol) {
  solution_array<N> kept(sa.first(), sa.last());
  for (integer i = sa.first(); i <= sa.last(); ++i)
    if (sa.unchecked(i))
      kept.unchecked(i) = std::make_shared<generic_solutions::solution<N>>(*sa.unchecked(i));
  secant_predictor(sa, prev_sa, factor, tol, kept);
}

// The block's shared t moves by the real or the complex rule; if d > tol,
// secant_predictor with the factor step / d; every solution of sa takes
// the new t.
template <class N>
void secant_multiple_real_predictor(solution_array<N>& sa, const solution_array<N>& prev_sa,
                                    typename N::complex_number& t,
                                    const typename N::complex_number& prev_t,
                                    const typename N::complex_number& target,
                                    const typename N::real& h, const typename N::real& tol,
                                    const typename N::real& tol_equal, natural pow,
                                    solution_array<N>& kept) {
  using R = typename N::real;
  const R d = absval(t - prev_t);
  const R step = real_predictor(t, target, h, tol, pow);
  if (d > tol) secant_predictor(sa, prev_sa, {step / d, abstract_ring::zero<R>()}, tol_equal, kept);
  detail::shared_t(sa, t);
}

template <class N>
void secant_multiple_complex_predictor(
    solution_array<N>& sa, const solution_array<N>& prev_sa, typename N::complex_number& t,
    const typename N::complex_number& prev_t, const typename N::complex_number& target,
    const typename N::real& h, const typename N::real& tol, const typename N::real& tol_equal,
    const typename N::real& dist, natural trial, solution_array<N>& kept) {
  using R = typename N::real;
  const R d = absval(t - prev_t);
  const R step = complex_predictor(t, target, h, tol, dist, trial);
  if (d > tol) secant_predictor(sa, prev_sa, {step / d, abstract_ring::zero<R>()}, tol_equal, kept);
  detail::shared_t(sa, t);
}

// The cubic with values x0, x1 and derivatives dx0, dx1 at t0, t1, at t.
template <class C>
C hermite(const C& t0, const C& t1, const C& t, const C& x0, const C& x1, const C& dx0,
          const C& dx1) {
  using P = detail::precision<C>;
  const real<C> two = P::create(2.0), three = P::create(3.0);
  const C dt = t1 - t0;
  const C s = (x1 - x0) / dt;
  const C a3 = (dx0 + dx1 - two * s) / (dt * dt);
  const C a2 = (s - dx0 - a3 * (t1 * t1 + t1 * t0 - two * (t0 * t0))) / dt;
  const C a1 = dx0 - (three * a3 * t0 + two * a2) * t0;
  const C a0 = x0 - ((a3 * t0 + a2) * t0 + a1) * t0;
  return ((a3 * t + a2) * t + a1) * t + a0;
}

// Entry by entry into r (x0's range; r may be x0, x1, dx0 or dx1), and as a
// new vector.
template <class C>
void hermite(vector<C>& r, const C& t0, const C& t1, const C& t, const vector<C>& x0,
             const vector<C>& x1, const vector<C>& dx0, const vector<C>& dx1) {
  for (const vector<C>* v : {static_cast<const vector<C>*>(&r), &x1, &dx0, &dx1})
    detail::require_same_range(*v, x0, "vectors of different index ranges");
  for (integer i = x0.first(); i <= x0.last(); ++i)
    r.unchecked(i) =
        hermite(t0, t1, t, x0.unchecked(i), x1.unchecked(i), dx0.unchecked(i), dx1.unchecked(i));
}

template <class C>
[[nodiscard]] vector<C> hermite(const C& t0, const C& t1, const C& t, const vector<C>& x0,
                                const vector<C>& x1, const vector<C>& dx0, const vector<C>& dx1) {
  vector<C> r(x0.first(), x0.last());
  hermite(r, t0, t1, t, x0, x1, dx0, dx1);
  return r;
}

// v := the tangent dx/dt at (x, t): J v = -dH/dt with J = dH/dx factored in
// w.jacobian. False (v unchanged) on a zero pivot.
template <class C, path_homotopy::homotopy_over<C> H>
bool tangent(H& h, path_workspace::basic_workspace<C>& w, vector<C>& v, const vector<C>& x,
             const C& t) {
  using P = detail::precision<C>;
  h.diff_x(w.jacobian, x, t);
  integer info = 0;
  P::lufac(w.jacobian, w.n, w.pivots, info);
  if (info != 0) return false;
  h.diff_t(v, x, t);
  for (C& e : v) e = -e;
  P::lusolve(w.jacobian, w.n, w.pivots, v);
  return true;
}

// The tangent predictors (types 3, 4, 5): t moves by its rule, x along the
// tangent at the old point by a move of max norm equal to the step.
template <class C, path_homotopy::homotopy_over<C> H>
void tangent_predictor(H& h, path_workspace::basic_workspace<C>& w, natural type, vector<C>& x,
                       C& t, const C& target, const real<C>& step, const real<C>& tol, natural pow,
                       const real<C>& dist, natural trial) {
  const C t_old = t;
  const real<C> taken = detail::tangent_step(type, t, target, step, tol, pow, dist, trial);
  vector<C>& v = w.points.v;
  if (!tangent(h, w, v, x, t_old)) return;
  const real<C> nv = generic_norms_equals::max_norm(v);
  if (nv > tol) move_along(x, taken / nv, v);
}

// The Hermite predictor (type 6): v := the derivative at the accepted point;
// x := the cubic through (prev_t, prev_x, prev_v) and (t_old, x, v) at the
// new t, when the precision's rule says the intervals allow it (both above
// 0.001 in double precision; |t_old - prev_t| above tol in multiprecision).
template <class C, path_homotopy::homotopy_over<C> H>
void hr_predictor(H& h, path_workspace::basic_workspace<C>& w, vector<C>& x, C& t, const C& target,
                  const real<C>& step, const real<C>& tol) {
  path_workspace::basic_path_points<C>& k = w.points;
  const C t_old = t;
  real_predictor(t, target, step, tol, 1);
  if (!tangent(h, w, k.v, x, t_old)) return;
  if (detail::precision<C>::hermite_moves_x(k.prev_t, t_old, t, tol))
    hermite(x, k.prev_t, t_old, t, k.prev_x, x, k.prev_v, k.v);
}

// The predictor of the path trackers on the solution of s, with the kept
// points of w. full: the last step was accepted (or this is the first), so
// x moves too; otherwise only t moves (complex steps keep no distance).
template <class N, path_homotopy::homotopy_over<typename N::complex_number> H>
void predictor(H& h, path_workspace::basic_workspace<typename N::complex_number>& w,
               generic_continuation_data::solu_info<N>& s,
               const generic_continuation_data::pred_pars<typename N::real>& p, bool full,
               const typename N::complex_number& target, const typename N::real& step,
               const typename N::real& tol, natural trial) {
  using C = typename N::complex_number;
  using R = typename N::real;
  if (!s.solution) throw constraint_error("a path record without its solution");
  vector<C>& x = s.solution->v;
  C& t = s.solution->t;
  const path_workspace::basic_path_points<C>& k = w.points;
  const natural type = p.predictor_type;
  if (!full) {
    switch (type) {
      case 0:
      case 3:
      case 6:
        real_predictor(t, target, step, tol, p.power_of_t);
        break;
      case 2:
      case 5:
        geometric_predictor(t, target, step, tol);
        break;
      case 1:
      case 4:
        complex_predictor(t, target, step, tol, abstract_ring::zero<R>(), trial);
        break;
      default:
        break;
    }
    return;
  }
  switch (type) {
    case 0:
      secant_single_real_predictor(x, k.prev_x, t, k.prev_t, target, step, tol, p.power_of_t);
      return;
    case 1:
      secant_single_complex_predictor(x, k.prev_x, t, k.prev_t, target, step, tol,
                                      p.end_game_distance, trial);
      return;
    case 2:
      secant_geometric_predictor(x, k.prev_x, t, k.prev_t, target, step, tol);
      return;
    case 3:
    case 4:
    case 5:
      tangent_predictor(h, w, type, x, t, target, step, tol, p.power_of_t, p.end_game_distance,
                        trial);
      break;
    case 6:
      hr_predictor(h, w, x, t, target, step, tol);
      break;
    default:
      return;
  }
  s.system_count = standard_integer_numbers::plus(s.system_count, 1);
}

}  // namespace operations

}  // namespace quellix::generic_predictors
