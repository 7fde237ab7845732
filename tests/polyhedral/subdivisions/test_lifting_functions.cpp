// Lifting functions and the convertors between the integer and floating
// twins: rounding and its limits, conversions of vectors, lists, arrays,
// cells and refinements, random, linear, random linear, point-wise,
// polynomial and stable liftings, and the stable lifting bound.
#include <cmath>
#include <limits>
#include <vector>

#include "../polyhedral_test_helpers.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "numbers/symbol_table.hpp"
#include "polyhedral/subdivisions/floating_integer_convertors.hpp"
#include "polyhedral/subdivisions/floating_lifting_functions.hpp"
#include "polyhedral/subdivisions/integer_lifting_functions.hpp"
#include "polynomials/standard_complex_poly_strings.hpp"

namespace quellix_test {
namespace test_lifting_functions {

namespace fic = quellix::floating_integer_convertors;
namespace ilf = quellix::integer_lifting_functions;
namespace flf = quellix::floating_lifting_functions;
namespace gl = quellix::generic_lists;
namespace st = quellix::symbol_table;
namespace rn = quellix::standard_random_numbers;
using fvector = quellix::standard_floating_vectors::vector;
using quellix::constraint_error;

// The vectors count from 1 and std::vector from 0, hence the shift by one. An empty argument gives
// the empty range 1 to 0.
fvector fvec(const std::vector<double>& p) {
  fvector v(1, static_cast<integer>(p.size()));
  for (integer i = 1; i <= v.last(); ++i) v(i) = p[static_cast<std::size_t>(i - 1)];
  return v;
}

std::vector<double> fentries(const fvector& v) { return {v.begin(), v.end()}; }

// Polynomials in x, y from text.
ilf::poly poly_of(const char* text) {
  // The symbol table is global state, so it is cleared before use, or names from an earlier test
  // would remain. The order of adding fixes the coordinates: x is the first and y the second,
  // which the points in the tests rely on.
  st::clear();
  st::init(2);
  st::add(st::create("x"));
  st::add(st::create("y"));
  return quellix::standard_complex_poly_strings::parse(2, text);
}

TEST(floating_integer_convertors, rounding_and_its_limits) {
  // Halves round away from zero: 0.5 gives 1 and -0.5 gives -1, while 1.4999 is below the half and
  // gives 1.
  EXPECT_EQ(entries(fic::convert(fvec({0.5, -0.5, 1.4999}))), (point{1, -1, 1}));
  EXPECT_EQ(fic::round(2.49), 2);
  EXPECT_EQ(fic::round(-0.4), 0);
  EXPECT_EQ(entries(fic::convert(fic::convert(vec({2, -3, 0})))), (point{2, -3, 0}));
  // Values beyond the 32-bit range are clamped to its ends: 3.0E9 gives the largest integer and
  // -3.0E9 the smallest. The smallest is written as a difference because 2147483648 does not fit
  // in a 32-bit int. NaN has no nearest end, and it raises.
  EXPECT_EQ(fic::round(3.0E9), 2147483647);
  EXPECT_EQ(fic::round(-3.0E9), -2147483647 - 1);
  EXPECT_THROW(fic::round(std::numeric_limits<double>::quiet_NaN()), constraint_error);
}

TEST(floating_integer_convertors, lists_arrays_and_cells_with_refinements) {
  EXPECT_TRUE(gl::is_null(fic::convert(ilist())));
  const ilist l = list_of({{1, 2}, {3, 4}});
  const auto f = fic::convert(l);
  EXPECT_EQ(gl::length_of(f), 2u);
  EXPECT_EQ(points_of(fic::convert(f)), points_of(l));
  // The range starts at 2 to show that conversion keeps the index bounds, and a(2) stays unset to
  // show that an empty list is carried over as an empty list.
  quellix::arrays_of_integer_vector_lists::array_of_lists a(2, 3);
  a(3) = l;
  const auto fa = fic::convert(a);
  EXPECT_EQ(fa.first(), 2);
  EXPECT_TRUE(gl::is_null(fa(2)));
  EXPECT_EQ(gl::length_of(fa(3)), 2u);
  // a cell refined by a subdivision of one cell, itself refined
  quellix::integer_mixed_subdivisions::mixed_cell leaf;
  leaf.nor = std::make_shared<ivector>(vec({0, 0, 1}));
  leaf.pts = std::make_shared<quellix::arrays_of_integer_vector_lists::array_of_lists>(a);
  // Copying the record shares the normal and the points of leaf through their pointers, so the
  // three cells differ in sub alone. They are built from the inside out: leaf goes into middle,
  // which is then put into top.
  auto middle = leaf;
  middle.sub = std::make_shared<quellix::integer_mixed_subdivisions::mixed_subdivision>();
  quellix::integer_mixed_subdivisions::mixed_subdivision last;
  gl::append(*middle.sub, last, leaf);
  auto top = leaf;
  top.sub = std::make_shared<quellix::integer_mixed_subdivisions::mixed_subdivision>();
  quellix::integer_mixed_subdivisions::mixed_subdivision top_last;
  gl::append(*top.sub, top_last, middle);
  const auto converted = fic::convert(top);
  ASSERT_NE(converted.sub, nullptr);
  EXPECT_EQ(gl::length_of(*converted.sub), 1u);
  // Following sub from top reaches middle and then leaf, whose sub is null, so the conversion has
  // descended through both levels and stopped where the refinements end.
  const auto& inner = gl::head_of(*converted.sub);
  ASSERT_NE(inner.sub, nullptr);
  EXPECT_EQ(gl::length_of(*inner.sub), 1u);
  EXPECT_EQ(gl::head_of(*inner.sub).sub, nullptr);
  EXPECT_EQ(fentries(*converted.nor), (std::vector<double>{0, 0, 1}));
  const auto back = fic::convert(converted);
  EXPECT_TRUE(quellix::integer_mixed_subdivisions::equal(back, top));
}

TEST(integer_lifting_functions, rounded_polynomial_liftings) {
  const ivector v = vec({1, 0});
  // At the point (1, 0) the polynomials have the values 2.5, -2.5, 2.49 and 1 + 1.5 = 2.5, which
  // round to 3, -3, 2 and 3. The lifting is the entry after the two coordinates, index 3 in a
  // vector and 2 in a point.
  for (const auto& [text, value] : std::vector<std::pair<const char*, integer>>{
           {"2.5 + 0*x;", 3}, {"-2.5 + 0*x;", -3}, {"2.49 + 0*x;", 2}, {"x + 1.5;", 3}}) {
    const auto p = poly_of(text);
    EXPECT_EQ(ilf::polynomial_lift(p, v)(3), value) << text;
    EXPECT_EQ(points_of(ilf::polynomial_lift(p, list_of({{1, 0}})))[0][2], value) << text;
  }
  // The floating twin keeps 2.5 unrounded.
  EXPECT_EQ(flf::polynomial_lift(poly_of("2.5 + 0*x;"), fvec({1, 0}))(3), 2.5);
  // Unlike the convertor's round, which clamps 3.0E9, a lifting outside the integer range raises,
  // since a clamped lifting would change the subdivision it induces.
  EXPECT_THROW(ilf::polynomial_lift(poly_of("3.0E9 + 0*x;"), v), constraint_error);
  // a system lifts support i by polynomial i
  st::clear();
  st::init(2);
  st::add(st::create("x"));
  st::add(st::create("y"));
  const auto system = quellix::standard_complex_poly_strings::parse(2, 2, "x*y + 1; 2*x;");
  quellix::arrays_of_integer_vector_lists::array_of_lists a(1, 2);
  a(1) = list_of({{2, 3}});
  a(2) = list_of({{4, 0}, {1, 1}});
  // The first polynomial gives 2*3 + 1 = 7 at (2, 3); the second gives 2*4 = 8 at (4, 0) and 2*1 =
  // 2 at (1, 1).
  const auto lifted = ilf::polynomial_lift(system, a);
  EXPECT_EQ(points_of(lifted(1)), (std::vector<point>{{2, 3, 7}}));
  EXPECT_EQ(points_of(lifted(2)), (std::vector<point>{{4, 0, 8}, {1, 1, 2}}));
  quellix::arrays_of_integer_vector_lists::array_of_lists three(1, 3);
  // Three supports against two polynomials leave the third without a lifting function, and the
  // call raises.
  EXPECT_THROW(ilf::polynomial_lift(system, three), constraint_error);
}

TEST(integer_lifting_functions, linear_random_and_point_liftings) {
  const ilist l = list_of({{1, 2}, {3, 4}, {0, 0}});
  // The lifting is the inner product with (2, -1): 2 - 2 = 0 for (1, 2), 6 - 4 = 2 for (3, 4) and
  // 0 for the origin.
  EXPECT_EQ(points_of(ilf::linear_lift(vec({2, -1}), l)),
            (std::vector<point>{{1, 2, 0}, {3, 4, 2}, {0, 0, 0}}));
  // The inner product is 65536*65536 + 65536, beyond 32 bits; it has to raise rather than wrap
  // around to a small lifting.
  EXPECT_THROW(ilf::linear_lift(vec({65536, 65536}), vec({65536, 1})), constraint_error);
  // Values go to the points by position, so there must be one for each; two values for three
  // points raise.
  EXPECT_EQ(points_of(ilf::point_lift(vec({7, 8, 9}), l)),
            (std::vector<point>{{1, 2, 7}, {3, 4, 8}, {0, 0, 9}}));
  EXPECT_THROW(ilf::point_lift(vec({7, 8}), l), constraint_error);
  // Both bounds are included, so equal bounds leave a single possible lifting and make the random
  // result exact.
  for (const point& p : points_of(ilf::random_lift(5, 5, l))) EXPECT_EQ(p[2], 5);
  for (const point& p : points_of(ilf::random_lift(-2, 3, l))) {
    EXPECT_GE(p[2], -2);
    EXPECT_LE(p[2], 3);
  }
  EXPECT_TRUE(gl::is_null(ilf::random_linear_lift(0, 9, ilist())));
  // one random vector per list: exactly as many draws as the points have
  // coordinates
  const ilist three = list_of({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}, {2, 0, 1}});
  rn::set_seed(77);
  const auto lifted = points_of(ilf::random_linear_lift(0, 1000, three));
  // The draw that follows the lifting marks how far the generator has moved. Replaying the seed
  // with three draws and meeting the same value next shows that three numbers were used, not one
  // for each of the five points.
  const integer after = rn::random(0, 1000);
  rn::set_seed(77);
  // The three draws happen from left to right, which matches them with the coordinates of the
  // random vector.
  const integer w1 = rn::random(0, 1000), w2 = rn::random(0, 1000), w3 = rn::random(0, 1000);
  EXPECT_EQ(rn::random(0, 1000), after);
  EXPECT_EQ(lifted[0][3], w1);
  // With the vector (w1, w2, w3) the point (1, 1, 1) is lifted to the sum of its entries and (2,
  // 0, 1) to 2*w1 + w3.
  EXPECT_EQ(lifted[3][3], w1 + w2 + w3);
  EXPECT_EQ(lifted[4][3], 2 * w1 + w3);
}

TEST(floating_lifting_functions, random_linear_and_stable_liftings) {
  using flist = quellix::lists_of_floating_vectors::list;
  flist l, last;
  for (const auto& p : std::vector<std::vector<double>>{{1, 0}, {0, 1}})
    quellix::lists_of_floating_vectors::append(l, last, fvec(p));
  for (int k = 0; k < 200; ++k) {
    const double r = flf::random_lift(0.0, 1.0);
    EXPECT_GE(r, 0.0);
    EXPECT_LE(r, 1.0);
  }
  // The origin is missing from l, so it is put in front with the lifting 24, which makes three
  // points out of two; the points of l get random liftings of at most 1.
  const auto s = flf::stable_lift(l, 24.0);
  ASSERT_EQ(gl::length_of(s), 3u);
  EXPECT_EQ(fentries(*gl::head_of(s)), (std::vector<double>{0, 0, 24}));
  const double lifting = (*gl::head_of(gl::tail_of(s)))(3);
  EXPECT_GT(lifting, 0.0);
  EXPECT_LE(lifting, 1.0);
  quellix::lists_of_floating_vectors::append(l, last, fvec({0, 0}));
  const auto t = flf::stable_lift(l, 24.0);
  EXPECT_EQ(gl::length_of(t), 3u);  // the origin is a point already
  // An origin that belongs to the support gets an ordinary random lifting, so no entry has the
  // value 24.
  for (const auto& item : items(t)) EXPECT_LE((*item)(3), 1.0);
  EXPECT_THROW(flf::stable_lift(flist(), 24.0),
               quellix::lists_of_floating_vectors::vector_lists::list_is_null);
  // The last entry is 1*0.5 + 2*0.25 = 1, with fractions that are exact in binary.
  EXPECT_EQ(fentries(flf::linear_lift(fvec({1, 2}), fvec({0.5, 0.25}))),
            (std::vector<double>{1, 2, 1}));
  // the bound read back from lifted supports
  quellix::arrays_of_floating_vector_lists::array_of_lists a(1, 2);
  // The origin has the lifting 24 in the first support and 5 in the second, and the bound read
  // back is 24.
  a(1) = s;
  quellix::lists_of_floating_vectors::list b, blast;
  quellix::lists_of_floating_vectors::append(b, blast, fvec({0, 0, 5}));
  a(2) = b;
  EXPECT_EQ(flf::lifting_bound(a), 24.0);
  quellix::arrays_of_floating_vector_lists::array_of_lists none(1, 1);
  none(1) = flf::random_lift(l, 0.0, 1.0);
  // Emptying the list leaves an array without points, for which the bound is 0.
  gl::clear(none(1));
  EXPECT_EQ(flf::lifting_bound(none), 0.0);
}

TEST(floating_lifting_functions, stable_lifting_bound_of_systems) {
  st::clear();
  st::init(2);
  st::add(st::create("x"));
  st::add(st::create("y"));
  const auto quadrics = quellix::standard_complex_poly_strings::parse(2, 2, "x^2 + y; x*y - 1;");
  // The bound computed for this system is 24. The second argument is a cap: 1.0E+8 leaves 24 as it
  // is, and 10 cuts it down to 10.
  EXPECT_EQ(flf::lifting_bound(quadrics, 1.0E+8), 24.0);
  EXPECT_EQ(flf::lifting_bound(quadrics, 10.0), 10.0);
}

}  // namespace test_lifting_functions
}  // namespace quellix_test
