/*
 * Keeps the inverse of a basis matrix current while normals are exchanged one at a time, and reads
 * from it the point where the basis constraints are tight. Both update and initial_basis go
 * through update_by, which multiplies the entering column by the inverse, tests the pivot, turns
 * the product into multipliers in place and applies them with multiply_rows. column_basis and
 * column_solve factor the basis matrix afresh instead, so they carry over no rounding from earlier
 * updates. The caller holds the inverse and the labels and must change both together.
 */
#include "polyhedral/polytopes/basis_exchanges.hpp"

#include <cmath>

#include "linear_algebra/standard_floating_linear_solvers.hpp"
#include "numbers/errors.hpp"

namespace quellix::basis_exchanges {

namespace {

namespace lin = standard_floating_linear_solvers;

void require_inverse(integer n, const matrix& inverse) {
  require(inverse.first_row() == 1 && inverse.last_row() == n && inverse.first_column() == 1 &&
              inverse.last_column() == n,
          "a basis inverse is indexed 1..n by 1..n");
}

void require_column(integer n, const matrix& a, integer j) {
  require(n == 0 || (a.first_row() <= 1 && n <= a.last_row()),
          "the constraint matrix lacks rows 1..n");
  require(n == 0 || (a.first_column() <= j && j <= a.last_column()),
          "no such column in the constraint matrix");
}

void require_basis(integer n, const integer_vector& basis) {
  require(n == 0 || (basis.first() <= 1 && n <= basis.last()), "a basis is indexed 1..n");
}

// The identity of order n in m (its storage kept when it is n by n).
void set_identity(integer n, matrix& m) {
  if (m.first_row() != 1 || m.last_row() != n || m.first_column() != 1 || m.last_column() != n)
    m = matrix(1, n, 1, n);
  for (integer i = 1; i <= n; ++i)
    for (integer j = 1; j <= n; ++j) m.unchecked(i, j) = i == j ? 1.0 : 0.0;
}

void shape(vector& v, integer n) {
  if (v.first() != 1 || v.last() != n) v = vector(1, n);
}

// multiply with e held in raw entries e[0..n-1] for rows 1..n.
void multiply_rows(matrix& m, const double* e, index k) {
  const index r1 = m.first_row(), r2 = m.last_row();
  const index w = m.columns();
  const double* row_k = m.row(k);
  for (index i = r1; i <= r2; ++i) {
    // Row k must keep its old values until the other rows have taken their multiple of it, so it
    // is skipped here and scaled last.
    if (i == k) continue;
    double* row_i = m.row(i);
    const double f = e[i - r1];
    for (index j = 0; j < w; ++j) row_i[j] = row_i[j] + f * row_k[j];
  }
  double* row = m.row(k);
  const double f = e[k - r1];
  for (index j = 0; j < w; ++j) row[j] = f * row[j];
}

// The update of the inverse by the column col (n entries, stride apart).
bool update_by(integer n, matrix& inverse, const double* col, index stride, integer k, double tol,
               vector& w) {
  shape(w, n);
  double* pw = w.data();
  for (index i = 1; i <= n; ++i) {
    const double* row = inverse.row(i);
    double s = 0.0;
    for (index t = 0; t < n; ++t) s = s + row[t] * col[t * stride];
    pw[i - 1] = s;
  }
  const double wk = pw[k - 1];
  // The test comes before the inverse is touched, so a rejected column changes only w and the
  // caller can try another.
  if (std::abs(wk) < tol) return true;
  // With the identity of order 2, column (2, 3) and k = 1, w = (2, 3) becomes (0.5, -1.5); the
  // rows of the inverse turn into (0.5, 0) and (-1.5, 1), the inverse of the matrix with columns
  // (2, 3) and (0, 1).
  for (index i = 0; i < n; ++i)
    if (i != k - 1) pw[i] = -(pw[i] / wk);
  pw[k - 1] = 1.0 / wk;
  multiply_rows(inverse, pw, k);
  return false;
}

const double* column_of(const matrix& a, integer j) { return &a.unchecked(1, j); }

}  // namespace

vector multipliers(const vector& w, integer k) {
  vector e(w.first(), w.last());
  const double wk = w(k);
  for (integer i = w.first(); i <= w.last(); ++i) e(i) = i == k ? 1.0 / wk : -(w(i) / wk);
  return e;
}

void multiply(matrix& m, const vector& e, integer k) {
  require(m.first_row() <= k && k <= m.last_row(), "no such row to multiply by");
  require(e.first() == m.first_row() && e.last() == m.last_row(),
          "multipliers indexed as the rows of the matrix");
  multiply_rows(m, e.data(), k);
}

bool update(integer n, integer m, matrix& inverse, const matrix& a, const integer_vector& basis,
            integer k, integer j, double tol, workspace& ws) {
  require_inverse(n, inverse);
  require_column(n, a, j);
  require(1 <= k && k <= n, "no such basis position");
  (void)m;
  (void)basis;
  return update_by(n, inverse, column_of(a, j), a.columns(), k, tol, ws.w);
}

bool update(integer n, integer m, matrix& inverse, const matrix& a, const integer_vector& basis,
            integer k, integer j, double tol) {
  workspace ws;
  return update(n, m, inverse, a, basis, k, j, tol, ws);
}

void solve(integer n, const matrix& inverse, const vector& b, const integer_vector& basis,
           vector& x) {
  require_inverse(n, inverse);
  require_basis(n, basis);
  shape(x, n);
  for (integer k = 1; k <= n; ++k)
    require(b.contains(basis.unchecked(k)), "a basis names a constraint without right-hand side");
  for (index i = 1; i <= n; ++i) {
    double s = 0.0;
    // Row k of the inverse has inner product 1 with the normal at position k and 0 with the
    // others, so weighting the rows by the right-hand sides makes each basis constraint tight. x
    // must not be b itself, as its entries are written while b is still being read.
    for (index k = 1; k <= n; ++k)
      s = s + b.unchecked(basis.unchecked(k)) * inverse.unchecked(k, i);
    x.unchecked(i) = s;
  }
}

vector solve(integer n, const matrix& inverse, const vector& b, const integer_vector& basis) {
  vector x(1, n);
  solve(n, inverse, b, basis, x);
  return x;
}

bool initial_basis(integer n, integer m, const matrix& a, double tol, matrix& inverse,
                   integer_vector& basis) {
  require(n == 0 || m == 0 ||
              (a.first_row() <= 1 && n <= a.last_row() && a.first_column() <= 1 &&
               m <= a.last_column()),
          "the constraint matrix lacks rows 1..n or columns 1..m");
  set_identity(n, inverse);
  // Labels 1..n stand for the unit columns of the identity start and n + c for column c of A; with
  // n = 3, label 2 ends as basis entry -1 and label 5 as column 2.
  integer_vector labels(1, n);
  for (integer k = 1; k <= n; ++k) labels(k) = k;
  vector w(1, n);
  bool failed = false;
  for (integer k = 1; k <= n && !failed; ++k) {
    // Stays true when no column passes: row k of the inverse is then nearly orthogonal to the
    // columns tried, which is how a rank below n shows. The outer loop stops there and later
    // positions keep their unit labels.
    failed = true;
    for (integer c = n + 1; c <= n + m; ++c) {
      if (is_in(labels, c)) continue;
      labels(k) = c;
      if (!update_by(n, inverse, column_of(a, c - n), a.columns(), k, tol, w)) {
        failed = false;
        break;
      }
    }
  }
  if (basis.first() != 1 || basis.last() != n) basis = integer_vector(1, n);
  for (integer k = 1; k <= n; ++k) basis(k) = labels(k) - n;
  return failed;
}

bool column_basis(integer n, const matrix& a, const integer_vector& basis, matrix& inverse) {
  require_basis(n, basis);
  matrix b(1, n, 1, n);
  for (integer k = 1; k <= n; ++k) {
    require_column(n, a, basis(k));
    for (integer i = 1; i <= n; ++i) b(i, k) = a(i, basis(k));
  }
  standard_integer_vectors::vector ipvt(1, n);
  integer info = 0;
  lin::lufac(b, n, ipvt, info);
  if (info != 0) return true;
  if (inverse.first_row() != 1 || inverse.last_row() != n || inverse.first_column() != 1 ||
      inverse.last_column() != n)
    inverse = matrix(1, n, 1, n);
  vector e(1, n);
  for (integer k = 1; k <= n; ++k) {
    // lusolve overwrites e with the solution, which is column k of the inverse, so the unit vector
    // is built anew each time.
    for (integer i = 1; i <= n; ++i) e(i) = i == k ? 1.0 : 0.0;
    lin::lusolve(b, n, ipvt, e);
    for (integer i = 1; i <= n; ++i) inverse(i, k) = e(i);
  }
  return false;
}

bool column_solve(integer n, const matrix& a, const integer_vector& basis, const vector& b,
                  vector& x) {
  require_basis(n, basis);
  matrix t(1, n, 1, n);
  vector y(1, n);
  for (integer k = 1; k <= n; ++k) {
    require_column(n, a, basis(k));
    // Normals become rows here, the transpose of what column_basis builds, since the unknown is a
    // point with given inner products.
    for (integer s = 1; s <= n; ++s) t(k, s) = a(s, basis(k));
    y(k) = b(basis(k));
  }
  standard_integer_vectors::vector ipvt(1, n);
  integer info = 0;
  lin::lufac(t, n, ipvt, info);
  if (info != 0) return true;
  lin::lusolve(t, n, ipvt, y);
  x = y;
  return false;
}

bool is_in(const integer_vector& v, integer a) {
  for (const integer e : v)
    if (e == a) return true;
  return false;
}

}  // namespace quellix::basis_exchanges
