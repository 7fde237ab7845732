#pragma once
// Monodromy breakup of a witness set into irreducible factors. The d
// witness points are moved along loops of random slices with the sampling
// machine, the groups of the points each loop permutes into one another
// are joined, and after every loop the grouping is tried with the linear
// trace test on a trace grid (lists 0..2: the witness points on the
// witness slices and on two parallel slice sets).
//
// Points are matched after a loop by their keys v . x (no conjugation) for
// one random unit-modulus v per breakup. The breakup owns the slices it
// draws and the lists it tracks and frees them when it returns; the
// sampling machine keeps the slices it held at the stop. The reporting
// forms take the file first and compute the same results. Nothing is
// caught.
#include "components/sample_point_lists.hpp"
#include "numbers/text_files.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "solutions/standard_complex_solutions.hpp"
#include "vectors/standard_complex_vectors.hpp"
#include "vectors/standard_natural_vectors.hpp"
#include "vectors/standard_natural_vecvecs.hpp"

namespace quellix::monodromy_component_breakup {

using sample_point_lists::array_of_standard_sample_lists;
using sample_point_lists::standard_sample_list;
using standard_natural_vecvecs::link_to_vecvec;
using standard_natural_vecvecs::vecvec;
using natural_vector = standard_natural_vectors::vector;
using complex_vector = standard_complex_vectors::vector;

// Entry i of 1..d: v times the point of sample i of l, over v's range
// (constraint_error when l holds fewer than d samples).
[[nodiscard]] complex_vector keys(const complex_vector& v, integer d,
                                  const standard_sample_list& l);

// One loop's bookkeeping: the map of the keys of newl onto rftkeys within
// tol, one more loop, the groups it connects joined into deco; cnt grows
// by one when nf did not drop, else it restarts at 0.
void update(link_to_vecvec& deco, natural& nf, natural& cnt, natural& nbloops, double tol,
            const complex_vector& rftkeys, const complex_vector& v, integer d,
            const standard_sample_list& newl);
void update(text_files::file_type& file, link_to_vecvec& deco, natural& nf, natural& cnt,
            natural& nbloops, double tol, const complex_vector& rftkeys, const complex_vector& v,
            integer d, const standard_sample_list& newl);

// The trace grid 0..2 of the witness points sols of p on its last k
// equations; the sampling machine holds p and those slices.
[[nodiscard]] array_of_standard_sample_lists create(
    const standard_complex_poly_systems::poly_sys& p,
    const standard_complex_solutions::solution_list& sols, natural k);
[[nodiscard]] array_of_standard_sample_lists create(
    text_files::file_type& file, const standard_complex_poly_systems::poly_sys& p,
    const standard_complex_solutions::solution_list& sols, natural k);

// |value - sum| (|re| + |im|) of the linear trace of the points f fitted on
// lists 0 and 1 and evaluated at list 2.
[[nodiscard]] double trace_sum_difference(const natural_vector& f,
                                          const array_of_standard_sample_lists& grid);
[[nodiscard]] double trace_sum_difference(text_files::file_type& file, const natural_vector& f,
                                          const array_of_standard_sample_lists& grid);
// Whether the difference of f is strictly below tol.
[[nodiscard]] bool certify_factor(double tol, const natural_vector& f,
                                  const array_of_standard_sample_lists& grid);
[[nodiscard]] bool certify_factor(text_files::file_type& file, double tol, const natural_vector& f,
                                  const array_of_standard_sample_lists& grid);
// Whether every group of deco passes, tried in index order up to the first
// that fails.
[[nodiscard]] bool is_factorization(double tol, const vecvec& deco,
                                    const array_of_standard_sample_lists& grid);
[[nodiscard]] bool is_factorization(text_files::file_type& file, double tol, const vecvec& deco,
                                    const array_of_standard_sample_lists& grid);

// Loops of the points of grid(0) through random slice sets of dimension k,
// until the grouping deco is certified, threshold loops in a row brought no
// drop in its number of groups, or one group is left. True when the
// grouping at the stop passed the linear trace test: a stalled breakup, or
// one group that does not pass, returns false (the reporting form has
// written "The factorization cannot be certified." then).
bool monodromy_breakup(const array_of_standard_sample_lists& grid, natural k, natural threshold,
                       double tol, link_to_vecvec& deco);
bool monodromy_breakup(text_files::file_type& file, const array_of_standard_sample_lists& grid,
                       natural k, natural threshold, double tol, link_to_vecvec& deco);

// The breakup from the d singletons with threshold 10 and tolerance 1.0e-8;
// certified receives the verdict of the breakup. An uncertified partition
// is a guess: its groups may join points of different components.
[[nodiscard]] link_to_vecvec factor(natural k, const array_of_standard_sample_lists& grid,
                                    bool& certified);
[[nodiscard]] link_to_vecvec factor(text_files::file_type& file, natural k,
                                    const array_of_standard_sample_lists& grid, bool& certified);

}  // namespace quellix::monodromy_component_breakup
