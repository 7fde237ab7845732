#pragma once
// Is a right-hand side b a nonnegative combination of the columns of a
// tableau T? complementary_slackness looks for x >= 0 with T x = b by an
// active-set search: the columns are scaled to unit length, the tableau is
// brought column by column into upper triangular form by Givens rotations,
// each new pivot column is chosen so that the partial solution stays
// nonnegative, and a choice that leads nowhere is undone depth first. That
// search never undoes its first pivot and judges a candidate by one row, so
// it can miss a combination that exists: a combination it finds is checked
// against the scaled data (nonnegative, reproducing b within tol), and
// every other answer is decided by phase one of the simplex method (Bland's
// rule) on the scaled columns and b. The answer is thus exact up to tol.
//
// By Farkas' lemma, true certifies that no y has a nonnegative inner product
// with every column and a negative one with b. The face tests read false as
// "the candidate is a face"; the pruning of mixed cells puts the inequality
// normals in the columns and (0, ..., 0, -1) in b and reads true as "the
// inequalities have no solution with a positive last coordinate".
//
// Rows are coordinates and columns are the vectors of the cone; columns
// 1..lastcol take part, later columns are never read. A value counts as zero
// when its magnitude is at most tol (the one threshold of every test). The
// tableau and b are worked on in place (scaled, exchanged, rotated): callers
// pass working copies. The module keeps no state.
//
// solution receives the coefficients of the scaled columns for the scaled b
// by position, and columns the tableau column at each position (the pivoted
// columns of the search, or the basic columns of the simplex method first);
// both take the row range 1..last row. A false answer whose first step
// failed writes neither.
// Tableaux and b indexed otherwise than from 1, or without a column, raise
// constraint_error before anything changes.
#include "vectors/standard_floating_matrices.hpp"
#include "vectors/standard_floating_vectors.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::floating_linear_inequalities {

using matrix = standard_floating_matrices::matrix;
using vector = standard_floating_vectors::vector;
using integer_vector = standard_integer_vectors::vector;

// The scratch of a call: the column permutation, the coefficients, the
// initial inner products, the trial coefficients of a candidate column, the
// back substitution, the scaled columns and b, and the dictionary, reduced
// costs and basis of the simplex method. Made once and reused, a workspace
// lets calls on tableaux of one shape run without allocating.
class workspace {
 public:
  workspace() = default;

  // Sized for a tableau of rows rows and columns columns taking part; only
  // a change of shape allocates.
  void shape(integer rows, integer columns);

  integer_vector perm, basis;
  vector x, ip, y, work, scaled_b, cost;
  matrix scaled, lp;
};

// True when b is, within tol, a nonnegative combination of the columns
// 1..lastcol of tableau.
bool complementary_slackness(matrix& tableau, integer lastcol, vector& b, double tol,
                             vector& solution, integer_vector& columns);
// The same with every column of the tableau taking part.
bool complementary_slackness(matrix& tableau, vector& b, double tol, vector& solution,
                             integer_vector& columns);
// The same in the caller's workspace.
bool complementary_slackness(matrix& tableau, integer lastcol, vector& b, double tol,
                             vector& solution, integer_vector& columns, workspace& w);

}  // namespace quellix::floating_linear_inequalities
