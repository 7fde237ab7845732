/*
 * Builds simplices from lifted integer points, links them across facets and finds which simplex
 * holds a point. Creation stores a transformation computed once from the unlifted edges, and the
 * later point tests and volumes reuse it. A query point is turned into a position vector, whose
 * signs tell which facets to cross; the walks follow neighbour links, computing a new position in
 * each simplex they enter. New simplices come from create, while update and connect fill the links
 * on both sides.
 */
#include "polyhedral/subdivisions/simplices.hpp"

#include <memory>
#include <utility>

#include "linear_algebra/standard_integer_linear_solvers.hpp"
#include "numbers/errors.hpp"
#include "polyhedral/polytopes/exact_normals.hpp"

namespace quellix::simplices {

namespace {

using checked = standard_integer_linear_solvers::arithmetic;

// Callers go through this first, so the null check is done once and the rest of the method can use
// s-> directly.
const simplex_rep& rep(simplex s) {
  require(s != null_simplex, "a null simplex");
  return *s;
}

void require_facet(simplex s, integer k) {
  require(1 <= k && k <= rep(s).n, "a facet number outside the simplex");
}

// A point of the simplex's space: indexed 1..n.
void require_point(simplex s, const vector& x) {
  require(x.first() == 1 && x.last() == rep(s).n, "a point outside the space of the simplex");
}

// The same number of entries, equal in order.
bool same_entries(const vector& a, const vector& b) {
  // Only lengths and stored order count: the index ranges may start at different numbers.
  if (a.length() != b.length()) return false;
  for (quellix::index k = 0; k < a.length(); ++k)
    if (a.data()[k] != b.data()[k]) return false;
  return true;
}

// x - y on coordinates 1..m, checked.
vector difference(const vector& x, const vector& y, integer m) {
  // The choice of m decides whether the lifting takes part: n-1 leaves it out, n keeps it.
  vector d(1, m);
  for (integer i = 1; i <= m; ++i) d(i) = checked::minus(x(i), y(i));
  return d;
}

// T*(x - v(1)) on coordinates 1..n-1.
vector transformed_edge(const simplex_rep& s, const vector& x) {
  return s.trans * difference(x, *s.pts(1).pt, s.n - 1);
}

}  // namespace

simplex create(const vecvec& x) {
  const integer n = static_cast<integer>(x.length());
  require(n >= 1, "a simplex without vertices");
  for (const auto& v : x)
    require(v != nullptr && v->first() == 1 && v->last() == n,
            "a vertex outside the space of the simplex");
  // The record stays owned here until the end, so an overflow raised by a difference or the
  // elimination does not leak it.
  auto s = std::make_unique<simplex_rep>();
  s->n = n;
  s->pts = points(1, n);
  // The range of x may start anywhere; the vertices are renumbered from 1.
  for (integer i = 1; i <= n; ++i) s->pts(i).pt = x(x.first() + i - 1);
  const vector& first = *s->pts(1).pt;
  // The edge matrix without the lifting, triangulated by unimodular steps.
  matrix e(1, n - 1, 1, n - 1);
  for (integer j = 2; j <= n; ++j) {
    const vector d = difference(*s->pts(j).pt, first, n - 1);
    for (integer i = 1; i < n; ++i) e(i, j - 1) = d(i);
  }
  matrix l;
  standard_integer_linear_solvers::upper_triangulate(l, e);
  s->trans = transformations::transformation(std::move(l));
  // The primitive kernel vector of the lifted edges, pointing upward.
  matrix a(1, n - 1, 1, n);
  for (integer i = 1; i < n; ++i) {
    // Each row is one edge with its lifting, n-1 rows in n unknowns, so independent edges leave a
    // single kernel direction.
    const vector d = difference(*s->pts(i + 1).pt, first, n);
    for (integer j = 1; j <= n; ++j) a(i, j) = d(j);
  }
  natural deg = 0;
  s->nor = exact_normals::primitive_normal(a, 0, deg);
  // The kernel vector is determined only up to sign. For vertices (0,0) and (2,4) the edge is
  // (2,4), and (2,-1) is turned into (-2,1).
  if (s->nor(n) < 0)
    for (integer& c : s->nor) c = checked::negated(c);
  return s.release();
}

void update(simplex s, const link_to_vector& x, integer k) {
  require_facet(s, k);
  if (s->pts(k).neighbor != null_simplex) return;
  require(x != nullptr, "a null point");
  vecvec v(1, s->n);
  for (integer i = 1; i <= s->n; ++i) v(i) = i == k ? x : s->pts(i).pt;
  // The simplex is created before any link is written, so a failure here leaves s as it was.
  simplex nei = create(v);
  s->pts(k).neighbor = nei;
  // x took the place of v(k), so the shared facet has the same number k in both simplices.
  nei->pts(k).neighbor = s;
}

void update(simplex s, const link_to_vector& x, const vector& pos) {
  for (integer k = 1; k <= rep(s).n; ++k)
    if (separates(pos, k)) update(s, x, k);
}

void update_one(simplex& s, const link_to_vector& x, const vector& pos) {
  require(x != nullptr, "a null point");
  simplex current = s;
  vector p = pos;
  // Only the first separating facet decides each step: free, it gets the new simplex; taken, it is
  // crossed. This form does not reassign s.
  for (;;) {
    integer k = 1;
    while (k <= rep(current).n && !separates(p, k)) ++k;
    // No facet separates x, so the current simplex already contains it and nothing is made.
    if (k > current->n) return;
    const simplex next = current->pts(k).neighbor;
    if (next == null_simplex) {
      update(current, x, k);
      return;
    }
    current = next;
    p = position(current, *x);
  }
}

void update_one(simplex& s, const link_to_vector& x, const vector& pos, simplex& ns) {
  require(x != nullptr, "a null point");
  ns = null_simplex;
  simplex current = s;
  vector p = pos;
  for (;;) {
    simplex through = null_simplex;
    bool met = false;
    // All facets are scanned before walking, so a free separating facet wins over a taken one
    // found earlier.
    for (integer k = 1; k <= rep(current).n; ++k) {
      if (!separates(p, k)) continue;
      met = true;
      through = current->pts(k).neighbor;
      if (through == null_simplex) {
        update(current, x, k);
        ns = current->pts(k).neighbor;
        s = current;
        return;
      }
    }
    if (!met) return;
    current = through;
    p = position(current, *x);
  }
}

void connect(simplex s1, simplex s2) {
  // The slot of the one vertex of a not in b, when that slot is free; 0 else.
  const auto lone_slot = [](simplex a, simplex b) -> integer {
    integer slot = 0;
    for (integer k = 1; k <= rep(a).n; ++k) {
      if (is_vertex(b, *a->pts(k).pt)) continue;
      // A second unshared vertex or an occupied slot rules the link out. A slot still 0 at the end
      // means that every vertex is shared, which is no common facet either.
      if (slot != 0 || a->pts(k).neighbor != null_simplex) return 0;
      slot = k;
    }
    return slot;
  };
  const integer a = lone_slot(s1, s2);
  if (a == 0) return;
  const integer c = lone_slot(s2, s1);
  if (c == 0) return;
  // Both slots are known before either is written. With vertices A,B,C in s1 and B,C,D in s2, slot
  // 1 of s1 (A) and slot 3 of s2 (D) are linked.
  s1->pts(a).neighbor = s2;
  s2->pts(c).neighbor = s1;
}

void flatten(simplex s) {
  const integer n = rep(s).n;
  // The transformation needs no change, since it was built without the lifting. Other simplices on
  // these vertices keep their stored normals until flattened themselves.
  for (integer i = 1; i <= n; ++i) s->nor(i) = i == n ? 1 : 0;
  for (integer k = 1; k <= n; ++k) (*s->pts(k).pt)(n) = 0;
}

vecvec vertices(simplex s) {
  vecvec v(1, rep(s).n);
  for (integer k = 1; k <= s->n; ++k) v(k) = s->pts(k).pt;
  return v;
}

vector vertex(simplex s, integer k) {
  require_facet(s, k);
  return *s->pts(k).pt;
}

bool is_vertex(simplex s, const vector& x) { return index(s, x) != 0; }

bool equal(simplex s1, simplex s2) {
  if (!generic_vectors::equal(rep(s1).nor, rep(s2).nor)) return false;
  // One direction is enough when both have the same number of distinct vertices.
  for (integer k = 1; k <= s1->n; ++k)
    if (!is_vertex(s2, *s1->pts(k).pt)) return false;
  return true;
}

natural index(simplex s, const vector& x) {
  for (integer k = 1; k <= rep(s).n; ++k)
    if (same_entries(*s->pts(k).pt, x)) return k;
  return 0;
}

matrix diagonalize(simplex s) {
  const integer n = rep(s).n;
  matrix m(1, n - 1, 1, n - 1);
  for (integer j = 2; j <= n; ++j) {
    const vector c = transformed_edge(*s, *s->pts(j).pt);
    for (integer i = 1; i < n; ++i) m(i, j - 1) = c(i);
  }
  return m;
}

matrix diagonalize(simplex s, const vector& x) {
  require_point(s, x);
  const integer n = s->n;
  matrix m(1, n - 1, 1, n);
  for (integer j = 2; j <= n + 1; ++j) {
    // Column j-1 belongs to vertex j, and the last pass puts x in column n.
    const vector c = transformed_edge(*s, j <= n ? *s->pts(j).pt : x);
    for (integer i = 1; i < n; ++i) m(i, j - 1) = c(i);
  }
  return m;
}

vector position(simplex s, const vector& x) {
  const matrix m = diagonalize(s, x);
  const integer n = s->n;
  vector c;
  // The kernel gives the coefficients of v(2)..v(n) and x; that of v(1) is minus their sum. For n
  // = 2 with v(1) at 0, v(2) at 2 and x at 3, 2c(1) + 3c(2) = 0 gives, up to a factor, pos = (-1,
  // 3, -2).
  standard_integer_linear_solvers::solve0(m, c);
  vector pos(0, n);
  integer sum = 0;
  for (integer k = 1; k <= n; ++k) {
    pos(k) = c(k);
    sum = checked::plus(sum, c(k));
  }
  pos(0) = checked::negated(sum);
  return pos;
}

bool separates(const vector& pos, integer k) {
  const integer n = pos.last();
  require(pos.first() == 0 && 1 <= k && k <= n, "a facet outside the position vector");
  const integer a = pos(k - 1), b = pos(n);
  // Comparing signs makes the test independent of the sign of the whole vector. In (-1, 3, -2)
  // facet 1 separates and facet 2 does not. A zero entry never separates, so points on a facet
  // count as inside.
  return (a > 0 && b > 0) || (a < 0 && b < 0);
}

bool is_in(simplex s, const vector& x) { return is_in(s, x, position(s, x)); }

bool is_in(simplex s, const vector& /*x*/, const vector& pos) {
  for (integer k = 1; k <= rep(s).n; ++k)
    if (separates(pos, k)) return false;
  return true;
}

simplex is_in_all_simplex(simplex s, const vector& x, const vector& pos) {
  simplex current = s;
  vector p = pos;
  for (;;) {
    bool inside = true;
    simplex next = null_simplex;
    for (integer k = 1; k <= rep(current).n && next == null_simplex; ++k) {
      if (!separates(p, k)) continue;
      next = current->pts(k).neighbor;
      // A free separating facet alone does not end the scan: a later one with a neighbour is still
      // followed, and this flag matters only when there is none.
      if (next == null_simplex) inside = false;
    }
    if (next == null_simplex) return inside ? current : null_simplex;
    current = next;
    p = position(current, x);
  }
}

simplex is_in_all_simplex(simplex s, const vector& x) {
  return is_in_all_simplex(s, x, position(s, x));
}
bool is_in_all(simplex s, const vector& x) { return is_in_all_simplex(s, x) != null_simplex; }
bool is_in_all(simplex s, const vector& x, const vector& pos) {
  return is_in_all_simplex(s, x, pos) != null_simplex;
}

natural volume(simplex s) {
  const matrix m = diagonalize(s);
  integer product = 1;
  // A unimodular transformation keeps the determinant up to sign, so the diagonal is enough. Edges
  // (2,0) and (1,3) give 2*3 = 6, twice the triangle's area of 3.
  for (integer i = 1; i < s->n; ++i) product = checked::times(product, m(i, i));
  return checked::magnitude(product);
}

// This counts the vertices, which is the dimension of the lifted space, one more than that of the
// projected simplex.
natural dimension(simplex s) { return rep(s).n; }

vector normal(simplex s) { return rep(s).nor; }

bool is_flat(simplex s) {
  const integer n = rep(s).n;
  // Only the normal is examined, not the liftings of the vertices.
  for (integer i = 1; i <= n; ++i)
    if (s->nor(i) != (i == n ? 1 : 0)) return false;
  return true;
}

simplex neighbor(simplex s, integer k) {
  require_facet(s, k);
  return s->pts(k).neighbor;
}

simplex neighbor(simplex s, integer k, const vector& pos) {
  require_facet(s, k);
  // Null can mean either that the facet does not separate the point or that nothing lies across
  // it.
  return separates(pos, k) ? s->pts(k).neighbor : null_simplex;
}

void destroy_neighbor(simplex s, integer k) {
  require_facet(s, k);
  s->pts(k).neighbor = null_simplex;
}

void destroy_neighbors(simplex s) {
  for (integer k = 1; k <= rep(s).n; ++k) s->pts(k).neighbor = null_simplex;
}

void clear_neighbor(simplex s, integer k) {
  require_facet(s, k);
  // The slot itself is passed by reference, so it is nulled along with the release.
  clear(s->pts(k).neighbor);
}

void clear_neighbors(simplex s) {
  for (integer k = 1; k <= rep(s).n; ++k) clear(s->pts(k).neighbor);
}

void clear(simplex& s) {
  delete s;
  s = null_simplex;
}

}  // namespace quellix::simplices
