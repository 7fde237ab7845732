#pragma once
// Dense complex linear systems over multiprecision numbers. LU
// factorisation with partial pivoting, the estimate of the inverse condition
// number in the 1-norm, solving with the factors, a row scaling, and
// row-echelon (silent or traced against a double-precision shadow) and
// reduced row-echelon forms. The steps are those of the double-precision
// complex solvers; sizes of entries are |re| + |im| as multiprecision
// numbers, ties keep the earlier row.
//
// Factored form: U in the upper triangle of the leading n-by-n block, the
// negated multipliers of step k below the diagonal in column k, and ipvt(k)
// the row interchanged with row k at step k (ipvt(n) = n); the interchanges
// are applied step by step when solving.
//
// Every entry is updated in place (add, sub, mul, div of the numbers), so
// no storage is lost; entries exchanged between rows move, and the numbers
// own their storage, so nothing is shared. The operations with a dimension
// check once, before anything changes, that n >= 1, that the matrix holds
// the entries (i, j), 1 <= i, j <= n (1 <= j <= m for the echelon forms),
// and that pivot and right-hand-side vectors hold 1..n; anything else
// raises constraint_error. Singularity is no error: it comes back as info,
// and lufco computes its estimate also through zero pivots. Errors of the
// numbers (a nonzero number divided by zero) propagate.
#include "numbers/multprec_complex_numbers.hpp"
#include "numbers/multprec_floating_numbers.hpp"
#include "numbers/standard_natural_numbers.hpp"
#include "numbers/text_files.hpp"
#include "vectors/generic_matrices.hpp"
#include "vectors/generic_vectors.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::multprec_complex_linear_solvers {

using multprec_complex_numbers::complex_number;
using multprec_floating_numbers::floating_number;
using matrix = generic_matrices::matrix<complex_number>;
using vector = generic_vectors::vector<complex_number>;

// (|z1| z2) / |z2|, with |z| = |re| + |im|: the size of z1 in the direction
// of z2.
complex_number csign(const complex_number& z1, const complex_number& z2);

// 1 / (the sum of |v(i)| over v's range, from 0 in increasing i).
floating_number inverse_abs_sum(const vector& v);

// Row i of a (whole ranges) and b(i) divided by the entry of row i of
// largest size, the first of equal ones; b must hold the row indices of a.
// A row of zeros is left as it is.
void scale(matrix& a, vector& b);

// a := its factored form; info is 0, or the largest k whose pivot was zero
// (that step is skipped).
void lufac(matrix& a, integer n, standard_integer_vectors::vector& ipvt, integer& info);

// The largest column sum of the sizes of the entries of a (whole ranges);
// 0 for a matrix without columns.
floating_number norm1(const matrix& a);
// The estimate of 1 / (||A||_1 ||A^-1||_1) from the factored form (as lufco
// makes it), anorm being the 1-norm of the matrix before factoring (0 gives
// rcond = 0); pivot entries outside 1..n raise constraint_error.
void estco(const matrix& a, integer n, const standard_integer_vectors::vector& ipvt,
           const floating_number& anorm, floating_number& rcond);
// The largest column sum of sizes over the leading n-by-n block, then lufac
// (its pivots written into ipvt from ipvt's first index on), then the
// estimate of 1 / (||A||_1 ||A^-1||_1) from the factors, zero diagonal
// entries counting as 1 where the estimate divides by them; rcond is 0 when
// the norm is 0.
void lufco(matrix& a, integer n, standard_integer_vectors::vector& ipvt, floating_number& rcond);

// b := the solution of A x = b from the factored form; no zero test.
void lusolve(const matrix& a, integer n, const standard_integer_vectors::vector& ipvt, vector& b);

// Row-echelon form of rows 1..n and columns 1..m with leading ones; entries
// of size at most tol count as zero. The entries set to 1 and 0 are made
// anew with the given precision size (in words).
void triangulate(matrix& a, double tol, natural size, integer n, integer m);

// The same reduction, and beside it a double-precision shadow of the matrix
// that repeats every step; the trace written to file compares the entries
// with their shadows and writes "INCONSISTENTIE : diff = " with the
// difference where it exceeds tol. After the last pivot row no row follows,
// so no updated row is written then.
void triangulate(text_files::file_type& file, matrix& a, double tol, natural size, integer n,
                 integer m);

// Reduced row-echelon form (Gauss-Jordan) of rows 1..n and columns 1..m;
// only exact zeros count as zero.
void diagonalize(matrix& a, integer n, integer m);

}  // namespace quellix::multprec_complex_linear_solvers
