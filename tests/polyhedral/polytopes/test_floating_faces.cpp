// The floating face tests and faces of floating polytopes: the tolerance
// cases of their design, convex decompositions of x itself, the triangle,
// the square pyramid and the lifted line, the faces through a point, and
// the floating tests against the integer ones on random integer data, and
// the lower facets by reverse search against the candidate search.
#include <algorithm>
#include <vector>

#include "../../common/seeded_random.hpp"
#include "../polyhedral_test_helpers.hpp"
#include "polyhedral/polytopes/floating_face_enumerators.hpp"
#include "polyhedral/polytopes/floating_faces_of_polytope.hpp"
#include "polyhedral/polytopes/integer_face_enumerators.hpp"
#include "polyhedral/polytopes/integer_faces_of_polytope.hpp"

namespace quellix_test {
namespace test_floating_faces {

namespace ffe = quellix::floating_face_enumerators;
namespace ffp = quellix::floating_faces_of_polytope;
namespace ife = quellix::integer_face_enumerators;
namespace ifp = quellix::integer_faces_of_polytope;
using fvector = quellix::standard_floating_vectors::vector;
using fvecvec = quellix::standard_floating_vecvecs::vecvec;
using flist = quellix::lists_of_floating_vectors::list;
using fpoint = std::vector<double>;
using quellix::test_support::seeded_random;

constexpr double tol = 1.0E-12;

fvector fvec(const fpoint& p) {
  fvector v(1, static_cast<integer>(p.size()));
  for (integer i = 1; i <= v.last(); ++i) v(i) = p[static_cast<std::size_t>(i - 1)];
  return v;
}

fvecvec fpoints(const std::vector<fpoint>& ps) {
  fvecvec pts(1, static_cast<integer>(ps.size()));
  for (integer i = 1; i <= pts.last(); ++i)
    pts(i) = std::make_shared<fvector>(fvec(ps[static_cast<std::size_t>(i - 1)]));
  return pts;
}

flist flist_of(const std::vector<fpoint>& ps) {
  flist first, last;
  for (const fpoint& p : ps) quellix::lists_of_floating_vectors::append(first, last, fvec(p));
  return first;
}

std::vector<fpoint> fpoints_of(const flist& l) {
  std::vector<fpoint> r;
  for (const auto& x : items(l)) {
    const auto& v = *x;
    r.push_back({v.begin(), v.end()});
  }
  return r;
}

// The point numbers of the faces of a list, looked up in the points.
template <class Faces, class Points>
std::vector<point> numbers_of(const Faces& fs, const Points& ps) {
  std::vector<point> r;
  for (const auto& f : items(fs)) {
    point numbers;
    for (const auto& p : *f)
      for (std::size_t i = 0; i < ps.size(); ++i)
        if (std::equal(p->begin(), p->end(), ps[i].begin(), ps[i].end())) {
          numbers.push_back(integer(i + 1));
          break;
        }
    r.push_back(numbers);
  }
  return r;
}

TEST(floating_face_enumerators, elimination_is_cross_multiplication) {
  fvector t = fvec({2, 5});
  ffe::eliminate(1, fvec({-1, 0}), t);  // a = 1, b = -2 after the negation
  EXPECT_EQ(t(1), 0.0);
  EXPECT_EQ(t(2), 5.0);
  fvector u = fvec({3, 1, 2});
  ffe::eliminate(1, fvec({2, 4, 0}), u);  // 2*u - 3*e, not rescaled
  EXPECT_EQ(u(1), 0.0);
  EXPECT_EQ(u(2), -10.0);
  EXPECT_EQ(u(3), 4.0);
}

TEST(floating_face_enumerators, in_edge_and_convex_decomposition) {
  const fvector a = fvec({1, 1}), b = fvec({1, 1 + 1e-13});
  // a and b equal within tol: x is compared with a exactly
  EXPECT_TRUE(ffe::in_edge(fvec({1, 1}), a, b, 1e-12));
  EXPECT_FALSE(ffe::in_edge(fvec({1, 1 + 1e-13}), a, b, 1e-12));
  const fvector c = fvec({1, 3});
  EXPECT_TRUE(ffe::in_edge(fvec({1, 2}), a, c, tol));
  EXPECT_TRUE(ffe::in_edge(fvec({1, 3}), c, a, tol));
  EXPECT_FALSE(ffe::in_edge(fvec({1, 3.5}), a, c, tol));
  const fvecvec pts = fpoints({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 1, 0}, {1, 2, 0}});
  EXPECT_TRUE(ffe::convex_decomposition(2, vec_from(0, {1, 2, 3}), fvec({0.5, 0.5, 0}), pts, tol));
  EXPECT_FALSE(ffe::convex_decomposition(2, vec_from(0, {1, 2, 3}), fvec({0.2, 0.2, 0}), pts, tol));
  // translated by (1,1,0): x itself is decomposed, not x minus the base
  EXPECT_FALSE(ffe::convex_decomposition(2, vec_from(0, {4, 5, 6}), fvec({1.5, 1.5, 0}), pts, tol));
  EXPECT_TRUE(ffe::in_face(0, vec_from(0, {2}), fvec({1, 0, 0}), pts, tol));
  EXPECT_TRUE(ffe::in_face(1, vec_from(0, {1, 2}), fvec({0.5, 0, 0}), pts, tol));
  EXPECT_TRUE(ffe::is_zero(fvec({1e-13, -1e-13}), tol));
  EXPECT_FALSE(ffe::is_zero(fvec({1e-11, 0}), tol));
  EXPECT_TRUE(ffe::is_zero(fvector(), tol));
  EXPECT_TRUE(ffe::is_in(5, vec_from(0, {1, 5})));
}

TEST(floating_face_enumerators, edges_vertices_and_lower_edges) {
  const fvecvec tri = fpoints({{0, 0}, {1, 0}, {0, 1}});
  EXPECT_TRUE(ffe::is_edge(1, 2, 3, 2, tri, tol));
  fvecvec nearly = fpoints({{0, 0}, {1e-13, 0}});
  EXPECT_FALSE(ffe::is_edge(1, 2, 2, 2, nearly, tol));  // equal within tol
  EXPECT_TRUE(ffe::is_edge(1, 2, 2, 2, fpoints({{0, 0}, {1, 1}}), tol));
  EXPECT_FALSE(ffe::is_edge(1, 2, 3, 2, fpoints({{0, 0}, {1, 1}, {2, 2}}), tol));
  EXPECT_TRUE(ffe::is_edge(1, 2, 3, 2, fpoints({{0, 0}, {2, 2}, {1, 1}}), tol));
  const fvecvec seg = fpoints({{0, 0}, {2, 0}, {1, 0}});
  EXPECT_TRUE(ffe::is_vertex(1, 3, 2, seg, tol));
  EXPECT_FALSE(ffe::is_vertex(3, 3, 2, seg, tol));
  EXPECT_TRUE(ffe::is_vertex(1, 1, 2, fpoints({{3, 4}}), tol));
  const fvecvec lifted = fpoints({{0, 0}, {1, 0}, {2, 5}});
  EXPECT_TRUE(ffe::is_lower_edge(1, 2, 3, 2, lifted, tol));
  EXPECT_FALSE(ffe::is_lower_edge(1, 3, 3, 2, lifted, tol));
  EXPECT_FALSE(ffe::is_lower_edge(1, 2, 3, 2, fpoints({{0, 0}, {0, 1}, {1, 0}}), tol));
}

TEST(floating_faces_of_polytope, triangle_pyramid_and_lifted_line) {
  EXPECT_EQ(numbers_of(ffp::create(1, 2, flist_of({{0, 0}, {1, 0}, {0, 1}}), tol),
                       std::vector<fpoint>{{0, 0}, {1, 0}, {0, 1}}),
            (std::vector<point>{{1, 2}, {1, 3}, {2, 3}}));
  // a fourth point in the middle of an edge is no end point of an edge
  const std::vector<fpoint> four = {{0, 0}, {2, 0}, {0, 2}, {1, 0}};
  EXPECT_EQ(numbers_of(ffp::create(1, 2, flist_of(four), tol), four),
            (std::vector<point>{{1, 2}, {1, 3}, {2, 3}}));
  const std::vector<fpoint> pyramid = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0.5, 0.5, 1}};
  EXPECT_EQ(numbers_of(ffp::create(2, 3, flist_of(pyramid), tol), pyramid),
            (std::vector<point>{{1, 2, 3}, {1, 2, 5}, {1, 4, 5}, {2, 3, 5}, {3, 4, 5}}));
  const std::vector<fpoint> line = {{0, 0}, {1, 0}, {2, 0}, {1, 5}};
  EXPECT_EQ(numbers_of(ffp::create_lower(1, 2, flist_of(line), tol), line),
            (std::vector<point>{{1, 3}}));
  EXPECT_TRUE(quellix::generic_lists::is_null(ffp::create(3, 2, flist_of(line), tol)));
  EXPECT_TRUE(quellix::generic_lists::is_null(ffp::create(2, 2, flist_of({{0, 0}, {1, 0}}), tol)));
  const auto f = quellix::generic_lists::head_of(ffp::create(1, 2, flist_of(line), tol));
  EXPECT_EQ(f->first(), 0);
  EXPECT_EQ(f->last(), 1);
}

