#pragma once
// Vertex points of integer point sets. Whether a point lies in the convex
// hull of finitely many integer points (one linear program solved by the
// dual simplex method), the vertices of the hull in list order, and
// extremal and affinely independent points of a point set.
//
// Point sets are never sorted or deduplicated: list order decides every
// tie. Every list returned is owned by the caller; where a result is said to
// be L itself, it shares L's nodes and vectors.
#include "vectors/lists_of_integer_vectors.hpp"
#include "vectors/standard_floating_vectors.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::vertices {

using list = lists_of_integer_vectors::list;
using vector = standard_integer_vectors::vector;
using floating_vector = standard_floating_vectors::vector;

// True when x (indexed 1..n) is a convex combination of the points of l;
// false for an empty l. The integer form converts x to doubles.
bool is_in_hull(const vector& x, const list& l);
bool is_in_hull(const floating_vector& x, const list& l);

// The vertices of the hull of l in list order, as new copies: each point is
// tested against the points after it followed by the vertices found so far,
// so of equal points only the last survives. A list of fewer than two points
// is returned itself.
list vertex_points(const list& l);
// The same set, each point decided by the vertex test of the face
// enumerators, as new copies in list order.
list vertex_points1(const list& l);

// New copies of the first point of largest and the first point of smallest
// inner product with v: the maximum then the minimum, or the minimum alone
// when both values agree; a copy of l when it has at most one point.
list extremal_points(const list& l, const vector& v);

// With the first k points of l spanning a face of normal v: l with a copy of
// the first extremal point of p in direction v off the hyperplane of l in
// front (l then is the new first node), or l itself unchanged.
list extremal_points(integer k, integer n, const list& l, const list& p);

// Up to n+1 affinely independent points of p, the last one found first.
list extremal_points(integer n, const list& p);

// A new list: l with a copy of a point of p in front that is affinely
// independent of the first k points of l, searched also in the projections
// along the normal when p lies on the hyperplane of l; or a copy of l.
list max_extremal_points(integer k, integer n, const list& l, const list& p);

// Up to two distinct points of p extremal in a coordinate direction; a copy
// of p when it has fewer than three points.
list two_extremal_points(integer n, const list& p);

// A maximal set of affinely independent points of p (n+1 when p spans the
// space); a copy of p when it has at most two points.
list max_extremal_points(integer n, const list& p);

}  // namespace quellix::vertices
