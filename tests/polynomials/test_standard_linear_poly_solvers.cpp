/*
 * Checks solving linear equations that are given as polynomials. Coefficients turns polynomials
 * into matrix rows and a right-hand side with the constants negated, square_solve solves such a
 * matrix problem, and solve goes from a polynomial system to a solution. The tests keep three
 * outcomes apart: a regular system gives m = 1, a singular one gives m = 0 without failure, and a
 * system that is not square or not linear sets fail and leaves the solution alone. Mismatched
 * dimensions raise constraint_error instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "parse_test_helpers.hpp"
#include "poly_test_helpers.hpp"
#include "polynomials/standard_complex_poly_functions.hpp"
#include "polynomials/standard_complex_poly_strings.hpp"
#include "polynomials/standard_linear_poly_solvers.hpp"

namespace test_standard_linear_poly_solvers {

using namespace quellix;
using namespace quellix::standard_linear_poly_solvers;
using quellix_test::cp;
using standard_complex_numbers::complex_number;
using standard_complex_numbers::create;

// Fixture for the tests that parse their systems from text. The tests built on exponent vectors
// use other suite names, since GoogleTest does not allow TEST and TEST_F in one suite.
class LinearPolySolvers : public quellix_test::symbol_table_test {
 protected:
  // m polynomials in the unknowns x, y (and z for n = 3).
  static poly_sys system(natural m, natural n, const std::string& text) {
    return standard_complex_poly_strings::parse(m, n, text);
  }
};

void expect_zero(const complex_number& c) {
  EXPECT_EQ(c.re, 0.0);
  EXPECT_EQ(c.im, 0.0);
}

TEST_F(LinearPolySolvers, SolvesARegularSystem) {
  const poly_sys p = system(2, 2, "x + y - 3; x - y - 1;");
  // Starts with no coordinates, so solve has to give the solution its dimension. Adding the
  // equations gives 2x = 4, hence x = 2 and y = 1.
  solution s(0);
  bool fail = true;
  solve(p, s, fail);
  EXPECT_FALSE(fail);
  ASSERT_EQ(s.n, 2);
  EXPECT_EQ(s.m, 1);
  EXPECT_EQ(s.t.re, 1.0);
  EXPECT_EQ(s.t.im, 0.0);
  EXPECT_EQ(s.v(1).re, 2.0);
  EXPECT_EQ(s.v(2).re, 1.0);
  EXPECT_EQ(s.v(1).im, 0.0);
  EXPECT_EQ(s.v(2).im, 0.0);
  EXPECT_EQ(s.res, 0.0);
  EXPECT_EQ(s.err, 2.220446049250313E-16);
  EXPECT_GT(s.rco, 0.0);
  EXPECT_LE(s.rco, 1.0);
}

TEST_F(LinearPolySolvers, ComplexCoefficientsSolveToTheRoot) {
  const poly_sys p = system(3, 3, "(1+i)*x + 2*y - z - 1; x - i*y + 3; 2*z - x + y*(0.5 - i);");
  solution s(0);
  bool fail = true;
  solve(p, s, fail);
  ASSERT_FALSE(fail);
  ASSERT_EQ(s.m, 1);
  ASSERT_EQ(s.n, 3);
  for (integer i = 1; i <= 3; ++i)
    EXPECT_LT(standard_complex_numbers::absval(standard_complex_poly_functions::eval(p(i), s.v)),
              1e-14);
  EXPECT_LT(s.res, 1e-14);
}

// In the first case the determinant is 1*2 - 1*2 = 0. The case with the constant 5 has no solution
// at all, while the other two have infinitely many; the result is the same, so m = 0 does not tell
// these apart.
TEST_F(LinearPolySolvers, SingularSystemIsNoFailure) {
  const struct {
    const char* text;
  } cases[] = {
      {"x + y - 1; 2*x + 2*y - 2;"},
      {"x + y - 1; 0;"},  // a zero second polynomial
      {"x + y - 1; 5;"},  // a nonzero constant
  };
  for (const auto& c : cases) {
    const poly_sys p = system(2, 2, c.text);
    solution s(0);
    // Preset to nonzero values, so that the zeros expected below must have been written by solve.
    s.err = s.res = 7.0;
    bool fail = true;
    solve(p, s, fail);
    EXPECT_FALSE(fail) << c.text;
    ASSERT_EQ(s.n, 2) << c.text;
    EXPECT_EQ(s.m, 0) << c.text;
    expect_zero(s.t);
    EXPECT_EQ(s.rco, 0.0) << c.text;
    EXPECT_EQ(s.err, 0.0) << c.text;
    EXPECT_EQ(s.res, 0.0) << c.text;
    expect_zero(s.v(1));
    expect_zero(s.v(2));
  }
}

// The third case is the singular "x + y - 1; 0;" with its zero polynomial moved to the front. The
// order matters because the number of unknowns is taken from the first polynomial.
TEST_F(LinearPolySolvers, FailsWithoutTouchingTheSolution) {
  const struct {
    natural m;
    const char* text;
  } cases[] = {
      {3, "x + y; x - y; x + 2*y;"},  // three polynomials in two unknowns
      {2, "x^2 - 1; y - 2;"},         // not linear
      {2, "0; x + y;"},               // the first polynomial has no unknowns
      {1, "x + y;"},                  // one polynomial in two unknowns
  };
  for (const auto& c : cases) {
    const poly_sys p = system(c.m, 2, c.text);
    solution s(1);
    s.v(1) = create(4.0, 5.0);
    s.m = 9;
    bool fail = false;
    solve(p, s, fail);
    EXPECT_TRUE(fail) << c.text;
    EXPECT_EQ(s.n, 1) << c.text;
    EXPECT_EQ(s.m, 9) << c.text;
    EXPECT_EQ(s.v(1).im, 5.0) << c.text;
  }
}

TEST_F(LinearPolySolvers, SystemsThatDoNotStartAtOneAreNotSquare) {
  // Two polynomials in two unknowns, so the counts agree; only the first index, 2 instead of 1,
  // makes solve fail.
  poly_sys p(2, 3);
  p(2) = standard_complex_poly_strings::parse(2, "x + 1;");
  p(3) = standard_complex_poly_strings::parse(2, "y + 1;");
  solution s(0);
  bool fail = false;
  solve(p, s, fail);
  EXPECT_TRUE(fail);
  solve(poly_sys(1, 0), s, fail);
  EXPECT_TRUE(fail);
}

// Linear means total degree at most one: x*y is rejected although neither exponent exceeds 1.
// Constants and a system without polynomials pass.
TEST_F(LinearPolySolvers, IsLinearCountsZeroAsLinear) {
  EXPECT_TRUE(is_linear(system(2, 2, "x + y; 0;")));
  EXPECT_TRUE(is_linear(system(2, 2, "3; x;")));
  EXPECT_FALSE(is_linear(system(2, 2, "x + y; x*y;")));
  EXPECT_TRUE(is_linear(poly_sys(1, 0)));
}

TEST_F(LinearPolySolvers, CoefficientsFillRowsAndNegatedConstants) {
  const poly_sys p = system(2, 3, "2*x - 3*z + 4; (1+i)*y;");
  matrix a(1, 2, 1, 3);
  vector b(1, 2);
  for (integer i = 1; i <= 2; ++i) {
    // Filled with 9 so that positions without a term must be actively set to zero. The first
    // polynomial gives the row 2, -3, 0 and the right-hand side -4.
    b(i) = create(9.0);
    for (integer j = 1; j <= 3; ++j) a(i, j) = create(9.0);
  }
  coefficients(p, a, b);  // the unknowns in order of appearance: x, z, y
  EXPECT_EQ(a(1, 1).re, 2.0);
  EXPECT_EQ(a(1, 2).re, -3.0);
  expect_zero(a(1, 3));
  EXPECT_EQ(b(1).re, -4.0);
  expect_zero(a(2, 1));
  expect_zero(a(2, 2));
  EXPECT_EQ(a(2, 3).re, 1.0);
  EXPECT_EQ(a(2, 3).im, 1.0);
  expect_zero(b(2));
}

TEST(LinearPolySolversRows, OnePolynomialWritesOnlyItsEntries) {
  matrix a(1, 1, 1, 2);
  vector b(1, 1);
  a(1, 1) = a(1, 2) = b(1) = create(9.0);
  // Unlike the call for a whole system, the call for one polynomial writes only where it has a
  // term. 5*x2 sets a(1, 2) and leaves the 9s elsewhere, so a caller that wants a complete row
  // must clear it first.
  coefficients(cp({{5, {0, 1}}}), 1, a, b);
  EXPECT_EQ(a(1, 1).re, 9.0);
  EXPECT_EQ(a(1, 2).re, 5.0);
  EXPECT_EQ(b(1).re, 9.0);
}

TEST(LinearPolySolversRows, ATermWithoutAColumnIsRefusedBeforeWriting) {
  matrix a(1, 1, 1, 2);
  vector b(1, 1);
  a(1, 1) = create(9.0);
  // 2 x1 + 3 x3 has no column for x3 in a 1-by-2 row.
  EXPECT_THROW(coefficients(cp({{2, {1, 0, 0}}, {3, {0, 0, 1}}}), 1, a, b), constraint_error);
  // 2*x1 does have a column, yet its entry is still 9: the terms are checked before the first
  // write.
  EXPECT_EQ(a(1, 1).re, 9.0);
  EXPECT_THROW(coefficients(cp({{2, {1, 0}}}), 2, a, b), constraint_error);

  // A system whose second polynomial has a third unknown: an error, not a
  // failure, and the solution is untouched.
  poly_sys p(1, 2);
  // The first polynomial has two unknowns, so the system counts as square, and the extra unknown
  // is met only in the second.
  p(1) = cp({{1, {1, 0}}, {1, {0, 1}}});
  p(2) = cp({{1, {1, 0, 0}}, {1, {0, 0, 1}}});
  solution s(0);
  bool fail = true;
  EXPECT_THROW(solve(p, s, fail), constraint_error);
  EXPECT_EQ(s.n, 0);
}

TEST(LinearPolySolversSquare, ResidualIsTakenAgainstTheUnfactoredMatrix) {
  const matrix a(1, 1, {{create(1e-3), create(1.0)}, {create(1.0), create(1.0)}});
  const vector b(1, {create(1.0), create(2.0)});
  // A copy to compare with afterwards: a factorization done in place would destroy the matrix that
  // the residual needs.
  const matrix keep(a);
  const solution s = square_solve(a, b);
  ASSERT_EQ(s.m, 1);
  for (integer i = 1; i <= 2; ++i)
    for (integer j = 1; j <= 2; ++j) EXPECT_EQ(a(i, j).re, keep(i, j).re);
  // The residual by hand, in the same order of operations.
  double worst = 0.0;
  for (integer i = 1; i <= 2; ++i) {
    const complex_number r = b(i) - (a(i, 1) * s.v(1) + a(i, 2) * s.v(2));
    worst = std::max(worst, standard_complex_numbers::absval(r));
  }
  EXPECT_EQ(s.res, worst);
  EXPECT_LT(s.res, 1e-15);
  // Subtracting the first equation from the second gives 0.999 * x1 = 1.
  EXPECT_NEAR(s.v(1).re, 1.0 / 0.999, 1e-14);
  // The length is right here but the range starts at 0; the next call has the right start and one
  // entry too many. Both are refused.
  EXPECT_THROW((void)square_solve(a, vector(0, {create(1.0), create(2.0)})), constraint_error);
  EXPECT_THROW((void)square_solve(a, vector(1, 3)), constraint_error);
}

}  // namespace test_standard_linear_poly_solvers
