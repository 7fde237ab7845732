/*
 * Decides whether the cone spanned by a list of generators is covered by inner normal cones of
 * points from the other supports. create tabulates once which generator satisfies which cone, and
 * the later steps address that table through the partition offsets. The search walks the
 * generators in order, selecting points until each generator is held; the generators are then
 * split among the selected points and the parts tested in pairs. The same excluded index i has to
 * be given to create and to the tests, since it fixes how remaining supports map to the tuple.
 */
#include "polyhedral/polytopes/normal_cone_intersections.hpp"

#include <vector>

#include "numbers/errors.hpp"
#include "polyhedral/polytopes/inner_normal_cones.hpp"

namespace quellix::normal_cone_intersections {

namespace {

namespace lv = lists_of_integer_vectors;
namespace ail = arrays_of_integer_vector_lists;

// The point of an item of a list, never null.
const vector& point_at(const list::item_type& p) {
  require(p != nullptr, "null point in a list");
  return *p;
}

// The index in the tuple of remaining support r.
integer support_of(integer r, integer i) { return r < i ? r : r + 1; }

// The column of the selected point of remaining support r.
integer selected_column(const intersection_matrix& ima, const vector& selection, integer r) {
  // Selections count from 1: partition(r) = 4 and selection(r) = 2 give column 5.
  return ima.partition(r) + selection(r) - 1;
}

// Generator t lies in the cone of a selected point.
bool covered(const intersection_matrix& ima, const vector& selection, integer t) {
  // A selection of 0 means that no point is chosen for r; it has no column, so it is tested before
  // the lookup.
  for (integer r = 1; r <= ima.n; ++r)
    if (selection(r) != 0 && ima.incidence(t, selected_column(ima, selection, r)) == 1) return true;
  return false;
}

// The last column of remaining support r.
integer last_column(const intersection_matrix& ima, integer r) {
  // For an empty support partition(r + 1) equals partition(r), so the last column falls before the
  // first and a loop over the range does nothing.
  return r < ima.n ? ima.partition(r + 1) - 1 : ima.nc;
}

// State of one backtracking search. The levels of the recursion share one selection, and each
// level resets to 0 the entry it has set. The reference members require the arguments to outlive
// the search.
struct search {
  const array_of_lists& supports;
  integer i;
  const list& g;
  const intersection_matrix& ima;
  vector selection;
  bool result = false;
  bool go_on = true;

