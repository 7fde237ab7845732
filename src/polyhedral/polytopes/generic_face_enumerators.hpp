#pragma once
// The face tests of integer_face_enumerators and floating_face_enumerators,
// written once over the kind of their points. The eliminator and pivot
// bookkeeping, the tableau builders, the tests built on them, the rule that
// accepts a face of one configuration only from its greedy spanning set
// (a face of a sum from every spanning choice), and the enumeration of
// k-faces. The kind K gives what the twins do differently:
//
//   number, vector, vecvec, matrix      the point and tableau types
//   nonzero(x)                          x /= 0, or |x| > tol
//   eliminate(pivot, e, t)              the elimination of t(pivot) by e
//   difference(p, base, v)              v := p - base
//   scale_edge(e)                       the edge tests' edge, scaled or not
//   in_edge(x, a, b), in_face(k, f, x, pts)
//                                       the membership tests; in_face is the
//                                       skip of a point of the candidate's
//                                       hull before the greedy rule (never
//                                       for integers)
//   vertex_columns(m)                   the columns of the vertex tableau
//   view(t, rhs)                        where the builders write
//   reached(t, rhs, lastcol, w)         the feasibility test
//   feasibility_workspace               its scratch
//
// The meaning of every operation is the one documented in
// integer_face_enumerators.hpp.
#include <memory>
#include <utility>

#include "numbers/errors.hpp"
#include "vectors/standard_integer_vectors.hpp"
#include "vectors/standard_integer_vecvecs.hpp"

namespace quellix::generic_face_enumerators {

using index_vector = standard_integer_vectors::vector;
using index_vecvec = standard_integer_vecvecs::vecvec;

// Tableaux whose right-hand side is their last column, and tableaux with a
// right-hand side apart.
template <class Matrix>
struct rhs_in_last_column {
  Matrix& t;
  template <class N>
  void set(index i, index j, N v) {
    t.unchecked(i, j) = v;
  }
  template <class N>
  void set_rhs(integer rows, N last) {
    const index c = t.last_column();
    for (index i = 1; i < rows; ++i) t.unchecked(i, c) = N{};
    t.unchecked(rows, c) = last;
  }
  template <class N>
  void set_rhs_entry(index i, N v) {
    t.unchecked(i, t.last_column()) = v;
  }
  integer point_columns() const { return t.last_column() - 1; }
  const Matrix& matrix() const { return t; }
};
template <class Matrix, class Vector>
struct rhs_apart {
  Matrix& t;
  Vector& rhs;
  template <class N>
  void set(index i, index j, N v) {
    t.unchecked(i, j) = v;
  }
  template <class N>
  void set_rhs(integer rows, N last) {
    if (rhs.first() != 1 || rhs.last() != rows) rhs = Vector(1, rows);
    for (index i = 1; i < rows; ++i) rhs.unchecked(i) = N{};
    rhs.unchecked(rows) = last;
  }
  template <class N>
  void set_rhs_entry(index i, N v) {
    rhs.unchecked(i) = v;
  }
  integer point_columns() const { return t.last_column(); }
  const Matrix& matrix() const { return t; }
};

// The scratch of the tests: the tableau and its right-hand side, the edge
// of the edge tests, the projected vector of a point, the vector of the
// greedy check and the workspace of the feasibility test; each reshaped,
// and so allocated, only when the shape of a call differs from the one
// before.
template <class K>
class workspace {
 public:
  using matrix = typename K::matrix;
  using vector = typename K::vector;

  matrix& tableau(integer rows, integer columns) {
    if (tableau_.first_row() != 1 || tableau_.last_row() != rows || tableau_.first_column() != 1 ||
        tableau_.last_column() != columns)
      tableau_ = matrix(1, rows, 1, columns);
    return tableau_;
  }

  vector rhs, edge, projected, reduced;
  typename K::feasibility_workspace feasibility;

