#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "../../common/seeded_random.hpp"
#include "../index_tree_helpers.hpp"
#include "../polyhedral_test_helpers.hpp"
#include "numbers/errors.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polyhedral/mixedvol/prepare_for_mv.hpp"

namespace test_prepare_for_mv {

using namespace quellix;
using namespace quellix::prepare_for_mv;
using index_tree_test::values;
using index_tree_test::written_by;
using quellix_test::twice_area;
using point = std::vector<integer>;
using support = std::vector<point>;

// The flattened supports and the arrays that the preprocessing fills.
struct flattened {
  integer n = 0, s = 0, r = 0;
  vecvec points, vertices;
  ivector starts, vertex_starts, sources, mixture;
  link_to_ivector permutation;

  flattened(integer dim, const std::vector<support>& sups)
      : n(dim), s(static_cast<integer>(sups.size())) {
    integer m = 0;
    for (const support& p : sups) m += static_cast<integer>(p.size());
    points = vecvec(0, m - 1);
    vertices = vecvec(0, m - 1);
    starts = ivector(0, s);
    vertex_starts = ivector(0, s);
    sources = ivector(0, m - 1);
    mixture = ivector(0, s - 1);
    integer k = 0;
    for (integer i = 0; i < s; ++i) {
      starts(i) = k;
      for (const point& x : sups[static_cast<std::size_t>(i)]) {
        points(k) = std::make_shared<ivector>(0, n - 1);
        for (integer j = 0; j < n; ++j) (*points(k))(j) = x[static_cast<std::size_t>(j)];
        vertices(k++) = std::make_shared<ivector>(0, n - 1);
      }
    }
    starts(s) = k;
  }

  integer run() {
    r = pre4mv(n, s, mixture, points, starts, vertices, vertex_starts, sources, permutation);
    return r;
  }

