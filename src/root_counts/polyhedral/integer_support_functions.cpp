/*
 * Finds extreme inner products over a list of integer points, the sublists where they are
 * attained, and the range of one coordinate. A face takes two passes: one computes the extreme
 * value, the other collects the points that match it exactly. All walks read their points through
 * point_of, so a null point raises an error instead of being skipped.
 */
#include "root_counts/polyhedral/integer_support_functions.hpp"

#include <memory>

#include "numbers/errors.hpp"
#include "polynomials/graded_lexicographic_order.hpp"

namespace quellix::integer_support_functions {

namespace {

namespace lv = lists_of_integer_vectors;

const vector& point_of(const list& l) {
  const link_to_vector& p = lv::head_of(l);
  require(p != nullptr, "null point in a list");
  return *p;
}

// The inner product of the first point with v, then the better one by
// keep(new, current) over the rest of the list, in list order.
template <class Better>
integer support(const list& l, const vector& v, Better better) {
  // An empty list gives 0, which the result alone cannot tell from a real support of 0.
  if (lv::is_null(l)) return 0;
  integer s = point_of(l) * v;
  for (list t = lv::tail_of(l); !lv::is_null(t); t = lv::tail_of(t)) {
    const integer p = point_of(t) * v;
    if (better(p, s)) s = p;
  }
  return s;
}

}  // namespace

integer maximal_support(const list& l, const vector& v) {
  return support(l, v, [](integer p, integer s) { return p > s; });
}

integer minimal_support(const list& l, const vector& v) {
  return support(l, v, [](integer p, integer s) { return p < s; });
}

link_to_vector graded_max(const list& l) {
  // Points into the list, so that only the winner is copied; the head is read at once, so l must
  // not be empty.
  const vector* best = &point_of(l);
  for (list t = lv::tail_of(l); !lv::is_null(t); t = lv::tail_of(t)) {
    const vector& x = point_of(t);
    if (graded_lexicographic_order::operator>(x, *best)) best = &x;
  }
  return std::make_shared<vector>(*best);
}

list face(const list& l, const vector& v, integer m) {
  list first, last;
  for (list t = l; !lv::is_null(t); t = lv::tail_of(t)) {
    const vector& x = point_of(t);
    if (x * v == m) lv::append(first, last, x);
  }
  return first;
}

list inner_face(const list& l, const vector& v) { return face(l, v, minimal_support(l, v)); }

list outer_face(const list& l, const vector& v) { return face(l, v, maximal_support(l, v)); }

void min_max(const list& l, integer k, integer& min, integer& max) {
  // For an empty list min and max keep the caller's values.
  if (lv::is_null(l)) return;
  min = max = point_of(l)(k);
  for (list t = lv::tail_of(l); !lv::is_null(t); t = lv::tail_of(t)) {
    const integer x = point_of(t)(k);
    // As min <= max holds from the first point on, a value below min cannot exceed max.
    if (x < min)
      min = x;
    else if (x > max)
      max = x;
  }
}

}  // namespace quellix::integer_support_functions
