#pragma once
// What a path tracker sees of a homotopy H(x, t) between polynomial
// systems. Three functions at a point x (n complex unknowns) and a complex
// t, each writing into the caller's storage passed first,
//   h.eval(y, x, t)    y := H(x, t)            (vector, n entries)
//   h.diff_t(y, x, t)  y := dH/dt at (x, t)    (vector, n entries)
//   h.diff_x(a, x, t)  a := dH/dx at (x, t)    (matrix, n by n)
// homotopy_over<H, C> asks them over the complex numbers C of a precision,
// homotopy<H> over the doubles. The trackers are templates over any type
// that offers them, so the calls inline and nothing is allocated per step
// by the tracker itself.
//
// A homotopy that keeps storage per worker of a loop (prepare_threads(k))
// offers view(w): the same three functions writing only into worker w's
// storage. view_of(h, w) is what a tracker hands the path it runs on
// worker w: h.view(w), or h itself when h has no views (it writes nothing
// of its own, or is tracked by one worker only).
#include <concepts>

#include "numbers/errors.hpp"
#include "numbers/standard_complex_numbers.hpp"
#include "vectors/generic_matrices.hpp"
#include "vectors/generic_vectors.hpp"
#include "vectors/standard_complex_matrices.hpp"
#include "vectors/standard_complex_vectors.hpp"

namespace quellix::path_homotopy {

template <class H, class C>
concept homotopy_over = requires(H& h, generic_vectors::vector<C>& y,
                                 generic_matrices::matrix<C>& a,
                                 const generic_vectors::vector<C>& x, const C& t) {
  h.eval(y, x, t);
  h.diff_t(y, x, t);
  h.diff_x(a, x, t);
};

template <class H>
concept homotopy = homotopy_over<H, standard_complex_numbers::complex_number>;

// Worker w's view of a homotopy whose evaluations take the worker first:
// h.eval_as(w, y, x, t), h.diff_t_as(w, y, x, t), h.diff_x_as(w, a, x, t).
template <class H>
class worker_view {
 public:
  worker_view(H& h, unsigned w) : h_(&h), w_(w) {}
  template <class Y, class X, class T>
  void eval(Y& y, const X& x, const T& t) const {
    h_->eval_as(w_, y, x, t);
  }
  template <class Y, class X, class T>
  void diff_t(Y& y, const X& x, const T& t) const {
    h_->diff_t_as(w_, y, x, t);
  }
  template <class A, class X, class T>
  void diff_x(A& a, const X& x, const T& t) const {
    h_->diff_x_as(w_, a, x, t);
  }

 private:
  H* h_;
  unsigned w_;
};

// The base of a double-precision homotopy H that keeps storage for
// h.workers() workers and evaluates as worker w by the three functions
// above: the three functions of a tracker as worker 0 asks them, and
// view(w) for w below h.workers() (else constraint_error).
template <class H>
class worker_evaluations {
 public:
  using cvector = standard_complex_vectors::vector;
  using cmatrix = standard_complex_matrices::matrix;
  using complex_number = standard_complex_numbers::complex_number;
  void eval(cvector& y, const cvector& x, const complex_number& t) { self().eval_as(0, y, x, t); }
  void diff_t(cvector& y, const cvector& x, const complex_number& t) {
    self().diff_t_as(0, y, x, t);
  }
  void diff_x(cmatrix& a, const cvector& x, const complex_number& t) {
    self().diff_x_as(0, a, x, t);
  }
  worker_view<H> view(unsigned w) {
    if (w >= self().workers()) throw constraint_error("a homotopy without a view for this worker");
    return {self(), w};
  }

 private:
  H& self() { return static_cast<H&>(*this); }
};

template <class H>
decltype(auto) view_of(H& h, unsigned w) {
  if constexpr (requires { h.view(w); })
    return h.view(w);
  else
    return (h);
}

}  // namespace quellix::path_homotopy
