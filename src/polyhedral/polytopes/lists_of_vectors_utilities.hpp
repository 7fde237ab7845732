#pragma once
// Utilities on integer point lists: the normal of the hyperplane through
// given points, moving a point to the front of a list, the last node, and
// differences and duplicate-free copies of lists.
#include "vectors/lists_of_integer_vectors.hpp"
#include "vectors/standard_integer_vectors.hpp"
#include "vectors/standard_integer_vecvecs.hpp"

namespace quellix::lists_of_vectors_utilities {

using list = lists_of_integer_vectors::list;
using vector = standard_integer_vectors::vector;
using link_to_vector = standard_integer_vectors::link_to_vector;
using vecvec = standard_integer_vecvecs::vecvec;

// For at most n points v of dimension n (indexed 1..n), the last one the
// base b: a new vector orthogonal to every v(j) - b, with b's range, divided
// by the gcd of its entries (a nonzero kernel vector of the exactly
// triangulated differences, its sign as the kernel solver gives it), and
// deg, the magnitude of the product of the first n-1 diagonal entries of
// the triangulated differences (1 for n = 1; 0 when the differences are
// dependent). More than n points, or a product outside the 32-bit
// integers, raise constraint_error.
link_to_vector compute_normal(const vecvec& v, natural& deg);
link_to_vector compute_normal(const vecvec& v);

// When x occurs in l, not first, the first point's entries and x's are
// exchanged in their vectors, so that x comes first (other holders of
// those vectors see the exchange).
void move_to_front(list& l, const vector& x);

// The last node of l (l itself when it is empty).
list pointer_to_last(const list& l);

// A new list of copies of the points of l1 not in l2, in l1's order.
list difference(const list& l1, const list& l2);

// A new list with one copy of each distinct point of l, in order of first
// occurrence.
list different_points(const list& l);

// l := different_points(l); the old list and its points are released.
void remove_duplicates(list& l);

}  // namespace quellix::lists_of_vectors_utilities
