#include "numbers/multprec_complex_numbers.hpp"

namespace quellix::multprec_complex_numbers {

namespace {
floating_number two_value =
    abstract_ring::one<floating_number>() + abstract_ring::one<floating_number>();
}  // namespace

const floating_number& two = two_value;

namespace {

namespace mf = multprec_floating_numbers;

// The intermediates of a product.
struct workspace {
  floating_number zero = abstract_ring::zero<floating_number>();
  floating_number f, t, u, v, den, ac, ad, part;
  complex_number b;
};

workspace& work() {
  thread_local workspace w;
  return w;
}

// dst := x * y, x + y and x - y with the values of the operators, the zero
// of a zero factor and the copies of a zero term included; dst may be an
// operand.
void times(floating_number& dst, const floating_number& x, const floating_number& y) {
  if (mf::is_zero(x) || mf::is_zero(y)) {
    mf::copy(work().zero, dst);
  } else if (&dst == &y) {
    mf::mul(dst, x);  // the product of two fractions does not depend on their order
  } else {
    mf::copy(x, dst);
    mf::mul(dst, y);
  }
}

void plus(floating_number& dst, const floating_number& x, const floating_number& y) {
  if (mf::is_zero(x)) {
    mf::copy(y, dst);
  } else if (mf::is_zero(y)) {
    mf::copy(x, dst);
  } else if (&dst == &y) {
    mf::add(dst, x);  // nor does a sum of two nonzero numbers
  } else {
    mf::copy(x, dst);
    mf::add(dst, y);
  }
}

void minus(floating_number& dst, const floating_number& x, const floating_number& y) {
  if (mf::is_zero(x)) {
    mf::copy(y, dst);
    mf::min(dst);
  } else if (mf::is_zero(y)) {
    mf::copy(x, dst);
  } else if (&dst == &y) {
    mf::sub(dst, x);  // y - x, negated: the same fraction with the other sign
    mf::min(dst);
  } else {
    mf::copy(x, dst);
    mf::sub(dst, y);
  }
}

// dst := x / y with the value of the operator: the zero of a zero x, and the
// error of a division by zero; dst may be x but not y.
void over(floating_number& dst, const floating_number& x, const floating_number& y) {
  if (mf::is_zero(x)) {
    mf::copy(work().zero, dst);
  } else {
    mf::copy(x, dst);
    mf::div(dst, y);
  }
}

// |x| into dst, as absval makes it.
void magnitude(floating_number& dst, const floating_number& x) {
  mf::copy(x, dst);
  if (!dst.frac.is_null()) dst.frac.set_plus(true);
}

// w.f := t / s and w.den := s + t * w.f: the ratio and the denominator of
// Smith's quotient, s the larger part of the divisor and t the other.
void ratio_and_denominator(workspace& w, const floating_number& s, const floating_number& t) {
  over(w.f, t, s);
  times(w.u, t, w.f);
  plus(w.den, s, w.u);
}

// a := a / b for b apart from a: Smith's quotient of the template.
void quotient(complex_number& a, const complex_number& b) {
  workspace& w = work();
  const floating_number& c = b.re;
  const floating_number& d = b.im;
  if (mf::is_zero(d)) {
    // The error before either part changes, as in the value form.
    if (mf::is_zero(c) && !(mf::is_zero(a.re) && mf::is_zero(a.im)))
      throw constraint_error("division by zero");
    over(a.re, a.re, c);
    over(a.im, a.im, c);
    return;
  }
  if (mf::is_zero(c)) {
    over(w.t, a.im, d);
    over(a.im, a.re, d);
    mf::min(a.im);
    mf::copy(w.t, a.re);
    return;
  }
  magnitude(w.ac, c);
  magnitude(w.ad, d);
  if (w.ac > w.ad) {
    ratio_and_denominator(w, c, d);
    times(w.t, w.f, a.im);
    plus(w.t, a.re, w.t);
    times(w.v, a.re, w.f);
    minus(w.v, a.im, w.v);
  } else if (w.ac < w.ad) {
    ratio_and_denominator(w, d, c);
    times(w.t, w.f, a.re);
    plus(w.t, a.im, w.t);
    times(w.v, a.im, w.f);
    minus(w.v, w.v, a.re);
  } else {
    times(w.den, c, two_value);
    if (mf::equal(c, d)) {
      plus(w.t, a.re, a.im);
      minus(w.v, a.im, a.re);
    } else {
      minus(w.t, a.re, a.im);
      plus(w.v, a.re, a.im);
    }
  }
  over(a.re, w.t, w.den);
  over(a.im, w.v, w.den);
}

// a := a * b for b apart from a: the scaled product of the template.
void product(complex_number& a, const complex_number& b) {
  workspace& w = work();
  const floating_number& c = b.re;
  const floating_number& d = b.im;
  if (mf::is_zero(d)) {
    times(a.re, a.re, c);
    times(a.im, a.im, c);
    return;
  }
  if (mf::is_zero(c)) {
    times(w.t, a.im, d);
    mf::min(w.t);
    times(a.im, a.re, d);
    mf::copy(w.t, a.re);
    return;
  }
  mf::copy(c, w.ac);
  if (mf::negative(w.ac)) mf::min(w.ac);
  mf::copy(d, w.ad);
  if (mf::negative(w.ad)) mf::min(w.ad);
  if (w.ac > w.ad) {
    mf::copy(d, w.f);
    mf::div(w.f, c);
    times(w.t, w.f, a.im);
    minus(w.t, a.re, w.t);
    times(w.u, w.f, a.re);
    plus(w.u, a.im, w.u);
    times(a.re, c, w.t);
    times(a.im, c, w.u);
  } else if (w.ac < w.ad) {
    mf::copy(c, w.f);
    mf::div(w.f, d);
    times(w.t, w.f, a.re);
    minus(w.t, w.t, a.im);
    times(w.u, w.f, a.im);
    plus(w.u, a.re, w.u);
    times(a.re, d, w.t);
    times(a.im, d, w.u);
  } else if (mf::equal(c, d)) {
    minus(w.t, a.re, a.im);
    plus(w.u, a.re, a.im);
    times(a.re, c, w.t);
    times(a.im, c, w.u);
  } else {
    plus(w.t, a.re, a.im);
    minus(w.u, a.im, a.re);
    times(a.re, c, w.t);
    times(a.im, c, w.u);
  }
}

// op(a, b) for b apart from a: a copy of b when it is a.
void apart(void (*op)(complex_number&, const complex_number&), complex_number& a,
           const complex_number& b) {
  if (&a == &b) {
    complex_number& copy = work().b;
    copy = b;
    op(a, copy);
  } else {
    op(a, b);
  }
}

}  // namespace

void initialise() {
  two_value = abstract_ring::one<floating_number>() + abstract_ring::one<floating_number>();
}

}  // namespace quellix::multprec_complex_numbers

