/*
 * Checks mixed volumes, and the searches that find the cells behind them, against numbers known
 * from geometry. Supports are plain vectors of points, turned into arrays of lists that count from
 * 1, lifted, and cut into mixed cells whose volumes add up. Where the lifting is random, the seed
 * is set beforehand and the volume must not depend on it. The pruning tests fix the liftings,
 * compute lower faces first and pass them to the search, whose success and failure counts tell how
 * many faces were tried at each level. The floating search is held against the integer one on
 * equal input.
 */
#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <type_traits>
#include <vector>

#include "../../common/seeded_random.hpp"
#include "../polyhedral_test_helpers.hpp"
#include "../simplex_test_helpers.hpp"
#include "numbers/errors.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polyhedral/polytopes/floating_faces_of_polytope.hpp"
#include "polyhedral/polytopes/integer_faces_of_polytope.hpp"
#include "polyhedral/subdivisions/floating_integer_convertors.hpp"
#include "polyhedral/subdivisions/floating_pruning_methods.hpp"
#include "polyhedral/subdivisions/integer_lifting_functions.hpp"
#include "polyhedral/subdivisions/integer_pruning_methods.hpp"
#include "polyhedral/subdivisions/mixed_volume_computation.hpp"

namespace test_mixed_volume_computation {

using namespace quellix_test;
using quellix::constraint_error;
namespace mvc = quellix::mixed_volume_computation;
namespace ipm = quellix::integer_pruning_methods;
namespace ifp = quellix::integer_faces_of_polytope;
namespace ims = quellix::integer_mixed_subdivisions;
namespace aivl = quellix::arrays_of_integer_vector_lists;
namespace gl = quellix::generic_lists;
namespace rn = quellix::standard_random_numbers;
using quellix::test_support::seeded_random;
using support = std::vector<point>;

// Entry i of the array takes element i - 1 of the vector. The caller has to release the lists with
// deep_clear.
aivl::array_of_lists supports_of(const std::vector<support>& s) {
  aivl::array_of_lists a(1, static_cast<integer>(s.size()));
  for (integer i = 1; i <= a.last(); ++i) a(i) = list_of(s[static_cast<std::size_t>(i - 1)]);
  return a;
}

// The exponents of every monomial of degree at most d in n unknowns.
support dense(integer n, integer d) {
  support s;
  point p(static_cast<std::size_t>(n), 0);
  // The lambda receives itself as self, since it has no name of its own to call. Coordinate i
  // takes each value up to the degree left and hands on the remainder, so no exponent sum passes
  // d. dense(2, 1) gives (0, 0), (0, 1), (1, 0) in this order.
  auto walk = [&](auto&& self, integer i, integer left) -> void {
    if (i == n) {
      s.push_back(p);
      return;
    }
    for (integer e = 0; e <= left; ++e) {
      p[static_cast<std::size_t>(i)] = e;
      self(self, i + 1, left - e);
    }
    p[static_cast<std::size_t>(i)] = 0;
  };
  walk(walk, 0, d);
  return s;
}

const support unit_triangle = {{0, 0}, {1, 0}, {0, 1}};
const support unit_square = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};

