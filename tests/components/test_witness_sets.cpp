// Embedding systems for witness sets and taking the embeddings apart.
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "components/witness_sets.hpp"
#include "linear_algebra/standard_random_matrices.hpp"
#include "numbers/errors.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polynomials/planes_and_polynomials.hpp"
#include "witness_test_helpers.hpp"

namespace test_witness_sets {

using namespace witness_test;
namespace ws = quellix::witness_sets;
namespace rnd = quellix::standard_random_numbers;
namespace rmat = quellix::standard_random_matrices;
using quellix::constraint_error;
using vector = quellix::standard_complex_vectors::vector;

// Random coefficients are checked here by exact replay: the seed is set, the tested code runs, the
// seed is set again and the test makes the same draws in the same order. A change in the number or
// order of draws inside the tested code therefore breaks these tests, even where the result is
// still a usable embedding.
constexpr integer seed = 20261216;

// The sum of conj(a(i)) b(i).
complex_number inner(const vector& a, const vector& b) {
  // Conjugating the first argument makes inner(a, a) the sum of the squared moduli, a real number,
  // so its real part serves as the squared norm. The loop runs over the range of a, so b must
  // cover that range too.
  complex_number s{0.0, 0.0};
  for (integer i = a.first(); i <= a.last(); ++i) s = s + complex_number{a(i).re, -a(i).im} * b(i);
  return s;
}

// Whether the next draw of the generator is the first draw from the seed:
// nothing was drawn since the seed was set.
bool nothing_drawn() {
  // The call itself moves the generator: it takes one draw, sets the seed back and takes another.
  // Afterwards the stream stands one draw past the seed, so a test that goes on to replay draws
  // must set the seed again.
  const complex_number next = rnd::random1();
  rnd::set_seed(seed);
  return same(next, rnd::random1());
}

class WitnessEmbedding : public ::testing::Test {
 protected:
  void SetUp() override {
    // Two equations in two unknowns, so with k slices the embedding has 2 + k equations in 2 + k
    // unknowns, the slack unknowns z1, z2 taking the places after x and y.
    p = system_in({"x", "y"}, 2, "x^2 + y - 1; x*y - 2;");
    // Each test starts at the first draw, so the first call on the generator in a test can be
    // replayed after one set_seed(seed).
    rnd::set_seed(seed);
  }
  poly_sys p;
};

TEST_F(WitnessEmbedding, DimensionZeroCopiesAndDrawsNothing) {
  const poly_sys e = ws::slice_and_embed(p, 0);
  ASSERT_EQ(e.length(), 2);
  for (integer i = 1; i <= 2; ++i) EXPECT_TRUE(scp::equal(e(i), p(i)));
  EXPECT_TRUE(nothing_drawn());
}

TEST_F(WitnessEmbedding, SlackTermsAreDrawnFirstThenOneUnnormalisedSlice) {
  // One slice gives three equations in x, y, z1. The exponent vector unit(3, 3) picks the term in
  // z1 alone.
  const poly_sys e = ws::slice_and_embed(p, 1);
  rnd::set_seed(seed);
  // The declarators are initialised from left to right, so g1 is the first draw and belongs to
  // equation 1. These two draws must come before the matrix, as the embedding makes them in that
  // order.
  const complex_number g1 = rnd::random1(), g2 = rnd::random1();
  // The four rows stand for the constant and the coefficients of x, y and z1.
  const auto a = rmat::random_complex_matrix(4, 1);
  ASSERT_EQ(e.length(), 3);
  EXPECT_TRUE(same(coeff_at(e(1), unit(3, 3)), g1));
  EXPECT_TRUE(same(coeff_at(e(2), unit(3, 3)), g2));
  EXPECT_FALSE(same(g1, g2));
  // A slice is indexed from 0, the constant term, while the matrix rows start at 1; hence row r +
  // 1 below for the coefficient of unknown r.
  const auto c = ws::slices(e, 1);
  ASSERT_EQ(c(1)->first(), 0);
  ASSERT_EQ(c(1)->last(), 3);
  double norm2 = 0.0;
  for (integer r = 0; r <= 3; ++r) {
    EXPECT_TRUE(same((*c(1))(r), a(r + 1, 1))) << r;
    EXPECT_NEAR(modulus((*c(1))(r)), 1.0, 1.0E-14);
    norm2 += std::pow(modulus((*c(1))(r)), 2);
  }
  // Four entries of modulus 1 add up to 4, not 1, which shows that a single slice is not scaled to
  // unit length.
  EXPECT_NEAR(norm2, 4.0, 1.0E-13);
  // Without its slack terms each equation is the given one.
  for (integer i = 1; i <= 2; ++i) {
    // Polynomials are written with the names in the symbol table. The result has two unknowns
    // again, so the table is set to x and y before the texts are compared.
    const poly back = ws::remove_embedding(e(i), 1);
    set_names({"x", "y"});
    EXPECT_EQ(strings::write(back), strings::write(p(i)));
  }
}

TEST_F(WitnessEmbedding, TwoSlicesAreOrthonormalAndReadBack) {
  // With two slices the system has four equations in x, y, z1, z2, and each equation of p gets its
  // own random term in both z1 and z2.
  const poly_sys e = ws::slice_and_embed(p, 2);
  rnd::set_seed(seed);
  // The extra row and column let the indices start at 1, like those of the systems. The draws run
  // over the slack unknowns within an equation before going on to the next equation.
  complex_number g[3][3];
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= 2; ++j) g[i][j] = rnd::random1();
  // Five rows hold the constant and four unknowns, and column i becomes slice i. This differs from
  // the single slice, which takes its entries from a plain random matrix.
  const auto a = rmat::random_orthogonal_complex_matrix(5, 2);
  ASSERT_EQ(e.length(), 4);
  for (integer i = 1; i <= 2; ++i)
    for (integer j = 1; j <= 2; ++j)
      EXPECT_TRUE(same(coeff_at(e(i), unit(4, 2 + j)), g[i][j])) << i << "," << j;
  const auto c = ws::slices(e, 2);
  for (integer i = 1; i <= 2; ++i) {
    ASSERT_EQ(c(i)->last() - c(i)->first() + 1, 5);
    // The comparison is exact, since a slice read back has to be its matrix column without any
    // further arithmetic.
    for (integer r = 0; r <= 4; ++r) EXPECT_TRUE(same((*c(i))(r), a(r + 1, i))) << i << "," << r;
    EXPECT_NEAR(inner(*c(i), *c(i)).re, 1.0, 1.0E-14);
  }
  // Columns of unit length could still be dependent. Both parts of this product must vanish for
  // the two slices to be orthogonal, up to the rounding allowed below.
  const complex_number h = inner(*c(1), *c(2));
  EXPECT_NEAR(h.re, 0.0, 1.0E-14);
  EXPECT_NEAR(h.im, 0.0, 1.0E-14);
  // The embedding taken apart again gives the system.
  const poly_sys back = ws::remove_embedding1(e, 2);
  set_names({"x", "y"});
  EXPECT_EQ(strings::write(back), strings::write(p));
}

