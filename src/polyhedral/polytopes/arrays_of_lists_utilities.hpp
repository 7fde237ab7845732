#pragma once
// Operations on a tuple of supports (an array of lists of integer points),
// as the recursive volume and mixed-volume computations need them. Grouping
// equal supports, reordering, a support of at most two points to the
// front, shifts, duplicate points removed, and every support projected on
// its face in a direction.
//
// Results that are arrays of lists share the lists of the argument unless
// said otherwise: the array is new, the lists are not copied.
//
// mixture and all_equal compare lists by identity: two lists are equal
// when they have the same length and hold the very same point objects
// position by position (generic_lists::is_equal on the links), so two
// supports built apart from the same points are different, and one list
// stored twice equals itself.
#include "vectors/arrays_of_integer_vector_lists.hpp"
#include "vectors/lists_of_integer_vectors.hpp"
#include "vectors/standard_integer_vectors.hpp"
#include "vectors/standard_integer_vecvecs.hpp"

namespace quellix::arrays_of_lists_utilities {

using list = lists_of_integer_vectors::list;
using array_of_lists = arrays_of_integer_vector_lists::array_of_lists;
using vector = standard_integer_vectors::vector;
using vecvec = standard_integer_vecvecs::vecvec;

// A new array over the range of l: when the first list has more than two
// points, the first later list with at most two points is exchanged with
// it; otherwise (or when there is no such list) the entries of l.
array_of_lists interchange2(const array_of_lists& l);

// The index of the first list with at most two points; the first index of
// l when there is none.
integer index2(const array_of_lists& l);

// Groups the lists equal by identity: perm (over the range of l) holds at
// position j the index of the list placed there, group after group, each
// group a list and the later lists equal to it in the order met; mix
// (indexed from the first index of l, one entry per group) the sizes of the
// groups. The first of the smallest groups comes first, the other groups
// follow in their order.
void mixture(const array_of_lists& l, vector& perm, vector& mix);

// A new array over the range of l with entry j = l(perm(j)).
array_of_lists permute(const vector& perm, const array_of_lists& l);

// A new list of copies of the distinct points of l(first + 1) .. l(last),
// in order of first occurrence; the first list is not used.
list different_points(const array_of_lists& l);

// A new array: entry first is l(first) itself, every other entry a new
// list of the distinct points of that list, in order of first occurrence.
// (Named apart from the list form, which takes the same argument.)
array_of_lists different_points_of_each(const array_of_lists& l);

// Every point of l(i) minus v(i), in place (the points' own vectors); the
// function form builds new lists and leaves l unchanged. v must have the
// indices of l (constraint_error).
void shift(array_of_lists& l, const vecvec& v);
array_of_lists shifted(const array_of_lists& l, const vecvec& v);

// For every list p(k + 1), k from the first index of p to the last but
// one: its face in direction v (the points of largest inner product with
// v), transformed by transformations::build_transfo(v, i), coordinate i
// removed and duplicates removed, into res(k); res gets the range
// first .. last - 1 of p. True (degenerate) as soon as a face or a
// projected list has fewer than two points: the entries built so far are
// released and every entry of res is empty.
bool projection(const array_of_lists& p, const vector& v, integer i, array_of_lists& res);

// True when every list is equal by identity to the first (also for one
// list or none).
bool all_equal(const array_of_lists& l);

// Every list replaced by a new list of its points without repetitions, in
// order of first occurrence; the old list is released.
void remove_duplicates(array_of_lists& l);

}  // namespace quellix::arrays_of_lists_utilities
