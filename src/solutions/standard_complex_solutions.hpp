#pragma once
// Solutions in double precision: the solution record, lists and arrays of
// links to records, arrays of lists, and comparisons with a tolerance, as
// the double instance of generic_solutions (which tells how records are
// held, shared and compared).
#include "numbers/standard_complex_numbers.hpp"
#include "solutions/generic_solutions.hpp"
#include "vectors/standard_complex_vectors.hpp"

namespace quellix::standard_complex_solutions {

using standard_complex_numbers::complex_number;

// The numbers of the instance; also the site of its list instance.
struct solution_numbers : generic_lists::made_at<"standard_complex_solutions", 25> {
  using complex_number = standard_complex_numbers::complex_number;
  using real = double;
  using vector = standard_complex_vectors::vector;
};

using solution = generic_solutions::solution<solution_numbers>;
using link_to_solution = generic_solutions::link_to_solution<solution_numbers>;
using solution_array = generic_solutions::solution_array<solution_numbers>;
using array_of_solution_lists = generic_solutions::array_of_solution_lists<solution_numbers>;
using link_to_array_of_solution_lists =
    generic_solutions::link_to_array_of_solution_lists<solution_numbers>;

// The list instance whose items are links to records, with its own node pool.
namespace list_of_solutions {
using instance = generic_lists::instance<link_to_solution, solution_numbers>;
using list = instance::list;
using overflow = instance::overflow;
using list_is_null = instance::list_is_null;
inline constexpr list null_list{};
using namespace generic_solutions::list_operations;
}  // namespace list_of_solutions

using solution_list = list_of_solutions::list;

// new_copy, equal, equals, is_in, create, copy, add, change, remove,
// remove_all, number, retrieve, append, set_continuation_parameter,
// change_multiplicity, clear, shallow_clear and deep_clear.
using namespace generic_solutions::operations;

// The records of from, front first, each put in front of to (shared): to
// starts with the records of from in reverse order.
void push(const solution_list& from, solution_list& to);

}  // namespace quellix::standard_complex_solutions
