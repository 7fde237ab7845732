#include "linear_algebra/standard_complex_linear_solvers.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace quellix::standard_complex_linear_solvers {

using cvector = standard_complex_vectors::vector;
using ivector = standard_integer_vectors::vector;

namespace {

// The size |re| + |im|, computed from the two parts without testing them.
inline double size(const complex_number& z) { return std::fabs(z.re) + std::fabs(z.im); }

inline complex_number one() { return standard_complex_numbers::create(integer{1}); }

// The entries (i, j) of a, 1 <= i, j, addressed without a range check; the
// caller has checked that a holds them.
class block {
 public:
  explicit block(matrix& a) : p_(&a.unchecked(1, 1)), ld_(a.columns()) {}
  complex_number& operator()(integer i, integer j) const { return p_[offset(i, j)]; }

 private:
  std::int64_t offset(integer i, integer j) const {
    return (std::int64_t{i} - 1) * ld_ + (std::int64_t{j} - 1);
  }
  complex_number* p_;
  std::int64_t ld_;
};

class const_block {
 public:
  explicit const_block(const matrix& a) : p_(&a.unchecked(1, 1)), ld_(a.columns()) {}
  const complex_number& operator()(integer i, integer j) const { return p_[offset(i, j)]; }

 private:
  std::int64_t offset(integer i, integer j) const {
    return (std::int64_t{i} - 1) * ld_ + (std::int64_t{j} - 1);
  }
  const complex_number* p_;
  std::int64_t ld_;
};

// The entries p[0], p[1], ... addressed from 1.
template <class T>
class from_one {
 public:
  explicit from_one(T* p) : p_(p) {}
  T& operator[](integer i) const { return p_[i - 1]; }

