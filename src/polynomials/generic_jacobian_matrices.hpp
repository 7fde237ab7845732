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
// Beside the value-returning forms, eval(a, j, x) and eval(a, j, m, c, x)
// evaluate into a caller's matrix a (which must have j's ranges) and, in
// double precision, allocate nothing: the coefficient-parametric one forms
// each leaf's coefficient m(i, k)(l) * c(i)(l) as the leaf is read.
// eval(a, j, x) evaluates each entry in its own storage, so that in
// multiprecision it allocates nothing once a holds values of the working
// size, as after its first call. Links are
// shared pointers: clear and shallow_clear drop this holder's share.
//
// An entry of jaco_mat holds only the terms of its derivative, made from
// the terms of its equation that hold its unknown (derivative), and an
// entry of eval_jaco_mat holds its form on the heap only when the form is
// not null (jacobian_entry): a zero entry costs one empty handle, so a
// sparse system's matrices cost what its derivatives hold beside the n^2
// handles of a dense matrix.
//
// D is the exponent-vector type of the polynomials; the Laurent matrices are
// those over integer vectors.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "polynomials/generic_poly_system_functions.hpp"
#include "polynomials/generic_polynomial_functions.hpp"
#include "polynomials/generic_polynomial_systems.hpp"
#include "vectors/generic_matrices.hpp"
#include "vectors/ranged_arrays.hpp"

namespace quellix::generic_jacobian_matrices {

using generic_polynomials::degrees;
template <class T, class D = degrees>
using poly = generic_polynomials::poly<T, D>;
template <class T, class D = degrees>
using poly_sys = generic_polynomial_systems::poly_sys<T, D>;
template <class T, class D = degrees>
using eval_poly = generic_polynomial_functions::eval_poly<T, D>;
template <class T, class D = degrees>
using eval_coeff_poly = generic_polynomial_functions::eval_coeff_poly<T, D>;
template <class T>
using vector = generic_vectors::vector<T>;
template <class T>
using link_to_vector = generic_vectors::link_to_vector<T>;
template <class T>
using matrix = generic_matrices::matrix<T>;

// One entry of an eval_jaco_mat: the nested Horner form of a derivative,
// kept on the heap only when it is not null, so that a zero entry costs one
// null link and the entries of a sparse Jacobian cost what their forms
// hold. It reads as its form (the null form for a zero entry), takes a form
// by assignment, and copies deeply.
template <class T, class D = degrees>
class jacobian_entry {
 public:
  using form = eval_poly<T, D>;

  jacobian_entry() = default;
  jacobian_entry(form f) { *this = std::move(f); }  // NOLINT: an entry is its form
  jacobian_entry(const jacobian_entry& e) : f_(e.f_ ? std::make_unique<form>(*e.f_) : nullptr) {}
  jacobian_entry(jacobian_entry&&) noexcept = default;
  jacobian_entry& operator=(const jacobian_entry& e) {
    if (this != &e) *this = jacobian_entry(e);
    return *this;
  }
  jacobian_entry& operator=(jacobian_entry&&) noexcept = default;
  jacobian_entry& operator=(form f) {
    if (f.is_null())
      f_.reset();
    else if (f_)
      *f_ = std::move(f);
    else
      f_ = std::make_unique<form>(std::move(f));
    return *this;
  }

  const form& get() const { return f_ ? *f_ : null_form(); }
  operator const form&() const { return get(); }  // NOLINT: an entry is its form
  bool is_null() const { return !f_; }
  integer number_of_unknowns() const { return get().number_of_unknowns(); }
  void clear() { f_.reset(); }

