// Facet and vertex enumeration by reverse search: the vertices of the unit
// square and cube and of the square pyramid (a degenerate apex under four
// bases), m = n, an unbounded minimization, no feasible point; the facets
// and lower facets of a triangle, ties for the lowest facet (both found); facets and
// lower facets of random configurations against a brute-force hull; the
// conversions; and the lower facets as faces of a floating support.
#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "../../common/seeded_random.hpp"
#include "../polyhedral_test_helpers.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polyhedral/polytopes/facet_vertex_enumeration.hpp"
#include "polyhedral/polytopes/floating_faces_of_polytope.hpp"

namespace quellix_test {
namespace test_facet_vertex_enumeration {

namespace fve = quellix::facet_vertex_enumeration;
namespace ffp = quellix::floating_faces_of_polytope;
namespace gl = quellix::generic_lists;
namespace lfv = quellix::lists_of_floating_vectors;
using fmatrix = fve::matrix;
using fvector = fve::vector;
using flist = fve::list;
using quellix::test_support::seeded_random;
using dpoint = std::vector<double>;

constexpr double tol = 1.0E-8;

// The matrix whose column j is the j-th point (or normal).
fmatrix columns(const std::vector<dpoint>& cols) {
  const auto n = static_cast<integer>(cols[0].size());
  fmatrix a(1, n, 1, static_cast<integer>(cols.size()));
  for (integer j = 1; j <= a.last_column(); ++j)
    for (integer i = 1; i <= n; ++i)
      a(i, j) = cols[static_cast<std::size_t>(j - 1)][static_cast<std::size_t>(i - 1)];
  return a;
}

fvector fvec(const dpoint& e) {
  fvector v(1, static_cast<integer>(e.size()));
  for (integer i = 1; i <= v.last(); ++i) v(i) = e[static_cast<std::size_t>(i - 1)];
  return v;
}

std::vector<dpoint> vectors_of(const flist& l) {
  std::vector<dpoint> r;
  for (const auto& v : items(l)) r.emplace_back(v->begin(), v->end());
  return r;
}

std::multiset<point> label_set(const ilist& l) {
  const std::vector<point> v = points_of(l);
  return {v.begin(), v.end()};
}

// Every expected vector occurs exactly once in got (entries within 1e-9),
// and got has no others.
void expect_same_vectors(const std::vector<dpoint>& got, const std::vector<dpoint>& expected) {
  EXPECT_EQ(got.size(), expected.size());
  for (const dpoint& e : expected) {
    int count = 0;
    for (const dpoint& g : got) {
      bool close = g.size() == e.size();
      for (std::size_t i = 0; close && i < e.size(); ++i) close = std::abs(g[i] - e[i]) < 1e-9;
      count += close ? 1 : 0;
    }
    EXPECT_EQ(count, 1) << "a vector starting " << e[0];
  }
}

struct vertices_result {
  flist points;
  ilist labels;
  bool fail = true, unbounded = true;
  vertices_result() = default;
  vertices_result(const vertices_result&) = delete;
  ~vertices_result() {
    gl::clear(points);
    gl::clear(labels);
  }
};

// The square, cube and pyramid under several random costs: the same sets.
TEST(FacetVertexEnumeration, VerticesOfSquareCubeAndPyramid) {
  struct polyhedron {
    std::vector<dpoint> normals;
    dpoint b;
    std::vector<dpoint> vertices;
    std::multiset<point> labels;
  };
  const std::vector<polyhedron> cases = {
      {{{1, 0}, {0, 1}, {-1, 0}, {0, -1}},
       {0, 0, -1, -1},
       {{0, 0}, {1, 0}, {1, 1}, {0, 1}},
       {{1, 2}, {2, 3}, {3, 4}, {1, 4}}},
      {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-1, 0, 0}, {0, -1, 0}, {0, 0, -1}},
       {0, 0, 0, -1, -1, -1},
       {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}},
       {{1, 2, 3}, {2, 3, 4}, {1, 3, 5}, {1, 2, 6}, {3, 4, 5}, {2, 4, 6}, {1, 5, 6}, {4, 5, 6}}},
      {{{0, 0, 1}, {-1, 0, -1}, {1, 0, -1}, {0, -1, -1}, {0, 1, -1}},
       {0, -1, -1, -1, -1},
       {{1, 1, 0}, {-1, 1, 0}, {1, -1, 0}, {-1, -1, 0}, {0, 0, 1}},
       {{1, 2, 4}, {1, 3, 4}, {1, 2, 5}, {1, 3, 5}, {2, 3, 4}, {2, 3, 5}, {2, 4, 5}, {3, 4, 5}}}};
  for (const polyhedron& p : cases)
    for (integer seed = 1; seed <= 4; ++seed) {
      SCOPED_TRACE(testing::Message() << p.normals[0].size() << " dimensions, seed " << seed);
      quellix::standard_random_numbers::set_seed(seed * 7919);
      vertices_result r;
      fve::enumerate_vertices(columns(p.normals), fvec(p.b), tol, r.points, r.labels, r.fail,
                              r.unbounded);
      EXPECT_FALSE(r.fail);
      EXPECT_FALSE(r.unbounded);
      expect_same_vectors(vectors_of(r.points), p.vertices);
      EXPECT_EQ(label_set(r.labels), p.labels);
      // The one-list forms record the same.
      quellix::standard_random_numbers::set_seed(seed * 7919);
      flist points = fve::enumerate_vertex_points(columns(p.normals), fvec(p.b), tol);
      expect_same_vectors(vectors_of(points), p.vertices);
      gl::clear(points);
      ilist labels = fve::enumerate_vertex_labels(columns(p.normals), fvec(p.b), tol);
      EXPECT_EQ(label_set(labels), p.labels);
      gl::clear(labels);
    }
}

