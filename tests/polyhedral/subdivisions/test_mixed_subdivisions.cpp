// Mixed cells and mixed subdivisions in both twins: the shared operations
// (update, copy, equality, membership, the set operations and the
// releases) by one typed suite over the floating and the integer module,
// then the inner normals and the constructions from normals of each.
#include <cmath>
#include <limits>
#include <vector>

#include "../polyhedral_test_helpers.hpp"
#include "polyhedral/polytopes/floating_support_functions.hpp"
#include "polyhedral/subdivisions/floating_mixed_subdivisions.hpp"
#include "polyhedral/subdivisions/integer_mixed_subdivisions.hpp"

namespace quellix_test {
namespace test_mixed_subdivisions {

namespace fms = quellix::floating_mixed_subdivisions;
namespace ims = quellix::integer_mixed_subdivisions;
namespace gl = quellix::generic_lists;

// The two twins: their vectors and lists from integer points.
struct floating_twin {
  using cell = fms::mixed_cell;
  using subdivision = fms::mixed_subdivision;
  using vector = fms::vector;
  using array = fms::array_of_lists;
  using list = quellix::lists_of_floating_vectors::list;
  // The expectations are written once as integer points; for this twin they are turned into
  // doubles, which hold such small integers exactly.
  static vector make(const point& p) {
    vector v(1, static_cast<integer>(p.size()));
    for (integer i = 1; i <= v.last(); ++i) v(i) = p[static_cast<std::size_t>(i - 1)];
    return v;
  }
  // The floating create needs a tolerance, which this wrapper fixes at 1e-8 so that both twins are
  // called with the same arguments. It has to be positive, because the comparison is strict.
  static cell create(const array& lifted, const vector& v) { return fms::create(lifted, v, 1e-8); }
};
struct integer_twin {
  using cell = ims::mixed_cell;
  using subdivision = ims::mixed_subdivision;
  using vector = ims::vector;
  using array = ims::array_of_lists;
  using list = quellix::lists_of_integer_vectors::list;
  static vector make(const point& p) { return vec(p); }
  static cell create(const array& lifted, const vector& v) { return ims::create(lifted, v); }
};

// Fixture for the tests that run once for each twin. They use its types and helpers through F, so
// one body and one set of integer expectations serve both modules. The operations are called
// through ims in either case, with the floating types as well.
template <class Twin>
struct mixed_subdivisions : ::testing::Test {
  using cell = typename Twin::cell;
  using subdivision = typename Twin::subdivision;
  using vector = typename Twin::vector;
  using array = typename Twin::array;
  using list = typename Twin::list;

