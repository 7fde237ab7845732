/*
 * Solves the cells of a mixed subdivision of a lifted Laurent system with polyhedral homotopies: a
 * cell's normal turns the lifting into powers of t, and the solutions of the cell's subsystem are
 * continued to t = 1. A subdivision passes its cells to solve_cell, which selects and reduces the
 * subsystem and hands its steps to the shared solver; a cell with a refinement recurses into a
 * subdivision again. The homotopy comes in two forms, one built from the lifted polynomials and
 * one from coefficient tables evaluated at t, chosen by whether coefficient_data is given. Both
 * keep one workspace per worker slot, so prepare_threads has to come before concurrent
 * evaluations.
 */
#include "polyhedral/continuation/integer_polyhedral_continuation.hpp"

#include <cstddef>
#include <limits>
#include <memory>
#include <vector>

#include "continuation/increment_and_fix_continuation.hpp"
#include "numbers/errors.hpp"
#include "numbers/standard_complex_numbers_io.hpp"
#include "numbers/standard_integer_numbers_io.hpp"
#include "polyhedral/binomials/standard_simpomial_solvers.hpp"
#include "polyhedral/continuation/bkk_bound_computations.hpp"
#include "polyhedral/continuation/polyhedral_cell_solving.hpp"
#include "polyhedral/continuation/polyhedral_coefficient_homotopies.hpp"
#include "polyhedral/continuation/transforming_laurent_systems.hpp"
#include "polyhedral/polytopes/transforming_integer_vector_lists.hpp"
#include "polyhedral/subdivisions/integer_lifting_utilities.hpp"
#include "polyhedral/subdivisions/supports_of_polynomial_systems.hpp"
#include "polynomials/standard_complex_laur_functions.hpp"
#include "polynomials/standard_complex_laurentials.hpp"
#include "polynomials/standard_laur_poly_convertors.hpp"

