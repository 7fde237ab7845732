#pragma once
// Solutions of a list that coincide within a tolerance: their count as
// multiplicities, and the thinning of a list to one representative per
// group. Only the coordinates are compared; t, err, rco and res play no part,
// and only m is ever written.
//
// Two vectors x and y are equal on their first n coordinates within tol when
// |Re(x(i) - y(i))| + |Im(x(i) - y(i))| <= tol for i = 1..n: a difference
// exactly at tol counts as equal, a difference whose size is not a number
// does not exceed tol, and with n = 0 any two vectors are equal. The test is
// not transitive, and groups are never closed under chains: each operation
// says which solutions it compares.
//
// n must not exceed the dimension of a vector it is applied to: equal raises
// constraint_error then, and the list operations check every record first
// and raise it before anything changes. Null links raise constraint_error.
#include <concepts>

#include "numbers/standard_natural_numbers.hpp"
#include "solutions/standard_complex_solutions.hpp"
#include "vectors/standard_complex_vectors.hpp"

namespace quellix::standard_multiple_solutions {

using standard_complex_solutions::solution;
using standard_complex_solutions::solution_list;
using standard_complex_vectors::vector;

bool equal(natural n, double tol, const vector& x, const vector& y);
bool is_in(const solution_list& sols, const vector& x, double tol, natural n);
// The number of solutions whose v equals s.v (s counts when it is in sols).
natural number_of_occurrences(const solution_list& sols, const solution& s, double tol, natural n);
// Every solution whose v equals s.v gets multiplicity m.
void set_multiplicity(solution_list& sols, const solution& s, double tol, natural n, integer m);
// For each solution s in list order: c := the number of solutions equal to
// s (s included), then m := c for every solution equal to s. A solution thus
// ends with the count of the last solution, in list order, equal to it.
void compute_multiplicities(solution_list& sols, double tol, natural n);
// Keeps a copy of each solution that equals no solution kept before it, in
// list order; the list and its records are released (deep_clear) and sols
// holds the copies.
void remove_duplicates(solution_list& sols, double tol, natural n);
// As remove_duplicates, comparing all coordinates (solutions of different
// dimensions are never equal); a dropped solution raises the multiplicity
// of the first kept solution it equals to its own when that is larger.
void merge_multiple_solutions(solution_list& sols, double tol);

// A node of a tree of solution lists: its list `sols`, a count `nv` and
// children `children(i)` for i = 1..nv, pointer-like and possibly null.
template <class Node>
concept tree_of_solution_lists = requires(Node& nd, natural i) {
  { nd.sols } -> std::same_as<solution_list&>;
  { nd.nv } -> std::convertible_to<natural>;
  {nd.children(i) ? 0 : 1};
  { *nd.children(i) } -> std::same_as<Node&>;
};

namespace detail {
// The last node of sols (the empty list for an empty one).
solution_list last_of(const solution_list& sols);
}  // namespace detail

// The node's list, when not empty, gets compute_multiplicities and then
// remove_duplicates (a node that keeps a pointer `last` to the last node of
// its list has it set to the last node of the new list); then every present
// child i = 1..nv in index order, depth first.
template <tree_of_solution_lists Node>
void compute_multiplicities(Node& nd, double tol, natural n) {
  if (!standard_complex_solutions::list_of_solutions::is_null(nd.sols)) {
    compute_multiplicities(nd.sols, tol, n);
    remove_duplicates(nd.sols, tol, n);
    if constexpr (requires { nd.last = nd.sols; }) nd.last = detail::last_of(nd.sols);
  }
  const natural nv = nd.nv;
  for (natural i = 1; i <= nv; ++i)
    if (nd.children(i)) compute_multiplicities(*nd.children(i), tol, n);
}

}  // namespace quellix::standard_multiple_solutions
