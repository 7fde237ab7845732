/*
 * Merges cells that share a normal and prepares the points of a subdivision for being lifted
 * again. merge gathers cells of one normal through extract and joins their points in
 * merged_same_normal. The relift family resets last coordinates to 0 or 1, while the
 * different_points family compares points without that coordinate, and put_next_to_front uses
 * those counts to pick a cell. Some functions build new lists and others write into their
 * arguments, so check which form is called.
 */
#include "polyhedral/subdivisions/unfolding_subdivisions.hpp"

#include <memory>

#include "linear_algebra/standard_integer_linear_solvers.hpp"
#include "numbers/errors.hpp"
#include "polyhedral/polytopes/integer_support_functions.hpp"

namespace quellix::unfolding_subdivisions {

namespace {

namespace gl = generic_lists;
namespace lv = lists_of_integer_vectors;
namespace ims = integer_mixed_subdivisions;

// Equal in every coordinate but the last.
bool same_point(const vector& x, const vector& y) {
  if (x.first() != y.first() || x.last() != y.last()) return false;
  for (integer i = x.first(); i < x.last(); ++i)
    if (x(i) != y(i)) return false;
  return true;
}

void set_lifting(vector& p, integer h) {
  require(!p.empty(), "a lifted point without coordinates");
  p(p.last()) = h;
}

const array_of_lists& points_of(const mixed_cell& c) {
  require(c.pts != nullptr, "a cell without points");
  return *c.pts;
}

// The components of the cell, each checked to have its list in l.
void require_components(const array_of_lists& l, const mixed_cell& c) {
  const array_of_lists& p = points_of(c);
  require(p.empty() || (l.contains(p.first()) && l.contains(p.last())),
          "lists that do not cover the components of the cell");
}

}  // namespace

mixed_subdivision extract(const vector& nor, const mixed_subdivision& s) {
  mixed_subdivision first, last;
  for (const mixed_cell& c : items(s)) {
    // Cells without a normal are passed over here, whereas merge raises an error on them. The
    // cells returned share their points and normal with s.
    if (c.nor && generic_vectors::equal(*c.nor, nor)) gl::append(first, last, c);
  }
  return first;
}

mixed_cell merged_same_normal(const mixed_subdivision& s) {
  const mixed_cell& front = gl::head_of(s);
  require(front.nor != nullptr, "a cell without a normal");
  mixed_cell merged;
  merged.nor = std::make_shared<vector>(*front.nor);
  require(front.pts != nullptr, "a cell without points");
  // Shared, not copied: points added below also appear in the front cell of s. The normals of the
  // later cells are not compared, so the caller must pass cells of one normal.
  merged.pts = front.pts;
  array_of_lists& pts = *merged.pts;
  for (const mixed_cell& c : items(gl::tail_of(s))) {
    require_components(pts, c);
    for (integer i = c.pts->first(); i <= c.pts->last(); ++i) {
      // The end is searched again for each cell, since the list may have grown with the one
      // before.
      list end = pts(i);
      while (!gl::is_null(end) && !gl::is_null(gl::tail_of(end))) end = gl::tail_of(end);
      // Adds the points not yet present: a, b, c joined with b, c, d gives a, b, c, d.
      lv::deep_concat_diff(pts(i), end, (*c.pts)(i));
    }
  }
  return merged;
}

void merge_same_normal(mixed_subdivision& s) {
  mixed_cell merged = merged_same_normal(s);
  mixed_subdivision result;
  // The merged cell gets its new node before the old nodes go; it holds its own reference to the
  // points.
  gl::construct(merged, result);
  gl::clear(s);
  s = result;
}

mixed_subdivision merge(const mixed_subdivision& s) {
  mixed_subdivision first, last;
  for (mixed_subdivision t = s; !gl::is_null(t); t = gl::tail_of(t)) {
    const mixed_cell& c = gl::head_of(t);
    require(c.nor != nullptr, "a cell without a normal");
    // This normal was dealt with at its first cell. Normals A, B, A, C thus give three cells in
    // the order A, B, C, the first one merged.
    if (ims::is_in(first, *c.nor)) continue;
    if (!ims::is_in(gl::tail_of(t), *c.nor)) {
      gl::append(first, last, c);
      continue;
    }
    // Starting at t is enough: an earlier cell with this normal would have led to the skip above.
    mixed_subdivision same = extract(*c.nor, t);
    gl::append(first, last, merged_same_normal(same));
    gl::clear(same);
  }
  return first;
}

list different_normals(const mixed_subdivision& s) {
  list first, last;
  for (const auto& c : items(s))
    if (const auto& nor = c.nor) lv::append_diff(first, last, *nor);
  return first;
}

list relift(const list& l, const vector& x) {
  list first, last;
  for (const auto& item : items(l)) {
    vector p = *item;
    // All coordinates count, the old lifting included. With x = (1, 2, 5), the point (1, 2, 5)
    // becomes (1, 2, 1), while (1, 2, 4) becomes (1, 2, 0).
    set_lifting(p, generic_vectors::equal(p, x) ? 1 : 0);
    lv::append(first, last, p);
  }
  return first;
}

array_of_lists relift(const array_of_lists& l, const vector& x) {
  array_of_lists r(l.first(), l.last());
  for (integer i = l.first(); i <= l.last(); ++i) r(i) = relift(l(i), x);
  return r;
}

mixed_cell relift(const mixed_cell& c, const vector& x) {
  mixed_cell r;
  r.pts = std::make_shared<array_of_lists>(relift(points_of(c), x));
  // Gives the new normal its range; its entries are computed from the relifted points, and the
  // normal of c is not used.
  r.nor = std::make_shared<vector>(x.first(), x.last());
  try {
    ims::compute_inner_normal(r);
  } catch (...) {
    ims::deep_clear(r);
    throw;
  }
  return r;
}

mixed_subdivision relift(const mixed_subdivision& s, const vector& x) {
  mixed_subdivision first, last;
  for (const auto& c : items(s)) gl::append(first, last, relift(c, x));
  return first;
}

void relift(list& l, const list& ref) {
  // Changes the points in place. The search in ref compares the old lifting too and is finished
  // before the new value is written.
  for (const auto& item : items(l)) set_lifting(*item, lv::is_in(ref, *item) ? 1 : 0);
}

void relift(list& l) {
  for (const auto& item : items(l)) set_lifting(*item, 1);
}

void relift(array_of_lists& l, const array_of_lists& ref) {
  require(l.empty() || (ref.contains(l.first()) && ref.contains(l.last())),
          "references that do not cover the lists");
  for (integer i = l.first(); i <= l.last(); ++i) relift(l(i), ref(i));
}

void relift(array_of_lists& l) {
  for (list& li : l) relift(li);
}

void relift(mixed_cell& c, array_of_lists& l) {
  require_components(l, c);
  // The cell must come first, as its points are looked up in l with their old liftings. If l holds
  // (1, 0, 7), the cell points (1, 0, 7) and (2, 2, 7) become (1, 0, 1) and (2, 2, 0); afterwards
  // all points of l get 1.
  for (integer i = c.pts->first(); i <= c.pts->last(); ++i) relift((*c.pts)(i), l(i));
  relift(l);
}

bool is_in_point(const vector& x, const list& l) {
  for (const auto& item : items(l))
    if (same_point(x, *item)) return true;
  return false;
}

natural different_points(const list& l1, const list& l2) {
  // The order of the arguments matters: this counts points of l2 missing from l1, and a point
  // repeated in l2 counts again.
  natural count = 0;
  for (const auto& item : items(l2))
    if (!is_in_point(*item, l1)) ++count;
  return count;
}

list different_points_list(const list& l1, const list& l2) {
  list first, last;
  for (const auto& item : items(l2))
    if (!is_in_point(*item, l1)) lv::append(first, last, *item);
  return first;
}

natural different_points(const array_of_lists& l, const mixed_cell& c) {
  require_components(l, c);
  natural count = 0;
  for (integer i = c.pts->first(); i <= c.pts->last(); ++i)
    count += different_points(l(i), (*c.pts)(i));
  return count;
}

array_of_lists different_points_of_each(const array_of_lists& l, const mixed_cell& c) {
  require_components(l, c);
  array_of_lists r(c.pts->first(), c.pts->last());
  for (integer i = c.pts->first(); i <= c.pts->last(); ++i)
    r(i) = different_points_list(l(i), (*c.pts)(i));
  return r;
}

list add(const list& l1, const list& l2) {
  // Starts from the nodes of l1, which become the tail of the result. Copies of l2 go in front in
  // reverse: a, b with c, d gives d, c, a, b.
  list r = l1;
  for (const auto& item : items(l2)) gl::construct(std::make_shared<vector>(*item), r);
  return r;
}

void add(array_of_lists& l1, const array_of_lists& l2) {
  require(l1.empty() || (l2.contains(l1.first()) && l2.contains(l1.last())),
          "lists that do not cover the lists");
  for (integer i = l1.first(); i <= l1.last(); ++i) l1(i) = add(l1(i), l2(i));
}

void put_next_to_front(mixed_subdivision& s, const array_of_lists& l) {
  if (gl::is_null(s)) return;
  natural best = different_points(l, gl::head_of(s));
  for (mixed_cell& c : items(gl::tail_of(s))) {
    const natural d = different_points(l, c);
    // Equal counts keep the earlier cell. Each improvement swaps with the head, so counts 5, 3, 4,
    // 1 end as 1, 5, 4, 3: the smallest is in front, but the rest may change order.
    if (d >= best) continue;
    best = d;
    mixed_cell front = gl::head_of(s);
    gl::set_head(s, c);
    c = front;
  }
}

void orientate_inner_normal(mixed_cell& c, const array_of_lists& supports) {
  require(c.nor != nullptr, "a cell without a normal");
  const array_of_lists& p = points_of(c);
  require(supports.empty() || (p.contains(supports.first()) && p.contains(supports.last())),
          "a cell without the components of the supports");
  for (integer i = supports.first(); i <= supports.last(); ++i) {
    const integer a = integer_support_functions::minimal_support((*c.pts)(i), *c.nor);
    const integer b = integer_support_functions::minimal_support(supports(i), *c.nor);
    // A support point with a smaller product than the cell's own minimum lies on the wrong side,
    // so the normal points outward. With a = 0 and b = -2 the signs are flipped.
    if (b < a) {
      // Writes through the link, so other cells sharing this normal see the change. The return
      // prevents a later component from flipping it back.
      for (integer& e : *c.nor) e = standard_integer_linear_solvers::arithmetic::negated(e);
      return;
    }
  }
}

}  // namespace quellix::unfolding_subdivisions
