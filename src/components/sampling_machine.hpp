#pragma once
// The sampling machine: one witness set held as module-level state, whose
// witness points are moved to new slices by path tracking.
//
// The machine is loaded with the embedded system of a witness set, a
// square system of n equations in n unknowns (indexed 1..n) whose last k
// equations are the current slices c(0) + c(1) x(1) + ... + c(n) x(n) = 0.
// It keeps its own copy of the system with the nested Horner forms of the
// equations and of the Jacobian matrix (columns 1..n), in double precision
// and, after the multiprecision initialize, in multiprecision too, where
// equation i <= n - k is the original equation i in n unknowns plus the
// slack terms of ep(i) at size words, and the slice equations are those of
// ep at size words. A restricted system may be loaded beside the main one;
// while it is, the homotopy reads the restricted forms.
//
// The machine holds copies: the caller's systems stay whole and may be
// cleared while the machine is loaded; initialize on a loaded machine first
// releases what it held; clear releases everything the main machine built,
// the multiprecision part included, and keeps the tolerances and the
// restricted state. embedded_system and original_system hand out copies.
// Operations that read a system the machine does not hold raise
// constraint_error, and so do systems that are not square or indexed 1..n.
//
// The tolerances of the two Newton refiners are set by the tuning
// operations and written as settings blocks; the sampler's tuning sets the
// continuation parameters of the process. The refinement of samples in
// multiprecision is in sampling_machine_refinement, which this header
// gathers.
#include "components/sampling_machine_refinement.hpp"
#include "numbers/errors.hpp"
#include "numbers/multprec_floating_numbers.hpp"
#include "numbers/standard_complex_numbers.hpp"
#include "numbers/text_files.hpp"
#include "polynomials/multprec_complex_jaco_matrices.hpp"
#include "polynomials/multprec_complex_poly_sysfun.hpp"
#include "polynomials/multprec_complex_poly_systems.hpp"
#include "polynomials/standard_complex_jaco_matrices.hpp"
#include "polynomials/standard_complex_poly_sysfun.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "solutions/multprec_complex_solutions.hpp"
#include "solutions/standard_complex_solutions.hpp"
#include "vectors/multprec_complex_vecvecs.hpp"
#include "vectors/standard_complex_matrices.hpp"
#include "vectors/standard_complex_vectors.hpp"
#include "vectors/standard_complex_vecvecs.hpp"

