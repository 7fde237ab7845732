#pragma once
// Exact normalized volumes and mixed volumes of integer supports by
// recursion on the dimension. A polytope is split into pyramids over its
// facets with apex at one of its vertices; a mixed volume is split over the
// facet directions of the Minkowski sum of the supports. Every facet or
// direction contributes its support value times the (mixed) volume of the
// faces in that direction, projected to n-1 coordinates by a unimodular
// transformation.
//
// Normalization: the volume of a polytope is n! times its Euclidean volume
// (1 for the unit simplex), the mixed volume of n copies of one support is
// its volume, so the mixed volume of the supports of a system is its BKK
// root count.
//
// Every computation comes in three forms: plain (facets found by face
// enumeration); along a given tree of useful directions (only those
// directions, no enumeration; the plain form when the tree is empty); and
// tree building (as plain, and the directions that contributed are put in
// front of tv, each with the tree of its (n-1)-dimensional subproblem, or
// a null subtree when that is empty). A given tree is expected to come
// from the tree-building form on the same supports and dimension.
//
// Points are indexed 1..n; s holds n lists. Supports are equal only when
// the same list is passed several times (arrays_of_lists_utilities
// compares lists by identity). Degenerate input gives 0: fewer than n+1
// points for a volume, an empty first support, a support with fewer than
// two distinct points after a projection, points in a hyperplane through
// the apex. Sums, products, inner products and simplex volumes are exact:
// one that does not fit 32 bits raises constraint_error. The argument
// lists are not changed (the working copy with a vertex at the origin in
// front is the module's own).
#include "polyhedral/polytopes/trees_of_vectors.hpp"
#include "vectors/arrays_of_integer_vector_lists.hpp"
#include "vectors/lists_of_integer_vectors.hpp"

namespace quellix::volumes {

using list = lists_of_integer_vectors::list;
using array_of_lists = arrays_of_integer_vector_lists::array_of_lists;
using trees_of_vectors::tree_of_vectors;

integer volume(integer n, const list& l);
integer volume(integer n, const list& l, const tree_of_vectors& tv);
integer tree_building_volume(integer n, const list& l, tree_of_vectors& tv);

integer mixed_volume(integer n, const array_of_lists& s);
integer mixed_volume(integer n, const array_of_lists& s, const tree_of_vectors& tv);
integer tree_building_mixed_volume(integer n, const array_of_lists& s, tree_of_vectors& tv);

}  // namespace quellix::volumes
