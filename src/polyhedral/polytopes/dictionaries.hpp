#pragma once
// Linear programs in dictionary form: the creation of a primal or a dual
// dictionary with its labels, one pivot of the primal or of the dual simplex
// method, the tests of optimality and the solutions read off a dictionary.
//
// A dictionary is a matrix with rows 0..m and columns 0..n (m constraints,
// n decision variables). Row i >= 1 gives its basic variable as entry (i, 0)
// minus the sum of entry (i, j) times the nonbasic variable of column j; row
// 0 gives the objective the same way, so entry (0, 0) is its value and the
// entries (0, j) are the objective coefficients with the opposite sign. The
// decision variables carry the labels 1..n, the slack of row i the label
// n + i; the row labels (1..m) name the basic variable of each row and the
// column labels (1..n) the nonbasic variable of each column.
//
// The primal dictionary of a cost c (indices inside 0..n) and a constraint
// matrix a (rows 1..m, columns 0..n, column 0 the right-hand side) stands
// for: maximise the sum of c(j) x(j) subject to the sum over j >= 1 of
// a(i, j) x(j) <= a(i, 0) and x >= 0; the dual one (rows -a) for: minimise
// the sum of c(j) y(j) subject to the sum of a(i, j) y(j) >= a(i, 0), y >= 0,
// when c >= 0. Row 0 holds -c at the indices of c and 0.0 elsewhere.
//
// The updates work in place and allocate nothing; a dictionary whose rows or
// columns do not start at 0, or labels whose ranges are not 1..m and 1..n,
// raise constraint_error before anything changes. Ties of the pivot choices
// go to the lowest index. The module keeps no state.
#include "vectors/standard_floating_matrices.hpp"
#include "vectors/standard_floating_vectors.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::dictionaries {

using matrix = standard_floating_matrices::matrix;
using vector = standard_floating_vectors::vector;
using integer_vector = standard_integer_vectors::vector;

// Row label i := (last index of the column labels) + i, column label j := j:
// every decision variable nonbasic, every slack basic.
void init_basis(integer_vector& in_bas, integer_vector& out_bas);

// A new dictionary, rows 0..(last row of a) and the columns of a: row 0 is
// -c at the indices of c (0.0 elsewhere), row i is row i of a (primal) or
// its negation (dual).
matrix init_primal_dictionary(const vector& c, const matrix& a);
matrix init_dual_dictionary(const vector& c, const matrix& a);

// The dictionary and its labels (1..m and 1..n) of the primal or the dual
// program.
void primal_init(const vector& c, const matrix& a, matrix& dic, integer_vector& in_bas,
                 integer_vector& out_bas);
void dual_init(const vector& c, const matrix& a, matrix& dic, integer_vector& in_bas,
               integer_vector& out_bas);

// One pivot of the primal simplex method: the most negative objective entry
// enters, the row of the smallest strictly positive quotient among those
// whose coefficient exceeds eps in magnitude leaves. No entering column:
// nothing changes, unbounded false; no leaving row: nothing changes,
// unbounded true.
void primal_update(matrix& dic, integer_vector& in_bas, integer_vector& out_bas, double eps,
                   bool& unbounded);
// One pivot of the dual simplex method: the row of the most negative
// constant leaves, the column of the smallest quotient (0, j) / (r, j) among
// those whose coefficient is below -eps enters. No leaving row: nothing
// changes, feasible true; no entering column: nothing changes, feasible
// false.
void dual_update(matrix& dic, integer_vector& in_bas, integer_vector& out_bas, double eps,
                 bool& feasible);

// No objective entry (0, j), j >= 1, below -eps; no constant (i, 0), i >= 1,
// below -eps.
bool primal_optimal(const matrix& dic, double eps);
bool dual_optimal(const matrix& dic, double eps);
// Entry (0, 0).
double optimum(const matrix& dic);

// x(1..n): the constant of each row whose label k <= n goes to x(k), a
// nonbasic decision variable is 0.
vector primal_solution(const matrix& dic, const integer_vector& in_bas,
                       const integer_vector& out_bas);
// y(1..m): the constant of a basic slack n + i and the objective entry of a
// nonbasic slack n + i go to y(i).
vector dual_solution(const matrix& dic, const integer_vector& in_bas,
                     const integer_vector& out_bas);

}  // namespace quellix::dictionaries
