/*
 * Enumerates faces of convex hulls over double coordinates by plugging tolerance-based tests into
 * the generic face machinery. Both create forms and both create_lower forms meet in one local
 * helper, which picks the tests. create_lower_facets takes another path: it copies the points into
 * a matrix, gets facet labels from it and turns each label into a face record. The remaining
 * functions forward to the generic code, and no state is kept between calls.
 */
#include "polyhedral/polytopes/floating_faces_of_polytope.hpp"

#include "polyhedral/polytopes/facet_vertex_enumeration.hpp"
#include "vectors/standard_floating_matrices.hpp"

namespace quellix::floating_faces_of_polytope {

namespace {

namespace ffe = floating_face_enumerators;
namespace gfp = generic_faces_of_polytope;
namespace gl = generic_lists;

// A null x asks for all k-faces, otherwise for those through *x.
faces enumerate(integer k, integer n, const list& p, const vector* x, bool lower, double tol) {
  const auto edge = [lower, tol](integer i, integer j, integer m, integer d, const vecvec& pts,
                                 ffe::workspace& w) {
    return lower ? ffe::is_lower_edge(i, j, m, d, pts, tol, w)
                 : ffe::is_edge(i, j, m, d, pts, tol, w);
  };
  const ffe::floating_kind kind{tol};
  // The face tests are separate types, so lower selects between two calls here, while the edge
  // test can branch inside one lambda.
  if (lower) return gfp::create<faces>(kind, k, n, p, x, true, edge, ffe::lower_face_test{tol});
  return gfp::create<faces>(kind, k, n, p, x, false, edge, ffe::face_test{tol});
}

}  // namespace

face create_edge(const vecvec& pts, integer i, integer j) { return gfp::new_edge(pts, i, j); }

face create_face(const vecvec& pts, const standard_integer_vectors::vector& f) {
  return gfp::new_face(pts, f);
}

void move_to_front(vecvec& pts, const vector& x) { gfp::move_to_front(pts, x); }

faces create(integer k, integer n, const list& p, double tol) {
  return enumerate(k, n, p, nullptr, false, tol);
}

faces create(integer k, integer n, list& p, const vector& x, double tol) {
  return enumerate(k, n, p, &x, false, tol);
}

faces create_lower(integer k, integer n, const list& p, double tol) {
  return enumerate(k, n, p, nullptr, true, tol);
}

faces create_lower(integer k, integer n, list& p, const vector& x, double tol) {
  return enumerate(k, n, p, &x, true, tol);
}

faces create_lower_facets(integer n, const list& p, double tol) {
  namespace fve = facet_vertex_enumeration;
  const vecvec pts = lists_of_floating_vectors::shallow_create(p);
  const integer m = static_cast<integer>(pts.length());
  standard_floating_matrices::matrix points(1, n, 1, m);
  // Column j must hold point pts(j), because label entries are column numbers used again as
  // indices into pts: label (1, 2, 4) yields the face on pts(1), pts(2) and pts(4).
  for (integer j = 1; j <= m; ++j) {
    require(pts(j) != nullptr, "null point in a list");
    for (integer i = 1; i <= n; ++i) points(i, j) = (*pts(j))(i);
  }
  fve::labels_list labels = fve::enumerate_lower_facet_labels(points, tol);
  faces first, last;
  // If building a face throws, the partial result and the labels are both released before the
  // exception travels on.
  try {
    for (const auto& label : items(labels)) gl::append(first, last, create_face(pts, *label));
  } catch (...) {
    gl::clear(first);
    gl::clear(labels);
    throw;
  }
  gl::clear(labels);
  return first;
}

bool is_in(const face& f, const vector& x) { return gfp::holds(f, x); }

bool is_equal(const face& f, const face& g) { return gfp::contained(f, g); }

bool is_in(const faces& fs, const face& f) { return gfp::some_contains(fs, f); }

void construct(faces& a, const faces& b) { gfp::push_all(a, b); }

// The array is reached through a link, so every list sharing this face sees its points reset too.
void deep_clear(face& f) { gfp::clear_points(f); }

void shallow_clear(face& f) { deep_clear(f); }

void deep_clear(face_array& fa) { gfp::clear_all_points(fa); }

void shallow_clear(face_array& fa) { gfp::clear_all_points(fa); }

// Unlike clearing a single face, this leaves faces intact that another list still shares, for
// instance after construct.
void deep_clear(faces& fs) { gl::clear(fs); }

void shallow_clear(faces& fs) { gl::clear(fs); }

void deep_clear(array_of_faces& afs) { gfp::clear_lists(afs); }

void shallow_clear(array_of_faces& afs) { gfp::clear_lists(afs); }

}  // namespace quellix::floating_faces_of_polytope
