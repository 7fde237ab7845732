#pragma once
// Predictors: the first half of a predictor-corrector step. The kernels
// move t towards a target (a real step, a complex step beside the real
// line, a geometric series, a circle) and extrapolate x (secant through the
// last two accepted points, cubic Hermite, a secant for a block of paths
// that share one t). The template `predictor` dispatches over the seven
// predictor types of pred_pars and holds the tangent and Hermite
// predictors, which call the homotopy's derivatives.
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
#include <cmath>

#include "continuation/path_homotopy.hpp"
#include "continuation/path_workspace.hpp"
#include "continuation/standard_continuation_data.hpp"
#include "linear_algebra/standard_complex_linear_solvers.hpp"
#include "numbers/standard_complex_numbers.hpp"
#include "solutions/standard_complex_solutions.hpp"
#include "vectors/standard_complex_norms_equals.hpp"
#include "vectors/standard_complex_vectors.hpp"

namespace quellix::standard_predictors {

using standard_complex_numbers::complex_number;
using standard_complex_solutions::solution_array;
using standard_complex_vectors::vector;

// The banner of a predictor type, "( x:Sec,t:Rea )" and so on; "" outside
// 0..6.
const char* banner(natural type);

// Steps in t.

// t + h on the real part (pow = 1), else ((Re t)^pow + h)^(1/pow) real;
// when that does not stay more than tol short of Re target, t := target and
// the step is Re target - Re t. Returns the step taken.
double real_predictor(complex_number& t, const complex_number& target, double h, double tol,
                      natural pow);
// A step of length h towards the target (trial mod 3 = 0, never closer than
// dist), or rotated by +pi/4 or -pi/4 (trial mod 3 = 1 or 2); within tol of
// the target t := target - dist. Returns the length of the step.
double complex_predictor(complex_number& t, const complex_number& target, double h, double tol,
                         double dist, natural trial);
// t := target - ratio (target - t), or the target when within tol.
void geometric_predictor(complex_number& t, const complex_number& target, double ratio, double tol);
// theta := theta + h and t := centre + radius (cos theta, sin theta).
void circular_predictor(complex_number& t, double& theta, const complex_number& radius,
                        const complex_number& centre, double h);

// Secant predictors: d := |t - prev_t| before the step; t moves by its rule;
// if d > tol, x := x + (step / d)(x - prev_x).

void secant_single_real_predictor(vector& x, const vector& prev_x, complex_number& t,
                                  const complex_number& prev_t, const complex_number& target,
                                  double h, double tol, natural pow);
void secant_single_complex_predictor(vector& x, const vector& prev_x, complex_number& t,
                                     const complex_number& prev_t, const complex_number& target,
                                     double h, double tol, double dist, natural trial);
void secant_geometric_predictor(vector& x, const vector& prev_x, complex_number& t,
                                const complex_number& prev_t, const complex_number& target,
                                double ratio, double tol);
void secant_circular_predictor(vector& x, const vector& prev_x, complex_number& t, double& theta,
                               const complex_number& prev_t, const complex_number& radius,
                               const complex_number& centre, double h, double tol);

// Every sa(i).v := sa(i).v + factor (sa(i).v - prev_sa(i).v), in index
// order; when a predicted vector lies within tol_equal of the unpredicted
// vector of an earlier path of the block, the whole block gets back its
// unpredicted points. kept holds records of the block's dimensions (made
// once by the caller) into which the unpredicted points are assigned; the
// form without it makes them.
void secant_predictor(solution_array& sa, const solution_array& prev_sa,
                      const complex_number& factor, double tol, solution_array& kept);
void secant_predictor(solution_array& sa, const solution_array& prev_sa,
                      const complex_number& factor, double tol);
// The block's shared t moves by the real or the complex rule; if d > tol,
// secant_predictor with the factor step / d; every solution of sa takes
// the new t.
void secant_multiple_real_predictor(solution_array& sa, const solution_array& prev_sa,
                                    complex_number& t, const complex_number& prev_t,
                                    const complex_number& target, double h, double tol,
                                    double tol_equal, natural pow, solution_array& kept);
void secant_multiple_complex_predictor(solution_array& sa, const solution_array& prev_sa,
                                       complex_number& t, const complex_number& prev_t,
                                       const complex_number& target, double h, double tol,
                                       double tol_equal, double dist, natural trial,
                                       solution_array& kept);

// The cubic with values x0, x1 and derivatives dx0, dx1 at t0, t1, at t.
complex_number hermite(const complex_number& t0, const complex_number& t1, const complex_number& t,
                       const complex_number& x0, const complex_number& x1,
                       const complex_number& dx0, const complex_number& dx1);
// Entry by entry into r (x0's range; r may be x0, x1, dx0 or dx1), and as a
// new vector.
void hermite(vector& r, const complex_number& t0, const complex_number& t1, const complex_number& t,
             const vector& x0, const vector& x1, const vector& dx0, const vector& dx1);
[[nodiscard]] vector hermite(const complex_number& t0, const complex_number& t1,
                             const complex_number& t, const vector& x0, const vector& x1,
                             const vector& dx0, const vector& dx1);

namespace detail {
// x := x + f v, part by part.
void move_along(vector& x, double f, const vector& v);
// The geometric rule; returns |new t - old t|.
double geometric_step(complex_number& t, const complex_number& target, double ratio, double tol);
// The t rule of a tangent predictor type (3, 4, 5); returns the step.
double tangent_step(natural type, complex_number& t, const complex_number& target, double h,
                    double tol, natural pow, double dist, natural trial);
}  // namespace detail

// v := the tangent dx/dt at (x, t): J v = -dH/dt with J = dH/dx factored in
// w.jacobian. False (v unchanged) on a zero pivot.
template <path_homotopy::homotopy H>
bool tangent(H& h, path_workspace::workspace& w, vector& v, const vector& x,
             const complex_number& t) {
  h.diff_x(w.jacobian, x, t);
  integer info = 0;
  standard_complex_linear_solvers::lufac(w.jacobian, w.n, w.pivots, info);
  if (info != 0) return false;
  h.diff_t(v, x, t);
  for (complex_number& e : v) e = -e;
  standard_complex_linear_solvers::lusolve(w.jacobian, w.n, w.pivots, v);
  return true;
}

// The tangent predictors (types 3, 4, 5): t moves by its rule, x along the
// tangent at the old point by a move of max norm equal to the step.
template <path_homotopy::homotopy H>
void tangent_predictor(H& h, path_workspace::workspace& w, natural type, vector& x,
                       complex_number& t, const complex_number& target, double step, double tol,
                       natural pow, double dist, natural trial) {
  const complex_number t_old = t;
  const double taken = detail::tangent_step(type, t, target, step, tol, pow, dist, trial);
  vector& v = w.points.v;
  if (!tangent(h, w, v, x, t_old)) return;
  const double nv = standard_complex_norms_equals::max_norm(v);
  if (nv > tol) detail::move_along(x, taken / nv, v);
}

// The Hermite predictor (type 6): v := the derivative at the accepted point;
// x := the cubic through (prev_t, prev_x, prev_v) and (t_old, x, v) at the
// new t, when both intervals exceed 0.001.
template <path_homotopy::homotopy H>
void hr_predictor(H& h, path_workspace::workspace& w, vector& x, complex_number& t,
                  const complex_number& target, double step, double tol) {
  path_workspace::path_points& k = w.points;
  const complex_number t_old = t;
  real_predictor(t, target, step, tol, 1);
  if (!tangent(h, w, k.v, x, t_old)) return;
  if (absval(t_old - k.prev_t) > 0.001 && absval(t - t_old) > 0.001)
    hermite(x, k.prev_t, t_old, t, k.prev_x, x, k.prev_v, k.v);
}

// The predictor of the path trackers on the solution of s, with the kept
// points of w. full: the last step was accepted (or this is the first), so
// x moves too; otherwise only t moves (complex steps keep no distance).
template <path_homotopy::homotopy H>
void predictor(H& h, path_workspace::workspace& w, standard_continuation_data::solu_info& s,
               const standard_continuation_data::pred_pars& p, bool full,
               const complex_number& target, double step, double tol, natural trial) {
  if (!s.solution) throw constraint_error("a path record without its solution");
  vector& x = s.solution->v;
  complex_number& t = s.solution->t;
  const path_workspace::path_points& k = w.points;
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
        complex_predictor(t, target, step, tol, 0.0, trial);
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

}  // namespace quellix::standard_predictors
