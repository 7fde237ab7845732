#pragma once
// Complex numbers over a real field R: the double instance is
// standard_complex_numbers, the multiprecision one multprec_complex_numbers.
//
// The magnitude is absval = |re| + |im| (the 1-norm), which pivoting, norms,
// comparisons and tolerances use throughout. Products and quotients scale by
// the ratio of the smaller to the larger part of the second operand (Smith's
// method for the quotient); the operations that hand parts to the field's
// comparisons and in-place operations first check that those parts are
// finite and raise constraint_error otherwise.
#include <type_traits>

#include "numbers/abstract_ring.hpp"

namespace quellix::generic_complex_numbers {

template <class R>
struct complex_number {
  R re{};
  R im{};
};

namespace detail {

template <class R>
void check(const R& x) {
  abstract_ring::check_finite(x);
}
template <class R>
void check(const complex_number<R>& c) {
  check(c.re);
  check(c.im);
}
template <class R>
R magnitude(const R& x) {
  return abstract_ring::absval(x);
}

// a * (c, d); the first operand's parts are checked only where their
// magnitudes are compared against nothing but used in a scaled product.
template <class R>
complex_number<R> product(const complex_number<R>& a, const complex_number<R>& b) {
  check(b);
  const R& c = b.re;
  const R& d = b.im;
  const R zero = abstract_ring::zero<R>();
  if (abstract_ring::equal(d, zero)) return {a.re * c, a.im * c};
  if (abstract_ring::equal(c, zero)) return {-(a.im * d), a.re * d};
  const R ac = magnitude(c), ad = magnitude(d);
  if (ac > ad) {
    check(a);
    const R f = d / c;
    return {c * (a.re - f * a.im), c * (a.im + f * a.re)};
  }
  if (ac < ad) {
    check(a);
    const R f = c / d;
    return {d * (f * a.re - a.im), d * (a.re + f * a.im)};
  }
  if (abstract_ring::equal(c, d)) return {c * (a.re - a.im), c * (a.re + a.im)};
  return {c * (a.re + a.im), c * (a.im - a.re)};
}

template <class R>
complex_number<R> quotient(const complex_number<R>& a, const complex_number<R>& b) {
  check(b);
  const R& c = b.re;
  const R& d = b.im;
  const R zero = abstract_ring::zero<R>();
  if (abstract_ring::equal(d, zero)) return {a.re / c, a.im / c};
  if (abstract_ring::equal(c, zero)) return {a.im / d, -(a.re / d)};
  const R ac = magnitude(c), ad = magnitude(d);
  if (ac > ad) {
    check(a);
    const R f = d / c;
    const R den = c + d * f;
    return {(a.re + f * a.im) / den, (a.im - a.re * f) / den};
  }
  if (ac < ad) {
    check(a);
    const R f = c / d;
    const R den = d + c * f;
    return {(a.im + f * a.re) / den, (a.im * f - a.re) / den};
  }
  const R two = abstract_ring::one<R>() + abstract_ring::one<R>();
  const R den = c * two;
  if (abstract_ring::equal(c, d)) return {(a.re + a.im) / den, (a.im - a.re) / den};
  return {(a.re - a.im) / den, (a.re + a.im) / den};
}

}  // namespace detail

// Construction and access.
template <class R>
complex_number<R> create(integer n) {
  if (n == 0) return {abstract_ring::zero<R>(), abstract_ring::zero<R>()};
  if (n == 1) return {abstract_ring::one<R>(), abstract_ring::zero<R>()};
  return {abstract_ring::create<R>(n), abstract_ring::zero<R>()};
}
template <class R>
complex_number<R> conjugate(const complex_number<R>& c) {
  return {c.re, -c.im};
}
template <class R>
R real_part(const complex_number<R>& c) {
  return c.re;
}
template <class R>
R imag_part(const complex_number<R>& c) {
  return c.im;
}
template <class R>
R absval(const complex_number<R>& c) {
  detail::check(c);
  return abstract_ring::absval(c.re) + abstract_ring::absval(c.im);
}
template <class R>
bool equal(const complex_number<R>& a, const complex_number<R>& b) {
  detail::check(a);
  detail::check(b);
  return abstract_ring::equal(a.re, b.re) && abstract_ring::equal(a.im, b.im);
}
template <class R>
void copy(const complex_number<R>& a, complex_number<R>& b) {
  detail::check(a);
  b = a;
}
template <class R>
bool operator<(const complex_number<R>& a, const complex_number<R>& b) {
  return absval(a) < absval(b);
}
template <class R>
bool operator>(const complex_number<R>& a, const complex_number<R>& b) {
  return absval(a) > absval(b);
}

// Arithmetic with one real operand.
template <class R>
complex_number<R> operator+(const complex_number<R>& c, const R& x) {
  return {c.re + x, c.im};
}
template <class R>
complex_number<R> operator+(const R& x, const complex_number<R>& c) {
  return {c.re + x, c.im};
}
template <class R>
complex_number<R> operator-(const complex_number<R>& c, const R& x) {
  return {c.re - x, c.im};
}
template <class R>
complex_number<R> operator-(const R& x, const complex_number<R>& c) {
  return {x - c.re, -c.im};
}
template <class R>
complex_number<R> operator*(const complex_number<R>& c, const R& x) {
  return {x * c.re, x * c.im};
}
template <class R>
complex_number<R> operator*(const R& x, const complex_number<R>& c) {
  return {x * c.re, x * c.im};
}
template <class R>
complex_number<R> operator/(const complex_number<R>& c, const R& x) {
  return {c.re / x, c.im / x};
}
// x / c, with an exactly zero imaginary part when c is real and an exactly
// zero real part when c is imaginary.
template <class R>
complex_number<R> operator/(const R& x, const complex_number<R>& c) {
  complex_number<R> q = detail::quotient(complex_number<R>{x, abstract_ring::zero<R>()}, c);
  const R zero = abstract_ring::zero<R>();
  if (abstract_ring::equal(c.im, zero))
    q.im = zero;
  else if (abstract_ring::equal(c.re, zero))
    q.re = zero;
  return q;
}

// Arithmetic of two complex numbers.
template <class R>
complex_number<R> operator+(const complex_number<R>& a, const complex_number<R>& b) {
  return {a.re + b.re, a.im + b.im};
}
template <class R>
complex_number<R> operator-(const complex_number<R>& a, const complex_number<R>& b) {
  return {a.re - b.re, a.im - b.im};
}
template <class R>
complex_number<R> operator+(const complex_number<R>& c) {
  return c;
}
template <class R>
complex_number<R> operator-(const complex_number<R>& c) {
  return {-c.re, -c.im};
}
template <class R>
complex_number<R> operator*(const complex_number<R>& a, const complex_number<R>& b) {
  return detail::product(a, b);
}
template <class R>
complex_number<R> operator/(const complex_number<R>& a, const complex_number<R>& b) {
  return detail::quotient(a, b);
}

// In-place arithmetic.
template <class R>
void add(complex_number<R>& c, const R& x) {
  detail::check(x);
  c.re = c.re + x;
}
template <class R>
void sub(complex_number<R>& c, const R& x) {
  detail::check(x);
  c.re = c.re - x;
}
template <class R>
void mul(complex_number<R>& c, const R& x) {
  detail::check(x);
  c.re = c.re * x;
  c.im = c.im * x;
}
template <class R>
void div(complex_number<R>& c, const R& x) {
  detail::check(x);
  c.re = c.re / x;
  c.im = c.im / x;
}
template <class R>
void add(complex_number<R>& a, const complex_number<R>& b) {
  detail::check(b);
  a.re = a.re + b.re;
  a.im = a.im + b.im;
}
template <class R>
void sub(complex_number<R>& a, const complex_number<R>& b) {
  detail::check(b);
  a.re = a.re - b.re;
  a.im = a.im - b.im;
}
template <class R>
void mul(complex_number<R>& a, const complex_number<R>& b) {
  a = detail::product(a, b);
}
template <class R>
void div(complex_number<R>& a, const complex_number<R>& b) {
  a = detail::quotient(a, b);
}
template <class R>
void min(complex_number<R>& c) {
  c.re = -c.re;
  c.im = -c.im;
}
template <class R>
void clear(complex_number<R>& c) {
  abstract_ring::clear(c.re);
  abstract_ring::clear(c.im);
}

// c ** n by repeated multiplication (n > 0) or division (n < 0), in order.
template <class R>
complex_number<R> power(const complex_number<R>& c, integer n) {
  if (n == 0) return create<R>(1);
  if (n > 0) {
    complex_number<R> r = c;
    for (integer k = 1; k < n; ++k) mul(r, c);
    return r;
  }
  complex_number<R> r = create<R>(1);
  for (integer k = n; k < 0; ++k) div(r, c);
  return r;
}

}  // namespace quellix::generic_complex_numbers

namespace quellix::abstract_ring {
template <class R>
struct number_traits<generic_complex_numbers::complex_number<R>> {
  using C = generic_complex_numbers::complex_number<R>;
  static C zero() { return generic_complex_numbers::create<R>(0); }
  static C one() { return generic_complex_numbers::create<R>(1); }
  static C create(integer i) { return generic_complex_numbers::create<R>(i); }
};
}  // namespace quellix::abstract_ring
