#pragma once
// Systems of linear inequalities: a solution, or a certificate that none
// exists. Column j of A (rows first..last, any column range) stands for
// the sum over the coordinate rows i = first..last-1 of A(i, j) x(i) >=
// A(last, j); x is indexed as the coordinate rows. An inequality holds
// within tol when its left-hand side is at least A(last, j) - tol.
//
// The inequalities are taken in order; when x violates inequality k it is
// moved onto the hyperplane of k to a point that satisfies the inequalities
// before k: by projection, or else by intersection with an earlier
// hyperplane, directly in the plane and in more dimensions by eliminating
// one unknown with the hyperplane of k and solving the projected system
// (rows first..last-1, columns up to k-1, the same column indices) in turn.
//
// A certificate of inconsistency at k is inequality k with weight 1 (unless
// the indices list it) and the inequalities named by the certificate
// indices with the multipliers left in x: a nonnegative combination whose
// normal is zero and whose right-hand side is positive. Two points are left
// to this module where the design gives no outcome: a system of one unknown
// (fewer than 3 rows) reaching the intersection step, and a normal of k
// within tol of zero at its pivot row there; both raise constraint_error,
// as does an intersection in the plane that violates the inequality it was
// computed on (possible only when tol is below the rounding of the
// intersection, where the step would repeat for ever). The module keeps no
// state; a repair step works on a copy of A, one projected matrix per level.
#include "vectors/standard_floating_matrices.hpp"
#include "vectors/standard_floating_vectors.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::floating_linear_inequality_solvers {

using matrix = standard_floating_matrices::matrix;
using vector = standard_floating_vectors::vector;
using integer_vector = standard_integer_vectors::vector;

// b(i, j) := a(i, j) for every entry of a; b has a's bounds.
void copy(const matrix& a, matrix& b);
// The sum over the coordinate rows of a(r, i) a(r, j).
double inner_product(const matrix& a, integer i, integer j);
// The coordinate row with the largest |a(r, col)|, the first on ties.
integer pivot(const matrix& a, integer col);

// Column j of b (rows first..last-1) from column j of a with row r dropped:
// minus a(r, j) / a(r, p) times column p when |a(r, j)| >= tol, else a copy.
void eliminate(const matrix& a, integer p, integer j, integer r, double tol, matrix& b);
// The new matrix of the columns first..k so eliminated; the third form
// with r := pivot(a, p).
matrix eliminate(const matrix& a, integer k, integer p, integer r, double tol);
matrix eliminate(const matrix& a, integer k, integer p, double tol);
// The point (y.first..y.last+1) on the hyperplane of k whose entries other
// than r are those of y in order.
vector back_substitute(const matrix& a, integer k, integer r, const vector& y);

// The sum over the range of x of x(i) a(i, col).
double evaluate(const matrix& a, integer col, const vector& x);
// Inequality col, every inequality, the inequalities first..last hold.
bool satisfies(const matrix& a, integer col, const vector& x, double tol);
bool satisfies(const matrix& a, const vector& x, double tol);
bool satisfies(const matrix& a, integer first, integer last, const vector& x, double tol);
// The first inequality (of first..last) that fails, else the last + 1.
integer first_violated(const matrix& a, const vector& x, double tol);
integer first_violated(const matrix& a, integer first, integer last, const vector& x, double tol);

// Column col reads 0 >= a positive number (within tol).
bool inconsistent(const matrix& a, integer col, double tol);
// The columns c with the multipliers m (m >= 0) combine to a zero normal
// and a right-hand side above tol; the third form adds col with weight 1
// (0 when c names it already).
bool inconsistent(const matrix& a, const integer_vector& c, const vector& m, double tol);
bool inconsistent(const matrix& a, integer col, const integer_vector& c, const vector& m,
                  double tol);
// Multipliers of two opposite parallel inequalities c (two entries); of
// c(1) and c(2) against col (Cramer's rule in the plane, (1, 1) when the
// determinant is within tol).
vector inconsistent2d(const matrix& a, const integer_vector& c, double tol);
vector inconsistent2d(const matrix& a, integer col, const integer_vector& c, double tol);
// The certificate of the projected system (multipliers m of the columns c
// and of col) lifted by the elimination with k at row r (m.first..m.last+1).
vector inconsistentnd(const matrix& a, integer k, integer r, const vector& m,
                      const integer_vector& c, integer col, double tol);

// Column col divided by |a(pivot(a, col), col)| when that exceeds tol;
// every column so.
void scale(matrix& a, integer col, double tol);
void scale(matrix& a, double tol);
// The right-hand sides of the system in x minus the given point: in place,
// and as a new matrix.
void center(matrix& a, const vector& x);
matrix centered(const matrix& a, const vector& x);

// In the plane: true when the lines of i and j are parallel (|det| <= tol),
// else false with their intersection in x.
bool intersect2d(const matrix& a, integer i, integer j, double tol, vector& x);

// A point on the hyperplane of k that satisfies the inequalities before k,
// into x; true when the system is inconsistent (certificate in x and the
// indices).
bool solve_intersect2d(const matrix& a, integer k, double tol, vector& x, integer_vector& indices);
bool solve_intersectnd(const matrix& a, integer k, double tol, vector& x, integer_vector& indices);
bool solve_intersect(const matrix& a, integer k, double tol, vector& x, integer_vector& indices);

// One repair of x for the violated inequality k; true when inconsistent.
bool solve(const matrix& a, integer k, double tol, vector& x, integer_vector& indices);
// Repairs x inequality by inequality: the index at which the system was
// found inconsistent, or last column + 1 when x satisfies every inequality.
// x and the indices are indexed as the coordinate rows.
integer solve(const matrix& a, double tol, vector& x, integer_vector& indices);

// Some entry of v equals a; every entry does (true for an empty v).
bool is_in(const integer_vector& v, integer a);
bool is_all_in(const integer_vector& v, integer a);

}  // namespace quellix::floating_linear_inequality_solvers
