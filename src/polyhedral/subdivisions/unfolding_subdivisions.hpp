#pragma once
// Taking integer mixed subdivisions apart and putting them together again.
// The cells of one inner normal merged into one cell, the points of cells
// re-lifted to 0 and 1 with their normals recomputed, the points of a cell
// not met yet counted and collected, and a cell's normal oriented inward.
//
// In is_in_point and the different_points operations two points are the
// same point when they agree in every coordinate but the last (the
// lifting); elsewhere points are compared in every coordinate.
#include "polyhedral/subdivisions/integer_mixed_subdivisions.hpp"
#include "vectors/arrays_of_integer_vector_lists.hpp"
#include "vectors/lists_of_integer_vectors.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::unfolding_subdivisions {

using list = lists_of_integer_vectors::list;
using array_of_lists = arrays_of_integer_vector_lists::array_of_lists;
using vector = standard_integer_vectors::vector;
using mixed_cell = integer_mixed_subdivisions::mixed_cell;
using mixed_subdivision = integer_mixed_subdivisions::mixed_subdivision;

// The cells of s whose normal equals nor, in order (the records, sharing
// their parts).
mixed_subdivision extract(const vector& nor, const mixed_subdivision& s);
// One cell of the points of every cell of s (s not empty): a copy of the
// first cell's normal, the first cell's point lists (shared: they grow
// with it) extended by copies of the points of the other cells not yet in
// them; no refinement. The procedure makes s the subdivision of that cell.
mixed_cell merged_same_normal(const mixed_subdivision& s);
void merge_same_normal(mixed_subdivision& s);
// One cell per distinct normal, in order of first occurrence: the cell
// itself when its normal is its own, else the merged cell of its normal.
mixed_subdivision merge(const mixed_subdivision& s);
// Copies of the distinct normals, in order of first occurrence.
list different_normals(const mixed_subdivision& s);

// Copies in which the point equal to x gets lifting 1 and every other
// point lifting 0; the cell form recomputes the normal (over the range of
// x) and has no refinement.
list relift(const list& l, const vector& x);
array_of_lists relift(const array_of_lists& l, const vector& x);
mixed_cell relift(const mixed_cell& c, const vector& x);
mixed_subdivision relift(const mixed_subdivision& s, const vector& x);
// In place: lifting 1 for the points of l that are in ref, 0 for the
// others; lifting 1 for every point.
void relift(list& l, const list& ref);
void relift(list& l);
void relift(array_of_lists& l, const array_of_lists& ref);
void relift(array_of_lists& l);
// The cell's points get lifting 1 when they are in l(i), else 0; then every
// point of l gets lifting 1.
void relift(mixed_cell& c, array_of_lists& l);

// Some point of l is the same point as x.
bool is_in_point(const vector& x, const list& l);
// The points of l2 that are not the same point as any point of l1: their
// number, and copies of them in order.
natural different_points(const list& l1, const list& l2);
list different_points_list(const list& l1, const list& l2);
// The same per component i of the cell, against l(i): the sum, and the
// lists.
natural different_points(const array_of_lists& l, const mixed_cell& c);
array_of_lists different_points_of_each(const array_of_lists& l, const mixed_cell& c);

// l1 with a copy of every point of l2 put in front (no test for points
// already present); the procedure does so for every component.
list add(const list& l1, const list& l2);
void add(array_of_lists& l1, const array_of_lists& l2);

// The first cell with the fewest points not in l comes to the front, by
// exchanges with the front cell; every cell stays once.
void put_next_to_front(mixed_subdivision& s, const array_of_lists& l);
// Negates the normal of c when at some component i its smallest inner
// product over supports(i) is below that over the cell's points.
void orientate_inner_normal(mixed_cell& c, const array_of_lists& supports);

}  // namespace quellix::unfolding_subdivisions
