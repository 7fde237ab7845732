#pragma once
// The continuation stage of solving by static lifting, part of the module
// drivers_for_static_lifting. A system q solved by polyhedral homotopy
// continuation over the mixed cells of its lifted supports, in the
// coefficient form of the Laurent system (evaluator, coefficient and
// exponent vectors in term order, coefficient Jacobian with columns 1..n+1
// of which 1..n are filled, and its factors), made for the call and
// released before it returns.
//
// The solutions of the cells are appended after those passed in sols,
// which is returned. Written on the file: an empty line, "POLYHEDRAL
// HOMOTOPY CONTINUATION :", the continuation's report of every cell when
// report is set, an empty line and the times. Nothing is caught: on an
// exception the solutions of the cells are lost and sols stays as it came.
#include "numbers/text_files.hpp"
#include "polyhedral/subdivisions/floating_mixed_subdivisions.hpp"
#include "polyhedral/subdivisions/integer_mixed_subdivisions.hpp"
#include "polynomials/standard_complex_laur_systems.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "solutions/standard_complex_solutions.hpp"
#include "vectors/arrays_of_floating_vector_lists.hpp"
#include "vectors/arrays_of_integer_vector_lists.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::drivers_for_static_lifting {

// Over an integer subdivision (type of mixture mix, lifted supports one
// per group): q is first replaced by its terms at the points of the lifted
// supports of its groups (the polynomial form through the Laurent one, so
// that a polynomial loses the common monomial factor of its kept terms),
// and continued so. Timed as "Polyhedral Continuation".
standard_complex_solutions::solution_list integer_polyhedral_homotopy_continuation(
    text_files::file_type& file, bool report, integer n,
    const standard_integer_vectors::vector& mix, standard_complex_poly_systems::poly_sys& q,
    standard_complex_solutions::solution_list& sols,
    const arrays_of_integer_vector_lists::array_of_lists& lifted,
    const integer_mixed_subdivisions::mixed_subdivision& mixsub);
standard_complex_solutions::solution_list integer_polyhedral_homotopy_continuation(
    text_files::file_type& file, bool report, integer n,
    const standard_integer_vectors::vector& mix, standard_complex_laur_systems::laur_sys& q,
    standard_complex_solutions::solution_list& sols,
    const arrays_of_integer_vector_lists::array_of_lists& lifted,
    const integer_mixed_subdivisions::mixed_subdivision& mixsub);

// Over a floating subdivision: q continued with all its terms and left as
// it is, the powers of t given by the floating lifted supports (n is not
// read). Timed as "Polyhedral Homotopy Continuation".
standard_complex_solutions::solution_list floating_polyhedral_homotopy_continuation(
    text_files::file_type& file, bool report, integer n,
    const standard_integer_vectors::vector& mix, const standard_complex_poly_systems::poly_sys& q,
    standard_complex_solutions::solution_list& sols,
    const arrays_of_floating_vector_lists::array_of_lists& lifted,
    const floating_mixed_subdivisions::mixed_subdivision& mixsub);
standard_complex_solutions::solution_list floating_polyhedral_homotopy_continuation(
    text_files::file_type& file, bool report, integer n,
    const standard_integer_vectors::vector& mix, const standard_complex_laur_systems::laur_sys& q,
    standard_complex_solutions::solution_list& sols,
    const arrays_of_floating_vector_lists::array_of_lists& lifted,
    const floating_mixed_subdivisions::mixed_subdivision& mixsub);

}  // namespace quellix::drivers_for_static_lifting
