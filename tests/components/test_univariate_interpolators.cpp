// Univariate Newton interpolation and the conversions between power sums
// and traces by Newton's identities.
#include <gtest/gtest.h>

#include <complex>

#include "../common/seeded_random.hpp"
#include "components/standard_power_traces.hpp"
#include "components/standard_univariate_interpolators.hpp"

namespace test_univariate_interpolators {

using namespace quellix;
namespace sui = standard_univariate_interpolators;
namespace spt = standard_power_traces;
using cv = standard_complex_vectors::vector;
using cn = standard_complex_numbers::complex_number;
using cd = std::complex<double>;

cd cx(const cn& c) { return {c.re, c.im}; }

TEST(UnivariateInterpolators, ConstantsAndLines) {
  // With a single node the interpolant is the constant 2 + 3i, so both forms must return it at
  // whatever argument is used.
  const cv x0(0, {{0.5, -1.0}}), y0(0, {{2.0, 3.0}});
  const cv f0 = sui::create(x0, y0);
  EXPECT_EQ(cx(f0(0)), cd(2, 3));
  const cv c0 = sui::expand(f0, x0);
  ASSERT_EQ(c0.last(), 0);
  for (const cn a : {cn{0, 0}, cn{7, -2}}) {
    EXPECT_EQ(cx(sui::evalf(f0, x0, a)), cd(2, 3));
    EXPECT_EQ(cx(sui::evalc(c0, a)), cd(2, 3));
  }
  const cv x(0, {{1.0, 0.5}, {-2.0, 1.0}}), y(0, {{3.0, 0.0}, {0.0, -1.0}});
  const cv f = sui::create(x, y);
  EXPECT_EQ(cx(f(0)), cx(y(0)));
  // The Newton coefficient is the divided difference of the two nodes, so x(0) and x(1) must be
  // distinct.
  EXPECT_EQ(cx(f(1)), (cx(y(0)) - cx(y(1))) / (cx(x(0)) - cx(x(1))));
  const cv c = sui::expand(f, x);
  // Multiplying out f(0) + f(1) (a - x(0)) gives the constant y(0) - x(0) f(1) and leaves f(1) as
  // the coefficient of a.
  EXPECT_LT(std::abs(cx(c(0)) - (cx(y(0)) - cx(x(0)) * cx(f(1)))), 1e-15);
  EXPECT_EQ(cx(c(1)), cx(f(1)));
}

TEST(UnivariateInterpolators, BothFormsThroughEveryNode) {
  test_support::seeded_random rng(20261216);
  for (integer n = 1; n <= 6; ++n) {
    cv x(0, n), y(0, n);
    for (integer i = 0; i <= n; ++i) {
      // The real part of node i is drawn around 2i, from 2i - 1 to 2i + 1. This keeps the nodes
      // apart, which the divided differences need.
      x(i) = {rng.uniform(-1, 1) + 2.0 * i, rng.uniform(-1, 1)};
      y(i) = {rng.uniform(-1, 1), rng.uniform(-1, 1)};
    }
    const cv f = sui::create(x, y);
    const cv c = sui::expand(f, x);
    for (integer j = 0; j <= n; ++j) {
      // The expanded form gets the looser bound: for n = 6 a node's real part can approach 13, and
      // its powers up to the sixth cancel with a loss of digits that the Newton form largely
      // avoids.
      EXPECT_LT(std::abs(cx(sui::evalc(c, x(j))) - cx(y(j))), 1e-9) << n << " " << j;
      EXPECT_LT(std::abs(cx(sui::evalf(f, x, x(j))) - cx(y(j))), 1e-12) << n << " " << j;
    }
    const cn a{0.3, 0.7};
    // Away from the nodes this checks that expand keeps the polynomial itself and not just its
    // values there.
    EXPECT_LT(std::abs(cx(sui::evalf(f, x, a)) - cx(sui::evalc(c, a))), 1e-9) << n;
  }
}

TEST(PowerTraces, NewtonsIdentitiesBothWays) {
  // The numbers 1 and 2: z^2 - 3 z + 2.
  const cv t = spt::power_sums_to_traces(cv(1, {{3, 0}, {5, 0}}));
  // The power sums are 1 + 2 = 3 and 1 + 4 = 5. Then t(1) = -3 and t(2) = -(5 + t(1) * 3) / 2 =
  // -(5 - 9) / 2 = 2.
  EXPECT_EQ(cx(t(1)), cd(-3, 0));
  EXPECT_EQ(cx(t(2)), cd(2, 0));
  // Going back, s(1) = -t(1) = 3 and s(2) = -(t(1) s(1) + 2 t(2)) = -(-9 + 4) = 5.
  const cv s = spt::traces_to_power_sums(t);
  EXPECT_EQ(cx(s(1)), cd(3, 0));
  EXPECT_EQ(cx(s(2)), cd(5, 0));
  const cn z{0.25, -1.5};
  // For a single number the conversion is a change of sign in both directions, so exact equality
  // is required.
  EXPECT_EQ(cx(spt::power_sums_to_traces(cv(1, {z}))(1)), -cx(z));
  EXPECT_EQ(cx(spt::traces_to_power_sums(cv(1, {{-0.25, 1.5}}))(1)), cx(z));
  // Three numbers: traces against the expanded product, and back.
  const cd r[] = {{1, 1}, {-0.5, 2}, {0.25, -0.75}};
  cv sums(1, 3);
  for (integer i = 1; i <= 3; ++i) {
    cd si = 0;
    for (const cd& ri : r) si += std::pow(ri, i);
    sums(i) = {si.real(), si.imag()};
  }
  const cv tr = spt::power_sums_to_traces(sums);
  // The traces are the coefficients of the monic polynomial with roots r, so degrees 1 and 3 are
  // negated and degree 2 is not.
  EXPECT_LT(std::abs(cx(tr(1)) + (r[0] + r[1] + r[2])), 1e-14);
  EXPECT_LT(std::abs(cx(tr(2)) - (r[0] * r[1] + r[0] * r[2] + r[1] * r[2])), 1e-14);
  EXPECT_LT(std::abs(cx(tr(3)) + r[0] * r[1] * r[2]), 1e-14);
  const cv back = spt::traces_to_power_sums(tr);
  for (integer i = 1; i <= 3; ++i) EXPECT_LT(std::abs(cx(back(i)) - cx(sums(i))), 1e-13);
}

}  // namespace test_univariate_interpolators
