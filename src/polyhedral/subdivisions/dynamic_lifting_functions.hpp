#pragma once
// The liftings of dynamic lifting: the least integer lifting that puts a
// lifted point above the hyperplane of a lifted simplex, or of every
// simplex of a triangulation, and the mirror images that pull a point
// below them.
//
// With nor the normal of a simplex s, q its first vertex, h = nor . q,
// c = nor . x and m the last index, the least lifting above s is x(m) when
// h < c, else (h - (c - nor(m) x(m))) / nor(m) + 1, the quotient truncated
// toward zero. Inner products and the lifting are exact and raise
// constraint_error when they leave the 32-bit integers, as does a normal
// with nor(m) = 0; a point indexed other than 1..m raises it too.
#include "polyhedral/subdivisions/simplices.hpp"
#include "polyhedral/subdivisions/triangulations.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::dynamic_lifting_functions {

using vector = standard_integer_vectors::vector;
using simplex = simplices::simplex;
using triangulation = triangulations::triangulation;

// The lifting that puts x above the hyperplane of s; above every simplex
// of t in list order (each step starting from the lifting reached so far).
integer lift_to_place(simplex s, const vector& x);
integer lift_to_place(const triangulation& t, const vector& x);

// The lifting that puts x below the hyperplane of s (x(m) when c < h, else
// the quotient minus 1); below every simplex of t; below every simplex of
// t1 and then lowered by 1 as long as x lies on the hyperplane of a
// simplex of t2.
integer lift_to_pull(simplex s, const vector& x);
integer lift_to_pull(const triangulation& t, const vector& x);
integer lift_to_pull(const triangulation& t1, const triangulation& t2, const vector& x);

// x lies on the hyperplane of some simplex of t (nor . x = nor . q).
bool degenerate(const triangulation& t, const vector& x);

}  // namespace quellix::dynamic_lifting_functions
