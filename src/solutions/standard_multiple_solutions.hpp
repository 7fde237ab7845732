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
#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <utility>
#include <vector>

#include "numbers/standard_natural_numbers.hpp"
#include "solutions/standard_complex_solutions.hpp"
#include "vectors/standard_complex_vectors.hpp"

namespace quellix::standard_multiple_solutions {

using standard_complex_solutions::solution;
using standard_complex_solutions::solution_array;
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
// When near_solutions indexes the whole list, a solution is compared only
// with the kept ones near it, the searches made at once on at most workers
// threads of parallel_jobs: the same list, the same bits; a kept record
// that no other list or array shares is then kept itself, not copied.
void merge_multiple_solutions(solution_list& sols, double tol, unsigned workers = 1);

// The weight of part q (from 0) in the sort key, in [1/2, 1): a fraction
// of 53 bits scattered by a fixed hash of q. Weights in arithmetic
// progression would not do: w(0) + w(6) = w(2) + w(4) gives two points
// that exchange two values between four coordinates one key.
[[nodiscard]] double key_weight(integer q);
// The sort key of x: the sum of its parts, re then im of each coordinate
// in order, part q with the weight key_weight(q). Points that permute one
// another's coordinates (the roots of a system symmetric in its unknowns)
// rarely share a key, as they share every single part.
[[nodiscard]] double weighted_key(const vector& x);

// The solutions of an array or a list sorted by weighted_key, so that a
// search visits only those whose key lies within a window of a point's
// instead of all of them.
//
// The records 1..exact_up_to() (in order, from 1) are the ones indexed:
// the first of them sets the dimension n (n >= 1), and the indexed ones
// have dimension n, coordinates 1..n and parts that are finite and of size
// at most 2^1022, so that no difference of two of them is out of range;
// with tol not a number or negative nothing is indexed. For x of range
// 1..n with parts of that size (searchable(x)), near(x, f) calls f(k) for
// every indexed k whose record y has each part of x(j) - y(j) within tol in
// floating point, and for some others: a superset of the records that
// equal x (equal above) and of those that coincide with x
// (generic_solution_diagnostics, strict test), each k once, in no set
// order. Such a y has a key within 2 W tol of x's, W the sum of the
// weights, widened by the rounding of both sums (a few units in the last
// place of the sum of the weighted sizes of the parts per part); a point
// whose weighted sizes sum past the range has no key and is visited by
// every search, and a search from one visits every record. The index reads
// the coordinates when it is made; they must not change while it is used.
class near_solutions {
 public:
  near_solutions(const solution_array& sa, double tol);
  near_solutions(const solution_list& sols, double tol);
  // The records points[0], points[1], ... as records 1, 2, ...
  near_solutions(const std::vector<const solution*>& points, double tol);

  integer exact_up_to() const { return exact_; }
  double tolerance() const { return tol_; }
  bool searchable(const vector& x) const;
  // Whether s can be indexed with the dimension n.
  static bool indexable(const solution& s, integer n);
  template <class F>
  void near(const vector& x, F&& f) const;

 private:
  void index(const std::vector<const solution*>& points);
  // The largest difference of the key of x (its weighted sizes summing to
  // size) and that of a point equal to x within tol.
  double window(double size) const;

  double tol_;
  integer n_ = 0, exact_ = 0;
  double weights_ = 0.0;                            // W, the sum of the 2n weights
  std::vector<std::pair<double, integer>> sorted_;  // (key, position), by key
  std::vector<integer> unkeyed_;                    // positions without a key
};

// The number of records k in 1..i of sa (indexed by index from 1) that
// coincide with s within tol (generic_solution_diagnostics::equal), as a
// walk over sa(1..i) counts them.
natural multiplicity_among(const near_solutions& index, const solution& s, integer i,
                           const solution_array& sa, double tol);
// The first k in 1..i other than i with sa(k) coinciding with s, else i, as
// a walk over sa(1..i) finds it.
integer clustered_among(const near_solutions& index, const solution& s, integer i,
                        const solution_array& sa, double tol);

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
// merge_multiple_solutions by the comparison of every solution with the
// kept ones, in order: what it does when the solutions cannot be indexed,
// and the reference of the indexed merge.
void merge_by_all_pairs(solution_list& sols, double tol);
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

namespace detail {
// The weighted key of x and the sum of the weighted sizes of its parts.
struct keyed_point {
  double key = 0.0, size = 0.0;
};
keyed_point keyed(const vector& x);
}  // namespace detail

template <class F>
void near_solutions::near(const vector& x, F&& f) const {
  for (const integer k : unkeyed_) f(k);
  const detail::keyed_point p = detail::keyed(x);
  if (!std::isfinite(p.size)) {
    for (const auto& e : sorted_) f(e.second);
    return;
  }
  const double w = window(p.size);
  const auto from = std::lower_bound(sorted_.begin(), sorted_.end(), p.key,
                                     [](const auto& e, double v) { return e.first < v; });
  // The differences grow monotonically away from the key on both sides.
  for (auto it = from; it != sorted_.end() && it->first - p.key <= w; ++it) f(it->second);
  for (auto it = from; it != sorted_.begin() && p.key - (it - 1)->first <= w; --it)
    f((it - 1)->second);
}

}  // namespace quellix::standard_multiple_solutions
