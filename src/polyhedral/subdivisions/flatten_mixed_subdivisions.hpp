#pragma once
// Flat integer mixed subdivisions: one cell that holds every point of a
// subdivision with lifting 0 and the normal (0, ..., 0, 1), whose
// refinement is the old subdivision, so that the old cells stay reachable.
//
// Flattening a lifted list, an array of lists or a cell changes the point
// vectors themselves, in place: every holder of them sees lifting 0.
// Flattening a subdivision makes a new cell with copies of the points.
#include "polyhedral/subdivisions/integer_mixed_subdivisions.hpp"
#include "vectors/arrays_of_integer_vector_lists.hpp"
#include "vectors/lists_of_integer_vectors.hpp"

namespace quellix::flatten_mixed_subdivisions {

using list = lists_of_integer_vectors::list;
using array_of_lists = arrays_of_integer_vector_lists::array_of_lists;
using mixed_cell = integer_mixed_subdivisions::mixed_cell;
using mixed_subdivision = integer_mixed_subdivisions::mixed_subdivision;

// The last coordinate of every point becomes 0.
void flatten(list& l);
void flatten(array_of_lists& a);
// The points flattened; the normal becomes (0, ..., 0, 1) in place.
void flatten(mixed_cell& c);

// Per component (the range of the first cell's lists), copies of the
// points of all cells, each once (equal in every coordinate, the lifting
// included), in order of first appearance. n is not used. The subdivision
// must not be empty (list_is_null).
array_of_lists collect_supports(integer n, const mixed_subdivision& s);

// s becomes the subdivision of one flat cell holding collect_supports of s,
// whose refinement is the old s (the list itself); nothing for an empty s.
void flatten(mixed_subdivision& s);

}  // namespace quellix::flatten_mixed_subdivisions
