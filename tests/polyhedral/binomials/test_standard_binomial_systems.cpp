/*
 * Checks the steps that take a binomial system to its matrix form x^A = c and back: parsing text
 * into A and c, creating polynomials from them, and evaluating monomials at points and lists of
 * points. Column j of A holds the exponents of equation j and row i belongs to unknown i, so
 * results are read as a(i, j). The radial tests cover the moduli of c, which are solved for as
 * logarithms and then multiplied back onto solutions of unit modulus. Expected values are small
 * enough to follow by hand, except in one seeded random round trip.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "../../common/seeded_random.hpp"
#include "../simplex_test_helpers.hpp"
#include "polyhedral/binomials/standard_binomial_systems.hpp"
#include "polyhedral/binomials/standard_radial_solvers.hpp"
#include "polynomials/standard_complex_laur_functions.hpp"

namespace test_standard_binomial_systems {

using namespace simplex_test;
namespace bs = quellix::standard_binomial_systems;
namespace rs = quellix::standard_radial_solvers;
namespace cs = quellix::standard_complex_solutions;
namespace cp = quellix::standard_complex_polynomials;

// Both twins of the parse, from the same text.
template <class System>
System twin(natural m, natural n, std::string_view text);
// The primary template is declared without a body, so a further type in Twins needs its own
// specialisation here.
template <>
poly_sys twin<poly_sys>(natural m, natural n, std::string_view text) {
  return system_of(m, n, text);
}
template <>
laur_sys twin<laur_sys>(natural m, natural n, std::string_view text) {
  return laurent_of(m, n, text);
}

template <class System>
class BinomialParse : public ::testing::Test {};
using Twins = ::testing::Types<poly_sys, laur_sys>;
TYPED_TEST_SUITE(BinomialParse, Twins);

TYPED_TEST(BinomialParse, TwoTermsGiveTheDifferenceColumnAndMinusTheQuotient) {
  // x^2*y - 3*x: the column (2,1) - (1,0) and c = -(-3)/1.
  const auto p = twin<TypeParam>(1, 2, "x1^2*x2 - 3*x1;");
  imatrix a(1, 2, 1, 1);
  cvector c(1, 1);
  // parse returns true on failure, hence EXPECT_FALSE for a system that is binomial.
  EXPECT_FALSE(bs::parse(p, 1, a, c));
  EXPECT_EQ(a(1, 1), 1);
  EXPECT_EQ(a(2, 1), 1);
  EXPECT_EQ(as_std(c(1)), cplx(3.0, 0.0));
  // Two equations: 2*x1*x2^3 + 4*x2 gives (1, 2) and c = -2.
  const auto q = twin<TypeParam>(2, 2, "x1^2*x2 - 3*x1; 2*x1*x2^3 + 4*x2;");
  imatrix b(1, 2, 1, 2);
  cvector d(1, 2);
  EXPECT_FALSE(bs::parse(q, 2, b, d));
  // (1,3) - (0,1) = (1,2), and dividing by the leading 2 gives c = -4/2 = -2.
  EXPECT_EQ(b(1, 2), 1);
  EXPECT_EQ(b(2, 2), 2);
  EXPECT_EQ(as_std(d(2)), cplx(-2.0, 0.0));
}

// In both texts the first equation is valid and the second is not. The sentinels 7+7i and 9 must
// survive, so parse may not store column 1 before it knows that equation 2 passes.
TYPED_TEST(BinomialParse, OtherThanTwoTermsFailsLeavingTheOutputs) {
  for (const char* text : {"x1^2*x2 - 3*x1; x1 + x2 + 1;", "x1^2*x2 - 3*x1; 5*x1*x2;"}) {
    SCOPED_TRACE(text);
    const auto p = twin<TypeParam>(2, 2, text);
    imatrix a(1, 2, 1, 2);
    cvector c(1, 2);
    for (integer i = 1; i <= 2; ++i) {
      c(i) = {7.0, 7.0};
      for (integer j = 1; j <= 2; ++j) a(i, j) = 9;
    }
    EXPECT_TRUE(bs::parse(p, 2, a, c));
    for (integer i = 1; i <= 2; ++i) {
      EXPECT_EQ(as_std(c(i)), cplx(7.0, 7.0));
      for (integer j = 1; j <= 2; ++j) EXPECT_EQ(a(i, j), 9);
    }
  }
  // Polynomials after p(nq) are not looked at.
  const auto p = twin<TypeParam>(2, 2, "x1 - 2; x1 + x2 + 1;");
  // One column is enough because nq = 1; the three-term second equation would make the parse fail
  // if it were read.
  imatrix a(1, 2, 1, 1);
  cvector c(1, 1);
  EXPECT_FALSE(bs::parse(p, 1, a, c));
}

TEST(BinomialCreate, PolynomialFormMultipliesByTheNegativePart) {
  const imatrix a = imat({{2, 0, 1}, {-1, 0, -3}});
  const cvector c = cvec({5.0, 1.0, 2.0});
  const poly_sys p = bs::create(a, c);
  ASSERT_EQ(p.first(), 1);
  ASSERT_EQ(p.last(), 3);
  // Column (2,-1) with c = 5 reads x1^2/x2 - 5; multiplying by x2 clears the negative exponent. In
  // the same way column (1,-3) is multiplied by x2^3.
  EXPECT_TRUE(cp::equal(p(1), system_of(1, 2, "x1^2 - 5*x2;")(1)));
  EXPECT_TRUE(p(2).is_null());  // the zero column with c = 1: 1 - 1
  EXPECT_TRUE(cp::equal(p(3), system_of(1, 2, "x1 - 2*x2^3;")(1)));
  // A zero column with c /= 1 is the constant 1 - c.
  const poly_sys q = bs::create(imat({{0}, {0}}), cvec({3.0}));
  EXPECT_EQ(cp::number_of_terms(q(1)), 1u);
  EXPECT_EQ(as_std(cp::head(q(1)).cf), cplx(-2.0, 0.0));
}

TEST(BinomialCreate, FormsAndParseAgree) {
  quellix::test_support::seeded_random rng(4201);
  for (int trial = 0; trial < quellix::test_support::rounds(20); ++trial) {
    imatrix a(1, 3, 1, 3);
    cvector c(1, 3), x(1, 3);
    for (integer i = 1; i <= 3; ++i) {
      c(i) = {rng.uniform(), rng.uniform()};
      // A real part of at least 0.5 keeps the coordinates away from zero, because negative
      // exponents divide by them.
      x(i) = {rng.uniform(0.5, 1.5), rng.uniform(-0.5, 0.5)};
      for (integer j = 1; j <= 3; ++j) a(i, j) = rng.between(-3, 3);
    }
    // Positive column sums: the monomial leads its equation, the constant
    // is the lowest term.
    for (integer j = 1; j <= 3; ++j) {
      const integer sum = a(1, j) + a(2, j) + a(3, j);
      // Raises the column sum to exactly 1: entries (-3,-3,-3) sum to -9, so the first becomes -3
      // + 10 = 7. With a negative sum the constant would lead, and parse would return -A and 1/c
      // instead of A and c.
      if (sum <= 0) a(1, j) += 1 - sum;
    }
    // The Laurent form evaluates to the residual; it parses back to A, c.
    const laur_sys l = bs::create_laurent(a, c);
    const cvector res = bs::eval(a, c, x);
    const cvector xa = bs::eval(a, x);
    for (integer j = 1; j <= 3; ++j) {
      const cplx v = as_std(quellix::standard_complex_laur_functions::eval(l(j), x));
      // The tolerance grows with |v|, since the two evaluations may round differently and large
      // exponents give large values.
      EXPECT_LT(std::abs(v - as_std(res(j))), 1e-12 * (1.0 + std::abs(v)));
      // Ties the two overloads together: with c the result is x^A - c, without it x^A alone.
      EXPECT_LT(std::abs(as_std(xa(j)) - as_std(c(j)) - as_std(res(j))), 1e-15);
    }
    imatrix b(1, 3, 1, 3);
    cvector d(1, 3);
    // An ASSERT, because b and d hold no parsed values when the parse fails.
    ASSERT_FALSE(bs::parse(l, 3, b, d));
    for (integer j = 1; j <= 3; ++j) {
      for (integer i = 1; i <= 3; ++i) EXPECT_EQ(b(i, j), a(i, j));
      EXPECT_LT(std::abs(as_std(d(j)) - as_std(c(j))), 1e-15);
    }
  }
}

TEST(BinomialEval, MonomialVectorOfAPoint) {
  // x = (2, i): columns (1, 2), (-1, 0), (0, -3).
  const imatrix a = imat({{1, -1, 0}, {2, 0, -3}});
  const cvector y = bs::eval(a, cvec({2.0, cplx(0.0, 1.0)}));
  // 2 * i^2 = -2, the product over the rows of column 1.
  EXPECT_EQ(as_std(y(1)), cplx(-2.0, 0.0));
  EXPECT_EQ(as_std(y(2)), cplx(0.5, 0.0));
  EXPECT_LT(std::abs(as_std(y(3)) - cplx(0.0, 1.0)), 1e-15);  // 1 / i^3
  // A has two rows, so a point with one coordinate does not fit. In the next check the point fits,
  // but c has one entry for three columns.
  EXPECT_THROW(bs::eval(a, cvec({1.0})), quellix::constraint_error);
  EXPECT_THROW(bs::eval(a, cvec({1.0}), cvec({1.0, 2.0})), quellix::constraint_error);
}

TEST(BinomialEval, SolutionListsKeepTheirFieldsAndOrder) {
  const imatrix a = imat({{2, 1}, {0, 1}});
  owned_list in, out;
  // An empty list maps to an empty list.
  EXPECT_TRUE(quellix::generic_lists::is_null(bs::eval(a, in.sols)));
  // Tracks the tail so that append keeps the points in the order k = 1, 2, 3, which the loop over
  // the results relies on.
  solution_list last;
  for (int k = 1; k <= 3; ++k) {
    cs::solution s(2);
    s.t = {0.5, 0.0};
    s.m = k;
    // With x = (k, 2) the columns (2,0) and (1,1) give k^2 and 2k, which differ for k = 1 and 3,
    // so mixed-up points or columns would show.
    s.v = cvec({static_cast<double>(k), 2.0});
    s.err = 0.1 * k;
    s.rco = 0.2;
    s.res = 0.3;
    cs::append(in.sols, last, s);
  }
  out.sols = bs::eval(a, in.sols);
  const auto xs = coordinates(out.sols);
  ASSERT_EQ(xs.size(), 3u);
  int k = 1;
  for (const auto& ls : items(out.sols)) {
    const auto& s = *ls;
    EXPECT_EQ(s.m, k);
    EXPECT_EQ(s.err, 0.1 * k);
    EXPECT_EQ(as_std(s.t), cplx(0.5, 0.0));
    EXPECT_EQ(s.rco, 0.2);
    EXPECT_EQ(s.res, 0.3);
    EXPECT_EQ(as_std(s.v(1)), cplx(k * k, 0.0));    // x1^2
    EXPECT_EQ(as_std(s.v(2)), cplx(2.0 * k, 0.0));  // x1*x2
    ++k;
  }
  // The third point still starts with 3, where its image starts with 9.
  EXPECT_EQ(coordinates(in.sols)[2][0], cplx(3.0, 0.0));  // the input is unchanged
}

TEST(RadialSolvers, UpperSolveMultiplyAndPowersOfTen) {
  const imatrix u = imat({{2, 1}, {0, 3}});
  rs::fvector logc(1, 2);
  logc(1) = std::log10(4.0);
  logc(2) = std::log10(128.0);
  // The unknowns are solved column by column: 2*x1 = log 4 gives x1 = log 2, then x1 + 3*x2 = log
  // 128 leaves 3*x2 = log 64, so x2 = log 4.
  const rs::fvector x = rs::radial_upper_solve(u, logc);
  EXPECT_NEAR(x(1), std::log10(2.0), 1e-15);
  EXPECT_NEAR(x(2), std::log10(4.0), 1e-15);
  rs::fvector ab(1, 2);
  ab(1) = 0.25;
  ab(2) = 1.5;
  // The product runs over columns too: y2 = 1*0.25 + 1*1.5 = 1.75. Using rows instead would give
  // y1 = 1.75.
  const rs::fvector y = rs::multiply(imat({{1, 1}, {0, 1}}), ab);
  EXPECT_EQ(y(1), 0.25);
  EXPECT_EQ(y(2), 1.75);
  rs::fvector e(1, 3);
  e(1) = 0.0;
  e(2) = 1.0;
  e(3) = -1.0;
  const rs::fvector p = rs::exp10(e);
  EXPECT_EQ(p(1), 1.0);
  EXPECT_EQ(p(2), 10.0);
  EXPECT_NEAR(p(3), 0.1, 1e-17);
  const rs::fvector l = rs::log10(p);
  EXPECT_NEAR(l(3), -1.0, 1e-15);
  rs::fvector zero(1, 1);
  zero(1) = 0.0;
  // A zero radius has no logarithm and must raise rather than pass on minus infinity.
  EXPECT_ANY_THROW(rs::log10(zero));
}

// Where re^2 + im^2 would overflow or underflow, the modulus is taken on
// the scaled parts; a modulus past the largest double, or a part that is
// not a number, is refused naming the coefficient.
TEST(RadialSolvers, RadiiOfCoefficientsWhoseSquaresLeaveTheDoubles) {
  // For 3e200 + 4e200i the squares are near 1e401, past the double range, while the modulus 5e200
  // is well inside it. Dividing by the larger part first gives 4e200 * sqrt(1 + 0.75^2) = 5e200.
  const struct {
    cplx c;
    double modulus;
  } cases[] = {
      {cplx(1.0e155, 0.0), 1.0e155},      {cplx(0.0, -2.0e300), 2.0e300},
      {cplx(3.0e200, 4.0e200), 5.0e200},  {cplx(3.0e-200, -4.0e-200), 5.0e-200},
      {cplx(-1.0e-320, 0.0), 1.0e-320},   {cplx(1.0e-160, 1.0e160), 1.0e160},
      {cplx(1.0e308, 1.0e-308), 1.0e308},
  };
  for (const auto& k : cases) {
    // The ordinary coefficient 3+4i goes along in front, to show that an extreme neighbour does
    // not disturb its radius of 5.
    const rs::fvector r = rs::radii(cvec({cplx(3.0, 4.0), k.c}));
    EXPECT_EQ(r(1), 5.0);
    EXPECT_NEAR(r(2) / k.modulus, 1.0, 1e-15) << k.c;
    const cvector s = rs::scale(cvec({cplx(3.0, 4.0), k.c}), r);
    EXPECT_NEAR(std::abs(as_std(s(2))), 1.0, 1e-15) << k.c;
  }
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Both parts of the first value are finite, but its modulus is about 2.1e308, above the largest
  // double of about 1.8e308.
  for (const cplx c : {cplx(1.5e308, 1.5e308), cplx(inf, 0.0), cplx(nan, 1.0)}) {
    try {
      (void)rs::radii(cvec({cplx(1.0, 0.0), c}));
      ADD_FAILURE() << c;
    } catch (const quellix::constraint_error& e) {
      // Searching from position 0 makes this a prefix test; the rest of the message is left open.
      // The index is 2 because coefficients count from 1.
      EXPECT_EQ(std::string(e.what()).rfind("coefficient 2 of the binomial system, ", 0), 0u)
          << e.what();
    }
  }
}

TEST(RadialSolvers, RadiiScaleAndTheRealMonomials) {
  const cvector c = cvec({cplx(3.0, 4.0), cplx(0.0, -2.0)});
  const rs::fvector r = rs::radii(c);
  EXPECT_EQ(r(1), 5.0);
  EXPECT_EQ(r(2), 2.0);
  const cvector s = rs::scale(c, r);
  EXPECT_EQ(as_std(s(1)), cplx(0.6, 0.8));
  EXPECT_EQ(as_std(s(2)), cplx(0.0, -1.0));
  // eval is the modulus of the complex monomial vector.
  const imatrix a = imat({{1, -2}, {3, 1}});
  // Columns (1,3) and (-2,1) at r = (5,2) give 5 * 2^3 = 40 and 2 / 5^2 = 0.08.
  const rs::fvector m = rs::eval(a, r);
  const cvector z = bs::eval(a, c);
  for (integer j = 1; j <= 2; ++j) EXPECT_NEAR(m(j), std::abs(as_std(z(j))), 1e-13);
  // The radii of the moduli scale a solution list in place.
  owned_list l;
  solution_list last;
  cs::solution sol(2);
  sol.v = s;
  cs::append(l.sols, last, sol);
  // Undoes the scaling: 0.6+0.8i times 5 is 3+4i again, and -i times 2 is -2i.
  rs::multiply(l.sols, r);
  expect_near(coordinates(l.sols)[0], {cplx(3.0, 4.0), cplx(0.0, -2.0)}, 1e-15);
  owned_list empty;
  rs::multiply(empty.sols, r);
  EXPECT_TRUE(quellix::generic_lists::is_null(empty.sols));
}

}  // namespace test_standard_binomial_systems