TEST(mixed_volume_computation, compute_mixture_groups_equal_supports) {
  // b_reordered has the points of b in another order and counts as equal to it. In the first case
  // a stands at 1 and 3, b at 2 and 5, c at 4: groups of 2, 2 and 1 in order of first appearance,
  // and perm lists these old positions group by group.
  const support a = {{0, 0}, {1, 0}}, b = {{0, 1}, {2, 2}}, c = {{3, 0}};
  const support b_reordered = {{2, 2}, {0, 1}};
  struct case_ {
    std::vector<support> supports;
    point mix, perm;
    std::vector<support> grouped;
  };
  const std::vector<case_> cases = {
      {{a, b, a, c, b_reordered}, {2, 2, 1}, {1, 3, 2, 5, 4}, {a, a, b, b_reordered, c}},
      {{b, b_reordered, b}, {3}, {1, 2, 3}, {b, b_reordered, b}},
      {{a, b, c}, {1, 1, 1}, {1, 2, 3}, {a, b, c}},
  };
  for (const case_& t : cases) {
    aivl::array_of_lists s = supports_of(t.supports);
    const mvc::mixture m = mvc::compute_mixture(s);
    EXPECT_EQ(entries(*m.mix), t.mix);
    EXPECT_EQ(entries(*m.perm), t.perm);
    // compute_mixture has also rearranged s itself. The lists keep their own order of points, so
    // b_reordered is moved next to b and not replaced by it.
    for (integer i = 1; i <= s.last(); ++i)
      EXPECT_EQ(points_of(s(i)), t.grouped[static_cast<std::size_t>(i - 1)]) << "position " << i;
    aivl::array_of_lists typed = mvc::typed_lists(*m.mix, s);
    ASSERT_EQ(typed.last(), m.mix->last());
    integer q = 1;
    // q is the first position of group k. The increment adds the size of the current group and
    // moves k on, giving q = 1, 3, 5 for the mixture (2, 2, 1).
    for (integer k = 1; k <= typed.last(); q += (*m.mix)(k++)) EXPECT_TRUE(typed(k) == s(q));
    aivl::deep_clear(s);
  }
  // Positions 1 and 2 belong to group 1, 3 and 4 to group 2, and 5 to group 3. A position past the
  // end, such as 9, gets the last group.
  EXPECT_EQ(mvc::compute_index(3, vec({2, 2, 1})), 2);
  EXPECT_EQ(mvc::compute_index(5, vec({2, 2, 1})), 3);
  EXPECT_EQ(mvc::compute_index(9, vec({2, 2, 1})), 3);
  EXPECT_EQ(entries(*mvc::compute_permutation(4)), (point{1, 2, 3, 4}));
}

TEST(mixed_volume_computation, mixed_volumes_of_known_tuples_under_two_seeds) {
  struct case_ {
    const char* name;
    std::vector<support> supports;
    integer volume;
  };
  // In two unknowns the mixed volume is the area of the sum of both polygons less their own areas:
  // triangle plus square has area 3.5, and 3.5 - 0.5 - 1 = 2. Dense supports give the product of
  // their degrees, 1 * 2 * 3 = 6, and the two segments the product of their lengths, 2 * 3 = 6.
  const std::vector<case_> cases = {
      {"triangle and square", {unit_triangle, unit_square}, 2},
      {"two dense quadrics", {dense(2, 2), dense(2, 2)}, 4},
      {"unit square twice", {unit_square, unit_square}, 2},
      {"dense of degrees 1, 2, 3", {dense(3, 1), dense(3, 2), dense(3, 3)}, 6},
      {"a line in each of two unknowns", {{{0, 0}, {2, 0}}, {{0, 0}, {0, 3}}}, 6},
      {"cyclic 4", cyclic_supports(4), 16},
      {"cyclic 5", cyclic_supports(5), 70},
  };
  for (const std::uint32_t fixed : {11u, 4711u}) {
    seeded_random r(fixed);
    rn::set_seed(static_cast<integer>(r.seed % 100000));
    for (const case_& t : cases) {
      aivl::array_of_lists s = supports_of(t.supports);
      // Each tuple has as many supports as unknowns, so the number of supports serves as the
      // dimension.
      EXPECT_EQ(mvc::mixed_volume(s.last(), s), t.volume) << t.name;
      aivl::deep_clear(s);
    }
  }
}

TEST(mixed_volume_computation, random_dense_tuples_give_their_bezout_number) {
  seeded_random r(2027);
  rn::set_seed(static_cast<integer>(r.seed % 100000));
  for (int trial = 0; trial < quellix::test_support::rounds(4); ++trial) {
    const integer n = r.between(2, 3);
    std::vector<support> s;
    integer bezout = 1;
    for (integer i = 0; i < n; ++i) {
      const integer d = r.between(1, 3);
      // A dense support belongs to a general polynomial of its degree, so the mixed volume is the
      // product of the degrees, for example 2 * 3 = 6 for degrees 2 and 3.
      bezout *= d;
      s.push_back(dense(n, d));
    }
    aivl::array_of_lists a = supports_of(s);
    EXPECT_EQ(mvc::mixed_volume(n, a), bezout) << "trial " << trial;
    aivl::deep_clear(a);
  }
}

