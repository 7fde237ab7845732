#pragma once
// Refinement of approximate solutions of square polynomial systems by
// Newton's method in double precision: Newton's method on one solution, and
// the root refiners that run it over a solution list and classify every
// solution through its multiplicity field.
//
// Newton's method. From x, the coordinates of the solution, and y := f(x),
// each step factors J := jf(x) by LU with the condition estimate rco and
// stops before stepping when rco < 1.0E-14; else dx solves J dx = -y,
// x := x + dx, y := f(x), err := |dx| and res := |y| (sum norms, |re| + |im|
// summed), and numit grows by one. The loop ends with fail false as soon as
// err < epsxa or res < epsfa (strict, err first), with fail true once numit
// (the count brought in plus the steps made) reaches max, and after at most
// max steps. At a singular matrix res := |y| and fail := res > epsfa. After
// the loop the Jacobian matrix is factored once more, so that rco belongs
// to the point returned. With max = 0 no step is made and fail is true.
//
// Any error raised while iterating (by an evaluation, by the linear algebra
// or by a norm of values that are not finite) is caught: the coordinates
// negligible next to 1 are set to zero and the method returns fail true,
// whatever residual the solution then holds, so an error never passes for
// convergence. The solution keeps the values set before the error.
//
// The system comes as evaluation forms of n polynomials in n unknowns and
// of their Jacobian matrix (checked at entry to have the ranges 1..n and
// 1..n by 1..n, n the dimension of the solution; constraint_error
// otherwise), or as two functions of the point (newton_functions). Newton's
// method works in storage made once per call (once per list in the
// refiners) and the evaluation forms are evaluated into it: a step
// allocates nothing.
//
// The reporting forms write, per step, "Step " with numit in a field of 4,
// " |errxa| : " err and " |errfa| : " res (default layout of doubles), each
// on a line; the evaluation form also writes "zero.rco : " and rco (fore,
// aft and exp 3) after every factorisation inside the loop.
//
// The root refiners refine every solution of the list that is finite (no
// coordinate of size above 1.0E8) and has a start residual below 0.1, and
// set its multiplicity field m:
//  - a solution at infinity keeps its m; any other failure gets m = 0;
//  - a singular one (rco < tolsing) that came with m <= 1 gets the number c
//    of solutions at its point (within epsxa) among those refined so far,
//    itself included, or 0 when c = 1; one that came with m > 1 keeps it;
//  - a regular one at the point of an earlier solution k gets m = -k, and
//    solution k gets m = -i; a regular one alone keeps its m.
// Every solution's start residual replaces its res. sols becomes a list of
// the refined solutions in their order; the forms with an output list
// append copies of the solutions that did not fail to refsols. An error
// that Newton's method does not catch (raised while a start residual is
// evaluated, or while work storage is made) leaves sols as it was and
// passes to the caller; the forms with a system first write "exception
// raised in silent root refiner 1" (2 for the form with an output list) on
// the current output. The forms with a system take a flag deflate; off,
// they refine as above.
//
// With deflate on, the refiners make once per list the remember tree of
// the Jacobian derivatives up to order 3 (it takes over the Jacobian
// matrix), the monomial keys and the level data nv, nq (0..3) and nm
// (1..3) with nv(0) = nq(0) = n, and give every solution worth refining to
// silent_deflate (order 3, rank tolerance 100 tolsing) before they polish
// it with Newton's method on the given system; when the polish fails with
// a residual above the start residual, the solution is restored and
// refined once more without deflation. A refined solution that did not
// fail and came with m <= 1 gets the number of solutions at its point
// (within epsxa) among those refined so far, 1 included, except that a
// singular one (rco < tolsing after the polish) alone at its point gets 0,
// as without deflation: a point on a solution curve, or a multiple root
// reached by one path, is never counted as a regular root; no cluster
// search. The count added to numit is the deflation's count (1 per refined
// solution), not the steps of the polish. At the end sols (and refsols)
// are merged: one solution per point within tolsing, with the largest m
// of its group.
//
// The forms with a system give every point worth refining that the
// refinement above fails or leaves singular a second opinion
// (standard_root_judgement): relative Newton's method on the equilibrated
// Jacobian matrix and an accurate residual. So a simple root is refined
// and classed regular whatever the units of the unknowns and equations,
// and no point is accepted whose residual at the point written is not
// small. The rco written stays that of the Jacobian matrix as given,
// except for a root that only the second opinion calls regular: it shows
// the equilibrated rco, the estimate its class was decided on.
//
// silent_deflate runs Newton's method with a numerical rank on the given
// system (the symbolic loop of level 0); while the rank of the last loop
// is not full (n at level 0, nv(k) at level k) and fewer than order levels
// are added, it adds a level of rank + 1 multipliers, fits them (a
// residual above 0.1 ends the deflation) and runs the algorithmic loop at
// the new level, whose err, rco, res and point go into ls. fail is false
// exactly when a loop ended with full rank; levels is the number of levels
// added; count is 1. Any error is caught: negligible coordinates and rco
// are flushed to zero, fail is true and levels is the level reached.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <utility>
#include <vector>

