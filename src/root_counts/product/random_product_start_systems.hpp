#pragma once
// The set structure of a system, built from the terms of its polynomials:
// equation i of degree d gets d sets, and every term that no term before it
// dominates puts each unit of its exponents into a distinct set, a set that
// already holds the unknown first.
#include "polynomials/standard_complex_poly_systems.hpp"
#include "polynomials/standard_complex_polynomials.hpp"
#include "vectors/ranged_arrays.hpp"
#include "vectors/standard_natural_vectors.hpp"

namespace quellix::random_product_start_systems {

using standard_complex_poly_systems::poly_sys;
using standard_complex_polynomials::degrees;
using standard_complex_polynomials::poly;

// One flag per set of an equation.
using boolean_array = ranged_arrays::ranged_array<bool>;

// Initialises the set structure with the degrees of the polynomials of p
// (the structure held before is released) and fills the sets of every
// equation i, the position of p(i) in p counted from 1.
void build_set_structure(const poly_sys& p);
// Fills the d sets of equation i of the initialised structure from the
// terms of p, in term order; a term for which no free set is left raises
// constraint_error.
void build_set_structure(natural i, natural d, const poly& p);

// Whether some term of q has every exponent at least v's (a null vector
// counts as zeros).
bool dominated(const degrees& v, const poly& q);
// For every unknown k of v and every set j = 1..d while v(k) > 0: a set j
// not used yet that holds k already is marked used and v(k) lowered by 1.
void divide(standard_natural_vectors::vector& v, natural i, natural d, boolean_array& used);

}  // namespace quellix::random_product_start_systems
