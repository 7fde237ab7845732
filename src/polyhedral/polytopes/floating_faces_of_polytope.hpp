#pragma once
// The k-faces of the convex hull of a list of points with double coordinates
// (create) and the lower k-faces of a lifted list (create_lower), all of them
// or those through one point. The caller's tolerance goes to every test of
// floating_face_enumerators; faces are records of copies of their spanning
// points, as in integer_faces_of_polytope (whose enumeration, records, searches
// and releases these are: generic_faces_of_polytope).
//
// A face is a link to a vecvec of links to heap copies of its points,
// indexed 0..k, the base point first, the others in increasing point
// number; lists of faces are the instance lists_of_faces, whose clears drop
// this list's share of each face.
#include "polyhedral/polytopes/floating_face_enumerators.hpp"
#include "polyhedral/polytopes/generic_faces_of_polytope.hpp"
#include "vectors/generic_lists.hpp"
#include "vectors/lists_of_floating_vectors.hpp"
#include "vectors/ranged_arrays.hpp"
#include "vectors/standard_floating_vectors.hpp"
#include "vectors/standard_floating_vecvecs.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::floating_faces_of_polytope {

using vector = standard_floating_vectors::vector;
using vecvec = standard_floating_vecvecs::vecvec;
using list = lists_of_floating_vectors::list;

using face = standard_floating_vecvecs::link_to_vecvec;
using list_site = generic_lists::made_at<"floating_faces_of_polytope", 30>;
using lists_of_faces = generic_lists::instance<face, list_site>;
using faces = lists_of_faces::list;
using face_array = ranged_arrays::ranged_array<face>;
using array_of_faces = ranged_arrays::ranged_array<faces>;

// The list operations; construct is also declared here beside the
// module's own, so that qualified calls find both.
using namespace generic_lists::operations;
using generic_lists::operations::construct;

face create_edge(const vecvec& pts, integer i, integer j);
face create_face(const vecvec& pts, const standard_integer_vectors::vector& f);
void move_to_front(vecvec& pts, const vector& x);

// The k-faces of the convex hull of p (the empty list when k > n), in
// lexicographic order of their point numbers; the second form those
// through x, moved to the front of p first.
faces create(integer k, integer n, const list& p, double tol);
faces create(integer k, integer n, list& p, const vector& x, double tol);
// The lower k-faces of the lifted p (n counts the lifting).
faces create_lower(integer k, integer n, const list& p, double tol);
faces create_lower(integer k, integer n, list& p, const vector& x, double tol);
// One face per label of the lower-facet enumeration of the lifted p by
// reverse search (facet_vertex_enumeration), indexed 1..n as its label, in
// the order of that enumeration; n is the dimension of the lifted points.
faces create_lower_facets(integer n, const list& p, double tol);

// Some point of f equals x exactly; every point of f equals some point of
// g; some face of fs has every point of f.
bool is_in(const face& f, const vector& x);
bool is_equal(const face& f, const face& g);
bool is_in(const faces& fs, const face& f);

// The faces of b, in order, put in front of a (so reversed), shared.
void construct(faces& a, const faces& b);

// The point links of a face reset (its array stays), of every face of an
// array; a list's nodes back to the pool (its share of each face dropped).
void deep_clear(face& f);
void shallow_clear(face& f);
void deep_clear(face_array& fa);
void shallow_clear(face_array& fa);
void deep_clear(faces& fs);
void shallow_clear(faces& fs);
void deep_clear(array_of_faces& afs);
void shallow_clear(array_of_faces& afs);

}  // namespace quellix::floating_faces_of_polytope
