#pragma once
// Polyhedral continuation from a floating-point lifting: the solutions with
// all components nonzero of a Laurent system in coefficient form, mixed
// cell by mixed cell.
//
// The coefficient form of a system of n polynomials in n unknowns is its
// coefficient-parametric evaluator h, its coefficient vectors c and
// exponent vectors e (one per polynomial, in one term order), and the
// coefficient-parametric Jacobian j with its multiplication factors m (rows
// 1..n; columns 1..n are read, a column n+1 may be there and is never
// read). A mixed cell of the lifted supports turns coefficient c(i, k) into
// c(i, k) * tau^s(i, k), tau the real part of t, s(i, k) the power that
// the cell's inner normal gives the lifted point of the term: at tau = 0
// only the cell's own terms (power 0) are left, the cell's start system,
// and at tau = 1 the system itself is reached.
//
// The powers: per distinct support of the type of mixture, the inner
// product of every term's lifted point with the normal (1.0E+5 for a term
// that is not in the lifted support), less the smallest of the
// polynomial's powers; the other polynomials of the support take copies.
// Powers of at most 1.0E-8 (the cell's terms, off 0 by rounding) become
// 0.0 exactly, and then all are divided by the smallest power above
// 1.0E-8, unless there is none or it is 1.0. So every power is 0 or at
// least 1, and the homotopy, its Jacobian and its derivative in t are
// defined at tau = 0: a term of power 0 keeps its coefficient at every tau,
// and dH/dt takes c * s * tau^(s - 1) with tau^0 = 1 at every tau (0 for a
// term of power 0).
//
// The tracking is the list continuation towards t = 1 with the current
// continuation parameters. End points at t other than 1, at infinity (a
// coordinate of magnitude above tol_endg_at_infinity) or of failed paths
// are freed, and so are those of multiplicity other than 1: what remains
// are the regular end points, in the order of their paths.
//
// Per cell, the cell's subsystem (the terms on the cell's points) is solved
// as a simplex system; if it is none, through the cell's refinement (the
// subsystem over the subcells, under the lifting the refinement induces),
// else by the static-lifting black box on the subsystem divided by the
// first monomial of every polynomial. Nothing is caught here.
//
// The current coefficients are the homotopy's workspace: an evaluation
// refreshes them (one power per term) unless tau is that of the last
// refresh, and allocates nothing. prepare_threads(k) gives each of k
// workers of a loop a workspace of its own, so that the list
// continuation tracks the paths of a cell at once; refresh and current
// are those of the calling worker. Worker 0's workspace is made with the
// homotopy, so its evaluations allocate nothing; that of another worker
// by its first evaluation: a cell whose few paths run on a few of many
// workers (the paths of all cells in one loop of jobs) makes only theirs. Each workspace copies the
// forms of h and j into evaluation blocks bound to its own current coefficients and to the factors
// (polyhedral_coefficient_homotopies::coefficient_blocks), which give the bits of the forms
// evaluated one by one; where the data do not let a block be built, the evaluations go form by form
// and raise as they would.
//
// The blocks depend on the coefficient form alone, so the cells of one
// solve may share them: a homotopy attached to cell_workspaces evaluates
// as worker w in the shared workspace of worker w, which it refreshes
// whole when another cell used it last, with the bits of a workspace of
// its own.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "continuation/list_continuation.hpp"
#include "continuation/path_homotopy.hpp"
#include "numbers/standard_complex_numbers.hpp"
#include "numbers/text_files.hpp"
#include "polyhedral/continuation/integer_polyhedral_continuation.hpp"
#include "polyhedral/continuation/polyhedral_coefficient_homotopies.hpp"
#include "polyhedral/subdivisions/floating_mixed_subdivisions.hpp"
#include "polynomials/exponent_vectors.hpp"
#include "polynomials/standard_complex_laur_jacomats.hpp"
#include "polynomials/standard_complex_laur_sysfun.hpp"
#include "polynomials/standard_complex_laur_systems.hpp"
#include "solutions/standard_complex_solutions.hpp"
#include "vectors/arrays_of_floating_vector_lists.hpp"
#include "vectors/lists_of_floating_vectors.hpp"
#include "vectors/standard_complex_matrices.hpp"
#include "vectors/standard_complex_vectors.hpp"
#include "vectors/standard_complex_vecvecs.hpp"
#include "vectors/standard_floating_vectors.hpp"
#include "vectors/standard_floating_vecvecs.hpp"
#include "vectors/standard_integer_vectors.hpp"
#include "vectors/standard_integer_vecvecs.hpp"

namespace quellix::polyhedral_cell_solving {
struct cell_context;
}

