#pragma once
// Jacobian matrices of polynomial systems in three forms: the matrix of
// partial derivatives (jaco_mat), the matrix of their nested Horner forms
// (eval_jaco_mat), and the coefficient-parametric matrix
// (eval_coeff_jaco_mat) with its multiplication factors (mult_factors),
// evaluated with coefficient vectors given at each call.
//
// Rows run over the system's range, columns over the unknowns 1..n, where n
// is the number of unknowns of the first equation that has unknowns (so a
// zero first equation does not leave the matrix without columns); every
// equation gets the columns 1..n. Loops run over rows, then columns, in
// increasing order.
//
// Beside the value-returning forms, eval(a, j, x) evaluates the Horner
// matrix into a caller's matrix a (which must have j's ranges) and, in double
// precision, allocates nothing. Links are shared pointers: clear and
// shallow_clear drop this holder's share.
#include <memory>
#include <type_traits>

#include "polynomials/generic_poly_system_functions.hpp"
#include "polynomials/generic_polynomial_functions.hpp"
#include "polynomials/generic_polynomial_systems.hpp"
#include "vectors/generic_matrices.hpp"
#include "vectors/ranged_arrays.hpp"

namespace quellix::generic_jacobian_matrices {

template <class T>
using poly = generic_polynomials::poly<T>;
template <class T>
using poly_sys = generic_polynomial_systems::poly_sys<T>;
template <class T>
using eval_poly = generic_polynomial_functions::eval_poly<T>;
template <class T>
using eval_coeff_poly = generic_polynomial_functions::eval_coeff_poly<T>;
template <class T>
using vector = generic_vectors::vector<T>;
template <class T>
using link_to_vector = generic_vectors::link_to_vector<T>;
template <class T>
using matrix = generic_matrices::matrix<T>;

#define QUELLIX_JACOBIAN_MATRIX(name, entry)            \
  template <class T>                                    \
  class name : public generic_matrices::matrix<entry> { \
   public:                                              \
    using number = T;                                   \
    using generic_matrices::matrix<entry>::matrix;      \
  };                                                    \
  template <class T>                                    \
  using link_to_##name = std::shared_ptr<name<T>>;

QUELLIX_JACOBIAN_MATRIX(jaco_mat, poly<T>)
QUELLIX_JACOBIAN_MATRIX(eval_jaco_mat, eval_poly<T>)
QUELLIX_JACOBIAN_MATRIX(eval_coeff_jaco_mat, eval_coeff_poly<T>)
QUELLIX_JACOBIAN_MATRIX(mult_factors, link_to_vector<T>)
#undef QUELLIX_JACOBIAN_MATRIX

template <class T>
class array_of_jaco_mat : public ranged_arrays::ranged_array<link_to_jaco_mat<T>> {
 public:
  using ranged_arrays::ranged_array<link_to_jaco_mat<T>>::ranged_array;
};
template <class T>
class array_of_eval_jaco_mat : public ranged_arrays::ranged_array<link_to_eval_jaco_mat<T>> {
 public:
  using ranged_arrays::ranged_array<link_to_eval_jaco_mat<T>>::ranged_array;
};

namespace detail {

// The number of columns: the unknowns of the first equation that has any.
template <class T>
integer number_of_columns(const poly_sys<T>& p) {
  for (const poly<T>& pi : p) {
    const integer n = generic_polynomials::number_of_unknowns(pi);
    if (n > 0) return n;
  }
  return 0;
}

template <class M>
concept jacobian_kind = requires {
  typename M::number;
}
&&(std::is_same_v<M, jaco_mat<typename M::number>> ||
   std::is_same_v<M, eval_jaco_mat<typename M::number>> ||
   std::is_same_v<M, eval_coeff_jaco_mat<typename M::number>> ||
   std::is_same_v<M, mult_factors<typename M::number>>);

template <class A, class B>
bool same_ranges(const A& a, const B& b) {
  return a.first_row() == b.first_row() && a.last_row() == b.last_row() &&
         a.first_column() == b.first_column() && a.last_column() == b.last_column();
}

// A new matrix of T with j's ranges, entry (i, k) = f(j(i, k)).
template <class T, class M, class F>
matrix<T> values(const M& j, F f) {
  matrix<T> a(j.first_row(), j.last_row(), j.first_column(), j.last_column());
  for (integer i = j.first_row(); i <= j.last_row(); ++i)
    for (integer k = j.first_column(); k <= j.last_column(); ++k)
      a.unchecked(i, k) = f(j.unchecked(i, k), i, k);
  return a;
}

// Every entry released by its own module's clear; the ranges stay.
template <class M, class F>
void clear_entries(M& m, F release) {
  auto* e = m.data();
  for (std::int64_t k = 0; k < m.size(); ++k) release(e[k]);
}
}  // namespace detail

inline namespace operations {

// Entry (i, j) the partial derivative of p(i) with respect to unknown j.
template <class T>
jaco_mat<T> create(const poly_sys<T>& p) {
  const integer n = detail::number_of_columns(p);
  jaco_mat<T> j(p.first(), p.last(), 1, n);
  for (integer i = p.first(); i <= p.last(); ++i)
    for (integer k = 1; k <= n; ++k)
      j.unchecked(i, k) = generic_polynomials::diff(p.unchecked(i), k);
  return j;
}

// The nested Horner form of every entry.
template <class T>
eval_jaco_mat<T> create(const jaco_mat<T>& j) {
  eval_jaco_mat<T> f(j.first_row(), j.last_row(), j.first_column(), j.last_column());
  for (integer i = j.first_row(); i <= j.last_row(); ++i)
    for (integer k = j.first_column(); k <= j.last_column(); ++k)
      f.unchecked(i, k) = generic_polynomial_functions::create(j.unchecked(i, k));
  return f;
}

// Fills j(i, k) with the coefficient-parametric form of the derivative of
// p(i) with respect to unknown k, and m(i, k) with the exponents of unknown
// k in the terms of p(i); j and m must cover p's rows and the columns 1..n.
template <class T>
void create(const poly_sys<T>& p, eval_coeff_jaco_mat<T>& j, mult_factors<T>& m) {
  const integer n = detail::number_of_columns(p);
  if (!p.empty() && n > 0 &&
      !(j.contains(p.first(), 1) && j.contains(p.last(), n) && m.contains(p.first(), 1) &&
        m.contains(p.last(), n)))
    throw constraint_error("Jacobian matrices do not cover the system");
  for (integer i = p.first(); i <= p.last(); ++i) {
    const poly<T>& pi = p.unchecked(i);
    const integer t = generic_polynomials::number_of_terms(pi);
    for (integer k = 1; k <= n; ++k) {
      vector<T> f(1, t);
      generic_polynomial_functions::diff(pi, k, j.unchecked(i, k), f);
      m.unchecked(i, k) = std::make_shared<vector<T>>(std::move(f));
    }
  }
}

// Term by term.
template <class T>
matrix<T> eval(const jaco_mat<T>& j, const vector<T>& x) {
  return detail::values<T>(j, [&x](const poly<T>& e, integer, integer) {
    return generic_polynomial_functions::eval(e, x);
  });
}

// a(i, k) := the nested Horner value of j(i, k) at x; a must have j's ranges.
template <class T>
void eval(matrix<T>& a, const eval_jaco_mat<T>& j, const vector<T>& x) {
  if (!detail::same_ranges(a, j))
    throw constraint_error("matrix and Jacobian have different ranges");
  // Both matrices store their entries row after row over the same ranges.
  const eval_poly<T>* f = j.data();
  T* out = a.data();
  const std::int64_t size = j.size();
  for (std::int64_t e = 0; e < size; ++e) {
    if (f[e].is_null()) {
      out[e] = abstract_ring::zero<T>();
    } else {
      out[e] = generic_polynomial_functions::eval(f[e], x);
    }
  }
}

template <class T>
matrix<T> eval(const eval_jaco_mat<T>& j, const vector<T>& x) {
  matrix<T> a(j.first_row(), j.last_row(), j.first_column(), j.last_column());
  eval(a, j, x);
  return a;
}

// Row i evaluated with the work vector w(l) = m(i, k)(l) * c(i)(l): the
// derivative of the polynomial with p(i)'s exponents and coefficients c(i).
template <class T, class VecVec>
matrix<T> eval(const eval_coeff_jaco_mat<T>& j, const mult_factors<T>& m, const VecVec& c,
               const vector<T>& x) {
  if (!j.empty() &&
      !(m.contains(j.first_row(), j.first_column()) && m.contains(j.last_row(), j.last_column())))
    throw constraint_error("factors do not cover the Jacobian");
  matrix<T> a(j.first_row(), j.last_row(), j.first_column(), j.last_column());
  for (integer i = j.first_row(); i <= j.last_row(); ++i) {
    const auto& ci = c(i);
    if (!ci) throw constraint_error("no coefficient vector for a row");
    vector<T> w(ci->first(), ci->last());
    for (integer k = j.first_column(); k <= j.last_column(); ++k) {
      const auto& f = m.unchecked(i, k);
      if (!f) throw constraint_error("no factors for an entry");
      for (integer l = ci->first(); l <= ci->last(); ++l)
        w.unchecked(l) = abstract_ring::times((*f)(l), ci->unchecked(l));
      a.unchecked(i, k) = generic_polynomial_functions::eval(j.unchecked(i, k), w, x);
    }
  }
  return a;
}

template <class T>
void clear(jaco_mat<T>& j) {
  detail::clear_entries(j, [](poly<T>& e) { generic_polynomials::clear(e); });
}
template <class T>
void clear(eval_jaco_mat<T>& j) {
  detail::clear_entries(j, [](eval_poly<T>& e) { generic_polynomial_functions::clear(e); });
}
template <class T>
void clear(eval_coeff_jaco_mat<T>& j) {
  detail::clear_entries(j, [](eval_coeff_poly<T>& e) { generic_polynomial_functions::clear(e); });
}
template <class T>
void clear(mult_factors<T>& m) {
  detail::clear_entries(m, [](link_to_vector<T>& e) { e.reset(); });
}

// The heap forms of the four kinds: the link is dropped; the matrix and
// its entries are freed with the last holder.
template <class M>
requires detail::jacobian_kind<M>
void clear(std::shared_ptr<M>& j) { j.reset(); }
template <class M>
requires detail::jacobian_kind<M>
void shallow_clear(std::shared_ptr<M>& j) { j.reset(); }

}  // namespace operations
}  // namespace quellix::generic_jacobian_matrices
