#pragma once
// Stacked and full grids of multiprecision samples. The grids of
// standard_stacked_sample_grids, built the same way and in the same order
// from double-precision samples moved in double precision, with every list
// of a bottom level and the last samples refined in multiprecision on the
// slices converted to multiprecision at size words.
//
// Each level converts its slices anew (its `slices` are its own vectors);
// the stacked levels give them size words, the full ones keep the
// conversion's size; the moved constants and the abscisses have size
// words. The bottom grid(0) holds the refinements of the level's list, and
// the double-precision lists moved at the levels above are released once
// the positions after them are built (their samples stay with their
// refinements). The constants are written to file as the standard grids
// write them; the machine's slices are the samples' on entry and on return.
#include "components/generic_stacked_sample_grids.hpp"
#include "components/sample_point_lists.hpp"
#include "numbers/text_files.hpp"
#include "vectors/standard_complex_matrices.hpp"

namespace quellix::multprec_stacked_sample_grids {

using sample_point_lists::multprec_sample_list;
using sample_point_lists::standard_sample_list;
using stacked_sample_grid =
    generic_stacked_sample_grids::stacked_sample_grid<sample_points::multprec_sample,
                                                      multprec_sample_list>;
using link_to_stacked_sample_grid = stacked_sample_grid::link_to_grid;
using array_of_stacked_sample_grids =
    generic_stacked_sample_grids::array_of_stacked_sample_grids<stacked_sample_grid>;

// clear, full_grid_size, grid_size, maximal_error, minimal_distance,
// write_errors, write_full_grid_values, write_grid_values.
using namespace generic_stacked_sample_grids::operations;

[[nodiscard]] stacked_sample_grid create(text_files::file_type& file,
                                         const standard_sample_list& samples, natural size);
[[nodiscard]] stacked_sample_grid create_full(text_files::file_type& file,
                                              const standard_sample_list& samples, natural size);

// The k x d matrix of unit-circle constants, drawn row by row.
[[nodiscard]] standard_complex_matrices::matrix random_coefficients(integer k, integer d);

}  // namespace quellix::multprec_stacked_sample_grids
