#pragma once
// Dynamic lifting: a regular triangulation of a finite set of integer
// points built one point at a time. An initial simplex is lifted to 0;
// every further point gets the least integer lifting that puts it above
// every simplex of the triangulation, so that adding it only makes new
// simplices on the boundary facets it sees. When a lifting would exceed a
// positive bound, the triangulation is flattened first (the simplices made
// since the last flattening get lifting 0) and the point is lifted to 1.
//
// Points are integer vectors 1..n; a lifted point has its lifting at
// n+1. The lifted points placed by the loop are shared between the lifted
// list and the simplices, so a flattening shows in the lifted list too.
// The in-order flag takes the points in list order (and tries the first
// n+1 as initial simplex); without it the next point is the one extreme in
// a random direction of entries in [-5, 5]. The interior flag sets aside
// the points that already lie inside the triangulation and lifts them at
// the end by the last lifting value.
//
// A constraint_error while a point is placed (a point test, a lifting or
// a normal leaving 32 bits) is caught: the triangulation, which the failed
// step left as it was, is flattened, the point goes back in front of the
// points still to place, and the loop goes on with the points set aside so
// far; a second error on a point that failed before is passed on, so no
// point is silently left out. An error while the initial simplex is made
// is passed on as well (no triangulation could hold the points then).
#include <functional>

#include "polyhedral/subdivisions/triangulations.hpp"
#include "vectors/lists_of_integer_vectors.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::dynamic_triangulations {

using list = lists_of_integer_vectors::list;
using link_to_vector = standard_integer_vectors::link_to_vector;
using triangulation = triangulations::triangulation;

// When t is not empty, rest becomes a list of the points of l (the links,
// in new nodes). Otherwise the initial simplex of l is put in front of t,
// the lifted list (first, last) is replaced by copies of its vertices and
// the other points of l are appended to rest as copies; without an initial
// simplex rest becomes empty and the rest is left as it was.
void initialize(const list& l, bool order, list& rest, list& lifted, list& lifted_last,
                triangulation& t);

// The point to place next (the head of l, or the first point extreme in a
// random direction, exchanged with the head), and the others: the tail.
link_to_vector next_point(list& l, bool order, list& others);

// Places every point of l: lifted (first, last) and t are extended; bound
// caps the liftings when positive.
void dynamic_lifting(const list& l, bool order, bool inter, integer bound, list& lifted,
                     list& lifted_last, triangulation& t);

// The same loop with a step run on t before every flattening (the Cayley
// trick saves its cells there).
using before_flattening = std::function<void(const triangulation&)>;
void dynamic_lifting(const list& l, bool order, bool inter, integer bound, list& lifted,
                     list& lifted_last, triangulation& t, const before_flattening& save);

}  // namespace quellix::dynamic_triangulations
