#pragma once
// Refinement of approximate solutions of square polynomial systems by
// Newton's method in multiprecision arithmetic: Newton's method on one
// solution, plain or with multiplicity orders, and the root refiners that
// run it over a solution list and classify every solution.
//
// Every operation works at the precision of its operands (the coordinates
// of the solution and the coefficients of the evaluation forms); norms are
// sum norms (|re| + |im| summed) as multiprecision floating numbers, and
// the tolerance tests are strict.
//
// Plain Newton's method. y := f(x); each step factors J := jf(x) by LU
// without a condition estimate and stops before stepping at a zero pivot,
// with fail := |y| > epsfa and err, res and rco as they were; else dx
// solves J dx = -y, x := x + dx, y := f(x), err := |dx|, res := |y| and
// numit grows by one. The loop ends with fail false as soon as err < epsxa
// or res < epsfa (err first), with fail true once numit (the count brought
// in plus the steps made) reaches max. After the loop J is factored once
// more with the estimate, so that rco belongs to the point returned.
//
// Newton's method with orders. Each step is x := x - J^-1 (orders .* f(x)),
// J factored with the estimate rco before the step; rco exactly zero stops
// it as the zero pivot does. With estimate, the orders are updated after
// every step from the residuals and Jacobian matrices at the point and at
// the one before:
//   orders := (diag(y0) - J0 J^-1 diag(y))^-1 diag(y0) orders,
// which for f = c (x - r)^m after a step with the orders m_old gives m. An
// update whose matrix has a zero pivot leaves the orders as they were.
// There is no evaluation after the loop: rco is that of the point before
// the last step.
//
// A constraint error raised while iterating (in an evaluation, in the
// linear algebra, or a solution whose dimension is not the system's n) is
// caught and makes fail true; numit keeps the steps counted and the
// solution what it holds then. Other errors pass to the caller. With
// max = 0 no step is made, rco is still computed and fail is true.
//
// The reporting forms write, per step, "Step " with numit in a field of 4,
// " |errxa| : " err and " |errfa| : " res (full form of the numbers), each
// on a line; the form with orders, when it estimates them, then writes
// " orders : " and "   k : " orders(k) for every k, the orders of the step
// just made.
//
// The root refiners refine every solution whose start residual |f(x)| is
// below 1.0 and set its multiplicity field m: a failure (also a start
// residual of 1.0 or more) gets 0; a singular solution (rco < tolsing) the
// number c of solutions at its point (within epsxa) among those refined so
// far, itself included, or 0 when c = 1; a regular one at the point of an
// earlier solution k gets -k, and solution k gets -i; a regular one alone
// keeps its m. sols becomes a list of the refined records in their order;
// the forms with an output list append copies of the solutions that did not
// fail to refsols. The reporting refiners write the header, one block per
// solution, the summary and the four frequency tables of 21 slots.
#include <concepts>

#include "linear_algebra/multprec_complex_linear_solvers.hpp"
#include "newton/generic_root_accounting.hpp"
#include "newton/newton_functions.hpp"
#include "numbers/multprec_floating_numbers.hpp"
#include "numbers/text_files.hpp"
#include "polynomials/multprec_complex_jaco_matrices.hpp"
#include "polynomials/multprec_complex_poly_sysfun.hpp"
#include "polynomials/multprec_complex_poly_systems.hpp"
#include "solutions/multprec_complex_solutions.hpp"
#include "vectors/multprec_complex_matrices.hpp"
#include "vectors/multprec_complex_norms_equals.hpp"
#include "vectors/multprec_complex_vectors.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::multprec_root_refiners {

using generic_root_accounting::counters;
using multprec_complex_jaco_matrices::eval_jaco_mat;
using multprec_complex_matrices::matrix;
using multprec_complex_poly_sysfun::eval_poly_sys;
using multprec_complex_poly_systems::poly_sys;
using multprec_complex_solutions::solution;
using multprec_complex_solutions::solution_array;
using multprec_complex_solutions::solution_list;
using multprec_complex_vectors::vector;
using multprec_floating_numbers::floating_number;
using text_files::file_type;

// The storage of the update of n orders: B = J^-1 diag(y) column by column
// (c), and A = diag(y0) - J0 B with its pivots.
struct orders_workspace {
  explicit orders_workspace(integer n);

  matrix b, a;
  vector c;
  standard_integer_vectors::vector apvt;
};

// The storage of Newton's method on a solution of n coordinates, made once
// and reused by every step (and, in the refiners, by every solution).
struct newton_workspace {
  explicit newton_workspace(integer n);

