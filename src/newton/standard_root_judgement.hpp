#pragma once
// The second opinion of the root refiners with a system on the points
// that their absolute tolerances refuse or call singular: free of the
// units of the unknowns and equations, on a residual that can be trusted.
//
// Where the terms are large, the absolute tests cannot judge: a simple
// root with coordinates of 1e4 does not meet a correction or a residual
// of 1e-8, and a point near infinity can show a residual of 0.
//
// Equilibration. At a point x, the Jacobian matrix J is scaled by rows
// (row i by 1/max_j |J(i,j)|) and then by columns (column j by 1/max_i of
// the row-scaled entries), |z| being |re z| + |im z|; the inverse
// condition estimate of that matrix (LU with the condition estimate) is the
// equilibrated rco. A zero row or column gives 0.
//
// Relative Newton's method. From x, each step solves the equilibrated
// system for the correction dx (the same correction as J dx = -f(x), with
// the pivots chosen on the equilibrated matrix), stops before stepping at
// an equilibrated rco below 1.0E-14, and converges as soon as
// |dx| < epsxa max(1, |x|) (sum norms): the correction relative to the
// size of the point. At most max steps; err and res are |dx| and |f(x)|.
//
// The accurate residual. The values of the system at x are summed term by
// term in double-double arithmetic (error-free products and sums), so that
// terms of 1e20 that cancel do not absorb the small ones: it is the
// residual of the point written, up to a relative 1e-30 of its terms. Its
// size is the sum of the magnitudes of the terms.
//
// The gate. A finite point is worth refining below a start residual of
// 0.1, or where its accurate residual is below 1.0E-8 of the size of its
// terms (worth_on_its_terms): at a simple root of coordinates of 6e7 the
// residual in double precision is the rounding of terms of 1e16, 0.05 to
// 0.2 from one end point to the next, and the absolute gate alone would
// drop the root as often as not.
//
// The judgement (second_opinion), after the first refinement of a point
// worth refining from the start point s:
//  - a point that the first refinement left regular (rco >= tolsing, not
//    failed) keeps its bits: Newton's method converged on a
//    well-conditioned Jacobian matrix;
//  - else relative Newton's method runs from s, on the values in double
//    precision and, where it does not converge so, once more from s on
//    the accurate values (at a simple root of coordinates of 1e6 and a
//    condition of 1e11, the rounding of the values keeps the corrections
//    near 1, and only the accurate values bring them to the rounding of
//    the point); when it converges, the
//    equilibrated rco at its end is at least tolsing (for a point that the
//    first refinement refused: at least 1.0E-14, where relative Newton's
//    method stops stepping, as a simple root of a large condition number
//    need not meet tolsing: chandra-10 has one of 1.3e7 at 6e-13, which
//    converges quadratically), two more corrections on the accurate values
//    contract as at a simple root (the second at most a quarter of the
//    first: near a multiple root they only halve, and the equilibration
//    can hide its singular Jacobian matrix, whose small column it scales
//    up), and the accurate residual there is below 0.1, or
//    below 1.0E-8 of the size of the terms where the terms are large, the
//    point is a regular root: it takes that refinement, with the
//    equilibrated rco (the estimate that makes it regular) and the
//    accurate residual. Without deflation, a point the first refinement
//    called singular and whose equilibrated rco is below tolsing stays
//    singular: a multiple root that Newton's method approaches from near
//    by is not called simple (with deflation, a multiple root is the count
//    of the paths at it, whatever the class of each);
//  - else the first refinement stands. A point it accepted (as singular)
//    stays accepted when its accurate residual is below 0.1 and the size
//    of its terms is small enough for the values in double precision to
//    judge a residual of epsfa (below epsfa / 1.0E-14): then it keeps its
//    bits. Where the terms are larger (the values in double precision can
//    absorb the small terms into the large ones, and give a residual of 0
//    at a point that is no root), it stays accepted only when the accurate
//    residual is at most epsfa: a singular point is not vouched for by
//    Newton's method, so no relative test. It then shows that residual;
//    a point that fails shows its accurate residual too, and so does a
//    point that the first refinement failed on terms that large where its
//    residual in double precision is below half the accurate one.
// So every point the refiners accept has a residual below 0.1 at the point
// written, relative to its terms only for a regular root.
#include <cmath>
#include <functional>

