// Simplices of exact triangulations: positions of points against the
// facets, containment and walks, volumes, normals, updates across facets,
// connections and flattening.
#include <gtest/gtest.h>

#include <vector>

#include "../../common/seeded_random.hpp"
#include "../triangulation_test_helpers.hpp"
#include "linear_algebra/standard_integer_linear_solvers.hpp"

namespace quellix_test {
namespace test_simplices {

using quellix::test_support::seeded_random;

// pos, or -pos, so that its last entry is negative (the sign is free).
std::vector<integer> signed_down(const ivector& pos) {
  auto e = pos_entries(pos);
  // The test is strict, so a dependency whose last entry is zero comes back with its signs
  // unchanged.
  if (e.back() > 0)
    for (integer& x : e) x = -x;
  return e;
}

// Facet k lies opposite vertex k, whose entry in pos has index k - 1, while the entry of the point
// itself comes last. The facets are returned in increasing order, so callers can compare the
// result with a literal list.
std::vector<integer> separating_facets(sx::simplex s, const ivector& pos) {
  std::vector<integer> r;
  for (integer k = 1; k <= sx::dimension(s); ++k)
    if (sx::separates(pos, k)) r.push_back(k);
  return r;
}

TEST(simplices, position_in_the_unit_triangle_whatever_the_liftings) {
  for (const point& h : std::vector<point>{{0, 0, 0}, {3, -1, 7}, {5, 5, 5}, {-2, 9, 1}}) {
    SCOPED_TRACE(::testing::Message() << "liftings " << h[0] << " " << h[1] << " " << h[2]);
    owned_simplex s({{0, 0, h[0]}, {1, 0, h[1]}, {0, 1, h[2]}});
    const ivector pos = sx::position(s.s, vec({2, 2, 11}));
    EXPECT_EQ(pos.first(), 0);
    // The dependency is -3 (0,0) + 2 (1,0) + 2 (0,1) - (2,2) = 0 with coefficients adding up to 0.
    // The lifting 11 of the point and the liftings h play no part in it. Entry 0 has the sign of
    // the last entry, so facet 1 alone separates.
    EXPECT_EQ(signed_down(pos), (std::vector<integer>{-3, 2, 2, -1}));
    EXPECT_EQ(separating_facets(s.s, pos), std::vector<integer>{1});
    EXPECT_FALSE(sx::is_in(s.s, vec({2, 2, 0})));
    EXPECT_EQ(sx::neighbor(s.s, 1, pos), sx::null_simplex);  // no neighbour yet
  }
}

TEST(simplices, a_point_on_the_hyperplane_of_a_facet_is_not_separated_by_it) {
  owned_simplex s({{0, 0, 4}, {2, 0, 1}, {0, 2, 0}});
  const ivector pos = sx::position(s.s, vec({1, 1, 0}));
  // Here (2,0) + (0,2) - 2 (1,1) = 0, so the first vertex gets a zero entry. Zero has neither sign
  // and counts as not separating, which makes points on the boundary belong to the simplex.
  EXPECT_EQ(signed_down(pos), (std::vector<integer>{0, 1, 1, -2}));
  EXPECT_TRUE(separating_facets(s.s, pos).empty());
  EXPECT_TRUE(sx::is_in(s.s, vec({1, 1, 0})));
  // On the line through v(1), v(2) beyond v(2): facet 3 does not separate,
  // facet 1 does.
  const ivector beyond = sx::position(s.s, vec({3, 0, 0}));
  // Since -1 (0,0) + 3 (2,0) - 2 (3,0) = 0, the third vertex takes no part and its entry at index
  // 2 vanishes. The first vertex shares the sign of the point, which leaves facet 1 as the only
  // separating one.
  EXPECT_EQ(beyond(2), 0);
  EXPECT_EQ(separating_facets(s.s, beyond), std::vector<integer>{1});
}

TEST(simplices, every_vertex_lies_in_its_simplex) {
  owned_simplex s({{0, 0, 0, 1}, {3, 1, 0, 2}, {0, 2, 1, 0}, {1, 1, 4, 5}});
  for (integer k = 1; k <= 4; ++k) {
    const ivector pos = sx::position(s.s, sx::vertex(s.s, k));
    // Entries run from 0 to 4, so index 4 belongs to the point. The point equals vertex k, so the
    // dependency holds just these two with opposite signs and zeros elsewhere, and no facet can
    // separate.
    EXPECT_NE(pos(4), 0) << "vertex " << k;
    EXPECT_TRUE(separating_facets(s.s, pos).empty()) << "vertex " << k;
    EXPECT_EQ(sx::index(s.s, sx::vertex(s.s, k)), static_cast<natural>(k));
  }
  // Vertices are numbered from 1, which leaves 0 free to mean that the point is not a vertex.
  EXPECT_EQ(sx::index(s.s, vec({9, 9, 9, 9})), 0);
}

// The affine dependency of the vertices and random points: sum zero and the
// combination vanishing on the coordinates, checked against the points.
TEST(simplices, positions_are_affine_dependencies) {
  seeded_random rng(5113);
  for (int trial = 0; trial < quellix::test_support::rounds(40); ++trial) {
    // Each simplex has n vertices with n coordinates, the last one being the lifting. That gives n
    // - 1 coordinate equations plus the zero sum for n + 1 unknowns, hence one dependency up to a
    // factor when the volume is not zero.
    const integer n = 2 + rng.below(4);  // 2..5 vertices
    std::vector<point> vs;
    for (integer k = 0; k < n; ++k) {
      point p;
      for (integer i = 0; i < n; ++i) p.push_back(rng.between(-6, 6));
      vs.push_back(p);
    }
    owned_simplex s(vs);
    // Dependent vertices can have a dependency among themselves, so the last entry could be zero
    // and the checks below would not apply.
    if (sx::volume(s.s) == 0) continue;
    point x;
    for (integer i = 0; i < n; ++i) x.push_back(rng.between(-9, 9));
    const ivector pos = sx::position(s.s, vec(x));
    ASSERT_EQ(pos.first(), 0);
    ASSERT_EQ(pos.last(), n);
    EXPECT_NE(pos(n), 0);
    // The sums are kept in 64 bits so that the check itself does not overflow on large entries.
    std::int64_t sum = 0;
    for (integer k = 0; k <= n; ++k) sum += pos(k);
    EXPECT_EQ(sum, 0);
    // The bound i + 1 < n leaves out the lifting, on which the combination need not vanish.
    for (integer i = 0; i + 1 < n; ++i) {
      std::int64_t c = std::int64_t{pos(n)} * x[static_cast<std::size_t>(i)];
      for (integer k = 0; k < n; ++k)
        c += std::int64_t{pos(k)} * vs[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)];
      EXPECT_EQ(c, 0) << "coordinate " << i + 1;
    }
  }
}

TEST(simplices, volumes_ignore_the_liftings) {
  struct row {
    std::vector<point> vertices;
    natural volume;
  };
  // The volume is the absolute determinant of the edge vectors, not divided by a factorial: edges
  // (2,0) and (0,3) give 6, and listing those two vertices in the other order still gives 6. The
  // last row is collinear without its liftings, so it has volume 0 although the lifted points are
  // not collinear.
  const std::vector<row> rows = {
      {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, 1},
      {{{0, 0, 7}, {1, 0, -3}, {0, 1, 12}}, 1},
      {{{0, 0, 1}, {2, 0, 5}, {0, 3, 2}}, 6},
      {{{0, 0, 0}, {0, 3, 9}, {2, 0, 4}}, 6},
      {{{0, 0, 0, 0}, {1, 0, 0, 3}, {0, 1, 0, 1}, {0, 0, 1, 2}}, 1},
      {{{1, 1, 0}, {2, 2, 0}, {3, 3, 5}}, 0},
  };
  for (const row& r : rows) {
    owned_simplex s(r.vertices);
    EXPECT_EQ(sx::volume(s.s), r.volume);
  }
}

TEST(simplices, normals_are_primitive_upward_and_orthogonal_to_the_edges) {
  owned_simplex flat({{0, 0, 5}, {4, 1, 5}, {2, 7, 5}});
  EXPECT_EQ(entries(sx::normal(flat.s)), (point{0, 0, 1}));
  EXPECT_TRUE(sx::is_flat(flat.s));
  owned_simplex flat3({{0, 0, 0, -2}, {1, 0, 0, -2}, {0, 1, 0, -2}, {0, 0, 1, -2}});
  EXPECT_EQ(entries(sx::normal(flat3.s)), (point{0, 0, 0, 1}));
  owned_simplex tilted({{0, 0, 0}, {1, 0, 2}, {0, 1, 4}});
  // The edges are (1,0,2) and (0,1,4), and (-2,-4,1) has inner product -2 + 2 = 0 and -4 + 4 = 0
  // with them.
  EXPECT_EQ(entries(sx::normal(tilted.s)), (point{-2, -4, 1}));
  EXPECT_FALSE(sx::is_flat(tilted.s));
  owned_simplex scaled({{0, 0, 0}, {2, 0, 2}, {0, 2, 4}});
  // The edges (2,0,2) and (0,2,4) have cross product (-4,-8,4), which becomes (-1,-2,1) once the
  // common factor 4 is divided out.
  EXPECT_EQ(entries(sx::normal(scaled.s)), (point{-1, -2, 1}));
}

TEST(simplices, flattening_changes_the_shared_vertices_of_every_holder) {
  const ivecvec vs = points({{0, 0, 3}, {1, 0, 5}, {0, 1, 2}});
  const ilink other = heap({1, 1, 9});
  ivecvec ws(1, 3);
  ws(1) = vs(2);
  ws(2) = vs(3);
  ws(3) = other;
  owned_simplex s(vs), t(ws);
  // The simplices hold links to the same vectors, so setting the liftings to 0 through s also
  // changes two vertices of t and the entries of vs. The vertex (1,1,9) belongs to t alone and
  // keeps its lifting.
  sx::flatten(s.s);
  EXPECT_TRUE(sx::is_flat(s.s));
  EXPECT_EQ(entries(sx::normal(s.s)), (point{0, 0, 1}));
  EXPECT_EQ(vertices_of(t.s), (std::vector<point>{{1, 0, 0}, {0, 1, 0}, {1, 1, 9}}));
  EXPECT_EQ(entries(*vs(1)), (point{0, 0, 0}));
  EXPECT_FALSE(sx::is_flat(t.s));  // its normal is its own
}

TEST(simplices, updates_link_new_simplices_both_ways_once) {
  owned_simplex s({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  const ilink x = heap({1, 1, 1});
  // The dependency of (1,1) is -1, 1, 1, -1 up to sign, so only facet 1 separates it and the
  // update creates a single neighbour.
  const ivector pos = sx::position(s.s, *x);
  sx::update(s.s, x, pos);
  sx::simplex nei = sx::neighbor(s.s, 1);
  ASSERT_NE(nei, sx::null_simplex);
  EXPECT_EQ(sx::neighbor(nei, 1), s.s);
  EXPECT_EQ(sx::vertices(nei)(1), x);  // the link itself, in slot 1
  EXPECT_EQ(sx::neighbor(s.s, 2), sx::null_simplex);
  // A facet that has a neighbour is left alone.
  sx::update(s.s, heap({2, 2, 1}), 1);
  EXPECT_EQ(sx::neighbor(s.s, 1), nei);
  // The walks reach the new simplex.
  EXPECT_EQ(sx::is_in_all_simplex(s.s, vec({1, 1, 0})), nei);
  EXPECT_TRUE(sx::is_in_all(s.s, vec({1, 1, 0})));
  // The point (3,3) lies outside both s and its neighbour, so the walk runs out of simplices.
  EXPECT_FALSE(sx::is_in_all(s.s, vec({3, 3, 0})));
  EXPECT_EQ(sx::is_in_all_simplex(s.s, vec({-1, 0, 0})), sx::null_simplex);
  sx::clear_neighbor(s.s, 1);
  EXPECT_EQ(sx::neighbor(s.s, 1), sx::null_simplex);
}

TEST(simplices, update_one_walks_to_a_free_facet) {
  owned_simplex s({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  const ilink y = heap({1, 1, 1});
  sx::update(s.s, y, 1);
  sx::simplex first = sx::neighbor(s.s, 1);
  // (2, 2) is separated from s by facet 1 only, which has a neighbour: the
  // walk goes there and attaches one simplex to it.
  const ilink x = heap({2, 2, 3});
  sx::simplex at = s.s;
  sx::update_one(at, x, sx::position(s.s, *x));
  EXPECT_EQ(at, s.s);
  integer made = 0;
  // The point (2,2) has the dependency 3, -1, -1, -1 against the vertices (1,1), (1,0), (0,1) of
  // first. Facets 2 and 3 both separate it and both are free, yet update_one attaches to one of
  // them only. The link back to s is not counted.
  for (integer k = 1; k <= 3; ++k)
    if (sx::neighbor(first, k) != sx::null_simplex && sx::neighbor(first, k) != s.s) ++made;
  EXPECT_EQ(made, 1);
  // The variant that returns the new simplex prefers a free facet of s.
  const ilink z = heap({-1, -1, 2});
  // The point (-1,-1) has the dependency 3, -1, -1, -1 against s, so its facets 2 and 3 separate
  // and are free, and no walk is needed.
  sx::simplex from = s.s, ns = sx::null_simplex;
  sx::update_one(from, z, sx::position(s.s, *z), ns);
  EXPECT_EQ(from, s.s);
  ASSERT_NE(ns, sx::null_simplex);
  EXPECT_TRUE(sx::is_vertex(ns, *z));
  // A point inside makes nothing.
  sx::simplex none = sx::null_simplex;
  from = s.s;
  const ilink inside = heap({0, 0, 0});
  // The point (0,0) is a vertex of s, so no facet separates it and the output argument keeps the
  // null it was given.
  sx::update_one(from, inside, sx::position(s.s, *inside), none);
  EXPECT_EQ(none, sx::null_simplex);
  release_component(s.s);
}

TEST(simplices, connect_links_only_simplices_across_one_free_facet) {
  const ivecvec vs = points({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 1}, {5, 5, 5}});
  // Builds the vertex vector from indices into vs that start at 1. The links are copied, so
  // simplices with a common index share that vertex.
  const auto simplex_of = [&](std::vector<integer> k) {
    ivecvec w(1, 3);
    for (integer i = 1; i <= 3; ++i) w(i) = vs(k[static_cast<std::size_t>(i - 1)]);
    return w;
  };
  owned_simplex a(simplex_of({1, 2, 3})), b(simplex_of({4, 2, 3})), c(simplex_of({3, 1, 2})),
      d(simplex_of({5, 2, 3}));
  sx::connect(a.s, c.s);  // the same vertices: nothing
  for (integer k = 1; k <= 3; ++k) EXPECT_EQ(sx::neighbor(a.s, k), sx::null_simplex);
  // Both simplices have vertices 2 and 3 in slots 2 and 3 and differ in slot 1, so each becomes
  // the neighbour of the other across facet 1.
  sx::connect(a.s, b.s);
  EXPECT_EQ(sx::neighbor(a.s, 1), b.s);
  EXPECT_EQ(sx::neighbor(b.s, 1), a.s);
  sx::connect(a.s, d.s);  // the slot of a is taken
  EXPECT_EQ(sx::neighbor(a.s, 1), b.s);
  EXPECT_EQ(sx::neighbor(d.s, 1), sx::null_simplex);
  // Equality ignores the order of the vertices: c lists those of a as 3, 1, 2.
  EXPECT_TRUE(sx::equal(a.s, c.s));
  EXPECT_FALSE(sx::equal(a.s, b.s));
  sx::destroy_neighbors(a.s);
  EXPECT_EQ(sx::neighbor(a.s, 1), sx::null_simplex);
  // Only the slots of a are emptied, so b still names a as its neighbour.
  EXPECT_EQ(sx::neighbor(b.s, 1), a.s);  // untouched
}

// The exact elimination: the edges of this simplex overflow 32-bit
// unimodular steps, while its volume is small.
const std::vector<point> wide_points = {{1, 8, 4, 0, 9, 2}, {4, 1, 1, 5, 5, 2}, {0, 3, 9, 7, 6, 8},
                                        {3, 0, 2, 1, 0, 0}, {3, 9, 6, 7, 0, 4}, {3, 3, 3, 9, 4, 5}};

TEST(simplices, volume_of_a_simplex_whose_elimination_leaves_32_bits) {
  for (const integer h : {0, 1, 17}) {
    std::vector<point> vs{{0, 0, 0, 0, 0, 0, h}};
    integer k = 0;
    // The loop takes each point by value, so appending a lifting leaves wide_points unchanged for
    // the next h.
    for (point p : wide_points) {
      // With h = 17 the liftings are 6, 1, 7, 2, 8, 3, and with h = 0 they are all zero; the
      // volume has to be 7 in each case.
      p.push_back((h * ++k) % 11);
      vs.push_back(p);
    }
    owned_simplex s(vs);
    EXPECT_EQ(sx::volume(s.s), 7) << "liftings from " << h;
    for (integer j = 1; j <= 7; ++j)
      EXPECT_TRUE(sx::is_in(s.s, sx::vertex(s.s, j))) << "vertex " << j;
  }
}

TEST(simplices, bad_arguments_raise) {
  owned_simplex s({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  EXPECT_THROW(sx::position(s.s, vec({1, 1})), quellix::constraint_error);
  // The length is right, but the indices start at 0 instead of 1.
  EXPECT_THROW(sx::position(s.s, vec_from(0, {1, 1, 1})), quellix::constraint_error);
  EXPECT_THROW(sx::neighbor(s.s, 4), quellix::constraint_error);
  EXPECT_THROW(sx::create(points({{0, 0, 0}, {1, 0}, {0, 1, 0}})), quellix::constraint_error);
  EXPECT_THROW(sx::volume(sx::null_simplex), quellix::constraint_error);
  sx::simplex none = sx::null_simplex;
  sx::clear(none);  // nothing
  // Coordinates whose differences leave 32 bits raise rather than wrap.
  owned_simplex t({{1, 0, 0}, {2, 0, 0}, {1, 1, 0}});
  // The first coordinates in t start at 1 for a reason: -2147483648 - 1 leaves the 32-bit range,
  // whereas a difference with 0 would still fit.
  EXPECT_THROW(sx::position(t.s, vec({-2147483647 - 1, 0, 0})), quellix::constraint_error);
}

}  // namespace test_simplices
}  // namespace quellix_test
