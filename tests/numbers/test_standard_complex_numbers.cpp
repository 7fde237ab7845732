/*
 * Tests complex arithmetic on hardware doubles: products, quotients, powers, the magnitude and the
 * checks for finite operands. The second operand decides the path through multiplication and
 * division, so the tables vary the relative size and sign of its parts and run each case through
 * both the operator and the in-place routine. Signed zeros, infinities and NaN are tested apart
 * from the tables, because a comparison within a tolerance doesn't tell 0.0 from -0.0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "numbers/standard_complex_numbers.hpp"
#include "numbers/standard_complex_ring.hpp"

namespace test_standard_complex_numbers {

using namespace quellix;
using standard_complex_numbers::complex_number;
using standard_complex_numbers::create;

struct binary_case {
  complex_number a, b, expected;
};

// The tolerance is absolute. From 8 upwards neighbouring doubles lie more than 1e-15 apart, so
// such parts must match exactly.
void expect_near(const complex_number& got, const complex_number& want) {
  EXPECT_NEAR(got.re, want.re, 1e-15) << "re";
  EXPECT_NEAR(got.im, want.im, 1e-15) << "im";
}

TEST(ComplexNumbers, ProductsCoverEveryBranch) {
  // With 3 + 4i fixed, the second operand has in turn a larger real part, a larger imaginary part,
  // equal parts, opposite parts, no real part and no imaginary part. First case: (3 + 4i)(2 + i) =
  // (6 - 4) + (3 + 8)i = 2 + 11i.
  const binary_case cases[] = {
      {{3, 4}, {2, 1}, {2, 11}},  {{3, 4}, {1, 2}, {-5, 10}}, {{3, 4}, {2, 2}, {-2, 14}},
      {{3, 4}, {2, -2}, {14, 2}}, {{3, 4}, {0, 2}, {-8, 6}},  {{3, 4}, {2, 0}, {6, 8}},
  };
  for (const auto& c : cases) {
    expect_near(c.a * c.b, c.expected);
    complex_number inplace = c.a;
    standard_complex_numbers::mul(inplace, c.b);
    expect_near(inplace, c.expected);
  }
}

TEST(ComplexNumbers, QuotientsCoverEveryBranch) {
  const binary_case cases[] = {
      {{3, 4}, {2, 1}, {2, 1}},       {{3, 4}, {1, 2}, {2.2, -0.4}},
      {{3, 4}, {2, 2}, {1.75, 0.25}}, {{3, 4}, {2, -2}, {-0.25, 1.75}},
      {{3, 4}, {0, 2}, {2, -1.5}},    {{3, 4}, {2, 0}, {1.5, 2}},
  };
  for (const auto& c : cases) {
    expect_near(c.a / c.b, c.expected);
    // The in-place routine overwrites its first operand, so it works on a copy of the table entry.
    complex_number inplace = c.a;
    standard_complex_numbers::div(inplace, c.b);
    expect_near(inplace, c.expected);
  }
}

TEST(ComplexNumbers, RealDividedByComplex) {
  expect_near(1.0 / complex_number{2, 1}, {0.4, -0.2});
  expect_near(1.0 / complex_number{1, 2}, {0.2, -0.4});
  expect_near(1.0 / complex_number{1, -1}, {0.5, 0.5});
  const complex_number real = 1.0 / complex_number{-2, 0};
  EXPECT_EQ(real.im, 0.0);
  // Dividing the conjugate by the squared modulus would give -0.0 here. EXPECT_EQ treats both
  // zeros as equal, so the sign bit needs its own check.
  EXPECT_FALSE(std::signbit(real.im));
  const complex_number imag = 1.0 / complex_number{0, 2};
  EXPECT_FALSE(std::signbit(imag.re));
}

TEST(ComplexNumbers, DivisionByZeroFollowsIeee) {
  // No exception is raised. Both parts become infinite, whereas the textbook formula with c * c +
  // d * d below the line would give 0 / 0, a NaN.
  const complex_number inf = complex_number{1, 1} / complex_number{0, 0};
  EXPECT_TRUE(std::isinf(inf.re) && inf.re > 0);
  EXPECT_TRUE(std::isinf(inf.im) && inf.im > 0);
  const complex_number nan = complex_number{0, 0} / complex_number{0, 0};
  EXPECT_TRUE(std::isnan(nan.re));
  EXPECT_TRUE(std::isnan(nan.im));
}

TEST(ComplexNumbers, Powers) {
  const complex_number c{0.5, -2};
  expect_near(standard_complex_numbers::power(complex_number{0, 0}, 0), {1, 0});
  expect_near(standard_complex_numbers::power(c, -1), create(1) / c);
  // c * c = -3.75 - 2i, and once more by c gives -5.875 + 6.5i.
  expect_near(standard_complex_numbers::power(c, 3), c * c * c);
  expect_near(standard_complex_numbers::power(c, -2), create(1) / c / c);
}

TEST(ComplexNumbers, MagnitudeIsTheOneNorm) {
  EXPECT_EQ(standard_complex_numbers::absval(complex_number{-3, 4}), 7.0);
  EXPECT_TRUE((complex_number{3, 0} < complex_number{0, -4}));
  // Both magnitudes are 3, so neither operand is less or greater although the numbers differ; a
  // false result both ways doesn't mean equality.
  EXPECT_FALSE((complex_number{1, 2} < complex_number{2, 1}));
  EXPECT_FALSE((complex_number{1, 2} > complex_number{2, 1}));
  // Both parts start nonzero to show that absval also overwrites the imaginary part.
  complex_number m{9.0, 9.0};
  standard_complex_numbers::absval(complex_number{-3, 4}, m);
  EXPECT_EQ(m.re, 7.0);
  EXPECT_EQ(m.im, 0.0);
  EXPECT_FALSE(std::signbit(m.im));
}

TEST(ComplexNumbers, FinitenessChecks) {
  const double inf = std::numeric_limits<double>::infinity();
  // One infinite part is enough for a number to be refused.
  const complex_number bad{inf, 0};
  EXPECT_THROW(standard_complex_numbers::equal(bad, bad), constraint_error);
  EXPECT_THROW(standard_complex_numbers::absval(bad), constraint_error);
  complex_number target{};
  EXPECT_THROW(standard_complex_numbers::copy(bad, target), constraint_error);
  // The in-place add checks its operand, while operator+ below accepts the same value.
  EXPECT_THROW(standard_complex_numbers::add(target, bad), constraint_error);
  EXPECT_THROW((complex_number{1, 2} * bad), constraint_error);
  EXPECT_NO_THROW(bad + bad);
  EXPECT_NO_THROW(-bad);
  // The first operand is checked only in the scaled branches.
  EXPECT_NO_THROW((bad * complex_number{2, 0}));
  EXPECT_THROW((bad * complex_number{2, 1}), constraint_error);
}

TEST(ComplexRing, Constants) {
  EXPECT_TRUE(standard_complex_numbers::equal(standard_complex_ring::zero, create(0)));
  EXPECT_TRUE(
      standard_complex_numbers::equal(standard_complex_ring::one, complex_number{1.0, 0.0}));
  EXPECT_TRUE(standard_complex_numbers::equal(create(7), complex_number{7.0, 0.0}));
}

}  // namespace test_standard_complex_numbers