#include "linear_algebra/standard_complex_linear_solvers.hpp"
#include "newton/newton_functions.hpp"
#include "newton/standard_deflation_methods.hpp"
#include "newton/standard_list_refinement.hpp"
#include "newton/standard_sparse_evaluation.hpp"
#include "numbers/parallel_jobs.hpp"
#include "numbers/text_files.hpp"
#include "polynomials/generic_evaluation_blocks.hpp"
#include "polynomials/standard_complex_jaco_matrices.hpp"
#include "polynomials/standard_complex_poly_sysfun.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "solutions/standard_complex_solutions.hpp"
#include "solutions/standard_multiple_solutions.hpp"
#include "solutions/standard_solution_diagnostics.hpp"
#include "vectors/handle_underflow_gracefully.hpp"
#include "vectors/standard_complex_norms_equals.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::standard_root_refiners {

using standard_complex_jaco_matrices::eval_jaco_mat;
using standard_complex_matrices::matrix;
using standard_complex_poly_sysfun::eval_poly_sys;
using standard_complex_poly_systems::poly_sys;
using standard_complex_solutions::solution;
using standard_complex_solutions::solution_array;
using standard_complex_solutions::solution_list;
using standard_complex_vectors::vector;
using text_files::file_type;

// Below this estimate of the inverse condition number the Jacobian matrix
// is singular and no step is taken.
inline constexpr double singular_threshold = 1.0e-14;

// The storage of Newton's method on a solution of n coordinates.
struct newton_workspace {
  explicit newton_workspace(integer n);
  // Makes the storage for n coordinates unless it has it already.
  void prepare(integer n);

  integer n = 0;
  matrix jac;                             // J, then its LU factors
  standard_integer_vectors::vector ipvt;  // pivots of the factorisation
  vector y;                               // the values at the current point
  vector dx;                              // the correction
  vector work;                            // work vector of the condition estimate
  vector start, first;                    // the point before and after a first refinement
  std::vector<double> rows, cols;         // the scales of an equilibration (0..n-1)
  bool simple = false;                    // a judgement found a simple root (see point_refined)
};

// The size of a coordinate beyond which the refiners take a solution as
// at infinity and leave it unrefined.
using standard_list_refinement::infinite_coordinate;

// The settings of a refinement: Newton's method stops at a correction
// below epsxa or a residual below epsfa, or after max steps (it reads no
// more); below the inverse condition tolsing a root is singular.
struct settings {
  double epsxa, epsfa, tolsing;
  natural max;
};

// The deflation of one solution ls of the system f, jf (see above).
void silent_deflate(natural max, const eval_poly_sys& f, const eval_jaco_mat& jf, solution& ls,
                    integer order, double tol,
                    const standard_jacobian_trees::link_to_eval_node& remember,
                    const monomial_hashing::keys_table& keys, standard_natural_vectors::vector& nv,
                    standard_natural_vectors::vector& nq, standard_natural_vectors::vector& nm,
                    natural& count, natural& levels, bool& fail);
// The same, writing what the loops and the multipliers report to file when
// output is true, and naming the multipliers lm[k,j] of every level added
// in the symbol table (also when output is false); the names stay there.
void reporting_deflate(file_type& file, bool output, natural max, const eval_poly_sys& f,
                       const eval_jaco_mat& jf, solution& ls, integer order, double tol,
                       const standard_jacobian_trees::link_to_eval_node& remember,
                       const monomial_hashing::keys_table& keys,
                       standard_natural_vectors::vector& nv, standard_natural_vectors::vector& nq,
                       standard_natural_vectors::vector& nm, natural& count, natural& levels,
                       bool& fail);

// The root refiners with the system p.
void silent_root_refiner(const poly_sys& p, solution_list& sols, double epsxa, double epsfa,
                         double tolsing, natural& numit, natural max, bool deflate);
void silent_root_refiner(const poly_sys& p, solution_list& sols, solution_list& refsols,
                         double epsxa, double epsfa, double tolsing, natural& numit, natural max,
                         bool deflate);
