#pragma once
// The k-faces of the convex hull of an integer point list (create) and the
// lower k-faces of a lifted list (create_lower), all of them or those through
// one point. Each face is recorded by copies of the points that span it; faces
// and lists of faces are copied, compared, searched and freed here.
//
// A face is a link to a vecvec of links to heap copies of its spanning
// points: a face made by the enumeration has the range 0..k, the base point
// first, the others in increasing point number (the points of the list are
// numbered 1..m in list order). When more points lie on a face, it holds
// its greedy spanning set: the points of the face in increasing number,
// each kept when it is not in the affine span of those kept before it.
//
// Lists of faces are the list instance lists_of_faces; their links are
// shared: deep_clear and shallow_clear of a list both drop this list's
// share of each face, and the last holder frees it, so faces shared by
// extract_faces or construct stay valid in the other lists. deep_clear of a
// face itself releases its points (its links become null).
#include "polyhedral/polytopes/generic_faces_of_polytope.hpp"
#include "polyhedral/polytopes/integer_face_enumerators.hpp"
#include "vectors/generic_lists.hpp"
#include "vectors/lists_of_integer_vectors.hpp"
#include "vectors/ranged_arrays.hpp"
#include "vectors/standard_integer_vectors.hpp"
#include "vectors/standard_integer_vecvecs.hpp"

namespace quellix::integer_faces_of_polytope {

using vector = standard_integer_vectors::vector;
using vecvec = standard_integer_vecvecs::vecvec;
using list = lists_of_integer_vectors::list;

using face = standard_integer_vecvecs::link_to_vecvec;
using list_site = generic_lists::made_at<"integer_faces_of_polytope", 34>;
using lists_of_faces = generic_lists::instance<face, list_site>;
using faces = lists_of_faces::list;
// An array of faces, every entry null when made; an array of lists of
// faces, one per support, every entry empty when made.
using face_array = ranged_arrays::ranged_array<face>;
using array_of_faces = ranged_arrays::ranged_array<faces>;

// The list operations; construct and copy are also declared here beside the
// module's own, so that qualified calls find both.
using namespace generic_lists::operations;
using generic_lists::operations::construct;
using generic_lists::operations::copy;

// A new face 0..1 of copies of pts(i) and pts(j); a new face over the range
// of f whose entry t is a copy of pts(f(t)).
face create_edge(const vecvec& pts, integer i, integer j);
face create_face(const vecvec& pts, const vector& f);

// When x occurs in pts after the first entry (and not first), the contents
// of the first point and of the first later point equal to x are
// exchanged in their vectors; the links stay where they are.
void move_to_front(vecvec& pts, const vector& x);

// The k-faces of the convex hull of p, points of dimension n (the empty
// list when k > n); faces in lexicographic order of their point numbers.
faces create(integer k, integer n, const list& p);
// The k-faces through x: x is moved to the front of p first, which changes
// the vectors of the caller's list.
faces create(integer k, integer n, list& p, const vector& x);
// The lower k-faces of the lifted p (n counts the lifting).
faces create_lower(integer k, integer n, const list& p);
faces create_lower(integer k, integer n, list& p, const vector& x);

// g, a face over the range of f, becomes a new face of copies of f's
// points.
void copy(const face& f, face& g);
// gs := copies of the faces of fs with copies of their points, in order.
void deep_copy(const faces& fs, faces& gs);

// Some point of f equals x.
bool is_in(const face& f, const vector& x);
// Some face g of fs has is_equal(f, g).
bool is_in(const faces& fs, const face& f);
// Every point of f equals some point of g.
bool is_equal(const face& f, const face& g);

// A new list of the faces of fs through x, in order, shared.
faces extract_faces(const faces& fs, const vector& x);
// Every face of fs, in order, put in front of gs (so in reverse order),
// shared.
void construct(faces& gs, const faces& fs);

// The points of a face released, its links null; the array stays.
void deep_clear(face& f);
void shallow_clear(face& f);
void deep_clear(face_array& fa);
void shallow_clear(face_array& fa);
// The list empty, every node back to the pool.
void deep_clear(faces& fs);
void shallow_clear(faces& fs);
void deep_clear(array_of_faces& afs);
void shallow_clear(array_of_faces& afs);

}  // namespace quellix::integer_faces_of_polytope
