/*
 * Supplies the pivot steps for constraints <a_r, x> <= a_r[h]. A caller picks a position to leave
 * with search_outgoing, finds the step and the entering row with search_incoming, moves x by minus
 * the step times the direction, and then calls update_base. That order matters because update_base
 * changes the inverse row that gave the direction, and x itself is not updated here.
 */
#include "polyhedral/mixedvol/simplex_pivoting.hpp"

#include <cmath>

#include "polyhedral/mixedvol/mixedvol_arrays.hpp"

namespace quellix::simplex_pivoting {

namespace {

using mixedvol_arrays::columns_read;
using mixedvol_arrays::dot;
using mixedvol_arrays::entries;
using mixedvol_arrays::held;
using mixedvol_arrays::rows;

constexpr const char* ranges = "simplex_pivoting: arrays do not cover the program";

// The ratio test shared by the three search_incoming: D the direction,
// next(i) the candidate row at place i of m, and the two tie rules.
template <bool strict, class Next>
void ratio_test(integer m, integer d, integer h, const matrix& a, const integer* basis,
                const double* x, const double* dir, Next next, double& step, integer& row) {
  require(h >= 0 && d >= 0 && m >= 0, ranges);
  const auto rows_a = rows(a, a.rows(), columns_read(d, h), ranges);
  double tmin = dbl_max;
  integer k = -1;
  for (index i = 0; i < m; ++i) {
    // With the strict rule the first of equal steps wins and a product of exactly -eps is passed
    // over; otherwise the last one wins and -eps counts.
    const integer r = next(i);
    require(r >= 0 && r < a.rows(), ranges);
    // The direction first: the scan of the basis is left for the few rows
    // along which the step would block (both tests only skip a row).
    const double* ar = rows_a[r];
    const double delta = dot(dir, ar, d);
    if (strict ? !(delta < -eps) : !(delta <= -eps)) continue;
    if (held(basis, d, r)) continue;
    // Moving to x - t * dir raises the row's product until it meets the lifting. With product 1,
    // lifting 4 and delta -2 the step is 1.5, and 1 + 1.5 * 2 = 4.
    const double t = (dot(x, ar, d) - ar[h]) / delta;
    if (strict ? t < tmin : t <= tmin) {
      tmin = t;
      k = r;
    }
  }
  // If nothing blocks, the step is dbl_max and the row -1; the overload with a direction passes
  // this on, while the other two throw.
  step = tmin;
  row = k;
}

}  // namespace

void search_outgoing(integer d, const fvector& c, const matrix& binv, double& best,
                     integer& position) {
  const double* pc = entries(c, d, ranges);
  const auto b = rows(binv, d, d, ranges);
  best = -dbl_max;
  position = -1;
  for (integer p = 0; p < d; ++p) {
    const double s = dot(b[p], pc, d);
    if (s > best) {
      best = s;
      position = p;
    }
  }
}

void search_outgoing(integer d, const fvector& c, const ivector& basis, const matrix& binv,
                     double& best, integer& position) {
  const double* pc = entries(c, d, ranges);
  const integer* pb = entries(basis, d, ranges);
  const auto b = rows(binv, d, d, ranges);
  best = -dbl_max;
  position = -1;
  for (integer p = 0; p < d; ++p) {
    // With no row held, best stays -dbl_max and position -1, so a caller must test best before
    // using the position.
    if (pb[p] == -1) continue;
    const double s = dot(b[p], pc, d);
    if (s > best) {
      best = s;
      position = p;
    }
  }
}

void search_incoming(integer m, integer d, integer h, integer p, const ivector& list,
                     const ivector& basis, const fvector& x, const matrix& a, const matrix& binv,
                     double& step, integer& row) {
  require(p >= 0 && p < d, ranges);
  const integer* pl = entries(list, m, ranges);
  const double* dir = rows(binv, d, d, ranges)[p];
  ratio_test<true>(
      m, d, h, a, entries(basis, d, ranges), entries(x, d, ranges), dir,
      [pl](index i) { return pl[i]; }, step, row);
  if (row == -1) throw unbounded_lp("simplex_pivoting.search_incoming along a row");
}

void search_incoming(integer m, integer d, integer h, integer, const ivector& list,
                     const ivector& basis, const fvector& x, const fvector& direction,
                     const matrix& a, double& step, integer& row) {
  const integer* pl = entries(list, m, ranges);
  ratio_test<true>(
      m, d, h, a, entries(basis, d, ranges), entries(x, d, ranges), entries(direction, d, ranges),
      [pl](index i) { return pl[i]; }, step, row);
}

void search_incoming(integer m, integer d, integer h, integer p, const ivector& basis,
                     const fvector& x, const matrix& a, const matrix& binv, double& step,
                     integer& row) {
  require(p >= 0 && p < d, ranges);
  const double* dir = rows(binv, d, d, ranges)[p];
  ratio_test<false>(
      m, d, h, a, entries(basis, d, ranges), entries(x, d, ranges), dir,
      [](index i) { return static_cast<integer>(i); }, step, row);
  if (row == -1) throw unbounded_lp("simplex_pivoting.search_incoming over all rows");
}

void update_base(ivector& basis, matrix& binv, integer d, integer p, integer k, const matrix& a) {
  require(p >= 0 && p < d && k >= 0 && k < a.rows(), ranges);
  integer* pb = entries(basis, d, ranges);
  const auto b = rows(binv, d, d, ranges);
  const double* ak = rows(a, a.rows(), d, ranges)[k];
  double* bp = b[p];
  const double piv = dot(bp, ak, d);
  // Thrown before the basis or the inverse is written, so both still match each other.
  if (std::fabs(piv) < eps) throw singular_base("simplex_pivoting.update_base");
  const double inv = 1.0 / piv;
  for (integer j = 0; j < d; ++j) bp[j] *= inv;
  // Row p must be scaled first, since the other rows subtract multiples of it. With rows (1, 0)
  // and (0, 1), p = 0 and a_k = (-2, 3), row p becomes (-0.5, 0) and the other (1.5, 1); their
  // products with a_k are 1 and 0.
  for (integer q = 0; q < d; ++q) {
    if (q == p) continue;
    double* bq = b[q];
    const double mu = dot(bq, ak, d);
    for (integer j = 0; j < d; ++j) bq[j] -= mu * bp[j];
  }
  pb[p] = k;
}

}  // namespace quellix::simplex_pivoting
