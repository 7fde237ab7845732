#pragma once
// Scaling of polynomial systems with badly balanced coefficients.
//
// Coefficient scaling multiplies a polynomial by its number of terms over
// the sum of the magnitudes (|re| + |im|) of its coefficients, so that their
// average magnitude becomes 1; the roots do not change.
//
// Equation and variable scaling of a system s(1..n) whose first polynomial
// has m unknowns multiplies equation i by basis^z_i and replaces unknown x_j
// by basis^y_j * x_j. The N = m + n exponents u = (y_1..y_m, z_1..z_n) are
// the least-squares solution, in base-10 logarithms whatever the basis, of
// making every scaled coefficient of magnitude 1 (and, with variability, the
// coefficients of each equation close to each other). The exponents come as
// a complex vector with zero imaginary parts; a solution x~ of the scaled
// system maps back to x_j = basis^y_j * x~_j.
//
// When the least-squares matrix is singular to working precision (1 + rcond
// equals 1: every equation homogeneous, a zero equation, ...) the exponents
// are meaningless: the system is then left unscaled, the exponents are zero
// and scale returns false. rcond is the inverse condition estimate of the
// least-squares matrix in every case.
#include "polynomials/standard_complex_poly_systems.hpp"
#include "polynomials/standard_complex_polynomials.hpp"
#include "solutions/standard_complex_solutions.hpp"
#include "vectors/standard_complex_matrices.hpp"
#include "vectors/standard_complex_vectors.hpp"

namespace quellix::standard_scaling {

using standard_complex_matrices::matrix;
using standard_complex_poly_systems::poly_sys;
using standard_complex_polynomials::poly;
using standard_complex_solutions::solution;
using standard_complex_solutions::solution_list;
using standard_complex_vectors::vector;

// Coefficient scaling of p; the zero polynomial stays zero. A factor that is
// not a positive finite number (the sum of the magnitudes overflowed) leaves
// p as it is.
void scale(poly& p);
// Coefficient scaling of every polynomial of s, in index order.
void scale(poly_sys& s);

// Equation and variable scaling of s, which must run from 1 and whose
// exponent vectors must have no nonzero entry past the m-th (else
// constraint_error before anything changes); basis must be at least 1 (else
// argument_error). scaling_exponents becomes u, indexed 1..N. Returns true
// when s was scaled, false when the least-squares problem was singular or a
// scaled coefficient or a factor basis^y_j would not have been a nonzero
// finite number, in which case s is unchanged and u is zero.
bool scale(poly_sys& s, natural basis, bool variability, double& rcond, vector& scaling_exponents);

// Equation and variable scaling of s, with the same requirements, by the
// given exponents u = (y_1..y_m, z_1..z_n): every term c x^d of s(i)
// becomes c basis^(z_i + sum_j d_j y_j) x^d. Returns false, with s
// unchanged, where u does not hold 1..N or a scaled coefficient or a factor
// basis^y_j would not be a nonzero finite number.
bool scale(poly_sys& s, natural basis, const vector& scaling_exponents);
// x_j := basis ** re(scaling_exponents(j)) * x_j for j = 1..sol.n; the
// exponents must hold 1..sol.n (else constraint_error).
void scale(natural basis, const vector& scaling_exponents, solution& sol);
// The same for every record of sols, in order; each node gets a new record
// with the scaled coordinates in place of its old one.
void scale(natural basis, const vector& scaling_exponents, solution_list& sols);

// The objectives, polynomials in the N exponent unknowns (every exponent
// vector indexed 1..N): the sum over the terms c x^d of every equation i of
// (log10|c| + z_i + sum_j d_j y_j)^2, and the sum over the pairs of terms
// t1 before t2 of every equation of
// (log10(|c1|/|c2|) + sum_j (e1_j - e2_j) y_j)^2.
poly center_coefficients(const poly_sys& s, integer n, integer m, integer N);
poly reduce_variability(const poly_sys& s, integer n, integer m, integer N);

// a and b set to zero.
void init_linear_system(matrix& a, vector& b);
// The linear system grad f(u) = 0 as a u = b: a and b are set to zero, then
// for i = 1..number of unknowns of f, the term of d f/d u_i with its first exponent 1 at position j
// gives a(i, j), the constant term is subtracted from b(i). a and b must hold those indices (else
// constraint_error).
void make_linear_system(const poly& f, matrix& a, vector& b);

}  // namespace quellix::standard_scaling