TEST_F(WitnessEmbedding, DummiesReplaceTheLastEquationsButNotTheSliceTerms) {
  // With one dummy the last equation of p, x*y - 2, gives way to z1 alone, while x^2 + y - 1 stays
  // with a z1 term. The slice comes third and keeps its own z1 term.
  const poly_sys e = ws::embed_with_dummies(p, 1);
  ASSERT_EQ(e.length(), 3);
  EXPECT_EQ(exponents(e(2)), (std::vector<std::vector<natural>>{{0, 0, 1}}));
  EXPECT_TRUE(same(coeff_at(e(2), unit(3, 3)), {1.0, 0.0}));
  // The draws are not replayed here; a modulus above 0.5 is enough to show that the random term is
  // there.
  EXPECT_GT(modulus(coeff_at(e(3), unit(3, 3))), 0.5);
  EXPECT_GT(modulus(coeff_at(e(1), unit(3, 3))), 0.5);
  // There are only two equations to replace, so three dummies are refused.
  EXPECT_THROW((void)ws::embed_with_dummies(p, 3), constraint_error);
}

TEST_F(WitnessEmbedding, CopyOfTheLastEquationDiffersOnlyInTheNewUnknown) {
  // The third equation is x*y - 2 once more, with its own coefficient for z1.
  const poly_sys e = ws::copy_last_and_embed(p);
  ASSERT_EQ(e.length(), 3);
  const complex_number c2 = coeff_at(e(2), unit(3, 3)), c3 = coeff_at(e(3), unit(3, 3));
  EXPECT_FALSE(same(c2, c3));
  EXPECT_NEAR(modulus(c2), 1.0, 1.0E-14);
  // In the difference x*y and -2 cancel and (c3 - c2)*z1 is left. One exponent vector remains only
  // if the shared coefficients are exactly equal.
  const poly d = e(3) - e(2);
  EXPECT_EQ(exponents(d), (std::vector<std::vector<natural>>{{0, 0, 1}}));
  EXPECT_TRUE(scp::equal(ws::remove_embedding(e(2), 1), ws::remove_embedding(e(3), 1)));
}

