#pragma once
// The type of mixture of a tuple of supports and mixed volumes from
// regular mixed subdivisions. Equal supports (as point sets) are grouped,
// a random integer lifting and the pruning of integer_pruning_methods give
// the mixed cells, and the volumes of the cells are summed. A fine cell has
// the absolute determinant of its edges (without the lifting) as volume; a
// cell that is not fine is measured by subdividing its own points again
// under a new random lifting, and the procedure forms keep that refinement
// in the cell, so that a later request sums it instead of lifting again.
//
// Volumes are 32-bit integers computed exactly: a determinant is
// eliminated over wider integers whatever its intermediates, and a cell
// volume or a sum of volumes outside 32 bits raises constraint_error
// instead of wrapping.
#include "numbers/text_files.hpp"
#include "polyhedral/subdivisions/floating_mixed_subdivisions.hpp"
#include "polyhedral/subdivisions/integer_mixed_subdivisions.hpp"
#include "polynomials/standard_complex_laur_systems.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "vectors/arrays_of_integer_vector_lists.hpp"
#include "vectors/standard_floating_vectors.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::mixed_volume_computation {

using vector = standard_integer_vectors::vector;
using link_to_vector = standard_integer_vectors::link_to_vector;
using array_of_lists = arrays_of_integer_vector_lists::array_of_lists;
using mixed_cell = integer_mixed_subdivisions::mixed_cell;
using mixed_subdivision = integer_mixed_subdivisions::mixed_subdivision;
using floating_cell = floating_mixed_subdivisions::mixed_cell;
using floating_subdivision = floating_mixed_subdivisions::mixed_subdivision;
using counts = standard_floating_vectors::vector;

// The grouping of a tuple of supports: mix(k) supports equal to the k-th
// distinct one (in order of first occurrence); perm(p) is the position,
// before the grouping, of the support now at position p.
struct mixture {
  link_to_vector mix;
  link_to_vector perm;
};

// The supports reordered so that equal ones are adjacent, each group
// behind the first occurrence of its support, in the order met.
mixture compute_mixture(array_of_lists& supports);
// One grouping step: the supports after position i (up to last) equal to
// support i move behind it; counts(g) counts them, perm follows the moves.
void sort(array_of_lists& supports, integer i, integer g, integer last, vector& counts,
          vector& perm);
// The group of position i: the first k with mix(1) + ... + mix(k) >= i, the
// last index of mix when there is none.
integer compute_index(integer i, const vector& mix);
// The identity over 1..n.
link_to_vector compute_permutation(integer n);

// A new system over the range of p whose polynomial i is a copy of
// p(perm(i)).
standard_complex_poly_systems::poly_sys permute(const standard_complex_poly_systems::poly_sys& p,
                                                const vector& perm);
standard_complex_laur_systems::laur_sys permute(const standard_complex_laur_systems::laur_sys& p,
                                                const vector& perm);

// Entry k (1..r) is the support at the first position of group k; the
// lists are shared, not copied.
array_of_lists typed_lists(const vector& mix, const array_of_lists& supports);

// Component k of the cell holds mix(k)+1 points, for every k.
bool is_fine(const vector& mix, const mixed_cell& c);
// The points of the cell without their lifting, component k repeated mix(k)
// times: a new tuple of n supports.
array_of_lists reduced_supports(integer n, const vector& mix, const mixed_cell& c);
// |det| of the n edges p - b of the fine cell (b the first point of each
// component), the lifting left out.
integer fine_mixed_volume(integer n, const vector& mix, const mixed_cell& c);

// The regular mixed subdivision of the distinct supports (the first of
// every group of mix) lifted at random: support k gets an independent
// random lifting in [lower(k), upper(k)] per point, or a random linear
// lifting when linear is true. lifted receives the lifted supports (1..r);
// success and failure count the pruning's branches per level.
mixed_subdivision mixed_coherent_subdivision(integer n, const vector& mix,
                                             const array_of_lists& supports, bool linear,
                                             const vector& lower, const vector& upper,
                                             array_of_lists& lifted, counts& success,
                                             counts& failure);

// A cell: its nonempty refinement summed, or its fine volume, or the mixed
// volume of its reduced supports; the cell is not changed.
integer mixed_volume(integer n, const vector& mix, const mixed_cell& c);
// The same, but a cell that is refined here keeps its refinement.
void mixed_volume(integer n, const vector& mix, mixed_cell& c, integer& mv);
// A floating cell: through its integer twin (rounded), a refinement made
// there kept in the floating cell; a present refinement is summed.
void mixed_volume(integer n, const vector& mix, floating_cell& c, integer& mv);
// The sums of the cell forms over a subdivision, in list order; the
// procedure forms write every cell back.
integer mixed_volume(integer n, const vector& mix, const mixed_subdivision& s);
void mixed_volume(integer n, const vector& mix, mixed_subdivision& s, integer& mv);
void mixed_volume(integer n, const vector& mix, floating_subdivision& s, integer& mv);
// The mixed volume of a tuple of n supports (grouped here), of supports
// already grouped by mix, and the full form: the random lifting (0 to the
// adaptive bound), the subdivision with its refined cells, and the volume.
integer mixed_volume(integer n, const array_of_lists& supports);
integer mixed_volume(integer n, const vector& mix, const array_of_lists& supports);
void mixed_volume(integer n, const vector& mix, const array_of_lists& supports,
                  array_of_lists& lifted, mixed_subdivision& s, integer& mv);

// The report of a lifting and its subdivision: an empty line, "THE LIFTED
// SUPPORTS :", an empty line, every lifted support followed by an empty
// line, an empty line, "THE MIXED SUBDIVISION :", an empty line and the
// subdivision in the integer user format, whose writing computes (and
// keeps) the refinements; gives the mixed volume.
integer put(text_files::file_type& file, const array_of_lists& lifted, integer n, const vector& mix,
            mixed_subdivision& s);
// The supports, typed supports and full forms of mixed_volume writing
// their lifting and subdivision on file through put.
integer mixed_volume(text_files::file_type& file, integer n, const array_of_lists& supports);
integer mixed_volume(text_files::file_type& file, integer n, const vector& mix,
                     const array_of_lists& supports);
void mixed_volume(text_files::file_type& file, integer n, const vector& mix,
                  const array_of_lists& supports, array_of_lists& lifted, mixed_subdivision& s,
                  integer& mv);

}  // namespace quellix::mixed_volume_computation
