/*
 * Reorders the columns of a matrix or the entries of a vector by a pivot vector, which is checked
 * in full before the first write, so a bad pivot raises with the operand unchanged.
 */
#include "linear_algebra/standard_floating_qr_least_squares.hpp"

#include <cstdint>

namespace quellix::standard_floating_qr_least_squares {

namespace {

// Every k of the pivot vector's range and every pivots(k) lie in first..last.
void require_inside(const standard_integer_vectors::vector& pivots, integer first, integer last) {
  auto inside = [&](index k) { return first <= k && k <= last; };
  if (pivots.empty()) return;
  // The positions k have no gaps, so testing the two ends covers them. The values are tested one
  // by one, but repeats pass: nothing here demands a permutation.
  bool ok = inside(pivots.first()) && inside(pivots.last());
  for (const integer k : pivots) ok = ok && inside(k);
  if (!ok) throw constraint_error("pivot entry outside the range");
}

}  // namespace

void permute_columns(matrix& x, const standard_integer_vectors::vector& pivots) {
  require_inside(pivots, x.first_column(), x.last_column());
  if (pivots.empty() || x.rows() == 0) return;
  // Holds the old entries of one row at a time, since writing in place would destroy values that
  // later columns still need: with pivots (3, 1, 2) a row (5, 6, 7) becomes (7, 5, 6).
  vector old(x.first_column(), x.last_column());
  for (index i = x.first_row(); i <= x.last_row(); ++i) {
    const integer r = static_cast<integer>(i);
    for (index j = x.first_column(); j <= x.last_column(); ++j)
      old.unchecked(j) = x.unchecked(r, j);
    for (index k = pivots.first(); k <= pivots.last(); ++k)
      x.unchecked(r, k) = old.unchecked(pivots.unchecked(k));
  }
}

void permute(vector& v, const standard_integer_vectors::vector& pivots) {
  require_inside(pivots, v.first(), v.last());
  if (pivots.empty()) return;
  const vector old = v;
  for (index k = pivots.first(); k <= pivots.last(); ++k)
    v.unchecked(k) = old.unchecked(pivots.unchecked(k));
}

}  // namespace quellix::standard_floating_qr_least_squares
