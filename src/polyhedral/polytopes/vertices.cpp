/*
 * Decides hull membership of a point by a linear program, and collects vertices and affinely
 * independent points. vertex_points runs that program once per point against a moving part of a
 * work list. The affinely independent sets start from at most two extremal points and grow by one
 * point per step: a normal is computed from the k points held, and a point off that hyperplane is
 * put in front. Growth stops when a step leaves the length unchanged.
 */
#include "polyhedral/polytopes/vertices.hpp"

#include <cmath>
#include <memory>

#include "numbers/errors.hpp"
#include "polyhedral/polytopes/dictionaries.hpp"
#include "polyhedral/polytopes/integer_face_enumerators.hpp"
#include "polyhedral/polytopes/integer_vectors_utilities.hpp"
#include "polyhedral/polytopes/linear_programming.hpp"
#include "polyhedral/polytopes/lists_of_vectors_utilities.hpp"
#include "polyhedral/polytopes/transformations.hpp"
#include "polyhedral/polytopes/transforming_integer_vector_lists.hpp"
#include "vectors/standard_floating_matrices.hpp"
#include "vectors/standard_integer_vecvecs.hpp"

namespace quellix::vertices {

namespace {

namespace lv = lists_of_integer_vectors;
using link_to_vector = standard_integer_vectors::link_to_vector;

constexpr double tolerance = 1.0E-10;

// The point of an item of a list, never null.
const vector& point_at(const link_to_vector& p) {
  require(p != nullptr, "null point in a list");
  return *p;
}
const vector& point_of(const list& l) { return point_at(lv::head_of(l)); }

list copy_of(const list& l) {
  list c;
  lv::copy(l, c);
  return c;
}

// The normal of the hyperplane through the first k points of l.
link_to_vector normal_of_first(integer k, const list& l) {
  standard_integer_vecvecs::vecvec v(1, k);
  list t = l;
  for (integer i = 1; i <= k; ++i, t = lv::tail_of(t)) {
    require(!lv::is_null(t), "fewer current points than announced");
    v(i) = lv::head_of(t);
  }
  return lists_of_vectors_utilities::compute_normal(v);
}

// The first point of p in direction v, among its extremal points, whose
// inner product with v differs from h; null when there is none.
link_to_vector off_hyperplane(const list& p, const vector& v, integer h) {
  // The maximum comes first, then the minimum. If both equal h, every point of p has inner product
  // h, so a null result means that p lies in the hyperplane.
  list ext = extremal_points(p, v);
  link_to_vector found;
  for (const auto& item : items(ext))
    if (point_at(item) * v != h) {
      found = item;
      break;
    }
  lv::shallow_clear(ext);
  return found;
}

}  // namespace

bool is_in_hull(const vector& x, const list& l) {
  floating_vector fx(x.first(), x.last());
  for (integer i = x.first(); i <= x.last(); ++i) fx(i) = static_cast<double>(x(i));
  return is_in_hull(fx, l);
}

bool is_in_hull(const floating_vector& x, const list& l) {
  const integer n = x.last();
  const integer m = static_cast<integer>(lv::length_of(l));
  // Column 0 holds the right-hand side, columns 1 to m the weights of the points, and the last n+1
  // columns artificial variables. Every equality takes two rows of opposite sign: rows i and n+i
  // for coordinate i, rows 2n+1 and 2n+2 for the sum of the weights.
  standard_floating_matrices::matrix dic(0, 2 * n + 2, 0, m + n + 1);
  for (integer j = 0; j <= m + n + 1; ++j) {
    dic(0, j) = j <= m ? 0.0 : -1.0;
    dic(2 * n + 1, j) = j <= m + 1 ? 1.0 : 0.0;
    dic(2 * n + 2, j) = j <= m + 1 ? -1.0 : 0.0;
  }
  for (integer i = 1; i <= n; ++i) {
    dic(i, 0) = x(i);
    dic(n + i, 0) = -x(i);
    list t = l;
    for (integer k = 1; k <= m; ++k, t = lv::tail_of(t)) {
      const double pk = static_cast<double>(point_of(t)(i));
      dic(i, k) = pk;
      dic(n + i, k) = -pk;
    }
    for (integer j = m + 1; j <= m + n + 1; ++j) {
      // Setting all artificial variables to 1 and all weights to 0 meets every equation, since
      // column m+1+i carries x(i) itself. For x = (2, 3) row 1 then reads 2 = 2 and the sum row
      // reads 1 = 1.
      dic(i, j) = j == m + 1 + i ? x(i) : 0.0;
      dic(n + i, j) = -dic(i, j);
    }
  }
  standard_integer_vectors::vector in_bas(1, 2 * n + 2);
  standard_integer_vectors::vector out_bas(1, m + n + 1);
  dictionaries::init_basis(in_bas, out_bas);
  integer nit = 0;
  bool feasible = false;
  linear_programming::dual_simplex(dic, tolerance, in_bas, out_bas, nit, feasible);
  if (!feasible) return false;
  const floating_vector sol = dictionaries::primal_solution(dic, in_bas, out_bas);
  double lambda = 0.0;
  for (integer k = 1; k <= m; ++k) lambda += sol(k);
  double mu = 0.0;
  for (integer k = m + 1; k <= m + n + 1; ++k) mu += sol(k);
  // x is in the hull when the artificial variables vanish and the weights alone sum to 1, within
  // the tolerance. For an empty l, lambda stays 0 and the answer is false.
  return std::abs(lambda - 1.0) <= tolerance && std::abs(mu) <= tolerance;
}

list vertex_points(const list& l) {
  if (lv::length_of(l) < 2) return l;
  list work, work_last;
  for (const auto& item : items(lv::tail_of(l))) lv::append(work, work_last, point_at(item));
  list result, result_last;
  // cursor shares the nodes of work, so vertices appended at the end come into its view. For the
  // one-dimensional points 0, 2, 1, the point 0 is tested against 2, 1 and kept, 2 against 1, 0
  // and kept, and 1 against 0, 2 and dropped.
  list cursor = work;
  for (const auto& item : items(l)) {
    const vector& p = point_at(item);
    if (!is_in_hull(p, cursor)) {
      lv::append(result, result_last, p);
      lv::append(work, work_last, p);
    }
    if (!lv::is_null(cursor)) cursor = lv::tail_of(cursor);
  }
  lv::deep_clear(work);
  return result;
}

list vertex_points1(const list& l) {
  list result, result_last;
  if (lv::is_null(l)) return result;
  const standard_integer_vecvecs::vecvec pts = lv::shallow_create(l);
  const integer m = pts.last();
  const integer n = static_cast<integer>(pts(1)->length());
  for (integer i = 1; i <= m; ++i)
    if (integer_face_enumerators::is_vertex(i, m, n, pts)) lv::append(result, result_last, *pts(i));
  return result;
}

list extremal_points(const list& l, const vector& v) {
  if (lv::length_of(l) <= 1) return copy_of(l);
  const vector* max_point = &point_of(l);
  const vector* min_point = max_point;
  integer max_value = *max_point * v;
  integer min_value = max_value;
  for (const auto& item : items(lv::tail_of(l))) {
    const vector& p = point_at(item);
    const integer value = p * v;
    // Strict comparisons keep the earlier point on a tie: for the values 3, 5, 1, 5 the second
    // point is the maximum.
    if (value > max_value) {
      max_value = value;
      max_point = &p;
    } else if (value < min_value) {
      min_value = value;
      min_point = &p;
    }
  }
  list result, result_last;
  if (max_value != min_value) lv::append(result, result_last, *max_point);
  lv::append(result, result_last, *min_point);
  return result;
}

list extremal_points(integer k, integer n, const list& l, const list& p) {
  (void)n;
  const link_to_vector v = normal_of_first(k, l);
  const integer h = point_of(l) * *v;
  const link_to_vector found = off_hyperplane(p, *v, h);
  list result = l;
  if (found) lv::construct(std::make_shared<vector>(*found), result);
  return result;
}

list extremal_points(integer n, const list& p) {
  vector ones(1, n);
  for (integer i = 1; i <= n; ++i) ones(i) = 1;
  list result = extremal_points(p, ones);
  if (lv::length_of(result) < 2) return result;
  for (integer k = 2; k <= n; ++k) {
    const natural before = lv::length_of(result);
    result = extremal_points(k, n, result, p);
    // result holds k points at the start of step k, so an unchanged length means that no point of
    // p lies off the current hyperplane.
    if (lv::length_of(result) == before) break;
  }
  return result;
}

list max_extremal_points(integer k, integer n, const list& l, const list& p) {
  list result = copy_of(l);
  // k affinely independent points of an n-dimensional space admit one more
  // only while k <= n.
  if (k > n) return result;
  const link_to_vector v = normal_of_first(k, l);
  const integer h = point_of(l) * *v;
  if (const link_to_vector found = off_hyperplane(p, *v, h)) {
    lv::construct(std::make_shared<vector>(*found), result);
    return result;
  }
  const integer piv = integer_vectors_utilities::pivot(*v);
  if (n <= 1 || piv > v->last()) return result;
  // Here all points of l and p have inner product h with v. The transformation turns that product
  // into coordinate piv, which can be dropped without loss, and the search goes on with the same k
  // in n-1 dimensions, at the latest until k > n.
  const transformations::transformation t = transformations::build_transfo(*v, piv);
  const transformations::transformation t_inv = transformations::invert(t);
  list reduced_l = transforming_integer_vector_lists::transformed_and_reduced(t, piv, l);
  list reduced_p = transforming_integer_vector_lists::transformed_and_reduced(t, piv, p);
  list found = max_extremal_points(k, n - 1, reduced_l, reduced_p);
  lv::deep_clear(reduced_l);
  lv::deep_clear(reduced_p);
  // The lower level gives back k points when it finds no further one. With k+1 points, putting h
  // back as coordinate piv and applying the inverse returns them to the space of p.
  if (lv::length_of(found) == static_cast<natural>(k + 1)) {
    transforming_integer_vector_lists::insert_and_transform(found, piv, h, t_inv);
    lv::deep_clear(result);
    return found;
  }
  lv::deep_clear(found);
  return result;
}

list two_extremal_points(integer n, const list& p) {
  if (lv::length_of(p) < 3) return copy_of(p);
  list result;
  for (integer g = 1; g <= n && lv::length_of(result) < 2; ++g) {
    const vector* min_point = &point_of(p);
    const vector* max_point = min_point;
    for (const auto& item : items(lv::tail_of(p))) {
      const vector& q = point_at(item);
      if (q(g) < (*min_point)(g)) min_point = &q;
      if (q(g) > (*max_point)(g)) max_point = &q;
    }
    // A later coordinate is reached only if all points agree in the earlier ones. For (1, 3), (1,
    // 2), (1, 5), g = 1 gives (1, 3) and g = 2 adds the minimum (1, 2); had (1, 2) come first, the
    // maximum (1, 5) would be added.
    if (lv::is_null(result)) {
      lv::construct(std::make_shared<vector>(*min_point), result);
      if ((*min_point)(g) != (*max_point)(g))
        lv::construct(std::make_shared<vector>(*max_point), result);
    } else if (!standard_integer_vectors::equal(*min_point, point_of(result))) {
      lv::construct(std::make_shared<vector>(*min_point), result);
    } else if (!standard_integer_vectors::equal(*max_point, point_of(result))) {
      lv::construct(std::make_shared<vector>(*max_point), result);
    }
  }
  return result;
}

list max_extremal_points(integer n, const list& p) {
  if (lv::length_of(p) <= 2) return copy_of(p);
  list result = two_extremal_points(n, p);
  if (lv::length_of(result) < 2) return result;
  for (integer k = 2; k <= n; ++k) {
    list next = max_extremal_points(k, n, result, p);
    const bool grew = lv::length_of(next) > lv::length_of(result);
    // next consists of its own copies, so the previous set can be released together with its
    // vectors.
    lv::deep_clear(result);
    result = next;
    if (!grew) break;
  }
  return result;
}

}  // namespace quellix::vertices
