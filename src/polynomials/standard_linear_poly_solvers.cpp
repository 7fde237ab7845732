/*
 * Solves a square system of linear polynomials by turning it into a matrix and a right-hand side
 * and factoring the matrix once. solve tests shape and degree first, then coefficients fills the
 * equation from the terms and square_solve computes the point with its quality figures. The degree
 * test must come before coefficients, which would misread a term of higher degree instead of
 * refusing it.
 */
#include "polynomials/standard_linear_poly_solvers.hpp"

#include "linear_algebra/standard_complex_linear_solvers.hpp"
#include "vectors/standard_complex_norms_equals.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::standard_linear_poly_solvers {

using standard_complex_numbers::complex_number;
using standard_complex_polynomials::term;

namespace {

// The position of the first exponent equal to 1, or 0 for a term without
// one (the constant term).
integer column_of(const term& t) {
  // Exponents (0, 1) give 2, but (1, 1) would give 1 and (2, 0) would give 0, as if the term were
  // constant.
  if (t.dg)
    for (integer j = t.dg->first(); j <= t.dg->last(); ++j)
      if (t.dg->unchecked(j) == 1) return j;
  return 0;
}

void require_row(integer i, const matrix& a, const vector& b) {
  if (i < a.first_row() || i > a.last_row() || !b.contains(i))
    throw constraint_error("row index outside the matrix equation");
}

}  // namespace

bool is_linear(const poly_sys& p) {
  for (integer i = p.first(); i <= p.last(); ++i)
    if (standard_complex_polynomials::degree(p.unchecked(i)) > 1) return false;
  return true;
}

void coefficients(const poly& p, integer i, matrix& a, vector& b) {
  require_row(i, a, b);
  standard_complex_polynomials::walk_terms(p, [&](const term& t) {
    const integer j = column_of(t);
    if (j != 0 && !a.contains(i, j))
      throw constraint_error("a linear term has no column in the matrix");
  });
  // Entries are assigned, not summed, so of two terms for the same column the later one would
  // stay.
  standard_complex_polynomials::walk_terms(p, [&](const term& t) {
    const integer j = column_of(t);
    if (j != 0) {
      a.unchecked(i, j) = t.cf;
    } else {
      b.unchecked(i) = -t.cf;
    }
  });
}

void coefficients(const poly_sys& p, matrix& a, vector& b) {
  for (integer i = p.first(); i <= p.last(); ++i) {
    require_row(i, a, b);
    // The row form writes only entries that have a term, so without this reset old values would
    // survive for absent unknowns.
    for (integer j = a.first_column(); j <= a.last_column(); ++j) a.unchecked(i, j) = {};
    b.unchecked(i) = {};
    coefficients(p.unchecked(i), i, a, b);
  }
}

solution square_solve(const matrix& a, const vector& b) {
  if (b.first() != 1) throw constraint_error("right-hand side not indexed from 1");
  const integer n = b.last();
  // lufco factors in place, so it works on a copy and a is still there for the residual.
  matrix lu(a);
  standard_integer_vectors::vector ipvt(1, n);
  double rcond = 0.0;
  standard_complex_linear_solvers::lufco(lu, n, ipvt, rcond);
  solution s(n);  // every field zero: what a singular matrix leaves
  s.rco = rcond;
  if (rcond == 0.0) return s;
  s.t = standard_complex_numbers::create(1.0);
  s.m = 1;
  // lusolve also works in place: v enters as b and leaves as x.
  s.v = b;
  standard_complex_linear_solvers::lusolve(lu, n, ipvt, s.v);
  // The residual against the unfactored matrix (lufco has checked that it
  // holds the leading n-by-n block).
  vector r(b);
  for (integer i = 1; i <= n; ++i) {
    complex_number ax = a.unchecked(i, 1) * s.v.unchecked(1);
    for (integer j = 2; j <= n; ++j) ax = ax + a.unchecked(i, j) * s.v.unchecked(j);
    r.unchecked(i) = r.unchecked(i) - ax;
  }
  s.res = standard_complex_norms_equals::max_norm(r);
  s.err = 0x1p-52;
  return s;
}

void solve(const poly_sys& p, solution& s, bool& fail) {
  // Set first so that each early return reports failure.
  fail = true;
  if (p.empty() || p.first() != 1) return;
  // Only the first polynomial is counted; an unknown past n in a later one makes coefficients
  // throw, before s is assigned.
  const integer n = standard_complex_polynomials::number_of_unknowns(p.unchecked(1));
  if (p.last() != n || !is_linear(p)) return;
  fail = false;
  matrix a(p.first(), p.last(), 1, n);
  vector b(p.first(), p.last());
  coefficients(p, a, b);
  s = square_solve(a, b);
}

}  // namespace quellix::standard_linear_poly_solvers
