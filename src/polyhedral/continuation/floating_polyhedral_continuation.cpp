/*
 * Turns each mixed cell into start solutions and tracks them from tau = 0 to tau = 1, collecting
 * the regular end points. A cell's terms are first selected from the system into a subsystem; that
 * is solved, and a homotopy built from the cell's normal carries the solutions on. A refined cell
 * re-enters the same path through its subcells, with a new lifting and restricted coefficients,
 * while h, e, j and m stay those of the whole system. Homotopies keep references to those forms,
 * and their coefficients sit in per-worker workspaces stamped with the tau of the last refresh.
 * Room for the workers must therefore be made before a loop starts evaluating.
 */
#include "polyhedral/continuation/floating_polyhedral_continuation.hpp"

#include <atomic>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>

#include "continuation/increment_and_fix_continuation.hpp"
#include "numbers/errors.hpp"
#include "numbers/parallel_jobs.hpp"
#include "polyhedral/binomials/standard_simpomial_solvers.hpp"
#include "polyhedral/continuation/bkk_bound_computations.hpp"
#include "polyhedral/continuation/polyhedral_cell_solving.hpp"
#include "polyhedral/continuation/polyhedral_coefficient_homotopies.hpp"
#include "polyhedral/continuation/transforming_laurent_systems.hpp"
#include "polyhedral/subdivisions/floating_integer_convertors.hpp"
#include "polyhedral/subdivisions/floating_lifting_utilities.hpp"
#include "polyhedral/subdivisions/supports_of_polynomial_systems.hpp"
#include "polynomials/standard_laur_poly_convertors.hpp"

