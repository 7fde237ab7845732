#pragma once
// The walks that the integer and floating support functions share: the
// best inner product over a list of points, and the points of a list that a
// predicate on their inner product selects.
#include "numbers/errors.hpp"
#include "vectors/generic_lists.hpp"
#include "vectors/generic_lists_of_vectors.hpp"

namespace quellix::generic_support_functions {

// The point of an item of a list, never null.
template <class Link>
const auto& point_at(const Link& p) {
  require(p != nullptr, "null point in a list");
  return *p;
}
template <class L>
const auto& point_of(const L& l) {
  return point_at(generic_lists::head_of(l));
}

// The inner product of the first point with v, then of every later point
// that better(new, current) prefers, in list order; zero for an empty list.
template <class L, class V, class Better>
auto support(const L& l, const V& v, Better better) {
  using number = typename V::number;
  if (generic_lists::is_null(l)) return number{};
  number s = point_of(l) * v;
  for (const auto& item : generic_lists::items(generic_lists::tail_of(l))) {
    const number p = point_at(item) * v;
    if (better(p, s)) s = p;
  }
  return s;
}

// A new list of copies of the points x of l with keep(<x, v>), in order.
template <class L, class V, class Keep>
L face(const L& l, const V& v, Keep keep) {
  L first, last;
  try {
    for (const auto& item : generic_lists::items(l)) {
      const V& x = point_at(item);
      if (keep(x * v)) generic_lists_of_vectors::append(first, last, x);
    }
  } catch (...) {
    generic_lists::clear(first);
    throw;
  }
  return first;
}

}  // namespace quellix::generic_support_functions
