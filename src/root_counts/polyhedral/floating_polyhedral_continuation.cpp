/*
 * Solves a Laurent system cell by cell: the terms of a mixed cell form a smaller system, whose
 * solutions start paths that are tracked from t = 0 to t = 1. A cell that is no simplex system is
 * solved through its own refinement, which runs the same code one level deeper, or else by static
 * lifting. The evaluation forms h, e, j and m are passed down unchanged through all levels; only
 * the coefficients, the lifting and the normal differ. The public functions choose between silent
 * and reporting runs by passing a null or a real file pointer to shared helpers.
 */
#include "root_counts/polyhedral/floating_polyhedral_continuation.hpp"

#include <limits>
#include <memory>

#include "continuation/increment_and_fix_continuation.hpp"
#include "continuation/list_continuation.hpp"
#include "numbers/errors.hpp"
#include "numbers/standard_integer_numbers_io.hpp"
#include "polynomials/standard_laur_poly_convertors.hpp"
#include "root_counts/polyhedral/bkk_bound_computations.hpp"
#include "root_counts/polyhedral/floating_integer_convertors.hpp"
#include "root_counts/polyhedral/floating_lifting_utilities.hpp"
#include "root_counts/polyhedral/polyhedral_coefficient_homotopies.hpp"
#include "root_counts/polyhedral/standard_simpomial_solvers.hpp"
#include "root_counts/polyhedral/supports_of_polynomial_systems.hpp"
#include "root_counts/polyhedral/transforming_laurent_systems.hpp"