namespace quellix::floating_polyhedral_continuation {

namespace pch = polyhedral_coefficient_homotopies;
namespace pcs = polyhedral_cell_solving;
namespace sols_ops = standard_complex_solutions::list_of_solutions;
namespace lfv = lists_of_floating_vectors;
using standard_complex_solutions::solution;

namespace {

// NaN compares unequal to everything, itself included, so a stamp holding it fails the equality
// test at any tau, 0.0 included, and forces a refresh. An ordinary number here could match a real
// tau and leave stale coefficients in use.
constexpr double no_tau = std::numeric_limits<double>::quiet_NaN();

// A new vector of zeros over the range of c(i), for every i of c.
coefficient_vectors zeros_like(const coefficient_vectors& c) {
  // The entries of r start without vectors; each gets one of its own below, so writing to the
  // result never touches c.
  coefficient_vectors r(c.first(), c.last());
  for (integer i = c.first(); i <= c.last(); ++i) {
    if (!c(i)) throw constraint_error("a polynomial without its coefficient vector");
    auto v = std::make_shared<cvector>(c(i)->first(), c(i)->last());
    for (complex_number& x : *v) x = complex_number{0.0, 0.0};
    r(i) = std::move(v);
  }
  return r;
}

// The homotopy lives on this function's stack for the whole tracking, and sols is both input and
// output: start solutions go in, the kept end points come out. With shared null the homotopy makes
// its own workspaces.
void continue_cell(file_type* file, continuation_parameters::parameters& pars, const mixture& mix,
                   const array_of_lists& lifted, const eval_coeff_laur_sys& h,
                   const coefficient_vectors& c, const exponent_vectors_array& e,
                   const eval_coeff_jaco_mat& j, const mult_factors& m, const fvector& normal,
                   solution_list& sols, cell_workspaces* shared = nullptr) {
  cell_homotopy hom(mix, lifted, h, c, e, j, m, normal, shared);
  pcs::continue_cell(file, pars, hom, sols, pcs::remove_unfinished);
}

// Declared ahead because the calls are recursive: solve_cell can refine a cell, which goes through
// solve_refined and solve_subdivision back to solve_cell for each subcell. The default for shared
// stands here only, since C++ forbids repeating it on the definition.
void solve_cell(file_type* file, pcs::cell_context& ctx, const laur_sys& p,
                const array_of_lists& lifted, const eval_coeff_laur_sys& h,
                const coefficient_vectors& c, const exponent_vectors_array& e,
                const eval_coeff_jaco_mat& j, const mult_factors& m, const mixture& mix,
                const mixed_cell& cell, solution_list& first, solution_list& last,
                cell_workspaces* shared = nullptr);

// Solves the cells of s and extends sols at its end. It passes no shared workspaces to the cells,
// so each homotopy made below it has its own.
void solve_subdivision(file_type* file, pcs::cell_context& ctx, const laur_sys& p,
                       const array_of_lists& lifted, const eval_coeff_laur_sys& h,
                       const coefficient_vectors& c, const exponent_vectors_array& e,
                       const eval_coeff_jaco_mat& j, const mult_factors& m, const mixture& mix,
                       const mixed_subdivision& s, solution_list& sols) {
  solution_list last = sols;
  // Finds the last node, because the cells append behind last. With an empty sols, last stays null
  // and the loop body never runs; a list of three nodes takes two steps.
  while (!sols_ops::is_null(last) && !sols_ops::is_null(sols_ops::tail_of(last)))
    last = sols_ops::tail_of(last);
  // The lambda uses the file, context and list ends it is handed, not the outer ones, because the
  // cells may run at once, each with its own. Everything else is captured by reference and only
  // read, and must stay alive until solve_cells returns.
  pcs::solve_cells(
      file, ctx, s,
      [&](const mixed_cell& cell, file_type* f, pcs::cell_context& ci, solution_list& first,
          solution_list& l) { solve_cell(f, ci, p, lifted, h, c, e, j, m, mix, cell, first, l); },
      sols, last);
}

// Solves the subsystem q over the subcells of its cell. Only the lifting and the coefficients are
// replaced: terms off the cell's points get coefficient 0 but keep their place, so the evaluators
// and exponents of the full system still fit.
void solve_refined(file_type* file, pcs::cell_context& ctx, const laur_sys& q, const mixture& mix,
                   const mixed_cell& cell, const eval_coeff_laur_sys& h,
                   const coefficient_vectors& c, const exponent_vectors_array& e,
                   const eval_coeff_jaco_mat& j, const mult_factors& m, solution_list& sols) {
  if (!cell.sub) throw constraint_error("a cell without refinement");
  array_of_lists lifted = sub_lifting(q, mix, cell);
  // Declared right after the lists are made, so that they are released when the scope ends, also
  // when a step below throws.
  const pcs::released_lifting<array_of_lists> release{lifted};
  // Must stay a named local: the homotopies of the subcells keep a reference to these coefficients
  // while they track.
  const coefficient_vectors restricted = sub_polyhedral_homotopy(mix, cell, e, c);
  solve_subdivision(file, ctx, q, lifted, h, restricted, e, j, m, mix, *cell.sub, sols);
}

// The start solutions of the cell subsystem q as a simplex system: false
// when it is none.
bool simplex_start(const laur_sys& q, solution_list& start) {
  bool fail = false;
  bool zero_y = false;
  // Only fail decides the result. A system that is simplex but leaves no start solutions still
  // gives true, a case that stage turns into a cell without jobs.
  standard_simpomial_solvers::solve(q, simplex_tolerance, start, fail, zero_y);
  return !fail;
}

// The steps of a cell for the shared solving, over the cell's subsystem q,
// in the context ctx.
struct cell_steps {
  // The members are references and plain pointers, q being a local of solve_cell, so an object of
  // this type must not outlive the call that builds it.
  file_type* file;
  pcs::cell_context& ctx;
  const laur_sys& q;
  const array_of_lists& lifted;
  const eval_coeff_laur_sys& h;
  const coefficient_vectors& c;
  const exponent_vectors_array& e;
  const eval_coeff_jaco_mat& j;
  const mult_factors& m;
  const mixture& mix;
  const mixed_cell& cell;
  cell_workspaces* shared;  // of the cells of one coefficient form, or null

