/*
 * Checks how a signed permutation p acts on vectors, terms, polynomials and systems, and how
 * permutable and sign_permutable decide whether one vector rearranges another. Entry i of p * v is
 * v(|p(i)|), negated when p(i) is negative. In a term the exponents move the same way but the
 * signs go to the coefficient, and a polynomial is sorted again afterwards. For systems the side
 * matters: s * p permutes the unknowns of every equation, and p * s permutes the equations
 * themselves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "laurent_test_helpers.hpp"
#include "poly_test_helpers.hpp"
#include "polynomials/permute_operations.hpp"
#include "polynomials/standard_complex_laur_functions.hpp"
#include "polynomials/standard_complex_poly_functions.hpp"
#include "vectors/permutations.hpp"

namespace test_permute_operations {

using namespace quellix;
using namespace quellix::permute_operations;
using quellix_test::cp;
using quellix_test::dv;
using quellix_test::exponents_of;
namespace scp = quellix::standard_complex_polynomials;
using cvec = standard_complex_vectors::vector;
using fvec = standard_floating_vectors::vector;
using ivec = standard_integer_vectors::vector;
using nvec = standard_natural_vectors::vector;
using complex_number = standard_complex_numbers::complex_number;
using poly = scp::poly;
using term = scp::term;
using poly_sys = standard_complex_poly_systems::poly_sys;
using E = std::vector<std::vector<natural>>;

// The entries are numbered from 1, so perm({2, -1}) has p(1) = 2 and p(2) = -1.
ivec perm(std::initializer_list<integer> p) { return ivec(1, p); }

// ---------------------------------------------------------------------------
// Vectors.

TEST(PermuteVectors, MovesAndNegates) {
  // Applied to (7, 9), the first entry takes v(2) = 9 and the second takes -v(1) = -7.
  const ivec p = perm({2, -1});
  EXPECT_TRUE(standard_integer_vectors::equal(p * ivec(1, {7, 9}), ivec(1, {9, -7})));
  // Natural vectors alike: the negation is computed unchecked, as the
  // operators of natural vectors do.
  const nvec n = p * nvec(1, {7, 9});
  EXPECT_EQ(n.first(), 1);
  EXPECT_EQ(n(1), 9);
  EXPECT_EQ(n(2), -7);
  const fvec f = p * fvec(1, {1.5, -2.5});
  EXPECT_EQ(f(1), -2.5);
  EXPECT_EQ(f(2), -1.5);
  const cvec c = p * cvec(1, {{1.0, 2.0}, {3.0, 4.0}});
  EXPECT_EQ(c(1).re, 3.0);
  EXPECT_EQ(c(1).im, 4.0);
  // A negative entry negates both parts: 1 + 2i arrives as -1 - 2i.
  EXPECT_EQ(c(2).re, -1.0);
  EXPECT_EQ(c(2).im, -2.0);

  // A three-cycle with one sign, and the identity.
  EXPECT_TRUE(standard_integer_vectors::equal(perm({3, 1, -2}) * ivec(1, {10, 20, 30}),
                                              ivec(1, {30, 10, -20})));
  EXPECT_TRUE(standard_integer_vectors::equal(perm({1, 2, 3}) * ivec(1, {10, 20, 30}),
                                              ivec(1, {10, 20, 30})));
}

TEST(PermuteVectors, ThePermutationsInverseUndoesIt) {
  const permutations::permutation p(perm({3, -1, 2}));
  const cvec v(1, {{1.0, 0.5}, {2.0, 0.0}, {3.0, -1.0}});
  const cvec pv = p * v;
  EXPECT_EQ(pv(1).re, 3.0);
  EXPECT_EQ(pv(2).re, -1.0);
  EXPECT_EQ(pv(2).im, -0.5);
  // The inverse has to carry the sign along with the position. Here pv is (v3, -v1, v2), so
  // undoing it takes (-2, 3, 1).
  const cvec back = permutations::inv(p) * pv;
  for (integer i = 1; i <= 3; ++i) {
    EXPECT_EQ(back(i).re, v(i).re);
    EXPECT_EQ(back(i).im, v(i).im);
  }
}

TEST(PermuteVectors, OperandsOfAnotherRangeAreRefused) {
  // The operands must have the same first and last index, and each entry must name a position in
  // that range. So a longer vector, one that starts at 0, and the entries 3 and 0 are all refused.
  EXPECT_THROW((void)(perm({2, 1}) * ivec(1, {1, 2, 3})), constraint_error);
  EXPECT_THROW((void)(perm({2, 1}) * ivec(0, {1, 2})), constraint_error);
  EXPECT_THROW((void)(perm({3, 1}) * ivec(1, {1, 2})), constraint_error);
  EXPECT_THROW((void)(perm({0, 1}) * ivec(1, {1, 2})), constraint_error);
  // The most negative integer has no positive counterpart in its type, so it has to be refused
  // rather than negated to find a position.
  EXPECT_THROW((void)(perm({std::numeric_limits<integer>::min(), 1}) * ivec(1, {1, 2})),
               constraint_error);
}

// Two empty operands have the same range, so this is a valid product and raises nothing.
TEST(PermuteVectors, TheEmptyPermutation) { EXPECT_EQ((ivec() * cvec()).length(), 0); }

// ---------------------------------------------------------------------------
// Terms and polynomials.

TEST(PermuteTerms, ExponentsMoveAndTheSignCounts) {
  struct row {
    std::initializer_list<integer> p;
    double cf;
  };
  // c x1^3 x2 becomes c x1 x2^3, negated once per negative entry of p.
  const row rows[] = {{{2, 1}, 5.0}, {{-2, 1}, -5.0}, {{-2, -1}, 5.0}, {{2, -1}, -5.0}};
  // The term is 5*x1^3*x2. Both permutations of positions used below swap the exponents, so the
  // rows differ in their signs alone.
  const term t{{5.0, 0.0}, dv({3, 1})};
  for (const row& r : rows) {
    const term pt = perm(r.p) * t;
    ASSERT_TRUE(pt.dg);
    EXPECT_TRUE(standard_natural_vectors::equal(*pt.dg, nvec(1, {1, 3})));
    EXPECT_EQ(pt.cf.re, r.cf);
    // The result holds an exponent vector of its own, so changing it later does not reach t.
    EXPECT_NE(pt.dg, t.dg);
  }
  // The sign counts even where the exponent is zero.
  const term u = perm({1, -2}) * term{{1.0, 1.0}, dv({4, 0})};
  EXPECT_EQ(u.cf.re, -1.0);
  EXPECT_EQ(u.cf.im, -1.0);
  // A missing exponent vector counts as zeros over p's range.
  const term c = perm({2, 1}) * scp::one_term;
  ASSERT_TRUE(c.dg);
  EXPECT_TRUE(standard_natural_vectors::equal(*c.dg, nvec(1, {0, 0})));
  EXPECT_EQ(c.cf.re, 1.0);
}

TEST(PermutePolynomials, TheResultIsSortedAgain) {
  // x1^2 + x2 becomes x2^2 + x1, x2^2 first.
  const poly q = cp({{1, {2, 0}}, {1, {0, 1}}});
  const poly r = perm({2, 1}) * q;
  // The exponents (2, 0) and (0, 1) become (0, 2) and (1, 0). The higher degree comes first, so
  // this pair keeps its order.
  EXPECT_EQ(exponents_of(r), (E{{0, 2}, {1, 0}}));
  EXPECT_EQ(exponents_of(q), (E{{2, 0}, {0, 1}})) << "q is not changed";
  // x1 x2 + x1^2: the two terms swap places.
  const poly s = perm({2, 1}) * cp({{1, {2, 0}}, {3, {1, 1}}});
  // Both terms have degree 2, where the higher power of x1 leads. So (1, 1) now stands before (0,
  // 2), although its original (1, 1) stood second.
  EXPECT_EQ(exponents_of(s), (E{{1, 1}, {0, 2}}));
  EXPECT_TRUE((perm({2, 1}) * poly{}).is_null());
}

TEST(PermutePolynomials, ValuesFollowThePermutedPoint) {
  // q(x) with x(|p(i)|) = y(i) * sign(p(i)) equals (p * q)(y) times the
  // sign count of p: p * q evaluates q with its unknowns renamed.
  quellix_test::seeded r;
  SCOPED_TRACE(testing::Message() << "seed " << r.seed);
  namespace fun = standard_complex_poly_functions;
  // No entry is negative, so the sign count is one and the two values can be compared directly.
  const ivec p = perm({3, 1, 2});
  for (int round = 0; round < 20; ++round) {
    const poly q = quellix_test::random_poly(r, 3, 6, 4);
    cvec y(1, 3);
    for (auto& yi : y) yi = r.cnum();
    cvec x(1, 3);
    // Exponent i of the new term is exponent p(i) of the old one, so y(i) must go where q expects
    // unknown p(i): x(3) = y(1), x(1) = y(2), x(2) = y(3).
    for (integer i = 1; i <= 3; ++i) x(p(i)) = y(i);
    const complex_number want = fun::eval(q, x);
    const complex_number got = fun::eval(p * q, y);
    // Sorting can change the order in which the terms are summed, so the two values may differ by
    // rounding.
    EXPECT_NEAR(got.re, want.re, 1.0e-12);
    EXPECT_NEAR(got.im, want.im, 1.0e-12);
  }
}

TEST(PermuteSystems, UnknownsAndEquations) {
  poly_sys s(1, 2);
  s(1) = cp({{1, {2, 0}}, {1, {0, 1}}});
  s(2) = cp({{2, {1, 1}}, {-1, {0, 0}}});
  const ivec p = perm({2, -1});

  // System first: the unknowns of every equation.
  const poly_sys u = s * p;
  EXPECT_EQ(exponents_of(u(1)), (E{{0, 2}, {1, 0}}));
  EXPECT_TRUE(scp::equal(u(1), -(perm({2, 1}) * s(1)))) << "one negative entry: negated";
  EXPECT_EQ(exponents_of(u(2)), (E{{1, 1}, {0, 0}}));

  // Permutation first: (f1, f2) becomes (f2, -f1).
  const poly_sys e = p * s;
  EXPECT_TRUE(scp::equal(e(1), s(2)));
  EXPECT_TRUE(scp::equal(e(2), -s(1)));
  EXPECT_EQ(exponents_of(s(1)), (E{{2, 0}, {0, 1}})) << "s is not changed";
  // The permutation has to have one entry for each equation; three entries against two equations
  // are refused.
  EXPECT_THROW((void)(perm({1, 2, 3}) * s), constraint_error);
}

// ---------------------------------------------------------------------------
// Laurent terms, polynomials and systems.

namespace laur = quellix::standard_complex_laurentials;
using laur_sys = standard_complex_laur_systems::laur_sys;
using quellix_test::lexponents;
using quellix_test::lp;
using LE = std::vector<std::vector<integer>>;

TEST(PermuteLaurent, NegativeExponentsMoveAsTheOthers) {
  // The new exponents are the old ones at places 2, 3 and 1, which turns (-3, 1, 0) into (1, 0,
  // -3). The one minus in the permutation changes the coefficient from 2 to -2 and leaves the
  // exponents' signs alone.
  const laur::term t = quellix_test::lterm({2.0, 0.0}, {-3, 1, 0});
  const laur::term pt = perm({2, -3, 1}) * t;
  ASSERT_TRUE(pt.dg);
  EXPECT_TRUE(standard_integer_vectors::equal(*pt.dg, ivec(1, {1, 0, -3})));
  EXPECT_EQ(pt.cf.re, -2.0);
  EXPECT_NE(pt.dg, t.dg);
  // x1^-1 + x2 becomes x2^-1 + x1, sorted again: x1 first.
  const laur::poly q = lp({{1.0, {-1, 0}}, {1.0, {0, 1}}});
  const laur::poly r = perm({2, 1}) * q;
  // Degrees may be negative here: x1 has degree 1 and x2^-1 has degree -1, so x1 leads.
  EXPECT_EQ(lexponents(r), (LE{{1, 0}, {0, -1}}));
  EXPECT_EQ(lexponents(q), (LE{{0, 1}, {-1, 0}}));
  EXPECT_TRUE((perm({2, 1}) * laur::poly{}).is_null());
}

TEST(PermuteLaurent, Systems) {
  laur_sys s(1, 2);
  s(1) = lp({{1.0, {-2, 0}}, {1.0, {0, 1}}});
  s(2) = lp({{3.0, {1, -1}}});
  const ivec p = perm({2, -1});
  const laur_sys u = s * p;
  EXPECT_EQ(lexponents(u(1)), (LE{{1, 0}, {0, -2}}));
  EXPECT_EQ(quellix_test::lcoefficients(u(1))[0].re, -1.0);
  EXPECT_EQ(lexponents(u(2)), (LE{{-1, 1}}));
  const laur_sys e = p * s;
  EXPECT_TRUE(laur::equal(e(1), s(2)));
  EXPECT_TRUE(laur::equal(e(2), -s(1)));
}

TEST(PermuteLaurent, ValuesFollowThePermutedPoint) {
  quellix_test::seeded r;
  SCOPED_TRACE(testing::Message() << "seed " << r.seed);
  namespace fun = standard_complex_laur_functions;
  const ivec p = perm({2, 3, 1});
  for (int round = 0; round < 20; ++round) {
    const laur::poly q = quellix_test::random_laurent(r, 3, 6, 2);
    cvec y(1, 3);
    // A negative power has no value at 0 and grows large near it, so the points are built around
    // 1.
    for (auto& yi : y) yi = {1.0 + 0.5 * r.uniform(), 0.5 * r.uniform()};
    cvec x(1, 3);
    for (integer i = 1; i <= 3; ++i) x(p(i)) = y(i);
    const complex_number want = fun::eval(q, x);
    const complex_number got = fun::eval(p * q, y);
    // Negative powers can make the values large, so the bound grows with the expected value; the
    // added 1 keeps it from vanishing when that value is near 0.
    EXPECT_NEAR(got.re, want.re, 1.0e-9 * (1 + std::abs(want.re)));
    EXPECT_NEAR(got.im, want.im, 1.0e-9 * (1 + std::abs(want.im)));
  }
}

// ---------------------------------------------------------------------------
// Rearrangements.

TEST(Permutable, ExactMatches) {
  struct row {
    std::initializer_list<integer> u, w;
    bool permutable, sign_permutable;
  };
  // Each entry of one vector needs a partner of its own in the other: in the second row the second
  // 1 finds none, since a single 1 is there to be used. With signs allowed, each entry may match a
  // value or its negative, as in {1, -2} and {2, 1}.
  const row rows[] = {
      {{1, 1, 2}, {1, 2, 1}, true, true}, {{1, 1, 2}, {1, 2, 2}, false, false},
      {{1, -2}, {2, 1}, false, true},     {{3, 4}, {4, 3}, true, true},
      {{0, 5}, {5, 0}, true, true},       {{1, 2}, {1, 2, 3}, false, false},
      {{-1, -1}, {1, -1}, false, true},   {{7}, {-7}, false, true},
  };
  for (const row& r : rows) {
    const ivec u(1, r.u), w(1, r.w);
    EXPECT_EQ(permutable(u, w), r.permutable);
    EXPECT_EQ(sign_permutable(u, w), r.sign_permutable);
    // The natural vectors take the same rows, negative entries included, so the results must not
    // depend on the entry type.
    const nvec nu(1, r.u), nw(1, r.w);
    EXPECT_EQ(permutable(nu, nw), r.permutable);
    EXPECT_EQ(sign_permutable(nu, nw), r.sign_permutable);
    fvec fu(1, u.length()), fw(1, w.length());
    for (integer i = 1; i <= u.last(); ++i) fu(i) = u(i);
    for (integer i = 1; i <= w.last(); ++i) fw(i) = w(i);
    EXPECT_EQ(permutable(fu, fw), r.permutable);
    EXPECT_EQ(sign_permutable(fu, fw), r.sign_permutable);
    cvec cu(1, u.length()), cw(1, w.length());
    // Both parts are multiples of the integer by powers of two, hence exact. Changing the sign of
    // the integer changes both parts, so the expected answers carry over.
    for (integer i = 1; i <= u.last(); ++i) cu(i) = {0.5 * u(i), -2.0 * u(i)};
    for (integer i = 1; i <= w.last(); ++i) cw(i) = {0.5 * w(i), -2.0 * w(i)};
    EXPECT_EQ(permutable(cu, cw), r.permutable);
    EXPECT_EQ(sign_permutable(cu, cw), r.sign_permutable);
  }
}

TEST(Permutable, RangesMustAgree) {
  // The contents agree, but the first indices differ, and that alone settles the answer.
  EXPECT_FALSE(permutable(ivec(1, {1, 2, 3}), ivec(0, {1, 2, 3})));
  EXPECT_FALSE(sign_permutable(ivec(1, {1, 2, 3}), ivec(0, {1, 2, 3})));
  EXPECT_TRUE(permutable(ivec(), ivec()));
  EXPECT_TRUE(sign_permutable(fvec(), fvec(), 0.1));
  EXPECT_FALSE(permutable(ivec(1, 0), ivec(2, 1))) << "empty, but other bounds";
  // Any range, index 0 included.
  EXPECT_TRUE(permutable(ivec(0, {4, 5}), ivec(0, {5, 4})));
  EXPECT_TRUE(permutable(ivec(-1, {4, 5, 6}), ivec(-1, {6, 4, 5})));
  EXPECT_FALSE(permutable(ivec(0, {4, 4}), ivec(0, {4, 5})));
}

TEST(Permutable, ComplexPartsCompareSeparately) {
  const cvec u(1, {{1.0, 2.0}});
  // The parts are not interchangeable, and a sign has to apply to the whole number: -1 + 2i
  // negates just one part of 1 + 2i and does not match.
  EXPECT_FALSE(permutable(u, cvec(1, {{2.0, 1.0}})));
  EXPECT_FALSE(sign_permutable(u, cvec(1, {{-1.0, 2.0}})));
  EXPECT_TRUE(sign_permutable(u, cvec(1, {{-1.0, -2.0}})));
  EXPECT_TRUE(permutable(u, cvec(1, {{1.05, 1.95}}), 0.1));
  // The tolerance is applied to each part: the real parts differ by 0.05, but the imaginary parts
  // differ by 0.2, beyond 0.1.
  EXPECT_FALSE(permutable(u, cvec(1, {{1.05, 1.8}}), 0.1));
  EXPECT_TRUE(sign_permutable(u, cvec(1, {{-1.05, -1.95}}), 0.1));
  EXPECT_FALSE(sign_permutable(u, cvec(1, {{-1.05, 1.95}}), 0.1));
}

TEST(Permutable, TheFirstFitWithinATolerance) {
  // The first entry takes 0.1, the second then finds 0.2 within reach.
  EXPECT_TRUE(permutable(fvec(1, {0.0, 0.1}), fvec(1, {0.1, 0.2}), 0.1));
  // The first entry takes 0.05, and 0.15 is too far from 0.0, although
  // pairing 0.1 with 0.15 and 0.0 with 0.05 would match.
  EXPECT_FALSE(permutable(fvec(1, {0.1, 0.0}), fvec(1, {0.05, 0.15}), 0.1));
  // These are the same values with the first vector in another order: 0.0 takes 0.05, and 0.1 is
  // then left with 0.15. Within a tolerance the answer can therefore depend on the order of the
  // entries.
  EXPECT_TRUE(permutable(fvec(1, {0.0, 0.1}), fvec(1, {0.05, 0.15}), 0.1));
  // Complex the same way, by parts.
  EXPECT_FALSE(
      permutable(cvec(1, {{0.1, 0.0}, {0.0, 0.0}}), cvec(1, {{0.05, 0.0}, {0.15, 0.0}}), 0.1));
  // Signs within a tolerance.
  EXPECT_TRUE(sign_permutable(fvec(1, {1.0, -2.0}), fvec(1, {2.05, -0.95}), 0.1));
  // The signed match pairs 1.0 with -0.95 and -2.0 with 2.05. Without signs, 1.0 has nothing
  // within 0.1.
  EXPECT_FALSE(permutable(fvec(1, {1.0, -2.0}), fvec(1, {2.05, -0.95}), 0.1));
  // A distance equal to the tolerance matches.
  EXPECT_TRUE(permutable(fvec(1, {1.0}), fvec(1, {1.5}), 0.5));
}

TEST(Permutable, NotANumberNeverMatches) {
  // A comparison with a NaN is false, so a NaN entry does not match itself, under a tolerance
  // either, and one NaN part is enough to rule out a complex entry. A NaN tolerance makes even 1.0
  // and 1.0 fail.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_FALSE(permutable(fvec(1, {nan}), fvec(1, {nan})));
  EXPECT_FALSE(sign_permutable(fvec(1, {nan}), fvec(1, {nan})));
  EXPECT_FALSE(permutable(fvec(1, {nan}), fvec(1, {nan}), 1.0));
  EXPECT_FALSE(sign_permutable(cvec(1, {{1.0, nan}}), cvec(1, {{1.0, nan}}), 1.0));
  EXPECT_FALSE(permutable(cvec(1, {{1.0, nan}}), cvec(1, {{1.0, nan}})));
  EXPECT_FALSE(permutable(fvec(1, {1.0}), fvec(1, {1.0}), nan));
}

}  // namespace test_permute_operations
