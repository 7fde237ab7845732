#pragma once
// The start of dynamic lifting: an initial simplex of n+1 affinely
// independent points of a point set in n-space, lifted to 0, and the
// points extreme in a coordinate or a direction.
//
// Points are integer vectors 1..n in lists (lists_of_integer_vectors).
// Extreme points are found by exact inner products, ties going to the
// earliest point of the list.
#include "polyhedral/subdivisions/simplices.hpp"
#include "vectors/lists_of_integer_vectors.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::global_dynamic_triangulation {

using list = lists_of_integer_vectors::list;
using vector = standard_integer_vectors::vector;
using link_to_vector = standard_integer_vectors::link_to_vector;
using simplex = simplices::simplex;

// Copies of the first n+1 points of l when they are affinely independent
// (the n differences to the head have rank n), else the empty list.
list ordered_initial_simplex(integer n, const list& l);

// A simplex of n+1 points of l lifted to 0 (the first n+1 points with the
// in-order flag when they are independent, else affinely independent
// extremal points), n the last index of the head of l; the points of l
// that equal no vertex are appended as copies to rest, in list order.
// Null, rest unchanged, when l has no n+1 independent points.
simplex initial_simplex(const list& l, bool order, list& rest);

// The first point of l (the link itself) with the largest coordinate k, the
// largest inner product with v, and the largest inner product with a
// random direction 1..n of entries drawn in [a, b], entry 1 first. Null for
// an empty l.
link_to_vector max_extreme(const list& l, integer k);
link_to_vector max_extreme(const list& l, const vector& v);
link_to_vector max_extreme(const list& l, integer n, integer a, integer b);

}  // namespace quellix::global_dynamic_triangulation
