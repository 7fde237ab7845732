#include "linear_algebra/standard_complex_singular_values.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "numbers/complex_lanes.hpp"
#include "numbers/errors.hpp"

// On processors with AVX2 (asked once, when the library is loaded) the
// inner products of the reflections form their complex products four at a
// time in vector lanes (complex_lanes), the cases of each product as masks:
// the operations of the products one at a time, so the same bits. (The
// updates keep their prepared factors, which are faster at these sizes than
// the cases made in lanes and the numbers scattered back to a column.)
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define QUELLIX_SVD_LANES 1
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

namespace quellix::standard_complex_singular_values {

namespace {

using cx = complex_number;
using standard_complex_numbers::complex_factor;

inline double modulus(const cx& z) { return std::sqrt(z.re * z.re + z.im * z.im); }
inline bool is_zero(const cx& z) { return standard_complex_numbers::absval(z) == 0.0; }
inline cx real(double x) { return {x, 0.0}; }
inline cx conj(const cx& z) { return {z.re, -z.im}; }
inline cx negated(const cx& z) { return {-z.re, -z.im}; }
inline cx one_over(const cx& z) { return standard_complex_numbers::create(1) / z; }

// The entries of a column of a matrix from row 1 on, or of a vector from
// index 1 on, by their stride: the kernels below address them unchecked.
struct strided {
  cx* first;
  std::ptrdiff_t stride;
  cx& operator()(index i) const { return first[(i - 1) * stride]; }
};
inline strided column_of(matrix& a, index c) {
  return {&a.unchecked(1, c), static_cast<std::ptrdiff_t>(a.columns())};
}
strided entries_of(vector& v) { return {&v.unchecked(1), 1}; }

// The Euclidean norm of z(r..r+count-1) with a running scale and sum of
// squares over the real and imaginary parts in turn; 0 for count < 1.
double scaled_norm(index count, index r, strided z) {
  if (count < 1) return 0.0;
  double scale = 0.0, ssq = 1.0;
  auto take = [&](double part) {
    if (part == 0.0) return;
    const double t = std::fabs(part);
    if (scale < t) {
      const double q = scale / t;
      ssq = 1.0 + ssq * (q * q);
      scale = t;
    } else {
      const double q = t / scale;
      ssq = ssq + q * q;
    }
  };
  for (index i = r; i < r + count; ++i) {
    const cx& zi = z(i);
    take(zi.re);
    take(zi.im);
  }
  return scale * std::sqrt(ssq);
}

#if QUELLIX_SVD_LANES
namespace lanes = complex_lanes;
using four = lanes::parts<lanes::v4d>;

// z(i), ..., z(i + 3) in the lanes 0..3.
[[gnu::always_inline]] inline four gather(strided z, index i) {
  return lanes::gather_in_order(&z(i), 0, z.stride, 2 * z.stride, 3 * z.stride);
}

// The products conj(x(i)) y(i) for the groups of four from i = r on, in
// lanes while they check nothing that fails, added to sum one at a time in
// increasing i; the first i not done.
[[gnu::always_inline]] inline index dotc_in_groups(index r, index last, strided x, strided y,
                                                   cx& sum) {
  index i = r;
  for (; i + 3 <= last; i += 4) {
    four a = gather(x, i);
    a.im = -a.im;
    const four b = gather(y, i);
    if (!lanes::all(lanes::checks_pass(a, b))) break;
    const four p = lanes::product(a, b);
    for (int k = 0; k < 4; ++k) {
      sum.re = sum.re + p.re[k];
      sum.im = sum.im + p.im[k];
    }
  }
  return i;
}
// The body inlined into the code of the lanes' width, so that no vector
// crosses a call between code of two widths.
[[gnu::target("avx2")]] index dotc_in_lanes(index r, index last, strided x, strided y, cx& sum) {
  return dotc_in_groups(r, last, x, y, sum);
}
inline bool lanes_available() { return lanes::processor_lanes; }
#else
inline bool lanes_available() { return false; }
inline index dotc_in_lanes(index r, index, strided, strided, cx&) { return r; }
#endif

// z(i) := a z(i) for i = r..last.
void scale_entries(const cx& a, index r, index last, strided z) {
  for (index i = r; i <= last; ++i) z(i) = a * z(i);
}
void negate_entries(index r, index last, strided z) {
  for (index i = r; i <= last; ++i) z(i) = negated(z(i));
}
// y(i) := y(i) + a x(i) for i = r..last; nothing when a is zero.
void axpy(const cx& a, index r, index last, strided x, strided y) {
  if (last < r || is_zero(a)) return;
  for (index i = r; i <= last; ++i) y(i) = y(i) + a * x(i);
}

// The factor of a quotient by one number d, made at the first quotient,
// where a / d checks d.
class divisor {
 public:
  explicit divisor(const cx& d) : d_(d) {}
  cx divides(const cx& a) {
    if (!made_) {
      f_ = complex_factor(d_);
      made_ = true;
    }
    return f_.divides(a);
  }

