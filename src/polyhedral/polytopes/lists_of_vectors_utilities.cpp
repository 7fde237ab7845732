/*
 * Computes hyperplane normals from integer points, and reorders, compares or thins out linked
 * lists of such points. The normal is found from a matrix of differences to the last point, which
 * is handed to exact_normals. The list functions compare points by their entries, not by their
 * links. Those that return copies grow a new list through a first/last pair, and remove_duplicates
 * puts such a list in the place of its argument.
 */
#include "polyhedral/polytopes/lists_of_vectors_utilities.hpp"

#include <algorithm>
#include <memory>

#include "linear_algebra/standard_integer_linear_solvers.hpp"
#include "numbers/errors.hpp"
#include "polyhedral/polytopes/exact_normals.hpp"
#include "vectors/standard_integer_matrices.hpp"

namespace quellix::lists_of_vectors_utilities {

namespace {

namespace lv = lists_of_integer_vectors;
using solvers = standard_integer_linear_solvers::arithmetic;

// The point of an item of a list, never null.
const vector& point_at(const link_to_vector& p) {
  require(p != nullptr, "null point in a list");
  return *p;
}

}  // namespace

link_to_vector compute_normal(const vecvec& v, natural& deg) {
  require(!v.empty() && v(v.last()) != nullptr, "no base point");
  const vector& b = *v(v.last());
  const integer n = static_cast<integer>(b.length());
  require(b.first() == 1 && n >= 1, "points not indexed 1..n");
  require(v.length() <= n, "more points than the dimension");
  // The base gives no row and v.length() <= n, so at most n - 1 rows are filled and row n keeps
  // its initial value. For the points (1,0) and (0,1), the latter being the base, row 1 is (1,-1)
  // and the normal is (1,1) or its negative.
  standard_integer_matrices::matrix a(1, n, 1, n);
  integer row = 0;
  for (integer j = v.first(); j < v.last(); ++j) {
    require(v(j) != nullptr && v(j)->same_range(b), "points with different index ranges");
    ++row;
    for (integer c = 1; c <= n; ++c) a(row, c) = solvers::minus((*v(j))(c), b(c));
  }
  return std::make_shared<vector>(exact_normals::primitive_normal(a, n - 1, deg));
}

link_to_vector compute_normal(const vecvec& v) {
  natural deg = 0;
  return compute_normal(v, deg);
}

void move_to_front(list& l, const vector& x) {
  if (lv::is_null(l)) return;
  for (list t = l; !lv::is_null(t); t = lv::tail_of(t)) {
    const link_to_vector& p = lv::head_of(t);
    if (!p || !standard_integer_vectors::equal(*p, x)) continue;
    if (t == l) return;
    vector& front = *lv::head_of(l);
    require(front.length() == p->length(), "points of different lengths");
    const vector kept = x;  // x may be one of the two vectors
    // The old front entries must reach p before front is overwritten, or they would be lost.
    std::copy(front.begin(), front.end(), p->begin());
    std::copy(kept.begin(), kept.end(), front.begin());
    return;
  }
}

list pointer_to_last(const list& l) {
  if (lv::is_null(l)) return l;
  list t = l;
  while (!lv::is_null(lv::tail_of(t))) t = lv::tail_of(t);
  return t;
}

list difference(const list& l1, const list& l2) {
  list first, last;
  for (const auto& item : items(l1)) {
    const vector& x = point_at(item);
    // Only l2 is searched, so repeats within l1 survive: (a, b, a) without (b) gives (a, a).
    if (!lv::is_in(l2, x)) lv::append(first, last, x);
  }
  return first;
}

list different_points(const list& l) {
  list first, last;
  for (const auto& item : items(l)) lv::append_diff(first, last, point_at(item));
  return first;
}

void remove_duplicates(list& l) {
  // Built before the old list is released, because the copies are read from it; a null point
  // raises here, while l is still intact.
  list result = different_points(l);
  lv::deep_clear(l);
  l = result;
}

}  // namespace quellix::lists_of_vectors_utilities
