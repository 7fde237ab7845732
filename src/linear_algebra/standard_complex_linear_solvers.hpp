#pragma once
// Dense complex linear systems in double precision: LU factorisation with
// partial pivoting, the estimate of the inverse condition number in the
// 1-norm, solving with the factors, a row scaling, and row-echelon and
// reduced row-echelon forms.
//
// The size of a complex number in every pivot choice and norm is
// |re| + |im|; ties keep the earlier row. Arithmetic is that of
// standard_complex_numbers, so results are reproducible to the bit.
//
// Factored form (what lufac leaves and estco and lusolve read): U in the
// upper triangle of the leading n-by-n block, the negated multipliers of
// step k below the diagonal in column k, and ipvt(k) the row interchanged
// with row k at step k (ipvt(n) = n). An interchange touches column k and
// the columns right of it only, so solving applies the interchanges step by
// step.
//
// The operations with a dimension n address the entries (i, j), 1 <= i, j
// <= n, by their index values: the matrix must hold them, pivot and
// right-hand-side vectors must hold the indices 1..n, n >= 1, and the pivot
// entries handed to estco and lusolve must lie in 1..n; anything else raises
// constraint_error before an entry is changed. Singularity is no error: it
// comes back as info or as rcond = 0. Errors of the complex arithmetic (a
// part that is not finite) propagate and leave the matrix partly factored.
//
// lufac and lusolve allocate nothing. estco needs a work vector of n
// entries: the forms without one allocate it, the forms with a workspace use
// the caller's vector (which must hold the indices 1..n).
#include <cmath>

#include "numbers/standard_complex_numbers.hpp"
#include "vectors/standard_complex_matrices.hpp"
#include "vectors/standard_complex_vectors.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::standard_complex_linear_solvers {

using standard_complex_matrices::matrix;
using standard_complex_numbers::complex_number;
using standard_complex_vectors::vector;

// Row i of a (over its whole ranges), and b(i), divided by the entry of row i
// of largest size, the first of equal ones. b must hold the row indices of a.
// A row of zeros, which has nothing to divide by, is left as it is.
void scale(matrix& a, vector& b);

// The largest column sum of the sizes of the entries of a (whole ranges); 0
// for a matrix without columns.
double norm1(const matrix& a);

// a := its factored form; info is 0 when every pivot was nonzero, else the
// largest k whose pivot was exactly zero (that step is skipped).
void lufac(matrix& a, integer n, standard_integer_vectors::vector& ipvt, integer& info);

// The estimate of 1 / (||A||_1 ||A^-1||_1) from the factored form, anorm
// being the 1-norm of the matrix before factoring (0 gives rcond = 0). Zero
// diagonal entries are allowed.
void estco(const matrix& a, integer n, const standard_integer_vectors::vector& ipvt, double anorm,
           double& rcond);
void estco(const matrix& a, integer n, const standard_integer_vectors::vector& ipvt, double anorm,
           double& rcond, vector& work);

// norm1 of a as given, then lufac; rcond is 0 when a pivot was zero, else
// the estimate of estco.
void lufco(matrix& a, integer n, standard_integer_vectors::vector& ipvt, double& rcond);
void lufco(matrix& a, integer n, standard_integer_vectors::vector& ipvt, double& rcond,
           vector& work);

// b := the solution x of A x = b from the factored form; no singularity test
// (a zero pivot gives parts that are not finite).
void lusolve(const matrix& a, integer n, const standard_integer_vectors::vector& ipvt, vector& b);

// lufac and lusolve one entry at a time, without the vector lanes that the
// forms above take where the processor has them, and lufac with every
// update made in full (lufac leaves out the update of a step whose
// multipliers are all zero when it can tell that the update would change no
// bit, as in the factors of a sparse matrix): the same bits and the same
// raises, for the tests and benchmarks that set the two side by side.
namespace scalar_forms {
void lufac(matrix& a, integer n, standard_integer_vectors::vector& ipvt, integer& info);
void lusolve(const matrix& a, integer n, const standard_integer_vectors::vector& ipvt, vector& b);
}  // namespace scalar_forms

// Row-echelon form of the rows 1..n and columns 1..m with leading ones;
// entries of size at most tol count as zero.
void triangulate(matrix& a, double tol, integer n, integer m);

// Reduced row-echelon form (Gauss-Jordan) of the rows 1..n and columns
// 1..m; only exact zeros count as zero.
void diagonalize(matrix& a, integer n, integer m);

}  // namespace quellix::standard_complex_linear_solvers
