#pragma once
// Mixed cells and mixed subdivisions over one kind of lifted points (the
// floating and the integer twins are instances). A cell records the inner
// normal of the lower facet that defines it, per distinct support the
// lifted points that span it, and optionally its own subdivision as a
// refinement; a subdivision is a list of cells in the order appended.
//
// A cell is a small record of three links, copied by value into list
// nodes, so records may share parts. Links are shared pointers: a part
// shared by two records stays valid when one of them is released. The
// releases free a part's contents (the points of its lists, the cells of a
// refinement) only when the record being released holds the last link to
// it; otherwise they drop their link, and the other holders keep the part.
//
// The operations shared by the twins live here; an instance module adds its
// compute_inner_normal and its create (through the support functions of
// its number type) and names these with a using-directive.
#include <memory>
#include <utility>

#include "vectors/generic_arrays_of_vector_lists.hpp"
#include "vectors/generic_lists.hpp"
#include "vectors/generic_lists_of_vectors.hpp"
#include "vectors/generic_vectors.hpp"

namespace quellix::generic_mixed_subdivisions {

// V the vector type of the lifted points, L the list type of links to
// them, Site where the instance's list of cells is made.
template <class V, class L, class Site>
struct mixed_cell {
  using vector = V;
  using point_list = L;
  using array_of_lists = generic_arrays_of_vector_lists::array_of_lists<L>;
  using mixed_subdivision = generic_lists::list<mixed_cell, Site>;

  std::shared_ptr<V> nor;
  std::shared_ptr<array_of_lists> pts;
  std::shared_ptr<mixed_subdivision> sub;

