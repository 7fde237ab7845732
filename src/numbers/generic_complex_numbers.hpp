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
#include <cmath>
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

// a * (c, d): the product scaled by the ratio of the smaller to the larger
// part of the second operand; the first operand's parts are checked only
// where the ratio enters the product.
template <class R>
complex_number<R> product(const complex_number<R>& a, const complex_number<R>& b) {
  check(b);
  const R& c = b.re;
  const R& d = b.im;
  if (abstract_ring::is_zero(d)) return {a.re * c, a.im * c};
  if (abstract_ring::is_zero(c)) return {-(a.im * d), a.re * d};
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

// a / (c, d) by Smith's method.
template <class R>
complex_number<R> quotient(const complex_number<R>& a, const complex_number<R>& b) {
  check(b);
  const R& c = b.re;
  const R& d = b.im;
  if (abstract_ring::is_zero(d)) return {a.re / c, a.im / c};
  if (abstract_ring::is_zero(c)) return {a.im / d, -(a.re / d)};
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

// The double instance computes the same products and quotients, bit for
// bit and with the same checks, without branches on its common path (a NaN
// result is the same NaN where one NaN part meets finite numbers; where two
// NaN parts meet, which of them a sum returns is the compiler's choice in
// either form). The five cases of the scaled product collapse into one form
// over the larger part s and the ratio f of the smaller one to it:
//   re = s * (r1 - r2),  im = s * (i1 + i2),
// with p = f * a.re, q = f * a.im and, for |c| >= |d|, (r1, r2, i1, i2) =
// (a.re, q, a.im, p); for |c| < |d|, (p, a.im, a.re, q). The tie |c| = |d|
// gives f = +-1 exactly, so c * (a.re -+ a.im) comes out as c * (a.re - f *
// a.im). A zero part selects the exact identities x - (+0) = x and
// x + (-0) = x in place of the ratio (d = 0: r2 = +0, i2 = -0; c = 0:
// r1 = -a.im, r2 = +0, i2 = -0, so that d * (-a.im) is -(a.im * d)).
// Smith's quotient collapses the same way:
//   re = (n1 + n2) / den,  im = (m1 - m2) / den,  den = s + t * f,
// t the smaller part, with (n1, n2, m1, m2) = (a.re, q, a.im, p) for
// |c| >= |d|, (a.im, p, q, a.re) for |c| < |d|, and den = s, n2 = -0,
// m2 = +0 when a part is zero, m1 = -a.re when c = 0. The ternaries compile
// to selects.
//
// A factor is the second operand prepared once: the product of many first
// operands by one number (a row update of an elimination, a Horner step by
// the same unknown) pays the ratio once.
//
// The double product, quotient and factor are inlined at every call site
// (always_inline): left to itself the compiler calls them out of line from
// the evaluation loops, and the call costs as much as the product.
class complex_factor {
 public:
  complex_factor() = default;
  // Raises constraint_error when a part of b is not finite.
  [[gnu::always_inline]] explicit complex_factor(const complex_number<double>& b) {
    const double c = b.re, d = b.im;
    abstract_ring::check_finite(c);
    abstract_ring::check_finite(d);
    const double ac = c < 0.0 ? -c : c, ad = d < 0.0 ? -d : d;
    big_ = ac >= ad;
    zero_c_ = c == 0.0;
    zero_d_ = d == 0.0;
    s_ = big_ ? c : d;
    t_ = big_ ? d : c;
    // With a zero part the ratio is not used: 1 / 1 in its place, so that
    // neither 0 / 0 nor the products of an infinite first operand by it
    // raise what the scalar case does not.
    const bool zero = zero_c_ || zero_d_;
    f_ = (zero ? 1.0 : t_) / (zero ? 1.0 : s_);
    // The first operand is checked in the cases with a ratio other than
    // +-1 only.
    check_first_ = !(zero_c_ || zero_d_ || ac == ad);
    imaginary_ = zero_c_ && !zero_d_;
  }

  // a * b.
  [[gnu::always_inline]] complex_number<double> times(const complex_number<double>& a) const {
    check_first(a);
    const bool zero = zero_c_ || zero_d_;
    const double p = f_ * a.re, q = f_ * a.im;
    const double r1 = big_ ? a.re : (imaginary_ ? -a.im : p);
    const double r2 = zero ? 0.0 : (big_ ? q : a.im);
    const double i1 = big_ ? a.im : a.re;
    const double i2 = zero ? -0.0 : (big_ ? p : q);
    return {s_ * (r1 - r2), s_ * (i1 + i2)};
  }

  // a / b.
  [[gnu::always_inline]] complex_number<double> divides(const complex_number<double>& a) const {
    check_first(a);
    const bool zero = zero_c_ || zero_d_;
    const double p = f_ * a.re, q = f_ * a.im;
    const double n1 = big_ ? a.re : a.im;
    const double n2 = zero ? -0.0 : (big_ ? q : p);
    const double m1 = imaginary_ ? -a.re : (big_ ? a.im : q);
    const double m2 = zero ? 0.0 : (big_ ? p : a.re);
    // The denominator here, not with the factor: a product does not form
    // it, nor raise what forming it can raise.
    const double den = zero ? s_ : s_ + t_ * f_;
    return {(n1 + n2) / den, (m1 - m2) / den};
  }

 private:
  [[gnu::always_inline]] void check_first(const complex_number<double>& a) const {
    // a.re - a.re is 0 exactly when a.re is finite, NaN otherwise.
    if (check_first_ && !((a.re - a.re) == 0.0 && (a.im - a.im) == 0.0)) [[unlikely]]
      raise("number is not finite");
  }

  double s_ = 1.0, t_ = 0.0, f_ = 1.0;
  bool big_ = true, zero_c_ = false, zero_d_ = true, check_first_ = false;
  bool imaginary_ = false;
};

namespace detail {

[[gnu::always_inline]] inline complex_number<double> product(const complex_number<double>& a,
                                                             const complex_number<double>& b) {
  return complex_factor(b).times(a);
}
[[gnu::always_inline]] inline complex_number<double> quotient(const complex_number<double>& a,
                                                              const complex_number<double>& b) {
  return complex_factor(b).divides(a);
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
// The magnitude as a complex number: (|re| + |im|, 0).
template <class R>
void absval(const complex_number<R>& c, complex_number<R>& r) {
  r = {absval(c), abstract_ring::number_traits<R>::zero()};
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
[[gnu::always_inline]] inline complex_number<R> operator*(const complex_number<R>& a,
                                                          const complex_number<R>& b) {
  return detail::product(a, b);
}
template <class R>
[[gnu::always_inline]] inline complex_number<R> operator/(const complex_number<R>& a,
                                                          const complex_number<R>& b) {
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
// The product by one complex number in double precision with its ratio paid
// once; a second operand that is not finite takes the complex product, which
// raises at the first product, as it would. Inlined at every call site, as
// the factor is: the Horner loops called it out of line.
template <>
class multiplier<generic_complex_numbers::complex_number<double>> {
  using C = generic_complex_numbers::complex_number<double>;

 public:
  explicit multiplier(const C& b) : b_(b), finite_(std::isfinite(b.re) && std::isfinite(b.im)) {
    if (finite_) f_ = generic_complex_numbers::complex_factor(b);
  }
  [[gnu::always_inline]] void mul(C& a) const {
    if (!finite_) [[unlikely]] {
      a = a * b_;
      return;
    }
    a = f_.times(a);
  }

 private:
  C b_;
  bool finite_;
  generic_complex_numbers::complex_factor f_;
};

// The traits of every complex instance, from those of its real field.
template <class R>
struct number_traits<generic_complex_numbers::complex_number<R>> {
  using C = generic_complex_numbers::complex_number<R>;
  using real = R;
  static constexpr bool field = number_traits<R>::field;
  static C zero() { return generic_complex_numbers::create<R>(0); }
  static C one() { return generic_complex_numbers::create<R>(1); }
  static C create(integer i) { return generic_complex_numbers::create<R>(i); }
  // Both parts zero in value, whatever they are.
  static bool is_zero(const C& c) noexcept {
    return number_traits<R>::is_zero(c.re) && number_traits<R>::is_zero(c.im);
  }
  static bool is_finite(const C& c) noexcept {
    return number_traits<R>::is_finite(c.re) && number_traits<R>::is_finite(c.im);
  }
  // The complex equal with zero: raises when a part is not finite.
  static bool equals_zero(const C& c) { return generic_complex_numbers::equal(c, zero()); }
  static C conj(const C& c) { return generic_complex_numbers::conjugate(c); }
  static void conj(const C& c, C& y) {
    abstract_ring::copy(c.re, y.re);
    abstract_ring::copy(c.im, y.im);
    abstract_ring::min(y.im);
  }
  static R real_part(const C& c) { return c.re; }
  static C from_real(const R& x) { return {x, number_traits<R>::zero()}; }
  static void real_part(const C& c, R& r) { abstract_ring::copy(c.re, r); }
  // |re| + |im|, raising when a part is not finite.
  static R absval(const C& c) { return generic_complex_numbers::absval(c); }
  static void absval(const C& c, R& r) { r = generic_complex_numbers::absval(c); }
};
}  // namespace quellix::abstract_ring
