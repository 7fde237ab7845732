#include "linear_algebra/standard_complex_linear_solvers.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "numbers/complex_lanes.hpp"

// On processors with AVX2 (asked once, when the library is loaded) the
// products of lufac and lusolve run in vector lanes (complex_lanes): a row
// update two entries at a time, the multipliers of a step and the column
// products of a solve four at a time; elsewhere, and for the entries left
// over, one at a time. Both do the same operations, so the same bits.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define QUELLIX_COMPLEX_LU_LANES 1
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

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
  // The distance from one row to the next.
  std::int64_t stride() const { return ld_; }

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

// Whether every part of x(0..len-1) is finite, read from the bits of the
// parts: no arithmetic on them, so no exception flag is raised.
[[gnu::always_inline]] inline bool all_finite(const complex_number* x, std::int64_t len) {
  constexpr std::uint64_t exponent = 0x7ff0000000000000;
  bool finite = true;
  for (std::int64_t j = 0; j < len; ++j) {
    std::uint64_t parts[2];
    std::memcpy(parts, &x[j], sizeof parts);
    finite &= ((parts[0] & exponent) != exponent) & ((parts[1] & exponent) != exponent);
  }
  return finite;
}

// Whether adding a zero of either sign leaves z as it is, bit for bit: both
// parts finite and neither of them -0 (x + (+-0) = x for every other finite
// x; -0 + (+0) is +0, and a NaN may come back quieted). Read from the bits.
[[gnu::always_inline]] inline bool kept_by_zero_sum(const complex_number& z) {
  constexpr std::uint64_t exponent = 0x7ff0000000000000, minus_zero = 0x8000000000000000;
  std::uint64_t parts[2];
  std::memcpy(parts, &z, sizeof parts);
  return ((parts[0] & exponent) != exponent) & ((parts[1] & exponent) != exponent) &
         (parts[0] != minus_zero) & (parts[1] != minus_zero);
}

// The first j < len of x(j) that kept_by_zero_sum refuses, len when none
// is; the entries are read in groups of four.
inline std::int64_t first_changed_by_zero_sum(const complex_number* x, std::int64_t len) {
  std::int64_t j = 0;
  for (; j + 4 <= len; j += 4) {
    bool kept = true;
    for (std::int64_t m = 0; m < 4; ++m) kept &= kept_by_zero_sum(x[j + m]);
    if (!kept) break;
  }
  for (; j < len; ++j)
    if (!kept_by_zero_sum(x[j])) return j;
  return len;
}

namespace lanes = complex_lanes;
using four = lanes::parts<lanes::v4d>;
using lanes::v4d;
using lanes::v4i;

[[gnu::always_inline]] inline v4i splat_index(std::int64_t i) { return v4i{i, i, i, i}; }

using v8u = std::uint32_t __attribute__((vector_size(32)));

// The largest exponent fields of the parts of x(0..len-1), len >= 2, in
// the upper halves of the lanes of their places (the lower halves 0), read
// from the bits two numbers to a vector (the last two overlap when len is
// odd): a part is not finite where its field has every bit set, which no
// other field is larger than.
[[gnu::always_inline]] inline v8u largest_exponents(const complex_number* x, std::int64_t len) {
  const v8u exponent = reinterpret_cast<v8u>(splat_index(0x7ff0000000000000));
  const auto field = [&](std::int64_t j) __attribute__((always_inline)) {
    v8u parts;
    std::memcpy(&parts, x + j, sizeof parts);
    return parts & exponent;
  };
  const auto larger = [](v8u u, v8u v) __attribute__((always_inline)) { return u > v ? u : v; };
  v8u top = field(len - 2);
  std::int64_t j = 0;
  for (; j + 4 <= len; j += 4) top = larger(top, larger(field(j), field(j + 2)));
  if (j + 2 <= len) top = larger(top, field(j));
  return top;
}

// Whether no field of largest_exponents has every bit set.
[[gnu::always_inline]] inline bool fields_finite(v8u top) {
  const v4i spoiled = reinterpret_cast<v4i>(top) == splat_index(0x7ff0000000000000);
  return (spoiled[0] | spoiled[1] | spoiled[2] | spoiled[3]) == 0;
}

// all_finite read from the exponent fields two numbers to a vector.
[[gnu::always_inline]] inline bool row_finite(const complex_number* x, std::int64_t len) {
  return len == 1 ? all_finite(x, 1) : fields_finite(largest_exponents(x, len));
}

