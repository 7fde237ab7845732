/*
 * Computes Newton coefficients from sample values, turns them into power coefficients, and
 * evaluates either form by nested multiplication. Expansion and Newton evaluation need the
 * construction's nodes in the same order.
 */
#include "components/standard_univariate_interpolators.hpp"

namespace quellix::standard_univariate_interpolators {

vector create(const vector& x, const vector& y) {
  vector f = y;
  // After step j, f(i) holds f[x(0..j), x(i)]. Nodes 0, 1, 2 with values 1, 2, 5 give f = 1, 1, 1.
  for (integer i = 1; i <= y.last(); ++i)
    for (integer j = 0; j < i; ++j) f(i) = (f(j) - f(i)) / (x(j) - x(i));
  return f;
}

vector expand(const vector& f, const vector& x) {
  const integer n = f.last();
  vector c(f.first(), f.last());
  c(0) = f(n);
  for (integer i = n - 1; i >= 0; --i) {
    c(n - i) = c(n - i - 1);
    // Runs downward so that c(j - 1) is still the old coefficient when c(j) reads it.
    for (integer j = n - i - 1; j >= 1; --j) c(j) = c(j - 1) - x(i) * c(j);
    c(0) = f(i) - x(i) * c(0);
  }
  return c;
}

complex_number evalf(const vector& f, const vector& x, const complex_number& a) {
  complex_number r = f(f.last());
  for (integer i = f.last() - 1; i >= 0; --i) r = r * (a - x(i)) + f(i);
  return r;
}

complex_number evalc(const vector& c, const complex_number& a) {
  complex_number r = c(c.last());
  for (integer i = c.last() - 1; i >= 0; --i) r = r * a + c(i);
  return r;
}

}  // namespace quellix::standard_univariate_interpolators
