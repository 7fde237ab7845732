#pragma once
// Embedded systems of witness sets: building them (slack terms, slices, one
// level or a whole cascade, dummy equations, squaring, random combinations)
// and taking them apart again (slices, slack unknowns, coordinates of the
// witness points).
//
// A witness set of dimension k of n equations in n unknowns is its embedded
// system, its witness points and k. The embedded system has n + k equations
// in n + k unknowns: equation i (i <= n) is equation i of the system plus
// the slack term g(i,1) z1 + ... + g(i,k) zk, the slack unknowns z1..zk
// being unknowns n+1..n+k, and equations n+1..n+k are the slices, linear
// equations c(0) + c(1) u1 + ... + c(n+k) u(n+k) = 0 in all unknowns.
// A slice or hyperplane is a coefficient vector indexed 0..N, the constant
// first; a set of them a vecvec indexed 1..k.
//
// Random numbers come from the one generator of standard_random_numbers, in
// the order each operation gives; a "unit-circle number" is random1(). The
// same seed and the same calls give the same embeddings.
//
// Systems are indexed from 1. Every result is new: polynomials are values,
// so where an operation keeps polynomials of its input unchanged (square of
// a square system, entry 0 of a cascade) the result holds equal copies, and
// no input is ever changed, except the list of the in-place
// remove_component. Records of solutions are new wherever a dimension
// changes; t, m, err, rco and res are copied unchanged.
//
// Violated conditions raise constraint_error: a system that is not square
// where one must be, counts beyond the equations, unknowns or coordinates.
#include "numbers/standard_complex_numbers.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "polynomials/standard_complex_polynomials.hpp"
#include "solutions/standard_complex_solutions.hpp"
#include "vectors/multprec_complex_vecvecs.hpp"
#include "vectors/standard_complex_vectors.hpp"
#include "vectors/standard_complex_vecvecs.hpp"