  bool simplex(solution_list& start) const { return simplex_start(q, start); }
  // Both tests are needed: the pointer may be null, and a refinement that is present may still be
  // an empty list, which has no subcells to solve.
  bool refinable() const { return cell.sub && !floating_mixed_subdivisions::is_null(*cell.sub); }
  void refine(solution_list& start) const {
    // Passes q, not the full system, so subcells select their terms from this cell's subsystem.
    // The shared workspaces are not handed on.
    solve_refined(file, ctx, q, mix, cell, h, c, e, j, m, start);
  }
  // The solutions of q with all components nonzero by static lifting, after
  // every polynomial is divided by its first monomial.
  solution_list black_box() const {
    // Dividing a polynomial by a monomial changes no solution whose components are all nonzero,
    // and those are the ones wanted. For example x^-1 + x divided by x^-1 is 1 + x^2, with the
    // same roots.
    const laur_sys shifted = transforming_laurent_systems::shifted(q);
    const standard_complex_poly_systems::poly_sys pq =
        standard_laur_poly_convertors::laurent_to_polynomial_system(shifted);
    return file ? bkk_bound_computations::solve_by_static_lifting(*file, pq)
                : bkk_bound_computations::solve_by_static_lifting(pq);
  }
  void continuation(solution_list& start) const {
    // Tracks under ctx.pars rather than the global parameters, so that a cell solved beside others
    // follows the settings of its own context.
    continue_cell(file, ctx.pars, mix, lifted, h, c, e, j, m, *cell.nor, start, shared);
  }
};

void solve_cell(file_type* file, pcs::cell_context& ctx, const laur_sys& p,
                const array_of_lists& lifted, const eval_coeff_laur_sys& h,
                const coefficient_vectors& c, const exponent_vectors_array& e,
                const eval_coeff_jaco_mat& j, const mult_factors& m, const mixture& mix,
                const mixed_cell& cell, solution_list& first, solution_list& last,
                cell_workspaces* shared) {
  // Checked before any dereference: the points select the subsystem here, and the normal is read
  // later by the continuation step.
  if (!cell.pts || !cell.nor) throw constraint_error("a mixed cell without points or normal");
  const laur_sys q = supports_of_polynomial_systems::select_terms(p, mix, *cell.pts);
  cell_steps steps{file, ctx, q, lifted, h, c, e, j, m, mix, cell, shared};
  pcs::solve_cell(file, ctx, steps, first, last);
}

}  // namespace

// ---------------------------------------------------------------------------
// A cell staged for the paths of all cells at once.

std::unique_ptr<staged_cell> staged_cell::stage(
    const laur_sys& p, const array_of_lists& lifted, const eval_coeff_laur_sys& h,
    const coefficient_vectors& c, const exponent_vectors_array& e, const eval_coeff_jaco_mat& j,
    const mult_factors& m, const mixture& mix, const mixed_cell& cell, cell_workspaces* shared) {
  // Follows solve_cell up to the simplex solve, then stops before tracking, so that the paths of
  // many cells can run in one loop. There are three outcomes: null for no simplex system, a cell
  // with no jobs for no start solutions, and otherwise a cell ready to track.
  if (!cell.pts || !cell.nor) throw constraint_error("a mixed cell without points or normal");
  const laur_sys q = supports_of_polynomial_systems::select_terms(p, mix, *cell.pts);
  solution_list start;
  // Covers the exits between here and the handover to the track, including a throw while the
  // homotopy is being built.
  const pcs::released release{start};
  if (!simplex_start(q, start)) return nullptr;
  std::unique_ptr<staged_cell> r(new staged_cell);
  if (sols_ops::is_null(start)) return r;
  // The homotopy is built in place before the track that refers to it. It stays at that address
  // because the staged cell is held by pointer and cannot be copied.
  r->hom_.emplace(mix, lifted, h, c, e, j, m, *cell.nor, shared);
  // Finished on the calling thread under the library's parameters, whose
  // re-runs stay in force for the cells behind.
  r->track_.emplace(continuation_parameters::current(), *r->hom_,
                    std::exchange(start, solution_list{}), pcs::cell_target);
  return r;
}

// To be called before the workers track. Both the homotopy and the track need room for k workers;
// a cell without start solutions has neither and is left alone.
void staged_cell::prepare(unsigned k) {
  if (!track_) return;
  hom_->prepare_threads(k);
  track_->prepare_workers(k);
}

// Call it once the jobs are tracked. The track fills classes beside the solutions, and
// keep_regular uses both to drop the paths that are not regular, with the same remove_unfinished
// choice as continue_cell, so staged and unstaged cells filter alike.
solution_list staged_cell::finish() {
  if (!track_) return solution_list{};
  std::vector<increment_and_fix_continuation::path_class> classes;
  solution_list sols = track_->finish(classes);
  pcs::keep_regular(sols, classes, continuation_parameters::current(), pcs::remove_unfinished);
  return sols;
}

// ---------------------------------------------------------------------------
// The homotopy of a cell.

namespace {

// Homotopies may be made on several threads, so the count is atomic. Relaxed order is enough
// because only the uniqueness of each number matters, not the order of other memory accesses.
std::atomic<std::uint64_t> homotopies_made{0};

// Whether a and b hold vectors over the same ranges.
bool same_shape(const coefficient_vectors& a, const coefficient_vectors& b) {
  // The outer ranges are compared first, so that the loop can index b with the indices of a.
  if (!a.same_range(b)) return false;
  for (integer i = a.first(); i <= a.last(); ++i)
    if (!a(i) || !b(i) || !a(i)->same_range(*b(i))) return false;
  return true;
}

}  // namespace

cell_homotopy::cell_homotopy(const mixture& mix, const array_of_lists& lifted,
                             const eval_coeff_laur_sys& h, const coefficient_vectors& c,
                             const exponent_vectors_array& e, const eval_coeff_jaco_mat& j,
                             const mult_factors& m, const fvector& normal, cell_workspaces* shared)
    : h_(h),
      j_(j),
      m_(m),
      c_(c),
      powers_(pch::power_transform(e, lifted, mix, normal)),
      slopes_(zeros_like(c)),
      shared_(shared),
      number_(homotopies_made.fetch_add(1, std::memory_order_relaxed) + 1) {
  // One slot exists even with shared workspaces, because refresh and current use this homotopy's
  // own workspace 0. In that case it is filled on first use.
  work_.resize(1);
  if (shared_) {
    // The blocks in a workspace are built from h, j and m, so these must be the very same objects,
    // compared by address. The coefficients may differ between cells since each refresh writes
    // them anew; only their ranges must agree.
    if (&shared_->h_ != &h || &shared_->j_ != &j || &shared_->m_ != &m ||
        !same_shape(shared_->c_, c))
      throw constraint_error("shared workspaces of another coefficient form");
  } else {
    // Made eagerly, so that the first evaluation of worker 0 need not build it.
    work_[0].emplace(h_, c_, j_, m_);
  }
  for (auto& v : powers_)
    if (v)
      for (double& s : *v)
        if (s <= pch::smallest_power) s = 0.0;
  scaled_ = pch::scale(powers_);
  slope_powers_ = fvecvec(scaled_.first(), scaled_.last());
  for (integer i = c.first(); i <= c.last(); ++i) {
    const cvector& ci = *c(i);
    const fvector& si = *scaled_(i);
    // The loop below reads a power for every coefficient index, so the range of powers may be
    // wider than that of the coefficients but never narrower.
    if (si.first() > ci.first() || si.last() < ci.last())
      throw constraint_error("powers do not cover the coefficients");
    cvector& di = *slopes_(i);
    auto pi = std::make_shared<fvector>(ci.first(), ci.last());
    for (integer k = ci.first(); k <= ci.last(); ++k) {
      const double s = si(k);
      // The exact comparison is sound because powers at or below the threshold were set to exactly
      // 0.0 above. The slope coefficient keeps the zero it got from zeros_like, so the term adds
      // nothing to dH/dt.
      if (s == 0.0) {
        (*pi)(k) = 0.0;
      } else {
        // Differentiates c * tau^s once: a coefficient 3 with power 2 becomes coefficient 6 with
        // power 1, as 3 tau^2 has derivative 6 tau. A power of 1 gives slope power 0, which is a
        // constant.
        di(k) = ci(k) * standard_complex_numbers::create(s);
        (*pi)(k) = s - 1.0;
      }
    }
    slope_powers_(i) = std::move(pi);
  }
}

// The blocks are bound to the two coefficient vectors, so the members declared before them must be
// made first. All three stamps start as NaN, so the zeros put here are replaced before the first
// evaluation.
cell_workspace::cell_workspace(const eval_coeff_laur_sys& h, const coefficient_vectors& c,
                               const eval_coeff_jaco_mat& j, const mult_factors& m)
    : current(zeros_like(c)),
      current_slopes(zeros_like(c)),
      tau(no_tau),
      slope_tau(no_tau),
      jacobian_tau(no_tau),
      blocks(h, current, current_slopes, j, m) {}

// Creates k empty slots and no workspace; the forms are kept by reference until claimed builds
// from them.
cell_workspaces::cell_workspaces(const eval_coeff_laur_sys& h, const coefficient_vectors& c,
                                 const eval_coeff_jaco_mat& j, const mult_factors& m, unsigned k)
    : h_(h), c_(c), j_(j), m_(m), work_(k) {}

void cell_workspaces::prepare_threads(unsigned k) {
  // Tested before the loop check, so asking again inside a loop for room that is already there
  // does no harm.
  if (work_.size() >= k) return;
  // Within a loop the workers may be using their workspaces.
  if (parallel_jobs::inside()) throw constraint_error("shared workspaces too few for the loop");
  // Growing the vector may move the existing workspaces, which invalidates references to them;
  // hence the refusal inside a loop.
  work_.resize(k);
}

std::size_t cell_workspaces::made() const {
  std::size_t n = 0;
  for (const auto& w : work_) n += w ? 1 : 0;
  return n;
}

// Hands a worker its slot for the homotopy numbered cell. A workspace just built has owner 0, and
// numbers start at 1, so its first claim always counts as a change of owner.
cell_workspace& cell_workspaces::claimed(unsigned worker, std::uint64_t cell) {
  std::optional<cell_workspace>& w = work_[pch::workspace_slot(worker, work_.size())];
  if (!w) w.emplace(h_, c_, j_, m_);
  // Suppose cell 1 last evaluated at tau = 0.5 and cell 2 now asks for 0.5: the stamps alone would
  // match and cell 2 would get the coefficients of cell 1.
  if (w->owner != cell) {
    // Another cell's coefficients, perhaps at the same tau: all refreshed.
    w->tau = w->slope_tau = w->jacobian_tau = no_tau;
    // Set after the stamps are cleared; later claims by the same cell then keep its coefficients
    // and refresh only when tau changes.
    w->owner = cell;
  }
  return *w;
}

void cell_homotopy::prepare_threads(unsigned k) {
  // Grows whichever set the evaluations will use and never shrinks it. Call it before the workers
  // start, since growing may move workspaces already handed out.
  if (shared_)
    shared_->prepare_threads(k);
  else if (work_.size() < k)
    work_.resize(k);
}

// Builds the workspace on the worker's first call, so unused slots cost little. It is const
// because current needs it, which is why work_ is mutable.
cell_workspace& cell_homotopy::own(unsigned worker) const {
  std::optional<cell_workspace>& w = work_[pch::workspace_slot(worker, work_.size())];
  if (!w) w.emplace(h_, c_, j_, m_);
  return *w;
}

cell_workspace& cell_homotopy::of(unsigned worker) {
  return shared_ ? shared_->claimed(worker, number_) : own(worker);
}

// Before any refresh these are all zeros, as the workspace was built.
const coefficient_vectors& cell_homotopy::current() const { return own(0).current; }

namespace {

// v := the coefficients c * tau^s unless at is tau already.
void refresh_at(coefficient_vectors& v, double& at, const coefficient_vectors& c, const fvecvec& s,
                double tau) {
  // A NaN stamp never equals tau, so a new or reclaimed workspace always passes on to the
  // evaluation.
  if (tau == at) return;
  pch::eval(c, tau, s, v);
  // Stamped only after the evaluation: if that throws, the old stamp remains and does not claim
  // the new tau.
  at = tau;
}

}  // namespace

cell_workspace& cell_homotopy::refreshed(cell_workspace& w, double tau) {
  // Leaves the slope coefficients alone: they have their own stamp, so an evaluation of H or of
  // the Jacobian does not pay for them.
  refresh_at(w.current, w.tau, c_, scaled_, tau);
  return w;
}

// Goes through own, not of. Without shared workspaces this is the one worker 0 evaluates in, so a
// later evaluation at the same tau reuses the powers; with them it is a separate one.
void cell_homotopy::refresh(double tau) { refreshed(own(0), tau); }

// The counterpart of refreshed for dH/dt, using the coefficients c * s and powers s - 1 prepared
// by the constructor.
cell_workspace& cell_homotopy::refresh_derivative(unsigned worker, double tau) {
  cell_workspace& w = of(worker);
  refresh_at(w.current_slopes, w.slope_tau, slopes_, slope_powers_, tau);
  return w;
}

void cell_homotopy::eval_as(unsigned worker, cvector& y, const cvector& x,
                            const complex_number& t) {
  // Only the real part of t is used. The refresh comes first, because both branches read the
  // current coefficients of this workspace.
  cell_workspace& w = refreshed(of(worker), t.re);
  // The block evaluates the whole system at once, so it serves only when y has exactly the range
  // of h. Any other range, or data that gave no block, goes to the general evaluator.
  if (w.blocks.bound && y.first() == h_.first() && y.last() == h_.last())
    w.blocks.values.eval(y, x);
  else
    standard_complex_laur_sysfun::eval(y, h_, w.current, x);
}

void cell_homotopy::diff_t_as(unsigned worker, cvector& y, const cvector& x,
                              const complex_number& t) {
  // The same scheme as eval_as with the slope coefficients in place of the current ones; H itself
  // need not have been evaluated at this tau.
  cell_workspace& w = refresh_derivative(worker, t.re);
  if (w.blocks.bound && y.first() == h_.first() && y.last() == h_.last())
    w.blocks.slopes.eval(y, x);
  else
    standard_complex_laur_sysfun::eval(y, h_, w.current_slopes, x);
}

void cell_homotopy::diff_x_as(unsigned worker, cmatrix& a, const cvector& x,
                              const complex_number& t) {
  cell_workspace& w = refreshed(of(worker), t.re);
  // The blocks cover a square Jacobian over the range of h in rows and columns alike; a matrix of
  // another shape is filled entry by entry below.
  if (w.blocks.bound && a.first_row() == h_.first() && a.last_row() == h_.last() &&
      a.first_column() == h_.first() && a.last_column() == h_.last()) {
    // The leaf coefficients depend on tau but not on x, so several points at one tau share them.
    // The test is an equality negated so that a NaN stamp also leads to forming them.
    if (!(w.jacobian_tau == w.tau)) {
      w.blocks.form_jacobian();
      // Records the tau of the coefficients the Jacobian was formed from, separately from w.tau,
      // since eval_as can refresh those without forming the Jacobian.
      w.jacobian_tau = w.tau;
    }
    w.blocks.jacobian.eval(a, x);
    return;
  }
  const coefficient_vectors& current = w.current;
  for (integer i = a.first_row(); i <= a.last_row(); ++i) {
    // Row i of the Jacobian comes from polynomial i, so all its entries share one coefficient
    // vector; the factors for column k turn those into the coefficients of the derivative.
    const auto& ci = current(i);
    for (integer k = a.first_column(); k <= a.last_column(); ++k) {
      const auto& f = m_(i, k);
      if (!f) throw constraint_error("no factors for an entry of the Jacobian");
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
  // The parameters are passed by reference to the global set, so changes made during the tracking
  // stay in force after the call.
  continue_cell(nullptr, continuation_parameters::current(), mix, lifted, h, c, e, j, m, normal,
                sols);
}

void mixed_continuation(file_type& file, const mixture& mix, const array_of_lists& lifted,
                        const eval_coeff_laur_sys& h, const coefficient_vectors& c,
                        const exponent_vectors_array& e, const eval_coeff_jaco_mat& j,
                        const mult_factors& m, const fvector& normal, solution_list& sols) {
  continue_cell(&file, continuation_parameters::current(), mix, lifted, h, c, e, j, m, normal,
                sols);
}

// ---------------------------------------------------------------------------
// Cell by cell.

void mixed_solve(const laur_sys& p, const array_of_lists& lifted, const eval_coeff_laur_sys& h,
                 const coefficient_vectors& c, const exponent_vectors_array& e,
                 const eval_coeff_jaco_mat& j, const mult_factors& m, const mixture& mix,
                 const mixed_cell& cell, solution_list& first, solution_list& last,
                 cell_workspaces* shared) {
  // The null file below keeps this form silent; the current output serves only to build the
  // context.
  pcs::cell_context ctx = pcs::on_calling_thread(text_files::current_output());
  solve_cell(nullptr, ctx, p, lifted, h, c, e, j, m, mix, cell, first, last, shared);
}

void mixed_solve(file_type& file, const laur_sys& p, const array_of_lists& lifted,
                 const eval_coeff_laur_sys& h, const coefficient_vectors& c,
                 const exponent_vectors_array& e, const eval_coeff_jaco_mat& j,
                 const mult_factors& m, const mixture& mix, const mixed_cell& cell,
                 solution_list& first, solution_list& last) {
  pcs::cell_context ctx = pcs::on_calling_thread(file);
  solve_cell(&file, ctx, p, lifted, h, c, e, j, m, mix, cell, first, last);
}

void mixed_solve(polyhedral_cell_solving::cell_context& ctx, file_type* file, const laur_sys& p,
                 const array_of_lists& lifted, const eval_coeff_laur_sys& h,
                 const coefficient_vectors& c, const exponent_vectors_array& e,
                 const eval_coeff_jaco_mat& j, const mult_factors& m, const mixture& mix,
                 const mixed_cell& cell, solution_list& first, solution_list& last) {
  // Uses the caller's context as it is, instead of making one for the calling thread as the other
  // forms do.
  solve_cell(file, ctx, p, lifted, h, c, e, j, m, mix, cell, first, last);
}

void mixed_solve(const laur_sys& p, const array_of_lists& lifted, const eval_coeff_laur_sys& h,
                 const coefficient_vectors& c, const exponent_vectors_array& e,
                 const eval_coeff_jaco_mat& j, const mult_factors& m, const mixture& mix,
                 const mixed_subdivision& s, solution_list& sols) {
  pcs::cell_context ctx = pcs::on_calling_thread(text_files::current_output());
  // All cells of s are solved under this one starting context; solve_subdivision hands the result
  // back through sols.
  solve_subdivision(nullptr, ctx, p, lifted, h, c, e, j, m, mix, s, sols);
}

void mixed_solve(file_type& file, const laur_sys& p, const array_of_lists& lifted,
                 const eval_coeff_laur_sys& h, const coefficient_vectors& c,
                 const exponent_vectors_array& e, const eval_coeff_jaco_mat& j,
                 const mult_factors& m, const mixture& mix, const mixed_subdivision& s,
                 solution_list& sols) {
  pcs::cell_context ctx = pcs::on_calling_thread(file);
  solve_subdivision(&file, ctx, p, lifted, h, c, e, j, m, mix, s, sols);
}

void refined_mixed_solve(const laur_sys& q, const mixture& mix, const mixed_cell& cell,
                         const eval_coeff_laur_sys& h, const coefficient_vectors& c,
                         const exponent_vectors_array& e, const eval_coeff_jaco_mat& j,
                         const mult_factors& m, solution_list& sols) {
  // The cell needs its points as well as its refinement: a missing one raises constraint_error
  // before anything is tracked.
  pcs::cell_context ctx = pcs::on_calling_thread(text_files::current_output());
  solve_refined(nullptr, ctx, q, mix, cell, h, c, e, j, m, sols);
}

void refined_mixed_solve(file_type& file, const laur_sys& q, const mixture& mix,
                         const mixed_cell& cell, const eval_coeff_laur_sys& h,
                         const coefficient_vectors& c, const exponent_vectors_array& e,
                         const eval_coeff_jaco_mat& j, const mult_factors& m, solution_list& sols) {
  pcs::cell_context ctx = pcs::on_calling_thread(file);
  solve_refined(&file, ctx, q, mix, cell, h, c, e, j, m, sols);
}

// ---------------------------------------------------------------------------
// The lifting and the coefficients of a refined cell.

point_list remove_lifting(const point_list& l) {
  point_list first, last;
  for (const auto& v : items(l)) {
    const fvector& x = *v;
    // Drops the lifting value, which is the last entry: a point (2, 1, 0.75) over 1..3 becomes (2,
    // 1) over 1..2.
    fvector y(x.first(), x.last() - 1);
    for (integer i = y.first(); i <= y.last(); ++i) y(i) = x(i);
    lfv::append(first, last, y);
  }
  return first;
}

// Strips the old lifting from the cell's points and lifts them anew by the refinement. Of q only
// the index range is used, to lay out one point list per polynomial.
array_of_lists sub_lifting(const laur_sys& q, const mixture& mix, const mixed_cell& cell) {
  if (!cell.pts || !cell.sub) throw constraint_error("a cell without points or refinement");
  const array_of_lists& pts = *cell.pts;
  if (mix.first() < pts.first() || mix.last() > pts.last())
    throw constraint_error("the cell's points do not cover the type of mixture");
  array_of_lists points(q.first(), q.last());
  try {
    integer i = q.first();
    for (integer k = mix.first(); k <= mix.last(); ++k) {
      if (mix(k) < 1) continue;
      // Checked before points is written. With q over 1..3 and mixture (2, 2), the second support
      // starts at i = 3 and would need 3 + 2 - 1 = 4, so it raises.
      if (i + mix(k) - 1 > q.last())
        throw constraint_error("the type of mixture goes beyond the system");
      points(i) = remove_lifting(pts(k));
      // Polynomials sharing a support each get their own list. For mixture (2, 1) the entries 1
      // and 2 hold the first support and entry 3 the second.
      for (integer l = 1; l < mix(k); ++l) lfv::copy(points(i), points(i + l));
      i += mix(k);
    }
    array_of_lists result =
        floating_lifting_utilities::induced_lifting(q.last(), mix, points, *cell.sub);
    arrays_of_floating_vector_lists::deep_clear(points);
    return result;
  } catch (...) {
    // The point lists are only scratch, so they are freed here as on the normal path before the
    // error goes on to the caller.
    arrays_of_floating_vector_lists::deep_clear(points);
    throw;
  }
}

cvector sub_polyhedral_homotopy(const point_list& l, const standard_integer_vecvecs::vecvec& e,
                                const cvector& c) {
  // Keeps the full range of c, so the result still lines up with the exponents and evaluators,
  // which expect every term to be present.
  cvector r(c.first(), c.last());
  for (integer k = c.first(); k <= c.last(); ++k) {
    if (!e(k)) throw constraint_error("a term without its exponent vector");
    bool found = false;
    // Only the found flag matters; the lifting value the search returns is ignored. The integer
    // exponents are converted first because the list holds floating-point vectors.
    floating_lifting_utilities::search_lifting(l, floating_integer_convertors::convert(*e(k)),
                                               found);
    // For exponents (2,0), (1,1), (0,0) with only the first and last on the list, coefficients 5,
    // 7, 9 become 5, 0, 9.
    r(k) = found ? c(k) : complex_number{0.0, 0.0};
  }
  return r;
}

coefficient_vectors sub_polyhedral_homotopy(const mixture& mix, const mixed_cell& cell,
                                            const exponent_vectors_array& e,
                                            const coefficient_vectors& c) {
  if (!cell.pts) throw constraint_error("a cell without points");
  coefficient_vectors r(c.first(), c.last());
  // i runs over the polynomials while k runs over the distinct supports. With mixture (2, 1) and c
  // from 1, polynomials 1 and 2 are restricted by the first point list and polynomial 3 by the
  // second.
  integer i = c.first();
  for (integer k = mix.first(); k <= mix.last(); ++k) {
    for (integer l = 0; l < mix(k); ++l, ++i) {
      if (!c(i) || !e(i)) throw constraint_error("a polynomial without its coefficient form");
      r(i) = std::make_shared<cvector>(sub_polyhedral_homotopy((*cell.pts)(k), *e(i), *c(i)));
    }
  }
  return r;
}

}  // namespace quellix::floating_polyhedral_continuation