  // On entry generators 1..t-1 are held by selected cones. The call either extends the selection
  // until t is held too, or returns with result still false so that the caller can try its next
  // column.
  void select(integer t) {
    // Past the last generator the selection is complete and gets the pairwise test. With no
    // generators this happens at once with nothing selected, and the result is true because there
    // are no parts to compare.
    if (t > ima.m) {
      result = contained_in_union(supports, i, g, ima, selection);
      go_on = !result;
      return;
    }
    // A generator that is already held uses up no further support.
    if (covered(ima, selection, t)) {
      select(t + 1);
      return;
    }
    // Only supports without a selected point are tried, which keeps the selection at one point per
    // support. go_on ends the loops at all levels once a selection has passed.
    for (integer r = 1; r <= ima.n && go_on; ++r) {
      if (selection(r) != 0) continue;
      for (integer c = ima.partition(r); c <= last_column(ima, r) && go_on; ++c) {
        if (ima.incidence(t, c) != 1) continue;
        selection(r) = c - ima.partition(r) + 1;
        select(t + 1);
        selection(r) = 0;
      }
    }
  }
};

}  // namespace

vector get(const list& l, integer k) {
  integer pos = 1;
  if (k >= 1)
    for (const auto& item : items(l))
      if (pos++ == k) return point_at(item);
  vector zero(0, 0);
  zero(0) = 0;
  return zero;
}

vector lengths(const array_of_lists& supports, integer i) {
  require(supports.first() <= supports.last() && i >= supports.first() && i <= supports.last(),
          "the excluded support is not in the tuple");
  vector res(supports.first(), supports.last());
  res(supports.first()) = 1;
  // The first loop places the starts up to entry i, the second continues after it, and the length
  // of support i is never added. Lengths 2, 5, 3 with i = 2 give 1, 3, 6: remaining supports start
  // at columns 1 and 3, and nc is 5.
  for (integer s = supports.first(); s <= i - 1 && s < supports.last(); ++s)
    res(s + 1) = res(s) + static_cast<integer>(lv::length_of(supports(s)));
  for (integer s = i + 1; s <= supports.last(); ++s)
    if (s > supports.first())
      res(s) = res(s - 1) + static_cast<integer>(lv::length_of(supports(s)));
  return res;
}

integer number_of_cones(const array_of_lists& supports, integer i) {
  integer sum = 0;
  for (integer s = supports.first(); s <= supports.last(); ++s)
    if (s != i) sum += static_cast<integer>(lv::length_of(supports(s)));
  return sum;
}

intersection_matrix create(const array_of_lists& supports, const list& g, integer i) {
  require(supports.first() == 1 && supports.last() >= 1, "supports not indexed from 1");
  intersection_matrix ima;
  ima.n = supports.last() - 1;
  ima.m = static_cast<integer>(lv::length_of(g));
  const vector lens = lengths(supports, i);
  ima.nc = lens(lens.last()) - 1;
  ima.partition = vector(1, ima.n);
  for (integer r = 1; r <= ima.n; ++r) ima.partition(r) = lens(r);
  ima.incidence = standard_integer_matrices::matrix(0, ima.m, 1, ima.nc);
  for (integer s = supports.first(); s <= supports.last(); ++s) {
    if (s == i) continue;
    // The inverse of support_of: with i = 2, support 3 becomes remaining support 2.
    const integer r = s < i ? s : s - 1;
    integer c = ima.partition(r);
    for (const auto& p : items(supports(s))) {
      // One cone per column, tested against the generators in the order of g. partition walks g in
      // the same order, so row t means the same generator in both.
      const auto cone = inner_normal_cones::inner_normal_cone(supports(s), point_at(p));
      integer count = 0;
      integer t = 1;
      for (const auto& q : items(g)) {
        const bool in = inner_normal_cones::satisfies(cone, point_at(q));
        ima.incidence(t, c) = in ? 1 : 0;
        if (in) ++count;
        ++t;
      }
      ima.incidence(0, c) = count;
      ++c;
    }
  }
  return ima;
}

bool is_in(const intersection_matrix& ima, integer t, integer r, integer k) {
  // k has to lie in 1..length(ima, r); a larger k would address a column of another support.
  return ima.incidence(t, ima.partition(r) + k - 1) == 1;
}

integer maximal_column(const intersection_matrix& ima) {
  integer best = 1;
  // The strict comparison keeps the first of equal columns: counts 2, 3, 3 give column 2.
  for (integer c = 2; c <= ima.nc; ++c)
    if (ima.incidence(0, c) > ima.incidence(0, best)) best = c;
  return best;
}

integer component(const intersection_matrix& ima, integer c) {
  integer owner = 0;
  // The last match is kept because an empty support shares its first column with the next one, and
  // the later of the two owns it. Starts 1, 3, 3 with c = 4 give 3.
  for (integer r = 1; r <= ima.n; ++r)
    if (ima.partition(r) <= c) owner = r;
  return owner;
}

integer length(const intersection_matrix& ima, integer r) {
  return r < ima.n ? ima.partition(r + 1) - ima.partition(r) : ima.nc - ima.partition(ima.n) + 1;
}

integer row_sum(const intersection_matrix& ima, integer t, integer r) {
  integer sum = 0;
  for (integer c = ima.partition(r); c <= last_column(ima, r); ++c) sum += ima.incidence(t, c);
  return sum;
}

array_of_lists partition(const intersection_matrix& ima, const vector& selection, const list& g) {
  array_of_lists parts(1, ima.n);
  // The last node of each part, so that appending keeps the order of g; slot 0 is unused because r
  // counts from 1.
  std::vector<list> lasts(static_cast<std::size_t>(ima.n) + 1);
  integer t = 1;
  for (const auto& q : items(g)) {
    for (integer r = 1; r <= ima.n; ++r)
      if (selection(r) != 0 && ima.incidence(t, selected_column(ima, selection, r)) == 1) {
        lv::append(parts(r), lasts[static_cast<std::size_t>(r)], point_at(q));
        // Stopping at the first holder puts a generator in one part at most; one held by no
        // selected cone goes into none.
        break;
      }
    ++t;
  }
  return parts;
}

bool partition_in_union(const array_of_lists& parts, const array_of_lists& supports, integer i,
                        const vector& selection) {
  for (integer r1 = parts.first(); r1 <= parts.last(); ++r1) {
    // Parts made by partition are non-empty only where selection(r) is not 0, so get finds an
    // actual point below. With fewer than two non-empty parts nothing is compared and the result
    // is true.
    if (lv::is_null(parts(r1))) continue;
    const integer s1 = support_of(r1, i);
    const vector x1 = get(supports(s1), selection(r1));
    const auto c1 = inner_normal_cones::inner_normal_cone(supports(s1), x1);
    for (integer r2 = r1 + 1; r2 <= parts.last(); ++r2) {
      if (lv::is_null(parts(r2))) continue;
      const integer s2 = support_of(r2, i);
      const vector x2 = get(supports(s2), selection(r2));
      const auto c2 = inner_normal_cones::inner_normal_cone(supports(s2), x2);
      if (!inner_normal_cones::in_union(parts(r1), parts(r2), c1, c2)) return false;
    }
  }
  return true;
}

bool contained_in_union(const array_of_lists& supports, integer i, const list& g,
                        const intersection_matrix& ima, const vector& selection) {
  array_of_lists parts = partition(ima, selection, g);
  bool result = false;
  try {
    result = partition_in_union(parts, supports, i, selection);
  } catch (...) {
    // The parts hold copies owned by this call, so they are released on the failing path as well
    // as on the normal one.
    ail::deep_clear(parts);
    throw;
  }
  ail::deep_clear(parts);
  return result;
}

bool contained_in_union(const array_of_lists& supports, integer i, const list& g,
                        const intersection_matrix& ima) {
  search s{supports, i, g, ima, vector(1, ima.n)};
  for (integer r = 1; r <= ima.n; ++r) s.selection(r) = 0;
  s.select(1);
  return s.result;
}

}  // namespace quellix::normal_cone_intersections