 private:
  matrix tableau_;
};

// Also used by the face tests of the twins: point i of a configuration
// (constraint_error when there is none), v remade over the range of x when
// its range differs, and whether k is an entry of v.
template <class VV>
const auto& point(const VV& pts, integer i) {
  require(pts.contains(i) && pts(i) != nullptr, "no point at this number");
  return *pts(i);
}
template <class V>
V& like(V& v, const V& x) {
  if (!v.same_range(x)) v = V(x.first(), x.last());
  return v;
}
inline bool is_in(integer k, const index_vector& v) {
  for (const integer e : v)
    if (e == k) return true;
  return false;
}

namespace detail {

template <class VV>
void require_configuration(const VV& pts, integer m) {
  require(pts.first() == 1 && pts.last() == m, "configuration not indexed 1..m");
}

template <class View>
void require_shape(const View& t, integer rows, integer columns) {
  const auto& m = t.matrix();
  require(m.first_row() == 1 && m.last_row() == rows && m.first_column() == 1 &&
              t.point_columns() >= columns,
          "tableau of another shape than its test");
}

inline void require_pivots(const index_vector& pivots, integer k, integer n) {
  require(pivots.first() == 1 && pivots.last() == n && 0 <= k && k <= n,
          "pivots not over 1..n or k outside 0..n");
  for (const integer p : pivots) require(1 <= p && p <= n, "pivot outside 1..n");
}

}  // namespace detail

// ---------------------------------------------------------------------------
// Elimination and pivots.

template <class K>
void eliminate(const K& kind, integer k, const index_vector& pivots, const typename K::vecvec& elim,
               typename K::vector& target) {
  for (integer i = 1; i <= k; ++i)
    if (kind.nonzero(target(pivots(i)))) kind.eliminate(pivots(i), point(elim, i), target);
}

template <class K>
integer update_pivots(const K& kind, const typename K::vector& x, integer i, index_vector& pivots) {
  for (integer j = i; j <= x.last(); ++j) {
    if (!kind.nonzero(x(pivots(j)))) continue;
    if (j != i) std::swap(pivots(i), pivots(j));
    return j;
  }
  return 0;
}

// elim(l) := x - elim(1-c) (a new heap vector, or the one elim(l) holds when
// in_place and this holder alone links to it), eliminated, then its pivot.
template <class K>
integer update(const K& kind, typename K::vecvec& elim, integer l, index_vector& pivots,
               const typename K::vector& x, integer c, bool in_place) {
  using V = typename K::vector;
  const V& base = point(elim, 1 - c);
  auto& target = elim(l);
  if (!in_place || !target || target.use_count() != 1 || !target->same_range(x))
    target = std::make_shared<V>(x.first(), x.last());
  kind.difference(x, base, *target);
  eliminate(kind, l - 1, pivots, elim, *target);
  return update_pivots(kind, *target, l, pivots);
}

template <class K>
integer pivot_after(const K& kind, integer l, integer c, const typename K::vector& x,
                    const index_vector& face, const index_vector& pivots,
                    const typename K::vecvec& elim, typename K::vector& v) {
  kind.difference(x, point(elim, 1 - c), v);
  for (integer i = face.first() + 1; i <= face.last(); ++i) {
    if (face(i) > l) break;
    if (face(i) < l && kind.nonzero(v(pivots(i)))) kind.eliminate(pivots(i), point(elim, i), v);
  }
  for (integer i = x.first(); i <= x.last(); ++i)
    if (kind.nonzero(v(pivots(i)))) return i;
  return 0;
}

// ---------------------------------------------------------------------------
// Tableau builders.

template <class K, class View>
void vertices_tableau(const K& kind, integer i, const typename K::vecvec& pts, View t) {
  (void)kind;
  using N = typename K::number;
  const auto& x = point(pts, i);
  const auto rows = static_cast<integer>(x.length()) + 1;
  detail::require_shape(t, rows, static_cast<integer>(pts.length()) - 1);
  index column = 0;
  for (integer l = pts.first(); l <= pts.last(); ++l) {
    if (l == i) continue;
    const auto& p = point(pts, l);
    require(p.same_range(x), "points with different index ranges");
    ++column;
    index row = 1;
    for (index c = p.first(); c <= p.last(); ++c) t.set(row++, column, p.unchecked(c));
    t.set(row, column, N{1});
  }
  t.set_rhs(rows, N{1});
  index row = 1;
  for (index c = x.first(); c <= x.last(); ++c) t.set_rhs_entry(row++, x.unchecked(c));
}

template <class K, class View>
void edges_tableau(const K& kind, integer i, integer j, integer n, integer pivot,
                   const typename K::vector& e, const typename K::vecvec& pts, View t,
                   integer& lastcol, bool& degenerate, bool lower, typename K::vector& v) {
  using N = typename K::number;
  const auto& a = point(pts, i);
  const auto& b = point(pts, j);
  const integer rows = lower ? n - 1 : n;
  detail::require_shape(t, rows, static_cast<integer>(pts.length()) - 2);
  require(a.first() == 1 && a.last() == n && 1 <= pivot && pivot <= n,
          "points not indexed 1..n or pivot outside them");
  lastcol = 0;
  degenerate = false;
  for (integer l = pts.first(); l <= pts.last(); ++l) {
    if (l == i || l == j) continue;
    const auto& p = point(pts, l);
    kind.difference(p, a, v);
    if (kind.nonzero(v.unchecked(pivot))) kind.eliminate(pivot, e, v);
    bool zero = true;
    for (const N& x : v) zero = zero && !kind.nonzero(x);
    if (zero) {
      if (kind.in_edge(p, a, b)) continue;
      degenerate = true;
      return;
    }
    ++lastcol;
    index row = 1;
    for (index r = 1; r <= n; ++r)
      if (r != pivot) t.set(row++, lastcol, v.unchecked(r));
    if (!lower) t.set(n, lastcol, N{1});
  }
  t.set_rhs(rows, lower ? N{-1} : N{1});
}

namespace detail {

template <class K>
bool projected_zero(const K& kind, const typename K::vector& v, const index_vector& pivots,
                    integer k, integer n) {
  for (integer r = k + 1; r <= n; ++r)
    if (kind.nonzero(v.unchecked(pivots.unchecked(r)))) return false;
  return true;
}

template <class K, class View>
void face_column(View& t, integer lastcol, const typename K::vector& v, const index_vector& pivots,
                 integer k, integer n, bool lower) {
  using N = typename K::number;
  for (integer r = k + 1; r <= n; ++r) t.set(r - k, lastcol, v.unchecked(pivots(r)));
  if (!lower) t.set(n - k + 1, lastcol, N{1});
}

}  // namespace detail

template <class K, class View>
void faces_tableau(const K& kind, integer k, integer n, const index_vector& face,
                   const index_vector& pivots, const typename K::vecvec& pts,
                   const typename K::vecvec& elim, View t, integer& lastcol, bool& degenerate,
                   bool lower, typename K::vector& v, typename K::vector& u) {
  using N = typename K::number;
  detail::require_pivots(pivots, k, n);
  require(face.first() == 0 && face.last() == k, "face not indexed 0..k");
  const integer rows = lower ? n - k : n - k + 1;
  detail::require_shape(t, rows, static_cast<integer>(pts.length()) - k - 1);
  const auto& base = point(elim, 0);
  require(base.first() == 1 && base.last() == n, "points not indexed 1..n");
  lastcol = 0;
  degenerate = false;
  for (integer l = pts.first(); l <= pts.last(); ++l) {
    if (is_in(l, face)) continue;
    const auto& p = point(pts, l);
    kind.difference(p, base, v);
    eliminate(kind, k, pivots, elim, v);
    if (detail::projected_zero(kind, v, pivots, k, n)) {
      if (kind.in_face(k, face, p, pts)) continue;
      if (face(k) > l && pivot_after(kind, l, 1, p, face, pivots, elim, u) != 0) {
        degenerate = true;
        return;
      }
      continue;
    }
    detail::face_column<K>(t, ++lastcol, v, pivots, k, n, lower);
  }
  t.set_rhs(rows, lower ? N{-1} : N{1});
}

template <class K, class View>
void sum_tableau(const K& kind, integer k, integer n, integer s, integer r, const index_vector& ind,
                 const index_vector& pivots, const typename K::vecvec& pts,
                 const typename K::vecvec& elim, const index_vecvec& faces, View t,
                 integer& lastcol, bool& degenerate, typename K::vector& v) {
  using N = typename K::number;
  detail::require_pivots(pivots, k, n);
  const integer rows = n - k + 1;
  detail::require_shape(t, rows, static_cast<integer>(pts.length()) - k - 1);
  lastcol = 0;
  degenerate = false;
  for (integer c = faces.first(); c <= s; ++c) {
    const index_vector& face = point(faces, c);
    const auto& base = point(elim, 1 - c);
    const integer last = c < r ? ind(c + 1) - 1 : pts.last();
    for (integer l = ind(c); l <= last; ++l) {
      if (is_in(l, face)) continue;
      const auto& p = point(pts, l);
      kind.difference(p, base, v);
      eliminate(kind, k, pivots, elim, v);
      // A point in the affine span of the candidate lies on every
      // hyperplane through it and is skipped, never taken as a sign of a
      // smaller spanning choice: that choice need not be one the search
      // reaches (it can be a diagonal of the set's face, no face of the sum
      // at an earlier set, or have an edge parallel to one of a later set),
      // so the greedy rule would lose the facet; the caller meets one facet
      // once for every spanning choice of its points and keeps one.
      if (detail::projected_zero(kind, v, pivots, k, n)) continue;
      detail::face_column<K>(t, ++lastcol, v, pivots, k, n, false);
    }
  }
  t.set_rhs(rows, N{1});
}

// ---------------------------------------------------------------------------
// Tests.

template <class K>
bool decide(const K& kind, typename K::matrix& t, typename K::vector& rhs, integer lastcol,
            bool degenerate, typename K::feasibility_workspace& w) {
  if (degenerate) return false;
  if (lastcol == 0) return true;
  return !kind.reached(t, rhs, lastcol, w);
}

template <class K>
bool test_vertex(const K& kind, integer i, integer m, const typename K::vecvec& pts,
                 workspace<K>& w) {
  detail::require_configuration(pts, m);
  const auto& x = point(pts, i);
  if (m == 1) return true;
  auto& t = w.tableau(static_cast<integer>(x.length()) + 1, kind.vertex_columns(m));
  vertices_tableau(kind, i, pts, kind.view(t, w.rhs));
  return !kind.reached(t, w.rhs, m - 1, w.feasibility);
}

template <class K>
bool test_edge(const K& kind, integer i, integer j, integer m, integer n,
               const typename K::vecvec& pts, bool lower, workspace<K>& w) {
  detail::require_configuration(pts, m);
  const auto& a = point(pts, i);
  auto& e = like(w.edge, a);
  kind.difference(a, point(pts, j), e);
  integer pivot = 0;
  for (integer c = e.first(); c <= e.last() && pivot == 0; ++c)
    if (kind.nonzero(e(c))) pivot = c;
  if (pivot == 0 || (lower && pivot == n)) return false;
  kind.scale_edge(e);
  auto& t = w.tableau(lower ? n - 1 : n, m - 1);
  integer lastcol = 0;
  bool degenerate = false;
  edges_tableau(kind, i, j, n, pivot, e, pts, kind.view(t, w.rhs), lastcol, degenerate, lower,
                w.projected);
  return decide(kind, t, w.rhs, lastcol, degenerate, w.feasibility);
}

template <class K>
bool test_face(const K& kind, integer k, integer n, integer m, const typename K::vecvec& elim,
               const typename K::vecvec& pts, const index_vector& pivots, const index_vector& face,
               bool lower, workspace<K>& w) {
  detail::require_configuration(pts, m);
  if (m - k <= 1) return true;
  auto& t = w.tableau(lower ? n - k : n - k + 1, m - k);
  integer lastcol = 0;
  bool degenerate = false;
  faces_tableau(kind, k, n, face, pivots, pts, elim, kind.view(t, w.rhs), lastcol, degenerate,
                lower, w.projected, w.reduced);
  return decide(kind, t, w.rhs, lastcol, degenerate, w.feasibility);
}

template <class K>
bool test_sum(const K& kind, integer k, integer n, integer m, integer s, integer r,
              const typename K::vecvec& elim, const typename K::vecvec& pts,
              const index_vecvec& faces, const index_vector& ind, const index_vector& pivots,
              workspace<K>& w) {
  detail::require_configuration(pts, m);
  if (m - k <= 1) return true;
  auto& t = w.tableau(n - k + 1, m - k);
  integer lastcol = 0;
  bool degenerate = false;
  sum_tableau(kind, k, n, s, r, ind, pivots, pts, elim, faces, kind.view(t, w.rhs), lastcol,
              degenerate, w.projected);
  return decide(kind, t, w.rhs, lastcol, degenerate, w.feasibility);
}

// ---------------------------------------------------------------------------
// The enumeration of k-faces.

// The data of an enumeration of the k-faces of pts(1..m), points of
// dimension d: the candidate face(0..k), its eliminators elim(0..k)
// (elim(0) shares the base point), the pivot vector of every level
// (pivots(0) the identity) and the scratch of the tests. Made once, so that
// no candidate allocates.
template <class K>
class enumeration {
 public:
  enumeration(integer k_, const typename K::vecvec& pts)
      : k(k_),
        m(static_cast<integer>(pts.length())),
        d(pts.empty() || !pts(pts.first()) ? 0 : static_cast<integer>(pts(pts.first())->length())),
        face(0, k_),
        elim(0, k_),
        pivots(0, k_) {
    require(k_ >= 0, "negative face dimension");
    detail::require_configuration(pts, m);
    for (integer l = 0; l <= k; ++l) {
      pivots(l) = std::make_shared<index_vector>(1, d);
      for (integer c = 1; c <= d; ++c) (*pivots(l))(c) = c;
    }
  }

