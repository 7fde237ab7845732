/*
 * Decides with integer arithmetic whether points of a configuration span a vertex, edge or face of
 * the convex hull, or an edge or face of the lower hull. A candidate face is a base point plus
 * difference vectors reduced by elimination, with a permutation of the coordinates giving each
 * vector its pivot. The update functions extend this state one point at a time, each step relying
 * on the earlier vectors and pivots. Edge and face tests reduce the remaining points the same way
 * and write what is left as tableau columns; a positive answer of the inequality solver then
 * rejects the candidate.
 */
#include "root_counts/polyhedral/integer_face_enumerators.hpp"

#include <cstdint>
#include <numeric>

#include "numbers/errors.hpp"
#include "root_counts/polyhedral/face_enumerators_utilities.hpp"

namespace quellix::integer_face_enumerators {

namespace {

namespace feu = face_enumerators_utilities;
using wide = std::int64_t;
// Elimination subtracts two products of 32-bit values, so a result can reach 2^62 + 2^62 = 2^63,
// one more than std::int64_t holds.
__extension__ using int128 = __int128;

const vector& point(const vecvec& pts, integer i) {
  require(pts.contains(i) && pts(i) != nullptr, "no point at this number");
  return *pts(i);
}

// v shaped like x (allocated only when its range differs).
vector& like(vector& v, const vector& x) {
  if (!v.same_range(x)) v = vector(x.first(), x.last());
  return v;
}

// v := p - base, exactly; a difference outside 32 bits raises.
void difference(const vector& p, const vector& base, vector& v) {
  require(p.same_range(base), "points with different index ranges");
  like(v, p);
  for (index i = p.first(); i <= p.last(); ++i) {
    integer d = 0;
    if (__builtin_sub_overflow(p.unchecked(i), base.unchecked(i), &d))
      throw constraint_error("integer overflow");
    v.unchecked(i) = d;
  }
}

// The magnitude of an exact value, which lies within 2^63.
std::uint64_t magnitude(int128 v) { return static_cast<std::uint64_t>(v < 0 ? -v : v); }

// The points of a configuration indexed 1..m.
void require_configuration(const vecvec& pts, integer m) {
  require(pts.first() == 1 && pts.last() == m, "configuration not indexed 1..m");
}

// The right-hand side: zeros, then value in the last row.
void write_rhs(matrix& t, integer rows, integer value) {
  // The value goes into the tableau's own last column, not the one after the filled columns.
  // Columns in between may hold leftovers, which is why lastcol travels with the tableau.
  const index c = t.last_column();
  for (index i = 1; i < rows; ++i) t.unchecked(i, c) = 0;
  t.unchecked(rows, c) = value;
}

void require_shape(const matrix& t, integer rows, integer columns) {
  require(t.first_row() == 1 && t.last_row() == rows && t.first_column() == 1 &&
              t.last_column() >= columns,
          "tableau of another shape than its test");
}

// The edge tableaux; rows n (edges) or n-1 (lower edges).
void edges_tableau(integer i, integer j, integer n, integer pivot, const vector& e,
                   const vecvec& pts, matrix& t, integer& lastcol, bool& degenerate, bool lower,
                   vector& v) {
  const vector& a = point(pts, i);
  const vector& b = point(pts, j);
  const integer rows = lower ? n - 1 : n;
  // At most length - 2 other points give a column, and the right-hand side takes one more.
  require_shape(t, rows, static_cast<integer>(pts.length()) - 1);
  require(a.first() == 1 && a.last() == n, "points not indexed 1..n");
  lastcol = 0;
  degenerate = false;
  for (integer l = pts.first(); l <= pts.last(); ++l) {
    if (l == i || l == j) continue;
    const vector& p = point(pts, l);
    // Measured from a and cleared of direction e, a point keeps only its offset from the line
    // through a and b. The guard is needed because eliminate refuses a zero pivot entry.
    difference(p, a, v);
    if (v.unchecked(pivot) != 0) eliminate(pivot, e, v);
    // A zero offset puts p on that line. If in_edge accepts it, it adds no condition; otherwise
    // the pair is given up and the tableau stays unfinished.
    if (feu::is_zero(v)) {
      if (feu::in_edge(p, a, b)) continue;
      degenerate = true;
      return;
    }
    ++lastcol;
    // The pivot entry is zero by now and is left out. With n = 3 and pivot = 2, entries 1 and 3
    // land in rows 1 and 2, and row 3 takes a 1; a lower edge ends at row 2, which holds the
    // lifting.
    index row = 1;
    for (index r = 1; r <= n; ++r)
      if (r != pivot) t.unchecked(row++, lastcol) = v.unchecked(r);
    if (!lower) t.unchecked(n, lastcol) = 1;
  }
  // For the full hull the system asks for weights of sum 1 that bring the offsets to zero. For the
  // lower hull the weights must give zero in all rows but the lifting, where they give -1, a
  // position below the edge.
  write_rhs(t, rows, lower ? -1 : 1);
}

// Is the projected vector v(pivots(k+1..n)) zero?
bool projected_zero(const vector& v, const vector& pivots, integer k, integer n) {
  // Elimination has already cleared the entries at pivots(1..k), so the remaining ones tell
  // whether the point lies in the span of the face.
  for (integer r = k + 1; r <= n; ++r)
    if (v.unchecked(pivots.unchecked(r)) != 0) return false;
  return true;
}

// One column of a face tableau from the projected v.
void write_face_column(matrix& t, integer lastcol, const vector& v, const vector& pivots, integer k,
                       integer n, bool lower) {
  // Rows follow the permutation, so row n-k is coordinate pivots(n). The lower test puts its -1
  // there and therefore counts on pivots(n) being the lifting.
  for (integer r = k + 1; r <= n; ++r) t.unchecked(r - k, lastcol) = v.unchecked(pivots(r));
  if (!lower) t.unchecked(n - k + 1, lastcol) = 1;
}

void require_pivots(const vector& pivots, integer k, integer n) {
  require(pivots.first() == 1 && pivots.last() == n && 0 <= k && k <= n,
          "pivots not over 1..n or k outside 0..n");
  for (const integer p : pivots) require(1 <= p && p <= n, "pivot outside 1..n");
}

// Reduces x by only those face vectors whose points are numbered below l, and returns the first
// place in pivots where something is left, or 0. Nonzero means that point l adds a direction which
// the lower-numbered face points lack. The break relies on ascending numbers in face. The base
// sits in slot 1 - c: 0 for c = 1, -1 for c = 2.
integer pivot_after(integer l, integer c, const vector& x, const vector& face, const vector& pivots,
                    const vecvec& elim, vector& v) {
  difference(x, point(elim, 1 - c), v);
  for (integer i = face.first() + 1; i <= face.last(); ++i) {
    if (face(i) > l) break;
    if (face(i) < l && v(pivots(i)) != 0) eliminate(pivots(i), point(elim, i), v);
  }
  for (integer i = x.first(); i <= x.last(); ++i)
    if (v(pivots(i)) != 0) return i;
  return 0;
}

// The face tableaux; rows n-k+1 (faces) or n-k (lower faces).
void faces_tableau(integer k, integer n, const vector& face, const vector& pivots,
                   const vecvec& pts, const vecvec& elim, matrix& t, integer& lastcol,
                   bool& degenerate, bool lower, vector& v, vector& u) {
  require_pivots(pivots, k, n);
  require(face.first() == 0 && face.last() == k, "face not indexed 0..k");
  const integer rows = lower ? n - k : n - k + 1;
  require_shape(t, rows, static_cast<integer>(pts.length()) - k);
  const vector& base = point(elim, 0);
  lastcol = 0;
  degenerate = false;
  for (integer l = pts.first(); l <= pts.last(); ++l) {
    if (feu::is_in(l, face)) continue;
    const vector& p = point(pts, l);
    difference(p, base, v);
    eliminate(k, pivots, elim, v);
    if (projected_zero(v, pivots, k, n)) {
      // Point l lies in the span of the face. For distinct collinear points 1, 2, 3, the pair {1,
      // 3} meets l = 2: no vector is eliminated, a nonzero entry remains and the pair is dropped.
      // {1, 2} meets l = 3, which is above face(1), and stays. Thus the lowest-numbered spanning
      // points represent the face.
      if (face(k) > l && pivot_after(l, 1, p, face, pivots, elim, u) != 0) {
        degenerate = true;
        return;
      }
      continue;
    }
    write_face_column(t, ++lastcol, v, pivots, k, n, lower);
  }
  write_rhs(t, rows, lower ? -1 : 1);
}

// Writes columns for the supports 1..s, which lie one after another in pts, support c starting at
// ind(c). Points are measured from the base of their own support but reduced by the same vectors
// 1..k, so that all columns share one set of coordinates.
void sum_tableau(integer k, integer n, integer s, integer r, const vector& ind,
                 const vector& pivots, const vecvec& pts, const vecvec& elim, const vecvec& faces,
                 matrix& t, integer& lastcol, bool& degenerate, vector& v, vector& u) {
  require_pivots(pivots, k, n);
  const integer rows = n - k + 1;
  require_shape(t, rows, static_cast<integer>(pts.length()) - k);
  lastcol = 0;
  degenerate = false;
  for (integer c = faces.first(); c <= s; ++c) {
    const vector& face = point(faces, c);
    const vector& base = point(elim, 1 - c);
    // Support r has no successor in ind and runs to the end of pts. With ind = (1, 4) and six
    // points, the supports are 1..3 and 4..6.
    const integer last = c < r ? ind(c + 1) - 1 : pts.last();
    for (integer l = ind(c); l <= last; ++l) {
      if (feu::is_in(l, face)) continue;
      const vector& p = point(pts, l);
      difference(p, base, v);
      eliminate(k, pivots, elim, v);
      if (projected_zero(v, pivots, k, n)) {
        if (face(face.first()) <= l && l < face(face.last()) &&
            pivot_after(l, c, p, face, pivots, elim, u) != 0) {
          degenerate = true;
          return;
        }
        continue;
      }
      write_face_column(t, ++lastcol, v, pivots, k, n, false);
    }
  }
  write_rhs(t, rows, 1);
}

// The decision of an edge or face test from its tableau.
bool decide(const matrix& t, integer lastcol, bool degenerate,
            integer_linear_inequalities::workspace& w) {
  // This check comes first because a degenerate tableau was abandoned before its right-hand side
  // was written. Without any column, no other point lies outside the candidate, so it is accepted.
  if (degenerate) return false;
  if (lastcol == 0) return true;
  return !integer_linear_inequalities::integer_complementary_slackness(t, lastcol, w);
}

// The edge tests; lower rejects two points that differ only in the lifting.
bool test_edge(integer i, integer j, integer m, integer n, const vecvec& pts, bool lower,
               workspace& w) {
  require_configuration(pts, m);
  const vector& a = point(pts, i);
  difference(a, point(pts, j), like(w.edge, a));
  vector& e = w.edge;
  integer pivot = 0;
  for (integer c = e.first(); c <= e.last() && pivot == 0; ++c)
    if (e(c) != 0) pivot = c;
  if (pivot == 0 || (lower && pivot == n)) return false;
  feu::scale(e);
  matrix& t = w.tableau(lower ? n - 1 : n, m - 1);
  integer lastcol = 0;
  bool degenerate = false;
  edges_tableau(i, j, n, pivot, e, pts, t, lastcol, degenerate, lower, w.projected);
  return decide(t, lastcol, degenerate, w.feasibility);
}

bool test_face(integer k, integer n, integer m, const vecvec& elim, const vecvec& pts,
               const vector& pivots, const vector& face, bool lower, workspace& w) {
  require_configuration(pts, m);
  // A face of dimension k uses k + 1 points, so here none is left to test against. Otherwise m - k
  // columns suffice: m = 6 and k = 2 leave three points plus the right-hand side.
  if (m - k <= 1) return true;
  matrix& t = w.tableau(lower ? n - k : n - k + 1, m - k);
  integer lastcol = 0;
  bool degenerate = false;
  faces_tableau(k, n, face, pivots, pts, elim, t, lastcol, degenerate, lower, w.projected,
                w.reduced);
  return decide(t, lastcol, degenerate, w.feasibility);
}

}  // namespace

matrix& workspace::tableau(integer rows, integer columns) {
  // The shape must match exactly because the right-hand side sits in the last column. A matching
  // matrix comes back with its old entries, so writers must fill what they use.
  if (tableau_.first_row() != 1 || tableau_.last_row() != rows || tableau_.first_column() != 1 ||
      tableau_.last_column() != columns)
    tableau_ = matrix(1, rows, 1, columns);
  return tableau_;
}

// Replaces t by a * t - b * e, which is zero at the pivot, divided by the gcd of its entries. With
// e = (4, 2), t = (-6, 1) and pivot 1, lcm = 12 gives a = -2 and b = 3, flipped to 2 and -3; the
// row (0, 8) has gcd 8, and t ends as (0, 1).
void eliminate(integer pivot, const vector& e, vector& t) {
  require(e.same_range(t), "vectors with different index ranges");
  require(t.contains(pivot), "pivot outside the vectors");
  const wide ep = e.unchecked(pivot), tp = t.unchecked(pivot);
  require(ep != 0 && tp != 0, "elimination at a zero pivot entry");
  const wide g = std::gcd(ep, tp);
  const wide l = ep / g * tp;
  const wide lcm = l < 0 ? -l : l;
  wide a = lcm / tp, b = lcm / ep;
  // A negative a would reverse t, and the tableau tests depend on the side of the face on which a
  // point lies.
  if (a < 0) {
    a = -a;
    b = -b;
  }
  // The exact row, its gcd and its extremes, before anything is written.
  std::uint64_t divisor = 0;
  int128 low = 0, high = 0;
  for (index i = t.first(); i <= t.last(); ++i) {
    const int128 v = int128{a} * t.unchecked(i) - int128{b} * e.unchecked(i);
    if (v < low) low = v;
    if (v > high) high = v;
    if (divisor != 1 && v != 0) divisor = std::gcd(divisor, magnitude(v));
  }
  const int128 d = divisor > 1 ? int128{divisor} : int128{1};
  // The range is judged after division, so a row too large for 32 bits before it can still pass. A
  // throw leaves t as it was.
  if (low / d < INT32_MIN || high / d > INT32_MAX) throw constraint_error("integer overflow");
  for (index i = t.first(); i <= t.last(); ++i) {
    const int128 v = int128{a} * t.unchecked(i) - int128{b} * e.unchecked(i);
    t.unchecked(i) = static_cast<integer>(v / d);
  }
}

// Vector i, as update builds it, is zero at pivots(1..i-1). Going up from 1 therefore never
// refills an entry already cleared.
void eliminate(integer k, const vector& pivots, const vecvec& elim, vector& target) {
  for (integer i = 1; i <= k; ++i)
    if (target(pivots(i)) != 0) eliminate(pivots(i), point(elim, i), target);
}

// Swaps the first coordinate from place i on where x is nonzero into pivots(i); earlier places
// stay fixed because earlier vectors depend on them. Returns the place found, or 0 if x has
// nothing left. For x = (0, 0, 5), pivots = (1, 2, 3) and i = 1, pivots becomes (3, 2, 1) and the
// result is 3.
integer update_pivots(const vector& x, integer i, vector& pivots) {
  for (integer j = i; j <= x.last(); ++j) {
    if (x(pivots(j)) == 0) continue;
    if (j != i) std::swap(pivots(i), pivots(j));
    return j;
  }
  return 0;
}

namespace {

// Stores x minus its base, reduced by vectors 1..l-1, as elim(l) and picks its pivot. A result of
// 0 means that x adds no new direction; elim(l) is overwritten all the same.
integer update(vecvec& elim, integer l, vector& pivots, const vector& x, integer c, bool in_place) {
  const vector& base = point(elim, 1 - c);
  link_to_vector& target = elim(l);
  // Only an unshared vector of the right range is overwritten. One that is also held elsewhere is
  // replaced, so the other holder keeps its values.
  if (!in_place || !target || target.use_count() != 1 || !target->same_range(x))
    target = std::make_shared<vector>(x.first(), x.last());
  difference(x, base, *target);
  eliminate(l - 1, pivots, elim, *target);
  return update_pivots(*target, l, pivots);
}

}  // namespace

integer update_eliminator(vecvec& elim, integer l, vector& pivots, const vector& x) {
  return update(elim, l, pivots, x, 1, false);
}

integer update_eliminator_for_sum(vecvec& elim, integer l, vector& pivots, const vector& x,
                                  integer c) {
  return update(elim, l, pivots, x, c, false);
}

integer update_eliminator_in_place(vecvec& elim, integer l, vector& pivots, const vector& x) {
  return update(elim, l, pivots, x, 1, true);
}

integer pivot_after_elimination(integer l, integer c, const vector& x, const vector& face,
                                const vector& pivots, const vecvec& elim) {
  vector v;
  return pivot_after(l, c, x, face, pivots, elim, v);
}

// The other points become columns and x the right-hand side, each with a 1 below, so a solution
// expresses x as a convex combination of the others.
void create_tableau_for_vertices(integer i, integer /*n*/, const vecvec& pts, matrix& tableau) {
  const vector& x = point(pts, i);
  const integer rows = static_cast<integer>(x.length()) + 1;
  require_shape(tableau, rows, static_cast<integer>(pts.length()));
  const auto fill = [&](index column, const vector& p) {
    require(p.same_range(x), "points with different index ranges");
    index row = 1;
    for (index c = p.first(); c <= p.last(); ++c) tableau.unchecked(row++, column) = p.unchecked(c);
    tableau.unchecked(row, column) = 1;
  };
  index column = 0;
  for (integer l = pts.first(); l <= pts.last(); ++l)
    if (l != i) fill(++column, point(pts, l));
  fill(tableau.last_column(), x);
}

void create_tableau_for_edges(integer i, integer j, integer n, integer pivot, const vector& e,
                              const vecvec& pts, matrix& tableau, integer& lastcol,
                              bool& degenerate) {
  vector v;
  edges_tableau(i, j, n, pivot, e, pts, tableau, lastcol, degenerate, false, v);
}

void create_tableau_for_lower_edges(integer i, integer j, integer n, integer pivot, const vector& e,
                                    const vecvec& pts, matrix& tableau, integer& lastcol,
                                    bool& degenerate) {
  vector v;
  edges_tableau(i, j, n, pivot, e, pts, tableau, lastcol, degenerate, true, v);
}

void create_tableau_for_faces(integer k, integer n, const vector& face, const vector& pivots,
                              const vecvec& pts, const vecvec& elim, matrix& tableau,
                              integer& lastcol, bool& degenerate) {
  vector v, u;
  faces_tableau(k, n, face, pivots, pts, elim, tableau, lastcol, degenerate, false, v, u);
}

void create_tableau_for_lower_faces(integer k, integer n, const vector& face, const vector& pivots,
                                    const vecvec& pts, const vecvec& elim, matrix& tableau,
                                    integer& lastcol, bool& degenerate) {
  vector v, u;
  faces_tableau(k, n, face, pivots, pts, elim, tableau, lastcol, degenerate, true, v, u);
}

void create_tableau_for_faces_of_sum(integer k, integer n, integer s, integer r, const vector& ind,
                                     const vector& pivots, const vecvec& pts, const vecvec& elim,
                                     const vecvec& faces, matrix& tableau, integer& lastcol,
                                     bool& degenerate) {
  vector v, u;
  sum_tableau(k, n, s, r, ind, pivots, pts, elim, faces, tableau, lastcol, degenerate, v, u);
}

bool is_vertex(integer i, integer m, integer n, const vecvec& pts) {
  require_configuration(pts, m);
  const vector& x = point(pts, i);
  if (m == 1) return true;
  matrix t(1, static_cast<integer>(x.length()) + 1, 1, m);
  create_tableau_for_vertices(i, n, pts, t);
  return !integer_linear_inequalities::integer_complementary_slackness(t);
}

// A loop of tests should pass one workspace along; the overload without it builds its buffers anew
// at each call.
bool is_edge(integer i, integer j, integer m, integer n, const vecvec& pts, workspace& w) {
  return test_edge(i, j, m, n, pts, false, w);
}

bool is_edge(integer i, integer j, integer m, integer n, const vecvec& pts) {
  workspace w;
  return test_edge(i, j, m, n, pts, false, w);
}

bool is_lower_edge(integer i, integer j, integer m, integer n, const vecvec& pts, workspace& w) {
  return test_edge(i, j, m, n, pts, true, w);
}

bool is_lower_edge(integer i, integer j, integer m, integer n, const vecvec& pts) {
  workspace w;
  return test_edge(i, j, m, n, pts, true, w);
}

// elim(0) must hold the base point, and elim(1..k) and pivots must come from the update functions
// for this same face. Only ranges and empty slots are checked.
bool is_face(integer k, integer n, integer m, const vecvec& elim, const vecvec& pts,
             const vector& pivots, const vector& face, workspace& w) {
  return test_face(k, n, m, elim, pts, pivots, face, false, w);
}

bool is_face(integer k, integer n, integer m, const vecvec& elim, const vecvec& pts,
             const vector& pivots, const vector& face) {
  workspace w;
  return test_face(k, n, m, elim, pts, pivots, face, false, w);
}

bool is_lower_face(integer k, integer n, integer m, const vecvec& elim, const vecvec& pts,
                   const vector& pivots, const vector& face, workspace& w) {
  return test_face(k, n, m, elim, pts, pivots, face, true, w);
}

bool is_lower_face(integer k, integer n, integer m, const vecvec& elim, const vecvec& pts,
                   const vector& pivots, const vector& face) {
  workspace w;
  return test_face(k, n, m, elim, pts, pivots, face, true, w);
}

// Here m counts the points of all supports together, and k the elimination vectors of all chosen
// faces together.
bool is_face_of_sum(integer k, integer n, integer m, integer s, integer r, const vecvec& elim,
                    const vecvec& pts, const vecvec& faces, const vector& ind,
                    const vector& pivots) {
  require_configuration(pts, m);
  if (m - k <= 1) return true;
  matrix t(1, n - k + 1, 1, m - k);
  integer lastcol = 0;
  bool degenerate = false;
  vector v, u;
  sum_tableau(k, n, s, r, ind, pivots, pts, elim, faces, t, lastcol, degenerate, v, u);
  integer_linear_inequalities::workspace w;
  return decide(t, lastcol, degenerate, w);
}

enumeration::enumeration(integer k_, const vecvec& pts)
    : k(k_),
      m(static_cast<integer>(pts.length())),
      d(pts.empty() || !pts(pts.first()) ? 0 : static_cast<integer>(pts(pts.first())->length())),
      face(0, k_),
      elim(0, k_),
      pivots(0, k_) {
  require(k_ >= 0, "negative face dimension");
  require_configuration(pts, m);
  // Each level 0..k owns its permutation, so a swap made by update_pivots at one level leaves the
  // others alone.
  for (integer l = 0; l <= k; ++l) {
    pivots(l) = std::make_shared<vector>(1, d);
    for (integer c = 1; c <= d; ++c) (*pivots(l))(c) = c;
  }
}

}  // namespace quellix::integer_face_enumerators