// y := y + p, part by part; for one number, and for four in lanes.
[[gnu::always_inline]] inline void add_to(complex_number& y, const complex_number& p) {
  y.re = y.re + p.re;
  y.im = y.im + p.im;
}
// The four numbers y(0..n-1), n <= 4, plus p, read and written a number at
// a time: a solve reads the entries the step before it wrote, and a load
// that spans two stores would wait for both.
[[gnu::always_inline]] inline void add_to(complex_number* y, const four& p, std::int64_t n = 4) {
  four s = lanes::gather_first(y, 1, n);
  s.re = s.re + p.re;
  s.im = s.im + p.im;
  lanes::store_first(y, n, s);
}

// The complex product a * (c, d) in each of its cases, for a first operand
// that is finite: of one number, and of numbers side by side in one vector
// V (lanes::v2d, lanes::v4d), whose lanes do the operations of the scalar
// formula at their places (no NaN meets them, so the order of the operands
// of a sum does not matter).
struct real_second {  // d = 0
  double c;
  complex_number operator()(const complex_number& a) const { return {a.re * c, a.im * c}; }
  template <class V>
  [[gnu::always_inline]] V operator()(V a) const {
    return a * c;
  }
};
struct imaginary_second {  // c = 0
  double d;
  complex_number operator()(const complex_number& a) const { return {-(a.im * d), a.re * d}; }
  template <class V>
  [[gnu::always_inline]] V operator()(V a) const {
    return lanes::negated_real_parts(lanes::swapped(a) * d);
  }
};
struct real_larger {  // |c| > |d|, f = d / c
  double c, f;
  complex_number operator()(const complex_number& a) const {
    return {c * (a.re - f * a.im), c * (a.im + f * a.re)};
  }
  template <class V>
  [[gnu::always_inline]] V operator()(V a) const {
    return c * lanes::sub_add(a, f * lanes::swapped(a));
  }
};
struct imaginary_larger {  // |c| < |d|, f = c / d
  double d, f;
  complex_number operator()(const complex_number& a) const {
    return {d * (f * a.re - a.im), d * (a.re + f * a.im)};
  }
  template <class V>
  [[gnu::always_inline]] V operator()(V a) const {
    return d * lanes::sub_add(f * a, lanes::swapped(a));
  }
};
struct equal_parts {  // c = d
  double c;
  complex_number operator()(const complex_number& a) const {
    return {c * (a.re - a.im), c * (a.re + a.im)};
  }
  template <class V>
  [[gnu::always_inline]] V operator()(V a) const {
    return c * lanes::sub_add(lanes::real_parts(a), lanes::imaginary_parts(a));
  }
};
struct opposite_parts {  // d = -c
  double c;
  complex_number operator()(const complex_number& a) const {
    return {c * (a.re + a.im), c * (a.im - a.re)};
  }
  template <class V>
  [[gnu::always_inline]] V operator()(V a) const {
    return c * lanes::sub_add(a, -lanes::swapped(a));
  }
};

// y(j) := y(j) + product(x(j)) for j < len; with Lanes two entries at a
// time and the last odd one in a vector of its own.
template <bool Lanes, class Product>
[[gnu::always_inline]] inline void add_products(complex_number* y, const complex_number* x,
                                                std::int64_t len, const Product& product) {
  std::int64_t j = 0;
  if constexpr (Lanes) {
    for (; j + 2 <= len; j += 2)
      lanes::store_pairs(y + j, lanes::load_pairs<lanes::v4d>(y + j) +
                                    product(lanes::load_pairs<lanes::v4d>(x + j)));
    if (j < len) {
      lanes::store_pairs(y + j, lanes::load_pairs<lanes::v2d>(y + j) +
                                    product(lanes::load_pairs<lanes::v2d>(x + j)));
      return;
    }
  }
  for (; j < len; ++j) add_to(y[j], product(x[j]));
}

// use(j, products) for the groups of four entries x(j * stride), ...,
// x((j + 3) * stride) from j = 0 and the products t * x of each in lanes,
// while the products check nothing that fails; the first j not done. The
// four entries are read by gather_first, whose loads go straight to the
// vector registers (gather4's were copied through the stack here).
template <class Use>
[[gnu::always_inline]] inline std::int64_t column_groups(const complex_number* x, std::int64_t len,
                                                         std::int64_t stride,
                                                         const complex_number& t, const Use& use) {
  const four first = lanes::broadcast4(t);
  std::int64_t j = 0;
  for (; j + 4 <= len; j += 4) {
    const four b = lanes::gather_first(x + j * stride, stride, 4);
    if (!lanes::all(lanes::checks_pass(first, b))) break;
    use(j, lanes::product(first, b));
  }
  return j;
}

