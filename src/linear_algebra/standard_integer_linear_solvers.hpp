#pragma once
// Exact linear algebra over 32-bit integers by unimodular row operations:
// echelon forms, determinants, ranks, kernel vectors, exact back
// substitution, gcd scaling and generalised permanents.
//
// The elimination steps are those of generic_integer_linear_solvers, but
// they do not run in 32 bits: the unimodular steps make entries grow far
// beyond the entries and the determinant of the matrix (most dense 7-by-7
// matrices with entries in -9..9 pass 2^31 on the way, and many pass 2^63).
// Each operation works on a copy of its operands held in 64 bits; when a
// step would leave 64 bits, it starts again in multiprecision integers,
// which take the same steps to the same exact values. Only the results that
// the caller receives as 32-bit integers (the entries of the matrices and
// vectors an operation updates or returns, a determinant, a permanent) must
// fit: one that does not raises constraint_error, and an operation that
// raises leaves its operands unchanged. So a determinant, rank, echelon
// form, kernel vector or permanent is exact or not returned, never wrapped.
//
// The operations check the ranges they address as the template says
// (constraint_error, nothing changed).
#include <climits>
#include <cstdint>

#include "linear_algebra/generic_integer_linear_solvers.hpp"
#include "numbers/standard_common_divisors.hpp"
#include "vectors/standard_integer_matrices.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::standard_integer_linear_solvers {

using matrix = standard_integer_matrices::matrix;
using vector = standard_integer_vectors::vector;

// Checked 32-bit arithmetic, for the counts and products that callers keep
// in 32-bit integers: a value outside the 32-bit integers raises
// constraint_error instead of wrapping.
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

// The gcd of every row (a row with one column keeps its entry, sign
// included), over the row range of a.
vector divisors(const matrix& a);
// Every row divided by its gcd, in place (rows whose gcd is 0 or 1 stay);
// v receives the gcds.
void scale(matrix& a, vector& v);
void scale(matrix& a);
// A new matrix: a with every row divided by its gcd.
matrix scaled(const matrix& a);
// Row i from column j on divided by the gcd of those entries.
void scale(matrix& a, integer i, integer j);

// a in row echelon form by unimodular row operations; l (over the row range
// of a) becomes their product, so l * a(before) = a(after); the row
// exchanges also exchange the entries of pivots.
void upper_triangulate(matrix& l, matrix& a);
void upper_triangulate(matrix& a);
void upper_triangulate(matrix& a, vector& pivots);
// The column twins: a(before) * u = a(after), pivots record the column
// exchanges.
void lower_triangulate(matrix& a, matrix& u);
void lower_triangulate(matrix& a);
void lower_triangulate(matrix& a, vector& pivots);

// The determinant of the square a (1 for no rows).
integer det(const matrix& a);
// The rank of a.
integer rank(const matrix& a);
// The generalised permanent with the capacities k; the second form is cut
// short once a partial sum reaches max.
integer per(const matrix& a, const vector& k);
integer per(const matrix& a, const vector& k, integer max);

// Row l brought into the column order of pivots and reduced against the
// rows above; its pivot column or 0.
integer triangulate(integer l, matrix& a, vector& pivots);
using generic_integer_linear_solvers::switch_;

// A nonzero kernel vector of the echelon form a, or 0.
void solve0(const matrix& a, vector& x);
// Back substitution with exact division; true (failure) at an inexact one.
bool solve1(const matrix& a, vector& x, const vector& b);
bool solve1(const matrix& a, vector& x);
// A kernel vector of the first n-1 rows of a, mapped back through pivots.
vector solve(const matrix& a, const vector& pivots);

}  // namespace quellix::standard_integer_linear_solvers
