#pragma once
// Sample grids. Lists of sample lists that grow one sample list at a time
// at their end, in double precision and in multiprecision; converted to and
// from arrays of sample lists, filled by drawing m samples from every
// sample of a list, and cleared alone or with their sample lists.
//
// A grid holds its sample lists as handles, never copies: the list that is
// appended is the one head_of gives back, sharing nodes and samples with
// every other holder. The grid owns its own nodes only.
#include "components/sample_point_lists.hpp"
#include "solutions/generic_solutions.hpp"
#include "vectors/generic_lists.hpp"

namespace quellix::sample_point_grids {

using sample_point_lists::array_of_multprec_sample_lists;
using sample_point_lists::array_of_standard_sample_lists;
using sample_point_lists::multprec_sample_list;
using sample_point_lists::standard_sample_list;

namespace lists_of_standard_sample_lists {
using instance =
    generic_lists::instance<standard_sample_list, generic_lists::made_at<"sample_point_grids", 23>>;
using list = instance::list;
using overflow = instance::overflow;
using list_is_null = instance::list_is_null;
}  // namespace lists_of_standard_sample_lists

namespace lists_of_multprec_sample_lists {
using instance =
    generic_lists::instance<multprec_sample_list, generic_lists::made_at<"sample_point_grids", 31>>;
using list = instance::list;
using overflow = instance::overflow;
using list_is_null = instance::list_is_null;
}  // namespace lists_of_multprec_sample_lists

using standard_sample_grid = lists_of_standard_sample_lists::list;
using multprec_sample_grid = lists_of_multprec_sample_lists::list;

// The list template's operations: append, clear, concat, construct, copy,
// head_of, is_equal, is_null, length_of, set_head, swap_tail, tail_of.
using namespace generic_solutions::list_operations;

// The grid as an array 1..length (1..0 for the empty grid), sharing its
// sample lists; the grid is unchanged.
[[nodiscard]] array_of_standard_sample_lists create(const standard_sample_grid& grid);
[[nodiscard]] array_of_multprec_sample_lists create(const multprec_sample_grid& grid);
// Every entry of a, first index to last, appended to (grid, last).
void create(const array_of_standard_sample_lists& a, standard_sample_grid& grid,
            standard_sample_grid& last);
void create(const array_of_multprec_sample_lists& a, multprec_sample_grid& grid,
            multprec_sample_grid& last);

// One new sample list per sample, in list order, of m samples of it on new
// random slices of their own (refined in multiprecision for a multiprecision
// grid), appended to (grid, last).
void sample(const standard_sample_list& samples, natural m, standard_sample_grid& grid,
            standard_sample_grid& last);
void sample(text_files::file_type& file, bool output, const standard_sample_list& samples,
            natural m, standard_sample_grid& grid, standard_sample_grid& last);
void sample(const standard_sample_list& samples, natural m, multprec_sample_grid& grid,
            multprec_sample_grid& last);
void sample(text_files::file_type& file, bool output, const standard_sample_list& samples,
            natural m, multprec_sample_grid& grid, multprec_sample_grid& last);

// The grid's nodes to the pool, its sample lists left as they are; or its
// sample lists cleared first, a list standing at several places once.
void shallow_clear(standard_sample_grid& grid);
void shallow_clear(multprec_sample_grid& grid);
void deep_clear(standard_sample_grid& grid);
void deep_clear(multprec_sample_grid& grid);

}  // namespace quellix::sample_point_grids