// use(products) for the last 1 <= n < 4 entries x(0), x(stride), ..., in lanes
// with their last one repeated in the lanes beyond them, when the products
// check nothing that fails; whether they did.
template <class Use>
[[gnu::always_inline]] inline bool last_group(const complex_number* x, std::int64_t n,
                                              std::int64_t stride, const complex_number& t,
                                              const Use& use) {
  const four first = lanes::broadcast4(t);
  const four b = lanes::gather_first(x, stride, n);
  if (!lanes::all(lanes::checks_pass(first, b))) return false;
  use(lanes::product(first, b));
  return true;
}

// y(j) := y(j) + t * x(j * stride) for j < len, the complex product of
// every entry in turn; with Lanes four entries at a time (the last fewer
// with their last one repeated) while the products check nothing that
// fails, the rest one at a time, so that a failing check raises at its
// entry with the entries before it updated.
template <bool Lanes>
[[gnu::always_inline]] inline void add_column_products(complex_number* y, std::int64_t len,
                                                       const complex_number& t,
                                                       const complex_number* x,
                                                       std::int64_t stride) {
  std::int64_t j = 0;
  if constexpr (Lanes) {
    j = column_groups(
        x, len, stride,
        t, [y](std::int64_t k, const four& p) __attribute__((always_inline)) { add_to(y + k, p); });
    if (j < len && j + 4 > len &&
        last_group(
            x + j * stride, len - j, stride, t,
            [ y, j, len ](const four& p)
                __attribute__((always_inline)) { add_to(y + j, p, len - j); }))
      return;
  }
  for (; j < len; ++j) y[j] = y[j] + t * x[j * stride];
}

// x(j * stride) := t * x(j * stride) for j < len, the complex product of
// every entry in turn; with Lanes four entries at a time (the last fewer
// with their last one repeated) while the products check nothing that
// fails, the rest one at a time (a failing check raises at its entry, the
// entries before it multiplied). Each number goes to its place with one
// store from the vector registers.
template <bool Lanes>
[[gnu::always_inline]] inline void multiply_column(complex_number* x, std::int64_t len,
                                                   std::int64_t stride, const complex_number& t) {
  std::int64_t j = 0;
  if constexpr (Lanes) {
    j = column_groups(
        x, len, stride, t,
        [ x, stride ](std::int64_t k, const four& p)
            __attribute__((always_inline)) { lanes::scatter_first(x + k * stride, stride, 4, p); });
    if (j < len && j + 4 > len &&
        last_group(
            x + j * stride, len - j, stride, t,
            [ x, j, len, stride ](const four& p) __attribute__((always_inline)) {
              lanes::scatter_first(x + j * stride, stride, len - j, p);
            }))
      return;
  }
  for (; j < len; ++j) x[j * stride] = t * x[j * stride];
}

// x(0..len-1) and y(0..len-1) exchanged; with Lanes two numbers to a
// vector and the last odd one alone, the places of the loads and stores of
// the row updates, so that each of their loads reads what one store wrote.
template <bool Lanes>
[[gnu::always_inline]] inline void interchange(complex_number* x, complex_number* y,
                                               std::int64_t len) {
  std::int64_t j = 0;
  if constexpr (Lanes) {
    for (; j + 2 <= len; j += 2) {
      const lanes::v4d u = lanes::load_pairs<lanes::v4d>(x + j);
      lanes::store_pairs(x + j, lanes::load_pairs<lanes::v4d>(y + j));
      lanes::store_pairs(y + j, u);
    }
  }
  std::swap_ranges(x + j, x + len, y + j);
}

