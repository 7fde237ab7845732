#pragma once
// Exact linear algebra over a Euclidean domain of integers, without
// fractions. Echelon forms reached by unimodular row (or column) operations
// built from the extended gcd, determinants, ranks, integer kernel vectors,
// exact back substitution, gcd scaling of rows, a generalised permanent, and
// the incremental reduction of rows whose last column holds constant terms.
//
// The arithmetic is that of domain<T>, which the instance module provides
// (the machine-integer instance runs these operations over 64-bit integers
// that detect overflow and over multiprecision integers). A failure leaves
// the matrix an operation works on in place partly reduced; det, rank,
// solve0 and solve work on copies.
//
// Row and column indices meet on the diagonal in solve0, solve and
// triangulate (the diagonal entry of row i is the entry in column i), so
// these take a matrix indexed from 1 in both directions; det takes a square
// matrix whose rows and columns have the same indices. Every operation
// checks, before it changes anything, that the entries it addresses lie
// inside its matrices and vectors, and raises constraint_error otherwise.
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "linear_algebra/solver_basics.hpp"
#include "vectors/generic_matrices.hpp"
#include "vectors/generic_vectors.hpp"

namespace quellix::generic_integer_linear_solvers {

using solver_basics::matrix;
using solver_basics::pivot_vector;
using solver_basics::vector;

// The arithmetic of the operations over T, specialised by the instance
// module: static zero(), one(), is_zero, equal, less, plus, minus, times,
// negated, magnitude, quotient (truncated toward zero), remainder (of the
// truncated division), gcd(a, b), gcd(a, b, k, l, d) with k*a + l*b = d >= 0,
// lcm(a, b) = (a / gcd(a, b)) * b (0 when the gcd is 0), and the row
// combinations sum_of_products(a, x, b, y) = a*x + b*y and
// difference_of_products(a, x, b, y) = a*x - b*y, whose terms may exceed
// the range that their result must fit.
template <class T>
struct domain;

namespace detail {

using solver_basics::index;
using solver_basics::require;
template <class T, class C>
void require_from_one(const matrix<T, C>& a) {
  require(a.first_row() == 1 && a.first_column() == 1, "matrix not indexed from 1");
}
template <class T>
T zero() {
  return domain<T>::zero();
}
template <class T>
T one() {
  return domain<T>::one();
}
template <class T>
bool is_zero(const T& x) {
  return domain<T>::is_zero(x);
}
template <class T>
bool equal(const T& x, const T& y) {
  return domain<T>::equal(x, y);
}
template <class T>
bool less(const T& x, const T& y) {
  return domain<T>::less(x, y);
}
template <class T>
bool is_negative(const T& x) {
  return less(x, zero<T>());
}

// A matrix seen by rows (lines are rows, places columns) or by columns, so
// that one elimination serves the row and the column echelon forms.
template <class M>
struct by_rows {
  M& m;
  decltype(auto) at(index line, index place) const { return m.unchecked(line, place); }
  index first_line() const { return m.first_row(); }
  index last_line() const { return m.last_row(); }
  index first_place() const { return m.first_column(); }
  index last_place() const { return m.last_column(); }
};
template <class M>
struct by_columns {
  M& m;
  decltype(auto) at(index line, index place) const { return m.unchecked(place, line); }
  index first_line() const { return m.first_column(); }
  index last_line() const { return m.last_column(); }
  index first_place() const { return m.first_row(); }
  index last_place() const { return m.last_row(); }
};
// No matrix that records the operations.
struct no_record {};

template <class V>
void swap_lines(const V& a, index p, index q) {
  for (index c = a.first_place(); c <= a.last_place(); ++c) std::swap(a.at(p, c), a.at(q, c));
}

// The unimodular step: with d = gcd(a(p, j), a(r, j)) = k a(p, j) + l a(r, j)
// and x = a(p, j) / d, y = a(r, j) / d, line p becomes k (line p) + l (line r)
// and line r becomes x (line r) - y (line p), over the places j.. of a and
// all places of the record. Leading entries of equal magnitude leave line p
// as it is.
template <class D, class V, class W>
void combine(const V& a, index p, index r, index j, const W& record) {
  using T = std::decay_t<decltype(a.at(p, j))>;
  T k{}, l{}, d{};
  D::gcd(a.at(p, j), a.at(r, j), k, l, d);
  const T x = D::quotient(a.at(p, j), d), y = D::quotient(a.at(r, j), d);
  if (equal(x, y) && is_zero(k)) std::swap(k, l);
  if (equal(x, D::negated(y)) && is_zero(k)) {
    k = D::negated(l);
    l = zero<T>();
  }
  auto apply = [&](const auto& v, index from) {
    for (index c = from; c <= v.last_place(); ++c) {
      const T u = v.at(p, c), w = v.at(r, c);
      v.at(p, c) = D::sum_of_products(k, u, l, w);
      v.at(r, c) = D::difference_of_products(x, w, y, u);
    }
  };
  apply(a, j);
  if constexpr (!std::is_same_v<W, no_record>) apply(record, record.first_place());
}

// The echelon form of a by lines: for each place j, the first line q at or
// after the pivot line p with a nonzero entry is exchanged with line p (and
// so in the record; swapped(q, p) is told), and every later line with a
// nonzero entry at j is combined with line p.
template <class D, class V, class W, class F>
void echelon(const V& a, const W& record, F swapped) {
  index p = a.first_line();
  for (index j = a.first_place(); j <= a.last_place() && p <= a.last_line(); ++j) {
    index q = p;
    while (q <= a.last_line() && is_zero(a.at(q, j))) ++q;
    if (q > a.last_line()) continue;
    if (q != p) {
      swap_lines(a, q, p);
      if constexpr (!std::is_same_v<W, no_record>) swap_lines(record, q, p);
      swapped(q, p);
    }
    for (index r = p + 1; r <= a.last_line(); ++r)
      if (!is_zero(a.at(r, j))) combine<D>(a, p, r, j, record);
    ++p;
  }
}

template <class T, class C>
matrix<T, C> identity(integer first, integer last) {
  matrix<T, C> u(first, last, first, last);
  for (index i = first; i <= last; ++i) u.unchecked(i, i) = detail::one<T>();
  return u;
}

inline auto exchanger(pivot_vector& pivots) {
  return [&pivots](index q, index p) { std::swap(pivots.unchecked(q), pivots.unchecked(p)); };
}
inline void require_pivots(const pivot_vector& pivots, index first, index last) {
  if (first <= last)
    require(pivots.first() <= first && last <= pivots.last(),
            "pivot vector shorter than the matrix");
}

// The echelon form of a seen through View (by_rows or by_columns); record,
// when given, becomes the product of the operations (the identity over the
// lines of a, transformed alike), and pivots, when given, has its entries
// exchanged with the lines.
template <template <class> class View, class T, class C>
void reduce(matrix<T, C>& a, std::type_identity_t<matrix<T, C>>* record, pivot_vector* pivots) {
  using M = matrix<T, C>;
  const View<M> lines{a};
  const auto noop = [](index, index) {};
  if (pivots != nullptr) {
    require_pivots(*pivots, lines.first_line(), lines.last_line());
    echelon<domain<T>>(lines, no_record{}, exchanger(*pivots));
  } else if (record != nullptr) {
    M u = identity<T, C>(static_cast<integer>(lines.first_line()),
                         static_cast<integer>(lines.last_line()));
    echelon<domain<T>>(lines, View<M>{u}, noop);
    *record = std::move(u);
  } else {
    echelon<domain<T>>(lines, no_record{}, noop);
  }
}

// The gcd of the entries from.. of row i: the first entry itself when it is
// 1 or alone, else folded with the next entries until the value is 1.
template <class D, class T, class C>
T row_gcd(const matrix<T, C>& a, index i, index from) {
  if (from > a.last_column()) return detail::zero<T>();
  T g = a.unchecked(i, from);
  for (index j = from + 1; j <= a.last_column() && !equal(g, one<T>()); ++j)
    g = D::gcd(g, a.unchecked(i, j));
  return g;
}
// Divides the entries from.. of row i by g, unless g is 0 or 1.
template <class D, class T, class C>
void divide_row(matrix<T, C>& a, index i, index from, const T& g) {
  if (is_zero(g) || equal(g, one<T>())) return;
  for (index j = from; j <= a.last_column(); ++j)
    a.unchecked(i, j) = D::quotient(a.unchecked(i, j), g);
}

// The permanent of the rows i.. of a with the capacities k (k[0] for the
// first column of the range); with a bound, a partial sum that reaches it
// is returned at once.
template <class D, class T, class C>
T permanent(const matrix<T, C>& a, index i, std::vector<std::int64_t>& k, index first,
            const T* bound) {
  if (i > a.last_row()) return detail::one<T>();
  T sum = detail::zero<T>();
  for (std::size_t c = 0; c < k.size(); ++c) {
    const T& e = a.unchecked(i, first + static_cast<index>(c));
    if (!is_zero(e) && k[c] != 0) {
      --k[c];
      const T rest = permanent<D>(a, i + 1, k, first, bound);
      ++k[c];
      sum = D::plus(sum, D::times(e, rest));
    }
    if (bound != nullptr && !less(sum, *bound)) return sum;
  }
  return sum;
}

// x(j) := x(j) - sum of a(j, i) x(i) over i > j, then divided exactly by
// a(j, j) when both are nonzero, for j from the last index of x down. True
// (failure) at the first inexact division.
template <class D, class T, class C>
bool back_substitute(const matrix<T, C>& a, vector<T, C>& x) {
  if (x.empty()) return false;
  require(a.contains(x.first(), x.first()) && a.contains(x.last(), x.last()),
          "matrix smaller than the vector");
  for (index j = x.last(); j >= x.first(); --j) {
    T sum = detail::zero<T>();
    for (index i = j + 1; i <= x.last(); ++i)
      sum = D::plus(sum, D::times(a.unchecked(j, i), x.unchecked(i)));
    const T s = D::minus(x.unchecked(j), sum);
    x.unchecked(j) = s;
    const T& ajj = a.unchecked(j, j);
    if (is_zero(s) || is_zero(ajj)) continue;
    if (!is_zero(D::remainder(s, ajj))) return true;
    x.unchecked(j) = D::quotient(s, ajj);
  }
  return false;
}

}  // namespace detail

// The operations, which the instance modules name with one using-directive.
inline namespace operations {

// ---------------------------------------------------------------------------
// Row gcds.

// The gcd of every row (a row with one column keeps its entry, sign
// included), over the row range of a.
template <class T, class C>
vector<T, C> divisors(const matrix<T, C>& a) {
  vector<T, C> v(a.first_row(), a.last_row());
  for (detail::index i = a.first_row(); i <= a.last_row(); ++i)
    v.unchecked(i) = detail::row_gcd<domain<T>>(a, i, a.first_column());
  return v;
}

// Every row divided by its gcd, in place; v receives the gcds. Rows whose
// gcd is 0 or 1 stay.
template <class T, class C>
void scale(matrix<T, C>& a, vector<T, C>& v) {
  vector<T, C> g = divisors(a);
  for (detail::index i = a.first_row(); i <= a.last_row(); ++i)
    detail::divide_row<domain<T>>(a, i, a.first_column(), g.unchecked(i));
  v = std::move(g);
}
template <class T, class C>
void scale(matrix<T, C>& a) {
  vector<T, C> v;
  scale(a, v);
}
// A new matrix: a with every row divided by its gcd.
template <class T, class C>
matrix<T, C> scaled(const matrix<T, C>& a) {
  matrix<T, C> b = a;
  scale(b);
  return b;
}
// Row i from column j on divided by the gcd of those entries.
template <class T, class C>
void scale(matrix<T, C>& a, integer i, integer j) {
  detail::require(a.contains(i, j), "entry outside the matrix");
  detail::divide_row<domain<T>>(a, i, j, detail::row_gcd<domain<T>>(a, i, j));
}

// ---------------------------------------------------------------------------
// Echelon forms.

// a in row echelon form by unimodular row operations; l (n-by-n over the
// row range of a) becomes their product, so l * a(before) = a(after); the
// row exchanges also exchange the entries of pivots (over the rows).
template <class T, class C>
void upper_triangulate(matrix<T, C>& l, matrix<T, C>& a) {
  detail::reduce<detail::by_rows>(a, &l, nullptr);
}
template <class T, class C>
void upper_triangulate(matrix<T, C>& a) {
  detail::reduce<detail::by_rows>(a, nullptr, nullptr);
}
template <class T, class C>
void upper_triangulate(matrix<T, C>& a, pivot_vector& pivots) {
  detail::reduce<detail::by_rows>(a, nullptr, &pivots);
}

// The column twins: a in column echelon (lower triangular) form by
// unimodular column operations; u (over the column range of a) becomes their
// product, so a(before) * u = a(after); pivots record the column exchanges.
template <class T, class C>
void lower_triangulate(matrix<T, C>& a, matrix<T, C>& u) {
  detail::reduce<detail::by_columns>(a, &u, nullptr);
}
template <class T, class C>
void lower_triangulate(matrix<T, C>& a) {
  detail::reduce<detail::by_columns>(a, nullptr, nullptr);
}
template <class T, class C>
void lower_triangulate(matrix<T, C>& a, pivot_vector& pivots) {
  detail::reduce<detail::by_columns>(a, nullptr, &pivots);
}

// ---------------------------------------------------------------------------
// Determinant, rank and permanent.

// The determinant of the square a: the signed product of the diagonal of
// its row echelon form (1 for no rows).
template <class T, class C>
T det(const matrix<T, C>& a) {
  using D = domain<T>;
  detail::require(a.rows() == a.columns(), "matrix not square");
  if (a.empty()) return detail::one<T>();
  detail::require(a.first_row() == a.first_column(), "rows and columns with different indices");
  matrix<T, C> w = a;
  bool negative = false;
  detail::echelon<D>(detail::by_rows<matrix<T, C>>{w}, detail::no_record{},
                     [&negative](detail::index, detail::index) { negative = !negative; });
  // A zero on the diagonal makes the product zero before any partial product
  // could overflow; without one the partial products only grow.
  for (detail::index i = w.first_row(); i <= w.last_row(); ++i)
    if (detail::is_zero(w.unchecked(i, i))) return detail::zero<T>();
  T product = detail::one<T>();
  for (detail::index i = w.first_row(); i <= w.last_row(); ++i)
    product = D::times(product, w.unchecked(i, i));
  return negative ? D::negated(product) : product;
}

// The rank of a: the steps of the staircase of its row echelon form.
template <class T, class C>
integer rank(const matrix<T, C>& a) {
  matrix<T, C> w = a;
  upper_triangulate(w);
  integer r = 0;
  detail::index from = w.first_column();
  for (detail::index i = w.first_row(); i <= w.last_row(); ++i) {
    detail::index j = from;
    while (j <= w.last_column() && detail::is_zero(w.unchecked(i, j))) ++j;
    if (j > w.last_column()) break;
    ++r;
    from = j + 1;
  }
  return r;
}

// The generalised permanent: the sum, over every choice of a column j with
// a(i, j) /= 0 for each row i, column j chosen at most k(j) times, of the
// product of the chosen entries. k's range lies in the columns of a.
template <class T, class C>
T per(const matrix<T, C>& a, const pivot_vector& k) {
  detail::require(k.empty() || (a.first_column() <= k.first() && k.last() <= a.last_column()),
                  "capacities outside the columns");
  std::vector<std::int64_t> left(k.begin(), k.end());
  return detail::permanent<domain<T>>(a, a.first_row(), left, k.first(),
                                      static_cast<const T*>(nullptr));
}
// The same, cut short once a partial sum reaches max: with nonnegative
// entries the exact value when it is below max, else a value of at least max.
template <class T, class C>
T per(const matrix<T, C>& a, const pivot_vector& k, const T& max) {
  detail::require(k.empty() || (a.first_column() <= k.first() && k.last() <= a.last_column()),
                  "capacities outside the columns");
  std::vector<std::int64_t> left(k.begin(), k.end());
  return detail::permanent<domain<T>>(a, a.first_row(), left, k.first(), &max);
}

// ---------------------------------------------------------------------------
// Incremental reduction of rows whose last column holds constant terms.

// Row l is brought into the column order of pivots and reduced, with
// multiples that keep its sign, against the rows 1..l-1 above it. Returns
// its pivot column, the first column c in l..last-1 with a(l, c) /= 0, which
// is then exchanged with column l in the rows 1..l and in pivots; 0 when
// there is none.
template <class T, class C>
integer triangulate(integer l, matrix<T, C>& a, pivot_vector& pivots) {
  using D = domain<T>;
  using detail::index;
  detail::require_from_one(a);
  detail::require(1 <= l && l <= a.last_row(), "row outside the matrix");
  const index last = a.last_column();
  detail::require_pivots(pivots, l, last - 1);
  solver_basics::permute_row(pivots, l, a);
  index g = 1;
  for (index i = 1; i < l && g <= last; ++i) {
    const T lg = a.unchecked(l, g), ig = a.unchecked(i, g);
    if (!detail::is_zero(lg) && !detail::is_zero(ig)) {
      const T big = D::magnitude(D::lcm(ig, lg));
      const T m = D::quotient(big, lg), t = D::quotient(big, ig);
      const bool keep = detail::less(detail::zero<T>(), m);
      for (index c = g; c <= last; ++c) {
        const T& lc = a.unchecked(l, c);
        const T& ic = a.unchecked(i, c);
        a.unchecked(l, c) = keep ? D::difference_of_products(m, lc, t, ic)
                                 : D::difference_of_products(t, ic, m, lc);
      }
    }
    if (!detail::is_zero(ig)) ++g;
  }
  index c = l;
  while (c < last && detail::is_zero(a.unchecked(l, c))) ++c;
  if (c >= last) return 0;
  if (c > l) {
    solver_basics::exchange_columns(l, static_cast<integer>(c), 1, l, a);
    std::swap(pivots.unchecked(l), pivots.unchecked(c));
  }
  return static_cast<integer>(c);
}

// Row l (or each row first..last) brought into the column order of pivots:
// a(l, j) becomes the old a(l, pivots(j)) for every index j of pivots.
template <class T, class C>
void switch_(const pivot_vector& pivots, integer l, matrix<T, C>& a) {
  solver_basics::permute_row(pivots, l, a);
}
template <class T, class C>
void switch_(const pivot_vector& pivots, integer first, integer last, matrix<T, C>& a) {
  for (detail::index i = first; i <= last; ++i)
    solver_basics::permute_row(pivots, static_cast<integer>(i), a);
}
// Exchanges a(i, j1) and a(i, j2), or the columns j1 and j2 over the rows
// first..last; nothing when j1 = j2.
template <class T, class C>
void switch_(integer j1, integer j2, integer i, matrix<T, C>& a) {
  solver_basics::exchange_columns(j1, j2, i, i, a);
}
template <class T, class C>
void switch_(integer j1, integer j2, integer first, integer last, matrix<T, C>& a) {
  solver_basics::exchange_columns(j1, j2, first, last, a);
}

// ---------------------------------------------------------------------------
// Kernel vectors and back substitution.

// x becomes a nonzero integer kernel vector of a, in row echelon form as
// upper_triangulate leaves it (over the column range of a), or 0 when the
// columns of a are independent. The vector is not divided by the gcd of its
// entries.
template <class T, class C>
void solve0(const matrix<T, C>& a, vector<T, C>& x) {
  using D = domain<T>;
  using detail::index;
  using detail::is_zero;
  detail::require_from_one(a);
  const index n = a.last_row(), m = a.last_column();
  pivot_vector perm(1, static_cast<integer>(m));
  for (index j = 1; j <= m; ++j) perm.unchecked(j) = static_cast<integer>(j);
  matrix<T, C> w(1, static_cast<integer>(n + 1), 1, static_cast<integer>(m));
  // Column j of w holds rows 1..j of the column of a that now stands at j.
  auto copy_column = [&](index j, index rows) {
    bool all_zero = true;
    for (index i = 1; i <= rows; ++i) {
      w.unchecked(i, j) = a.unchecked(i, perm.unchecked(j));
      all_zero = all_zero && is_zero(w.unchecked(i, j));
    }
    return all_zero;
  };
  index c = 0;
  bool zero_column = false;
  for (index j = 1; j <= n && c == 0; ++j) {
    if (j > m) {  // every column holds a pivot: they are independent
      x = vector<T, C>(a.first_column(), a.last_column());
      return;
    }
    index lead = 1;
    while (lead <= m && is_zero(a.unchecked(j, lead))) ++lead;
    if (lead <= m) std::swap(perm.unchecked(lead), perm.unchecked(j));
    zero_column = copy_column(j, j);
    if (lead > m || zero_column || is_zero(w.unchecked(j, j))) c = j;
  }
  if (c == 0) {
    if (n >= m) {
      x = vector<T, C>(a.first_column(), a.last_column());
      return;
    }
    c = n + 1;
    zero_column = copy_column(c, n);
  }
  vector<T, C> y(1, static_cast<integer>(c));
  if (zero_column) {
    y.unchecked(c) = detail::one<T>();
  } else {
    // Clear the columns c-1 .. 2 above their diagonal, bottom up.
    for (index p = c - 1; p >= 2; --p)
      for (index k = 1; k < p; ++k) {
        if (is_zero(w.unchecked(k, p))) continue;
        const T g = D::gcd(w.unchecked(p, p), w.unchecked(k, p));
        const T f = D::quotient(w.unchecked(p, p), g), h = D::quotient(w.unchecked(k, p), g);
        for (index i = k; i < p; ++i) w.unchecked(k, i) = D::times(w.unchecked(k, i), f);
        w.unchecked(k, p) = detail::zero<T>();
        w.unchecked(k, c) = D::difference_of_products(f, w.unchecked(k, c), h, w.unchecked(p, c));
        detail::divide_row<D>(w, k, k, detail::row_gcd<D>(w, k, k));
      }
    T xc = detail::one<T>();
    for (index i = 1; i < c; ++i)
      if (!is_zero(w.unchecked(i, i))) xc = D::lcm(xc, w.unchecked(i, i));
    y.unchecked(c) = xc;
    for (index i = 1; i < c; ++i)
      if (!is_zero(w.unchecked(i, i)))
        y.unchecked(i) =
            D::negated(D::quotient(D::times(xc, w.unchecked(i, c)), w.unchecked(i, i)));
  }
  vector<T, C> r(a.first_column(), a.last_column());
  for (index i = 1; i <= c; ++i) r.unchecked(perm.unchecked(i)) = y.unchecked(i);
  x = std::move(r);
}

// Solves the upper triangular a * x = b by back substitution with exact
// division, over the range of b (which a covers in both directions); x takes
// b's range. Returns true (failure) when a division leaves a remainder; x
// then holds the entries computed so far.
template <class T, class C>
bool solve1(const matrix<T, C>& a, vector<T, C>& x, const vector<T, C>& b) {
  vector<T, C> y = b;
  const bool failed = detail::back_substitute<domain<T>>(a, y);
  x = std::move(y);
  return failed;
}
// The same with x as the right-hand side on entry.
template <class T, class C>
bool solve1(const matrix<T, C>& a, vector<T, C>& x) {
  return detail::back_substitute<domain<T>>(a, x);
}

// A kernel vector of the first n-1 rows of the n-row a (those with a nonzero
// diagonal entry first, in their order, the others last in reverse order),
// by solve0, mapped back through pivots: x(pivots(j)) = y(j) for every index
// j of pivots (columns outside the range of pivots are not permuted), and
// negated when its last entry is negative.
template <class T, class C>
vector<T, C> solve(const matrix<T, C>& a, const pivot_vector& pivots) {
  using detail::index;
  detail::require_from_one(a);
  const index rows = a.last_row() >= 1 ? a.last_row() - 1 : 0;
  detail::require(rows <= a.last_column(), "rows without a diagonal entry");
  for (const integer j : pivots)
    detail::require(a.first_column() <= j && j <= a.last_column(),
                    "pivot entry outside the columns");
  detail::require(
      pivots.empty() || (a.first_column() <= pivots.first() && pivots.last() <= a.last_column()),
      "pivot vector outside the columns");
  matrix<T, C> w(1, static_cast<integer>(rows), a.first_column(), a.last_column(),
                 ranged_arrays::for_overwrite);
  index front = 1, back = rows;
  for (index j = 1; j <= rows; ++j) {
    const index to = detail::is_zero(a.unchecked(j, j)) ? back-- : front++;
    for (index c = a.first_column(); c <= a.last_column(); ++c)
      w.unchecked(to, c) = a.unchecked(j, c);
  }
  vector<T, C> y;
  solve0(w, y);
  vector<T, C> x = y;
  for (index j = pivots.first(); j <= pivots.last(); ++j)
    x.unchecked(pivots.unchecked(j)) = y.unchecked(j);
  if (!x.empty() && detail::is_negative(x.unchecked(x.last())))
    for (T& e : x) e = domain<T>::negated(e);
  return x;
}

}  // namespace operations
}  // namespace quellix::generic_integer_linear_solvers