namespace quellix::witness_sets {

using standard_complex_numbers::complex_number;
using standard_complex_poly_systems::array_of_poly_sys;
using standard_complex_poly_systems::poly_sys;
using standard_complex_polynomials::poly;
using standard_complex_solutions::solution;
using standard_complex_solutions::solution_list;
using standard_complex_vectors::vector;

// ---------------------------------------------------------------------------
// Slices and slack terms.

// k slices c(0..n), each of n + 1 unit-circle numbers drawn c(0) first,
// slice after slice; not orthonormalised.
[[nodiscard]] standard_complex_vecvecs::vecvec random_hyperplanes(natural k, natural n);
// The same with random multiprecision complex numbers of the given size.
[[nodiscard]] multprec_complex_vecvecs::vecvec random_hyperplanes(natural k, natural n,
                                                                  natural size);

// The dummy equation 1 * u(n+i) in n + k unknowns (1 <= i <= k).
[[nodiscard]] poly add_dummy(natural n, natural k, natural i);
// g(1) u(n+1) + ... + g(k) u(n+k), unit-circle g(j) drawn in order of j.
[[nodiscard]] poly add_dummies(natural n, natural k);

// f in m + k unknowns (m those of f) plus g(1) u(m+1) + ... + g(k) u(m+k),
// unit-circle g(j) drawn in order of j.
[[nodiscard]] poly add_embedding(const poly& f, natural k);
// Every equation through the polynomial form; no slices.
[[nodiscard]] poly_sys add_embedding(const poly_sys& p, natural k);

// ---------------------------------------------------------------------------
// One level of embedding (p square, N equations).

// Copies of p(1..N), then the slice of c(0..N) as equation N + 1.
[[nodiscard]] poly_sys add_slice(const poly_sys& p, const vector& c);
// Every equation in one more unknown; no term added.
[[nodiscard]] poly_sys embed(const poly_sys& p);
// Equation i in one more unknown z, plus gamma(i) z (gamma indexed like p;
// the unknowns counted in the first equation, which must not be zero).
[[nodiscard]] poly_sys embed(const poly_sys& p, const vector& gamma);
// add_slice(p, c), then embed with N + 1 unit-circle numbers drawn at once:
// every equation, the new slice included, gets a term in unknown N + 1.
[[nodiscard]] poly_sys slice_and_embed1(const poly_sys& p, const vector& c);
// p with its last equation once more, then embed as slice_and_embed1 does:
// the two copies differ only in the coefficient of the new unknown.
[[nodiscard]] poly_sys copy_last_and_embed(const poly_sys& p);

// ---------------------------------------------------------------------------
// Embeddings and cascades (p square, n equations).

// The embedded system of dimension k: the n k slack coefficients drawn
// equation by equation, then the slices as the columns of one matrix of
// n + k + 1 rows, the constants in its first row: unit-circle entries when
// k = 1, orthonormal columns otherwise. k = 0 gives a copy, nothing drawn.
[[nodiscard]] poly_sys slice_and_embed(const poly_sys& p, natural k);
// The cascade 0..k: entry 0 a copy of p, entry i slice_and_embed1 of entry
// i - 1 with the first n + i entries of column i of one matrix drawn as in
// slice_and_embed.
[[nodiscard]] array_of_poly_sys slice_and_embed_cascade(const poly_sys& p, natural k);
// The cascade 0..k whose levels 1..l repeat the last equation
// (copy_last_and_embed) and whose levels l+1..k take a fresh slice of
// unit-circle numbers each; l <= k.
[[nodiscard]] array_of_poly_sys slice_and_embed(const poly_sys& p, natural k, natural l);

// slice_and_embed(p, k) with equations n-k+1..n replaced by the dummy
// equations 1 * zj; the slices keep their slack terms. k <= n.
[[nodiscard]] poly_sys embed_with_dummies(const poly_sys& p, natural k);
// The number of zero equations at the end of p; all of them when every
// equation is zero.
[[nodiscard]] natural number_of_zero_equations(const poly_sys& p);

// A square system, nv the unknowns of the first equation (not zero) and nq
// the equations: p itself when nq = nv; for nq < nv p followed by nv - nq
// random affine equations (nv + 1 unit-circle numbers each); for nq > nv
// every equation in nq unknowns plus a term in each new unknown with a
// coefficient of random_complex() (parts in [-1, 1)), drawn equation by
// equation.
[[nodiscard]] poly_sys square(const poly_sys& p);
// n - k equations: a copy when p has exactly n - k, else p(i) plus a(i,j)
// p(j) for every further equation j (outer loop) and i = 1..n-k (inner),
// the a(i,j) unit-circle numbers. p needs at least n - k equations.
[[nodiscard]] poly_sys complete(natural n, natural k, const poly_sys& p);
// The coefficient vectors (0..unknowns) of the last k equations.
[[nodiscard]] standard_complex_vecvecs::vecvec slices(const poly_sys& p, natural k);

// ---------------------------------------------------------------------------
// Taking the embedding apart.

// Copies of p, its last equation L replaced by 1 * u(L) (L unknowns): one
// step down a cascade, the last slice becoming zk = 0.
[[nodiscard]] poly_sys remove_slice(const poly_sys& p);
// Equation k solved for unknown i and substituted into the others: with c
// the coefficient of u(i) alone in equation k, s := -(p(k) - c u(i)) / c
// without unknown i replaces u(i); the result lacks equation k and unknown
// i. c = 0 raises constraint_error.
[[nodiscard]] poly_sys eliminate_slice(const poly_sys& p, natural k, natural i);
// f without its last d unknowns: terms in those unknowns alone are dropped,
// the others keep their coefficient and lose those exponents (merging where
// they then agree). Every exponent vector needs at least d entries.
[[nodiscard]] poly remove_embedding(const poly& f, natural d);
// p without its last d equations and its last d unknowns.
[[nodiscard]] poly_sys remove_embedding1(const poly_sys& p, natural d);

// s without its last d coordinates (d <= n).
[[nodiscard]] solution remove_embedding(const solution& s, natural d);
// s with c appended as coordinate n + 1.
[[nodiscard]] solution add_component(const solution& s, const complex_number& c);
// s with k coordinates 0 appended.
[[nodiscard]] solution add_embedding(const solution& s, natural k);
// s without its last coordinate (n >= 1).
[[nodiscard]] solution remove_component(const solution& s);

// The list forms: a new list of new records in the order of sols.
[[nodiscard]] solution_list remove_embedding(const solution_list& sols, natural d);
[[nodiscard]] solution_list add_component(const solution_list& sols, const complex_number& c);
[[nodiscard]] solution_list add_embedding(const solution_list& sols, natural k);
[[nodiscard]] solution_list removed_component(const solution_list& sols);
// In place: every node gets a new record without the last coordinate and
// drops its share of the old one; nodes and order stay.
void remove_component(solution_list& sols);

}  // namespace quellix::witness_sets