 private:
  cx d_;
  complex_factor f_;
  bool made_ = false;
};

// The axpy above for many columns y by one column x that does not change
// meanwhile. The product a * x(i) has the factor x(i): the first update
// that multiplies makes the factors into f(r..last), in the order in which
// its products make and check them, and the later ones reuse them.
class factor_column {
 public:
  factor_column(complex_factor* f, index r, index last, strided x)
      : f_(f), r_(r), last_(last), x_(x) {}
  void axpy(const cx& a, strided y) {
    if (last_ < r_ || is_zero(a)) return;
    if (!made_) {
      for (index i = r_; i <= last_; ++i) {
        f_[i] = complex_factor(x_(i));
        y(i) = y(i) + f_[i].times(a);
      }
      made_ = true;
      return;
    }
    for (index i = r_; i <= last_; ++i) y(i) = y(i) + f_[i].times(a);
  }

 private:
  complex_factor* f_;
  index r_, last_;
  strided x_;
  bool made_ = false;
};

// The sum over i = r..last of conj(x(i)) y(i), from zero.
cx dotc(index r, index last, strided x, strided y) {
  cx sum{};
  index i = r;
  if (lanes_available() && last - r >= 3) i = dotc_in_lanes(r, last, x, y, sum);
  for (; i <= last; ++i) sum = sum + conj(x(i)) * y(i);
  return sum;
}
// The Householder vector h in column l of a, rows r..last: reflect(j)
// makes column j, rows r..last, a_j - (h^H a_j / h(r)) h.
class reflection {
 public:
  reflection(matrix& a, index l, index r, index last, complex_factor* f)
      : a_(a), l_(l), r_(r), last_(last), pivot_(a.unchecked(r, l)), h_(f, r, last, col(l)) {}
  void reflect(index j) {
    h_.axpy(pivot_.divides(negated(dotc(r_, last_, col(l_), col(j)))), col(j));
  }

 private:
  strided col(index j) const { return column_of(a_, j); }
  matrix& a_;
  index l_, r_, last_;
  divisor pivot_;
  factor_column h_;
};

// Columns i and j of a, rows 1..rows, become c col i + sn col j and
// c col j - sn col i.
void rotate(matrix& a, index rows, integer i, integer j, double c, double sn) {
  const strided x = column_of(a, i), y = column_of(a, j);
  for (index r = 1; r <= rows; ++r) {
    const cx xr = x(r), yr = y(r);
    x(r) = c * xr + sn * yr;
    y(r) = c * yr - sn * xr;
  }
}
void swap_columns(matrix& a, index rows, integer i, integer j) {
  const strided x = column_of(a, i), y = column_of(a, j);
  for (index r = 1; r <= rows; ++r) std::swap(x(r), y(r));
}
// Column j of a, rows 1..rows, becomes the j-th unit column.
void unit_column(matrix& a, index rows, integer j) {
  for (index r = 1; r <= rows; ++r) a.unchecked(r, j) = cx{};
  a.unchecked(j, j) = real(1.0);
}

// The plane rotation (c, sn) and r with c a + sn b = r, -sn a + c b = 0;
// (1, 0) and r = 0 when a and b are both zero. Only exact zeros count: a
// test of |a| + |b| against 1 would wipe out the values of a matrix whose
// entries are all below the precision, whose singular values scale with it.
struct plane_rotation {
  double c, sn, r;
};
plane_rotation rotation(double a, double b) {
  const double w = std::fabs(a) + std::fabs(b);
  if (w == 0.0) return {1.0, 0.0, 0.0};
  const double qa = a / w, qb = b / w;
  double r = w * std::sqrt(qa * qa + qb * qb);
  const double larger = std::fabs(a) > std::fabs(b) ? a : b;
  if (larger < 0.0) r = -r;
  return {a / r, b / r, r};
}

// The decomposition after the checks; see svd.
class decomposition {
 public:
  decomposition(matrix& x, index n, index p, vector& s, vector& e, matrix& u, matrix& v,
                integer job)
      : x_(x),
        n_(n),
        p_(p),
        s_(s),
        e_(e),
        u_(u),
        v_(v),
        wantu_((job % 100) / 10 != 0),
        wantv_(job % 10 != 0),
        ncu_((job % 100) / 10 > 1 ? std::min(n, p) : n),
        kc_(std::min(n - 1, p)),
        kr_(std::max<index>(0, std::min(p - 2, n))),
        m0_(std::min(p, n + 1)),
        factors_(static_cast<std::size_t>(std::max(n, p) + 1)) {}

