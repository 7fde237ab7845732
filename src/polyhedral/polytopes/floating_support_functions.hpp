#pragma once
// Support functions of lists of points with double coordinates: the
// smallest and the largest inner product with a direction, and the points
// whose inner product lies strictly within tol of a value. Points and
// directions must share one index range (constraint_error otherwise).
#include "vectors/lists_of_floating_vectors.hpp"
#include "vectors/standard_floating_vectors.hpp"

namespace quellix::floating_support_functions {

using list = lists_of_floating_vectors::list;
using vector = standard_floating_vectors::vector;

// The largest and the smallest inner product of v with a point of l; 0.0
// for an empty list.
double maximal_support(const list& l, const vector& v);
double minimal_support(const list& l, const vector& v);

// A new list of copies of the points x of l with |<x, v> - m| < tol, in
// list order (a difference of exactly tol is out).
list face(const list& l, const vector& v, double m, double tol);

}  // namespace quellix::floating_support_functions