namespace quellix::floating_polyhedral_continuation {

using standard_complex_numbers::complex_number;
using text_files::file_type;
using mixture = standard_integer_vectors::vector;
using array_of_lists = arrays_of_floating_vector_lists::array_of_lists;
using point_list = lists_of_floating_vectors::list;
using eval_coeff_laur_sys = standard_complex_laur_sysfun::eval_coeff_laur_sys;
using coefficient_vectors = standard_complex_vecvecs::vecvec;
using exponent_vectors::exponent_vectors_array;
using eval_coeff_jaco_mat = standard_complex_laur_jacomats::eval_coeff_jaco_mat;
using mult_factors = standard_complex_laur_jacomats::mult_factors;
using fvector = standard_floating_vectors::vector;
using fvecvec = standard_floating_vecvecs::vecvec;
using cvector = standard_complex_vectors::vector;
using cmatrix = standard_complex_matrices::matrix;
using floating_mixed_subdivisions::mixed_cell;
using floating_mixed_subdivisions::mixed_subdivision;
using standard_complex_laur_systems::laur_sys;
using standard_complex_solutions::solution_list;

// The tolerance of the simplex solve of a cell's subsystem.
inline constexpr double simplex_tolerance = 1.0E-12;

// The current coefficients of a cell homotopy and those of its dH/dt, at
// the tau of their last refresh, and H, dH/dt and dH/dx over them in
// blocks, for one worker. The blocks read this workspace's own vectors
// (held by shared pointers, so they stay where they are when the
// workspace moves): a copy would share them with another worker, so there
// is none. owner is the number of the cell homotopy that refreshed them
// last (0: none yet). Aligned to a cache line, so that the workspaces of
// two workers side by side share none.
struct alignas(64) cell_workspace {
  cell_workspace(const eval_coeff_laur_sys& h, const coefficient_vectors& c,
                 const eval_coeff_jaco_mat& j, const mult_factors& m);
  cell_workspace(const cell_workspace&) = delete;
  cell_workspace& operator=(const cell_workspace&) = delete;
  cell_workspace(cell_workspace&&) = default;
  cell_workspace& operator=(cell_workspace&&) = default;

  coefficient_vectors current;
  coefficient_vectors current_slopes;
  double tau, slope_tau;
  double jacobian_tau;  // of the leaf coefficients of blocks.jacobian
  polyhedral_coefficient_homotopies::coefficient_blocks blocks;
  std::uint64_t owner = 0;
};

// One workspace per worker for the homotopies of the cells over one
// coefficient form (h, the shape of c, j, m, which must outlive it), held
// across the cells of a solve by its caller, who also outlives the
// homotopies attached to it. The workspace of worker w is made by its
// first use, on that worker. Worker w touches only its own workspace, one
// path at a time, so there is no lock.
class cell_workspaces {
 public:
  // For k workers 0..k-1.
  cell_workspaces(const eval_coeff_laur_sys& h, const coefficient_vectors& c,
                  const eval_coeff_jaco_mat& j, const mult_factors& m, unsigned k);
  cell_workspaces(const cell_workspaces&) = delete;
  cell_workspaces& operator=(const cell_workspaces&) = delete;

  // Room for k workers; within a loop of jobs, where the workers may be
  // using theirs, k above workers() raises constraint_error.
  void prepare_threads(unsigned k);
  std::size_t workers() const { return work_.size(); }
  // How many workspaces were made.
  std::size_t made() const;

 private:
  friend class cell_homotopy;
  // Worker w's workspace (checked, made on first use), its coefficients
  // forgotten unless the cell numbered cell refreshed them last.
  cell_workspace& claimed(unsigned w, std::uint64_t cell);

  const eval_coeff_laur_sys& h_;
  const coefficient_vectors& c_;
  const eval_coeff_jaco_mat& j_;
  const mult_factors& m_;
  std::vector<std::optional<cell_workspace>> work_;  // of worker 0, 1, ...
};

// The coefficient homotopy of one mixed cell, bound to the coefficient form
// it is made from (which must outlive it): H(x, t), dH/dt and dH/dx as the
// trackers ask them (path_homotopy::homotopy), over the polynomials of h
// and the unknowns of x. Made with shared workspaces (over the same h, j
// and m, and c of the same shape, else constraint_error), it evaluates
// in those (see above); its refresh and current stay its own.
class cell_homotopy : public path_homotopy::worker_evaluations<cell_homotopy> {
 public:
  cell_homotopy(const mixture& mix, const array_of_lists& lifted, const eval_coeff_laur_sys& h,
                const coefficient_vectors& c, const exponent_vectors_array& e,
                const eval_coeff_jaco_mat& j, const mult_factors& m, const fvector& normal,
                cell_workspaces* shared = nullptr);
  // The blocks read the workspaces' own coefficient vectors.
  cell_homotopy(const cell_homotopy&) = delete;
  cell_homotopy& operator=(const cell_homotopy&) = delete;