  integer run() {
    bidiagonalise();
    bidiagonal_matrix();
    if (wantu_) left_vectors();
    if (wantv_) right_vectors();
    make_real();
    return iterate();
  }

 private:
  cx& x(index i, index j) { return x_.unchecked(i, j); }
  cx& s(index i) { return s_.unchecked(i); }
  cx& e(index i) { return e_.unchecked(i); }
  cx& u(index i, index j) { return u_.unchecked(i, j); }
  cx& v(index i, index j) { return v_.unchecked(i, j); }
  strided xcol(index j) { return column_of(x_, j); }
  strided ucol(index j) { return column_of(u_, j); }
  strided vcol(index j) { return column_of(v_, j); }
  // Room for the factors of one column of x, u or v, or of the work column.
  complex_factor* factors() { return factors_.data(); }

  // Householder reflections from the left (columns) and from the right
  // (rows) reduce x to upper bidiagonal form.
  void bidiagonalise() {
    vector work(1, static_cast<integer>(n_));
    const strided w = entries_of(work), ev = entries_of(e_);
    for (index l = 1; l <= std::max(kc_, kr_); ++l) {
      const index lp1 = l + 1;
      if (l <= kc_) {
        s(l) = real(scaled_norm(n_ - l + 1, l, xcol(l)));
        if (!is_zero(s(l))) {
          const double mx = modulus(x(l, l));
          if (mx != 0.0) s(l) = (modulus(s(l)) / mx) * x(l, l);
          scale_entries(one_over(s(l)), l, n_, xcol(l));
          x(l, l) = 1.0 + x(l, l);
        }
        s(l) = negated(s(l));
      }
      reflection h(x_, l, l, n_, factors());
      for (index j = lp1; j <= p_; ++j) {
        if (l <= kc_ && !is_zero(s(l))) h.reflect(j);
        e(j) = conj(x(l, j));
      }
      if (wantu_ && l <= kc_)
        for (index i = l; i <= n_; ++i) u(i, l) = x(i, l);
      if (l > kr_) continue;
      e(l) = real(scaled_norm(p_ - l, lp1, ev));
      if (!is_zero(e(l))) {
        const double me = modulus(e(lp1));
        if (me != 0.0) e(l) = (modulus(e(l)) / me) * e(lp1);
        scale_entries(one_over(e(l)), lp1, p_, ev);
        e(lp1) = 1.0 + e(lp1);
      }
      e(l) = negated(conj(e(l)));
      if (lp1 <= n_ && !is_zero(e(l))) {
        for (index i = lp1; i <= n_; ++i) work.unchecked(i) = cx{};
        for (index j = lp1; j <= p_; ++j) axpy(e(j), lp1, n_, xcol(j), w);
        divisor pivot(e(lp1));
        factor_column wf(factors(), lp1, n_, w);
        for (index j = lp1; j <= p_; ++j) wf.axpy(conj(pivot.divides(negated(e(j)))), xcol(j));
      }
      if (wantv_)
        for (index i = lp1; i <= p_; ++i) v(i, l) = e(i);
    }
  }

