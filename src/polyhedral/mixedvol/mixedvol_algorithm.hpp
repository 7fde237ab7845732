#pragma once
// The MixedVol algorithm on the supports of a square system. The supports
// flattened, preprocessed (prepare_for_mv), extended by artificial origins
// for a stable lifting bound, lifted at random, searched for mixed cells
// (mixed_volume::mixedvol, which pushes every cell on a cell stack), and
// the stacked cells turned into floating mixed cells.
//
// Flattened supports: first_indices(i) is the number, counted from 1 among
// all m points, of the first point of support i, support_sizes(i) its
// number of points (both indexed like the supports), and coordinates
// (1..n*m) the points one after the other, support after support.
//
// Random draws: the vertex test takes n draws of the library's generator,
// then the lifting one per vertex of the distinct supports (with the
// artificial origins), in that order. Without origins a lifting is
// 2 (draw + 1.5), in [1, 5); with origins it is the draw itself, in
// [-1, 1), and every origin is lifted to the bound.
#include "numbers/standard_integer_numbers.hpp"
#include "polyhedral/mixedvol/cell_stack.hpp"
#include "polyhedral/mixedvol/mixed_volume.hpp"
#include "polyhedral/subdivisions/floating_mixed_subdivisions.hpp"
#include "polynomials/standard_complex_laur_systems.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "vectors/arrays_of_integer_vector_lists.hpp"
#include "vectors/standard_floating_vectors.hpp"
#include "vectors/standard_integer_vectors.hpp"
#include "vectors/standard_integer_vecvecs.hpp"

namespace quellix::mixedvol_algorithm {

using ivector = standard_integer_vectors::vector;
using link_to_ivector = standard_integer_vectors::link_to_vector;
using fvector = standard_floating_vectors::vector;
using standard_integer_vecvecs::vecvec;
using array_of_lists = arrays_of_integer_vector_lists::array_of_lists;
using lifted_lists = floating_mixed_subdivisions::array_of_lists;
using mixed_subdivision = floating_mixed_subdivisions::mixed_subdivision;

// ---------------------------------------------------------------------------
// Flattening.

// The supports of the n polynomials (supports_of_polynomial_systems), or
// the given supports (indexed 1..n, points of n entries; a point without
// entries is the origin): first_indices and support_sizes (made over the
// range of the supports), m and a new vector of the coordinates. Other
// points, or another range, raise constraint_error.
void extract_supports(integer n, const standard_complex_poly_systems::poly_sys& p,
                      ivector& first_indices, ivector& support_sizes, integer& m,
                      link_to_ivector& coordinates);
void extract_supports(integer n, const standard_complex_laur_systems::laur_sys& p,
                      ivector& first_indices, ivector& support_sizes, integer& m,
                      link_to_ivector& coordinates);
void extract_supports(integer n, const array_of_lists& supports, ivector& first_indices,
                      ivector& support_sizes, integer& m, link_to_ivector& coordinates);

// first_indices as above, and points(1..m) the supports' own point links
// in order (shared, not copied); m is not read.
void flatten_supports(integer n, integer m, const array_of_lists& supports, ivector& first_indices,
                      vecvec& points);
// The entries of the m points of points(1..m), one after the other: a new
// vector 1..n*m.
link_to_ivector flatten(integer n, integer m, const vecvec& points);

// ---------------------------------------------------------------------------
// The search.

// The algorithm on n supports given flattened (first_indices is not read)
// with the stable lifting bound stlb (0.0: none): r, the type of mixture
// (0..n-1, entries below r in use), the permutation (0..n-1) of the
// preprocessing, the vertices of the distinct supports (vertex_points from
// 0, vertex_starts 0..r in use, artificial origins included) with their
// lifting values, the cell size, and the number of cells and the mixed
// volume that the search found, with counts also its work. With
// look_ahead and reorder (the solvers' route) the cells of fully mixed
// supports of small degree are tracked along a homotopy of the lifting
// (cell_tracking::mixedvol); otherwise, or when the tracking gives up, the
// search runs in the order of support_order::search_order with the look
// ahead (support_order::mixedvol_in_order); with look_ahead alone, in the
// preprocessed order with the look ahead; without look_ahead it is the
// reference: mixed_volume::mixedvol in the preprocessed order, every node
// searched. All leave the same cells on the stack in the same order for a
// generic lifting. The exceptions of the preprocessing and of the search
// pass to the caller.
void mv(integer n, integer m, const ivector& first_indices, const ivector& support_sizes,
        const ivector& coordinates, double stlb, cell_stack::cellstack& cells, integer& r,
        ivector& mixture_type, link_to_ivector& permutation, ivector& vertex_starts,
        vecvec& vertex_points, fvector& lifting_values, integer& cell_size, integer& cell_count,
        integer& mixed_volume, mixed_volume::search_counts* counts = nullptr,
        bool look_ahead = true, bool reorder = true);

// The number of the distinct supports 0..r-1 whose vertices hold point.
integer number_of_occurrences(integer r, const ivector& vertex_starts, const vecvec& vertex_points,
                              const ivector& point);

// An origin in front of the vertices of every distinct support (0..r-1)
// that lacks it: vertex_starts and vertex_points replaced by new arrays
// (the starts beyond r keep their values), added the number of origins and
// positions(1..added) their indices in vertex_points. Nothing changes when
// every distinct support holds the origin.
void add_artificial_origins(integer n, integer r, ivector& vertex_starts, vecvec& vertex_points,
                            integer& added, ivector& positions);

// ---------------------------------------------------------------------------
// Cells.

// The lifted points (1..n+1: coordinates, then lifting) of the cell with
// the given labels, mixture_type(i) + 1 labels per distinct support i:
// lists 1..r in the order of the distinct supports, or, with permutation
// (when r = n), support i in list permutation(i) + 1, the input order.
lifted_lists supports_of_mixed_cell(integer n, integer r, const ivector& mixture_type,
                                    const ivector& labels, const vecvec& vertex_points,
                                    const fvector& lifting_values);
lifted_lists supports_of_mixed_cell(integer n, integer r, const ivector& mixture_type,
                                    const ivector& permutation, const ivector& labels,
                                    const vecvec& vertex_points, const fvector& lifting_values);

// Appends the cell_count cells of the stack to sub, top first, each with
// its inner normal (n values, then 1.0) and its lifted points as above and
// no refinement; every cell but the last is popped. cell_size is the
// number of labels of a cell.
void create_mixed_cell_configuration(integer n, integer r, integer cell_size, integer cell_count,
                                     const ivector& mixture_type, const vecvec& vertex_points,
                                     const fvector& lifting_values, cell_stack::cellstack& cells,
                                     mixed_subdivision& sub);
void create_mixed_cell_configuration(integer n, integer r, integer cell_size, integer cell_count,
                                     const ivector& mixture_type, const ivector& permutation,
                                     const vecvec& vertex_points, const fvector& lifting_values,
                                     cell_stack::cellstack& cells, mixed_subdivision& sub);

// "The index set : " and the s + 1 starts, then per support "Support i :"
// and its points, one a line, on the current output.
void write_supports(integer s, const ivector& support_starts, const vecvec& support_points);

}  // namespace quellix::mixedvol_algorithm