 private:
  static const form& null_form() {
    static const form zero;
    return zero;
  }
  std::unique_ptr<form> f_;
};

#define QUELLIX_JACOBIAN_MATRIX(name, ...)                    \
  template <class T, class D = degrees>                       \
  class name : public generic_matrices::matrix<__VA_ARGS__> { \
   public:                                                    \
    using number = T;                                         \
    using degrees_type = D;                                   \
    using generic_matrices::matrix<__VA_ARGS__>::matrix;      \
  };                                                          \
  template <class T, class D = degrees>                       \
  using link_to_##name = std::shared_ptr<name<T, D>>;

QUELLIX_JACOBIAN_MATRIX(jaco_mat, poly<T, D>)
QUELLIX_JACOBIAN_MATRIX(eval_jaco_mat, jacobian_entry<T, D>)
QUELLIX_JACOBIAN_MATRIX(eval_coeff_jaco_mat, eval_coeff_poly<T, D>)
QUELLIX_JACOBIAN_MATRIX(mult_factors, link_to_vector<T>)
#undef QUELLIX_JACOBIAN_MATRIX

template <class T, class D = degrees>
class array_of_jaco_mat : public ranged_arrays::ranged_array<link_to_jaco_mat<T, D>> {
 public:
  using ranged_arrays::ranged_array<link_to_jaco_mat<T, D>>::ranged_array;
};
template <class T, class D = degrees>
class array_of_eval_jaco_mat : public ranged_arrays::ranged_array<link_to_eval_jaco_mat<T, D>> {
 public:
  using ranged_arrays::ranged_array<link_to_eval_jaco_mat<T, D>>::ranged_array;
};

// The leaf values of a coefficient-parametric entry: leaf l takes
// f(l) * c(l), the factor on the left (the evaluation blocks take them so
// too).
template <class T>
struct factored_coefficient {
  const vector<T>& f;
  const vector<T>& c;
  T operator()(integer l) const { return abstract_ring::times(f.unchecked(l), c.unchecked(l)); }
};

// The value of one coefficient-parametric entry e with factors f and
// coefficients c at x; zero for a null e. f must cover c's range and c the
// term numbers of e's leaves (the entries of the Laurent Jacobians too).
template <class T, class D>
T entry_value(const eval_coeff_poly<T, D>& e, const vector<T>& f, const vector<T>& c,
              const vector<T>& x) {
  if (e.is_null()) return abstract_ring::zero<T>();
  if (!c.empty() && !(f.contains(c.first()) && f.contains(c.last())))
    throw constraint_error("factors do not cover the coefficients");
  generic_polynomial_functions::require_point(e, x);
  generic_polynomial_functions::require_terms(e, c);
  return e.template value<T>(x.data(), factored_coefficient<T>{f, c});
}

// The most entries (rows times columns) of a Jacobian matrix that the
// gateway's homotopies and sampler make from a system given to them:
// 8192 by 8192. Each entry is a handle, zero or not, and the matrices of
// values a path tracker keeps beside it hold n^2 complex numbers each.
inline constexpr std::int64_t max_entries = std::int64_t{1} << 26;

// constraint_error "<what>: <rows> by <columns> entries of the Jacobian
// matrix are beyond the limit <max_entries>" when rows * columns exceeds
// max_entries, before anything is allocated.
inline void require_entries(integer rows, integer columns, const std::string& what) {
  const std::int64_t entries = std::int64_t{rows} * std::int64_t{columns};
  if (rows < 0 || columns < 0 || entries > max_entries)
    throw constraint_error(what + ": " + std::to_string(rows) + " by " + std::to_string(columns) +
                           " entries of the Jacobian matrix are beyond the limit " +
                           std::to_string(max_entries));
}

// y := the ring's zero, the value of a zero entry. Numbers that own storage
// copy it from a zero kept from call to call (one per thread), so that a y
// of its size allocates nothing.
template <class T>
void set_zero(T& y) {
  if constexpr (abstract_ring::reuses_storage<T>) {
    thread_local const T zero = abstract_ring::zero<T>();
    y = zero;
  } else {
    y = abstract_ring::zero<T>();
  }
}

namespace detail {

// The number of columns: the unknowns of the first equation that has any.
template <class T, class D>
integer number_of_columns(const poly_sys<T, D>& p) {
  for (const poly<T, D>& pi : p) {
    const integer n = generic_polynomials::number_of_unknowns(pi);
    if (n > 0) return n;
  }
  return 0;
}

template <class M>
concept jacobian_kind = requires {
  typename M::number;
  typename M::degrees_type;
}
&&(std::is_same_v<M, jaco_mat<typename M::number, typename M::degrees_type>> ||
   std::is_same_v<M, eval_jaco_mat<typename M::number, typename M::degrees_type>> ||
   std::is_same_v<M, eval_coeff_jaco_mat<typename M::number, typename M::degrees_type>> ||
   std::is_same_v<M, mult_factors<typename M::number, typename M::degrees_type>>);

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

// The partial derivative of p with respect to unknown k, the polynomial of
// generic_polynomials::diff bit for bit, made from copies of the terms
// that hold unknown k alone: a derivative that is zero copies nothing, and
// one of a few terms copies those few, however many terms p has. The terms
// of p keep their order when each loses one power of unknown k, so their
// copies need no sorting; where that cannot be relied on (exponent vectors
// missing or of several ranges, terms out of order) diff makes it.
template <class T, class D>
poly<T, D> derivative(const poly<T, D>& p, integer k) {
  namespace gp = generic_polynomials;
  gp::term_list<T, D> first, last;
  // Whether the copies stand in strictly decreasing order of one range.
  bool ordered = true;
  const D* before = nullptr;
  try {
    gp::walk_terms(p, [&](const gp::term<T, D>& t) {
      const integer e = t.dg ? (*t.dg)(k) : 0;
      if (e == 0) return;
      gp::term<T, D> c;
      gp::copy(t, c);
      abstract_ring::mul(c.cf, abstract_ring::create<T>(e));
      (*c.dg)(k) = standard_integer_numbers::minus(e, 1);
      // The zero tests of diff: the ring's equality, then zero in value.
      if (abstract_ring::equals_zero(c.cf) || abstract_ring::is_zero(c.cf)) return;
      generic_lists::append(first, last, std::move(c));
      const D& now = generic_lists::head_of(last).dg;
      if (before != nullptr)
        ordered = ordered && (*before)->first() == now->first() &&
                  (*before)->last() == now->last() && gp::exponent_traits<D>::above(*before, now);
      before = &now;
    });
  } catch (...) {
    generic_lists::clear(first);
    throw;
  }
  poly<T, D> r(first);
  if (ordered) return r;
  return gp::diff(p, k);
}

// The columns of the Jacobian matrix of p: the unknowns of the first
// equation that has any.
template <class T, class D>
integer number_of_columns(const poly_sys<T, D>& p) {
  return detail::number_of_columns(p);
}

// Entry (i, j) the partial derivative of p(i) with respect to unknown j.
template <class T, class D>
jaco_mat<T, D> create(const poly_sys<T, D>& p) {
  const integer n = detail::number_of_columns(p);
  jaco_mat<T, D> j(p.first(), p.last(), 1, n);
  for (integer i = p.first(); i <= p.last(); ++i)
    for (integer k = 1; k <= n; ++k) j.unchecked(i, k) = derivative(p.unchecked(i), k);
  return j;
}

// The nested Horner form of every entry.
template <class T, class D>
eval_jaco_mat<T, D> create(const jaco_mat<T, D>& j) {
  eval_jaco_mat<T, D> f(j.first_row(), j.last_row(), j.first_column(), j.last_column());
  for (integer i = j.first_row(); i <= j.last_row(); ++i)
    for (integer k = j.first_column(); k <= j.last_column(); ++k)
      f.unchecked(i, k) = generic_polynomial_functions::create(j.unchecked(i, k));
  return f;
}

// Fills j(i, k) with the coefficient-parametric form of the derivative of
// p(i) with respect to unknown k, and m(i, k) with the exponents of unknown
// k in the terms of p(i); j and m must cover p's rows and the columns 1..n.
template <class T, class D>
void create(const poly_sys<T, D>& p, eval_coeff_jaco_mat<T, D>& j, mult_factors<T, D>& m) {
  const integer n = detail::number_of_columns(p);
  if (!p.empty() && n > 0 &&
      !(j.contains(p.first(), 1) && j.contains(p.last(), n) && m.contains(p.first(), 1) &&
        m.contains(p.last(), n)))
    throw constraint_error("Jacobian matrices do not cover the system");
  for (integer i = p.first(); i <= p.last(); ++i) {
    const poly<T, D>& pi = p.unchecked(i);
    const integer t = generic_polynomials::number_of_terms(pi);
    for (integer k = 1; k <= n; ++k) {
      vector<T> f(1, t);
      generic_polynomial_functions::diff(pi, k, j.unchecked(i, k), f);
      m.unchecked(i, k) = std::make_shared<vector<T>>(std::move(f));
    }
  }
}

// Term by term.
template <class T, class D>
matrix<T> eval(const jaco_mat<T, D>& j, const vector<T>& x) {
  return detail::values<T>(j, [&x](const poly<T, D>& e, integer, integer) {
    return generic_polynomial_functions::eval(e, x);
  });
}

// a(i, k) := the nested Horner value of j(i, k) at x; a must have j's ranges.
template <class T, class D>
void eval(matrix<T>& a, const eval_jaco_mat<T, D>& j, const vector<T>& x) {
  if (!detail::same_ranges(a, j))
    throw constraint_error("matrix and Jacobian have different ranges");
  // Both matrices store their entries row after row over the same ranges.
  const jacobian_entry<T, D>* f = j.data();
  T* out = a.data();
  const std::int64_t size = j.size();
  // Each entry in its own storage, the zero of a null form copied from a
  // kept one.
  for (std::int64_t e = 0; e < size; ++e) {
    if (f[e].is_null()) {
      set_zero(out[e]);
    } else {
      generic_polynomial_functions::eval(out[e], f[e].get(), x);
    }
  }
}

template <class T, class D>
matrix<T> eval(const eval_jaco_mat<T, D>& j, const vector<T>& x) {
  matrix<T> a(j.first_row(), j.last_row(), j.first_column(), j.last_column());
  eval(a, j, x);
  return a;
}

// a(i, k) := the value at x of entry (i, k) with the coefficients
// m(i, k)(l) * c(i)(l): the derivative of the polynomial with p(i)'s
// exponents and coefficients c(i). a must have j's ranges.
template <class T, class D, class VecVec>
void eval(matrix<T>& a, const eval_coeff_jaco_mat<T, D>& j, const mult_factors<T, D>& m,
          const VecVec& c, const vector<T>& x) {
  if (!detail::same_ranges(a, j))
    throw constraint_error("matrix and Jacobian have different ranges");
  if (!j.empty() &&
      !(m.contains(j.first_row(), j.first_column()) && m.contains(j.last_row(), j.last_column())))
    throw constraint_error("factors do not cover the Jacobian");
  for (integer i = j.first_row(); i <= j.last_row(); ++i) {
    const auto& ci = c(i);
    if (!ci) throw constraint_error("no coefficient vector for a row");
    for (integer k = j.first_column(); k <= j.last_column(); ++k) {
      const auto& f = m.unchecked(i, k);
      if (!f) throw constraint_error("no factors for an entry");
      a.unchecked(i, k) = entry_value(j.unchecked(i, k), *f, *ci, x);
    }
  }
}

template <class T, class D, class VecVec>
matrix<T> eval(const eval_coeff_jaco_mat<T, D>& j, const mult_factors<T, D>& m, const VecVec& c,
               const vector<T>& x) {
  matrix<T> a(j.first_row(), j.last_row(), j.first_column(), j.last_column());
  eval(a, j, m, c, x);
  return a;
}

template <class T, class D>
void clear(jaco_mat<T, D>& j) {
  detail::clear_entries(j, [](poly<T, D>& e) { generic_polynomials::clear(e); });
}
template <class T, class D>
void clear(eval_jaco_mat<T, D>& j) {
  detail::clear_entries(j, [](jacobian_entry<T, D>& e) { e.clear(); });
}
template <class T, class D>
void clear(eval_coeff_jaco_mat<T, D>& j) {
  detail::clear_entries(j,
                        [](eval_coeff_poly<T, D>& e) { generic_polynomial_functions::clear(e); });
}
template <class T, class D>
void clear(mult_factors<T, D>& m) {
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
