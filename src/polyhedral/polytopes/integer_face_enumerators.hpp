#pragma once
// Whether chosen points of an integer configuration span a vertex, an edge or a
// k-face of its convex hull, a face of a Minkowski sum, or a lower edge or
// lower face of a lifted configuration. A lower face is one with an inner
// normal pointing up in the last coordinate, the lifting.
//
// Each test projects the other points along the candidate by exact integer
// elimination into the columns of a tableau and asks
// integer_linear_inequalities whether the right-hand side is a nonnegative
// combination of them; the candidate is a face exactly when it is not. For
// the face and edge tests the right-hand side is (0, ..., 0, 1) under a row
// of ones: the candidate is a face when the origin, its image, is not in
// the convex hull of the projected points. For the lower tests it is
// (0, ..., 0, -1) without that row: the candidate is lower when the
// downward direction is not in the cone of the projected points.
//
// Points are integer vectors indexed 1..n, n the dimension; pts is an array
// of links to them indexed 1..m by point number. A candidate face is an
// integer vector face(0..k) of increasing point numbers, face(0) the base
// point. Eliminators elim, indexed from 1-r to k (r point sets, 1 for one
// polytope): elim(1-c) is the base point of set c, elim(1..k) the
// differences of the other face points with the base in echelon form
// (elim(i) zero at the coordinates pivots(1..i-1), nonzero at pivots(i)).
// pivots is a permutation of 1..n whose positions 1..k hold the pivot
// coordinates of elim(1..k).
//
// Elimination is exact: a*t(i) - b*e(i) is formed in 128 bits and the row
// divided by the gcd of its entries; only an entry of the divided row that
// leaves the 32-bit integers raises constraint_error (the target is then
// unchanged). Differences of points that leave 32 bits raise it too. Points
// of different index ranges raise constraint_error; a degenerate candidate
// is answered false, not with an error.
//
// The tests come in two forms: the plain one makes its tableau and scratch
// vectors for the call, the one with a workspace takes them from it, so
// that an enumeration (enumerate_faces) allocates nothing per candidate.
#include "polyhedral/polytopes/generic_face_enumerators.hpp"
#include "polyhedral/polytopes/integer_linear_inequalities.hpp"
#include "vectors/standard_integer_matrices.hpp"
#include "vectors/standard_integer_vectors.hpp"
#include "vectors/standard_integer_vecvecs.hpp"

namespace quellix::integer_face_enumerators {

using vector = standard_integer_vectors::vector;
using link_to_vector = standard_integer_vectors::link_to_vector;
using vecvec = standard_integer_vecvecs::vecvec;
using matrix = standard_integer_matrices::matrix;

// What the integer tests do in their own way (generic_face_enumerators):
// exact elimination and differences, edges scaled by their gcd, no skip of
// hull points before the greedy rule, the right-hand side as the tableau's
// last column, and the integer feasibility test.
struct integer_kind {
  using number = integer;
  using vector = standard_integer_vectors::vector;
  using vecvec = standard_integer_vecvecs::vecvec;
  using matrix = standard_integer_matrices::matrix;
  using feasibility_workspace = integer_linear_inequalities::workspace;

