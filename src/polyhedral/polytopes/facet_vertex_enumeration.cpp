#include "polyhedral/polytopes/facet_vertex_enumeration.hpp"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "numbers/errors.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polyhedral/polytopes/basis_exchanges.hpp"
#include "polyhedral/polytopes/linear_minimization.hpp"
#include "vectors/standard_floating_norms_equals.hpp"

namespace quellix::facet_vertex_enumeration {

namespace {

namespace bx = basis_exchanges;
namespace lm = linear_minimization;
namespace gl = generic_lists;
namespace lfv = lists_of_floating_vectors;
namespace liv = lists_of_integer_vectors;

// The linear program of an enumeration.
struct problem {
  integer n, m;
  const matrix& a;
  const vector& c;
  const vector& b;
  double tol;
};

// One basis of the walk with its inverse, nonbasic list and vertex, and the
// next exchange (i, j) to try below it.
struct level {
  matrix inverse;
  integer_vector basis, nonbasic;
  vector x;
  integer i = 1, j = 0;
};

bool same(const integer_vector& u, const integer_vector& v) {
  return std::equal(u.begin(), u.end(), v.begin(), v.end());
}

// Records the sorted basis of an optimal basis and answers whether it is new.
bool new_root(std::vector<integer_vector>& roots, const integer_vector& basis) {
  integer_vector label = basis;
  std::sort(label.begin(), label.end());
  for (const integer_vector& r : roots)
    if (same(r, label)) return false;
  roots.push_back(std::move(label));
  return true;
}

// The walk below the root levels[0], depth first and pre-order; collect
// records a child and answers whether to descend below it. When the optimum
// is reached at several bases (ties in the cost, or a degenerate optimal
// vertex), the pivot rule makes each of them the root of its own tree: an
// optimal basis met as a neighbour is visited once, as a further root, so
// that the walk covers every tree whose root it can reach by one exchange.
template <class Collect>
void reverse_pivoting(const problem& p, std::vector<level>& levels,
                      std::vector<integer_vector>& roots, Collect& collect) {
  const integer n = p.n, span = p.m - p.n;
  const integer_vector none(1, n);  // the root's parent: equals no basis
  bx::workspace ws;
  std::size_t d = 0;
  for (;;) {
    {
      level& cur = levels[d];
      if (cur.j < span) {
        ++cur.j;
      } else {
        ++cur.i;
        cur.j = 1;
      }
      if (cur.i > n || span == 0) {
        if (d == 0) return;
        --d;
        continue;
      }
    }
    if (levels.size() == d + 1) levels.emplace_back();
    const level& cur = levels[d];
    level& cand = levels[d + 1];
    const integer i = cur.i, j = cur.j;
    const integer e = cur.nonbasic(j);
    cand.basis = cur.basis;
    cand.nonbasic = cur.nonbasic;
    cand.basis(i) = e;
    cand.nonbasic(j) = cur.basis(i);
    if (same(cand.basis, d == 0 ? none : levels[d - 1].basis)) continue;
    cand.inverse = cur.inverse;
    if (bx::update(n, p.m, cand.inverse, p.a, cand.basis, i, e, p.tol, ws)) continue;
    const integer k = lm::leave_variable(p.c, cand.inverse, p.tol);
    bx::solve(n, cand.inverse, p.b, cand.basis, cand.x);
    if (!lm::valid_solution(n, p.a, p.b, cand.x, p.tol)) continue;
    if (k == 0) {
      // Another optimal basis: nobody's child, so it roots a tree of its own.
      if (!new_root(roots, cand.basis)) continue;
    } else {
      const lm::entering back =
          lm::enter_variable(p.a, cand.inverse, p.b, cand.x, cand.nonbasic, k, p.tol);
      if (back.position < 1 || back.position > span) continue;
      if (back.fallback && lm::minimum(cur.basis, i, e)) continue;
      if (cand.nonbasic(back.position) != cur.basis(i) || cand.basis(k) != e) continue;
    }
    if (collect(cand.inverse, cand.basis, cand.x)) {
      cand.i = 1;
      cand.j = 0;
      ++d;
    }
  }
}

// The start step and the walk: fail when no basis is feasible (nothing is
// visited then), else the root is visited and the walk runs below it.
template <class Collect>
void collect_all(const problem& p, Collect& collect, bool& fail, bool& unbounded) {
  std::vector<level> levels(1);
  level& root = levels[0];
  unbounded = false;
  fail = lm::feasible(p.n, p.m, p.a, p.b, p.tol, root.x, root.inverse, root.basis);
  if (fail) return;
  lm::workspace ws;
  unbounded = lm::minimize(p.n, p.m, p.a, p.c, p.b, root.x, root.inverse, root.basis, p.tol, ws);
  collect(root.inverse, root.basis, root.x);
  lm::complement(p.n, p.m, root.basis, root.nonbasic);
  std::vector<integer_vector> roots;
  new_root(roots, root.basis);
  reverse_pivoting(p, levels, roots, collect);
}

// What the visitors record, built at the end of the lists; the lists are
// released when the walk ends by an exception.
struct records {
  list points, points_last;
  labels_list labels, labels_last;
  integer_vector label;
  vector facet;
  bool keep_points = false, keep_labels = false, lower = false, facets = false;
  const matrix* configuration = nullptr;
  double tol = 0.0;

