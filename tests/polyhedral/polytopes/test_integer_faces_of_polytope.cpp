// Faces and lower faces of integer polytopes: the order of the candidates,
// the empty cases, the lower square and its diagonals, the faces through a
// point, repeated points, the face records and lists, and the enumeration
// against oracles on random lifted supports in general position.
#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "../../common/allocation_counting.hpp"
#include "../../common/seeded_random.hpp"
#include "../polyhedral_test_helpers.hpp"
#include "polyhedral/polytopes/integer_face_enumerators.hpp"
#include "polyhedral/polytopes/integer_faces_of_polytope.hpp"

namespace quellix_test {
namespace test_integer_faces_of_polytope {

namespace ifp = quellix::integer_faces_of_polytope;
namespace ife = quellix::integer_face_enumerators;
namespace lv = quellix::lists_of_integer_vectors;
using quellix::test_support::seeded_random;

// The faces of a list, each as its points in index order.
std::vector<std::vector<point>> faces_of(const ifp::faces& fs) {
  std::vector<std::vector<point>> r;
  for (const auto& f : items(fs)) r.push_back(points_of(*f));
  return r;
}

TEST(integer_faces_of_polytope, candidates_come_depth_first_in_lexicographic_order) {
  const ivecvec pts = points({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
  ife::enumeration e(2, pts);
  std::vector<point> seen;
  ife::enumerate_faces(
      e, pts, 4, false,
      [](integer, integer, integer, const ivecvec&, const ivecvec&, const ivector&, const ivector&,
         ife::workspace&) { return true; },
      [&](const ivector& f) {
        seen.push_back(entries(f));
        return true;
      });
  EXPECT_EQ(seen, (std::vector<point>{{1, 2, 3}, {1, 2, 4}, {1, 3, 4}, {2, 3, 4}}));
  // the processing routine stops the enumeration
  seen.clear();
  ife::enumerate_faces(e, pts, 4, false, ife::face_test{}, [&](const ivector& f) {
    seen.push_back(entries(f));
    return seen.size() < 2;
  });
  EXPECT_EQ(seen, (std::vector<point>{{1, 2, 3}, {1, 2, 4}}));
}

// The eliminators, pivots, tableaux and feasibility scratch of an
// enumeration are made once: a second run over the same enumeration data
// allocates nothing, whatever it tests.
TEST(integer_faces_of_polytope, an_enumeration_allocates_nothing_per_candidate) {
  seeded_random rnd(7);
  std::vector<point> ps;
  for (int l = 0; l < 12; ++l)
    ps.push_back({rnd.between(0, 4), rnd.between(0, 4), rnd.between(0, 4), rnd.between(0, 23)});
  const ivecvec pts = points(ps);
  for (integer k = 0; k <= 3; ++k) {
    ife::enumeration e(k, pts);
    int kept = 0;
    const auto count = [&](const ivector&) {
      ++kept;
      return true;
    };
    ife::enumerate_faces(e, pts, 12, true, ife::lower_face_test{}, count);
    const int first = kept;
    kept = 0;
    counting_scope scope;
    ife::enumerate_faces(e, pts, 12, true, ife::lower_face_test{}, count);
    EXPECT_EQ(scope.count(), 0u) << "k = " << k;
    EXPECT_EQ(kept, first);
    EXPECT_GT(kept, 0);
  }
}

TEST(integer_faces_of_polytope, empty_lists_too_many_dimensions_and_too_few_points) {
  const ilist none;
  for (integer k = 0; k <= 3; ++k) {
    EXPECT_TRUE(ifp::is_null(ifp::create(k, 3, none)));
    EXPECT_TRUE(ifp::is_null(ifp::create_lower(k, 3, none)));
  }
  const ilist tri = list_of({{0, 0}, {1, 0}, {0, 1}});
  EXPECT_TRUE(ifp::is_null(ifp::create(3, 2, tri)));  // k > n
  EXPECT_TRUE(ifp::is_null(ifp::create(3, 3, tri)));  // k >= m
  EXPECT_EQ(ifp::length_of(ifp::create(2, 2, tri)), 1u);
  EXPECT_TRUE(ifp::is_null(ifp::create(1, 2, list_of({{1, 1}}))));
  EXPECT_EQ(ifp::length_of(ifp::create(1, 2, tri)), 3u);
  EXPECT_EQ(faces_of(ifp::create(0, 2, tri)),
            (std::vector<std::vector<point>>{{{0, 0}}, {{1, 0}}, {{0, 1}}}));
}

TEST(integer_faces_of_polytope, a_coplanar_lower_square_gives_one_face_and_both_diagonals) {
  const ilist square = list_of({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 0, 5}});
  EXPECT_EQ(faces_of(ifp::create_lower(2, 3, square)),
            (std::vector<std::vector<point>>{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}}));
  const auto edges = faces_of(ifp::create_lower(1, 3, square));
  EXPECT_EQ(edges.size(), 6u);
  EXPECT_NE(std::find(edges.begin(), edges.end(), std::vector<point>{{0, 0, 0}, {1, 1, 0}}),
            edges.end());
  EXPECT_NE(std::find(edges.begin(), edges.end(), std::vector<point>{{1, 0, 0}, {0, 1, 0}}),
            edges.end());
  EXPECT_EQ(faces_of(ifp::create_lower(0, 3, square)).size(), 4u);  // not the raised point
}

TEST(integer_faces_of_polytope, repeated_points) {
  // a segment whose end points occur twice
  const ilist l = list_of({{0, 0}, {2, 1}, {0, 0}, {2, 1}});
  const auto edges = faces_of(ifp::create(1, 2, l));
  EXPECT_EQ(edges.size(), 4u);  // once for each combination of copies
  for (const auto& e : edges) EXPECT_NE(e[0], e[1]);
  EXPECT_EQ(faces_of(ifp::create(0, 2, l)).size(), 4u);  // a vertex once per copy
  // a triangle with a repeated base: once per copy of the base, a later
  // copy of another spanning point is rejected
  const ilist t = list_of({{0, 0}, {1, 0}, {0, 1}, {0, 0}, {1, 0}});
  const auto tris = faces_of(ifp::create(2, 2, t));
  EXPECT_EQ(tris.size(), 1u);
}

TEST(integer_faces_of_polytope, faces_through_a_point_move_it_to_the_front) {
  ilist l = list_of({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
  const ivector x = vec({1, 1});
  const auto edges = faces_of(ifp::create(1, 2, l, x));
  EXPECT_EQ(points_of(l), (std::vector<point>{{1, 1}, {1, 0}, {0, 1}, {0, 0}}));
  EXPECT_EQ(edges, (std::vector<std::vector<point>>{{{1, 1}, {1, 0}}, {{1, 1}, {0, 1}}}));
  EXPECT_EQ(faces_of(ifp::create(1, 2, l, x)), edges);  // the same x again: no change
  EXPECT_EQ(points_of(l), (std::vector<point>{{1, 1}, {1, 0}, {0, 1}, {0, 0}}));
  const auto tris = faces_of(ifp::create(2, 2, l, x));
  EXPECT_EQ(tris.size(), 1u);
  EXPECT_EQ(tris[0][0], (point{1, 1}));
  // lower faces through a point of a lifted square, the raised point last
  ilist lifted = list_of({{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
  const auto lower = faces_of(ifp::create_lower(1, 3, lifted, vec({1, 1, 0})));
  EXPECT_EQ(points_of(lifted)[0], (point{1, 1, 0}));
  for (const auto& e : lower) EXPECT_EQ(e[0], (point{1, 1, 0}));
  EXPECT_EQ(lower.size(), 2u);  // not to the raised point across the lower edge
}

TEST(integer_faces_of_polytope, face_records_lists_and_their_clearing) {
  const ivecvec pts = points({{0, 0}, {1, 0}, {0, 1}});
  ifp::face e = ifp::create_edge(pts, 1, 3);
  EXPECT_EQ(points_of(*e), (std::vector<point>{{0, 0}, {0, 1}}));
  EXPECT_NE((*e)(0), pts(1));  // copies
  ifp::face f = ifp::create_face(pts, vec_from(0, {1, 2, 3}));
  EXPECT_TRUE(ifp::is_in(f, vec({1, 0})));
  EXPECT_FALSE(ifp::is_in(e, vec({1, 0})));
  EXPECT_TRUE(ifp::is_equal(e, f));
  EXPECT_FALSE(ifp::is_equal(f, e));
  ifp::faces fs;
  ifp::construct(f, fs);
  EXPECT_TRUE(ifp::is_in(fs, e));
  EXPECT_FALSE(ifp::is_in(ifp::faces(), e));
  ifp::face g = std::make_shared<ivecvec>(0, 1);
  ifp::copy(e, g);
  EXPECT_EQ(points_of(*g), points_of(*e));
  EXPECT_NE((*g)(0), (*e)(0));
  ifp::face wrong = std::make_shared<ivecvec>(0, 2);
  EXPECT_THROW(ifp::copy(e, wrong), quellix::constraint_error);
  ifp::faces all, last;
  quellix::generic_lists::append(all, last, e);
  quellix::generic_lists::append(all, last, f);
  const ifp::faces through = ifp::extract_faces(all, vec({1, 0}));
  EXPECT_EQ(ifp::length_of(through), 1u);
  EXPECT_EQ(ifp::head_of(through), f);  // shared
  ifp::faces copies;
  ifp::deep_copy(all, copies);
  EXPECT_EQ(faces_of(copies), faces_of(all));
  EXPECT_NE(ifp::head_of(copies), ifp::head_of(all));
  ifp::faces front = through;
  ifp::construct(front, all);  // e, f in front, in reverse order
  EXPECT_EQ(faces_of(front),
            (std::vector<std::vector<point>>{points_of(*f), points_of(*e), points_of(*f)}));
  ifp::deep_clear(copies);
  EXPECT_TRUE(ifp::is_null(copies));
  ifp::shallow_clear(all);
  EXPECT_EQ(points_of(*e).size(), 2u);  // the faces live on
  ifp::face_array fa(1, 2);
  fa(1) = g;
  ifp::deep_clear(fa);
  EXPECT_EQ((*g)(0), nullptr);
  ifp::array_of_faces afs(1, 2);
  afs(2) = front;
  ifp::shallow_clear(afs);
  EXPECT_TRUE(ifp::is_null(afs(2)));
  EXPECT_THROW(ifp::head_of(afs(2)), ifp::lists_of_faces::list_is_null);
}

// Lifted supports in general position (random points in a large box):
// the lower triangles are the triples whose upward normal leaves every
// other point strictly above, and the lower edges are those of the lower
// triangles. (Their tableaux have one and two rows, where the feasibility
// search is complete; with three rows and more its first pivot is never
// undone, and it may miss a combination that exists.)
struct lifted_oracle {
  std::vector<point> ps;

  static std::int64_t det3(const point& a, const point& b, const point& c, const point& d) {
    const std::int64_t u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const std::int64_t v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    const std::int64_t w[3] = {d[0] - a[0], d[1] - a[1], d[2] - a[2]};
    return u[0] * (v[1] * w[2] - v[2] * w[1]) - u[1] * (v[0] * w[2] - v[2] * w[0]) +
           u[2] * (v[0] * w[1] - v[1] * w[0]);
  }
  // The upward sense of the plane through a, b, c: the sign of the last
  // coordinate of (b - a) x (c - a).
  static std::int64_t up(const point& a, const point& b, const point& c) {
    return std::int64_t{b[0] - a[0]} * (c[1] - a[1]) - std::int64_t{b[1] - a[1]} * (c[0] - a[0]);
  }
  bool general() const {
    const std::size_t m = ps.size();
    for (std::size_t i = 0; i < m; ++i)
      for (std::size_t j = i + 1; j < m; ++j)
        for (std::size_t k = j + 1; k < m; ++k) {
          if (up(ps[i], ps[j], ps[k]) == 0) return false;  // vertical or collinear
          for (std::size_t l = k + 1; l < m; ++l)
            if (det3(ps[i], ps[j], ps[k], ps[l]) == 0) return false;
        }
    return true;
  }
  std::vector<point> lower_triangles() const {
    std::vector<point> r;
    const std::size_t m = ps.size();
    for (std::size_t i = 0; i < m; ++i)
      for (std::size_t j = i + 1; j < m; ++j)
        for (std::size_t k = j + 1; k < m; ++k) {
          const std::int64_t s = up(ps[i], ps[j], ps[k]);
          bool lower = true;
          for (std::size_t l = 0; l < m && lower; ++l)
            if (l != i && l != j && l != k) lower = det3(ps[i], ps[j], ps[k], ps[l]) * s > 0;
          if (lower) r.push_back({integer(i + 1), integer(j + 1), integer(k + 1)});
        }
    return r;
  }
};

// The point numbers of each face of a list, the face's points looked up in
// the support.
std::vector<point> numbers_of(const ifp::faces& fs, const std::vector<point>& ps) {
  std::vector<point> r;
  for (const auto& f : faces_of(fs)) {
    point numbers;
    for (const point& p : f)
      numbers.push_back(integer(std::find(ps.begin(), ps.end(), p) - ps.begin() + 1));
    r.push_back(numbers);
  }
  return r;
}

TEST(integer_faces_of_polytope, random_lifted_supports_against_the_lower_hull) {
  seeded_random rnd(202643);
  int tried = 0;
  for (int trial = 0; trial < quellix::test_support::rounds(60); ++trial) {
    lifted_oracle o;
    const int m = 4 + rnd.below(7);
    for (int l = 0; l < m; ++l)
      o.ps.push_back({rnd.between(-50, 50), rnd.between(-50, 50), rnd.between(0, 200)});
    if (!o.general()) continue;
    ++tried;
    const ilist l = list_of(o.ps);
    const std::vector<point> tris = o.lower_triangles();
    EXPECT_EQ(numbers_of(ifp::create_lower(2, 3, l), o.ps), tris) << "trial " << trial;
    std::set<point> edges;
    for (const point& t : tris) {
      edges.insert({t[0], t[1]});
      edges.insert({t[0], t[2]});
      edges.insert({t[1], t[2]});
    }
    EXPECT_EQ(numbers_of(ifp::create_lower(1, 3, l), o.ps),
              std::vector<point>(edges.begin(), edges.end()))
        << "trial " << trial;
    // the faces of the convex hull: the lower ones and the upper ones
    std::vector<point> hull;
    lifted_oracle flipped = o;
    for (point& p : flipped.ps) p[2] = -p[2];
    std::set<point> all(tris.begin(), tris.end());
    for (const point& t : flipped.lower_triangles()) all.insert(t);
    EXPECT_EQ(numbers_of(ifp::create(2, 3, l), o.ps), std::vector<point>(all.begin(), all.end()))
        << "trial " << trial;
  }
  EXPECT_GT(tried, 30);
}

}  // namespace test_integer_faces_of_polytope
}  // namespace quellix_test
