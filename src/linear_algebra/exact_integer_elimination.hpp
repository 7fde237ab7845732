#pragma once
// The arithmetic behind the 32-bit integer linear algebra
// (standard_integer_linear_solvers, standard_integer_linear_equalities):
// operations run on copies of their 32-bit operands held in 64 bits, and
// start again in multiprecision integers when a step would leave 64 bits.
// Both take the same steps: every value is exact, so both give the same
// results, and the extended gcd of the 64-bit domain gives the cofactors of
// greatest_common_divisors, which the multiprecision domain uses. Results go
// back into 32 bits only where the caller receives them, and raise
// constraint_error when they do not fit.
//
// Used by the sources of those two modules only.
#include <cstdint>
#include <type_traits>
#include <utility>

#include "linear_algebra/generic_integer_linear_solvers.hpp"
#include "numbers/errors.hpp"
#include "numbers/greatest_common_divisors.hpp"
#include "numbers/multprec_integer_numbers.hpp"
#include "numbers/multprec_integer_ring.hpp"
#include "vectors/generic_matrices.hpp"
#include "vectors/generic_vectors.hpp"

namespace quellix::exact_integer_elimination {

using wide = std::int64_t;
using big = multprec_integer_numbers::integer_number;
__extension__ using int128 = __int128;

// Raised by the 64-bit domain when a value would leave 64 bits; caught by
// exactly(), never seen by a caller.
struct leaves_64_bits {};

[[noreturn]] inline void overflow() { throw constraint_error("integer overflow"); }
inline void require_divisor(bool nonzero) {
  if (!nonzero) throw constraint_error("integer division by zero");
}

// 64-bit integers whose operations leave 64 bits by raising leaves_64_bits.
struct wide_arithmetic {
  [[noreturn]] static void leave() { throw leaves_64_bits{}; }
  static wide fit(int128 v) {
    if (v < INT64_MIN || v > INT64_MAX) leave();
    return static_cast<wide>(v);
  }
  static wide zero() { return 0; }
  static wide one() { return 1; }
  static bool is_zero(wide a) { return a == 0; }
  static bool equal(wide a, wide b) { return a == b; }
  static bool less(wide a, wide b) { return a < b; }
  static wide plus(wide a, wide b) { return fit(int128{a} + b); }
  static wide minus(wide a, wide b) { return fit(int128{a} - b); }
  static wide times(wide a, wide b) { return fit(int128{a} * b); }
  static wide negated(wide a) { return fit(-int128{a}); }
  static wide magnitude(wide a) { return a < 0 ? negated(a) : a; }
  static wide quotient(wide a, wide b) {
    require_divisor(b != 0);
    return fit(int128{a} / b);
  }
  static wide remainder(wide a, wide b) {
    require_divisor(b != 0);
    return static_cast<wide>(int128{a} % b);
  }
  static wide sum_of_products(wide a, wide x, wide b, wide y) {
    int128 r = 0;
    if (__builtin_add_overflow(int128{a} * x, int128{b} * y, &r)) leave();
    return fit(r);
  }
  static wide difference_of_products(wide a, wide x, wide b, wide y) {
    int128 r = 0;
    if (__builtin_sub_overflow(int128{a} * x, int128{b} * y, &r)) leave();
    return fit(r);
  }
  static wide gcd(wide a, wide b) {
    wide x = magnitude(a), y = magnitude(b);
    while (y != 0) x = std::exchange(y, x % y);
    return x;
  }
  // The cofactors of greatest_common_divisors::gcd, step for step.
  static void gcd(wide a, wide b, wide& k, wide& l, wide& d) {
    if (a == 0) {
      k = 0;
      l = b < 0 ? -1 : 1;
      d = magnitude(b);
      return;
    }
    if (b == 0) {
      k = a < 0 ? -1 : 1;
      l = 0;
      d = magnitude(a);
      return;
    }
    const bool a_is_p = !(a < b);
    wide cp = 0, cq = 0;
    positive_gcd(magnitude(a_is_p ? a : b), magnitude(a_is_p ? b : a), cp, cq, d);
    wide& ca = a_is_p ? cp : cq;
    wide& cb = a_is_p ? cq : cp;
    k = a < 0 ? negated(ca) : ca;
    l = b < 0 ? negated(cb) : cb;
  }
  static wide lcm(wide a, wide b) {
    const wide g = gcd(a, b);
    return g == 0 ? 0 : times(quotient(a, g), b);
  }

