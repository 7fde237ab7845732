/*
 * Converts Laurent polynomials, whose exponents may be negative, into ordinary ones and back, and
 * compares exponent lists and coefficients with results worked by hand. The way out multiplies by
 * a monomial: either the negated minimal degrees, which the conversion can hand back, or one that
 * the caller supplies. Systems are shifted polynomial by polynomial. The round trips show what
 * survives: a constant term pins the shift to zero, while a common monomial factor is divided out
 * and lost.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "poly_test_helpers.hpp"
#include "polynomials/standard_laur_poly_convertors.hpp"
#include "polynomials/standard_poly_laur_convertors.hpp"

namespace test_polynomial_convertors {

using namespace quellix;
using namespace quellix::standard_laur_poly_convertors;
using namespace quellix::standard_poly_laur_convertors;
using quellix_test::cp;
using quellix_test::exponents_of;
namespace scl = standard_complex_laurentials;

using exps = std::vector<std::vector<natural>>;

// A Laurent polynomial from (coefficient, exponents) pairs; an empty list
// stands for a term without exponent vector.
scl::poly lp(std::initializer_list<std::pair<double, std::initializer_list<integer>>> terms) {
  scl::poly p;
  for (const auto& [c, e] : terms)
    scl::add(
        p, scl::term{
               standard_complex_numbers::create(c),
               e.size() == 0 ? nullptr : std::make_shared<standard_integer_vectors::vector>(1, e)});
  return p;
}

// Indexed from 1, like the vectors built in lp, so that the two can be added entry by entry.
standard_integer_vectors::link_to_vector iv(std::initializer_list<integer> e) {
  return std::make_shared<standard_integer_vectors::vector>(1, e);
}

// Drops the index range, so that only the values are compared.
std::vector<integer> entries(const standard_integer_vectors::vector& v) {
  return {v.begin(), v.end()};
}

// The coefficient of p at the monomial e.
double coefficient(const poly& p, std::initializer_list<natural> e) {
  // The imaginary part is left out, which is enough for the real coefficients used here.
  return standard_complex_polynomials::coeff(p, quellix_test::dv(e)).re;
}

TEST(LaurentToPolynomial, ShiftsByTheNegatedMinimalDegrees) {
  // x^-1*y^2 + 3*y^-2: minimal degrees (-1, -2), y^4 + 3*x.
  const scl::poly L = lp({{1, {-1, 2}}, {3, {0, -2}}});
  EXPECT_EQ(entries(*scl::minimal_degrees(L)), (std::vector<integer>{-1, -2}));
  EXPECT_TRUE(is_genuine_laurent(L));
  scl::term tl;
  const poly p = laurent_polynomial_to_polynomial(L, tl);
  ASSERT_TRUE(tl.dg);
  // The shift (1, 2) takes (-1, 2) to (0, 4) and (0, -2) to (1, 0).
  EXPECT_EQ(entries(*tl.dg), (std::vector<integer>{1, 2}));
  EXPECT_EQ(tl.cf.re, 1.0);
  EXPECT_EQ(exponents_of(p), (exps{{0, 4}, {1, 0}}));
  EXPECT_EQ(coefficient(p, {0, 4}), 1.0);
  EXPECT_EQ(coefficient(p, {1, 0}), 3.0);
  EXPECT_TRUE(standard_complex_polynomials::equal(laurent_polynomial_to_polynomial(L), p));
}

TEST(LaurentToPolynomial, DividesOutACommonMonomial) {
  // x^2*y + x^3: minimal degrees (2, 0), y + x, tl = (-2, 0).
  const scl::poly L = lp({{1, {2, 1}}, {1, {3, 0}}});
  // No exponent is negative, yet the conversion still shifts: the minimum 2 of x is taken off both
  // terms.
  EXPECT_FALSE(is_genuine_laurent(L));
  scl::term tl;
  const poly p = laurent_polynomial_to_polynomial(L, tl);
  EXPECT_EQ(entries(*tl.dg), (std::vector<integer>{-2, 0}));
  // Both terms have degree 1, so the first exponent decides and x precedes y.
  EXPECT_EQ(exponents_of(p), (exps{{1, 0}, {0, 1}}));
}

TEST(LaurentToPolynomial, TheZeroPolynomialAndConstants) {
  scl::term tl;
  EXPECT_TRUE(laurent_polynomial_to_polynomial(scl::poly{}, tl).is_null());
  ASSERT_TRUE(tl.dg);
  // For the zero polynomial the monomial gets a vector of length 0, not a null one.
  EXPECT_EQ(tl.dg->length(), 0);
  EXPECT_FALSE(is_genuine_laurent(scl::poly{}));

  // An ordinary polynomial with a constant term converts to itself.
  const poly q = cp({{2, {1, 1}}, {-1, {0, 2}}, {5, {0, 0}}});
  EXPECT_TRUE(standard_complex_polynomials::equal(
      laurent_polynomial_to_polynomial(polynomial_to_laurent_polynomial(q)), q));
  // A constant without exponent vector counts as exponents zero: x^-1 + 1
  // becomes 1 + x.
  const poly r = laurent_polynomial_to_polynomial(lp({{1, {-1}}, {1, {}}}));
  EXPECT_EQ(exponents_of(r), (exps{{1}, {0}}));
}

TEST(LaurentToPolynomial, TheGivenMonomialIsAddedAsItIs) {
  const scl::poly L = lp({{2, {-1, 0}}, {1, {0, 1}}});
  const scl::term tl{standard_complex_numbers::create(7.0), iv({1, 3})};
  const poly p = laurent_polynomial_to_polynomial(L, tl);  // the const form: tl is read
  // (-1, 0) + (1, 3) = (0, 3) and (0, 1) + (1, 3) = (1, 4). The factor y^3 in both terms stays,
  // because a given monomial is not reduced to the smallest one.
  EXPECT_EQ(exponents_of(p), (exps{{1, 4}, {0, 3}}));
  EXPECT_EQ(coefficient(p, {0, 3}), 2.0);  // the coefficient of tl is not used
  // A zero shift would leave x^-1 negative, which natural exponents cannot hold, so the conversion
  // throws.
  const scl::term too_small{standard_complex_numbers::create(1.0), iv({0, 0})};
  EXPECT_THROW((void)laurent_polynomial_to_polynomial(L, too_small), constraint_error);
}

TEST(LaurentToPolynomial, SystemsShiftEachPolynomialByItsOwnMonomial) {
  standard_complex_laur_systems::laur_sys L(1, 2);
  L(1) = lp({{1, {-1, 0}}, {1, {0, 1}}});  // x^-1 + y
  L(2) = lp({{1, {0, -1}}, {1, {1, 0}}});  // y^-1 + x
  EXPECT_TRUE(is_genuine_laurent(L));
  const poly_sys p = laurent_to_polynomial_system(L);
  ASSERT_EQ(p.first(), 1);
  ASSERT_EQ(p.last(), 2);
  // The shifts differ, (1, 0) for the first and (0, 1) for the second, but both polynomials become
  // x*y + 1.
  for (integer i = 1; i <= 2; ++i) EXPECT_EQ(exponents_of(p(i)), (exps{{1, 1}, {0, 0}}));
  standard_complex_laur_systems::laur_sys O(1, 2);
  O(1) = lp({{1, {1, 0}}});
  O(2) = lp({{1, {0, 0}}, {1, {0, 1}}});
  EXPECT_FALSE(is_genuine_laurent(O));
}

TEST(PolynomialToLaurent, RoundTrips) {
  // The range starts at 0 to show that the conversions keep the bounds of the system.
  poly_sys p(0, 1);
  p(0) = cp({{1, {2, 0}}, {3, {0, 1}}, {-2, {0, 0}}});  // a constant term
  p(1) = cp({{1, {2, 1}}, {4, {1, 1}}});                // the common factor x*y
  const standard_complex_laur_systems::laur_sys L = polynomial_to_laurent_system(p);
  ASSERT_EQ(L.first(), 0);
  ASSERT_EQ(L.last(), 1);
  EXPECT_EQ(scl::number_of_terms(L(1)), 2);
  const poly_sys q = laurent_to_polynomial_system(L);
  EXPECT_TRUE(standard_complex_polynomials::equal(q(0), p(0)));
  // x^2*y + 4*x*y has minimal degrees (1, 1), so it comes back as x + 4.
  EXPECT_EQ(exponents_of(q(1)), (exps{{1, 0}, {0, 0}}));
  EXPECT_EQ(coefficient(q(1), {0, 0}), 4.0);
}

// One entry below zero is enough, wherever it stands; zeros do not count. The last vector has the
// empty range 1..0 and gives false.
TEST(ExponentVectors, NegativeTestsEveryEntry) {
  EXPECT_TRUE(negative(standard_integer_vectors::vector(1, {0, 3, -1})));
  EXPECT_FALSE(negative(standard_integer_vectors::vector(1, {0, 3, 1})));
  EXPECT_FALSE(negative(standard_integer_vectors::vector(1, 0)));
}

}  // namespace test_polynomial_convertors