TEST_F(WitnessEmbedding, OneLevelAppendsTheSliceAndGivesEveryEquationANewTerm) {
  // Entry 0 is the constant and entry i the coefficient of unknown i, so this slice reads 1 + 2i*x
  // - 3*y.
  vector c(0, 2);
  c(0) = {1.0, 0.0};
  c(1) = {0.0, 2.0};
  c(2) = {-3.0, 0.0};
  const poly_sys e = ws::slice_and_embed1(p, c);
  // The seed can be set after the call because SetUp had set it before. The replay then expects
  // one draw per equation in order, with the slice as the third.
  rnd::set_seed(seed);
  ASSERT_EQ(e.length(), 3);
  for (integer i = 1; i <= 3; ++i)
    EXPECT_TRUE(same(coeff_at(e(i), unit(3, 3)), rnd::random1())) << i;
  EXPECT_TRUE(same(coeff_at(e(3), {1, 0, 0}), c(1)));
  EXPECT_TRUE(same(coeff_at(e(3), {0, 0, 0}), c(0)));
  // A slice with indices 0 to 3 needs three unknowns and p has two.
  EXPECT_THROW((void)ws::add_slice(p, vector(0, 3)), constraint_error);
}

TEST_F(WitnessEmbedding, CascadeLevelsTakeThePrefixesOfOneMatrix) {
  // Entry i of the cascade is the system with i slack unknowns: entry 0 holds p itself and entry 2
  // the full embedding in four unknowns.
  const auto cascade = ws::slice_and_embed_cascade(p, 2);
  rnd::set_seed(seed);
  // Replaying the matrix straight after the seed shows that it is drawn before the slack
  // coefficients. Its size fits the top level, five rows and two columns, and the lower level uses
  // the front part of its column.
  const auto a = rmat::random_orthogonal_complex_matrix(5, 2);
  ASSERT_EQ(cascade.first(), 0);
  ASSERT_EQ(cascade.last(), 2);
  EXPECT_TRUE(scp::equal((*cascade(0))(1), p(1)));
  const poly_sys& top = *cascade(2);
  ASSERT_EQ(top.length(), 4);
  // Equations of p with a term in each slack unknown.
  for (integer m = 1; m <= 2; ++m) {
    EXPECT_GT(modulus(coeff_at(top(m), unit(4, 3))), 0.5);
    EXPECT_GT(modulus(coeff_at(top(m), unit(4, 4))), 0.5);
  }
  // The slice of level 1 lies in x, y with the first three entries of
  // column 1, plus terms in z1 and z2; that of level 2 uses four entries of
  // column 2, its z1 coefficient among them.
  EXPECT_TRUE(same(coeff_at(top(3), {0, 0, 0, 0}), a(1, 1)));
  // Row 1 holds the constant, so unknown j has its coefficient in row j + 1: x in row 2 and y in
  // row 3.
  EXPECT_TRUE(same(coeff_at(top(3), unit(4, 1)), a(2, 1)));
  EXPECT_TRUE(same(coeff_at(top(3), unit(4, 2)), a(3, 1)));
  EXPECT_GT(modulus(coeff_at(top(3), unit(4, 3))), 0.5);
  EXPECT_GT(modulus(coeff_at(top(3), unit(4, 4))), 0.5);
  // For r = 4 the exponent vector is unit(4, 3), so a(4, 2) is the z1 coefficient of the second
  // slice.
  for (integer r = 1; r <= 4; ++r) {
    const std::vector<natural> e = r == 1 ? std::vector<natural>{0, 0, 0, 0} : unit(4, r - 1);
    EXPECT_TRUE(same(coeff_at(top(4), e), a(r, 2))) << r;
  }
  EXPECT_GT(modulus(coeff_at(top(4), unit(4, 4))), 0.5);
}

