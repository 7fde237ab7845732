/*
 * Tests the mixed volume search and its helpers through small cells worked by hand and seeded
 * random input. Most search tests build a search_run, which lays the supports end to end, draws a
 * random lifting and leaves the cells found on a stack. expect_mixed_cells then checks that stack
 * against the points and the lifting, so a correct total from wrong cells still fails. Expected
 * values come from independent routes: a 128-bit determinant, hull areas in the plane, products of
 * degrees and known root counts. The generators have fixed seeds and are advanced by each draw, so
 * reordering draws changes the later cases of the same test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "../../common/seeded_random.hpp"
#include "../index_tree_helpers.hpp"
#include "../polyhedral_test_helpers.hpp"
#include "numbers/errors.hpp"
#include "numbers/text_files.hpp"
#include "polyhedral/mixedvol/mixed_volume.hpp"

namespace test_mixed_volume {

using namespace quellix;
using namespace quellix::mixed_volume;
using index_tree_test::values;
using index_tree_test::written_by;
using point = std::vector<integer>;
using support = std::vector<point>;

// Indices run from 0, as the cells refer to points by position, and each point gets its own
// vector. An empty list gives the empty range 0..-1.
vecvec points_of(const std::vector<point>& pts) {
  vecvec v(0, static_cast<integer>(pts.size()) - 1);
  for (std::size_t q = 0; q < pts.size(); ++q) {
    auto p = std::make_shared<ivector>(0, static_cast<integer>(pts[q].size()) - 1);
    for (std::size_t j = 0; j < pts[q].size(); ++j) (*p)(static_cast<integer>(j)) = pts[q][j];
    v(static_cast<integer>(q)) = p;
  }
  return v;
}

ivector ivector_of(const std::vector<integer>& v) {
  ivector r(0, static_cast<integer>(v.size()) - 1);
  for (std::size_t i = 0; i < v.size(); ++i) r(static_cast<integer>(i)) = v[i];
  return r;
}

// The volume of the cell spanned by the origin and the given edges, one
// support of type dim.
integer volume_of_edges(const std::vector<point>& edges, integer start = 0) {
  const integer dim = static_cast<integer>(edges.size());
  // The origin goes in as point 0, so the differences from the first point of the cell are exactly
  // the given edges and the cell is simply 0, 1, ..., dim.
  std::vector<point> pts = {point(edges.size(), 0)};
  pts.insert(pts.end(), edges.begin(), edges.end());
  std::vector<integer> cell(pts.size());
  for (std::size_t i = 0; i < cell.size(); ++i) cell[i] = static_cast<integer>(i);
  // The result is start plus the volume, because cellvol adds to a running total. The type vector
  // has the single entry dim, which takes dim + 1 points from the one support.
  return cellvol(dim, 1, points_of(pts), ivector(0, {dim}), ivector_of(cell), start);
}

TEST(MixedVolume, CellVolumesOfSmallCells) {
  struct table_case {
    std::vector<point> edges;
    integer volume;
    int messages;
  };
  // The volume is the absolute determinant of the edges: (2,1), (1,2) gives 4 - 1 = 3, and (0,3),
  // (2,5) gives |0 - 6| = 6. A zero volume does not fix the number of messages: (0,1), (0,2)
  // prints one, while (2,4), (1,2) prints none.
  const std::vector<table_case> cases = {{{{1, 0}, {0, 1}}, 1, 0},
                                         {{{2, 1}, {1, 2}}, 3, 0},
                                         {{{0, 1}, {0, 2}}, 0, 1},
                                         {{{2, 4}, {1, 2}}, 0, 0},
                                         {{{0, 3}, {2, 5}}, 6, 0},
                                         {{{-7}}, 7, 0},
                                         {{{0, 0, 1}, {0, 1, 0}, {1, 0, 0}}, 1, 0},
                                         {{{0, 0, 1}, {0, 0, 2}, {0, 0, 3}}, 0, 2}};
  for (const table_case& c : cases) {
    integer v = -1;
    // Starting from 10 shows that the volume is added to the total passed in; a singular cell must
    // return that total unchanged.
    const std::string out = written_by([&] { v = volume_of_edges(c.edges, 10); });
    EXPECT_EQ(v, 10 + c.volume);
    std::string expected;
    for (int k = 0; k < c.messages; ++k) expected += "Volume of a mixed cell is zero!\n";
    EXPECT_EQ(out, expected);
  }
  // Two different overflows of a 32-bit integer: here the volume itself is 65536 * 65536 = 2^32,
  // which would wrap to 0 and look like a singular cell. In the next line the volume is only 1,
  // but the running total is already at the maximum.
  EXPECT_THROW(volume_of_edges({{65536, 0}, {0, 65536}}), constraint_error);
  EXPECT_THROW(volume_of_edges({{1, 0}, {0, 1}}, 2147483647), constraint_error);
}

// The determinant by fraction-free elimination in 128 bits: independent of
// the unimodular steps of cellvol.
__extension__ typedef __int128 int128;
// Takes the matrix by value, since elimination overwrites it, and needs at least one row. For rows
// (2,1), (1,2) the single step gives (2 * 2 - 1 * 1) / 1 = 3, and that last entry is the
// determinant up to the sign of the row swaps.
int128 bareiss(std::vector<std::vector<int128>> m) {
  const std::size_t n = m.size();
  int128 sign = 1, previous = 1;
  for (std::size_t k = 0; k + 1 < n; ++k) {
    // A zero pivot would spoil the next division, so a lower row is swapped in and the sign flips.
    // If the whole column is zero from here down, the determinant is zero.
    if (m[k][k] == 0) {
      std::size_t p = k + 1;
      while (p < n && m[p][k] == 0) ++p;
      if (p == n) return 0;
      std::swap(m[p], m[k]);
      sign = -sign;
    }
    for (std::size_t i = k + 1; i < n; ++i)
      for (std::size_t j = k + 1; j < n; ++j)
        m[i][j] = (m[i][j] * m[k][k] - m[i][k] * m[k][j]) / previous;
    // Every entry left after step k is a minor of the original matrix, which is why dividing by
    // the previous pivot leaves no remainder. The pivot has to be saved after the update, as the
    // update still divides by the older one.
    previous = m[k][k];
  }
  return sign * m[n - 1][n - 1];
}

TEST(MixedVolume, CellVolumesAreExactDeterminants) {
  EXPECT_EQ(volume_of_edges({{1, 8, 4, 0, 9, 2},
                             {4, 1, 1, 5, 5, 2},
                             {0, 3, 9, 7, 6, 8},
                             {3, 0, 2, 1, 0, 0},
                             {3, 9, 6, 7, 0, 4},
                             {3, 3, 3, 9, 4, 5}}),
            7);
  test_support::seeded_random rng(1213);
  struct shape {
    int size, bound, count;
  };
  // Counts the trials that reach the equality check. Without the bound at the end, the test could
  // pass with nearly all trials singular or overflowing.
  int fitting = 0;
  for (const shape& s : {shape{6, 9, 60}, shape{7, 9, 60}, shape{8, 9, 60}, shape{15, 1, 60}}) {
    for (int trial = 0; trial < s.count; ++trial) {
      std::vector<point> edges(static_cast<std::size_t>(s.size), point(s.size));
      std::vector<std::vector<int128>> m(static_cast<std::size_t>(s.size));
      for (int i = 0; i < s.size; ++i)
        for (int j = 0; j < s.size; ++j) {
          edges[i][j] = rng.between(-s.bound, s.bound);
          m[i].push_back(edges[i][j]);
        }
      int128 det = bareiss(m);
      if (det < 0) det = -det;
      if (det == 0) continue;
      // The 128-bit value decides which behaviour is due: up to 2147483647 the volumes must be
      // equal, beyond it cellvol must throw rather than return a wrapped number.
      if (det <= INT32_MAX) {
        ++fitting;
        EXPECT_EQ(volume_of_edges(edges), static_cast<integer>(det)) << s.size << " " << trial;
      } else {
        EXPECT_THROW(volume_of_edges(edges), constraint_error);
      }
    }
  }
  EXPECT_GT(fitting, 100);
}

TEST(MixedVolume, GcdAndCellSize) {
  struct gcd_case {
    integer a, b, d;
  };
  for (const gcd_case& c : {gcd_case{12, 18, 6}, gcd_case{7, -3, 1}, gcd_case{0, 5, 5},
                            gcd_case{-4, 6, 2}, gcd_case{5, -10, 5}, gcd_case{-9, -6, 3}}) {
    // Besides the divisor, which must come out positive for either sign of the input, the
    // cofactors must satisfy k * a + l * b = d. Cofactors are not unique, so the loop checks the
    // identity and not their values.
    integer k, l, d;
    gcd(c.a, c.b, k, l, d);
    EXPECT_EQ(d, c.d) << c.a << " " << c.b;
    EXPECT_EQ(k * c.a + l * c.b, d) << c.a << " " << c.b;
  }
  integer k, l, d;
  // With a = 0 the identity holds for any k, so the values are pinned here: k = 0 and l = 1.
  gcd(0, 5, k, l, d);
  EXPECT_EQ(k, 0);
  EXPECT_EQ(l, 1);
  // The last nonzero remainder is -5: all three change sign.
  gcd(-5, 10, k, l, d);
  EXPECT_EQ(k, -1);
  EXPECT_EQ(l, 0);
  EXPECT_EQ(d, 5);
  // A zero second argument is refused, whereas a zero first argument is accepted above.
  EXPECT_THROW(gcd(3, 0, k, l, d), constraint_error);
  // Each support contributes one point more than its type: (2 + 1) + (1 + 1) = 5, and 3 + 1 = 4
  // for a single support.
  EXPECT_EQ(cell_size(2, ivector(0, {2, 1})), 5);
  EXPECT_EQ(cell_size(1, ivector(0, {3})), 4);
}

TEST(MixedVolume, InnerNormal) {
  test_support::seeded_random rng(99);
  for (int trial = 0; trial < 50; ++trial) {
    // Two supports of type (2, 1) in three unknowns: five random points.
    std::vector<point> pts(5, point(3));
    for (auto& p : pts)
      for (auto& c : p) c = rng.between(-3, 3);
    fvector w(0, 4);
    for (integer q = 0; q < 5; ++q) w(q) = rng.uniform(0.0, 1.0);
    const vecvec v = points_of(pts);
    // Entries 0 to 2 are the first group and 3 to 4 the second, following the type (2, 1). The
    // edges below are taken from the first point of each group, giving three edges for three
    // unknowns.
    const ivector cell(0, {0, 1, 2, 3, 4});
    const ivector mixture(0, {2, 1});
    std::vector<point> edges = {
        {pts[1][0] - pts[0][0], pts[1][1] - pts[0][1], pts[1][2] - pts[0][2]},
        {pts[2][0] - pts[0][0], pts[2][1] - pts[0][1], pts[2][2] - pts[0][2]},
        {pts[4][0] - pts[3][0], pts[4][1] - pts[3][1], pts[4][2] - pts[3][2]}};
    // Dependent edges need not meet an exact zero pivot in doubles.
    if (volume_of_edges(edges) == 0) continue;
    const fvector a = inner_normal(3, 2, mixture, cell, v, w);
    // The lifted value of point q: its inner product with the normal plus its lifting. The normal
    // is right when this value is the same within each group; the two groups may have different
    // values.
    auto value = [&](integer q) {
      return pts[q][0] * a(0) + pts[q][1] * a(1) + pts[q][2] * a(2) + w(q);
    };
    // Nearly dependent edges give a normal with large entries and so larger rounding errors, hence
    // a tolerance that grows with the size of the normal.
    double scale = 1.0;
    for (integer c = 0; c < 3; ++c) scale += std::fabs(a(c));
    EXPECT_NEAR(value(0), value(1), 1.0E-10 * scale);
    EXPECT_NEAR(value(0), value(2), 1.0E-10 * scale);
    EXPECT_NEAR(value(3), value(4), 1.0E-10 * scale);
  }
  // Dependent edges whose elimination meets an exact zero pivot.
  const vecvec v = points_of({{0, 0}, {1, 1}, {2, 2}});
  EXPECT_THROW(
      inner_normal(2, 1, ivector(0, {2}), ivector(0, {0, 1, 2}), v, fvector(0, {0.1, 0.2, 0.7})),
      constraint_error);
}

TEST(MixedVolume, Writers) {
  relation_table::boolean_matrix identity(0, 1, 0, 1);
  identity(0, 0) = true;
  identity(0, 1) = false;
  identity(1, 0) = false;
  identity(1, 1) = true;
  EXPECT_EQ(written_by([&] { write_relation_table(identity); }), " 1 0\n 0 1\n");
}

// The flattened supports with a random lifting, and the search on them.
struct search_run {
  integer dim, nsup;
  ivector mixture, starts;
  vecvec points;
  fvector lifting;
  cell_stack::cellstack cells;
  // The search must overwrite both; -1 is no possible result, so a value left unset shows up in
  // the checks.
  integer count = -1, volume = -1;
  std::vector<support> sups;

  // Runs the whole search on construction. The entries of mix must add up to n, one entry per
  // support, and the lifting is drawn from the caller's generator, so two runs on the same
  // supports get different liftings.
  search_run(integer n, const std::vector<support>& s, const std::vector<integer>& mix,
             test_support::seeded_random& rng)
      : dim(n), nsup(static_cast<integer>(s.size())), mixture(ivector_of(mix)), sups(s) {
    std::vector<point> all;
    std::vector<integer> st;
    for (const support& t : s) {
      st.push_back(static_cast<integer>(all.size()));
      all.insert(all.end(), t.begin(), t.end());
    }
    // The closing entry lets support k be read as starts(k) up to starts(k + 1) - 1, also for the
    // last one. Supports of 3 and 4 points give starts 0, 3, 7.
    st.push_back(static_cast<integer>(all.size()));
    starts = ivector_of(st);
    points = points_of(all);
    lifting = fvector(0, static_cast<integer>(all.size()) - 1);
    for (integer q = 0; q <= lifting.last(); ++q) lifting(q) = rng.uniform(0.0, 1.0);
    // The stack has to be set up with the same cell size that is passed to the search, before the
    // search pushes onto it.
    const integer cs = cell_size(nsup, mixture);
    cell_stack::cs_init(cells, cs);
    mixedvol(dim, nsup, cs, mixture, starts, points, lifting, cells, count, volume);
  }
};

using quellix_test::twice_area;

// For points in the plane only. Repeated sums are kept, which does no harm because the result is
// used just for the area of its hull.
std::vector<point> minkowski(const support& a, const support& b) {
  std::vector<point> s;
  for (const point& p : a)
    for (const point& q : b) s.push_back({p[0] + q[0], p[1] + q[1]});
  return s;
}

// Every cell on the stack is a mixed cell: its inner normal makes the
// points of each group lowest in their support; the cells differ, their
// number is the count, and their volumes add up to the volume.
void expect_mixed_cells(search_run& run) {
  EXPECT_EQ(cell_stack::cs_count(run.cells), run.count);
  std::set<std::vector<integer>> seen;
  integer total = 0;
  for (integer i = 0; i < run.count; ++i) {
    const ivector& cell = *cell_stack::csi(run.cells, i);
    EXPECT_TRUE(seen.insert(values(cell)).second) << "cell " << i << " twice";
    // The total is passed in and returned, so the volumes accumulate over the cells and can be
    // compared with the volume of the search at the end.
    total = cellvol(run.dim, run.nsup, run.points, run.mixture, cell, total);
    const fvector a = inner_normal(run.dim, run.nsup, run.mixture, cell, run.points, run.lifting);
    auto value = [&](integer q) {
      double v = run.lifting(q);
      for (integer j = 0; j < run.dim; ++j) v += (*run.points(q))(j)*a(j);
      return v;
    };
    // Walks through the cell group by group, each taking mixture(k) + 1 entries. With type (2, 1)
    // the groups start at positions 0 and 3.
    integer position = 0;
    for (integer k = 0; k < run.nsup; ++k) {
      const double lowest = value(cell(position));
      // No point of the support may lie below the group, up to rounding. Points outside the cell
      // may tie with it within the tolerance.
      for (integer q = run.starts(k); q < run.starts(k + 1); ++q)
        EXPECT_GE(value(q), lowest - 1.0E-8) << "cell " << i << " support " << k << " point " << q;
      for (integer h = position; h <= position + run.mixture(k); ++h)
        EXPECT_NEAR(value(cell(h)), lowest, 1.0E-8);
      position += run.mixture(k) + 1;
    }
  }
  EXPECT_EQ(total, run.volume);
}

TEST(MixedVolume, TwoQuadricsInTwoUnknowns) {
  test_support::seeded_random rng(2026);
  for (int trial = 0; trial < 5; ++trial) {
    // One triangle with legs of length 2 serves for both equations. Its area is 2, and twice that
    // is 4, the product of the degrees 2 * 2.
    search_run run(2, {{{2, 0}, {0, 2}, {0, 0}}}, {2}, rng);
    EXPECT_EQ(run.volume, 4);
    expect_mixed_cells(run);
  }
}

// The mixed volume of random supports in the plane against the areas of
// their convex hulls: twice area(P + Q) - area(P) - area(Q), and for one
// support twice its area.
TEST(MixedVolume, SearchAgainstAreasInThePlane) {
  test_support::seeded_random rng(31);
  // Vertices of a random support: the hull of random points.
  auto random_support = [&](int size) {
    // Draws again until the points span a positive area, since a flat support has no cell of type
    // 2. The set keeps the points distinct.
    for (;;) {
      std::set<point> s;
      while (static_cast<int>(s.size()) < size) s.insert({rng.between(0, 4), rng.between(0, 4)});
      const std::vector<point> p(s.begin(), s.end());
      if (twice_area(p) == 0) continue;
      support vertices;
      for (const point& q : p) {
        std::vector<point> others;
        for (const point& o : p)
          if (o != q) others.push_back(o);
        // A point is a vertex exactly when leaving it out shrinks the hull. The midpoint of an
        // edge leaves the area unchanged and is dropped.
        if (twice_area(others) < twice_area(p)) vertices.push_back(q);
      }
      return vertices;
    }
  };
  for (int trial = 0; trial < 40; ++trial) {
    const support p = random_support(3 + rng.below(4));
    const support q = random_support(3 + rng.below(4));
    search_run mixed(2, {p, q}, {1, 1}, rng);
    const long sum = twice_area(minkowski(p, q));
    // All three terms are doubled areas, hence the division by 2. For two unit triangles the sum
    // has doubled area 4, and (4 - 1 - 1) / 2 = 1.
    EXPECT_EQ(mixed.volume, (sum - twice_area(p) - twice_area(q)) / 2) << "trial " << trial;
    expect_mixed_cells(mixed);
    search_run same(2, {p}, {2}, rng);
    EXPECT_EQ(same.volume, twice_area(p)) << "trial " << trial;
    expect_mixed_cells(same);
  }
}

// Supports that are scaled simplices d_i times the standard one in three
// unknowns: the mixed volume is the product of the d_i (the Bezout number).
TEST(MixedVolume, ScaledSimplicesInThreeUnknowns) {
  test_support::seeded_random rng(5);
  auto simplex = [](integer d) { return support{{0, 0, 0}, {d, 0, 0}, {0, d, 0}, {0, 0, d}}; };
  for (int trial = 0; trial < 12; ++trial) {
    const integer a = 1 + rng.below(3), b = 1 + rng.below(3), c = 1 + rng.below(3);
    search_run three(3, {simplex(a), simplex(b), simplex(c)}, {1, 1, 1}, rng);
    EXPECT_EQ(three.volume, a * b * c);
    expect_mixed_cells(three);
    // The type (2, 1) counts the first simplex twice, so a appears squared in the product. The
    // next run uses one simplex for all three equations and gives a cube.
    search_run two(3, {simplex(a), simplex(c)}, {2, 1}, rng);
    EXPECT_EQ(two.volume, a * a * c);
    expect_mixed_cells(two);
    search_run one(3, {simplex(b)}, {3}, rng);
    EXPECT_EQ(one.volume, b * b * b);
    expect_mixed_cells(one);
  }
  // The cyclic 3-roots problem: x + y + z, xy + yz + zx, xyz - 1.
  search_run cyclic(3,
                    {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
                     {{1, 1, 0}, {0, 1, 1}, {1, 0, 1}},
                     {{1, 1, 1}, {0, 0, 0}}},
                    {1, 1, 1}, rng);
  EXPECT_EQ(cyclic.volume, 6);
  expect_mixed_cells(cyclic);
}

// The cyclic n-roots problems: equation k < n sums the products of k
// cyclically consecutive unknowns, the last is x1 ... xn - 1; their mixed
// volumes 70 (n = 5) and 156 (n = 6) are well known, whatever the lifting.
TEST(MixedVolume, CyclicRoots) {
  test_support::seeded_random rng(56);
  for (const auto& [n, expected] : {std::pair<integer, integer>{5, 70}, {6, 156}}) {
    const std::vector<support> sups = quellix_test::cyclic_supports(n);
    // Each repetition draws a new lifting, so the cells may change while the volume must not.
    for (int trial = 0; trial < 3; ++trial) {
      search_run run(n, sups, std::vector<integer>(static_cast<std::size_t>(n), 1), rng);
      EXPECT_EQ(run.volume, expected) << "cyclic " << n;
      expect_mixed_cells(run);
    }
  }
}

TEST(MixedVolume, SmallAndEmptySearches) {
  test_support::seeded_random rng(8);
  // Cell size 2: one support of two vertices in one unknown; the volume
  // is its length.
  search_run line(1, {{{5}, {0}}}, {1}, rng);
  EXPECT_EQ(line.volume, 5);
  expect_mixed_cells(line);
  // A first support of one point starts no cell: the stack is unchanged.
  const vecvec v = points_of({{3, 1}, {0, 0}, {1, 0}, {0, 1}});
  cell_stack::cellstack cells;
  cell_stack::cs_init(cells, 4);
  // A recognizable cell already on the stack shows whether the empty search pushes, pops or
  // overwrites anything.
  cell_stack::cs_push(cells, ivector(0, {9, 9, 9, 9}));
  integer count = -1, volume = -1;
  // The starts 0, 1, 4 give the first support only point 0. Type 1 needs an edge from it, so there
  // is nothing to extend, and both results must be set to zero.
  mixedvol(2, 2, 4, ivector(0, {1, 1}), ivector(0, {0, 1, 4}), v, fvector(0, {0.1, 0.2, 0.3, 0.4}),
           cells, count, volume);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(volume, 0);
  EXPECT_EQ(cell_stack::cs_count(cells), 1);
  EXPECT_EQ(values(*cell_stack::cs_cur(cells)), (std::vector<integer>{9, 9, 9, 9}));
  // The cell size 5 contradicts the type (1, 1), which needs 2 + 2 = 4 points.
  EXPECT_THROW(mixedvol(2, 2, 5, ivector(0, {1, 1}), ivector(0, {0, 1, 4}), v,
                        fvector(0, {0.1, 0.2, 0.3, 0.4}), cells, count, volume),
               constraint_error);
  // Here the cell size fits, but the type entries add up to 2 and not to the dimension 3.
  EXPECT_THROW(mixedvol(3, 2, 4, ivector(0, {1, 1}), ivector(0, {0, 1, 4}), v,
                        fvector(0, {0.1, 0.2, 0.3, 0.4}), cells, count, volume),
               constraint_error);
}

TEST(MixedVolume, LevelTable) {
  form_lp::level_tables t(3, 8, 5, 8);
  level_table(3, 2, 5, ivector(0, {2, 1}), t);
  using V = std::vector<integer>;
  // Leaves entry 0 out of the comparison, so the test makes no claim about it for the vectors read
  // this way.
  auto from1 = [](const ivector& v) { return V(v.begin() + 1, v.end()); };
  EXPECT_EQ(from1(t.level_support), (V{0, 0, 0, 1}));
  EXPECT_EQ(values(t.level_lp_dim), (V{3, 3, 2, 2, 1}));
  EXPECT_EQ(values(t.level_codim), (V{0, 0, 1, 2, 2}));
  EXPECT_EQ(from1(t.level_min_points), (V{2, 1, 2, 1}));
  // The three points of the first support take levels 1 to 3 and the second support begins at
  // level 4, so the first-level marks are at 1 and 4, and the only last-level mark is at 3.
  EXPECT_EQ(from1(t.level_first), (V{1, 0, 0, 1}));
  EXPECT_EQ(from1(t.level_last), (V{0, 0, 1, 0}));
  // One support: the group's last level is the full level, so no level is
  // marked last.
  form_lp::level_tables u(2, 3, 3, 3);
  level_table(2, 1, 3, ivector(0, {2}), u);
  EXPECT_EQ(values(u.level_lp_dim), (V{2, 2, 1}));
  EXPECT_EQ(from1(u.level_last), (V{0, 0}));
}

// The cells file: with no cell the four header lines only; with cells, one
// block per cell, popping all but the last one written.
TEST(MixedVolume, WriteCells) {
  const std::string dir = ::testing::TempDir();
  const std::string empty = dir + "mixed_volume_no_cells.txt";
  std::remove(empty.c_str());
  cell_stack::cellstack none;
  cell_stack::cs_init(none, 4);
  const vecvec v = points_of({{0, 0}, {1, 0}, {0, 1}, {0, 0}, {2, 1}});
  const fvector w(0, {0.0, 0.5, 0.25, 0.125, 1.0});
  write_cells(empty, 2, 2, ivector(0, {1, 1}), v, w, 0, none);
  text_files::file_type in;
  text_files::open(in, text_files::file_mode::in_file, empty);
  std::string text;
  while (!text_files::end_of_file(in)) text += text_files::get_line(in) + "\n";
  text_files::close(in);
  // The header holds the dimension, the number of supports, the type vector and the number of
  // cells, one line each.
  EXPECT_EQ(text, "2\n2\n 1 1\n0\n");
  std::remove(empty.c_str());

  test_support::seeded_random rng(12);
  search_run run(2, {{{0, 0}, {2, 0}, {0, 2}}, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}}, {1, 1}, rng);
  // With fewer than two cells nothing would have to be popped, and the checks on the remaining
  // cell would show nothing.
  ASSERT_GE(run.count, 2);
  const std::string full = dir + "mixed_volume_cells.txt";
  std::remove(full.c_str());
  // Copied before writing, which pops the stack. Index count - 1 is the deepest cell, the one that
  // must remain afterwards.
  const std::vector<integer> bottom = values(*cell_stack::csi(run.cells, run.count - 1));
  cell_stack::cs_top(run.cells);
  write_cells(full, 2, 2, run.mixture, run.points, run.lifting, run.count, run.cells);
  EXPECT_EQ(cell_stack::cs_count(run.cells), 1);
  EXPECT_EQ(values(*cell_stack::cs_cur(run.cells)), bottom);
  text_files::open(in, text_files::file_mode::in_file, full);
  std::vector<std::string> lines;
  while (!text_files::end_of_file(in)) lines.push_back(text_files::get_line(in));
  text_files::close(in);
  // Per cell: 2 normal entries, "1.0", per support a count and its points,
  // "0".
  ASSERT_EQ(lines.size(), 4u + static_cast<std::size_t>(run.count) * (2 + 1 + 3 + 3 + 1));
  // Offset 4 skips the header and 2 more the entries of the normal. A block has 2 + 1 + 3 + 3 + 1
  // = 10 lines, so its closing "0" is at offset 9.
  EXPECT_EQ(lines[4 + 2], "1.0");
  EXPECT_EQ(lines[4 + 3], "2");
  EXPECT_EQ(lines[4 + 9], "0");
  std::remove(full.c_str());
}

}  // namespace test_mixed_volume
