#pragma once
// The scaled complex product and Smith's quotient in double precision on
// four independent pairs at once, in the lanes of the compiler's portable
// vector types. The real parts of four numbers are in one vector, their
// imaginary parts in another; the same code runs on plain doubles for one
// pair.
//
// Each lane does exactly the IEEE operations that the scalar form does for
// its own pair; the branches on the second operand become masks that pick,
// lane by lane, the operands of that lane's case. The cases collapse into
// one form over the larger part s of the second operand (c, d), the smaller
// part t and the ratio f = t / s:
//   product   re = s * (r1 - r2),    im = s * (i1 + i2),
//   quotient  re = (n1 + n2) / den,  im = (m1 - m2) / den,  den = s + t * f,
// with p = f * a.re, q = f * a.im. For |c| > |d| and |c| < |d| the operands
// are those of the scalar formulas; the tie |c| = |d| has f = +-1 exactly,
// so f * x is x or -x and x - f * y is the x -+ y of the scalar form, with
// the operands in the scalar order. A zero part selects the exact identities
// x - (+0) = x and x + (-0) = x in place of the ratio, and f is then 1 / 1,
// so that no lane divides 0 by 0 or multiplies an infinite part by 0: the
// bits and the exceptions raised are those of the scalar form, lane by lane.
//
// The forms expect a finite second operand, and a finite first operand in
// the lanes whose case takes a ratio other than +-1 (checks_pass tells); a
// caller that finds a check failing takes the scalar form, which raises.
// Nothing here tests a part by arithmetic (x - x would raise on an
// infinity): the checks read the bits.
#include <cmath>
#include <cstdint>
#include <cstring>

// The vector helpers are always inlined into callers compiled for a width
// that holds them; no vector crosses a call, so the ABI note of GCC about
// 32-byte vectors does not apply.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"

namespace quellix::complex_lanes {

// Four doubles and the masks over them (all bits set or none in a lane).
using v4d = double __attribute__((vector_size(32)));
using v4i = std::int64_t __attribute__((vector_size(32)));
using v2d = double __attribute__((vector_size(16)));

// The parts of one complex number (V = double) or of four (V = v4d).
template <class V>
struct parts {
  V re, im;
};

// The mask type and the number of lanes of a part type.
template <class V>
struct lane_traits;
template <>
struct lane_traits<double> {
  using mask = bool;
  static constexpr int width = 1;
};
template <>
struct lane_traits<v4d> {
  using mask = v4i;
  static constexpr int width = 4;
};
template <class V>
using mask_of = typename lane_traits<V>::mask;

template <class V>
[[gnu::always_inline]] inline V splat(double x) {
  if constexpr (lane_traits<V>::width == 1)
    return x;
  else
    return V{x, x, x, x};
}

// Lane by lane: m ? x : y; comparisons; the logic of masks. A mask lane is
// all ones or zero, so the vector form selects on its sign bit, which the
// blend reads as it is (m ? x : y would compare every mask with zero again).
[[gnu::always_inline]] inline double select(bool m, double x, double y) { return m ? x : y; }
[[gnu::always_inline]] inline v4d select(v4i m, v4d x, v4d y) { return m < 0 ? x : y; }
[[gnu::always_inline]] inline bool equal(double x, double y) { return x == y; }
[[gnu::always_inline]] inline v4i equal(v4d x, v4d y) { return reinterpret_cast<v4i>(x == y); }
[[gnu::always_inline]] inline bool at_least(double x, double y) { return x >= y; }
[[gnu::always_inline]] inline v4i at_least(v4d x, v4d y) { return reinterpret_cast<v4i>(x >= y); }
[[gnu::always_inline]] inline bool both(bool x, bool y) { return x && y; }
[[gnu::always_inline]] inline v4i both(v4i x, v4i y) { return x & y; }
[[gnu::always_inline]] inline bool either(bool x, bool y) { return x || y; }
[[gnu::always_inline]] inline v4i either(v4i x, v4i y) { return x | y; }
[[gnu::always_inline]] inline bool opposite(bool x) { return !x; }
[[gnu::always_inline]] inline v4i opposite(v4i x) { return ~x; }
// Whether every lane of a mask is set.
[[gnu::always_inline]] inline bool all(bool m) { return m; }
[[gnu::always_inline]] inline bool all(v4i m) {
  const v4i h = m & __builtin_shufflevector(m, m, 2, 3, 0, 1);
  return (h & __builtin_shufflevector(h, h, 1, 0, 3, 2))[0] != 0;
}

// |x|: the sign bits cleared.
[[gnu::always_inline]] inline double magnitude(double x) { return std::fabs(x); }
[[gnu::always_inline]] inline v4d magnitude(v4d x) {
  return reinterpret_cast<v4d>(reinterpret_cast<v4i>(x) & INT64_MAX);
}

// Whether a part is finite, from its exponent bits: no arithmetic, so no
// exception.
[[gnu::always_inline]] inline bool finite(double x) { return std::isfinite(x); }
[[gnu::always_inline]] inline v4i finite(v4d x) {
  constexpr std::int64_t exponent = 0x7ff0000000000000;
  return reinterpret_cast<v4i>((reinterpret_cast<v4i>(x) & exponent) != exponent);
}

// Where the products and quotients of a by b do what the scalar form does
// without raising: b finite, and a finite where the case takes a ratio
// other than +-1 (both parts of b nonzero and of different sizes).
template <class V>
[[gnu::always_inline]] inline mask_of<V> checks_pass(const parts<V>& a, const parts<V>& b) {
  const V zero = splat<V>(0.0);
  const auto ratio = opposite(either(either(equal(b.re, zero), equal(b.im, zero)),
                                     equal(magnitude(b.re), magnitude(b.im))));
  return both(both(finite(b.re), finite(b.im)),
              either(opposite(ratio), both(finite(a.re), finite(a.im))));
}

// The cases of the second operand (c, d), lane by lane, its larger part s,
// its smaller part t and their ratio f (1 when a part is zero).
template <class V>
struct second_operand {
  using M = mask_of<V>;
  // A part is zero; |c| >= |d|; c = 0 and d != 0; the tie with d = -c.
  M zero, big, imaginary, tie_opposite;
  // The sum of the imaginary part of the product takes a.im first: d = 0,
  // |c| > |d|, or the tie with d = -c.
  M im_first;
  V s, t, f;