TEST_F(WitnessEmbedding, CascadeWithRepeatedEquations) {
  // The last argument asks for one repeated equation. Level 1 therefore grows by a copy of x*y - 2
  // instead of a slice, and only level 2 adds a random hyperplane.
  const auto cascade = ws::slice_and_embed(p, 2, 1);
  ASSERT_EQ(cascade.last(), 2);
  const poly_sys& one = *cascade(1);
  ASSERT_EQ(one.length(), 3);
  // The two copies have different slack terms and agree only once z1 is taken out.
  EXPECT_TRUE(scp::equal(ws::remove_embedding(one(2), 1), ws::remove_embedding(one(3), 1)));
  const poly_sys& two = *cascade(2);
  ASSERT_EQ(two.length(), 4);
  // The fresh slice of level 2 has unit-circle coefficients in 3 unknowns.
  for (integer r = 0; r <= 3; ++r) {
    const std::vector<natural> e = r == 0 ? std::vector<natural>{0, 0, 0, 0} : unit(4, r);
    EXPECT_NEAR(modulus(coeff_at(two(4), e)), 1.0, 1.0E-14) << r;
  }
  // Two repeated equations do not fit in a cascade of one level.
  EXPECT_THROW((void)ws::slice_and_embed(p, 1, 2), constraint_error);
}

TEST(WitnessSlackTerms, EmbeddingsDummiesAndHyperplanesDrawInOrder) {
  const poly f = poly_in({"x", "y"}, "x*y + 3;");
  // The seed is set once for three calls, so the replay below has to follow the calls in order:
  // two draws for g, two for the dummies, then the hyperplanes, each from its constant term
  // upwards.
  rnd::set_seed(seed);
  const poly g = ws::add_embedding(f, 2);
  const poly dummies = ws::add_dummies(2, 2);
  const auto h = ws::random_hyperplanes(2, 3);
  rnd::set_seed(seed);
  EXPECT_TRUE(same(coeff_at(g, unit(4, 3)), rnd::random1()));
  EXPECT_TRUE(same(coeff_at(g, unit(4, 4)), rnd::random1()));
  EXPECT_TRUE(same(coeff_at(dummies, unit(4, 3)), rnd::random1()));
  EXPECT_TRUE(same(coeff_at(dummies, unit(4, 4)), rnd::random1()));
  // The null test comes first so that terms are counted only in a polynomial that has some.
  EXPECT_EQ(dummies.is_null() ? 0 : scp::number_of_terms(dummies), 2);
  ASSERT_EQ(h.length(), 2);
  for (integer i = 1; i <= 2; ++i) {
    ASSERT_EQ(h(i)->first(), 0);
    ASSERT_EQ(h(i)->last(), 3);
    for (integer r = 0; r <= 3; ++r) EXPECT_TRUE(same((*h(i))(r), rnd::random1()));
  }
  // The terms x*y and 3 plus one for each of the two slack unknowns.
  EXPECT_EQ(scp::number_of_terms(g), 4);
  // Of two slack unknowns the second is chosen, which stands at place 2 + 2 = 4. The index 3 in
  // the next check lies past the last slack unknown.
  EXPECT_EQ(exponents(ws::add_dummy(2, 2, 2)), (std::vector<std::vector<natural>>{{0, 0, 0, 1}}));
  EXPECT_THROW((void)ws::add_dummy(2, 2, 3), constraint_error);
  const auto mh = ws::random_hyperplanes(3, 2, 4);
  ASSERT_EQ(mh.length(), 3);
  EXPECT_EQ(mh(3)->first(), 0);
  EXPECT_EQ(mh(3)->last(), 2);
  // The system form adds slack terms to every equation and no slice.
  const poly_sys q = ws::add_embedding(system_in({"x", "y"}, 2, "x + y; x - y;"), 1);
  EXPECT_EQ(q.length(), 2);
  EXPECT_GT(modulus(coeff_at(q(2), unit(3, 3))), 0.5);
}

