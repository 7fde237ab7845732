/*
 * Multiplies, builds and compares small matrices and vectors by plain loops, so that tests can
 * check a factorisation by forming its products and measuring how far they are from what is
 * expected. The templates work for real and complex entries alike through the overloads of conj
 * and modulus. Apart from the distances, which follow the ranges of their first argument, the
 * indices start at 1.
 */
#pragma once
// What the tests of the QR, singular value and random-matrix modules share:
// entries of both kinds, conjugate-transposed products and distances.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "numbers/standard_complex_numbers.hpp"
#include "vectors/generic_matrices.hpp"
#include "vectors/generic_vectors.hpp"

namespace qr_svd_test {

using quellix::integer;
using complex_number = quellix::standard_complex_numbers::complex_number;
template <class T>
using matrix = quellix::generic_matrices::matrix<T>;
template <class T>
using vector = quellix::generic_vectors::vector<T>;

// Returns a double, where std::conj would turn a real number into a complex one and break the real
// products.
inline double conj(double x) { return x; }
inline complex_number conj(const complex_number& z) { return {z.re, -z.im}; }
inline double modulus(double x) { return std::fabs(x); }
inline double modulus(const complex_number& z) { return std::hypot(z.re, z.im); }

// a^H b, rows over a's columns, columns over b's columns; the rows must agree.
template <class T>
matrix<T> adjoint_times(const matrix<T>& a, const matrix<T>& b) {
  // The sums below read r(i, j) before anything is assigned to it, so they rely on a new matrix
  // starting at zero.
  matrix<T> r(1, a.last_column(), 1, b.last_column());
  for (integer i = 1; i <= a.last_column(); ++i)
    for (integer j = 1; j <= b.last_column(); ++j)
      for (integer k = 1; k <= a.last_row(); ++k) r(i, j) = r(i, j) + conj(a(k, i)) * b(k, j);
  return r;
}
template <class T>
matrix<T> times(const matrix<T>& a, const matrix<T>& b) {
  matrix<T> r(1, a.last_row(), 1, b.last_column());
  for (integer i = 1; i <= a.last_row(); ++i)
    for (integer j = 1; j <= b.last_column(); ++j)
      for (integer k = 1; k <= a.last_column(); ++k) r(i, j) = r(i, j) + a(i, k) * b(k, j);
  return r;
}
template <class T>
vector<T> times(const matrix<T>& a, const vector<T>& x) {
  vector<T> r(1, a.last_row());
  for (integer i = 1; i <= a.last_row(); ++i)
    for (integer k = 1; k <= a.last_column(); ++k) r(i) = r(i) + a(i, k) * x(k);
  return r;
}
// The largest modulus of an entrywise difference over a's ranges.
template <class T>
double distance(const matrix<T>& a, const matrix<T>& b) {
  // The second matrix is read at the indices of the first and must cover them; with empty ranges
  // the distance is 0.
  double d = 0.0;
  for (integer i = a.first_row(); i <= a.last_row(); ++i)
    for (integer j = a.first_column(); j <= a.last_column(); ++j)
      d = std::max(d, modulus(a(i, j) - b(i, j)));
  return d;
}
template <class T>
double distance(const vector<T>& a, const vector<T>& b) {
  double d = 0.0;
  for (integer i = a.first(); i <= a.last(); ++i) d = std::max(d, modulus(a(i) - b(i)));
  return d;
}
template <class T>
matrix<T> identity(integer n) {
  matrix<T> r(1, n, 1, n);
  for (integer i = 1; i <= n; ++i) r(i, i) = T{} + 1.0;
  return r;
}
template <class T>
bool same_bits(const T& a, const T& b) {
  // Compares bytes, not values: 0.0 and -0.0 differ, while a NaN equals its own copy. It suits
  // plain entries, not types that keep their data elsewhere.
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace qr_svd_test
