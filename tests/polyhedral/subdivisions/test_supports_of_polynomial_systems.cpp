// Supports of polynomials, Laurent polynomials and their systems, and the
// terms selected by integer, lifted floating and rounded lifted points, one
// list per polynomial or per group of a type of mixture, in both twins.
#include <vector>

#include "../laurent_test_helpers.hpp"
#include "../polyhedral_test_helpers.hpp"
#include "polyhedral/subdivisions/supports_of_polynomial_systems.hpp"
#include "vectors/standard_natural_vectors.hpp"

namespace laurent_test {
namespace test_supports_of_polynomial_systems {

namespace sps = quellix::supports_of_polynomial_systems;
using quellix_test::list_of;
using quellix_test::point;
using quellix_test::points_of;
using iarray = quellix::arrays_of_integer_vector_lists::array_of_lists;
using farray = quellix::arrays_of_floating_vector_lists::array_of_lists;

// The coefficients are distinct, so comparing terms also shows which polynomial term was picked.
// All parts are exact binary fractions, so they can be compared for equality.
const complex_number c1{1.5, -0.5}, c2{-2.0, 0.25}, c3{0.75, 3.0};

// x1^2*x2 + x1 + 1 with distinct coefficients, in two unknowns.
const terms sample{{c1, {2, 1}}, {c2, {1, 0}}, {c3, {0, 0}}};

// Runs each test below once for ordinary and once for Laurent polynomials.
template <class P>
class supports_twins : public ::testing::Test {};
using twins = ::testing::Types<poly, laur>;
TYPED_TEST_SUITE(supports_twins, twins);

TYPED_TEST(supports_twins, supports_in_term_order) {
  using P = TypeParam;
  const P p = make<P>(sample);
  EXPECT_EQ(points_of(sps::create(p)), (std::vector<point>{{2, 1}, {1, 0}, {0, 0}}));
  // The null polynomial has an empty support, and selecting from it yields null again.
  EXPECT_TRUE(quellix::generic_lists::is_null(sps::create(P{})));
  EXPECT_TRUE(sps::select_terms(P{}, list_of({{0, 0}})).is_null());
  EXPECT_EQ(terms_of(p), sample);  // unchanged
}

TYPED_TEST(supports_twins, selection_by_integer_points) {
  using P = TypeParam;
  const P p = make<P>(sample);
  // The points name (0,0) before (2,1), but the terms come out in the order of the polynomial. The
  // point (5,5) matches no exponent and is ignored.
  EXPECT_EQ(terms_of(sps::select_terms(p, list_of({{0, 0}, {2, 1}, {5, 5}}))),
            (terms{sample[0], sample[2]}));
  EXPECT_TRUE(sps::select_terms(p, quellix::lists_of_integer_vectors::null_list).is_null());
  // Lifted integer points have one coordinate too many: nothing matches.
  EXPECT_TRUE(sps::select_terms(p, list_of({{2, 1, 0}, {1, 0, 3}})).is_null());
  EXPECT_EQ(terms_of(p), sample);
}

TYPED_TEST(supports_twins, selection_by_lifted_points) {
  using P = TypeParam;
  const P p = make<P>(sample);
  // The lifting is never read; two points of the same first coordinates
  // select their term once.
  EXPECT_EQ(terms_of(sps::select_terms(p, flist_of({{1, 0, 7.25}, {1, 0, -3.0}, {0, 0, 1e300}}))),
            (terms{sample[1], sample[2]}));
  // This is the next double above 1, and 1 - 0x1p-53 below is the next one under 1. Both miss
  // their exponent, because coordinates are compared exactly, without tolerance.
  const double off = 1.0 + 0x1p-52;
  EXPECT_TRUE(sps::select_terms(p, flist_of({{off, 0, 0}, {2, 1 - 0x1p-53, 0}})).is_null());
  EXPECT_TRUE(sps::select_terms(p, flist{}).is_null());
  EXPECT_EQ(terms_of(p), sample);
}

TEST(supports, equality_of_lifted_points_and_exponents) {
  quellix::standard_integer_vectors::vector v(1, 2);
  v(1) = 3;
  v(2) = -1;
  quellix::standard_natural_vectors::vector w(1, 2);
  w(1) = 3;
  w(2) = 1;
  EXPECT_TRUE(sps::is_equal(fvec({3, -1, 0.5}), v));
  // A point without a lifting is also accepted: only the coordinates of the exponent vector are
  // compared, and the floating vector must be at least that long.
  EXPECT_TRUE(sps::is_equal(fvec({3, -1}), v));
  EXPECT_FALSE(sps::is_equal(fvec({3, -1 + 1e-15, 0.5}), v));
  EXPECT_FALSE(sps::is_equal(fvec({3}), v));  // too short
  // NaN compares unequal to every number, so such a point never matches.
  EXPECT_FALSE(sps::is_equal(fvec({3, std::numeric_limits<double>::quiet_NaN()}), v));
  EXPECT_TRUE(sps::is_equal(fvec({3, 1, -4}), w));
  EXPECT_FALSE(sps::is_equal(fvec({3, -1, -4}), w));
  const flist l = flist_of({{0, 0, 1}, {3, 1, 2}});
  // The list holds (3,1) with lifting 2, which matches w = (3,1) but not v = (3,-1).
  EXPECT_TRUE(sps::is_in(l, w));
  EXPECT_FALSE(sps::is_in(l, v));
  EXPECT_FALSE(sps::is_in(flist{}, v));
}

template <class S>
class supports_systems : public ::testing::Test {};
using system_twins = ::testing::Types<poly_sys, laur_sys>;
TYPED_TEST_SUITE(supports_systems, system_twins);

// Three polynomials in two unknowns: sample, x1 + x2 + 1, x2^3 + x1.
const std::vector<terms> three{
    sample, {{c1, {1, 0}}, {c2, {0, 1}}, {c3, {0, 0}}}, {{c2, {0, 3}}, {c3, {1, 0}}}};

TYPED_TEST(supports_systems, supports_and_selections) {
  using S = TypeParam;
  const S p = system<S>(three);
  const iarray a = sps::create(p);
  ASSERT_EQ(a.first(), 1);
  ASSERT_EQ(a.last(), 3);
  EXPECT_EQ(points_of(a(3)), (std::vector<point>{{0, 3}, {1, 0}}));
  iarray s(1, 3);
  // All three polynomials contain x1, but list i applies to polynomial i alone, so this point
  // selects nothing from the other two.
  s(1) = list_of({{1, 0}});
  s(2) = list_of({{0, 1}, {0, 0}});
  s(3) = list_of({{0, 3}, {1, 0}});
  const S r = sps::select_terms(p, s);
  EXPECT_EQ(terms_of(r(1)), (terms{sample[1]}));
  EXPECT_EQ(terms_of(r(2)), (terms{three[1][1], three[1][2]}));
  EXPECT_EQ(terms_of(r(3)), three[2]);
  farray f(1, 3);
  f(1) = flist_of({{2, 1, 9}});
  // An empty list gives a null polynomial at its own index, and the result keeps the range 1 to 3.
  f(2) = flist_of({});
  f(3) = flist_of({{1, 0, 0.5}});
  const S g = sps::select_terms(p, f);
  EXPECT_EQ(terms_of(g(1)), (terms{sample[0]}));
  EXPECT_TRUE(g(2).is_null());
  EXPECT_EQ(terms_of(g(3)), (terms{three[2][1]}));
  // The system counts from 1 and the vector of terms from 0. Selection must leave the given system
  // as it was.
  for (integer i = 1; i <= 3; ++i) EXPECT_EQ(terms_of(p(i)), three[std::size_t(i - 1)]);
}

TYPED_TEST(supports_systems, selections_by_a_type_of_mixture) {
  using S = TypeParam;
  const S p = system<S>(three);
  // The first list serves polynomials 1 and 2, and the second list serves polynomial 3.
  const auto mix = quellix_test::vec({2, 1});
  farray f(1, 2);
  f(1) = flist_of({{1, 0, 0.25}, {0, 0, 3}});
  f(2) = flist_of({{0, 3, 1}});
  const S r = sps::select_terms(p, mix, f);
  EXPECT_EQ(terms_of(r(1)), (terms{sample[1], sample[2]}));
  EXPECT_EQ(terms_of(r(2)), (terms{three[1][0], three[1][2]}));
  EXPECT_EQ(terms_of(r(3)), (terms{three[2][0]}));
  iarray s(1, 2);
  s(1) = list_of({{0, 0}});
  s(2) = list_of({{0, 1}, {1, 0}});
  // This mixture covers 1 + 1 = 2 of the three polynomials; the one left over becomes null and
  // raises no error.
  const S q = sps::select_terms(p, quellix_test::vec({1, 1}), s);
  EXPECT_EQ(terms_of(q(1)), (terms{sample[2]}));
  EXPECT_EQ(terms_of(q(2)), (terms{three[1][0], three[1][1]}));
  EXPECT_TRUE(q(3).is_null());
  // Lists or a system that do not cover the mixture.
  EXPECT_THROW(sps::select_terms(p, quellix_test::vec({1, 1, 1}), s), quellix::constraint_error);
  // The mixture asks for 2 + 2 = 4 polynomials and the system has three. The call above fails for
  // the other reason, three groups against two lists.
  EXPECT_THROW(sps::select_terms(p, quellix_test::vec({2, 2}), s), quellix::constraint_error);
}

TYPED_TEST(supports_systems, selection_of_rounded_lifted_points) {
  using S = TypeParam;
  // Two polynomials in two unknowns: the lifting is coordinate 3.
  const S p = system<S>({three[0], three[1]});
  farray f(1, 2);
  f(1) = flist_of({{1 + 1e-9, -1e-9, 0.3}, {0.4, 0.2, 7}});  // (1,0) and (0,0)
  f(2) = flist_of({{-1e-12, 0.5, 1}});                       // (0,1)
  // The coordinate 0.5 has to round to 1. Rounding it to 0 would select the constant term of the
  // second polynomial, which exists too, instead of x2.
  const S r = sps::select_lifted(p, quellix_test::vec({1, 1}), f);
  EXPECT_EQ(terms_of(r(1)), (terms{sample[1], sample[2]}));
  EXPECT_EQ(terms_of(r(2)), (terms{three[1][1]}));
  // The exact form selects none of those.
  const S e = sps::select_terms(p, quellix_test::vec({1, 1}), f);
  EXPECT_TRUE(e(1).is_null());
  EXPECT_TRUE(e(2).is_null());
  // Rounding must not write into the given lists: the length and the lifting 0.3 are still there
  // afterwards.
  EXPECT_EQ(quellix::lists_of_floating_vectors::length_of(f(1)), 2);
  EXPECT_EQ((*quellix::generic_lists::head_of(f(1)))(3), 0.3);  // unchanged
}

}  // namespace test_supports_of_polynomial_systems
}  // namespace laurent_test
