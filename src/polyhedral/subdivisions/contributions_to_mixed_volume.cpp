/*
 * Discards points that add nothing to the mixed volume by testing, for one point of one support,
 * whether its normal cone is covered by cones of the other supports. A sweep first reduces the
 * supports to vertices, then runs a test on a work copy that shrinks as points fall out, so each
 * answer depends on the removals before it. The tests differ in how they get the generators of the
 * cone and how they check them, but the generators pass through with_generators, which releases
 * them.
 */
#include "polyhedral/subdivisions/contributions_to_mixed_volume.hpp"

#include <memory>

#include "numbers/errors.hpp"
#include "polyhedral/polytopes/inner_normal_cones.hpp"
#include "polyhedral/polytopes/normal_cone_intersections.hpp"
#include "polyhedral/polytopes/vertices.hpp"

namespace quellix::contributions_to_mixed_volume {

namespace {

namespace lv = lists_of_integer_vectors;
namespace ail = arrays_of_integer_vector_lists;
namespace ifp = integer_faces_of_polytope;
namespace inc = inner_normal_cones;

// Some support other than i has a point whose cone holds every vector of g.
bool in_one_other_cone(const array_of_lists& supports, const list& g, integer i) {
  // With i = 2 and supports 1..3, the entries 1 and 3 are tried and the first hit ends the search.
  // A tuple of one support has no other entry, so the answer is then false and the point is kept.
  for (integer j = supports.first(); j <= supports.last(); ++j)
    if (j != i && inc::contained_in_cone(supports(j), g)) return true;
  return false;
}

// The answer of a test on the generators g, which are released after it.
template <class Test>
bool with_generators(list g, Test test) {
  // Takes over g: its vectors are released whether the test returns or throws, so a caller must
  // not touch its own handle to the list afterwards.
  bool answer = false;
  try {
    answer = test(g);
  } catch (...) {
    lv::deep_clear(g);
    throw;
  }
  lv::deep_clear(g);
  return answer;
}

using point_test = bool (*)(const array_of_lists&, const vector&, integer);

// Points are tested in list order against what is left. If b of the vertices a, b, c, d is
// discarded, c and d are tested with the support a, c, d, and later supports see that reduced list
// too. Testing against the original supports instead could discard two points that are each
// superfluous only while the other is present.
array_of_lists sweep(const array_of_lists& supports, point_test zero_contribution) {
  array_of_lists work = vertex_points(supports);
  // vertex_points hands back the support list itself when it has fewer than two points. Such an
  // entry gets its own copy here, because the loop below releases work(i) and would otherwise
  // release the caller's points.
  for (integer i = work.first(); i <= work.last(); ++i)
    if (work(i) == supports(i)) {
      list own;
      lv::copy(supports(i), own);
      work(i) = own;
    }
  array_of_lists result(supports.first(), supports.last());
  try {
    for (integer i = work.first(); i <= work.last(); ++i) {
      list last;
      if (!lv::is_null(work(i))) {
        // The links are gathered in an array first, so removing a point from work(i) does not
        // disturb the walk.
        const auto pts = lv::shallow_create(work(i));
        for (integer k = pts.first(); k <= pts.last(); ++k) {
          // A copy by value: x is still compared or appended after its node may have left the
          // list.
          const vector x = *pts(k);
          if (zero_contribution(work, x, i))
            lv::remove(work(i), x);
          else
            lv::append(result(i), last, x);
        }
      }
      // The old entry is replaced by copies of the survivors, so work and result never share
      // points and both can be released independently.
      lv::deep_clear(work(i));
      lv::copy(result(i), work(i));
    }
  } catch (...) {
    ail::deep_clear(work);
    ail::deep_clear(result);
    throw;
  }
  ail::deep_clear(work);
  return result;
}

}  // namespace

array_of_lists vertex_points(const array_of_lists& supports) {
  array_of_lists result(supports.first(), supports.last());
  for (integer i = supports.first(); i <= supports.last(); ++i)
    result(i) = vertices::vertex_points(supports(i));
  return result;
}

faces create_facets(integer n, const list& l, const vector& x) {
  // The points are copied into a list of this function, so x can be put in front when it is
  // missing without changing l.
  list points;
  lv::copy(l, points);
  if (!lv::is_in(points, x)) lv::construct(std::make_shared<vector>(x), points);
  faces result;
  try {
    result = ifp::create(n - 1, n, points, x);
  } catch (...) {
    lv::deep_clear(points);
    throw;
  }
  lv::deep_clear(points);
  return result;
}

array_of_faces all_facets(integer n, const array_of_lists& supports) {
  array_of_faces result(supports.first(), supports.last());
  for (integer i = supports.first(); i <= supports.last(); ++i)
    result(i) = ifp::create(n - 1, n, supports(i));
  return result;
}

void copy(const array_of_faces& source, array_of_faces& target) {
  // The range of source is walked, so target must cover it. The two must be different arrays,
  // since an entry of target is released before the one of source is read.
  for (integer i = source.first(); i <= source.last(); ++i) {
    ifp::deep_clear(target(i));
    ifp::deep_copy(source(i), target(i));
  }
}

void copy_remove(list& l, const vector& x) {
  // Null links are dropped along with every occurrence of x. The release comes after the last use
  // of x, so x may be a point of l itself.
  list kept, last;
  for (const auto& p : items(l)) {
    if (p && !standard_integer_vectors::equal(*p, x)) lv::append(kept, last, *p);
  }
  lv::deep_clear(l);
  l = kept;
}

bool simple_zero_contribution(const array_of_lists& supports, const vector& x, integer i) {
  return with_generators(inc::generators(supports(i), x),
                         [&](const list& g) { return in_one_other_cone(supports, g, i); });
}

bool simple_zero_contribution(const array_of_lists& supports, const faces& f, const vector& x,
                              integer i) {
  return with_generators(inc::generators(supports(i), f, x),
                         [&](const list& g) { return in_one_other_cone(supports, g, i); });
}

bool exhaustive_zero_contribution(const array_of_lists& supports, const vector& x, integer i) {
  const integer n = static_cast<integer>(x.length());
  // The facets are built only when the support has more than n points. For x of length 3, four
  // points take this path, while three points go straight to the generators computed from the
  // points.
  if (static_cast<integer>(lv::length_of(supports(i))) > n) {
    faces f = create_facets(n, supports(i), x);
    bool answer = false;
    try {
      answer = exhaustive_zero_contribution(supports, f, x, i);
    } catch (...) {
      ifp::deep_clear(f);
      throw;
    }
    ifp::deep_clear(f);
    return answer;
  }
  return with_generators(inc::generators(supports(i), x), [&](const list& g) {
    return exhaustive_zero_contribution(supports, g, i);
  });
}

bool exhaustive_zero_contribution(const array_of_lists& supports, const faces& f, const vector& x,
                                  integer i) {
  // A null f stands for no facets, and the generators then come from the points of the support.
  // The list is handed to with_generators, which releases it.
  list g = ifp::is_null(f) ? inc::generators(supports(i), x) : inc::generators(supports(i), f, x);
  return with_generators(
      g, [&](const list& gs) { return exhaustive_zero_contribution(supports, gs, i); });
}

bool exhaustive_zero_contribution(const array_of_lists& supports, const list& g, integer i) {
  // The matrix is built for these generators and this i, so it has to be made anew for each cone
  // tested.
  const normal_cone_intersections::intersection_matrix ima =
      normal_cone_intersections::create(supports, g, i);
  return normal_cone_intersections::contained_in_union(supports, i, g, ima);
}

array_of_lists simple_sweep(const array_of_lists& supports) {
  return sweep(supports, [](const array_of_lists& s, const vector& x, integer i) {
    return simple_zero_contribution(s, x, i);
  });
}

// The facets are not kept between points: each test derives them from the current work list, which
// may have lost points since the last one.
array_of_lists exhaustive_sweep(const array_of_lists& supports) {
  return sweep(supports, [](const array_of_lists& s, const vector& x, integer i) {
    return exhaustive_zero_contribution(s, x, i);
  });
}

}  // namespace quellix::contributions_to_mixed_volume