// The same, the solutions refined at once on at most workers threads of
// parallel_jobs (see refine_list_at_once; 1 or inside a running loop: in
// order on the calling thread): the same refined solutions, in the same
// order.
void silent_root_refiner(unsigned workers, const poly_sys& p, solution_list& sols,
                         solution_list& refsols, double epsxa, double epsfa, double tolsing,
                         natural& numit, natural max, bool deflate);

namespace detail {

// What the silent forms write: nothing.
struct silent_report {
  void factored(double) {}
  void stepped(natural, double, double) {}
};

// The lines of the reporting forms; the rco lines only when asked.
class file_report {
 public:
  file_report(file_type& file, bool with_rco) : file_(file), with_rco_(with_rco) {}
  void factored(double rco);
  void stepped(natural numit, double err, double res);

 private:
  file_type& file_;
  bool with_rco_;
};

// Newton's method on zero in the storage w (prepared for zero.n), with the
// tolerances epsxa, epsfa and the most steps max of s.
template <class Report, newton_functions::value_function F, newton_functions::jacobian_function JF>
bool newton(Report& report, F& f, JF& jf, newton_workspace& w, solution& zero, const settings& s,
            natural& numit) {
  using standard_complex_norms_equals::sum_norm;
  const double epsxa = s.epsxa, epsfa = s.epsfa;
  const natural max = s.max;
  vector& x = zero.v;
  const integer n = zero.n;
  bool fail = true;
  try {
    newton_functions::evaluate(f, w.y, x);
    for (std::int64_t i = 1; i <= max; ++i) {
      newton_functions::evaluate_jacobian(jf, w.jac, x);
      standard_complex_linear_solvers::lufco(w.jac, n, w.ipvt, zero.rco, w.work);
      report.factored(zero.rco);
      if (zero.rco < singular_threshold) {
        zero.res = sum_norm(w.y);
        return zero.res > epsfa;
      }
      for (integer k = 1; k <= n; ++k) w.dx.unchecked(k) = -w.y.unchecked(k);
      standard_complex_linear_solvers::lusolve(w.jac, n, w.ipvt, w.dx);
      standard_complex_vectors::add(x, w.dx);
      newton_functions::evaluate(f, w.y, x);
      if (newton_functions::step_made(report, zero, w.dx, w.y, epsxa, epsfa, numit, max, fail))
        break;
    }
    newton_functions::evaluate_jacobian(jf, w.jac, x);
    standard_complex_linear_solvers::lufco(w.jac, n, w.ipvt, zero.rco, w.work);
  } catch (const std::exception&) {
    handle_underflow_gracefully::underflow_to_zero(x);
    return true;
  }
  return fail;
}

template <class Report, class F, class JF>
bool newton(Report& report, F& f, JF& jf, solution& zero, double epsxa, double epsfa,
            natural& numit, natural max) {
  newton_workspace w(zero.n);
  return newton(report, f, jf, w, zero, {epsxa, epsfa, 0.0, max}, numit);
}

// Raises constraint_error unless f has the range 1..n and jf the ranges
// 1..n by 1..n.
void require_square(const eval_poly_sys& f, const eval_jaco_mat& jf, integer n);

// The evaluation forms as storing functions.
struct system_values {
  const eval_poly_sys& f;
  void operator()(vector& y, const vector& x) const;
};
struct system_jacobian {
  const eval_jaco_mat& jf;
  void operator()(matrix& a, const vector& x) const;
};

// The values and the Jacobian matrix of p for the refiners without
// deflation, the values of the evaluation forms of p bit for bit: the
// term form of p when it pays (standard_sparse_evaluation: a system of
// high degree and few terms), else the nested forms of its equations and
// of the nonzero entries of its Jacobian matrix, each set in one block
// (generic_system_blocks). No matrix of n^2 polynomials or forms is made,
// so a sparse system of n equations costs its terms, not n^2 entries.
// The construction raises constraint_error as require_square does on the
// evaluation forms of p (rows 1..n, n columns).
class system_forms {
 public:
  explicit system_forms(const poly_sys& p);
  integer equations() const { return n_; }
  void values(vector& y, const vector& x) const;
  void jacobian(matrix& a, const vector& x) const;

 private:
  using block = generic_evaluation_blocks::forms_block<standard_complex_numbers::complex_number>;
  integer n_ = 0;
  std::optional<standard_sparse_evaluation::form> sparse_;
  block values_, jacobian_;  // empty with the term form
};
// Its values and Jacobian matrix as storing functions.
struct forms_values {
  const system_forms& s;
  void operator()(vector& y, const vector& x) const { s.values(y, x); }
};
struct forms_jacobian {
  const system_forms& s;
  void operator()(matrix& a, const vector& x) const { s.jacobian(a, x); }
};

}  // namespace detail