namespace quellix::integer_polyhedral_continuation {

namespace {

namespace laurentials = standard_complex_laurentials;

// h(i) of construct_homotopy: the terms of p with entry n+1 of their
// exponents replaced by their inner product with the normal.
laurentials::poly construct_polynomial(const laurentials::poly& p, integer n,
                                       const ivector& normal) {
  // For n = 2, exponents (2, 1, 3) and normal (1, -1, 1) the last entry becomes 2 - 1 + 3 = 4,
  // while the first two stay as they are.
  laurentials::poly h;
  laurentials::walk_terms(p, [&](const laurentials::term& t) {
    // The exponent vector is shared by pointer, so the term needs its own copy; changing entry n+1
    // in place would alter p itself.
    require(t.dg != nullptr, "a lifted term without exponents");
    laurentials::term e{t.cf, std::make_shared<ivector>(*t.dg)};
    (*e.dg)(n + 1) = *t.dg * normal;
    // Terms go through add rather than being chained directly, because the polynomial has to stay
    // well formed after the last exponent of its terms has changed.
    laurentials::add(h, e);
  });
  return h;
}

}  // namespace

// Both p and the points of the cell still carry the lifting in entry n+1 here, since the terms are
// matched by their full exponents; solve_cell removes that entry afterwards.
laur_sys select_subsystem(const laur_sys& p, const mixture& mix, const mixed_cell& mic) {
  require(mic.pts != nullptr, "a cell without points");
  return supports_of_polynomial_systems::select_terms(p, mix, *mic.pts);
}

// Entry n+1 of the exponents becomes the power of t. Each polynomial is then multiplied by its own
// power of t, so that its lowest power is 0: powers 3, 5, 8 give m = 3 and become 0, 2, 5. The
// terms at power 0 are the ones left at t = 0, which makes them the start system.
laur_sys construct_homotopy(const laur_sys& p, const ivector& normal) {
  const auto n = static_cast<integer>(p.length());
  laur_sys h(p.first(), p.last());
  for (integer i = p.first(); i <= p.last(); ++i) h(i) = construct_polynomial(p(i), n, normal);
  for (integer i = h.first(); i <= h.last(); ++i) {
    // A zero polynomial has no minimal degree to shift by and stays zero.
    if (laurentials::number_of_terms(h(i)) == 0) continue;
    const integer m = laurentials::minimal_degree(h(i), n + 1);
    // The multiplier has coefficient one and zeros for the n unknowns, so the product changes no
    // coefficient and no exponent other than that of t.
    laurentials::term shift{standard_complex_ring::one, std::make_shared<ivector>(1, n + 1)};
    for (integer k = 1; k <= n; ++k) (*shift.dg)(k) = 0;
    (*shift.dg)(n + 1) = -m;
    laurentials::mul(h(i), shift);
  }
  return h;
}

// Looks for the smallest positive power of t over all polynomials and answers 1 if that is 1 or if
// no positive power exists, otherwise 2. Powers 0, 2, 5 in one polynomial and 0, 3 in the other
// give res = 2 and so the answer 2; a single term with power 1 would turn it into 1.
integer determine_power(integer n, const laur_sys& h) {
  integer res = 1;
  bool first = true;
  for (integer i = h.first(); i <= h.last(); ++i) {
    // Starts from the largest power, which the walk below lowers. A polynomial whose largest power
    // is not positive has no candidate and is passed over.
    integer d = laurentials::maximal_degree(h(i), n + 1);
    if (d > 0) {
      // search_positive_minimum: the smallest positive power of t.
      laurentials::walk_terms(h(i), [&](const laurentials::term& t) {
        if (!t.dg) return;
        const integer e = (*t.dg)(n + 1);
        if (0 < e && e < d) d = e;
      });
      // The initial value 1 of res is only the answer for no candidates, so the first real
      // candidate must overwrite it; a plain minimum would never get above 1.
      if (first) {
        res = d;
        first = false;
      } else if (d < res) {
        res = d;
      }
    }
    // No positive power is smaller than 1, and res already holds it here, so the other polynomials
    // cannot change the result.
    if (d == 1) break;
  }
  return res == 1 ? 1 : 2;
}

namespace {

namespace sl = standard_complex_solutions::list_of_solutions;

// The first node of sols goes back to the pool with its record's share.
void drop_first(solution_list& sols) {
  // Swapping with an empty list cuts the first node off from its tail, so that clear releases this
  // one node and not the whole list.
  solution_list rest;
  sl::swap_tail(sols, rest);
  sl::clear(sols);
  sols = rest;
}

// The node after prev goes back to the pool with its record's share.
void drop_after(solution_list prev) {
  // The survivors behind the doomed node are linked to prev first, which leaves that node in rest.
  // It still points at the survivors, so a second swap with an empty list must detach them before
  // the clear.
  solution_list rest = sl::tail_of(sl::tail_of(prev));
  sl::swap_tail(prev, rest);
  solution_list none;
  sl::swap_tail(rest, none);
  sl::clear(rest);
}

const standard_complex_solutions::solution& record_of(const solution_list& l) {
  const standard_complex_solutions::link_to_solution& s = sl::head_of(l);
  require(s != nullptr, "a null solution in a list");
  return *s;
}

// Removes the solutions for which drop(record) holds, asked once per
// solution in list order; the others keep their order.
template <class Drop>
void remove_if(solution_list& sols, Drop drop) {
  while (!sl::is_null(sols) && drop(record_of(sols))) drop_first(sols);
  // The first loop stops at an empty list or at a head that was kept. From here on sols itself no
  // longer changes, only links behind it.
  if (sl::is_null(sols)) return;
  for (solution_list prev = sols; !sl::is_null(sl::tail_of(prev));) {
    // After a drop prev stays where it is, because its new successor has not been asked yet;
    // moving on would skip that solution.
    if (drop(record_of(sl::tail_of(prev))))
      drop_after(prev);
    else
      prev = sl::tail_of(prev);
  }
}

}  // namespace

// Keeps the solutions whose multiplicity field m is exactly 1, so a record with m = 0 is released
// as well as one with m = 2.
void extract_regular(solution_list& sols) {
  remove_if(sols, [](const standard_complex_solutions::solution& s) { return s.m != 1; });
}

void refine(file_type&, const laur_sys&, solution_list& sols) { extract_regular(sols); }

void write(file_type& file, const cvecvec& c) {
  // Gives each vector its own line, starting with its index; a missing vector raises after the
  // lines before it have been written.
  for (integer i = c.first(); i <= c.last(); ++i) {
    require(c(i) != nullptr, "a missing coefficient vector");
    standard_integer_numbers_io::put(file, i, 1);
    text_files::put(file, " : ");
    for (const auto& z : *c(i)) {
      if (z.re == 0.0)
        text_files::put(file, " 0");
      else
        standard_complex_numbers_io::put(file, z, 2, 3, 0);
    }
    text_files::new_line(file);
  }
}

// ---------------------------------------------------------------------------
// The continuation of one cell.

cell_homotopy::cell_homotopy(const laur_sys& p, const ivector& normal)
    : h_(construct_homotopy(p, normal)),
      he_(standard_complex_laur_sysfun::create(h_)),
      j_(standard_complex_laur_jacomats::create(h_)),
      je_(standard_complex_laur_jacomats::create(j_)) {
  // Slot 0 of the points holds the n unknowns in 1..n and t in n+1, the order of variables in h_.
  // The initialisers above build on each other, so the class has to declare h_ before he_ and j_,
  // and j_ before je_.
  y_.emplace_back(1, static_cast<integer>(p.length()) + 1);
  const integer n = y_.front().last() - 1;
  // Collects the evaluation forms into three groups that are evaluated together: the values, the
  // column of derivatives to t, and the n by n part for the unknowns. The last group is appended
  // row by row, the order in which it fills the matrix.
  try {
    for (const auto& f : he_) values_.append(f);
    for (integer i = je_.first_row(); i <= je_.last_row(); ++i) t_column_.append(je_(i, n + 1));
    for (integer i = 1; i <= n; ++i)
      for (integer k = 1; k <= n; ++k) x_columns_.append(je_(i, k));
    // Set only after all groups are complete. If an entry cannot be read, the exception skips this
    // line and the evaluations go entry by entry instead of using a half-filled group.
    blocked_ = true;
  } catch (const constraint_error&) {
    // A Jacobian matrix without the entries read: the evaluations raise.
  }
}

// The four forms belong to this object: construct_homotopy gave h_ its own exponent vectors, so
// releasing them leaves the caller's system intact.
cell_homotopy::~cell_homotopy() {
  standard_complex_laur_systems::clear(h_);
  standard_complex_laur_sysfun::clear(he_);
  standard_complex_laur_jacomats::clear(j_);
  standard_complex_laur_jacomats::clear(je_);
}

// Only ever adds slots. Growing may move the vector's storage, and point hands out references into
// it, so this must not run while a worker is evaluating.
void cell_homotopy::prepare_threads(unsigned k) {
  y_.reserve(k);
  while (y_.size() < k) y_.push_back(y_.front());
}

// Joins x and t into the single vector of n+1 variables that the homotopy expects. The result
// refers to the worker's slot and is overwritten by the next call for that slot, so two workers
// must not share one.
const cvector& cell_homotopy::point(unsigned w, const cvector& x, const complex_number& t) {
  cvector& p = y_[polyhedral_coefficient_homotopies::workspace_slot(w, y_.size())];
  // This check carries the unchecked accesses below: with x over 1..n and p over 1..n+1, the loop
  // stays in range and leaves the last entry for t.
  require(x.first() == 1 && x.last() == p.last() - 1, "a point of another dimension");
  for (integer k = x.first(); k <= x.last(); ++k) p.unchecked(k) = x.unchecked(k);
  p.unchecked(p.last()) = t;
  return p;
}

// The grouped evaluation is taken only if y has exactly the range of the homotopy; any other range
// goes to the general evaluator.
void cell_homotopy::eval_as(unsigned w, cvector& y, const cvector& x, const complex_number& t) {
  const cvector& p = point(w, x, t);
  if (blocked_ && y.first() == he_.first() && y.last() == he_.last())
    values_.eval(y, p);
  else
    standard_complex_laur_sysfun::eval(y, he_, p);
}

// Since t is variable n+1 of the homotopy, its derivative is column n+1 of the extended Jacobian
// matrix, evaluated at the joined point.
void cell_homotopy::diff_t_as(unsigned w, cvector& y, const cvector& x, const complex_number& t) {
  const cvector& p = point(w, x, t);
  require(y.first() == je_.first_row() && y.last() == je_.last_row(),
          "values of another range than the homotopy");
  if (blocked_) {
    t_column_.eval(y, p);
    return;
  }
  // The last index of the joined point is n+1, which is also the column of t.
  const integer k = p.last();
  for (integer i = y.first(); i <= y.last(); ++i)
    y.unchecked(i) = standard_complex_laur_functions::eval(je_(i, k).get(), p);
}

// Fills the square matrix for the unknowns alone; the column for t is left to diff_t_as. The size
// check comes before both ways of evaluating, as the loop below writes without bounds checks.
void cell_homotopy::diff_x_as(unsigned w, cmatrix& a, const cvector& x, const complex_number& t) {
  const cvector& p = point(w, x, t);
  require(a.first_row() == x.first() && a.last_row() == x.last() && a.first_column() == x.first() &&
              a.last_column() == x.last(),
          "a Jacobian matrix of another size than the point");
  if (blocked_) {
    x_columns_.eval(a, p);
    return;
  }
  for (integer i = x.first(); i <= x.last(); ++i)
    for (integer k = x.first(); k <= x.last(); ++k)
      a.unchecked(i, k) = standard_complex_laur_functions::eval(je_(i, k).get(), p);
}

namespace {

// A vecvec with one new vector per vector of c, over its range.
cvecvec alike(const cvecvec& c) {
  cvecvec r(c.first(), c.last());
  for (integer i = c.first(); i <= c.last(); ++i) {
    require(c(i) != nullptr, "a missing coefficient vector");
    // Only the ranges are taken over. Each vector is newly allocated, so filling the result does
    // not write through to c.
    r(i) = std::make_shared<cvector>(c(i)->first(), c(i)->last());
  }
  return r;
}

}  // namespace

coefficient_cell_homotopy::coefficient_cell_homotopy(
    const mixture& mix, const array_of_lists& lifsup, const eval_coeff_laur_sys& hq,
    const cvecvec& coeffv, const exponent_vectors_array& expvec, const eval_coeff_jaco_mat& jacmat,
    const mult_factors& mulfac, const ivector& normal)
    : hq_(hq),
      coeffv_(coeffv),
      jacmat_(jacmat),
      mulfac_(mulfac),
      pow_(polyhedral_coefficient_homotopies::power_transform(expvec, lifsup, mix, normal)),
      dpow_(pow_.first(), pow_.last()),
      dcf_(alike(coeffv)) {
  // Formed before dcf_ gets its values, which works because a workspace takes only the ranges of
  // coeffv_ and starts with nothing evaluated.
  work_.emplace_back(*this);
  require(pow_.first() <= coeffv.first() && coeffv.last() <= pow_.last(),
          "powers do not cover the coefficients");
  // Prepares the derivative to t: a term c * t^p becomes (c * p) * t^(p-1), with c * p in dcf_ and
  // p - 1 in dpow_. For c = 2 and p = 3 these are 6 and 2, so at t = 0.5 the slope is 6 * 0.25 =
  // 1.5.
  for (integer i = coeffv.first(); i <= coeffv.last(); ++i) {
    const ivector& p = *pow_(i);
    const cvector& c = *coeffv(i);
    require(p.first() <= c.first() && c.last() <= p.last(), "powers do not cover the terms");
    dpow_(i) = std::make_shared<ivector>(p.first(), p.last());
    // A power of 0 stays 0 instead of becoming -1. Its coefficient in dcf_ is 0 anyway, and a
    // negative power could not be evaluated at t = 0.
    for (integer l = p.first(); l <= p.last(); ++l) (*dpow_(i))(l) = p(l) > 0 ? p(l) - 1 : 0;
    for (integer l = c.first(); l <= c.last(); ++l)
      (*dcf_(i))(l) = c(l) * standard_complex_numbers::create(static_cast<double>(p(l)));
  }
}

// The keys start as NaN, which equals no number, not even itself, so the first request for any t
// evaluates the tables. The blocks are built on this workspace's own ctm and dtm, which therefore
// have to be initialised before them.
coefficient_cell_homotopy::workspace::workspace(const coefficient_cell_homotopy& hom)
    : ctm(alike(hom.coeffv_)),
      dtm(alike(hom.coeffv_)),
      blocks(hom.hq_, ctm, dtm, hom.jacmat_, hom.mulfac_),
      ctm_at(std::numeric_limits<double>::quiet_NaN()),
      dtm_at(ctm_at),
      jacobian_at(ctm_at) {}

// Brings the coefficients c * s^p in ctm up to date for s. Repeated evaluations at one t, as when
// a corrector iterates, find the key equal and reuse the table.
void coefficient_cell_homotopy::refresh_values(workspace& w, double s) const {
  if (s == w.ctm_at) return;
  // The key is invalid while the table is being overwritten, so an exception halfway cannot leave
  // a mixed table that passes for a finished one.
  w.ctm_at = std::numeric_limits<double>::quiet_NaN();
  polyhedral_coefficient_homotopies::eval(coeffv_, s, pow_, w.ctm);
  w.ctm_at = s;
}

// Does for the derivative tables what refresh_values does for the values. The separate key means
// that evaluating only values never pays for the slopes.
void coefficient_cell_homotopy::refresh_slopes(workspace& w, double s) const {
  if (s == w.dtm_at) return;
  w.dtm_at = std::numeric_limits<double>::quiet_NaN();
  polyhedral_coefficient_homotopies::eval(dcf_, s, dpow_, w.dtm);
  w.dtm_at = s;
}

// Each added workspace has its own tables and keys, so workers can stand at different values of t.
// As own returns references into work_, the growing has to be over before evaluations begin.
void coefficient_cell_homotopy::prepare_threads(unsigned k) {
  work_.reserve(k);
  while (work_.size() < k) work_.emplace_back(*this);
}

coefficient_cell_homotopy::workspace& coefficient_cell_homotopy::own(unsigned w) {
  return work_[polyhedral_coefficient_homotopies::workspace_slot(w, work_.size())];
}

// Only the real part of t enters the coefficients. The refresh must come first, because the
// grouped evaluation is given no coefficients and reads the tables it was built on.
void coefficient_cell_homotopy::eval_as(unsigned worker, cvector& y, const cvector& x,
                                        const complex_number& t) {
  workspace& w = own(worker);
  refresh_values(w, t.re);
  if (w.blocks.bound && y.first() == hq_.first() && y.last() == hq_.last())
    w.blocks.values.eval(y, x);
  else
    standard_complex_laur_sysfun::eval(y, hq_, w.ctm, x);
}

// In this form t occurs only in the coefficients, so the derivative to t is the same polynomial
// form hq_ evaluated with the slopes in place of the values.
void coefficient_cell_homotopy::diff_t_as(unsigned worker, cvector& y, const cvector& x,
                                          const complex_number& t) {
  workspace& w = own(worker);
  refresh_slopes(w, t.re);
  if (w.blocks.bound && y.first() == hq_.first() && y.last() == hq_.last())
    w.blocks.slopes.eval(y, x);
  else
    standard_complex_laur_sysfun::eval(y, hq_, w.dtm, x);
}

void coefficient_cell_homotopy::diff_x_as(unsigned worker, cmatrix& a, const cvector& x,
                                          const complex_number& t) {
  workspace& w = own(worker);
  const cvecvec& ctm = w.ctm;
  refresh_values(w, t.re);
  require(a.first_row() == x.first() && a.last_row() == x.last() && a.first_column() == x.first() &&
              a.last_column() == x.last(),
          "a Jacobian matrix of another size than the point");
  // The grouped form covers the full square system only, so x must have the range of the
  // equations.
  if (w.blocks.bound && x.first() == hq_.first() && x.last() == hq_.last()) {
    // The leaves of the coefficients at t.re (a NaN t forms them anew).
    if (!(w.jacobian_at == w.ctm_at)) {
      // Forming these depends on t but not on x, so it is done once for each new t and shared by
      // all points evaluated there.
      w.blocks.form_jacobian();
      w.jacobian_at = w.ctm_at;
    }
    w.blocks.jacobian.eval(a, x);
    return;
  }
  // Entry by entry, row i uses the coefficients of polynomial i together with the factors that
  // differentiation to unknown k brings in.
  for (integer i = x.first(); i <= x.last(); ++i) {
    require(ctm.contains(i) && ctm(i) != nullptr, "no coefficients for a row");
    for (integer k = x.first(); k <= x.last(); ++k) {
      const auto& f = mulfac_(i, k);
      require(f != nullptr, "no factors for an entry");
      a.unchecked(i, k) = standard_complex_laur_jacomats::eval(jacmat_(i, k), *f, *ctm(i), x);
    }
  }
}

namespace {

namespace ifc = increment_and_fix_continuation;
namespace pcs = polyhedral_cell_solving;

// The end points that did not reach t = 1 (see ifc::reached), lie at
// infinity or failed are released.
void remove_unfinished(solution_list& sols, const std::vector<ifc::path_class>& classes,
                       const complex_number& target, const continuation_parameters::parameters& p) {
  // The classes are matched to the solutions by position only, so a difference in length would
  // judge end points by the class of another path.
  require(classes.size() == static_cast<std::size_t>(sl::length_of(sols)),
          "a class for every end point");
  std::size_t k = 0;
  remove_if(sols, [&](const standard_complex_solutions::solution& s) {
    // The counter advances before the tests, since the || below may stop early and would then
    // leave it behind. It also relies on remove_if asking once per solution in list order,
    // counting the dropped ones too.
    const ifc::path_class c = classes[k++];
    return !ifc::reached(s.t, target, p) || ifc::at_infinity(s, false, p) ||
           c == ifc::path_class::failure;
  });
}

// On entry sols holds the start solutions and on return the end points that remove_unfinished lets
// pass. The homotopy exists just for this call.
void plain(file_type* file, continuation_parameters::parameters& pars, const laur_sys& p,
           const ivector& normal, solution_list& sols) {
  cell_homotopy h(p, normal);
  pcs::continue_cell(file, pars, h, sols, remove_unfinished);
}

// The counterpart of plain for given coefficient tables: p is not needed, as hq, the coefficients
// and the lifted supports already describe it.
void coefficient(file_type* file, continuation_parameters::parameters& pars, const mixture& mix,
                 const array_of_lists& lifsup, const eval_coeff_laur_sys& hq, const cvecvec& coeffv,
                 const exponent_vectors_array& expvec, const eval_coeff_jaco_mat& jacmat,
                 const mult_factors& mulfac, const ivector& normal, solution_list& sols) {
  coefficient_cell_homotopy h(mix, lifsup, hq, coeffv, expvec, jacmat, mulfac, normal);
  pcs::continue_cell(file, pars, h, sols, remove_unfinished);
}

}  // namespace

// Works on the current parameter set by reference, whereas the cells of the solvers below use the
// parameters of their context.
void mixed_continuation(const laur_sys& p, const ivector& normal, solution_list& sols) {
  plain(nullptr, continuation_parameters::current(), p, normal, sols);
}

void mixed_continuation(file_type& file, const laur_sys& p, const ivector& normal,
                        solution_list& sols) {
  plain(&file, continuation_parameters::current(), p, normal, sols);
}

void mixed_continuation(const mixture& mix, const array_of_lists& lifsup,
                        const eval_coeff_laur_sys& hq, const cvecvec& coeffv,
                        const exponent_vectors_array& expvec, const eval_coeff_jaco_mat& jacmat,
                        const mult_factors& mulfac, const ivector& normal, solution_list& sols) {
  coefficient(nullptr, continuation_parameters::current(), mix, lifsup, hq, coeffv, expvec, jacmat,
              mulfac, normal, sols);
}

void mixed_continuation(file_type& file, const mixture& mix, const array_of_lists& lifsup,
                        const eval_coeff_laur_sys& hq, const cvecvec& coeffv,
                        const exponent_vectors_array& expvec, const eval_coeff_jaco_mat& jacmat,
                        const mult_factors& mulfac, const ivector& normal, solution_list& sols) {
  coefficient(&file, continuation_parameters::current(), mix, lifsup, hq, coeffv, expvec, jacmat,
              mulfac, normal, sols);
}

// ---------------------------------------------------------------------------
// Solving a mixed subdivision cell by cell.

namespace {

// The coefficient form of the system to solve, as the caller made it.
struct coefficient_data {
  // Holds references only, so the caller's objects must outlive it. Below, a null pointer to this
  // struct selects the plain homotopy.
  const array_of_lists& lifsup;
  const eval_coeff_laur_sys& hq;
  const cvecvec& coeffv;
  const exponent_vectors_array& expvec;
  const eval_coeff_jaco_mat& jacmat;
  const mult_factors& mulfac;
};

// Declared ahead because the calls form a circle: solve_subdivision, solve_cell, the refine step,
// solve_refined and back to solve_subdivision.
void solve_subdivision(file_type* file, pcs::cell_context& ctx, const laur_sys& p,
                       const mixture& mix, const mixed_subdivision& mixsub,
                       const coefficient_data* cd, solution_list& sols);

// The solutions of the refined cell's subsystem q over its refinement.
void solve_refined(file_type* file, pcs::cell_context& ctx, const laur_sys& q, const mixture& mix,
                   const mixed_cell& mic, const eval_coeff_laur_sys* hq, const cvecvec* coeffv,
                   const exponent_vectors_array* expvec, const eval_coeff_jaco_mat* jacmat,
                   const mult_factors* mulfac, solution_list& sols) {
  // The five coefficient arguments come all together or not at all; hq alone is tested, and the
  // others are dereferenced on its word.
  require(mic.sub != nullptr, "a cell without refinement");
  array_of_lists sublif = sub_lifting(q, mix, mic);
  // Releases the new lifting on every way out, exceptions included. It has to last until the
  // subdivision is solved, since the coefficient data refers to it.
  const pcs::released_lifting<array_of_lists> release{sublif};
  // The subsystem q has lost its lifting, so its terms get the values induced by the refinement
  // before it can be solved as a lifted system of its own.
  const laur_sys lq = integer_lifting_utilities::perform_lifting(q.last(), mix, sublif, q);
  if (!hq) {
    solve_subdivision(file, ctx, lq, mix, *mic.sub, nullptr, sols);
  } else {
    // Only the coefficients are remade for the subsystem. The form, exponents, Jacobian matrix and
    // factors are reused, which works because absent terms keep their place with coefficient zero.
    const cvecvec sc = sub_polyhedral_homotopy(mix, mic, *expvec, *coeffv);
    const coefficient_data sd{sublif, *hq, sc, *expvec, *jacmat, *mulfac};
    solve_subdivision(file, ctx, lq, mix, *mic.sub, &sd, sols);
  }
}

// The steps of a cell for the shared solving: its subsystem q (reduced)
// and the shifted form sq of q.
struct cell_steps {
  // References to what solve_cell has at hand, so the steps are usable only during that call.
  file_type* file;
  pcs::cell_context& ctx;
  const laur_sys& p;
  const mixture& mix;
  const mixed_cell& mic;
  const coefficient_data* cd;
  const laur_sys& q;
  const laur_sys& sq;

