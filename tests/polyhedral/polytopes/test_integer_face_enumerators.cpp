// The integer face tests: the feasibility wrapper, the small utilities,
// exact elimination, the tableaux and answers on the configurations of
// their design, and the edge and lower-edge tests against exact oracles on
// random plane and lifted line configurations.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "../../common/seeded_random.hpp"
#include "../polyhedral_test_helpers.hpp"
#include "polyhedral/polytopes/face_enumerators_utilities.hpp"
#include "polyhedral/polytopes/integer_face_enumerators.hpp"
#include "polyhedral/polytopes/integer_linear_inequalities.hpp"

namespace quellix_test {
namespace test_integer_face_enumerators {

namespace ife = quellix::integer_face_enumerators;
namespace feu = quellix::face_enumerators_utilities;
namespace ili = quellix::integer_linear_inequalities;
using imatrix = quellix::standard_integer_matrices::matrix;
using quellix::constraint_error;
using quellix::test_support::seeded_random;

imatrix matrix_of(integer rows, integer columns, const std::vector<integer>& by_rows) {
  return matrix_by_rows<imatrix>(rows, columns, by_rows);
}

std::vector<integer> column(const imatrix& t, integer j) {
  std::vector<integer> c;
  for (integer i = t.first_row(); i <= t.last_row(); ++i) c.push_back(t(i, j));
  return c;
}

TEST(integer_linear_inequalities, right_hand_side_is_the_last_column_and_stays) {
  // columns (1, 0), (0, 1), right-hand side (2, 3): feasible
  const imatrix t = matrix_of(2, 3, {1, 0, 2, 0, 1, 3});
  EXPECT_TRUE(ili::integer_complementary_slackness(t));
  EXPECT_FALSE(ili::integer_complementary_slackness(t, 1));  // column 1 alone
  EXPECT_EQ(column(t, 3), (std::vector<integer>{2, 3}));
  const imatrix u = matrix_of(2, 3, {1, 0, -2, 0, 1, 3});
  EXPECT_FALSE(ili::integer_complementary_slackness(u));
  EXPECT_THROW(ili::integer_complementary_slackness(u, 3), constraint_error);
  EXPECT_THROW(ili::integer_complementary_slackness(u, 0), constraint_error);
}

TEST(face_enumerators_utilities, zero_gcd_scale_and_membership) {
  EXPECT_TRUE(feu::is_zero(ivector()));
  EXPECT_TRUE(feu::is_zero(vec({0, 0})));
  EXPECT_FALSE(feu::is_zero(vec({0, -1})));
  EXPECT_EQ(feu::gcd(vec({0, -6, 9})), 3);
  EXPECT_EQ(feu::gcd(vec({0, 0})), 0);
  ivector v = vec({4, -6, 0});
  feu::scale(v);
  EXPECT_EQ(entries(v), (point{2, -3, 0}));
  ivector z = vec({0, 0});
  feu::scale(z);
  EXPECT_EQ(entries(z), (point{0, 0}));
  EXPECT_TRUE(feu::is_in(3, vec_from(0, {1, 3, 5})));
  EXPECT_FALSE(feu::is_in(2, vec_from(0, {1, 3, 5})));
  EXPECT_TRUE(feu::last_rows_zero(matrix_of(2, 2, {1, 2, 0, 0}), 2));
  EXPECT_FALSE(feu::last_rows_zero(matrix_of(2, 2, {1, 2, 0, 1}), 2));
  EXPECT_TRUE(feu::last_rows_zero(matrix_of(2, 2, {1, 2, 0, 1}), 3));
}

TEST(face_enumerators_utilities, in_edge_compares_the_first_differing_coordinate) {
  const ivector a = vec({1, 1}), b = vec({1, 5});
  EXPECT_TRUE(feu::in_edge(vec({1, 1}), a, b));
  EXPECT_TRUE(feu::in_edge(vec({1, 3}), a, b));
  EXPECT_TRUE(feu::in_edge(vec({1, 5}), b, a));
  EXPECT_FALSE(feu::in_edge(vec({1, 6}), a, b));
  EXPECT_FALSE(feu::in_edge(vec({1, 0}), b, a));
  EXPECT_TRUE(feu::in_edge(vec({1, 1}), a, a));
  EXPECT_FALSE(feu::in_edge(vec({1, 2}), a, a));
}

TEST(face_enumerators_utilities, in_face_of_simplices) {
  const ivecvec pts = points({{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {0, 0, 4}});
  const ivector tri = vec_from(0, {1, 2, 3});
  EXPECT_TRUE(feu::in_face(2, tri, vec({1, 1, 0}), pts));
  EXPECT_TRUE(feu::in_face(2, tri, vec({2, 2, 0}), pts));   // on the boundary
  EXPECT_FALSE(feu::in_face(2, tri, vec({3, 3, 0}), pts));  // beyond it
  EXPECT_FALSE(feu::in_face(2, tri, vec({-1, 1, 0}), pts));
  EXPECT_FALSE(feu::in_face(2, tri, vec({1, 1, 1}), pts));  // off the plane
  EXPECT_TRUE(feu::in_face(2, tri, vec({0, 0, 0}), pts));   // the base point
  const ivector tet = vec_from(0, {1, 2, 3, 4});
  EXPECT_TRUE(feu::in_face(3, tet, vec({1, 1, 1}), pts));
  EXPECT_FALSE(feu::in_face(3, tet, vec({2, 2, 1}), pts));
  EXPECT_TRUE(feu::in_face(1, vec_from(0, {1, 2}), vec({3, 0, 0}), pts));
  EXPECT_TRUE(feu::in_face(0, vec_from(0, {2}), vec({4, 0, 0}), pts));
  EXPECT_FALSE(feu::in_face(0, vec_from(0, {2}), vec({4, 0, 1}), pts));
}

TEST(integer_face_enumerators, eliminate_is_exact_and_raises_only_on_a_result_beyond_32_bits) {
  ivector t = vec({-1, 1 << 30});
  ife::eliminate(1, vec({1, 1 << 30}), t);  // 2^31 on the way, divided by it
  EXPECT_EQ(entries(t), (point{0, 1}));
  ivector u = vec({-1, 1 << 30, 1});
  EXPECT_THROW(ife::eliminate(1, vec({1, 1 << 30, 0}), u), constraint_error);
  EXPECT_EQ(entries(u), (point{-1, 1 << 30, 1}));  // unchanged
  // (2,5) against (-1,0): (0,5) divided by 5
  ivector v = vec({2, 5});
  ife::eliminate(1, vec({-1, 0}), v);
  EXPECT_EQ(entries(v), (point{0, 1}));
  // a positive multiple: the side of every hyperplane through the face stays
  ivector w = vec({-4, 6, 3});
  ife::eliminate(1, vec({6, 1, 0}), w);
  EXPECT_EQ(entries(w), (point{0, 20, 9}));
  EXPECT_THROW(ife::eliminate(2, vec({1, 0}), v), constraint_error);  // zero pivot entry
  ivector x = vec({1, 1, 1});
  EXPECT_THROW(ife::eliminate(1, vec({1, 1}), x), constraint_error);
}

TEST(integer_face_enumerators, update_eliminator_finds_pivots_and_dependence) {
  const ivecvec pts = points({{1, 1, 1}, {2, 1, 1}, {3, 1, 1}, {1, 2, 1}, {4, 5, 9}});
  ivecvec elim(0, 3);
  elim(0) = pts(1);
  ivector pivots = vec({1, 2, 3});
  EXPECT_EQ(ife::update_eliminator(elim, 1, pivots, *pts(2)), 1);
  ivector q = pivots;
  EXPECT_EQ(ife::update_eliminator(elim, 2, q, *pts(3)), 0);  // on the line
  EXPECT_EQ(entries(q), (point{1, 2, 3}));
  EXPECT_EQ(ife::update_eliminator(elim, 2, pivots, *pts(4)), 2);
  EXPECT_EQ(entries(*elim(2)), (point{0, 1, 0}));
  EXPECT_EQ(ife::update_eliminator(elim, 3, pivots, *pts(5)), 3);
  EXPECT_EQ(entries(*elim(3)), (point{0, 0, 1}));
  // a new difference whose first nonzero coordinate after elimination is
  // the third moves it to position 2
  ivecvec e2(0, 2);
  e2(0) = pts(1);
  ivector p2 = vec({1, 2, 3});
  ife::update_eliminator(e2, 1, p2, *pts(2));
  EXPECT_EQ(ife::update_eliminator(e2, 2, p2, vec({2, 1, 4})), 3);
  EXPECT_EQ(entries(p2), (point{1, 3, 2}));
}

TEST(integer_face_enumerators, edge_tableau_of_the_unit_triangle) {
  const ivecvec pts = points({{0, 0}, {1, 0}, {0, 1}});
  ivector e = vec({-1, 0});
  imatrix t(1, 2, 1, 2);
  integer lastcol = -1;
  bool degenerate = true;
  ife::create_tableau_for_edges(1, 2, 2, 1, e, pts, t, lastcol, degenerate);
  EXPECT_FALSE(degenerate);
  EXPECT_EQ(lastcol, 1);
  EXPECT_EQ(column(t, 1), (std::vector<integer>{1, 1}));
  EXPECT_EQ(column(t, 2), (std::vector<integer>{0, 1}));
  EXPECT_TRUE(ife::is_edge(1, 2, 3, 2, pts));
  EXPECT_TRUE(ife::is_edge(2, 3, 3, 2, pts));
  EXPECT_TRUE(ife::is_edge(1, 3, 3, 2, pts));
}

TEST(integer_face_enumerators, lower_edges_of_a_lifted_line) {
  const ivecvec pts = points({{0, 0}, {1, 0}, {2, 5}});
  imatrix t(1, 1, 1, 2);
  integer lastcol = 0;
  bool degenerate = false;
  ife::create_tableau_for_lower_edges(1, 2, 2, 1, vec({-1, 0}), pts, t, lastcol, degenerate);
  EXPECT_EQ(lastcol, 1);
  EXPECT_EQ(column(t, 1), (std::vector<integer>{1}));
  EXPECT_EQ(column(t, 2), (std::vector<integer>{-1}));
  EXPECT_TRUE(ife::is_lower_edge(1, 2, 3, 2, pts));
  ife::create_tableau_for_lower_edges(1, 3, 2, 1, vec({-2, -5}), pts, t, lastcol, degenerate);
  EXPECT_EQ(column(t, 1), (std::vector<integer>{-1}));
  EXPECT_FALSE(ife::is_lower_edge(1, 3, 3, 2, pts));
  EXPECT_TRUE(ife::is_lower_edge(2, 3, 3, 2, pts));
  // points that differ only in the lifting
  const ivecvec vertical = points({{0, 0}, {0, 3}, {1, 0}});
  EXPECT_FALSE(ife::is_lower_edge(1, 2, 3, 2, vertical));
}

TEST(integer_face_enumerators, vertices_of_a_segment_with_its_midpoint_and_copies) {
  const ivecvec pts = points({{0, 0}, {2, 0}, {1, 0}});
  EXPECT_TRUE(ife::is_vertex(1, 3, 2, pts));
  EXPECT_TRUE(ife::is_vertex(2, 3, 2, pts));
  EXPECT_FALSE(ife::is_vertex(3, 3, 2, pts));
  const ivecvec twice = points({{0, 0}, {2, 0}, {0, 1}, {0, 0}});
  EXPECT_FALSE(ife::is_vertex(1, 4, 2, twice));
  EXPECT_FALSE(ife::is_vertex(4, 4, 2, twice));
  EXPECT_TRUE(ife::is_vertex(2, 4, 2, twice));
  EXPECT_TRUE(ife::is_vertex(3, 4, 2, twice));
  EXPECT_TRUE(ife::is_vertex(1, 1, 2, points({{5, 7}})));  // one point: its own vertex
}

TEST(integer_face_enumerators, edges_of_points_on_a_line) {
  EXPECT_FALSE(ife::is_edge(1, 2, 2, 2, points({{1, 1}, {1, 1}})));
  EXPECT_TRUE(ife::is_edge(1, 2, 2, 2, points({{1, 1}, {3, 2}})));
  // a third point beyond an end point, inside the segment, or a copy of an end
  EXPECT_FALSE(ife::is_edge(1, 2, 3, 2, points({{0, 0}, {2, 2}, {3, 3}})));
  EXPECT_FALSE(ife::is_edge(1, 2, 3, 2, points({{0, 0}, {2, 2}, {-1, -1}})));
  EXPECT_TRUE(ife::is_edge(1, 2, 3, 2, points({{0, 0}, {2, 2}, {1, 1}})));
  EXPECT_TRUE(ife::is_edge(1, 2, 3, 2, points({{0, 0}, {2, 2}, {2, 2}})));
  EXPECT_TRUE(ife::is_edge(1, 3, 3, 2, points({{0, 0}, {1, 1}, {2, 2}})));
  EXPECT_FALSE(ife::is_edge(1, 2, 3, 2, points({{0, 0}, {1, 1}, {2, 2}})));
}

// The face tests along the calling order of the enumeration.
bool face_by_calling_order(const ivecvec& pts, const point& f, bool lower) {
  const auto k = static_cast<integer>(f.size()) - 1;
  const auto n = static_cast<integer>(pts(1)->length());
  const auto m = static_cast<integer>(pts.length());
  ivecvec elim(0, k);
  elim(0) = pts(f[0]);
  ivector pivots(1, n);
  for (integer c = 1; c <= n; ++c) pivots(c) = c;
  for (integer l = 1; l <= k; ++l) {
    const integer r = ife::update_eliminator(elim, l, pivots, *pts(f[static_cast<std::size_t>(l)]));
    if (r == 0 || (lower && r == n)) return false;
  }
  const ivector face = vec_from(0, f);
  return lower ? ife::is_lower_face(k, n, m, elim, pts, pivots, face)
               : ife::is_face(k, n, m, elim, pts, pivots, face);
}

TEST(integer_face_enumerators, faces_of_a_cube_and_the_greedy_spanning_rule) {
  const ivecvec cube = points(
      {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}});
  EXPECT_TRUE(face_by_calling_order(cube, {1, 2, 3}, false));   // the bottom square
  EXPECT_FALSE(face_by_calling_order(cube, {1, 2, 4}, false));  // 3 is before 4
  EXPECT_FALSE(face_by_calling_order(cube, {2, 3, 4}, false));  // 1 is before the base
  EXPECT_FALSE(face_by_calling_order(cube, {1, 4, 5}, false));  // a diagonal section
  EXPECT_FALSE(face_by_calling_order(cube, {1, 4, 6}, false));  // through the middle
  EXPECT_TRUE(face_by_calling_order(cube, {1, 2, 5}, false));   // a side
  EXPECT_TRUE(face_by_calling_order(cube, {1, 2}, false));      // an edge
  EXPECT_FALSE(face_by_calling_order(cube, {1, 4}, false));     // a diagonal of a side
  EXPECT_TRUE(face_by_calling_order(cube, {8}, false));         // a vertex
  // lower faces: the bottom square and any triangle in it; no side
  EXPECT_TRUE(face_by_calling_order(cube, {1, 2, 3}, true));
  EXPECT_TRUE(face_by_calling_order(cube, {1, 4}, true));  // inside a lower face
  EXPECT_FALSE(face_by_calling_order(cube, {5, 6, 7}, true));
  // m - k <= 1
  EXPECT_TRUE(face_by_calling_order(points({{0, 0}, {1, 0}, {0, 1}}), {1, 2, 3}, false));
}

// Plane points in general and special position: is_edge against the
// definition (the other points on one side of the line, weakly; those on
// it inside the closed segment), is_vertex against the edges.
std::int64_t cross(const point& a, const point& b, const point& c) {
  return std::int64_t{b[0] - a[0]} * (c[1] - a[1]) - std::int64_t{b[1] - a[1]} * (c[0] - a[0]);
}

bool edge_oracle(const std::vector<point>& ps, std::size_t i, std::size_t j) {
  if (ps[i] == ps[j]) return false;
  bool left = false, right = false;
  for (std::size_t l = 0; l < ps.size(); ++l) {
    if (l == i || l == j) continue;
    const std::int64_t c = cross(ps[i], ps[j], ps[l]);
    if (c > 0) left = true;
    if (c < 0) right = true;
    if (c == 0 && !feu::in_edge(vec(ps[l]), vec(ps[i]), vec(ps[j]))) return false;
  }
  return !(left && right);
}

// Lifted line points (x, h): (i, j) is a lower edge when the upward normal
// of the segment has a nonnegative inner product with every p - pts(i),
// and the points on the segment's line lie inside it.
bool lower_edge_oracle(const std::vector<point>& ps, std::size_t i, std::size_t j) {
  if (ps[i][0] == ps[j][0]) return false;  // equal or differing in the lifting only
  const point& a = ps[i];
  const point& b = ps[j];
  const std::int64_t u0 = b[0] > a[0] ? -(b[1] - a[1]) : b[1] - a[1];
  const std::int64_t u1 = b[0] > a[0] ? b[0] - a[0] : a[0] - b[0];
  for (std::size_t l = 0; l < ps.size(); ++l) {
    if (l == i || l == j) continue;
    const std::int64_t s = u0 * (ps[l][0] - a[0]) + u1 * (ps[l][1] - a[1]);
    if (s < 0) return false;
    if (s == 0 && !feu::in_edge(vec(ps[l]), vec(a), vec(b))) return false;
  }
  return true;
}

// Every pair of random configurations of m = 2..8 points with
// coordinates in the given boxes: the test (with and without a workspace)
// against the oracle.
template <class Test, class Oracle>
void pairs_against(seeded_random& rnd, point low, point high, Test test, Oracle oracle) {
  ife::workspace w;
  for (int trial = 0; trial < quellix::test_support::rounds(200); ++trial) {
    const int m = 2 + rnd.below(7);
    std::vector<point> ps;
    for (int l = 0; l < m; ++l)
      ps.push_back({rnd.between(low[0], high[0]), rnd.between(low[1], high[1])});
    const ivecvec pts = points(ps);
    for (int i = 1; i <= m; ++i)
      for (int j = i + 1; j <= m; ++j) {
        const bool expected = oracle(ps, std::size_t(i - 1), std::size_t(j - 1));
        EXPECT_EQ(test(i, j, m, 2, pts, w), expected)
            << "trial " << trial << ": " << i << ", " << j;
        ife::workspace fresh;
        EXPECT_EQ(test(i, j, m, 2, pts, fresh), expected);
      }
  }
}

TEST(integer_face_enumerators, random_plane_edges_against_the_definition) {
  seeded_random rnd(43);
  pairs_against(
      rnd, {0, 0}, {3, 3},
      [](integer i, integer j, integer m, integer n, const ivecvec& pts, ife::workspace& w) {
        return ife::is_edge(i, j, m, n, pts, w);
      },
      edge_oracle);
}

TEST(integer_face_enumerators, random_lifted_line_lower_edges_against_the_definition) {
  seeded_random rnd(4343);
  pairs_against(
      rnd, {-3, 0}, {3, 6},
      [](integer i, integer j, integer m, integer n, const ivecvec& pts, ife::workspace& w) {
        return ife::is_lower_edge(i, j, m, n, pts, w);
      },
      lower_edge_oracle);
  // the plain forms make their own scratch
  const ivecvec pts = points({{0, 0}, {1, 0}, {2, 5}});
  EXPECT_TRUE(ife::is_lower_edge(1, 2, 3, 2, pts));
  EXPECT_TRUE(ife::is_edge(1, 3, 3, 2, pts));
}

TEST(integer_face_enumerators, faces_of_a_sum_of_two_segments) {
  // Sets {(0,0), (1,0)} and {(0,0), (0,1)}: their sum is the unit square,
  // whose faces from the first set's edge are the two horizontal sides.
  const ivecvec pts = points({{0, 0}, {1, 0}, {0, 0}, {0, 1}});
  const ivector ind = vec({1, 3});
  ivecvec faces(1, 2);
  faces(1) = std::make_shared<ivector>(vec_from(0, {1, 2}));
  faces(2) = std::make_shared<ivector>(vec_from(0, {3}));
  ivecvec elim(-1, 1);
  elim(0) = pts(1);
  elim(-1) = pts(3);
  ivector pivots = vec({1, 2});
  EXPECT_EQ(ife::update_eliminator_for_sum(elim, 1, pivots, *pts(2), 1), 1);
  EXPECT_TRUE(ife::is_face_of_sum(1, 2, 4, 2, 2, elim, pts, faces, ind, pivots));
  // with the second set's top point instead the edge is still a face
  faces(2) = std::make_shared<ivector>(vec_from(0, {4}));
  elim(-1) = pts(4);
  EXPECT_TRUE(ife::is_face_of_sum(1, 2, 4, 2, 2, elim, pts, faces, ind, pivots));
  // the edge of the first set with a third, middle point in the second
  // set's place: (0,0), (0,1), (0,2) give a sum whose vertical sides are faces
  const ivecvec q = points({{0, 0}, {1, 0}, {0, 0}, {0, 2}, {0, 1}});
  faces(2) = std::make_shared<ivector>(vec_from(0, {5}));
  elim(0) = q(1);
  elim(-1) = q(5);
  ivector p2 = vec({1, 2});
  ife::update_eliminator_for_sum(elim, 1, p2, *q(2), 1);
  EXPECT_FALSE(ife::is_face_of_sum(1, 2, 5, 2, 2, elim, q, faces, ind, p2));
}

}  // namespace test_integer_face_enumerators
}  // namespace quellix_test
