#include "continuation/standard_path_trackers.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

#include "continuation/continuation_parameters.hpp"
#include "numbers/errors.hpp"

namespace quellix::standard_path_trackers {

namespace {

using standard_integer_numbers::plus;

bool geometric(natural type) { return type == 2 || type == 5; }
bool complex_steps(natural type) { return type == 1 || type == 4; }

standard_complex_solutions::solution& record(const solu_info& s) {
  if (!s.solution) throw constraint_error("a path record without its solution");
  return *s.solution;
}

// Every record of to := the record of from at the same index.
void assign(solution_array& to, const solution_array& from) {
  for (integer i = from.first(); i <= from.last(); ++i) *to.unchecked(i) = *from.unchecked(i);
}

solution_array copies(const solution_array& from) {
  solution_array r(from.first(), from.last());
  for (integer i = from.first(); i <= from.last(); ++i)
    r.unchecked(i) = std::make_shared<standard_complex_solutions::solution>(*from.unchecked(i));
  return r;
}

}  // namespace

bool accepted(const solu_info& s, const corr_pars& c) {
  return s.abs_residual <= c.abs_residual_tol || s.abs_correction <= c.abs_correction_tol ||
         s.rel_residual <= c.rel_residual_tol || s.rel_correction <= c.rel_correction_tol;
}

void linear_single_initialize(const solu_info& s, const pred_pars& p, path_points& k) {
  const auto& sol = record(s);
  k.old_t = sol.t;
  k.old_x = sol.v;
  if (p.predictor_type <= 2 || p.predictor_type == 6) {
    k.prev_t = sol.t;
    k.prev_x = sol.v;
  }
  for (complex_number& e : k.prev_v) e = {0.0, 0.0};
}

void linear_step_control(bool success, const pred_pars& p, double& step, natural& nb_success,
                         natural trial) {
  if (geometric(p.predictor_type)) {
    if (success) {
      nb_success = plus(nb_success, 1);
      return;
    }
    nb_success = 0;
    const double e = p.expansion_factor;
    step = e < 1.0 ? step + (1.0 - step) * e : step + (1.0 - step) / e;
    if (step >= 1.0) step = 0.5 * p.min_step_size;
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

void linear_single_management(solu_info& s, const pred_pars& p, const corr_pars& c, path_points& k,
                              step_state& st) {
  auto& sol = record(s);
  const natural type = p.predictor_type;
  st.success = accepted(s, c);
  if (st.success && (type <= 2 || type == 6)) {
    k.prev_t = k.old_t;
    k.prev_x = k.old_x;
    if (type == 6) k.prev_v = k.old_v;
  }
  if (complex_steps(type)) st.trial = st.success ? 0 : plus(st.trial, 1);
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

bool at_end(const complex_number& t, const complex_number& target, double dist, double tol) {
  const double d = absval(t - target);
  return tol > dist ? d < tol : d <= dist;
}

bool stop(const pred_pars& p, const complex_number& t, const complex_number& target, double step) {
  if (step <= p.min_step_size) return true;
  return geometric(p.predictor_type) && absval(t - target) < p.min_step_size;
}

void set_corrector_parameters(corr_pars& c, double tol) {
  c.rel_correction_tol = c.abs_correction_tol = tol;
  c.rel_residual_tol = c.abs_residual_tol = tol;
}

corr_pars end_game_corrector_parameters(const corr_pars& c, double dist, double tol) {
  if (!(tol > dist)) return continuation_parameters::create_end_game_corr();
  corr_pars r = c;
  set_corrector_parameters(r, tol);
  return r;
}

integer is_multiple(double a, double b, double tol) {
  if (std::fabs(b) < tol) return 0;
  const double q = a / b;
  const double k = std::round(q);
  if (!(std::fabs(k) <= 2147483647.0)) return 0;
  return std::fabs(q - k) <= tol ? static_cast<integer>(k) : 0;
}

void linear_multiple_initialize(const solu_info_array& s, const pred_pars& p, block_points& b) {
  if (s.empty()) throw constraint_error("an empty block of paths");
  b.t = b.old_t = record(s(s.first())).t;
  b.sa = solution_array(s.first(), s.last());
  standard_continuation_data::copy(s, b.sa);
  b.old_sa = copies(b.sa);
  b.prev_sa = copies(b.sa);
  if (p.predictor_type <= 2 || p.predictor_type == 6) b.prev_t = b.t;
}

void linear_multiple_management(solu_info_array& s, block_points& b, const pred_pars& p,
                                step_state& st, integer fail) {
  const natural type = p.predictor_type;
  if (st.success && type < 3) {
    b.prev_t = b.old_t;
    assign(b.prev_sa, b.old_sa);
  }
  if (complex_steps(type)) st.trial = st.success ? 0 : plus(st.trial, 1);
  for (solu_info& e : s) e.step_count = plus(e.step_count, 1);
  if (!st.success && s.contains(fail))
    s.unchecked(fail).failure_count = plus(s.unchecked(fail).failure_count, 1);
  linear_step_control(st.success, p, st.step, st.nb_success, st.trial);
  if (st.step < p.min_step_size) return;
  if (st.success) {
    assign(b.old_sa, b.sa);
    b.old_t = b.t;
  } else {
    assign(b.sa, b.old_sa);
    b.t = b.old_t;
  }
}

void circular_step_control(bool success, const pred_pars& p, double two_pi, double& step,
                           natural& nb_success) {
  if (success) {
    nb_success = plus(nb_success, 1);
    if (nb_success > p.success_steps) step = std::min(2.0 * step, two_pi * p.max_step_size);
  } else {
    step = 0.5 * step;
    nb_success = 0;
  }
}

void circular_management(solu_info& s, const pred_pars& p, const corr_pars& c, circular_points& k,
                         double two_pi, double tol_equal, double tol, natural max_loops,
                         step_state& st) {
  auto& sol = record(s);
  st.success = accepted(s, c);
  if (st.success && p.predictor_type == 0) {
    k.prev_t = k.old_t;
    k.prev_x = k.old_x;
  }
  s.step_count = plus(s.step_count, 1);
  if (st.success) {
    k.old_t = sol.t;
    k.old_x = sol.v;
    standard_complex_vectors::add(k.sum_all, sol.v);
    k.old_theta = k.theta;
    k.n_all = plus(k.n_all, 1);
    if (is_multiple(k.theta, two_pi * p.max_step_size, tol) != 0) {
      standard_complex_vectors::add(k.sum_part, sol.v);
      k.n_part = plus(k.n_part, 1);
    }
    k.n_loops = is_multiple(k.theta, two_pi, tol);
    if (k.n_loops != 0) {
      bool closed = true;
      for (integer i = sol.v.first(); i <= sol.v.last() && closed; ++i)
        closed = absval(sol.v(i) - k.x0(i)) < tol_equal;
      if (closed) {
        for (integer i = sol.v.first(); i <= sol.v.last(); ++i) {
          const complex_number half = sol.v(i) * 0.5;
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

}  // namespace quellix::standard_path_trackers
