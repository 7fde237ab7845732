/*
 * Counts the singular values ahead of the first sharp relative drop; both matrix forms run the
 * decomposition and leave the decision to the vector form.
 */
#include "linear_algebra/standard_numerical_rank.hpp"

#include <algorithm>

#include "numbers/standard_mathematical_functions.hpp"

namespace quellix::standard_numerical_rank {

integer numerical_rank(const vector& s, double tol) {
  const double root = standard_mathematical_functions::sqrt(tol);
  // For tol = 1e-4 and s = (5, 2, 1e-3), root is 1e-2, the ratios are 0.4 and 5e-4, and the rank
  // is 2.
  if (tol > s(1).re) return 0;
  for (integer i = 1; i < s.last(); ++i)
    if (s(i + 1).re / s(i).re < root) return i;
  return s.last();
}

integer numerical_rank(matrix& x, double tol, vector& s, matrix& u, matrix& v, double& ratio) {
  const integer n = x.last_row(), p = x.last_column();
  vector e(1, p);
  standard_complex_singular_values::svd(x, n, p, s, e, u, v, 11);
  ratio = s(s.last()).re / s(s.first()).re;
  return numerical_rank(s, tol);
}

integer numerical_rank(const matrix& x, double tol) {
  const integer n = x.last_row(), p = x.last_column();
  matrix work = x;
  // The test keeps n + 1 from overflowing at INT32_MAX.
  vector s(1, std::min(n == INT32_MAX ? n : n + 1, p)), e(1, p);
  matrix u(1, n, 1, n), v(1, p, 1, p);
  standard_complex_singular_values::svd(work, n, p, s, e, u, v, 11);
  return numerical_rank(s, tol);
}

}  // namespace quellix::standard_numerical_rank
