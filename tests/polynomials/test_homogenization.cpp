// Homogeneous parts, hyperplanes, new unknowns before or after the old ones,
// and systems with equations appended.
#include <gtest/gtest.h>

#include <vector>

#include "numbers/standard_random_numbers.hpp"
#include "poly_test_helpers.hpp"
#include "polynomials/homogenization.hpp"

namespace test_homogenization {

using namespace quellix;
using namespace quellix_test;
namespace scp = quellix::standard_complex_polynomials;
namespace sys = quellix::standard_complex_poly_systems;
namespace hom = quellix::homogenization;
namespace rnd = quellix::standard_random_numbers;
using exps = std::vector<std::vector<natural>>;

// The value of p at x, term by term.
complex_number value(const scp::poly& p, const std::vector<complex_number>& x) {
  // Powers are formed by repeated multiplication, and a term with a null link contributes its
  // coefficient alone. Exponent vectors may start at any index while x starts at 0, hence the
  // shift by first(). If x has too few values for an unknown with a positive exponent, at() throws
  // instead of reading past the end.
  complex_number s{0.0, 0.0};
  scp::walk_terms(p, [&](const scp::term& t) {
    complex_number m = t.cf;
    if (t.dg)
      for (integer j = t.dg->first(); j <= t.dg->last(); ++j)
        for (natural e = 0; e < (*t.dg)(j); ++e)
          m = m * x.at(static_cast<std::size_t>(j - t.dg->first()));
    s = s + m;
  });
  return s;
}

// Numbers the equations from 1. The elements of an initializer_list are const, so each polynomial
// is copied into the system and not moved.
sys::poly_sys system_of(std::initializer_list<scp::poly> ps) {
  sys::poly_sys s(1, static_cast<integer>(ps.size()));
  integer i = 1;
  for (const scp::poly& p : ps) s(i++) = p;
  return s;
}

TEST(HomogeneousPart, TheTermsOfHighestDegree) {
  // x1^2 + 3*x1*x2 - x2 + 5
  const scp::poly p = cp({{1, {2, 0}}, {3, {1, 1}}, {-1, {0, 1}}, {5, {0, 0}}});
  EXPECT_TRUE(scp::equal(hom::homogeneous_part(p), cp({{1, {2, 0}}, {3, {1, 1}}})));
  const scp::poly c = cp({{-4, {0, 0}}});
  // Degree 0 is the highest degree a nonzero constant has, so it is its own homogeneous part.
  EXPECT_TRUE(scp::equal(hom::homogeneous_part(c), c));
  EXPECT_TRUE(hom::homogeneous_part(scp::null_poly).is_null());
  // The terms after the first one of lower degree are not looked at.
  const scp::poly q = cp({{2, {0, 3}}, {1, {1, 0}}});
  EXPECT_TRUE(scp::equal(hom::homogeneous_part(q), cp({{2, {0, 3}}})));
}

TEST(HomogeneousPart, OfASystemKeepsItsRange) {
  // Starts at 0 on purpose: a result numbered afresh from 1 would be caught by the range checks,
  // which are ASSERTs because the accesses below depend on them.
  sys::poly_sys s(0, 1);
  s(0) = cp({{1, {1, 1}}, {1, {1, 0}}});
  s(1) = cp({{2, {0, 1}}, {-3, {0, 0}}});
  const sys::poly_sys h = hom::homogeneous_part(s);
  ASSERT_EQ(h.first(), 0);
  ASSERT_EQ(h.last(), 1);
  EXPECT_TRUE(scp::equal(h(0), cp({{1, {1, 1}}})));
  EXPECT_TRUE(scp::equal(h(1), cp({{2, {0, 1}}})));
}

TEST(Hyperplanes, StandardHyperplane) {
  // In three unknowns this is x2 - 1.
  const scp::poly h = hom::standard_hyperplane(3, 2);
  EXPECT_EQ(exponents_of(h), (exps{{0, 1, 0}, {0, 0, 0}}));
  const std::vector<complex_number> c = coefficients_of(h);
  ASSERT_EQ(c.size(), 2u);
  EXPECT_TRUE(same_bits(c[0], complex_number{1.0, 0.0}));
  EXPECT_TRUE(same_bits(c[1], complex_number{-1.0, 0.0}));
  // The index must lie in 1..3; 0 and 4 are the nearest values outside it.
  for (natural i : {0, 4}) EXPECT_THROW((void)hom::standard_hyperplane(3, i), constraint_error);
}

// Coefficient i of a hyperplane in n unknowns: the constant for i = 0.
complex_number coefficient(const scp::poly& h, natural n, natural i) {
  // Only entry i is set, so this relies on a new vector being filled with zeros. For i = 0 it
  // stays all zeros and selects the constant, which coeff tells apart from one stored with a null
  // link.
  auto d = std::make_shared<standard_natural_vectors::vector>(1, n);
  if (i > 0) (*d)(i) = 1;
  return scp::coeff(h, d);
}

TEST(Hyperplanes, RealRandomDrawsOncePerCoefficientInOrder) {
  // With n = 0 only the constant is left, so the smallest case still takes one draw.
  for (natural n : {0, 1, 4}) {
    SCOPED_TRACE(n);
    rnd::set_seed(4711);
    std::vector<double> draws;
    // Records n + 2 numbers, one more than the hyperplane needs. After the seed is reset and the
    // hyperplane made, the next draw must be that extra one, which shows that neither more nor
    // fewer were used.
    for (natural k = 0; k <= n + 1; ++k) draws.push_back(rnd::random());
    rnd::set_seed(4711);
    const scp::poly h = hom::real_random_hyperplane(n);
    EXPECT_EQ(rnd::random(), draws.back());  // n + 1 draws were used
    EXPECT_EQ(scp::number_of_terms(h), n + 1);
    for (natural i = 0; i <= n; ++i) {
      const complex_number c = coefficient(h, n, i);
      // The first draw belongs to the constant and draw i to unknown i, so a change in the order
      // of drawing fails here even if the count is right.
      EXPECT_TRUE(same_bits(c, complex_number{draws[i], 0.0})) << i;
      EXPECT_GE(c.re, -1.0);
      EXPECT_LT(c.re, 1.0);
    }
  }
}

TEST(Hyperplanes, ComplexRandomDrawsTwicePerCoefficientInOrder) {
  const natural n = 3;
  rnd::set_seed(99);
  std::vector<complex_number> draws;
  for (natural k = 0; k <= n; ++k) draws.push_back(rnd::random_complex());
  // Marks where the generator stands after n + 1 complex numbers; the hyperplane must leave it at
  // the same place.
  const double next = rnd::random();
  rnd::set_seed(99);
  const scp::poly h = hom::complex_random_hyperplane(n);
  EXPECT_EQ(rnd::random(), next);  // 2(n + 1) draws were used
  EXPECT_EQ(scp::number_of_terms(h), n + 1);
  for (natural i = 0; i <= n; ++i) EXPECT_TRUE(same_bits(coefficient(h, n, i), draws[i])) << i;
}

TEST(Enlarge, NothingAddedKeepsTheTerms) {
  const scp::poly p = cp({{2, {1, 2}}, {-1, {1, 0}}, {3, {0, 0}}});
  scp::poly a = p, b = p;
  hom::enlarge_before(a, 0);
  hom::enlarge_after(b, 0);
  EXPECT_TRUE(scp::equal(a, p));
  EXPECT_TRUE(scp::equal(b, p));
  scp::poly z;
  // The zero polynomial has no exponent vectors to lengthen and must stay zero.
  hom::enlarge_before(z, 2);
  EXPECT_TRUE(z.is_null());
}

TEST(Enlarge, ZerosInFrontOrBehind) {
  const scp::poly p = cp({{2, {1, 2}}, {-1, {1, 0}}, {3, {0, 0}}});
  scp::poly a = p, b = p;
  hom::enlarge_before(a, 2);
  hom::enlarge_after(b, 1);
  // {1,2} becomes {0,0,1,2} in front and {1,2,0} behind. Added zeros change neither the total
  // degree nor the first difference, so the terms keep their order.
  EXPECT_EQ(exponents_of(a), (exps{{0, 0, 1, 2}, {0, 0, 1, 0}, {0, 0, 0, 0}}));
  EXPECT_EQ(exponents_of(b), (exps{{1, 2, 0}, {1, 0, 0}, {0, 0, 0}}));
  // A vector indexed from elsewhere comes out indexed from 1.
  scp::poly c;
  scp::add(c, scp::term{{1.0, 0.0},
                        std::make_shared<standard_natural_vectors::vector>(
                            5, std::initializer_list<natural>{3})});
  hom::enlarge_before(c, 1);
  // The vector was indexed 5..5; with one zero in front it must run over 1..2.
  EXPECT_EQ(scp::head(c).dg->first(), 1);
  EXPECT_EQ(exponents_of(c), (exps{{0, 3}}));
}

// The enlarged polynomials take the old values where the new unknowns are
// anything.
TEST(Enlarge, ValuesOfRandomPolynomials) {
  seeded r;
  SCOPED_TRACE("seed " + std::to_string(r.seed));
  for (int round = 0; round < 30; ++round) {
    const integer n = 1 + r.below(3);
    const natural m = r.below(3);
    const scp::poly p = random_poly(r, n, 1 + r.below(6), 4);
    std::vector<complex_number> x, extra;
    for (integer j = 0; j < n; ++j) x.push_back(r.cnum());
    for (natural j = 0; j < m; ++j) extra.push_back(r.cnum());
    scp::poly a = p, b = p;
    hom::enlarge_before(a, m);
    hom::enlarge_after(b, m);
    // The values are joined the way the exponents are: the new unknowns come first for a and last
    // for b. Swapping the two would pair old exponents with unrelated values.
    std::vector<complex_number> xa = extra, xb = x;
    xa.insert(xa.end(), x.begin(), x.end());
    xb.insert(xb.end(), extra.begin(), extra.end());
    const complex_number v = value(p, x);
    EXPECT_LT(standard_complex_numbers::absval(value(a, xa) - v), 1e-12);
    EXPECT_LT(standard_complex_numbers::absval(value(b, xb) - v), 1e-12);
    EXPECT_EQ(scp::number_of_terms(a), scp::number_of_terms(p));
    // A zero polynomial reports 0 unknowns even after enlarging, since no term is left to read
    // them from.
    EXPECT_EQ(scp::number_of_unknowns(b), p.is_null() ? 0 : n + m);
  }
}

TEST(AddEquations, FirstInFrontSecondBehind) {
  const sys::poly_sys s1 = system_of({cp({{1, {1}}, {-2, {0}}})});       // x1 - 2
  const sys::poly_sys s2 = system_of({cp({{3, {1}}}), cp({{1, {2}}})});  // 3*x1, x1^2
  // Three equations in all make three unknowns. The equation of s1 gets two zeros behind, {1} to
  // {1,0,0}, and those of s2 get two in front, {1} to {0,0,1}, so the two systems share no
  // unknown.
  const sys::poly_sys r = hom::add_equations(s1, s2);
  ASSERT_EQ(r.first(), 1);
  ASSERT_EQ(r.last(), 3);
  EXPECT_EQ(exponents_of(r(1)), (exps{{1, 0, 0}, {0, 0, 0}}));
  EXPECT_EQ(exponents_of(r(2)), (exps{{0, 0, 1}}));
  EXPECT_EQ(exponents_of(r(3)), (exps{{0, 0, 2}}));
  // The arguments are enlarged as copies; s1 must still be in one unknown.
  EXPECT_EQ(exponents_of(s1(1)), (exps{{1}, {0}}));
}

TEST(AddEquations, WithAnEmptySystem) {
  const sys::poly_sys empty;
  const sys::poly_sys square = system_of({cp({{1, {1, 0}}, {1, {0, 1}}}), cp({{1, {1, 1}}})});
  // Two equations in two unknowns already match the new total, so no zeros are added whichever
  // side the empty system is on.
  const sys::poly_sys a = hom::add_equations(empty, square);
  const sys::poly_sys b = hom::add_equations(square, empty);
  for (const sys::poly_sys* r : {&a, &b}) {
    ASSERT_EQ(r->first(), 1);
    ASSERT_EQ(r->last(), 2);
    for (integer i = 1; i <= 2; ++i) EXPECT_TRUE(scp::equal((*r)(i), square(i)));
  }
  // Two equations in one unknown get one new unknown in front.
  const sys::poly_sys narrow = system_of({cp({{1, {1}}}), cp({{2, {2}}, {1, {0}}})});
  const sys::poly_sys c = hom::add_equations(empty, narrow);
  EXPECT_EQ(exponents_of(c(1)), (exps{{0, 1}}));
  EXPECT_EQ(exponents_of(c(2)), (exps{{0, 2}, {0, 0}}));
  EXPECT_EQ(hom::add_equations(empty, empty).length(), 0);
}

// Polynomials in more unknowns than the new total are copied unchanged.
TEST(AddEquations, WiderPolynomialsAreCopied) {
  const scp::poly wide = cp({{1, {1, 1, 1, 1}}});
  // The total is two equations while each polynomial has four unknowns, so there is nothing to add
  // on either side.
  const sys::poly_sys r = hom::add_equations(system_of({wide}), system_of({wide}));
  EXPECT_TRUE(scp::equal(r(1), wide));
  EXPECT_TRUE(scp::equal(r(2), wide));
}

TEST(AddEquations, OneEquation) {
  const sys::poly_sys s = system_of({cp({{1, {1, 0}}}), cp({{1, {0, 1}}})});
  // The total is now 3: the first two equations gain one zero behind, and the new one, in a single
  // unknown, gains two in front.
  const sys::poly_sys r = hom::add_equation(s, cp({{5, {1}}, {1, {0}}}));
  ASSERT_EQ(r.last(), 3);
  EXPECT_EQ(exponents_of(r(1)), (exps{{1, 0, 0}}));
  EXPECT_EQ(exponents_of(r(2)), (exps{{0, 1, 0}}));
  EXPECT_EQ(exponents_of(r(3)), (exps{{0, 0, 1}, {0, 0, 0}}));
}

TEST(AddHyperplanes, StandardOnesFixTheNewUnknowns) {
  // Two equations in three unknowns.
  const sys::poly_sys s = system_of({cp({{1, {1, 1, 1}}, {-1, {0, 0, 0}}}), cp({{1, {0, 0, 1}}})});
  // Two equations plus one hyperplane give three, which is already the number of unknowns. The old
  // equations therefore stay as they are, and the hyperplane is x3 - 1.
  const sys::poly_sys r = hom::add_standard_hyperplanes(s, 1);
  ASSERT_EQ(r.first(), 1);
  ASSERT_EQ(r.last(), 3);
  EXPECT_TRUE(scp::equal(r(1), s(1)));
  EXPECT_TRUE(scp::equal(r(2), s(2)));
  EXPECT_TRUE(scp::equal(r(3), hom::standard_hyperplane(3, 3)));

  // A square system with two more: x3 - 1 and x4 - 1.
  const sys::poly_sys q = system_of({cp({{1, {2, 0}}}), cp({{1, {0, 2}}})});
  const sys::poly_sys r2 = hom::add_standard_hyperplanes(q, 2);
  ASSERT_EQ(r2.last(), 4);
  EXPECT_TRUE(scp::equal(r2(3), hom::standard_hyperplane(4, 3)));
  EXPECT_TRUE(scp::equal(r2(4), hom::standard_hyperplane(4, 4)));
}

TEST(AddHyperplanes, RandomOnesInvolveEveryUnknown) {
  const integer n = 3;
  sys::poly_sys s(1, n);
  s(1) = cp({{1, {2, 0, 0}}, {-1, {0, 0, 0}}});
  s(2) = cp({{1, {1, 1, 0}}, {2, {0, 0, 1}}});
  s(3) = cp({{1, {0, 0, 3}}});
  for (bool real : {true, false}) {
    SCOPED_TRACE(real);
    rnd::set_seed(2024);
    // Draws the expected hyperplane first, in the enlarged number of unknowns, then resets the
    // seed so that the call under test consumes the same numbers.
    const scp::poly h =
        real ? hom::real_random_hyperplane(n + 1) : hom::complex_random_hyperplane(n + 1);
    rnd::set_seed(2024);
    const sys::poly_sys r = hom::add_random_hyperplanes(s, 1, real);
    ASSERT_EQ(r.first(), 1);
    ASSERT_EQ(r.last(), n + 1);
    for (integer i = 1; i <= n; ++i) {
      ASSERT_EQ(scp::number_of_unknowns(r(i)), n + 1);
      // The new unknown must be present with exponent 0 in each old term. Dereferencing dg is
      // possible because the terms of s were all given explicit exponents.
      scp::walk_terms(r(i), [&](const scp::term& t) { EXPECT_EQ((*t.dg)(n + 1), 0); });
      EXPECT_EQ(scp::number_of_terms(r(i)), scp::number_of_terms(s(i)));
    }
    EXPECT_TRUE(scp::equal(r(n + 1), h));
    // One coefficient for each of the n + 1 unknowns plus the constant: 5 terms for n = 3.
    EXPECT_EQ(scp::number_of_terms(r(n + 1)), n + 2);
  }
}

TEST(AddHyperplanes, InOrderOfTheirDraws) {
  const sys::poly_sys s = system_of({cp({{1, {1}}})});
  rnd::set_seed(7);
  // One equation and two hyperplanes make three unknowns, so both are drawn over all three. They
  // come from one run of the generator, and exchanging them in the result would fail the
  // comparisons.
  const scp::poly h1 = hom::real_random_hyperplane(3);
  const scp::poly h2 = hom::real_random_hyperplane(3);
  rnd::set_seed(7);
  const sys::poly_sys r = hom::add_random_hyperplanes(s, 2, true);
  ASSERT_EQ(r.last(), 3);
  EXPECT_TRUE(scp::equal(r(2), h1));
  EXPECT_TRUE(scp::equal(r(3), h2));
  EXPECT_EQ(exponents_of(r(1)), (exps{{1, 0, 0}}));
}

}  // namespace test_homogenization
