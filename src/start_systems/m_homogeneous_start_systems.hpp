#pragma once
// Multi-homogeneous start systems. For a partition z of the unknowns into
// m = z'last sets, equation i of p becomes a product of random linear
// factors, d(i, j) of them in the unknowns of set j, d the degree table of p
// and z. The system is built in the linear-product system; its nonsingular
// choices number the m-homogeneous Bezout number of z.
//
// The random numbers are drawn set by set, equation by equation within a
// set, and per hyperplane the constant first, then the set's unknowns in
// increasing order (1 + the number of unknowns of the set draws).
#include "polynomials/standard_complex_poly_systems.hpp"
#include "solutions/standard_complex_solutions.hpp"
#include "start_systems/partitions_of_sets_of_unknowns.hpp"
#include "start_systems/standard_complex_prod_systems.hpp"
#include "start_systems/standard_linear_product_forms.hpp"
#include "vectors/standard_integer_matrices.hpp"

namespace quellix::m_homogeneous_start_systems {

using partitions_of_sets_of_unknowns::partition;
using sets_of_unknowns::set;
using standard_complex_poly_systems::poly_sys;
using standard_complex_prod_systems::prod_sys;
using standard_complex_solutions::solution_list;

// Adds c random hyperplanes in the unknowns of s to equation i of the
// linear-product system (of n equations).
void create_random_hyperplanes(natural i, natural n, integer c, const set& s);
// For j = 1..m and i = 1..n: d(i, j) random hyperplanes in the unknowns of
// z(j) for equation i.
void create_random_system(natural n, natural m, const partition& z,
                          const standard_integer_matrices::matrix& d);

// Initialises the linear-product system (the one held before is released)
// and fills it; it is left filled.
void m_homogeneous_start_system(const poly_sys& p, const partition& z);
// The same, then q its polynomial form (over p's range), qsols its
// solutions appended, and the linear-product system cleared.
void m_homogeneous_start_system(const poly_sys& p, const partition& z, poly_sys& q,
                                solution_list& qsols);
// The same with rq the linear-product system as a product system.
void m_homogeneous_start_system(const poly_sys& p, const partition& z, poly_sys& q, prod_sys& rq,
                                solution_list& qsols);
// The second and third forms with form the product form of q, for a
// homotopy from q (the same q, rq and qsols: the form draws no random
// number).
void m_homogeneous_start_system(const poly_sys& p, const partition& z, poly_sys& q,
                                solution_list& qsols,
                                standard_linear_product_forms::product_form& form);
void m_homogeneous_start_system(const poly_sys& p, const partition& z, poly_sys& q, prod_sys& rq,
                                solution_list& qsols,
                                standard_linear_product_forms::product_form& form);

}  // namespace quellix::m_homogeneous_start_systems