TEST(FacetVertexEnumeration, SquareBasisOnlyTheRoot) {
  vertices_result r;
  fve::enumerate_vertices(columns({{1, 0}, {0, 1}}), fvec({2, 3}), tol, r.points, r.labels, r.fail,
                          r.unbounded);
  EXPECT_FALSE(r.fail);
  expect_same_vectors(vectors_of(r.points), {{2, 3}});
  EXPECT_EQ(points_of(r.labels), (std::vector<point>{{1, 2}}));
}

TEST(FacetVertexEnumeration, UnboundedAndInfeasible) {
  // x <= 1, y <= 1 with a nonnegative cost: unbounded from the corner.
  {
    vertices_result r;
    fve::enumerate_vertices(columns({{-1, 0}, {0, -1}}), fvec({-1, -1}), tol, r.points, r.labels,
                            r.fail, r.unbounded);
    EXPECT_FALSE(r.fail);
    EXPECT_TRUE(r.unbounded);
    expect_same_vectors(vectors_of(r.points), {{1, 1}});
  }
  // x >= 1 and -x >= 0: fail, empty lists, unbounded false.
  {
    vertices_result r;
    fve::enumerate_vertices(columns({{1}, {-1}}), fvec({1, 0}), tol, r.points, r.labels, r.fail,
                            r.unbounded);
    EXPECT_TRUE(r.fail);
    EXPECT_FALSE(r.unbounded);
    EXPECT_TRUE(gl::is_null(r.points));
    EXPECT_TRUE(gl::is_null(r.labels));
  }
}

TEST(FacetVertexEnumeration, FacetsAndLowerFacetsOfATriangle) {
  const fmatrix p = columns({{0, 0}, {1, 0}, {0.5, 1}});
  quellix::standard_random_numbers::set_seed(2024);
  vertices_result r;
  fve::enumerate_facets(p, tol, r.points, r.labels, r.fail, r.unbounded);
  EXPECT_FALSE(r.fail);
  EXPECT_FALSE(r.unbounded);
  expect_same_vectors(vectors_of(r.points), {{0, -3, 0}, {-3, 1.5, 0}, {3, 1.5, 3}});
  EXPECT_EQ(label_set(r.labels), (std::multiset<point>{{1, 2}, {1, 3}, {2, 3}}));
  // Each inequality with its own label: its two points attain beta.
  const std::vector<dpoint> ineqs = vectors_of(r.points);
  const std::vector<point> labels = points_of(r.labels);
  ASSERT_EQ(ineqs.size(), labels.size());
  for (std::size_t f = 0; f < ineqs.size(); ++f)
    for (const integer j : labels[f])
      EXPECT_NEAR(ineqs[f][0] * p(1, j) + ineqs[f][1] * p(2, j), ineqs[f][2], 1e-9);

  flist lower = fve::enumerate_lower_facet_inequalities(p, tol);
  expect_same_vectors(vectors_of(lower), {{0, -3, 0}});
  gl::clear(lower);
  ilist lower_labels = fve::enumerate_lower_facet_labels(p, tol);
  EXPECT_EQ(points_of(lower_labels), (std::vector<point>{{1, 2}}));
  gl::clear(lower_labels);
  vertices_result both;
  fve::enumerate_lower_facets(p, tol, both.points, both.labels, both.fail, both.unbounded);
  expect_same_vectors(vectors_of(both.points), {{0, -3, 0}});
  EXPECT_EQ(points_of(both.labels), (std::vector<point>{{1, 2}}));
}