  // The diagonal s(1..m) and the superdiagonal e(1..m-1) of order m.
  void bidiagonal_matrix() {
    m_ = m0_;
    if (kc_ < p_) s(kc_ + 1) = x(kc_ + 1, kc_ + 1);
    if (n_ < m_) s(m_) = cx{};
    if (kr_ + 1 < m_) e(kr_ + 1) = x(kr_ + 1, m_);
    e(m_) = cx{};
  }

  // The columns 1..ncu of u from the reflections stored in its columns.
  void left_vectors() {
    for (index j = kc_ + 1; j <= ncu_; ++j) unit_column(u_, n_, static_cast<integer>(j));
    for (index l = kc_; l >= 1; --l) {
      if (is_zero(s(l))) {
        unit_column(u_, n_, static_cast<integer>(l));
        continue;
      }
      reflection h(u_, l, l, n_, factors());
      for (index j = l + 1; j <= ncu_; ++j) h.reflect(j);
      negate_entries(l, n_, ucol(l));
      u(l, l) = 1.0 + u(l, l);
      for (index i = 1; i < l; ++i) u(i, l) = cx{};
    }
  }

  // The columns of v from the reflections stored below their diagonals.
  void right_vectors() {
    for (index l = p_; l >= 1; --l) {
      if (l <= kr_ && !is_zero(e(l))) {
        reflection h(v_, l, l + 1, p_, factors());
        for (index j = l + 1; j <= p_; ++j) h.reflect(j);
      }
      unit_column(v_, p_, static_cast<integer>(l));
    }
  }

  // Scales the rows and columns so that the bidiagonal matrix is real and
  // nonnegative, carrying the factors into u and v.
  void make_real() {
    for (index i = 1; i <= m_; ++i) {
      if (!is_zero(s(i))) {
        const double t = modulus(s(i));
        const cx r = s(i) / t;
        s(i) = real(t);
        if (i < m_) e(i) = e(i) / r;
        if (wantu_) scale_entries(r, 1, n_, ucol(i));
      }
      if (i == m_) break;
      if (!is_zero(e(i))) {
        const double t = modulus(e(i));
        const cx r = real(t) / e(i);
        e(i) = real(t);
        s(i + 1) = s(i + 1) * r;
        if (wantv_) scale_entries(r, 1, p_, vcol(i + 1));
      }
    }
  }

  // The QR iteration on the bidiagonal matrix of order m, deflating from the
  // bottom.
  integer iterate() {
    integer sweeps = 0, splits = 0;
    while (true) {
      if (m_ == 0) return 0;
      if (sweeps > 30) return static_cast<integer>(m_);
      index l = 0;
      for (index k = m_ - 1; k >= 1; --k) {
        const double t = modulus(s(k)) + modulus(s(k + 1));
        if (t + modulus(e(k)) == t) {
          e(k) = cx{};
          l = k;
          break;
        }
      }
      if (l == m_ - 1) {
        converge(l + 1);
        sweeps = 0;
        continue;
      }
      index q = l;
      for (index k = m_; k >= l + 1; --k) {
        double t = 0.0;
        if (k != m_) t = t + modulus(e(k));
        if (k != l + 1) t = t + modulus(e(k - 1));
        if (t + modulus(s(k)) == t) {
          s(k) = cx{};
          q = k;
          break;
        }
      }
      if (q == l) {
        sweep(l + 1);
        ++sweeps;
      } else if (q == m_) {
        chase_last(l + 1);
      } else {
        split(q + 1);
        if (++splits > 100) return static_cast<integer>(m_);
      }
    }
  }

  // s(m) is negligible: e(m-1) is rotated away into v.
  void chase_last(index l) {
    double f = e(m_ - 1).re;
    e(m_ - 1) = cx{};
    for (index k = m_ - 1; k >= l; --k) {
      const plane_rotation g = rotation(s(k).re, f);
      s(k) = real(g.r);
      if (k != l) {
        f = -g.sn * e(k - 1).re;
        e(k - 1) = g.c * e(k - 1);
      }
      if (wantv_) rotate(v_, p_, static_cast<integer>(k), static_cast<integer>(m_), g.c, g.sn);
    }
  }

