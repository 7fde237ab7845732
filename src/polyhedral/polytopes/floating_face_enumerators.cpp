/*
 * Binds the shared face algorithms to double coordinates. The tests, tableau builders and
 * eliminator updates each wrap the caller's tol in a floating_kind and hand it to the generic
 * code, while that type's members lead back to the free functions here for elimination and for
 * asking whether a point lies in an edge or face. The face tests take elim and pivots as read-only
 * input, so these must already match the candidate face; the update functions are what change
 * them. No state outlives a call except in the arguments and in a workspace the caller passes.
 */
#include "polyhedral/polytopes/floating_face_enumerators.hpp"

#include "linear_algebra/givens_rotations.hpp"
#include "numbers/errors.hpp"

namespace quellix::floating_face_enumerators {

namespace {

namespace gfe = generic_face_enumerators;

// Joins the two output arguments into the single target the generic builders take, so tableau and
// rhs reach the caller filled through this pair.
gfe::rhs_apart<matrix, vector> view(matrix& t, vector& rhs) { return {t, rhs}; }

}  // namespace

// The namespace qualification is essential: a plain eliminate would find this member first, with
// the same parameters, and call itself without end.
void floating_kind::eliminate(integer pivot, const vector& e, vector& t) {
  floating_face_enumerators::eliminate(pivot, e, t);
}

// The range check and the shaping of v have to come before the loop, because its unchecked
// accesses rely on all three vectors covering p's range.
void floating_kind::difference(const vector& p, const vector& base, vector& v) {
  require(p.same_range(base), "points with different index ranges");
  gfe::like(v, p);
  for (index i = p.first(); i <= p.last(); ++i) v.unchecked(i) = p.unchecked(i) - base.unchecked(i);
}

bool floating_kind::in_edge(const vector& x, const vector& a, const vector& b) const {
  return floating_face_enumerators::in_edge(x, a, b, tol);
}

bool floating_kind::in_face(integer k, const index_vector& face, const vector& x,
                            const vecvec& pts) const {
  return floating_face_enumerators::in_face(k, face, x, pts, tol);
}

void eliminate(integer pivot, const vector& e, vector& t) {
  require(e.same_range(t), "vectors with different index ranges");
  require(t.contains(pivot), "pivot outside the vectors");
  // Both pivot entries are copied first because the loop overwrites t(pivot). Flipping both signs
  // keeps the factor on t positive, so t is never reversed. With pivot 1, e = (-2, 3) and t = (4,
  // 5), a = 2 and b = -4, which gives t = (0, 22). The caller must pick a pivot where e is not
  // zero: with a = 0 the old t drops out and only a multiple of e is left.
  double a = e.unchecked(pivot), b = t.unchecked(pivot);
  if (a <= 0.0) {
    a = -a;
    b = -b;
  }
  for (index i = t.first(); i <= t.last(); ++i)
    t.unchecked(i) = a * t.unchecked(i) - b * e.unchecked(i);
}

void eliminate(integer k, const index_vector& pivots, const vecvec& elim, double tol,
               vector& target) {
  gfe::eliminate(floating_kind{tol}, k, pivots, elim, target);
}

integer update_pivots(const vector& x, integer l, index_vector& pivots, double tol) {
  return gfe::update_pivots(floating_kind{tol}, x, l, pivots);
}

integer update_eliminator(vecvec& elim, integer l, index_vector& pivots, const vector& x,
                          double tol) {
  // The same call as for a sum, with the argument c fixed at 1.
  return gfe::update(floating_kind{tol}, elim, l, pivots, x, 1, false);
}

integer update_eliminator_for_sum(vecvec& elim, integer l, index_vector& pivots, const vector& x,
                                  integer c, double tol) {
  return gfe::update(floating_kind{tol}, elim, l, pivots, x, c, false);
}

integer pivot_after_elimination(integer l, integer c, const vector& x, const index_vector& face,
                                const index_vector& pivots, const vecvec& elim, double tol) {
  // Scratch for the call; only the returned pivot leaves this function.
  vector v;
  return gfe::pivot_after(floating_kind{tol}, l, c, x, face, pivots, elim, v);
}

void create_tableau_for_vertices(integer i, integer /*n*/, const vecvec& pts, matrix& tableau,
                                 vector& rhs) {
  // No tolerance is passed in here, so the kind gets 0.0, under which its nonzero() accepts every
  // magnitude above zero.
  gfe::vertices_tableau(floating_kind{0.0}, i, pts, view(tableau, rhs));
}

void create_tableau_for_edges(integer i, integer j, integer n, integer pivot, const vector& e,
                              const vecvec& pts, double tol, matrix& tableau, vector& rhs,
                              integer& lastcol, bool& degenerate) {
  vector v;
  gfe::edges_tableau(floating_kind{tol}, i, j, n, pivot, e, pts, view(tableau, rhs), lastcol,
                     degenerate, false, v);
}

void create_tableau_for_lower_edges(integer i, integer j, integer n, integer pivot, const vector& e,
                                    const vecvec& pts, double tol, matrix& tableau, vector& rhs,
                                    integer& lastcol, bool& degenerate) {
  vector v;
  // The flag true, against false in create_tableau_for_edges, is all that selects the lower
  // variant; the two must otherwise stay in step.
  gfe::edges_tableau(floating_kind{tol}, i, j, n, pivot, e, pts, view(tableau, rhs), lastcol,
                     degenerate, true, v);
}

void create_tableau_for_faces(integer k, integer n, const index_vector& face,
                              const index_vector& pivots, const vecvec& pts, const vecvec& elim,
                              double tol, matrix& tableau, vector& rhs, integer& lastcol,
                              bool& degenerate) {
  vector v, u;
  gfe::faces_tableau(floating_kind{tol}, k, n, face, pivots, pts, elim, view(tableau, rhs), lastcol,
                     degenerate, false, v, u);
}

void create_tableau_for_lower_faces(integer k, integer n, const index_vector& face,
                                    const index_vector& pivots, const vecvec& pts,
                                    const vecvec& elim, double tol, matrix& tableau, vector& rhs,
                                    integer& lastcol, bool& degenerate) {
  vector v, u;
  gfe::faces_tableau(floating_kind{tol}, k, n, face, pivots, pts, elim, view(tableau, rhs), lastcol,
                     degenerate, true, v, u);
}

void create_tableau_for_faces_of_sum(integer k, integer n, integer s, integer r,
                                     const index_vector& ind, const index_vector& pivots,
                                     const vecvec& pts, const vecvec& elim, double tol,
                                     const index_vecvec& faces, matrix& tableau, vector& rhs,
                                     integer& lastcol, bool& degenerate) {
  vector v;
  gfe::sum_tableau(floating_kind{tol}, k, n, s, r, ind, pivots, pts, elim, faces,
                   view(tableau, rhs), lastcol, degenerate, v);
}

bool is_vertex(integer i, integer m, integer /*n*/, const vecvec& pts, double tol) {
  workspace w;
  return gfe::test_vertex(floating_kind{tol}, i, m, pts, w);
}

// Taking w from the caller lets one workspace serve a series of tests, whereas the overload
// without it builds a new one on each call. The other edge and face tests come in the same pairs.
bool is_edge(integer i, integer j, integer m, integer n, const vecvec& pts, double tol,
             workspace& w) {
  return gfe::test_edge(floating_kind{tol}, i, j, m, n, pts, false, w);
}

bool is_edge(integer i, integer j, integer m, integer n, const vecvec& pts, double tol) {
  workspace w;
  return is_edge(i, j, m, n, pts, tol, w);
}

bool is_lower_edge(integer i, integer j, integer m, integer n, const vecvec& pts, double tol,
                   workspace& w) {
  return gfe::test_edge(floating_kind{tol}, i, j, m, n, pts, true, w);
}

bool is_lower_edge(integer i, integer j, integer m, integer n, const vecvec& pts, double tol) {
  workspace w;
  return is_lower_edge(i, j, m, n, pts, tol, w);
}

bool is_face(integer k, integer n, integer m, const vecvec& elim, const vecvec& pts,
             const index_vector& pivots, const index_vector& face, double tol, workspace& w) {
  return gfe::test_face(floating_kind{tol}, k, n, m, elim, pts, pivots, face, false, w);
}

bool is_face(integer k, integer n, integer m, const vecvec& elim, const vecvec& pts,
             const index_vector& pivots, const index_vector& face, double tol) {
  workspace w;
  return is_face(k, n, m, elim, pts, pivots, face, tol, w);
}

bool is_lower_face(integer k, integer n, integer m, const vecvec& elim, const vecvec& pts,
                   const index_vector& pivots, const index_vector& face, double tol, workspace& w) {
  return gfe::test_face(floating_kind{tol}, k, n, m, elim, pts, pivots, face, true, w);
}

bool is_lower_face(integer k, integer n, integer m, const vecvec& elim, const vecvec& pts,
                   const index_vector& pivots, const index_vector& face, double tol) {
  workspace w;
  return is_lower_face(k, n, m, elim, pts, pivots, face, tol, w);
}

bool is_face_of_sum(integer k, integer n, integer m, integer s, integer r, const vecvec& elim,
                    const vecvec& pts, double tol, const index_vecvec& faces,
                    const index_vector& ind, const index_vector& pivots) {
  workspace w;
  return gfe::test_sum(floating_kind{tol}, k, n, m, s, r, elim, pts, faces, ind, pivots, w);
}

// One coordinate decides, so x must already be known to lie on the line. With tol = 0.1, a = (1,
// 0) and b = (1, 4), the first coordinate is skipped and d = 4 in the second: x = (1, 3) passes
// since 0 <= 3 <= 4, and x = (1, 5) fails. Both end points count as inside.
bool in_edge(const vector& x, const vector& a, const vector& b, double tol) {
  require(a.same_range(b), "points with different index ranges");
  for (index i = b.first(); i <= b.last(); ++i) {
    const double d = b.unchecked(i) - a.unchecked(i);
    if (!(std::fabs(d) > tol)) continue;
    require(x.contains(static_cast<integer>(i)), "points with different index ranges");
    const double xi = x.unchecked(i);
    if (d > 0.0) return (xi - a.unchecked(i)) * d >= 0.0 && d >= xi - a.unchecked(i);
    // Here b has the smaller coordinate, so the offset is measured from b and compared with the
    // positive length -d.
    return (xi - b.unchecked(i)) * (-d) >= 0.0 && -d >= xi - b.unchecked(i);
  }
  return standard_floating_vectors::equal(x, a);
}

bool in_face(integer k, const index_vector& face, const vector& x, const vecvec& pts, double tol) {
  require(k >= 0 && face.contains(0), "face without its base point");
  const vector& base = gfe::point(pts, face(0));
  if (k == 0) return standard_floating_vectors::equal(base, x);
  // The second end is the point at the last index of face, not explicitly at index 1, so for k = 1
  // the face should hold just two entries.
  if (k == 1) return in_edge(x, base, gfe::point(pts, face(face.last())), tol);
  return convex_decomposition(k, face, x, pts, tol);
}

// Solves for the coefficients of x in the k difference vectors, then checks their signs and sum.
// With base (0, 0), points (2, 0) and (0, 2) and x = (1, 1), the coefficients are 0.5 and 0.5, so
// the answer is true.
bool convex_decomposition(integer k, const index_vector& face, const vector& x, const vecvec& pts,
                          double tol) {
  require(k >= 1 && face.contains(0) && face.contains(k), "face without the points 0..k");
  require(x.first() == 1, "points not indexed from 1");
  const vector& base = gfe::point(pts, face(0));
  const integer n = x.last();
  matrix a(1, n, 1, k);
  for (integer c = 1; c <= k; ++c) {
    const vector& p = gfe::point(pts, face(c));
    require(p.same_range(base) && p.same_range(x), "points with different index ranges");
    for (integer i = 1; i <= n; ++i) a(i, c) = p(i) - base(i);
  }
  // The triangulation transforms the right-hand side along with a, so it works on a copy and x
  // stays intact.
  vector y = x;
  index_vector ipvt(1, k);
  givens_rotations::upper_triangulate(a, y, tol, ipvt);
  // Rows below the k-th have no coefficient left to absorb y, so a remainder above tol means x is
  // outside the span of the differences. For n = 3 and k = 2 only y(3) is checked; for n <= k
  // there is nothing to check.
  for (integer i = k + 1; i <= n; ++i)
    if (std::fabs(y(i)) > tol) return false;
  vector lambda(1, k);
  givens_rotations::solve(a, y, tol, lambda);
  double s = 0.0;
  for (integer c = lambda.first(); c <= lambda.last() && c <= k; ++c) {
    // Slightly negative coefficients are accepted as rounding: with tol = 1e-8, -1e-9 passes. Only
    // signs and the sum matter, so the order of the coefficients is irrelevant and ipvt is not
    // consulted.
    if (lambda(c) < -tol) return false;
    s += lambda(c);
  }
  // The comparison is strict, so tol must be positive: with tol = 0 even a sum of exactly 1 is
  // refused.
  return std::fabs(s - 1.0) < tol;
}

bool is_in(integer k, const index_vector& v) { return gfe::is_in(k, v); }

// Uses the same bound as floating_kind::nonzero, so an entry exactly at tol counts as zero in
// both.
bool is_zero(const vector& v, double tol) {
  for (const double e : v)
    if (std::fabs(e) > tol) return false;
  return true;
}

}  // namespace quellix::floating_face_enumerators
