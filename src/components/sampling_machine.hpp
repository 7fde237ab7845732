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
// continuation parameters of the process.
//
// Tracking: the moving-slices homotopy turns the slice rows of the system
// f in use into those of the target g (the same system with new slices),
// for gamma constants g_1 .. g_n:
//   H_i = gamma_i f_i(x)                                   i <= n - k
//   H_i = ((gamma_i (gamma_i f_i(x))) (1 - t)) + t g_i(x)  i >  n - k
// in exactly that order of operations. A target is given by its k slice
// rows only (rows n - k + 1 .. n: the forms of the new hyperplane
// polynomials and of their Jacobian rows over the columns 1..n); the kept
// rows are the machine's own forms, evaluated in place at every call.
#include "continuation/path_homotopy.hpp"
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
// The moving-slices homotopy for the tracker, over the system in use, the
// k target rows ep and jf and the constants gamma (1..n). dH/dt is 0 on the
// kept rows and g_i(x) - gamma_i (gamma_i f_i(x)) on the slice rows. The
// point operations write into the caller's storage (x, y indexed 1..n, a
// 1..n by 1..n, else constraint_error) and allocate nothing. Each call reads
// the machine's forms in use, which must still have the n equations the
// homotopy was made for (else constraint_error); ep and jf are the
// caller's and must outlive the homotopy.
class moving_slices_homotopy {
 public:
  moving_slices_homotopy(const standard_eval_poly_sys& ep, const standard_eval_jaco_mat& jf,
                         integer k, const vector& gamma);

  void eval(vector& y, const vector& x, const complex_number& t) const;
  void diff_t(vector& y, const vector& x, const complex_number& t) const;
  void diff_x(matrix& a, const vector& x, const complex_number& t) const;

  integer dimension() const { return n_; }
  integer slices() const { return k_; }
  // Nothing to make per worker: the point operations only read the
  // homotopy and the machine and write into the caller's storage, so the
  // list continuation tracks the paths on the workers of parallel_jobs.
  void prepare_threads(unsigned) const {}

 private:
  // The machine's forms, of the homotopy's n equations.
  standard_forms machine_forms() const {
    const standard_forms f = forms_in_use();
    require(f.n == n_, "moving-slices homotopy: the machine's system has changed");
    return f;
  }
  void require_point(const vector& y, const vector& x) const {
    require(y.first() == 1 && y.last() == n_ && x.first() == 1 && x.last() == n_,
            "moving-slices homotopy: vectors not indexed 1..n");
  }

  const standard_eval_poly_sys& g_;
  const standard_eval_jaco_mat& jg_;
  integer n_;
  integer k_;
  vector gamma_;
};
static_assert(path_homotopy::homotopy<const moving_slices_homotopy>);

// Raises constraint_error unless ep and jf are the k rows n - k + 1 .. n
// of a target over the system in use (jf over the columns 1..n), with
// 0 <= k <= n.
void check_target(const standard_eval_poly_sys& ep, const standard_eval_jaco_mat& jf, integer k);

// ---------------------------------------------------------------------------
// Continuation from the current slices (t := 0 in every point) to the
// target rows (t = 1) with affine correctors: sols is replaced by the end
// points of its paths, in order. The forms without gamma draw constants of
// modulus 1, new at every call. Checked before anything is drawn or
// tracked, with constraint_error: a loaded machine, the target rows, a
// gamma indexed 1..n and points of n coordinates.
void silent_homotopy_continuation(const standard_eval_poly_sys& ep,
                                  const standard_eval_jaco_mat& jf, integer k, const vector& gamma,
                                  solution_list& sols);
void silent_homotopy_continuation(const standard_eval_poly_sys& ep,
                                  const standard_eval_jaco_mat& jf, integer k, solution_list& sols);
// The same with the report of the list continuation on file.
void reporting_homotopy_continuation(text_files::file_type& file, const standard_eval_poly_sys& ep,
                                     const standard_eval_jaco_mat& jf, integer k,
                                     const vector& gamma, solution_list& sols);
void reporting_homotopy_continuation(text_files::file_type& file, const standard_eval_poly_sys& ep,
                                     const standard_eval_jaco_mat& jf, integer k,
                                     solution_list& sols);

// ---------------------------------------------------------------------------
// Continuation with a stop test: the list is tracked as one array, path by
// path, and the tracking ends after the first path whose end point equals
// x within tol (standard_complex_norms_equals::equal, strict); the paths
// behind it keep their start points with t = 0 and zero diagnostics. In
// blocks (block size above 1) nothing stops. gamma is drawn at every call;
// x must be indexed 1..n.
void silent_homotopy_continuation_with_stop(const standard_eval_poly_sys& ep,
                                            const standard_eval_jaco_mat& jf, integer k,
                                            const vector& x, double tol, solution_list& sols);
void reporting_homotopy_continuation_with_stop(text_files::file_type& file,
                                               const standard_eval_poly_sys& ep,
                                               const standard_eval_jaco_mat& jf, integer k,
                                               const vector& x, double tol, solution_list& sols);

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

