#pragma once
// 32-bit integers and naturals. Sums, differences, products and negations
// wrap modulo 2^32: they are computed in unsigned arithmetic, so no signed
// overflow ever happens. natural is the same type as integer, restricted by
// convention to 0 .. 2147483647.
#include <cstdint>

#include "numbers/errors.hpp"

namespace quellix {
using integer = std::int32_t;
using natural = std::int32_t;
// Loop and offset indices over ranges of 32-bit bounds: 64 bits, so that no
// bound of a range, its length or an offset into a matrix overflows.
using index = std::int64_t;
}  // namespace quellix

namespace quellix::standard_integer_numbers {

inline integer wrap(std::uint32_t u) { return static_cast<integer>(u); }
inline std::uint32_t bits(integer i) { return static_cast<std::uint32_t>(i); }

inline integer create(integer i) { return i; }
inline bool equal(integer a, integer b) { return a == b; }
inline void copy(integer a, integer& b) { b = a; }
inline integer plus(integer a, integer b) { return wrap(bits(a) + bits(b)); }
inline integer minus(integer a, integer b) { return wrap(bits(a) - bits(b)); }
inline integer times(integer a, integer b) { return wrap(bits(a) * bits(b)); }
inline integer negated(integer a) { return wrap(0u - bits(a)); }
inline void add(integer& a, integer b) { a = plus(a, b); }
inline void sub(integer& a, integer b) { a = minus(a, b); }
inline void mul(integer& a, integer b) { a = times(a, b); }
inline void min(integer& a) { a = negated(a); }
inline void clear(integer& a) { a = 0; }

// Quotient truncated toward zero; -2147483648 / -1 wraps to itself.
inline integer quotient(integer a, integer b) {
  if (b == 0) throw constraint_error("integer division by zero");
  if (b == -1) return negated(a);
  return a / b;
}

// Remainder with the sign of the divisor: a - b*floor(a/b).
inline integer rmd(integer a, integer b) {
  if (b == 0) throw constraint_error("integer division by zero");
  if (b == -1) return 0;
  integer r = a % b;
  if (r != 0 && ((a < 0) != (b < 0))) r = plus(r, b);
  return r;
}

// a := rmd(a, b); the suffix tells it from the function form.
inline void rmd_in_place(integer& a, integer b) { a = rmd(a, b); }

inline void div(integer& a, integer b) { a = quotient(a, b); }
// Quotient truncated toward zero, remainder floored.
inline void div(integer a, integer b, integer& q, integer& r) {
  r = rmd(a, b);
  q = quotient(a, b);
}

}  // namespace quellix::standard_integer_numbers
