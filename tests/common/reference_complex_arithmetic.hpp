#pragma once
// The complex product and quotient in double precision as the design states
// them, the five branches on the second operand written out: the reference
// against which the fast forms of the library are compared bit for bit.
// nullopt stands for the constraint_error that a part which is not finite
// raises.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>

#include "numbers/errors.hpp"
#include "numbers/standard_complex_numbers.hpp"

namespace quellix_test {

using quellix::standard_complex_numbers::complex_number;

inline bool finite(double x) { return std::isfinite(x); }

// The reference product: the branches on the second operand (c, d).
inline std::optional<complex_number> reference_product(const complex_number& a,
                                                       const complex_number& b) {
  const double c = b.re, d = b.im;
  if (!finite(c) || !finite(d)) return std::nullopt;
  if (d == 0.0) return complex_number{a.re * c, a.im * c};
  if (c == 0.0) return complex_number{-(a.im * d), a.re * d};
  if (std::fabs(c) > std::fabs(d)) {
    if (!finite(a.re) || !finite(a.im)) return std::nullopt;
    const double f = d / c;
    return complex_number{c * (a.re - f * a.im), c * (a.im + f * a.re)};
  }
  if (std::fabs(c) < std::fabs(d)) {
    if (!finite(a.re) || !finite(a.im)) return std::nullopt;
    const double f = c / d;
    return complex_number{d * (f * a.re - a.im), d * (a.re + f * a.im)};
  }
  if (c == d) return complex_number{c * (a.re - a.im), c * (a.re + a.im)};
  return complex_number{c * (a.re + a.im), c * (a.im - a.re)};
}

// The reference quotient: Smith's method with the same branches.
inline std::optional<complex_number> reference_quotient(const complex_number& a,
                                                        const complex_number& b) {
  const double c = b.re, d = b.im;
  if (!finite(c) || !finite(d)) return std::nullopt;
  if (d == 0.0) return complex_number{a.re / c, a.im / c};
  if (c == 0.0) return complex_number{a.im / d, -(a.re / d)};
  if (std::fabs(c) > std::fabs(d)) {
    if (!finite(a.re) || !finite(a.im)) return std::nullopt;
    const double f = d / c;
    const double den = c + d * f;
    return complex_number{(a.re + f * a.im) / den, (a.im - a.re * f) / den};
  }
  if (std::fabs(c) < std::fabs(d)) {
    if (!finite(a.re) || !finite(a.im)) return std::nullopt;
    const double f = c / d;
    const double den = d + c * f;
    return complex_number{(a.im + f * a.re) / den, (a.im * f - a.re) / den};
  }
  const double den = c * 2.0;
  if (c == d) return complex_number{(a.re + a.im) / den, (a.im - a.re) / den};
  return complex_number{(a.re - a.im) / den, (a.re + a.im) / den};
}

// Parts of the tables of special operands.
namespace special_doubles {
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
// A NaN of the other sign and another payload.
const double other_nan = -std::bit_cast<double>(std::bit_cast<std::uint64_t>(nan) | 1u);
constexpr double huge = std::numeric_limits<double>::max();
constexpr double tiny = std::numeric_limits<double>::denorm_min();
constexpr double least_normal = std::numeric_limits<double>::min();
// Parts that reach every branch and edge: signed zeros, equal and opposite
// parts, subnormals, the largest and smallest doubles, parts whose ratio
// rounds, and parts that are not finite.
const double parts[] = {0.0,       -0.0,  1.0,  -1.0,  3.0,          -7.0,
                        huge,      -huge, tiny, -tiny, least_normal, 1.0 + 0x1p-52,
                        0x1p-1000, inf,   -inf, nan,   other_nan};
}  // namespace special_doubles

// A random part for the products and quotients: a uniform fraction with a
// random sign and exponent (now and then far out, towards overflow and
// underflow), or a part shared with another operand (other or -other), a
// zero, or one of the special parts.
template <std::size_t N>
double random_part(std::mt19937_64& rng, double other, const double (&specials)[N]) {
  const std::uint64_t k = rng() % 64;
  if (k == 0) return specials[rng() % N];
  if (k == 1) return other;
  if (k == 2) return -other;
  if (k < 6) return 0.0;
  const double fraction = std::uniform_real_distribution<double>(0.5, 1.0)(rng);
  const int exponent =
      static_cast<int>(rng() % 64) - 32 + (k == 6 ? static_cast<int>(rng() % 2000) - 1000 : 0);
  const double x = std::ldexp(fraction, exponent);
  return (rng() & 1) ? -x : x;
}

// The reference forms that raise, and the sum that checks its second
// operand, for the reference algorithms built on them.
inline complex_number ref_mul(const complex_number& a, const complex_number& b) {
  const auto r = reference_product(a, b);
  if (!r) throw quellix::constraint_error("number is not finite");
  return *r;
}
inline complex_number ref_div(const complex_number& a, const complex_number& b) {
  const auto r = reference_quotient(a, b);
  if (!r) throw quellix::constraint_error("number is not finite");
  return *r;
}
inline complex_number ref_add(const complex_number& a, const complex_number& b) {
  if (!finite(b.re) || !finite(b.im)) throw quellix::constraint_error("number is not finite");
  return {a.re + b.re, a.im + b.im};
}

}  // namespace quellix_test
