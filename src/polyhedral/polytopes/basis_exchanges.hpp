#pragma once
// The inverse of a basis matrix, changed one column at a time by the
// product-form update. A constraint matrix A has n rows and columns 1..m,
// column j the normal a_j of constraint j; a basis names n constraints by
// position 1..n, and the basis inverse (1..n by 1..n) is the inverse of the
// matrix whose column k is the normal at position k, so that row k of the
// inverse has inner product 1 with that normal and 0 with the others.
// A pivot w(k) counts when its magnitude is at least tol.
//
// Failures are flags (true = failed): a small pivot, a singular factor, a
// rank below n. update leaves the inverse as it was when it fails. The
// forms with a workspace allocate nothing; the module keeps no state.
#include "vectors/standard_floating_matrices.hpp"
#include "vectors/standard_floating_vectors.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::basis_exchanges {

using matrix = standard_floating_matrices::matrix;
using vector = standard_floating_vectors::vector;
using integer_vector = standard_integer_vectors::vector;

// The column of an update (n doubles), made once and reused.
struct workspace {
  vector w;
};

// e(k) := 1 / w(k), e(i) := -(w(i) / w(k)) otherwise; w(k) must be nonzero.
vector multipliers(const vector& w, integer k);
// M := E M with E the identity whose column k is e: row k becomes e(k)
// times row k, row i gains e(i) times the old row k.
void multiply(matrix& m, const vector& e, integer k);

// Brings column j of A into basis position k: w := inverse a_j; fails when
// |w(k)| < tol (the inverse unchanged), else the inverse becomes E inverse
// with E from multipliers(w, k). m and the basis are not consulted; the
// caller changes the basis label.
bool update(integer n, integer m, matrix& inverse, const matrix& a, const integer_vector& basis,
            integer k, integer j, double tol);
bool update(integer n, integer m, matrix& inverse, const matrix& a, const integer_vector& basis,
            integer k, integer j, double tol, workspace& ws);

// The point where every basis constraint is tight: x(i) := the sum over k
// of b(basis(k)) inverse(k, i). The second form writes x (1..n).
vector solve(integer n, const matrix& inverse, const vector& b, const integer_vector& basis);
void solve(integer n, const matrix& inverse, const vector& b, const integer_vector& basis,
           vector& x);

// A basis of n columns of A found greedily on [I | A]: position k takes the
// first column not yet placed whose update succeeds. basis(k) is the column
// placed at k, or the non-positive k - n where a unit column stayed (and, at
// a position that found none, the last column tried minus n). Fails when
// some position found no column (rank below n within tol).
bool initial_basis(integer n, integer m, const matrix& a, double tol, matrix& inverse,
                   integer_vector& basis);

// The inverse by LU factorisation of the basis matrix (failure on a zero
// pivot, inverse unwritten); the point of the basis constraints by the
// factorisation of its transpose (failure on a zero pivot, x unwritten).
bool column_basis(integer n, const matrix& a, const integer_vector& basis, matrix& inverse);
bool column_solve(integer n, const matrix& a, const integer_vector& basis, const vector& b,
                  vector& x);

// Some entry of v equals a.
bool is_in(const integer_vector& v, integer a);

}  // namespace quellix::basis_exchanges
