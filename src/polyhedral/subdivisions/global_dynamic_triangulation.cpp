/*
 * Picks the starting simplex for a point set in n-space and finds points that are extreme in some
 * direction. When the in-order flag is set, initial_simplex first tries the leading n+1 points
 * through ordered_initial_simplex, and it falls back on extremal points if that gives nothing. The
 * chosen points are copied into vertices with one more coordinate, and the points that equal no
 * vertex go to the caller's rest list. The three max_extreme forms differ only in the value they
 * assign to a point and share one scan over the list.
 */
#include "polyhedral/subdivisions/global_dynamic_triangulation.hpp"

#include <memory>

#include "linear_algebra/standard_integer_linear_solvers.hpp"
#include "numbers/errors.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polyhedral/polytopes/vertices.hpp"
#include "vectors/standard_integer_matrices.hpp"
#include "vectors/standard_integer_vecvecs.hpp"

namespace quellix::global_dynamic_triangulation {

namespace {

namespace gl = generic_lists;
namespace lv = lists_of_integer_vectors;
// Two products of 32-bit entries can already add up to 2^63, one more than a signed 64-bit sum
// holds, so inner products are summed in 128 bits.
__extension__ using int128 = __int128;

// The first point of l with the largest value, compared exactly.
template <class Value>
link_to_vector first_largest(const list& l, Value value) {
  link_to_vector best;
  int128 top = 0;
  for (const link_to_vector& p : items(l)) {
    require(p != nullptr, "a null point");
    const int128 v = value(*p);
    // The test on best lets the first point in even when its value is negative. The strict
    // comparison then keeps the earliest of equal points: values -5, -3, -3 give the second point.
    if (!best || v > top) {
      best = p;
      top = v;
    }
  }
  return best;
}

}  // namespace

list ordered_initial_simplex(integer n, const list& l) {
  if (n < 0 || gl::length_of(l) < static_cast<natural>(n) + 1) return {};
  const vector& head = *gl::head_of(l);
  require(head.first() == 1 && head.last() == n, "a point outside the space");
  standard_integer_matrices::matrix a(1, n, 1, n);
  list t = gl::tail_of(l);
  // Row k holds point k+1 minus the head. For n = 2 the points (0,0), (1,0), (0,1) give rows (1,0)
  // and (0,1) of rank 2, while (0,0), (1,1), (2,2) give rank 1 and so the empty list.
  for (integer k = 1; k <= n; ++k, t = gl::tail_of(t)) {
    const vector& p = *gl::head_of(t);
    require(p.first() == 1 && p.last() == n, "a point outside the space");
    for (integer j = 1; j <= n; ++j)
      a(k, j) = standard_integer_linear_solvers::arithmetic::minus(p(j), head(j));
  }
  if (standard_integer_linear_solvers::rank(a) != n) return {};
  list first, last;
  t = l;
  for (integer k = 0; k <= n; ++k, t = gl::tail_of(t)) lv::append(first, last, *gl::head_of(t));
  return first;
}

simplex initial_simplex(const list& l, bool order, list& rest) {
  if (gl::is_null(l)) return simplices::null_simplex;
  const integer n = gl::head_of(l)->last();
  if (n < 0 || gl::length_of(l) < static_cast<natural>(n) + 1) return simplices::null_simplex;
  list chosen;
  if (order) chosen = ordered_initial_simplex(n, l);
  simplex s = simplices::null_simplex;
  try {
    // Reached without the flag, and also when the leading points turned out to be dependent.
    if (gl::is_null(chosen)) chosen = vertices::extremal_points(n, l);
    if (gl::length_of(chosen) == static_cast<natural>(n) + 1) {
      standard_integer_vecvecs::vecvec v(1, n + 1);
      integer k = 0;
      for (const auto& item : items(chosen)) {
        const vector& p = *item;
        require(p.first() == 1 && p.last() == n, "a point outside the space");
        // Only entries 1..n are written; entry n+1 is the lifting and keeps the vector's initial
        // value.
        auto y = std::make_shared<vector>(1, n + 1);
        for (integer i = 1; i <= n; ++i) (*y)(i) = p(i);
        v(++k) = std::move(y);
      }
      s = simplices::create(v);
      list others, others_last;
      // Points are compared by value, so a duplicate of a vertex is left out of rest as well. The
      // copies are collected in full before rest is touched, so an error while copying leaves rest
      // as it was.
      for (const auto& item : items(l))
        if (!lv::is_in(chosen, *item)) lv::append(others, others_last, *item);
      if (gl::is_null(rest)) {
        rest = others;
      } else {
        // The caller holds no link to the last node of rest, so the end is found by a walk before
        // the new points are hung on it.
        list end = rest;
        while (!gl::is_null(gl::tail_of(end))) end = gl::tail_of(end);
        gl::swap_tail(end, others);
      }
    }
  } catch (...) {
    simplices::clear(s);
    lv::deep_clear(chosen);
    throw;
  }
  lv::deep_clear(chosen);
  return s;
}

link_to_vector max_extreme(const list& l, integer k) {
  return first_largest(l, [k](const vector& p) -> int128 { return p(k); });
}

link_to_vector max_extreme(const list& l, const vector& v) {
  return first_largest(l, [&v](const vector& p) {
    require(p.first() == v.first() && p.last() == v.last(), "a direction of another range");
    int128 sum = 0;
    for (integer i = v.first(); i <= v.last(); ++i) sum += int128{p(i)} * v(i);
    return sum;
  });
}

link_to_vector max_extreme(const list& l, integer n, integer a, integer b) {
  vector v(1, n);
  // The n entries are drawn even when l is empty, and every point of l must be indexed 1..n to
  // pass the range check of the scan.
  for (integer& e : v) e = standard_random_numbers::random(a, b);
  return max_extreme(l, v);
}

}  // namespace quellix::global_dynamic_triangulation
