#pragma once
// Whether a cone, given by a list of generators, lies in the union of inner
// normal cones of points of the other supports of a tuple. Support i of
// supports(1..n+1) is the excluded one; the others are the remaining
// supports 1..n (remaining support r is support r for r < i, support r + 1
// otherwise). An intersection matrix records which generator lies in the
// cone of which point; selections of at most one point per remaining
// support whose cones hold every generator are enumerated, and each is
// checked pairwise along segments (inner_normal_cones::in_union).
//
// Supports are indexed from 1. The functions keep no state.
#include "vectors/arrays_of_integer_vector_lists.hpp"
#include "vectors/lists_of_integer_vectors.hpp"
#include "vectors/standard_integer_matrices.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::normal_cone_intersections {

using list = lists_of_integer_vectors::list;
using vector = standard_integer_vectors::vector;
using array_of_lists = arrays_of_integer_vector_lists::array_of_lists;

// n remaining supports, m generators, nc columns (one per point of every
// remaining support, consecutive in list order). partition(r) is the first
// column of remaining support r. incidence has rows 0..m and columns
// 1..nc: entry (t, c) is 1 when generator t satisfies the inner normal cone
// of the point of column c in its support, 0 otherwise; row 0 holds the
// column sums.
struct intersection_matrix {
  integer n = 0;
  integer m = 0;
  integer nc = 0;
  vector partition;
  standard_integer_matrices::matrix incidence;
};

// A copy of the k-th vector of l (from 1); the vector 0..0 holding 0 when l
// has fewer than k vectors or k < 1.
vector get(const list& l, integer k);

// Over the supports' range: entry first is 1, then the running sums of the
// lengths of the supports other than i, so that the entries first ..
// first + n - 1 are the first columns of the remaining supports and the
// last entry is nc + 1.
vector lengths(const array_of_lists& supports, integer i);

// The number of points of the supports other than i.
integer number_of_cones(const array_of_lists& supports, integer i);

intersection_matrix create(const array_of_lists& supports, const list& g, integer i);

// Generator t lies in the cone of the k-th point of remaining support r.
bool is_in(const intersection_matrix& ima, integer t, integer r, integer k);
// The first column of largest row-0 entry; 1 when nc < 2.
integer maximal_column(const intersection_matrix& ima);
// The remaining support owning column c; 0 when c lies before the first.
integer component(const intersection_matrix& ima, integer c);
// The number of columns of remaining support r.
integer length(const intersection_matrix& ima, integer r);
// The sum of row t over the columns of remaining support r.
integer row_sum(const intersection_matrix& ima, integer t, integer r);

// Parts 1..n: each generator, as a copy, goes to the first remaining
// support whose selected point (selection(r) from 1, 0 for none) holds it.
array_of_lists partition(const intersection_matrix& ima, const vector& selection, const list& g);

// Every pair of non-empty parts passes in_union with the cones of their
// selected points.
bool partition_in_union(const array_of_lists& parts, const array_of_lists& supports, integer i,
                        const vector& selection);

// The test for one selection.
bool contained_in_union(const array_of_lists& supports, integer i, const list& g,
                        const intersection_matrix& ima, const vector& selection);
// Some selection whose cones hold every generator passes the test for one
// selection; the search stops at the first that does.
bool contained_in_union(const array_of_lists& supports, integer i, const list& g,
                        const intersection_matrix& ima);

}  // namespace quellix::normal_cone_intersections
