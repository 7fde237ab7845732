#pragma once
// Drivers that build rectangular, triangular and stacked grids of samples and
// test samples on fresh parallel slices, in double precision and in
// multiprecision. Each reports on a file the time each construction took, the
// largest error on a sample and the smallest distance between the samples of
// one list.
//
// All sampling goes through the sampling machine, which the caller has
// initialised and tuned for the solution set of the samples, with the
// samples' slices as its current ones. A rectangular or triangular grid is
// passed over exactly 0..m (constraint_error before anything is sampled
// otherwise) and its entries are replaced; a stacked grid is replaced as a
// whole. The grids and test lists belong to the caller. Nothing is caught:
// what was written before an exception stays on the file.
#include "components/multprec_stacked_sample_grids.hpp"
#include "components/sample_point_lists.hpp"
#include "components/standard_stacked_sample_grids.hpp"
#include "numbers/text_files.hpp"
#include "vectors/standard_complex_vecvecs.hpp"

namespace quellix::drivers_to_grid_creators {

using sample_point_lists::array_of_multprec_sample_lists;
using sample_point_lists::array_of_standard_sample_lists;
using sample_point_lists::multprec_sample_list;
using sample_point_lists::standard_sample_list;

// The err of every sample, each written with 3 for fore, aft and exponent;
// no separator and no line end.
void write_errors(text_files::file_type& file, const standard_sample_list& samples);
void write_errors(text_files::file_type& file, const multprec_sample_list& samples);

// The grid 0..m of rectangular_sample_grids::create1 (triangular_create1),
// its maximal error eps and minimal distance dist, each stage timed.
void standard_rectangular_grid_creator(text_files::file_type& file,
                                       const standard_sample_list& samples, natural m,
                                       array_of_standard_sample_lists& grid, double& eps,
                                       double& dist);
void standard_triangular_grid_creator(text_files::file_type& file,
                                      const standard_sample_list& samples, natural m,
                                      array_of_standard_sample_lists& grid, double& eps,
                                      double& dist);
// The same in multiprecision at size words; eps and dist are the written
// multiprecision figures rounded to doubles.
void multprec_rectangular_grid_creator(text_files::file_type& file, standard_sample_list& samples,
                                       natural m, natural size,
                                       array_of_multprec_sample_lists& grid, double& eps,
                                       double& dist);
void multprec_triangular_grid_creator(text_files::file_type& file, standard_sample_list& samples,
                                      natural m, natural size, array_of_multprec_sample_lists& grid,
                                      double& eps, double& dist);

// The stacked grid (the full one when full), its errors, its maximal error
// and its values at the grid points; only the construction is timed.
void standard_stacked_grid_creator(text_files::file_type& file, const standard_sample_list& samples,
                                   bool full,
                                   standard_stacked_sample_grids::stacked_sample_grid& grid);
void multprec_stacked_grid_creator(text_files::file_type& file, const standard_sample_list& samples,
                                   bool full, natural size,
                                   multprec_stacked_sample_grids::stacked_sample_grid& grid);

// The samples moved onto slices parallel to the given ones, every constant
// a new random number of modulus 1 (refined in multiprecision for the
// multiprecision list); their errors are written on one line.
[[nodiscard]] standard_sample_list standard_test_samples(
    text_files::file_type& file, const standard_sample_list& samples,
    const standard_complex_vecvecs::vecvec& slices);
[[nodiscard]] multprec_sample_list multprec_test_samples(
    text_files::file_type& file, const standard_sample_list& samples,
    const standard_complex_vecvecs::vecvec& slices);

}  // namespace quellix::drivers_to_grid_creators
