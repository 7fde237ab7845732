#pragma once
// Matrices over a number ring. Entries a(i, j) over a row range r1..r2 and a
// column range c1..c2 of any 32-bit bounds, stored row after row; exact
// equality, copying, transposition, entrywise sums, products with matrices
// and vectors on either side, and in-place products.
//
// The ring is reached through abstract_ring; Checks is the check of the
// vector family (generic_vectors), applied here in equal and copy to the
// entries and in the products to every term after the first. Operands whose
// ranges do not agree as an operation requires raise constraint_error before
// anything is read or written.
//
// Every entry of a product is summed over its summation index from left to
// right: the first term is the entry, each further term is formed, checked,
// added in place and cleared.
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>

#include "numbers/abstract_ring.hpp"
#include "vectors/generic_vectors.hpp"
#include "vectors/ranged_arrays.hpp"

namespace quellix::generic_matrices {

template <class T, class Checks = generic_vectors::ring_checks>
class matrix {
 public:
  using number = T;
  using checks = Checks;
  using vector = generic_vectors::vector<T, Checks>;

  // No rows and no columns (1..0 by 1..0).
  matrix() = default;
  // Entries value-initialised (zero, or the null number).
  matrix(integer r1, integer r2, integer c1, integer c2) : matrix(r1, r2, c1, c2, true) {}
  matrix(integer r1, integer r2, integer c1, integer c2, ranged_arrays::for_overwrite_t)
      : matrix(r1, r2, c1, c2, false) {}
  // The rows in order, the first at row r1, each row's first entry at column
  // c1; every row must have the same length.
  matrix(integer r1, integer c1, std::initializer_list<std::initializer_list<T>> rows) {
    const auto nr = static_cast<std::int64_t>(rows.size());
    const auto nc = nr == 0 ? std::int64_t{0} : static_cast<std::int64_t>(rows.begin()->size());
    *this = matrix(r1, last_of(r1, nr), c1, last_of(c1, nc), ranged_arrays::for_overwrite);
    T* p = data();
    for (const auto& row : rows) {
      if (static_cast<std::int64_t>(row.size()) != nc)
        throw constraint_error("rows of different lengths");
      for (const T& x : row) *p++ = x;
    }
  }

  matrix(const matrix& other)
      : r1_(other.r1_),
        r2_(other.r2_),
        c1_(other.c1_),
        c2_(other.c2_),
        entries_(ranged_arrays::allocate<T>(other.size(), false)) {
    std::copy(other.data(), other.data() + size(), data());
  }
  matrix(matrix&& other) noexcept
      : r1_(std::exchange(other.r1_, 1)),
        r2_(std::exchange(other.r2_, 0)),
        c1_(std::exchange(other.c1_, 1)),
        c2_(std::exchange(other.c2_, 0)),
        entries_(std::move(other.entries_)) {}
  matrix& operator=(const matrix& other) {
    if (this == &other) return *this;
    if (size() != other.size()) return *this = matrix(other);
    std::copy(other.data(), other.data() + size(), data());
    r1_ = other.r1_;
    r2_ = other.r2_;
    c1_ = other.c1_;
    c2_ = other.c2_;
    return *this;
  }
  matrix& operator=(matrix&& other) noexcept {
    if (this == &other) return *this;
    r1_ = std::exchange(other.r1_, 1);
    r2_ = std::exchange(other.r2_, 0);
    c1_ = std::exchange(other.c1_, 1);
    c2_ = std::exchange(other.c2_, 0);
    entries_ = std::move(other.entries_);
    return *this;
  }
  ~matrix() = default;

  integer first_row() const { return r1_; }
  integer last_row() const { return r2_; }
  integer first_column() const { return c1_; }
  integer last_column() const { return c2_; }
  std::int64_t rows() const { return ranged_arrays::range_length(r1_, r2_); }
  std::int64_t columns() const { return ranged_arrays::range_length(c1_, c2_); }
  // The number of entries.
  std::int64_t size() const { return rows() * columns(); }
  bool empty() const { return size() == 0; }
  bool contains(integer i, integer j) const { return r1_ <= i && i <= r2_ && c1_ <= j && j <= c2_; }
  // True when every index pair of other is an index pair of this matrix.
  bool contains(const matrix& other) const {
    return other.empty() ||
           (r1_ <= other.r1_ && other.r2_ <= r2_ && c1_ <= other.c1_ && other.c2_ <= c2_);
  }

