// Vertex points: the hull test by the dual simplex method, the reduction to
// the vertices in list order against the vertex test of the face
// enumerators, and extremal and affinely independent points.
#include <algorithm>
#include <vector>

#include "../../common/seeded_random.hpp"
#include "../polyhedral_test_helpers.hpp"
#include "polyhedral/polytopes/vertices.hpp"

namespace quellix_test {
namespace test_vertices {

namespace vt = quellix::vertices;
namespace lv = quellix::lists_of_integer_vectors;
using quellix::test_support::seeded_random;

// The rank of the differences of the points to the first one, by exact
// elimination on small entries (as doubles, which hold them exactly).
integer affine_rank(const std::vector<point>& ps) {
  // An empty list gives rank 0, while the callers expect the number of points minus 1, here -1; an
  // empty result therefore fails their check instead of passing as independent.
  if (ps.empty()) return 0;
  std::vector<std::vector<double>> rows;
  for (std::size_t k = 1; k < ps.size(); ++k) {
    std::vector<double> r;
    for (std::size_t i = 0; i < ps[0].size(); ++i)
      r.push_back(static_cast<double>(ps[k][i] - ps[0][i]));
    rows.push_back(r);
  }
  integer rank = 0;
  const std::size_t n = ps[0].size();
  // rank counts the pivots found and is also the index of the row where the next pivot goes. For
  // (0,0), (1,1), (2,2), (3,3) the rows are (1,1), (2,2), (3,3): the first column gives a pivot
  // and clears the other rows, the second finds none, and the rank is 1.
  for (std::size_t c = 0; c < n && static_cast<std::size_t>(rank) < rows.size(); ++c) {
    auto r0 = static_cast<std::size_t>(rank);
    std::size_t piv = r0;
    while (piv < rows.size() && rows[piv][c] == 0.0) ++piv;
    // A column without a pivot uses up no row; the search goes on in the next column with the same
    // r0.
    if (piv == rows.size()) continue;
    std::swap(rows[piv], rows[r0]);
    for (std::size_t r = r0 + 1; r < rows.size(); ++r) {
      const double f = rows[r][c] / rows[r0][c];
      for (std::size_t j = c; j < n; ++j) rows[r][j] -= f * rows[r0][j];
    }
    ++rank;
  }
  return rank;
}

// One query of the hull test: whether x lies in the convex hull of l. The name is printed when the
// case fails.
struct hull_case {
  const char* name;
  point x;
  std::vector<point> l;
  bool inside;
};

TEST(Vertices, HullTestOnPointsInsideOutsideAndOnTheList) {
  const std::vector<point> square{{0, 0}, {2, 0}, {0, 2}, {2, 2}};
  // The hull is closed, so edges and the listed points themselves count as inside, and an empty
  // list contains no point. The segment cases have a hull of lower dimension than the space around
  // it.
  const std::vector<hull_case> cases{
      {"centre", {1, 1}, square, true},
      {"outside", {3, 0}, square, false},
      {"a point of the list", {2, 0}, square, true},
      {"on an edge", {1, 0}, square, true},
      {"just outside an edge", {1, -1}, square, false},
      {"empty list", {0, 0}, {}, false},
      {"one point, equal", {4, 5}, {{4, 5}}, true},
      {"one point, other", {4, 6}, {{4, 5}}, false},
      {"segment in 3-space", {1, 1, 1}, {{0, 0, 0}, {2, 2, 2}}, true},
      {"off the segment", {1, 1, 0}, {{0, 0, 0}, {2, 2, 2}}, false},
  };
  for (const hull_case& c : cases) {
    ilist l = list_of(c.l);
    EXPECT_EQ(vt::is_in_hull(vec(c.x), l), c.inside) << c.name;
    lv::deep_clear(l);
  }
}

TEST(Vertices, FloatingHullTest) {
  ilist l = list_of({{0, 0}, {2, 0}, {0, 2}});
  quellix::standard_floating_vectors::vector x(1, 2);
  // The triangle is x, y >= 0 with x + y <= 2. The first point has the sum 0.75 and lies inside;
  // the second has 1.5 + 1.0 = 2.5 and lies outside.
  x(1) = 0.5;
  x(2) = 0.25;
  EXPECT_TRUE(vt::is_in_hull(x, l));
  x(1) = 1.5;
  x(2) = 1.0;
  EXPECT_FALSE(vt::is_in_hull(x, l));
  lv::deep_clear(l);
}

TEST(Vertices, VertexPointsKeepListOrderAndTheLastOfEqualPoints) {
  struct vertex_case {
    std::vector<point> l, vertices;
  };
  // In the first case (1,1) is dropped as the midpoint of (0,0) and (2,2). In the second the
  // earlier (0,0) is dropped and the later one kept, so (1,0) comes first in the result.
  const std::vector<vertex_case> cases{
      {{{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 2}}, {{0, 0}, {1, 0}, {0, 1}, {2, 2}}},
      {{{0, 0}, {1, 0}, {0, 0}}, {{1, 0}, {0, 0}}},
      {{{3, 3}, {3, 3}, {3, 3}}, {{3, 3}}},
      {{{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {1, 0, 0}}, {{0, 0, 0}, {2, 2, 2}, {1, 0, 0}}},
  };
  for (const vertex_case& c : cases) {
    ilist l = list_of(c.l);
    ilist v = vt::vertex_points(l);
    EXPECT_EQ(points_of(v), c.vertices);
    // This compares the vectors' links, not their entries: the result must own copies, since both
    // lists are deeply cleared below.
    for (const auto& x : items(v))
      for (const auto& pt : items(l)) EXPECT_NE(x, pt) << "a vertex shares a vector of the list";
    lv::deep_clear(v);
    lv::deep_clear(l);
  }
}

TEST(Vertices, VertexPointsOfFewerThanTwoPointsIsTheListItself) {
  ilist one = list_of({{1, 2}});
  // Here the list itself is returned and no copy is made, unlike for longer lists, so it is
  // cleared once only. A caller that clears both the result and its argument has to allow for
  // this.
  EXPECT_EQ(vt::vertex_points(one), one);
  EXPECT_TRUE(lv::is_null(vt::vertex_points(ilist{})));
  lv::deep_clear(one);
}

TEST(Vertices, BothVertexReductionsAgreeOnRandomDistinctPoints) {
  seeded_random rng(20261215u);
  for (int trial = 0; trial < quellix::test_support::rounds(25); ++trial) {
    // The trials alternate between the plane and 3-space.
    const int n = 2 + trial % 2;
    std::vector<point> ps;
    while (ps.size() < 9) {
      point p;
      for (int i = 0; i < n; ++i) p.push_back(static_cast<integer>(rng.between(-3, 3)));
      // Repeated points are rejected, so the comparison does not depend on which of several equal
      // points a reduction keeps. The loop ends because even the plane grid has 7 * 7 = 49 points,
      // more than the 9 needed.
      if (std::find(ps.begin(), ps.end(), p) == ps.end()) ps.push_back(p);
    }
    ilist l = list_of(ps);
    ilist v = vt::vertex_points(l);
    ilist v1 = vt::vertex_points1(l);
    // The points are compared as sequences, so both reductions must also return the vertices in
    // the same order.
    EXPECT_EQ(points_of(v), points_of(v1));
    // Every point dropped lies in the hull of the vertices kept.
    for (const point& p : ps) EXPECT_TRUE(vt::is_in_hull(vec(p), v));
    lv::deep_clear(v);
    lv::deep_clear(v1);
    lv::deep_clear(l);
  }
}

TEST(Vertices, ExtremalPointsInADirection) {
  ilist l = list_of({{0, 0}, {2, 0}, {1, 0}});
  // The point with the largest inner product comes first, then the one with the smallest: the
  // products are 0, 2 and 1, which gives (2,0) and (0,0).
  ilist e = vt::extremal_points(l, vec({1, 0}));
  EXPECT_EQ(points_of(e), (std::vector<point>{{2, 0}, {0, 0}}));
  // All products are 0, so the maximum and the minimum coincide and one point is returned, the
  // first of the list.
  ilist f = vt::extremal_points(l, vec({0, 1}));
  EXPECT_EQ(points_of(f), (std::vector<point>{{0, 0}}));
  // Reversing the direction gives the products 0, -2 and -1 and swaps the two extremal points.
  ilist g = vt::extremal_points(l, vec({-1, 0}));
  EXPECT_EQ(points_of(g), (std::vector<point>{{0, 0}, {2, 0}}));
  for (ilist* x : {&e, &f, &g, &l}) lv::deep_clear(*x);
}

TEST(Vertices, InitialSimplexIsAffinelyIndependent) {
  struct simplex_case {
    const char* name;
    integer n;
    std::vector<point> p;
    std::size_t count;
  };
  // The count is the affine dimension plus one: 4 for the cube, 2 for points on a line, and 1 when
  // all points are equal.
  const std::vector<simplex_case> cases{
      {"unit cube",
       3,
       {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}},
       4},
      {"points on a line", 2, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, 2},
      {"one point repeated", 2, {{1, 1}, {1, 1}}, 1},
  };
  for (const simplex_case& c : cases) {
    ilist p = list_of(c.p);
    ilist s = vt::extremal_points(c.n, p);
    const std::vector<point> got = points_of(s);
    EXPECT_EQ(got.size(), c.count) << c.name;
    // k points are affinely independent exactly when their differences to the first have rank k -
    // 1.
    EXPECT_EQ(affine_rank(got), static_cast<integer>(got.size()) - 1) << c.name;
    // The simplex must consist of points of the given list, not of newly computed ones.
    for (const point& q : got) EXPECT_TRUE(lv::is_in(p, vec(q))) << c.name;
    lv::deep_clear(s);
    lv::deep_clear(p);
  }
}

TEST(Vertices, MaximalExtremalSetsFindTheSpanAlsoOnAHyperplane) {
  struct span_case {
    const char* name;
    integer n;
    std::vector<point> p;
    integer dimension;
  };
  // The second and third cases span less than the space around them, so the search has to stop at
  // 3 and 2 points although n = 3 would allow 4.
  const std::vector<span_case> cases{
      {"a tetrahedron with an inner point",
       3,
       {{0, 0, 0}, {1, 1, 1}, {4, 0, 0}, {0, 4, 0}, {0, 0, 4}},
       3},
      {"a plane z = x + y", 3, {{0, 0, 0}, {1, 0, 1}, {0, 1, 1}, {1, 1, 2}, {2, 1, 3}}, 2},
      {"a line in 3-space", 3, {{0, 0, 0}, {1, 2, 3}, {2, 4, 6}}, 1},
      {"a square", 2, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, 2},
  };
  for (const span_case& c : cases) {
    ilist p = list_of(c.p);
    ilist s = vt::max_extremal_points(c.n, p);
    const std::vector<point> got = points_of(s);
    // A set that spans dimension d needs d + 1 points; together with the rank check below this
    // shows that none is superfluous and none is lacking.
    EXPECT_EQ(static_cast<integer>(got.size()), c.dimension + 1) << c.name;
    EXPECT_EQ(affine_rank(got), c.dimension) << c.name;
    for (const point& q : got) EXPECT_TRUE(lv::is_in(p, vec(q))) << c.name;
    lv::deep_clear(s);
    lv::deep_clear(p);
  }
}

TEST(Vertices, TwoExtremalPointsAreDistinct) {
  ilist p = list_of({{1, 0}, {1, 3}, {1, 2}});
  // The first coordinate is 1 for all points and separates nothing, so the two points must come
  // from the second: the maximum 3 first, then the minimum 0.
  ilist s = vt::two_extremal_points(2, p);
  EXPECT_EQ(points_of(s), (std::vector<point>{{1, 3}, {1, 0}}));
  ilist q = list_of({{2, 2}, {2, 2}, {2, 2}});
  // With all points equal there is no second distinct point, and the result holds a single one.
  ilist r = vt::two_extremal_points(2, q);
  EXPECT_EQ(points_of(r), (std::vector<point>{{2, 2}}));
  for (ilist* x : {&p, &s, &q, &r}) lv::deep_clear(*x);
}

}  // namespace test_vertices
}  // namespace quellix_test