  // The points of support i of the returned arrays, and its vertices.
  support support_at(integer i) const { return range(points, starts(i), starts(i + 1)); }
  support vertices_at(integer i) const {
    return range(vertices, vertex_starts(i), vertex_starts(i + 1));
  }
  static support range(const vecvec& v, integer from, integer to) {
    support p;
    for (integer k = from; k < to; ++k) p.push_back(values(*v(k)));
    return p;
  }
};

std::vector<integer> first(const ivector& v, integer count) {
  return {v.begin(), v.begin() + count};
}

// The cases of the preprocessing with their type of mixture and permutation.
TEST(PrepareForMv, VerticesAndGroupsOfSmallSupports) {
  standard_random_numbers::set_seed(1234);
  {
    // (1,0) lies between (0,0) and (2,0); the vertices stay in sorted order.
    flattened f(2, {{{0, 0}, {1, 0}, {2, 0}, {0, 1}}, {{0, 0}, {1, 0}, {0, 1}}});
    EXPECT_EQ(f.run(), 2);
    EXPECT_EQ(values(*f.permutation), (std::vector<integer>{0, 1}));
    EXPECT_EQ(f.vertices_at(0), (support{{2, 0}, {0, 1}, {0, 0}}));
    EXPECT_EQ(f.support_at(0), (support{{2, 0}, {1, 0}, {0, 1}, {0, 0}}));
    EXPECT_EQ(f.vertices_at(1), (support{{1, 0}, {0, 1}, {0, 0}}));
    EXPECT_EQ(first(f.mixture, 2), (std::vector<integer>{1, 1}));
  }
  {
    // 3, 4 and 3 vertices, the third support the first with a point
    // between two of its vertices and in another order.
    flattened f(3, {{{0, 0, 0}, {2, 0, 0}, {0, 2, 0}},
                    {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
                    {{0, 2, 0}, {1, 0, 0}, {0, 0, 0}, {2, 0, 0}}});
    EXPECT_EQ(f.run(), 2);
    EXPECT_EQ(values(*f.permutation), (std::vector<integer>{0, 2, 1}));
    EXPECT_EQ(first(f.mixture, 2), (std::vector<integer>{2, 1}));
    EXPECT_EQ(f.vertices_at(0), (support{{2, 0, 0}, {0, 2, 0}, {0, 0, 0}}));
    EXPECT_EQ(f.vertices_at(1), (support{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}}));
    EXPECT_EQ(f.vertices_at(2), (support{{2, 0, 0}, {0, 2, 0}, {0, 0, 0}}));
    EXPECT_EQ(f.support_at(2), (support{{2, 0, 0}, {1, 0, 0}, {0, 2, 0}, {0, 0, 0}}));
  }
  {
    // A, B, A, C, A of three vertices each.
    auto e = [](integer i, integer c) {
      point p(5, 0);
      p[static_cast<std::size_t>(i)] = c;
      return p;
    };
    const support a = {point(5, 0), e(0, 2), e(1, 2)};
    const support b = {point(5, 0), e(0, 1), e(2, 1)};
    const support c = {point(5, 0), e(3, 1), e(4, 1)};
    flattened f(5, {a, b, a, c, a});
    EXPECT_EQ(f.run(), 3);
    EXPECT_EQ(first(f.mixture, 3), (std::vector<integer>{3, 1, 1}));
    EXPECT_EQ(values(*f.permutation), (std::vector<integer>{0, 2, 4, 1, 3}));
    auto sorted = [](support p) {
      std::sort(p.rbegin(), p.rend());
      return p;
    };
    EXPECT_EQ(f.vertices_at(0), sorted(a));
    EXPECT_EQ(f.vertices_at(1), sorted(b));
    EXPECT_EQ(f.vertices_at(2), sorted(c));
    EXPECT_EQ(f.vertices_at(3), sorted(a));
    EXPECT_EQ(f.vertices_at(4), sorted(a));
  }
  {
    // All distinct and already in increasing order of vertex count; a
    // support of one point and the vertices of a simplex are kept.
    flattened f(
        3, {{{1, 1, 1}}, {{0, 0, 0}, {1, 2, 3}}, {{0, 0, 0}, {3, 0, 0}, {0, 3, 0}, {0, 0, 3}}});
    EXPECT_EQ(f.run(), 3);
    EXPECT_EQ(values(*f.permutation), (std::vector<integer>{0, 1, 2}));
    EXPECT_EQ(first(f.mixture, 3), (std::vector<integer>{1, 1, 1}));
    EXPECT_EQ(f.vertices_at(0), (support{{1, 1, 1}}));
    EXPECT_EQ(f.vertices_at(1), (support{{1, 2, 3}, {0, 0, 0}}));
    EXPECT_EQ(f.vertices_at(2), (support{{3, 0, 0}, {0, 3, 0}, {0, 0, 3}, {0, 0, 0}}));
  }
}

TEST(PrepareForMv, DuplicatePointsAreRefused) {
  standard_random_numbers::set_seed(7);
  flattened f(2, {{{0, 0}, {1, 0}, {0, 1}}, {{1, 1}, {0, 0}, {1, 1}}});
  const std::string out = written_by([&] { EXPECT_THROW(f.run(), data_error); });
  EXPECT_EQ(out, "points 4 and 5 of support 2 are the same!\n");
}

TEST(PrepareForMv, SortsptOrdersEverySupportDecreasingly) {
  test_support::seeded_random rng(44);
  for (int trial = 0; trial < 20; ++trial) {
    std::vector<support> sups(3);
    for (support& p : sups)
      for (int k = 0, size = 1 + rng.below(6); k < size; ++k)
        p.push_back({rng.between(-2, 2), rng.between(-2, 2), rng.between(-2, 2)});
    flattened f(3, sups);
    sortspt(3, 3, f.points, f.starts);
    for (integer i = 0; i < 3; ++i) {
      support expected = sups[static_cast<std::size_t>(i)];
      std::sort(expected.rbegin(), expected.rend());
      EXPECT_EQ(f.support_at(i), expected) << "trial " << trial << " support " << i;
    }
  }
}

// Whether p is a vertex of the hull of the points in the plane: the hull
// without it is smaller, or, for a set on a line, p is an end.
bool is_vertex(const support& pts, const point& p) {
  support others;
  for (const point& q : pts)
    if (q != p) others.push_back(q);
  if (others.empty()) return true;
  const long area = twice_area(pts);
  if (area > 0) return twice_area(others) < area;
  const auto [lo, hi] = std::minmax_element(pts.begin(), pts.end());
  return p == *lo || p == *hi;
}

// Random supports in the plane against the vertices of their hulls, and
// the bookkeeping of the returned arrays: every support is its input
// support (sorted) at the position the permutation says, the vertices are
// the hull's, and every source index names the vertex's point.
TEST(PrepareForMv, VerticesOfRandomPlaneSupports) {
  test_support::seeded_random rng(2027);
  standard_random_numbers::set_seed(99);
  for (int trial = 0; trial < 200; ++trial) {
    std::vector<support> sups(2);
    for (support& p : sups) {
      std::set<point> s;
      for (int k = 0, size = 1 + rng.below(9); k < size; ++k)
        s.insert({rng.between(0, 4), rng.between(0, 4)});
      p.assign(s.begin(), s.end());
      std::shuffle(p.begin(), p.end(), rng.gen);
    }
    if (trial % 3 == 0) sups[1] = sups[0];
    flattened f(2, sups);
    const integer r = f.run();
    EXPECT_EQ(r, sups[0] == sups[1] ? 1 : 2) << "trial " << trial;
    // Supports with equal vertex sets are grouped even when their other
    // points differ; here that happens only for equal supports, as r shows.
    const std::vector<integer> perm = values(*f.permutation);
    ASSERT_EQ(perm.size(), 2u);
    EXPECT_NE(perm[0], perm[1]);
    for (integer q = 0; q < 2; ++q) {
      support input = sups[static_cast<std::size_t>(perm[static_cast<std::size_t>(q)])];
      std::sort(input.rbegin(), input.rend());
      // Position q of the system is support q of the arrays when r = 2;
      // with r = 1 both positions hold the same support.
      EXPECT_EQ(f.support_at(q), input) << "trial " << trial;
      support hull;
      for (const point& p : input)
        if (is_vertex(input, p)) hull.push_back(p);
      EXPECT_EQ(f.vertices_at(q), hull) << "trial " << trial << " support " << q;
    }
    for (integer k = 0; k < f.vertex_starts(2); ++k)
      EXPECT_EQ(values(*f.points(f.sources(k))), values(*f.vertices(k))) << "vertex " << k;
  }
}

// The two steps of the vertex test on a block of the tableau: the
// artificial row and the rows of (0,0), (2,0), (0,2) and (1,1/2), the last
// one 1 above the plane of the others in column 0. The triangulation gives
// full rank, unit rows in the basis and the last row's coordinates in the
// basis rows (1 artificial + 1/4 (0,0) + 1/2 (2,0) + 1/4 (0,2)); brought in
// for (2,0), the revised simplex swaps (2,0) back and leaves the weight 1
// on the artificial row. Every number is a binary fraction, so exact.
TEST(PrepareForMv, TriangulationAndRevisedSimplex) {
  const std::vector<std::vector<double>> rows = {
      {1, 0, 0, 0}, {0, 0, 0, 1}, {0, 2, 0, 1}, {0, 0, 2, 1}, {1, 1, 0.5, 1}};
  matrix t(0, 4, 0, 3);
  for (integer i = 0; i < 5; ++i)
    for (integer j = 0; j < 4; ++j) t(i, j) = rows[std::size_t(i)][std::size_t(j)];
  ivector basis(0, 3);
  EXPECT_EQ(lowertriangular(t, 0, 4, 4, basis), 4);
  EXPECT_EQ(values(basis), (std::vector<integer>{0, 1, 2, 3}));
  for (integer i = 1; i <= 3; ++i)
    for (integer j = 0; j < 4; ++j) EXPECT_EQ(t(i, j), i == j ? 1.0 : 0.0);
  const std::vector<double> coordinates = {1.0, 0.25, 0.5, 0.25};
  for (integer j = 0; j < 4; ++j) EXPECT_EQ(t(4, j), coordinates[std::size_t(j)]) << j;
  // The inverse of the basis (artificial, (0,0), row 4, (0,2)).
  const std::vector<std::vector<double>> inv = {
      {1, 0, -2, 0}, {0, 1, -0.5, 0}, {0, 0, 2, 0}, {0, 0, -0.5, 1}};
  matrix inverse(0, 3, 0, 3);
  for (integer i = 0; i < 4; ++i)
    for (integer j = 0; j < 4; ++j) inverse(i, j) = inv[std::size_t(i)][std::size_t(j)];
  ivector marks(0, {0, 1, 4, 3});
  fvector x(0, {0.0, 0.0, 1.0, 0.0}), d(0, 3), c(0, 3);
  for (integer j = 0; j < 4; ++j) c(j) = t(4, j);
  EXPECT_EQ(rsimplex(t, c, 0, 4, 4, x, d, marks, inverse), 0);
  EXPECT_EQ(values(marks), (std::vector<integer>{0, 1, 2, 3}));
  for (integer j = 0; j < 4; ++j) EXPECT_EQ(x(j), coordinates[std::size_t(j)]) << j;
  for (integer i = 0; i < 4; ++i)
    for (integer j = 0; j < 4; ++j) EXPECT_EQ(inverse(i, j), i == j ? 1.0 : 0.0);
  // Without a row that prices below -1.0E-6 nothing moves.
  EXPECT_EQ(rsimplex(t, c, 0, 4, 4, x, d, marks, inverse), 0);
  EXPECT_EQ(values(marks), (std::vector<integer>{0, 1, 2, 3}));
}

TEST(PrepareForMv, BadArraysRaise) {
  flattened f(2, {{{0, 0}, {1, 0}}, {{0, 1}}});
  ivector short_mixture(0, 0);
  EXPECT_THROW(pre4mv(2, 2, short_mixture, f.points, f.starts, f.vertices, f.vertex_starts,
                      f.sources, f.permutation),
               constraint_error);
  ivector starts(0, {0, 3, 2});
  EXPECT_THROW(sortspt(2, 2, f.points, starts), constraint_error);
  // A point of three coordinates in a system of two unknowns.
  flattened wide(2, {{{0, 0}}, {{0, 1}}});
  wide.points(1) = std::make_shared<ivector>(0, 2);
  EXPECT_THROW(wide.run(), constraint_error);
  // Starts that go back.
  flattened back(2, {{{0, 0}, {1, 0}}, {{0, 1}}});
  back.starts(1) = 4;
  EXPECT_THROW(back.run(), constraint_error);
}

}  // namespace test_prepare_for_mv
