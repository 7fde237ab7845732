#pragma once
// What the integer and floating lifting utilities share, over the vector,
// list, array and subdivision types of a twin. Searches of a point in a
// lifted list by its first coordinates, the adaptive bounds, the induced
// lifting (a cell's lifting, or the conservative one above every cell) of a
// point and of supports grouped by a type of mixture, and the lifted
// supports of a subdivision. The conservative lifting of a cell is the
// twin's raise(sp, ip, l, nl).
#include <memory>

#include "numbers/errors.hpp"
#include "vectors/generic_lists.hpp"
#include "vectors/generic_lists_of_vectors.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::generic_lifting_utilities {

namespace gl = generic_lists;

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

// y(i) = pt(i) over pt's index range.
template <class V>
bool matches(const V& y, const V& pt) {
  if (y.first() > pt.first() || y.last() < pt.last()) return false;
  for (integer i = pt.first(); i <= pt.last(); ++i)
    if (!(y(i) == pt(i))) return false;
  return true;
}

// The link of the first lifted point of l that matches pt, or null.
template <class L, class V>
const typename L::item_type* find(const L& l, const V& pt) {
  for (const auto& y : gl::items(l))
    if (matches(point_at(y), pt)) return &y;
  return nullptr;
}

// The lifting of the first match (zero when none), found telling which.
template <class L, class V>
typename V::number search_lifting(const L& l, const V& pt, bool& found) {
  const auto* y = find(l, pt);
  found = y != nullptr;
  return found ? (**y)((**y).last()) : typename V::number{};
}

template <class L, class V>
V search_and_lift(const L& l, const V& pt) {
  const auto* y = find(l, pt);
  return y != nullptr ? V(**y) : V(pt);
}

// min(3 * points, 23) per support.
template <class R, class A>
R adaptive_lifting(const A& a) {
  R r(a.first(), a.last());
  for (integer i = a.first(); i <= a.last(); ++i) {
    const auto x =
        static_cast<typename R::number>(3) * static_cast<typename R::number>(gl::length_of(a(i)));
    r(i) = x <= static_cast<typename R::number>(23) ? x : static_cast<typename R::number>(23);
  }
  return r;
}

// The conservative lifting of the lifted q for component k of cell c.
template <class Cell, class V, class Raise>
typename V::number cell_lifting(const Cell& c, integer k, const V& q, Raise raise) {
  require(c.nor != nullptr && c.pts != nullptr && c.pts->contains(k),
          "cell without its normal or component");
  const V& nor = *c.nor;
  const auto sp = raise.inner(nor, point_of((*c.pts)(k)));
  const auto ip = raise.inner(nor, q);
  const auto l = q(q.last());
  const auto nl = nor(nor.last());
  if (ip > sp || nl == typename V::number{}) return l;
  return raise(sp, ip, l, nl);
}

// Cell after cell, each seeing the value the earlier ones raised.
template <class S, class V, class Raise>
typename V::number conservative_lifting(const S& s, integer k, const V& q, Raise raise) {
  V w = q;
  for (const auto& item : items(s)) w(w.last()) = cell_lifting(item, k, w, raise);
  return w(w.last());
}

// The lifted point of pt in the first cell that holds it, else (pt, 1)
// raised conservatively.
template <class S, class V, class Raise>
V induced_lifting(const S& s, integer k, const V& pt, Raise raise) {
  for (const auto& c : items(s)) {
    require(c.pts != nullptr && c.pts->contains(k), "cell without the component");
    V y = search_and_lift((*c.pts)(k), pt);
    if (y.length() == pt.length() + 1) return y;
  }
  V q(pt.first(), pt.last() + 1);
  for (integer i = pt.first(); i <= pt.last(); ++i) q(i) = pt(i);
  q(q.last()) = typename V::number{1};
  q(q.last()) = conservative_lifting(s, k, q, raise);
  return q;
}

// The supports (indexed from 1, one per polynomial) cover the groups of mix.
template <class A>
void require_groups(const standard_integer_vectors::vector& mix, const A& points) {
  integer total = 0;
  for (const integer m : mix) {
    require(m >= 1, "a group of no support in the type of mixture");
    total += m;
  }
  require(points.first() == 1 && points.last() >= total, "supports do not cover the mixture");
}

// Per group i of mix, lift(x, i) of every point x of its first support
// appended when keep(x, lifted) holds.
template <class A, class Lift, class Keep>
A grouped(const standard_integer_vectors::vector& mix, const A& points, Lift lift, Keep keep) {
  require_groups(mix, points);
  A r(mix.first(), mix.last());
  try {
    integer c = 1;
    for (integer i = mix.first(); i <= mix.last(); ++i) {
      typename A::list last;
      for (const auto& item : gl::items(points(c))) {
        const auto& x = point_at(item);
        const auto y = lift(x, i);
        if (keep(x, y)) generic_lists_of_vectors::append(r(i), last, y);
      }
      c += mix(i);
    }
  } catch (...) {
    for (auto& l : r) gl::clear(l);
    throw;
  }
  return r;
}

// Per component 1..r, the points of the cells of s in order of first
// appearance, each once.
template <class A, class S>
A lifted_supports(integer r, const S& s) {
  A res(1, r);
  std::unique_ptr<typename A::list[]> last(
      new typename A::list[static_cast<std::size_t>(r > 0 ? r : 0)]);
  for (const auto& c : items(s)) {
    require(c.pts != nullptr && (r == 0 || (c.pts->contains(1) && c.pts->contains(r))),
            "cell without the components");
    for (integer i = 1; i <= r; ++i)
      for (const auto& item : gl::items((*c.pts)(i)))
        generic_lists_of_vectors::append_diff(res(i), last[static_cast<std::size_t>(i - 1)],
                                              point_at(item));
  }
  return res;
}

}  // namespace quellix::generic_lifting_utilities