  integer k, m, d;
  index_vector face;
  typename K::vecvec elim;
  index_vecvec pivots;
  workspace<K> scratch;
};

namespace detail {

// Extends the candidate from level l on with the points after start;
// false when the processing routine asked to stop.
template <class K, class Test, class Process>
bool extend(const K& kind, enumeration<K>& e, const typename K::vecvec& pts, integer start,
            integer l, bool reject_vertical, Test& test, Process& process) {
  if (l > e.k) {
    if (!test(e.k, e.d, e.m, e.elim, pts, *e.pivots(e.k), e.face, e.scratch)) return true;
    return process(static_cast<const index_vector&>(e.face));
  }
  const index_vector& previous = *e.pivots(l - 1);
  index_vector& q = *e.pivots(l);
  // The points after m - (k - l) leave too few points to complete a face.
  for (integer j = start + 1; j <= e.m - (e.k - l); ++j) {
    e.face(l) = j;
    q = previous;
    const integer r = update(kind, e.elim, l, q, point(pts, j), 1, true);
    if (r == 0 || (reject_vertical && r == e.d)) continue;
    if (!extend(kind, e, pts, j, l + 1, reject_vertical, test, process)) return false;
  }
  return true;
}

}  // namespace detail

// The candidate k-faces (k >= 0) of pts(1..m): the increasing index vectors
// face(0..k) in lexicographic order, face(0) from 1 to last_base, extended
// only while every added point is affinely independent of the earlier ones
// and, with reject_vertical, while no new direction is vertical (its pivot
// at the lifting, position d). A complete candidate for which
// test(k, d, m, elim, pts, pivots, face, scratch) holds is handed to
// process(face), which returns false to stop the enumeration.
template <class K, class Test, class Process>
void enumerate_faces(const K& kind, enumeration<K>& e, const typename K::vecvec& pts,
                     integer last_base, bool reject_vertical, Test test, Process process) {
  for (integer i = 1; i <= last_base && i <= e.m - e.k; ++i) {
    e.face(0) = i;
    e.elim(0) = pts(i);
    if (!detail::extend(kind, e, pts, i, 1, reject_vertical, test, process)) break;
  }
  e.elim(0).reset();
}

}  // namespace quellix::generic_face_enumerators