  integer n;
  matrix jac;                             // J, then its LU factors
  standard_integer_vectors::vector ipvt;  // the pivots of J
  vector y;                               // the values at the current point
  vector dx;                              // the correction
  // With the orders estimated: the values y0 and the matrix J0 at the
  // point before, J1 at the point (unfactored), and the update's storage.
  vector y0;
  matrix jac0, jac1;
  orders_workspace update;
  floating_number magnitude;  // the magnitude of an entry of a sum norm
};

// Newton's method, plain.
[[nodiscard]] bool silent_newton(const eval_poly_sys& f, const eval_jaco_mat& jf, solution& zero,
                                 const floating_number& epsxa, const floating_number& epsfa,
                                 natural& numit, natural max);
[[nodiscard]] bool reporting_newton(file_type& file, const eval_poly_sys& f,
                                    const eval_jaco_mat& jf, solution& zero,
                                    const floating_number& epsxa, const floating_number& epsfa,
                                    natural& numit, natural max);

// Newton's method with the orders (1..n), updated after every step when
// estimate is true and left alone otherwise.
[[nodiscard]] bool silent_newton(const eval_poly_sys& f, const eval_jaco_mat& jf, solution& zero,
                                 const floating_number& epsxa, const floating_number& epsfa,
                                 vector& orders, bool estimate, natural& numit, natural max);
[[nodiscard]] bool reporting_newton(file_type& file, const eval_poly_sys& f,
                                    const eval_jaco_mat& jf, solution& zero,
                                    const floating_number& epsxa, const floating_number& epsfa,
                                    vector& orders, bool estimate, natural& numit, natural max);

namespace detail {

// What the silent forms write: nothing.
struct silent_report {
  void with_orders(const vector*) {}
  void stepped(natural, const floating_number&, const floating_number&) {}
};

// The lines of the reporting forms: those of a step, followed by the
// orders when they are given.
class file_report {
 public:
  explicit file_report(file_type& file) : file_(file) {}
  void with_orders(const vector* orders) { orders_ = orders; }
  void stepped(natural numit, const floating_number& err, const floating_number& res);

 private:
  file_type& file_;
  const vector* orders_ = nullptr;
};

// dx(k) := -y(k) for k = 1..n.
inline void negate_into(vector& dx, const vector& y, integer n) {
  for (integer k = 1; k <= n; ++k) {
    multprec_complex_numbers::copy(y.unchecked(k), dx.unchecked(k));
    multprec_complex_numbers::min(dx.unchecked(k));
  }
}

// r := the sum norm of v as generic_norms_equals forms it (an empty v
// raises constraint_error), in r's storage, with m for the magnitudes.
inline void sum_norm_into(floating_number& r, const vector& v, floating_number& m) {
  if (v.empty()) throw constraint_error("norm of an empty vector");
  multprec_complex_numbers::absval(v.unchecked(v.first()), r);
  for (integer k = v.first() + 1; k <= v.last(); ++k) {
    multprec_complex_numbers::absval(v.unchecked(k), m);
    multprec_floating_numbers::add(r, m);
  }
}

// newton_functions::step_made with err and res formed in their own storage.
template <class Report>
bool step_made(Report& report, newton_workspace& w, solution& zero, const floating_number& epsxa,
               const floating_number& epsfa, natural& numit, natural max, bool& fail) {
  sum_norm_into(zero.err, w.dx, w.magnitude);
  sum_norm_into(zero.res, w.y, w.magnitude);
  return newton_functions::step_ended(report, zero, epsxa, epsfa, numit, max, fail);
}

// The plain method in the storage w, over the storing functions f(y, x)
// and jf(a, x); check(zero) raises constraint_error on a system or a
// solution of other ranges, which then counts as a failure.
template <class Report, class F, class JF, class Check>
bool plain_newton(Report& report, F& f, JF& jf, newton_workspace& w, solution& zero,
                  const floating_number& epsxa, const floating_number& epsfa, natural& numit,
                  natural max, Check check) {
  namespace ls = multprec_complex_linear_solvers;
  bool fail = true;
  try {
    check(zero);
    const integer n = w.n;
    vector& x = zero.v;
    f(w.y, x);
    for (index i = 1; i <= max; ++i) {
      jf(w.jac, x);
      integer info = 0;
      ls::lufac(w.jac, n, w.ipvt, info);
      if (info != 0) return multprec_complex_norms_equals::sum_norm(w.y) > epsfa;
      negate_into(w.dx, w.y, n);
      ls::lusolve(w.jac, n, w.ipvt, w.dx);
      multprec_complex_vectors::add(x, w.dx);
      f(w.y, x);
      if (step_made(report, w, zero, epsxa, epsfa, numit, max, fail)) break;
    }
    jf(w.jac, x);
    ls::lufco(w.jac, n, w.ipvt, zero.rco);
  } catch (const constraint_error&) {
    return true;
  }
  return fail;
}

template <class F, class JF>
concept storing_functions =
    std::invocable<F&, vector&, const vector&> && std::invocable<JF&, matrix&, const vector&>;

// A solution of n coordinates indexed 1..n.
inline void require_solution(const solution& zero) {
  require(zero.v.first() == 1 && zero.v.last() == zero.n,
          "the solution does not have one coordinate per unknown");
}

}  // namespace detail