namespace quellix::generic_complex_numbers {

using multprec_complex = complex_number<floating_number>;

template <>
void add<floating_number>(multprec_complex& a, const multprec_complex& b) {
  multprec_complex_numbers::plus(a.re, a.re, b.re);
  multprec_complex_numbers::plus(a.im, a.im, b.im);
}

template <>
void sub<floating_number>(multprec_complex& a, const multprec_complex& b) {
  multprec_complex_numbers::minus(a.re, a.re, b.re);
  multprec_complex_numbers::minus(a.im, a.im, b.im);
}

template <>
void mul<floating_number>(multprec_complex& a, const multprec_complex& b) {
  multprec_complex_numbers::apart(multprec_complex_numbers::product, a, b);
}

template <>
void div<floating_number>(multprec_complex& a, const multprec_complex& b) {
  multprec_complex_numbers::apart(multprec_complex_numbers::quotient, a, b);
}

void absval(const multprec_complex& c, floating_number& r) {
  floating_number& part = multprec_complex_numbers::work().part;
  multprec_complex_numbers::magnitude(r, c.re);
  multprec_complex_numbers::magnitude(part, c.im);
  multprec_floating_numbers::add(r, part);
}

template <>
void min<floating_number>(multprec_complex& c) {
  multprec_floating_numbers::min(c.re);
  multprec_floating_numbers::min(c.im);
}

}  // namespace quellix::generic_complex_numbers