  // The same links (the list template's is_equal compares items so).
  friend bool operator==(const mixed_cell&, const mixed_cell&) = default;
};

template <class V, class L, class S>
using subdivision = generic_lists::list<mixed_cell<V, L, S>, S>;

inline namespace operations {

namespace gl = generic_lists;

// ---------------------------------------------------------------------------
// Building.

// A new cell: a copy of v, and per support i the points that face(L(i), v)
// selects; no refinement.
template <class V, class L, class S, class Face>
mixed_cell<V, L, S> create_cell(const generic_arrays_of_vector_lists::array_of_lists<L>& lifted,
                                const V& v, Face face) {
  mixed_cell<V, L, S> c;
  c.nor = std::make_shared<V>(v);
  c.pts =
      std::make_shared<typename mixed_cell<V, L, S>::array_of_lists>(lifted.first(), lifted.last());
  try {
    for (integer i = lifted.first(); i <= lifted.last(); ++i) (*c.pts)(i) = face(lifted(i), v);
  } catch (...) {
    generic_arrays_of_vector_lists::deep_clear(*c.pts);
    throw;
  }
  return c;
}

template <class V, class L, class S>
void deep_clear(subdivision<V, L, S>& s);

// A new subdivision of the cells make(v) for the normals v that next()
// hands out (null at the end), in order.
template <class V, class L, class S, class Next, class Make>
subdivision<V, L, S> cells_of(Next next, Make make) {
  subdivision<V, L, S> first, last;
  try {
    while (const V* v = next()) gl::append(first, last, make(*v));
  } catch (...) {
    deep_clear(first);
    throw;
  }
  return first;
}

// The cells make(v) for the normals of a list, and for the normals of the
// cells of a subdivision.
template <class V, class L, class S, class NormalList, class Make>
subdivision<V, L, S> cells_of_normals(const NormalList& normals, Make make) {
  NormalList t = normals;
  return cells_of<V, L, S>(
      [&t]() -> const V* {
        if (gl::is_null(t)) return nullptr;
        const V* v = gl::head_of(t).get();
        t = gl::tail_of(t);
        require(v != nullptr, "null normal in a list");
        return v;
      },
      make);
}
template <class V, class L, class S, class Make>
subdivision<V, L, S> cells_of_cells(const subdivision<V, L, S>& s, Make make) {
  subdivision<V, L, S> t = s;
  return cells_of<V, L, S>(
      [&t]() -> const V* {
        if (gl::is_null(t)) return nullptr;
        const V* v = gl::head_of(t).nor.get();
        t = gl::tail_of(t);
        require(v != nullptr, "cell without a normal");
        return v;
      },
      make);
}

// update(P, v, s, last): the points of P not yet in the cell of s whose
// normal equals v exactly are appended, in order, at the end of each of
// its components; without such a cell, a new cell with a copy of v and
// deep copies of the lists of P is appended at the end of s.
template <class V, class L, class S>
void update(const generic_arrays_of_vector_lists::array_of_lists<L>& p, const V& v,
            subdivision<V, L, S>& s, subdivision<V, L, S>& last) {
  for (const auto& mic : items(s)) {
    const mixed_cell<V, L, S>& c = mic;
    if (!c.nor || !generic_vectors::equal(*c.nor, v)) continue;
    require(c.pts && c.pts->first() <= p.first() && p.last() <= c.pts->last(),
            "points outside the components of the cell");
    for (integer i = p.first(); i <= p.last(); ++i) {
      L& component = (*c.pts)(i);
      L end = component;
      while (!gl::is_null(end) && !gl::is_null(gl::tail_of(end))) end = gl::tail_of(end);
      generic_lists_of_vectors::deep_concat_diff(component, end, p(i));
    }
    return;
  }
  mixed_cell<V, L, S> c;
  c.nor = std::make_shared<V>(v);
  c.pts = std::make_shared<typename mixed_cell<V, L, S>::array_of_lists>(p.first(), p.last());
  generic_arrays_of_vector_lists::copy(p, *c.pts);
  gl::append(s, last, c);
}

// ---------------------------------------------------------------------------
// Releasing.

template <class V, class L, class S>
void deep_clear(mixed_cell<V, L, S>& c);

// The cells of s released deeply, then its nodes; s becomes empty.
template <class V, class L, class S>
void deep_clear(subdivision<V, L, S>& s) {
  for (mixed_cell<V, L, S>& c : gl::items(s)) deep_clear(c);
  gl::clear(s);
}

// The nodes of s only; s becomes empty.
template <class V, class L, class S>
void shallow_clear(subdivision<V, L, S>& s) {
  gl::clear(s);
}

// A refinement link: its cells (deeply or not) when this is the last link.
template <class V, class L, class S>
void deep_clear(std::shared_ptr<subdivision<V, L, S>>& l) {
  if (l && l.use_count() == 1) deep_clear(*l);
  l.reset();
}
template <class V, class L, class S>
void shallow_clear(std::shared_ptr<subdivision<V, L, S>>& l) {
  if (l && l.use_count() == 1) shallow_clear(*l);
  l.reset();
}

// The normal, the points, the lists and the refinement; the fields become
// null. The shallow form releases the lists and the refinement's nodes, not
// the refinement's cells.
template <class V, class L, class S>
void deep_clear(mixed_cell<V, L, S>& c) {
  c.nor.reset();
  if (c.pts && c.pts.use_count() == 1) generic_arrays_of_vector_lists::deep_clear(*c.pts);
  c.pts.reset();
  deep_clear(c.sub);
}
template <class V, class L, class S>
void shallow_clear(mixed_cell<V, L, S>& c) {
  c.nor.reset();
  if (c.pts && c.pts.use_count() == 1) generic_arrays_of_vector_lists::shallow_clear(*c.pts);
  c.pts.reset();
  shallow_clear(c.sub);
}

// ---------------------------------------------------------------------------
// Copying.

template <class V, class L, class S>
void copy(const subdivision<V, L, S>& s1, subdivision<V, L, S>& s2);

// c2 released, then a deep copy of c1: absent parts stay absent.
template <class V, class L, class S>
void copy(const mixed_cell<V, L, S>& c1, mixed_cell<V, L, S>& c2) {
  if (&c1 == &c2) return;
  mixed_cell<V, L, S> r;
  if (c1.nor) r.nor = std::make_shared<V>(*c1.nor);
  if (c1.pts) {
    r.pts = std::make_shared<typename mixed_cell<V, L, S>::array_of_lists>(c1.pts->first(),
                                                                           c1.pts->last());
    generic_arrays_of_vector_lists::copy(*c1.pts, *r.pts);
  }
  if (c1.sub) {
    r.sub = std::make_shared<subdivision<V, L, S>>();
    copy(*c1.sub, *r.sub);
  }
  deep_clear(c2);
  c2 = std::move(r);
}

// s2 released, then a deep copy of every cell of s1, in order.
template <class V, class L, class S>
void copy(const subdivision<V, L, S>& s1, subdivision<V, L, S>& s2) {
  if (s1 == s2) return;
  subdivision<V, L, S> first, last;
  for (const auto& cell : items(s1)) {
    mixed_cell<V, L, S> c;
    copy(cell, c);
    gl::append(first, last, c);
  }
  deep_clear(s2);
  s2 = first;
}

// ---------------------------------------------------------------------------
// Equality and membership.

template <class V, class L, class S>
bool equal(const subdivision<V, L, S>& s1, const subdivision<V, L, S>& s2);

// Both null, or both present and equal.
template <class T, class Equal>
bool equal_links(const std::shared_ptr<T>& a, const std::shared_ptr<T>& b, Equal eq) {
  if (!a || !b) return !a && !b;
  return eq(*a, *b);
}

template <class V, class L, class S>
bool equal(const std::shared_ptr<subdivision<V, L, S>>& a,
           const std::shared_ptr<subdivision<V, L, S>>& b) {
  return equal_links(a, b, [](const auto& x, const auto& y) { return equal(x, y); });
}

// The normals, the point arrays (as sets per component) and the
// refinements equal as links.
template <class V, class L, class S>
bool equal(const mixed_cell<V, L, S>& c1, const mixed_cell<V, L, S>& c2) {
  return equal_links(c1.nor, c2.nor,
                     [](const V& x, const V& y) { return generic_vectors::equal(x, y); }) &&
         generic_arrays_of_vector_lists::equal(c1.pts, c2.pts) && equal(c1.sub, c2.sub);
}

// Some cell of s has exactly the normal v.
template <class V, class L, class S>
bool is_in(const subdivision<V, L, S>& s, const V& v) {
  for (const auto& c : items(s)) {
    if (c.nor && generic_vectors::equal(*c.nor, v)) return true;
  }
  return false;
}

// Some cell of s is equal to c.
template <class V, class L, class S>
bool is_in(const subdivision<V, L, S>& s, const mixed_cell<V, L, S>& c) {
  for (const auto& cell : items(s))
    if (equal(cell, c)) return true;
  return false;
}

// Every cell of each is in the other.
template <class V, class L, class S>
bool equal(const subdivision<V, L, S>& s1, const subdivision<V, L, S>& s2) {
  for (const auto& c : items(s1))
    if (!is_in(s2, c)) return false;
  for (const auto& c : items(s2))
    if (!is_in(s1, c)) return false;
  return true;
}

// ---------------------------------------------------------------------------
// Set operations: the records go into the other list, their parts shared.

template <class V, class L, class S>
void append_diff(subdivision<V, L, S>& first, subdivision<V, L, S>& last,
                 const mixed_cell<V, L, S>& c) {
  if (!is_in(first, c)) gl::append(first, last, c);
}

template <class V, class L, class S>
void concat_diff(subdivision<V, L, S>& first, subdivision<V, L, S>& last,
                 const subdivision<V, L, S>& s) {
  for (const auto& c : items(s)) append_diff(first, last, c);
}

// Every cell of s1 in turn in front of s2, so they end up reversed.
template <class V, class L, class S>
void construct(const subdivision<V, L, S>& s1, subdivision<V, L, S>& s2) {
  for (const auto& c : items(s1)) gl::construct(c, s2);
}

// The same for the cells not in s2 when they are met.
template <class V, class L, class S>
void construct_diff(const subdivision<V, L, S>& s1, subdivision<V, L, S>& s2) {
  for (const auto& c : items(s1))
    if (!is_in(s2, c)) gl::construct(c, s2);
}

}  // namespace operations
}  // namespace quellix::generic_mixed_subdivisions
