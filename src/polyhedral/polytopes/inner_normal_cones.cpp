/*
 * Turns a point list into the inner normal cone at one of its points, as generators or as an
 * inequality matrix, and tests vectors against such matrices. For generators, facets through the
 * point are enumerated and each contributes its oriented normal; when fewer than two are found,
 * the configuration is projected along its own normal and handled recursively one dimension lower.
 * The inequality side builds one column per point, and a family of strict or non-strict templates
 * reads those columns. Sums there are formed in 128 bits and narrowed only where a 32-bit entry is
 * stored or returned.
 */
#include "polyhedral/polytopes/inner_normal_cones.hpp"

#include <algorithm>
#include <limits>
#include <memory>

#include "numbers/errors.hpp"
#include "polyhedral/polytopes/exact_normals.hpp"
#include "polyhedral/polytopes/integer_vectors_utilities.hpp"
#include "polyhedral/polytopes/lists_of_vectors_utilities.hpp"
#include "polyhedral/polytopes/transformations.hpp"
#include "polyhedral/polytopes/transforming_integer_vector_lists.hpp"
#include "polyhedral/polytopes/vertices.hpp"

namespace quellix::inner_normal_cones {

namespace {

namespace lv = lists_of_integer_vectors;
namespace ifp = integer_faces_of_polytope;
namespace tivl = transforming_integer_vector_lists;
__extension__ using int128 = __int128;

// The point of an item of a list, never null.
template <class Link>
const vector& point_at(const Link& p) {
  require(p != nullptr, "null point in a list");
  return *p;
}
const vector& point_of(const list& l) { return point_at(lv::head_of(l)); }

// The way back from wide arithmetic to entries: a value out of range raises an error instead of
// wrapping.
integer narrow(int128 v) {
  require(v >= std::numeric_limits<integer>::min() && v <= std::numeric_limits<integer>::max(),
          "an integer outside 32 bits");
  return static_cast<integer>(v);
}

// The exact sum over the indices i of w of w(i) c(i, j).
int128 exact_sum(const matrix& c, integer j, const vector& w) {
  // A product of two 32-bit entries is at most 2^62 in size, so the 128-bit sum has room for far
  // more terms than an index range can give.
  int128 s = 0;
  for (integer i = w.first(); i <= w.last(); ++i)
    s += static_cast<int128>(w(i)) * static_cast<int128>(c(i, j));
  return s;
}

// The right-hand side of column j for vectors indexed like w.
int128 bound(const matrix& c, integer j, const vector& w) {
  // The matrix form is recognised by its row range alone: for w over 1..n, rows 0..n carry a
  // right-hand side in row 0, while rows 1..n mean a bound of 0. A w whose range starts elsewhere
  // would silently select the wrong form.
  return c.first_row() == w.first() - 1 ? static_cast<int128>(c(c.first_row(), j)) : 0;
}

template <bool strict>
bool admits(const matrix& c, integer j, const vector& w) {
  const int128 s = exact_sum(c, j, w);
  const int128 b = bound(c, j, w);
  return strict ? s > b : s >= b;
}

// A matrix without columns, as arises when a list holds no point but x, admits every w, even
// strictly.
template <bool strict>
bool admits_all(const matrix& c, const vector& w) {
  for (integer j = c.first_column(); j <= c.last_column(); ++j)
    if (!admits<strict>(c, j, w)) return false;
  return true;
}

template <bool strict>
bool admits_list(const matrix& c, const list& q) {
  for (const auto& item : items(q))
    if (!admits_all<strict>(c, point_at(item))) return false;
  return true;
}

template <bool strict>
list admitted(const matrix& c, const list& q) {
  list first, last;
  for (const auto& item : items(q))
    if (admits_all<strict>(c, point_at(item))) lv::append(first, last, point_at(item));
  return first;
}

// One and the same point must admit the whole of q; different vectors may not use different
// points. An empty l gives false even when q is empty.
template <bool strict>
bool in_cone_at_some_point(const list& l, const list& q) {
  for (const auto& item : items(l))
    if (admits_list<strict>(inner_normal_cone(l, point_at(item)), q)) return true;
  return false;
}

// The kernel vector of the matrix whose rows are the differences of the
// given points to the base point, padded with zero rows to at least rows.
template <class Points>
vector kernel_of_differences(const vector& base, const Points& others, integer count,
                             integer rows) {
  // The argument others is a function that hands each remaining point to a visitor, so lists and
  // faces share this code. It must visit at most count points, since r runs on as the row index.
  matrix a(1, std::max(count, rows), base.first(), base.last());
  integer r = 0;
  others([&](const vector& q) {
    require(q.same_range(base), "points with different index ranges");
    ++r;
    // The difference of two 32-bit entries can need 33 bits, so it is formed wide and then
    // checked.
    for (integer i = base.first(); i <= base.last(); ++i)
      a(r, i) = narrow(static_cast<int128>(q(i)) - base(i));
  });
  return normal(a);
}

// A copy of l without the first point equal to x.
list without(const list& l, const vector& x) {
  list c;
  lv::copy(l, c);
  lv::remove(c, x);
  return c;
}

// The hull test runs on the other points only; with x left among them it would hold trivially.
bool is_no_vertex(const list& l, const vector& x) {
  list others = without(l, x);
  const bool inside = vertices::is_in_hull(x, others);
  lv::deep_clear(others);
  return inside;
}

void append_both_signs(list& first, list& last, const vector& v) {
  lv::append(first, last, v);
  lv::append(first, last, -v);
}

// A fraction with a positive denominator.
struct fraction {
  int128 num, den;
  // Both signs flip together, so 1/-2 becomes -1/2 and the value stays. The comparison below
  // relies on the positive denominator; callers must not pass zero.
  fraction(int128 n, int128 d) : num(d < 0 ? -n : n), den(d < 0 ? -d : d) {}
};

// a < b, exactly, by comparing the integer parts and then the reciprocals
// of the remainders (a continued fraction), so that no product is formed.
bool less(fraction a, fraction b) {
  // For 7/3 and 5/2 both integer parts are 2 and both remainders 1, so the next round compares 2/1
  // with 3/1; 2 < 3 gives true.
  for (;;) {
    int128 qa = a.num / a.den, ra = a.num % a.den;
    // Division truncates toward zero, so a negative remainder is shifted to get the floor: -1/2
    // gives quotient -1 and remainder 1, not 0 and -1.
    if (ra < 0) --qa, ra += a.den;
    int128 qb = b.num / b.den, rb = b.num % b.den;
    if (rb < 0) --qb, rb += b.den;
    if (qa != qb) return qa < qb;
    // The integer parts are equal here. With rb zero, b is the integer itself and a is not below
    // it; this test must come first so that two equal integers give false.
    if (rb == 0) return false;
    if (ra == 0) return true;
    // ra/da < rb/db exactly when db/rb < da/ra.
    const fraction next_a(b.den, rb), next_b(a.den, ra);
    // The sides have changed places because taking reciprocals reverses the order. The new
    // denominators are the old remainders, strictly smaller than before, so the loop ends.
    a = next_a;
    b = next_b;
  }
}

// From start, the least (or the greatest) of the fractions
// (c . x1) / (c . (x1 - x2)) over the columns c of cone with a nonzero
// denominator, both products exact.
template <bool least>
fraction extreme_ratio(const matrix& cone, const vector& x1, const vector& x2, fraction start) {
  // Each ratio is the t at which x1 - t (x1 - x2) has inner product zero with the column. The
  // start value also limits the result: the least never exceeds it, the greatest never falls below
  // it.
  fraction t = start;
  for (integer j = cone.first_column(); j <= cone.last_column(); ++j) {
    int128 e = 0;
    for (integer i = x1.first(); i <= x1.last(); ++i)
      e += static_cast<int128>(cone(i, j)) * (static_cast<int128>(x1(i)) - x2(i));
    // The inner product with this column does not change from x1 to x2, so there is no ratio to
    // take.
    if (e == 0) continue;
    const fraction f(exact_sum(cone, j, x1), e);
    if (least ? less(f, t) : less(t, f)) t = f;
  }
  return t;
}

}  // namespace

// Works on a copy because the enumeration brings x to the front by exchanging the contents of
// vectors. The faces found hold their own copies of the points, so the working list can be
// released before returning.
faces compute_facets(const list& l, const vector& x) {
  const integer n = static_cast<integer>(x.length());
  list points;
  lv::copy(l, points);
  if (!lv::is_in(points, x)) lv::construct(std::make_shared<vector>(x), points);
  faces result = ifp::create(n - 1, n, points, x);
  lv::deep_clear(points);
  return result;
}

// When x itself is in l it contributes a zero vector, which adds nothing to the combinations of a
// generator list.
void shifted_points(const list& l, const vector& x, list& first, list& last) {
  for (const auto& item : items(l)) {
    const vector& p = point_at(item);
    require(p.same_range(x), "points with different index ranges");
    vector d(x.first(), x.last());
    for (integer i = x.first(); i <= x.last(); ++i) d(i) = narrow(static_cast<int128>(p(i)) - x(i));
    lv::append_diff(first, last, d);
  }
}

vector normal(const matrix& a) {
  natural deg = 0;
  return exact_normals::primitive_normal(a, 0, deg);
}

// Differences to the first point fill count - 1 rows, and zero rows bring the matrix to at least
// as many rows as columns: two points in dimension 3 give one difference and two zero rows.
vector normal(const list& l) {
  const vector& p = point_of(l);
  const auto count = static_cast<integer>(lv::length_of(l));
  return kernel_of_differences(
      p,
      [&](auto&& visit) {
        for (const auto& item : items(lv::tail_of(l))) visit(point_at(item));
      },
      count - 1, std::max(static_cast<integer>(p.length()), count));
}

// All points of l lie on one side of a facet, so one point off its hyperplane settles the sign.
// With f through (0,0) and (1,0), v = (0,-1) and p = (0,1), the value -1 is below h = 0 and v
// becomes (0,1). If no such point exists, v keeps its sign. The walk must stop after a negation,
// since h belongs to the old v.
void orientate_normal(const list& l, const face& f, vector& v) {
  require(f != nullptr && !f->empty() && (*f)(f->first()) != nullptr, "an empty face");
  const int128 h = static_cast<int128>(*(*f)(f->first()) * v);
  for (const auto& item : items(l)) {
    const vector& p = point_at(item);
    if (ifp::is_in(f, p)) continue;
    int128 value = 0;
    for (integer i = p.first(); i <= p.last(); ++i)
      value += static_cast<int128>(p(i)) * static_cast<int128>(v(i));
    if (value == h) continue;
    if (value < h) v = -v;
    return;
  }
}

vector inner_normal(const list& l, const face& f) {
  require(f != nullptr && !f->empty() && (*f)(f->first()) != nullptr, "an empty face");
  const vector& base = *(*f)(f->first());
  const auto count = static_cast<integer>(f->length()) - 1;
  // The minimum of one row keeps the matrix nonempty for a face of a single point.
  vector v = kernel_of_differences(
      base,
      [&](auto&& visit) {
        for (integer i = f->first() + 1; i <= f->last(); ++i) visit(*(*f)(i));
      },
      count, 1);
  orientate_normal(l, f, v);
  return v;
}

void inner_normals(const list& l, const faces& fs, list& first, list& last) {
  for (const auto& f : items(fs)) {
    const vector v = inner_normal(l, f);
    lv::append(first, last, v);
    if (ifp::length_of(fs) == 1) lv::append(first, last, -v);
  }
}

void normals(const list& l, const vector& x, list& first, list& last) {
  const vector v = normal(l);
  const integer n = static_cast<integer>(v.length());
  const integer piv = integer_vectors_utilities::pivot(v);
  // A zero normal has no pivot entry: the points already span the space, and nothing is appended.
  if (piv > v.last()) return;
  if (x.length() <= 2) {
    append_both_signs(first, last, v);
    return;
  }
  // The transformation is built from the normal with a positive pivot entry; the sign does not
  // matter for the result, as both signs of v are appended at the end.
  const vector w = v(piv) < 0 ? -v : v;
  const transformations::transformation t = transformations::build_transfo(w, piv);
  const vector y = integer_vectors_utilities::reduce(t * x, piv);
  // Normals go back by the transpose because the product of u with t * p equals the product of
  // transpose(t) * u with p.
  const transformations::transformation tt = transformations::transpose(t);
  list reduced = tivl::transformed_and_reduced(t, piv, l);
  // The generators of the reduced configuration, brought back to the
  // space of l; they go after what the list held before.
  list found, found_last;
  // The reduced points live in dimension n - 1, where at least n points are needed to span the
  // space. With fewer points, or fewer than two facets, the recursion goes down one more dimension
  // and stops at length 2.
  if (static_cast<integer>(lv::length_of(reduced)) > n - 1) {
    faces fs = compute_facets(reduced, y);
    if (ifp::length_of(fs) >= 2)
      inner_normals(reduced, fs, found, found_last);
    else
      normals(reduced, y, found, found_last);
    ifp::deep_clear(fs);
  } else {
    normals(reduced, y, found, found_last);
  }
  lv::deep_clear(reduced);
  // The generators regain a coordinate 0 at piv before the transformation. This is done on a
  // separate list so that vectors the caller already had in (first, last) are not transformed too.
  tivl::insert_and_transform(found, piv, 0, tt);
  lv::shallow_concat(first, last, found);
  // Only the list structure is released, because the vectors are now in use by (first, last).
  lv::shallow_clear(found);
  append_both_signs(first, last, v);
}

list generators(const list& l, const faces& fs, const vector& x) {
  list first, last;
  if (ifp::length_of(fs) > 1) {
    inner_normals(l, fs, first, last);
    return first;
  }
  if (is_no_vertex(l, x)) return first;
  normals(l, x, first, last);
  // For two points the normals cover only directions orthogonal to their difference, so the
  // difference itself is added. With x = (0,0) and p = (1,0) they are (0,1) and (0,-1), and (1,0)
  // completes the half-plane.
  if (lv::length_of(l) == 2) shifted_points(l, x, first, last);
  return first;
}

list generators(const list& l, const vector& x) {
  list first, last;
  if (is_no_vertex(l, x)) return first;
  // Facets are worth enumerating only with more points than coordinates, since n + 1 points are
  // the least that span dimension n. With fewer than two facets the list is treated as not
  // spanning the space.
  if (static_cast<integer>(lv::length_of(l)) > static_cast<integer>(x.length())) {
    faces fs = compute_facets(l, x);
    if (ifp::length_of(fs) >= 2) {
      inner_normals(l, fs, first, last);
      ifp::deep_clear(fs);
      return first;
    }
    ifp::deep_clear(fs);
  }
  normals(l, x, first, last);
  if (lv::length_of(l) == 2) shifted_points(l, x, first, last);
  return first;
}

// A first pass counts the columns to size the matrix. Points equal to x are left out because their
// zero column would make every strict test fail, 0 > 0 being false.
matrix inner_normal_cone(const list& l, const vector& x) {
  integer m = 0;
  for (const auto& item : items(l))
    if (!standard_integer_vectors::equal(point_at(item), x)) ++m;
  matrix c(x.first(), x.last(), 1, m);
  integer j = 0;
  for (const auto& item : items(l)) {
    const vector& p = point_at(item);
    if (standard_integer_vectors::equal(p, x)) continue;
    ++j;
    for (integer i = x.first(); i <= x.last(); ++i)
      c(i, j) = narrow(static_cast<int128>(p(i)) - x(i));
  }
  return c;
}

// Unlike the form above, every point of l gets a column, x included. For x = (1,0) and p = (3,2)
// the column is 3 over (3,2), which admits w when 3 w(1) + 2 w(2) >= 3.
matrix included_normal_cone(const list& l, const vector& x) {
  const auto m = static_cast<integer>(lv::length_of(l));
  matrix c(x.first() - 1, x.last(), 1, m);
  integer j = 0;
  for (const auto& item : items(l)) {
    const vector& p = point_at(item);
    ++j;
    int128 s = 0;
    for (integer i = x.first(); i <= x.last(); ++i) {
      c(i, j) = p(i);
      s += static_cast<int128>(x(i)) * p(i);
    }
    c(x.first() - 1, j) = narrow(s);
  }
  return c;
}

// Ignores a row of right-hand sides, and raises an error for a sum beyond 32 bits, where the tests
// below compare the wide sums directly.
integer evaluate(const matrix& c, integer j, const vector& w) { return narrow(exact_sum(c, j, w)); }

bool satisfies(const matrix& c, integer j, const vector& w) { return admits<false>(c, j, w); }
bool strictly_satisfies(const matrix& c, integer j, const vector& w) {
  return admits<true>(c, j, w);
}
bool satisfies(const matrix& c, const vector& w) { return admits_all<false>(c, w); }
bool strictly_satisfies(const matrix& c, const vector& w) { return admits_all<true>(c, w); }
bool satisfies(const matrix& c, const list& q) { return admits_list<false>(c, q); }
bool strictly_satisfies(const matrix& c, const list& q) { return admits_list<true>(c, q); }
list satisfy(const matrix& c, const list& q) { return admitted<false>(c, q); }
list strictly_satisfy(const matrix& c, const list& q) { return admitted<true>(c, q); }

bool contained_in_cone(const list& l, const vector& x, const list& q) {
  return admits_list<false>(inner_normal_cone(l, x), q);
}
bool strictly_contained_in_cone(const list& l, const vector& x, const list& q) {
  return admits_list<true>(inner_normal_cone(l, x), q);
}
bool contained_in_cone(const list& l, const list& q) { return in_cone_at_some_point<false>(l, q); }
bool strictly_contained_in_cone(const list& l, const list& q) {
  return in_cone_at_some_point<true>(l, q);
}

// With x1 = (1), x2 = (-1), c1 = (1) and c2 = (-1), the ratios are 1/2 and -1/-2 = 1/2, so the
// answer is true: equality counts.
bool in_union(const vector& x1, const vector& x2, const matrix& c1, const matrix& c2) {
  require(x1.same_range(x2), "points with different index ranges");
  const fraction t1 = extreme_ratio<true>(c1, x1, x2, fraction(1, 1));
  const fraction t2 = extreme_ratio<false>(c2, x1, x2, fraction(0, 1));
  return !less(t1, t2);
}

// True when either list is empty; otherwise the first failing pair ends the walk.
bool in_union(const list& l1, const list& l2, const matrix& c1, const matrix& c2) {
  for (const auto& first : items(l1))
    for (const auto& second : items(l2))
      if (!in_union(point_at(first), point_at(second), c1, c2)) return false;
  return true;
}

}  // namespace quellix::inner_normal_cones
