#pragma once
// Lists of samples and arrays of sample lists. Lists made from solution
// lists and one set of slices, moved to new slices in one continuation run
// of the sampling machine, drawn m at a time from one sample, refined in
// multiprecision, searched, used for a membership test and cut into
// sub-lists and sub-grids.
//
// A list holds shared links to its samples, so a sample held by several
// lists or arrays (through copy, concat, select_sub_list, select_sub_grid)
// is freed by its last holder: shallow_clear and deep_clear both give the
// nodes to the pool, which drops the list's shares; a sample lives on
// exactly while another holder keeps it.
//
// Appending operations take a pair (first, last), the list and its last
// node, and append behind what it holds, one new sample per given sample in
// the given order. Every sampling operation moves points from the slices the
// machine holds now, never from the samples' own slices.
#include "components/sample_points.hpp"
#include "solutions/generic_solutions.hpp"
#include "solutions/multprec_complex_solutions.hpp"
#include "solutions/standard_complex_solutions.hpp"
#include "vectors/generic_lists.hpp"
#include "vectors/ranged_arrays.hpp"
#include "vectors/standard_complex_vectors.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::sample_point_lists {

using sample_points::multprec_sample;
using sample_points::multprec_slices;
using sample_points::standard_sample;
using sample_points::standard_slices;

namespace lists_of_standard_samples {
using instance =
    generic_lists::instance<standard_sample, generic_lists::made_at<"sample_point_lists", 36>>;
using list = instance::list;
using overflow = instance::overflow;
using list_is_null = instance::list_is_null;
}  // namespace lists_of_standard_samples

namespace lists_of_multprec_samples {
using instance =
    generic_lists::instance<multprec_sample, generic_lists::made_at<"sample_point_lists", 44>>;
using list = instance::list;
using overflow = instance::overflow;
using list_is_null = instance::list_is_null;
}  // namespace lists_of_multprec_samples

using standard_sample_list = lists_of_standard_samples::list;
using multprec_sample_list = lists_of_multprec_samples::list;
using array_of_standard_sample_lists = ranged_arrays::ranged_array<standard_sample_list>;
using array_of_multprec_sample_lists = ranged_arrays::ranged_array<multprec_sample_list>;

// The list template's operations: append, clear, concat, construct, copy,
// head_of, is_equal, is_null, length_of, set_head, swap_tail, tail_of.
using namespace generic_solutions::list_operations;

// One sample per solution, in order. The standard form copies every record
// and slice; the multiprecision form copies every record and shares the
// caller's slice vectors.
[[nodiscard]] standard_sample_list create(const standard_complex_solutions::solution_list& sols,
                                          const standard_slices& hyp);
[[nodiscard]] multprec_sample_list create(const multprec_complex_solutions::solution_list& sols,
                                          const multprec_slices& hyp);

// New solution lists of copies of the samples' points, in order.
[[nodiscard]] standard_complex_solutions::solution_list sample_points(
    const standard_sample_list& l);
[[nodiscard]] multprec_complex_solutions::solution_list sample_points(
    const multprec_sample_list& l);

// The whole list moved to hyp in one continuation run, every end point
// corrected, no reruns; the multiprecision forms then refine each new
// sample (on mphyp for sample_on_slices). sample_with_stop stops the run
// after the first path that ends at x within tol.
void sample(const standard_sample_list& samples, const standard_slices& hyp,
            standard_sample_list& first, standard_sample_list& last);
void sample(text_files::file_type& file, const standard_sample_list& samples,
            const standard_slices& hyp, standard_sample_list& first, standard_sample_list& last);
void sample(const standard_sample_list& samples, const standard_slices& hyp,
            multprec_sample_list& first, multprec_sample_list& last);
void sample_on_slices(const standard_sample_list& samples, const standard_slices& sthyp,
                      const multprec_slices& mphyp, multprec_sample_list& first,
                      multprec_sample_list& last);
void sample_with_stop(const standard_sample_list& samples,
                      const standard_complex_vectors::vector& x, double tol,
                      const standard_slices& hyp, standard_sample_list& first,
                      standard_sample_list& last);

