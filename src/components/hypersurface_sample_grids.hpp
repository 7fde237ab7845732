#pragma once
// Samples of one hypersurface p = 0 on many lines. The witness points
// b + t(i) v of p on a line, packed as samples on the line's n - 1
// hyperplanes (standard_plane_representations::equations1), moved by the
// hypersurface sampler to a random line, a parallel line through a random
// point, or the parallel line whose first hyperplane has a random constant
// term; rectangular grids 0..m of such lines, and stacked and full grids
// (the record of standard_stacked_sample_grids) whose levels move the
// constants of the hyperplanes to random unit-circle values.
//
// Module-level state: the evaluation forms ep(0..n) of p and its partial
// derivatives, set by initialize (which releases the forms it replaces; the
// zero polynomial changes nothing) and freed by clear. Sampling before
// initialize raises constraint_error, and so do parallel_sample1 and the
// stacked and full grids of a line in fewer than 2 unknowns, before
// anything is drawn. The caller's t never changes.
//
// A sample holds the point (t = 1, m = 1, err = 0.0, rco = 1.0, res = 0.0)
// and copies of the hyperplanes; the sample of a path that the sampler did
// not finish holds its last iterate with res = |p(x)| (absval) there.
// Random draws: b before v per line, lines in increasing order; the grids
// draw their constants (n - 1 rows of d, row by row) first. The reporting
// one-line and grid forms pass file and output to the reporting sampler;
// the reporting stacked and full forms write only "The matrix of random
// constant coefficients : " and the constants (3 decimal places).
//
// The stacked grid's bottom levels fill their abscisses as the full grid's
// do; a stacked grid of no witness points has null sub-grids and no last
// sample. offset raises constraint_error when its hyperplanes do not fix
// the first n - 1 coordinates (a zero pivot).
#include <functional>

#include "components/sample_point_lists.hpp"
#include "components/sample_points.hpp"
#include "components/standard_stacked_sample_grids.hpp"
#include "numbers/text_files.hpp"
#include "polynomials/standard_complex_polynomials.hpp"
#include "solutions/standard_complex_solutions.hpp"
#include "vectors/standard_complex_vectors.hpp"
#include "vectors/standard_complex_vecvecs.hpp"

namespace quellix::hypersurface_sample_grids {

using sample_point_lists::array_of_standard_sample_lists;
using sample_point_lists::standard_sample_list;
using sample_points::standard_sample;
using standard_complex_numbers::complex_number;
using standard_complex_vectors::vector;
using standard_complex_vecvecs::vecvec;
using standard_stacked_sample_grids::stacked_sample_grid;

// Module initialisation: no forms.
void initialise();

void initialize(const standard_complex_polynomials::poly& p);
void clear();

// The line b + t v without tracking: its hyperplanes, the solution and the
// sample of its point at tau, and the samples of its points at t.
[[nodiscard]] vecvec create(const vector& b, const vector& v);
[[nodiscard]] standard_complex_solutions::solution create_solution(const vector& b, const vector& v,
                                                                   const complex_number& tau);
[[nodiscard]] standard_sample create(const vector& b, const vector& v, const complex_number& tau);
[[nodiscard]] standard_sample_list create(const vector& b, const vector& v, const vector& t);

// The points tracked to one new line, as a list of samples on it.
[[nodiscard]] standard_sample_list sample(const vector& b, const vector& v, const vector& t);
[[nodiscard]] standard_sample_list sample(text_files::file_type& file, bool output, const vector& b,
                                          const vector& v, const vector& t);
[[nodiscard]] standard_sample_list parallel_sample(const vector& b, const vector& v,
                                                   const vector& t);
[[nodiscard]] standard_sample_list parallel_sample(text_files::file_type& file, bool output,
                                                   const vector& b, const vector& v,
                                                   const vector& t);
[[nodiscard]] standard_sample_list parallel_sample1(const vector& b, const vector& v,
                                                    const vector& t);
[[nodiscard]] standard_sample_list parallel_sample1(text_files::file_type& file, bool output,
                                                    const vector& b, const vector& v,
                                                    const vector& t);

// Grids 0..m: list 0 on the given line, list i on the i-th new line, each
// reached from the given line and points.
[[nodiscard]] array_of_standard_sample_lists sample(const vector& b, const vector& v,
                                                    const vector& t, natural m);
[[nodiscard]] array_of_standard_sample_lists sample(text_files::file_type& file, bool output,
                                                    const vector& b, const vector& v,
                                                    const vector& t, natural m);
[[nodiscard]] array_of_standard_sample_lists parallel_sample(const vector& b, const vector& v,
                                                             const vector& t, natural m);
[[nodiscard]] array_of_standard_sample_lists parallel_sample(text_files::file_type& file,
                                                             bool output, const vector& b,
                                                             const vector& v, const vector& t,
                                                             natural m);
[[nodiscard]] array_of_standard_sample_lists parallel_sample1(const vector& b, const vector& v,
                                                              const vector& t, natural m);
[[nodiscard]] array_of_standard_sample_lists parallel_sample1(text_files::file_type& file,
                                                              bool output, const vector& b,
                                                              const vector& v, const vector& t,
                                                              natural m);

// Stacked grid (k = n - 1, d = the number of points): the level with
// parameter k moves hyperplane k, position j at sub_grids(d - j), position
// d the first point only; full grid: the level of hyperplane i has every
// position j at sub_grids(j).
[[nodiscard]] stacked_sample_grid stacked_sample(const vector& b, const vector& v, const vector& t);
[[nodiscard]] stacked_sample_grid stacked_sample(text_files::file_type& file, const vector& b,
                                                 const vector& v, const vector& t);
[[nodiscard]] stacked_sample_grid full_sample(const vector& b, const vector& v, const vector& t);
[[nodiscard]] stacked_sample_grid full_sample(text_files::file_type& file, const vector& b,
                                              const vector& v, const vector& t);
// Finds the points of the grid on a moved line: given its hyperplanes s
// and base point b1 (the direction stays v), replaces t1 (a copy of the
// points on the line it was moved from) by the parameters of the points on
// the new line and returns true, or returns false when it cannot vouch for
// them; those points are then tracked as in full_sample.
using line_finder = std::function<bool(const vecvec& s, const vector& b1, vector& t1)>;
// The full grid with the points on every moved line from find (the file,
// when not null, receives the matrix of constants).
[[nodiscard]] stacked_sample_grid full_sample(text_files::file_type* file, const vector& b,
                                              const vector& v, const vector& t,
                                              const line_finder& find);

// The point with b's range whose first n - 1 coordinates solve the first
// n - 1 hyperplanes of slices (LU with partial pivoting) and whose last is
// 0; only b's range is read.
[[nodiscard]] vector offset(const vecvec& slices, const vector& b);

}  // namespace quellix::hypersurface_sample_grids
