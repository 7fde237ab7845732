/*
 * Checks two ways of scaling polynomials. The simple one divides a polynomial by the average
 * magnitude of its coefficients. The other looks for exponents, y for the unknowns and z for the
 * equations, that bring the coefficients close to 1: center_coefficients and reduce_variability
 * build quadratic objectives, make_linear_system sets their gradient to zero, and scale applies
 * the result as powers of a basis. Solutions of the scaled system must then be mapped back with
 * the same basis and exponents. Vectors of exponents hold the y values first, then the z values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "parse_test_helpers.hpp"
#include "poly_test_helpers.hpp"
#include "polynomials/standard_complex_poly_functions.hpp"
#include "polynomials/standard_complex_poly_strings.hpp"
#include "polynomials/standard_linear_poly_solvers.hpp"
#include "polynomials/standard_scaling.hpp"

namespace test_standard_scaling {

using namespace quellix;
using namespace quellix::standard_scaling;
using quellix_test::cp;
using quellix_test::dv;
using standard_complex_numbers::absval;
using standard_complex_numbers::complex_number;
using standard_complex_numbers::create;
namespace scp = standard_complex_polynomials;

// Fixture for parsing test input: system reads m polynomials in n unknowns, one reads a single
// polynomial.
class Scaling : public quellix_test::symbol_table_test {
 protected:
  static poly_sys system(natural m, natural n, const std::string& text) {
    return standard_complex_poly_strings::parse(m, n, text);
  }
  static poly one(natural n, const std::string& text) {
    return standard_complex_poly_strings::parse(n, text);
  }
};

complex_number coefficient(const poly& p, std::initializer_list<natural> e) {
  return scp::coeff(p, dv(e));
}

void expect_near(const complex_number& c, double re, double im, double tol) {
  EXPECT_NEAR(c.re, re, tol);
  EXPECT_NEAR(c.im, im, tol);
}

TEST_F(Scaling, CoefficientScalingAveragesTheMagnitudesToOne) {
  // The magnitudes 2 and 4 average to 3, which divides both coefficients. Below, 1+i counts as |1|
  // + |1| = 2, not as the square root of 2, so there the divisor is 1.5.
  poly p = one(1, "2 + 4*x;");
  scale(p);
  expect_near(coefficient(p, {0}), 2.0 / 3.0, 0.0, 1e-15);
  expect_near(coefficient(p, {1}), 4.0 / 3.0, 0.0, 1e-15);

  poly q = one(1, "(1+i)*x - 1;");  // magnitudes 2 and 1
  scale(q);
  expect_near(coefficient(q, {1}), 2.0 / 3.0, 2.0 / 3.0, 1e-15);
  expect_near(coefficient(q, {0}), -2.0 / 3.0, 0.0, 1e-15);

  // Without terms there is no average to divide by; the zero polynomial must simply stay zero.
  poly z;
  scale(z);
  EXPECT_TRUE(z.is_null());
}

TEST_F(Scaling, CoefficientScalingKeepsTheRoots) {
  // At (2, 1) the first equation is 4e5 - 4e5 and the second 6e-4 - 1.6e-3 + 1e-3, both zero.
  // Dividing an equation by a constant cannot move its roots.
  poly_sys s = system(2, 2, "1e5*x^2 - 4e5*y; 3e-4*x*y - 1.6e-3 + 1e-3*y;");
  const poly_sys before = s;
  scale(s);
  // (2, 1) is a root of both equations.
  const standard_complex_vectors::vector root(1, {create(2.0), create(1.0)});
  for (integer i = 1; i <= 2; ++i) {
    EXPECT_LT(absval(standard_complex_poly_functions::eval(s(i), root)), 1e-12);
    double sum = 0.0;
    scp::walk_terms(s(i), [&](const scp::term& t) { sum += absval(t.cf); });
    EXPECT_NEAR(sum / scp::number_of_terms(s(i)), 1.0, 1e-15);
    EXPECT_EQ(scp::number_of_terms(s(i)), scp::number_of_terms(before(i)));
  }
}

TEST_F(Scaling, TheCenteringObjectiveOfOneEquation) {
  // 100 x1 - 1: (2 + z1 + y1)^2 + z1^2 in (y1, z1).
  const poly_sys s = system(1, 1, "100*x - 1;");
  // The coefficient 100 has decimal logarithm 2 and gets z1 + y1 added, since its term contains x
  // once; the constant has logarithm 0 and gets only z1. Expanding the squares gives y1^2 +
  // 2*y1*z1 + 2*z1^2 + 4*y1 + 4*z1 + 4.
  const poly f = center_coefficients(s, 1, 1, 2);
  EXPECT_EQ(scp::number_of_unknowns(f), 2);
  EXPECT_EQ(scp::number_of_terms(f), 6);
  expect_near(coefficient(f, {2, 0}), 1.0, 0.0, 0.0);
  expect_near(coefficient(f, {1, 1}), 2.0, 0.0, 0.0);
  expect_near(coefficient(f, {0, 2}), 2.0, 0.0, 0.0);
  expect_near(coefficient(f, {1, 0}), 4.0, 0.0, 1e-14);
  expect_near(coefficient(f, {0, 1}), 4.0, 0.0, 1e-14);
  expect_near(coefficient(f, {0, 0}), 4.0, 0.0, 1e-14);

  matrix a(1, 2, 1, 2);
  vector b(1, 2);
  // Stale values that make_linear_system has to overwrite.
  a(1, 1) = b(2) = create(9.0);
  // The rows are the partial derivatives set to zero: 2*y1 + 2*z1 = -4 and 2*y1 + 4*z1 = -4. Their
  // solution is y1 = -2, z1 = 0, the exponents that the basis tests below expect.
  make_linear_system(f, a, b);
  expect_near(a(1, 1), 2.0, 0.0, 0.0);
  expect_near(a(1, 2), 2.0, 0.0, 0.0);
  expect_near(a(2, 1), 2.0, 0.0, 0.0);
  expect_near(a(2, 2), 4.0, 0.0, 0.0);
  expect_near(b(1), -4.0, 0.0, 1e-14);
  expect_near(b(2), -4.0, 0.0, 1e-14);
}

TEST_F(Scaling, TheVariabilityObjectivePairsTheTermsOfEachEquation) {
  // Pairs (100 x^2 y, x), (100 x^2 y, 0.1), (x, 0.1) in (y1, y2, z1):
  // (2 + y1 + y2)^2 + (3 + 2 y1 + y2)^2 + (1 + y1)^2.
  const poly_sys s = system(1, 2, "100*x^2*y + x + 0.1;");
  // A pair contributes the squared difference of its scaled logarithms. For 100 x^2 y and 0.1
  // these are 2 and -1, a difference of 3, and the exponents differ by 2 and 1, which gives (3 + 2
  // y1 + y2)^2.
  const poly f = reduce_variability(s, 1, 2, 3);
  EXPECT_EQ(scp::number_of_unknowns(f), 3);
  const double tol = 1e-13;
  expect_near(coefficient(f, {2, 0, 0}), 1.0 + 4.0 + 1.0, 0.0, tol);
  expect_near(coefficient(f, {1, 1, 0}), 2.0 + 4.0, 0.0, tol);
  expect_near(coefficient(f, {0, 2, 0}), 2.0, 0.0, tol);
  expect_near(coefficient(f, {1, 0, 0}), 4.0 + 12.0 + 2.0, 0.0, tol);
  expect_near(coefficient(f, {0, 1, 0}), 4.0 + 6.0, 0.0, tol);
  expect_near(coefficient(f, {0, 0, 0}), 4.0 + 9.0 + 1.0, 0.0, tol);
  // Both terms of a pair lie in the same equation and get the same z1, so it drops out of the
  // difference. This objective alone therefore cannot determine z.
  for (const auto& e : {std::initializer_list<natural>{0, 0, 1}, {0, 0, 2}, {1, 0, 1}})
    expect_near(coefficient(f, e), 0.0, 0.0, 0.0);  // z1 cancels
}

TEST_F(Scaling, OneEquationWithBasisTen) {
  poly_sys s = system(1, 1, "100*x - 1;");
  double rcond = -1.0;
  vector u;
  // With y1 = -2 the coefficient 100 becomes 100 * 10^-2 = 1, and z1 = 0 leaves the constant at
  // -1.
  EXPECT_TRUE(scale(s, 10, false, rcond, u));
  EXPECT_GT(rcond, 0.0);
  ASSERT_EQ(u.first(), 1);
  ASSERT_EQ(u.last(), 2);
  expect_near(u(1), -2.0, 0.0, 1e-14);
  expect_near(u(2), 0.0, 0.0, 1e-14);
  expect_near(coefficient(s(1), {1}), 1.0, 0.0, 1e-13);
  expect_near(coefficient(s(1), {0}), -1.0, 0.0, 1e-13);

  standard_complex_solutions::solution sol(1);
  sol.v(1) = create(1.0);
  // The scaled equation x - 1 has the root 1; multiplying by 10^-2 gives 0.01, the root of 100*x -
  // 1.
  scale(10, u, sol);
  expect_near(sol.v(1), 0.01, 0.0, 1e-16);
}

TEST_F(Scaling, OneEquationWithBasisTwo) {
  poly_sys s = system(1, 1, "100*x - 1;");
  double rcond = 0.0;
  vector u;
  // The exponents are the same as for basis 10, as they come from decimal logarithms in both
  // cases. Only their application uses the basis: 100 * 2^-2 = 25.
  EXPECT_TRUE(scale(s, 2, false, rcond, u));
  expect_near(u(1), -2.0, 0.0, 1e-14);
  expect_near(u(2), 0.0, 0.0, 1e-14);
  expect_near(coefficient(s(1), {1}), 25.0, 0.0, 1e-12);
  expect_near(coefficient(s(1), {0}), -1.0, 0.0, 1e-14);
}

// Coefficients of magnitude 1 have logarithm 0, so zero exponents are already the minimum. Scaling
// then multiplies by 1, which is why the comparison can be exact.
TEST_F(Scaling, ABalancedSystemIsLeftAsItIs) {
  for (bool variability : {false, true}) {
    poly_sys s = system(2, 2, "x - 1; y - 1;");
    const poly_sys before = s;
    double rcond = 0.0;
    vector u;
    EXPECT_TRUE(scale(s, 10, variability, rcond, u));
    for (const complex_number& e : u) EXPECT_EQ(e.re, 0.0);
    for (integer i = 1; i <= 2; ++i) EXPECT_TRUE(scp::equal(s(i), before(i)));
  }
}

TEST_F(Scaling, ScaledSolutionsMapBackToTheOriginalOnes) {
  // A badly balanced linear system, solved scaled and unscaled.
  const poly_sys p = system(2, 2, "1000*x + 0.001*y - 2; 3e4*x - 1e-4*y - 1;");
  for (bool variability : {false, true}) {
    for (natural basis : {2, 10}) {
      poly_sys s = p;
      double rcond = 0.0;
      vector u;
      ASSERT_TRUE(scale(s, basis, variability, rcond, u));
      standard_complex_solutions::solution x(0), y(0);
      bool fail = true;
      standard_linear_poly_solvers::solve(p, x, fail);
      ASSERT_FALSE(fail);
      standard_linear_poly_solvers::solve(s, y, fail);
      ASSERT_FALSE(fail);
      EXPECT_GT(y.rco, x.rco);  // scaling improves the conditioning
      // Must use the basis and exponents that scaled s, since y solves the scaled system until
      // this call.
      scale(basis, u, y);
      // The ratio is compared because the coordinates differ widely in size, about 4e-5 and 1960;
      // one absolute tolerance would not suit both.
      for (integer j = 1; j <= 2; ++j)
        EXPECT_NEAR(y.v(j).re / x.v(j).re, 1.0, 1e-12) << basis << variability;
    }
  }
}

TEST_F(Scaling, TheExponentsMinimiseTheObjective) {
  quellix_test::seeded r;
  for (int round = 0; round < 5; ++round) {
    poly_sys s(1, 3);
    for (integer i = 1; i <= 3; ++i) {
      s(i) = quellix_test::random_poly(r, 3, 4, 3);
      // Adds a constant term, because homogeneous equations make the problem for the exponents
      // singular, as the singular test below shows.
      scp::add(s(i), scp::term{create(std::pow(10.0, 3.0 * r.uniform())), dv({0, 0, 0})});
    }
    for (bool variability : {false, true}) {
      poly f = center_coefficients(s, 3, 3, 6);
      // With the flag set, scale minimises the sum of both objectives, so the test has to build
      // the same sum.
      if (variability) scp::add(f, reduce_variability(s, 3, 3, 6));
      poly_sys t = s;
      double rcond = 0.0;
      vector u;
      // Nearly singular rounds are passed over, since scale then returns zero exponents rather
      // than a minimum.
      if (!scale(t, 10, variability, rcond, u)) continue;
      const double best = standard_complex_poly_functions::eval(f, u).re;
      for (integer k = 1; k <= 6; ++k)
        for (double d : {-1e-3, 1e-3}) {
          vector v = u;
          v(k).re += d;
          // The objective is a sum of squares, so no step away from the minimum can lower it.
          // Moving one exponent at a time by 1e-3 either way tests this, and 1e-9 allows for
          // rounding.
          EXPECT_GT(standard_complex_poly_functions::eval(f, v).re, best - 1e-9)
              << "seed " << r.seed << " k " << k;
        }
    }
  }
}

// If the equations are homogeneous of degree 2, adding t to both y and subtracting 2t from both z
// changes no coefficient, so the minimum is not unique. For a zero equation, z2 occurs in no term.
// In both cases the exponents come back as four zeros and the system stays unchanged.
TEST_F(Scaling, ASingularProblemLeavesTheSystemUnscaled) {
  const struct {
    natural m;
    const char* text;
  } cases[] = {
      {2, "x^2 + 3*y^2; 5*x*y;"},  // homogeneous equations
      {2, "100*x - 1; 0;"},        // a zero equation
  };
  for (const auto& c : cases) {
    for (bool variability : {false, true}) {
      poly_sys s = system(c.m, 2, c.text);
      const poly_sys before = s;
      double rcond = -1.0;
      vector u;
      EXPECT_FALSE(scale(s, 10, variability, rcond, u)) << c.text;
      EXPECT_GE(rcond, 0.0);
      EXPECT_LT(rcond, 1e-12) << c.text;
      ASSERT_EQ(u.last(), 4);
      for (const complex_number& e : u) {
        EXPECT_EQ(e.re, 0.0);
        EXPECT_EQ(e.im, 0.0);
      }
      for (integer i = 1; i <= 2; ++i) EXPECT_TRUE(scp::equal(s(i), before(i))) << c.text;
    }
  }
}

TEST_F(Scaling, BadInputIsRefusedBeforeAnythingChanges) {
  double rcond = 0.0;
  vector u;
  poly_sys s = system(1, 1, "100*x - 1;");
  const poly_sys before = s;
  EXPECT_THROW(scale(s, 0, false, rcond, u), argument_error);
  poly_sys empty(1, 0);
  EXPECT_THROW(scale(empty, 10, false, rcond, u), constraint_error);
  // One polynomial in one unknown, but stored at index 2; the range has to start at 1.
  poly_sys shifted(2, 2);
  shifted(2) = one(1, "x - 1;");
  EXPECT_THROW(scale(shifted, 10, false, rcond, u), constraint_error);
  poly_sys wide(1, 2);
  wide(1) = cp({{3, {1}}});
  // The number of unknowns comes from the first polynomial, so x2 here would have no exponent of
  // its own.
  wide(2) = cp({{2, {0, 1}}, {1, {}}});  // a second unknown the first polynomial lacks
  EXPECT_THROW(scale(wide, 10, false, rcond, u), constraint_error);
  EXPECT_TRUE(scp::equal(s(1), before(1)));

  standard_complex_solutions::solution sol(2);
  // One exponent cannot scale two coordinates. The call after it has enough exponents but a zero
  // basis, which is a different kind of error.
  EXPECT_THROW(scale(10, vector(1, 1), sol), constraint_error);
  EXPECT_THROW(scale(0, vector(1, 2), sol), argument_error);
}

// Scaling by given exponents (y_1..y_m, z_1..z_n): every term c x^d of
// equation i times basis^(z_i + d.y), exact in powers of 2; exponents that
// do not cover the system or give a coefficient that is not finite, or a
// zero one, leave it as it is.
TEST_F(Scaling, GivenExponentsScaleEveryTerm) {
  poly_sys s = system(2, 2, "3*x^2*y - 5*y + 7; x - 1;");
  // Here y = (3, -2) and z = (1, -4).
  EXPECT_TRUE(scale(s, 2, vector(1, {create(3.0), create(-2.0), create(1.0), create(-4.0)})));
  // 3 * 2^(1 + 6 - 2), -5 * 2^(1 - 2), 7 * 2, and 2^(-4 + 3), -2^-4.
  EXPECT_EQ(coefficient(s(1), {2, 1}).re, 96.0);
  EXPECT_EQ(coefficient(s(1), {0, 1}).re, -2.5);
  EXPECT_EQ(coefficient(s(1), {0, 0}).re, 14.0);
  EXPECT_EQ(coefficient(s(2), {1, 0}).re, 0.5);
  EXPECT_EQ(coefficient(s(2), {0, 0}).re, -0.0625);

  const poly_sys before = system(2, 2, "3*x^2*y - 5*y + 7; x - 1;");
  const vector refused[] = {
      vector(1, {create(1.0), create(1.0), create(1.0)}),                   // no z_2
      vector(1, {create(2000.0), create(0.0), create(0.0), create(0.0)}),   // 2^4000
      vector(1, {create(0.0), create(0.0), create(0.0), create(-2000.0)}),  // 2^-2000
  };
  for (const vector& u : refused) {
    poly_sys t = before;
    // Unusable exponents are reported by the return value, and the whole system must stay as it
    // was. An empty system or a zero basis raises instead, as checked after the loop.
    EXPECT_FALSE(scale(t, 2, u)) << u.last();
    for (integer i = 1; i <= 2; ++i) EXPECT_TRUE(scp::equal(t(i), before(i)));
  }
  poly_sys empty(1, 0);
  EXPECT_THROW(scale(empty, 2, vector(1, 2)), constraint_error);
  EXPECT_THROW(scale(s, 0, vector(1, 4)), argument_error);
}

TEST(ScalingSolutions, OnlyTheFirstExponentsScaleAndListsGetNewRecords) {
  namespace scs = standard_complex_solutions;
  // The solution has two coordinates, so the 5 is not used: it belongs to an equation, and
  // multiplying an equation does not move its roots. The factors are 2 and 1/2, which take 3+i to
  // 6+2i and 4 to 2.
  const vector u(1, {create(1.0), create(-1.0), create(5.0)});
  scs::solution s(2);
  s.v(1) = create(3.0, 1.0);
  s.v(2) = create(4.0);
  s.err = 0.5;

  scs::solution_list sols, last;
  scs::append(sols, last, s);
  scs::append(sols, last, s);
  // Keeps the first record reachable after the list has been scaled, to show that scaling replaces
  // records instead of changing them in place.
  const scs::link_to_solution kept = scs::list_of_solutions::head_of(sols);
  scale(2, u, sols);
  EXPECT_NE(scs::list_of_solutions::head_of(sols), kept);
  EXPECT_EQ(kept->v(1).re, 3.0);  // another holder keeps the old record
  for (const auto& ls : items(sols)) {
    const scs::solution& r = *ls;
    EXPECT_EQ(r.v(1).re, 6.0);
    EXPECT_EQ(r.v(1).im, 2.0);
    EXPECT_EQ(r.v(2).re, 2.0);
    // Only the coordinates are rescaled; err is carried over into the new record as it was.
    EXPECT_EQ(r.err, 0.5);
  }
  scs::deep_clear(sols);
}

}  // namespace test_standard_scaling
