#pragma once
// Root counts of a square system p from its degrees. The total degree, the
// multi-homogeneous Bezout number of a partition of the unknowns, and
// searches for a partition with a small Bezout number (the greedy pb, and the
// exhaustive forms of bezout_number over every partition).
//
// p has n = p'length equations in the unknowns 1..n; a partition handed in
// has n entries, of which the first m are the sets in use. Counts are 32-bit
// integers: a count whose value does not fit raises constraint_error (no
// count wraps). The zero polynomial has degree -1.
#include "polynomials/standard_complex_poly_systems.hpp"
#include "start_systems/partitions_of_sets_of_unknowns.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::m_homogeneous_bezout_numbers {

using partitions_of_sets_of_unknowns::partition;
using standard_complex_poly_systems::poly_sys;

// The product of the degrees of the polynomials; 1 for an empty system.
natural total_degree(const poly_sys& p);
// Entry j the number of unknowns in z(j), over z's range.
standard_integer_vectors::vector cardinalities(const partition& z);

// The Bezout number of the first m sets of z: the sum, over every sequence
// of pairwise disjoint sets R_1..R_m of equations with |R_j| = |z(j)|, of
// the product of the degrees of the equations of R_j in z(j). Also defined
// for sets that cover part of the unknowns.
natural evaluate(const partition& z, natural m, const poly_sys& p);

// The generalised permanent of the degree table with the cardinalities as
// column capacities; with max, the permanent that stops adding once a
// running sum reaches max (a result below max is exact).
natural bezout_number(const poly_sys& p, const partition& z);
natural bezout_number(const poly_sys& p, const partition& z, natural max);

// The greedy search: every unknown in turn joins the existing set or the new
// set that evaluates smallest; b the number reached, z(1..m) the partition.
void pb(const poly_sys& p, natural& b, natural& m, partition& z);

// The exhaustive searches over every partition of the unknowns, in the order
// of enumerate_partitions, each partition evaluated by the bounded permanent
// against the best value so far (the total degree at the start; ties keep
// the earlier partition). With max they stop once max partitions were
// evaluated, with min once the best value is at most min. The forms with z
// also give the number of sets m and the partition (m = 1 and z(1) every
// unknown when no partition is below the total degree).
natural bezout_number(const poly_sys& p);
natural bezout_number(natural max, const poly_sys& p);
natural bezout_number(const poly_sys& p, natural min);
natural bezout_number(natural max, const poly_sys& p, natural min);
void bezout_number(const poly_sys& p, natural& b, natural& m, partition& z);
void bezout_number(natural max, const poly_sys& p, natural& b, natural& m, partition& z);
void bezout_number(const poly_sys& p, natural min, natural& b, natural& m, partition& z);
void bezout_number(natural max, const poly_sys& p, natural min, natural& b, natural& m,
                   partition& z);

}  // namespace quellix::m_homogeneous_bezout_numbers