#include "linear_algebra/standard_complex_linear_solvers.hpp"
#include "newton/standard_root_refiners.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"

namespace quellix::standard_root_judgement {

using standard_complex_poly_systems::poly_sys;
using standard_complex_solutions::solution;
using standard_complex_vectors::vector;
using standard_root_refiners::newton_workspace;

// The residual of the written point (sum norm of the values) and the sum
// of the magnitudes of the terms.
struct residual {
  double value = 0.0, size = 0.0;
};

// The accurate residual of p at x.
residual accurate_residual(const poly_sys& p, const vector& x);
// y := the values of p at x, summed as the accurate residual sums them.
void accurate_values(const poly_sys& p, const vector& x, vector& y);

// Below this share of the size of its terms, the residual of a regular
// root is vouched for where the terms are too large for the absolute test.
inline constexpr double relative_residual_tolerance = 1.0e-8;
// The residual below which a point is worth refining, and vouched for.
inline constexpr double residual_gate = 0.1;
// The relative precision of the values of a system evaluated in double
// precision: below epsfa / evaluation_precision, the size of the terms
// lets the values judge a residual of epsfa.
inline constexpr double evaluation_precision = 1.0e-14;
// The relative size of a correction at the rounding of a point.
inline constexpr double rounding_of_a_point = 1.0e-13;
// The least equilibrated rco of a simple root: that below which relative
// Newton's method takes no step. The contraction of its corrections, not
// this floor, tells a simple root from a multiple one.
inline constexpr double simple_rco = 1.0e-14;

// Whether the residual r vouches for a point: below 0.1, or, for a regular
// root, below 1.0E-8 of the size of its terms.
bool vouched(const residual& r, bool regular);

// w.jac (n by n, n = w.n) := its equilibration, with the scales in w.rows
// and w.cols. False when a row or a column is zero.
bool equilibrate(newton_workspace& w);

// The equilibrated rco of w.jac: equilibrated and factored in place
// (pivots in w.ipvt); 0 for a zero row or column.
double equilibrated_rco(newton_workspace& w);

// The step of Newton's method at x on the Jacobian matrix w.jac and the
// values w.y there: w.jac equilibrated and factored in place, rco its
// estimate, w.dx the correction (the solution of J dx = -y with the pivots
// chosen on the equilibrated matrix) and x := x + w.dx. False, with no
// step, at a zero row or column (rco 0) or an rco below 1.0E-14.
bool equilibrated_step(newton_workspace& w, vector& x, double& rco);

// Relative Newton's method on zero with the functions f and jf in w;
// numit grows by the steps made; zero.rco is the raw estimate at the end,
// rco the equilibrated one. Returns fail.
template <class F, class JF>
bool relative_newton(F& f, JF& jf, newton_workspace& w, solution& zero,
                     const standard_root_refiners::settings& s, natural& numit, double& rco) {
  using standard_complex_norms_equals::sum_norm;
  vector& x = zero.v;
  const integer n = zero.n;
  bool fail = true;
  rco = 0.0;
  try {
    newton_functions::evaluate(f, w.y, x);
    for (natural i = 1; i <= s.max; ++i) {
      newton_functions::evaluate_jacobian(jf, w.jac, x);
      if (!equilibrated_step(w, x, rco)) return true;
      newton_functions::evaluate(f, w.y, x);
      ++numit;
      zero.err = sum_norm(w.dx);
      zero.res = sum_norm(w.y);
      const double size = sum_norm(x);
      if (zero.err < s.epsxa * (size > 1.0 ? size : 1.0)) {
        fail = false;
        break;
      }
    }
    if (fail) return true;
    newton_functions::evaluate_jacobian(jf, w.jac, x);
    standard_complex_linear_solvers::lufco(w.jac, n, w.ipvt, zero.rco, w.work);
    newton_functions::evaluate_jacobian(jf, w.jac, x);
    rco = equilibrated_rco(w);
  } catch (const std::exception&) {
    return true;
  }
  return false;
}

// One equilibrated correction of Newton's method at x on the accurate
// values of p, with the Jacobian matrix jf: x := x + w.dx, rco the
// equilibrated estimate at x. False at a zero row or column, or an rco
// below 1.0E-14.
template <class JF>
bool accurate_step(const poly_sys& p, JF& jf, newton_workspace& w, vector& x, double& rco);

// The most corrections of polish, and the relative size of the offset it
// starts from.
inline constexpr natural polish_steps = 8;
inline constexpr double polish_offset = 1.0e-7;

// Newton's method on the accurate values as at a simple root, from x moved
// in every coordinate k by polish_offset of its size (|x(k)|, at least 1)
// in a fixed direction (cos k, sin 2k), times side (1 or -1): true when,
// within polish_steps, a correction after the first reaches the rounding
// of the point (1.0E-13 of its size, at least 1) at most a quarter of the
// one before, on equilibrated Jacobian matrices of an rco of at least
// simple_rco, back to within half the offset of x (or within reach, a sum
// norm, where that is larger); x is the point reached
// (w.first is overwritten). (At an ill-conditioned simple root the first
// two corrections can be large and of one size, out and back; then they
// shrink quadratically.) From the offset, near a multiple root the
// corrections only shrink by a constant factor (a half at a double root),
// however near x lies to it and however well the equilibration conditions
// the matrices, and do not reach the rounding in polish_steps; where the
// values are all rounding, the corrections do not undo the offset: false,
// as where a step fails. Two points that polish to one point are one
// simple root.
template <class JF>
bool polish(const poly_sys& p, JF& jf, newton_workspace& w, vector& x, double side = 1.0,
            double reach = 0.0);

// The accurate values of p as a value function.
struct accurate_system {
  const poly_sys& p;
  void operator()(vector& y, const vector& x) const { accurate_values(p, x, y); }
};

// The judgement above, with the system p whose functions are f and jf.
struct judge {
  const poly_sys& p;
  standard_root_refiners::settings s;
  bool deflate = false;  // the refiners classify by the count of points

