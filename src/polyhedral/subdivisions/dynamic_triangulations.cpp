/*
 * Runs dynamic lifting as a loop over a private list of points still to place. Once initialize has
 * provided a simplex, each step picks a point, lifts it above the triangulation, updates the
 * simplices and appends the lifted point. Flattening is used both when the bound is passed and to
 * recover from an arithmetic error. The lifted list and the triangulation belong to the caller and
 * are changed as the loop goes, so they keep the progress made when an error is passed on.
 */
#include "polyhedral/subdivisions/dynamic_triangulations.hpp"

#include <memory>
#include <vector>

#include "numbers/errors.hpp"
#include "polyhedral/subdivisions/dynamic_lifting_functions.hpp"
#include "polyhedral/subdivisions/global_dynamic_triangulation.hpp"
#include "polyhedral/subdivisions/integer_lifting_utilities.hpp"

namespace quellix::dynamic_triangulations {

namespace {

namespace gl = generic_lists;
namespace lv = lists_of_integer_vectors;
namespace sx = simplices;
using vector = standard_integer_vectors::vector;

// The first node of l released, l its tail.
void drop_head(list& l) {
  // The tail is detached before the clear, which would otherwise release the whole list.
  list tail;
  gl::swap_tail(l, tail);
  gl::clear(l);
  l = tail;
}

// The state of one run of the loop.
struct run {
  bool order, inter;
  integer bound;
  list& lifted;
  list& lifted_last;
  triangulation& t;
  const before_flattening& save;
  list rest;
  list aside;  // set aside as interior, the last one first
  integer last_lifting = 1;

  void flatten() {
    // The step of the caller must come first: it needs the simplices with their liftings and
    // normals as they are before these are reset.
    save(t);
    triangulations::flatten(t);
  }

  // Places p, or sets it aside when it lies inside t.
  void place(const link_to_vector& p) {
    const integer n = p->last();
    // A new vector is made, as it will be shared by the simplices and the lifted list, while p
    // keeps its n coordinates. The lifting starts at 1, the lowest value tried.
    auto x = std::make_shared<vector>(1, n + 1);
    for (integer i = 1; i <= n; ++i) (*x)(i) = (*p)(i);
    (*x)(n + 1) = 1;
    if (inter && triangulations::is_in(t, *x)) {
      gl::construct(p, aside);
      return;
    }
    integer lifting = dynamic_lifting_functions::lift_to_place(t, *x);
    // With bound 10, a computed lifting of 14 leads to a flattening and lifting 1, which lies
    // above simplices that are all at 0. A bound of 0 or less sets no limit.
    if (bound > 0 && lifting > bound) {
      flatten();
      lifting = 1;
    }
    last_lifting = lifting;
    (*x)(n + 1) = lifting;
    // The update precedes the append, so a point whose update fails is not yet in the lifted list
    // when it is tried again.
    triangulations::update(t, x);
    gl::append(lifted, lifted_last, x);
  }

  void loop() {
    std::vector<link_to_vector> failed;
    while (!gl::is_null(rest)) {
      list others;
      const link_to_vector p = next_point(rest, order, others);
      drop_head(rest);
      try {
        place(p);
      } catch (const constraint_error&) {
        // Links are compared, not coordinates, so only a second failure of the same list entry is
        // passed on. This also makes the loop end, as every point can be put back at most once.
        for (const link_to_vector& f : failed)
          if (f == p) throw;
        failed.push_back(p);
        flatten();
        // In list order this point is the next one tried; without that order next_point may choose
        // another first.
        gl::construct(p, rest);
        last_lifting = 1;
      }
    }
    // The points set aside wait until here because their lifting is that of the last point placed,
    // or 1 after a restart.
    if (inter)
      integer_lifting_utilities::constant_lifting(aside, last_lifting, lifted, lifted_last);
  }
};

}  // namespace

void initialize(const list& l, bool order, list& rest, list& lifted, list& lifted_last,
                triangulation& t) {
  if (!gl::is_null(t)) {
    // The nodes must be new because drop_head releases them one by one, while the list l stays
    // with the caller.
    lv::shallow_clear(rest);
    gl::copy(l, rest);
    return;
  }
  const sx::simplex s = global_dynamic_triangulation::initial_simplex(l, order, rest);
  // An empty rest makes the loop do nothing, so points without an initial simplex are not placed.
  if (s == sx::null_simplex) {
    lv::shallow_clear(rest);
    return;
  }
  list first, last;
  try {
    for (integer k = 1; k <= sx::dimension(s); ++k) lv::append(first, last, *s->pts(k).pt);
    gl::construct(s, t);
  } catch (...) {
    sx::simplex c = s;
    sx::clear(c);
    lv::deep_clear(first);
    throw;
  }
  // The former lifted list is let go only after the simplex is in t, so an error above leaves it
  // untouched.
  lv::shallow_clear(lifted);
  lifted = first;
  lifted_last = last;
}

link_to_vector next_point(list& l, bool order, list& others) {
  if (!order) {
    const integer n = gl::head_of(l)->last();
    const link_to_vector p = global_dynamic_triangulation::max_extreme(l, n, -5, 5);
    lv::swap_to_front(l, p);
  }
  others = gl::tail_of(l);
  return gl::head_of(l);
}

void dynamic_lifting(const list& l, bool order, bool inter, integer bound, list& lifted,
                     list& lifted_last, triangulation& t, const before_flattening& save) {
  // Every point in the space of the first, checked before anything changes.
  if (!gl::is_null(l)) {
    const integer n = gl::head_of(l)->last();
    for (const auto& item : items(l))
      require(item != nullptr && item->first() == 1 && item->last() == n,
              "points of different spaces");
    require(gl::is_null(t) || simplices::dimension(gl::head_of(t)) == n + 1,
            "points outside the space of the triangulation");
  }
  run r{order, inter, bound, lifted, lifted_last, t, save, {}, {}, 1};
  try {
    initialize(l, order, r.rest, lifted, lifted_last, t);
    r.loop();
  } catch (...) {
    // Only the nodes of the two working lists are released; the points themselves may still belong
    // to l.
    lv::shallow_clear(r.rest);
    lv::shallow_clear(r.aside);
    throw;
  }
  lv::shallow_clear(r.aside);
}

void dynamic_lifting(const list& l, bool order, bool inter, integer bound, list& lifted,
                     list& lifted_last, triangulation& t) {
  dynamic_lifting(l, order, inter, bound, lifted, lifted_last, t, [](const triangulation&) {});
}

}  // namespace quellix::dynamic_triangulations
