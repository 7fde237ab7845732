#pragma once
// Inner normal cones of integer point sets: for a point x of a list L, the
// directions w for which x minimizes the inner product with w over L. The
// cone is given by generators (nonnegative combinations of a list of
// integer vectors) or by inequalities (an integer matrix whose column j
// admits w when the sum over i of w(i) C(i, j) is at least 0, or at least
// C(0, j) when the matrix carries a row of right-hand sides in front of the
// rows of w), and containment is tested on both forms.
//
// Every list and matrix returned is new and owned by the caller; lists
// passed as (first, last) are extended in place. Inner products and
// comparisons are exact: no sum wraps; a kernel vector is primitive, and
// an entry that does not fit in 32 bits raises constraint_error.
#include "polyhedral/polytopes/integer_faces_of_polytope.hpp"
#include "vectors/lists_of_integer_vectors.hpp"
#include "vectors/standard_integer_matrices.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::inner_normal_cones {

using list = lists_of_integer_vectors::list;
using vector = standard_integer_vectors::vector;
using matrix = standard_integer_matrices::matrix;
using face = integer_faces_of_polytope::face;
using faces = integer_faces_of_polytope::faces;

// The facets of the hull of l and x that contain x (x added to the points
// when it is not one of them); the caller's list is left as it is.
faces compute_facets(const list& l, const vector& x);

// Appends p - x for every point p of l, skipping vectors already in the
// list (first, last).
void shifted_points(const list& l, const vector& x, list& first, list& last);

// A primitive vector of the kernel of a, over its columns (zero when the
// kernel is trivial).
vector normal(const matrix& a);
// A primitive normal of the affine span of the points of l (l not empty).
vector normal(const list& l);

// v, negated when needed so that f minimizes the inner product with v over
// l: the first point of l off f and off the hyperplane of f through v
// decides.
void orientate_normal(const list& l, const face& f, vector& v);
// The inner normal of the facet f of the hull of l.
vector inner_normal(const list& l, const face& f);
// Appends the inner normals of the faces of fs, and also the negation when
// fs holds exactly one face.
void inner_normals(const list& l, const faces& fs, list& first, list& last);

// Appends generators of the cone at x of an l that does not span the
// space: the normal of l and its negation, after those of the reduced
// configuration in the hyperplane of the normal.
void normals(const list& l, const vector& x, list& first, list& last);

// Generators of the inner normal cone of l at x, given the facets of l
// through x, or computing them; empty when x is no vertex.
list generators(const list& l, const faces& fs, const vector& x);
list generators(const list& l, const vector& x);

// The inequalities of the cone at x: rows like x, one column p - x per
// point p of l that differs from x, in list order.
matrix inner_normal_cone(const list& l, const vector& x);
// Rows x'first - 1 .. x'last, columns 1..m: column j holds x . p for the
// j-th point p of l in the extra row and p below it.
matrix included_normal_cone(const list& l, const vector& x);

// The sum over the indices i of w of w(i) c(i, j).
integer evaluate(const matrix& c, integer j, const vector& w);

bool satisfies(const matrix& c, integer j, const vector& w);
bool strictly_satisfies(const matrix& c, integer j, const vector& w);
bool satisfies(const matrix& c, const vector& w);
bool strictly_satisfies(const matrix& c, const vector& w);
bool satisfies(const matrix& c, const list& q);
bool strictly_satisfies(const matrix& c, const list& q);
// New copies of the vectors of q admitted by every column, in order.
list satisfy(const matrix& c, const list& q);
list strictly_satisfy(const matrix& c, const list& q);

// Every vector of q lies in the (open) inner normal cone of l at x; the
// forms without x ask it of some point of l.
bool contained_in_cone(const list& l, const vector& x, const list& q);
bool strictly_contained_in_cone(const list& l, const vector& x, const list& q);
bool contained_in_cone(const list& l, const list& q);
bool strictly_contained_in_cone(const list& l, const list& q);

// With d = x1 - x2, the least f(c)/e(c) over the columns c of c1 with
// e(c) = c . d nonzero (f(c) = c . x1), starting at 1, is at least the
// greatest over those of c2, starting at 0.
bool in_union(const vector& x1, const vector& x2, const matrix& c1, const matrix& c2);
// in_union for every x1 of l1 and every x2 of l2.
bool in_union(const list& l1, const list& l2, const matrix& c1, const matrix& c2);

}  // namespace quellix::inner_normal_cones
