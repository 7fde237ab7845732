/*
 * Checks products kept as lists of factor polynomials: building them, counting factors and
 * unknowns, expanding them into one polynomial, and clearing them. Most tests build a list with
 * product_of, expand it and compare the terms with a known result. The expansion and the list must
 * stay independent, so several tests look at the factors again after expanding. Lists are released
 * explicitly with deep_clear or shallow_clear, both of which leave a null list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "poly_test_helpers.hpp"
#include "polynomials/standard_complex_poly_lists.hpp"

namespace test_standard_complex_poly_lists {

using namespace quellix;
using namespace quellix::standard_complex_poly_lists;
using namespace quellix::standard_complex_poly_lists::lists_of_standard_complex_polynomials;
using quellix_test::cp;
using quellix_test::exponents_of;

// Appends at the tail through last, so the factors keep their order, which matters because the
// number of unknowns is taken from the first one. The vector is passed by value: the moves empty
// only this copy, and a caller's named vector stays usable.
prod_poly product_of(std::vector<poly> factors) {
  prod_poly first, last;
  for (poly& f : factors) append(first, last, std::move(f));
  return first;
}

// Collects the real parts in the order in which the terms are walked, so a comparison also checks
// the term order.
std::vector<double> real_coefficients(const poly& p) {
  std::vector<double> r;
  standard_complex_polynomials::walk_terms(
      p, [&](const standard_complex_polynomials::term& t) { r.push_back(t.cf.re); });
  return r;
}

TEST(PolyLists, TheEmptyProduct) {
  prod_poly p;
  EXPECT_EQ(number_of_factors(p), 0);
  EXPECT_EQ(number_of_unknowns(p), 0);
  EXPECT_TRUE(expand(p).is_null()) << "zero, not the constant one";
  shallow_clear(p);
  EXPECT_TRUE(is_null(p));
  deep_clear(p);
  EXPECT_TRUE(is_null(p));
  try {
    (void)head_of(p);
    FAIL() << "no list_is_null";
  } catch (const lists_of_standard_complex_polynomials::list_is_null& e) {
    // The whole message is compared, so a change to its text breaks this test.
    EXPECT_STREQ(e.what(), "generic_lists:176 instantiated at standard_complex_poly_lists:9");
  }
}

TEST(PolyLists, ExpandingTwoLinearFactorsInTwoUnknowns) {
  // (x - 1)*(x + 1) gives x^2 + x - x - 1; the middle terms cancel and must not remain as terms
  // with coefficient 0.
  prod_poly p = product_of({cp({{1, {1, 0}}, {-1, {0, 0}}}), cp({{1, {1, 0}}, {1, {0, 0}}})});
  EXPECT_EQ(number_of_factors(p), 2);
  EXPECT_EQ(number_of_unknowns(p), 2);
  const poly e = expand(p);
  EXPECT_EQ(exponents_of(e), (std::vector<std::vector<natural>>{{2, 0}, {0, 0}}));
  EXPECT_EQ(real_coefficients(e), (std::vector<double>{1.0, -1.0}));
  // The factors are left as they were.
  EXPECT_EQ(exponents_of(head_of(p)), (std::vector<std::vector<natural>>{{1, 0}, {0, 0}}));
  EXPECT_EQ(real_coefficients(head_of(tail_of(p))), (std::vector<double>{1.0, 1.0}));
  deep_clear(p);
  EXPECT_TRUE(is_null(p));
}

TEST(PolyLists, OneFactorAndCreate) {
  const poly x = cp({{3, {1, 2}}, {1, {0, 0}}});
  prod_poly p = create(x);
  EXPECT_EQ(number_of_factors(p), 1);
  poly e = expand(p);
  EXPECT_TRUE(standard_complex_polynomials::equal(e, x));
  // Clearing the expansion must leave the factor in the list intact.
  standard_complex_polynomials::clear(e);
  EXPECT_TRUE(standard_complex_polynomials::equal(head_of(p), x)) << "the expansion is a copy";
  deep_clear(p);
  EXPECT_EQ(standard_complex_polynomials::number_of_terms(x), 2)
      << "the caller's polynomial was copied into the list";
  prod_poly q = create(cp({{2, {1}}}));
  shallow_clear(q);
  EXPECT_TRUE(is_null(q));
}

TEST(PolyLists, ZeroFactorsAndTheUnknownsOfTheFirstFactor) {
  // A null polynomial is zero, so one such factor anywhere makes the expansion null.
  prod_poly zero_inside = product_of({cp({{1, {1, 0}}}), poly{}, cp({{1, {0, 1}}})});
  EXPECT_TRUE(expand(zero_inside).is_null());
  prod_poly zero_first = product_of({poly{}, cp({{1, {1, 0, 0}}})});
  EXPECT_EQ(number_of_unknowns(zero_first), 0);
  EXPECT_TRUE(expand(zero_first).is_null());
  prod_poly constant_first = product_of({cp({{5, {}}}), cp({{1, {1, 0, 0}}})});
  // The later factor has three unknowns, yet the answer is 0 because only the first factor is
  // consulted.
  EXPECT_EQ(number_of_unknowns(constant_first), 0) << "a constant without exponent vector";
  for (prod_poly* l : {&zero_inside, &zero_first, &constant_first}) deep_clear(*l);
}

TEST(PolyLists, ExpandAgreesWithTheProductOfTheFactors) {
  // The fixed seed makes each run use the same factors.
  quellix_test::seeded r(314);
  for (int trial = 0; trial < 20; ++trial) {
    std::vector<poly> factors;
    const int count = 1 + r.below(4);
    for (int k = 0; k < count; ++k) factors.push_back(quellix_test::random_poly(r, 3, 4, 2));
    // Multiplies from left to right without the list, as an independent result. With a single
    // factor the loop does not run and the expansion must equal that factor.
    poly expected = factors[0];
    for (int k = 1; k < count; ++k) expected = expected * factors[k];
    prod_poly p = product_of(factors);
    const poly e = expand(p);
    EXPECT_TRUE(standard_complex_polynomials::equal(e, expected)) << "seed " << r.seed;
    deep_clear(p);
  }
}

}  // namespace test_standard_complex_poly_lists
