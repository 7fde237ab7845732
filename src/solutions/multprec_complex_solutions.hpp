#pragma once
// Solutions in multiprecision: the multiprecision instance of
// generic_solutions (records, lists, arrays and their operations, push
// excepted), with tolerances as multiprecision floating numbers, the copy of
// one record into another, the conversion of double-precision solutions and
// the working precision of solutions.
//
// A record owns every number it holds, t included: every copy is deep, and
// releasing a record releases all its numbers. Made, a record holds empty
// (zero) numbers.
#include "numbers/multprec_complex_numbers.hpp"
#include "solutions/generic_solutions.hpp"
#include "solutions/standard_complex_solutions.hpp"
#include "vectors/multprec_complex_vectors.hpp"

namespace quellix::multprec_complex_solutions {

using multprec_complex_numbers::complex_number;
using multprec_floating_numbers::floating_number;

// The numbers of the instance; also the site of its list instance.
struct solution_numbers : generic_lists::made_at<"multprec_complex_solutions", 26> {
  using complex_number = multprec_complex_numbers::complex_number;
  using real = multprec_floating_numbers::floating_number;
  using vector = multprec_complex_vectors::vector;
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
// The names that this module also declares itself.
using generic_solutions::operations::clear;
using generic_solutions::operations::copy;
using generic_solutions::operations::create;

// s2 receives copies of t and m of s1, then of the coordinates, err, rco and
// res (its former numbers released). A dimension that differs raises
// constraint_error after t and m have been copied.
void copy(const solution& s1, solution& s2);
// Releases every number of s: s then holds zeros, n kept.
void clear(solution& s);

// Conversions from double precision: t and the coordinates by part, err, rco
// and res each with 16 significant digits; n and m kept.
solution create(const standard_complex_solutions::solution& s);
solution_list create(const standard_complex_solutions::solution_list& sols);

// The precision (fraction size in words of 8 decimal digits) of every
// coordinate and of err, rco and res; t keeps its precision.
void set_size(solution& s, natural size);
void set_size(const link_to_solution& ls, natural size);
void set_size(solution_list& sols, natural size);

}  // namespace quellix::multprec_complex_solutions
