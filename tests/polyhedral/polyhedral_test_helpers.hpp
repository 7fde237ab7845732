#pragma once
// Helpers of the tests of the polyhedral layer: integer points, arrays and
// lists of them from brace lists, and the entries of vectors and faces as
// standard containers, so that expectations read as the points they are.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <vector>

#include "polyhedral/subdivisions/floating_mixed_subdivisions.hpp"
#include "system_supports.hpp"
#include "vectors/arrays_of_integer_vector_lists.hpp"
#include "vectors/lists_of_floating_vectors.hpp"
#include "vectors/lists_of_integer_vectors.hpp"
#include "vectors/standard_floating_vectors.hpp"
#include "vectors/standard_integer_vectors.hpp"
#include "vectors/standard_integer_vecvecs.hpp"

namespace quellix_test {

using quellix::integer;
using quellix::natural;
using ivector = quellix::standard_integer_vectors::vector;
using ivecvec = quellix::standard_integer_vecvecs::vecvec;
using ilist = quellix::lists_of_integer_vectors::list;
using point = std::vector<integer>;

// The point indexed 1..n.
inline ivector vec(const point& p) {
  ivector v(1, static_cast<integer>(p.size()));
  for (integer i = 1; i <= v.last(); ++i) v(i) = p[static_cast<std::size_t>(i - 1)];
  return v;
}

// The vector indexed from first.
inline ivector vec_from(integer first, const point& p) {
  ivector v(first, static_cast<integer>(first + static_cast<integer>(p.size()) - 1));
  for (integer i = v.first(); i <= v.last(); ++i) v(i) = p[static_cast<std::size_t>(i - first)];
  return v;
}

inline point entries(const ivector& v) { return {v.begin(), v.end()}; }

// The matrix with rows 1..rows and columns 1..columns, entries row after row.
template <class Matrix, class T>
Matrix matrix_by_rows(integer rows, integer columns, const std::vector<T>& by_rows) {
  Matrix a(1, rows, 1, columns);
  std::size_t k = 0;
  for (integer i = 1; i <= rows; ++i)
    for (integer j = 1; j <= columns; ++j) a(i, j) = by_rows[k++];
  return a;
}

// The configuration pts(1..m) of heap points.
inline ivecvec points(const std::vector<point>& ps) {
  ivecvec pts(1, static_cast<integer>(ps.size()));
  for (integer i = 1; i <= pts.last(); ++i)
    pts(i) = std::make_shared<ivector>(vec(ps[static_cast<std::size_t>(i - 1)]));
  return pts;
}

// A new list of copies of the points, in order.
inline ilist list_of(const std::vector<point>& ps) {
  namespace lv = quellix::lists_of_integer_vectors;
  ilist first, last;
  for (const point& p : ps) lv::append(first, last, vec(p));
  return first;
}

// The tuple 1..r of new lists of copies of the given supports.
inline quellix::arrays_of_integer_vector_lists::array_of_lists supports_of(
    const std::vector<std::vector<point>>& ss) {
  quellix::arrays_of_integer_vector_lists::array_of_lists a(1, static_cast<integer>(ss.size()));
  for (integer s = 1; s <= a.last(); ++s) a(s) = list_of(ss[static_cast<std::size_t>(s - 1)]);
  return a;
}

// The points of a list in order.
inline std::vector<point> points_of(const ilist& l) {
  namespace lv = quellix::lists_of_integer_vectors;
  std::vector<point> r;
  for (const auto& v : items(l)) r.push_back(entries(*v));
  return r;
}

// The points of a vecvec in index order.
inline std::vector<point> points_of(const ivecvec& v) {
  std::vector<point> r;
  for (const auto& p : v) r.push_back(entries(*p));
  return r;
}

// Twice the area of the convex hull of a set of points in the plane.
inline long twice_area(std::vector<point> p) {
  std::sort(p.begin(), p.end());
  p.erase(std::unique(p.begin(), p.end()), p.end());
  if (p.size() < 3) return 0;
  auto cross = [](const point& o, const point& a, const point& b) {
    return static_cast<long>(a[0] - o[0]) * (b[1] - o[1]) -
           static_cast<long>(a[1] - o[1]) * (b[0] - o[0]);
  };
  std::vector<point> hull(2 * p.size());
  std::size_t k = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], p[i]) <= 0) --k;
    hull[k++] = p[i];
  }
  for (std::size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && cross(hull[k - 2], hull[k - 1], p[i - 1]) <= 0) --k;
    hull[k++] = p[i - 1];
  }
  hull.resize(k - 1);
  long area = 0;
  for (std::size_t i = 0; i < hull.size(); ++i) {
    const point& a = hull[i];
    const point& b = hull[(i + 1) % hull.size()];
    area += static_cast<long>(a[0]) * b[1] - static_cast<long>(a[1]) * b[0];
  }
  return area < 0 ? -area : area;
}

// The double point indexed 1..n, and its entries.
inline quellix::standard_floating_vectors::vector floating_vec(const std::vector<double>& p) {
  quellix::standard_floating_vectors::vector v(1, static_cast<integer>(p.size()));
  for (integer i = 1; i <= v.last(); ++i) v(i) = p[static_cast<std::size_t>(i - 1)];
  return v;
}
inline std::vector<double> floating_entries(const quellix::standard_floating_vectors::vector& v) {
  return {v.begin(), v.end()};
}

// A floating cell of the normal and one component per list of points.
inline quellix::floating_mixed_subdivisions::mixed_cell floating_cell(
    const std::vector<double>& normal,
    const std::vector<std::vector<std::vector<double>>>& components) {
  namespace fms = quellix::floating_mixed_subdivisions;
  fms::mixed_cell c;
  c.nor = std::make_shared<fms::vector>(floating_vec(normal));
  c.pts = std::make_shared<fms::array_of_lists>(1, static_cast<integer>(components.size()));
  for (integer i = 1; i <= c.pts->last(); ++i) {
    quellix::lists_of_floating_vectors::list last;
    for (const auto& p : components[static_cast<std::size_t>(i - 1)])
      quellix::lists_of_floating_vectors::append((*c.pts)(i), last, floating_vec(p));
  }
  return c;
}

}  // namespace quellix_test