TEST(WitnessSquaring, SquareSystemIsKeptAndNothingIsDrawn) {
  const poly_sys p = system_in({"x", "y"}, 2, "x^2 - 1; x + y;");
  rnd::set_seed(seed);
  // As many equations as unknowns means there is nothing to add, so the generator must stay
  // untouched.
  const poly_sys q = ws::square(p);
  ASSERT_EQ(q.length(), 2);
  for (integer i = 1; i <= 2; ++i) EXPECT_TRUE(scp::equal(q(i), p(i)));
  EXPECT_TRUE(nothing_drawn());
}

TEST(WitnessSquaring, UnderdeterminedSystemGetsRandomAffineEquations) {
  const poly_sys p = system_in({"x", "y", "z"}, 2, "x*y - z; x + z^2;");
  // Two equations in three unknowns lack one, which is appended after the given ones.
  const poly_sys q = ws::square(p);
  ASSERT_EQ(q.length(), 3);
  EXPECT_TRUE(scp::equal(q(1), p(1)));
  EXPECT_TRUE(scp::equal(q(2), p(2)));
  // A constant and a linear term for each of x, y and z.
  ASSERT_EQ(scp::number_of_terms(q(3)), 4);
  EXPECT_EQ(scp::degree(q(3)), 1);
  scp::walk_terms(q(3), [](const scp::term& t) { EXPECT_NEAR(modulus(t.cf), 1.0, 1.0E-14); });
}

TEST(WitnessSquaring, OverdeterminedSystemGetsNewUnknownsWithSmallCoefficients) {
  const poly_sys p = system_in({"x", "y"}, 3, "x - 1; y - 2; x*y - 2;");
  // Three equations in two unknowns need 3 - 2 = 1 new unknown, which enters each equation with a
  // random coefficient.
  const poly_sys q = ws::square(p);
  ASSERT_EQ(q.length(), 3);
  for (integer i = 1; i <= 3; ++i) {
    EXPECT_EQ(scp::number_of_unknowns(q(i)), 3);
    const complex_number c = coeff_at(q(i), unit(3, 3));
    // Both parts lie in the half-open range from -1 to 1, unlike the slack terms of an embedding,
    // whose coefficients have modulus 1.
    EXPECT_TRUE(c.re >= -1.0 && c.re < 1.0 && c.im >= -1.0 && c.im < 1.0);
    EXPECT_FALSE(same(c, {0.0, 0.0}));
    set_names({"x", "y"});
    EXPECT_EQ(strings::write(ws::remove_embedding(q(i), 1)), strings::write(p(i)));
  }
  // A system whose equations were never set is refused.
  EXPECT_THROW((void)ws::square(poly_sys(1, 2)), constraint_error);
}

