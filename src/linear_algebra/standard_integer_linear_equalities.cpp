#include "linear_algebra/standard_integer_linear_equalities.hpp"

#include <cstdint>

#include "linear_algebra/solver_basics.hpp"
#include "linear_algebra/standard_integer_linear_solvers.hpp"

namespace quellix::standard_integer_linear_equalities {

namespace {

using solver_basics::index;
using solver_basics::require;
using ops = standard_integer_linear_solvers::arithmetic;

void require_pivot_row(integer i, const matrix& l, const matrix& m) {
  require(l.contains(i, i) && l.contains(i, m.last_column()), "pivot row shorter than the rows");
}

// Row r of m against row i of l; the ranges are checked.
void eliminate(integer i, const matrix& l, index r, matrix& m) {
  const integer g = m.unchecked(r, i);
  if (g == 0) return;
  const integer big = ops::magnitude(ops::lcm(l.unchecked(i, i), g));
  integer t = ops::quotient(big, l.unchecked(i, i));
  integer u = ops::quotient(big, g);
  if (u < 0) {
    u = ops::negated(u);
    t = ops::negated(t);
  }
  for (index j = i; j <= m.last_column(); ++j)
    m.unchecked(r, j) = ops::difference_of_products(u, m.unchecked(r, j), t, l.unchecked(i, j));
}

bool opposite_signs(integer a, integer b) { return (a < 0 && b > 0) || (a > 0 && b < 0); }

}  // namespace

void triangulate(integer i, const matrix& l, integer r, matrix& m) {
  require(m.contains(r, i), "entry outside the matrix");
  require_pivot_row(i, l, m);
  eliminate(i, l, r, m);
}

void triangulate(integer i, const matrix& l, integer r1, integer r2, matrix& m) {
  if (r2 < r1) return;
  require(m.contains(r1, i) && m.contains(r2, i), "rows outside the matrix");
  require_pivot_row(i, l, m);
  for (index r = r1; r <= r2; ++r) eliminate(i, l, r, m);
}

void triangulate(integer r, integer start, matrix& l) {
  require(l.contains(r, start), "row or column outside the matrix");
  const index last = l.last_column();
  index c = start;
  do {
    while (c < last && l.unchecked(r, c) == 0) ++c;
    if (l.unchecked(r, c) == 0 || c == last || r == l.first_row()) return;
    bool reduced = false;
    for (index k = l.first_row(); k < r && !reduced; ++k) {
      if (!opposite_signs(l.unchecked(k, c), l.unchecked(r, c))) continue;
      bool leading = true;
      for (index j = start; j < c && leading; ++j) leading = l.unchecked(k, j) == 0;
      if (!leading) continue;
      const integer big =
          ops::lcm(ops::magnitude(l.unchecked(r, c)), ops::magnitude(l.unchecked(k, c)));
      const integer b = ops::quotient(big, ops::magnitude(l.unchecked(r, c)));
      const integer a = ops::quotient(big, ops::magnitude(l.unchecked(k, c)));
      // the sign of the new constant term, exact in 64 bits
      const std::int64_t constant =
          std::int64_t{b} * l.unchecked(r, last) + std::int64_t{a} * l.unchecked(k, last);
      if (l.unchecked(r, last) < 0 && constant >= 0) continue;
      for (index j = start; j <= last; ++j)
        l.unchecked(r, j) = ops::sum_of_products(b, l.unchecked(r, j), a, l.unchecked(k, j));
      ++c;
      reduced = true;
    }
    if (!reduced) return;
  } while (c < last - 1);
}

}  // namespace quellix::standard_integer_linear_equalities
