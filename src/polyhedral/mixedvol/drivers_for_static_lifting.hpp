#pragma once
// The volumes of the mixed cells of a regular mixed subdivision, summed into
// the mixed volume and, with a stable lifting bound b, into three totals. With
// b every support is extended by the artificial origin (0, ..., 0, b), and the
// totals are the mixed volume of the original cells (no artificial origin), the
// stable mixed volume of the original and the stable cells, and a third total.
// A cell's volume is that of mixed_volume_computation: its refinement summed,
// the exact |det| of its edges when it is fine, or the mixed volume of its
// points under a further lifting. The bound 0.0 (an exact comparison) asks for
// the mixed volume alone; any other value, negative too, for the three totals.
//
// Volumes are 32-bit naturals: a sum outside them raises constraint_error
// and no total is returned; nothing is caught. The silent operations
// measure every cell on a copy, so the subdivision comes back as given,
// without refinements; the reporting ones write every cell with its volume
// and store it back, so a cell that is not fine keeps the refinement its
// measurement built.
#include "numbers/standard_integer_numbers.hpp"
#include "numbers/text_files.hpp"
#include "polyhedral/subdivisions/floating_mixed_subdivisions.hpp"
#include "polyhedral/subdivisions/integer_mixed_subdivisions.hpp"
#include "vectors/arrays_of_integer_vector_lists.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::drivers_for_static_lifting {

using ivector = standard_integer_vectors::vector;

// mv: the sum of the volumes of the cells of the floating subdivision
// (type of mixture mix, 1..r, points in n unknowns).
void floating_volume_computation(integer n, const ivector& mix,
                                 floating_mixed_subdivisions::mixed_subdivision& mixsub,
                                 natural& mv);
// With the bound stlb: mv of the original cells, smv of the original and
// the stable ones, tmv of the others; for stlb = 0.0, mv of all cells and
// smv = tmv = 0.
void floating_volume_computation(integer n, double stlb, const ivector& mix,
                                 floating_mixed_subdivisions::mixed_subdivision& mixsub,
                                 natural& mv, natural& smv, natural& tmv);
// The report on file: an empty line, "THE MIXED SUBDIVISION : ", an empty
// line, the subdivision in the user format (each cell marked " original.",
// " stable." or " superfluous." for a nonzero bound), "common mixed volume
// : " mv, for a nonzero smv the lines "stable mixed volume : " smv and
// " total mixed volume : " tmv, an empty line and the timing of the volume
// computation. mv and smv as in the silent form; tmv here sums every cell.
void floating_volume_computation(text_files::file_type& file, integer n, double stlb,
                                 const ivector& mix,
                                 floating_mixed_subdivisions::mixed_subdivision& mixsub,
                                 natural& mv, natural& smv, natural& tmv);

// The report of an integer subdivision on file ("VOLUMES OF MIXED CELLS
// :", the cells with their volumes, "The total mixed volume equals " mv and
// the timing) and its mixed volume. With compmisu the cells are rebuilt
// from the lifted supports (each cell all lifted points of its face) and
// reported again under "VOLUMES OF MIXED CELLS, AFTER REFINEMENT :";
// mixsub then becomes the rebuilt subdivision and mv its volume, the first
// subdivision left to its holders.
void integer_volume_computation(text_files::file_type& file, integer n, const ivector& mix,
                                bool compmisu,
                                const arrays_of_integer_vector_lists::array_of_lists& lifted,
                                integer_mixed_subdivisions::mixed_subdivision& mixsub, natural& mv);

}  // namespace quellix::drivers_for_static_lifting
