/*
 * Answers extreme, face and range queries on a point list. The extremes of an inner product come
 * from gsf::support with a strict comparison, and inner_face and outer_face pass that extreme back
 * to face as the value to match. graded_max and min_max run their own scan, starting from the
 * first point.
 */
#include "polyhedral/polytopes/integer_support_functions.hpp"

#include <memory>

#include "numbers/errors.hpp"
#include "polyhedral/polytopes/generic_support_functions.hpp"
#include "polynomials/graded_lexicographic_order.hpp"

namespace quellix::integer_support_functions {

namespace {

namespace lv = lists_of_integer_vectors;
namespace gsf = generic_support_functions;

const vector& point_of(const list& l) { return gsf::point_of(l); }

}  // namespace

integer maximal_support(const list& l, const vector& v) {
  return gsf::support(l, v, [](integer p, integer s) { return p > s; });
}

integer minimal_support(const list& l, const vector& v) {
  return gsf::support(l, v, [](integer p, integer s) { return p < s; });
}

link_to_vector graded_max(const list& l) {
  // best points at a vector held by the list, so the candidates are not copied during the scan;
  // the winner is copied at the end.
  const vector* best = &point_of(l);
  for (const auto& item : lv::items(lv::tail_of(l))) {
    const vector& x = gsf::point_at(item);
    if (graded_lexicographic_order::operator>(x, *best)) best = &x;
  }
  return std::make_shared<vector>(*best);
}

list face(const list& l, const vector& v, integer m) {
  return gsf::face(l, v, [m](integer p) { return p == m; });
}

// The match in face is exact integer equality, with no tolerance, because m comes from the same
// inner products.
list inner_face(const list& l, const vector& v) { return face(l, v, minimal_support(l, v)); }

list outer_face(const list& l, const vector& v) { return face(l, v, maximal_support(l, v)); }

void min_max(const list& l, integer k, integer& min, integer& max) {
  if (lv::is_null(l)) return;
  min = max = point_of(l)(k);
  for (const auto& item : lv::items(lv::tail_of(l))) {
    const integer x = gsf::point_at(item)(k);
    // One else-if is enough because min <= max holds from the start: a value below min cannot
    // exceed max. Coordinates 3, 1, 5 give 3..3, then 1..3, then 1..5.
    if (x < min)
      min = x;
    else if (x > max)
      max = x;
  }
}

}  // namespace quellix::integer_support_functions
