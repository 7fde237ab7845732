#pragma once
// Solving a simplex system C * x^A = b (standard_simplex_systems). The
// linear system C*y = b gives the values y of the monomials by LU
// factorisation; when an entry of y is smaller than tol (|re| + |im| <
// tol) the system has no solution with all components different from zero
// (zero_y), else the binomial system x^A = y is solved
// (standard_binomial_solvers) and its solutions are those of the simplex
// system.
//
// Every output is defined on every exit: zero_y is false and r is 0 unless
// the steps that set them are reached; sols keeps the caller's list when no
// binomial solve happens. A singular C (info /= 0, or 1 + rcond = 1) gives
// no solutions. An exception inside solve is reported on the current output
// and raised again: the silent forms write one line ("Exception raised in
// Solve..." for the LU form, "exception raised in solve..." for the form
// with the condition estimate), the reporting forms the line, C and b. The
// reporting forms write the binomial solver's report to file. No state;
// every call makes its own work storage.
#include "numbers/text_files.hpp"
#include "solutions/standard_complex_solutions.hpp"
#include "vectors/standard_complex_matrices.hpp"
#include "vectors/standard_complex_vectors.hpp"
#include "vectors/standard_integer_matrices.hpp"

namespace quellix::standard_simplex_solvers {

using standard_complex_solutions::solution_list;
using text_files::file_type;
using cmatrix = standard_complex_matrices::matrix;
using cvector = standard_complex_vectors::vector;
using imatrix = standard_integer_matrices::matrix;

// LU factorisation (lufac), info its status.
void solve(const imatrix& a, const cmatrix& c, const cvector& b, double tol, bool& zero_y,
           integer& r, integer& info, solution_list& sols);
void solve(file_type& file, const imatrix& a, const cmatrix& c, const cvector& b, double tol,
           bool& zero_y, integer& r, integer& info, solution_list& sols);
// LU factorisation with the estimate rcond of the inverse condition number
// of C (lufco).
void solve(const imatrix& a, const cmatrix& c, const cvector& b, double tol, bool& zero_y,
           integer& r, double& rcond, solution_list& sols);
void solve(file_type& file, const imatrix& a, const cmatrix& c, const cvector& b, double tol,
           bool& zero_y, integer& r, double& rcond, solution_list& sols);

// The sum over the solutions of the largest |re| + |im| of C * x^A - b.
double sum_residuals(const imatrix& a, const cmatrix& c, const cvector& b,
                     const solution_list& sols);
// That largest entry of every solution, one per line.
void write_residuals(file_type& file, const imatrix& a, const cmatrix& c, const cvector& b,
                     const solution_list& sols);

}  // namespace quellix::standard_simplex_solvers
