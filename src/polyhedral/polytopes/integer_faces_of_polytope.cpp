/*
 * Builds lists of the faces of a point list and manages their storage. The create and create_lower
 * forms all go through enumerate, which pairs the generic construction with the matching edge and
 * face tests. The faces that come out are shared links to arrays of shared point links, so copying
 * a list shares its faces, while copy and deep_copy make new points.
 */
#include "polyhedral/polytopes/integer_faces_of_polytope.hpp"

#include <algorithm>
#include <memory>

#include "numbers/errors.hpp"

namespace quellix::integer_faces_of_polytope {

namespace {

namespace ife = integer_face_enumerators;
namespace gfp = generic_faces_of_polytope;
namespace gl = generic_lists;

// A null x asks for all faces, otherwise for those through *x. Although p is const, the vectors it
// links to may then change, as const covers the list and not the points behind its links.
faces enumerate(integer k, integer n, const list& p, const vector* x, bool lower) {
  const auto edge = [lower](integer i, integer j, integer m, integer d, const vecvec& pts,
                            ife::workspace& w) {
    return lower ? ife::is_lower_edge(i, j, m, d, pts, w) : ife::is_edge(i, j, m, d, pts, w);
  };
  // The two face tests are different types, so each branch is its own instantiation. The flag, the
  // edge test and the face test must agree on lower.
  if (lower)
    return gfp::create<faces>(ife::integer_kind{}, k, n, p, x, true, edge, ife::lower_face_test{});
  return gfp::create<faces>(ife::integer_kind{}, k, n, p, x, false, edge, ife::face_test{});
}

}  // namespace

face create_edge(const vecvec& pts, integer i, integer j) { return gfp::new_edge(pts, i, j); }

face create_face(const vecvec& pts, const vector& f) { return gfp::new_face(pts, f); }

void move_to_front(vecvec& pts, const vector& x) { gfp::move_to_front(pts, x); }

faces create(integer k, integer n, const list& p) { return enumerate(k, n, p, nullptr, false); }

faces create(integer k, integer n, list& p, const vector& x) {
  return enumerate(k, n, p, &x, false);
}

faces create_lower(integer k, integer n, const list& p) {
  return enumerate(k, n, p, nullptr, true);
}

faces create_lower(integer k, integer n, list& p, const vector& x) {
  return enumerate(k, n, p, &x, true);
}

void copy(const face& f, face& g) {
  const vecvec& points = gfp::points_of(f);
  require(g != nullptr && g->same_range(points), "face of another range");
  // The copy is complete before g is replaced, so an exception leaves g as it was, and f and g may
  // be the same face. Other holders of g's former array keep it unchanged.
  auto h = std::make_shared<vecvec>(points.first(), points.last());
  for (integer t = points.first(); t <= points.last(); ++t)
    if (points(t)) (*h)(t) = gfp::copy_of(points(t));
  g = std::move(h);
}

void deep_copy(const faces& fs, faces& gs) {
  faces first, last;
  try {
    for (const face& f : items(fs)) {
      // copy demands a g of f's range, so an empty array of that range is made first; a null face
      // stays a null entry.
      face g = f ? std::make_shared<vecvec>(f->first(), f->last()) : nullptr;
      if (f) copy(f, g);
      gl::append(first, last, g);
    }
  } catch (...) {
    gl::clear(first);
    throw;
  }
  // gs is cleared only once every copy exists, so a failure leaves it intact and fs may be the
  // same list.
  deep_clear(gs);
  gs = first;
}

bool is_in(const face& f, const vector& x) { return gfp::holds(f, x); }

// Order does not matter, and the test runs one way: f with points p, q passes against g with q, p,
// r, but not with the arguments exchanged.
bool is_equal(const face& f, const face& g) { return gfp::contained(f, g); }

bool is_in(const faces& fs, const face& f) { return gfp::some_contains(fs, f); }

// Since faces are shared, deep_clear of a face reached through the result also nulls its points as
// seen from fs.
faces extract_faces(const faces& fs, const vector& x) {
  faces first, last;
  for (const auto& f : items(fs))
    if (is_in(f, x)) gl::append(first, last, f);
  return first;
}

void construct(faces& gs, const faces& fs) { gfp::push_all(gs, fs); }

void deep_clear(face& f) { gfp::clear_points(f); }

void shallow_clear(face& f) { deep_clear(f); }

void deep_clear(face_array& fa) { gfp::clear_all_points(fa); }

void shallow_clear(face_array& fa) { gfp::clear_all_points(fa); }

// Unlike the face and face_array forms, this leaves the points of the faces alone and only gives
// up the list's links.
void deep_clear(faces& fs) { gl::clear(fs); }

void shallow_clear(faces& fs) { gl::clear(fs); }

void deep_clear(array_of_faces& afs) { gfp::clear_lists(afs); }

void shallow_clear(array_of_faces& afs) { gfp::clear_lists(afs); }

}  // namespace quellix::integer_faces_of_polytope
