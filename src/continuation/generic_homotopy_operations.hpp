#pragma once
// The operations of a module that holds a generic_homotopy::homotopy<C> as
// its state, each on held<C>(), and that homotopy as the three functions of
// a path tracker.
//
// standard_homotopy and multprec_homotopy take the operations over with
// one using-directive of module_operations; the precision is taken from
// the arguments.
#include <type_traits>
#include <utility>

#include "continuation/generic_homotopy.hpp"

namespace quellix::generic_homotopy {

// The homotopy of C that a module holds as its state, defined (specialised)
// in that module's source: standard_homotopy for the doubles,
// multprec_homotopy for the multiprecision numbers.
template <class C>
homotopy<C>& held();

template <class C>
using vector_of = generic_vectors::vector<C>;
template <class C>
using matrix_of = generic_matrices::matrix<C>;
template <class C>
using poly_of = generic_polynomials::poly<C>;
template <class C>
using poly_sys_of = generic_polynomial_systems::poly_sys<C>;
template <class C>
using number_of = std::type_identity_t<C>;

// The module's homotopy as the three functions of a path tracker.
template <class C>
struct functions {
  void eval(vector_of<C>& y, const vector_of<C>& x, const C& t) const { held<C>().eval(y, x, t); }
  void diff_t(vector_of<C>& y, const vector_of<C>& x, const C& t) const { held<C>().diff(y, x, t); }
  void diff_x(matrix_of<C>& a, const vector_of<C>& x, const C& t) const { held<C>().diff(a, x, t); }
  void prepare_threads(unsigned k) const { held<C>().prepare_threads(k); }
  using view_type = typename homotopy<C>::view_type;
  view_type view(unsigned w) const { return held<C>().view(w); }
};

// The operations of a module that holds a homotopy<C>, each on held<C>(),
// the precision taken from the arguments. The module declares itself those
// that take no number: initialise, exists, kind, homotopy_system, clear and
// linear_target_factor.
inline namespace module_operations {

// Artificial kind, linear factors: gamma_i = a, beta_i = 1.
template <class C>
void create(const poly_sys_of<C>& p, const poly_sys_of<C>& q, natural k, const number_of<C>& a) {
  held<C>().create(p, q, k, a);
}
// Artificial kind, linear factors: gamma = a, beta_i = 1.
template <class C>
void create(const poly_sys_of<C>& p, const poly_sys_of<C>& q, natural k, const vector_of<C>& a) {
  held<C>().create(p, q, k, a);
}
// Artificial kind: gamma = a, beta = b, linear or nonlinear factors.
template <class C>
void create(const poly_sys_of<C>& p, const poly_sys_of<C>& q, natural k, const vector_of<C>& a,
            const vector_of<C>& b, bool linear) {
  held<C>().create(p, q, k, a, b, linear);
}
// The linear forms with f the product form of the start system q, in
// double precision: the linear-product road.
template <class C>
void create(const poly_sys_of<C>& p, const poly_sys_of<C>& q, natural k, const number_of<C>& a,
            standard_linear_product_forms::product_form f) {
  held<C>().create(p, q, k, a, std::move(f));
}
template <class C>
void create(const poly_sys_of<C>& p, const poly_sys_of<C>& q, natural k, const vector_of<C>& a,
            const vector_of<C>& b, standard_linear_product_forms::product_form f) {
  held<C>().create(p, q, k, a, b, std::move(f));
}
// Natural kind: p holds n equations in n+1 unknowns, t is unknown i.
template <class C>
void create(const poly_sys_of<C>& p, integer i) {
  held<C>().create(p, i);
}

// The homotopy as a system in x for this t, and dH/dt as a system (natural
// kind: in all n+1 unknowns). t counts as 0 only when |t| = 0 exactly. The
// nonlinear artificial kind gives n zero polynomials.
template <class C>
[[nodiscard]] poly_sys_of<C> eval(const C& t) {
  return held<C>().eval(t);
}
template <class C>
[[nodiscard]] poly_sys_of<C> diff(const C& t) {
  return held<C>().diff(t);
}

// Point operations into the caller's storage (x, y indexed 1..n, a 1..n by
// 1..n):
// y := H(x, t).
template <class C>
void eval(vector_of<C>& y, const vector_of<C>& x, const number_of<C>& t) {
  held<C>().eval(y, x, t);
}
// y := dH/dt at (x, t); no special case at t = 0 or 1.
template <class C>
void diff(vector_of<C>& y, const vector_of<C>& x, const number_of<C>& t) {
  held<C>().diff(y, x, t);
}
// a := dH/dx at (x, t).
template <class C>
void diff(matrix_of<C>& a, const vector_of<C>& x, const number_of<C>& t) {
  held<C>().diff(a, x, t);
}
// y := column c (1..n+1) of the Jacobian in all n+1 unknowns at the full
// point; a := that Jacobian without column c.
template <class C>
void diff(vector_of<C>& y, const vector_of<C>& x, const number_of<C>& t, integer c) {
  held<C>().diff(y, x, t, c);
}
template <class C>
void diff(matrix_of<C>& a, const vector_of<C>& x, const number_of<C>& t, integer c) {
  held<C>().diff(a, x, t, c);
}

// The same as new values.
template <class C>
[[nodiscard]] vector_of<C> eval(const vector_of<C>& x, const number_of<C>& t) {
  vector_of<C> y(1, held<C>().dimension());
  eval(y, x, t);
  return y;
}
template <class C>
[[nodiscard]] vector_of<C> diff_t(const vector_of<C>& x, const number_of<C>& t) {
  vector_of<C> y(1, held<C>().dimension());
  diff(y, x, t);
  return y;
}
template <class C>
[[nodiscard]] matrix_of<C> diff_x(const vector_of<C>& x, const number_of<C>& t) {
  const integer n = held<C>().dimension();
  matrix_of<C> a(1, n, 1, n);
  diff(a, x, t);
  return a;
}
template <class C>
[[nodiscard]] vector_of<C> diff_column(const vector_of<C>& x, const number_of<C>& t, integer c) {
  vector_of<C> y(1, held<C>().dimension());
  diff(y, x, t, c);
  return y;
}
template <class C>
[[nodiscard]] matrix_of<C> diff_without_column(const vector_of<C>& x, const number_of<C>& t,
                                               integer c) {
  const integer n = held<C>().dimension();
  matrix_of<C> a(1, n, 1, n);
  diff(a, x, t, c);
  return a;
}

// The operations create builds the homotopy with, each a new value; every
// factor is a polynomial in n+1 unknowns, t the unknown n+1.

// Entry i = a_i p_i.
template <class C>
[[nodiscard]] poly_sys_of<C> mul(const vector_of<C>& a, const poly_sys_of<C>& p) {
  return homotopy<C>::mul(a, p);
}
// Entry (i, j) = v_i A(i, j).
template <class C>
[[nodiscard]] matrix_of<C> mul(const matrix_of<C>& a, const vector_of<C>& v) {
  return homotopy<C>::mul(a, v);
}
// a (1-t)^k.
template <class C>
[[nodiscard]] poly_of<C> linear_start_factor(natural n, natural k, const C& a) {
  return homotopy<C>::linear_start_factor(n, k, a);
}
// ((1-t)(1+a t))^k and (t(1-b+b t))^k; k = 0 gives the same as k = 1.
template <class C>
[[nodiscard]] poly_of<C> nonlinear_start_factor(natural n, natural k, const C& a) {
  return homotopy<C>::nonlinear_start_factor(n, k, a);
}
template <class C>
[[nodiscard]] poly_of<C> nonlinear_target_factor(natural n, natural k, const C& b) {
  return homotopy<C>::nonlinear_target_factor(n, k, b);
}
// p read in one more unknown, which does not occur in it.
template <class C>
[[nodiscard]] poly_of<C> plus_one_unknown(const poly_of<C>& p) {
  return homotopy<C>::plus_one_unknown(p);
}
// The n homotopy polynomials in n+1 unknowns.
template <class C>
[[nodiscard]] poly_sys_of<C> linear_homotopy(const poly_sys_of<C>& p, const poly_sys_of<C>& q,
                                             natural k, const number_of<C>& a) {
  return homotopy<C>::linear_homotopy(p, q, k, a);
}
template <class C>
[[nodiscard]] poly_sys_of<C> linear_homotopy(const poly_sys_of<C>& p, const poly_sys_of<C>& q,
                                             natural k, const vector_of<C>& a) {
  return homotopy<C>::linear_homotopy(p, q, k, a);
}
template <class C>
[[nodiscard]] poly_sys_of<C> linear_homotopy(const poly_sys_of<C>& p, const poly_sys_of<C>& q,
                                             natural k, const vector_of<C>& a,
                                             const vector_of<C>& b) {
  return homotopy<C>::linear_homotopy(p, q, k, a, b);
}
template <class C>
[[nodiscard]] poly_sys_of<C> nonlinear_homotopy(const poly_sys_of<C>& p, const poly_sys_of<C>& q,
                                                natural k, const vector_of<C>& a,
                                                const vector_of<C>& b) {
  return homotopy<C>::nonlinear_homotopy(p, q, k, a, b);
}

}  // namespace module_operations

}  // namespace quellix::generic_homotopy
