#pragma once
// Points of a tuple of supports that contribute nothing to the mixed
// volume. Only a vertex of its own support can contribute; a vertex x of
// support i contributes nothing when its inner normal cone lies in the
// cone of one point of another support (the simple test) or in the union
// of the cones of the points of the other supports (the exhaustive test,
// by normal cone intersections). The sweeps apply a test to every point of
// every support, each point found to contribute nothing gone for the tests
// after it.
//
// A test answers true when the point contributes nothing. The supports
// given to a test or a sweep are only read; every array returned is new and
// owned by the caller.
#include "polyhedral/polytopes/integer_faces_of_polytope.hpp"
#include "vectors/arrays_of_integer_vector_lists.hpp"
#include "vectors/lists_of_integer_vectors.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::contributions_to_mixed_volume {

using list = lists_of_integer_vectors::list;
using vector = standard_integer_vectors::vector;
using array_of_lists = arrays_of_integer_vector_lists::array_of_lists;
using faces = integer_faces_of_polytope::faces;
using array_of_faces = integer_faces_of_polytope::array_of_faces;

// Entry i is vertices::vertex_points of support i: the support list itself
// when it has fewer than two points, else new copies.
array_of_lists vertex_points(const array_of_lists& supports);

// The facets (faces of dimension n - 1) of l and x through x; the caller's
// list is left as it is.
faces create_facets(integer n, const list& l, const vector& x);
// Entry i: all facets of support i.
array_of_faces all_facets(integer n, const array_of_lists& supports);
// Every entry of target (released first) becomes a deep copy of the entry
// of source.
void copy(const array_of_faces& source, array_of_faces& target);
// l becomes copies of its points that differ from x, in order; the old
// points are released.
void copy_remove(list& l, const vector& x);

bool simple_zero_contribution(const array_of_lists& supports, const vector& x, integer i);
bool simple_zero_contribution(const array_of_lists& supports, const faces& f, const vector& x,
                              integer i);
bool exhaustive_zero_contribution(const array_of_lists& supports, const vector& x, integer i);
bool exhaustive_zero_contribution(const array_of_lists& supports, const faces& f, const vector& x,
                                  integer i);
// The cone given by its generators g lies in the union of the cones of the
// points of the supports other than i.
bool exhaustive_zero_contribution(const array_of_lists& supports, const list& g, integer i);

// Each support reduced to its vertices that the test does not discard.
array_of_lists simple_sweep(const array_of_lists& supports);
array_of_lists exhaustive_sweep(const array_of_lists& supports);

}  // namespace quellix::contributions_to_mixed_volume