// add_times_fixed for entries x that are all finite: the case of the scaled
// product by b = (c, d) decided once for the row, each case in the form of
// the complex product, so the bits are those of the entry-by-entry form.
template <bool Lanes>
[[gnu::always_inline]] inline void add_times_finite(complex_number* y, const complex_number* x,
                                                    std::int64_t len, const complex_number& b) {
  abstract_ring::check_finite(b.re);
  abstract_ring::check_finite(b.im);
  const double c = b.re, d = b.im;
  if (d == 0.0)
    add_products<Lanes>(y, x, len, real_second{c});
  else if (c == 0.0)
    add_products<Lanes>(y, x, len, imaginary_second{d});
  else if (std::fabs(c) > std::fabs(d))
    add_products<Lanes>(y, x, len, real_larger{c, d / c});
  else if (std::fabs(c) < std::fabs(d))
    add_products<Lanes>(y, x, len, imaginary_larger{d, c / d});
  else if (c == d)
    add_products<Lanes>(y, x, len, equal_parts{c});
  else
    add_products<Lanes>(y, x, len, opposite_parts{c});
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
// The comparisons pick the row without a branch, which the sizes of a
// random column would mispredict.
[[gnu::always_inline]] inline integer largest_in_column(const block& a, integer c, integer r,
                                                        integer n, double& largest) {
  integer pivot = r;
  largest = size(a(r, c));
  for (integer i = r + 1; i <= n; ++i) {
    const double s = size(a(i, c));
    const bool larger = s > largest;
    pivot = larger ? i : pivot;
    largest = larger ? s : largest;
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

namespace {

// The column sums of norm1 over the columns j0..j0+w-1, w <= 8, each summed
// in increasing row order, and the largest of them and of largest. The
// largest sum does not depend on the order in which the sums are compared:
// a sum is never -0, and a NaN sum is never taken.
[[gnu::always_inline]] inline double largest_column_sum(const complex_number* p, std::int64_t nr,
                                                        std::int64_t nc, std::int64_t j0,
                                                        std::int64_t w, double largest) {
  double sums[8] = {};
  for (std::int64_t i = 0; i < nr; ++i) {
    const complex_number* row = p + i * nc + j0;
    for (std::int64_t j = 0; j < w; ++j) sums[j] = sums[j] + size(row[j]);
  }
  for (std::int64_t j = 0; j < w; ++j) largest = std::max(largest, sums[j]);
  return largest;
}

double norm1_scalar(const matrix& a) {
  // Columns in groups of a few, each column summed in increasing row order.
  constexpr std::int64_t group = 8;
  const std::int64_t nr = a.rows(), nc = a.columns();
  double largest = 0.0;
  for (std::int64_t j0 = 0; j0 < nc; j0 += group)
    largest = largest_column_sum(a.data(), nr, nc, j0, std::min(group, nc - j0), largest);
  return largest;
}

#if QUELLIX_COMPLEX_LU_LANES
// The sums of eight columns at a time in two vectors of four, the sizes of
// a row's four numbers formed in lanes (|re| + |im|, as one at a time); the
// columns left over in one group of four, which ends with the last column
// and may take again columns summed before (the largest sum is the same).
// Fewer than four columns as norm1_scalar takes them.
[[gnu::always_inline]] inline double norm1_in_groups(const matrix& a) {
  using v4d = complex_lanes::v4d;
  const std::int64_t nr = a.rows(), nc = a.columns();
  if (nc < 4) return norm1_scalar(a);
  const complex_number* p = a.data();
  const auto sizes = [&](std::int64_t i, std::int64_t j) __attribute__((always_inline)) {
    const complex_lanes::parts<v4d> z = complex_lanes::load4(p + i * nc + j);
    return complex_lanes::magnitude(z.re) + complex_lanes::magnitude(z.im);
  };
  const auto larger = [](v4d x, v4d y) __attribute__((always_inline)) { return x < y ? y : x; };
  v4d top{};
  std::int64_t j0 = 0;
  for (; j0 + 8 <= nc; j0 += 8) {
    v4d low{}, high{};
    for (std::int64_t i = 0; i < nr; ++i) {
      low = low + sizes(i, j0);
      high = high + sizes(i, j0 + 4);
    }
    top = larger(larger(top, low), high);
  }
  if (j0 < nc) {
    const std::int64_t last = nc - 4;
    v4d low{}, high{};
    for (std::int64_t i = 0; i < nr; ++i) {
      low = low + sizes(i, std::min(j0, last));
      if (j0 + 4 < nc) high = high + sizes(i, last);
    }
    top = larger(larger(top, low), high);
  }
  return std::max(std::max(top[0], top[1]), std::max(top[2], top[3]));
}
// The body inlined into the code of the lanes' width, so that no vector
// crosses a call between code of two widths.
[[gnu::target("avx2")]] double norm1_lanes(const matrix& a) { return norm1_in_groups(a); }
#endif

}  // namespace

double norm1(const matrix& a) {
#if QUELLIX_COMPLEX_LU_LANES
  if (complex_lanes::processor_lanes) return norm1_lanes(a);
#endif
  return norm1_scalar(a);
}

namespace {

// -1 / p; with Lanes and p finite by the lane formula on one pair, which
// has the bits of the complex quotient without its checks of the operands
// and its branches on the cases of p, both parts divided at once (the two
// divisions in turn are on the chain of every step).
template <bool Lanes>
[[gnu::always_inline]] inline complex_number minus_inverse(const complex_number& p) {
  const complex_number minus_one = -one();
  if constexpr (Lanes)
    if (all_finite(&p, 1)) {
      const lanes::parts<double> q =
          lanes::quotient_at_once({minus_one.re, minus_one.im}, {p.re, p.im});
      return {q.re, q.im};
    }
  return minus_one / p;
}

// The steps of a factorisation whose update adds nothing. When every
// multiplier of step k is a zero (both parts +-0) and row k right of the
// pivot is finite, every product of the update is a zero of some sign: the
// case of a multiplier with a zero imaginary part multiplies both parts of
// the finite entry of row k by the real part +-0, which checks nothing,
// raises no exception flag and gives a signed zero. The sum then leaves
// every entry that kept_by_zero_sum accepts as it was, so when all the
// entries below and right of the pivot are such, the update changes no bit
// and may be left out; the multipliers and the interchange are still made.
// Whether they are is known by a scan of those entries, and stays known
// over the steps that are left out (they change none of them and the
// interchanges only move them within the rows of the next step) and over a
// zero column; a step done in full makes it unknown until the next scan.
// An entry that a scan refused is looked at first by the next one: still
// in place and still refused, it answers for the whole block at once.
class unchanged_updates {
 public:
  // Whether the update of step k changes nothing; the multipliers are
  // those of step k, the rows interchanged, and row k right of the pivot
  // known to be finite. Inlined: in a dense matrix the first multiplier
  // answers.
  [[gnu::always_inline]] bool at(const block& a, integer k, integer n) {
    for (integer i = k + 1; i <= n; ++i) {
      const complex_number& m = a(i, k);
      if (!((m.re == 0.0) & (m.im == 0.0))) return false;
    }
    return known_ || kept_below(a, k, n);
  }
  // The update of a step was made in full.
  void made() { known_ = false; }

 private:
  // Whether the entries below and right of pivot k are all such that
  // adding a zero leaves them; known from there on when they are.
  bool kept_below(const block& a, integer k, integer n) {
    if (row_ > k && column_ > k && !kept_by_zero_sum(a(row_, column_))) return false;
    const std::int64_t len = n - k;
    for (integer i = k + 1; i <= n; ++i) {
      const std::int64_t j = first_changed_by_zero_sum(&a(i, k + 1), len);
      if (j < len) {
        row_ = i;
        column_ = k + 1 + static_cast<integer>(j);
        return false;
      }
    }
    known_ = true;
    return true;
  }

  bool known_ = false;
  integer row_ = 0, column_ = 0;
};

// The steps of lufac after its checks, with or without lanes, and with or
// without leaving out the updates that change nothing (unchanged_updates).
template <bool Lanes, bool LeaveOut>
[[gnu::always_inline]] inline void factor(matrix& matrix_a, integer n, ivector& ipvt,
                                          integer& info) {
  const block a(matrix_a);
  const from_one<integer> pivots(&ipvt.unchecked(1));
  info = 0;
  unchanged_updates unchanged;
  for (integer k = 1; k < n; ++k) {
    double smax = 0.0;
    const integer l = largest_in_column(a, k, k, n, smax);
    pivots[k] = l;
    if (smax == 0.0) {
      info = k;
      continue;
    }
    if (l != k) std::swap(a(l, k), a(k, k));
    multiply_column<Lanes>(&a(k + 1, k), n - k, a.stride(), minus_inverse<Lanes>(a(k, k)));
    // The interchange of the rows k and l over the columns right of k, then
    // every row below k gets its multiple of row k: each entry receives the
    // one update of this step, as when the columns are taken one by one.
    const std::int64_t len = n - k;
    complex_number* row_k = &a(k, k + 1);
    if (l != k) interchange<Lanes>(row_k, &a(l, k + 1), len);
    // Row k is the first operand of every product of this step: when all
    // its entries are finite no product checks them, and each row decides
    // the case of its multiplier once; otherwise the entry-by-entry form
    // raises where the product does.
    bool finite_row;
    if constexpr (Lanes)
      finite_row = row_finite(row_k, len);
    else
      finite_row = all_finite(row_k, len);
    if (finite_row) {
      if constexpr (LeaveOut)
        if (unchanged.at(a, k, n)) continue;
      for (integer i = k + 1; i <= n; ++i)
        add_times_finite<Lanes>(&a(i, k + 1), row_k, len, a(i, k));
    } else {
      for (integer i = k + 1; i <= n; ++i) add_times_fixed(&a(i, k + 1), row_k, len, a(i, k));
    }
    unchanged.made();
  }
  pivots[n] = n;
  if (standard_complex_numbers::absval(a(n, n)) == 0.0) info = n;
}

// The steps of lusolve after its checks, with or without lanes: the
// forward steps from step first on, then the back substitution from row
// last down (first = 1 and last = n for the whole solve).
template <bool Lanes>
[[gnu::always_inline]] inline void solve(const matrix& matrix_a, integer n, const ivector& ipvt,
                                         cvector& vector_b, integer first, integer last) {
  const const_block a(matrix_a);
  const from_one<complex_number> b(&vector_b.unchecked(1));
  const std::int64_t stride = matrix_a.columns();
  for (integer k = first; k < n; ++k) {
    const integer l = ipvt.unchecked(k);
    const complex_number t = b[l];
    if (l != k) {
      b[l] = b[k];
      b[k] = t;
    }
    add_column_products<Lanes>(&b[k + 1], n - k, t, &a(k + 1, k), stride);
  }
  for (integer k = last; k >= 1; --k) {
    b[k] = b[k] / a(k, k);
    const complex_number t = -b[k];
    add_column_products<Lanes>(&b[1], k - 1, t, &a(1, k), stride);
  }
}

// The solves of n <= split_room in lanes hold the right-hand side with its
// real and its imaginary parts in two arrays, four entries to a vector, and
// update it in the groups of four at the places 0..3, 4..7, ...: each group
// read is the one stored before it, so the load takes the value from that
// store. The interchange of a step rewrites the one or two groups of its
// entries whole, before the update reads them.
//
// The lanes of the rows outside a step (below it in the forward steps, from
// it on in the back substitution, all in the first or the last group of the
// step) multiply by 1 + 0i, which is exact and raises nothing, and add to
// +0; a forward step keeps their entries. The gathers of lanes beyond the
// last row read the last row, so that every read is inside the matrix.
//
// The matrix is checked finite once, and each entry of the right-hand side
// once where it becomes the first operand of a step, so no group checks
// anything.
constexpr std::int64_t split_room = 64;

// The parts of the entries, with the room of the three places before the
// first that the forward steps shift them by.
struct split_parts {
  alignas(32) double re[split_room + 4];
  alignas(32) double im[split_room + 4];
};

[[gnu::always_inline]] inline four load_group(const split_parts& z, std::int64_t g) {
  four y;
  std::memcpy(&y.re, z.re + g, sizeof y.re);
  std::memcpy(&y.im, z.im + g, sizeof y.im);
  return y;
}
[[gnu::always_inline]] inline void store_group(split_parts& z, std::int64_t g, const four& y) {
  std::memcpy(z.re + g, &y.re, sizeof y.re);
  std::memcpy(z.im + g, &y.im, sizeof y.im);
}
[[gnu::always_inline]] inline four select(v4i m, const four& x, const four& y) {
  return {lanes::select(m, x.re, y.re), lanes::select(m, x.im, y.im)};
}
// The masks of the lanes below m, m = 0..4, and of lane m, m = 0..3.
inline constexpr v4i lanes_below[5] = {
    {0, 0, 0, 0}, {-1, 0, 0, 0}, {-1, -1, 0, 0}, {-1, -1, -1, 0}, {-1, -1, -1, -1}};
inline constexpr v4i lane_at[4] = {{-1, 0, 0, 0}, {0, -1, 0, 0}, {0, 0, -1, 0}, {0, 0, 0, -1}};

// y + p in the lanes of m, +0 + p in the others.
[[gnu::always_inline]] inline four add_within(v4i m, const four& y, const four& p) {
  const v4d zero{};
  return {lanes::select(m, y.re, zero) + p.re, lanes::select(m, y.im, zero) + p.im};
}
[[gnu::always_inline]] inline four add(const four& y, const four& p) {
  return {y.re + p.re, y.im + p.im};
}
[[gnu::always_inline]] inline bool finite(const complex_number& z) {
  return std::isfinite(z.re) && std::isfinite(z.im);
}

// Whether every entry of the leading n-by-n block of rows stride apart is
// finite: one span when the rows follow each other.
[[gnu::always_inline]] inline bool block_finite(const complex_number* a, std::int64_t stride,
                                                std::int64_t n) {
  if (n == 1) return finite(a[0]);
  v8u top = stride == n ? largest_exponents(a, n * n) : v8u{};
  if (stride != n)
    for (std::int64_t i = 0; i < n; ++i) {
      const v8u row = largest_exponents(a + i * stride, n);
      top = top > row ? top : row;
    }
  return fields_finite(top);
}

// The parts z.re[shift..shift+count-1], z.im[...] to out[0..count-1], and
// the steps of lusolve one entry at a time from there on (see solve).
[[gnu::noinline]] void hand_over(const split_parts& z, std::int64_t shift, std::int64_t count,
                                 const matrix& a, integer n, const ivector& ipvt, cvector& b,
                                 integer first, integer last) {
  complex_number* out = &b.unchecked(1);
  for (std::int64_t j = 0; j < count; ++j) out[j] = {z.re[shift + j], z.im[shift + j]};
  solve<false>(a, n, ipvt, b, first, last);
}

// The steps of lusolve for n <= split_room in lanes, on a finite matrix.
// A step whose right-hand side entry is not finite, where a product or the
// quotient may raise, hands the rest to the steps one entry at a time, from
// the start of that step.
[[gnu::always_inline]] inline void solve_split(const matrix& matrix_a, integer n,
                                               const ivector& ipvt, cvector& vector_b) {
  const complex_number* a = &matrix_a.unchecked(1, 1);
  const std::int64_t ld = matrix_a.columns();
  const integer* pivots = &ipvt.unchecked(1);
  complex_number* out = &vector_b.unchecked(1);
  const std::int64_t last = n - 1;
  // The forward steps hold entry j at the place shift + j, so that their
  // groups end with the last entry (a step of the last rows is one group);
  // the back substitution holds it at j, its groups starting with the first.
  const std::int64_t shift = -std::int64_t{n} & 3, end = n + shift;
  split_parts z;
  store_group(z, 0, four{});
  store_group(z, end, four{});
  for (std::int64_t j = 0; j < n; ++j) {
    z.re[shift + j] = out[j].re;
    z.im[shift + j] = out[j].im;
  }
  const four one = lanes::broadcast4(complex_number{1.0, 0.0});
  // The byte offsets of the rows from the first for the places 0, 1, ... of
  // the forward steps (row j at place shift + j): the first row for the
  // places before it and the last for those after it, which only lanes
  // outside a step read.
  std::int64_t rows[split_room + 8];
  for (std::int64_t i = 0; i < end + 4; ++i)
    rows[i] =
        std::clamp(i - shift, std::int64_t{0}, last) * ld * std::int64_t{sizeof(complex_number)};
  const auto entries = [&](const complex_number* column, std::int64_t g)
      __attribute__((always_inline)) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(column);
    const auto entry = [&](std::int64_t i) __attribute__((always_inline)) {
      return reinterpret_cast<const complex_number*>(bytes + rows[i]);
    };
    return lanes::gather_in_order(entry(g), 0, entry(g + 1) - entry(g), entry(g + 2) - entry(g),
                                  entry(g + 3) - entry(g));
  };
  for (std::int64_t k = 0; k < last; ++k) {
    const std::int64_t l = pivots[k] - 1 + shift, at = k + shift;
    const complex_number t{z.re[l], z.im[l]};
    if (!finite(t)) return hand_over(z, shift, n, matrix_a, n, ipvt, vector_b, k + 1, n);
    const four first = lanes::broadcast4(t);
    if (l != at) {
      const std::int64_t gl = l & ~std::int64_t{3}, gk = at & ~std::int64_t{3};
      const four moved = lanes::broadcast4(complex_number{z.re[at], z.im[at]});
      store_group(z, gl, select(lane_at[l & 3], moved, load_group(z, gl)));
      store_group(z, gk, select(lane_at[at & 3], first, load_group(z, gk)));
    }
    const complex_number* column = a + k;
    std::int64_t g = (at + 1) & ~std::int64_t{3};
    {
      const v4i above = ~lanes_below[(at + 1) & 3];
      const four y = load_group(z, g);
      const four s =
          add_within(above, y, lanes::product(first, select(above, entries(column, g), one)));
      store_group(z, g, select(above, s, y));
    }
    for (g += 4; g < end; g += 4)
      store_group(z, g, add(load_group(z, g), lanes::product(first, entries(column, g))));
  }
  // Each group to its place in the back substitution, read from the places
  // it was stored at in turn, so no group read is overwritten before.
  if (shift != 0)
    for (std::int64_t g = 0; g < n; g += 4) {
      four y;
      std::memcpy(&y.re, z.re + shift + g, sizeof y.re);
      std::memcpy(&y.im, z.im + shift + g, sizeof y.im);
      store_group(z, g, y);
    }
  for (std::int64_t k = last; k >= 0; --k) {
    const complex_number bk{z.re[k], z.im[k]};
    if (!finite(bk)) return hand_over(z, 0, k + 1, matrix_a, n, ipvt, vector_b, n, k + 1);
    const complex_number& akk = a[k * ld + k];
    const lanes::parts<double> q = lanes::quotient<double>({bk.re, bk.im}, {akk.re, akk.im});
    const complex_number x{q.re, q.im};
    if (!finite(x)) return hand_over(z, 0, k + 1, matrix_a, n, ipvt, vector_b, n, k + 1);
    out[k] = x;
    if (k == 0) break;
    const four first = lanes::broadcast4(-x);
    const complex_number* column = a + k;
    std::int64_t g = (k - 1) & ~std::int64_t{3};
    {
      const v4i inside = lanes_below[k - g];
      store_group(
          z, g,
          add_within(inside, load_group(z, g),
                     lanes::product(first, select(inside, entries(column, g + shift), one))));
    }
    for (g -= 4; g >= 0; g -= 4)
      store_group(z, g, add(load_group(z, g), lanes::product(first, entries(column, g + shift))));
  }
}

void factor_scalar(matrix& a, integer n, ivector& ipvt, integer& info) {
  factor<false, true>(a, n, ipvt, info);
}
void factor_in_full(matrix& a, integer n, ivector& ipvt, integer& info) {
  factor<false, false>(a, n, ipvt, info);
}
void solve_scalar(const matrix& a, integer n, const ivector& ipvt, cvector& b) {
  solve<false>(a, n, ipvt, b, 1, n);
}

#if QUELLIX_COMPLEX_LU_LANES
[[gnu::target("avx2")]] void factor_lanes(matrix& a, integer n, ivector& ipvt, integer& info) {
  factor<true, true>(a, n, ipvt, info);
}
[[gnu::target("avx2")]] void solve_lanes(const matrix& a, integer n, const ivector& ipvt,
                                         cvector& b) {
  if (n <= split_room && block_finite(&a.unchecked(1, 1), a.columns(), n))
    solve_split(a, n, ipvt, b);
  else
    solve<true>(a, n, ipvt, b, 1, n);
}
bool lanes_available() { return complex_lanes::processor_lanes; }
#else
void factor_lanes(matrix& a, integer n, ivector& ipvt, integer& info) {
  factor_scalar(a, n, ipvt, info);
}
void solve_lanes(const matrix& a, integer n, const ivector& ipvt, cvector& b) {
  solve_scalar(a, n, ipvt, b);
}
bool lanes_available() { return false; }
#endif

}  // namespace

void lufac(matrix& a, integer n, ivector& ipvt, integer& info) {
  require_dimension(a, n);
  require_indices(ipvt, n);
  if (lanes_available())
    factor_lanes(a, n, ipvt, info);
  else
    factor_scalar(a, n, ipvt, info);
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

void lusolve(const matrix& a, integer n, const ivector& ipvt, cvector& b) {
  require_dimension(a, n);
  require_pivots(ipvt, n);
  require_indices(b, n);
  if (lanes_available())
    solve_lanes(a, n, ipvt, b);
  else
    solve_scalar(a, n, ipvt, b);
}

namespace scalar_forms {

void lufac(matrix& a, integer n, ivector& ipvt, integer& info) {
  require_dimension(a, n);
  require_indices(ipvt, n);
  factor_in_full(a, n, ipvt, info);
}

void lusolve(const matrix& a, integer n, const ivector& ipvt, cvector& b) {
  require_dimension(a, n);
  require_pivots(ipvt, n);
  require_indices(b, n);
  solve_scalar(a, n, ipvt, b);
}

}  // namespace scalar_forms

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
