// Inner normal cones: generators at the vertices of point sets (checked to
// lie in the cone of the point and nowhere else), the inequality forms and
// their satisfaction tests, kernel vectors beyond 32-bit elimination, and
// the union of two cones along a segment.
#include <cstdint>
#include <vector>

#include "../../common/seeded_random.hpp"
#include "../polyhedral_test_helpers.hpp"
#include "polyhedral/polytopes/inner_normal_cones.hpp"
#include "polyhedral/polytopes/vertices.hpp"

namespace quellix_test {
namespace test_inner_normal_cones {

namespace inc = quellix::inner_normal_cones;
namespace lv = quellix::lists_of_integer_vectors;
using imatrix = quellix::standard_integer_matrices::matrix;
using quellix::test_support::seeded_random;

// True when v is a positive multiple of u.
bool positive_multiple(const point& v, const point& u) {
  integer k = 0;
  for (std::size_t i = 0; i < u.size(); ++i) {
    // A zero entry in u demands a zero in v, and the skip also keeps the remainder and division
    // below from dividing by zero.
    if (u[i] == 0) {
      if (v[i] != 0) return false;
      continue;
    }
    if (v[i] % u[i] != 0) return false;
    const integer q = v[i] / u[i];
    // The first nonzero entry of u sets k and later ones must repeat it: with u = (1, 2), v = (2,
    // 4) gives 2 twice and passes, while (2, 2) gives 2, then 1, and fails.
    if (q <= 0 || (k != 0 && q != k)) return false;
    k = q;
  }
  // k is still 0 here only when u is all zeros, so a zero u has no positive multiple.
  return k > 0;
}

// The loops follow the matrix's own bounds, so when rows start at 0 the row 0 entry comes first in
// each point, and a matrix without columns gives an empty vector.
std::vector<point> columns_of(const imatrix& c) {
  std::vector<point> r;
  for (integer j = c.first_column(); j <= c.last_column(); ++j) {
    point col;
    for (integer i = c.first_row(); i <= c.last_row(); ++i) col.push_back(c(i, j));
    r.push_back(col);
  }
  return r;
}

TEST(InnerNormalCones, GeneratorsAtACornerOfTheSquareFollowTheFacets) {
  ilist sq = list_of({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
  ilist g = inc::generators(sq, vec({0, 0}));
  const std::vector<point> got = points_of(g);
  ASSERT_EQ(got.size(), 2u);
  // Comparing up to a positive factor leaves the length open but still fixes the inward direction
  // and the order of the two normals.
  EXPECT_TRUE(positive_multiple(got[0], {0, 1}));
  EXPECT_TRUE(positive_multiple(got[1], {1, 0}));
  EXPECT_EQ(points_of(sq), (std::vector<point>{{0, 0}, {1, 0}, {0, 1}, {1, 1}}))
      << "the caller's list changed";
  lv::deep_clear(g);
  lv::deep_clear(sq);
}

// (1, 1) is first the midpoint of a segment and then the centre of a square. Both results must be
// null, so neither is cleared at the end.
TEST(InnerNormalCones, NoGeneratorsAtAPointThatIsNoVertex) {
  ilist l = list_of({{0, 0}, {1, 1}, {2, 2}});
  ilist g = inc::generators(l, vec({1, 1}));
  EXPECT_TRUE(lv::is_null(g));
  ilist sq = list_of({{0, 0}, {2, 0}, {0, 2}, {2, 2}, {1, 1}});
  ilist h = inc::generators(sq, vec({1, 1}));
  EXPECT_TRUE(lv::is_null(h));
  lv::deep_clear(l);
  lv::deep_clear(sq);
}

// The cone at (0, 0) is the half-plane w1 >= 0, which contains a whole line. The two opposite
// normals span only that line, so the shifted point (1, 0) is needed to generate the rest.
TEST(InnerNormalCones, GeneratorsOfASegmentAreBothNormalsAndTheShiftedPoints) {
  ilist l = list_of({{0, 0}, {1, 0}});
  ilist g = inc::generators(l, vec({0, 0}));
  const std::vector<point> got = points_of(g);
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[0][0], 0);
  EXPECT_NE(got[0][1], 0);
  EXPECT_EQ(got[1], (point{-got[0][0], -got[0][1]}));
  EXPECT_EQ(got[2], (point{0, 0}));
  EXPECT_EQ(got[3], (point{1, 0}));
  lv::deep_clear(g);
  lv::deep_clear(l);
}

// Every generator at a vertex x makes x a minimizer over the points, also
// for points in a plane of 3-space, where the cone is not pointed.
TEST(InnerNormalCones, GeneratorsLieInTheConeOfTheirVertex) {
  seeded_random rng(5077u);
  for (int trial = 0; trial < quellix::test_support::rounds(30); ++trial) {
    const int n = 2 + trial % 2;
    std::vector<point> ps;
    while (ps.size() < static_cast<std::size_t>(5 + trial % 4)) {
      point p;
      for (int i = 0; i < n; ++i) p.push_back(rng.between(-4, 4));
      // Here n is 3 only in odd trials, so this runs in trials 3, 9, 15 and so on. The points then
      // lie in a plane with normal (1, 1, -1), and both that vector and its negative belong to the
      // cone of each point.
      if (n == 3 && trial % 3 == 0) p[2] = p[0] + p[1];  // a flat configuration
      bool fresh = true;
      // Points must be distinct: a second copy of x left among the others would put x in their
      // hull and spoil the vertex test below.
      for (const point& q : ps) fresh = fresh && q != p;
      if (fresh) ps.push_back(p);
    }
    ilist l = list_of(ps);
    for (const point& x : ps) {
      ilist g = inc::generators(l, vec(x));
      ilist others;
      lv::copy(l, others);
      lv::remove(others, vec(x));
      // This is an independent criterion: x is a vertex exactly when the convex hull of the
      // remaining points does not contain it.
      const bool vertex = !quellix::vertices::is_in_hull(vec(x), others);
      lv::deep_clear(others);
      EXPECT_EQ(!lv::is_null(g), vertex) << "point " << x[0] << "," << x[1];
      // This is also expected for a point that is no vertex, where g is null and nothing has to be
      // checked.
      EXPECT_TRUE(inc::contained_in_cone(l, vec(x), g));
      for (const auto& v : items(g)) {
        // The zero vector satisfies the inequalities of any cone, so the containment check above
        // would not catch it as a useless generator.
        point zero(static_cast<std::size_t>(n), 0);
        EXPECT_NE(entries(*v), zero);
      }
      lv::deep_clear(g);
    }
    lv::deep_clear(l);
  }
}

TEST(InnerNormalCones, InequalityFormAndSatisfaction) {
  ilist sq = list_of({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
  // Each column is a point minus (0, 0), and the point itself gives none, so four points leave
  // three columns.
  const imatrix c = inc::inner_normal_cone(sq, vec({0, 0}));
  EXPECT_EQ(columns_of(c), (std::vector<point>{{1, 0}, {0, 1}, {1, 1}}));
  EXPECT_TRUE(inc::satisfies(c, vec({2, 3})));
  EXPECT_FALSE(inc::satisfies(c, vec({-1, 0})));
  EXPECT_TRUE(inc::satisfies(c, vec({0, 1})));
  // The product of (0, 1) with column (1, 0) is 0, which meets the weak inequality but not the
  // strict one.
  EXPECT_FALSE(inc::strictly_satisfies(c, vec({0, 1})));
  EXPECT_TRUE(inc::strictly_satisfies(c, vec({2, 3})));
  // Column 3 is (1, 1), and 1 * 2 + 1 * (-5) = -3.
  EXPECT_EQ(inc::evaluate(c, 3, vec({2, -5})), -3);
  ilist q = list_of({{2, 3}, {-1, 0}, {0, 1}, {1, 1}});
  EXPECT_FALSE(inc::satisfies(c, q));
  ilist s = inc::satisfy(c, q);
  ilist ss = inc::strictly_satisfy(c, q);
  EXPECT_EQ(points_of(s), (std::vector<point>{{2, 3}, {0, 1}, {1, 1}}));
  EXPECT_EQ(points_of(ss), (std::vector<point>{{2, 3}, {1, 1}}));
  EXPECT_TRUE(inc::satisfies(c, s));
  EXPECT_TRUE(inc::contained_in_cone(sq, vec({0, 0}), s));
  // One vector on the boundary is enough to fail the strict test for the whole list, here (0, 1).
  EXPECT_FALSE(inc::strictly_contained_in_cone(sq, vec({0, 0}), s));
  // (-1, -1) lies in the cone at (1, 1) only.
  ilist down = list_of({{-1, -1}});
  // The differences at (1, 1) are (-1, -1), (0, -1) and (-1, 0). Their products with (-1, -1) are
  // 2, 1 and 1, all positive, so the strict form holds too.
  EXPECT_TRUE(inc::contained_in_cone(sq, down));
  EXPECT_TRUE(inc::strictly_contained_in_cone(sq, down));
  ilist zero = list_of({{0, 0}});
  EXPECT_TRUE(inc::contained_in_cone(sq, zero));
  EXPECT_FALSE(inc::strictly_contained_in_cone(sq, zero));
  for (ilist* x : {&sq, &q, &s, &ss, &down, &zero}) lv::deep_clear(*x);
}

TEST(InnerNormalCones, ConeAtAPointOutsideTheListHasAColumnPerPoint) {
  ilist l = list_of({{1, 0}, {0, 1}, {1, 1}});
  const imatrix c = inc::inner_normal_cone(l, vec({0, 0}));
  EXPECT_EQ(columns_of(c), (std::vector<point>{{1, 0}, {0, 1}, {1, 1}}));
  // Both copies of (0, 0) must be left out; a zero column would make every strict test fail.
  ilist twice = list_of({{0, 0}, {1, 0}, {0, 0}});
  const imatrix d = inc::inner_normal_cone(twice, vec({0, 0}));
  EXPECT_EQ(columns_of(d), (std::vector<point>{{1, 0}}));
  lv::deep_clear(l);
  lv::deep_clear(twice);
}

TEST(InnerNormalCones, IncludedConeCarriesTheRightHandSides) {
  ilist l = list_of({{1, 2}, {3, -1}});
  const imatrix c = inc::included_normal_cone(l, vec({2, 1}));
  EXPECT_EQ(c.first_row(), 0);
  // Row 0 holds the product of the given point with each list point: 2 * 1 + 1 * 2 = 4 and 2 * 3 +
  // 1 * (-1) = 5.
  EXPECT_EQ(columns_of(c), (std::vector<point>{{4, 1, 2}, {5, 3, -1}}));
  // Column 1 admits w when w . (1, 2) >= 4.
  EXPECT_TRUE(inc::satisfies(c, 1, vec({2, 1})));
  EXPECT_FALSE(inc::strictly_satisfies(c, 1, vec({2, 1})));
  EXPECT_FALSE(inc::satisfies(c, 1, vec({1, 1})));
  EXPECT_TRUE(inc::satisfies(c, vec({0, 0})) == false);
  // With columns running from 1 to 0 there is no inequality to violate, so even the strict test
  // accepts any vector.
  const imatrix none(1, 2, 1, 0);
  EXPECT_TRUE(inc::satisfies(none, vec({-7, 3})));
  EXPECT_TRUE(inc::strictly_satisfies(none, vec({-7, 3})));
  lv::deep_clear(l);
}

TEST(InnerNormalCones, KernelVectorWhereThirtyTwoBitEliminationOverflows) {
  const std::vector<point> c{{1, 8, 4, 0, 9, 2}, {4, 1, 1, 5, 5, 2}, {0, 3, 9, 7, 6, 8},
                             {3, 0, 2, 1, 0, 0}, {3, 9, 6, 7, 0, 4}, {3, 3, 3, 9, 4, 5}};
  // The origin comes first, so the differences are the six other points themselves, whose kernel
  // in 7-space is a line. For the first of them the products with the expected vector sum to -7
  // over six coordinates, and the last adds 1 * 7.
  std::vector<point> ps{point(7, 0)};
  for (std::size_t j = 0; j < c.size(); ++j) {
    point p = c[j];
    p.push_back(static_cast<integer>(j + 1));
    ps.push_back(p);
  }
  ilist l = list_of(ps);
  const point v = entries(inc::normal(l));
  const point expected{-30014, -5535, 27192, 35630, 11321, -68185, 7};
  point negated;
  // A kernel vector is fixed only up to a factor. The expected entries have no common divisor,
  // which leaves just the sign open.
  for (integer e : expected) negated.push_back(-e);
  EXPECT_TRUE(v == expected || v == negated);
  lv::deep_clear(l);
}

TEST(InnerNormalCones, KernelOfAMatrixAndNormalOfAFacet) {
  const imatrix a(1, 1, {{1, 1, 0}, {0, 1, 1}});
  EXPECT_EQ(entries(inc::normal(a)), (point{1, -1, 1}));
  ilist tri = list_of({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
  // Only three of the simplex's four facets contain the origin; the one on x + y + z = 1 does not.
  quellix::integer_faces_of_polytope::faces fs = inc::compute_facets(tri, vec({0, 0, 0}));
  EXPECT_EQ(quellix::integer_faces_of_polytope::length_of(fs), 3u);
  for (const auto& f : items(fs)) {
    const point v = entries(inc::inner_normal(tri, f));
    // A facet through the origin of the standard simplex: a unit vector.
    integer sum = 0;
    for (integer e : v) {
      EXPECT_TRUE(e == 0 || e == 1);
      sum += e;
    }
    EXPECT_EQ(sum, 1);
  }
  quellix::integer_faces_of_polytope::deep_clear(fs);
  lv::deep_clear(tri);
}

TEST(InnerNormalCones, UnionAlongASegment) {
  struct union_case {
    const char* name;
    std::vector<point> c1, c2;
    bool covered;
  };
  // x1 = (2, 0), x2 = (0, 1): d = (2, -1); a column c gives (c . x1)/(c . d).
  const std::vector<union_case> cases{
      {"no columns", {}, {}, true},
      {"t1 = 0 against 0", {{0, 1}}, {}, true},
      {"t1 = 0 against 1", {{0, 1}}, {{1, 0}}, false},
      {"1 against 1", {{1, 1}}, {{1, 0}}, true},
      {"1 against 2/3", {{1, 1}}, {{1, -1}}, true},
      {"2/5 against 2/3", {{1, -3}}, {{1, -1}}, false},
      {"2/5 by a negative denominator", {{-1, 3}}, {{-1, 1}}, false},
      {"negative fraction not above 0", {{-1, 3}}, {{1, 3}}, true},
      {"the least of two columns", {{1, 1}, {1, -3}}, {{1, 2}}, true},
      {"orthogonal columns skipped", {{1, 2}}, {{1, 2}}, true},
  };
  // The expected answers compare how far the first cone reaches, at most 1, with where the second
  // starts, at least 0. Column (1, -3) gives 2 / 5 and (1, -1) gives 2 / 3, so a gap stays between
  // them.
  for (const union_case& c : cases) {
    auto cone = [](const std::vector<point>& cols) {
      imatrix m(1, 2, 1, static_cast<integer>(cols.size()));
      for (integer j = 1; j <= m.last_column(); ++j)
        for (integer i = 1; i <= 2; ++i)
          m(i, j) = cols[static_cast<std::size_t>(j - 1)][static_cast<std::size_t>(i - 1)];
      return m;
    };
    EXPECT_EQ(inc::in_union(vec({2, 0}), vec({0, 1}), cone(c.c1), cone(c.c2)), c.covered) << c.name;
  }
  const imatrix none(1, 2, 1, 0);
  ilist l1 = list_of({{2, 0}, {5, 5}});
  ilist l2 = list_of({{0, 1}});
  EXPECT_TRUE(inc::in_union(l1, l2, none, none));
  lv::deep_clear(l1);
  lv::deep_clear(l2);
}

// Fractions whose cross products leave 64 bits are compared exactly: with
// x1 = (X, 0), x2 = (0, X) a column (a, -b) gives aX / ((a + b) X), so the
// segment is covered exactly when a b' >= a' b for the columns (a, -b) of
// the first cone and (a', -b') of the second.
TEST(InnerNormalCones, UnionComparesLargeFractionsExactly) {
  seeded_random rng(90210u);
  // With entries this large, a * X alone comes close to 2^62, so cross-multiplying two such
  // fractions needs far more than 64 bits.
  const integer big = 2147483647;
  for (int trial = 0; trial < quellix::test_support::rounds(200); ++trial) {
    const integer a = rng.between(1, big), b = rng.between(1, big);
    integer a2 = a, b2 = b;
    switch (trial % 4) {
      case 0:
        break;  // equal fractions
      case 1:
        // Stepping down at the upper limit keeps a2 in range. The neighbouring value makes the two
        // fractions differ as little as possible, which a rounded comparison could miss.
        a2 = a == big ? a - 1 : a + 1;
        break;
      case 2:
        b2 = b == big ? b - 1 : b + 1;
        break;
      default:
        a2 = rng.between(1, big);
        b2 = rng.between(1, big);
    }
    imatrix c1(1, 2, 1, 1), c2(1, 2, 1, 1);
    c1(1, 1) = a;
    c1(2, 1) = -b;
    c2(1, 1) = a2;
    c2(2, 1) = -b2;
    // Both denominators are positive and X cancels, so a / (a + b) >= a2 / (a2 + b2) reduces to
    // this. Widening first matters, as the products can reach nearly 2^62.
    const bool expected = static_cast<std::int64_t>(a) * b2 >= static_cast<std::int64_t>(a2) * b;
    EXPECT_EQ(inc::in_union(vec({big, 0}), vec({0, big}), c1, c2), expected)
        << a << " " << b << " " << a2 << " " << b2;
  }
}

}  // namespace test_inner_normal_cones
}  // namespace quellix_test
