#pragma once
// The records that the path trackers pass around, in double precision.
// The instance of generic_continuation_data over the double-precision
// solutions (records, conversions, copies, statistics, clearing; see there),
// and lists of arrays of path records into which a long solution list is
// cut.
#include <memory>

#include "continuation/generic_continuation_data.hpp"
#include "numbers/errors.hpp"
#include "numbers/standard_integer_numbers.hpp"
#include "solutions/standard_complex_solutions.hpp"
#include "vectors/generic_lists.hpp"
#include "vectors/ranged_arrays.hpp"

namespace quellix::standard_continuation_data {

using standard_complex_solutions::link_to_solution;
using standard_complex_solutions::solution;
using standard_complex_solutions::solution_array;
using standard_complex_solutions::solution_list;

using pred_pars = generic_continuation_data::pred_pars<double>;
using corr_pars = generic_continuation_data::corr_pars<double>;
using solu_info =
    generic_continuation_data::solu_info<standard_complex_solutions::solution_numbers>;
using solu_info_array =
    generic_continuation_data::solu_info_array<standard_complex_solutions::solution_numbers>;

using link_to_solu_info_array = std::shared_ptr<solu_info_array>;

// The list instance of links to solu_info arrays, with its own node pool.
namespace lists_of_solu_info_arrays {
using site = generic_lists::made_at<"standard_continuation_data", 58>;
using instance = generic_lists::instance<link_to_solu_info_array, site>;
using list = instance::list;
using overflow = instance::overflow;
using list_is_null = instance::list_is_null;
inline constexpr list null_list{};
using namespace generic_lists::operations;
}  // namespace lists_of_solu_info_arrays

using solu_info_array_list = lists_of_solu_info_arrays::list;

// Conversions into path records and back into solutions, copies,
// statistics and clearing: those of the template.
using namespace generic_continuation_data::operations;

// Lists of arrays.

// sols cut into arrays of at most size entries, in list order, all indexed
// from 1, each entry a new copy of its solution with zero statistics. A list
// of at most size solutions gives one array (the empty list one empty
// array). size < 1 with a longer list raises constraint_error.
solu_info_array_list create(const solution_list& sols, natural size);
// A one-node list holding a new array with the entries of sa (records
// shared), or holding the link itself.
solu_info_array_list create(const solu_info_array& sa);
solu_info_array_list create(const link_to_solu_info_array& sa);
// A new array with the entries of sa (records shared) after last, in
// constant time.
void append(solu_info_array_list& first, solu_info_array_list& last, const solu_info_array& sa);
// One solution list of the records of every array, arrays in list order and
// entries in index order, each record first taking its diagnostics. The
// records are shared; the arrays are left as they are.
solution_list concat(const solu_info_array_list& l);

// Clearing of arrays on the heap and of lists of arrays.

void deep_clear(link_to_solu_info_array& s);
void shallow_clear(link_to_solu_info_array& s);
void shallow_clear(solu_info_array_list& l);
void deep_clear(solu_info_array_list& l);

}  // namespace quellix::standard_continuation_data
