#pragma once
// Mixed cells and mixed subdivisions with floating-point liftings: the form
// that the MixedVol algorithm and the floating pruning fill and the root
// counter walks. The record and the shared operations (update, copy,
// equal, is_in, the set operations and the releases) are those of
// generic_mixed_subdivisions; this module adds the inner normal of a fine
// cell and the construction of cells from normals.
//
// A lifted point of a support in n-1 unknowns has n entries, its lifting
// last.
#include <memory>

#include "polyhedral/subdivisions/generic_mixed_subdivisions.hpp"
#include "vectors/arrays_of_floating_vector_lists.hpp"
#include "vectors/generic_lists.hpp"
#include "vectors/lists_of_floating_vectors.hpp"
#include "vectors/standard_floating_vectors.hpp"
#include "vectors/standard_floating_vecvecs.hpp"
#include "vectors/standard_integer_vectors.hpp"
#include "vectors/standard_integer_vecvecs.hpp"

namespace quellix::floating_mixed_subdivisions {

using vector = standard_floating_vectors::vector;
using link_to_vector = standard_floating_vectors::link_to_vector;
using array_of_lists = arrays_of_floating_vector_lists::array_of_lists;

using list_site = generic_lists::made_at<"floating_mixed_subdivisions", 25>;
using mixed_cell =
    generic_mixed_subdivisions::mixed_cell<vector, lists_of_floating_vectors::list, list_site>;
using lists_of_mixed_cells = generic_lists::instance<mixed_cell, list_site>;
using mixed_subdivision = lists_of_mixed_cells::list;
using link_to_mixed_subdivision = std::shared_ptr<mixed_subdivision>;

using namespace generic_lists::operations;
using namespace generic_mixed_subdivisions::operations;

// The inner normal (v, 1) of the fine cell whose components pts hold
// exactly n-1 edges (p - f, f the first point of its component) over all
// components: every edge is orthogonal to it. The zero vector when the
// edges are singular; another count of edges raises constraint_error.
link_to_vector compute_inner_normal(integer n, const array_of_lists& pts);

// A new cell with a copy of normal and, per lifted support i, copies of
// the points x of lifted(i) with |<x, normal> - m| < tol, m the smallest
// inner product over lifted(i); no refinement.
mixed_cell create(const array_of_lists& lifted, const vector& normal, double tol);
// A new subdivision of one such cell per normal of the list, or per cell
// of s (from its normal), in order.
mixed_subdivision create(const array_of_lists& lifted,
                         const lists_of_floating_vectors::list& normals, double tol);
mixed_subdivision create(const array_of_lists& lifted, const mixed_subdivision& s, double tol);

// ---------------------------------------------------------------------------
// Original and stable cells of a subdivision of supports extended by an
// artificial origin (0, ..., 0, b), b the stable-lifting bound. Points
// equal the artificial origin only when every entry is exactly equal.

// No component of the cell holds the artificial origin of the length of
// its normal.
bool is_original(const mixed_cell& c, double b);
// The inner normal (1..d) of the fine cell pts with every lifting equal to
// b counted as 10 b (only the first point's when both points of an edge
// have it); zero when the edges are singular, constraint_error for another
// count than d-1 of edges, as compute_inner_normal.
link_to_vector recompute_inner_normal(integer d, double b, const array_of_lists& pts);
// No negative entry v(i) of the normal drops below v(i) - 1 in the
// recomputed normal.
bool is_stable(const vector& v, double b, const array_of_lists& pts);
// Original, or else stable by its normal and points.
bool is_stable(const mixed_cell& c, double b);
// Per unknown (the range of v without its lifting entry): 1 for an entry
// exactly 0.0 or one that the recomputed normal leaves within 1; 0 for a
// positive entry that grows by more than 1 (the unknown is zero at the
// cell's solutions); -1 for a negative entry that drops by more than 1.
standard_integer_vectors::vector zero_type(const vector& v, double b, const array_of_lists& pts);

// The original and the stable cells of s, in the order of s, and their
// counts; the other cells are left out. The lists hold copies of the
// records, sharing their parts with s: release s or the two lists deeply,
// not both.
struct split_cells {
  mixed_subdivision original, stable;
  integer original_count = 0, stable_count = 0;
};
split_cells split_original_cells(const mixed_subdivision& s, double b);

// ---------------------------------------------------------------------------
// Labelled subdivisions: the lifted supports stored once, as numbered
// vectors of points, and every cell as its normal and, per component, the
// positions (labels, from 1) of its points in the vectors of its support. A
// refinement is labelled against vectors of points of its own.

struct mixed_sublabeling;
using link_to_mixed_sublabeling = std::shared_ptr<mixed_sublabeling>;

// A labelled cell: entry k of lab(j) is the position of the cell's k-th
// point of component j among the points of support j (0: not found).
struct mixed_labels {
  link_to_vector nor;
  standard_integer_vecvecs::link_to_vecvec lab;
  link_to_mixed_sublabeling sub;
};

using labels_site = generic_lists::made_at<"floating_mixed_subdivisions", 31>;
using lists_of_mixed_labels = generic_lists::instance<mixed_labels, labels_site>;

// A labelled subdivision: the lifted supports (1..r) and the labelled cells.
struct mixed_sublabeling {
  standard_floating_vecvecs::link_to_array_of_vecvecs pts;
  lists_of_mixed_labels::list cells;
};

// Per list, a new vector 1..length of new copies of its points in order.
standard_floating_vecvecs::array_of_vecvecs create(const array_of_lists& l);
// The first index whose point equals x exactly (the same range, equal
// entries), or 0.
integer position(const standard_floating_vecvecs::vecvec& pts, const vector& x);
// The labels of c against p, a labelled refinement of its refinement.
mixed_labels create_labels(const standard_floating_vecvecs::array_of_vecvecs& p,
                           const mixed_cell& c);
// The lifted supports (components 1..r) seen by the cells of s, and the
// labels of every cell against them.
mixed_sublabeling create_labeled_subdivision(integer r, const mixed_subdivision& s);
// The cell of new copies of the labelled points; a label that is no
// position of its vector of points (0 included) raises constraint_error.
mixed_cell create_coordinates(const standard_floating_vecvecs::array_of_vecvecs& p,
                              const mixed_labels& m);
mixed_subdivision create_coordinate_subdivision(integer r, const mixed_sublabeling& t);
// Release everything reachable; the link becomes null.
void clear(mixed_labels& m);
void clear(mixed_sublabeling& s);
void clear(link_to_mixed_sublabeling& s);

}  // namespace quellix::floating_mixed_subdivisions