// Newton's method, plain, over the storing functions f(y, x) (the values,
// y indexed 1..n) and jf(a, x) (the Jacobian matrix, a 1..n by 1..n) of a
// square system in the n unknowns of zero: the same steps, tests and
// results as the forms over evaluation forms.
template <class F, class JF>
requires detail::storing_functions<F, JF>
[[nodiscard]] bool silent_newton(F&& f, JF&& jf, solution& zero, const floating_number& epsxa,
                                 const floating_number& epsfa, natural& numit, natural max) {
  newton_workspace w(zero.n < 0 ? 0 : zero.n);
  detail::silent_report report;
  return detail::plain_newton(report, f, jf, w, zero, epsxa, epsfa, numit, max,
                              detail::require_solution);
}

template <class F, class JF>
requires detail::storing_functions<F, JF>
[[nodiscard]] bool reporting_newton(file_type& file, F&& f, JF&& jf, solution& zero,
                                    const floating_number& epsxa, const floating_number& epsfa,
                                    natural& numit, natural max) {
  newton_workspace w(zero.n < 0 ? 0 : zero.n);
  detail::file_report report(file);
  return detail::plain_newton(report, f, jf, w, zero, epsxa, epsfa, numit, max,
                              detail::require_solution);
}

// The update of the orders from the values y and the LU factors of J
// (pivots ipvt) at the point, and the values y0 and the unfactored matrix
// J0 at the point before, all over 1..n (else constraint_error). Returns
// true, orders unchanged, when diag(y0) - J0 J^-1 diag(y) has a zero pivot.
[[nodiscard]] bool estimate_multiplicity(const vector& y, const vector& y0, const matrix& jac0,
                                         const matrix& jac,
                                         const standard_integer_vectors::vector& ipvt,
                                         vector& orders);

// The root refiners; estimate_orders chooses Newton's method with orders
// (all 1 at the start of every solution, estimated) over the plain one.
void silent_root_refiner(const poly_sys& p, solution_list& sols, const floating_number& epsxa,
                         const floating_number& epsfa, const floating_number& tolsing,
                         natural& numit, natural max, bool estimate_orders);
void silent_root_refiner(const poly_sys& p, solution_list& sols, solution_list& refsols,
                         const floating_number& epsxa, const floating_number& epsfa,
                         const floating_number& tolsing, natural& numit, natural max,
                         bool estimate_orders);

// The reporting root refiners; write_steps chooses the reporting Newton's
// method, writing its steps into the report before each solution's block.
void reporting_root_refiner(file_type& file, const poly_sys& p, solution_list& sols,
                            const floating_number& epsxa, const floating_number& epsfa,
                            const floating_number& tolsing, natural& numit, natural max,
                            bool estimate_orders, bool write_steps);
void reporting_root_refiner(file_type& file, const poly_sys& p, solution_list& sols,
                            solution_list& refsols, const floating_number& epsxa,
                            const floating_number& epsfa, const floating_number& tolsing,
                            natural& numit, natural max, bool estimate_orders, bool write_steps);

// The class line of sa(i) = ls after its refinement: " no solution ==" for
// a failure, else " real " or " complex " and "singular ==", "regular ==" or
// "clustered : " k " =="; sets m as the silent refiners do and counts the
// solution in c.
void root_accounting(file_type& file, solution& ls, integer i, solution_array& sa, bool fail,
                     const floating_number& tolsing, const floating_number& tolclus, counters& c);

// The summary of the counts of a list of nb solutions, between bars.
void write_global_info(file_type& file, natural nb, const counters& c);

}  // namespace quellix::multprec_root_refiners