  ~records() {
    gl::clear(points);
    gl::clear(labels);
  }

  bool operator()(const matrix&, const integer_vector& basis, const vector& x) {
    const integer n = x.last();
    if (lower && !(x(n) < -tol)) return false;
    if (keep_points) {
      if (facets) {
        if (facet.last() != n + 1) facet = vector(1, n + 1);
        for (integer i = 1; i <= n; ++i) facet(i) = x(i);
        facet(n + 1) = lm::eval(n, basis(1), *configuration, x);
        append_diff(points, points_last, facet, tol);
      } else {
        append_diff(points, points_last, x, tol);
      }
    }
    if (keep_labels) {
      label = basis;
      std::sort(label.begin(), label.end());
      liv::append_diff(labels, labels_last, label);
    }
    return true;
  }

  list take_points() { return std::exchange(points, list()); }
  labels_list take_labels() { return std::exchange(labels, labels_list()); }
};

vector vertex_cost(integer n) {
  vector c(1, n);
  for (integer i = 1; i <= n; ++i) c(i) = std::abs(standard_random_numbers::random());
  return c;
}

void require_system(const matrix& a, const vector& b) {
  require(a.first_row() == 1 && a.first_column() == 1,
          "constraints are indexed from 1 in rows and columns");
  require(b.first() == 1 && b.last() == a.last_column(),
          "a right-hand side for every constraint, indexed from 1");
}

void vertices(const matrix& a, const vector& b, double tol, records& r, bool& fail,
              bool& unbounded) {
  require_system(a, b);
  const vector c = vertex_cost(a.last_row());
  r.tol = tol;
  collect_all(problem{a.last_row(), a.last_column(), a, c, b, tol}, r, fail, unbounded);
}

// The points with one more column: the barycenter moved up to one above the
// highest point in the last coordinate.
matrix raise(const matrix& pts) {
  const integer n = pts.last_row(), m = pts.last_column();
  const vector g = barycenter(pts);
  matrix raised(1, n, 1, m + 1);
  double top = pts(n, 1);
  for (integer j = 1; j <= m; ++j) {
    for (integer i = 1; i <= n; ++i) raised(i, j) = pts(i, j);
    top = std::max(top, pts(n, j));
  }
  for (integer i = 1; i < n; ++i) raised(i, m + 1) = g(i);
  raised(n, m + 1) = top + 1.0;
  return raised;
}

void facets(const matrix& pts, double tol, bool lower, records& r, bool& fail, bool& unbounded) {
  require(pts.first_row() == 1 && pts.first_column() == 1,
          "points are indexed from 1 in rows and columns");
  matrix a;
  vector c, b;
  if (lower)
    lower_facet_enumeration_model(pts, a, c, b);
  else
    facet_enumeration_model(pts, a, c, b);
  r.tol = tol;
  r.facets = true;
  r.lower = lower;
  r.configuration = &pts;
  collect_all(problem{pts.last_row(), pts.last_column(), a, c, b, tol}, r, fail, unbounded);
  if (lower && fail && pts.last_column() >= 1) {
    // A configuration in a hyperplane has an unbounded polar with no vertex.
    // A point above every point changes no lower facet and is in none, but
    // makes a configuration whose projection spans full-dimensional.
    const matrix raised = raise(pts);
    lower_facet_enumeration_model(raised, a, c, b);
    r.configuration = &raised;
    collect_all(problem{raised.last_row(), raised.last_column(), a, c, b, tol}, r, fail, unbounded);
    r.configuration = &pts;
  }
}

void model(const matrix& p, matrix& a, vector& b) {
  const vector g = barycenter(p);
  a = matrix(p.first_row(), p.last_row(), p.first_column(), p.last_column());
  for (integer i = p.first_row(); i <= p.last_row(); ++i)
    for (integer j = p.first_column(); j <= p.last_column(); ++j) a(i, j) = g(i) - p(i, j);
  b = vector(p.first_column(), p.last_column());
  for (double& e : b) e = -1.0;
}

}  // namespace

void enumerate_vertices(const matrix& a, const vector& b, double tol, list& points,
                        labels_list& labels, bool& fail, bool& unbounded) {
  records r;
  r.keep_points = r.keep_labels = true;
  vertices(a, b, tol, r, fail, unbounded);
  points = r.take_points();
  labels = r.take_labels();
}

list enumerate_vertex_points(const matrix& a, const vector& b, double tol) {
  records r;
  r.keep_points = true;
  bool fail = false, unbounded = false;
  vertices(a, b, tol, r, fail, unbounded);
  return r.take_points();
}

labels_list enumerate_vertex_labels(const matrix& a, const vector& b, double tol) {
  records r;
  r.keep_labels = true;
  bool fail = false, unbounded = false;
  vertices(a, b, tol, r, fail, unbounded);
  return r.take_labels();
}

void enumerate_facets(const matrix& p, double tol, list& facet_list, labels_list& labels,
                      bool& fail, bool& unbounded) {
  records r;
  r.keep_points = r.keep_labels = true;
  facets(p, tol, false, r, fail, unbounded);
  facet_list = r.take_points();
  labels = r.take_labels();
}

list enumerate_facet_inequalities(const matrix& p, double tol) {
  records r;
  r.keep_points = true;
  bool fail = false, unbounded = false;
  facets(p, tol, false, r, fail, unbounded);
  return r.take_points();
}

labels_list enumerate_facet_labels(const matrix& p, double tol) {
  records r;
  r.keep_labels = true;
  bool fail = false, unbounded = false;
  facets(p, tol, false, r, fail, unbounded);
  return r.take_labels();
}

void enumerate_lower_facets(const matrix& p, double tol, list& facet_list, labels_list& labels,
                            bool& fail, bool& unbounded) {
  records r;
  r.keep_points = r.keep_labels = true;
  facets(p, tol, true, r, fail, unbounded);
  facet_list = r.take_points();
  labels = r.take_labels();
}

list enumerate_lower_facet_inequalities(const matrix& p, double tol) {
  records r;
  r.keep_points = true;
  bool fail = false, unbounded = false;
  facets(p, tol, true, r, fail, unbounded);
  return r.take_points();
}

labels_list enumerate_lower_facet_labels(const matrix& p, double tol) {
  records r;
  r.keep_labels = true;
  bool fail = false, unbounded = false;
  facets(p, tol, true, r, fail, unbounded);
  return r.take_labels();
}

void facet_enumeration_model(const matrix& p, matrix& a, vector& c, vector& b) {
  model(p, a, b);
  c = vector(p.first_row(), p.last_row());
  for (double& e : c) e = std::abs(standard_random_numbers::random());
}

void lower_facet_enumeration_model(const matrix& p, matrix& a, vector& c, vector& b) {
  model(p, a, b);
  c = vector(p.first_row(), p.last_row());
  if (!c.empty()) c(c.last()) = 1.0;
}

vector barycenter(const matrix& p) {
  const integer m = p.last_column();
  vector g(p.first_row(), p.last_row());
  for (integer i = p.first_row(); i <= p.last_row(); ++i) {
    double s = 0.0;
    for (integer j = 1; j <= m; ++j) s = s + p(i, j);
    g(i) = s / m;
  }
  return g;
}

integer_vector sort(const integer_vector& v) {
  integer_vector s = v;
  std::sort(s.begin(), s.end());
  return s;
}

void append_diff(list& first, list& last, const vector& v, double tol) {
  for (const auto& w : items(first)) {
    if (w && standard_floating_norms_equals::equal(*w, v, tol)) return;
  }
  lfv::append(first, last, v);
}

matrix list_to_matrix(integer n, const list& l) {
  matrix m(1, n, 1, static_cast<integer>(gl::length_of(l)));
  integer j = 0;
  for (const auto& v : items(l)) {
    ++j;
    require(v != nullptr, "no vector in a list");
    for (integer i = 1; i <= n; ++i) m(i, j) = (*v)(i);
  }
  return m;
}

vector list_to_vector(integer i, const list& l) {
  vector r(1, static_cast<integer>(gl::length_of(l)));
  integer j = 0;
  for (const auto& v : items(l)) {
    require(v != nullptr, "no vector in a list");
    r(++j) = (*v)(i);
  }
  return r;
}

list matrix_to_list(integer n, const matrix& m) {
  list first, last;
  vector v(1, n);
  try {
    for (integer j = m.first_column(); j <= m.last_column(); ++j) {
      for (integer i = 1; i <= n; ++i) v(i) = m(i, j);
      lfv::append(first, last, v);
    }
  } catch (...) {
    gl::clear(first);
    throw;
  }
  return first;
}

}  // namespace quellix::facet_vertex_enumeration