  static list list_of(const std::vector<point>& ps) {
    list first, last;
    for (const point& p : ps) quellix::generic_lists_of_vectors::append(first, last, Twin::make(p));
    return first;
  }
  // Component i is built from element i - 1. An empty element gives a null list, which update is
  // also tried with.
  static array lists(const std::vector<std::vector<point>>& components) {
    array a(1, static_cast<integer>(components.size()));
    for (integer i = 1; i <= a.last(); ++i) a(i) = list_of(components[std::size_t(i - 1)]);
    return a;
  }
  // Turns the vectors back into integer points for comparison. The cast would cut off fractions,
  // but the values in these tests are integers from the start, so nothing is lost.
  static std::vector<point> points_of(const list& l) {
    std::vector<point> r;
    for (const auto& item : items(l)) {
      point p;
      for (const auto x : *item) p.push_back(static_cast<integer>(x));
      r.push_back(p);
    }
    return r;
  }
  // Lifted supports of two squares in the plane, lifted so that the normal
  // (0, 0, 1) selects the origin of the first and the bottom edge of the
  // second.
  static array supports() {
    // The tests trace these numbers by hand; a changed lifting changes the expected faces in
    // several of them.
    return lists({{{0, 0, 0}, {1, 0, 1}, {0, 1, 1}, {1, 1, 3}},
                  {{0, 0, 0}, {1, 0, 0}, {0, 1, 2}, {1, 1, 2}}});
  }
};

using twins = ::testing::Types<floating_twin, integer_twin>;
TYPED_TEST_SUITE(mixed_subdivisions, twins);

TYPED_TEST(mixed_subdivisions, create_selects_the_lower_faces) {
  using F = TestFixture;
  const auto lifted = F::supports();
  const auto c = TypeParam::create(lifted, TypeParam::make({0, 0, 1}));
  EXPECT_EQ(F::points_of((*c.pts)(1)), (std::vector<point>{{0, 0, 0}}));
  EXPECT_EQ(F::points_of((*c.pts)(2)), (std::vector<point>{{0, 0, 0}, {1, 0, 0}}));
  EXPECT_EQ(c.sub, nullptr);
  // With (-1, 0, 1) the first support has the inner products 0, 0, 1, 2, so its first two points
  // are on the face. The second has 0, -1, 2, 1, whose minimum -1 is reached at (1, 0, 0) alone.
  const auto d = TypeParam::create(lifted, TypeParam::make({-1, 0, 1}));
  EXPECT_EQ(F::points_of((*d.pts)(1)), (std::vector<point>{{0, 0, 0}, {1, 0, 1}}));
  EXPECT_EQ(F::points_of((*d.pts)(2)), (std::vector<point>{{1, 0, 0}}));
}

TYPED_TEST(mixed_subdivisions, update_appends_or_merges_by_exact_normal) {
  using F = TestFixture;
  typename F::subdivision s, last;
  const auto v = TypeParam::make({0, 0, 1});
  // No cell has this normal yet, so a cell is made. The head and the last node both travel through
  // the calls, as later cells are linked behind last.
  ims::update(F::lists({{{0, 0, 0}}, {{0, 0, 0}, {1, 0, 0}}}), v, s, last);
  EXPECT_EQ(gl::length_of(s), 1u);
  EXPECT_EQ(s, last);  // head and last on one node
  // the same normal: new points at the end in the given order, no cell
  ims::update(F::lists({{{5, 5, 5}, {0, 0, 0}, {4, 4, 4}}, {{1, 0, 0}}}), v, s, last);
  EXPECT_EQ(gl::length_of(s), 1u);
  // (0, 0, 0) and the (1, 0, 0) of the second component are in the cell already and are skipped;
  // (5, 5, 5) and (4, 4, 4) are added behind the old points, without sorting.
  const auto& c = gl::head_of(s);
  EXPECT_EQ(F::points_of((*c.pts)(1)), (std::vector<point>{{0, 0, 0}, {5, 5, 5}, {4, 4, 4}}));
  EXPECT_EQ(F::points_of((*c.pts)(2)), (std::vector<point>{{0, 0, 0}, {1, 0, 0}}));
  // another normal: a new cell at the end
  ims::update(F::lists({{{1, 1, 1}}, {}}), TypeParam::make({0, 1, 1}), s, last);
  EXPECT_EQ(gl::length_of(s), 2u);
  // last has moved on to the new cell, ready for the next append.
  EXPECT_EQ(F::points_of((*gl::head_of(last).pts)(1)), (std::vector<point>{{1, 1, 1}}));
  ims::deep_clear(s);
  EXPECT_TRUE(gl::is_null(s));
}

TYPED_TEST(mixed_subdivisions, copy_equality_and_refinements) {
  using F = TestFixture;
  const auto lifted = F::supports();
  // The two cells are created separately from the same data, so they share no pointers, and
  // equality has to look at the contents.
  auto a = TypeParam::create(lifted, TypeParam::make({0, 0, 1}));
  auto refined = TypeParam::create(lifted, TypeParam::make({0, 0, 1}));
  // The refinement list must exist before a cell can be appended to it, as sub is null after
  // create.
  refined.sub = std::make_shared<typename F::subdivision>();
  typename F::subdivision inner_last;
  gl::append(*refined.sub, inner_last, TypeParam::create(lifted, TypeParam::make({-1, 0, 1})));
  EXPECT_TRUE(ims::equal(a, a));
  // One refined and one unrefined cell are unequal in either order, so the comparison has to look
  // at sub on both sides.
  EXPECT_FALSE(ims::equal(a, refined));
  EXPECT_FALSE(ims::equal(refined, a));
  // a copy of a cell without refinement releases the target's refinement
  typename F::cell target;
  ims::copy(refined, target);
  EXPECT_TRUE(ims::equal(target, refined));
  // These compare pointers: the contents are equal, but the copy owns its points and its
  // refinement.
  EXPECT_NE(target.pts, refined.pts);  // deep
  EXPECT_NE(target.sub, refined.sub);
  ims::copy(a, target);
  EXPECT_EQ(target.sub, nullptr);
  EXPECT_TRUE(ims::equal(target, a));
  // subdivisions are equal as sets of cells
  typename F::subdivision s1, l1, s2, l2;
  gl::append(s1, l1, a);
  gl::append(s1, l1, refined);
  gl::append(s2, l2, refined);
  gl::append(s2, l2, a);
  gl::append(s2, l2, a);
  // s1 holds a and refined, s2 holds refined, a and a. Order, repetition and the lengths 2 and 3
  // do not matter, as each cell of one list is found in the other.
  EXPECT_TRUE(ims::equal(s1, s2));
  EXPECT_TRUE(ims::is_in(s1, refined));
  // Given a vector instead of a cell, is_in looks for a cell with that normal.
  EXPECT_TRUE(ims::is_in(s1, TypeParam::make({0, 0, 1})));
  EXPECT_FALSE(ims::is_in(s1, TypeParam::make({0, 1, 1})));
  typename F::subdivision copied;
  ims::copy(s1, copied);
  EXPECT_TRUE(ims::equal(copied, s1));
  EXPECT_NE(gl::head_of(copied).nor, gl::head_of(s1).nor);
  ims::deep_clear(copied);
  // s1 and s2 were built from the same cells, so their nodes are released without the contents;
  // copied holds contents of its own and is cleared deeply.
  ims::shallow_clear(s1);
  ims::shallow_clear(s2);
}

TYPED_TEST(mixed_subdivisions, set_operations_share_the_records) {
  using F = TestFixture;
  const auto lifted = F::supports();
  const auto a = TypeParam::create(lifted, TypeParam::make({0, 0, 1}));
  const auto b = TypeParam::create(lifted, TypeParam::make({-1, 0, 1}));
  const auto c = TypeParam::create(lifted, TypeParam::make({0, -1, 1}));
  typename F::subdivision ab, ab_last, cs, c_last;
  gl::append(ab, ab_last, a);
  gl::append(ab, ab_last, b);
  gl::append(cs, c_last, c);
  typename F::subdivision front = cs;
  // The cells of ab go to the front one after another, which reverses them: A before C first, then
  // B before A. cs still starts at its own node and remains the list of C alone, as its use below
  // needs.
  ims::construct(ab, front);  // B, A, C
  std::vector<typename F::cell> order;
  for (const auto& item : items(front)) order.push_back(item);
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[0], b);
  EXPECT_EQ(order[1], a);
  EXPECT_EQ(order[2], c);
  typename F::subdivision d, d_last;
  ims::append_diff(d, d_last, a);
  // The second append of A changes nothing, and concat_diff then takes B and C from the front list
  // but skips its A, which makes three cells.
  ims::append_diff(d, d_last, a);
  ims::concat_diff(d, d_last, front);
  EXPECT_EQ(gl::length_of(d), 3u);
  typename F::subdivision e = cs;
  gl::construct(a, e);         // A, C
  ims::construct_diff(ab, e);  // B, A, C: A is there already
  EXPECT_EQ(gl::length_of(e), 3u);
  EXPECT_EQ(gl::head_of(e), b);
  // releasing one sharer deeply leaves the records of the others whole
  ims::deep_clear(d);
  // The local record a keeps its own hold on the points, so they outlive the list that was
  // cleared.
  EXPECT_EQ(F::points_of((*a.pts)(2)), (std::vector<point>{{0, 0, 0}, {1, 0, 0}}));
  ims::shallow_clear(ab);
  ims::shallow_clear(e);
}

TEST(floating_support_functions, supports_and_faces_within_a_strict_tolerance) {
  namespace fsf = quellix::floating_support_functions;
  using flist = quellix::lists_of_floating_vectors::list;
  flist l, last;
  for (const auto& p : std::vector<std::vector<double>>{{0, 0}, {1, 0.25}, {2, 1}}) {
    quellix::standard_floating_vectors::vector v(1, 2);
    v(1) = p[0];
    v(2) = p[1];
    quellix::lists_of_floating_vectors::append(l, last, v);
  }
  quellix::standard_floating_vectors::vector d(1, 2);
  // Halves and quarters are exact in binary, so the inner products have no rounding error and the
  // tests at the very edge of the tolerance are reliable.
  d(1) = 1.0;
  d(2) = -2.0;  // inner products 0, 0.5, 0
  EXPECT_EQ(fsf::minimal_support(l, d), 0.0);
  EXPECT_EQ(fsf::maximal_support(l, d), 0.5);
  // An empty list has no extreme value, and both functions answer 0 for it.
  EXPECT_EQ(fsf::maximal_support(flist(), d), 0.0);
  EXPECT_EQ(fsf::minimal_support(flist(), d), 0.0);
  EXPECT_EQ(gl::length_of(fsf::face(l, d, 0.0, 1e-8)), 2u);
  // The products 0, 0.5 and 0 are 0.25 away from the given value 0.25. A point counts when its
  // distance is less than the tolerance, so 0.25 admits none of them and a slightly larger one
  // admits the three.
  EXPECT_EQ(gl::length_of(fsf::face(l, d, 0.25, 0.25)), 0u);  // exactly tol away: out
  EXPECT_EQ(gl::length_of(fsf::face(l, d, 0.25, 0.2500001)), 3u);
  EXPECT_TRUE(gl::is_null(fsf::face(flist(), d, 0.0, 1.0)));
}

TEST(floating_mixed_subdivisions, inner_normal_of_a_fine_cell) {
  fms::array_of_lists pts(1, 1);
  fms::mixed_cell scratch;
  floating_twin::list l, last;
  for (const point& p : std::vector<point>{{0, 0, 0}, {1, 0, 1}, {0, 1, 2}})
    quellix::lists_of_floating_vectors::append(l, last, floating_twin::make(p));
  pts(1) = l;
  // The edges from the first point are (1, 0, 1) and (0, 1, 2). A normal (a, b, 1) orthogonal to
  // both needs a + 1 = 0 and b + 2 = 0, hence (-1, -2, 1), scaled to have 1 as its last entry.
  const auto n = fms::compute_inner_normal(3, pts);
  EXPECT_EQ(n->first(), 1);
  EXPECT_EQ((*n)(1), -1.0);
  EXPECT_EQ((*n)(2), -2.0);
  EXPECT_EQ((*n)(3), 1.0);
  // singular edges: the zero vector
  fms::array_of_lists flat(1, 2);
  // One edge comes from each component, (1, 1, 1) and (2, 2, 2). Their number is right for n = 3,
  // but they are parallel and fix no single direction; this case is answered by zeros and not by
  // an exception.
  flat(1) = mixed_subdivisions<floating_twin>::list_of({{0, 0, 0}, {1, 1, 1}});
  flat(2) = mixed_subdivisions<floating_twin>::list_of({{2, 2, 2}, {4, 4, 4}});
  const auto z = fms::compute_inner_normal(3, flat);
  for (integer i = 1; i <= 3; ++i) EXPECT_EQ((*z)(i), 0.0);
  // n edges, or fewer than n-1: no normal
  fms::array_of_lists more(1, 1);
  // For n = 3 the normal needs n - 1 = 2 edges. These four points give three, and the two points
  // further down give one; both counts raise.
  more(1) =
      mixed_subdivisions<floating_twin>::list_of({{0, 0, 0}, {1, 0, 1}, {0, 1, 2}, {1, 1, 1}});
  EXPECT_THROW(fms::compute_inner_normal(3, more), quellix::constraint_error);
  fms::array_of_lists fewer(1, 1);
  fewer(1) = mixed_subdivisions<floating_twin>::list_of({{0, 0, 0}, {1, 0, 1}});
  EXPECT_THROW(fms::compute_inner_normal(3, fewer), quellix::constraint_error);
}

TEST(floating_mixed_subdivisions, tolerances_of_create_and_update) {
  using F = mixed_subdivisions<floating_twin>;
  const auto lifted = F::supports();
  const auto v = floating_twin::make({0, 0, 1});
  // The distance of the minimal points from the minimum is 0, which is not less than 0, so even
  // they are left out and the lists are empty.
  const auto empty = fms::create(lifted, v, 0.0);  // strict: nothing within 0
  EXPECT_TRUE(gl::is_null((*empty.pts)(1)));
  EXPECT_TRUE(gl::is_null((*empty.pts)(2)));
  // two normals one unit in the last place apart make two cells
  fms::mixed_subdivision s, last;
  auto w = v;
  // The smallest positive double in place of 0 makes w differ from v by as little as possible. A
  // tolerance in the comparison of normals would merge the two updates into one cell.
  w(1) = std::nextafter(0.0, 1.0);
  fms::update(F::lists({{{0, 0, 0}}, {}}), v, s, last);
  fms::update(F::lists({{{0, 0, 0}}, {}}), w, s, last);
  EXPECT_EQ(gl::length_of(s), 2u);
  // the second and third forms of create
  floating_twin::list normals, nlast;
  quellix::lists_of_floating_vectors::append(normals, nlast, v);
  quellix::lists_of_floating_vectors::append(normals, nlast, floating_twin::make({-1, 0, 1}));
  // A list of normals gives one cell for each.
  const auto made = fms::create(lifted, normals, 1e-8);
  EXPECT_EQ(gl::length_of(made), 2u);
  EXPECT_TRUE(fms::is_in(made, floating_twin::make({-1, 0, 1})));
  // Given a subdivision, create takes the normals of its cells and selects the faces of the lifted
  // points again, which reproduces the cells it came from.
  auto again = fms::create(lifted, made, 1e-8);
  EXPECT_TRUE(fms::equal(again, made));
  fms::deep_clear(s);
  fms::deep_clear(again);
}

TEST(integer_mixed_subdivisions, primitive_normal_past_32_bit_elimination) {
  const std::vector<point> c = {{1, 8, 4, 0, 9, 2}, {4, 1, 1, 5, 5, 2}, {0, 3, 9, 7, 6, 8},
                                {3, 0, 2, 1, 0, 0}, {3, 9, 6, 7, 0, 4}, {3, 3, 3, 9, 4, 5}};
  // The parentheses matter: this is a point of seven zeros, while braces would make the two
  // entries 7 and 0. The other points are the rows of c with the row number j as lifting, so the
  // edges from the origin are these rows themselves.
  std::vector<point> ps = {point(7, 0)};
  for (integer j = 1; j <= 6; ++j) {
    point p = c[static_cast<std::size_t>(j - 1)];
    p.push_back(j);
    ps.push_back(p);
  }
  ims::mixed_cell cell;
  // The normal is allocated here with the full range 1 to 7, and compute_inner_normal fills in its
  // entries from the points of the cell.
  cell.nor = std::make_shared<ims::vector>(1, 7);
  cell.pts = std::make_shared<ims::array_of_lists>(1, 1);
  (*cell.pts)(1) = list_of(ps);
  ims::compute_inner_normal(cell);
  // Check with the first row: -30014 - 44280 + 108768 + 101889 - 136370 + 7 = 0. The entries have
  // no common factor, since 7 does not divide 30014. The values are small, but the intermediate
  // numbers of the elimination need more than 32 bits.
  EXPECT_EQ(entries(*cell.nor), (point{-30014, -5535, 27192, 35630, 11321, -68185, 7}));
  // the lifting entry comes out nonnegative
  ims::mixed_cell down;
  down.nor = std::make_shared<ims::vector>(1, 2);
  down.pts = std::make_shared<ims::array_of_lists>(1, 1);
  (*down.pts)(1) = list_of({{0, 0}, {2, -4}});
  // The edge (2, -4) is orthogonal to (2, 1) and to its negative; the sign with a last entry of 1
  // is taken, and common factors are divided out, so (4, 2) would not do.
  ims::compute_inner_normal(down);
  EXPECT_EQ(entries(*down.nor), (point{2, 1}));
}

TEST(integer_mixed_subdivisions, update_by_a_subdivision_and_creates) {
  using F = mixed_subdivisions<integer_twin>;
  const auto lifted = F::supports();
  ilist normals = list_of({{0, 0, 1}, {-1, 0, 1}});
  const auto made = ims::create(lifted, normals);
  ims::mixed_subdivision target, last;
  // The target is empty, so both cells are added with their points. In the second call each normal
  // is found again and its points are present already.
  ims::update(target, last, made);
  ims::update(target, last, made);  // merges: nothing new
  EXPECT_EQ(gl::length_of(target), 2u);
  EXPECT_TRUE(ims::equal(target, made));
  EXPECT_NE(gl::head_of(target).pts, gl::head_of(made).pts);  // copies
  // As the points and the normals are those that made was built from, the faces selected again
  // give the same cells.
  const auto rebuilt = ims::create(lifted, made);
  EXPECT_TRUE(ims::equal(rebuilt, made));
}

}  // namespace test_mixed_subdivisions
}  // namespace quellix_test