namespace quellix::floating_polyhedral_continuation {

namespace pch = polyhedral_coefficient_homotopies;
namespace sols_ops = standard_complex_solutions::list_of_solutions;
namespace lfv = lists_of_floating_vectors;
using standard_complex_solutions::solution;

namespace {

// NaN equals nothing, itself included, so the first comparison with a requested t fails and forces
// an evaluation, even at t = 0.
constexpr double no_tau = std::numeric_limits<double>::quiet_NaN();

// A new vector of zeros over the range of c(i), for every i of c.
coefficient_vectors zeros_like(const coefficient_vectors& c) {
  coefficient_vectors r(c.first(), c.last());
  for (integer i = c.first(); i <= c.last(); ++i) {
    if (!c(i)) throw constraint_error("a polynomial without its coefficient vector");
    auto v = std::make_shared<cvector>(c(i)->first(), c(i)->last());
    for (complex_number& x : *v) x = complex_number{0.0, 0.0};
    r(i) = std::move(v);
  }
  return r;
}

// The deep clear of a list that an exception leaves behind.
struct list_guard {
  // A reference, because the list is still empty when the guard is made and is filled afterwards.
  solution_list& sols;
  ~list_guard() {
    if (std::uncaught_exceptions() > 0) standard_complex_solutions::deep_clear(sols);
  }
};

// Tracks the start solutions in sols to t = 1 and replaces them by what remains there. The path
// classes that track hands back go to remove_unfinished, so that call has to come before
// extract_regular, which sees the list alone. An empty result is possible.
void continue_cell(file_type* file, const mixture& mix, const array_of_lists& lifted,
                   const eval_coeff_laur_sys& h, const coefficient_vectors& c,
                   const exponent_vectors_array& e, const eval_coeff_jaco_mat& j,
                   const mult_factors& m, const fvector& normal, solution_list& sols) {
  cell_homotopy hom(mix, lifted, h, c, e, j, m, normal);
  std::vector<increment_and_fix_continuation::path_class> classes;
  const complex_number one{1.0, 0.0};
  if (file)
    list_continuation::track(*file, hom, sols, false, one, classes);
  else
    list_continuation::track(hom, sols, false, one, classes);
  increment_and_fix_continuation::remove_unfinished(sols, classes, one);
  extract_regular(sols);
}

// Declared ahead because the helpers call each other in a circle: a subdivision solves its cells,
// a cell may solve its refinement, and a refinement is again a subdivision.
void solve_cell(file_type* file, const laur_sys& p, const array_of_lists& lifted,
                const eval_coeff_laur_sys& h, const coefficient_vectors& c,
                const exponent_vectors_array& e, const eval_coeff_jaco_mat& j,
                const mult_factors& m, const mixture& mix, const mixed_cell& cell,
                solution_list& first, solution_list& last);

// Extends sols by the solutions of each cell in list order. Solutions that are already in sols
// stay in front, which lets a caller gather several runs in one list.
void solve_subdivision(file_type* file, const laur_sys& p, const array_of_lists& lifted,
                       const eval_coeff_laur_sys& h, const coefficient_vectors& c,
                       const exponent_vectors_array& e, const eval_coeff_jaco_mat& j,
                       const mult_factors& m, const mixture& mix, const mixed_subdivision& s,
                       solution_list& sols) {
  // The walk finds the last node once, so that appending does not start from the head for each
  // cell. For an empty list last stays null, and the first append has to set both ends.
  solution_list last = sols;
  while (!sols_ops::is_null(last) && !sols_ops::is_null(sols_ops::tail_of(last)))
    last = sols_ops::tail_of(last);
  // The numbering is local to this subdivision, so the cells of a refinement start again at 1 in
  // the output.
  integer k = 0;
  for (mixed_subdivision t = s; !floating_mixed_subdivisions::is_null(t);
       t = floating_mixed_subdivisions::tail_of(t)) {
    ++k;
    if (file) {
      text_files::new_line(*file);
      text_files::put(*file, "*** PROCESSING SUBSYSTEM ");
      standard_integer_numbers_io::put(*file, k, 1);
      text_files::put_line(*file, " ***");
      text_files::new_line(*file);
    }
    solve_cell(file, p, lifted, h, c, e, j, m, mix, floating_mixed_subdivisions::head_of(t), sols,
               last);
  }
}

// Solves q, the system of one cell, by the subdivision stored in that cell. The new lifting
// belongs to this function and is cleared on both ways out, as the callees only read it.
void solve_refined(file_type* file, const laur_sys& q, const mixture& mix, const mixed_cell& cell,
                   const eval_coeff_laur_sys& h, const coefficient_vectors& c,
                   const exponent_vectors_array& e, const eval_coeff_jaco_mat& j,
                   const mult_factors& m, solution_list& sols) {
  if (!cell.sub) throw constraint_error("a cell without refinement");
  array_of_lists lifted = sub_lifting(q, mix, cell);
  try {
    // Terms outside the cell get coefficient 0 instead of being removed. The index ranges thus
    // still fit h, e, j and m, which were made for the full system.
    const coefficient_vectors restricted = sub_polyhedral_homotopy(mix, cell, e, c);
    solve_subdivision(file, q, lifted, h, restricted, e, j, m, mix, *cell.sub, sols);
  } catch (...) {
    arrays_of_floating_vector_lists::deep_clear(lifted);
    throw;
  }
  arrays_of_floating_vector_lists::deep_clear(lifted);
}

// The solutions of q with all components nonzero by static lifting, after
// every polynomial is divided by its first monomial.
solution_list black_box(file_type* file, const laur_sys& q) {
  // Division by a monomial changes no solution whose components are all nonzero, so what is found
  // for the shifted system also solves q.
  const laur_sys shifted = transforming_laurent_systems::shifted(q);
  const standard_complex_poly_systems::poly_sys pq =
      standard_laur_poly_convertors::laurent_to_polynomial_system(shifted);
  return file ? bkk_bound_computations::solve_by_static_lifting(*file, pq)
              : bkk_bound_computations::solve_by_static_lifting(pq);
}

// Finds start solutions for one cell, tracks them, and appends the results at last. The direct
// solver is tried first; when it reports failure, a nonempty refinement is preferred to static
// lifting.
void solve_cell(file_type* file, const laur_sys& p, const array_of_lists& lifted,
                const eval_coeff_laur_sys& h, const coefficient_vectors& c,
                const exponent_vectors_array& e, const eval_coeff_jaco_mat& j,
                const mult_factors& m, const mixture& mix, const mixed_cell& cell,
                solution_list& first, solution_list& last) {
  if (!cell.pts || !cell.nor) throw constraint_error("a mixed cell without points or normal");
  const laur_sys q = supports_of_polynomial_systems::select_terms(p, mix, *cell.pts);
  solution_list sols;
  // Declared after sols, so it is destroyed before sols and can still reach the list during
  // unwinding. It covers an exception in the solvers as well as in the tracking.
  const list_guard guard{sols};
  bool fail = false;
  bool zero_y = false;
  standard_simpomial_solvers::solve(q, simplex_tolerance, sols, fail, zero_y);
  if (file) text_files::put_line(*file, fail ? "No simplex system." : "It is a simplex system.");
  if (fail) {
    if (cell.sub && !floating_mixed_subdivisions::is_null(*cell.sub)) {
      if (file) text_files::put_line(*file, "Using the refinement of the cell.");
      solve_refined(file, q, mix, cell, h, c, e, j, m, sols);
    } else {
      if (file) text_files::put_line(*file, "Calling the black box solver.");
      sols = black_box(file, q);
    }
    // Solutions from a refinement have just been tracked to t = 1. Here they start the paths of
    // the enclosing cell, so their parameter goes back to 0.
    standard_complex_solutions::set_continuation_parameter(sols, complex_number{0.0, 0.0});
  }
  if (file) {
    standard_integer_numbers_io::put(*file, static_cast<integer>(sols_ops::length_of(sols)), 1);
    text_files::put_line(*file, " solutions found.");
  }
  // Without start solutions there is nothing to track, and the power transformation for the
  // homotopy is saved.
  if (sols_ops::is_null(sols)) return;
  continue_cell(file, mix, lifted, h, c, e, j, m, *cell.nor, sols);
  // Both ends of the caller's list move along, so the next cell continues where this one stopped.
  for (solution_list t = sols; !sols_ops::is_null(t); t = sols_ops::tail_of(t))
    standard_complex_solutions::append(first, last, sols_ops::head_of(t));
  standard_complex_solutions::shallow_clear(sols);
}

}  // namespace

// ---------------------------------------------------------------------------
// The homotopy of a cell.

cell_homotopy::cell_homotopy(const mixture& mix, const array_of_lists& lifted,
                             const eval_coeff_laur_sys& h, const coefficient_vectors& c,
                             const exponent_vectors_array& e, const eval_coeff_jaco_mat& j,
                             const mult_factors& m, const fvector& normal)
    : h_(h),
      j_(j),
      m_(m),
      c_(c),
      powers_(pch::power_transform(e, lifted, mix, normal)),
      current_(zeros_like(c)),
      slopes_(zeros_like(c)),
      current_slopes_(zeros_like(c)),
      tau_(no_tau),
      slope_tau_(no_tau) {
  // Powers at or below smallest_power, negative ones included, become exactly 0 and their terms
  // count as constant in t. This comes before scale, so that rounding noise does not enter the
  // scaled powers.
  for (auto& v : powers_)
    if (v)
      for (double& s : *v)
        if (s <= pch::smallest_power) s = 0.0;
  scaled_ = pch::scale(powers_);
  slope_powers_ = fvecvec(scaled_.first(), scaled_.last());
  for (integer i = c.first(); i <= c.last(); ++i) {
    const cvector& ci = *c(i);
    const fvector& si = *scaled_(i);
    // The loops below index the powers by the range of the coefficients, so a wider range of
    // powers is accepted but a narrower one is not.
    if (si.first() > ci.first() || si.last() < ci.last())
      throw constraint_error("powers do not cover the coefficients");
    cvector& di = *slopes_(i);
    auto pi = std::make_shared<fvector>(ci.first(), ci.last());
    for (integer k = ci.first(); k <= ci.last(); ++k) {
      const double s = si(k);
      if (s == 0.0) {
        (*pi)(k) = 0.0;
      } else {
        // The derivative of c * t^s is (c * s) * t^(s - 1): coefficient 4 with power 2.5 gives 10
        // with power 1.5. For s = 0 the slope keeps its initial 0 and the power is set to 0, as -1
        // would mean a division by zero at t = 0.
        di(k) = ci(k) * standard_complex_numbers::create(s);
        (*pi)(k) = s - 1.0;
      }
    }
    slope_powers_(i) = std::move(pi);
  }
}

// Raises the coefficients to the given t only when t has changed. The values and the Jacobian
// matrix at one t share current_, so whichever is asked for first pays for both.
void cell_homotopy::refresh(double tau) {
  if (tau == tau_) return;
  pch::eval(c_, tau, scaled_, current_);
  tau_ = tau;
}

// The slopes have their own tag for t, because a call for values alone leaves current_slopes_ at
// an older t.
void cell_homotopy::refresh_derivative(double tau) {
  if (tau == slope_tau_) return;
  pch::eval(slopes_, tau, slope_powers_, current_slopes_);
  slope_tau_ = tau;
}

void cell_homotopy::eval(cvector& y, const cvector& x, const complex_number& t) {
  // The coefficients depend on the real part of t alone; an imaginary part has no effect in any of
  // the three evaluations.
  refresh(t.re);
  standard_complex_laur_sysfun::eval(y, h_, current_, x);
}

void cell_homotopy::diff_t(cvector& y, const cvector& x, const complex_number& t) {
  refresh_derivative(t.re);
  // The system is linear in its coefficients, so evaluating the same form h_ with the derivatives
  // of the coefficients gives the derivative in t.
  standard_complex_laur_sysfun::eval(y, h_, current_slopes_, x);
}

void cell_homotopy::diff_x(cmatrix& a, const cvector& x, const complex_number& t) {
  refresh(t.re);
  for (integer i = a.first_row(); i <= a.last_row(); ++i) {
    const auto& ci = current_(i);
    for (integer k = a.first_column(); k <= a.last_column(); ++k) {
      const auto& f = m_(i, k);
      if (!f) throw constraint_error("no factors for an entry of the Jacobian");
      // Row i uses the same coefficients as polynomial i, and the factors bring in the constants
      // that differ per column. The write goes unchecked because i and k run over the matrix's own
      // ranges.
      a.unchecked(i, k) = standard_complex_laur_jacomats::eval(j_(i, k), *f, *ci, x);
    }
  }
}

// ---------------------------------------------------------------------------
// Continuation of one cell.

void mixed_continuation(const mixture& mix, const array_of_lists& lifted,
                        const eval_coeff_laur_sys& h, const coefficient_vectors& c,
                        const exponent_vectors_array& e, const eval_coeff_jaco_mat& j,
                        const mult_factors& m, const fvector& normal, solution_list& sols) {
  // The null pointer selects tracking without output.
  continue_cell(nullptr, mix, lifted, h, c, e, j, m, normal, sols);
}

void mixed_continuation(file_type& file, const mixture& mix, const array_of_lists& lifted,
                        const eval_coeff_laur_sys& h, const coefficient_vectors& c,
                        const exponent_vectors_array& e, const eval_coeff_jaco_mat& j,
                        const mult_factors& m, const fvector& normal, solution_list& sols) {
  continue_cell(&file, mix, lifted, h, c, e, j, m, normal, sols);
}

// ---------------------------------------------------------------------------
// Cell by cell.

void mixed_solve(const laur_sys& p, const array_of_lists& lifted, const eval_coeff_laur_sys& h,
                 const coefficient_vectors& c, const exponent_vectors_array& e,
                 const eval_coeff_jaco_mat& j, const mult_factors& m, const mixture& mix,
                 const mixed_cell& cell, solution_list& first, solution_list& last) {
  solve_cell(nullptr, p, lifted, h, c, e, j, m, mix, cell, first, last);
}

void mixed_solve(file_type& file, const laur_sys& p, const array_of_lists& lifted,
                 const eval_coeff_laur_sys& h, const coefficient_vectors& c,
                 const exponent_vectors_array& e, const eval_coeff_jaco_mat& j,
                 const mult_factors& m, const mixture& mix, const mixed_cell& cell,
                 solution_list& first, solution_list& last) {
  solve_cell(&file, p, lifted, h, c, e, j, m, mix, cell, first, last);
}

void mixed_solve(const laur_sys& p, const array_of_lists& lifted, const eval_coeff_laur_sys& h,
                 const coefficient_vectors& c, const exponent_vectors_array& e,
                 const eval_coeff_jaco_mat& j, const mult_factors& m, const mixture& mix,
                 const mixed_subdivision& s, solution_list& sols) {
  // As in the reporting version, sols is extended and not replaced.
  solve_subdivision(nullptr, p, lifted, h, c, e, j, m, mix, s, sols);
}

void mixed_solve(file_type& file, const laur_sys& p, const array_of_lists& lifted,
                 const eval_coeff_laur_sys& h, const coefficient_vectors& c,
                 const exponent_vectors_array& e, const eval_coeff_jaco_mat& j,
                 const mult_factors& m, const mixture& mix, const mixed_subdivision& s,
                 solution_list& sols) {
  solve_subdivision(&file, p, lifted, h, c, e, j, m, mix, s, sols);
}

void refined_mixed_solve(const laur_sys& q, const mixture& mix, const mixed_cell& cell,
                         const eval_coeff_laur_sys& h, const coefficient_vectors& c,
                         const exponent_vectors_array& e, const eval_coeff_jaco_mat& j,
                         const mult_factors& m, solution_list& sols) {
  // The cell must have a refinement, or constraint_error is raised. The solutions keep the
  // parameter of the end of their paths; the reset to 0 happens in solve_cell, not here.
  solve_refined(nullptr, q, mix, cell, h, c, e, j, m, sols);
}

void refined_mixed_solve(file_type& file, const laur_sys& q, const mixture& mix,
                         const mixed_cell& cell, const eval_coeff_laur_sys& h,
                         const coefficient_vectors& c, const exponent_vectors_array& e,
                         const eval_coeff_jaco_mat& j, const mult_factors& m, solution_list& sols) {
  solve_refined(&file, q, mix, cell, h, c, e, j, m, sols);
}

// ---------------------------------------------------------------------------
// The lifting and the coefficients of a refined cell.

point_list remove_lifting(const point_list& l) {
  point_list first, last;
  for (point_list t = l; !lfv::is_null(t); t = lfv::tail_of(t)) {
    const fvector& x = *lfv::head_of(t);
    // One component shorter at the end, where the lifting value stands: (1, 0, 3.5) becomes (1,
    // 0).
    fvector y(x.first(), x.last() - 1);
    for (integer i = y.first(); i <= y.last(); ++i) y(i) = x(i);
    lfv::append(first, last, y);
  }
  return first;
}

// Lays the cell's points out with one list per polynomial, without their old lifting values, and
// lets the refinement induce new ones. The caller owns the result and has to clear it.
array_of_lists sub_lifting(const laur_sys& q, const mixture& mix, const mixed_cell& cell) {
  if (!cell.pts || !cell.sub) throw constraint_error("a cell without points or refinement");
  const array_of_lists& pts = *cell.pts;
  if (mix.first() < pts.first() || mix.last() > pts.last())
    throw constraint_error("the cell's points do not cover the type of mixture");
  array_of_lists points(q.first(), q.last());
  try {
    integer i = q.first();
    for (integer k = mix.first(); k <= mix.last(); ++k) {
      // A support that occurs zero times has no place in points. Handling it would fill the entry
      // of the next support, or one beyond the end.
      if (mix(k) < 1) continue;
      if (i + mix(k) - 1 > q.last())
        throw constraint_error("the type of mixture goes beyond the system");
      points(i) = remove_lifting(pts(k));
      // Polynomials with the same support get separate lists, since points is later cleared in
      // depth entry by entry. With mixture (2, 1) and q over 1..3, entries 1 and 2 come from the
      // first support and entry 3 from the second.
      for (integer l = 1; l < mix(k); ++l) lfv::copy(points(i), points(i + l));
      i += mix(k);
    }
    array_of_lists result =
        floating_lifting_utilities::induced_lifting(q.last(), mix, points, *cell.sub);
    arrays_of_floating_vector_lists::deep_clear(points);
    return result;
  } catch (...) {
    arrays_of_floating_vector_lists::deep_clear(points);
    throw;
  }
}

// Keeps the coefficient of each term whose exponent vector occurs in l and sets the others to 0,
// over the unchanged range of c.
cvector sub_polyhedral_homotopy(const point_list& l, const standard_integer_vecvecs::vecvec& e,
                                const cvector& c) {
  cvector r(c.first(), c.last());
  for (integer k = c.first(); k <= c.last(); ++k) {
    if (!e(k)) throw constraint_error("a term without its exponent vector");
    bool found = false;
    // The lifting value that the search yields is dropped; the flag decides, because a value of 0
    // could not tell a missing point from one lifted to 0.
    floating_lifting_utilities::search_lifting(l, floating_integer_convertors::convert(*e(k)),
                                               found);
    r(k) = found ? c(k) : complex_number{0.0, 0.0};
  }
  return r;
}

coefficient_vectors sub_polyhedral_homotopy(const mixture& mix, const mixed_cell& cell,
                                            const exponent_vectors_array& e,
                                            const coefficient_vectors& c) {
  if (!cell.pts) throw constraint_error("a cell without points");
  coefficient_vectors r(c.first(), c.last());
  integer i = c.first();
  for (integer k = mix.first(); k <= mix.last(); ++k) {
    // The index i runs on across the supports, so mix(k) consecutive polynomials are matched with
    // list k of the cell. A count of 0 skips the list without moving i.
    for (integer l = 0; l < mix(k); ++l, ++i) {
      if (!c(i) || !e(i)) throw constraint_error("a polynomial without its coefficient form");
      r(i) = std::make_shared<cvector>(sub_polyhedral_homotopy((*cell.pts)(k), *e(i), *c(i)));
    }
  }
  return r;
}

}  // namespace quellix::floating_polyhedral_continuation