  T& operator()(integer i, integer j) { return entries_[offset_checked(i, j)]; }
  const T& operator()(integer i, integer j) const { return entries_[offset_checked(i, j)]; }
  // Entry (i, j) without a check, indices in 64 bits.
  T& unchecked(index i, index j) { return entries_[offset(i, j)]; }
  const T& unchecked(index i, index j) const { return entries_[offset(i, j)]; }
  // The entries row after row; row(i) points to the entry (i, c1).
  T* data() { return entries_.get(); }
  const T* data() const { return entries_.get(); }
  T* row(index i) { return data() + offset(i, c1_); }
  const T* row(index i) const { return data() + offset(i, c1_); }

 private:
  matrix(integer r1, integer r2, integer c1, integer c2, bool initialise)
      : r1_(r1), r2_(r2), c1_(c1), c2_(c2) {
    const std::int64_t nr = rows(), nc = columns();
    if (nc != 0 && nr > INT64_MAX / nc) throw storage_error();
    entries_ = ranged_arrays::allocate<T>(nr * nc, initialise);
  }
  static integer last_of(integer first, std::int64_t n) {
    if (n > 0 && std::int64_t{first} + n - 1 > std::int64_t{INT32_MAX})
      throw constraint_error("index range beyond the 32-bit integers");
    return static_cast<integer>(std::int64_t{first} + n - 1);
  }
  std::size_t offset(index i, index j) const {
    return static_cast<std::size_t>((i - r1_) * columns() + (j - c1_));
  }
  std::size_t offset_checked(integer i, integer j) const {
    if (!contains(i, j)) throw constraint_error("index out of range");
    return offset(i, j);
  }

