/*
 * Builds integer mixed cells from lifted supports and inner normals, and recovers the primitive
 * normal of a cell from its points. A normal selects, in a lifted support, the points of least
 * inner product; the list and subdivision forms of create hand that selection to the generic
 * module for the normals they are given. compute_inner_normal goes the other way, from edge
 * differences to a kernel vector that is written over the cell's existing normal.
 */
#include "polyhedral/subdivisions/integer_mixed_subdivisions.hpp"

#include "linear_algebra/standard_integer_linear_solvers.hpp"
#include "numbers/errors.hpp"
#include "polyhedral/polytopes/exact_normals.hpp"
#include "polyhedral/polytopes/integer_support_functions.hpp"
#include "vectors/standard_integer_matrices.hpp"

namespace quellix::integer_mixed_subdivisions {

namespace {

namespace isf = integer_support_functions;
namespace gl = generic_lists;
using point_list = lists_of_integer_vectors::list;

}  // namespace

void compute_inner_normal(mixed_cell& c) {
  require(c.nor != nullptr && c.pts != nullptr, "cell without its normal or its points");
  vector& nor = *c.nor;
  require(nor.first() == 1, "normal not indexed from 1");
  // A component of m points gives m - 1 edges, so components of 3 and 2 points give 3 rows. Empty
  // components are skipped here and in the filling loop alike, which keeps the count equal to the
  // rows filled.
  integer rows = 0;
  for (const point_list& l : *c.pts)
    if (!gl::is_null(l)) rows += static_cast<integer>(gl::length_of(l)) - 1;
  standard_integer_matrices::matrix a(1, rows == 0 ? 1 : rows, 1, nor.last());
  integer r = 0;
  for (const point_list& l : *c.pts) {
    if (gl::is_null(l)) continue;
    const vector& f = *gl::head_of(l);
    require(f.same_range(nor), "lifted points of another range than the normal");
    for (const auto& v : items(gl::tail_of(l))) {
      const vector& p = *v;
      require(p.same_range(f), "lifted points of different lengths");
      ++r;
      for (integer j = 1; j <= nor.last(); ++j)
        a(r, j) = standard_integer_linear_solvers::arithmetic::minus(p(j), f(j));
    }
  }
  natural deg = 0;
  vector normal = exact_normals::primitive_normal(a, 0, deg);
  // The edges fix the normal up to its sign, and negating every entry keeps it orthogonal to them.
  // A lifting entry of 0 leaves the vector as it came.
  if (normal(normal.last()) < 0)
    for (integer& e : normal) e = standard_integer_linear_solvers::arithmetic::negated(e);
  standard_integer_vectors::copy(normal, nor);
}

mixed_cell create(const array_of_lists& lifted, const vector& normal) {
  return generic_mixed_subdivisions::create_cell<vector, point_list, list_site>(
      lifted, normal, [](const point_list& l, const vector& v) {
        return isf::face(l, v, isf::minimal_support(l, v));
      });
}

mixed_subdivision create(const array_of_lists& lifted, const point_list& normals) {
  return generic_mixed_subdivisions::cells_of_normals<vector, point_list, list_site>(
      normals, [&](const vector& v) { return create(lifted, v); });
}

mixed_subdivision create(const array_of_lists& lifted, const mixed_subdivision& s) {
  return generic_mixed_subdivisions::cells_of_cells(
      s, [&](const vector& v) { return create(lifted, v); });
}

void update(mixed_subdivision& target, mixed_subdivision& last, const mixed_subdivision& s) {
  for (const mixed_cell& c : items(s)) {
    require(c.nor != nullptr && c.pts != nullptr, "cell without its normal or its points");
    update(*c.pts, *c.nor, target, last);
  }
}

}  // namespace quellix::integer_mixed_subdivisions