  [[gnu::always_inline]] explicit second_operand(const parts<V>& b) {
    const V c = b.re, d = b.im, nought = splat<V>(0.0), one = splat<V>(1.0);
    const V ac = magnitude(c), ad = magnitude(d);
    const M zero_c = equal(c, nought), zero_d = equal(d, nought);
    const M same = equal(c, d);
    zero = either(zero_c, zero_d);
    big = at_least(ac, ad);
    imaginary = both(zero_c, opposite(zero_d));
    tie_opposite = both(both(big, equal(ac, ad)), opposite(same));
    im_first = either(zero_d, both(big, opposite(same)));
    s = select(big, c, d);
    t = select(big, d, c);
    f = select(zero, one, t) / select(zero, one, s);
  }
};

// a * b, lane by lane, for the second operand prepared as b.
template <class V>
[[gnu::always_inline]] inline parts<V> times(const parts<V>& a, const second_operand<V>& b) {
  const V p = b.f * a.re, q = b.f * a.im;
  const V r1 = select(b.big, a.re, select(b.imaginary, -a.im, p));
  const V r2 = select(b.zero, splat<V>(0.0), select(b.big, q, a.im));
  const V i1 = select(b.im_first, a.im, a.re);
  const V i2 = select(b.zero, splat<V>(-0.0), select(b.im_first, p, q));
  return {b.s * (r1 - r2), b.s * (i1 + i2)};
}

// The dividends and the divisor of a / b by Smith's method, lane by lane:
// the quotient's parts are re / den and im / den.
template <class V>
struct quotient_terms {
  V re, im, den;
};
template <class V>
[[gnu::always_inline]] inline quotient_terms<V> terms(const parts<V>& a,
                                                      const second_operand<V>& b) {
  const V p = b.f * a.re, q = b.f * a.im;
  const V den = select(b.zero, b.s, b.s + b.t * b.f);
  const V n1 = select(b.big, a.re, a.im);
  const V n2 = select(b.zero, splat<V>(-0.0), select(b.big, q, p));
  const V m1 = select(b.big, select(b.tie_opposite, a.re, a.im), select(b.imaginary, -a.re, q));
  const V m2 = select(b.zero, splat<V>(0.0), select(b.big, select(b.tie_opposite, q, p), a.re));
  return {n1 + n2, m1 - m2, den};
}

// a / b, lane by lane, by Smith's method.
template <class V>
[[gnu::always_inline]] inline parts<V> divides(const parts<V>& a, const second_operand<V>& b) {
  const quotient_terms<V> d = terms(a, b);
  return {d.re / d.den, d.im / d.den};
}

// a / b for one pair with both parts divided by one division of a vector
// of two: the operations of divides, so its bits and flags, and one
// division's wait where two in turn would wait for each other.
[[gnu::always_inline]] inline parts<double> divides_at_once(const parts<double>& a,
                                                            const second_operand<double>& b) {
  const quotient_terms<double> d = terms(a, b);
  const v2d q = v2d{d.re, d.im} / v2d{d.den, d.den};
  return {q[0], q[1]};
}

template <class V>
[[gnu::always_inline]] inline parts<V> product(const parts<V>& a, const parts<V>& b) {
  return times(a, second_operand<V>(b));
}
template <class V>
[[gnu::always_inline]] inline parts<V> quotient(const parts<V>& a, const parts<V>& b) {
  return divides(a, second_operand<V>(b));
}
[[gnu::always_inline]] inline parts<double> quotient_at_once(const parts<double>& a,
                                                             const parts<double>& b) {
  return divides_at_once(a, second_operand<double>(b));
}

// Four complex numbers C (pairs of doubles re, im) to and from the lanes.
// The lanes hold the numbers in the order 0, 2, 1, 3, which the loads and
// the stores agree on: the exchanges stay within halves of the vectors.
[[gnu::always_inline]] inline parts<v4d> from_pairs(v4d lo, v4d hi) {
  return {__builtin_shufflevector(lo, hi, 0, 4, 2, 6), __builtin_shufflevector(lo, hi, 1, 5, 3, 7)};
}
// p[0], ..., p[3].
template <class C>
[[gnu::always_inline]] inline parts<v4d> load4(const C* p) {
  static_assert(sizeof(C) == 2 * sizeof(double));
  v4d lo, hi;
  std::memcpy(&lo, p, sizeof lo);
  std::memcpy(&hi, p + 2, sizeof hi);
  return from_pairs(lo, hi);
}
// p[0], p[stride], p[2 * stride], p[3 * stride].
template <class C>
[[gnu::always_inline]] inline parts<v4d> gather4(const C* p, std::int64_t stride) {
  static_assert(sizeof(C) == 2 * sizeof(double));
  v2d x[4];
  for (int k = 0; k < 4; ++k) std::memcpy(&x[k], p + k * stride, sizeof x[k]);
  return from_pairs(__builtin_shufflevector(x[0], x[1], 0, 1, 2, 3),
                    __builtin_shufflevector(x[2], x[3], 0, 1, 2, 3));
}
template <class C>
[[gnu::always_inline]] inline void store4(C* p, const parts<v4d>& z) {
  const v4d lo = __builtin_shufflevector(z.re, z.im, 0, 4, 2, 6);
  const v4d hi = __builtin_shufflevector(z.re, z.im, 1, 5, 3, 7);
  std::memcpy(static_cast<void*>(p), &lo, sizeof lo);
  std::memcpy(static_cast<void*>(p + 2), &hi, sizeof hi);
}
// The first n numbers of z, 1 <= n <= 4, to p[0], p[stride], ..., each
// with one store of its two parts straight from the vector registers.
template <class C>
[[gnu::always_inline]] inline void scatter_first(C* p, std::int64_t stride, std::int64_t n,
                                                 const parts<v4d>& z) {
  static_assert(sizeof(C) == 2 * sizeof(double));
  const v4d lo = __builtin_shufflevector(z.re, z.im, 0, 4, 2, 6);
  const v4d hi = __builtin_shufflevector(z.re, z.im, 1, 5, 3, 7);
  const v2d x0 = __builtin_shufflevector(lo, lo, 0, 1), x1 = __builtin_shufflevector(lo, lo, 2, 3);
  const v2d x2 = __builtin_shufflevector(hi, hi, 0, 1), x3 = __builtin_shufflevector(hi, hi, 2, 3);
  std::memcpy(static_cast<void*>(p), &x0, sizeof x0);
  if (n > 1) std::memcpy(static_cast<void*>(p + stride), &x1, sizeof x1);
  if (n > 2) std::memcpy(static_cast<void*>(p + 2 * stride), &x2, sizeof x2);
  if (n > 3) std::memcpy(static_cast<void*>(p + 3 * stride), &x3, sizeof x3);
}
// p[0], p[stride], ... of the first n numbers, 1 <= n <= 4, the lanes
// beyond them holding the last of those again (so that they compute what
// that lane computes, and raise nothing else); and the store of the first
// n numbers of z.
template <class C>
[[gnu::always_inline]] inline parts<v4d> gather_first(const C* p, std::int64_t stride,
                                                      std::int64_t n) {
  static_assert(sizeof(C) == 2 * sizeof(double));
  const std::int64_t last = n - 1;
  const std::int64_t k1 = n > 1 ? 1 : last, k2 = n > 2 ? 2 : last, k3 = n > 3 ? 3 : last;
  v2d x0, x1, x2, x3;
  std::memcpy(&x0, p, sizeof x0);
  std::memcpy(&x1, p + k1 * stride, sizeof x1);
  std::memcpy(&x2, p + k2 * stride, sizeof x2);
  std::memcpy(&x3, p + k3 * stride, sizeof x3);
  return from_pairs(__builtin_shufflevector(x0, x1, 0, 1, 2, 3),
                    __builtin_shufflevector(x2, x3, 0, 1, 2, 3));
}
template <class C>
[[gnu::always_inline]] inline void store_first(C* p, std::int64_t n, const parts<v4d>& z) {
  scatter_first(p, 1, n, z);
}

// p[i], p[j], p[k], p[l] in the lanes 0, 1, 2, 3 (in their order, not in
// the order of load4 and gather4).
template <class C>
[[gnu::always_inline]] inline parts<v4d> gather_in_order(const C* p, std::int64_t i, std::int64_t j,
                                                         std::int64_t k, std::int64_t l) {
  static_assert(sizeof(C) == 2 * sizeof(double));
  v2d x0, x1, x2, x3;
  std::memcpy(&x0, p + i, sizeof x0);
  std::memcpy(&x1, p + j, sizeof x1);
  std::memcpy(&x2, p + k, sizeof x2);
  std::memcpy(&x3, p + l, sizeof x3);
  const v4d lo = __builtin_shufflevector(x0, x2, 0, 1, 2, 3);
  const v4d hi = __builtin_shufflevector(x1, x3, 0, 1, 2, 3);
  return {__builtin_shufflevector(lo, hi, 0, 4, 2, 6), __builtin_shufflevector(lo, hi, 1, 5, 3, 7)};
}

// One number in every lane.
template <class C>
[[gnu::always_inline]] inline parts<v4d> broadcast4(const C& c) {
  return {splat<v4d>(c.re), splat<v4d>(c.im)};
}

// Complex numbers side by side in one vector, their parts in turn (re, im,
// re, im): one number in a v2d, two in a v4d. The products of many first
// operands by one second operand whose case is known take these: every
// lane does the operation of the scalar formula at its place.
// The vector whose two places of each number take the places I and J of
// that number in x (0 its real part, 1 its imaginary part) or in y (2, 3).
template <int I, int J, class V>
[[gnu::always_inline]] inline V per_number(V x, V y) {
  if constexpr (sizeof(V) == 16) {
    return __builtin_shufflevector(x, y, I, J);
  } else {
    constexpr int i = I < 2 ? I : I + 2, j = J < 2 ? J : J + 2;
    return __builtin_shufflevector(x, y, i, j, i + 2, j + 2);
  }
}
// The parts of each number exchanged; its real parts, its imaginary parts
// in both places; x - y at the real parts and x + y at the imaginary parts;
// x with its real parts negated.
template <class V>
[[gnu::always_inline]] inline V swapped(V x) {
  return per_number<1, 0>(x, x);
}
template <class V>
[[gnu::always_inline]] inline V real_parts(V x) {
  return per_number<0, 0>(x, x);
}
template <class V>
[[gnu::always_inline]] inline V imaginary_parts(V x) {
  return per_number<1, 1>(x, x);
}
template <class V>
[[gnu::always_inline]] inline V sub_add(V x, V y) {
  return per_number<0, 3>(x - y, x + y);
}
template <class V>
[[gnu::always_inline]] inline V negated_real_parts(V x) {
  return per_number<0, 3>(-x, x);
}
template <class V, class C>
[[gnu::always_inline]] inline V load_pairs(const C* p) {
  V v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
template <class V, class C>
[[gnu::always_inline]] inline void store_pairs(C* p, V v) {
  std::memcpy(static_cast<void*>(p), &v, sizeof v);
}

// Four numbers in lanes stored in the order of their lanes: lane l to p[l].
template <class C>
[[gnu::always_inline]] inline void store_lanes(C* p, const parts<v4d>& z) {
  static_assert(sizeof(C) == 2 * sizeof(double));
  const v4d lo = __builtin_shufflevector(z.re, z.im, 0, 4, 1, 5);
  const v4d hi = __builtin_shufflevector(z.re, z.im, 2, 6, 3, 7);
  std::memcpy(static_cast<void*>(p), &lo, sizeof lo);
  std::memcpy(static_cast<void*>(p + 2), &hi, sizeof hi);
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// Whether the processor has the width of the lanes (AVX2), asked once when
// the library is loaded (no guard of a local static on every call; a call
// before then takes the scalar forms, which give the same bits).
inline const bool processor_lanes = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
}();
// f() compiled for that width (f and what it calls inline).
template <class F>
[[gnu::target("avx2")]] auto in_lanes(const F& f) {
  return f();
}
#endif

}  // namespace quellix::complex_lanes

#pragma GCC diagnostic pop