TEST(WitnessSquaring, CompleteCombinesTheFurtherEquations) {
  const poly_sys p = system_in({"x", "y", "z"}, 3, "x - 1; y - 2; z - 3;");
  rnd::set_seed(seed);
  // For dimension 0 in three unknowns, 3 - 0 = 3 equations are wanted, just what p has.
  const poly_sys same_count = ws::complete(3, 0, p);
  EXPECT_TRUE(nothing_drawn());
  for (integer i = 1; i <= 3; ++i) EXPECT_TRUE(scp::equal(same_count(i), p(i)));
  // The seed is needed again because nothing_drawn took a draw of its own.
  rnd::set_seed(seed);
  // Here 3 - 2 = 1 equation is wanted, and it becomes p(1) + a2*p(2) + a3*p(3). Each equation of p
  // has one unknown of its own, so the coefficients of x, y and z show the multipliers 1, a2 and
  // a3 directly.
  const poly_sys q = ws::complete(3, 2, p);
  rnd::set_seed(seed);
  const complex_number a2 = rnd::random1(), a3 = rnd::random1();
  ASSERT_EQ(q.length(), 1);
  EXPECT_TRUE(same(coeff_at(q(1), unit(3, 1)), {1.0, 0.0}));
  EXPECT_TRUE(same(coeff_at(q(1), unit(3, 2)), a2));
  EXPECT_TRUE(same(coeff_at(q(1), unit(3, 3)), a3));
  // Dimension 1 in five unknowns asks for four equations and p has three.
  EXPECT_THROW((void)ws::complete(5, 1, p), constraint_error);
}

TEST(WitnessSquaring, TrailingZeroEquationsAreCounted) {
  const poly x = poly_in({"x"}, "x;");
  // The list is taken by value, so its polynomials can be moved into the system without touching
  // the caller's. An empty list gives the range 1 to 0.
  const auto count = [](std::vector<poly> eqs) {
    poly_sys s(1, static_cast<integer>(eqs.size()));
    for (integer i = 1; i <= s.last(); ++i) s(i) = std::move(eqs[static_cast<std::size_t>(i - 1)]);
    return ws::number_of_zero_equations(s);
  };
  // Counting starts at the end and stops at the first equation that is not zero, so a zero in
  // front of x does not count in the next check.
  EXPECT_EQ(count({x, poly{}, poly{}}), 2);
  EXPECT_EQ(count({poly{}, x}), 0);
  EXPECT_EQ(count({poly{}, poly{}, poly{}}), 3);
  EXPECT_EQ(count({}), 0);
}

TEST(WitnessRemoval, SlackTermsGoAndMixedTermsLoseTheirSlackFactor) {
  const poly f = poly_in({"x1", "z1"}, "3 + 2*x1 + (0.6 + 0.8*i)*z1 + x1*z1;");
  // The term in z1 alone goes. In x1*z1 only the factor z1 goes, leaving x1, which joins 2*x1 to
  // make 3*x1.
  const poly r = ws::remove_embedding(f, 1);
  set_names({"x1"});
  EXPECT_EQ(strings::write(r), strings::write(poly_in({"x1"}, "3 + 3*x1;")));
  EXPECT_TRUE(scp::equal(ws::remove_embedding(f, 0), f));
  // More slack unknowns than the two unknowns of f.
  EXPECT_THROW((void)ws::remove_embedding(f, 3), constraint_error);
}

TEST(WitnessRemoval, RemoveSliceMakesTheLastSlackUnknownZero) {
  rnd::set_seed(seed);
  const poly_sys e = ws::slice_and_embed(system_in({"x", "y"}, 2, "x^2 - 1; x*y - 2;"), 1);
  // The number of equations stays 3: the slice is replaced by z1 alone, and the other equations
  // keep their slack terms.
  const poly_sys r = ws::remove_slice(e);
  ASSERT_EQ(r.length(), 3);
  EXPECT_TRUE(scp::equal(r(1), e(1)));
  EXPECT_TRUE(scp::equal(r(2), e(2)));
  EXPECT_EQ(exponents(r(3)), (std::vector<std::vector<natural>>{{0, 0, 1}}));
  EXPECT_TRUE(same(coeff_at(r(3), unit(3, 3)), {1.0, 0.0}));
}