namespace quellix::sampling_machine {

using multprec_floating_numbers::floating_number;
using standard_complex_matrices::matrix;
using standard_complex_numbers::complex_number;
using standard_complex_solutions::solution_list;
using standard_complex_vectors::vector;
namespace scps = standard_complex_poly_systems;
namespace mcps = multprec_complex_poly_systems;
using standard_eval_poly_sys = standard_complex_poly_sysfun::eval_poly_sys;
using standard_eval_jaco_mat = standard_complex_jaco_matrices::eval_jaco_mat;
using multprec_eval_poly_sys = multprec_complex_poly_sysfun::eval_poly_sys;
using multprec_eval_jaco_mat = multprec_complex_jaco_matrices::eval_jaco_mat;

// Module initialisation: nothing loaded, not restricted, every tolerance
// zero.
void initialise();

// ---------------------------------------------------------------------------
// Loading and releasing.

// Loads the standard machine from the embedded system p (1..n in n
// unknowns); not restricted.
void initialize(const scps::poly_sys& p);
// Loads the standard machine from ep and the multiprecision machine from
// the original system mp (1..n - k, in n - k unknowns) and ep, at size
// words; mpsize := size, the multiprecision tolerances keep their values.
void initialize(const scps::poly_sys& ep, const mcps::poly_sys& mp, natural k, natural size);
// The same into the restricted machine, which is then in use; the
// multiprecision form sets mpsize and leaves the original system.
void initialize_restricted(const scps::poly_sys& p);
void initialize_restricted(const scps::poly_sys& ep, const mcps::poly_sys& mp, natural k,
                           natural size);

// Copies of the main embedded system (also while restricted) and of the
// original multiprecision system.
[[nodiscard]] scps::poly_sys embedded_system();
[[nodiscard]] mcps::poly_sys original_system();

// Releases the main machine; the restricted one and the tolerances stay.
void clear();
// Releases the restricted machine; restricted := false.
void clear_restricted();

// Whether the main machine holds a system, whether it holds its
// multiprecision part, and whether the restricted machine is in use.
bool loaded();
bool multprec_loaded();
bool restricted();

// The system in use (restricted or main) seen through its forms; n is its
// number of equations and unknowns. Valid until the machine changes.
struct standard_forms {
  const standard_eval_poly_sys& eval;
  const standard_eval_jaco_mat& jacobian;
  integer n;
};
struct multprec_forms {
  const multprec_eval_poly_sys& eval;
  const multprec_eval_jaco_mat& jacobian;
  integer n;
};
standard_forms forms_in_use();
multprec_forms multprec_forms_in_use();

// ---------------------------------------------------------------------------
// Targets for new slices hyp (1..k with k <= n, each indexed 0..n), as the
// k rows n - k + 1 .. n of the target; k = 0 builds nothing (empty rows
// n + 1 .. n).

// The hyperplane polynomials of hyp over rows n - k + 1 .. n of the system
// in use.
[[nodiscard]] scps::poly_sys embed(const standard_complex_vecvecs::vecvec& hyp);
// The evaluation forms of the rows of h, and of their Jacobian rows over
// the columns 1..n of the system in use.
[[nodiscard]] standard_eval_poly_sys standard_evaluator(const scps::poly_sys& h);
[[nodiscard]] standard_eval_jaco_mat standard_jacobi_evaluator(const scps::poly_sys& h);
[[nodiscard]] multprec_eval_poly_sys multprec_evaluator(const mcps::poly_sys& h);
[[nodiscard]] multprec_eval_jaco_mat multprec_jacobi_evaluator(const mcps::poly_sys& h);

// ---------------------------------------------------------------------------
// Tuning of the sampler and of the refiners.

// The tolerances of the refiners: error, residual, threshold on rco and
// iterations, in double precision and in multiprecision at mpsize words
// (8 (mpsize + 1) decimal places).
struct refiner_settings {
  double epsxa = 0.0;
  double epsfa = 0.0;
  double tolsing = 0.0;
  natural maxit = 0;
  floating_number mpepsxa;
  floating_number mpepsfa;
  floating_number mptolsing;
  natural mpsize = 0;
  natural mpmaxit = 0;
};
const refiner_settings& settings();

// continuation_parameters::tune(level), the form with a file then writes
// the table of the continuation parameters.
void default_tune_sampler(natural level);
void default_tune_sampler(text_files::file_type& file, natural level);
// The menu of continuation parameters; the form with a file then writes
// the final parameters.
void interactive_tune_sampler();
void interactive_tune_sampler(text_files::file_type& file);

// Standard defaults 1.0E-14, 1.0E-14, 1.0E-8 and 4 iterations; for a size
// s, tolerances 10^(-8 s) and 1.0E-8 on rco and 4 iterations. The forms
// with a file write the settings block after.
void default_tune_refiner();
void default_tune_refiner(text_files::file_type& file);
void default_tune_refiner(natural size);
void default_tune_refiner(text_files::file_type& file, natural size);
// The menus on the current input and output, from the defaults; the forms
// with a file write the final settings block on it.
void interactive_tune_refiner();
void interactive_tune_refiner(text_files::file_type& file);
void interactive_tune_refiner(natural size);
void interactive_tune_refiner(text_files::file_type& file, natural size);

// The settings blocks.
void write_standard_refiner_settings(text_files::file_type& file);
void write_multprec_refiner_settings(text_files::file_type& file);

// ---------------------------------------------------------------------------
// Sampling onto new slices hyp (1..k, k <= n, each indexed 0..n): the
// points, which lie on the machine's current slices, are tracked to hyp
// and corrected by Newton's method on the target (epsxa, epsfa, maxit).
// Only the k slice rows of the target are built, and released on every
// exit. Checked before anything is drawn or tracked, with
// constraint_error: a loaded machine, the slices, gamma and x.

// The slices hyp become the machine's current ones: the last k equations
// of the main system and their forms (also while restricted).
void change_slices(const standard_complex_vecvecs::vecvec& hyp);

// The acceptance test: rco >= tolsing and (err < epsxa / rco or
// res < epsfa / rco); false when a value is not a number. The form with a
// file writes the line "  err : ..  rco : ..  res : .." with "  success"
// or "  failure".
bool satisfies(const standard_complex_solutions::solution& s);
bool satisfies(text_files::file_type& file, const standard_complex_solutions::solution& s);

// One point, tracked with new gamma constants and corrected until the
// sample is accepted, at most max_reruns + 1 times; newsol is the last
// run. The form with a file writes the acceptance line of every run, and
// the reports of the tracking and the correction when report holds.
void sample(const standard_complex_solutions::solution& startsol,
            const standard_complex_vecvecs::vecvec& hyp,
            standard_complex_solutions::solution& newsol);
void sample(text_files::file_type& file, bool report,
            const standard_complex_solutions::solution& startsol,
            const standard_complex_vecvecs::vecvec& hyp,
            standard_complex_solutions::solution& newsol);

// A list, tracked once (gamma drawn or given) and corrected: a new list of
// new records; sols is left as it was.
[[nodiscard]] solution_list sample(const solution_list& sols,
                                   const standard_complex_vecvecs::vecvec& hyp);
[[nodiscard]] solution_list sample(const solution_list& sols,
                                   const standard_complex_vecvecs::vecvec& hyp,
                                   const vector& gamma);
[[nodiscard]] solution_list sample(text_files::file_type& file, const solution_list& sols,
                                   const standard_complex_vecvecs::vecvec& hyp);
[[nodiscard]] solution_list sample(text_files::file_type& file, const solution_list& sols,
                                   const standard_complex_vecvecs::vecvec& hyp,
                                   const vector& gamma);
// Tracked with the stop test at x within tol, then every point corrected.
[[nodiscard]] solution_list sample_with_stop(const solution_list& sols, const vector& x, double tol,
                                             const standard_complex_vecvecs::vecvec& hyp);
[[nodiscard]] solution_list sample_with_stop(text_files::file_type& file, const solution_list& sols,
                                             const vector& x, double tol,
                                             const standard_complex_vecvecs::vecvec& hyp);

}  // namespace quellix::sampling_machine
