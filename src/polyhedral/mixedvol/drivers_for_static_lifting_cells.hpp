#pragma once
// The mixture and the mixed cells of solving by static lifting, part of the
// module drivers_for_static_lifting (whose volumes of cells and
// continuation stages have headers of their own). The explanation of the
// method, the type of mixture of the supports with the matching order of
// the polynomials, per-support data expanded back to per-polynomial data,
// and the mixed cells of the lifted supports found by pruning in integer or
// floating-point arithmetic, with the report of their faces, cells and
// pruning statistics.
//
// Reports go to the caller's output file: an empty line and a heading in
// capitals, the stage's data, then the times under the stage's tag. Counts
// are decimal without leading blanks. Nothing is caught: an exception
// releases the stage's temporaries and passes to the caller.
#include "numbers/text_files.hpp"
#include "polyhedral/subdivisions/floating_mixed_subdivisions.hpp"
#include "polyhedral/subdivisions/integer_mixed_subdivisions.hpp"
#include "polynomials/standard_complex_laur_systems.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "vectors/arrays_of_floating_vector_lists.hpp"
#include "vectors/arrays_of_integer_vector_lists.hpp"
#include "vectors/standard_floating_vecvecs.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::drivers_for_static_lifting {

using file_type = text_files::file_type;
using vector = standard_integer_vectors::vector;
using link_to_vector = standard_integer_vectors::link_to_vector;
using array_of_lists = arrays_of_integer_vector_lists::array_of_lists;
using floating_array_of_lists = arrays_of_floating_vector_lists::array_of_lists;
using poly_sys = standard_complex_poly_systems::poly_sys;
using laur_sys = standard_complex_laur_systems::laur_sys;
using integer_subdivision = integer_mixed_subdivisions::mixed_subdivision;
using floating_subdivision = floating_mixed_subdivisions::mixed_subdivision;

// Eleven lines of 65 characters on the current output.
void static_lifting_info();

// With compute, the supports are grouped (equal point sets adjacent, in
// order of first occurrence) and mix becomes their type of mixture; else
// mix (which must not be null) stays and the order with it. The system is
// reordered as the supports, and "TYPE OF MIXTURE : " is written with the
// permutation when the number of groups differs from n. Returns mix.
link_to_vector compute_mixture(file_type& file, integer n, bool compute, array_of_lists& supports,
                               link_to_vector& mix, poly_sys& p);
link_to_vector compute_mixture(file_type& file, integer n, bool compute, array_of_lists& supports,
                               link_to_vector& mix, laur_sys& p);

// Entries 1..mix(1)+...+mix(r): x(1) mix(1) times, then x(2) mix(2) times,
// and so on. The entries share the points of x, each through a list of its
// own nodes, so that releasing an entry releases nothing another holds.
array_of_lists expand(const vector& mix, const array_of_lists& x);

// "CARDINALITIES OF THE LIFTED FACES :" and one line per support i with
// its face count counts(i).
void write_cardinalities(file_type& file, const vector& mix, const vector& counts);

// The mixed cells of the integer lifted supports (one per entry of mix):
// their lower faces of dimension mix(i), the pruning, and on report every
// new cell with its volume; the supports and the subdivision s are not
// read. Volumes are exact; a running volume beyond 32 bits raises
// constraint_error.
integer_subdivision integer_create_mixed_cells(file_type& file, integer n, const vector& mix,
                                               bool report, const array_of_lists& supports,
                                               const array_of_lists& lifted,
                                               const integer_subdivision& s);

// The mixed cells of the floating lifted supports, with the tolerance
// 1.0E-12: faces the lower facets of a single support, the lower faces of
// dimension mix(i) of each lifted support, or, with linear lifting vectors
// (entry i lifting support i; null for none), the faces of dimension mix(i)
// of supports(i) lifted by them. s is not read.
floating_subdivision floating_create_mixed_cells(
    file_type& file, integer n, const vector& mix, const floating_array_of_lists& supports,
    const standard_floating_vecvecs::link_to_vecvec& lifting_vectors,
    const floating_array_of_lists& lifted, const floating_subdivision& s);

}  // namespace quellix::drivers_for_static_lifting
