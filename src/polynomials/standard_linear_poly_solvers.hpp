#pragma once
// Systems of polynomials of degree at most one, solved as the matrix
// equation A x = b by one LU factorisation with a condition estimate.
//
// Row i of A and b(i) belong to polynomial i: A(i, j) is the coefficient of
// the term whose exponent vector has its first entry 1 at position j, and
// b(i) is minus the constant coefficient (zero without one), so that
// polynomial i is entry i of A x - b. Only entries equal to 1 are read: the
// correspondence is exact for polynomials of degree at most 1 only.
//
// A singular matrix (rcond exactly 0) is no failure: the solution record has
// t = 0, m = 0, rco = 0, and its coordinates, err and res are zero. Any
// nonzero rcond counts as solvable.
#include "polynomials/standard_complex_poly_systems.hpp"
#include "polynomials/standard_complex_polynomials.hpp"
#include "solutions/standard_complex_solutions.hpp"
#include "vectors/standard_complex_matrices.hpp"
#include "vectors/standard_complex_vectors.hpp"

namespace quellix::standard_linear_poly_solvers {

using standard_complex_matrices::matrix;
using standard_complex_poly_systems::poly_sys;
using standard_complex_polynomials::poly;
using standard_complex_solutions::solution;
using standard_complex_vectors::vector;

// True when every polynomial of p has degree at most 1 (the zero polynomial
// has degree -1), tested in index order.
bool is_linear(const poly_sys& p);

// Row i of a (over its whole column range) and b(i) are set to zero, then
// the terms of p are stored into them, for every index i of p in order.
// a must hold p's rows and b p's range. A term whose entry 1 lies outside
// a's columns raises constraint_error (before its row is written).
void coefficients(const poly_sys& p, matrix& a, vector& b);
// Stores the terms of p into row i of a and b(i), writing only the entries
// that the terms give; raises as the system form does, before any entry is
// written.
void coefficients(const poly& p, integer i, matrix& a, vector& b);

// The solution of a x = b, of dimension n = b.last(); a stays unchanged.
// a must hold (1..n, 1..n) and b 1..n (else constraint_error). On success
// t = 1, m = 1, v = x, rco the inverse condition estimate, res the max norm
// of b - a x and err the machine epsilon 2^-52.
solution square_solve(const matrix& a, const vector& b);

// fail is true, and s untouched, when p is not square (p does not run from
// 1 to the number of unknowns of its first polynomial, which is 0 for the
// zero polynomial; an empty system is not square either) or not linear;
// otherwise fail is false and s is the square_solve of p's matrix equation.
void solve(const poly_sys& p, solution& s, bool& fail);

}  // namespace quellix::standard_linear_poly_solvers
