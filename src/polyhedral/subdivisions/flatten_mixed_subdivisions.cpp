/*
 * Turns a lifted structure into one at lifting 0, bottom up: lists of points, arrays of them, a
 * cell, then a whole subdivision. The last case gathers copies of the points into a new cell,
 * flattens that cell and hangs the old list below it as refinement.
 */
#include "polyhedral/subdivisions/flatten_mixed_subdivisions.hpp"

#include <memory>

#include "numbers/errors.hpp"

namespace quellix::flatten_mixed_subdivisions {

namespace {
namespace gl = generic_lists;
namespace lv = lists_of_integer_vectors;
}  // namespace

void flatten(list& l) {
  for (const auto& p : items(l)) {
    require(p != nullptr && !p->empty(), "a lifted point without coordinates");
    if ((*p)(p->last()) != 0) (*p)(p->last()) = 0;
  }
}

void flatten(array_of_lists& a) {
  for (list& l : a) flatten(l);
}

void flatten(mixed_cell& c) {
  if (c.pts) flatten(*c.pts);
  require(c.nor != nullptr, "a cell without a normal");
  // The normal is overwritten in place, so every holder of the vector sees the change.
  for (integer i = c.nor->first(); i <= c.nor->last(); ++i)
    (*c.nor)(i) = i == c.nor->last() ? 1 : 0;
}

array_of_lists collect_supports(integer /*n*/, const mixed_subdivision& s) {
  const mixed_cell& first = gl::head_of(s);
  require(first.pts != nullptr, "a cell without points");
  array_of_lists result(first.pts->first(), first.pts->last());
  // Holds the last node of each component, so that points can be appended while the cells are
  // walked.
  array_of_lists last(first.pts->first(), first.pts->last());
  try {
    for (const mixed_cell& c : items(s)) {
      require(c.pts != nullptr && result.contains(c.pts->first()) && result.contains(c.pts->last()),
              "a cell with components outside those of the first cell");
      for (integer i = c.pts->first(); i <= c.pts->last(); ++i)
        lv::deep_concat_diff(result(i), last(i), (*c.pts)(i));
    }
  } catch (...) {
    arrays_of_integer_vector_lists::deep_clear(result);
    throw;
  }
  return result;
}

void flatten(mixed_subdivision& s) {
  if (gl::is_null(s)) return;
  const mixed_cell& first = gl::head_of(s);
  require(first.nor != nullptr, "a cell without a normal");
  mixed_cell flat;
  flat.nor = std::make_shared<integer_mixed_subdivisions::vector>(1, first.nor->length());
  // The points must be copies: flattening shared ones would erase the liftings of the old cells.
  // Since the lifting counts in the comparison, (1, 2, 0) and (1, 2, 5) are both collected and
  // both end as (1, 2, 0).
  flat.pts = std::make_shared<array_of_lists>(collect_supports(first.nor->last() - 1, s));
  flat.sub = std::make_shared<mixed_subdivision>(s);
  flatten(flat);
  mixed_subdivision result;
  gl::construct(flat, result);
  s = result;
}

}  // namespace quellix::flatten_mixed_subdivisions
