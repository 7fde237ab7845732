#pragma once
// The Cayley embedding of a tuple of r supports in n-space. One point set
// in (r-1)+n coordinates, the first r-1 telling the support (all 0 for
// support 1; for support k >= 2 coordinate k-1 is 1, the others 0), the
// last n holding the point. Mixed cells are read back from the simplices
// of a triangulation of the lifted embedding (a simplex with mix(k)+1
// vertices of every support k), and points, cells and subdivisions are
// projected back onto their last n+1 coordinates (deflated).
#include "polyhedral/subdivisions/integer_mixed_subdivisions.hpp"
#include "polyhedral/subdivisions/simplices.hpp"
#include "polyhedral/subdivisions/triangulations.hpp"
#include "vectors/arrays_of_integer_vector_lists.hpp"
#include "vectors/lists_of_integer_vectors.hpp"
#include "vectors/standard_integer_vectors.hpp"
#include "vectors/standard_integer_vecvecs.hpp"

namespace quellix::cayley_embedding {

using list = lists_of_integer_vectors::list;
using array_of_lists = arrays_of_integer_vector_lists::array_of_lists;
using vector = standard_integer_vectors::vector;
using link_to_vector = standard_integer_vectors::link_to_vector;
using vecvec = standard_integer_vecvecs::vecvec;
using mixed_cell = integer_mixed_subdivisions::mixed_cell;
using mixed_subdivision = integer_mixed_subdivisions::mixed_subdivision;
using simplex = simplices::simplex;
using triangulation = triangulations::triangulation;

// The Cayley points of the supports (new vectors), support after support
// in array order, each in list order.
list embedding_before_lifting(const array_of_lists& supports);

// Copies of the lifted Cayley points of support k+1, in order: for k >= 1
// those whose coordinate k is 1; for k = 0 those whose coordinates from
// the first to the last but n+1 are all 0 (every point when r = 1).
list extract(integer k, integer n, const list& l);
list extract(integer k, integer n, const vecvec& v);

// The cell of a simplex with mix(k)+1 vertices of every support k: copies
// of its vertices per support and of its normal, in Cayley coordinates,
// no refinement. A cell of null links for another simplex.
mixed_cell extract_mixed_cell(integer n, const vector& mix, simplex s);
// The cells of the mixed simplices of t in list order; the second form
// stops at the first flat simplex (those made since the last flattening).
mixed_subdivision extract_mixed_cells(integer n, const vector& mix, const triangulation& t);
mixed_subdivision extract_non_flat_mixed_cells(integer n, const vector& mix,
                                               const triangulation& t);

// A new vector 1..n+1 of the last n+1 coordinates of y; y is released
// (this link to it becomes null).
link_to_vector project(integer n, link_to_vector& y);
// Every point (and normal) replaced by its projection, in place.
void deflate(integer n, list& l);
void deflate(integer n, mixed_cell& c);
void deflate(integer n, mixed_subdivision& s);

}  // namespace quellix::cayley_embedding