TEST(mixed_volume_computation, full_form_keeps_refinements_of_cells_that_are_not_fine) {
  seeded_random r(99);
  rn::set_seed(static_cast<integer>(r.seed % 100000));
  // the unit square lifted flat is one cell of four points
  const ivector mix = vec({2});
  ims::mixed_cell c;
  c.nor = std::make_shared<ivector>(vec({0, 0, 1}));
  c.pts = std::make_shared<aivl::array_of_lists>(1, 1);
  (*c.pts)(1) = list_of({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
  EXPECT_FALSE(mvc::is_fine(mix, c));
  // A fine cell has three points for the mixture 2 and this one has four, so it must be subdivided
  // to be measured. The square's area 1 counts 2! times. The cast passes the cell as const, so the
  // refinement cannot be kept in it.
  EXPECT_EQ(mvc::mixed_volume(2, mix, static_cast<const ims::mixed_cell&>(c)), 2);
  EXPECT_EQ(c.sub, nullptr) << "the function form changes nothing";
  // The lifting coordinate is dropped, and the one support is repeated as often as the mixture
  // says, here twice, to give one list per unknown.
  aivl::array_of_lists reduced = mvc::reduced_supports(2, mix, c);
  ASSERT_EQ(reduced.last(), 2);
  EXPECT_EQ(points_of(reduced(1)), points_of(reduced(2)));
  EXPECT_EQ(points_of(reduced(1)), (std::vector<point>{{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
  aivl::deep_clear(reduced);

  // the floating twin gets a floating refinement, which a second call sums
  quellix::floating_mixed_subdivisions::mixed_cell fc =
      quellix::floating_integer_convertors::convert(c);
  integer mv = 0;
  mvc::mixed_volume(2, mix, fc, mv);
  EXPECT_EQ(mv, 2);
  ASSERT_NE(fc.sub, nullptr);
  EXPECT_FALSE(gl::is_null(*fc.sub));
  const auto refinement = fc.sub;
  // Subdividing again would start from another random sequence and make a new refinement. The
  // pointer compared below is unchanged, so the volume came from the stored one.
  rn::set_seed(1);
  mv = 0;
  mvc::mixed_volume(2, mix, fc, mv);
  EXPECT_EQ(mv, 2);
  EXPECT_EQ(fc.sub, refinement) << "the second call sums the stored refinement";
  // a floating refinement that is empty is summed as it is: volume 0
  quellix::floating_mixed_subdivisions::mixed_cell empty = fc;
  // empty is a copy of fc, so giving it another sub leaves that of fc alone. mv enters the call as
  // 2 and leaves as 0: the volume is assigned, not added.
  empty.sub = std::make_shared<quellix::floating_mixed_subdivisions::mixed_subdivision>();
  mvc::mixed_volume(2, mix, empty, mv);
  EXPECT_EQ(mv, 0);

  // the integer procedure form keeps its refinement; an empty refinement
  // counts as none
  c.sub = std::make_shared<ims::mixed_subdivision>();
  mv = 0;
  // Here c is passed without const, and the refinement computed replaces the empty one. Its cells
  // are fine, so they need no further level.
  mvc::mixed_volume(2, mix, c, mv);
  EXPECT_EQ(mv, 2);
  ASSERT_NE(c.sub, nullptr);
  ASSERT_FALSE(gl::is_null(*c.sub));
  for (const auto& cell : items(*c.sub)) EXPECT_TRUE(mvc::is_fine(mix, cell));
  EXPECT_EQ(mvc::mixed_volume(2, mix, static_cast<const ims::mixed_cell&>(c)), 2);
  ims::deep_clear(c);
  quellix::floating_mixed_subdivisions::deep_clear(fc);

  // the full form: every cell of the subdivision measured, refinements kept
  aivl::array_of_lists s = supports_of({unit_square, unit_square});
  aivl::array_of_lists lifted;
  ims::mixed_subdivision sub;
  mvc::mixed_volume(2, mix, s, lifted, sub, mv);
  EXPECT_EQ(mv, 2);
  // Two equal supports form one group, so there is a single lifted list. The coordinate p[2] is
  // the lifting appended to the point.
  ASSERT_EQ(lifted.last(), 1);
  for (const point& p : points_of(lifted(1))) {
    EXPECT_GE(p[2], 0);
    EXPECT_LE(p[2], 12);
  }
  EXPECT_EQ(mvc::mixed_volume(2, mix, static_cast<const ims::mixed_subdivision&>(sub)), 2);
  ims::deep_clear(sub);
  aivl::deep_clear(lifted);
  aivl::deep_clear(s);
}

TEST(mixed_volume_computation, volumes_are_exact_or_raise) {
  // a fine cell whose 32-bit elimination overflows while its volume is 7
  const std::vector<point> edges = {{1, 8, 4, 0, 9, 2}, {4, 1, 1, 5, 5, 2}, {0, 3, 9, 7, 6, 8},
                                    {3, 0, 2, 1, 0, 0}, {3, 9, 6, 7, 0, 4}, {3, 3, 3, 9, 4, 5}};
  // The volume is the absolute determinant of the six edges without their liftings, so adding a
  // constant to the liftings must not change it.
  for (const integer lifting : {0, 5, -123456}) {
    ims::mixed_cell c;
    c.nor = std::make_shared<ivector>(vec({0, 0, 0, 0, 0, 0, 1}));
    c.pts = std::make_shared<aivl::array_of_lists>(1, 1);
    std::vector<point> pts = {{0, 0, 0, 0, 0, 0, lifting}};
    for (point e : edges) {
      e.push_back(lifting + static_cast<integer>(pts.size()));
      pts.push_back(e);
    }
    (*c.pts)(1) = list_of(pts);
    EXPECT_EQ(mvc::fine_mixed_volume(6, vec({6}), c), 7);
    EXPECT_EQ(mvc::mixed_volume(6, vec({6}), static_cast<const ims::mixed_cell&>(c)), 7);
    EXPECT_EQ(c.sub, nullptr);
    ims::deep_clear(c);
  }
  // two fine cells of volume 2^30 each: their sum does not fit
  const ivector mix = vec({1, 1});
  ims::mixed_subdivision s, last;
  for (int k = 0; k < 2; ++k) {
    ims::mixed_cell c;
    // The two cells get the normals (0, 1, 1) and (1, 0, 1). Each volume is 32768 * 32768 = 2^30,
    // and the sum 2^31 is one more than the largest 32-bit integer.
    c.nor = std::make_shared<ivector>(vec({k, 1 - k, 1}));
    c.pts = std::make_shared<aivl::array_of_lists>(1, 2);
    (*c.pts)(1) = list_of({{0, 0, 0}, {32768, 0, 0}});
    (*c.pts)(2) = list_of({{0, 0, 0}, {0, 32768, 0}});
    gl::append(s, last, c);
  }
  EXPECT_EQ(mvc::mixed_volume(2, mix, gl::head_of(s)), 1 << 30);
  EXPECT_THROW(mvc::mixed_volume(2, mix, static_cast<const ims::mixed_subdivision&>(s)),
               constraint_error);
  integer mv = -1;
  EXPECT_THROW(mvc::mixed_volume(2, mix, s, mv), constraint_error);
  ims::deep_clear(s);
}

// Lifted supports in two unknowns under a fixed lifting and their lower
// faces.
struct pruning_input {
  ivector mix;
  // The lists and the faces are released with the struct. A subdivision computed from them is
  // cleared separately by the test.
  aivl::array_of_lists lifted;
  ifp::array_of_faces faces;
  pruning_input(const ivector& m, const std::vector<support>& lifted_supports)
      : mix(m), lifted(supports_of(lifted_supports)), faces(1, m.last()) {
    // Support k contributes lower faces of dimension mix(k), each listed by mix(k) + 1 points:
    // edges for 1, triangles for 2.
    for (integer k = 1; k <= mix.last(); ++k)
      faces(k) = ifp::create_lower(mix(k), 3, lifted(k));  // two unknowns, lifted
  }
  ~pruning_input() {
    ifp::deep_clear(faces);
    aivl::deep_clear(lifted);
  }
};

integer faces_in(const ifp::faces& f) { return static_cast<integer>(gl::length_of(f)); }

TEST(integer_pruning_methods, counts_add_up_to_the_face_choices_tried) {
  // the unit triangle and the unit square, lifted generically
  pruning_input in(vec({1, 1}), {{{0, 0, 0}, {1, 0, 1}, {0, 1, 3}},
                                 {{0, 0, 2}, {1, 0, 0}, {0, 1, 0}, {1, 1, 5}}});
  ipm::counts success(1, 2), failure(1, 2);
  ims::mixed_subdivision s = ipm::create_cs(2, in.mix, in.faces, in.lifted, success, failure);
  // Each face of the first list is tried once, and each one accepted is combined with every face
  // of the second list. The triangle has 3 lower edges. The square has 5, its sides and the
  // diagonal from (1, 0) to (0, 1), because the liftings 0 + 0 are below 2 + 5.
  EXPECT_EQ(success(1) + failure(1), faces_in(in.faces(1)));
  EXPECT_EQ(success(2) + failure(2), success(1) * faces_in(in.faces(2)));
  EXPECT_EQ(mvc::mixed_volume(2, in.mix, static_cast<const ims::mixed_subdivision&>(s)), 2);
  for (const ims::mixed_cell& c : items(s)) {
    // A positive last component makes the normal point upwards, as the inner normals of the lower
    // hull do.
    EXPECT_GT((*c.nor)(3), 0);
    EXPECT_TRUE(mvc::is_fine(in.mix, c));
  }
  // the counts are not reset by a second search
  ims::mixed_subdivision again = ipm::create_cs(2, in.mix, in.faces, in.lifted, success, failure);
  EXPECT_EQ(success(1) + failure(1), 2 * faces_in(in.faces(1)));
  EXPECT_TRUE(ims::equal(s, again));
  ims::deep_clear(s);
  ims::deep_clear(again);
}

TEST(integer_pruning_methods, reporting_search_sees_every_new_cell) {
  pruning_input in(vec({1, 1}), {{{0, 0, 0}, {1, 0, 1}, {0, 1, 3}},
                                 {{0, 0, 2}, {1, 0, 0}, {0, 1, 0}, {1, 1, 5}}});
  ipm::counts success(1, 2), failure(1, 2);
  std::vector<std::vector<integer>> seen;
  // The callback runs once for each cell, in the order in which the cells stand in the result.
  // Comparing the normals checks both.
  ims::mixed_subdivision s =
      ipm::reporting_create_cs(2, in.mix, in.faces, in.lifted, success, failure,
                               [&](const ims::mixed_cell& c) { seen.push_back(entries(*c.nor)); });
  std::vector<std::vector<integer>> cells;
  for (const auto& c : items(s)) cells.push_back(entries(*c.nor));
  EXPECT_EQ(seen, cells);
  EXPECT_FALSE(seen.empty());
  ims::deep_clear(s);
}

TEST(integer_pruning_methods, empty_face_lists_and_supports_without_inequalities) {
  {
    // A single point has no edge, so the second face list is empty. Level 2 has nothing to try,
    // both of its counts stay 0, and no cell arises whatever level 1 accepts.
    pruning_input in(vec({1, 1}), {{{0, 0, 0}, {1, 0, 1}}, {{0, 0, 0}}});
    ASSERT_TRUE(gl::is_null(in.faces(2)));
    ipm::counts success(1, 2), failure(1, 2);
    ims::mixed_subdivision s = ipm::create_cs(2, in.mix, in.faces, in.lifted, success, failure);
    EXPECT_TRUE(gl::is_null(s));
    EXPECT_EQ(success(2) + failure(2), 0.0);
  }
  {
    // exactly mix(k)+1 points: no inequality at all, so only dependent
    // edges cut a branch; the second pair of edges is parallel to the first
    pruning_input in(vec({1, 1}), {{{0, 0, 0}, {1, 0, 4}}, {{0, 0, 1}, {2, 0, 3}}});
    EXPECT_EQ(ipm::number_of_inequalities(in.mix, in.lifted), 0);
    ipm::counts success(1, 2), failure(1, 2);
    ims::mixed_subdivision s = ipm::create_cs(2, in.mix, in.faces, in.lifted, success, failure);
    EXPECT_TRUE(gl::is_null(s));
    // The edge (1, 0) is accepted at level 1. The edge (2, 0) is a multiple of it, so the two fix
    // no single normal and level 2 rejects the pair.
    EXPECT_EQ(success(1), 1.0);
    EXPECT_EQ(failure(2), 1.0);
  }
  {
    // The lifted edges (1, 0, 4) and (1, 2, 2) are independent and fix the normal (-4, 1, 1), as
    // -4 + 4 = 0 and -4 + 2 + 2 = 0. The volume is the determinant of (1, 0) and (1, 2), which is
    // 2.
    pruning_input in(vec({1, 1}), {{{0, 0, 0}, {1, 0, 4}}, {{0, 0, 1}, {1, 2, 3}}});
    ipm::counts success(1, 2), failure(1, 2);
    ims::mixed_subdivision s = ipm::create_cs(2, in.mix, in.faces, in.lifted, success, failure);
    EXPECT_EQ(gl::length_of(s), 1u);
    EXPECT_EQ(failure(1) + failure(2), 0.0);
    EXPECT_EQ(mvc::mixed_volume(2, in.mix, static_cast<const ims::mixed_subdivision&>(s)), 2);
    ims::deep_clear(s);
  }
}

TEST(integer_pruning_methods, leaves_with_one_normal_merge) {
  // the flat unit square and its flat diagonal: every lower edge of the
  // square not parallel to the diagonal gives with it the normal (0, 0, 1),
  // so the leaves merge into one cell of all their points
  pruning_input in(vec({1, 1}),
                   {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {{0, 0, 0}, {1, 1, 0}}});
  ipm::counts success(1, 2), failure(1, 2);
  ims::mixed_subdivision s = ipm::create_cs(2, in.mix, in.faces, in.lifted, success, failure);
  EXPECT_GE(success(2), 4.0);
  EXPECT_EQ(failure(2), 1.0) << "the diagonal of the square is parallel to the segment";
  ASSERT_EQ(gl::length_of(s), 1u);
  const ims::mixed_cell& c = gl::head_of(s);
  EXPECT_EQ(entries(*c.nor), (point{0, 0, 1}));
  // The sides share their corners, yet the merged list has each point once, so it holds 4. With
  // more than two points for a mixture entry of 1 the cell is not fine, and its volume needs a
  // refinement.
  EXPECT_EQ(gl::length_of((*c.pts)(1)), 4u);
  EXPECT_EQ(gl::length_of((*c.pts)(2)), 2u);
  EXPECT_EQ(mvc::mixed_volume(2, in.mix, static_cast<const ims::mixed_subdivision&>(s)), 2);
  ims::deep_clear(s);
}

TEST(integer_pruning_methods, a_lower_face_of_more_points_gives_all_of_them) {
  // the flat square is one lower face, listed by three of its points; its
  // cell holds all four, and its volume is the square's
  pruning_input in(vec({2}), {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}});
  ipm::counts success(1, 1), failure(1, 1);
  ims::mixed_subdivision s = ipm::create_cs(2, in.mix, in.faces, in.lifted, success, failure);
  ASSERT_EQ(gl::length_of(s), 1u);
  // The fourth corner has the same inner product with the normal as the three listed ones. Without
  // it the cell would be a triangle of volume 1 instead of 2.
  EXPECT_EQ(gl::length_of((*gl::head_of(s).pts)(1)), 4u);
  EXPECT_EQ(mvc::mixed_volume(2, in.mix, static_cast<const ims::mixed_subdivision&>(s)), 2);
  ims::deep_clear(s);
}

template <class System>
class permute_systems : public ::testing::Test {};
using system_twins = ::testing::Types<simplex_test::poly_sys, simplex_test::laur_sys>;
TYPED_TEST_SUITE(permute_systems, system_twins);

// Polynomial p of the result is polynomial perm(p) of the system, a copy
// that outlives the system.
TYPED_TEST(permute_systems, polynomials_move_to_their_groups) {
  const char* text = "x1 + 1; x2 - 2; x1*x2 + 3; x1 - x2;";
  const char* permuted = "x1 + 1; x1*x2 + 3; x2 - 2; x1 - x2;";
  TypeParam result;
  {
    TypeParam p;
    // The two builders serve different types of systems, so the branch not taken must be discarded
    // at compile time. p ends with this scope, before the result is compared.
    if constexpr (std::is_same_v<TypeParam, simplex_test::poly_sys>)
      p = simplex_test::system_of(4, 2, text);
    else
      p = simplex_test::laurent_of(4, 2, text);
    result = mvc::permute(p, vec({1, 3, 2, 4}));
  }
  TypeParam expected;
  if constexpr (std::is_same_v<TypeParam, simplex_test::poly_sys>)
    expected = simplex_test::system_of(4, 2, permuted);
  else
    expected = simplex_test::laurent_of(4, 2, permuted);
  ASSERT_EQ(result.last(), 4);
  for (integer i = 1; i <= 4; ++i) EXPECT_TRUE(equal(result(i), expected(i))) << i;
  // A permutation needs one entry per polynomial, each within the range of the system: three
  // entries for four polynomials are refused, and so is the entry 5.
  EXPECT_THROW(mvc::permute(expected, vec({1, 2, 3})), constraint_error);
  EXPECT_THROW(mvc::permute(expected, vec({1, 2, 3, 5})), constraint_error);
}

}  // namespace test_mixed_volume_computation

namespace test_mixed_volume_computation {

namespace fpm = quellix::floating_pruning_methods;
namespace ffp = quellix::floating_faces_of_polytope;
namespace fms = quellix::floating_mixed_subdivisions;

// The floating twin of pruning_input.
struct floating_pruning_input {
  ivector mix;
  quellix::arrays_of_floating_vector_lists::array_of_lists lifted;
  ffp::array_of_faces faces;
  floating_pruning_input(const ivector& m, const std::vector<support>& lifted_supports)
      : mix(m),
        lifted(quellix::floating_integer_convertors::convert(supports_of(lifted_supports))),
        faces(1, m.last()) {
    for (integer k = 1; k <= mix.last(); ++k)
      faces(k) = ffp::create_lower(mix(k), 3, lifted(k), 1.0e-12);
  }
  ~floating_pruning_input() {
    ffp::deep_clear(faces);
    quellix::arrays_of_floating_vector_lists::deep_clear(lifted);
  }
};

TEST(floating_pruning_methods, cells_counts_and_no_merging) {
  const std::vector<support> generic = {{{0, 0, 0}, {1, 0, 1}, {0, 1, 3}},
                                        {{0, 0, 2}, {1, 0, 0}, {0, 1, 0}, {1, 1, 5}}};
  floating_pruning_input in(vec({1, 1}), generic);
  fpm::counts success(1, 2), failure(1, 2);
  fms::mixed_subdivision s = fpm::create(2, in.mix, in.faces, in.lifted, 1.0e-12, success, failure);
  EXPECT_EQ(success(1) + failure(1), static_cast<double>(gl::length_of(in.faces(1))));
  EXPECT_EQ(success(2) + failure(2), success(1) * static_cast<double>(gl::length_of(in.faces(2))));
  integer mv = 0;
  mvc::mixed_volume(2, in.mix, s, mv);
  EXPECT_EQ(mv, 2);
  // Floating normals are scaled so that the last component is exactly 1, where the integer ones
  // only have to be positive there.
  for (const auto& c : items(s)) EXPECT_EQ((*c.nor)(3), 1.0);
  // the integer twin finds the same cells
  pruning_input integers(vec({1, 1}), generic);
  ipm::counts is(1, 2), ifl(1, 2);
  ims::mixed_subdivision si =
      ipm::create_cs(2, integers.mix, integers.faces, integers.lifted, is, ifl);
  EXPECT_EQ(gl::length_of(si), gl::length_of(s));
  ims::deep_clear(si);
  fms::deep_clear(s);
  // leaves with one normal stay apart
  floating_pruning_input flat(
      vec({1, 1}), {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {{0, 0, 0}, {1, 1, 0}}});
  fpm::counts fs(1, 2), ff(1, 2);
  fms::mixed_subdivision cells = fpm::create(2, flat.mix, flat.faces, flat.lifted, 1.0e-12, fs, ff);
  EXPECT_GE(gl::length_of(cells), 2u);
  // Each leaf accepted becomes a cell of its own, so the number of cells equals the successes at
  // level 2. The integer search merges the same input into one cell.
  EXPECT_EQ(static_cast<double>(gl::length_of(cells)), fs(2));
  fms::deep_clear(cells);
  // an empty face list gives no cell
  floating_pruning_input none(vec({1, 1}), {{{0, 0, 0}, {1, 0, 1}}, {{0, 0, 0}}});
  fpm::counts ns(1, 2), nf(1, 2);
  EXPECT_TRUE(gl::is_null(fpm::create(2, none.mix, none.faces, none.lifted, 1.0e-12, ns, nf)));
}

}  // namespace test_mixed_volume_computation
