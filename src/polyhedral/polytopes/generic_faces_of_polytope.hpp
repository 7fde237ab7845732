#pragma once
// What integer_faces_of_polytope and floating_faces_of_polytope share. The
// face records, the enumeration of (lower) k-faces, all of them or those
// through the first point, the exchange that brings a point to the front,
// and the searches and releases of faces and lists of faces. A face is a
// link to a vecvec of links to heap copies of its points; the instance
// modules name these under the design's names.
#include <algorithm>
#include <memory>

#include "numbers/errors.hpp"
#include "polyhedral/polytopes/generic_face_enumerators.hpp"
#include "vectors/generic_lists.hpp"
#include "vectors/generic_lists_of_vectors.hpp"
#include "vectors/generic_vectors.hpp"

namespace quellix::generic_faces_of_polytope {

namespace gl = generic_lists;
using index_vector = generic_face_enumerators::index_vector;

template <class VV>
const VV& points_of(const std::shared_ptr<VV>& f) {
  require(f != nullptr, "null face");
  return *f;
}

template <class L>
L copy_of(const L& p) {
  require(p != nullptr, "no point at this number");
  return std::make_shared<typename L::element_type>(*p);
}

// A new face 0..1 of copies of pts(i) and pts(j); a new face over the range
// of f of copies of pts(f(t)).
template <class VV>
std::shared_ptr<VV> new_edge(const VV& pts, integer i, integer j) {
  auto f = std::make_shared<VV>(0, 1);
  (*f)(0) = copy_of(pts(i));
  (*f)(1) = copy_of(pts(j));
  return f;
}
template <class VV>
std::shared_ptr<VV> new_face(const VV& pts, const index_vector& f) {
  auto g = std::make_shared<VV>(f.first(), f.last());
  for (integer t = f.first(); t <= f.last(); ++t) (*g)(t) = copy_of(pts(f(t)));
  return g;
}

// When x occurs in pts after the first entry (and not first), the contents
// of the first point and of the first later point equal to x are
// exchanged; the links stay.
template <class VV, class V>
void move_to_front(VV& pts, const V& x) {
  if (pts.empty()) return;
  const auto& front = pts(pts.first());
  if (front && generic_vectors::equal(*front, x)) return;
  for (integer i = pts.first() + 1; i <= pts.last(); ++i) {
    const auto& p = pts(i);
    if (!p || !generic_vectors::equal(*p, x)) continue;
    require(front != nullptr && front->length() == p->length(), "points of different lengths");
    const V kept = x;  // x may be one of the two vectors
    std::copy(front->begin(), front->end(), p->begin());
    std::copy(kept.begin(), kept.end(), front->begin());
    return;
  }
}

// The k-faces of pts (lower ones when lower), or those whose first point
// number is 1 when through_first: edges by edge(i, j, m, d, pts, w), the
// others by the k-face enumeration with test.
template <class Faces, class K, class Edge, class Test>
Faces enumerate(const K& kind, integer k, const typename K::vecvec& pts, bool lower,
                bool through_first, Edge edge, Test test) {
  Faces first, last;
  const auto m = static_cast<integer>(pts.length());
  if (m == 0 || (k != 1 && k > m)) return first;
  try {
    require(pts(1) != nullptr, "null point in a list");
    const auto d = static_cast<integer>(pts(1)->length());
    if (k == 1) {
      generic_face_enumerators::workspace<K> w;
      for (integer i = 1; i <= (through_first ? 1 : m - 1); ++i)
        for (integer j = i + 1; j <= m; ++j)
          if (edge(i, j, m, d, pts, w)) gl::append(first, last, new_edge(pts, i, j));
      return first;
    }
    generic_face_enumerators::enumeration<K> e(k, pts);
    const auto keep = [&](const index_vector& f) {
      gl::append(first, last, new_face(pts, f));
      return true;
    };
    generic_face_enumerators::enumerate_faces(kind, e, pts, through_first ? 1 : m, lower, test,
                                              keep);
  } catch (...) {
    gl::clear(first);
    throw;
  }
  return first;
}

// The k-faces of the list p, points of dimension n (none when k > n), on
// the list's own vectors; with x, those through x, which is moved to the
// front of p first (its vectors change).
template <class Faces, class K, class L, class Edge, class Test>
Faces create(const K& kind, integer k, integer n, const L& p, const typename K::vector* x,
             bool lower, Edge edge, Test test) {
  if (k > n) return Faces();
  typename K::vecvec pts = generic_lists_of_vectors::create_fn<L, false>{}(p);
  if (x != nullptr) move_to_front(pts, *x);
  return enumerate<Faces>(kind, k, pts, lower, x != nullptr, edge, test);
}

// Some point of f equals x; every point of f is in g; some face of fs
// contains f.
template <class VV, class V>
bool holds(const std::shared_ptr<VV>& f, const V& x) {
  for (const auto& p : points_of(f))
    if (p && generic_vectors::equal(*p, x)) return true;
  return false;
}
template <class VV>
bool contained(const std::shared_ptr<VV>& f, const std::shared_ptr<VV>& g) {
  for (const auto& p : points_of(f))
    if (!p || !holds(g, *p)) return false;
  return true;
}
template <class Faces, class F>
bool some_contains(const Faces& fs, const F& f) {
  for (const auto& face : items(fs))
    if (contained(f, face)) return true;
  return false;
}

// Every face of fs, in order, put in front of gs, shared.
template <class Faces>
void push_all(Faces& gs, const Faces& fs) {
  for (const auto& f : items(fs)) gl::construct(f, gs);
}

// The point links of a face reset; the array stays.
template <class VV>
void clear_points(std::shared_ptr<VV>& f) {
  if (f)
    for (auto& p : *f) p.reset();
}

// clear_points of every face of an array; the nodes of every list of an
// array back to the pool.
template <class FaceArray>
void clear_all_points(FaceArray& fa) {
  for (auto& f : fa) clear_points(f);
}
template <class ArrayOfFaces>
void clear_lists(ArrayOfFaces& afs) {
  for (auto& fs : afs) gl::clear(fs);
}

}  // namespace quellix::generic_faces_of_polytope