  integer r1_ = 1, r2_ = 0, c1_ = 1, c2_ = 0;
  std::unique_ptr<T[]> entries_;
};

template <class T, class Checks = generic_vectors::ring_checks>
using link_to_matrix = std::shared_ptr<matrix<T, Checks>>;

namespace detail {

template <class T, class C>
using vector = generic_vectors::vector<T, C>;

inline void require(bool agree) { quellix::require(agree, "matrix ranges do not agree"); }
template <class T, class C>
bool rows_match(const matrix<T, C>& a, integer first, integer last) {
  return a.first_row() == first && a.last_row() == last;
}
template <class T, class C>
bool columns_match(const matrix<T, C>& a, integer first, integer last) {
  return a.first_column() == first && a.last_column() == last;
}

// The index of the row at offset k from the first row of a.
template <class T, class C>
integer row_index(const matrix<T, C>& a, std::int64_t k) {
  return static_cast<integer>(std::int64_t{a.first_row()} + k);
}
template <class T, class C>
integer column_index(const matrix<T, C>& a, std::int64_t k) {
  return static_cast<integer>(std::int64_t{a.first_column()} + k);
}

// sum becomes sum + x*y: the term is formed, checked, added and cleared.
template <class C, class T>
void add_term(T& sum, const T& x, const T& y) {
  T p = abstract_ring::times(x, y);
  C::check(p);
  abstract_ring::add(sum, p);
  abstract_ring::clear(p);
}

// out[j] = sum over k of x[k]*b[k*nc + j], for j < nc: the row x times the
// nk by nc block b. Each entry takes its terms in increasing k.
template <class C, class T>
void row_times(const T* x, const T* b, std::int64_t nk, std::int64_t nc, T* out) {
  if (nk == 0) {
    for (std::int64_t j = 0; j < nc; ++j) out[j] = abstract_ring::zero<T>();
    return;
  }
  for (std::int64_t j = 0; j < nc; ++j) out[j] = abstract_ring::times(x[0], b[j]);
  for (std::int64_t k = 1; k < nk; ++k) {
    const T* bk = b + k * nc;
    for (std::int64_t j = 0; j < nc; ++j) add_term<C>(out[j], x[k], bk[j]);
  }
}

// The sum over k < nk of x[k]*y[k*stride].
template <class C, class T>
T dot(const T* x, const T* y, std::int64_t stride, std::int64_t nk) {
  if (nk == 0) return abstract_ring::zero<T>();
  T sum = abstract_ring::times(x[0], y[0]);
  for (std::int64_t k = 1; k < nk; ++k) add_term<C>(sum, x[k], y[k * stride]);
  return sum;
}

// A new matrix with a's ranges, entry (i, j) = op of the entries of a (and b).
template <class T, class C, class Op>
matrix<T, C> map(const matrix<T, C>& a, Op op) {
  matrix<T, C> r(a.first_row(), a.last_row(), a.first_column(), a.last_column(),
                 ranged_arrays::for_overwrite);
  const T* pa = a.data();
  T* pr = r.data();
  for (std::int64_t k = 0, n = a.size(); k < n; ++k) pr[k] = op(pa[k]);
  return r;
}
template <class T, class C, class Op>
matrix<T, C> zip(const matrix<T, C>& a, const matrix<T, C>& b, Op op) {
  require(b.contains(a));
  matrix<T, C> r(a.first_row(), a.last_row(), a.first_column(), a.last_column(),
                 ranged_arrays::for_overwrite);
  const std::int64_t nc = a.columns();
  for (std::int64_t k = 0, nr = a.rows(); k < nr; ++k) {
    const integer i = row_index(a, k);
    const T* pa = a.row(i);
    const T* pb = &b.unchecked(i, a.first_column());
    T* pr = r.row(i);
    for (std::int64_t j = 0; j < nc; ++j) pr[j] = op(pa[j], pb[j]);
  }
  return r;
}

}  // namespace detail

// The operations, which the instance modules name with one using-directive.
inline namespace operations {

// True when b has an entry at every index pair of a, equal to a's; false at
// the first pair in row order where it has none or they differ. A value that
// fails the checks (or the ring's own) makes the answer false.
template <class T, class C>
bool equal(const matrix<T, C>& a, const matrix<T, C>& b) {
  if (a.empty()) return true;
  try {
    const T* pa = a.data();
    for (std::int64_t k = 0, nr = a.rows(), nc = a.columns(); k < nr; ++k) {
      const integer i = detail::row_index(a, k);
      for (std::int64_t l = 0; l < nc; ++l, ++pa) {
        const integer j = detail::column_index(a, l);
        if (!b.contains(i, j)) return false;
        const T& y = b.unchecked(i, j);
        C::check(*pa);
        C::check(y);
        if (!abstract_ring::equal(*pa, y)) return false;
      }
    }
  } catch (const constraint_error&) {
    return false;
  }
  return true;
}

// b(i, j) becomes the ring's copy of a(i, j) for every index pair of a, in
// row order; b's other entries stay. b's ranges must contain a's.
template <class T, class C>
void copy(const matrix<T, C>& a, matrix<T, C>& b) {
  detail::require(b.contains(a));
  if (&a == &b || a.empty()) return;
  const std::int64_t nc = a.columns();
  for (std::int64_t k = 0, nr = a.rows(); k < nr; ++k) {
    const integer i = detail::row_index(a, k);
    const T* pa = a.row(i);
    T* pb = &b.unchecked(i, a.first_column());
    for (std::int64_t j = 0; j < nc; ++j) {
      C::check(pa[j]);
      abstract_ring::copy(pa[j], pb[j]);
    }
  }
}

// Rows c1..c2 and columns r1..r2 of a; entry (j, i) is a(i, j).
template <class T, class C>
matrix<T, C> transpose(const matrix<T, C>& a) {
  matrix<T, C> r(a.first_column(), a.last_column(), a.first_row(), a.last_row(),
                 ranged_arrays::for_overwrite);
  const std::int64_t nr = a.rows(), nc = a.columns();
  const T* pa = a.data();
  T* pr = r.data();
  for (std::int64_t i = 0; i < nr; ++i)
    for (std::int64_t j = 0; j < nc; ++j) pr[j * nr + i] = pa[i * nc + j];
  return r;
}

// Entrywise over a's ranges; b's ranges must contain a's.
template <class T, class C>
matrix<T, C> operator+(const matrix<T, C>& a, const matrix<T, C>& b) {
  return detail::zip(a, b, abstract_ring::plus);
}
template <class T, class C>
matrix<T, C> operator-(const matrix<T, C>& a, const matrix<T, C>& b) {
  return detail::zip(a, b, abstract_ring::minus);
}
template <class T, class C>
matrix<T, C> operator+(const matrix<T, C>& a) {
  return detail::map(a, [](const T& x) { return T(x); });
}
template <class T, class C>
matrix<T, C> operator-(const matrix<T, C>& a) {
  return detail::map(a, abstract_ring::negated);
}

// Rows of a, columns of b; a's column range must equal b's row range.
template <class T, class C>
matrix<T, C> operator*(const matrix<T, C>& a, const matrix<T, C>& b) {
  detail::require(detail::rows_match(b, a.first_column(), a.last_column()));
  matrix<T, C> r(a.first_row(), a.last_row(), b.first_column(), b.last_column(),
                 ranged_arrays::for_overwrite);
  const std::int64_t nk = a.columns(), nc = b.columns();
  for (std::int64_t i = 0, nr = a.rows(); i < nr; ++i)
    detail::row_times<C>(a.data() + i * nk, b.data(), nk, nc, r.data() + i * nc);
  return r;
}

// a becomes a*b, row by row through one temporary row; b must be square on
// a's column range.
template <class T, class C>
void mul1(matrix<T, C>& a, const matrix<T, C>& b) {
  detail::require(detail::rows_match(b, a.first_column(), a.last_column()) &&
                  detail::columns_match(b, a.first_column(), a.last_column()));
  const std::int64_t n = a.columns();
  generic_vectors::vector<T, C> temp(a.first_column(), a.last_column());
  for (std::int64_t i = 0, nr = a.rows(); i < nr; ++i) {
    T* ai = a.data() + i * n;
    detail::row_times<C>(ai, b.data(), n, n, temp.data());
    for (std::int64_t j = 0; j < n; ++j) abstract_ring::copy(temp.data()[j], ai[j]);
  }
}

// b becomes a*b, column by column through one temporary column; a must be
// square on b's row range.
template <class T, class C>
void mul2(const matrix<T, C>& a, matrix<T, C>& b) {
  detail::require(detail::rows_match(a, b.first_row(), b.last_row()) &&
                  detail::columns_match(a, b.first_row(), b.last_row()));
  const std::int64_t n = b.rows(), nc = b.columns();
  generic_vectors::vector<T, C> temp(b.first_row(), b.last_row());
  for (std::int64_t j = 0; j < nc; ++j) {
    T* bj = b.data() + j;
    for (std::int64_t i = 0; i < n; ++i)
      temp.data()[i] = detail::dot<C>(a.data() + i * n, bj, nc, n);
    for (std::int64_t i = 0; i < n; ++i) abstract_ring::copy(temp.data()[i], bj[i * nc]);
  }
}

// a*v over a's row range; v's range must equal a's column range.
template <class T, class C>
generic_vectors::vector<T, C> operator*(const matrix<T, C>& a,
                                        const generic_vectors::vector<T, C>& v) {
  detail::require(detail::columns_match(a, v.first(), v.last()));
  generic_vectors::vector<T, C> r(a.first_row(), a.last_row(), ranged_arrays::for_overwrite);
  const std::int64_t nk = a.columns();
  for (std::int64_t i = 0, nr = a.rows(); i < nr; ++i)
    r.data()[i] = detail::dot<C>(a.data() + i * nk, v.data(), 1, nk);
  return r;
}

// v*a, v as a row vector, over a's column range; v's range must equal a's
// row range.
template <class T, class C>
generic_vectors::vector<T, C> operator*(const generic_vectors::vector<T, C>& v,
                                        const matrix<T, C>& a) {
  detail::require(detail::rows_match(a, v.first(), v.last()));
  generic_vectors::vector<T, C> r(a.first_column(), a.last_column(), ranged_arrays::for_overwrite);
  detail::row_times<C>(v.data(), a.data(), a.rows(), a.columns(), r.data());
  return r;
}

// v becomes a*v, or v*a: the product is formed in a temporary vector, then
// moved into v; a must be square on v's range.
template <class T, class C>
void mul(const matrix<T, C>& a, generic_vectors::vector<T, C>& v) {
  detail::require(detail::rows_match(a, v.first(), v.last()));
  generic_vectors::vector<T, C> r = a * v;
  std::move(r.begin(), r.end(), v.begin());
}
template <class T, class C>
void mul(generic_vectors::vector<T, C>& v, const matrix<T, C>& a) {
  detail::require(detail::columns_match(a, v.first(), v.last()));
  generic_vectors::vector<T, C> r = v * a;
  std::move(r.begin(), r.end(), v.begin());
}

// Every entry cleared by the ring, in row order; the ranges stay.
template <class T, class C>
void clear(matrix<T, C>& a) {
  for (std::int64_t k = 0, n = a.size(); k < n; ++k) abstract_ring::clear(a.data()[k]);
}
// Releases this holder's share of the heap matrix and sets a to null.
template <class T, class C>
void clear(link_to_matrix<T, C>& a) {
  a.reset();
}

}  // namespace operations
}  // namespace quellix::generic_matrices
