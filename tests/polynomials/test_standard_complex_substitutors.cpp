/*
 * Checks the replacement of one unknown of a complex polynomial by a constant, by another
 * polynomial or by the solution of a hyperplane, and the dropping of small coefficients. Replacing
 * unknown k gives a polynomial with one unknown less, in which the unknowns after k move down by
 * one place. Many tests run the form that returns a new value first, then the form that changes
 * its argument, and compare the two. Expected terms are listed in the order the polynomial keeps
 * them, while the last test compares values at random points instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "poly_test_helpers.hpp"
#include "polynomials/standard_complex_poly_functions.hpp"
#include "polynomials/standard_complex_substitutors.hpp"

namespace test_standard_complex_substitutors {

using namespace quellix;
using namespace quellix::standard_complex_substitutors;
using quellix_test::cp;
using quellix_test::dv;
using quellix_test::exponents_of;
namespace scp = quellix::standard_complex_polynomials;
using cvec = standard_complex_vectors::vector;
using E = std::vector<std::vector<natural>>;
using C = std::vector<complex_number>;

C coefficients_of(const poly& p) {
  C r;
  scp::walk_terms(p, [&](const term& t) { r.push_back(t.cf); });
  return r;
}

// Order counts here as well as content: e and c list the terms from the first kept to the last.
// The coefficients are compared with no tolerance, so the expected numbers have to be the exact
// doubles the arithmetic gives. The size is asserted first because the loop indexes got by the
// length of c.
void expect_poly(const poly& p, const E& e, const C& c) {
  EXPECT_EQ(exponents_of(p), e);
  const C got = coefficients_of(p);
  ASSERT_EQ(got.size(), c.size());
  for (std::size_t j = 0; j < c.size(); ++j) {
    EXPECT_EQ(got[j].re, c[j].re) << "term " << j;
    EXPECT_EQ(got[j].im, c[j].im) << "term " << j;
  }
}

// Every term of p carries an exponent vector of the given length.
void expect_lengths(const poly& p, std::int64_t n) {
  scp::walk_terms(p, [&](const term& t) {
    ASSERT_TRUE(t.dg);
    EXPECT_EQ(t.dg->first(), 1);
    EXPECT_EQ(t.dg->length(), n);
  });
}

// ---------------------------------------------------------------------------
// Constants.

TEST(SubstituteConstant, PolynomialCases) {
  struct row {
    const char* what;
    integer k;
    complex_number c;
    poly p;
    E e;
    C coefficients;
  };
  std::vector<row> rows;
  // 3 x1 x2^2 gives 3 * 2 * 2 = 12 times x1, while x2 and -1 give 2 - 1 = 1 for the constant.
  rows.push_back({"2 for x2 in 3 x1 x2^2 + x2 - 1: the constants 2 and -1 merge",
                  2,
                  {2.0, 0.0},
                  cp({{3, {1, 2}}, {1, {0, 1}}, {-1, {0, 0}}}),
                  {{1}, {0}},
                  {{12.0, 0.0}, {1.0, 0.0}}});
  rows.push_back({"0 for x1 in x1 x2 + 5: the first term vanishes",
                  1,
                  {0.0, 0.0},
                  cp({{1, {1, 1}}, {5, {0, 0}}}),
                  {{0}},
                  {{5.0, 0.0}}});
  // i^3 = -i becomes the constant and i^2 = -1 the factor of x2, now the first unknown.
  // Multiplying by i step by step keeps the parts whole numbers, so the exact comparison holds.
  rows.push_back({"i for x1 in x1^3 + x1^2 x2: one multiplication per unit",
                  1,
                  {0.0, 1.0},
                  cp({{1, {3, 0}}, {1, {2, 1}}}),
                  {{1}, {0}},
                  {{-1.0, 0.0}, {0.0, -1.0}}});
  // x3 takes place 2 with its exponent 2, and 2 * 3^2 = 18 is left as a constant.
  rows.push_back({"3 for the middle unknown: the last one moves down",
                  2,
                  {3.0, 0.0},
                  cp({{1, {1, 1, 2}}, {2, {0, 2, 0}}}),
                  {{1, 2}, {0, 0}},
                  {{3.0, 0.0}, {18.0, 0.0}}});
  // x1^3 led the polynomial by its degree 3 but turns into the constant 1, so it has to move
  // behind x2 x3 and x3.
  rows.push_back({"the terms fall back into order",
                  1,
                  {1.0, 0.0},
                  cp({{1, {3, 0, 0}}, {1, {0, 1, 1}}, {1, {0, 0, 1}}}),
                  {{1, 1}, {0, 1}, {0, 0}},
                  {{1.0, 0.0}, {1.0, 0.0}, {1.0, 0.0}}});
  rows.push_back({"zero stays zero", 1, {2.0, 0.0}, poly{}, {}, {}});
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    const poly before = r.p;
    // r is const, which selects the form that returns a new polynomial. The variable in_place
    // below is not const and selects the form that changes its argument; elsewhere std::as_const
    // makes the choice for variables that could be changed.
    const poly fresh = substitute(r.k, r.c, r.p);
    expect_poly(fresh, r.e, r.coefficients);
    EXPECT_TRUE(scp::equal(r.p, before)) << "the value form changes nothing given";
    poly in_place = r.p;
    substitute(r.k, r.c, in_place);
    EXPECT_TRUE(scp::equal(in_place, fresh));
  }
}

TEST(SubstituteConstant, Terms) {
  const term t{{2.0, 0.0}, dv({1, 3, 2})};
  const term r = substitute(2, complex_number{-1.0, 0.0}, t);
  EXPECT_EQ(r.cf.re, -2.0);
  ASSERT_TRUE(r.dg);
  EXPECT_TRUE(standard_natural_vectors::equal(*r.dg, standard_natural_vectors::vector(1, {1, 2})));
  EXPECT_TRUE(
      standard_natural_vectors::equal(*t.dg, standard_natural_vectors::vector(1, {1, 3, 2})))
      << "the given term keeps its exponents";

  term u{{2.0, 0.0}, dv({1, 3, 2})};
  // Holding the old vector keeps it alive, so the new one cannot land at the same address and the
  // comparison of the pointers is meaningful.
  const quellix::generic_polynomials::degrees old = u.dg;
  substitute(2, complex_number{-1.0, 0.0}, u);
  EXPECT_TRUE(scp::equal(u, r));
  EXPECT_NE(u.dg, old) << "a new exponent vector replaces the old one";

  term z{{5.0, 0.0}, nullptr};
  substitute(1, complex_number{7.0, 0.0}, z);
  EXPECT_FALSE(z.dg) << "a lone constant keeps its missing exponent vector";
  EXPECT_EQ(z.cf.re, 5.0);
}

TEST(SubstituteConstant, AMissingExponentVectorCountsAsZeros) {
  // x1 x2 + 1, the constant without exponent vector: substituting 2 for x1
  // gives 2 x2 + 1, the constant with the zero vector of one unknown.
  poly p = cp({{1, {1, 1}}});
  scp::add(p, scp::one_term);
  // The constant has no exponents to shorten, yet in the result it must carry a vector of length 1
  // like the other term.
  const poly r = substitute(1, complex_number{2.0, 0.0}, std::as_const(p));
  expect_poly(r, {{1}, {0}}, {{2.0, 0.0}, {1.0, 0.0}});
  expect_lengths(r, 1);

  // x1 + 1 with x1 = -1 cancels completely.
  poly q = cp({{1, {1}}});
  scp::add(q, scp::one_term);
  EXPECT_TRUE(substitute(1, complex_number{-1.0, 0.0}, std::as_const(q)).is_null());
}

TEST(SubstituteConstant, AnIndexOutsideTheExponentsIsRefused) {
  const poly p = cp({{1, {1, 1}}});
  EXPECT_THROW((void)substitute(3, complex_number{1.0, 0.0}, p), constraint_error);
  EXPECT_THROW((void)substitute(0, complex_number{1.0, 0.0}, p), constraint_error);
  const term t{{1.0, 0.0}, dv({1, 1})};
  EXPECT_THROW((void)substitute(3, complex_number{1.0, 0.0}, t), constraint_error);
}

TEST(SubstituteConstant, Systems) {
  // The system starts at index 0, and the result has to keep that range rather than start at 1.
  poly_sys s(0, 1);
  s(0) = cp({{3, {1, 2}}, {1, {0, 1}}, {-1, {0, 0}}});
  s(1) = cp({{1, {2, 1}}});
  const poly_sys r = substitute(2, complex_number{2.0, 0.0}, std::as_const(s));
  ASSERT_EQ(r.first(), 0);
  ASSERT_EQ(r.last(), 1);
  expect_poly(r(0), {{1}, {0}}, {{12.0, 0.0}, {1.0, 0.0}});
  expect_poly(r(1), {{2}}, {{2.0, 0.0}});
  substitute(2, complex_number{2.0, 0.0}, s);
  EXPECT_EQ(s.first(), 0);
  EXPECT_TRUE(scp::equal(s(0), r(0)));
  EXPECT_TRUE(scp::equal(s(1), r(1)));
}

// ---------------------------------------------------------------------------
// Purification.

TEST(Purify, DropsSmallCoefficientsAndKeepsTheTolerance) {
  poly p;
  scp::add(p, term{{1.0e-7, 0.0}, dv({2})});
  scp::add(p, term{{1.0e-6, 0.0}, dv({3})});
  scp::add(p, term{{0.5e-6, 0.5e-6}, dv({1})});  // |re| + |im| equals the tolerance
  scp::add(p, term{{0.0, -0.9e-6}, dv({4})});
  scp::add(p, term{{3.0, 0.0}, dv({0})});
  // The size measured is |re| + |im|, and only terms strictly below the tolerance go. The term
  // 0.5e-6 + 0.5e-6 i measures 1.0e-6 and stays, though its modulus is about 0.71e-6.
  purify(p, 1.0e-6);
  expect_poly(p, {{3}, {1}, {0}}, {{1.0e-6, 0.0}, {0.5e-6, 0.5e-6}, {3.0, 0.0}});
}

TEST(Purify, APolynomialWithoutUnknownsBecomesZero) {
  poly p = cp({{4, {0, 0}}, {1, {0, 2}}});
  purify(p, 0.0);
  EXPECT_FALSE(p.is_null()) << "two unknowns";
  poly q;
  // The range 1..0 is empty, so this constant has a vector but no unknowns. It is cleared although
  // 4 is far above the tolerance, as is the polynomial one below, whereas the constant in two
  // unknowns above stays.
  scp::add(q, term{{4.0, 0.0}, std::make_shared<standard_natural_vectors::vector>(1, 0)});
  purify(q, 1.0e-10);
  EXPECT_TRUE(q.is_null());
  poly c = scp::one_poly;
  purify(c, 1.0e-10);
  EXPECT_TRUE(c.is_null());
  poly small = cp({{1, {1}}});
  scp::mul(small, complex_number{1.0e-12, 0.0});
  purify(small, 1.0e-10);
  EXPECT_TRUE(small.is_null());
}

// ---------------------------------------------------------------------------
// The factor of a hyperplane.

TEST(SubstituteFactor, SolvesTheHyperplaneForTheUnknown) {
  // 1 + 2 x1 + 4 x2 = 0 gives x2 = -0.25 - 0.5 x1.
  const poly f = substitute_factor(2, cvec(0, {{1.0, 0.0}, {2.0, 0.0}, {4.0, 0.0}}));
  // Index 0 of the vector is the constant and index i the factor of xi. The others are divided by
  // -4: 1 / -4 = -0.25 and 2 / -4 = -0.5.
  expect_poly(f, {{1}, {0}}, {{-0.5, 0.0}, {-0.25, 0.0}});
  // Eliminating x1 of 1 + 2 x1 + 4 x2 + 8 x3: the unknowns after it move down.
  const poly g = substitute_factor(1, cvec(0, {{1.0, 0.0}, {2.0, 0.0}, {4.0, 0.0}, {8.0, 0.0}}));
  // Dividing by -2 gives -0.5 - 2 x2 - 4 x3, and x2 and x3 are then the first and second unknown.
  expect_poly(g, {{1, 0}, {0, 1}, {0, 0}}, {{-2.0, 0.0}, {-4.0, 0.0}, {-0.5, 0.0}});
}

TEST(SubstituteFactor, OnlyTheLinearCoefficientsMeetTheThreshold) {
  // h(2) is -1, so the other coefficients carry over unchanged. Of the linear ones 1e-10 is left
  // out and 2e-10 kept; the constant 1e-12 is smaller than both and still stays.
  const poly f =
      substitute_factor(2, cvec(0, {{1.0e-12, 0.0}, {1.0e-10, 0.0}, {-1.0, 0.0}, {2.0e-10, 0.0}}));
  // x2 = 1e-12 + 1e-10 x1 + 2e-10 x3: 1e-10 is not above the threshold.
  expect_poly(f, {{0, 1}, {0, 0}}, {{2.0e-10, 0.0}, {1.0e-12, 0.0}});
  // A zero constant is left out.
  const poly g = substitute_factor(2, cvec(0, {{0.0, 0.0}, {1.0, 0.0}, {1.0, 0.0}}));
  expect_poly(g, {{1}}, {{-1.0, 0.0}});
}

TEST(SubstituteFactor, RefusesWhatGivesNoFactor) {
  const cvec h(0, {{1.0, 0.0}, {2.0, 0.0}, {0.0, 0.0}});
  EXPECT_THROW((void)substitute_factor(2, h), constraint_error) << "h(k) is zero";
  EXPECT_THROW((void)substitute_factor(3, h), constraint_error);
  EXPECT_THROW((void)substitute_factor(0, h), constraint_error);
  // A vector that starts at 1 has no place for the constant and is refused as well.
  EXPECT_THROW((void)substitute_factor(1, cvec(1, {{1.0, 0.0}, {2.0, 0.0}})), constraint_error);
}

// ---------------------------------------------------------------------------
// Polynomials for an unknown.

TEST(SubstitutePolynomial, PowersOfTheSubstitute) {
  // 1 - y1 for x2 in x1 x2^2 gives y1 - 2 y1^2 + y1^3.
  const poly s = cp({{1, {0}}, {-1, {1}}});
  const poly p = cp({{1, {1, 2}}});
  const poly r = substitute(2, s, p);
  expect_poly(r, {{3}, {2}, {1}}, {{1.0, 0.0}, {-2.0, 0.0}, {1.0, 0.0}});
  poly q = p;
  substitute(2, s, q);
  EXPECT_TRUE(scp::equal(q, r));
}

TEST(SubstitutePolynomial, OnlyThePowersArePurified) {
  // x1 + 1e-11 for x2 in x1 x2 + 1e-11 x1: the power gives x1^2 + 1e-11 x1,
  // whose small term goes; the small term of p itself stays.
  poly s = cp({{1, {1}}});
  scp::add(s, term{{1.0e-11, 0.0}, dv({0})});
  poly p = cp({{1, {1, 1}}});
  scp::add(p, term{{1.0e-11, 0.0}, dv({1, 0})});
  // Had the small term of the power stayed, it would have merged with that of p to 2e-11 x1; the
  // expected 1e-11 shows that one of the two went.
  expect_poly(substitute(2, s, std::as_const(p)), {{2}, {1}}, {{1.0, 0.0}, {1.0e-11, 0.0}});
}

TEST(SubstitutePolynomial, InOneUnknownOnlyTheConstantStays) {
  // Every power of s has no unknowns left, and purification clears it.
  const poly p = cp({{1, {2}}, {2, {1}}, {3, {0}}});
  const poly s = cp({{5, {}}});
  const poly r = substitute(1, s, p);
  expect_poly(r, {{}}, {{3.0, 0.0}});
  expect_lengths(r, 0);
}

TEST(SubstitutePolynomial, Systems) {
  const poly s = cp({{1, {0}}, {-1, {1}}});
  poly_sys p(1, 2);
  p(1) = cp({{1, {1, 2}}});
  p(2) = cp({{1, {0, 1}}, {1, {1, 0}}});
  const poly_sys r = substitute(2, s, std::as_const(p));
  expect_poly(r(1), {{3}, {2}, {1}}, {{1.0, 0.0}, {-2.0, 0.0}, {1.0, 0.0}});
  expect_poly(r(2), {{0}}, {{1.0, 0.0}});  // x1 + (1 - x1)
  substitute(2, s, p);
  EXPECT_TRUE(scp::equal(p(1), r(1)));
  EXPECT_TRUE(scp::equal(p(2), r(2)));
}

TEST(SubstitutePolynomial, ExponentRangesMustAgree) {
  const poly s = cp({{1, {1, 1}}});  // two unknowns where one remains
  EXPECT_THROW((void)substitute(2, s, cp({{1, {1, 1}}})), constraint_error);
}

// ---------------------------------------------------------------------------
// Hyperplanes for an unknown.

TEST(SubstituteHyperplane, PolynomialsAndSystems) {
  const cvec h(0, {{1.0, 0.0}, {2.0, 0.0}, {4.0, 0.0}});
  // x1 + x2 with x2 = -0.25 - 0.5 x1 is 0.5 x1 - 0.25.
  const poly p = cp({{1, {1, 0}}, {1, {0, 1}}});
  const poly r = substitute(2, h, p);
  expect_poly(r, {{1}, {0}}, {{0.5, 0.0}, {-0.25, 0.0}});
  EXPECT_TRUE(scp::equal(r, substitute(2, substitute_factor(2, h), p)));
  poly q = p;
  substitute(2, h, q);
  EXPECT_TRUE(scp::equal(q, r));

  poly_sys s(1, 2);
  s(1) = p;
  s(2) = cp({{1, {0, 2}}});
  const poly_sys rs = substitute(2, h, std::as_const(s));
  EXPECT_TRUE(scp::equal(rs(1), r));
  // (-0.25 - 0.5 x1)^2 = 0.25 x1^2 + 0.25 x1 + 0.0625
  expect_poly(rs(2), {{2}, {1}, {0}}, {{0.25, 0.0}, {0.25, 0.0}, {0.0625, 0.0}});
  substitute(2, h, s);
  EXPECT_TRUE(scp::equal(s(1), rs(1)));
  EXPECT_TRUE(scp::equal(s(2), rs(2)));
}

// ---------------------------------------------------------------------------
// Oracle: the substituted polynomial at the shortened point has the value of
// the original at the point with x(k) put in.

TEST(SubstituteOracle, ValuesAgreeAtRandomPoints) {
  quellix_test::seeded r;
  SCOPED_TRACE(testing::Message() << "seed " << r.seed);
  namespace fun = standard_complex_poly_functions;
  for (int round = 0; round < 40; ++round) {
    const integer n = 2 + r.below(3);
    const integer k = 1 + r.below(n);
    const poly p = quellix_test::random_poly(r, n, 8, 4);
    const poly s = quellix_test::random_poly(r, n - 1, 3, 2);
    cvec y(1, n - 1);
    for (auto& yi : y) yi = r.cnum();
    cvec x(1, n);
    // x is y with a gap at k. For n = 3 and k = 2, x(1) = y(1) and x(3) = y(2), and x(2) is set to
    // the substituted value before each evaluation.
    for (integer i = 1; i < k; ++i) x(i) = y(i);
    for (integer i = k + 1; i <= n; ++i) x(i) = y(i - 1);

    const complex_number c = r.cnum();
    x(k) = c;
    const complex_number want_c = fun::eval(p, x);
    const complex_number got_c = fun::eval(substitute(k, c, p), y);
    EXPECT_NEAR(got_c.re, want_c.re, 1.0e-12 * (1 + std::abs(want_c.re)));
    EXPECT_NEAR(got_c.im, want_c.im, 1.0e-12 * (1 + std::abs(want_c.im)));

    // The value of s at the shortened point takes the place of xk, so the untouched p can serve as
    // the reference.
    x(k) = fun::eval(s, y);
    const complex_number want_s = fun::eval(p, x);
    const complex_number got_s = fun::eval(substitute(k, s, p), y);
    // Powers of s bring in more rounding than powers of a number, and their small coefficients are
    // dropped, hence the wider bound.
    EXPECT_NEAR(got_s.re, want_s.re, 1.0e-8 * (1 + std::abs(want_s.re)));
    EXPECT_NEAR(got_s.im, want_s.im, 1.0e-8 * (1 + std::abs(want_s.im)));
  }
}

}  // namespace test_standard_complex_substitutors