  // Whether ls, finite and of start residual worth_refining or more, is
  // worth refining all the same: its accurate residual is vouched for as
  // that of a regular root (below 1.0E-8 of the size of its terms, where
  // the residual of a root of coordinates of 1e8 in double precision is
  // the rounding of terms of 1e16, near 0.1). Only the second opinion can
  // then accept it, as a regular root.
  bool worth_on_its_terms(const solution& ls) const;
  // The test above for list_refinement::worth_on_its_terms.
  std::function<bool(const solution&)> worth_test() const {
    return [this](const solution& ls) { return worth_on_its_terms(ls); };
  }
  // Keeps the start point of ls in w.start, before its first refinement.
  static void before(newton_workspace& w, const solution& ls);
  // The judgement of ls after its first refinement, which gave fail; the
  // steps of relative Newton's method are added to count. Returns fail.
  template <class F, class JF>
  bool second_opinion(F& f, JF& jf, newton_workspace& w, solution& ls, bool fail,
                      natural& count) const;

 private:
  // Whether the relative refinement of ls, of equilibrated rco, is a
  // regular root vouched for by its residual; then ls takes rco and that
  // residual.
  bool regular_again(solution& ls, double rco) const;
  // Whether Newton's method at x, on the accurate values, converges as at
  // a simple root: two more equilibrated corrections, the second at most
  // a quarter of the first or at the rounding of x. Near a multiple root
  // the corrections only halve, however well the equilibration
  // conditions the Jacobian matrix. w.start is overwritten.
  template <class JF>
  bool contracts(JF& jf, newton_workspace& w, const vector& x) const;
  // Whether the relative refinement of ls, of equilibrated rco, is a
  // simple root: rco at least least, contracts and regular_again.
  template <class JF>
  bool simple_at(JF& jf, newton_workspace& w, solution& ls, double rco, double least) const {
    return rco >= least && contracts(jf, w, ls.v) && regular_again(ls, rco);
  }
  // The end of the judgement on the first refinement of ls.
  bool first_stands(solution& ls, bool fail) const;
};

template <class F, class JF>
bool judge::second_opinion(F& f, JF& jf, newton_workspace& w, solution& ls, bool fail,
                           natural& count) const {
  if (!fail && ls.rco >= s.tolsing) return false;
  const double err = ls.err, rco_first = ls.rco, res = ls.res;
  for (integer k = 1; k <= ls.n; ++k) {
    w.first.unchecked(k) = ls.v.unchecked(k);
    ls.v.unchecked(k) = w.start.unchecked(k);
  }
  natural steps = 0;
  double rco = 0.0;
  // A point the first refinement accepted as singular is regular on the
  // singularity threshold, unless the multiplicity is the count of paths
  // (deflate); one it refused, as a simple root.
  const double least = fail || deflate ? simple_rco : s.tolsing;
  bool regular = false;
  if (!relative_newton(f, jf, w, ls, s, steps, rco)) {
    regular = simple_at(jf, w, ls, rco, least);
  } else {
    // The rounding of the values in double precision may keep the
    // corrections of a large point above its tolerance: once more from the
    // start point, on the accurate values.
    for (integer k = 1; k <= ls.n; ++k) ls.v.unchecked(k) = w.start.unchecked(k);
    accurate_system accurate{p};
    regular =
        !relative_newton(accurate, jf, w, ls, s, steps, rco) && simple_at(jf, w, ls, rco, least);
  }
  if (regular) {
    w.simple = rco < s.tolsing;
    count += steps;
    return false;
  }
  for (integer k = 1; k <= ls.n; ++k) ls.v.unchecked(k) = w.first.unchecked(k);
  ls.err = err;
  ls.rco = rco_first;
  ls.res = res;
  return first_stands(ls, fail);
}

template <class JF>
bool judge::contracts(JF& jf, newton_workspace& w, const vector& x) const {
  using standard_complex_norms_equals::sum_norm;
  const integer n = x.last();
  double first = 0.0;
  for (integer k = 1; k <= n; ++k) w.start.unchecked(k) = x.unchecked(k);
  try {
    for (int step = 0; step < 2; ++step) {
      double rco = 0.0;
      if (!accurate_step(p, jf, w, w.start, rco)) return false;
      if (step == 0) first = sum_norm(w.dx);
    }
  } catch (const std::exception&) {
    return false;
  }
  const double second = sum_norm(w.dx), size = sum_norm(x);
  return second <= 0.25 * first || second <= rounding_of_a_point * (size > 1.0 ? size : 1.0);
}

template <class JF>
bool accurate_step(const poly_sys& p, JF& jf, newton_workspace& w, vector& x, double& rco) {
  accurate_values(p, x, w.y);
  newton_functions::evaluate_jacobian(jf, w.jac, x);
  return equilibrated_step(w, x, rco);
}

template <class JF>
bool polish(const poly_sys& p, JF& jf, newton_workspace& w, vector& x, double side, double reach) {
  using standard_complex_norms_equals::sum_norm;
  double offset = 0.0;
  for (integer k = x.first(); k <= x.last(); ++k) {
    w.first.unchecked(k) = x.unchecked(k);
    const double a = static_cast<double>(k);
    const double by = side * polish_offset * std::fmax(1.0, standard_complex_numbers::absval(x(k)));
    x.unchecked(k) =
        x.unchecked(k) + standard_complex_numbers::create(by * std::cos(a), by * std::sin(2.0 * a));
    offset += std::fabs(by);
  }
  double last = 0.0;
  try {
    for (natural step = 0; step < polish_steps; ++step) {
      double rco = 0.0;
      if (!accurate_step(p, jf, w, x, rco) || rco < simple_rco) return false;
      const double correction = sum_norm(w.dx);
      if (step > 0 && correction <= rounding_of_a_point * std::fmax(1.0, sum_norm(x))) {
        if (!(correction <= 0.25 * last)) return false;
        standard_complex_vectors::sub(w.first, x);
        return sum_norm(w.first) <= std::fmax(0.5 * offset, reach);  // back from the offset
      }
      last = correction;
    }
  } catch (const std::exception&) {
    return false;
  }
  return false;
}

}  // namespace quellix::standard_root_judgement