TEST(WitnessRemoval, RemoveEmbedding1DropsEquationsAndUnknowns) {
  const poly_sys p = system_in({"x", "z"}, 2, "x + 2*z + x*z; z - 1;");
  const poly_sys none = ws::remove_embedding1(p, 0);
  ASSERT_EQ(none.length(), 2);
  for (integer i = 1; i <= 2; ++i) EXPECT_TRUE(scp::equal(none(i), p(i)));
  // The last equation goes, and in the first the unknown z: 2*z disappears and x*z becomes x, so x
  // + x gives 2*x.
  const poly_sys one = ws::remove_embedding1(p, 1);
  ASSERT_EQ(one.length(), 1);
  set_names({"x"});
  EXPECT_EQ(strings::write(one(1)), "2*x;");
  EXPECT_THROW((void)ws::remove_embedding1(p, 3), constraint_error);
}

TEST(WitnessRemoval, EliminateSliceSolvesForTheUnknown) {
  const poly_sys p = system_in({"u1", "u2"}, 2, "u1 + u2; 2*u1 + u2 - 4;");
  // Equation 2 is solved for unknown 1: u1 = 2 - 0.5*u2. Put into u1 + u2 this gives 2 + 0.5*u2,
  // one equation in the one unknown left.
  const poly_sys r = ws::eliminate_slice(p, 2, 1);
  ASSERT_EQ(r.first(), 1);
  ASSERT_EQ(r.last(), 1);
  EXPECT_EQ(scp::number_of_unknowns(r(1)), 1);
  const complex_number c0 = coeff_at(r(1), {0}), c1 = coeff_at(r(1), {1});
  EXPECT_NEAR(c0.re, 2.0, 1.0E-15);
  EXPECT_NEAR(c1.re, 0.5, 1.0E-15);
  EXPECT_EQ(scp::number_of_terms(r(1)), 2);
  // An equation without a term in u1 alone cannot be solved for it.
  const poly_sys q = system_in({"u1", "u2"}, 2, "u1 + u2; u1*u2 + u2 - 4;");
  EXPECT_THROW((void)ws::eliminate_slice(q, 2, 1), constraint_error);
}

TEST(WitnessSolutions, CoordinatesAreAddedAndRemovedWithTheDiagnosticsKept) {
  const solution s = record(3, 10.0);
  // The fields besides the coordinates must pass unchanged through each of these functions, so one
  // check serves all of them.
  const auto kept = [&s](const solution& r) {
    EXPECT_TRUE(same(r.t, s.t));
    EXPECT_EQ(r.m, s.m);
    EXPECT_EQ(r.err, s.err);
    EXPECT_EQ(r.rco, s.rco);
    EXPECT_EQ(r.res, s.res);
  };
  const solution two_more = ws::add_embedding(s, 2);
  ASSERT_EQ(two_more.n, 5);
  EXPECT_TRUE(same(two_more.v(3), s.v(3)));
  EXPECT_TRUE(same(two_more.v(4), {0.0, 0.0}));
  EXPECT_TRUE(same(two_more.v(5), {0.0, 0.0}));
  kept(two_more);
  // Removal takes coordinates from the end: two of three go and the first stays.
  const solution fewer = ws::remove_embedding(s, 2);
  ASSERT_EQ(fewer.n, 1);
  EXPECT_TRUE(same(fewer.v(1), s.v(1)));
  kept(fewer);
  const solution appended = ws::add_component(s, {7.0, 8.0});
  ASSERT_EQ(appended.n, 4);
  EXPECT_TRUE(same(appended.v(4), {7.0, 8.0}));
  kept(appended);
  const solution shorter = ws::remove_component(s);
  ASSERT_EQ(shorter.n, 2);
  EXPECT_TRUE(same(shorter.v(2), s.v(2)));
  kept(shorter);
  EXPECT_EQ(ws::remove_embedding(s, 0).n, 3);
  EXPECT_EQ(ws::add_embedding(s, 0).n, 3);
  // Neither function may go below zero coordinates: four cannot leave a record of three, nor one a
  // record of none.
  EXPECT_THROW((void)ws::remove_embedding(s, 4), constraint_error);
  EXPECT_THROW((void)ws::remove_component(solution(0)), constraint_error);
}

