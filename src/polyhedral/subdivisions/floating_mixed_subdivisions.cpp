/*
 * Builds mixed cells from lifted supports and normals, sorts cells by how they use the artificial
 * origin, and converts subdivisions to and from a labelled form. Inner normals come from one
 * linear solver routine; the plain and the recomputed normal differ only in the right-hand side
 * they pass to it. The stability tests compare a cell's own normal with the recomputed one.
 * Labelling stores the points of a subdivision once and refers to them by position, and
 * refinements are handled by mutual recursion between the cell and subdivision functions in both
 * directions.
 */
#include "polyhedral/subdivisions/floating_mixed_subdivisions.hpp"

#include "linear_algebra/standard_floating_linear_solvers.hpp"
#include "numbers/errors.hpp"
#include "polyhedral/polytopes/floating_support_functions.hpp"
#include "polyhedral/subdivisions/floating_lifting_utilities.hpp"
#include "vectors/standard_floating_matrices.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::floating_mixed_subdivisions {

namespace {

namespace fsf = floating_support_functions;
namespace gl = generic_lists;
using point_list = lists_of_floating_vectors::list;

// The inner normal (v, 1) of the rows p - f (f the first point of each
// component of pts, p a further point) over coordinates 1..n-1, with the
// right-hand side rhs(f, p) per row; the zero vector when the rows are
// singular. Another count than n-1 of edges raises constraint_error.
template <class Rhs>
link_to_vector inner_normal(integer n, const array_of_lists& pts, Rhs rhs) {
  const integer m = n - 1;
  integer edges = 0;
  for (const point_list& l : pts)
    if (!gl::is_null(l)) edges += static_cast<integer>(gl::length_of(l)) - 1;
  // The n - 1 unknowns of v need as many rows. For n = 3, two components of two points each give 1
  // + 1 = 2 edges; an empty component adds none. The check also keeps the row counter c within the
  // matrix.
  require(n >= 1 && edges == m, "a fine cell has one edge fewer than the dimension");
  auto result = std::make_shared<vector>(1, n);
  // Without unknowns there is no system to solve, and the normal is just its lifting entry 1.
  if (m == 0) {
    (*result)(1) = 1.0;
    return result;
  }
  standard_floating_matrices::matrix a(1, m, 1, m);
  vector right(1, m);
  integer c = 0;
  for (const point_list& l : pts) {
    if (gl::is_null(l)) continue;
    const vector& f = *gl::head_of(l);
    require(f.first() == 1 && f.last() == n, "lifted points not indexed 1..n");
    for (const auto& v : items(gl::tail_of(l))) {
      const vector& p = *v;
      require(p.same_range(f), "lifted points of different lengths");
      ++c;
      for (integer j = 1; j <= m; ++j) a(c, j) = p(j) - f(j);
      right(c) = rhs(f, p);
    }
  }
  standard_integer_vectors::vector ipvt(1, m);
  integer info = 0;
  standard_floating_linear_solvers::lufac(a, m, ipvt, info);
  // A singular matrix leaves the result at zero. Its last entry is then 0 and not 1, which tells
  // it apart from a proper normal.
  if (info != 0) return result;
  standard_floating_linear_solvers::lusolve(a, m, ipvt, right);
  for (integer j = 1; j <= m; ++j) (*result)(j) = right(j);
  (*result)(n) = 1.0;
  return result;
}

}  // namespace

// Orthogonality of (v, 1) to p - f means that v times the first n - 1 coordinates of p - f equals
// f(n) - p(n). For f = (0,0,1) and p = (1,0,3) the row reads v(1) = 1 - 3 = -2.
link_to_vector compute_inner_normal(integer n, const array_of_lists& pts) {
  return inner_normal(n, pts, [n](const vector& f, const vector& p) { return f(n) - p(n); });
}

