/*
 * Converts between simplices and cells in both directions. cell_of turns a simplex into a cell,
 * cells_of does so along a triangulation, and simplices_of goes back. The non-flat path takes the
 * cells in front of the first flat simplex, merges those of equal normal, and has refinement_of
 * triangulate anew the merged cells that are no longer simplices. That refinement uses the deep
 * conversion here, so its cells outlive the temporary triangulation.
 */
#include "polyhedral/subdivisions/triangulations_and_subdivisions.hpp"

#include <memory>

#include "numbers/errors.hpp"
#include "polyhedral/polytopes/transforming_integer_vector_lists.hpp"
#include "polyhedral/subdivisions/dynamic_triangulations.hpp"
#include "polyhedral/subdivisions/unfolding_subdivisions.hpp"
#include "vectors/lists_of_integer_vectors.hpp"
#include "vectors/standard_integer_vecvecs.hpp"

namespace quellix::triangulations_and_subdivisions {

namespace {

namespace gl = generic_lists;
namespace lv = lists_of_integer_vectors;
namespace ims = integer_mixed_subdivisions;
namespace sx = simplices;
using vector = standard_integer_vectors::vector;
using list = lists_of_integer_vectors::list;

mixed_cell cell_of(integer n, simplex s, bool deep) {
  require(sx::dimension(s) == n + 1, "a simplex of another dimension");
  mixed_cell c;
  c.nor = std::make_shared<vector>(sx::normal(s));
  c.pts = std::make_shared<ims::array_of_lists>(1, 1);
  list last;
  for (integer k = 1; k <= n + 1; ++k) {
    // The first call is given the coordinates to copy; the second is given the link, so cell and
    // simplex then refer to the same vector.
    if (deep)
      lv::append((*c.pts)(1), last, *s->pts(k).pt);
    else
      gl::append((*c.pts)(1), last, s->pts(k).pt);
  }
  return c;
}

mixed_subdivision cells_of(integer n, const triangulation& t, bool deep, bool non_flat) {
  mixed_subdivision first, last;
  try {
    for (const auto& simplex : items(t)) {
      // Stopping instead of skipping relies on the list order, in which flat simplices stand
      // behind all others.
      if (non_flat && sx::is_flat(simplex)) break;
      gl::append(first, last, cell_of(n, simplex, deep));
    }
  } catch (...) {
    ims::deep_clear(first);
    throw;
  }
  return first;
}

// The cells of a dynamic lifting of the points of c without their
// liftings.
mixed_subdivision refinement_of(integer n, const mixed_cell& c) {
  // Strips the old lifting: for n = 2, (1, 0, 5) becomes (1, 0), ready to be lifted afresh.
  list l = transforming_integer_vector_lists::reduced((*c.pts)(1), n + 1);
  list lifted, lifted_last;
  triangulation t;
  mixed_subdivision cells;
  try {
    dynamic_triangulations::dynamic_lifting(l, false, true, 0, lifted, lifted_last, t);
    // Must be the deep form, because t and the lifted points are released below.
    cells = deep_create(n, t);
  } catch (...) {
    triangulations::clear(t);
    lv::deep_clear(lifted);
    lv::deep_clear(l);
    throw;
  }
  triangulations::clear(t);
  lv::deep_clear(lifted);
  lv::deep_clear(l);
  return cells;
}

mixed_subdivision non_flat_create(integer n, const triangulation& t, bool deep) {
  mixed_subdivision cells = cells_of(n, t, deep, true);
  mixed_subdivision merged, result, last;
  try {
    merged = unfolding_subdivisions::merge(cells);
    for (mixed_cell c : items(merged)) {
      // A cell of n+1 points is already a simplex. For n = 2, two triangles sharing an edge and a
      // normal merge into 4 points and are refined; a lone triangle has 3 and is not. c is a copy,
      // so the cells in merged do not receive the refinement.
      if (gl::length_of((*c.pts)(1)) > static_cast<natural>(n) + 1)
        c.sub = std::make_shared<mixed_subdivision>(refinement_of(n, c));
      gl::append(result, last, c);
    }
  } catch (...) {
    ims::deep_clear(result);
    gl::clear(merged);
    ims::deep_clear(cells);
    throw;
  }
  gl::clear(merged);
  ims::deep_clear(cells);
  return result;
}

triangulation simplices_of(integer n, const mixed_subdivision& s, bool deep) {
  triangulation t;
  try {
    for (const mixed_cell& c : items(s)) {
      require(c.pts != nullptr && !c.pts->empty(), "a cell without points");
      standard_integer_vecvecs::vecvec v(1, n + 1);
      list p = (*c.pts)(c.pts->first());
      for (integer k = 1; k <= n + 1; ++k, p = gl::tail_of(p)) {
        // Tested before the head is read. Points beyond the first n+1 are ignored: for n = 2 a
        // cell of 4 points gives the simplex of its first 3.
        require(!gl::is_null(p), "a cell of fewer than n+1 points");
        v(k) = deep ? std::make_shared<vector>(*gl::head_of(p)) : gl::head_of(p);
      }
      // Putting each simplex in front reverses the order: cells 1, 2, 3 give simplices 3, 2, 1.
      gl::construct(sx::create(v), t);
    }
  } catch (...) {
    triangulations::clear(t);
    throw;
  }
  // Cells carry no neighbour links, so these are found by comparing all pairs once the list is
  // complete.
  triangulations::connect(t);
  return t;
}

}  // namespace

mixed_cell deep_create(integer n, simplex s) { return cell_of(n, s, true); }
mixed_cell shallow_create(integer n, simplex s) { return cell_of(n, s, false); }
mixed_subdivision deep_create(integer n, const triangulation& t) {
  return cells_of(n, t, true, false);
}
mixed_subdivision shallow_create(integer n, const triangulation& t) {
  return cells_of(n, t, false, false);
}
mixed_subdivision non_flat_deep_create(integer n, const triangulation& t) {
  return non_flat_create(n, t, true);
}
mixed_subdivision non_flat_shallow_create(integer n, const triangulation& t) {
  return non_flat_create(n, t, false);
}
triangulation deep_create(integer n, const mixed_subdivision& s) {
  return simplices_of(n, s, true);
}
triangulation shallow_create(integer n, const mixed_subdivision& s) {
  return simplices_of(n, s, false);
}

}  // namespace quellix::triangulations_and_subdivisions
