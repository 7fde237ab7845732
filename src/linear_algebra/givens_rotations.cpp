/*
 * Triangulates a real matrix row by row with plane rotations and solves the resulting triangular
 * system by back substitution. The public overloads are thin: the triangulations go through one
 * row step that takes an optional right-hand side and pivot vector as pointers, null when not
 * wanted, and the solvers share one substitution. A right-hand side has to be rotated together
 * with its matrix before it is given to a solver. Solutions come out in the order of the
 * interchanged columns, since the solvers take no pivots.
 */
#include "linear_algebra/givens_rotations.hpp"

#include <cmath>
#include <cstdint>
#include <utility>

#include "linear_algebra/solver_basics.hpp"

namespace quellix::givens_rotations {

namespace {

using solver_basics::index;
using solver_basics::require;

// The pair (3, 4) gives r = 5 and the factors 0.6 and 0.8.
void factors(double a, double b, double& cosi, double& sine) {
  const double r = std::sqrt(a * a + b * b);
  cosi = a / r;
  sine = b / r;
}

void rotate(double& x, double& y, double cosi, double sine) {
  // Both results need the old values, so they are copied before x is overwritten.
  const double u = x, v = y;
  x = cosi * u + sine * v;
  y = cosi * v - sine * u;
}

// Rotates the rows i and j over the columns first..last.
void rotate_rows(matrix& a, integer i, integer j, integer first, integer last, double cosi,
                 double sine) {
  require(a.first_row() <= i && i <= a.last_row() && a.first_row() <= j && j <= a.last_row(),
          "row outside the matrix");
  if (last < first) return;
  // Row j was checked above, so the two end columns in row i are enough to cover the whole loop of
  // unchecked accesses.
  require(a.contains(i, first) && a.contains(i, last), "column outside the matrix");
  for (index k = first; k <= last; ++k) rotate(a.unchecked(i, k), a.unchecked(j, k), cosi, sine);
}

// The triangulation step at row i; b and pivots are rotated and permuted
// along when they are given.
integer step(matrix& a, integer i, double tol, vector* b, pivot_vector* pivots) {
  require(a.first_row() <= i && i <= a.last_row() && a.first_column() <= i,
          "row outside the matrix or left of its columns");
  // Starting at i leaves the earlier pivot columns alone. When i lies beyond the last column the
  // search ends at once and the step returns 0.
  index j = i;
  while (j <= a.last_column() && !(std::fabs(a.unchecked(i, j)) > tol)) ++j;
  if (j > a.last_column()) return 0;
  if (j != i) {
    // Checked ahead of the swap, so that a failure leaves the matrix as it was.
    if (pivots != nullptr)
      require(pivots->contains(i) && pivots->contains(static_cast<integer>(j)),
              "pivot vector outside the columns");
    // The rows above i are swapped too, because their finished entries belong to the same
    // unknowns.
    for (index k = a.first_row(); k <= a.last_row(); ++k)
      std::swap(a.unchecked(k, i), a.unchecked(k, j));
    if (pivots != nullptr) std::swap(pivots->unchecked(i), pivots->unchecked(j));
  }
  // The diagonal entry grows with each rotation, so the factors are computed anew for every row.
  // With 3 on the diagonal and 4 below, the diagonal becomes 5 and the entry below 0.6 * 4 - 0.8 *
  // 3 = 0.
  for (index k = index{i} + 1; k <= a.last_row(); ++k) {
    if (!(std::fabs(a.unchecked(k, i)) > tol)) continue;
    double cosi = 0.0, sine = 0.0;
    factors(a.unchecked(i, i), a.unchecked(k, i), cosi, sine);
    for (index c = i; c <= a.last_column(); ++c)
      rotate(a.unchecked(i, c), a.unchecked(k, c), cosi, sine);
    if (b != nullptr) rotate(b->unchecked(i), b->unchecked(k), cosi, sine);
  }
  return static_cast<integer>(j);
}

void triangulate(matrix& a, double tol, vector* b, pivot_vector* pivots) {
  // The step rotates b through unchecked access and relies on this check.
  if (b != nullptr && !a.empty())
    require(b->contains(a.first_row()) && b->contains(a.last_row()),
            "right-hand side shorter than the rows");
  if (pivots != nullptr) {
    *pivots = pivot_vector(a.first_column(), a.last_column());
    for (index j = a.first_column(); j <= a.last_column(); ++j)
      pivots->unchecked(j) = static_cast<integer>(j);
  }
  if (a.empty()) return;
  // The second bound ends the loop for matrices with more rows than columns, where later rows have
  // no diagonal entry.
  for (index i = a.first_row(); i <= a.last_row() && i <= a.last_column(); ++i)
    if (step(a, static_cast<integer>(i), tol, b, pivots) == 0) return;
}

// Back substitution for the rank r into y, which holds the row range and
// zeros on entry; false when the system has no solution.
bool substitute(const matrix& a, const vector& b, double tol, integer r, vector& y) {
  require(0 <= r && r <= a.last_row() && r <= a.last_column(), "rank outside the matrix");
  if (r >= 1) require(b.contains(1) && b.contains(r), "right-hand side shorter than the rank");
  for (index i = r; i >= 1; --i) {
    // y(i) first gathers the sum over the unknowns already found, which is why y must start at
    // zero. For the rows (2, 1) and (0, 4) with b = (5, 8), y(2) = 2 and then y(1) = (5 - 2) / 2 =
    // 1.5.
    for (index k = i + 1; k <= r; ++k) y.unchecked(i) += y.unchecked(k) * a.unchecked(i, k);
    const double d = b.unchecked(i) - y.unchecked(i);
    if (std::fabs(a.unchecked(i, i)) > tol) {
      y.unchecked(i) = d / a.unchecked(i, i);
    } else if (std::fabs(d) < tol) {
      y.unchecked(i) = 1.0;
    } else {
      return false;
    }
  }
  // Rank 0 skips the loop and succeeds with y all zeros.
  return true;
}

// x is written only when the substitution succeeds.
bool substitute(const matrix& a, const vector& b, double tol, integer r, vector& x, vector* work) {
  if (work == nullptr) {
    vector y(a.first_row(), a.last_row());
    if (!substitute(a, b, tol, r, y)) return false;
    x = std::move(y);
    return true;
  }
  // A work vector of the right range is cleared and reused, since values from an earlier call
  // would enter the sums.
  if (work->first() == a.first_row() && work->last() == a.last_row())
    for (double& e : *work) e = 0.0;
  else
    *work = vector(a.first_row(), a.last_row());
  if (!substitute(a, b, tol, r, *work)) return false;
  // Copied, not moved, so the caller keeps the work vector and its range for the next call.
  x = *work;
  return true;
}

void require_from_one(const matrix& a) {
  require(a.first_row() == 1 && a.first_column() == 1, "matrix not indexed from 1");
}

}  // namespace

void givens_factors(const vector& v, integer i, integer j, double& cosi, double& sine) {
  factors(v(i), v(j), cosi, sine);
}

void givens_factors(const matrix& a, integer i, integer j, double& cosi, double& sine) {
  factors(a(i, i), a(j, i), cosi, sine);
}

void givens_rotation(vector& v, integer i, integer j, double cosi, double sine) {
  require(v.contains(i) && v.contains(j), "index outside the vector");
  rotate(v.unchecked(i), v.unchecked(j), cosi, sine);
}

void givens_rotation(vector& v, integer i, integer j) {
  double cosi = 0.0, sine = 0.0;
  // The factors must be taken before the rotation changes the two entries they come from.
  givens_factors(v, i, j, cosi, sine);
  givens_rotation(v, i, j, cosi, sine);
}

void givens_rotation(matrix& a, integer i, integer j, double cosi, double sine) {
  rotate_rows(a, i, j, i, a.last_column(), cosi, sine);
}

void givens_rotation(matrix& a, integer last_column, integer i, integer j, double cosi,
                     double sine) {
  rotate_rows(a, i, j, i, last_column, cosi, sine);
}

void givens_rotation(matrix& a, integer i, integer j) { givens_rotation(a, a.last_column(), i, j); }

void givens_rotation(matrix& a, integer last_column, integer i, integer j) {
  double cosi = 0.0, sine = 0.0;
  givens_factors(a, i, j, cosi, sine);
  rotate_rows(a, i, j, i, last_column, cosi, sine);
}

integer upper_triangulate(integer r, matrix& a, double tol, pivot_vector& pivots) {
  return step(a, r, tol, nullptr, &pivots);
}

void upper_triangulate(matrix& a, double tol) { triangulate(a, tol, nullptr, nullptr); }

void upper_triangulate(matrix& a, double tol, pivot_vector& pivots) {
  triangulate(a, tol, nullptr, &pivots);
}

void upper_triangulate(matrix& a, vector& b, double tol) { triangulate(a, tol, &b, nullptr); }

void upper_triangulate(matrix& a, vector& b, double tol, pivot_vector& pivots) {
  triangulate(a, tol, &b, &pivots);
}

bool solve(const matrix& a, const vector& b, double tol, vector& x) {
  require_from_one(a);
  integer r = 0;
  // With tol = 1e-10, a diagonal of 3, 2, 0 gives r = 2.
  for (index j = 1; j <= a.last_row() && j <= a.last_column(); ++j) {
    const double d = std::fabs(a.unchecked(j, j));
    if (d > tol)
      ++r;
    else if (d < tol)
      break;
  }
  return substitute(a, b, tol, r, x, nullptr);
}

bool solve(const matrix& a, const vector& b, double tol, integer rank, vector& x) {
  require_from_one(a);
  return substitute(a, b, tol, rank, x, nullptr);
}

bool solve(const matrix& a, const vector& b, double tol, integer rank, vector& x, vector& work) {
  require_from_one(a);
  return substitute(a, b, tol, rank, x, &work);
}

}  // namespace quellix::givens_rotations
