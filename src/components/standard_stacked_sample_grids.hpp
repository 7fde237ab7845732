#pragma once
// Stacked and full grids of double-precision samples for interpolation in
// k directions: the d witness points of a k-dimensional component moved,
// one slice per level, onto slices whose constants are random unit-circle
// numbers, and what reads the grids (generic_stacked_sample_grids).
//
// create and create_full draw the K x d constants once, row by row, write
// them to file ("The matrix of random constant coefficients : " and the
// matrix with 3 decimal places), and build the levels. The sampling
// machine must hold the slices of the samples on entry and holds them again
// on return; a level with k > 1 changes them while it moves its lists. The
// top level's slices are the first sample's own vectors, and the input
// list is the grid(0) reached through position 0 of every level: clearing
// the grid frees the caller's list. An empty list raises list_is_null, a
// sample without slices constraint_error.
//
// The stacked grid's bottom levels fill their abscisses as the full grid's
// do: -S(1)(0) and the constants C(1, j).
#include "components/generic_stacked_sample_grids.hpp"
#include "components/sample_point_lists.hpp"
#include "numbers/text_files.hpp"
#include "vectors/standard_complex_vectors.hpp"
#include "vectors/standard_complex_vecvecs.hpp"

namespace quellix::standard_stacked_sample_grids {

using sample_point_lists::standard_sample_list;
using stacked_sample_grid =
    generic_stacked_sample_grids::stacked_sample_grid<sample_points::standard_sample,
                                                      standard_sample_list>;
using link_to_stacked_sample_grid = stacked_sample_grid::link_to_grid;
using array_of_stacked_sample_grids =
    generic_stacked_sample_grids::array_of_stacked_sample_grids<stacked_sample_grid>;

// clear, full_grid_size, grid_size, maximal_error, minimal_distance,
// write_errors, write_full_grid_values, write_grid_values.
using namespace generic_stacked_sample_grids::operations;

// Stacked grid: along slice k, positions 0 .. d - 1 at sub_grids(d - j),
// position d one sample; full grid: every position j at sub_grids(j).
[[nodiscard]] stacked_sample_grid create(text_files::file_type& file,
                                         const standard_sample_list& samples);
[[nodiscard]] stacked_sample_grid create_full(text_files::file_type& file,
                                              const standard_sample_list& samples);

// Entry i: the linear part of slices(i) at x (over x's index range), no
// conjugation.
[[nodiscard]] standard_complex_vectors::vector rotate(
    const standard_complex_vecvecs::vecvec& slices, const standard_complex_vectors::vector& x);

}  // namespace quellix::standard_stacked_sample_grids
