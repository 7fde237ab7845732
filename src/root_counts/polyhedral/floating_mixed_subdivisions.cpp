/*
 * Finds the inner normal of a fine cell by solving linear equations, and builds mixed cells from
 * given normals. The cell of a normal gathers, from each lifted list, the face on which the inner
 * product with the normal is minimal up to tol. The two subdivision builders repeat that step, one
 * over a list of normals and the other over the normals of an existing subdivision, so a change to
 * how one cell is made reaches both.
 */
#include "root_counts/polyhedral/floating_mixed_subdivisions.hpp"

#include "linear_algebra/standard_floating_linear_solvers.hpp"
#include "numbers/errors.hpp"
#include "root_counts/polyhedral/floating_support_functions.hpp"
#include "vectors/standard_floating_matrices.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::floating_mixed_subdivisions {

namespace {

namespace fsf = floating_support_functions;
namespace gl = generic_lists;
using point_list = lists_of_floating_vectors::list;

}  // namespace

link_to_vector compute_inner_normal(integer n, const array_of_lists& pts) {
  const integer m = n - 1;
  integer edges = 0;
  // A list of k points gives k - 1 edges, all from its first point; for n = 3, two lists of two
  // points give the required 2.
  for (const point_list& l : pts)
    if (!gl::is_null(l)) edges += static_cast<integer>(gl::length_of(l)) - 1;
  require(n >= 1 && edges == m, "a fine cell has one edge fewer than the dimension");
  auto result = std::make_shared<vector>(1, n);
  if (m == 0) {
    (*result)(1) = 1.0;
    return result;
  }
  standard_floating_matrices::matrix a(1, m, 1, m);
  vector rhs(1, m);
  integer c = 0;
  for (const point_list& l : pts) {
    if (gl::is_null(l)) continue;
    const vector& f = *gl::head_of(l);
    require(f.first() == 1 && f.last() == n, "lifted points not indexed 1..n");
    for (point_list t = gl::tail_of(l); !gl::is_null(t); t = gl::tail_of(t)) {
      const vector& p = *gl::head_of(t);
      require(p.same_range(f), "lifted points of different lengths");
      ++c;
      // With last component 1, a normal v has equal inner products with p and f when the sum of
      // (p(j) - f(j)) * v(j) is f(n) - p(n). For f = (0, 1) and p = (2, 5) this reads 2 * v(1) =
      // -4, so v = (-2, 1) and both products are 1.
      for (integer j = 1; j <= m; ++j) a(c, j) = p(j) - f(j);
      rhs(c) = f(n) - p(n);
    }
  }
  standard_integer_vectors::vector ipvt(1, m);
  integer info = 0;
  standard_floating_linear_solvers::lufac(a, m, ipvt, info);
  if (info != 0) return result;
  standard_floating_linear_solvers::lusolve(a, m, ipvt, rhs);
  for (integer j = 1; j <= m; ++j) (*result)(j) = rhs(j);
  (*result)(n) = 1.0;
  return result;
}

mixed_cell create(const array_of_lists& lifted, const vector& normal, double tol) {
  return generic_mixed_subdivisions::create_cell<vector, point_list, list_site>(
      lifted, normal, [tol](const point_list& l, const vector& v) {
        return fsf::face(l, v, fsf::minimal_support(l, v), tol);
      });
}

mixed_subdivision create(const array_of_lists& lifted, const point_list& normals, double tol) {
  return generic_mixed_subdivisions::cells_of_normals<vector, point_list, list_site>(
      normals, [&](const vector& v) { return create(lifted, v, tol); });
}

mixed_subdivision create(const array_of_lists& lifted, const mixed_subdivision& s, double tol) {
  return generic_mixed_subdivisions::cells_of_cells(
      s, [&](const vector& v) { return create(lifted, v, tol); });
}

}  // namespace quellix::floating_mixed_subdivisions
