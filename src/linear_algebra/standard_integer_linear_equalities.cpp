/*
 * Cancels entries in rows of integer inequalities without turning their sense. Two of the public
 * forms clear one column of given rows with a fixed pivot row, through eliminate_rows; the third
 * lets reduce_row walk along a single row and pick helpers among the rows above it. Both paths
 * compute on widened copies inside ex::exactly and store the result last. The ranges must be
 * checked before that, because the row loops use unchecked access.
 */
#include "linear_algebra/standard_integer_linear_equalities.hpp"

#include <utility>

#include "linear_algebra/exact_integer_elimination.hpp"
#include "linear_algebra/solver_basics.hpp"

namespace quellix::standard_integer_linear_equalities {

namespace {

namespace ex = exact_integer_elimination;
using solver_basics::index;
using solver_basics::require;
template <class W>
using wide_matrix = generic_matrices::matrix<W>;
template <class W>
using ops = generic_integer_linear_solvers::domain<W>;

// Column ranges have no gaps, so finding columns i and m.last_column() in row i of l covers every
// entry that eliminate reads from it.
void require_pivot_row(integer i, const matrix& l, const matrix& m) {
  require(l.contains(i, i) && l.contains(i, m.last_column()), "pivot row shorter than the rows");
}

// Row r of m against row i of l; the ranges are checked.
template <class W>
void eliminate(integer i, const wide_matrix<W>& l, index r, wide_matrix<W>& m) {
  using D = ops<W>;
  const W g = m.unchecked(r, i);
  if (D::is_zero(g)) return;
  // With pivot 4 and g = 6, big is 12, t = 3 and u = 2, and 2*6 - 3*4 = 0. With g = -6, u comes
  // out as -2, so both signs are flipped below: 2*(-6) + 3*4 = 0 with u still positive.
  const W big = D::magnitude(D::lcm(l.unchecked(i, i), g));
  W t = D::quotient(big, l.unchecked(i, i));
  W u = D::quotient(big, g);
  if (D::less(u, D::zero())) {
    u = D::negated(u);
    t = D::negated(t);
  }
  for (index j = i; j <= m.last_column(); ++j)
    m.unchecked(r, j) = D::difference_of_products(u, m.unchecked(r, j), t, l.unchecked(i, j));
}

template <class W>
bool opposite_signs(const W& a, const W& b) {
  using D = ops<W>;
  const W zero = D::zero();
  return (D::less(a, zero) && D::less(zero, b)) || (D::less(zero, a) && D::less(b, zero));
}

// Rows r1..r2 of m against row i of l, on copies; m changes only when every
// new entry fits.
void eliminate_rows(integer i, const matrix& l, integer r1, integer r2, matrix& m) {
  ex::exactly([&]<class W>() {
    const wide_matrix<W> wl = ex::widen<W>(l);
    wide_matrix<W> wm = ex::widen<W>(m);
    for (index r = r1; r <= r2; ++r) eliminate(i, wl, r, wm);
    m = ex::narrow(wm);
  });
}

template <class W>
void reduce_row(integer r, integer start, wide_matrix<W>& l) {
  using D = ops<W>;
  const index last = l.last_column();
  index c = start;
  do {
    while (c < last && D::is_zero(l.unchecked(r, c))) ++c;
    if (D::is_zero(l.unchecked(r, c)) || c == last || r == l.first_row()) return;
    bool reduced = false;
    for (index k = l.first_row(); k < r && !reduced; ++k) {
      if (!opposite_signs(l.unchecked(k, c), l.unchecked(r, c))) continue;
      bool leading = true;
      // Row k must be zero from start up to c, or adding it would bring back entries already
      // cleared in row r.
      for (index j = start; j < c && leading; ++j) leading = D::is_zero(l.unchecked(k, j));
      if (!leading) continue;
      // The signs are opposite, so positive factors cancel the entry by addition: 4 in row r and
      // -6 in row k give b = 3 and a = 2, and 3*4 + 2*(-6) = 0.
      const W mr = D::magnitude(l.unchecked(r, c)), mk = D::magnitude(l.unchecked(k, c));
      const W big = D::lcm(mr, mk);
      const W b = D::quotient(big, mr), a = D::quotient(big, mk);
      const W constant = D::sum_of_products(b, l.unchecked(r, last), a, l.unchecked(k, last));
      // With those factors, constants -1 in row r and 5 in row k would give 3*(-1) + 2*5 = 7, so
      // row k is skipped and the next one is tried.
      if (D::less(l.unchecked(r, last), D::zero()) && !D::less(constant, D::zero())) continue;
      for (index j = start; j <= last; ++j)
        l.unchecked(r, j) = D::sum_of_products(b, l.unchecked(r, j), a, l.unchecked(k, j));
      ++c;
      reduced = true;
    }
    if (!reduced) return;
  } while (c < last - 1);
}

}  // namespace

void triangulate(integer i, const matrix& l, integer r, matrix& m) {
  require(m.contains(r, i), "entry outside the matrix");
  require_pivot_row(i, l, m);
  eliminate_rows(i, l, r, r, m);
}

void triangulate(integer i, const matrix& l, integer r1, integer r2, matrix& m) {
  // An empty row range returns before any check, so it never raises.
  if (r2 < r1) return;
  require(m.contains(r1, i) && m.contains(r2, i), "rows outside the matrix");
  require_pivot_row(i, l, m);
  eliminate_rows(i, l, r1, r2, m);
}

void triangulate(integer r, integer start, matrix& l) {
  require(l.contains(r, start), "row or column outside the matrix");
  ex::exactly([&]<class W>() {
    wide_matrix<W> w = ex::widen<W>(l);
    reduce_row(r, start, w);
    l = ex::narrow(w);
  });
}

}  // namespace quellix::standard_integer_linear_equalities
