#pragma once
// Greatest common divisors over a Euclidean domain: the divisor of two
// numbers (always nonnegative), the divisor with Bezout cofactors, and the
// least common multiple. The domain is reached through abstract_ring (rmd,
// the truncated quotient, products, differences, negation and comparison with
// zero). A number whose negation is still negative (the most negative 32-bit
// integer) has no absolute value and raises constraint_error.
#include "numbers/abstract_ring.hpp"
#include "numbers/errors.hpp"

namespace quellix::greatest_common_divisors {

namespace detail {

template <class T>
bool is_zero(const T& x) {
  return abstract_ring::equal(x, abstract_ring::zero<T>());
}
template <class T>
bool is_negative(const T& x) {
  return x < abstract_ring::zero<T>();
}

template <class T>
T absolute(const T& x) {
  T r = abstract_ring::zero<T>();
  abstract_ring::copy(x, r);
  if (is_negative(r)) {
    abstract_ring::min(r);
    if (is_negative(r)) throw constraint_error("number without an absolute value");
  }
  return r;
}

template <class T>
T negative(const T& x) {
  T r = abstract_ring::zero<T>();
  abstract_ring::copy(x, r);
  abstract_ring::min(r);
  return r;
}

// The quotient truncated toward zero.
template <class T>
T quotient(const T& x, const T& y) {
  T q = abstract_ring::zero<T>();
  abstract_ring::copy(x, q);
  abstract_ring::div(q, y);
  return q;
}

// Euclid's algorithm on nonnegative x and y.
template <class T>
T pos_gcd(const T& x, const T& y) {
  T a = abstract_ring::zero<T>(), b = abstract_ring::zero<T>();
  abstract_ring::copy(x, a);
  abstract_ring::copy(y, b);
  while (!is_zero(b)) {
    T r = abstract_ring::rmd(a, b);
    abstract_ring::copy(b, a);
    abstract_ring::copy(r, b);
    abstract_ring::clear(r);
  }
  abstract_ring::clear(b);
  return a;
}

// Cofactors cx, cy and d = gcd(x, y) with cx*x + cy*y = d, for positive x
// and y; the invariants e*x + f*y = h and l*x + m*y = g hold throughout.
template <class T>
void pos_gcd(const T& x, const T& y, T& cx, T& cy, T& d) {
  T r = abstract_ring::rmd(x, y);
  if (is_zero(r)) {
    cx = abstract_ring::zero<T>();
    cy = abstract_ring::one<T>();
    abstract_ring::copy(y, d);
    return;
  }
  T h = abstract_ring::zero<T>(), e = abstract_ring::zero<T>(), f = abstract_ring::one<T>();
  abstract_ring::copy(y, h);
  T g = std::move(r), l = abstract_ring::one<T>(), m = detail::negative(detail::quotient(x, y));
  for (T o = abstract_ring::rmd(h, g); !is_zero(o); o = abstract_ring::rmd(h, g)) {
    T q = detail::quotient(h, g);
    T new_l = abstract_ring::minus(e, abstract_ring::times(l, q));
    T new_m = abstract_ring::minus(f, abstract_ring::times(m, q));
    h = std::move(g);
    e = std::move(l);
    f = std::move(m);
    g = std::move(o);
    l = std::move(new_l);
    m = std::move(new_m);
  }
  cx = std::move(l);
  cy = std::move(m);
  d = std::move(g);
}

}  // namespace detail

// The greatest common divisor of |a| and |b|; gcd(0, 0) = 0.
template <class T>
T gcd(const T& a, const T& b) {
  return detail::pos_gcd(detail::absolute(a), detail::absolute(b));
}

// d = gcd(a, b) with cofactors k*a + l*b = d.
template <class T>
void gcd(const T& a, const T& b, T& k, T& l, T& d) {
  using detail::absolute;
  using detail::is_negative;
  const T zero = abstract_ring::zero<T>(), one = abstract_ring::one<T>();
  if (detail::is_zero(a)) {
    k = zero;
    l = is_negative(b) ? detail::negative(one) : one;
    d = absolute(b);
    return;
  }
  if (detail::is_zero(b)) {
    k = is_negative(a) ? detail::negative(one) : one;
    l = zero;
    d = absolute(a);
    return;
  }
  const bool a_is_p = !(a < b);  // p is the larger in signed order
  T cp = zero, cq = zero;
  detail::pos_gcd(absolute(a_is_p ? a : b), absolute(a_is_p ? b : a), cp, cq, d);
  T& ca = a_is_p ? cp : cq;
  T& cb = a_is_p ? cq : cp;
  if (is_negative(a)) abstract_ring::min(ca);
  if (is_negative(b)) abstract_ring::min(cb);
  k = std::move(ca);
  l = std::move(cb);
}

// (a / gcd(a, b)) * b with the quotient truncated; 0 when the gcd is 0.
template <class T>
T lcm(const T& a, const T& b) {
  const T g = gcd(a, b);
  if (detail::is_zero(g)) return abstract_ring::zero<T>();
  return abstract_ring::times(detail::quotient(a, g), b);
}

}  // namespace quellix::greatest_common_divisors