 private:
  T* p_;
};

// a holds the rows 1..n and the columns 1..m.
void require_block(const matrix& a, integer n, integer m) {
  require(a.contains(1, 1) && a.contains(n, m), "the matrix does not hold the entries addressed");
}

void require_dimension(const matrix& a, integer n) {
  require(n >= 1, "a dimension below 1");
  require_block(a, n, n);
}

template <class V>
void require_indices(const V& v, integer n) {
  require(v.contains(1) && v.contains(n), "a vector does not hold the indices 1..n");
}

// Every pivot entry names a row of 1..n.
void require_pivots(const ivector& ipvt, integer n) {
  require_indices(ipvt, n);
  for (integer k = 1; k <= n; ++k) {
    const integer l = ipvt.unchecked(k);
    require(1 <= l && l <= n, "a pivot entry outside 1..n");
  }
}

// y(j) := y(j) + x(j) * b for j < len: the product by the factor b prepared
// once, bit for bit and with the checks of the complex product, entry by
// entry (an entry of x that is not finite raises where the product would).
void add_times_fixed(complex_number* y, const complex_number* x, std::int64_t len,
                     const complex_number& b) {
  const standard_complex_numbers::complex_factor m(b);
  for (std::int64_t j = 0; j < len; ++j) y[j] = y[j] + m.times(x[j]);
}

// Whether every part of x(0..len-1) is finite.
bool all_finite(const complex_number* x, std::int64_t len) {
  // x - x is 0 exactly when x is finite, NaN otherwise; NaN never equals 0.
  double nan_if_not = 0.0;
  for (std::int64_t j = 0; j < len; ++j) nan_if_not += (x[j].re - x[j].re) + (x[j].im - x[j].im);
  return nan_if_not == 0.0;
}

// y(j) := y(j) + product(x(j)) for j < len.
template <class Product>
[[gnu::always_inline]] inline void add_products(complex_number* y, const complex_number* x,
                                                std::int64_t len, Product product) {
  for (std::int64_t j = 0; j < len; ++j) {
    const complex_number p = product(x[j]);
    y[j].re = y[j].re + p.re;
    y[j].im = y[j].im + p.im;
  }
}

// add_times_fixed for entries x that are all finite: the case of the scaled
// product by b = (c, d) decided once for the row, each case in the form of
// the complex product, so the bits are those of the entry-by-entry form.
void add_times_finite(complex_number* y, const complex_number* x, std::int64_t len,
                      const complex_number& b) {
  abstract_ring::check_finite(b.re);
  abstract_ring::check_finite(b.im);
  const double c = b.re, d = b.im;
  using z = complex_number;
  if (d == 0.0) {
    add_products(y, x, len, [c](const z& a) { return z{a.re * c, a.im * c}; });
  } else if (c == 0.0) {
    add_products(y, x, len, [d](const z& a) { return z{-(a.im * d), a.re * d}; });
  } else if (std::fabs(c) > std::fabs(d)) {
    const double f = d / c;
    add_products(y, x, len, [c, f](const z& a) {
      return z{c * (a.re - f * a.im), c * (a.im + f * a.re)};
    });
  } else if (std::fabs(c) < std::fabs(d)) {
    const double f = c / d;
    add_products(y, x, len, [d, f](const z& a) {
      return z{d * (f * a.re - a.im), d * (a.re + f * a.im)};
    });
  } else if (c == d) {
    add_products(y, x, len, [c](const z& a) { return z{c * (a.re - a.im), c * (a.re + a.im)}; });
  } else {
    add_products(y, x, len, [c](const z& a) { return z{c * (a.re + a.im), c * (a.im - a.re)}; });
  }
}

// z := z * (s + 0i) over z(1..n). The complex product by a number with a
// zero imaginary part multiplies both parts by its real part, once that is
// known to be finite.
void scale_by(cvector& z, integer n, double s) {
  abstract_ring::check_finite(s);
  complex_number* p = &z.unchecked(1);
  for (integer j = 0; j < n; ++j) {
    p[j].re = p[j].re * s;
    p[j].im = p[j].im * s;
  }
}

// The sum of the sizes of z(1..n) from 0 in increasing j.
double size_sum(const cvector& z, integer n) {
  const complex_number* p = &z.unchecked(1);
  double s = 0.0;
  for (integer j = 0; j < n; ++j) s = s + size(p[j]);
  return s;
}

void estimate(const matrix& matrix_a, integer n, const ivector& ipvt, double anorm, double& rcond,
              cvector& work) {
  const const_block a(matrix_a);
  const from_one<complex_number> z(&work.unchecked(1));
  using standard_complex_numbers::conjugate;
  using standard_complex_numbers::create;

  // Solve with the conjugate transpose of U, choosing the right-hand side
  // of +-1 entries for local growth.
  complex_number e = one();
  for (integer j = 1; j <= n; ++j) z[j] = complex_number{};
  for (integer k = 1; k <= n; ++k) {
    const double akk = size(a(k, k));
    if (size(z[k]) != 0.0) {
      const complex_number minus_z = -z[k];
      e = create(size(e)) * minus_z / create(size(minus_z));
    }
    if (size(e - z[k]) > akk) {
      const double s = akk / size(e - z[k]);
      scale_by(work, n, s);
      e = create(s) * e;
    }
    complex_number wk = e - z[k];
    complex_number wkm = -e - z[k];
    double s_plus = size(wk);
    double s_minus = size(wkm);
    if (akk != 0.0) {
      wk = wk / conjugate(a(k, k));
      wkm = wkm / conjugate(a(k, k));
    } else {
      wk = one();
      wkm = one();
    }
    if (k < n) {
      for (integer j = k + 1; j <= n; ++j) {
        const complex_number akj = conjugate(a(k, j));
        s_minus = s_minus + size(z[j] + wkm * akj);
        z[j] = z[j] + wk * akj;
        s_plus = s_plus + size(z[j]);
      }
      if (s_plus < s_minus) {
        const complex_number t = wkm - wk;
        wk = wkm;
        for (integer j = k + 1; j <= n; ++j) z[j] = z[j] + t * conjugate(a(k, j));
      }
    }
    z[k] = wk;
  }
  scale_by(work, n, 1.0 / size_sum(work, n));

  // Solve with the conjugate transpose of L.
  for (integer k = n; k >= 1; --k) {
    if (k < n) {
      complex_number t{};
      for (integer j = k + 1; j <= n; ++j) t = t + conjugate(a(j, k)) * z[j];
      z[k] = z[k] + t;
    }
    if (size(z[k]) > 1.0) scale_by(work, n, 1.0 / size(z[k]));
    std::swap(z[ipvt.unchecked(k)], z[k]);
  }
  scale_by(work, n, 1.0 / size_sum(work, n));
  double y = 1.0;

  // Solve with L.
  for (integer k = 1; k <= n; ++k) {
    const integer l = ipvt.unchecked(k);
    const complex_number t = z[l];
    z[l] = z[k];
    z[k] = t;
    for (integer i = k + 1; i <= n; ++i) z[i] = z[i] + t * a(i, k);
    if (size(z[k]) > 1.0) {
      const double s = 1.0 / size(z[k]);
      scale_by(work, n, s);
      y = y * s;
    }
  }
  {
    const double s = 1.0 / size_sum(work, n);
    scale_by(work, n, s);
    y = y * s;
  }

  // Solve with U.
  for (integer k = n; k >= 1; --k) {
    const double akk = size(a(k, k));
    if (size(z[k]) > akk) {
      const double s = akk / size(z[k]);
      scale_by(work, n, s);
      y = y * s;
    }
    if (akk != 0.0)
      z[k] = z[k] / a(k, k);
    else
      z[k] = one();
    const complex_number t = -z[k];
    for (integer i = 1; i < k; ++i) z[i] = z[i] + t * a(i, k);
  }
  {
    const double s = 1.0 / size_sum(work, n);
    scale_by(work, n, s);
    y = y * s;
  }
  rcond = anorm != 0.0 ? y / anorm : 0.0;
}

// The first row of r..n whose entry in column c has the largest size, and
// that size.
integer largest_in_column(const block& a, integer c, integer r, integer n, double& largest) {
  integer pivot = r;
  largest = size(a(r, c));
  for (integer i = r + 1; i <= n; ++i) {
    const double s = size(a(i, c));
    if (s > largest) {
      pivot = i;
      largest = s;
    }
  }
  return pivot;
}

// Row i of a over the columns 1..m exchanged with row r.
void swap_rows(const block& a, integer i, integer r, integer m) {
  std::swap_ranges(&a(i, 1), &a(i, 1) + m, &a(r, 1));
}

// Row r over the columns c+1..m divided by its entry in column c, which
// becomes 1.
void divide_pivot_row(const block& a, integer r, integer c, integer m) {
  const complex_number pivot = a(r, c);
  for (integer j = c + 1; j <= m; ++j) a(r, j) = a(r, j) / pivot;
  a(r, c) = one();
}

// Row i over the columns c+1..m minus its entry in column c times row r.
void eliminate_with(const block& a, integer i, integer r, integer c, integer m) {
  const complex_number factor = a(i, c);
  for (integer j = c + 1; j <= m; ++j) a(i, j) = a(i, j) - factor * a(r, j);
}

// The echelon forms of the rows 1..n and columns 1..m: at row r and column
// c, find_pivot(a, r, c, n) names the pivot row among r..n (0 for none, and
// the column is skipped); the pivot row is brought to row r and divided by
// its entry in column c, and column c is cleared in the rows below r, or in
// every other row for the reduced form.
template <class FindPivot>
void echelon(matrix& matrix_a, integer n, integer m, bool reduced, FindPivot find_pivot) {
  if (n < 1 || m < 1) return;
  require_block(matrix_a, n, m);
  const block a(matrix_a);
  for (integer r = 1, c = 1; r <= n && c <= m;) {
    const integer pivot = find_pivot(a, r, c, n);
    if (pivot == 0) {
      ++c;
      continue;
    }
    if (pivot != r) swap_rows(a, pivot, r, m);
    divide_pivot_row(a, r, c, m);
    const integer from = reduced ? 1 : r + 1;
    for (integer i = from; i <= n; ++i)
      if (i != r) eliminate_with(a, i, r, c, m);
    for (integer i = from; i <= n; ++i)
      if (i != r) a(i, c) = complex_number{};
    ++r;
    ++c;
  }
}

}  // namespace

