#pragma once
// Exact linear algebra over 32-bit integers by unimodular row operations:
// echelon forms, determinants, ranks, kernel vectors, exact back
// substitution, gcd scaling and generalised permanents.
//
// The arithmetic of these operations detects overflow: a sum, difference,
// product, negation or quotient whose value lies outside the 32-bit integers
// raises constraint_error instead of wrapping, so a determinant, rank,
// kernel vector or permanent is either exact or not returned. A row
// combination a*x + b*y is formed exactly and only its value must fit. An
// entry of -2147483648 that needs an absolute value (in a gcd) raises too.
//
// The unimodular elimination can make entries grow far beyond the entries
// and the determinant of the matrix (dense 6-by-6 matrices with entries in
// -9..9 often pass 2^31): such a matrix raises.
#include <climits>
#include <cstdint>

#include "linear_algebra/generic_integer_linear_solvers.hpp"
#include "numbers/standard_common_divisors.hpp"
#include "vectors/standard_integer_matrices.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::standard_integer_linear_solvers {

using namespace generic_integer_linear_solvers::operations;

// The checked 32-bit arithmetic of the integer linear algebra.
struct arithmetic {
  [[noreturn]] static void overflow() { throw constraint_error("integer overflow"); }
  static integer plus(integer a, integer b) {
    integer r = 0;
    if (__builtin_add_overflow(a, b, &r)) overflow();
    return r;
  }
  static integer minus(integer a, integer b) {
    integer r = 0;
    if (__builtin_sub_overflow(a, b, &r)) overflow();
    return r;
  }
  static integer times(integer a, integer b) {
    integer r = 0;
    if (__builtin_mul_overflow(a, b, &r)) overflow();
    return r;
  }
  static integer fit(std::int64_t v) {
    if (v < INT32_MIN || v > INT32_MAX) overflow();
    return static_cast<integer>(v);
  }
  // a*x + b*y and a*x - b*y, exact in 64 bits.
  static integer sum_of_products(integer a, integer x, integer b, integer y) {
    return fit(std::int64_t{a} * x + std::int64_t{b} * y);
  }
  static integer difference_of_products(integer a, integer x, integer b, integer y) {
    return fit(std::int64_t{a} * x - std::int64_t{b} * y);
  }
  static integer negated(integer a) {
    if (a == INT_MIN) overflow();
    return -a;
  }
  static integer magnitude(integer a) { return a < 0 ? negated(a) : a; }
  static integer quotient(integer a, integer b) {
    if (b == 0) throw constraint_error("integer division by zero");
    return b == -1 ? negated(a) : a / b;
  }
  static integer remainder(integer a, integer b) {
    if (b == 0) throw constraint_error("integer division by zero");
    return b == -1 ? 0 : a % b;
  }
  static integer gcd(integer a, integer b) { return standard_common_divisors::gcd(a, b); }
  static void gcd(integer a, integer b, integer& k, integer& l, integer& d) {
    standard_common_divisors::gcd(a, b, k, l, d);
  }
  static integer lcm(integer a, integer b) {
    const integer g = gcd(a, b);
    return g == 0 ? 0 : times(quotient(a, g), b);
  }
};

}  // namespace quellix::standard_integer_linear_solvers

template <>
struct quellix::generic_integer_linear_solvers::domain<quellix::integer>
    : quellix::standard_integer_linear_solvers::arithmetic {};
