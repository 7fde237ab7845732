#pragma once
// Step control and path management of the path trackers over the numbers
// of one precision (path_numbers::precision). The set-up of a path, the
// judgement of each predictor-corrector step (accept, or restore the last
// accepted point), the growth and shrinking of the step, the end and stop
// tests, the settings of the final correction, and the same for a block of
// paths in lock step and for a path around a circle of t.
// standard_path_trackers and multprec_path_trackers name these templates
// for their precision.
//
// A step is accepted when one of the corrector's measures meets its
// tolerance: abs_residual, abs_correction, rel_residual, rel_correction,
// tested in this order. Every test of a value against a tolerance or a
// bound (acceptance, the end test against dist, the stop test against the
// minimum step, whole multiples, the fallback of the ratio of a geometric
// type) is the precision's `within`: equality meets it in double
// precision, not in multiprecision.
//
// The kept points are assigned into storage made once (path_points, the
// records of the block arrays), so no step allocates but the words of
// multiprecision numbers.
#include <algorithm>
#include <cmath>
#include <memory>

#include "continuation/generic_continuation_data.hpp"
#include "continuation/path_numbers.hpp"
#include "continuation/path_workspace.hpp"
#include "numbers/errors.hpp"
#include "numbers/generic_complex_numbers.hpp"
#include "solutions/generic_solutions.hpp"