  static bool nonzero(integer x) { return x != 0; }
  static void eliminate(integer pivot, const vector& e, vector& t);
  static void difference(const vector& p, const vector& base, vector& v);
  static void scale_edge(vector& e);
  static bool in_edge(const vector& x, const vector& a, const vector& b);
  static bool in_face(integer, const vector&, const vector&, const vecvec&) { return false; }
  static integer vertex_columns(integer m) { return m; }
  static generic_face_enumerators::rhs_in_last_column<matrix> view(matrix& t, vector&) {
    return {t};
  }
  static bool reached(matrix& t, vector&, integer lastcol, feasibility_workspace& w) {
    return integer_linear_inequalities::integer_complementary_slackness(t, lastcol, w);
  }
};

// The scratch of the tests: the tableau, the edge of the edge tests, the
// projected vector of a point and the vector of pivot_after_elimination,
// and the workspace of the feasibility test. Each is reshaped, and so
// allocated, only when the shape of a call differs from the one before.
using workspace = generic_face_enumerators::workspace<integer_kind>;

// t(pivot) becomes 0: with l = |lcm(e(pivot), t(pivot))|, a = l/t(pivot)
// and b = l/e(pivot) (both negated when a < 0), t := a*t - b*e, divided by
// the gcd of its entries. Both pivot entries must be nonzero.
void eliminate(integer pivot, const vector& e, vector& t);
// For i = 1..k in order: when target(pivots(i)) /= 0, the first form with
// pivots(i) and elim(i).
void eliminate(integer k, const vector& pivots, const vecvec& elim, vector& target);

// The first position j in i..last of x with x(pivots(j)) /= 0, swapped
// into position i of pivots; 0 (pivots unchanged) when there is none.
integer update_pivots(const vector& x, integer i, vector& pivots);

// elim(l) := a new heap vector x - elim(0) (what it held is replaced),
// eliminated against elim(1..l-1); then update_pivots at l. 0 exactly when
// x lies in the affine span of the base point and the points behind
// elim(1..l-1); otherwise the position whose coordinate became the pivot of
// elim(l), now standing at l.
integer update_eliminator(vecvec& elim, integer l, vector& pivots, const vector& x);
// The same with base point elim(1-c).
integer update_eliminator_for_sum(vecvec& elim, integer l, vector& pivots, const vector& x,
                                  integer c);
// update_eliminator writing into elim(l) when this holder alone links to it
// and it has x's range, so that an enumeration keeps its rows.
integer update_eliminator_in_place(vecvec& elim, integer l, vector& pivots, const vector& x);

// For x = pts(l), known to lie in the affine span of the whole face: the
// first position i of x's range with v(pivots(i)) /= 0, where v is x -
// elim(1-c) eliminated against the face points numbered below l; 0 when x
// lies in the span of the base point and those points.
integer pivot_after_elimination(integer l, integer c, const vector& x, const vector& face,
                                const vector& pivots, const vecvec& elim);

// The tableau builders. Point columns are written from column 1 on, one
// per point kept, in increasing point number; the right-hand side is the
// last column of the tableau, which must have the rows of its test. A point
// whose projected vector is zero is skipped or sets degenerate; then the
// builder returns at once with lastcol the columns written so far.
//
// Vertices: every point but i as its coordinates over a row of ones;
// pts(i) over a one is the right-hand side (n is not used).
void create_tableau_for_vertices(integer i, integer n, const vecvec& pts, matrix& tableau);
// Edges: every point but i and j, minus pts(i), eliminated with e at
// pivot, without coordinate pivot, over a row of ones (rows 1..n). A point
// on the line through pts(i) and pts(j) is skipped inside the closed
// segment and sets degenerate outside it.
void create_tableau_for_edges(integer i, integer j, integer n, integer pivot, const vector& e,
                              const vecvec& pts, matrix& tableau, integer& lastcol,
                              bool& degenerate);
// Lower edges: the same without the row of ones (rows 1..n-1).
void create_tableau_for_lower_edges(integer i, integer j, integer n, integer pivot, const vector& e,
                                    const vecvec& pts, matrix& tableau, integer& lastcol,
                                    bool& degenerate);
// Faces: every point not in face, minus elim(0), eliminated against
// elim(1..k), as the coordinates pivots(k+1..n), over a row of ones (rows
// 1..n-k+1). A point in the affine hull of the face numbered below face(k)
// but not in the span of the face points before it sets degenerate.
void create_tableau_for_faces(integer k, integer n, const vector& face, const vector& pivots,
                              const vecvec& pts, const vecvec& elim, matrix& tableau,
                              integer& lastcol, bool& degenerate);
// Lower faces: the same without the row of ones (rows 1..n-k).
void create_tableau_for_lower_faces(integer k, integer n, const vector& face, const vector& pivots,
                                    const vecvec& pts, const vecvec& elim, matrix& tableau,
                                    integer& lastcol, bool& degenerate);
// Faces of a sum: for the sets c from the first index of faces to s, the
// points of set c (ind(c)..ind(c+1)-1, the last set r up to the last point)
// not in faces(c), minus elim(1-c), then as for faces, except that a point
// in the affine hull of the candidate is always skipped and degenerate is
// never set: the greedy spanning set of one set's face need not be a
// candidate that a search over the sets reaches (a diagonal of that face,
// or an edge parallel to one chosen from a later set), so every spanning
// choice is accepted and the caller keeps one per facet.
void create_tableau_for_faces_of_sum(integer k, integer n, integer s, integer r, const vector& ind,
                                     const vector& pivots, const vecvec& pts, const vecvec& elim,
                                     const vecvec& faces, matrix& tableau, integer& lastcol,
                                     bool& degenerate);

// True when pts(i) is not a convex combination of the other points; a
// configuration of one point has its point as a vertex.
bool is_vertex(integer i, integer m, integer n, const vecvec& pts);
// True when pts(i) and pts(j) span an edge; false for equal points.
bool is_edge(integer i, integer j, integer m, integer n, const vecvec& pts);
bool is_edge(integer i, integer j, integer m, integer n, const vecvec& pts, workspace& w);
// True when pts(i) and pts(j) span a lower edge; false also when they
// differ only in the lifting.
bool is_lower_edge(integer i, integer j, integer m, integer n, const vecvec& pts);
bool is_lower_edge(integer i, integer j, integer m, integer n, const vecvec& pts, workspace& w);
// True when the points of face, with the eliminators and pivots of the
// calling order, span a k-face; true when m - k <= 1.
bool is_face(integer k, integer n, integer m, const vecvec& elim, const vecvec& pts,
             const vector& pivots, const vector& face);
bool is_face(integer k, integer n, integer m, const vecvec& elim, const vecvec& pts,
             const vector& pivots, const vector& face, workspace& w);
// The same for a lower k-face.
bool is_lower_face(integer k, integer n, integer m, const vecvec& elim, const vecvec& pts,
                   const vector& pivots, const vector& face);
bool is_lower_face(integer k, integer n, integer m, const vecvec& elim, const vecvec& pts,
                   const vector& pivots, const vector& face, workspace& w);
// The same for a face of a Minkowski sum, sets 1..s examined.
bool is_face_of_sum(integer k, integer n, integer m, integer s, integer r, const vecvec& elim,
                    const vecvec& pts, const vecvec& faces, const vector& ind,
                    const vector& pivots);
bool is_face_of_sum(integer k, integer n, integer m, integer s, integer r, const vecvec& elim,
                    const vecvec& pts, const vecvec& faces, const vector& ind, const vector& pivots,
                    workspace& w);

// ---------------------------------------------------------------------------
// The enumeration of k-faces.

// The data of an enumeration of the k-faces of pts(1..m), points of
// dimension d: the candidate face(0..k), its eliminators elim(0..k)
// (elim(0) shares the base point), the pivot vector of every level
// (pivots(0) the identity) and the scratch of the tests. Made once, so that
// no candidate allocates.
using enumeration = generic_face_enumerators::enumeration<integer_kind>;

// The candidate k-faces (k >= 0) of pts(1..m): the increasing index vectors
// face(0..k) in lexicographic order, face(0) from 1 to last_base, extended
// only while every added point is affinely independent of the earlier ones
// (update_eliminator) and, with reject_vertical, while no new direction is
// vertical (its pivot at the lifting, position d). A complete candidate for
// which test(k, d, m, elim, pts, pivots, face, scratch) holds (is_face or
// is_lower_face with a workspace) is handed to process(face), which returns
// false to stop the enumeration.
template <class Test, class Process>
void enumerate_faces(enumeration& e, const vecvec& pts, integer last_base, bool reject_vertical,
                     Test test, Process process) {
  generic_face_enumerators::enumerate_faces(integer_kind{}, e, pts, last_base, reject_vertical,
                                            test, process);
}

// The tests of the enumeration, as function objects.
struct face_test {
  bool operator()(integer k, integer n, integer m, const vecvec& elim, const vecvec& pts,
                  const vector& pivots, const vector& face, workspace& w) const {
    return is_face(k, n, m, elim, pts, pivots, face, w);
  }
};
struct lower_face_test {
  bool operator()(integer k, integer n, integer m, const vecvec& elim, const vecvec& pts,
                  const vector& pivots, const vector& face, workspace& w) const {
    return is_lower_face(k, n, m, elim, pts, pivots, face, w);
  }
};

}  // namespace quellix::integer_face_enumerators
