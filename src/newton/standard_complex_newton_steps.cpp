#include "newton/standard_complex_newton_steps.hpp"

#include <string>

namespace quellix::standard_complex_newton_steps::detail {

void require_operands(natural n, const vector& z, const vector& s, const vector& y) {
  if (n < 1) throw constraint_error("a Newton step needs at least one equation");
  if (z.first() != 1 || z.last() < 1)
    throw constraint_error("the point of a Newton step must be indexed from 1");
  const integer size = standard_complex_singular_values::min0(n + 1, z.last());
  if (s.first() != 1 || s.last() != size)
    throw constraint_error("the vector of singular values must have the range 1.." +
                           std::to_string(size));
  if (y.first() != 1 || y.last() != static_cast<integer>(n))
    throw constraint_error("the values of a Newton step must have the range 1.." +
                           std::to_string(n));
}

// Only the first min(n, p) columns of u are formed (job 21): the solution
// of the step takes no other, and those come out as with all n of them.
void decompose(matrix& a, natural n, integer p, vector& s, matrix& u, matrix& v) {
  vector e(1, p);
  const integer info = standard_complex_singular_values::svd(a, n, p, s, e, u, v, 21);
  if (info != 0)
    throw constraint_error("the singular value decomposition did not converge (order " +
                           std::to_string(info) + " left)");
}

}  // namespace quellix::standard_complex_newton_steps::detail
