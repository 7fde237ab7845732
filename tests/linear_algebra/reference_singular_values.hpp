/*
 * Reduces x to upper bidiagonal form with Householder reflections from the left and right, then
 * drives the superdiagonal to zero with shifted QR sweeps. The reflection vectors stay in x and e
 * and are copied to u and v, where they are multiplied out backwards before the iteration starts.
 * The diagonal s and superdiagonal e are made real first, since the rotations that follow read
 * their real parts. Each later rotation is applied to the columns of u or v as well. Values
 * converge from the bottom of the shrinking block 1..m, and indices start at 1.
 */
#pragma once
// The singular value decomposition in its plain form, a yardstick for the
// library's svd: every product builds its own factor (one division each) and
// every quotient its own, in the same order of operations, so that the two
// agree to the bit, in their results and in where they raise. The sizes are
// the caller's to get right (no checks).
#include <algorithm>
#include <cmath>
#include <utility>

#include "numbers/errors.hpp"
#include "numbers/standard_complex_numbers.hpp"
#include "vectors/standard_complex_matrices.hpp"
#include "vectors/standard_complex_vectors.hpp"

namespace reference_singular_values {

using quellix::index;
using quellix::integer;
using cx = quellix::standard_complex_numbers::complex_number;
using quellix::standard_complex_matrices::matrix;
using quellix::standard_complex_vectors::vector;

inline double modulus(const cx& z) { return std::sqrt(z.re * z.re + z.im * z.im); }
inline bool is_zero(const cx& z) { return quellix::standard_complex_numbers::absval(z) == 0.0; }
inline cx conj(const cx& z) { return {z.re, -z.im}; }
inline cx neg(const cx& z) { return {-z.re, -z.im}; }

// Scaled norms, updates and rotations over any indexable sequence z(i).
template <class Z>
double norm(index r, index last, Z z) {
  if (last < r) return 0.0;
  double scale = 0.0, ssq = 1.0;
  for (index i = r; i <= last; ++i)
    for (const double part : {z(i).re, z(i).im}) {
      if (part == 0.0) continue;
      const double t = std::fabs(part);
      // Dividing by the largest part so far keeps the squares from overflowing. For parts 3 and 4,
      // scale goes 3 then 4, ssq becomes 1 + 9/16 = 1.5625, and the norm is 4 * 1.25 = 5.
      if (scale < t) {
        ssq = 1.0 + ssq * ((scale / t) * (scale / t));
        scale = t;
      } else {
        ssq = ssq + (t / scale) * (t / scale);
      }
    }
  return scale * std::sqrt(ssq);
}
template <class X, class Y>
void axpy(const cx& a, index r, index last, X x, Y y) {
  if (last < r || is_zero(a)) return;
  for (index i = r; i <= last; ++i) y(i) = y(i) + a * x(i);
}
template <class X, class Y>
cx dotc(index r, index last, X x, Y y) {
  // The first sequence is the conjugated one, so swapping the arguments conjugates the result.
  cx sum{};
  for (index i = r; i <= last; ++i) sum = sum + conj(x(i)) * y(i);
  return sum;
}
inline void rotate(matrix& a, index rows, index i, index j, double c, double sn) {
  for (index r = 1; r <= rows; ++r) {
    const cx xi = a.unchecked(r, i), y = a.unchecked(r, j);
    a.unchecked(r, i) = c * xi + sn * y;
    a.unchecked(r, j) = c * y - sn * xi;
  }
}
inline void unit_column(matrix& a, index rows, index j) {
  for (index r = 1; r <= rows; ++r) a.unchecked(r, j) = cx{};
  a.unchecked(j, j) = cx{1.0, 0.0};
}
struct givens {
  double c, sn, r;
};
// Finds c and sn that turn (a, b) into (r, 0), with r taking the sign of the larger entry, or of b
// on a tie. (3, 4) gives 0.6, 0.8, 5 and (-4, 3) gives 0.8, -0.6, -5. A pair of zeros gives the
// identity, which avoids a division by zero.
inline givens rotation(double a, double b) {
  const double w = std::fabs(a) + std::fabs(b);
  if (w == 0.0) return {1.0, 0.0, 0.0};
  double r = w * std::sqrt((a / w) * (a / w) + (b / w) * (b / w));
  if ((std::fabs(a) > std::fabs(b) ? a : b) < 0.0) r = -r;
  return {a / r, b / r, r};
}

inline integer svd(matrix& x, index n, index p, vector& s, vector& e, matrix& u, matrix& v,
                   integer job) {
  // The tens digit of job asks for u and the units digit for v. Job 11 forms n columns of u, while
  // 21 forms min(n, p).
  const bool wantu = (job % 100) / 10 != 0, wantv = job % 10 != 0;
  const index ncu = (job % 100) / 10 > 1 ? std::min(n, p) : n;
  // Counts of column and row reflections. For n = 4, p = 3 they are 3 and 1; for n = 2, p = 5 they
  // are 1 and 2, so a row step may come without a column step.
  const index kc = std::min(n - 1, p), kr = std::max<index>(0, std::min(p - 2, n));
  const index m0 = std::min(p, n + 1);
  auto col = [](matrix& a, index j) {
    return [&a, j](index i) -> cx& { return a.unchecked(i, j); };
  };
  auto S = [&s](index i) -> cx& { return s.unchecked(i); };
  auto E = [&e](index i) -> cx& { return e.unchecked(i); };
  auto X = [&x](index i, index j) -> cx& { return x.unchecked(i, j); };
  auto U = [&u](index i, index j) -> cx& { return u.unchecked(i, j); };
  auto V = [&v](index i, index j) -> cx& { return v.unchecked(i, j); };
  auto scale = [](const cx& a, index r, index last, auto z) {
    for (index i = r; i <= last; ++i) z(i) = a * z(i);
  };
  const cx one{1.0, 0.0};

  vector work(1, static_cast<integer>(n));
  auto w = [&work](index i) -> cx& { return work.unchecked(i); };
  for (index l = 1; l <= std::max(kc, kr); ++l) {
    if (l <= kc) {
      S(l) = {norm(l, n, col(x, l)), 0.0};
      if (!is_zero(S(l))) {
        // Giving S(l) the phase of X(l, l) makes the scaled diagonal real and nonnegative, so
        // adding 1 cannot cancel and later divisions by X(l, l) are sound. A column (3, 4) has S =
        // 5, becomes (1.6, 0.8), and leaves -5 on the diagonal.
        if (modulus(X(l, l)) != 0.0) S(l) = (modulus(S(l)) / modulus(X(l, l))) * X(l, l);
        scale(one / S(l), l, n, col(x, l));
        X(l, l) = 1.0 + X(l, l);
      }
      S(l) = neg(S(l));
    }
    for (index j = l + 1; j <= p; ++j) {
      if (l <= kc && !is_zero(S(l)))
        axpy(neg(dotc(l, n, col(x, l), col(x, j))) / X(l, l), l, n, col(x, l), col(x, j));
      // Row l is taken after the column reflection has updated it, and conjugated to serve as the
      // vector for the row reflection.
      E(j) = conj(X(l, j));
    }
    if (wantu && l <= kc)
      for (index i = l; i <= n; ++i) U(i, l) = X(i, l);
    if (l > kr) continue;
    E(l) = {norm(l + 1, p, E), 0.0};
    if (!is_zero(E(l))) {
      if (modulus(E(l + 1)) != 0.0) E(l) = (modulus(E(l)) / modulus(E(l + 1))) * E(l + 1);
      scale(one / E(l), l + 1, p, E);
      E(l + 1) = 1.0 + E(l + 1);
    }
    E(l) = neg(conj(E(l)));
    if (l + 1 <= n && !is_zero(E(l))) {
      // w gathers the combination of the columns weighted by E, then a multiple of it is taken
      // from each column, which applies the row reflection without forming a matrix.
      for (index i = l + 1; i <= n; ++i) w(i) = cx{};
      for (index j = l + 1; j <= p; ++j) axpy(E(j), l + 1, n, col(x, j), w);
      for (index j = l + 1; j <= p; ++j) axpy(conj(neg(E(j)) / E(l + 1)), l + 1, n, w, col(x, j));
    }
    if (wantv)
      for (index i = l + 1; i <= p; ++i) V(i, l) = E(i);
  }

  index m = m0;
  if (kc < p) S(kc + 1) = X(kc + 1, kc + 1);
  // A wide matrix has no row n + 1, so its extra diagonal entry is an exact zero for the iteration
  // to rotate away.
  if (n < m) S(m) = cx{};
  if (kr + 1 < m) E(kr + 1) = X(kr + 1, m);
  E(m) = cx{};

  if (wantu) {
    for (index j = kc + 1; j <= ncu; ++j) unit_column(u, n, j);
    // Going backwards, column l still holds its reflection vector while the columns to its right
    // are updated, and only then becomes a column of u. The vector (1.6, 0.8) turns into (-0.6,
    // -0.8), which times S = -5 gives back (3, 4).
    for (index l = kc; l >= 1; --l) {
      if (is_zero(S(l))) {
        unit_column(u, n, l);
        continue;
      }
      for (index j = l + 1; j <= ncu; ++j)
        axpy(neg(dotc(l, n, col(u, l), col(u, j))) / U(l, l), l, n, col(u, l), col(u, j));
      for (index i = l; i <= n; ++i) U(i, l) = neg(U(i, l));
      U(l, l) = 1.0 + U(l, l);
      for (index i = 1; i < l; ++i) U(i, l) = cx{};
    }
  }
  if (wantv)
    for (index l = p; l >= 1; --l) {
      if (l <= kr && !is_zero(E(l)))
        for (index j = l + 1; j <= p; ++j)
          axpy(neg(dotc(l + 1, p, col(v, l), col(v, j))) / V(l + 1, l), l + 1, p, col(v, l),
               col(v, j));
      unit_column(v, p, l);
    }

  // Phases move out of s into u and out of e into v. The order matters: making E(i) real changes
  // S(i + 1), which the next pass then treats.
  for (index i = 1; i <= m; ++i) {
    if (!is_zero(S(i))) {
      const double t = modulus(S(i));
      const cx r = S(i) / t;
      S(i) = {t, 0.0};
      if (i < m) E(i) = E(i) / r;
      if (wantu) scale(r, 1, n, col(u, i));
    }
    if (i == m) break;
    if (!is_zero(E(i))) {
      const double t = modulus(E(i));
      const cx r = cx{t, 0.0} / E(i);
      E(i) = {t, 0.0};
      S(i + 1) = S(i + 1) * r;
      if (wantv) scale(r, 1, p, col(v, i + 1));
    }
  }

  integer sweeps = 0, splits = 0;
  while (m != 0) {
    // On failure the result is m: entries m + 1 onwards of s have converged, the first m have not.
    if (sweeps > 30) return static_cast<integer>(m);
    index l = 0;
    for (index k = m - 1; k >= 1; --k) {
      const double t = modulus(S(k)) + modulus(S(k + 1));
      // E(k) counts as zero when adding it to its diagonal neighbours changes nothing in double
      // precision. If no k qualifies, l stays 0 and the block is 1..m.
      if (t + modulus(E(k)) == t) {
        E(k) = cx{};
        l = k;
        break;
      }
    }
    if (l == m - 1) {  // s(m) has converged: nonnegative, then sorted down
      index k = l + 1;
      if (S(k).re < 0.0) {
        S(k) = neg(S(k));
        if (wantv)
          for (index i = 1; i <= p; ++i) V(i, k) = neg(V(i, k));
      }
      // The values below are already in descending order, so this is an insertion step; equal
      // values are not exchanged.
      for (; k != m0 && S(k).re < S(k + 1).re; ++k) {
        std::swap(S(k), S(k + 1));
        for (index i = 1; wantv && k < p && i <= p; ++i) std::swap(V(i, k), V(i, k + 1));
        for (index i = 1; wantu && k < n && i <= n; ++i) std::swap(U(i, k), U(i, k + 1));
      }
      --m;
      sweeps = 0;
      continue;
    }
    // q tells the cases apart: m for a negligible last diagonal entry, l for none, and anything
    // between for one inside the block.
    index q = l;
    for (index k = m; k >= l + 1; --k) {
      double t = 0.0;
      if (k != m) t = t + modulus(E(k));
      if (k != l + 1) t = t + modulus(E(k - 1));
      if (t + modulus(S(k)) == t) {
        S(k) = cx{};
        q = k;
        break;
      }
    }
    if (q == m) {  // e(m-1) rotated away into v
      double f = E(m - 1).re;
      E(m - 1) = cx{};
      for (index k = m - 1; k >= l + 1; --k) {
        const givens g = rotation(S(k).re, f);
        S(k) = {g.r, 0.0};
        if (k != l + 1) {
          // f must take the old E(k - 1), before the next line scales it.
          f = -g.sn * E(k - 1).re;
          E(k - 1) = g.c * E(k - 1);
        }
        if (wantv) rotate(v, p, k, m, g.c, g.sn);
      }
    } else if (q != l) {  // e(q) rotated away into u
      const index b = q + 1;
      double f = E(b - 1).re;
      E(b - 1) = cx{};
      for (index k = b; k <= m; ++k) {
        const givens g = rotation(S(k).re, f);
        S(k) = {g.r, 0.0};
        f = -g.sn * E(k).re;
        E(k) = g.c * E(k);
        if (wantu) {
          // In a wide matrix k can reach n + 1, a column u lacks, if a NaN kept the zero S(n + 1)
          // from being recognised above.
          quellix::require(k <= ncu, "singular values that are not numbers");
          rotate(u, n, k, b - 1, g.c, g.sn);
        }
      }
      if (++splits > 100) return static_cast<integer>(m);
    } else {  // one implicitly shifted QR sweep over l+1..m
      const index b = l + 1;
      const double w0 = std::max(
          {modulus(S(m)), modulus(S(m - 1)), modulus(E(m - 1)), modulus(S(b)), modulus(E(b))});
      const double alpha = S(m).re / w0, beta = S(m - 1).re / w0, gamma = E(m - 1).re / w0;
      const double delta = S(b).re / w0, eps = E(b).re / w0;
      // The shift comes from the trailing 2 by 2 block. With alpha = beta = gamma = 1, t1 = 0.5
      // and t2 = 1 give shift = 1 / 1.618 = 0.618, and alpha squared less that is 0.382, the
      // smaller eigenvalue of [[2, 1], [1, 1]]. Matching the root's sign to t1 avoids
      // cancellation.
      const double t1 = ((beta + alpha) * (beta - alpha) + gamma * gamma) / 2.0;
      const double t2 = (alpha * gamma) * (alpha * gamma);
      double shift = 0.0;
      if (!(t1 == 0.0 && t2 == 0.0)) {
        shift = std::sqrt(t1 * t1 + t2);
        if (t1 < 0.0) shift = -shift;
        shift = t2 / (t1 + shift);
      }
      double f = (delta + alpha) * (delta - alpha) + shift, g = delta * eps;
      // Each pass rotates columns k and k + 1 into v, which puts an entry below the diagonal, then
      // rotates the rows into u, which moves it one step on. E(m) is zero, so nothing is left over
      // at the end.
      for (index k = b; k < m; ++k) {
        givens r = rotation(f, g);
        if (k != b) E(k - 1) = {r.r, 0.0};
        f = r.c * S(k).re + r.sn * E(k).re;
        E(k) = r.c * E(k) - r.sn * S(k);
        g = r.sn * S(k + 1).re;
        S(k + 1) = r.c * S(k + 1);
        if (wantv) rotate(v, p, k, k + 1, r.c, r.sn);
        r = rotation(f, g);
        S(k) = {r.r, 0.0};
        f = r.c * E(k).re + r.sn * S(k + 1).re;
        S(k + 1) = -r.sn * E(k) + r.c * S(k + 1);
        g = r.sn * E(k + 1).re;
        E(k + 1) = r.c * E(k + 1);
        if (wantu && k < n) rotate(u, n, k, k + 1, r.c, r.sn);
      }
      E(m - 1) = {f, 0.0};
      ++sweeps;
    }
  }
  return 0;
}

}  // namespace reference_singular_values
