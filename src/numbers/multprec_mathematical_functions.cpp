/*
 * Computes logarithms by bringing the argument near 1 and summing a series, and builds
 * exponentials and powers on top of them. ln and restricted_natural_logarithm call each other, exp
 * calls ln in every pass, and power runs through ln and then exp, so a change to ln reaches them
 * all. sqrt has its own Newton iteration, and the remaining functions go through doubles. The
 * working precision travels in the sizes of the numbers, which is why short constants are resized
 * before use.
 */
#include "numbers/multprec_mathematical_functions.hpp"

#include <cmath>

#include "numbers/standard_mathematical_functions.hpp"

namespace quellix::multprec_mathematical_functions {

namespace mf = multprec_floating_numbers;
namespace smf = standard_mathematical_functions;

namespace {

// The decimal places 8(s + 1) of a number of size s.
natural places(const floating_number& x) { return mf::size_to_decimal(mf::size_fraction(x)); }

// 10^(-d) as a floating number, from the double formed in extended
// precision (0.0 beyond the doubles).
floating_number tolerance(natural d) { return mf::create(mf::power_of_ten(-d)); }

// round(sqrt(s)) for a size s.
natural steps(natural s) { return static_cast<natural>(std::sqrt(static_cast<double>(s)) + 0.5); }

floating_number sized(double x, const floating_number& other) {
  floating_number result = mf::create(x);
  mf::set_size(result, mf::size_fraction(other));
  return result;
}

void check_logarithm(const floating_number& x) {
  if (mf::negative(x)) throw constraint_error("logarithm of a negative number");
  if (mf::is_zero(x)) throw argument_error("logarithm of zero");
}

floating_number logarithm_to_base(const floating_number& x, integer base) {
  floating_number result = ln(x);
  floating_number b = mf::create(base);
  // ln takes its working places from the size of its argument, so the base needs x's size for both
  // logarithms to be equally precise.
  mf::set_size(b, mf::size_fraction(x));
  mf::div(result, ln(b));
  return result;
}

// Newton's steps y := y - (y^2 - a) / (2y), at most m, until the
// correction is below tol.
void refine_root(floating_number& y, const floating_number& a, double tol, natural m) {
  for (natural k = 0; k < m; ++k) {
    const floating_number p = y;
    const floating_number t = 2.0 * p;
    // y is reused for p^2, then p^2 - a, then the correction. With a = 2 and p = 1.5: 0.25 / 3 =
    // 0.0833, so y becomes 1.4167. The stop test reads the correction before y is overwritten, and
    // the last correction is still applied.
    y = p * p;
    mf::sub(y, a);
    mf::div(y, t);
    const bool stop = mf::absval(y) < tol;
    y = p - y;
    if (stop) return;
  }
}

floating_number through_doubles(double (*f)(double), const floating_number& x) {
  return mf::create(f(mf::round(x)));
}

}  // namespace

floating_number ln_one_plus_x(const floating_number& x, const floating_number& tol, natural max,
                              natural& terms, bool& fail) {
  // The sum starts with x itself, so pass k handles x^(k+1)/(k+1): k = 1 subtracts x^2/2, k = 2
  // adds x^3/3.
  floating_number sum = x, power = x, divisor = mf::create(1);
  bool minus = true;
  fail = true;
  terms = 0;
  for (natural k = 1; k <= max; ++k) {
    mf::mul(power, x);
    mf::add(divisor, 1.0);
    const floating_number term = power / divisor;
    if (minus)
      mf::sub(sum, term);
    else
      mf::add(sum, term);
    minus = !minus;
    terms = k;
    const bool go_on = (mf::positive(term) && term > tol) || (!mf::positive(term) && term < tol);
    if (!go_on) {
      fail = false;
      break;
    }
  }
  return sum;
}

floating_number restricted_natural_logarithm(const floating_number& x) {
  check_logarithm(x);
  const natural s = mf::size_fraction(x);
  const natural D = mf::size_to_decimal(s);
  const floating_number tol = tolerance(D);
  floating_number u;
  integer k = 0;
  if (x < 0.5) {
    u = x;
    // Each doubling is counted in k: 0.1 goes to 0.8 with k = 3, so u = -0.2 and ln(0.1) = ln(0.8)
    // - 3 ln(2). Only a positive x ends this loop.
    for (; u < 0.5; ++k) mf::mul(u, 2.0);
    mf::sub(u, 1.0);
  } else {
    u = x - 1.0;
  }
  mf::set_size(u, s);
  natural terms = 0;
  bool fail = false;
  // With u between -0.5 and 0.5 each term is at most half the one before, so D decimal places take
  // about 3.3 D terms, within the limit of 5 D.
  floating_number r = ln_one_plus_x(u, tol, 5 * D, terms, fail);
  if (k > 0) {
    floating_number two = mf::create(2);
    mf::set_size(two, mf::size_fraction(r));
    // This recursion ends at once: ln(2) comes back here with 1/2, which needs no doubling and
    // leaves k at 0.
    floating_number l2 = ln(two);
    if (k > 1) mf::mul(l2, mf::create(k));
    mf::sub(r, l2);
  }
  return r;
}

floating_number ln(const floating_number& x) {
  check_logarithm(x);
  if (mf::equal(x, 1.0)) return mf::create(0);
  // Uses ln(x) = -ln(1/x): 8 becomes 0.125, which is doubled twice to 0.5.
  if (x > 1.5) return -restricted_natural_logarithm(1.0 / x);
  return restricted_natural_logarithm(x);
}

floating_number exp(const floating_number& x) {
  const natural D = places(x);
  const double e = smf::exp(mf::round(x));
  if (e == 0.0) throw argument_error("exponential below the doubles");
  if (!std::isfinite(e)) throw constraint_error("exponential beyond the doubles");
  floating_number y = mf::create(e);
  mf::set_size(y, mf::size_fraction(x));
  const floating_number tol = tolerance(D);
  for (natural k = 0; k < 5 * D; ++k) {
    // Newton's step for ln(y) = x, which needs a nonzero y. With x = 1 and y = 2.7, dy is about
    // -0.0182 and y becomes 2.7182.
    floating_number dy = ln(y) - x;
    mf::mul(dy, y);
    mf::sub(y, dy);
    if (!(mf::absval(dy) > tol)) break;
  }
  return y;
}

floating_number power(const floating_number& x, const floating_number& y) {
  floating_number l = ln(x);
  mf::mul(l, y);
  return exp(l);
}

// sized returns a floating_number, so the call picks the overload above and not this one.
floating_number power(double x, const floating_number& y) { return power(sized(x, y), y); }
floating_number power(const floating_number& x, double y) { return power(x, sized(y, x)); }

floating_number log2(const floating_number& x) { return logarithm_to_base(x, 2); }
floating_number log10(const floating_number& x) { return logarithm_to_base(x, 10); }

floating_number sqrt(const floating_number& x) {
  const natural s = mf::size_fraction(x);
  const double v = mf::round(x);
  const double tol = mf::power_of_ten(-mf::decimal_places_fraction(x));
  // Each step about doubles the correct digits: size 10 gives 3 steps, taking 16 digits to about
  // 128 for 88 places.
  const natural m = steps(s);
  const double y0 = smf::sqrt(v);
  floating_number y = mf::create(y0);
  // A zero root must leave here, since refine_root divides by 2y.
  if (y0 == 0.0 || mf::size_fraction(y) >= s) return y;
  mf::expand_in_place(y, s - mf::size_fraction(y));
  if (y0 >= 1.0) {
    refine_root(y, x, tol, m);
    return y;
  }
  // A root below 1 is found through the reciprocal: x = 0.25 gives w = 4, y = 2 and the result
  // 0.5.
  const floating_number w = 1.0 / x;
  y = 1.0 / y;
  refine_root(y, w, tol, m);
  return 1.0 / y;
}

floating_number sin(const floating_number& x) { return through_doubles(smf::sin, x); }
floating_number cos(const floating_number& x) { return through_doubles(smf::cos, x); }
floating_number tan(const floating_number& x) { return through_doubles(smf::tan, x); }
floating_number arcsin(const floating_number& x) { return through_doubles(smf::arcsin, x); }
floating_number arccos(const floating_number& x) { return through_doubles(smf::arccos, x); }
floating_number arctan(const floating_number& x) { return through_doubles(smf::arctan, x); }

floating_number radius(const floating_number& x, const floating_number& y) {
  return mf::create(smf::radius(mf::round(x), mf::round(y)));
}

floating_number angle(const floating_number& x, const floating_number& y) {
  return mf::create(smf::angle(mf::round(x), mf::round(y)));
}

}  // namespace quellix::multprec_mathematical_functions
