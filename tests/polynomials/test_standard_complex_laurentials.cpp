/*
 * Exercises polynomials with integer exponents of either sign: the term order, insertion,
 * arithmetic, derivatives, degrees, copies and constants. A polynomial is a list of terms with
 * nonzero coefficients in decreasing order, by total degree and then by the first exponent that
 * differs. Adding a term finds its place, merges it with an equal one and removes what cancels,
 * and the arithmetic has to end in the same form. A term may lack an exponent vector; it then
 * counts as a constant with order rules of its own. Small cases are worked by hand, and the last
 * test checks the order on random input.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>

#include "laurent_test_helpers.hpp"
#include "poly_test_helpers.hpp"

namespace test_standard_complex_laurentials {

using namespace quellix;
using namespace quellix_test;
using E = std::vector<std::vector<integer>>;
using C = standard_complex_numbers::complex_number;

// No tolerance: the small whole numbers used here are added and multiplied without rounding.
bool same(const C& a, const C& b) { return a.re == b.re && a.im == b.im; }

// ---------------------------------------------------------------------------
// The term order.

TEST(LaurentOrder, RanksByTotalDegreeThenFirstDifference) {
  struct row {
    std::initializer_list<integer> a, b;
    bool above, below;
  };
  // The sum decides first: (-3, 5) has sum 2 and ranks above (1, 0) with sum 1, though its first
  // entry is smaller. With equal sums, as for (0, -1) and (-1, 0), the first difference decides.
  // Equal vectors rank neither way.
  const row rows[] = {
      {{1, -1}, {0, 0}, true, false},  {{-1, 0}, {0, 0}, false, true},
      {{2, 0}, {1, -1}, true, false},  {{-3, 5}, {1, 0}, true, false},
      {{0, -1}, {-1, 0}, true, false}, {{-1, -1}, {-1, -1}, false, false},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(laur::ranks_above(iv(r.a), iv(r.b)), r.above);
    EXPECT_EQ(laur::ranks_below(iv(r.a), iv(r.b)), r.below);
    // Named in full because an infix > on two shared pointers would find the standard comparison
    // of addresses.
    EXPECT_EQ(laur::operator>(iv(r.a), iv(r.b)), r.above);
    EXPECT_EQ(laur::operator<(iv(r.a), iv(r.b)), r.below);
  }
}

TEST(LaurentOrder, NullIsJudgedBySumAndRangesMustAgree) {
  const laur::degrees none;
  // The missing vector counts as sum 0 here, against sum 1.
  EXPECT_TRUE(laur::ranks_above(iv({0, 1}), none));
  EXPECT_TRUE(laur::ranks_below(none, iv({0, 1})));
  // A null vector beside one of negative sum: neither order holds.
  EXPECT_FALSE(laur::ranks_above(none, iv({-1, 0})));
  EXPECT_FALSE(laur::ranks_below(none, iv({-1, 0})));
  EXPECT_FALSE(laur::ranks_above(iv({-1, 0}), none));
  EXPECT_FALSE(laur::ranks_below(iv({-1, 0}), none));
  // A missing vector and a vector of zeros are different to equal, though both describe a
  // constant.
  EXPECT_FALSE(laur::equal(none, iv({0, 0})));
  // Equal sums over different ranges are a caller's error.
  EXPECT_THROW((void)laur::ranks_above(iv({1, -1}), iv({0})), constraint_error);
  // The sums 1 and 0 already differ, so the ranges are not compared and nothing is thrown.
  EXPECT_TRUE(laur::ranks_above(iv({1, 0}), iv({0})));
}

TEST(StandardComplexLaurentials, TermsStandInDecreasingOrderWhateverTheInsertionOrder) {
  // x1^2 + x1*x2^-1 + 3 + x1^-1: total degrees 2, 0, 0, -1.
  std::array<laur::term, 4> terms = {lterm({1, 0}, {2, 0}), lterm({1, 0}, {1, -1}),
                                     lterm({3, 0}, {0, 0}), lterm({1, 0}, {-1, 0})};
  const E expected = {{2, 0}, {1, -1}, {0, 0}, {-1, 0}};
  // Must start sorted: next_permutation stops after the last arrangement, and only from the first
  // one does it visit all 24.
  std::array<int, 4> order = {0, 1, 2, 3};
  do {
    laur::poly p;
    for (int k : order) laur::add(p, terms[k]);
    EXPECT_EQ(lexponents(p), expected);
  } while (std::next_permutation(order.begin(), order.end()));
}

TEST(StandardComplexLaurentials, AddMergesAndRemoves) {
  laur::poly p = lp({{1, {2, 0}}, {1, {1, -1}}, {3, {0, 0}}, {1, {-1, 0}}});
  // 3 - 3 cancels, and the term leaves the list instead of staying with a zero coefficient.
  laur::add(p, lterm({-3, 0}, {0, 0}));
  EXPECT_EQ(lexponents(p), (E{{2, 0}, {1, -1}, {-1, 0}}));
  // Merges to 1 + 1 = 2, so the number of terms stays 3.
  laur::add(p, lterm({1, 0}, {-1, 0}));
  EXPECT_TRUE(same(laur::coeff(p, iv({-1, 0})), C{2, 0}));
  EXPECT_EQ(laur::number_of_terms(p), 3);

  laur::poly z;
  laur::add(z, lterm({2, 1}, {-1, 3}));
  laur::add(z, lterm({-2, -1}, {-1, 3}));
  EXPECT_TRUE(z.is_null());
  // A term that is zero from the start is not inserted either.
  laur::add(z, lterm({0, 0}, {1, 1}));
  EXPECT_TRUE(z.is_null());
}

TEST(StandardComplexLaurentials, ANullVectorBesideNegativeSumsKeepsLooking) {
  // The constant without exponent vector ranks neither way against x1^-1,
  // so the walk passes it and merges with the second x1^-1 further down.
  laur::poly p;
  laur::add(p, lterm({1, 0}, {1}));
  laur::add(p, lterm({5, 0}, {}));
  laur::add(p, lterm({1, 0}, {-1}));
  laur::add(p, lterm({4, 0}, {-1}));
  EXPECT_EQ(lexponents(p), (E{{1}, {}, {-1}}));
  EXPECT_TRUE(same(laur::coeff(p, iv({-1})), C{5, 0}));
}

TEST(StandardComplexLaurentials, ZeroAndConstants) {
  const laur::poly z;
  EXPECT_EQ(laur::number_of_unknowns(z), 0);
  EXPECT_EQ(laur::number_of_terms(z), 0);
  // The same value as the degree of x1^-1, so a degree of -1 does not prove that a polynomial is
  // zero.
  EXPECT_EQ(laur::degree(z), -1);
  // With no exponent to look at, the results are sentinels: far too low for a maximum and far too
  // high for a minimum.
  EXPECT_EQ(laur::maximal_degree(z, 1), -100000);
  EXPECT_EQ(laur::minimal_degree(z, 1), 100000);
  EXPECT_EQ(laur::maximal_degrees(z)->length(), 0);
  EXPECT_EQ(laur::minimal_degrees(z)->length(), 0);
  // The head of the zero polynomial is a zero term without exponent vector, whereas head_of on an
  // empty term list throws.
  EXPECT_TRUE(same(laur::head(z).cf, C{0, 0}));
  EXPECT_FALSE(laur::head(z).dg);

  EXPECT_TRUE(laur::create(0).is_null());
  EXPECT_TRUE(laur::create(lterm({0, 0}, {-1, 2})).is_null());
  EXPECT_TRUE(laur::create(C{0, 0}).is_null());
  const laur::poly five = laur::create(5);
  EXPECT_EQ(laur::number_of_terms(five), 1);
  // The constant has no exponent vector, hence no unknowns, although it has one term.
  EXPECT_EQ(laur::number_of_unknowns(five), 0);
  EXPECT_EQ(laur::degree(five), 0);
  EXPECT_TRUE(same(laur::head(five).cf, C{5, 0}));
  // A polynomial whose terms lack exponent vectors gives the sentinels.
  EXPECT_EQ(laur::maximal_degree(five, 1), -100000);
  EXPECT_EQ(laur::minimal_degree(five, 1), 100000);

  EXPECT_TRUE(laur::null_poly.is_null());
  EXPECT_EQ(laur::number_of_terms(laur::one_poly), 1);
  EXPECT_TRUE(same(laur::head(laur::one_poly).cf, C{1, 0}));
  EXPECT_FALSE(laur::one_term.dg);
}

TEST(StandardComplexLaurentials, DegreesWithNegativeExponents) {
  EXPECT_EQ(laur::degree(lp({{1, {-1}}})), -1);
  // The larger total degree counts, here -1 against -2.
  EXPECT_EQ(laur::degree(lp({{1, {-1}}, {1, {-2}}})), -1);
  EXPECT_EQ(laur::degree(lp({{1, {-2, 5}}, {1, {1, 1}}})), 3);

  const laur::poly p = lp({{1, {-2, 1}}, {1, {-3, 0}}});
  // Taken over the terms for one unknown at a time: -2 and -3 for the first, 1 and 0 for the
  // second. The vector forms below must agree with these.
  EXPECT_EQ(laur::maximal_degree(p, 1), -2);
  EXPECT_EQ(laur::minimal_degree(p, 1), -3);
  EXPECT_EQ(laur::maximal_degree(p, 2), 1);
  EXPECT_EQ(laur::minimal_degree(p, 2), 0);
  const laur::degrees hi = laur::maximal_degrees(p), lo = laur::minimal_degrees(p);
  EXPECT_TRUE(laur::equal(hi, iv({-2, 1})));
  EXPECT_TRUE(laur::equal(lo, iv({-3, 0})));
}

TEST(StandardComplexLaurentials, CoeffAndHead) {
  const laur::poly p = lp({{2, {1, -1}}, {3, {0, 0}}, {-1, {-1, -1}}});
  EXPECT_TRUE(same(laur::coeff(p, iv({1, -1})), C{2, 0}));
  EXPECT_TRUE(same(laur::coeff(p, iv({-1, -1})), C{-1, 0}));
  // This monomial would stand between (0, 0) and (-1, -1), the next one behind the last term. Both
  // are absent and give zero.
  EXPECT_TRUE(same(laur::coeff(p, iv({0, -1})), C{0, 0}));
  EXPECT_TRUE(same(laur::coeff(p, iv({-5, 0})), C{0, 0}));
  EXPECT_TRUE(laur::equal(laur::head(p).dg, iv({1, -1})));
}

TEST(StandardComplexLaurentials, DiffTakesNegativePowersDown) {
  struct row {
    laur::poly p;
    integer i;
    laur::poly expected;
  };
  // The exponent multiplies the coefficient and then drops by one: 3*x1^-2 gives -6*x1^-3. A term
  // with exponent 0 in the chosen unknown vanishes.
  const row rows[] = {
      {lp({{3, {-2}}}), 1, lp({{-6, {-3}}})},
      {lp({{1, {-2}}}), 1, lp({{-2, {-3}}})},
      {lp({{1, {-1, 1}}}), 1, lp({{-1, {-2, 1}}})},
      {lp({{1, {0, 3}}}), 1, laur::poly{}},
      // x1^2 + x1*x2^-1 + 3 + x1^-1 by x2: -x1*x2^-2.
      {lp({{1, {2, 0}}, {1, {1, -1}}, {3, {0, 0}}, {1, {-1, 0}}}), 2, lp({{-1, {1, -2}}})},
      // by x1: 2*x1 + x2^-1 - x1^-2, re-sorted.
      {lp({{1, {2, 0}}, {1, {1, -1}}, {3, {0, 0}}, {1, {-1, 0}}}), 1,
       lp({{2, {1, 0}}, {1, {0, -1}}, {-1, {-2, 0}}})},
  };
  for (const auto& r : rows) {
    const laur::poly d = laur::diff(std::as_const(r.p), r.i);
    EXPECT_TRUE(laur::equal(d, r.expected)) << "unknown " << r.i;
    laur::poly q = r.p;
    // The form that works in place must give the same polynomial as the one that returns a new
    // one.
    laur::diff(q, r.i);
    EXPECT_TRUE(laur::equal(q, r.expected));
  }
}

TEST(StandardComplexLaurentials, ProductsRestoreTheOrder) {
  // (x1 + x1^-1) * x1^-1 = 1 + x1^-2, and (x1 + x1^-1)^2 = x1^2 + 2 + x1^-2.
  const laur::poly p = lp({{1, {1}}, {1, {-1}}});
  const laur::poly q = p * lterm({1, 0}, {-1});
  // The constant that arises from x1 * x1^-1 keeps the exponent vector (0); it does not become a
  // term without one.
  EXPECT_EQ(lexponents(q), (E{{0}, {-2}}));
  const laur::poly s = p * p;
  EXPECT_EQ(lexponents(s), (E{{2}, {0}, {-2}}));
  // The two cross terms x1 * x1^-1 merge to 2.
  EXPECT_TRUE(same(laur::coeff(s, iv({0})), C{2, 0}));
  // (x1 - x2^-1)(x1 + x2^-1) = x1^2 - x2^-2.
  const laur::poly a = lp({{1, {1, 0}}, {-1, {0, -1}}});
  const laur::poly b = lp({{1, {1, 0}}, {1, {0, -1}}});
  // The cross terms x1*x2^-1 and -x1*x2^-1 cancel and must be gone from the list.
  EXPECT_TRUE(laur::equal(a * b, lp({{1, {2, 0}}, {-1, {0, -2}}})));
  // A term over another range cannot be multiplied in.
  laur::poly c = a;
  EXPECT_THROW(laur::mul(c, lterm({1, 0}, {1, 1, 1})), constraint_error);
  laur::poly m = b;
  laur::mul(m, C{0, 2});
  EXPECT_TRUE(laur::equal(m, lp({{1, {1, 0}}, {1, {0, -1}}}) * C{0, 2}));
  EXPECT_TRUE(same(laur::coeff(m, iv({0, -1})), C{0, 2}));
  // A zero factor empties the polynomial.
  laur::mul(m, laur::poly{});
  EXPECT_TRUE(m.is_null());
}

TEST(StandardComplexLaurentials, SumsDifferencesAndNegation) {
  const laur::poly p = lp({{1, {2, 0}}, {1, {1, -1}}, {3, {0, 0}}});
  const laur::poly q = lp({{1, {1, -1}}, {1, {-1, 0}}});
  const laur::poly s = p + q;
  EXPECT_EQ(lexponents(s), (E{{2, 0}, {1, -1}, {0, 0}, {-1, 0}}));
  EXPECT_TRUE(same(laur::coeff(s, iv({1, -1})), C{2, 0}));
  // The subtraction takes x1*x2^-1 from 2 back to 1 and removes x1^-1, which only q had.
  EXPECT_TRUE(laur::equal(s - q, p));
  EXPECT_TRUE((p - p).is_null());
  EXPECT_TRUE(laur::equal(-(-p), p));
  EXPECT_TRUE(same(laur::coeff(-p, iv({0, 0})), C{-3, 0}));
  const laur::term t = lterm({3, 0}, {0, 0});
  // 3 - 3 drops out, which leaves the other terms of p negated.
  EXPECT_TRUE(laur::equal(t - p, lp({{-1, {2, 0}}, {-1, {1, -1}}})));
  EXPECT_TRUE(laur::equal(p - t, lp({{1, {2, 0}}, {1, {1, -1}}})));
  laur::poly r = p;
  laur::sub(r, q);
  laur::add(r, q);
  EXPECT_TRUE(laur::equal(r, p));
  // Here min negates in place; it does not look for a minimum.
  laur::min(r);
  EXPECT_TRUE(laur::equal(r, -p));
}

TEST(StandardComplexLaurentials, CopiesAreDeep) {
  laur::poly p = lp({{1, {-1, 2}}, {2, {0, 0}}});
  laur::poly q;
  laur::copy(p, q);
  (*laur::head(p).dg)(1) = 7;  // changes p's vector in place
  EXPECT_TRUE(laur::equal(laur::head(q).dg, iv({-1, 2})));
  laur::shuffle(p);
  // The total degree of the first term is now 9 against 0, so it still leads.
  EXPECT_EQ(lexponents(p), (E{{7, 2}, {0, 0}}));
  laur::term a = lterm({1, 1}, {-3}), b;
  laur::copy(a, b);
  EXPECT_TRUE(laur::equal(a, b));
  // Equal in value but held in separate vectors, so a change to one does not reach the other.
  EXPECT_NE(a.dg.get(), b.dg.get());
  laur::clear(a);
  EXPECT_FALSE(a.dg);
  EXPECT_TRUE(same(a.cf, C{0, 0}));
  laur::clear(p);
  EXPECT_TRUE(p.is_null());
}

// Unlike add, append_copy puts a term at the end without looking at its rank, and making a
// polynomial from the list does not sort it: x1^-1 stays before x1. A caller who needs the usual
// order has to append in that order.
TEST(StandardComplexLaurentials, AppendCopyKeepsTheGivenOrder) {
  laur::term_list first, last;
  laur::append_copy(first, last, lterm({1, 0}, {-1}));
  laur::append_copy(first, last, lterm({2, 0}, {1}));
  const laur::poly p(first);
  EXPECT_EQ(lexponents(p), (E{{-1}, {1}}));
}

TEST(StandardComplexLaurentials, TermListExceptionsNameTheList) {
  try {
    (void)generic_lists::head_of(laur::term_list{});
    // Reached only if head_of returns instead of throwing.
    FAIL();
  } catch (const laur::term_list_is_null& e) {
    // The text is compared in full, so a change in its wording shows here.
    EXPECT_STREQ(e.what(),
                 "generic_lists:176 instantiated at generic_laurent_polynomials:18 instantiated "
                 "at standard_complex_laurentials:4");
  }
}

TEST(StandardComplexLaurentials, RandomSumsKeepTheInvariant) {
  seeded r;
  // Puts the seed into the message of a failing check, so that the failure can be tied to its
  // random input.
  SCOPED_TRACE("seed " + std::to_string(r.seed));
  for (int round = 0; round < 50; ++round) {
    const laur::poly p = random_laurent(r, 3, 12, 2), q = random_laurent(r, 3, 12, 2);
    for (const laur::poly& s : {p + q, p * q, laur::diff(std::as_const(p), 2)}) {
      // Null until the first term has been seen, since that term has no predecessor to be compared
      // with.
      laur::degrees prev;
      laur::walk_terms(s, [&](const laur::term& t) {
        EXPECT_FALSE(t.cf.re == 0.0 && t.cf.im == 0.0);
        if (prev) {
          // Strictly below, which rules out two terms with the same exponents as well as a wrong
          // order.
          EXPECT_TRUE(laur::ranks_below(t.dg, prev));
        }
        prev = t.dg;
      });
    }
    // Sums commute exactly: both merge the same terms into the same places.
    EXPECT_TRUE(laur::equal(p + q, q + p));
  }
}

}  // namespace test_standard_complex_laurentials
