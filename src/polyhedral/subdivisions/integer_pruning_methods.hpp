#pragma once
// The mixed cells of the regular mixed subdivision that an integer lifting
// induces, found by pruning the tree of lower-face choices. Level k picks a
// lower face of the k-th distinct support, keeps the edge equations of the
// faces chosen so far in triangular form after column interchanges, adds
// the inequalities that the other points of support k impose on the inner
// normal, and cuts the branch as soon as the equations become dependent or
// no normal with a positive lifting entry satisfies the inequalities. Each
// leaf gives the primitive inner normal of its cell.
//
// Matrices are indexed from 1; the lifting is the last of the n+1
// coordinates and never a pivot column. The equation matrix E has n+1 rows
// (rows 1..neq in use) and the inequality matrix number_of_inequalities
// rows (rows 1..nineq in use), both n+1 columns in the column order that
// ipvt records. Rows are kept divided by the gcd of their entries, which
// changes neither the equations nor the signs of the inequalities. The
// eliminations are exact: a row entry outside 32 bits raises
// constraint_error, never wraps.
#include "polyhedral/polytopes/integer_faces_of_polytope.hpp"
#include "polyhedral/subdivisions/integer_mixed_subdivisions.hpp"
#include "vectors/arrays_of_integer_vector_lists.hpp"
#include "vectors/standard_floating_vectors.hpp"
#include "vectors/standard_integer_matrices.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::integer_pruning_methods {

using matrix = standard_integer_matrices::matrix;
using vector = standard_integer_vectors::vector;
using counts = standard_floating_vectors::vector;
using array_of_lists = arrays_of_integer_vector_lists::array_of_lists;
using face = integer_faces_of_polytope::face;
using face_array = integer_faces_of_polytope::face_array;
using array_of_faces = integer_faces_of_polytope::array_of_faces;
using mixed_cell = integer_mixed_subdivisions::mixed_cell;
using mixed_subdivision = integer_mixed_subdivisions::mixed_subdivision;

// E := 0 over rows and columns 1..n+1, ipvt := the identity over 1..n+1.
void initialize(integer n, matrix& e, vector& ipvt);

// The sum over k of (number of points of lifted(k)) - mix(k) - 1: the most
// inequality rows a search can fill (0 for no support).
integer number_of_inequalities(const vector& mix, const array_of_lists& lifted);

// The edges p - f of the face (f its first point) become equation rows
// neq+1, ... of E, each brought into the column order of ipvt and reduced
// against the rows above it; a pivot exchange is made in the inequality
// rows 1..nineq too. False, at the first edge that depends on the rows
// above it.
bool create_equalities(integer n, const face& f, matrix& e, vector& ipvt, matrix& ineq,
                       integer& neq, integer nineq);

// The columns of the equation rows first..neq eliminated from the
// inequality rows 1..nineq, then one row x - f per point x of lifted(k)
// not in the chosen face (f its first point), in the column order of
// ipvt and reduced against every equation row; the new nineq.
integer update_inequalities(integer k, integer first, integer neq, integer n, const matrix& e,
                            const vector& ipvt, integer nineq, matrix& ineq,
                            const array_of_lists& lifted, const face& chosen);

// True when no normal with a positive lifting entry satisfies the
// inequality rows 1..nineq (in the free coordinates neq+1..n+1).
bool check_feasibility(integer neq, integer nineq, integer n, const matrix& ineq);

// The lists of the points of the faces, sharing their point vectors.
array_of_lists convert(const face_array& chosen);

// A leaf: the primitive kernel vector v of the n equations, its lifting
// entry made positive, and the points of the cell merged into the cell of
// s with that normal or appended as a new cell (last is s's last node).
// Nothing when the lifting entry of the kernel vector is 0.
//
// The points of component k are those of lifted(k) on which v attains its
// least inner product: a lower face that holds more than mix(k)+1 points is
// listed by a spanning set of mix(k)+1 of them only, and a cell of that
// spanning set alone would be fine with too small a volume. Where every
// lower face is a simplex these are exactly the points of the chosen
// faces.
void check_and_update(const face_array& chosen, const matrix& e, const vector& ipvt,
                      const array_of_lists& lifted, mixed_subdivision& s, mixed_subdivision& last);

// The cells of the lifted supports (mix(k) the count of support k, faces(k)
// its lower faces of mix(k)+1 points): success(k) and failure(k) grow by 1
// for every branch kept or cut at level k; they are not reset.
mixed_subdivision create_cs(integer n, const vector& mix, const array_of_faces& faces,
                            const array_of_lists& lifted, counts& success, counts& failure);

namespace detail {
// The search behind create_cs, calling report(context, cell) for every new
// cell right after it is appended (not for a merge).
mixed_subdivision search(integer n, const vector& mix, const array_of_faces& faces,
                         const array_of_lists& lifted, counts& success, counts& failure,
                         void (*report)(void*, const mixed_cell&), void* context);
}  // namespace detail

// create_cs, calling report(cell) with each new cell the moment it is
// appended.
template <class Report>
mixed_subdivision reporting_create_cs(integer n, const vector& mix, const array_of_faces& faces,
                                      const array_of_lists& lifted, counts& success,
                                      counts& failure, Report report) {
  return detail::search(
      n, mix, faces, lifted, success, failure,
      [](void* r, const mixed_cell& c) { (*static_cast<Report*>(r))(c); }, &report);
}

}  // namespace quellix::integer_pruning_methods