void scale(matrix& a, cvector& b) {
  if (a.rows() == 0) return;
  require(b.contains(a.first_row()) && b.contains(a.last_row()),
          "the vector does not hold the row indices of the matrix");
  if (a.columns() == 0) return;
  for (integer i = a.first_row();; ++i) {
    complex_number* row = a.row(i);
    const std::int64_t nc = a.columns();
    std::int64_t largest = 0;
    for (std::int64_t j = 1; j < nc; ++j)
      if (size(row[j]) > size(row[largest])) largest = j;
    const complex_number pivot = row[largest];
    if (size(pivot) != 0.0) {
      for (std::int64_t j = 0; j < nc; ++j) row[j] = row[j] / pivot;
      b.unchecked(i) = b.unchecked(i) / pivot;
    }
    if (i == a.last_row()) break;
  }
}

double norm1(const matrix& a) {
  // Columns in groups of a few, each column summed in increasing row order.
  constexpr std::int64_t group = 8;
  const std::int64_t nr = a.rows(), nc = a.columns();
  const complex_number* p = a.data();
  double largest = 0.0;
  for (std::int64_t j0 = 0; j0 < nc; j0 += group) {
    const std::int64_t w = std::min(group, nc - j0);
    double sums[group] = {};
    for (std::int64_t i = 0; i < nr; ++i) {
      const complex_number* row = p + i * nc + j0;
      for (std::int64_t j = 0; j < w; ++j) sums[j] = sums[j] + size(row[j]);
    }
    for (std::int64_t j = 0; j < w; ++j) largest = std::max(largest, sums[j]);
  }
  return largest;
}

