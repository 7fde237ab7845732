/*
 * Triangulates the Cayley embedding of the supports by dynamic lifting and turns the simplices and
 * lifted points into mixed cells and lifted supports. Points and cells are first extracted in
 * Cayley coordinates and then deflated. One dynamic_cayley returns the mixed subdivision and hands
 * dynamic_lifting a callback that gathers cells in saved; the other leaves the triangulation with
 * the caller. Both release the embedding and the list of lifted points on success and on failure.
 */
#include "polyhedral/subdivisions/cayley_trick.hpp"

#include "numbers/errors.hpp"
#include "polyhedral/subdivisions/cayley_embedding.hpp"
#include "polyhedral/subdivisions/dynamic_triangulations.hpp"
#include "polyhedral/subdivisions/flatten_mixed_subdivisions.hpp"

namespace quellix::cayley_trick {

namespace {

namespace gl = generic_lists;
namespace lv = lists_of_integer_vectors;
namespace ims = integer_mixed_subdivisions;
namespace ce = cayley_embedding;

// The deflated mixed cells of all simplices of t, or of those made since
// the last flattening.
mixed_subdivision deflated_cells(integer n, const vector& mix, const triangulation& t, bool all) {
  mixed_subdivision s =
      all ? ce::extract_mixed_cells(n, mix, t) : ce::extract_non_flat_mixed_cells(n, mix, t);
  ce::deflate(n, s);
  return s;
}

// The head cell of s (the flat cell) followed by the cells of rest.
mixed_subdivision behind_head(const mixed_subdivision& s, const mixed_subdivision& rest) {
  mixed_subdivision result = rest;
  gl::construct(gl::head_of(s), result);
  return result;
}

}  // namespace

array_of_lists extract(integer n, const vector& mix, const list& l) {
  array_of_lists lifted(mix.first(), mix.last());
  try {
    for (integer k = mix.first(); k <= mix.last(); ++k) {
      lifted(k) = ce::extract(k - mix.first(), n, l);
      ce::deflate(n, lifted(k));
    }
  } catch (...) {
    arrays_of_integer_vector_lists::deep_clear(lifted);
    throw;
  }
  return lifted;
}

mixed_subdivision extract(integer n, const vector& mix, const triangulation& t, const list& l,
                          array_of_lists& lifted) {
  // lifted is replaced only after both the supports and the cells have been made, so a failure in
  // making them leaves the caller's lists as they were.
  array_of_lists supports = extract(n, mix, l);
  mixed_subdivision s = deflated_cells(n, mix, t, true);
  arrays_of_integer_vector_lists::deep_clear(lifted);
  lifted = std::move(supports);
  return s;
}

mixed_subdivision extract_and_clear(integer n, const vector& mix, triangulation& t, list& l,
                                    array_of_lists& lifted, natural& count) {
  mixed_subdivision s = extract(n, mix, t, l, lifted);
  // Counted first, since the clear below empties t.
  count = gl::length_of(t);
  triangulations::clear(t);
  lv::shallow_clear(l);
  return s;
}

natural dynamic_cayley(integer n, const vector& mix, const array_of_lists& supports, bool order,
                       bool inter, integer bound, array_of_lists& lifted, mixed_subdivision& s) {
  list cayley = ce::embedding_before_lifting(supports);
  list points, points_last;
  triangulation t;
  mixed_subdivision saved;  // the flat cell of the last level, once there is one
  const auto save = [&](const triangulation& u) {
    // While nothing is saved, every simplex is examined for a cell. Later the simplices flattened
    // before are represented by the head of saved, so new cells are taken only from the simplices
    // in front of the first flat one.
    mixed_subdivision cells = gl::is_null(saved)
                                  ? deflated_cells(n, mix, u, true)
                                  : behind_head(saved, deflated_cells(n, mix, u, false));
    flatten_mixed_subdivisions::flatten(cells);
    gl::clear(saved);  // its node only: the flat cell is held by cells now
    saved = cells;
  };
  natural count = 0;
  mixed_subdivision result;
  try {
    dynamic_triangulations::dynamic_lifting(cayley, order, inter, bound, points, points_last, t,
                                            save);
    // With nothing saved, all simplices of t are still to be extracted. Otherwise the flat cell
    // stands for the flattened ones and just the newer simplices are added.
    if (gl::is_null(saved)) {
      result = extract_and_clear(n, mix, t, points, lifted, count);
    } else {
      result = behind_head(saved, deflated_cells(n, mix, t, false));
      gl::clear(saved);
      array_of_lists supports = extract(n, mix, points);
      arrays_of_integer_vector_lists::deep_clear(lifted);
      lifted = std::move(supports);
      // Counts all simplices of t, flat ones and unmixed ones included, and not the cells.
      count = gl::length_of(t);
      triangulations::clear(t);
      lv::shallow_clear(points);
    }
  } catch (...) {
    ims::deep_clear(saved);
    triangulations::clear(t);
    lv::shallow_clear(points);
    lv::deep_clear(cayley);
    throw;
  }
  lv::deep_clear(cayley);
  // The old cells of s are released only here, so an exception from the work above leaves s
  // unchanged.
  ims::deep_clear(s);
  s = result;
  return count;
}

void dynamic_cayley(integer n, const vector& mix, const array_of_lists& supports, bool order,
                    bool inter, integer bound, array_of_lists& lifted, triangulation& t) {
  list cayley = ce::embedding_before_lifting(supports);
  list points, points_last;
  try {
    // No callback is passed here. t belongs to the caller and is not cleared by this function,
    // even after an exception.
    dynamic_triangulations::dynamic_lifting(cayley, order, inter, bound, points, points_last, t);
    array_of_lists supports_lifted = extract(n, mix, points);
    arrays_of_integer_vector_lists::deep_clear(lifted);
    lifted = std::move(supports_lifted);
  } catch (...) {
    lv::shallow_clear(points);
    lv::deep_clear(cayley);
    throw;
  }
  lv::shallow_clear(points);
  lv::deep_clear(cayley);
}

}  // namespace quellix::cayley_trick
