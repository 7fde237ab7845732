#pragma once
// Solutions in double precision: the solution record, lists and arrays of
// links to records, arrays of lists, and comparisons with a tolerance.
//
// A record holds the dimension n, the continuation parameter t, the
// multiplicity m (also a marker that equals, number and remove_all compare
// with a caller's flag), the coordinates v(1..n) and the diagnostics err,
// rco and res. Records live on the heap behind a link_to_solution, a shared
// pointer: lists and arrays that share a record each hold a share, so
// releasing a record through one holder (clear of a link, deep_clear of a
// list, clear of an array) never frees a record that another holder still
// reaches. An operation that "copies" makes new records; one that "shares"
// puts the same link into the new node or entry.
//
// Two records are equal within tol when their t are equal as doubles (a NaN
// equals nothing), their n are equal and every coordinate difference d has
// |Re d| + |Im d| < tol, strictly; m, err, rco and res are never compared.
//
// Null links in a list or an array are an error (constraint_error) wherever
// a record is read; deep_clear and the clears skip them.
#include <memory>

#include "numbers/standard_complex_numbers.hpp"
#include "vectors/generic_lists.hpp"
#include "vectors/ranged_arrays.hpp"
#include "vectors/standard_complex_vectors.hpp"

namespace quellix::standard_complex_solutions {

using standard_complex_numbers::complex_number;

struct solution {
  // A record of dimension n (n >= 0, else constraint_error), its
  // coordinates indexed 1..n; every field is zero until the maker fills it.
  explicit solution(integer n);

  integer n;  // fixed when the record is made
  complex_number t{};
  integer m = 0;
  standard_complex_vectors::vector v;
  double err = 0.0;
  double rco = 0.0;
  double res = 0.0;
};

using link_to_solution = std::shared_ptr<solution>;

// A new record on the heap holding a copy of s.
link_to_solution new_copy(const solution& s);

namespace detail {
// The record of a link that must not be null (else constraint_error).
// Records are reached through shared links, so a record of a list given as
// const may be updated.
inline solution& record(const link_to_solution& ls) {
  if (!ls) throw constraint_error("null link to a solution");
  return *ls;
}
}  // namespace detail

// The list instance whose items are links to records, with its own node pool.
struct list_of_solutions_site {
  static const char* where() { return "STANDARD_COMPLEX_SOLUTIONS.LIST_OF_SOLUTIONS"; }
};
namespace list_of_solutions {
using instance = generic_lists::instance<link_to_solution, list_of_solutions_site>;
using list = instance::list;
using overflow = instance::overflow;
using list_is_null = instance::list_is_null;
inline constexpr list null_list{};
// The list template's operations: clear moves the nodes to the pool (each
// node drops its share of its record), copy makes new nodes sharing the
// records, is_equal compares the links.
using generic_lists::append;
using generic_lists::clear;
using generic_lists::concat;
using generic_lists::construct;
using generic_lists::copy;
using generic_lists::head_of;
using generic_lists::is_equal;
using generic_lists::is_null;
using generic_lists::length_of;
using generic_lists::set_head;
using generic_lists::swap_tail;
using generic_lists::tail_of;
}  // namespace list_of_solutions

using solution_list = list_of_solutions::list;

// An array of links with any index range; entries are null when made.
class solution_array : public ranged_arrays::ranged_array<link_to_solution> {
 public:
  using ranged_arrays::ranged_array<link_to_solution>::ranged_array;
};

// An array of lists with any index range; entries are empty when made. The
// lists are handles: release them with clear before the array goes.
class array_of_solution_lists : public ranged_arrays::ranged_array<solution_list> {
 public:
  using ranged_arrays::ranged_array<solution_list>::ranged_array;
};
using link_to_array_of_solution_lists = std::shared_ptr<array_of_solution_lists>;

// Comparisons.
bool equal(const solution& s1, const solution& s2, double tol);
bool equal(const solution_list& s1, const solution_list& s2, double tol);
// Same first and same last index and pairwise equal records.
bool equal(const solution_array& s1, const solution_array& s2, double tol);
// For every equal pair of positions i < j, m := flag in both records and
// same := true; same is false when no pair is equal.
void equals(solution_list& sols, integer flag, double tol, bool& same);
// From the given j on, while j < i: stop at the first j whose record has
// every coordinate within tol of x (|Re d| + |Im d| <= tol, over the range
// of x); else j := j + 1. j ends at that index, or at i.
void equals(const solution_array& sa, const standard_complex_vectors::vector& x, integer i,
            double tol, integer& j);
bool is_in(const solution_list& sols, const solution& s, double tol);
bool is_in(const solution_array& sa, const solution& s, double tol);

// Conversions, copying new records: an array indexed 1..length, and a list
// in index order.
solution_array create(const solution_list& sols);
solution_list create(const solution_array& sa);
// to is released as by deep_clear and becomes a list of new copies of the
// records of from, in order. The copies are made first, so from may be to.
void copy(const solution_list& from, solution_list& to);
// to(k) becomes a new copy of from(k) (null for null) for every k of the
// range of from; the other entries of to are released. The range of to must
// contain that of from (else constraint_error, before anything changes).
void copy(const solution_array& from, solution_array& to);

// Editing lists.
// The position (from 1) of the first record equal to s, with nothing
// added; else position 0 and a new copy of s appended at the end.
void add(solution_list& sols, const solution& s, double tol, natural& position);
// Walks positions 1, 2, ...: a record equal to s before pos gives other :=
// its position and nothing changes; at pos the record takes v, t and m of s
// (which must have its dimension, else constraint_error) and other := 0.
// Nothing changes when pos exceeds the length.
void change(solution_list& sols, natural pos, const solution& s, double tol, natural& other);
// Removes the i-th solution (from 1) and its node; nothing for i = 0 or
// beyond the length.
void remove(solution_list& sols, natural i);
// Removes every solution whose m equals flag; the others keep their order.
void remove_all(solution_list& sols, integer flag);
// The number of records whose m equals flag.
natural number(const solution_list& sols, integer flag);
// The link to the pos-th record (pos 0 as pos 1), null beyond the length.
link_to_solution retrieve(const solution_list& sols, natural pos);
// The records of from, front first, each put in front of to (shared): to
// starts with the records of from in reverse order.
void push(const solution_list& from, solution_list& to);
// A node for ls itself (shared), after last in constant time.
void append(solution_list& first, solution_list& last, const link_to_solution& ls);
// A node for a new copy of s, after last in constant time.
void append(solution_list& first, solution_list& last, const solution& s);
// A new copy of s appended after walking to the last node.
void add(solution_list& sols, const solution& s);
void set_continuation_parameter(solution_list& sols, const complex_number& t);
// m of the pos-th record (pos 0 as pos 1); nothing beyond the length.
void change_multiplicity(solution_list& sols, natural pos, integer m);

// Releasing: each drops its holder's share; a record is freed with its last
// share.
void clear(solution_array& sa);
void clear(link_to_solution& ls);
void shallow_clear(solution_list& sols);
void deep_clear(solution_list& sols);
void clear(array_of_solution_lists& a);
void clear(link_to_array_of_solution_lists& a);

}  // namespace quellix::standard_complex_solutions