// m new samples of s, each on new random slices of its own (parallel ones
// for parallel_sample), refined in multiprecision for a multiprecision pair.
void sample(const standard_sample& s, natural m, standard_sample_list& first,
            standard_sample_list& last);
void sample(text_files::file_type& file, bool output, const standard_sample& s, natural m,
            standard_sample_list& first, standard_sample_list& last);
void sample(const standard_sample& s, natural m, multprec_sample_list& first,
            multprec_sample_list& last);
void sample(text_files::file_type& file, bool output, const standard_sample& s, natural m,
            multprec_sample_list& first, multprec_sample_list& last);
void parallel_sample(const standard_sample& s, natural m, standard_sample_list& first,
                     standard_sample_list& last);
void parallel_sample(text_files::file_type& file, bool output, const standard_sample& s, natural m,
                     standard_sample_list& first, standard_sample_list& last);
void parallel_sample(const standard_sample& s, natural m, multprec_sample_list& first,
                     multprec_sample_list& last);
void parallel_sample(text_files::file_type& file, bool output, const standard_sample& s, natural m,
                     multprec_sample_list& first, multprec_sample_list& last);

// One multiprecision sample per standard sample appended, each standard
// sample linked to its refinement (on its own slices, or on hyp); or every
// multiprecision sample refined in place.
void refine(standard_sample_list& samples, multprec_sample_list& first, multprec_sample_list& last);
void refine(text_files::file_type& file, bool output, standard_sample_list& samples,
            multprec_sample_list& first, multprec_sample_list& last);
void refine(multprec_sample_list& samples);
void refine(text_files::file_type& file, bool output, multprec_sample_list& samples);
void refine_on_slices(standard_sample_list& samples, const multprec_slices& hyp,
                      multprec_sample_list& first, multprec_sample_list& last);
void refine_on_slices(text_files::file_type& file, bool output, standard_sample_list& samples,
                      const multprec_slices& hyp, multprec_sample_list& first,
                      multprec_sample_list& last);
void refine_on_slices(multprec_sample_list& samples);
void refine_on_slices(text_files::file_type& file, bool output, multprec_sample_list& samples);

// The position (from 1) of the first sample whose point equals x within
// tol (every coordinate |Re d| + |Im d| < tol); 0 when there is none.
natural is_in(const standard_sample_list& samples, double tol,
              const standard_complex_vectors::vector& x);
natural is_in(const standard_sample_list& samples, double tol, const standard_sample& s);

// Whether x (1..n) lies on the set the samples witness: the samples moved
// with the stop test at x onto k random slices through x, appended to
// (first, last); isin is the position of x in the whole of first, 0 when
// absent. An empty list raises list_is_null before anything is drawn.
void membership_test(const standard_sample_list& samples, const standard_complex_vectors::vector& x,
                     double tol, natural& isin, standard_sample_list& first,
                     standard_sample_list& last);

// The samples (shared) at the positions of f, counted from 1 and read in
// strictly increasing order: the walk matches no entry after one that is
// out of order. select_sub_grid keeps the grid's index range.
[[nodiscard]] standard_sample_list select_sub_list(const standard_sample_list& l,
                                                   const standard_integer_vectors::vector& f);
[[nodiscard]] array_of_standard_sample_lists select_sub_grid(
    const array_of_standard_sample_lists& grid, const standard_integer_vectors::vector& f);

// The nodes to the pool, every entry of an array left empty. deep_clear of
// an array clears a list that stands at several places once.
void shallow_clear(standard_sample_list& l);
void shallow_clear(multprec_sample_list& l);
void shallow_clear(array_of_standard_sample_lists& a);
void shallow_clear(array_of_multprec_sample_lists& a);
void deep_clear(standard_sample_list& l);
void deep_clear(multprec_sample_list& l);
void deep_clear(array_of_standard_sample_lists& a);
void deep_clear(array_of_multprec_sample_lists& a);

}  // namespace quellix::sample_point_lists
