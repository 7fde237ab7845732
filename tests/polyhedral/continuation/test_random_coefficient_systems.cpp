// Random coefficient systems on integer and floating (lifted) supports, in
// both twins: coefficients are the draws of random1 in list order, the
// exponents the rounded first n coordinates, groups of a type of mixture
// share their supports, constants are added only where there is none.
#include <cmath>
#include <vector>

#include "../laurent_test_helpers.hpp"
#include "../polyhedral_test_helpers.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polyhedral/continuation/random_coefficient_systems.hpp"

namespace laurent_test {
namespace test_random_coefficient_systems {

namespace rcs = quellix::random_coefficient_systems;
namespace srn = quellix::standard_random_numbers;
using quellix_test::list_of;
using iarray = quellix::arrays_of_integer_vector_lists::array_of_lists;
using farray = quellix::arrays_of_floating_vector_lists::array_of_lists;

// Every test reseeds with this value before the build it checks, so the coefficients can be
// compared exactly with a replay of the same draws.
constexpr integer seed = 20261215;

// The next k draws of random1 after the seed.
std::vector<complex_number> draws(integer k) {
  // Starts the replay at the first draw. The generator is left k draws further on, so a caller
  // must seed again before building or its coefficients will not match r.
  srn::set_seed(seed);
  std::vector<complex_number> r;
  for (integer j = 0; j < k; ++j) r.push_back(srn::random1());
  return r;
}

// The twin's form: create for polynomials, create_laurent for Laurent ones.
template <class P, class... A>
auto build(A&&... a) {
  // P cannot be deduced, since both twins take the same lists and differ in the polynomial they
  // return; callers must name it.
  if constexpr (std::is_same_v<P, poly>)
    return rcs::create(std::forward<A>(a)...);
  else
    return rcs::create_laurent(std::forward<A>(a)...);
}

template <class P>
class random_twins : public ::testing::Test {};
using twins = ::testing::Types<poly, laur>;
TYPED_TEST_SUITE(random_twins, twins);

TYPED_TEST(random_twins, coefficients_are_the_draws_in_list_order) {
  using P = TypeParam;
  // Prints the seed with any failure below, so that the draws can be reproduced.
  SCOPED_TRACE(seed);
  const auto d = draws(3);
  srn::set_seed(seed);
  // The constant stands first in the list but last among the terms, so the expected order d[1],
  // d[2], d[0] shows that draws follow the list and not the term order. With n = 2 the third entry
  // 9 is left out of the exponents.
  const P p = build<P>(2, list_of({{0, 0}, {2, 1, 9}, {1, 0}}));
  EXPECT_EQ(terms_of(p), (terms{{d[1], {2, 1}}, {d[2], {1, 0}}, {d[0], {0, 0}}}));
  for (const mono& m : terms_of(p)) EXPECT_NEAR(std::hypot(m.cf.re, m.cf.im), 1.0, 1e-15);
  // The same seed gives the same polynomial; the floating form the same.
  srn::set_seed(seed);
  EXPECT_EQ(terms_of(build<P>(2, list_of({{0, 0}, {2, 1, 9}, {1, 0}}))), terms_of(p));
  srn::set_seed(seed);
  // 1.4 rounds to 1 and -0.4 to 0, so the last point is again (1, 0) and the polynomial equals the
  // one from the integer list.
  EXPECT_EQ(terms_of(build<P>(2, flist_of({{0, 0}, {2, 1, 0.73}, {1.4, -0.4}}))), terms_of(p));
}

TYPED_TEST(random_twins, empty_lists_and_merged_points) {
  using P = TypeParam;
  SCOPED_TRACE(seed);
  const auto d = draws(2);
  srn::set_seed(seed);
  EXPECT_TRUE(build<P>(3, quellix::lists_of_integer_vectors::null_list).is_null());
  EXPECT_TRUE(build<P>(3, flist{}).is_null());
  const complex_number next = srn::random1();  // no draw was spent
  EXPECT_EQ(next.re, d[0].re);
  EXPECT_EQ(next.im, d[0].im);
  srn::set_seed(seed);
  // With n = 1 only the first coordinate counts: 2.0 and 2.2 both round to exponent 2. Each point
  // still takes its own draw, and the merged term carries d[0] + d[1].
  const P p = build<P>(1, flist_of({{2.0, 5.0}, {2.2, -1.0}}));
  complex_number sum = d[0];
  sum.re += d[1].re;
  sum.im += d[1].im;
  EXPECT_EQ(terms_of(p), (terms{{sum, {2}}}));
  // A point with fewer than n coordinates raises.
  EXPECT_THROW(build<P>(3, list_of({{1, 2}})), quellix::constraint_error);
}

TEST(random_coefficient_systems, laurent_exponents_round_halves_away_from_zero) {
  SCOPED_TRACE(seed);
  const auto d = draws(2);
  srn::set_seed(seed);
  // 1.5 gives 2 under either rule for halves, but -2.5 gives -3 only when rounding away from zero;
  // rounding to even would give -2.
  const laur p = rcs::create_laurent(2, flist_of({{1.0, 2.0, 0.73}, {1.5, -2.5, 0.1}}));
  EXPECT_EQ(terms_of(p), (terms{{d[0], {1, 2}}, {d[1], {2, -3}}}));
  EXPECT_THROW(rcs::create_laurent(1, flist_of({{std::nan("")}})), quellix::constraint_error);
}

template <class S>
class random_systems : public ::testing::Test {};
using system_twins = ::testing::Types<poly_sys, laur_sys>;
TYPED_TEST_SUITE(random_systems, system_twins);

// Gives build the polynomial type of a system, by which it picks the twin.
template <class S>
using poly_of = typename S::value_type;

TYPED_TEST(random_systems, one_list_per_polynomial_and_by_mixture) {
  using S = TypeParam;
  SCOPED_TRACE(seed);
  const auto d = draws(7);
  // The range starts at 0 to show that the system takes over the bounds of the array of lists.
  iarray s(0, 1);
  s(0) = list_of({{1, 0, 0}, {0, 0, 0}});
  s(1) = list_of({{0, 1, 1}});
  srn::set_seed(seed);
  const S p = build<poly_of<S>>(3, s);
  ASSERT_EQ(p.first(), 0);
  ASSERT_EQ(p.last(), 1);
  EXPECT_EQ(terms_of(p(0)), (terms{{d[0], {1, 0, 0}}, {d[1], {0, 0, 0}}}));
  EXPECT_EQ(terms_of(p(1)), (terms{{d[2], {0, 1, 1}}}));
  farray f(1, 2);
  f(1) = flist_of({{1, 0, 0, 0.5}, {0, 0, 0, 0.25}});
  f(2) = flist_of({{0, 1, 1, 3}});
  srn::set_seed(seed);
  // Mixture (2, 1) uses the first list for polynomials 1 and 2 and the second for 3. Sharing a
  // support does not share coefficients: 2 + 2 + 1 = 5 draws are spent.
  const S q = build<poly_of<S>>(3, quellix_test::vec({2, 1}), f);
  ASSERT_EQ(q.first(), 1);
  ASSERT_EQ(q.last(), 3);
  EXPECT_EQ(terms_of(q(1)), (terms{{d[0], {1, 0, 0}}, {d[1], {0, 0, 0}}}));
  EXPECT_EQ(terms_of(q(2)), (terms{{d[2], {1, 0, 0}}, {d[3], {0, 0, 0}}}));
  EXPECT_EQ(terms_of(q(3)), (terms{{d[4], {0, 1, 1}}}));
  srn::set_seed(seed);
  // The mixture covers 1 + 1 = 2 of the 3 polynomials, so the third stays null.
  const S r = build<poly_of<S>>(3, quellix_test::vec({1, 1}), f);
  EXPECT_TRUE(r(3).is_null());
  // 2 + 2 = 4 polynomials do not fit in 3, and below, three types do not match two lists; both
  // raise.
  EXPECT_THROW(build<poly_of<S>>(3, quellix_test::vec({2, 2}), f), quellix::constraint_error);
  EXPECT_THROW(build<poly_of<S>>(3, quellix_test::vec({1, 1, 1}), f), quellix::constraint_error);
}

TYPED_TEST(random_systems, constants_added_where_there_is_none) {
  using S = TypeParam;
  using P = poly_of<S>;
  SCOPED_TRACE(seed);
  const complex_number a{0.5, -1.0}, c{2.0, 3.0};
  P with = make<P>({{a, {1, 1}}, {a, {0, 0}}});
  rcs::add_constant(with, c);
  EXPECT_EQ(terms_of(with), (terms{{a, {1, 1}}, {a, {0, 0}}}));
  P without = make<P>({{a, {1, 1}}});
  rcs::add_constant(without, c);
  EXPECT_EQ(terms_of(without), (terms{{a, {1, 1}}, {c, {0, 0}}}));
  P zero;
  rcs::add_constant(zero, c);
  // A zero polynomial has no term to tell the number of unknowns, so its constant gets an empty
  // exponent vector.
  EXPECT_EQ(terms_of(zero), (terms{{c, {}}}));
  const auto d = draws(3);
  S s(1, 3);
  s(1) = make<P>({{a, {0, 0}}});
  s(2) = make<P>({{a, {0, 2}}});
  s(3) = make<P>({{a, {0, 1}}});
  srn::set_seed(seed);
  rcs::add_constants(s);  // one draw per polynomial, the first one spent
  EXPECT_EQ(terms_of(s(1)), (terms{{a, {0, 0}}}));
  // Had the constant already in s(1) saved its draw, this one would be d[0]; as it is, polynomial
  // i is paired with d[i - 1].
  EXPECT_EQ(terms_of(s(2)), (terms{{a, {0, 2}}, {d[1], {0, 0}}}));
  EXPECT_EQ(terms_of(s(3)), (terms{{a, {0, 1}}, {d[2], {0, 0}}}));
}

}  // namespace test_random_coefficient_systems
}  // namespace laurent_test