  // eval, diff_t and diff_x (as worker 0) and view(w) from the base; as
  // worker w (its workspace):
  void eval_as(unsigned w, cvector& y, const cvector& x, const complex_number& t);
  void diff_t_as(unsigned w, cvector& y, const cvector& x, const complex_number& t);
  void diff_x_as(unsigned w, cmatrix& a, const cvector& x, const complex_number& t);

  // The powers of every term as transformed (before the small ones are set
  // to 0), and as used: set and scaled.
  const fvecvec& powers() const { return powers_; }
  const fvecvec& scaled_powers() const { return scaled_; }
  // The current coefficients c * tau^s after refresh(tau), of worker 0.
  void refresh(double tau);
  const coefficient_vectors& current() const;
  // A workspace for each of k workers 0..k-1 (the shared ones: see
  // cell_workspaces::prepare_threads).
  void prepare_threads(unsigned k);
  std::size_t workers() const { return shared_ ? shared_->workers() : work_.size(); }

 private:
  cell_workspace& own(unsigned w) const;  // worker w's own, checked, made on first use
  cell_workspace& of(unsigned w);         // worker w's to evaluate in, own or shared
  cell_workspace& refresh_derivative(unsigned w, double tau);
  cell_workspace& refreshed(cell_workspace& w, double tau);

  const eval_coeff_laur_sys& h_;
  const eval_coeff_jaco_mat& j_;
  const mult_factors& m_;
  const coefficient_vectors& c_;
  fvecvec powers_, scaled_;
  // dH/dt: the coefficients c * s with the powers s - 1 (0 and 0.0 for a
  // term of power 0).
  coefficient_vectors slopes_;
  fvecvec slope_powers_;
  mutable std::vector<std::optional<cell_workspace>> work_;  // of worker 0, 1, ...
  cell_workspaces* shared_;
  // This homotopy's number among all made, from 1: a later one never has
  // it, whatever address it gets.
  std::uint64_t number_;
};

// One cell staged for polyhedral_cell_solving::solve_paths_at_once: the
// start solutions of its subsystem as a simplex system, its homotopy and
// the first pass of its silent list continuation, which finish ends with
// the cell's regular end points, as the silent mixed_solve of the cell
// gives them. The forms and the cell must outlive it, and so must the
// workspaces shared, if given, that its homotopy evaluates in.
class staged_cell {
 public:
  // Null when the cell's subsystem is no simplex system: mixed_solve
  // solves that cell whole (through its refinement or the black box).
  static std::unique_ptr<staged_cell> stage(const laur_sys& p, const array_of_lists& lifted,
                                            const eval_coeff_laur_sys& h,
                                            const coefficient_vectors& c,
                                            const exponent_vectors_array& e,
                                            const eval_coeff_jaco_mat& j, const mult_factors& m,
                                            const mixture& mix, const mixed_cell& cell,
                                            cell_workspaces* shared = nullptr);
  staged_cell(const staged_cell&) = delete;
  staged_cell& operator=(const staged_cell&) = delete;

  std::size_t jobs() const { return track_ ? track_->jobs() : 0; }
  void prepare(unsigned k);
  void track(std::size_t j, unsigned w) { track_->track(j, w); }
  solution_list finish();