// Newton's method with the evaluation forms f and jf.
[[nodiscard]] bool silent_newton(const eval_poly_sys& f, const eval_jaco_mat& jf, solution& zero,
                                 double epsxa, double epsfa, natural& numit, natural max);
[[nodiscard]] bool reporting_newton(file_type& file, const eval_poly_sys& f,
                                    const eval_jaco_mat& jf, solution& zero, double epsxa,
                                    double epsfa, natural& numit, natural max);

// Newton's method with the functions f (values) and jf (Jacobian matrix).
template <newton_functions::value_function F, newton_functions::jacobian_function JF>
[[nodiscard]] bool silent_newton(F&& f, JF&& jf, solution& zero, double epsxa, double epsfa,
                                 natural& numit, natural max) {
  detail::silent_report report;
  return detail::newton(report, f, jf, zero, epsxa, epsfa, numit, max);
}

template <newton_functions::value_function F, newton_functions::jacobian_function JF>
[[nodiscard]] bool reporting_newton(file_type& file, F&& f, JF&& jf, solution& zero, double epsxa,
                                    double epsfa, natural& numit, natural max) {
  detail::file_report report(file, false);
  return detail::newton(report, f, jf, zero, epsxa, epsfa, numit, max);
}

namespace detail {

// The first k in 1..i other than i whose solution lies at s's point within
// tol, else i.
integer is_clustered(const solution& s, integer i, const solution_array& sa, double tol);
// The number of solutions among sa(1..i) at s's point within tol.
natural multiplicity(const solution& s, integer i, const solution_array& sa, double tol);

// The multiplicity field of sa(i) after its refinement, and of the earlier
// solution it lies with; the searches over the earlier solutions on near,
// an index of the points of sa, when it is not null (the same classes).
void classify(solution_array& sa, integer i, bool infinite, bool fail, double epsxa, double tolsing,
              const standard_multiple_solutions::near_solutions* near = nullptr);

using standard_list_refinement::late_classes;
using standard_list_refinement::list_refinement;
using standard_list_refinement::point_job;
using standard_list_refinement::point_refined;

// The refinement of every solution of sols; copies of the successes are
// appended to *refsols when refsols is not null.
template <class F, class JF>
void refine(F& f, JF& jf, solution_list& sols, solution_list* refsols, const settings& s,
            natural& numit, unsigned workers = 1) {
  list_refinement l{sols, refsols, numit, workers};
  standard_list_refinement::refine_list_at_once<newton_workspace>(
      l, f,
      [&](newton_workspace& w, solution& ls, natural& count, point_job&) {
        silent_report report;
        return newton(report, f, jf, w, ls, s, count);
      },
      [&](solution_array& sa, integer i, const point_refined& r,
          const standard_multiple_solutions::near_solutions*) {
        classify(sa, i, r.infinite, r.fail, s.epsxa, s.tolsing);
      });
}

// The forms with a system: the evaluation forms are made once; an error is
// announced as "exception raised in silent root refiner " and form, then
// passed on.
void refine(const poly_sys& p, solution_list& sols, solution_list* refsols, const settings& s,
            natural& numit, bool deflate, int form, unsigned workers = 1);

// The work data of the refiners with deflation, made once per list: the
// derivatives of f up to order 3 (they take over jm, the Jacobian matrix
// of f; made and released on at most workers threads) and the record of
// the deflation of one solution, with nv(0) = nq(0) = n, the equations of
// f, and the rank tolerance 100 tolsing.
struct deflation_work {
  deflation_work(const eval_poly_sys& f, const eval_jaco_mat& jf,
                 standard_complex_jaco_matrices::jaco_mat jm, double tolsing, unsigned workers = 1);

  static constexpr integer order = 3;
  standard_deflation_methods::derivative_tables derivatives;
  standard_deflation_methods::deflation state;
};

// The deflation records of the workers of a loop on the derivatives of d
// (which must outlive them): worker 0 has d's own, each other worker one
// of its own, made on its first use, so workers deflate at once.
class worker_deflations {
 public:
  worker_deflations(deflation_work& d, const eval_poly_sys& f, const eval_jaco_mat& jf,
                    double tolsing, unsigned workers);
  standard_deflation_methods::deflation& of(unsigned w);

