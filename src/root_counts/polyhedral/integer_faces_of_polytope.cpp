/*
 * Lists the k-dimensional faces of a point set or of its lower hull, and copies, compares,
 * searches and clears such lists. The create functions turn the list of points into an array;
 * given a point x, they first bring it to the front and then take only faces through point 1.
 * Edges are found by testing pairs, other dimensions by the general enumeration. Faces are shared
 * pointers, so several lists can hold the same one.
 */
#include "root_counts/polyhedral/integer_faces_of_polytope.hpp"

#include <algorithm>
#include <memory>

#include "numbers/errors.hpp"

namespace quellix::integer_faces_of_polytope {

namespace {

namespace ife = integer_face_enumerators;
namespace gl = generic_lists;

using link_to_vector = standard_integer_vectors::link_to_vector;

// Faces need their own copies because move_to_front rewrites point vectors in place; a face that
// shared them would change too.
link_to_vector copy_of(const link_to_vector& p) {
  require(p != nullptr, "no point at this number");
  return std::make_shared<vector>(*p);
}

const vecvec& face_points(const face& f) {
  require(f != nullptr, "null face");
  return *f;
}

// The faces of the points pts of dimension d, or those whose first point
// number is 1 when through_first.
faces enumerate(integer k, const vecvec& pts, bool lower, bool through_first) {
  faces first, last;
  const auto m = static_cast<integer>(pts.length());
  if (m == 0 || (k != 1 && k > m)) return first;
  try {
    require(pts(1) != nullptr, "null point in a list");
    const auto d = static_cast<integer>(pts(1)->length());
    if (k == 1) {
      ife::workspace w;
      // Pairs are taken with i < j, so the edges through point 1 all appear in the pass i = 1.
      for (integer i = 1; i <= (through_first ? 1 : m - 1); ++i)
        for (integer j = i + 1; j <= m; ++j) {
          const bool edge =
              lower ? ife::is_lower_edge(i, j, m, d, pts, w) : ife::is_edge(i, j, m, d, pts, w);
          if (edge) gl::append(first, last, create_edge(pts, i, j));
        }
      return first;
    }
    ife::enumeration e(k, pts);
    const auto keep = [&](const vector& f) {
      gl::append(first, last, create_face(pts, f));
      return true;
    };
    const integer bases = through_first ? 1 : m;
    if (lower)
      ife::enumerate_faces(e, pts, bases, true, ife::lower_face_test{}, keep);
    else
      ife::enumerate_faces(e, pts, bases, false, ife::face_test{}, keep);
  } catch (...) {
    // A failure halfway, such as an overflow in a test, must not leave a partial list behind.
    gl::clear(first);
    throw;
  }
  return first;
}

faces enumerate(integer k, integer n, const list& p, bool lower) {
  if (k > n) return faces();
  return enumerate(k, lists_of_integer_vectors::shallow_create(p), lower, false);
}

faces enumerate_through(integer k, integer n, const list& p, const vector& x, bool lower) {
  if (k > n) return faces();
  vecvec pts = lists_of_integer_vectors::shallow_create(p);
  // This has to precede the enumeration, which only knows the chosen point as number 1.
  move_to_front(pts, x);
  return enumerate(k, pts, lower, true);
}

}  // namespace

face create_edge(const vecvec& pts, integer i, integer j) {
  auto f = std::make_shared<vecvec>(0, 1);
  (*f)(0) = copy_of(pts(i));
  (*f)(1) = copy_of(pts(j));
  return f;
}

face create_face(const vecvec& pts, const vector& f) {
  auto g = std::make_shared<vecvec>(f.first(), f.last());
  for (integer t = f.first(); t <= f.last(); ++t) (*g)(t) = copy_of(pts(f(t)));
  return g;
}

// Swaps the values, not the links, of the first point and the first one equal to x, so others who
// hold these vectors see the change. With x equal to the third of (a, b, c), the result is (c, b,
// a). Nothing moves if x is in front already or not found.
void move_to_front(vecvec& pts, const vector& x) {
  if (pts.empty()) return;
  const link_to_vector& front = pts(pts.first());
  if (front && standard_integer_vectors::equal(*front, x)) return;
  for (integer i = pts.first() + 1; i <= pts.last(); ++i) {
    const link_to_vector& p = pts(i);
    if (!p || !standard_integer_vectors::equal(*p, x)) continue;
    require(front != nullptr && front->length() == p->length(), "points of different lengths");
    const vector kept = x;  // x may be one of the two vectors
    std::copy(front->begin(), front->end(), p->begin());
    std::copy(kept.begin(), kept.end(), front->begin());
    return;
  }
}

faces create(integer k, integer n, const list& p) { return enumerate(k, n, p, false); }

faces create(integer k, integer n, list& p, const vector& x) {
  return enumerate_through(k, n, p, x, false);
}

faces create_lower(integer k, integer n, const list& p) { return enumerate(k, n, p, true); }

faces create_lower(integer k, integer n, list& p, const vector& x) {
  return enumerate_through(k, n, p, x, true);
}

// The copy is built aside and g takes it over at the end, so a failure leaves g intact. Null
// points stay null.
void copy(const face& f, face& g) {
  const vecvec& points = face_points(f);
  require(g != nullptr && g->same_range(points), "face of another range");
  auto h = std::make_shared<vecvec>(points.first(), points.last());
  for (integer t = points.first(); t <= points.last(); ++t)
    if (points(t)) (*h)(t) = copy_of(points(t));
  g = std::move(h);
}

void deep_copy(const faces& fs, faces& gs) {
  faces first, last;
  try {
    for (faces t = fs; !is_null(t); t = tail_of(t)) {
      const face& f = head_of(t);
      face g = f ? std::make_shared<vecvec>(f->first(), f->last()) : nullptr;
      if (f) copy(f, g);
      gl::append(first, last, g);
    }
  } catch (...) {
    gl::clear(first);
    throw;
  }
  // gs is given up only once the copy is complete, so a failure keeps it, and gs may be the same
  // list as fs.
  deep_clear(gs);
  gs = first;
}

bool is_in(const face& f, const vector& x) {
  for (const link_to_vector& p : face_points(f))
    if (p && standard_integer_vectors::equal(*p, x)) return true;
  return false;
}

// Compares by value and ignores order. Only f is walked, so the answer settles equality for faces
// with equally many distinct points. A null point in f gives false.
bool is_equal(const face& f, const face& g) {
  for (const link_to_vector& p : face_points(f))
    if (!p || !is_in(g, *p)) return false;
  return true;
}

bool is_in(const faces& fs, const face& f) {
  for (faces t = fs; !is_null(t); t = tail_of(t))
    if (is_equal(f, head_of(t))) return true;
  return false;
}

// The result shares its faces with fs, so deep_clear on one of those faces shows in both lists.
faces extract_faces(const faces& fs, const vector& x) {
  faces first, last;
  for (faces t = fs; !is_null(t); t = tail_of(t))
    if (is_in(head_of(t), x)) gl::append(first, last, head_of(t));
  return first;
}

void construct(faces& gs, const faces& fs) {
  for (faces t = fs; !is_null(t); t = tail_of(t)) gl::construct(head_of(t), gs);
}

// Acts on the points behind the pointer, for all who share the face; f itself stays non-null.
void deep_clear(face& f) {
  if (f) standard_integer_vecvecs::clear(*f);
}

void shallow_clear(face& f) { deep_clear(f); }

void deep_clear(face_array& fa) {
  for (face& f : fa) deep_clear(f);
}

void shallow_clear(face_array& fa) {
  for (face& f : fa) shallow_clear(f);
}

// The list versions call the list's own clear and not deep_clear on each face, as the face_array
// versions do.
void deep_clear(faces& fs) { gl::clear(fs); }

void shallow_clear(faces& fs) { gl::clear(fs); }

void deep_clear(array_of_faces& afs) {
  for (faces& fs : afs) deep_clear(fs);
}

void shallow_clear(array_of_faces& afs) {
  for (faces& fs : afs) shallow_clear(fs);
}

}  // namespace quellix::integer_faces_of_polytope