  // s(l-1) is negligible: e(l-1) is rotated away into u.
  void split(index l) {
    double f = e(l - 1).re;
    e(l - 1) = cx{};
    for (index k = l; k <= m_; ++k) {
      const plane_rotation g = rotation(s(k).re, f);
      s(k) = real(g.r);
      f = -g.sn * e(k).re;
      e(k) = g.c * e(k);
      if (wantu_) {
        // Only values that are not numbers let a split reach beyond the
        // columns of u.
        require(k <= ncu_, "singular values that are not numbers");
        rotate(u_, n_, static_cast<integer>(k), static_cast<integer>(l - 1), g.c, g.sn);
      }
    }
  }

  // One implicitly shifted QR sweep over the rows and columns l..m.
  void sweep(index l) {
    const index m = m_;
    const double w0 =
        dmax1(modulus(s(m)), modulus(s(m - 1)), modulus(e(m - 1)), modulus(s(l)), modulus(e(l)));
    const double alpha = s(m).re / w0, beta = s(m - 1).re / w0, gamma = e(m - 1).re / w0;
    const double delta = s(l).re / w0, eps = e(l).re / w0;
    const double t1 = ((beta + alpha) * (beta - alpha) + gamma * gamma) / 2.0;
    const double t2 = (alpha * gamma) * (alpha * gamma);
    double shift = 0.0;
    if (!(t1 == 0.0 && t2 == 0.0)) {
      shift = std::sqrt(t1 * t1 + t2);
      if (t1 < 0.0) shift = -shift;
      shift = t2 / (t1 + shift);
    }
    double f = (delta + alpha) * (delta - alpha) + shift;
    double g = delta * eps;
    for (index k = l; k < m; ++k) {
      const integer ck = static_cast<integer>(k), ck1 = static_cast<integer>(k + 1);
      plane_rotation r = rotation(f, g);
      if (k != l) e(k - 1) = real(r.r);
      f = r.c * s(k).re + r.sn * e(k).re;
      e(k) = r.c * e(k) - r.sn * s(k);
      g = r.sn * s(k + 1).re;
      s(k + 1) = r.c * s(k + 1);
      if (wantv_) rotate(v_, p_, ck, ck1, r.c, r.sn);
      r = rotation(f, g);
      s(k) = real(r.r);
      f = r.c * e(k).re + r.sn * s(k + 1).re;
      s(k + 1) = -r.sn * e(k) + r.c * s(k + 1);
      g = r.sn * e(k + 1).re;
      e(k + 1) = r.c * e(k + 1);
      if (wantu_ && k < n_) rotate(u_, n_, ck, ck1, r.c, r.sn);
    }
    e(m - 1) = real(f);
  }

  // s(l) has converged: made nonnegative and moved down to its place in
  // decreasing order.
  void converge(index l) {
    if (s(l).re < 0.0) {
      s(l) = negated(s(l));
      if (wantv_) negate_entries(1, p_, vcol(l));
    }
    while (l != m0_ && s(l).re < s(l + 1).re) {
      std::swap(s(l), s(l + 1));
      if (wantv_ && l < p_)
        swap_columns(v_, p_, static_cast<integer>(l), static_cast<integer>(l + 1));
      if (wantu_ && l < n_)
        swap_columns(u_, n_, static_cast<integer>(l), static_cast<integer>(l + 1));
      ++l;
    }
    --m_;
  }

