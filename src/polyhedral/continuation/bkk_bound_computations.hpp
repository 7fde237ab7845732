#pragma once
// The BKK bound of a square polynomial system, the mixed volume of the
// Newton polytopes of its polynomials, and its solutions with all
// components nonzero, by static lifting. The supports are grouped into
// distinct ones (the type of mixture), lifted once by random integers
// (0 to min(3 * number of points, 23) per point of each distinct support,
// from the library's generator), the lifting induces a regular mixed
// subdivision (cells that are not fine refined by a further lifting), and
// polyhedral continuation over its cells (integer_polyhedral_continuation)
// solves the system lifted by that lifting.
//
// p is indexed 1..n with n unknowns; it is only read. Every call draws a
// new lifting, so two calls may subdivide differently; the count does not
// depend on the lifting. Everything made on the way is released, also when
// an exception passes; no state.
#include "numbers/text_files.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "solutions/standard_complex_solutions.hpp"

namespace quellix::bkk_bound_computations {

using standard_complex_poly_systems::poly_sys;
using standard_complex_solutions::solution_list;
using text_files::file_type;

// The mixed volume of the supports of p; the report form writes the
// lifted supports and the mixed subdivision in the user format (as
// mixed_volume_computation does).
natural bkk_by_static_lifting(const poly_sys& p);
natural bkk_by_static_lifting(file_type& file, const poly_sys& p);

// A new list of the solutions of p found by polyhedral continuation over
// the subdivision of its lifted supports, the polynomials taken in the
// order of the grouped supports. The report form writes the lifted
// supports and the subdivision in the user format, then "THE MIXED
// SUBDIVISION :" and the subdivision in the machine format, then an empty
// line, "POLYHEDRAL HOMOTOPY CONTINUATION" and the report of the cell
// solver.
solution_list solve_by_static_lifting(const poly_sys& p);
solution_list solve_by_static_lifting(file_type& file, const poly_sys& p);

// The mixed volume of the supports of p by implicit lifting: the recursive
// formula over the facets of the Minkowski sum of the Newton polytopes
// (volumes). The report form writes a line end, "The tree of useful
// directions : ", the tree of those facet normals (trees_of_vectors_io)
// and a line end, but not the bound.
natural bkk_by_implicit_lifting(const poly_sys& p);
natural bkk_by_implicit_lifting(file_type& file, const poly_sys& p);

// A new list of the solutions of p by mixed homotopy continuation along
// the tree of useful directions (mixed_homotopy_continuation). The report
// form writes a line end, "The BKK bound equals " with the bound, " with
// tree of useful directions : ", the tree and a line end, then the report
// of the continuation; the form without a file writes the continuation's
// report on the current output.
solution_list solve_by_implicit_lifting(const poly_sys& p);
solution_list solve_by_implicit_lifting(file_type& file, const poly_sys& p);

}  // namespace quellix::bkk_bound_computations