namespace quellix::generic_path_trackers {

using generic_continuation_data::corr_pars;
using generic_continuation_data::pred_pars;
using generic_continuation_data::solu_info;
using generic_continuation_data::solu_info_array;
using path_workspace::basic_path_points;
using path_workspace::basic_step_state;

namespace detail {

// The precision of the real type R.
template <class R>
using precision = path_numbers::precision<generic_complex_numbers::complex_number<R>>;

inline bool geometric(natural type) { return type == 2 || type == 5; }
inline bool complex_steps(natural type) { return type == 1 || type == 4; }

template <class N>
generic_solutions::solution<N>& record(const solu_info<N>& s) {
  if (!s.solution) throw constraint_error("a path record without its solution");
  return *s.solution;
}

// Every record of to := the record of from at the same index.
template <class N>
void assign(generic_solutions::solution_array<N>& to,
            const generic_solutions::solution_array<N>& from) {
  for (integer i = from.first(); i <= from.last(); ++i) *to.unchecked(i) = *from.unchecked(i);
}

template <class N>
generic_solutions::solution_array<N> copies(const generic_solutions::solution_array<N>& from) {
  generic_solutions::solution_array<N> r(from.first(), from.last());
  for (integer i = from.first(); i <= from.last(); ++i)
    r.unchecked(i) = std::make_shared<generic_solutions::solution<N>>(*from.unchecked(i));
  return r;
}

}  // namespace detail

inline namespace operations {

// Whether the measures recorded in s meet one of c's tolerances.
template <class N>
bool accepted(const solu_info<N>& s, const corr_pars<typename N::real>& c) {
  using P = detail::precision<typename N::real>;
  return P::within(s.abs_residual, c.abs_residual_tol) ||
         P::within(s.abs_correction, c.abs_correction_tol) ||
         P::within(s.rel_residual, c.rel_residual_tol) ||
         P::within(s.rel_correction, c.rel_correction_tol);
}

// old_t, old_x := the point of s; for the secant and Hermite types (0, 1,
// 2, 6) also prev_t, prev_x; prev_v := 0.
template <class N>
void linear_single_initialize(const solu_info<N>& s, const pred_pars<typename N::real>& p,
                              basic_path_points<typename N::complex_number>& k) {
  using C = typename N::complex_number;
  const auto& sol = detail::record(s);
  k.old_t = sol.t;
  k.old_x = sol.v;
  if (p.predictor_type <= 2 || p.predictor_type == 6) {
    k.prev_t = sol.t;
    k.prev_x = sol.v;
  }
  for (C& e : k.prev_v) e = abstract_ring::zero<C>();
}

// The step rule alone: the ratio of a geometric type grows towards 1 after
// a failure (to 0.5 p.min_step_size once it reaches 1, in multiprecision
// once it passes 1); another step grows by the expansion factor once the
// successes exceed p.success_steps (up to p.max_step_size) and shrinks by
// the reduction factor after a failure whose trial count is a multiple of 3.
template <class R>
void linear_step_control(bool success, const pred_pars<R>& p, R& step, natural& nb_success,
                         natural trial) {
  using P = detail::precision<R>;
  using standard_integer_numbers::plus;
  if (detail::geometric(p.predictor_type)) {
    if (success) {
      nb_success = plus(nb_success, 1);
      return;
    }
    nb_success = 0;
    const R& e = p.expansion_factor;
    step = e < 1.0 ? step + (1.0 - step) * e : step + (1.0 - step) / e;
    if (P::within(P::create(1.0), step)) step = 0.5 * p.min_step_size;
    return;
  }
  if (success) {
    nb_success = plus(nb_success, 1);
    if (nb_success > p.success_steps) step = std::min(step * p.expansion_factor, p.max_step_size);
  } else {
    nb_success = 0;
    if (trial % 3 == 0) step = step * p.reduction_factor;
  }
}

// After a correction: judge the step, keep or restore the point, count it,
// adapt st.step, st.nb_success, st.trial; st.success tells the outcome. A
// step that falls below p.min_step_size returns before accepting or
// restoring (stop then ends the path).
template <class N>
void linear_single_management(solu_info<N>& s, const pred_pars<typename N::real>& p,
                              const corr_pars<typename N::real>& c,
                              basic_path_points<typename N::complex_number>& k,
                              basic_step_state<typename N::real>& st) {
  using standard_integer_numbers::plus;
  auto& sol = detail::record(s);
  const natural type = p.predictor_type;
  st.success = accepted(s, c);
  if (st.success && (type <= 2 || type == 6)) {
    k.prev_t = k.old_t;
    k.prev_x = k.old_x;
    if (type == 6) k.prev_v = k.old_v;
  }
  if (detail::complex_steps(type)) st.trial = st.success ? 0 : plus(st.trial, 1);
  s.step_count = plus(s.step_count, 1);
  if (!st.success) s.failure_count = plus(s.failure_count, 1);
  linear_step_control(st.success, p, st.step, st.nb_success, st.trial);
  if (st.step < p.min_step_size) return;
  if (st.success) {
    k.old_t = sol.t;
    k.old_x = sol.v;
    if (type == 6) k.old_v = k.v;
  } else {
    sol.t = k.old_t;
    sol.v = k.old_x;
  }
}

// |t - target| < tol when tol > dist, else |t - target| within dist.
template <class C>
bool at_end(const C& t, const C& target, const path_numbers::real<C>& dist,
            const path_numbers::real<C>& tol) {
  const path_numbers::real<C> d = absval(t - target);
  return tol > dist ? d < tol : path_numbers::precision<C>::within(d, dist);
}

// step within p.min_step_size, or for a geometric type |t - target| below
// it.
template <class C>
bool stop(const pred_pars<path_numbers::real<C>>& p, const C& t, const C& target,
          const path_numbers::real<C>& step) {
  if (path_numbers::precision<C>::within(step, p.min_step_size)) return true;
  return detail::geometric(p.predictor_type) && absval(t - target) < p.min_step_size;
}

template <class R>
void set_corrector_parameters(corr_pars<R>& c, const R& tol) {
  c.rel_correction_tol = c.abs_correction_tol = tol;
  c.rel_residual_tol = c.abs_residual_tol = tol;
}

// tol > dist: c with its four tolerances tol; otherwise the end-game
// corrector settings of the continuation parameters.
template <class R>
corr_pars<R> end_game_corrector_parameters(const corr_pars<R>& c, const R& dist, const R& tol) {
  if (!(tol > dist)) return detail::precision<R>::end_game_corr();
  corr_pars<R> r = c;
  set_corrector_parameters(r, tol);
  return r;
}

// k when a / b lies within tol of the integer k nearest to it (halves away
// from zero, found through a double), else 0; 0 when |b| < tol or the
// quotient is beyond the 32-bit integers.
template <class R>
integer is_multiple(const R& a, const R& b, const R& tol) {
  using P = detail::precision<R>;
  if (abstract_ring::absval(b) < tol) return 0;
  const R q = a / b;
  const double k = std::round(P::to_double(q));
  if (!(std::fabs(k) <= 2147483647.0)) return 0;
  return P::within(abstract_ring::absval(q - P::create(k)), tol) ? static_cast<integer>(k) : 0;
}

}  // namespace operations

// A block of paths that share one t.
template <class N>
struct basic_block_points {
  using complex_number = typename N::complex_number;
  complex_number t{}, old_t{}, prev_t{};
  generic_solutions::solution_array<N> sa, old_sa, prev_sa;
};

inline namespace operations {

// t, old_t := t of the first entry; sa, old_sa and prev_sa := new copies
// of the block's solutions; prev_t := t for the types whose block keeps
// its previous point (the precision's rule).
template <class N>
void linear_multiple_initialize(const solu_info_array<N>& s, const pred_pars<typename N::real>& p,
                                basic_block_points<N>& b) {
  using P = path_numbers::precision<typename N::complex_number>;
  if (s.empty()) throw constraint_error("an empty block of paths");
  b.t = b.old_t = detail::record(s(s.first())).t;
  b.sa = generic_solutions::solution_array<N>(s.first(), s.last());
  generic_continuation_data::copy(s, b.sa);
  b.old_sa = detail::copies(b.sa);
  b.prev_sa = detail::copies(b.sa);
  if (P::block_keeps_previous(p.predictor_type)) b.prev_t = b.t;
}

// After the corrections of a block (success: all of them accepted; fail:
// the index of the path that failed): as linear_single_management for the
// block, the records of the arrays assigned in place.
template <class N>
void linear_multiple_management(solu_info_array<N>& s, basic_block_points<N>& b,
                                const pred_pars<typename N::real>& p,
                                basic_step_state<typename N::real>& st, integer fail) {
  using standard_integer_numbers::plus;
  const natural type = p.predictor_type;
  if (st.success && type < 3) {
    b.prev_t = b.old_t;
    detail::assign(b.prev_sa, b.old_sa);
  }
  if (detail::complex_steps(type)) st.trial = st.success ? 0 : plus(st.trial, 1);
  for (solu_info<N>& e : s) e.step_count = plus(e.step_count, 1);
  if (!st.success && s.contains(fail))
    s.unchecked(fail).failure_count = plus(s.unchecked(fail).failure_count, 1);
  linear_step_control(st.success, p, st.step, st.nb_success, st.trial);
  if (st.step < p.min_step_size) return;
  if (st.success) {
    detail::assign(b.old_sa, b.sa);
    b.old_t = b.t;
  } else {
    detail::assign(b.sa, b.old_sa);
    b.t = b.old_t;
  }
}

}  // namespace operations

// A path around a circle of t: the accepted points summed, all of them and
// those at whole multiples of two_pi p.max_step_size, until the path closes
// or has gone max_loops times around.
template <class C>
struct basic_circular_points {
  using vector = path_numbers::vector<C>;
  using real = path_numbers::real<C>;
  explicit basic_circular_points(integer n)
      : x0(1, n), old_x(1, n), prev_x(1, n), sum_part(1, n), sum_all(1, n) {}
  C old_t{}, prev_t{};
  vector x0, old_x, prev_x, sum_part, sum_all;
  real theta{}, old_theta{};
  natural n_part = 0, n_all = 0;
  integer n_loops = 0;
  bool done = false;
};

inline namespace operations {

template <class R>
void circular_step_control(bool success, const pred_pars<R>& p, const R& two_pi, R& step,
                           natural& nb_success) {
  if (success) {
    nb_success = standard_integer_numbers::plus(nb_success, 1);
    if (nb_success > p.success_steps) step = std::min(2.0 * step, two_pi * p.max_step_size);
  } else {
    step = 0.5 * step;
    nb_success = 0;
  }
}

template <class N>
void circular_management(solu_info<N>& s, const pred_pars<typename N::real>& p,
                         const corr_pars<typename N::real>& c,
                         basic_circular_points<typename N::complex_number>& k,
                         const typename N::real& two_pi, const typename N::real& tol_equal,
                         const typename N::real& tol, natural max_loops,
                         basic_step_state<typename N::real>& st) {
  using C = typename N::complex_number;
  using P = path_numbers::precision<C>;
  using standard_integer_numbers::plus;
  auto& sol = detail::record(s);
  st.success = accepted(s, c);
  if (st.success && p.predictor_type == 0) {
    k.prev_t = k.old_t;
    k.prev_x = k.old_x;
  }
  s.step_count = plus(s.step_count, 1);
  if (st.success) {
    k.old_t = sol.t;
    k.old_x = sol.v;
    generic_vectors::operations::add(k.sum_all, sol.v);
    k.old_theta = k.theta;
    k.n_all = plus(k.n_all, 1);
    if (is_multiple(k.theta, two_pi * p.max_step_size, tol) != 0) {
      generic_vectors::operations::add(k.sum_part, sol.v);
      k.n_part = plus(k.n_part, 1);
    }
    k.n_loops = is_multiple(k.theta, two_pi, tol);
    if (k.n_loops != 0) {
      bool closed = true;
      for (integer i = sol.v.first(); i <= sol.v.last() && closed; ++i)
        closed = absval(sol.v(i) - k.x0(i)) < tol_equal;
      if (closed) {
        const typename N::real half_of = P::create(0.5);
        for (integer i = sol.v.first(); i <= sol.v.last(); ++i) {
          const C half = sol.v(i) * half_of;
          k.sum_all(i) = k.sum_all(i) - half;
          k.sum_part(i) = k.sum_part(i) - half;
        }
        k.done = true;
      } else {
        k.done = k.n_loops >= max_loops;
      }
    }
  } else {
    s.failure_count = plus(s.failure_count, 1);
    sol.t = k.old_t;
    sol.v = k.old_x;
    k.theta = k.old_theta;
  }
  if (!k.done) circular_step_control(st.success, p, two_pi, st.step, st.nb_success);
}

}  // namespace operations

}  // namespace quellix::generic_path_trackers
