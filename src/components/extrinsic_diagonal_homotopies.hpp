#pragma once
// The systems of the extrinsic diagonal homotopy, which intersects two
// solution components given by their witness sets A (of dimension a) and B
// (of dimension b) in one ambient space of dimension n.
//
// The systems live in the unknowns x_1..x_n (those of A), y_1..y_n (those
// of B) and the slack unknowns z_1..z_m of the cascade, in that order: m is
// b when a + b < n (case 1) and n - a otherwise (case 2), and the cascade
// dimension d = 2n + m is the number of equations and unknowns of the start
// and of the target system of its top level. The start system holds the
// product of the two witness sets' equations, their slices and z = 0, so
// that the pairs of witness points with m zero coordinates are its
// solutions; in the target the diagonal x - y takes the place of the
// slices. The tools truncate and collapse go back from (x, y) to x.
//
// Polynomial forms apply the term form to every term and add the results
// into a new polynomial, so that terms that become equal merge; system
// forms keep the index range. A term without exponent vector (all zero)
// stays without one. Random numbers are drawn in the witness_sets
// operations, in the order given at cascade1. Nothing here touches the
// symbol table.
#include "polynomials/standard_complex_poly_systems.hpp"
#include "polynomials/standard_complex_polynomials.hpp"
#include "solutions/standard_complex_solutions.hpp"
#include "vectors/standard_complex_vecvecs.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::extrinsic_diagonal_homotopies {

using standard_complex_poly_systems::poly_sys;
using standard_complex_polynomials::poly;
using standard_complex_polynomials::term;
using standard_complex_solutions::solution;
using standard_complex_solutions::solution_list;

// ---------------------------------------------------------------------------
// Polynomial tools.

// The monomial u_i among n unknowns, coefficient 1; as a term and as a
// polynomial of one term.
[[nodiscard]] term create(natural n, natural i);
[[nodiscard]] poly create_poly(natural n, natural i);

// n new unknowns in front of the old ones, or behind them.
[[nodiscard]] term insert_variables(natural n, const term& t);
[[nodiscard]] poly insert_variables(natural n, const poly& p);
[[nodiscard]] poly_sys insert_variables(natural n, const poly_sys& p);
[[nodiscard]] term append_variables(natural n, const term& t);
[[nodiscard]] poly append_variables(natural n, const poly& p);
[[nodiscard]] poly_sys append_variables(natural n, const poly_sys& p);

// The first n exponents; the polynomial form drops the terms with a
// positive exponent beyond n first (p restricted to u_(n+1) = ... = 0).
[[nodiscard]] term truncate(const term& t, natural n);
[[nodiscard]] poly truncate(const poly& p, natural n);
// The first n coordinates; t, m, err, rco and res kept; lists in order.
[[nodiscard]] solution truncate(const solution& s, natural n);
[[nodiscard]] solution_list truncate(const solution_list& sols, natural n);

// Exponents 1..n when one of them is positive, else exponents n+1..2n
// (placed at q(1..n) in the forms with q); the polynomial forms drop the
// terms with a positive exponent beyond 2n first. Exponent vectors need 2n
// entries.
[[nodiscard]] term collapse(const term& t, natural n);
[[nodiscard]] poly collapse(const poly& p, natural n);
[[nodiscard]] poly_sys collapse(const poly_sys& p, natural n);
[[nodiscard]] term collapse(const term& t, natural n, const standard_integer_vectors::vector& q);
[[nodiscard]] poly collapse(const poly& p, natural n, const standard_integer_vectors::vector& q);
[[nodiscard]] poly_sys collapse(const poly_sys& p, natural n,
                                const standard_integer_vectors::vector& q);

// Equation i of 1..n: x_i - x_(n+i), in 2n unknowns.
[[nodiscard]] poly_sys diagonal(natural n);

// The equations of P in (x, y) (nB unknowns appended) followed by those of
// Q (nA unknowns inserted in front).
[[nodiscard]] poly_sys product(natural nA, natural nB, const poly_sys& p, const poly_sys& q);
// Entry i: (h(i)(0) + g(i)(0), h(i)(1..n), g(i)(1..n)), the sum of the two
// hyperplanes in (x, y); h and g hold k vectors 0..n.
[[nodiscard]] standard_complex_vecvecs::vecvec product(natural n, natural k,
                                                       const standard_complex_vecvecs::vecvec& h,
                                                       const standard_complex_vecvecs::vecvec& g);
// The coordinates of s, then those of r; t, m, err, rco and res of s.
[[nodiscard]] solution product(const solution& s, const solution& r);
// Every s of l with every r of m, outer loop over l.
[[nodiscard]] solution_list product(const solution_list& l, const solution_list& m);

// ---------------------------------------------------------------------------
// The top level of the cascade.

// d for n = ne - a: 2n + b when a + b < n, else 3n - a (ne2 is not used).
[[nodiscard]] natural cascade_dimension(natural ne, natural ne2, natural a, natural b);
// The same with ne the unknowns of the first equation of p1.
[[nodiscard]] natural cascade_dimension(const poly_sys& p1, const poly_sys& p2, natural a,
                                        natural b);

// Fill start and target (zero and indexed 1..d on entry) for case 1 and
// for case 2. The random numbers come in this order: the random
// combinations that complete A's equations, then B's; those of the
// diagonal (case 1); b random hyperplanes in all d unknowns; the slack
// terms of the target's diagonal rows; those of the start's slices of A,
// then of B. Both witness sets must lie in one ambient space of dimension
// n >= 1 and start and target must be indexed 1..d, else constraint_error
// before anything is filled.
void cascade1(const poly_sys& p1, const poly_sys& p2, natural a, natural b, poly_sys& start,
              poly_sys& target);
void cascade2(const poly_sys& p1, const poly_sys& p2, natural a, natural b, poly_sys& start,
              poly_sys& target);
// cascade1 when a + b < n, else cascade2.
void extrinsic_cascade_homotopy(const poly_sys& p1, const poly_sys& p2, natural a, natural b,
                                poly_sys& start, poly_sys& target);
// The same, and the start solutions: the products of the witness points
// s1 of A with s2 of B (given without their slack coordinates), with m
// zero coordinates appended.
[[nodiscard]] solution_list extrinsic_cascade_homotopy(const poly_sys& p1, const poly_sys& p2,
                                                       natural a, natural b,
                                                       const solution_list& s1,
                                                       const solution_list& s2, poly_sys& start,
                                                       poly_sys& target);

// One start solution: product(s, r) with m zero coordinates, m = b when
// a + b < s.n, else s.n - a.
[[nodiscard]] solution extrinsic_product(natural a, natural b, const solution& s,
                                         const solution& r);
// All start solutions of the lists, m computed from n in the same way.
[[nodiscard]] solution_list extrinsic_product(natural a, natural b, natural n,
                                              const solution_list& l, const solution_list& m);

}  // namespace quellix::extrinsic_diagonal_homotopies
