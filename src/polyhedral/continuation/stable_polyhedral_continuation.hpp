#pragma once
// The solutions with zero components of a random coefficient system q (n
// Laurent polynomials in n unknowns, indexed 1..n), from the stable cells of a
// lifting in which every support holds the origin. Where the origin was added
// (the artificial origin) it is lifted to the stable lifting bound b.
//
// Per stable cell: its zero type z (floating_mixed_subdivisions::zero_type)
// marks the unknowns that are zero in the solutions the cell stands for,
// nbz counts them (-1 when z has a negative entry), vol is the cell's mixed
// volume. When every unknown is zero the cell gives the origin with
// multiplicity vol. Otherwise zero is put in for the zero unknowns in q, in
// the lifted supports and in the cell (a term or point with a nonzero
// exponent at a zero unknown vanishes, the others lose those exponents and
// keep their lifting); the cell yields no solution unless exactly nbz
// polynomials became zero, exactly nbz supports kept at most one point, and
// the rest is square: n - nbz polynomials of positive degree whose reduced
// type of mixture adds up to n - nbz. A support shared by several
// polynomials that keeps at most one point counts once for each of them
// where counting it once falls short of nbz: so the zeros of the unknowns
// of the equations on a shared support (those of the slack unknowns of an
// embedded system, whose added equations share one) are not lost. The
// reduced system is then solved on
// the reduced cell by floating polyhedral continuation, the zeros are put
// back, and vol is spread over the solutions as their multiplicity.
//
// The solutions of all cells are merged into one list in which the origin
// occurs once, with the multiplicities of all cells that give it added;
// other solutions are never merged.
//
// Shared, not copied: substitute_zeroes with nbz <= 0 gives the list or the
// cell passed in (the same nodes or links), and the filters share the
// lists, normal and refinement they keep. The procedure frees only what it
// made, so what is passed in is never freed nor changed.
//
// The silent forms write, before an exception leaves them, the lines
// "exception in declare block..." (from the count of collapsed supports
// on), "exception in silent polyhedral continuation" (after the substituted
// system is made) and "exception in main silent polyhedral continuation"
// (after the zero type is known) on the current output; the exception
// goes on to the caller. The reporting forms write each cell's report to
// their file and no such lines.
#include "numbers/text_files.hpp"
#include "polyhedral/subdivisions/floating_mixed_subdivisions.hpp"
#include "polynomials/standard_complex_laur_systems.hpp"
#include "solutions/standard_complex_solutions.hpp"
#include "vectors/arrays_of_floating_vector_lists.hpp"
#include "vectors/lists_of_floating_vectors.hpp"
#include "vectors/standard_floating_vectors.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::stable_polyhedral_continuation {

using floating_mixed_subdivisions::mixed_cell;
using floating_mixed_subdivisions::mixed_subdivision;
using standard_complex_laur_systems::laur_sys;
using standard_complex_solutions::solution_list;
using text_files::file_type;
using array_of_lists = arrays_of_floating_vector_lists::array_of_lists;
using point_list = lists_of_floating_vectors::list;
using fvector = standard_floating_vectors::vector;
using zero_type = standard_integer_vectors::vector;
using mixture = standard_integer_vectors::vector;

// False when nbz <= 0; else whether x(i) /= 0.0 for some i with z(i) = 0.
bool vanish_by_zeroes(const fvector& x, const zero_type& z, integer nbz);

// nbz <= 0: l itself. Else a new list of the points that do not vanish,
// without the entries of the zero unknowns (a lifting entry beyond z's
// range kept last).
point_list substitute_zeroes(const point_list& l, integer nbz, const zero_type& z);
// Support by support, over the same range.
array_of_lists substitute_zeroes(const array_of_lists& s, integer nbz, const zero_type& z);
// nbz <= 0: the cell itself. Else a new cell of the normal and the point
// lists substituted, without refinement.
mixed_cell substitute_zeroes(const mixed_cell& c, integer nbz, const zero_type& z);

// The lists with more than one point, in order, from s's first index on
// (shared); one empty list at the first index when there is none.
array_of_lists filter(const array_of_lists& s);
// mix(k), in order, for every list k of s with more than one point, from
// mix's first index on.
mixture filter(const array_of_lists& s, const mixture& mix);
// The normal and the refinement shared, the point lists filtered.
mixed_cell filter(const mixed_cell& c);

// The solutions of the cell of zero type z (nbz zeros, nbz /= n, volume
// vol) by the reduced system; empty when the cell is degenerate.
solution_list silent_polyhedral_continuation(const laur_sys& q, const mixture& mix,
                                             const array_of_lists& supports, const mixed_cell& cell,
                                             integer nbz, integer vol, const zero_type& z);
solution_list reporting_polyhedral_continuation(file_type& file, const laur_sys& q,
                                                const mixture& mix, const array_of_lists& supports,
                                                const mixed_cell& cell, integer nbz, integer vol,
                                                const zero_type& z);

// The solutions of the stable cell number k (from 1) under the bound b.
solution_list silent_polyhedral_continuation(const laur_sys& q, double b, const mixture& mix,
                                             const array_of_lists& supports, const mixed_cell& cell,
                                             integer k);
solution_list reporting_polyhedral_continuation(file_type& file, const laur_sys& q, double b,
                                                const mixture& mix, const array_of_lists& supports,
                                                const mixed_cell& cell, integer k);

// Every stable cell in list order, its solutions merged into sols (new
// ones appended at its end). The cells are solved at once on the threads
// (polyhedral_cell_solving::solve_at_once) with the results of one after
// another; a cell that is not fine or has a refinement (its volume comes
// from a random lifting) is solved in order on the calling thread. The
// cells of one zero type are cells of one subdivision of their reduced
// system, so their solutions off the origin are distinct roots; where two
// coincide (the path of one cell ended on the root of another), the cells
// that gave them are solved again under the tuning of re-runs while re-runs
// are left (polyhedral_cell_solving::solve_with_reruns), the parameters put
// back afterwards; the file form then writes their reports again.
void silent_polyhedral_continuation(const laur_sys& q, double b, const mixture& mix,
                                    const array_of_lists& supports, const mixed_subdivision& cells,
                                    solution_list& sols);
void reporting_polyhedral_continuation(file_type& file, const laur_sys& q, double b,
                                       const mixture& mix, const array_of_lists& supports,
                                       const mixed_subdivision& cells, solution_list& sols);

// When sols is not empty and vol exceeds its length, every multiplicity
// becomes vol divided by the length (integer division).
void assign_multiplicity(solution_list& sols, integer vol);

}  // namespace quellix::stable_polyhedral_continuation