 private:
  // Cofactors for positive x and y, with e*x + f*y = h and l*x + m*y = g.
  static void positive_gcd(wide x, wide y, wide& cx, wide& cy, wide& d) {
    if (x % y == 0) {
      cx = 0;
      cy = 1;
      d = y;
      return;
    }
    wide h = y, e = 0, f = 1, g = x % y, l = 1, m = negated(x / y);
    for (wide o = h % g; o != 0; o = h % g) {
      const wide q = h / g;
      const wide new_l = minus(e, times(l, q)), new_m = minus(f, times(m, q));
      h = std::exchange(g, o);
      e = std::exchange(l, new_l);
      f = std::exchange(m, new_m);
    }
    cx = l;
    cy = m;
    d = g;
  }
};

// Multiprecision integers.
struct big_arithmetic {
  static big zero() { return multprec_integer_numbers::create(0); }
  static big one() { return multprec_integer_numbers::create(1); }
  static bool is_zero(const big& a) { return multprec_integer_numbers::sign(a) == 0; }
  static bool equal(const big& a, const big& b) { return multprec_integer_numbers::equal(a, b); }
  static bool less(const big& a, const big& b) { return a < b; }
  static big plus(const big& a, const big& b) { return a + b; }
  static big minus(const big& a, const big& b) { return a - b; }
  static big times(const big& a, const big& b) { return a * b; }
  static big negated(const big& a) { return -a; }
  static big magnitude(const big& a) { return multprec_integer_numbers::negative(a) ? -a : a; }
  static big quotient(const big& a, const big& b) {
    require_divisor(!is_zero(b));
    return a / b;
  }
  static big remainder(const big& a, const big& b) {
    require_divisor(!is_zero(b));
    return multprec_integer_numbers::rmd(a, b);
  }
  static big sum_of_products(const big& a, const big& x, const big& b, const big& y) {
    return a * x + b * y;
  }
  static big difference_of_products(const big& a, const big& x, const big& b, const big& y) {
    return a * x - b * y;
  }
  static big gcd(const big& a, const big& b) { return greatest_common_divisors::gcd(a, b); }
  static void gcd(const big& a, const big& b, big& k, big& l, big& d) {
    greatest_common_divisors::gcd(a, b, k, l, d);
  }
  static big lcm(const big& a, const big& b) {
    const big g = gcd(a, b);
    return is_zero(g) ? zero() : a / g * b;
  }
};

// ---------------------------------------------------------------------------
// Between 32 bits and the working integers W (wide or big).

big to_big(wide v);
// The value in 32 bits; constraint_error when it does not fit.
integer to_integer(wide v);
integer to_integer(const big& v);

template <class W>
W widen(integer x) {
  if constexpr (std::is_same_v<W, wide>) {
    return x;
  } else {
    return to_big(x);
  }
}

template <class W>
generic_matrices::matrix<W> widen(const generic_matrices::matrix<integer>& a) {
  generic_matrices::matrix<W> w(a.first_row(), a.last_row(), a.first_column(), a.last_column());
  for (std::int64_t i = a.first_row(); i <= a.last_row(); ++i)
    for (std::int64_t j = a.first_column(); j <= a.last_column(); ++j)
      w.unchecked(i, j) = widen<W>(a.unchecked(i, j));
  return w;
}
template <class W>
generic_vectors::vector<W> widen(const generic_vectors::vector<integer>& v) {
  generic_vectors::vector<W> w(v.first(), v.last());
  for (std::int64_t i = v.first(); i <= v.last(); ++i) w.unchecked(i) = widen<W>(v.unchecked(i));
  return w;
}

template <class W>
generic_matrices::matrix<integer> narrow(const generic_matrices::matrix<W>& w) {
  generic_matrices::matrix<integer> a(w.first_row(), w.last_row(), w.first_column(),
                                      w.last_column());
  for (std::int64_t i = w.first_row(); i <= w.last_row(); ++i)
    for (std::int64_t j = w.first_column(); j <= w.last_column(); ++j)
      a.unchecked(i, j) = to_integer(w.unchecked(i, j));
  return a;
}
template <class W>
generic_vectors::vector<integer> narrow(const generic_vectors::vector<W>& w) {
  generic_vectors::vector<integer> v(w.first(), w.last());
  for (std::int64_t i = w.first(); i <= w.last(); ++i) v.unchecked(i) = to_integer(w.unchecked(i));
  return v;
}

// f.template operator()<wide>(), and again with big when that leaves 64
// bits. f works on copies and changes the caller's operands only after its
// results are narrowed, so nothing of the first attempt remains.
template <class F>
decltype(auto) exactly(F&& f) {
  try {
    return f.template operator()<wide>();
  } catch (const leaves_64_bits&) {
    return f.template operator()<big>();
  }
}

}  // namespace quellix::exact_integer_elimination

template <>
struct quellix::generic_integer_linear_solvers::domain<std::int64_t>
    : quellix::exact_integer_elimination::wide_arithmetic {};
template <>
struct quellix::generic_integer_linear_solvers::domain<
    quellix::multprec_integer_numbers::integer_number>
    : quellix::exact_integer_elimination::big_arithmetic {};
