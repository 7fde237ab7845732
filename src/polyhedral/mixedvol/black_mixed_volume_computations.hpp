#pragma once
// The mixed volume of a square polynomial system without any dialogue, with
// what polyhedral continuation needs next, and the random coefficient start
// system solved over its cells. What continuation needs is the type of mixture,
// the order of the equations, the lifted supports and the mixed cells.
//
// Every form of black_box_mixed_volume_computation takes the system in
// out: polynomials with equal supports (in the integer form, equal vertex
// sets) are moved next to each other, group k of the type of mixture at
// positions 1 + mix(1) + ... + mix(k-1) up to mix(1) + ... + mix(k). The
// polynomials are moved, never copied or changed, and only once every
// result is ready: a form that raises leaves p, and every result variable,
// as they were. A term without an exponent vector counts as the point of
// n zeros.
//
// The results replace the incoming values of the result variables, which
// the callers give empty.
#include "polyhedral/subdivisions/floating_mixed_subdivisions.hpp"
#include "polyhedral/subdivisions/integer_mixed_subdivisions.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "solutions/standard_complex_solutions.hpp"
#include "vectors/arrays_of_floating_vector_lists.hpp"
#include "vectors/arrays_of_integer_vector_lists.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::black_mixed_volume_computations {

using standard_complex_poly_systems::poly_sys;
using standard_complex_solutions::solution_list;
using link_to_vector = standard_integer_vectors::link_to_vector;
using integer_lifted = arrays_of_integer_vector_lists::link_to_array_of_lists;
using floating_lifted = arrays_of_floating_vector_lists::link_to_array_of_lists;
using integer_subdivision = integer_mixed_subdivisions::mixed_subdivision;
using floating_subdivision = floating_mixed_subdivisions::mixed_subdivision;

// The shape these routines take for granted: p indexed from 1 (or empty),
// and every exponent vector present indexed 1..n, n the last index of p;
// constraint_error otherwise.
void check_square_system(const poly_sys& p);

// The integer form. The cells are found on the vertex sets of the
// supports: by dynamic lifting when all vertex sets are equal (r = 1), by
// the Cayley trick when r is at most n/2, by a random static lifting
// otherwise. lifsup (1..r) holds the vertex sets as lifted. A constraint
// error while dynamic lifting places a point flattens what was found so
// far into one cell, whose refinement keeps it, and the point is placed
// again; a second error on that point is passed on. Vertex sets that span
// fewer than n dimensions (r = 1) give no cell and mv = 0.
void black_box_mixed_volume_computation(poly_sys& p, link_to_vector& mix, integer_lifted& lifsup,
                                        integer_subdivision& mixsub, natural& mv);

// The MixedVol form: the cells of the MixedVol algorithm without stable
// lifting. perm (0..n-1): position i of the reordered p holds the
// polynomial that was at position perm(i-1) + 1; when every support is
// distinct (r = n) p keeps its order. lifsup (1..r) holds per group the
// points of its support that occur in some cell, in the order of the
// support, with the lifting of the first cell that holds them.
void black_box_mixed_volume_computation(poly_sys& p, link_to_vector& mix, link_to_vector& perm,
                                        floating_lifted& lifsup, floating_subdivision& mixsub,
                                        natural& mv);

// The stable form: as the MixedVol form, with the stable lifting bound
// stlb = min(n (n+1) d^n, 1.0E+8), d the largest degree, given to the
// origin of every support that lacks it. mv sums the volumes of the
// original cells (no point list holds the artificial origin), smv those of
// the original and the stable cells, tmv those of the others; orgmcc and
// stbmcc list the original and the stable cells, in the order of mixsub,
// sharing their contents with it, and orgcnt and stbcnt count them.
void black_box_mixed_volume_computation(poly_sys& p, link_to_vector& mix, link_to_vector& perm,
                                        double& stlb, floating_lifted& lifsup,
                                        floating_subdivision& mixsub, floating_subdivision& orgmcc,
                                        floating_subdivision& stbmcc, natural& mv, natural& smv,
                                        natural& tmv, natural& orgcnt, natural& stbcnt);

// The random coefficient start system q (1..n, n the last index of p) on
// the lifted supports: the mix(k) polynomials of group k get one term per
// point of lifsup(k), in list order, with the point's coordinates rounded
// as exponents and a fresh random coefficient of modulus one. qsols is
// extended by the solutions of q reached from the original cells, qsols0
// merges the solutions with zero coordinates of the stable cells (left
// untouched when there are none); every solution that either list gains
// has t = 0. Only p's index range is read, perm not at all. The
// continuation parameters are used as they stand. The solutions of all
// original cells are checked together: a cell with a solution that
// coincides with one of another cell (or of itself) within the clustering
// distance of the list continuation is solved again with the tuning of a
// re-run, while such solutions are left and re-runs too; the parameters are
// then put back. Solutions that still coincide are kept.
void black_box_polyhedral_continuation(
    const poly_sys& p, const standard_integer_vectors::vector& mix, const link_to_vector& perm,
    double stlb, const arrays_of_floating_vector_lists::array_of_lists& lifsup,
    const floating_subdivision& orgmcc, const floating_subdivision& stbmcc, poly_sys& q,
    solution_list& qsols, solution_list& qsols0);

// The integer form: q is a copy of p with fresh random coefficients of
// modulus one, restricted to the lifted supports and divided per
// polynomial by the monomial of its least exponents; qsols is extended by
// its solutions over the cells of mixsub, with t = 0. The continuation
// parameters are tuned to condition level 0, and stay so.
void black_box_polyhedral_continuation(const poly_sys& p,
                                       const standard_integer_vectors::vector& mix,
                                       const arrays_of_integer_vector_lists::array_of_lists& lifsup,
                                       const integer_subdivision& mixsub, poly_sys& q,
                                       solution_list& qsols);

}  // namespace quellix::black_mixed_volume_computations