mixed_cell create(const array_of_lists& lifted, const vector& normal, double tol) {
  return generic_mixed_subdivisions::create_cell<vector, point_list, list_site>(
      lifted, normal, [tol](const point_list& l, const vector& v) {
        // The minimum is taken over the same list that is then filtered, so each support is
        // compared with its own minimum.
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

// ---------------------------------------------------------------------------
// Original and stable cells.

bool is_original(const mixed_cell& c, double b) {
  require(c.nor != nullptr && c.pts != nullptr, "a cell without normal or points");
  vector origin(1, c.nor->last());
  // The guard covers a normal of length zero, which has no entry to hold b.
  if (origin.last() >= 1) origin(origin.last()) = b;
  // The comparison is exact, so b must be the very value the supports were lifted with; a rounded
  // b would make every cell look original.
  for (const point_list& l : *c.pts)
    if (lists_of_floating_vectors::is_in(l, origin)) return false;
  return true;
}

// The matrix rows stay as in compute_inner_normal and only the right-hand side changes. With b =
// 50, f lifted to 50 and p to 0.5, it becomes 500 - 0.5 = 499.5 instead of 49.5.
link_to_vector recompute_inner_normal(integer d, double b, const array_of_lists& pts) {
  return inner_normal(d, pts, [d, b](const vector& f, const vector& p) {
    if (f(d) == b) return 10.0 * f(d) - p(d);
    if (p(d) == b) return f(d) - 10.0 * p(d);
    return f(d) - p(d);
  });
}

// An entry -2 that becomes -20 fails, as -3 > -20, while one that becomes -2.5 passes. Entries
// that are zero or positive are not tested.
bool is_stable(const vector& v, double b, const array_of_lists& pts) {
  const link_to_vector y = recompute_inner_normal(v.last(), b, pts);
  for (integer i = v.first(); i <= v.last(); ++i)
    if (v(i) < 0.0 && v(i) - 1.0 > (*y)(i)) return false;
  return true;
}

bool is_stable(const mixed_cell& c, double b) {
  // is_original goes first: it checks that the normal and points are there before they are
  // dereferenced, and it spares original cells the count of edges that the recomputation demands.
  return is_original(c, b) || is_stable(*c.nor, b, *c.pts);
}

// An entry 0.5 that becomes 40 gives 0, since 40 > 1.5; -2 that becomes -20 gives -1; -2 that
// becomes -2.4 gives 1.
standard_integer_vectors::vector zero_type(const vector& v, double b, const array_of_lists& pts) {
  const link_to_vector y = recompute_inner_normal(v.last(), b, pts);
  standard_integer_vectors::vector z(v.first(), v.last() - 1);
  for (integer i = v.first(); i < v.last(); ++i) {
    if (v(i) == 0.0)
      z(i) = 1;
    else if (v(i) < 0.0)
      z(i) = v(i) - 1.0 > (*y)(i) ? -1 : 1;
    else
      z(i) = (*y)(i) > v(i) + 1.0 ? 0 : 1;
  }
  return z;
}

// The test on normal and points is called directly because is_original has already failed for the
// cell, and it relies on that call having checked both links. Each list has its own tail marker,
// so the order of s survives in both.
split_cells split_original_cells(const mixed_subdivision& s, double b) {
  split_cells r;
  mixed_subdivision last_original, last_stable;
  for (const mixed_cell& c : items(s)) {
    if (is_original(c, b)) {
      gl::append(r.original, last_original, c);
      ++r.original_count;
    } else if (is_stable(*c.nor, b, *c.pts)) {
      gl::append(r.stable, last_stable, c);
      ++r.stable_count;
    }
  }
  return r;
}

// The points are copied, so the result outlives the lists; create_labeled_subdivision depends on
// this when it releases its supports.
standard_floating_vecvecs::array_of_vecvecs create(const array_of_lists& l) {
  standard_floating_vecvecs::array_of_vecvecs r(l.first(), l.last());
  for (integer i = l.first(); i <= l.last(); ++i) {
    auto v = std::make_shared<standard_floating_vecvecs::vecvec>(
        1, static_cast<integer>(gl::length_of(l(i))));
    integer k = 0;
    for (const auto& x : items(l(i))) {
      require(x != nullptr, "a null point");
      (*v)(++k) = std::make_shared<vector>(*x);
    }
    r(i) = std::move(v);
  }
  return r;
}

// Null entries are skipped. With vectors indexed from 1, the result 0 cannot be mistaken for a
// position.
integer position(const standard_floating_vecvecs::vecvec& pts, const vector& x) {
  for (integer k = pts.first(); k <= pts.last(); ++k)
    if (pts(k) && standard_floating_vectors::equal(*pts(k), x)) return k;
  return 0;
}

mixed_labels create_labels(const standard_floating_vecvecs::array_of_vecvecs& p,
                           const mixed_cell& c) {
  require(c.nor != nullptr && c.pts != nullptr, "a cell without normal or points");
  // Checking both ends of the component range is enough for p(j) to be valid throughout the loop;
  // a cell without components needs no points.
  require(c.pts->empty() || (p.contains(c.pts->first()) && p.contains(c.pts->last())),
          "vectors of points that do not cover the components of the cell");
  mixed_labels m;
  m.nor = std::make_shared<vector>(*c.nor);
  m.lab = std::make_shared<standard_integer_vecvecs::vecvec>(c.pts->first(), c.pts->last());
  for (integer j = c.pts->first(); j <= c.pts->last(); ++j) {
    const point_list& l = (*c.pts)(j);
    auto labels = std::make_shared<standard_integer_vectors::vector>(
        1, static_cast<integer>(gl::length_of(l)));
    require(p(j) != nullptr, "a support without its vector of points");
    integer k = 0;
    for (const auto& v : items(l)) (*labels)(++k) = position(*p(j), *v);
    (*m.lab)(j) = std::move(labels);
  }
  // The refinement collects points from its own cells, so its labels refer to its own vectors and
  // not to p.
  if (c.sub)
    m.sub = std::make_shared<mixed_sublabeling>(create_labeled_subdivision(p.last(), *c.sub));
  return m;
}

// The lists of supports serve only to gather the distinct points. They are copied into numbered
// vectors first, the cells are labelled against those vectors, and the lists are released on both
// the normal and the failing path.
mixed_sublabeling create_labeled_subdivision(integer r, const mixed_subdivision& s) {
  array_of_lists supports = floating_lifting_utilities::lifted_supports(r, s);
  mixed_sublabeling result;
  try {
    result.pts = std::make_shared<standard_floating_vecvecs::array_of_vecvecs>(create(supports));
    lists_of_mixed_labels::list last;
    for (const auto& c : items(s)) gl::append(result.cells, last, create_labels(*result.pts, c));
  } catch (...) {
    arrays_of_floating_vector_lists::deep_clear(supports);
    clear(result);
    throw;
  }
  arrays_of_floating_vector_lists::deep_clear(supports);
  return result;
}

mixed_cell create_coordinates(const standard_floating_vecvecs::array_of_vecvecs& p,
                              const mixed_labels& m) {
  require(m.nor != nullptr && m.lab != nullptr, "a labelled cell without normal or labels");
  require(m.lab->empty() || (p.contains(m.lab->first()) && p.contains(m.lab->last())),
          "vectors of points that do not cover the labels");
  mixed_cell c;
  c.nor = std::make_shared<vector>(*m.nor);
  // The components take the range of p and not that of the labels, so a support without labels
  // yields an empty list.
  c.pts = std::make_shared<array_of_lists>(p.first(), p.last());
  try {
    for (integer j = m.lab->first(); j <= m.lab->last(); ++j) {
      require((*m.lab)(j) != nullptr && p(j) != nullptr, "a component without labels or points");
      const standard_floating_vecvecs::vecvec& points = *p(j);
      // The tail marker starts anew for each component, because each one is a separate list.
      point_list last;
      for (const integer k : *(*m.lab)(j)) {
        // The range is tested before the entry is read. A 0 left by position for a point that was
        // not found is refused here too.
        if (!points.contains(k) || points(k) == nullptr)
          throw constraint_error("a label that is no position of a point of its support");
        lists_of_floating_vectors::append((*c.pts)(j), last, *points(k));
      }
    }
    if (m.sub)
      c.sub = std::make_shared<mixed_subdivision>(create_coordinate_subdivision(p.last(), *m.sub));
  } catch (...) {
    // The cell built so far, including the components already filled, is released before the
    // exception goes on.
    deep_clear(c);
    throw;
  }
  return c;
}

mixed_subdivision create_coordinate_subdivision(integer /*r*/, const mixed_sublabeling& t) {
  // The points are dereferenced only for a cell, so a labelling without cells may lack them.
  require(t.pts != nullptr || gl::is_null(t.cells), "a labelled subdivision without points");
  mixed_subdivision first, last;
  try {
    for (const auto& label : items(t.cells))
      gl::append(first, last, create_coordinates(*t.pts, label));
  } catch (...) {
    deep_clear(first);
    throw;
  }
  return first;
}

void clear(mixed_labels& m) {
  m.nor.reset();
  m.lab.reset();
  clear(m.sub);
}

// The cells are cleared one by one before their list, since each may lead to a refinement with
// points and cells of its own.
void clear(mixed_sublabeling& s) {
  s.pts.reset();
  for (mixed_labels& m : items(s.cells)) clear(m);
  gl::clear(s.cells);
}

// Copies of a labelled cell share the refinement, so its contents are cleared only through the
// last link; any other link just gives up its share.
void clear(link_to_mixed_sublabeling& s) {
  if (s && s.use_count() == 1) clear(*s);
  s.reset();
}

}  // namespace quellix::floating_mixed_subdivisions