TEST(floating_faces_of_polytope, faces_through_a_point_and_records) {
  flist p = flist_of({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
  const fvector x = fvec({0, 1, 0});
  const auto fs = ffp::create(2, 3, p, x, tol);
  EXPECT_EQ(fpoints_of(p), (std::vector<fpoint>{{0, 1, 0}, {1, 0, 0}, {0, 0, 0}, {0, 0, 1}}));
  EXPECT_EQ(quellix::generic_lists::length_of(fs), 3u);
  for (const auto& f : items(fs)) EXPECT_TRUE(ffp::is_in(f, x));
  const auto e = ffp::create_edge(fpoints({{0, 0}, {1, 0}}), 1, 2);
  const auto g = ffp::create_face(fpoints({{0, 0}, {1, 0}, {0, 1}}), vec_from(0, {1, 2, 3}));
  EXPECT_TRUE(ffp::is_equal(e, g));
  EXPECT_FALSE(ffp::is_equal(g, e));
  ffp::faces gs;
  quellix::generic_lists::construct(g, gs);
  EXPECT_TRUE(ffp::is_in(gs, e));
  ffp::faces both, last;
  quellix::generic_lists::append(both, last, e);
  quellix::generic_lists::append(both, last, g);
  ffp::construct(gs, both);  // g, e, g
  EXPECT_EQ(quellix::generic_lists::head_of(gs), g);
  EXPECT_EQ(quellix::generic_lists::length_of(gs), 3u);
  ffp::face_array fa(1, 1);
  fa(1) = g;
  ffp::deep_clear(fa);
  EXPECT_EQ((*g)(0), nullptr);
  ffp::deep_clear(gs);
  EXPECT_TRUE(quellix::generic_lists::is_null(gs));
}

// Integer data through both twins: the edge tests agree on random plane
// configurations, special positions included, and the lower triangles on
// random lifted supports in general position.
TEST(floating_faces_of_polytope, the_twins_agree_on_integer_data) {
  seeded_random rnd(4444);
  for (int trial = 0; trial < quellix::test_support::rounds(150); ++trial) {
    const int m = 2 + rnd.below(7);
    std::vector<point> ps;
    std::vector<fpoint> fs;
    for (int l = 0; l < m; ++l) {
      ps.push_back({rnd.between(0, 3), rnd.between(0, 3)});
      fs.push_back({double(ps.back()[0]), double(ps.back()[1])});
    }
    const ivecvec ip = points(ps);
    const fvecvec fp = fpoints(fs);
    for (int i = 1; i <= m; ++i)
      for (int j = i + 1; j <= m; ++j) {
        EXPECT_EQ(ffe::is_edge(i, j, m, 2, fp, tol), ife::is_edge(i, j, m, 2, ip))
            << "trial " << trial << ": " << i << ", " << j;
        EXPECT_EQ(ffe::is_lower_edge(i, j, m, 2, fp, tol), ife::is_lower_edge(i, j, m, 2, ip))
            << "trial " << trial << ": " << i << ", " << j;
      }
  }
  for (int trial = 0; trial < quellix::test_support::rounds(30); ++trial) {
    const int m = 4 + rnd.below(6);
    std::vector<point> ps;
    std::vector<fpoint> fs;
    for (int l = 0; l < m; ++l) {
      ps.push_back({rnd.between(-50, 50), rnd.between(-50, 50), rnd.between(0, 200)});
      fs.push_back({double(ps.back()[0]), double(ps.back()[1]), double(ps.back()[2])});
    }
    EXPECT_EQ(numbers_of(ffp::create_lower(2, 3, flist_of(fs), tol), fs),
              numbers_of(ifp::create_lower(2, 3, list_of(ps)), ps))
        << "trial " << trial;
    EXPECT_EQ(numbers_of(ffp::create_lower(1, 3, flist_of(fs), tol), fs),
              numbers_of(ifp::create_lower(1, 3, list_of(ps)), ps))
        << "trial " << trial;
  }
}

// The faces of a list as sorted point numbers, in sorted order: a set of
// point sets.
std::vector<point> face_set(const ffp::faces& fs, const std::vector<fpoint>& ps) {
  std::vector<point> r = numbers_of(fs, ps);
  for (point& f : r) std::sort(f.begin(), f.end());
  std::sort(r.begin(), r.end());
  return r;
}

std::vector<point> lower_facets_by_search(const std::vector<fpoint>& ps) {
  const integer n = integer(ps.front().size());
  ffp::faces fs = ffp::create_lower_facets(n, flist_of(ps), tol);
  std::vector<point> r = face_set(fs, ps);
  quellix::generic_lists::clear(fs);
  return r;
}

std::vector<point> lower_facets_by_candidates(const std::vector<fpoint>& ps) {
  const integer n = integer(ps.front().size());
  ffp::faces fs = ffp::create_lower(n - 1, n, flist_of(ps), tol);
  std::vector<point> r = face_set(fs, ps);
  quellix::generic_lists::clear(fs);
  return r;
}

TEST(floating_faces_of_polytope, lower_facets_of_a_lifted_square_and_triangle) {
  // The barycenter projects onto the diagonal (1,0)-(0,1): both lower
  // triangles are lowest in the polar, tied, and both are lower facets.
  const std::vector<fpoint> square = {{0, 0, 0}, {1, 0, 0.3}, {0, 1, 0.2}, {1, 1, 1}};
  EXPECT_EQ(lower_facets_by_search(square), (std::vector<point>{{1, 2, 3}, {2, 3, 4}}));
  EXPECT_EQ(lower_facets_by_candidates(square), lower_facets_by_search(square));
  // Three points in 3-space lie in one plane: the triangle is its own lower
  // facet.
  const std::vector<fpoint> triangle = {{0, 0, 0}, {1, 0, 0.3}, {0, 1, 0.2}};
  EXPECT_EQ(lower_facets_by_search(triangle), (std::vector<point>{{1, 2, 3}}));
  EXPECT_EQ(lower_facets_by_candidates(triangle), lower_facets_by_search(triangle));
  // A lifted segment in the plane, and four points of one tilted plane.
  const std::vector<fpoint> segment = {{0, 0.5}, {2, 0.1}};
  EXPECT_EQ(lower_facets_by_search(segment), (std::vector<point>{{1, 2}}));
  const std::vector<fpoint> tilted = {{0, 0, 0}, {1, 0, 0.5}, {0, 1, 0.25}, {1, 1, 0.75}};
  const std::vector<point> tilted_facets = lower_facets_by_search(tilted);
  ASSERT_FALSE(tilted_facets.empty());
  for (const point& f : tilted_facets) EXPECT_EQ(f.size(), 3u);
}

TEST(floating_faces_of_polytope, lower_facets_agree_with_the_candidate_search) {
  // Integer points with random floating liftings are in general position:
  // every lower facet is a simplex, found once by either search.
  seeded_random rnd(2026);
  for (int trial = 0; trial < quellix::test_support::rounds(200); ++trial) {
    const int n = 2 + rnd.below(2);
    const int m = n + rnd.below(6);
    // The first n points project onto the corners of the unit simplex, so
    // that the projection spans.
    std::vector<fpoint> ps;
    while (int(ps.size()) < m) {
      fpoint p;
      const int at = int(ps.size());
      for (int i = 1; i < n; ++i) p.push_back(at < n ? double(at == i) : double(rnd.between(0, 9)));
      bool repeated = false;
      for (const fpoint& q : ps) repeated = repeated || std::equal(p.begin(), p.end(), q.begin());
      if (repeated) continue;
      p.push_back(double(rnd.between(0, 1000000)) / 1000000.0);
      ps.push_back(p);
    }
    EXPECT_EQ(lower_facets_by_search(ps), lower_facets_by_candidates(ps))
        << "trial " << trial << ", n = " << n << ", m = " << m;
  }
}

}  // namespace test_floating_faces
}  // namespace quellix_test
