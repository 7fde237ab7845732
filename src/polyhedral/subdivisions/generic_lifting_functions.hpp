#pragma once
// What the integer and floating lifting functions share. A lifted point
// (the point with its lifting appended as coordinate last+1), the lifting
// of every point of a list in order, and of every support of an array with
// a per-support argument that must cover the array (constraint_error).
#include <memory>

#include "numbers/errors.hpp"
#include "vectors/generic_arrays_of_vector_lists.hpp"
#include "vectors/generic_lists.hpp"
#include "vectors/generic_lists_of_vectors.hpp"

namespace quellix::generic_lifting_functions {

namespace gl = generic_lists;

template <class V>
V lifted(const V& v, typename V::number c) {
  require(v.last() < INT32_MAX, "no index for the lifting");
  V r(v.first(), v.last() + 1);
  for (integer i = v.first(); i <= v.last(); ++i) r(i) = v(i);
  r(v.last() + 1) = c;
  return r;
}

// The point of an item of a list, never null.
template <class Link>
const auto& point_at(const Link& p) {
  require(p != nullptr, "null point in a list");
  return *p;
}
template <class L>
const auto& point_of(const L& l) {
  return point_at(gl::head_of(l));
}

// A new list of lift(x, k) for the points x of l, k = 0, 1, ... in order.
template <class L, class Lift>
L lift_each(const L& l, Lift lift) {
  L first, last;
  try {
    integer k = 0;
    for (const auto& item : gl::items(l))
      generic_lists_of_vectors::append(first, last, lift(point_at(item), k++));
  } catch (...) {
    gl::clear(first);
    throw;
  }
  return first;
}

// A new array over a's range of lift(a(i), i).
template <class A, class Lift>
A lift_all(const A& a, Lift lift) {
  A r(a.first(), a.last());
  try {
    for (integer i = a.first(); i <= a.last(); ++i) r(i) = lift(a(i), i);
  } catch (...) {
    for (auto& l : r) gl::clear(l);
    throw;
  }
  return r;
}

// The per-support argument x covers the indices of a.
template <class X, class A>
void require_cover(const X& x, const A& a) {
  require(a.empty() || (x.contains(a.first()) && x.contains(a.last())),
          "a per-support argument does not cover the supports");
}

}  // namespace quellix::generic_lifting_functions