TEST(FacetVertexEnumeration, TiedLowestFacetsAreBothFound) {
  // The lower edges (1, 2) and (2, 3) both have polar x(2) = -1: both bases
  // are optimal, so each roots a tree, and both are reported.
  ilist labels =
      fve::enumerate_lower_facet_labels(columns({{-1, 0}, {0, -1}, {1, 0}, {0, 1}}), tol);
  std::vector<point> got = points_of(labels);
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<point>{{1, 2}, {2, 3}}));
  gl::clear(labels);
}

// The hull facets (or lower facets) of points in general position by brute
// force: the n-tuples whose hyperplane has every other point strictly on one
// side (lower: strictly above, the normal's last entry positive).
std::multiset<point> brute_facets(const std::vector<dpoint>& pts, bool lower) {
  const std::size_t n = pts[0].size(), m = pts.size();
  std::multiset<point> r;
  std::vector<std::size_t> t(n);
  const auto normal_of = [&](dpoint& nrm) {
    if (n == 2) {
      nrm = {pts[t[0]][1] - pts[t[1]][1], pts[t[1]][0] - pts[t[0]][0]};
    } else {
      dpoint u(3), v(3);
      for (std::size_t i = 0; i < 3; ++i) {
        u[i] = pts[t[1]][i] - pts[t[0]][i];
        v[i] = pts[t[2]][i] - pts[t[0]][i];
      }
      nrm = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    }
  };
  const auto visit = [&]() {
    dpoint nrm;
    normal_of(nrm);
    int above = 0, below = 0;
    for (std::size_t l = 0; l < m; ++l) {
      if (std::find(t.begin(), t.end(), l) != t.end()) continue;
      double s = 0.0;
      for (std::size_t i = 0; i < n; ++i) s += nrm[i] * (pts[l][i] - pts[t[0]][i]);
      (s > 0 ? above : below) += 1;
    }
    const bool facet = above == 0 || below == 0;
    if (!facet) return;
    if (lower) {
      const double up = above > 0 ? nrm[n - 1] : -nrm[n - 1];
      if (!(up > 0)) return;
    }
    point label;
    for (const std::size_t i : t) label.push_back(static_cast<integer>(i + 1));
    r.insert(label);
  };
  if (n == 2) {
    for (t[0] = 0; t[0] < m; ++t[0])
      for (t[1] = t[0] + 1; t[1] < m; ++t[1]) visit();
  } else {
    for (t[0] = 0; t[0] < m; ++t[0])
      for (t[1] = t[0] + 1; t[1] < m; ++t[1])
        for (t[2] = t[1] + 1; t[2] < m; ++t[2]) visit();
  }
  return r;
}

TEST(FacetVertexEnumeration, RandomConfigurationsAgainstBruteForce) {
  seeded_random rng(4912);
  for (int trial = 0; trial < quellix::test_support::rounds(24); ++trial) {
    const std::size_t n = 2 + static_cast<std::size_t>(trial % 2);
    const std::size_t m = n + 2 + static_cast<std::size_t>(rng.below(8));
    std::vector<dpoint> pts(m, dpoint(n));
    for (dpoint& q : pts)
      for (double& e : q) e = rng.uniform();
    SCOPED_TRACE(testing::Message() << "trial " << trial << ", " << m << " points in " << n);
    const fmatrix p = columns(pts);
    quellix::standard_random_numbers::set_seed(trial + 1);
    vertices_result r;
    fve::enumerate_facets(p, 1e-10, r.points, r.labels, r.fail, r.unbounded);
    EXPECT_FALSE(r.fail);
    EXPECT_EQ(label_set(r.labels), brute_facets(pts, false));
    // Every inequality holds at every point and is attained by its label.
    for (const dpoint& f : vectors_of(r.points))
      for (const dpoint& q : pts) {
        double s = 0.0;
        for (std::size_t i = 0; i < n; ++i) s += f[i] * q[i];
        EXPECT_LE(s, f[n] + 1e-9);
      }
    ilist lower = fve::enumerate_lower_facet_labels(p, 1e-10);
    EXPECT_EQ(label_set(lower), brute_facets(pts, true));
    gl::clear(lower);
  }
}

