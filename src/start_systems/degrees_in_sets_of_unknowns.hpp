#pragma once
// Degrees of terms and polynomials in a set of unknowns, and the table of
// the degrees of a system in the sets of a partition.
#include "polynomials/standard_complex_poly_systems.hpp"
#include "polynomials/standard_complex_polynomials.hpp"
#include "start_systems/partitions_of_sets_of_unknowns.hpp"
#include "start_systems/sets_of_unknowns.hpp"
#include "vectors/standard_integer_matrices.hpp"

namespace quellix::degrees_in_sets_of_unknowns {

using partitions_of_sets_of_unknowns::partition;
using sets_of_unknowns::set;
using standard_complex_poly_systems::poly_sys;
using standard_complex_polynomials::poly;
using standard_complex_polynomials::term;

// The sum of the exponents in t of the unknowns in s; 0 for a null or empty
// set. An exponent position beyond the dimension of a nonempty s raises
// constraint_error.
natural degree(const term& t, const set& s);
// The largest degree in s of the terms of p; -1 for the zero polynomial.
integer degree(const poly& p, const set& s);
// Entry (i, j) the degree of p(i) in z(j), rows over p's range and columns
// over z's (also the null entries, which give 0 for a nonzero polynomial).
standard_integer_matrices::matrix degree_table(const poly_sys& p, const partition& z);

}  // namespace quellix::degrees_in_sets_of_unknowns