TEST(WitnessSolutions, ListFormsMakeNewListsInOrder) {
  solution_list empty;
  EXPECT_TRUE(sls::is_null(ws::remove_embedding(empty, 1)));
  EXPECT_TRUE(sls::is_null(ws::add_component(empty, {1.0, 0.0})));
  EXPECT_TRUE(sls::is_null(ws::add_embedding(empty, 1)));
  EXPECT_TRUE(sls::is_null(ws::removed_component(empty)));
  // Of the two similar names, remove_component changes the list it is given, while
  // removed_component builds a new one.
  ws::remove_component(empty);
  EXPECT_TRUE(sls::is_null(empty));

  solution_list sols = list_of({record(3, 0.0), record(3, 10.0)});
  // The result of each call belongs to the test, so the check clears it once the copies in r are
  // made.
  const auto check = [&](solution_list l, integer n) {
    const auto r = records(l);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].n, n);
    EXPECT_TRUE(same(r[1].v(1), {11.0, -11.0}));
    quellix::standard_complex_solutions::deep_clear(l);
  };
  check(ws::remove_embedding(sols, 2), 1);
  check(ws::add_component(sols, {1.0, 0.0}), 4);
  check(ws::add_embedding(sols, 2), 5);
  check(ws::removed_component(sols), 2);
  EXPECT_EQ(records(sols)[0].n, 3);  // the input list is left alone
  quellix::standard_complex_solutions::deep_clear(sols);
}

TEST(WitnessSolutions, InPlaceRemovalReleasesTheOldRecords) {
  solution_list sols = list_of({record(2, 0.0), record(2, 10.0), record(2, 20.0)});
  // A weak pointer does not keep the record alive, so it can tell whether the list has let go of
  // it.
  const std::weak_ptr<solution> first_old = sls::head_of(sols);
  // This shared pointer does keep its record. Its n is still 2 after the call, which shows that
  // records are replaced and not shortened in place.
  const auto second_old = sls::head_of(sls::tail_of(sols));  // another holder keeps it
  const solution_list second_node = sls::tail_of(sols);
  ws::remove_component(sols);
  EXPECT_TRUE(first_old.expired());
  EXPECT_EQ(second_old->n, 2);
  // The nodes are kept and only the records they hold are exchanged, so handles to a node stay
  // valid and see the new record.
  EXPECT_EQ(sls::tail_of(sols), second_node);
  const auto r = records(sols);
  ASSERT_EQ(r.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(r[i].n, 1);
    EXPECT_TRUE(same(
        r[i].v(1), {10.0 * static_cast<double>(i) + 1.0, -(10.0 * static_cast<double>(i) + 1.0)}));
  }
  quellix::standard_complex_solutions::deep_clear(sols);
  // The second record has no coordinate to give up. The first still has its own afterwards, so the
  // whole list is checked before anything changes.
  solution_list mixed = list_of({record(1, 0.0), record(0, 0.0)});
  EXPECT_THROW(ws::remove_component(mixed), constraint_error);
  EXPECT_EQ(records(mixed)[0].n, 1);  // nothing changed
  quellix::standard_complex_solutions::deep_clear(mixed);
}

}  // namespace test_witness_sets
