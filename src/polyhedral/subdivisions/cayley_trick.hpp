#pragma once
// The Cayley trick: a regular mixed subdivision of a tuple of supports
// read from a regular triangulation of their Cayley embedding, which
// dynamic lifting builds. The mixed cells are those of the simplices with
// mix(k)+1 vertices of every support k, mapped back to the space of the
// supports (the last n+1 coordinates: the point and its lifting).
//
// When a lifting exceeds a positive bound (or an overflow makes dynamic
// lifting restart), the cells found so far are first saved as one flat
// cell (flatten_mixed_subdivisions) whose refinement holds the flat cell of
// the level before and the cells made since: each flattening adds a level.
#include "polyhedral/subdivisions/integer_mixed_subdivisions.hpp"
#include "polyhedral/subdivisions/triangulations.hpp"
#include "vectors/arrays_of_integer_vector_lists.hpp"
#include "vectors/lists_of_integer_vectors.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::cayley_trick {

using list = lists_of_integer_vectors::list;
using array_of_lists = arrays_of_integer_vector_lists::array_of_lists;
using vector = standard_integer_vectors::vector;
using mixed_subdivision = integer_mixed_subdivisions::mixed_subdivision;
using triangulation = triangulations::triangulation;

// The lifted supports, indexed like mix: entry k the deflated copies of
// the lifted Cayley points of l of support k.
array_of_lists extract(integer n, const vector& mix, const list& l);
// The lifted supports from l and the deflated mixed cells of all simplices
// of t.
mixed_subdivision extract(integer n, const vector& mix, const triangulation& t, const list& l,
                          array_of_lists& lifted);
// The same and the number of simplices; then t is cleared and the nodes of
// l are released.
mixed_subdivision extract_and_clear(integer n, const vector& mix, triangulation& t, list& l,
                                    array_of_lists& lifted, natural& count);

// Dynamic lifting of the Cayley embedding of the supports (indexed like
// mix) with the flags and the bound: s receives the mixed subdivision (its
// former cells released), lifted the lifted supports; the result is the
// number of simplices of the triangulation.
natural dynamic_cayley(integer n, const vector& mix, const array_of_lists& supports, bool order,
                       bool inter, integer bound, array_of_lists& lifted, mixed_subdivision& s);
// The same without cells: t receives the triangulation of the Cayley
// points.
void dynamic_cayley(integer n, const vector& mix, const array_of_lists& supports, bool order,
                    bool inter, integer bound, array_of_lists& lifted, triangulation& t);

}  // namespace quellix::cayley_trick
