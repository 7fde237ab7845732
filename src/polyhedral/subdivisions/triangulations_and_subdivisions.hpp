#pragma once
// Between regular triangulations of lifted points and integer mixed
// subdivisions with one point list per cell. A cell per simplex (its
// normal copied, its n+1 vertices as the one list), the simplices of one
// normal merged into a cell refined by a fresh dynamic lifting, and a
// simplex per cell back.
//
// n is the dimension of the points before lifting: lifted points have n+1
// coordinates and a simplex n+1 vertices. The deep forms put copies of the
// vertices into the cells; the shallow forms the vertex links themselves,
// shared with the triangulation. Normals are always copies.
#include "polyhedral/subdivisions/integer_mixed_subdivisions.hpp"
#include "polyhedral/subdivisions/simplices.hpp"
#include "polyhedral/subdivisions/triangulations.hpp"

namespace quellix::triangulations_and_subdivisions {

using mixed_cell = integer_mixed_subdivisions::mixed_cell;
using mixed_subdivision = integer_mixed_subdivisions::mixed_subdivision;
using simplex = simplices::simplex;
using triangulation = triangulations::triangulation;

// The cell of one simplex.
mixed_cell deep_create(integer n, simplex s);
mixed_cell shallow_create(integer n, simplex s);
// One cell per simplex of t, in the order of t.
mixed_subdivision deep_create(integer n, const triangulation& t);
mixed_subdivision shallow_create(integer n, const triangulation& t);
// The cells of the simplices in front of the first flat one, merged by
// normal; a merged cell of more than n+1 points gets as refinement the
// cells of a dynamic lifting of its points (random order, interior points
// left out, no bound). The shallow form starts from shared vertices (the
// points added by the merge and the refinements are copies).
mixed_subdivision non_flat_deep_create(integer n, const triangulation& t);
mixed_subdivision non_flat_shallow_create(integer n, const triangulation& t);
// One simplex per cell, of the first n+1 points of its first list (copies,
// or the links), put in front, all simplices connected; a cell with fewer
// points raises constraint_error.
triangulation deep_create(integer n, const mixed_subdivision& s);
triangulation shallow_create(integer n, const mixed_subdivision& s);

}  // namespace quellix::triangulations_and_subdivisions
