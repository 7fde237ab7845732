#pragma once
// Linear systems over a field of floating-point numbers. LU factorisation
// with partial pivoting, an estimate of the inverse condition number, the
// solve with the factors, row-echelon and reduced row-echelon forms, and an
// incremental triangulation with column pivoting from which a kernel vector
// is read off.
//
// The numbers are reached through abstract_ring; the magnitude of a number is
// its absval, so lufac, lusolve, triangulate and diagonalize serve any field
// whose absval is the pivot magnitude (over doubles the absolute value). The
// condition estimate of lufco is the one over an ordered field.
//
// The LU operations work on the leading n-by-n block of a matrix indexed from
// 1. Every operation checks, before it reads or writes anything, that the
// entries it addresses lie inside its matrices and vectors, and raises
// constraint_error otherwise. lufac, lufco and lusolve also hand every number
// they read, and every reciprocal, quotient and product they form, to the
// instance's check (finite doubles); a failing check raises and leaves the
// matrix partly updated.
#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "linear_algebra/solver_basics.hpp"
#include "numbers/abstract_ring.hpp"
#include "vectors/generic_matrices.hpp"
#include "vectors/generic_vectors.hpp"

namespace quellix::generic_floating_linear_solvers {

using solver_basics::matrix;
using solver_basics::pivot_vector;
using solver_basics::vector;
// The type of the magnitude of a number, of tolerances and of rcond.
template <class T>
using magnitude = std::decay_t<decltype(abstract_ring::absval(std::declval<const T&>()))>;

namespace detail {

using solver_basics::index;
using solver_basics::require;
// The entries (i, j) with i, j in 1..n, n >= 1.
template <abstract_ring::field_number T, class C>
void require_block(const matrix<T, C>& a, integer n) {
  require(n >= 1 && a.contains(1, 1) && a.contains(n, n), "matrix smaller than its dimension");
}
template <class V>
void require_entries(const V& v, integer n, const char* what) {
  require(v.contains(1) && v.contains(n), what);
}

template <class C, class T>
const T& checked(const T& x) {
  C::check(x);
  return x;
}
template <class C, class T>
auto size_of(const T& x) {
  return abstract_ring::absval(checked<C>(x));
}
template <class M>
bool is_zero(const M& x) {
  return abstract_ring::equal(x, abstract_ring::zero<M>());
}
template <class T>
T quotient(const T& a, const T& b) {
  T r = a;
  abstract_ring::div(r, b);
  return r;
}
// a becomes a + x*y, the product formed and checked first.
template <class C, class T>
void add_product(T& a, const T& x, const T& y) {
  abstract_ring::add(a, checked<C>(abstract_ring::times(x, y)));
}

// The pivot entry of step k, which must name a row in k..n.
inline integer pivot_of(const pivot_vector& ipvt, index k, integer n) {
  const integer l = ipvt.unchecked(k);
  require(k <= l && l <= n, "pivot entry outside its rows");
  return l;
}

// The row-echelon reduction shared by triangulate and diagonalize: at row r
// and column c the pivot is the first row of largest magnitude in r..n
// strictly above tol; without one the column is skipped. The pivot row is
// divided by its pivot; the rows below it (and with reduced set, also the
// rows above it) are cleared in column c.
template <abstract_ring::field_number T, class C>
void echelon(matrix<T, C>& a, const magnitude<T>& tol, integer n, integer m, bool reduced) {
  if (n < 1 || m < 1) return;
  require(a.contains(1, 1) && a.contains(n, m), "matrix smaller than its dimensions");
  index r = 1;
  for (index c = 1; r <= n && c <= m; ++c) {
    index pivot = 0;
    magnitude<T> largest = abstract_ring::zero<magnitude<T>>();
    for (index i = r; i <= n; ++i) {
      const auto s = abstract_ring::absval(a.unchecked(i, c));
      if (s > tol && s > largest) {
        pivot = i;
        largest = s;
      }
    }
    if (pivot == 0) continue;
    if (pivot != r)
      for (index j = 1; j <= m; ++j) std::swap(a.unchecked(pivot, j), a.unchecked(r, j));
    const T p = a.unchecked(r, c);
    for (index j = c + 1; j <= m; ++j) abstract_ring::div(a.unchecked(r, j), p);
    a.unchecked(r, c) = abstract_ring::one<T>();
    auto eliminate = [&](index i) {
      const T f = a.unchecked(i, c);
      for (index j = c + 1; j <= m; ++j)
        abstract_ring::sub(a.unchecked(i, j), abstract_ring::times(f, a.unchecked(r, j)));
    };
    if (reduced)
      for (index i = 1; i < r; ++i) eliminate(i);
    for (index i = r + 1; i <= n; ++i) eliminate(i);
    for (index i = reduced ? 1 : r + 1; i <= n; ++i)
      if (i != r) a.unchecked(i, c) = abstract_ring::zero<T>();
    ++r;
  }
}

// The largest column sum of magnitudes over the leading n-by-n block.
template <abstract_ring::field_number T, class C>
magnitude<T> block_norm1(const matrix<T, C>& a, integer n) {
  magnitude<T> largest = abstract_ring::zero<magnitude<T>>();
  for (index j = 1; j <= n; ++j) {
    magnitude<T> sum = abstract_ring::zero<magnitude<T>>();
    for (index i = 1; i <= n; ++i) abstract_ring::add(sum, size_of<C>(a.unchecked(i, j)));
    if (sum > largest) largest = sum;
  }
  return largest;
}

// The estimate of 1 / (|A|_1 |A^-1|_1) from the factors of lufac over an
// ordered field: a right-hand side of entries +-1 chosen for local growth
// is solved with the transpose, then with the matrix itself, rescaling the
// work vector z whenever an entry outgrows its divisor.
template <abstract_ring::field_number T, class C>
magnitude<T> estimate(const matrix<T, C>& a, integer n, const pivot_vector& ipvt,
                      const magnitude<T>& anorm) {
  using abstract_ring::absval;
  using abstract_ring::minus;
  using abstract_ring::negated;
  using abstract_ring::plus;
  using abstract_ring::times;
  const T zero = abstract_ring::zero<T>(), one = abstract_ring::one<T>();
  auto at = [&a](index i, index j) -> const T& { return checked<C>(a.unchecked(i, j)); };
  vector<T, C> z(1, n);
  auto scale = [&z](const T& s) {
    for (T& x : z) x = checked<C>(times(s, x));
  };
  auto normalise = [&z, &scale, &one]() {
    T sum = abstract_ring::zero<T>();
    for (const T& x : z) abstract_ring::add(sum, absval(x));
    const T s = checked<C>(quotient(one, sum));
    scale(s);
    return s;
  };
  auto exchange = [&z, &ipvt, n](index k) {
    const integer l = pivot_of(ipvt, k, n);
    const T t = z.unchecked(l);
    if (l != k) {
      z.unchecked(l) = z.unchecked(k);
      z.unchecked(k) = t;
    }
    return t;
  };
  // Solve with the transpose of U.
  T e = one;
  for (index k = 1; k <= n; ++k) {
    const T akk = at(k, k);
    const T zk = z.unchecked(k);
    if (!is_zero(absval(zk))) e = zero < negated(zk) ? absval(e) : negated(absval(e));
    if (absval(minus(e, zk)) > absval(akk)) {
      const T s = checked<C>(quotient(absval(akk), absval(minus(e, zk))));
      scale(s);
      e = checked<C>(times(s, e));
    }
    const T zk_now = z.unchecked(k);
    T wk = minus(e, zk_now), wkm = minus(negated(e), zk_now);
    T s = absval(wk), sm = absval(wkm);
    if (!is_zero(absval(akk))) {
      wk = checked<C>(quotient(wk, akk));
      wkm = checked<C>(quotient(wkm, akk));
    } else {
      wk = one;
      wkm = one;
    }
    if (k < n) {
      for (index j = k + 1; j <= n; ++j) {
        const T akj = at(k, j);
        abstract_ring::add(sm, absval(plus(z.unchecked(j), checked<C>(times(wkm, akj)))));
        add_product<C>(z.unchecked(j), wk, akj);
        abstract_ring::add(s, absval(z.unchecked(j)));
      }
      if (s < sm) {
        const T t = minus(wkm, wk);
        wk = wkm;
        for (index j = k + 1; j <= n; ++j) add_product<C>(z.unchecked(j), t, at(k, j));
      }
    }
    z.unchecked(k) = wk;
  }
  normalise();
  // Solve with the transpose of L.
  for (index k = n; k >= 1; --k) {
    if (k < n) {
      T t = zero;
      for (index j = k + 1; j <= n; ++j) add_product<C>(t, at(j, k), z.unchecked(j));
      abstract_ring::add(z.unchecked(k), t);
    }
    if (absval(z.unchecked(k)) > one) scale(checked<C>(quotient(one, absval(z.unchecked(k)))));
    exchange(k);
  }
  normalise();
  T y = one;
  // Solve with L.
  for (index k = 1; k <= n; ++k) {
    const T t = exchange(k);
    for (index i = k + 1; i <= n; ++i) add_product<C>(z.unchecked(i), t, at(i, k));
    if (absval(z.unchecked(k)) > one) {
      const T s = checked<C>(quotient(one, absval(z.unchecked(k))));
      scale(s);
      y = checked<C>(times(y, s));
    }
  }
  y = checked<C>(times(y, normalise()));
  // Solve with U.
  for (index k = n; k >= 1; --k) {
    const T akk = at(k, k);
    if (absval(z.unchecked(k)) > absval(akk)) {
      const T s = checked<C>(quotient(absval(akk), absval(z.unchecked(k))));
      scale(s);
      y = checked<C>(times(y, s));
    }
    if (!is_zero(absval(akk)))
      z.unchecked(k) = checked<C>(quotient(z.unchecked(k), akk));
    else
      z.unchecked(k) = one;
    const T t = negated(z.unchecked(k));
    for (index i = 1; i < k; ++i) add_product<C>(z.unchecked(i), t, at(i, k));
  }
  y = checked<C>(times(y, normalise()));
  if (is_zero(anorm)) return abstract_ring::zero<magnitude<T>>();
  return checked<C>(quotient(y, anorm));
}

}  // namespace detail

// The operations, which the instance modules name with one using-directive.
inline namespace operations {

// Factors the leading n-by-n block of a in place: U on and above the
// diagonal, the negated multipliers of step k below the diagonal of column k,
// ipvt(k) the row interchanged with row k at step k (ipvt(n) = n). info is 0
// when every pivot was nonzero, else the index of the last zero pivot.
template <abstract_ring::field_number T, class C>
void lufac(matrix<T, C>& a, integer n, pivot_vector& ipvt, integer& info) {
  using detail::checked;
  using detail::index;
  detail::require_block(a, n);
  detail::require_entries(ipvt, n, "pivot vector shorter than the dimension");
  info = 0;
  for (index k = 1; k < n; ++k) {
    index l = k;
    auto smax = detail::size_of<C>(a.unchecked(k, k));
    for (index i = k + 1; i <= n; ++i) {
      const auto s = detail::size_of<C>(a.unchecked(i, k));
      if (s > smax) {
        l = i;
        smax = s;
      }
    }
    ipvt.unchecked(k) = static_cast<integer>(l);
    if (detail::is_zero(smax)) {
      info = static_cast<integer>(k);
      continue;
    }
    if (l != k) std::swap(a.unchecked(l, k), a.unchecked(k, k));
    const T t = checked<C>(
        abstract_ring::negated(detail::quotient(abstract_ring::one<T>(), a.unchecked(k, k))));
    for (index i = k + 1; i <= n; ++i)
      a.unchecked(i, k) = checked<C>(abstract_ring::times(t, a.unchecked(i, k)));
    for (index j = k + 1; j <= n; ++j) {
      const T s = checked<C>(a.unchecked(l, j));
      if (l != k) {
        a.unchecked(l, j) = checked<C>(a.unchecked(k, j));
        a.unchecked(k, j) = s;
      }
      for (index i = k + 1; i <= n; ++i) {
        checked<C>(a.unchecked(i, j));
        detail::add_product<C>(a.unchecked(i, j), s, a.unchecked(i, k));
      }
    }
  }
  ipvt.unchecked(n) = n;
  if (detail::is_zero(detail::size_of<C>(a.unchecked(n, n)))) info = n;
}

// Solves A x = b with the factors of lufac; b becomes x. No zero test: a zero
// diagonal entry gives a quotient that fails the check of doubles.
template <abstract_ring::field_number T, class C>
void lusolve(const matrix<T, C>& a, integer n, const pivot_vector& ipvt, vector<T, C>& b) {
  using detail::checked;
  using detail::index;
  detail::require_block(a, n);
  detail::require_entries(ipvt, n, "pivot vector shorter than the dimension");
  detail::require_entries(b, n, "right-hand side shorter than the dimension");
  for (index k = 1; k < n; ++k) {
    const integer l = detail::pivot_of(ipvt, k, n);
    const T t = checked<C>(b.unchecked(l));
    if (l != k) {
      b.unchecked(l) = checked<C>(b.unchecked(k));
      b.unchecked(k) = t;
    }
    for (index j = k + 1; j <= n; ++j)
      detail::add_product<C>(b.unchecked(j), t, checked<C>(a.unchecked(j, k)));
  }
  for (index k = n; k >= 1; --k) {
    b.unchecked(k) =
        checked<C>(detail::quotient(checked<C>(b.unchecked(k)), checked<C>(a.unchecked(k, k))));
    const T t = abstract_ring::negated(b.unchecked(k));
    for (index j = 1; j < k; ++j)
      detail::add_product<C>(b.unchecked(j), t, checked<C>(a.unchecked(j, k)));
  }
}

// lufac with the estimate of the inverse condition number in the 1-norm of
// the leading block, computed also when a pivot is zero (rcond is then 0 or
// close to it). The factorisation runs on a local pivot vector, copied into
// entries 1..n of ipvt afterwards.
template <abstract_ring::field_number T, class C>
void lufco(matrix<T, C>& a, integer n, pivot_vector& ipvt, magnitude<T>& rcond) {
  detail::require_block(a, n);
  detail::require_entries(ipvt, n, "pivot vector shorter than the dimension");
  const magnitude<T> anorm = detail::block_norm1(a, n);
  pivot_vector local(1, n);
  integer info = 0;
  lufac(a, n, local, info);
  for (integer k = 1; k <= n; ++k) ipvt.unchecked(k) = local.unchecked(k);
  rcond = detail::estimate(a, n, local, anorm);
}

// Row-echelon form of the n-by-m block with leading ones; entries of
// magnitude at most tol count as zero (the form without tolerance treats
// only exact zeros so).
template <abstract_ring::field_number T, class C>
void triangulate(matrix<T, C>& a, const magnitude<T>& tol, integer n, integer m) {
  detail::echelon(a, tol, n, m, false);
}
template <abstract_ring::field_number T, class C>
void triangulate(matrix<T, C>& a, integer n, integer m) {
  detail::echelon(a, abstract_ring::zero<magnitude<T>>(), n, m, false);
}

// Reduced row-echelon form of the n-by-m block (Gauss-Jordan).
template <abstract_ring::field_number T, class C>
void diagonalize(matrix<T, C>& a, integer n, integer m) {
  detail::echelon(a, abstract_ring::zero<magnitude<T>>(), n, m, true);
}

// ---------------------------------------------------------------------------
// The incremental form: rows first_row..r of a are upper triangular in the
// columns as permuted, with diagonal entries above the tolerance; entry j of
// the pivot vector p names the column, in the order before any interchange,
// that now stands at position j. A column interchange is applied to every
// row of the matrix and to p at once.

// Reduces row r against the rows above it (entries of row r of magnitude at
// most tol are left as they are), then moves the entry of largest magnitude
// above tol among the columns r..p.last() (the leftmost of equal ones) to
// column r. Returns the pivot column, r when no interchange was needed, or 0
// when row r has no entry above tol there (p unchanged).
template <abstract_ring::field_number T, class C>
integer upper_triangulate(integer r, matrix<T, C>& a, const magnitude<T>& tol, pivot_vector& p) {
  using detail::index;
  using detail::require;
  require(a.first_row() <= r && r <= a.last_row(), "row outside the matrix");
  if (r > a.first_row())
    require(a.first_column() <= a.first_row() && r - 1 <= a.last_column(),
            "rows above the new one outside the columns");
  if (r <= p.last())
    require(p.first() <= r && a.first_column() <= r && p.last() <= a.last_column(),
            "pivot vector outside the columns");
  for (index i = a.first_row(); i < r; ++i) {
    if (!(abstract_ring::absval(a.unchecked(r, i)) > tol)) continue;
    const T f = detail::quotient(a.unchecked(r, i), a.unchecked(i, i));
    for (index j = i; j <= a.last_column(); ++j)
      abstract_ring::sub(a.unchecked(r, j), abstract_ring::times(f, a.unchecked(i, j)));
  }
  index pivot = 0;
  magnitude<T> largest{};
  for (index j = r; j <= p.last(); ++j) {
    const auto s = abstract_ring::absval(a.unchecked(r, j));
    if (s > tol && (pivot == 0 || s > largest)) {
      pivot = j;
      largest = s;
    }
  }
  if (pivot == 0 || pivot == r) return static_cast<integer>(pivot);
  for (index i = a.first_row(); i <= a.last_row(); ++i)
    std::swap(a.unchecked(i, r), a.unchecked(i, pivot));
  std::swap(p.unchecked(r), p.unchecked(pivot));
  return static_cast<integer>(pivot);
}

// Removes entry (k, i) of b with row i of the triangular a, for each row k
// = first..last of b in increasing order, when its magnitude is above tol:
// b(k, j) -= a(i, j) * (b(k, i) / a(i, i)) for the columns i .. the last
// column of b.
template <abstract_ring::field_number T, class C>
void upper_triangulate(integer i, const matrix<T, C>& a, const magnitude<T>& tol, integer first,
                       integer last, matrix<T, C>& b) {
  using detail::index;
  if (last < first) return;
  detail::require(b.contains(first, i) && b.contains(last, i), "row or pivot outside the matrix");
  detail::require(a.contains(i, i) && a.contains(i, b.last_column()),
                  "pivot row shorter than the rows it reduces");
  for (index k = first; k <= last; ++k) {
    if (!(abstract_ring::absval(b.unchecked(k, i)) > tol)) continue;
    const T f = detail::quotient(b.unchecked(k, i), a.unchecked(i, i));
    for (index j = i; j <= b.last_column(); ++j)
      abstract_ring::sub(b.unchecked(k, j), abstract_ring::times(a.unchecked(i, j), f));
  }
}

// The same for the one row k of b.
template <abstract_ring::field_number T, class C>
void upper_triangulate(integer i, const matrix<T, C>& a, const magnitude<T>& tol, integer k,
                       matrix<T, C>& b) {
  upper_triangulate(i, a, tol, k, k, b);
}

// Brings row r into the column order of p: a(r, j) becomes the old
// a(r, p(j)) for every index j of p; the other entries of row r stay.
template <abstract_ring::field_number T, class C>
void switch_(const pivot_vector& p, integer r, matrix<T, C>& a) {
  solver_basics::permute_row(p, r, a);
}

// Exchanges the columns c1 and c2 over the rows first..last (nothing when
// c1 = c2).
template <abstract_ring::field_number T, class C>
void switch_(integer c1, integer c2, integer first, integer last, matrix<T, C>& a) {
  solver_basics::exchange_columns(c1, c2, first, last, a);
}

// A kernel vector of the incremental form, over the column range of a and in
// the column order before the interchanges: the free column k is the first
// diagonal position of magnitude below tol (or the one after the last row
// when every diagonal entry is above tol); x(k) = 1 and x(k-1), ..., x(first
// row) follow by back substitution. Columns before p's range get 0.
template <abstract_ring::field_number T, class C>
vector<T, C> solve(const matrix<T, C>& a, const magnitude<T>& tol, const pivot_vector& p) {
  using detail::index;
  detail::require(!a.empty(), "empty matrix");
  vector<T, C> x(a.first_column(), a.last_column());
  index k = a.first_row();
  while (!(abstract_ring::absval(a(k, k)) < tol) && k != a.last_row()) ++k;
  if (abstract_ring::absval(a(k, k)) > tol && k < a.last_column()) ++k;
  x(k) = abstract_ring::one<T>();
  for (index l = k - 1; l >= a.first_row(); --l) {
    T s = abstract_ring::negated(a(l, k));
    for (index j = l + 1; j < k; ++j) abstract_ring::sub(s, abstract_ring::times(x(j), a(l, j)));
    abstract_ring::div(s, a(l, l));
    x(l) = s;
  }
  vector<T, C> res(a.first_column(), a.last_column());
  for (index j = p.first(); j <= p.last(); ++j) res(p(j)) = x(j);
  for (index j = std::max<index>(p.last() + index{1}, a.first_column()); j <= a.last_column(); ++j)
    res.unchecked(j) = x.unchecked(j);
  return res;
}

// The kernel vector (x(1..n), 1) of the n-by-(n + 1) triangular system whose
// last column is column c of a: x(i) = -(a(i, c) + sum of a(i, j) x(j)) /
// a(i, i) for i = n down to 1.
template <abstract_ring::field_number T, class C>
vector<T, C> solve(integer n, integer c, const matrix<T, C>& a) {
  using detail::index;
  detail::require(n >= 0 && n < INT32_MAX, "dimension out of range");
  if (n >= 1)
    detail::require(a.contains(1, 1) && a.contains(n, n) && a.contains(1, c) && a.contains(n, c),
                    "matrix smaller than its dimension");
  vector<T, C> x(1, n + 1);
  x.unchecked(n + 1) = abstract_ring::one<T>();
  for (index i = n; i >= 1; --i) {
    T s = abstract_ring::negated(a.unchecked(i, c));
    for (index j = i + 1; j <= n; ++j)
      abstract_ring::sub(s, abstract_ring::times(x.unchecked(j), a.unchecked(i, j)));
    abstract_ring::div(s, a.unchecked(i, i));
    x.unchecked(i) = s;
  }
  return x;
}

}  // namespace operations
}  // namespace quellix::generic_floating_linear_solvers
