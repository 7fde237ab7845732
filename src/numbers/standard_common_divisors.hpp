#pragma once
// Greatest common divisors and least common multiples of 32-bit integers.
// -2147483648 has no absolute value in 32 bits: as an argument it raises
// constraint_error. Products wrap as the ring's do.
#include "numbers/greatest_common_divisors.hpp"
#include "numbers/standard_integer_numbers.hpp"

namespace quellix::standard_common_divisors {

inline integer gcd(integer a, integer b) { return greatest_common_divisors::gcd(a, b); }
inline void gcd(integer a, integer b, integer& k, integer& l, integer& d) {
  greatest_common_divisors::gcd(a, b, k, l, d);
}
inline integer lcm(integer a, integer b) { return greatest_common_divisors::lcm(a, b); }

}  // namespace quellix::standard_common_divisors
