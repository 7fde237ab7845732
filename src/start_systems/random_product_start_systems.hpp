#pragma once
// Random linear-product start systems from set structures. The set
// structure of a system is built from the terms of its polynomials:
// equation i of degree d gets d sets, and every term that no term before it
// dominates puts each unit of its exponents into a distinct set, a set that
// already holds the unknown first. The linear-product system then gets one
// random hyperplane per set, in the unknowns of the set.
#include "polynomials/standard_complex_poly_systems.hpp"
#include "polynomials/standard_complex_polynomials.hpp"
#include "solutions/standard_complex_solutions.hpp"
#include "start_systems/standard_linear_product_forms.hpp"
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

// Adds to equation i of the linear-product system (initialised for n
// equations) one hyperplane per set j of equation i of the set structure:
// h(k) = 0 for the unknowns outside the set, 1 for its first unknown,
// random1 for the others in increasing order, then h(0) = random1.
void build_random_product_system(natural n);
// The set structure of p (left in module state), the linear-product system
// filled from it, q its polynomial form (over p's range), qsols its
// solutions appended; the linear-product system is cleared afterwards.
void construct(const poly_sys& p, poly_sys& q, standard_complex_solutions::solution_list& qsols);
// The same, with form the product form of q, for a homotopy from q (the
// same q and qsols: the form draws no random number).
void construct(const poly_sys& p, poly_sys& q, standard_complex_solutions::solution_list& qsols,
               standard_linear_product_forms::product_form& form);

}  // namespace quellix::random_product_start_systems
