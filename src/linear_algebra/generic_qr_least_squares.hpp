#pragma once
// QR decomposition by Householder reflections with optional column
// pivoting, and the operations on the factored form: products with Q and
// its conjugate transpose, least-squares solutions, residuals, fitted
// vectors and an orthonormal basis of the column space. Written once over
// the entry type T, double or double complex; the instance modules
// standard_floating_qr_least_squares and standard_complex_qr_least_squares
// name the two.
//
// Factored form left by qrd in x and aux, for the steps l = 1..min(n, p):
// R is the upper triangle of x; the Householder vector of step l is zero
// above row l, aux(l) in row l and x(i, l) below it; the reflection of step
// l maps y to y - ((v^H y) / v(l)) v; aux(l) = 0 marks a step without one.
// Q = H(1) H(2) ... H(min(n, p)), and x with its columns in the order of the
// pivots equals Q R.
//
// The norms that pivoting keeps in aux and in the work vector are numbers of
// type T; a complex norm holds the norm in its real part. Zero tests of
// complex numbers compare |re| + |im| with 0; the moduli that give the
// reflections their direction are sqrt(re^2 + im^2) without scaling.
//
// Matrices and vectors are indexed from 1. Every operation checks once, on
// entry and before anything changes, that the entries it will address lie
// inside its operands, and raises constraint_error otherwise; the kernels
// then run on unchecked access. Errors of the complex arithmetic (parts that
// are not finite) propagate.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "numbers/errors.hpp"
#include "numbers/standard_complex_numbers.hpp"
#include "vectors/generic_matrices.hpp"
#include "vectors/generic_vectors.hpp"

