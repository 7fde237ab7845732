#pragma once
// Binomial systems x^A = c. The columns of the integer matrix A are the
// exponent vectors of the equations, its rows belong to the unknowns, and
// x^A is the complex vector whose entry j is the product over the rows i of
// x(i) ** A(i, j), so that (y^M)^A = y^(M*A). Equation j is
// x^A(:, j) - c(j) = 0.
//
// The module recognises a system with two terms per equation as such a
// system, makes the polynomial and Laurent forms of one, and evaluates x^A,
// the residual x^A - c and the monomial images of a list of solutions. All
// arithmetic is in double precision; no state.
#include "numbers/standard_complex_numbers.hpp"
#include "polynomials/standard_complex_laur_systems.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "solutions/standard_complex_solutions.hpp"
#include "vectors/standard_complex_vectors.hpp"
#include "vectors/standard_integer_matrices.hpp"

namespace quellix::standard_binomial_systems {

using standard_complex_laur_systems::laur_sys;
using standard_complex_numbers::complex_number;
using standard_complex_poly_systems::poly_sys;
using standard_complex_solutions::solution_list;
using matrix = standard_integer_matrices::matrix;
using vector = standard_complex_vectors::vector;

// True when one of p(1..nq) has other than two terms; A and c are then left
// as they were. Otherwise column i of A becomes a1 - a2 and c(i) = -c2/c1
// for the terms (c1, a1), (c2, a2) of p(i) in term order: the equation
// divided by c1*x^a2. Rows of A outside the range of the exponent vectors
// are not written (the caller sizes the rows to the unknowns); an exponent
// vector with an index outside the rows raises constraint_error, as do
// columns of A or entries of c that do not hold 1..nq. Polynomials after
// p(nq) are not looked at.
bool parse(const poly_sys& p, integer nq, matrix& a, vector& c);
bool parse(const laur_sys& p, integer nq, matrix& a, vector& c);

// The polynomial form over the column range of A: equation j is
// x^max(A(:, j), 0) - c(j)*x^max(-A(:, j), 0), the binomial equation
// multiplied by the negative part of its exponents.
poly_sys create(const matrix& a, const vector& c);
// The Laurent form: equation j is x^A(:, j) - c(j).
laur_sys create_laurent(const matrix& a, const vector& c);

// x^A over the column range of A; x must hold the row range of A.
vector eval(const matrix& a, const vector& x);
// x^A - c, the residual; c must have the column range of A.
vector eval(const matrix& a, const vector& c, const vector& x);
// For every solution of sols in order, a copy whose coordinates are
// replaced by x^A; A is square over the coordinates 1..n. sols is not
// changed.
solution_list eval(const matrix& a, const solution_list& sols);

}  // namespace quellix::standard_binomial_systems
