#pragma once
// Supports, or the polynomials of a system, reduced to the vertex points of
// their Newton polytopes, with a report on an output file. The vertex
// points, the number of points before and after per support, and the time
// of the vertex computations ("computing the vertex points").
//
// Every overload replaces the caller's supports (or polynomials) in place,
// as its last step: when anything fails before, the caller's data are as
// they were and the temporaries are released. A support of fewer than two
// points keeps its own list; any other support gets a new list of copies
// of its vertices in their order, and its old list is released.
//
// With a type of mixture mix (entries positive, summing to the number of
// supports, supports indexed from 1; neither is checked) only the first
// support of each group is reduced, and every support of the group takes
// its vertex points: the supports of a group then share the point vectors,
// each through a list of its own nodes, so that releasing one support
// never releases what another still holds.
#include "numbers/text_files.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "vectors/arrays_of_integer_vector_lists.hpp"
#include "vectors/lists_of_integer_vectors.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::drivers_for_vertex_points {

using file_type = text_files::file_type;
using list = lists_of_integer_vectors::list;
using array_of_lists = arrays_of_integer_vector_lists::array_of_lists;
using vector = standard_integer_vectors::vector;
using poly_sys = standard_complex_poly_systems::poly_sys;

// One support: written under "****  THE SUPPORT  ****", then its vertex
// points and the two counts.
void vertex_points(file_type& file, list& l);
// Every support of the array.
void vertex_points(file_type& file, array_of_lists& l);
// The first support of every group of mix, shared by the group.
void vertex_points(file_type& file, const vector& mix, array_of_lists& l);
// Every polynomial keeps the terms whose exponent vectors are vertices of
// its support (of its group's first support, with a type of mixture).
void vertex_points(file_type& file, poly_sys& p);
void vertex_points(file_type& file, const vector& mix, poly_sys& p);

}  // namespace quellix::drivers_for_vertex_points
