#pragma once
// Plane (Givens) rotations on real matrices and vectors, the triangulation of
// a matrix by rotations, with column interchanges when a diagonal entry is
// zero, and back substitution on the triangulated system.
//
// The rotation (c, s) of a pair (a, b) is c = a/r, s = b/r with
// r = sqrt(a*a + b*b); it maps two rows (or entries) x and y to c*x + s*y and
// c*y - s*x. An entry counts as nonzero when its magnitude is strictly above
// the tolerance tol. A pivot vector records column interchanges: entry j
// names the column that now stands at position j.
//
// The row and column indices meet on the diagonal: row i is rotated from
// column i on, so the matrices are indexed from 1 in both directions. Every
// operation checks that the entries it addresses exist (constraint_error
// otherwise) before it changes anything.
#include "vectors/standard_floating_matrices.hpp"
#include "vectors/standard_floating_vectors.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::givens_rotations {

using matrix = standard_floating_matrices::matrix;
using vector = standard_floating_vectors::vector;
using pivot_vector = standard_integer_vectors::vector;

// The factors of the pair (v(i), v(j)), or of (a(i, i), a(j, i)). A pair of
// zeros gives not-a-number factors.
void givens_factors(const vector& v, integer i, integer j, double& cosi, double& sine);
void givens_factors(const matrix& a, integer i, integer j, double& cosi, double& sine);

// Rotates v(i) and v(j) by (c, s), or by the factors of (v(i), v(j)), which
// takes v(i) to sqrt(v(i)^2 + v(j)^2) and v(j) to 0 up to rounding.
void givens_rotation(vector& v, integer i, integer j, double cosi, double sine);
void givens_rotation(vector& v, integer i, integer j);

// Rotates the rows i and j of a over the columns i .. the last column (or
// i .. last_column) by (c, s), or by the factors of (a(i, i), a(j, i)), which
// takes a(j, i) to 0 up to rounding.
void givens_rotation(matrix& a, integer i, integer j, double cosi, double sine);
void givens_rotation(matrix& a, integer last_column, integer i, integer j, double cosi,
                     double sine);
void givens_rotation(matrix& a, integer i, integer j);
void givens_rotation(matrix& a, integer last_column, integer i, integer j);

// The triangulation step at row r: the first column j >= r with
// |a(r, j)| > tol is exchanged into column r (in every row and in pivots),
// then every later row k with |a(k, r)| > tol is rotated against row r.
// Returns j, or 0 without changing anything when row r has no such entry.
integer upper_triangulate(integer r, matrix& a, double tol, pivot_vector& pivots);

// The step at every row from the first one while the row index is a column;
// a row without pivot stops the triangulation, leaving the rows below as they
// are. The right-hand side b (over at least the rows) is rotated along; the
// pivots become the identity over the column range with the interchanges
// made.
void upper_triangulate(matrix& a, double tol);
void upper_triangulate(matrix& a, double tol, pivot_vector& pivots);
void upper_triangulate(matrix& a, vector& b, double tol);
void upper_triangulate(matrix& a, vector& b, double tol, pivot_vector& pivots);

// Back substitution on a triangulated system of rank r: r counts the leading
// diagonal entries above tol (the scan stops after one below tol), or is
// given. A row whose diagonal entry is at most tol takes its residual d as
// the unknown, or 1 (a free unknown) when |d| < tol; a residual of at least
// tol means that the system has no solution. The matrix is indexed from 1;
// x becomes a vector over its row range holding the unknowns 1..r, the rest
// 0. Returns true when x was written, false when the system has no solution
// (x then stays as it was).
bool solve(const matrix& a, const vector& b, double tol, vector& x);
bool solve(const matrix& a, const vector& b, double tol, integer rank, vector& x);
// The same with the caller's work vector, which ends over the row range: x is
// assigned from it, so a call whose vectors already hold their ranges
// allocates nothing.
bool solve(const matrix& a, const vector& b, double tol, integer rank, vector& x, vector& work);

}  // namespace quellix::givens_rotations