// ---------------------------------------------------------------------------
// Multiprecision refinement of samples: the point at the machine's size
// mpsize, corrected by Newton's method in multiprecision (mpepsxa, mpepsfa,
// mpmaxit) on the machine's multiprecision system whose last k equations
// are the slices mphyp (1..k, each indexed 0..n). The forms with a file
// write the Newton steps when report holds and, in any case, the line
// "  err : ..  rco : ..  res : ..  #it : " with the count. Checked before
// anything is built, with constraint_error: the machine's multiprecision
// part, the slices and a point of n coordinates.

// s and hyp converted to mpsize (mps and mphyp new), then mps corrected.
void refine(const standard_complex_solutions::solution& s,
            const standard_complex_vecvecs::vecvec& hyp, multprec_complex_solutions::solution& mps,
            multprec_complex_vecvecs::vecvec& mphyp);
void refine(text_files::file_type& file, bool report, const standard_complex_solutions::solution& s,
            const standard_complex_vecvecs::vecvec& hyp, multprec_complex_solutions::solution& mps,
            multprec_complex_vecvecs::vecvec& mphyp);
// mps and mphyp brought to mpsize in place, then mps corrected.
void refine(multprec_complex_solutions::solution& mps, multprec_complex_vecvecs::vecvec& mphyp);
void refine(text_files::file_type& file, bool report, multprec_complex_solutions::solution& mps,
            multprec_complex_vecvecs::vecvec& mphyp);
// On the given slices, which keep their numbers and sizes.
void refine_on_slices(const standard_complex_solutions::solution& s,
                      const multprec_complex_vecvecs::vecvec& mphyp,
                      multprec_complex_solutions::solution& mps);
void refine_on_slices(text_files::file_type& file, bool report,
                      const standard_complex_solutions::solution& s,
                      const multprec_complex_vecvecs::vecvec& mphyp,
                      multprec_complex_solutions::solution& mps);
void refine_on_slices(multprec_complex_solutions::solution& mps,
                      const multprec_complex_vecvecs::vecvec& mphyp);
void refine_on_slices(text_files::file_type& file, bool report,
                      multprec_complex_solutions::solution& mps,
                      const multprec_complex_vecvecs::vecvec& mphyp);

// ---------------------------------------------------------------------------
// The point operations, inline for the trackers.

inline void moving_slices_homotopy::eval(vector& y, const vector& x,
                                         const complex_number& t) const {
  require_point(y, x);
  const standard_eval_poly_sys& f = machine_forms().eval;
  const complex_number omt = complex_number{1.0, 0.0} - t;
  for (integer i = 1; i <= n_; ++i) {
    complex_number& yi = y.unchecked(i);
    generic_polynomial_functions::eval(yi, f.unchecked(i), x);
    yi = gamma_.unchecked(i) * yi;
  }
  for (integer i = n_ - k_ + 1; i <= n_; ++i) {
    complex_number w;
    generic_polynomial_functions::eval(w, g_.unchecked(i), x);
    const complex_number a = t * w;
    const complex_number b = gamma_.unchecked(i) * y.unchecked(i);
    const complex_number c = b * omt;
    y.unchecked(i) = c + a;
  }
}

inline void moving_slices_homotopy::diff_t(vector& y, const vector& x,
                                           const complex_number&) const {
  require_point(y, x);
  const standard_eval_poly_sys& f = machine_forms().eval;
  for (integer i = 1; i <= n_ - k_; ++i) y.unchecked(i) = complex_number{0.0, 0.0};
  for (integer i = n_ - k_ + 1; i <= n_; ++i) {
    complex_number v, w;
    generic_polynomial_functions::eval(v, f.unchecked(i), x);
    generic_polynomial_functions::eval(w, g_.unchecked(i), x);
    const complex_number b = gamma_.unchecked(i) * (gamma_.unchecked(i) * v);
    y.unchecked(i) = w - b;
  }
}

inline void moving_slices_homotopy::diff_x(matrix& a, const vector& x,
                                           const complex_number& t) const {
  require(a.first_row() == 1 && a.last_row() == n_ && a.first_column() == 1 &&
              a.last_column() == n_ && x.first() == 1 && x.last() == n_,
          "moving-slices homotopy: Jacobian or point not indexed 1..n");
  const complex_number omt = complex_number{1.0, 0.0} - t;
  generic_jacobian_matrices::eval(a, machine_forms().jacobian, x);
  for (integer i = 1; i <= n_; ++i) {
    const complex_number gi = gamma_.unchecked(i);
    for (integer j = 1; j <= n_; ++j) a.unchecked(i, j) = gi * a.unchecked(i, j);
  }
  for (integer i = n_ - k_ + 1; i <= n_; ++i) {
    const complex_number gi = gamma_.unchecked(i);
    for (integer j = 1; j <= n_; ++j) {
      complex_number w;
      generic_polynomial_functions::eval(w, jg_.unchecked(i, j), x);
      const complex_number p = t * w;
      const complex_number b = gi * a.unchecked(i, j);
      const complex_number c = b * omt;
      a.unchecked(i, j) = c + p;
    }
  }
}

}  // namespace quellix::sampling_machine
