#pragma once
// Mixed cells and mixed subdivisions with integer liftings: the form of the
// integer pruning, dynamic lifting, triangulations and the integer
// polyhedral continuation. The record and the shared operations are those
// of generic_mixed_subdivisions, as in floating_mixed_subdivisions; this
// module adds the primitive inner normal of a cell, the construction of
// cells from normals (exact faces) and the update by a whole subdivision.
#include <memory>

#include "polyhedral/subdivisions/generic_mixed_subdivisions.hpp"
#include "vectors/arrays_of_integer_vector_lists.hpp"
#include "vectors/generic_lists.hpp"
#include "vectors/lists_of_integer_vectors.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::integer_mixed_subdivisions {

using vector = standard_integer_vectors::vector;
using link_to_vector = standard_integer_vectors::link_to_vector;
using array_of_lists = arrays_of_integer_vector_lists::array_of_lists;

using list_site = generic_lists::made_at<"integer_mixed_subdivisions", 22>;
using mixed_cell =
    generic_mixed_subdivisions::mixed_cell<vector, lists_of_integer_vectors::list, list_site>;
using lists_of_mixed_cells = generic_lists::instance<mixed_cell, list_site>;
using mixed_subdivision = lists_of_mixed_cells::list;
using link_to_mixed_subdivision = std::shared_ptr<mixed_subdivision>;

using namespace generic_lists::operations;
using namespace generic_mixed_subdivisions::operations;
using generic_mixed_subdivisions::operations::update;

// c.nor, allocated over the lifted coordinates, receives the primitive
// normal of the edges p - f of the components of c.pts (f the first point
// of each), its lifting entry made nonnegative. The edges are eliminated
// exactly: only an entry of the normal outside 32 bits raises
// constraint_error.
void compute_inner_normal(mixed_cell& c);

// A new cell with a copy of normal and, per lifted support i, copies of
// the points of lifted(i) whose inner product with normal is the smallest;
// no refinement.
mixed_cell create(const array_of_lists& lifted, const vector& normal);
mixed_subdivision create(const array_of_lists& lifted,
                         const lists_of_integer_vectors::list& normals);
mixed_subdivision create(const array_of_lists& lifted, const mixed_subdivision& s);

// update(points, normal, target, last) for every cell of s, in order.
void update(mixed_subdivision& target, mixed_subdivision& last, const mixed_subdivision& s);

}  // namespace quellix::integer_mixed_subdivisions
