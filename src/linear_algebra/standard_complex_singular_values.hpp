#pragma once
// Singular value decomposition x = U S V^H of a double complex matrix by
// Householder bidiagonalisation and implicitly shifted QR sweeps on the
// bidiagonal matrix, and what is read off its result. Ranks, inverse
// condition numbers, the pseudo-inverse and least-squares solutions.
//
// Sizes: |z| is the modulus sqrt(re^2 + im^2) without scaling; a zero test
// of a complex number compares |re| + |im| with 0. The column and row norms
// of the bidiagonalisation are scaled (a running scale and sum of squares).
// The negligibility criterion of the iteration is the exact test that a
// rounded sum equals its larger term (t + |x| = t); a plane rotation is the
// identity only for two exact zeros, so singular values scale with x.
//
// Matrices and vectors are indexed from 1. svd checks once, before it
// changes anything, that its operands hold every entry it will address, and
// raises constraint_error otherwise; errors of the complex arithmetic
// (parts that are not finite) propagate.
#include "numbers/standard_complex_numbers.hpp"
#include "vectors/standard_complex_matrices.hpp"
#include "vectors/standard_complex_vectors.hpp"

namespace quellix::standard_complex_singular_values {

using standard_complex_matrices::matrix;
using standard_complex_numbers::complex_number;
using standard_complex_vectors::vector;

// Decomposes the n-by-p block of x (overwritten). s needs 1..min(n + 1, p)
// and receives the singular values (zero imaginary parts, nonnegative, in
// decreasing order); e needs 1..p and ends zero. The tens digit of job asks
// for u: 0 none, 1 all n columns, 2 or more the first min(n, p) columns
// (u needs rows 1..n and those columns); a nonzero units digit asks for v
// (1..p by 1..p). job must not be negative, n and p at least 1.
// Returns 0, or the order m of the block still to be diagonalised when the
// iteration gave up: after 31 QR sweeps on one value, or after more than
// 100 splits. Then s(m+1..) are final and s, e hold the bidiagonal matrix
// B = U^H x V of the rest.
integer svd(matrix& x, integer n, integer p, vector& s, vector& e, matrix& u, matrix& v,
            integer job);

// The number of leading entries, from s(1) on, with |re| + |im| + 1 /= 1,
// or with |re| + |im| >= tol.
integer rank(const vector& s);
integer rank(const vector& s, double tol);

// The size of the last entry of that leading run over the size of s(1); 0
// when s(1) itself is negligible (or below tol).
double inverse_condition_number(const vector& s);
double inverse_condition_number(const vector& s, double tol);

// Rows over z's column range, columns over its row range, (j, i) =
// conj(z(i, j)).
matrix conjugate_transpose(const matrix& z);

// The pseudo-inverse v W, W = u^H with its row i divided by s(i) along the
// leading run of the rank above and its other rows zero. v's column range
// must equal u's (as for job 11 on a square matrix).
matrix inverse(const matrix& u, const matrix& v, const vector& s);
matrix inverse(const matrix& u, const matrix& v, const vector& s, double tol);

// The truncated singular value solution v y: c = u^H b, y(j) = c(j) / s(j)
// along the leading run (which also ends at the last row of v and the last
// column of u) and 0 beyond it; y has v's row range.
vector solve(const matrix& u, const matrix& v, const vector& s, const vector& b);
vector solve(const matrix& u, const matrix& v, const vector& s, const vector& b, double tol);

integer min0(integer a, integer b);
// The largest of the five.
double dmax1(double x1, double x2, double x3, double x4, double x5);

}  // namespace quellix::standard_complex_singular_values