TEST(FacetVertexEnumeration, ConversionsAndSmallSteps) {
  const fmatrix p = columns({{1, 2, 3}, {4, 5, 6}});
  flist l = fve::matrix_to_list(3, p);
  EXPECT_EQ(vectors_of(l), (std::vector<dpoint>{{1, 2, 3}, {4, 5, 6}}));
  EXPECT_TRUE(quellix::generic_matrices::equal(fve::list_to_matrix(3, l), p));
  const fvector second = fve::list_to_vector(2, l);
  EXPECT_EQ(second.last(), 2);
  EXPECT_EQ(second(1), 2.0);
  EXPECT_EQ(second(2), 5.0);
  // Within tol of (1, 2, 3) at every entry: not appended; off by tol: appended.
  flist last = l;
  while (!gl::is_null(gl::tail_of(last))) last = gl::tail_of(last);
  fve::append_diff(l, last, fvec({1 + 0.5e-8, 2, 3}), tol);
  EXPECT_EQ(gl::length_of(l), 2u);
  fve::append_diff(l, last, fvec({1 + 2e-8, 2, 3}), tol);
  EXPECT_EQ(gl::length_of(l), 3u);
  gl::clear(l);
  const fvector g = fve::barycenter(p);
  EXPECT_EQ(g(1), 2.5);
  EXPECT_EQ(g(3), 4.5);
  EXPECT_EQ(entries(fve::sort(vec_from(2, {5, 1, 3}))), (point{1, 3, 5}));
  EXPECT_EQ(fve::sort(vec_from(2, {5, 1, 3})).first(), 2);
  // The lower model draws nothing: cost (0, 0, 1); a(i, j) = g(i) - p(i, j).
  fmatrix a;
  fvector c, b;
  fve::lower_facet_enumeration_model(p, a, c, b);
  EXPECT_EQ(c(1), 0.0);
  EXPECT_EQ(c(3), 1.0);
  EXPECT_EQ(a(1, 1), 1.5);
  EXPECT_EQ(a(3, 2), -1.5);
  EXPECT_EQ(b(2), -1.0);
  fve::facet_enumeration_model(p, a, c, b);
  for (integer k = 1; k <= 3; ++k) {
    EXPECT_GE(c(k), 0.0);
    EXPECT_LE(c(k), 1.0);
  }
}

TEST(FloatingFacesOfPolytope, CreateLowerFacetsGivesFacesIndexedFromOne) {
  // Three corners on the floor and a point below their middle: the three
  // lower facets all hold point 4.
  const std::vector<dpoint> pts = {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0.5, 0.5, -1}};
  lfv::list p, last;
  for (const dpoint& q : pts) lfv::append(p, last, fvec(q));
  ffp::faces fs = ffp::create_lower_facets(3, p, 1e-12);
  EXPECT_EQ(gl::length_of(fs), 3u);
  std::multiset<std::multiset<std::vector<double>>> got;
  for (const auto& f : items(fs)) {
    EXPECT_EQ(f->first(), 1);
    EXPECT_EQ(f->last(), 3);
    std::multiset<std::vector<double>> face;
    for (const auto& q : *f) face.insert(std::vector<double>(q->begin(), q->end()));
    got.insert(face);
  }
  std::multiset<std::multiset<std::vector<double>>> expected;
  for (const point& label : brute_facets(pts, true)) {
    std::multiset<std::vector<double>> face;
    for (const integer j : label) face.insert(pts[static_cast<std::size_t>(j - 1)]);
    expected.insert(face);
  }
  EXPECT_EQ(expected.size(), 3u);
  EXPECT_EQ(got, expected);
  ffp::deep_clear(fs);
  gl::clear(p);
}

}  // namespace test_facet_vertex_enumeration
}  // namespace quellix_test
