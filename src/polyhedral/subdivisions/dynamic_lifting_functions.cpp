/*
 * Computes liftings by comparing the inner product of a simplex normal with its first vertex to
 * that with the point. If the point is already strictly on the wanted side its lifting stays;
 * otherwise the lifting at which it meets the hyperplane is computed and moved one step further.
 * The versions for a triangulation fold this over the simplices, each starting from the lifting
 * the one before left.
 */
#include "polyhedral/subdivisions/dynamic_lifting_functions.hpp"

#include <cstdint>

#include "numbers/errors.hpp"

namespace quellix::dynamic_lifting_functions {

namespace {

// A product of two 32-bit integers can need 63 bits, so sums of them are formed in 128 bits and
// only checked when they are narrowed by fit.
__extension__ using int128 = __int128;

integer fit(int128 v) {
  if (v < INT32_MIN || v > INT32_MAX) throw constraint_error("a lifting beyond 32 bits");
  return static_cast<integer>(v);
}

// The parts of the lifting formula of s and x.
struct heights {
  integer h, c, nm, xm;
};

heights heights_of(simplex s, const vector& x) {
  const vector& nor = s->nor;
  const vector& q = *s->pts(1).pt;
  require(x.first() == nor.first() && x.last() == nor.last(),
          "a point outside the space of the simplex");
  int128 h = 0, c = 0;
  for (integer i = nor.first(); i <= nor.last(); ++i) {
    h += int128{nor(i)} * q(i);
    c += int128{nor(i)} * x(i);
  }
  return {fit(h), fit(c), nor(nor.last()), x(x.last())};
}

// (h - (c - nor(m) x(m))) / nor(m) + step.
integer crossing(const heights& v, integer step) {
  if (v.nm == 0) throw constraint_error("integer division by zero");
  // With h = 7, c = 5, nor(m) = 2 and x(m) = 1, below is 3 and placing gives (7 - 3) / 2 + 1 = 3.
  // The inner product is then 3 + 2 * 3 = 9, above 7.
  const int128 below = int128{v.c} - int128{v.nm} * v.xm;
  return fit((int128{v.h} - below) / v.nm + step);
}

// The lifting after f applied simplex by simplex to a work copy of x.
template <class F>
integer along(const triangulation& t, const vector& x, F f) {
  vector w = x;
  for (const auto& simplex : items(t)) w(w.last()) = f(simplex, w);
  return w(w.last());
}

}  // namespace

integer lift_to_place(simplex s, const vector& x) {
  require(s != simplices::null_simplex, "a null simplex");
  const heights v = heights_of(s, x);
  // The comparison is strict, so a point on the hyperplane (h = c) is moved off it too.
  return v.h < v.c ? v.xm : crossing(v, 1);
}

integer lift_to_place(const triangulation& t, const vector& x) {
  return along(t, x, [](simplex s, const vector& w) { return lift_to_place(s, w); });
}

integer lift_to_pull(simplex s, const vector& x) {
  require(s != simplices::null_simplex, "a null simplex");
  const heights v = heights_of(s, x);
  return v.c < v.h ? v.xm : crossing(v, -1);
}

integer lift_to_pull(const triangulation& t, const vector& x) {
  return along(t, x, [](simplex s, const vector& w) { return lift_to_pull(s, w); });
}

integer lift_to_pull(const triangulation& t1, const triangulation& t2, const vector& x) {
  vector w = x;
  // Only t2 is tested again after each lowering. With an empty t2 the answer for t1 is returned as
  // it is.
  w(w.last()) = lift_to_pull(t1, x);
  while (degenerate(t2, w)) w(w.last()) = fit(int128{w(w.last())} - 1);
  return w(w.last());
}

bool degenerate(const triangulation& t, const vector& x) {
  for (const auto& simplex : items(t)) {
    const heights v = heights_of(simplex, x);
    if (v.c == v.h) return true;
  }
  return false;
}

}  // namespace quellix::dynamic_lifting_functions