 private:
  deflation_work& d_;
  const eval_poly_sys& f_;
  const eval_jaco_mat& jf_;
  double tolsing_;
  std::vector<std::optional<standard_deflation_methods::deflation>> more_;  // workers 1, 2, ...
};

// The deflation of one solution ls on the record d (see above), at most
// max steps a run: silent when file is null; else the loops and the
// multipliers report to *file when output is true, and the multipliers of
// every level added are named in the symbol table. d.count and d.levels
// are those of the deflation; returns fail.
bool deflate(file_type* file, bool output, natural max, standard_deflation_methods::deflation& d,
             solution& ls);

// Whether y lies farther than tol from x in a coordinate, relative to its
// size (at least 1).
inline bool moved_off(const vector& x, const vector& y, double tol) {
  for (integer i = x.first(); i <= x.last(); ++i) {
    const double size = std::max(
        {1.0, standard_complex_numbers::absval(x(i)), standard_complex_numbers::absval(y(i))});
    if (!(standard_complex_numbers::absval(x(i) - y(i)) <= tol * size)) return true;
  }
  return false;
}

// The relative move of a refinement to a regular point past which it
// reached another root than the one its point lies at (the noise of the end
// points of a root of high multiplicity lies up to a tenth of it away, and
// the deflation takes them to it, a singular point).
inline constexpr double another_root = 0.1;

// The refinement with deflation of ls, worth refining: its deflation (file
// and output as in deflate), then the polish by Newton's method on the
// given system with report; when the polish fails with a residual above
// the start residual, ls is restored and refined once more, silently.
// When the start residual is below epsfa, a refinement that still ends
// above it, when it failed or deflated, is not taken, nor one that moves
// a multiple root (m above 1 on entry: counted before, as by an end game)
// by more than epsxa in a coordinate, relative to its size, or any point
// to a regular one by more than another_root of it (the deflation of an
// end point at a double root that went on to a simple root 20 away, which
// the list then held twice): ls is restored, with the rco at its point, as
// a success. Near a root of high multiplicity the values are rounding, so
// the residuals cannot tell the points apart, and the deflation and
// Newton's method step at random, often far off the root that the end game
// found.
// d.count and d.levels are those of the deflation; the result is fail.
template <class Report>
bool deflate_and_polish(Report& report, file_type* file, bool output,
                        standard_deflation_methods::deflation& d, newton_workspace& w, solution& ls,
                        const settings& s) {
  system_values values{d.f};
  system_jacobian jacobian{d.jf};
  const solution backup = ls;
  (void)deflate(file, output, s.max, d, ls);
  if (d.level_wanted) return true;  // no polish: the solution goes back in order
  natural polish = 0;
  bool fail = newton(report, values, jacobian, w, ls, s, polish);
  if (fail && ls.res > backup.res) {
    ls = backup;
    silent_report silent;
    fail = newton(silent, values, jacobian, w, ls, s, polish);
  }
  if (backup.res < s.epsfa &&
      ((ls.res > backup.res && (fail || d.levels > 0)) ||
       (backup.m > 1 && moved_off(backup.v, ls.v, s.epsxa)) ||
       (!(ls.rco < s.tolsing) && moved_off(backup.v, ls.v, another_root)))) {
    ls = backup;
    silent_report silent;
    natural none = 0;
    (void)newton(silent, values, jacobian, w, ls, {s.epsxa, s.epsfa, s.tolsing, 0}, none);
    fail = false;
  }
  return fail;
}

// The multiplicity field of sa(i) after its refinement with deflation: 0
// for a failure and for a singular solution (rco < tolsing) alone at its
// point, else (when it came with m <= 1) the number of solutions at its
// point, counted on near when it is not null.
void classify_deflated(solution_array& sa, integer i, bool infinite, bool fail, double epsxa,
                       double tolsing,
                       const standard_multiple_solutions::near_solutions* near = nullptr);

}  // namespace detail

// The root refiners with the functions f and jf of the system.
template <newton_functions::value_function F, newton_functions::jacobian_function JF>
void silent_root_refiner(F&& f, JF&& jf, solution_list& sols, double epsxa, double epsfa,
                         double tolsing, natural& numit, natural max) {
  detail::refine(f, jf, sols, nullptr, {epsxa, epsfa, tolsing, max}, numit);
}

template <newton_functions::value_function F, newton_functions::jacobian_function JF>
void silent_root_refiner(F&& f, JF&& jf, solution_list& sols, solution_list& refsols, double epsxa,
                         double epsfa, double tolsing, natural& numit, natural max) {
  detail::refine(f, jf, sols, &refsols, {epsxa, epsfa, tolsing, max}, numit);
}

}  // namespace quellix::standard_root_refiners
