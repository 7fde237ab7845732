#pragma once
// Deflated systems written out as polynomials: the given equations read in
// more unknowns, the multipliers, with the equations that put a random
// combination of the multipliers into the kernel of the Jacobian matrix and
// one random normalisation of the multipliers.
//
// Systems are indexed from 1 and their Jacobian matrices 1..ne by 1..nv:
// nv is the number of unknowns of the first polynomial, ne the length of
// the system. The multipliers lambda(1..m) are the unknowns nv + 1 ..
// nv + m, after the given ones.
//
// General deflation with m multipliers, B (nv by m) and h (1..m): 2 ne + 1
// equations in nv + m unknowns,
//   p(i)                                  i = 1..ne,
//   row i of jm(x) B lambda               i = 1..ne,
//   h(1) lambda(1) + ... + h(m) lambda(m) - 1.
// The forms without B and h draw h := random_complex_vector(1, m) first,
// then B := random_complex_matrix(nv, m) (the order fixes the bits).
//
// Corank-one deflation: m = nv multipliers and no B; the forms without c
// draw c := random_complex_vector(1, nv). One level of the corank-one
// chain (p, k, nq, nv), p of N equations in n unknowns from a system of nq
// equations in nv unknowns: the equations of p in n + nv unknowns, the
// derivatives of q(1..nq) (p(1..nq) at level 1, else p(N - nq..N - 1))
// in the direction of the unknowns nv places further on (unknown j pairs
// with unknown nv + j), and h(1) x(n + 1) + ... + h(nv) x(n + nv) - 1
// with h := random_complex_vector(1, nv).
//
// Multipliers at a point z: the equations p(ne), ..., p(2 ne - 1) are
// split into their parts linear in the last m unknowns, evaluated at z, and
// lambda is the least-squares solution (QR without pivoting) of A lambda =
// b; the result is the max norm of b - A lambda. When the triangular factor
// has a zero on its diagonal lambda is zero. Without ne: ne := (L - 1) / 2
// + 1 for a system indexed 1..L.
//
// Every result is new; inputs are not changed. Errors of the operations
// called pass to the caller.
#include "numbers/standard_natural_numbers.hpp"
#include "polynomials/standard_complex_jaco_matrices.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "polynomials/standard_complex_polynomials.hpp"
#include "solutions/standard_complex_solutions.hpp"
#include "vectors/standard_complex_matrices.hpp"
#include "vectors/standard_complex_vectors.hpp"

namespace quellix::standard_deflate_singularities {

using standard_complex_jaco_matrices::jaco_mat;
using standard_complex_matrices::matrix;
using standard_complex_poly_systems::poly_sys;
using standard_complex_polynomials::poly;
using standard_complex_polynomials::term;
using standard_complex_solutions::solution;
using standard_complex_solutions::solution_list;
using standard_complex_vectors::vector;

[[nodiscard]] poly_sys deflate(const poly_sys& p, natural m);
[[nodiscard]] poly_sys deflate(const poly_sys& p, const jaco_mat& jm, natural m);
[[nodiscard]] poly_sys deflate(const poly_sys& p, natural m, const matrix& B, const vector& h);
[[nodiscard]] poly_sys deflate(const poly_sys& p, const jaco_mat& jm, natural m, const matrix& B,
                               const vector& h);

[[nodiscard]] poly_sys deflate_corank_one(const poly_sys& p);
[[nodiscard]] poly_sys deflate_corank_one(const poly_sys& p, const jaco_mat& jm);
[[nodiscard]] poly_sys deflate_corank_one(const poly_sys& p, const vector& c);
[[nodiscard]] poly_sys deflate_corank_one(const poly_sys& p, const jaco_mat& jm, const vector& c);
[[nodiscard]] poly_sys deflate_corank_one(const poly_sys& p, natural k, natural nq, natural nv);

// lambda must be indexed 1..m.
double multipliers(const poly_sys& p, const vector& z, natural ne, natural m, vector& lambda);
double multipliers(const poly_sys& p, const vector& z, natural m, vector& lambda);
// The multipliers from the last ne equations of p, those of the newest
// level of a corank-one chain: its derivatives in the direction of the new
// multipliers and its normalisation (p(ne) ... p(2 ne - 1) are those rows
// only at the first level of the chain).
double multipliers_of_last_rows(const poly_sys& p, const vector& z, natural ne, natural m,
                                vector& lambda);

// The first nv exponents (a term without exponents stays so); on a system
// the first ne polynomials; on a solution the first nv coordinates with t,
// m, err, rco and res; on a list a stripped copy of every solution.
[[nodiscard]] term strip_multipliers(const term& t, natural nv);
[[nodiscard]] poly strip_multipliers(const poly& q, natural nv);
[[nodiscard]] poly_sys strip_multipliers(const poly_sys& p, natural ne, natural nv);
[[nodiscard]] solution strip_multipliers(const solution& s, natural nv);
[[nodiscard]] solution_list strip_multipliers(const solution_list& sols, natural nv);

namespace detail {

// c(1) x(nv + 1) + ... + c(nm) x(nv + nm) - 1 in nv + nm unknowns.
poly random_sum_of_multipliers(natural nv, natural nm, const vector& c);
// The matrix of polynomials A times the complex matrix B, skipping exact
// zeros of B (a NaN part is not zero) and zero polynomials of A.
jaco_mat multiply(const jaco_mat& A, const matrix& B);
// parts(0..m) of q = parts(0) + parts(1) x(L - m + 1) + ...: a term goes
// to the first j whose multiplier exponent is exactly 1, else to part 0.
poly_sys multiplier_polynomials(const poly& q, natural m);
// t without its last m exponents.
term remove_multipliers(const term& t, natural m);
// A (1..ne by 1..m) and b (1..ne) from the rows p(first), ...,
// p(first + ne - 1).
void multiplier_system(const poly_sys& p, const vector& z, natural first, natural ne, natural m,
                       matrix& A, vector& b);

}  // namespace detail

// The least-squares solution of A lambda = b by QR without pivoting (lambda
// zero when the factor has a zero on its diagonal) and the max norm of
// b - A lambda; lambda must be indexed 1..number of columns of A. Shared
// with the deflation steps, which solve for the multipliers with it.
double least_squares(const matrix& A, const vector& b, vector& lambda);

}  // namespace quellix::standard_deflate_singularities
