#pragma once
// Simplex systems C * x^A = b. Every equation divided by its lowest term
// (the last of its term list) is a sum of coefficients times monomials x^a,
// a being a term's exponent minus the lowest term's; the system is a
// simplex system when its equations use at most nq such monomials together,
// nq being the number of equations. Column j of A is the exponent of
// monomial j (numbered in order of first appearance, equation by equation
// and within an equation from the highest term down; unused columns zero),
// C(i, j) its coefficient in equation i and b(i) minus the coefficient of
// the lowest term of equation i. The values y = x^A then solve C*y = b, and
// x solves the binomial system x^A = y. No state.
#include "numbers/standard_complex_numbers.hpp"
#include "polynomials/standard_complex_laur_systems.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "vectors/standard_complex_matrices.hpp"
#include "vectors/standard_complex_vectors.hpp"
#include "vectors/standard_integer_matrices.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::standard_simplex_systems {

using standard_complex_laur_systems::laur_sys;
using standard_complex_poly_systems::poly_sys;
using cmatrix = standard_complex_matrices::matrix;
using cvector = standard_complex_vectors::vector;
using imatrix = standard_integer_matrices::matrix;
using ivector = standard_integer_vectors::vector;

// The smallest entry of row i over all columns of A.
integer row_minimum(const imatrix& a, integer i);
// The first column j in 1..k with A(r, j) = v(r) for every row r, else 0
// (also 0 when k < 1); v must hold the rows of A.
integer is_in(const imatrix& a, integer k, const ivector& v);

// The last term of p's term list: its coefficient and its exponent vector
// itself (shared, not copied). The zero polynomial has none:
// constraint_error.
standard_complex_polynomials::term least(const standard_complex_polynomials::poly& p);
standard_complex_laurentials::term least(const standard_complex_laurentials::poly& p);

// Parses p(1..nq), nq the last index of p, into A (rows 1..n, columns
// 1..nq), C (nq x nq) and b (1..nq); true (failure) when the equations use
// more than nq monomials, or when one of them is the zero polynomial, which
// has no lowest term; A, C and b are then filled as far as the parse came.
// n, the number of unknowns, is not used: A's rows are. An exponent vector
// reaching outside the rows of A raises constraint_error.
bool parse(const poly_sys& p, integer n, imatrix& a, cmatrix& c, cvector& b);
bool parse(const laur_sys& p, integer n, imatrix& a, cmatrix& c, cvector& b);

// The polynomial form over the row range of C: equation i multiplied by
// x^s, s(r) = -row_minimum(A, r) where that is negative (else 0), so that
// every exponent is nonnegative.
poly_sys create(const imatrix& a, const cmatrix& c, const cvector& b);
// The Laurent form: equation i is -b(i) plus C(i, j) * x^A(:, j) for every
// column j in order.
laur_sys create_laurent(const imatrix& a, const cmatrix& c, const cvector& b);

// C * x^A - b, over the row range of C.
cvector eval(const imatrix& a, const cmatrix& c, const cvector& b, const cvector& x);

}  // namespace quellix::standard_simplex_systems