 private:
  staged_cell() = default;
  std::optional<cell_homotopy> hom_;
  std::optional<list_continuation::staged_track<cell_homotopy>> track_;  // on hom_
};

// The continuation of the start solutions sols of the cell of inner normal
// (1..n+1): sols := the regular end points at t = 1 (see above). The
// reporting form writes the path reports of the list continuation to file.
void mixed_continuation(const mixture& mix, const array_of_lists& lifted,
                        const eval_coeff_laur_sys& h, const coefficient_vectors& c,
                        const exponent_vectors_array& e, const eval_coeff_jaco_mat& j,
                        const mult_factors& m, const fvector& normal, solution_list& sols);
void mixed_continuation(file_type& file, const mixture& mix, const array_of_lists& lifted,
                        const eval_coeff_laur_sys& h, const coefficient_vectors& c,
                        const exponent_vectors_array& e, const eval_coeff_jaco_mat& j,
                        const mult_factors& m, const fvector& normal, solution_list& sols);

// m /= 1.
inline bool to_be_removed(integer m) { return m != 1; }
// The filter of the integer continuation: frees the solutions of
// multiplicity other than 1, the others keep their order; refine is
// extract_regular and reads neither its file nor its system.
using integer_polyhedral_continuation::extract_regular;
using integer_polyhedral_continuation::refine;

// The solutions of the cell c of p (its coefficient form beside it) are
// appended to (first, last), last the list's last node. With shared
// workspaces (over h, j, m and c's shape, held by the caller across the
// cells of a solve), the cell's homotopy evaluates in those, so that the
// blocks are built once for all the cells, with the same bits; a refined
// cell's subcells take their own.
void mixed_solve(const laur_sys& p, const array_of_lists& lifted, const eval_coeff_laur_sys& h,
                 const coefficient_vectors& c, const exponent_vectors_array& e,
                 const eval_coeff_jaco_mat& j, const mult_factors& m, const mixture& mix,
                 const mixed_cell& cell, solution_list& first, solution_list& last,
                 cell_workspaces* shared = nullptr);
// The same, writing "It is a simplex system." or "No simplex system.", the
// fall-back taken ("Using the refinement of the cell." or "Calling the
// black box solver." and its report), the line "<k> solutions found." and
// the path reports.
void mixed_solve(file_type& file, const laur_sys& p, const array_of_lists& lifted,
                 const eval_coeff_laur_sys& h, const coefficient_vectors& c,
                 const exponent_vectors_array& e, const eval_coeff_jaco_mat& j,
                 const mult_factors& m, const mixture& mix, const mixed_cell& cell,
                 solution_list& first, solution_list& last);
// The same in the context ctx of a cell of a caller's loop of cells
// (polyhedral_cell_solving::solve_at_once), reporting on file unless it is
// null: the paths tracked under ctx.pars, and, beside other cells, the
// cell deferred (ctx.deferred, nothing appended) where it would call the
// black box.
void mixed_solve(polyhedral_cell_solving::cell_context& ctx, file_type* file, const laur_sys& p,
                 const array_of_lists& lifted, const eval_coeff_laur_sys& h,
                 const coefficient_vectors& c, const exponent_vectors_array& e,
                 const eval_coeff_jaco_mat& j, const mult_factors& m, const mixture& mix,
                 const mixed_cell& cell, solution_list& first, solution_list& last);
// Every cell of s in list order; sols is extended at its end. The reporting
// form writes before cell k an empty line, "*** PROCESSING SUBSYSTEM k ***"
// and an empty line. The cells are solved at once on the threads
// (polyhedral_cell_solving::solve_at_once), with the solutions, reports and
// parameters of one cell after another.
void mixed_solve(const laur_sys& p, const array_of_lists& lifted, const eval_coeff_laur_sys& h,
                 const coefficient_vectors& c, const exponent_vectors_array& e,
                 const eval_coeff_jaco_mat& j, const mult_factors& m, const mixture& mix,
                 const mixed_subdivision& s, solution_list& sols);
void mixed_solve(file_type& file, const laur_sys& p, const array_of_lists& lifted,
                 const eval_coeff_laur_sys& h, const coefficient_vectors& c,
                 const exponent_vectors_array& e, const eval_coeff_jaco_mat& j,
                 const mult_factors& m, const mixture& mix, const mixed_subdivision& s,
                 solution_list& sols);

// The cell subsystem q solved over the refinement of the cell: its points
// lifted as the refinement induces, the coefficients restricted to them.
void refined_mixed_solve(const laur_sys& q, const mixture& mix, const mixed_cell& cell,
                         const eval_coeff_laur_sys& h, const coefficient_vectors& c,
                         const exponent_vectors_array& e, const eval_coeff_jaco_mat& j,
                         const mult_factors& m, solution_list& sols);
void refined_mixed_solve(file_type& file, const laur_sys& q, const mixture& mix,
                         const mixed_cell& cell, const eval_coeff_laur_sys& h,
                         const coefficient_vectors& c, const exponent_vectors_array& e,
                         const eval_coeff_jaco_mat& j, const mult_factors& m, solution_list& sols);

// Per distinct support, the cell's points lifted as its refinement induces.
array_of_lists sub_lifting(const laur_sys& q, const mixture& mix, const mixed_cell& cell);
// The coefficients of the terms whose exponents are on the list of lifted
// points, 0 elsewhere; per polynomial, by the cell's point list of its
// support.
cvector sub_polyhedral_homotopy(const point_list& l, const standard_integer_vecvecs::vecvec& e,
                                const cvector& c);
coefficient_vectors sub_polyhedral_homotopy(const mixture& mix, const mixed_cell& cell,
                                            const exponent_vectors_array& e,
                                            const coefficient_vectors& c);
// New copies of the points without their last entry, in order.
point_list remove_lifting(const point_list& l);

}  // namespace quellix::floating_polyhedral_continuation