void lufac(matrix& matrix_a, integer n, ivector& ipvt, integer& info) {
  require_dimension(matrix_a, n);
  require_indices(ipvt, n);
  const block a(matrix_a);
  const from_one<integer> pivots(&ipvt.unchecked(1));
  info = 0;
  for (integer k = 1; k < n; ++k) {
    double smax = 0.0;
    const integer l = largest_in_column(a, k, k, n, smax);
    pivots[k] = l;
    if (smax == 0.0) {
      info = k;
      continue;
    }
    if (l != k) std::swap(a(l, k), a(k, k));
    const complex_number t = -one() / a(k, k);
    for (integer i = k + 1; i <= n; ++i) a(i, k) = t * a(i, k);
    // The interchange of the rows k and l over the columns right of k, then
    // every row below k gets its multiple of row k: each entry receives the
    // one update of this step, as when the columns are taken one by one.
    const std::int64_t len = n - k;
    complex_number* row_k = &a(k, k + 1);
    if (l != k) std::swap_ranges(row_k, row_k + len, &a(l, k + 1));
    // Row k is the first operand of every product of this step: when all
    // its entries are finite no product checks them, and each row decides
    // the case of its multiplier once; otherwise the entry-by-entry form
    // raises where the product does.
    if (all_finite(row_k, len)) {
      for (integer i = k + 1; i <= n; ++i) add_times_finite(&a(i, k + 1), row_k, len, a(i, k));
    } else {
      for (integer i = k + 1; i <= n; ++i) add_times_fixed(&a(i, k + 1), row_k, len, a(i, k));
    }
  }
  pivots[n] = n;
  if (standard_complex_numbers::absval(a(n, n)) == 0.0) info = n;
}

void estco(const matrix& a, integer n, const ivector& ipvt, double anorm, double& rcond) {
  require_dimension(a, n);
  require_pivots(ipvt, n);
  cvector work(1, n);
  estimate(a, n, ipvt, anorm, rcond, work);
}

void estco(const matrix& a, integer n, const ivector& ipvt, double anorm, double& rcond,
           cvector& work) {
  require_dimension(a, n);
  require_pivots(ipvt, n);
  require_indices(work, n);
  estimate(a, n, ipvt, anorm, rcond, work);
}

void lufco(matrix& a, integer n, ivector& ipvt, double& rcond) {
  require_dimension(a, n);
  cvector work(1, n);
  lufco(a, n, ipvt, rcond, work);
}

void lufco(matrix& a, integer n, ivector& ipvt, double& rcond, cvector& work) {
  require_dimension(a, n);
  require_indices(ipvt, n);
  require_indices(work, n);
  const double anorm = norm1(a);
  integer info = 0;
  lufac(a, n, ipvt, info);
  if (info != 0)
    rcond = 0.0;
  else
    estimate(a, n, ipvt, anorm, rcond, work);
}

void lusolve(const matrix& matrix_a, integer n, const ivector& ipvt, cvector& vector_b) {
  require_dimension(matrix_a, n);
  require_pivots(ipvt, n);
  require_indices(vector_b, n);
  const const_block a(matrix_a);
  const from_one<complex_number> b(&vector_b.unchecked(1));
  for (integer k = 1; k < n; ++k) {
    const integer l = ipvt.unchecked(k);
    const complex_number t = b[l];
    if (l != k) {
      b[l] = b[k];
      b[k] = t;
    }
    for (integer j = k + 1; j <= n; ++j) b[j] = b[j] + t * a(j, k);
  }
  for (integer k = n; k >= 1; --k) {
    b[k] = b[k] / a(k, k);
    const complex_number t = -b[k];
    for (integer j = 1; j < k; ++j) b[j] = b[j] + t * a(j, k);
  }
}

void triangulate(matrix& a, double tol, integer n, integer m) {
  // The pivot is the first row whose entry exceeds tol and every earlier
  // candidate's.
  echelon(a, n, m, false, [tol](const block& b, integer r, integer c, integer rows) {
    integer pivot = 0;
    double largest = 0.0;
    for (integer i = r; i <= rows; ++i) {
      const double s = size(b(i, c));
      if (s > tol && s > largest) {
        pivot = i;
        largest = s;
      }
    }
    return pivot;
  });
}

void diagonalize(matrix& a, integer n, integer m) {
  // The pivot is the first row of largest size; none when that is 0.
  echelon(a, n, m, true, [](const block& b, integer r, integer c, integer rows) {
    double largest = 0.0;
    const integer pivot = largest_in_column(b, c, r, rows, largest);
    return largest == 0.0 ? 0 : pivot;
  });
}

}  // namespace quellix::standard_complex_linear_solvers
