/*
 * Checks nested Horner forms of Laurent polynomials, whose exponents may be negative. A form is a
 * tree with one level per unknown: each array is indexed by the powers of that unknown, and the
 * last level holds coefficients, or indices into a separate coefficient vector in the parametric
 * kind. Evaluation multiplies for positive powers and divides for negative ones, so expected
 * values are spelled out as the same chain of operations and compared by bits. Term-by-term
 * evaluation, substitution and derivatives serve as further references, with tolerances where the
 * order of operations differs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "laurent_test_helpers.hpp"
#include "poly_test_helpers.hpp"
#include "polynomials/standard_complex_laur_functions.hpp"

namespace test_laur_functions {

using namespace quellix;
using namespace quellix_test;
namespace slf = quellix::standard_complex_laur_functions;
using vec = standard_complex_vectors::vector;
using kind = slf::kind;
using c = complex_number;

// Takes x by value, lets the library change that copy in place and returns it. With div and add
// alike, expected values can be written as nested expressions that run the library's own
// arithmetic, which the bitwise comparisons rely on.
c mul(c x, const c& y) {
  standard_complex_numbers::mul(x, y);
  return x;
}
c div(c x, const c& y) {
  standard_complex_numbers::div(x, y);
  return x;
}
c add(c x, const c& y) {
  standard_complex_numbers::add(x, y);
  return x;
}

// Neither a nor b is zero, so they can stand under negative powers.
const c a{0.3, -1.7};
const c b{-2.1, 0.45};
const c zero{0.0, 0.0};
const c one{1.0, 0.0};

// The sum of the absolute differences of both parts, which is never less than the modulus of x -
// y.
double distance(const c& x, const c& y) { return std::abs(x.re - y.re) + std::abs(x.im - y.im); }

// ---------------------------------------------------------------------------
// Shapes.

TEST(LaurentNestedForms, WorkedExampleShapeAndValue) {
  // x1*x2^-1 + 3 + x1^-2.
  const laur::poly p = lp({{1, {1, -1}}, {3, {0, 0}}, {1, {-2, 0}}});
  const slf::eval_poly f = slf::create(p);
  const auto r = f.root();
  // The root array spans the powers of x1 from the lowest, -2, to the highest, 1.
  ASSERT_EQ(r.first(), -2);
  ASSERT_EQ(r.last(), 1);
  const auto m2 = r.subform(-2);
  ASSERT_EQ(m2.first(), 0);
  ASSERT_EQ(m2.last(), 0);
  EXPECT_EQ(m2.entry_kind(0), kind::coefficient);
  EXPECT_TRUE(same_bits(m2.leaf(0), one));
  // No term has x1^-1, yet the slot exists: a gap is of polynomial kind with a null subform, so
  // callers must test for null before going down.
  EXPECT_EQ(r.entry_kind(-1), kind::polynomial);
  EXPECT_TRUE(r.subform(-1).is_null());
  const auto z = r.subform(0);
  ASSERT_EQ(z.first(), 0);
  ASSERT_EQ(z.last(), 0);
  EXPECT_TRUE(same_bits(z.leaf(0), {3.0, 0.0}));
  const auto p1 = r.subform(1);
  // The only term here has x2^-1, but the array still reaches up to power 0, whose slot is null.
  ASSERT_EQ(p1.first(), -1);
  ASSERT_EQ(p1.last(), 0);
  EXPECT_EQ(p1.entry_kind(-1), kind::coefficient);
  EXPECT_TRUE(same_bits(p1.leaf(-1), one));
  EXPECT_TRUE(p1.subform(0).is_null());
  EXPECT_THROW((void)r.entry_kind(2), constraint_error);
  EXPECT_THROW((void)r.entry_kind(-3), constraint_error);

  // ((0 + 1/b)*a + 3) + ((1/a)/a), in exactly that order.
  const c expected = add(add(mul(add(zero, div(one, b)), a), c{3.0, 0.0}), div(div(one, a), a));
  EXPECT_TRUE(same_bits(slf::eval(f, vec(1, {a, b})), expected));
  // A point indexed from 0 gives the same value: coordinates are matched to unknowns by position,
  // not by index.
  EXPECT_TRUE(same_bits(slf::eval(f, vec(0, {a, b})), expected));
  const slf::eval_coeff_poly g = slf::create_coeff(p);
  // The parametric form holds no coefficients of its own; with those of p handed in it repeats the
  // same steps and gives the same bits.
  EXPECT_TRUE(same_bits(slf::eval(g, slf::coeff(p), vec(1, {a, b})), expected));
  EXPECT_THROW((void)slf::eval(f, vec(1, {a})), constraint_error);
}

TEST(LaurentNestedForms, ZeroConstantsAndSinglePowers) {
  const laur::poly z;
  EXPECT_TRUE(slf::create(z).is_null());
  EXPECT_TRUE(slf::create_coeff(z).is_null());
  EXPECT_TRUE(same_bits(slf::eval(slf::create(z), vec(1, {a})), zero));
  // The null polynomial has no terms, so its coefficient vector is the empty range 1..0.
  EXPECT_TRUE(same_bits(slf::eval(slf::create_coeff(z), vec(1, 0), vec(1, {a})), zero));
  EXPECT_EQ(slf::coeff(z).first(), 1);
  EXPECT_EQ(slf::coeff(z).length(), 0);
  slf::eval_poly e;
  slf::clear(e);
  EXPECT_TRUE(e.is_null());

  // A constant with zero exponents: a chain of arrays 0..0, no early leaf.
  const laur::poly k = lp({{4, {0, 0, 0}}});
  const slf::eval_poly fk = slf::create(k);
  auto v = fk.root();
  // With three unknowns the first two levels lead to further arrays, and the coefficient appears
  // only at the third.
  for (int level = 1; level < 3; ++level) {
    ASSERT_EQ(v.first(), 0);
    ASSERT_EQ(v.last(), 0);
    ASSERT_EQ(v.entry_kind(0), kind::polynomial);
    v = v.subform(0);
  }
  EXPECT_EQ(v.entry_kind(0), kind::coefficient);
  EXPECT_TRUE(same_bits(v.leaf(0), {4.0, 0.0}));
  // The constant has no negative power, so a point with all coordinates zero causes no division
  // and gives 4.
  EXPECT_TRUE(same_bits(slf::eval(slf::create(k), vec(1, {zero, zero, zero})), {4.0, 0.0}));

  // x1^-1: the array -1..0, the value zero + 1/a.
  const slf::eval_poly f = slf::create(lp({{1, {-1}}}));
  ASSERT_EQ(f.root().first(), -1);
  // The range includes power 0 even though the only term has power -1, and the null slot there
  // contributes the zero in the value below.
  ASSERT_EQ(f.root().last(), 0);
  EXPECT_TRUE(f.root().subform(0).is_null());
  EXPECT_TRUE(same_bits(slf::eval(f, vec(1, {a})), add(zero, div(one, a))));

  // x1^2 + x1^-2: ((1*a)*a) + ((1/a)/a).
  const slf::eval_poly g = slf::create(lp({{1, {2}}, {1, {-2}}}));
  EXPECT_TRUE(same_bits(slf::eval(g, vec(1, {a})), add(mul(mul(one, a), a), div(div(one, a), a))));
  // 2*x1^3 - x1^-1 + 5*x1^-3: the negative part ((5/a + 0)/a - 1)/a.
  const laur::poly h = lp({{2, {3}}, {-1, {-1}}, {5, {-3}}});
  // The missing power -2 costs a division but no addition: 5/a/a first, then -1 is added, then the
  // last division by a.
  const c neg = div(add(div(div(c{5, 0}, a), a), c{-1, 0}), a);
  const c pos = mul(mul(mul(c{2, 0}, a), a), a);
  // The part with powers above zero and the part below are built apart and added at the end.
  EXPECT_TRUE(same_bits(slf::eval(slf::create(h), vec(1, {a})), add(pos, neg)));
}

TEST(LaurentNestedForms, MonomialsDivideForNegativePowers) {
  // Three divisions in a row, not one division by a^3, which could round differently.
  const c v = slf::eval<c>(iv({-3}), c{2, 0}, vec(1, {a}));
  EXPECT_TRUE(same_bits(v, div(div(div(c{2, 0}, a), a), a)));
  // The unknowns are taken in order: b is multiplied by a twice for x1^2, then divided by b for
  // x2^-1.
  const c w = slf::eval<c>(iv({2, -1}), b, vec(1, {a, b}));
  EXPECT_TRUE(same_bits(w, div(mul(mul(b, a), a), b)));
  EXPECT_TRUE(same_bits(slf::eval(lterm(b, {-1, 1}), vec(1, {a, b})), mul(div(b, a), b)));
  // A coefficient passed along replaces the term's own, so the chain starts from 1 and not from b.
  EXPECT_TRUE(same_bits(slf::eval(lterm(b, {-1, 1}), one, vec(1, {a, b})), mul(div(one, a), b)));
  // At a zero coordinate the monomial hands back what the division made.
  const c inf = slf::eval<c>(iv({-1}), one, vec(1, {zero}));
  // One non-finite part is enough. No exception is raised for a single monomial, unlike for the
  // polynomials in the next test.
  EXPECT_FALSE(std::isfinite(inf.re) && std::isfinite(inf.im));
}

// Each way to evaluate a whole polynomial must raise here, nested, parametric or term by term, and
// so must substituting zero for the unknown.
TEST(LaurentNestedForms, ZeroCoordinateUnderANegativePowerRaises) {
  const laur::poly p = lp({{1, {-1}}});
  const vec x0(1, {zero});
  EXPECT_THROW((void)slf::eval(slf::create(p), x0), constraint_error);
  EXPECT_THROW((void)slf::eval(slf::create_coeff(p), slf::coeff(p), x0), constraint_error);
  EXPECT_THROW((void)slf::eval(p, x0), constraint_error);
  EXPECT_THROW((void)slf::eval(p, slf::coeff(p), x0), constraint_error);
  EXPECT_THROW((void)slf::eval(p, zero, 1), constraint_error);
  // A negative power deeper in the form, beside other powers.
  const laur::poly q = lp({{1, {2, 1}}, {1, {1, -2}}, {3, {0, 0}}});
  EXPECT_THROW((void)slf::eval(slf::create(q), vec(1, {a, zero})), constraint_error);
  // Only powers >= 0 of the zero coordinate: x1^2 + x2^-1 at (0, 1) is 1.
  const laur::poly r = lp({{1, {2, 0}}, {1, {0, -1}}});
  EXPECT_TRUE(same_bits(slf::eval(slf::create(r), vec(1, {zero, one})), one));
  EXPECT_TRUE(same_bits(slf::eval(r, vec(1, {zero, one})), one));
}

TEST(LaurentNestedForms, CoefficientParametricDerivative) {
  // 3*x1^-2 by x1: factor -2, leaf 1 at power -3.
  const laur::poly p = lp({{3, {-2}}});
  slf::eval_coeff_poly cp;
  // The caller sizes the factors, one per term of p.
  vec m(1, 1);
  slf::diff(p, 1, cp, m);
  EXPECT_TRUE(same_bits(m(1), {-2.0, 0.0}));
  const auto r = cp.root();
  ASSERT_EQ(r.first(), -3);
  ASSERT_EQ(r.last(), 0);
  EXPECT_EQ(r.entry_kind(-3), kind::coefficient);
  // The leaf is an index into the coefficient vector, not a coefficient: it says that term 1
  // belongs at power -3.
  EXPECT_EQ(r.leaf(-3), 1);
  // The form expects factor times coefficient for each term: -2 * 3 = -6, so the value is -6/a^3.
  const vec w(1, {mul(m(1), c{3, 0})});
  const c v = slf::eval(cp, w, vec(1, {a}));
  EXPECT_LT(distance(v, div(div(div(c{-6, 0}, a), a), a)), 1e-14);

  // By an unknown that no term has: cp as passed, factors zero.
  const laur::poly q = lp({{1, {-1, 0}}, {2, {1, 0}}});
  slf::eval_coeff_poly cq;
  vec f(1, 2);
  slf::diff(q, 2, cq, f);
  EXPECT_TRUE(cq.is_null());
  EXPECT_TRUE(same_bits(f(1), zero));
  EXPECT_TRUE(same_bits(f(2), zero));
}

TEST(LaurentNestedForms, SubstitutionDividesAndMerges) {
  // x for unknown 1 in x1^-1*x2 + x2: (1/x + 1)*x1 in one unknown.
  const laur::poly p = lp({{1, {-1, 1}}, {1, {0, 1}}});
  const c x{0.5, 0.25};
  const laur::poly s = slf::eval(p, x, 1);
  // Both terms have x2^1, so once x1 is gone their exponents agree and they merge into one.
  ASSERT_EQ(laur::number_of_terms(s), 1);
  EXPECT_TRUE(laur::equal(laur::head(s).dg, iv({1})));
  EXPECT_TRUE(same_bits(laur::head(s).cf, add(div(one, x), one)));
  // Into the second unknown: x1^-1*x + x, two terms.
  const laur::poly t = slf::eval(p, x, 2);
  EXPECT_TRUE(laur::equal(t, lp({{0, {0}}}) + lterm(x, {0}) + lterm(x, {-1})));
}

TEST(LaurentNestedForms, RandomFormsAgreeWithTermByTerm) {
  seeded r;
  SCOPED_TRACE("seed " + std::to_string(r.seed));
  for (int round = 0; round < 40; ++round) {
    const integer n = 1 + r.below(4);
    const laur::poly p = random_laurent(r, n, 1 + r.below(15), 3);
    vec x(1, n), cs(1, laur::number_of_terms(p));
    // The real part is at least 0.5, which keeps each coordinate away from zero, where negative
    // powers would raise.
    for (integer j = 1; j <= n; ++j) x(j) = {0.5 + 0.5 * std::abs(r.uniform()), r.uniform()};
    for (integer k = cs.first(); k <= cs.last(); ++k) cs(k) = r.cnum();
    const c nested = slf::eval(slf::create(p), x);
    const c plain = slf::eval(p, x);
    // The bound grows with the size of the value, and the 1 keeps it from vanishing when the value
    // is near zero.
    EXPECT_LT(distance(nested, plain), 1e-9 * (1 + distance(plain, zero)));
    // The coefficient-parametric form takes the same steps as the nested one.
    EXPECT_TRUE(same_bits(slf::eval(slf::create_coeff(p), slf::coeff(p), x), nested));
    const c with = slf::eval(slf::create_coeff(p), cs, x);
    EXPECT_LT(distance(with, slf::eval(p, cs, x)), 1e-9 * (1 + distance(with, zero)));
    // The derivative forms against the derivative polynomial.
    for (integer i = 1; i <= n; ++i) {
      // Made anew for each unknown: diff leaves the form as passed when no term has unknown i, so
      // a reused one would still hold the previous derivative.
      slf::eval_coeff_poly dp;
      vec m(1, laur::number_of_terms(p));
      slf::diff(p, i, dp, m);
      vec w(cs.first(), cs.last());
      for (integer k = cs.first(); k <= cs.last(); ++k) w(k) = mul(m(k), cs(k));
      laur::poly q = p;
      // Counts the terms as transform_terms visits them; the increment comes before the use, so
      // the first term gets cs(1). The order must be that of the coefficient vector.
      integer k = 0;
      laur::transform_terms(q, [&](laur::term& t, bool&) { t.cf = cs(++k); });
      const c d = slf::eval(laur::diff(std::as_const(q), i), x);
      EXPECT_LT(distance(slf::eval(dp, w, x), d), 1e-9 * (1 + distance(d, zero)));
    }
  }
}

}  // namespace test_laur_functions