  matrix& x_;
  index n_, p_;
  vector& s_;
  vector& e_;
  matrix& u_;
  matrix& v_;
  bool wantu_, wantv_;
  index ncu_, kc_, kr_, m0_, m_ = 0;
  std::vector<complex_factor> factors_;
};

// True when v holds every index of 1..n.
bool holds(const vector& v, index n) { return v.first() <= 1 && n <= v.last(); }
// True when a holds rows 1..r and columns 1..c.
bool holds(const matrix& a, index r, index c) {
  return a.contains(1, 1) && r <= a.last_row() && c <= a.last_column();
}

// The leading run of s from s(1): entries that are not negligible against
// 1, or whose size is at least tol; its length, at most limit.
template <class Keep>
index leading_run(const vector& s, index limit, Keep keep) {
  index k = 0;
  while (k < limit && s.contains(static_cast<integer>(k + 1)) &&
         keep(standard_complex_numbers::absval(s.unchecked(k + 1))))
    ++k;
  return k;
}
bool not_negligible(double a) { return a + 1.0 != 1.0; }

template <class Keep>
double inverse_condition(const vector& s, Keep keep) {
  const double s1 = standard_complex_numbers::absval(s(1));
  if (!keep(s1)) return 0.0;
  const index k = leading_run(s, s.last(), keep);
  return standard_complex_numbers::absval(s(static_cast<integer>(k))) / s1;
}

template <class Keep>
matrix pseudo_inverse(const matrix& u, const matrix& v, const vector& s, Keep keep) {
  matrix w = conjugate_transpose(u);
  const index run = leading_run(s, w.last_row(), keep);
  for (index i = w.first_row(); i <= w.last_row(); ++i) {
    const integer r = static_cast<integer>(i);
    const bool inside = 1 <= i && i <= run;
    for (index j = w.first_column(); j <= w.last_column(); ++j) {
      cx& z = w.unchecked(r, j);
      z = inside ? z / s.unchecked(r) : cx{};
    }
  }
  return v * w;
}

template <class Keep>
vector truncated_solution(const matrix& u, const matrix& v, const vector& s, const vector& b,
                          Keep keep) {
  const vector c = conjugate_transpose(u) * b;
  vector y(v.first_row(), v.last_row());
  const index run = leading_run(s, std::min<index>(v.last_row(), u.last_column()), keep);
  for (index j = 1; j <= run; ++j) {
    const integer k = static_cast<integer>(j);
    y(k) = c(k) / s.unchecked(k);
  }
  return v * y;
}

}  // namespace

integer svd(matrix& x, integer n, integer p, vector& s, vector& e, matrix& u, matrix& v,
            integer job) {
  require(n >= 1 && p >= 1 && job >= 0, "dimensions or job out of range");
  const index nn = n, pp = p;
  const bool wantu = (job % 100) / 10 != 0, wantv = job % 10 != 0;
  const index ncu = (job % 100) / 10 > 1 ? std::min(nn, pp) : nn;
  require(holds(x, nn, pp), "matrix smaller than n by p");
  require(holds(s, std::min(pp, nn + 1)) && holds(e, pp), "s or e too short");
  require(!wantu || holds(u, nn, ncu), "u too small");
  require(!wantv || holds(v, pp, pp), "v too small");
  return decomposition(x, nn, pp, s, e, u, v, job).run();
}

integer rank(const vector& s) {
  return static_cast<integer>(leading_run(s, s.last(), not_negligible));
}

integer rank(const vector& s, double tol) {
  return static_cast<integer>(leading_run(s, s.last(), [tol](double a) { return a >= tol; }));
}

double inverse_condition_number(const vector& s) { return inverse_condition(s, not_negligible); }

double inverse_condition_number(const vector& s, double tol) {
  return inverse_condition(s, [tol](double a) { return a >= tol; });
}

matrix conjugate_transpose(const matrix& z) {
  matrix r(z.first_column(), z.last_column(), z.first_row(), z.last_row(),
           ranged_arrays::for_overwrite);
  for (index i = z.first_row(); i <= z.last_row(); ++i)
    for (index j = z.first_column(); j <= z.last_column(); ++j)
      r.unchecked(j, i) = conj(z.unchecked(i, j));
  return r;
}

matrix inverse(const matrix& u, const matrix& v, const vector& s) {
  return pseudo_inverse(u, v, s, not_negligible);
}

matrix inverse(const matrix& u, const matrix& v, const vector& s, double tol) {
  return pseudo_inverse(u, v, s, [tol](double a) { return a >= tol; });
}

vector solve(const matrix& u, const matrix& v, const vector& s, const vector& b) {
  return truncated_solution(u, v, s, b, not_negligible);
}

vector solve(const matrix& u, const matrix& v, const vector& s, const vector& b, double tol) {
  return truncated_solution(u, v, s, b, [tol](double a) { return a >= tol; });
}

integer min0(integer a, integer b) { return a <= b ? a : b; }

double dmax1(double x1, double x2, double x3, double x4, double x5) {
  double r = x1;
  for (const double x : {x2, x3, x4, x5})
    if (x > r) r = x;
  return r;
}

}  // namespace quellix::standard_complex_singular_values
