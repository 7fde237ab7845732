/*
 * Binds the generic face-test templates to exact 32-bit integer arithmetic. Of the public
 * functions, only difference and the first eliminate compute a result here; the others forward,
 * with kind choosing the arithmetic and a flag or set number choosing the variant. The usual path
 * is update_eliminator level by level, which fills elim and pivots, and then is_face or
 * is_lower_face, which needs both finished for levels 1..k. Nothing is kept between calls except
 * in the caller's own vectors and workspace.
 */
#include "polyhedral/polytopes/integer_face_enumerators.hpp"

#include <cstdint>
#include <numeric>

#include "numbers/errors.hpp"
#include "polyhedral/polytopes/face_enumerators_utilities.hpp"

namespace quellix::integer_face_enumerators {

namespace {

namespace gfe = generic_face_enumerators;
using wide = std::int64_t;
__extension__ using int128 = __int128;

// An empty object whose type alone matters: it selects the static functions of integer_kind inside
// the templates.
constexpr integer_kind kind{};

// The magnitude of an exact value, which lies within 2^63.
std::uint64_t magnitude(int128 v) { return static_cast<std::uint64_t>(v < 0 ? -v : v); }

gfe::rhs_in_last_column<matrix> view(matrix& t) { return {t}; }

}  // namespace

void integer_kind::eliminate(integer pivot, const vector& e, vector& t) {
  // The namespace is spelled out because a plain eliminate would find this member first and call
  // itself without end.
  integer_face_enumerators::eliminate(pivot, e, t);
}

// v := p - base, exactly; a difference outside 32 bits raises.
void integer_kind::difference(const vector& p, const vector& base, vector& v) {
  require(p.same_range(base), "points with different index ranges");
  // The unchecked writes below rely on v having p's range from here on.
  gfe::like(v, p);
  for (index i = p.first(); i <= p.last(); ++i) {
    integer d = 0;
    // On overflow the entries before i are already written, so v is no usable difference after the
    // exception. For example, 2000000000 - (-2000000000) is 4000000000, above 2147483647, and
    // raises.
    if (__builtin_sub_overflow(p.unchecked(i), base.unchecked(i), &d))
      throw constraint_error("integer overflow");
    v.unchecked(i) = d;
  }
}

void integer_kind::scale_edge(vector& e) { face_enumerators_utilities::scale(e); }

bool integer_kind::in_edge(const vector& x, const vector& a, const vector& b) {
  return face_enumerators_utilities::in_edge(x, a, b);
}

void eliminate(integer pivot, const vector& e, vector& t) {
  require(e.same_range(t), "vectors with different index ranges");
  require(t.contains(pivot), "pivot outside the vectors");
  const wide ep = e.unchecked(pivot), tp = t.unchecked(pivot);
  require(ep != 0 && tp != 0, "elimination at a zero pivot entry");
  const wide g = std::gcd(ep, tp);
  // Both factors are at most 2^31 in magnitude, so l fits 64 bits, and a and b are at most 2^31
  // too. Each product below then reaches at most 2^62 and the difference of two at most 2^63, one
  // more than a signed 64-bit value can hold.
  const wide l = ep / g * tp;
  const wide lcm = l < 0 ? -l : l;
  wide a = lcm / tp, b = lcm / ep;
  // With a positive, the new t is a positive multiple of the old one plus a multiple of e, so a
  // projected point keeps its side, on which the nonnegative-combination test depends. For
  // e(pivot) = 4 and t(pivot) = -6, l is -12, lcm 12, a = -2 and b = 3, turned into 2 and -3; then
  // 2*(-6) - (-3)*4 = 0.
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
    // gcd(0, x) is x, so the first nonzero entry sets divisor; once it is 1 it cannot fall further
    // and the gcd is skipped. A row of zeros leaves it 0, which is why d falls back to 1.
    if (divisor != 1 && v != 0) divisor = std::gcd(divisor, magnitude(v));
  }
  const int128 d = divisor > 1 ? int128{divisor} : int128{1};
  // d divides every entry, so the quotients are exact and the two extremes speak for the whole
  // row. Entries 6000000000 and -4000000000 have gcd 2000000000, become 3 and -2, and pass.
  if (low / d < INT32_MIN || high / d > INT32_MAX) throw constraint_error("integer overflow");
  // Each entry is formed again from its own old value, a and b, so t can be overwritten in place
  // without a scratch row.
  for (index i = t.first(); i <= t.last(); ++i) {
    const int128 v = int128{a} * t.unchecked(i) - int128{b} * e.unchecked(i);
    t.unchecked(i) = static_cast<integer>(v / d);
  }
}

// The order 1..k matters: elim(i) is zero at pivots(1..i-1), so clearing pivots(i) keeps the zeros
// already made, while another order could fill them again.
void eliminate(integer k, const vector& pivots, const vecvec& elim, vector& target) {
  gfe::eliminate(kind, k, pivots, elim, target);
}

integer update_pivots(const vector& x, integer i, vector& pivots) {
  return gfe::update_pivots(kind, x, i, pivots);
}

integer update_eliminator(vecvec& elim, integer l, vector& pivots, const vector& x) {
  // Set number 1 makes elim(1-1) = elim(0) the base point, where set 3 would take elim(-2). The
  // final flag is true only for the form that may reuse the vector at elim(l).
  return gfe::update(kind, elim, l, pivots, x, 1, false);
}

integer update_eliminator_for_sum(vecvec& elim, integer l, vector& pivots, const vector& x,
                                  integer c) {
  return gfe::update(kind, elim, l, pivots, x, c, false);
}

