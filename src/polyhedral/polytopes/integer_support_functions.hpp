#pragma once
// Support functions of integer point lists: the smallest and the largest
// inner product with a direction, the face a direction selects, the largest
// point in graded order and the range of one coordinate. Inner products are
// those of the integer vectors (32-bit, wrapping); points and directions
// must share one index range (constraint_error otherwise).
#include "vectors/lists_of_integer_vectors.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::integer_support_functions {

using list = lists_of_integer_vectors::list;
using vector = standard_integer_vectors::vector;
using link_to_vector = standard_integer_vectors::link_to_vector;

// The largest and the smallest inner product of v with a point of l; 0 for
// an empty list.
integer maximal_support(const list& l, const vector& v);
integer minimal_support(const list& l, const vector& v);

// A new heap copy of the largest point of l in graded lexicographic order
// (the earlier point on ties); the empty list raises the list's
// list_is_null.
link_to_vector graded_max(const list& l);

// A new list of copies of the points x of l with <x, v> = m, in list order.
list face(const list& l, const vector& v, integer m);
// The face of l whose inner normal is v, and the one whose outer normal is.
list inner_face(const list& l, const vector& v);
list outer_face(const list& l, const vector& v);

// The smallest and the largest k-th coordinate over l; both unchanged for
// an empty list.
void min_max(const list& l, integer k, integer& min, integer& max);

}  // namespace quellix::integer_support_functions