namespace quellix::generic_qr_least_squares {

template <abstract_ring::field_number T>
using matrix = generic_matrices::matrix<T>;
template <abstract_ring::field_number T>
using vector = generic_vectors::vector<T>;
using pivot_vector = generic_vectors::vector<integer>;

namespace detail {

using standard_complex_numbers::complex_number;
// True when v holds every index of 1..n (always for n < 1).
template <class V>
bool holds(const V& v, index n) {
  return n < 1 || (v.first() <= 1 && n <= v.last());
}
// True when a holds every entry of rows 1..r and columns 1..c.
template <class M>
bool holds(const M& a, index r, index c) {
  return r < 1 || c < 1 || (a.contains(1, 1) && r <= a.last_row() && c <= a.last_column());
}
// The vector's range is exactly 1..n.
template <class V>
bool spans(const V& v, index n) {
  return v.first() == 1 && v.last() == n;
}

// The number traits: the conjugate, the real part, the zero test (which
// raises for a part that is not finite), the number of a real value.
using abstract_ring::conj;
using abstract_ring::real_part;
template <abstract_ring::field_number T>
bool is_zero(const T& x) {
  return abstract_ring::equals_zero(x);
}
template <abstract_ring::field_number T>
T from_real(double x) {
  return abstract_ring::from_real<T>(x);
}
template <abstract_ring::field_number T>
T one_over(const T& x) {
  return abstract_ring::divided(abstract_ring::one<T>(), x);
}
// What the Householder reflections ask beyond the traits: the modulus of a
// complex number and the direction of a norm.
inline double modulus(const complex_number& z) { return std::sqrt(z.re * z.re + z.im * z.im); }
// The norm nu with the direction of the diagonal entry it replaces: the
// sign of a nonzero double, the phase of a complex number of nonzero modulus.
inline double directed(double nu, double x) { return x != 0.0 ? std::copysign(nu, x) : nu; }
inline complex_number directed(const complex_number& nu, const complex_number& x) {
  const double mx = modulus(x);
  return mx != 0.0 ? (modulus(nu) / mx) * x : nu;
}
// |x(l, j)|, the size that downdates a column norm.
inline double size(double x) { return std::fabs(x); }
inline double size(const complex_number& z) { return modulus(z); }

// The sum over i = r..n of conj(x(i, c1)) x(i, c2), from zero.
template <abstract_ring::field_number T>
T column_dot(const matrix<T>& x, index r, index n, index c1, index c2) {
  T sum{};
  for (index i = r; i <= n; ++i) sum = sum + conj(x.unchecked(i, c1)) * x.unchecked(i, c2);
  return sum;
}
// The norm of column c over rows r..n: sqrt of the real part of the dot
// product of the column with itself, unscaled.
template <abstract_ring::field_number T>
double column_norm(const matrix<T>& x, index r, index n, index c) {
  return std::sqrt(real_part(column_dot(x, r, n, c, c)));
}
// x(i, c2) := x(i, c2) + a x(i, c1) for i = r..n.
template <abstract_ring::field_number T>
void column_axpy(matrix<T>& x, const T& a, index r, index n, index c1, index c2) {
  for (index i = r; i <= n; ++i) x.unchecked(i, c2) = x.unchecked(i, c2) + a * x.unchecked(i, c1);
}
template <abstract_ring::field_number T>
void swap_columns(matrix<T>& x, index n, index c1, index c2) {
  for (index i = 1; i <= n; ++i) std::swap(x.unchecked(i, c1), x.unchecked(i, c2));
}

// Moves the initial columns (pivots > 0) to the front and the final ones
// (pivots < 0) to the back, leaving in pivots the column order; lo..hi
// become the free columns.
template <abstract_ring::field_number T>
void order_columns(matrix<T>& x, index n, index p, pivot_vector& pivots, index& lo, index& hi) {
  for (index j = 1; j <= p; ++j) {
    const integer e = pivots.unchecked(j);
    pivots.unchecked(j) = static_cast<integer>(e < 0 ? -j : j);
    if (e > 0) {
      if (j != lo) {
        swap_columns(x, n, lo, j);
        pivots.unchecked(j) = pivots.unchecked(lo);
        pivots.unchecked(lo) = static_cast<integer>(j);
      }
      ++lo;
    }
  }
  hi = p;
  for (index j = p; j >= 1; --j) {
    if (pivots.unchecked(j) < 0) {
      pivots.unchecked(j) = -pivots.unchecked(j);
      if (j != hi) {
        swap_columns(x, n, hi, j);
        std::swap(pivots.unchecked(hi), pivots.unchecked(j));
      }
      --hi;
    }
  }
}

// Brings the free column of largest norm among l..hi to position l, the
// first of equal ones.
template <abstract_ring::field_number T>
void pivot_column(matrix<T>& x, index n, index l, index hi, vector<T>& aux, vector<T>& work,
                  pivot_vector& pivots) {
  double maxnrm = 0.0;
  index jmax = l;
  for (index j = l; j <= hi; ++j) {
    if (real_part(aux.unchecked(j)) > maxnrm) {
      maxnrm = real_part(aux.unchecked(j));
      jmax = j;
    }
  }
  if (jmax == l) return;
  swap_columns(x, n, l, jmax);
  aux.unchecked(jmax) = aux.unchecked(l);
  work.unchecked(jmax) = work.unchecked(l);
  std::swap(pivots.unchecked(jmax), pivots.unchecked(l));
}

// The norm of the free column j after step l: downdated by the factor
// sqrt(s), recomputed over rows l+1..n when the downdate lost its accuracy.
template <abstract_ring::field_number T>
void downdate_norm(const matrix<T>& x, index n, index l, index j, vector<T>& aux, vector<T>& work) {
  T& a = aux.unchecked(j);
  if (is_zero(a)) return;
  const double q = size(x.unchecked(l, j)) / real_part(a);
  double s = 1.0 - q * q;
  if (s < 0.0) s = 0.0;
  const double r = real_part(a) / real_part(work.unchecked(j));
  if (1.0 + 0.05 * s * (r * r) != 1.0) {
    a = std::sqrt(s) * a;
  } else {
    a = from_real<T>(column_norm(x, l + 1, n, j));
    work.unchecked(j) = a;
  }
}

// Applies the reflection of step j to w(j..n): the Householder vector has
// aux(j) in row j and x(i, j) below it. x itself is not changed.
template <abstract_ring::field_number T>
void reflect(const matrix<T>& x, const vector<T>& aux, index n, index j, vector<T>& w) {
  const T& lead = aux.unchecked(j);
  if (is_zero(lead)) return;
  const integer c = static_cast<integer>(j);
  T sum = T{} + conj(lead) * w.unchecked(j);
  for (index i = j + 1; i <= n; ++i) sum = sum + conj(x.unchecked(i, c)) * w.unchecked(i);
  const T t = -sum / lead;
  w.unchecked(j) = w.unchecked(j) + t * lead;
  for (index i = j + 1; i <= n; ++i) w.unchecked(i) = w.unchecked(i) + t * x.unchecked(i, c);
}

}  // namespace detail

// Factors x (rows 1..n, columns 1..p) in place. aux needs the indices
// 1..min(n, p), and 1..p with pivoting; pivots (1..p) is read and written
// only with pivoting: on entry > 0 marks an initial column, 0 a free one,
// < 0 a final one; on exit pivots(k) is the original index of the column
// at position k.
template <abstract_ring::field_number T>
void qrd(matrix<T>& x, vector<T>& aux, pivot_vector& pivots, bool pivoting) {
  using quellix::index;
  require(x.first_row() == 1 && x.first_column() == 1, "matrix not indexed from 1");
  const index n = x.rows(), p = x.columns(), mn = std::min(n, p);
  require(detail::holds(aux, pivoting ? p : mn), "auxiliary vector too short");
  require(!pivoting || detail::holds(pivots, p), "pivot vector too short");
  index lo = 1, hi = 0;
  vector<T> work;
  if (pivoting) {
    work = vector<T>(1, static_cast<integer>(p));
    detail::order_columns(x, n, p, pivots, lo, hi);
    for (index j = lo; j <= hi; ++j) {
      aux.unchecked(j) = detail::from_real<T>(detail::column_norm(x, 1, n, j));
      work.unchecked(j) = aux.unchecked(j);
    }
  }
  for (index l = 1; l <= mn; ++l) {
    const integer cl = static_cast<integer>(l);
    if (lo <= l && l < hi) detail::pivot_column(x, n, l, hi, aux, work, pivots);
    aux.unchecked(l) = T{};
    if (l == n) continue;
    T nu = detail::from_real<T>(detail::column_norm(x, l, n, cl));
    if (detail::is_zero(nu)) continue;
    nu = detail::directed(nu, x.unchecked(l, l));
    const T scale = detail::one_over(nu);
    for (index i = l; i <= n; ++i) x.unchecked(i, cl) = scale * x.unchecked(i, cl);
    x.unchecked(l, l) = 1.0 + x.unchecked(l, l);
    for (index j = l + 1; j <= p; ++j) {
      const integer cj = static_cast<integer>(j);
      const T t = -detail::column_dot(x, l, n, cl, cj) / x.unchecked(l, l);
      detail::column_axpy(x, t, l, n, cl, cj);
      if (lo <= j && j <= hi) detail::downdate_norm(x, n, l, j, aux, work);
    }
    aux.unchecked(l) = x.unchecked(l, l);
    x.unchecked(l, l) = -nu;
  }
}

// With the factored form of x and aux, the n rows used and the first k
// columns, computes what the decimal digits of job select: Q y (job / 10000
// not 0), Q^H y (job mod 10000 not 0), the least-squares solution sol of
// min ||y - x(:, 1..k) sol|| ((job mod 1000) / 100), the residual res
// ((job mod 100) / 10) and the fitted vector fit (job mod 10). Vectors the
// job does not select are neither read nor written; the selected ones among
// qy, qhy, res and fit must have the range 1..n exactly, sol must hold
// 1..k. Returns 0, or the index of the zero diagonal entry of R that
// stopped the back substitution (the other selected vectors are still
// computed). x is not changed.
template <abstract_ring::field_number T>
integer qrls(const matrix<T>& x, integer n, integer k, const vector<T>& aux, const vector<T>& y,
             vector<T>& qy, vector<T>& qhy, vector<T>& sol, vector<T>& res, vector<T>& fit,
             integer job) {
  using quellix::index;
  using quellix::require;
  require(n >= 1 && k >= 0 && job >= 0, "rows, columns or job out of range");
  const index h = std::min<index>(k, index{n} - 1);
  const bool want_qy = job / 10000 != 0, want_qhy = job % 10000 != 0;
  const bool want_sol = (job % 1000) / 100 != 0, want_res = (job % 100) / 10 != 0;
  const bool want_fit = job % 10 != 0;
  require(detail::holds(y, n), "right-hand side too short");
  require(detail::holds(x, n, h) && detail::holds(aux, h), "factored form too small");
  if (want_qy) require(detail::spans(qy, n), "qy not indexed 1..n");
  if (want_qhy) require(detail::spans(qhy, n), "qhy not indexed 1..n");
  if (want_res) require(detail::spans(res, n), "res not indexed 1..n");
  if (want_fit) require(detail::spans(fit, n), "fit not indexed 1..n");
  if (h == 0) {
    if (want_sol) require(detail::holds(sol, 1) && detail::holds(x, 1, 1), "sol too short");
    const T y1 = y.unchecked(1);
    if (want_qy) qy.unchecked(1) = y1;
    if (want_qhy) qhy.unchecked(1) = y1;
    if (want_fit) fit.unchecked(1) = y1;
    integer info = 0;
    if (want_sol) {
      if (!detail::is_zero(x.unchecked(1, 1)))
        sol.unchecked(1) = y1 / x.unchecked(1, 1);
      else
        info = 1;
    }
    if (want_res) res.unchecked(1) = T{};
    return info;
  }
  if (want_sol || want_res || want_fit) require(k <= n, "more columns than rows");
  if (want_sol) require(detail::holds(sol, k) && detail::holds(x, k, k), "sol too short");
  for (index i = 1; i <= n; ++i) {
    if (want_qy) qy.unchecked(i) = y.unchecked(i);
    if (want_qhy) qhy.unchecked(i) = y.unchecked(i);
  }
  if (want_qy)
    for (index j = h; j >= 1; --j) detail::reflect(x, aux, n, j, qy);
  if (want_qhy)
    for (index j = 1; j <= h; ++j) detail::reflect(x, aux, n, j, qhy);
  for (index i = 1; i <= k; ++i) {
    if (want_sol) sol.unchecked(i) = qhy.unchecked(i);
    if (want_fit) fit.unchecked(i) = qhy.unchecked(i);
  }
  for (index i = k + 1; i <= n; ++i) {
    if (want_res) res.unchecked(i) = qhy.unchecked(i);
    if (want_fit) fit.unchecked(i) = T{};
  }
  if (want_res)
    for (index i = 1; i <= k; ++i) res.unchecked(i) = T{};
  integer info = 0;
  if (want_sol) {
    for (index j = k; j >= 1; --j) {
      const integer cj = static_cast<integer>(j);
      if (detail::is_zero(x.unchecked(cj, cj))) {
        info = cj;
        break;
      }
      sol.unchecked(j) = sol.unchecked(j) / x.unchecked(cj, cj);
      for (index i = 1; i < j; ++i)
        sol.unchecked(i) = sol.unchecked(i) - sol.unchecked(j) * x.unchecked(i, cj);
    }
  }
  if (want_res || want_fit) {
    for (index j = h; j >= 1; --j) {
      if (want_res) detail::reflect(x, aux, n, j, res);
      if (want_fit) detail::reflect(x, aux, n, j, fit);
    }
  }
  return info;
}

// The kernel of basis below, unchecked, for a caller that reads x through
// at (standard_random_matrices reads a block of a larger matrix): column j
// of qr, for j = 1..m in turn, becomes
// (x(r, j) - sum over c < j of qr(r, c) qr(c, j)) / qr(j, j) for every row
// r = 1..n, where at(r, j) reads x(r, j); w (1..n at least) holds the new
// column meanwhile.
template <abstract_ring::field_number T, class At>
void basis(matrix<T>& qr, index n, index m, At at, vector<T>& w) {
  for (index j = 1; j <= m; ++j) {
    const integer cj = static_cast<integer>(j);
    for (index r = 1; r <= n; ++r) {
      T sum{};
      for (index c = 1; c < j; ++c) sum = sum + qr.unchecked(r, c) * qr.unchecked(c, cj);
      w.unchecked(r) = (at(r, j) - sum) / qr.unchecked(cj, cj);
    }
    for (index r = 1; r <= n; ++r) qr.unchecked(r, cj) = w.unchecked(r);
  }
}

// qr holds the factored form (qrd without pivoting) of x, whose rows are
// those of qr and whose columns are 1..m, with m at most the number of rows
// and of columns of qr: the columns 1..m of qr become the columns of Q.
// No zero test: the diagonal of R must be nonzero.
template <abstract_ring::field_number T>
void basis(matrix<T>& qr, const matrix<T>& x) {
  using quellix::index;
  require(qr.first_row() == 1 && qr.first_column() == 1, "matrix not indexed from 1");
  require(x.first_row() == qr.first_row() && x.last_row() == qr.last_row(), "row ranges differ");
  const index n = qr.rows(), m = x.columns();
  require(m == 0 || (x.first_column() == 1 && m <= qr.columns() && m <= n),
          "columns outside the factored form");
  if (m == 0) return;
  vector<T> w(1, static_cast<integer>(n));
  basis(
      qr, n, m, [&x](index r, index j) -> const T& { return x.unchecked(r, j); }, w);
}

}  // namespace quellix::generic_qr_least_squares