  // A cell with a refinement is solved over it, not as a simplex system.
  bool simplex(solution_list& start) const {
    // Starts as failed, so that a cell with a refinement reports no simplex solution without
    // calling the solver.
    bool fail = true;
    if (!mic.sub) {
      bool zero_y = false;
      standard_simpomial_solvers::solve(sq, 1.0E-12, start, fail, zero_y);
    }
    return !fail;
  }
  bool refinable() const { return mic.sub != nullptr; }
  // The subsystem q is passed on rather than p: the refinement subdivides the points of this cell
  // only.
  void refine(solution_list& start) const {
    if (cd)
      solve_refined(file, ctx, q, mix, mic, &cd->hq, &cd->coeffv, &cd->expvec, &cd->jacmat,
                    &cd->mulfac, start);
    else
      solve_refined(file, ctx, q, mix, mic, nullptr, nullptr, nullptr, nullptr, nullptr, start);
  }
  // Takes sq because an ordinary polynomial system has no place for negative exponents. Shifting
  // by a monomial keeps the solutions with all coordinates nonzero.
  solution_list black_box() const {
    const standard_complex_poly_systems::poly_sys pq =
        standard_laur_poly_convertors::laurent_to_polynomial_system(sq);
    return file ? bkk_bound_computations::solve_by_static_lifting(*file, pq)
                : bkk_bound_computations::solve_by_static_lifting(pq);
  }
  // Continues with the whole lifted system p and not with q: the terms outside the cell are what
  // the homotopy brings in as t grows. The normal was checked by solve_cell.
  void continuation(solution_list& start) const {
    if (cd)
      coefficient(file, ctx.pars, mix, cd->lifsup, cd->hq, cd->coeffv, cd->expvec, cd->jacmat,
                  cd->mulfac, *mic.nor, start);
    else
      plain(file, ctx.pars, p, *mic.nor, start);
  }
};

void solve_cell(file_type* file, pcs::cell_context& ctx, const laur_sys& p, const mixture& mix,
                const mixed_cell& mic, const coefficient_data* cd, solution_list& sols,
                solution_list& sols_last) {
  require(mic.nor != nullptr, "a cell without normal");
  laur_sys q = select_subsystem(p, mix, mic);
  // Entry n+1, the lifting, is taken out of the exponents, which leaves a system in the n original
  // unknowns.
  transforming_laurent_systems::reduce(p.last() + 1, q);
  const laur_sys sq = transforming_laurent_systems::shifted(q);
  // The steps refer to q and sq, so both must be complete before this point and live until the
  // cell is solved.
  cell_steps steps{file, ctx, p, mix, mic, cd, q, sq};
  pcs::solve_cell(file, ctx, steps, sols, sols_last);
}

void solve_subdivision(file_type* file, pcs::cell_context& ctx, const laur_sys& p,
                       const mixture& mix, const mixed_subdivision& mixsub,
                       const coefficient_data* cd, solution_list& sols) {
  // The list is assigned at the end and not appended to, so solutions already in it would be lost.
  require(sl::is_null(sols), "the solutions of a subdivision go into an empty list");
  solution_list first, last;
  // If solving a cell throws, this guard releases the solutions collected so far.
  const pcs::released release{first};
  // The function for a cell must use the file and context it is handed, f and ci, and not the
  // outer ones, since the shared solver decides which ones a cell gets.
  pcs::solve_cells(
      file, ctx, mixsub,
      [&](const mixed_cell& mic, file_type* f, pcs::cell_context& ci, solution_list& cf,
          solution_list& cl) { solve_cell(f, ci, p, mix, mic, cd, cf, cl); },
      first, last);
  sols = first;
  // Ownership has passed to sols; emptying first leaves the guard nothing to release, where it
  // would otherwise free the caller's solutions.
  first = solution_list{};
}

}  // namespace

// Solves a single cell with the plain homotopy. No file is passed to the steps, though the context
// still needs an output and gets the current one.
void mixed_solve(const laur_sys& p, const mixture& mix, const mixed_cell& mic, solution_list& sols,
                 solution_list& sols_last) {
  pcs::cell_context ctx = pcs::on_calling_thread(text_files::current_output());
  solve_cell(nullptr, ctx, p, mix, mic, nullptr, sols, sols_last);
}

void mixed_solve(file_type& file, const laur_sys& p, const mixture& mix, const mixed_cell& mic,
                 solution_list& sols, solution_list& sols_last) {
  pcs::cell_context ctx = pcs::on_calling_thread(file);
  solve_cell(&file, ctx, p, mix, mic, nullptr, sols, sols_last);
}

// Takes the coefficient form next to p, because the subsystem of the cell is still selected from p
// while the continuation runs on the tables.
void mixed_solve(const laur_sys& p, const array_of_lists& lifsup, const eval_coeff_laur_sys& hq,
                 const cvecvec& coeffv, const exponent_vectors_array& expvec,
                 const eval_coeff_jaco_mat& jacmat, const mult_factors& mulfac, const mixture& mix,
                 const mixed_cell& mic, solution_list& sols, solution_list& sols_last) {
  const coefficient_data cd{lifsup, hq, coeffv, expvec, jacmat, mulfac};
  pcs::cell_context ctx = pcs::on_calling_thread(text_files::current_output());
  solve_cell(nullptr, ctx, p, mix, mic, &cd, sols, sols_last);
}

void mixed_solve(file_type& file, const laur_sys& p, const array_of_lists& lifsup,
                 const eval_coeff_laur_sys& hq, const cvecvec& coeffv,
                 const exponent_vectors_array& expvec, const eval_coeff_jaco_mat& jacmat,
                 const mult_factors& mulfac, const mixture& mix, const mixed_cell& mic,
                 solution_list& sols, solution_list& sols_last) {
  const coefficient_data cd{lifsup, hq, coeffv, expvec, jacmat, mulfac};
  pcs::cell_context ctx = pcs::on_calling_thread(file);
  solve_cell(&file, ctx, p, mix, mic, &cd, sols, sols_last);
}

// Covers all cells of the subdivision; sols must be empty on entry, as solve_subdivision requires.
void mixed_solve(const laur_sys& p, const mixture& mix, const mixed_subdivision& mixsub,
                 solution_list& sols) {
  pcs::cell_context ctx = pcs::on_calling_thread(text_files::current_output());
  solve_subdivision(nullptr, ctx, p, mix, mixsub, nullptr, sols);
}

void mixed_solve(file_type& file, const laur_sys& p, const mixture& mix,
                 const mixed_subdivision& mixsub, solution_list& sols) {
  pcs::cell_context ctx = pcs::on_calling_thread(file);
  solve_subdivision(&file, ctx, p, mix, mixsub, nullptr, sols);
}

void mixed_solve(const laur_sys& p, const array_of_lists& lifsup, const eval_coeff_laur_sys& hq,
                 const cvecvec& coeffv, const exponent_vectors_array& expvec,
                 const eval_coeff_jaco_mat& jacmat, const mult_factors& mulfac, const mixture& mix,
                 const mixed_subdivision& mixsub, solution_list& sols) {
  const coefficient_data cd{lifsup, hq, coeffv, expvec, jacmat, mulfac};
  pcs::cell_context ctx = pcs::on_calling_thread(text_files::current_output());
  solve_subdivision(nullptr, ctx, p, mix, mixsub, &cd, sols);
}

void mixed_solve(file_type& file, const laur_sys& p, const array_of_lists& lifsup,
                 const eval_coeff_laur_sys& hq, const cvecvec& coeffv,
                 const exponent_vectors_array& expvec, const eval_coeff_jaco_mat& jacmat,
                 const mult_factors& mulfac, const mixture& mix, const mixed_subdivision& mixsub,
                 solution_list& sols) {
  const coefficient_data cd{lifsup, hq, coeffv, expvec, jacmat, mulfac};
  pcs::cell_context ctx = pcs::on_calling_thread(file);
  solve_subdivision(&file, ctx, p, mix, mixsub, &cd, sols);
}

// Here q is the subsystem of the cell already without lifting, mic must have a refinement and sols
// must be empty.
void refined_mixed_solve(const laur_sys& q, const mixture& mix, const mixed_cell& mic,
                         solution_list& sols) {
  pcs::cell_context ctx = pcs::on_calling_thread(text_files::current_output());
  solve_refined(nullptr, ctx, q, mix, mic, nullptr, nullptr, nullptr, nullptr, nullptr, sols);
}

void refined_mixed_solve(file_type& file, const laur_sys& q, const mixture& mix,
                         const mixed_cell& mic, solution_list& sols) {
  pcs::cell_context ctx = pcs::on_calling_thread(file);
  solve_refined(&file, ctx, q, mix, mic, nullptr, nullptr, nullptr, nullptr, nullptr, sols);
}

// The coefficients and exponents are those of the full system; solve_refined sets to zero the
// coefficients that do not belong to the cell.
void refined_mixed_solve(const laur_sys& q, const mixture& mix, const mixed_cell& mic,
                         const eval_coeff_laur_sys& hq, const cvecvec& coeffv,
                         const exponent_vectors_array& expvec, const eval_coeff_jaco_mat& jacmat,
                         const mult_factors& mulfac, solution_list& sols) {
  pcs::cell_context ctx = pcs::on_calling_thread(text_files::current_output());
  solve_refined(nullptr, ctx, q, mix, mic, &hq, &coeffv, &expvec, &jacmat, &mulfac, sols);
}

void refined_mixed_solve(file_type& file, const laur_sys& q, const mixture& mix,
                         const mixed_cell& mic, const eval_coeff_laur_sys& hq,
                         const cvecvec& coeffv, const exponent_vectors_array& expvec,
                         const eval_coeff_jaco_mat& jacmat, const mult_factors& mulfac,
                         solution_list& sols) {
  pcs::cell_context ctx = pcs::on_calling_thread(file);
  solve_refined(&file, ctx, q, mix, mic, &hq, &coeffv, &expvec, &jacmat, &mulfac, sols);
}

// Forms supports with the lifting that the refinement induces, one list per polynomial. The caller
// owns the result and has to release it, as solve_refined does with its guard.
array_of_lists sub_lifting(const laur_sys& q, const mixture& mix, const mixed_cell& mic) {
  require(mic.pts != nullptr && mic.sub != nullptr, "a cell without points or refinement");
  const integer n = q.last();
  array_of_lists tmp(q.first(), q.last());
  try {
    // Polynomials that share a support stand next to each other, and k is the first of its group.
    // With mix = (2, 1) the first support fills tmp(1) and is copied to tmp(2), then k = 3 and the
    // second fills tmp(3).
    integer k = q.first();
    for (integer i = mic.pts->first(); i <= mic.pts->last(); ++i) {
      // Drops the cell's old lifting in entry n+1, so that the points can receive the new one.
      tmp(k) = transforming_integer_vector_lists::reduced((*mic.pts)(i), n + 1);
      // Each polynomial of the group gets its own copy, because deep_clear releases every list of
      // tmp separately.
      for (integer j = 1; j <= mix(i) - 1; ++j) lists_of_integer_vectors::copy(tmp(k), tmp(k + j));
      k = k + mix(i);
    }
    array_of_lists res = integer_lifting_utilities::induced_lifting(n, mix, tmp, *mic.sub);
    // The working lists are released here after success and in the handler after a failure, so tmp
    // never outlives the call.
    arrays_of_integer_vector_lists::deep_clear(tmp);
    return res;
  } catch (...) {
    arrays_of_integer_vector_lists::deep_clear(tmp);
    throw;
  }
}

// Keeps the coefficients of the terms whose exponents occur in l and sets the others to zero. With
// cv = (3, 5, 7) and only the first and third exponents in l the result is (3, 0, 7), so positions
// still agree with ev.
cvector sub_polyhedral_homotopy(const lists_of_integer_vectors::list& l, const ivecvec& ev,
                                const cvector& cv) {
  cvector res(cv.first(), cv.last());
  for (integer i = ev.first(); i <= ev.last(); ++i) {
    require(ev(i) != nullptr, "a term without exponents");
    bool found = false;
    // Only found matters; the lifting value that the search returns is not needed.
    integer_lifting_utilities::search_lifting(l, *ev(i), found);
    res(i) = found ? cv(i) : complex_number{0.0, 0.0};
  }
  return res;
}

cvecvec sub_polyhedral_homotopy(const mixture& mix, const mixed_cell& mic,
                                const exponent_vectors_array& expvec, const cvecvec& coeffv) {
  require(mic.pts != nullptr, "a cell without points");
  cvecvec res(coeffv.first(), coeffv.last());
  // Counts polynomials while i counts distinct supports: with mix = (2, 1), polynomials 1 and 2
  // use the points of support 1 and polynomial 3 those of support 2. The arrays are therefore
  // expected to be indexed from 1.
  integer k = 0;
  for (integer i = mix.first(); i <= mix.last(); ++i) {
    for (integer j = 1; j <= mix(i); ++j) {
      k = k + 1;
      require(expvec(k) != nullptr && coeffv(k) != nullptr, "a polynomial without terms");
      res(k) =
          std::make_shared<cvector>(sub_polyhedral_homotopy((*mic.pts)(i), *expvec(k), *coeffv(k)));
    }
  }
  return res;
}

}  // namespace quellix::integer_polyhedral_continuation
