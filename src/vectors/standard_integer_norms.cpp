/*
 * Finds the common divisor of an integer vector's entries and divides it out.
 */
#include "vectors/standard_integer_norms.hpp"

#include "numbers/standard_common_divisors.hpp"

namespace quellix::standard_integer_norms {

integer gcd(const standard_integer_vectors::vector& v) {
  if (v.empty()) throw constraint_error("gcd of an empty vector");
  // Pairing with 0 makes even a lone entry nonnegative: -6 gives 6.
  integer result = standard_common_divisors::gcd(*v.begin(), 0);
  for (auto p = v.begin() + 1; p != v.end() && result != 1; ++p)
    result = standard_common_divisors::gcd(result, *p);
  return result;
}

void normalize(standard_integer_vectors::vector& v) {
  const integer g = gcd(v);
  // Skips 0, the gcd of all zeros, which cannot divide; {4, -6} has g = 2 and becomes {2, -3}.
  if (g < 2) return;
  for (integer& x : v) x /= g;
}

}  // namespace quellix::standard_integer_norms
