#pragma once
// The moving-slices homotopy of the sampling machine and the continuation
// entries that track points on it from the machine's current slices to
// new ones.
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
#include "components/sampling_machine.hpp"
#include "continuation/path_homotopy.hpp"
#include "numbers/errors.hpp"
#include "numbers/standard_complex_numbers.hpp"
#include "numbers/text_files.hpp"
#include "vectors/standard_complex_matrices.hpp"
#include "vectors/standard_complex_vectors.hpp"

namespace quellix::sampling_machine {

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
      generic_polynomial_functions::eval(w, jg_.unchecked(i, j).get(), x);
      const complex_number p = t * w;
      const complex_number b = gi * a.unchecked(i, j);
      const complex_number c = b * omt;
      a.unchecked(i, j) = c + p;
    }
  }
}

}  // namespace quellix::sampling_machine