integer update_eliminator_in_place(vecvec& elim, integer l, vector& pivots, const vector& x) {
  return gfe::update(kind, elim, l, pivots, x, 1, true);
}

integer pivot_after_elimination(integer l, integer c, const vector& x, const vector& face,
                                const vector& pivots, const vecvec& elim) {
  vector v;
  return gfe::pivot_after(kind, l, c, x, face, pivots, elim, v);
}

void create_tableau_for_vertices(integer i, integer /*n*/, const vecvec& pts, matrix& tableau) {
  gfe::vertices_tableau(kind, i, pts, view(tableau));
}

void create_tableau_for_edges(integer i, integer j, integer n, integer pivot, const vector& e,
                              const vecvec& pts, matrix& tableau, integer& lastcol,
                              bool& degenerate) {
  vector v;
  // The flag before v is false for the form with the row of ones: at n = 4 the tableau needs four
  // rows here and three for lower edges.
  gfe::edges_tableau(kind, i, j, n, pivot, e, pts, view(tableau), lastcol, degenerate, false, v);
}

void create_tableau_for_lower_edges(integer i, integer j, integer n, integer pivot, const vector& e,
                                    const vecvec& pts, matrix& tableau, integer& lastcol,
                                    bool& degenerate) {
  vector v;
  gfe::edges_tableau(kind, i, j, n, pivot, e, pts, view(tableau), lastcol, degenerate, true, v);
}

void create_tableau_for_faces(integer k, integer n, const vector& face, const vector& pivots,
                              const vecvec& pts, const vecvec& elim, matrix& tableau,
                              integer& lastcol, bool& degenerate) {
  vector v, u;
  // The row count falls with k: at n = 4 and k = 2 two coordinates remain, so three rows with the
  // ones and two for lower faces.
  gfe::faces_tableau(kind, k, n, face, pivots, pts, elim, view(tableau), lastcol, degenerate, false,
                     v, u);
}

void create_tableau_for_lower_faces(integer k, integer n, const vector& face, const vector& pivots,
                                    const vecvec& pts, const vecvec& elim, matrix& tableau,
                                    integer& lastcol, bool& degenerate) {
  vector v, u;
  gfe::faces_tableau(kind, k, n, face, pivots, pts, elim, view(tableau), lastcol, degenerate, true,
                     v, u);
}

void create_tableau_for_faces_of_sum(integer k, integer n, integer s, integer r, const vector& ind,
                                     const vector& pivots, const vecvec& pts, const vecvec& elim,
                                     const vecvec& faces, matrix& tableau, integer& lastcol,
                                     bool& degenerate) {
  vector v;
  gfe::sum_tableau(kind, k, n, s, r, ind, pivots, pts, elim, faces, view(tableau), lastcol,
                   degenerate, v);
}

bool is_vertex(integer i, integer m, integer /*n*/, const vecvec& pts) {
  // No overload takes a workspace here, so a loop over many points makes a new one for each.
  workspace w;
  return gfe::test_vertex(kind, i, m, pts, w);
}

// The caller need not prepare w, as a newly made one serves in the plain form. The tests write to
// it, so calls running at the same time need one each.
bool is_edge(integer i, integer j, integer m, integer n, const vecvec& pts, workspace& w) {
  return gfe::test_edge(kind, i, j, m, n, pts, false, w);
}

bool is_edge(integer i, integer j, integer m, integer n, const vecvec& pts) {
  workspace w;
  return is_edge(i, j, m, n, pts, w);
}

bool is_lower_edge(integer i, integer j, integer m, integer n, const vecvec& pts, workspace& w) {
  return gfe::test_edge(kind, i, j, m, n, pts, true, w);
}

bool is_lower_edge(integer i, integer j, integer m, integer n, const vecvec& pts) {
  workspace w;
  return is_lower_edge(i, j, m, n, pts, w);
}

// n comes before m here, while is_edge takes m before n; all are plain integers, so a swap still
// compiles.
bool is_face(integer k, integer n, integer m, const vecvec& elim, const vecvec& pts,
             const vector& pivots, const vector& face, workspace& w) {
  return gfe::test_face(kind, k, n, m, elim, pts, pivots, face, false, w);
}

bool is_face(integer k, integer n, integer m, const vecvec& elim, const vecvec& pts,
             const vector& pivots, const vector& face) {
  workspace w;
  return is_face(k, n, m, elim, pts, pivots, face, w);
}

bool is_lower_face(integer k, integer n, integer m, const vecvec& elim, const vecvec& pts,
                   const vector& pivots, const vector& face, workspace& w) {
  return gfe::test_face(kind, k, n, m, elim, pts, pivots, face, true, w);
}

bool is_lower_face(integer k, integer n, integer m, const vecvec& elim, const vecvec& pts,
                   const vector& pivots, const vector& face) {
  workspace w;
  return is_lower_face(k, n, m, elim, pts, pivots, face, w);
}

bool is_face_of_sum(integer k, integer n, integer m, integer s, integer r, const vecvec& elim,
                    const vecvec& pts, const vecvec& faces, const vector& ind, const vector& pivots,
                    workspace& w) {
  // Only sets up to s supply columns, so when s < r a true answer says nothing about the points of
  // sets s+1..r.
  return gfe::test_sum(kind, k, n, m, s, r, elim, pts, faces, ind, pivots, w);
}

bool is_face_of_sum(integer k, integer n, integer m, integer s, integer r, const vecvec& elim,
                    const vecvec& pts, const vecvec& faces, const vector& ind,
                    const vector& pivots) {
  workspace w;
  return is_face_of_sum(k, n, m, s, r, elim, pts, faces, ind, pivots, w);
}

}  // namespace quellix::integer_face_enumerators
