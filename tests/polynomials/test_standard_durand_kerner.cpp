/*
 * Checks simultaneous root finding for a polynomial in one unknown, from plain evaluation up to
 * complete runs. Coefficient vectors are indexed by power from 0, while approximations and their
 * residuals are indexed from 1. Horner evaluation and the derivative come first, since the Newton
 * tests pass a polynomial together with its derivative. The silent_durand_kerner runs update z in
 * place and report through res, nb and fail. Several tests preset fail or nb to the opposite of
 * what they expect, so that an output left unwritten shows up.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "polynomials/standard_durand_kerner.hpp"

namespace test_standard_durand_kerner {

using namespace quellix;
using namespace quellix::standard_durand_kerner;
using standard_complex_numbers::absval;
using standard_complex_numbers::create;

double distance(const complex_number& x, const complex_number& y) { return absval(x - y); }

TEST(DurandKerner, HornerAndDerivative) {
  const vector p(0, {create(1.0), create(-2.0), create(0.0, 1.0)});  // 1 - 2x + i x^2
  const complex_number x = create(2.0, 1.0);
  // i(2+i)^2 - 2(2+i) + 1 = i(3+4i) - 4 - 2i + 1 = -7 + i
  EXPECT_EQ(horner(p, x).re, -7.0);
  EXPECT_EQ(horner(p, x).im, 1.0);
  EXPECT_EQ(horner(vector(0, {create(4.0, 2.0)}), x).re, 4.0);
  // The range 0..-1 holds no coefficient at all, not even a constant, so evaluation raises. The
  // derivative of a constant, checked below, has this same empty range.
  EXPECT_THROW(horner(vector(0, -1), x), constraint_error);
  const vector dp = derivative(p);
  ASSERT_EQ(dp.first(), 0);
  ASSERT_EQ(dp.last(), 1);
  EXPECT_EQ(dp(0).re, -2.0);
  EXPECT_EQ(dp(1).im, 2.0);
  const vector none = derivative(vector(0, {create(3.0)}));
  EXPECT_EQ(none.first(), 0);
  EXPECT_EQ(none.last(), -1);
}

TEST(DurandKerner, NewtonReportsSizesBeforeTheUpdate) {
  const vector p(0, {create(-2.0), create(0.0), create(1.0)});  // x^2 - 2
  const vector dp = derivative(p);
  complex_number z = create(1.0);
  double err = 0, rco = 0, res = 0;
  // At z = 1 the value is -1 and the slope 2, so the step is +0.5 and z becomes 1.5. res and rco
  // belong to the old z; err is the size of the step.
  newton(p, dp, z, err, rco, res);
  EXPECT_EQ(res, 1.0);  // |1 - 2|
  EXPECT_EQ(rco, 2.0);  // |2 * 1|
  EXPECT_EQ(err, 0.5);
  EXPECT_EQ(z.re, 1.5);
  vector zs(1, {create(1.0), create(-1.0)});
  standard_floating_vectors::vector e(1, 2), r(1, 2), s(1, 2);
  // The vector form refines both entries in place: 1 goes to 1.5, 1.41667, 1.414216 and on, with
  // -1 as its mirror image. By the sixth call the step is down to rounding level.
  for (int k = 0; k < 6; ++k) newton(p, dp, zs, e, r, s);
  EXPECT_NEAR(zs(1).re, std::sqrt(2.0), 1.0e-15);
  EXPECT_NEAR(zs(2).re, -std::sqrt(2.0), 1.0e-15);
  EXPECT_LT(e(2), 1.0e-14);
  standard_floating_vectors::vector short_one(1, 1);
  EXPECT_THROW(newton(p, dp, zs, short_one, r, s), constraint_error);
}

TEST(DurandKerner, ConvergesOnSquaresMonicOrNot) {
  for (double lead : {1.0, 2.0}) {
    const vector p(0, {create(-lead), create(0.0), create(lead)});
    vector z(1, {create(0.5, 0.5), create(-0.5, -0.3)});
    vector res(1, 2);
    natural nb = 0;
    bool fail = true;
    silent_durand_kerner(p, z, res, 20, 1.0e-13, nb, fail);
    EXPECT_FALSE(fail) << lead;
    EXPECT_LT(distance(z(1), create(1.0)), 1.0e-13) << lead;
    EXPECT_LT(distance(z(2), create(-1.0)), 1.0e-13) << lead;
    EXPECT_GT(nb, 1);
    EXPECT_LT(nb, 20);
    EXPECT_LE(absval(res(1)), 1.0e-13);
    EXPECT_EQ(p(2).re, lead) << "the caller's polynomial is not changed";
  }
}

TEST(DurandKerner, FindsTheRootsOfACubic) {
  // (x - 1)(x - 2i)(x + 3) = x^3 + (2 - 2i)x^2 + (-3 - 4i)x + 6i
  const vector p(0, {create(0.0, 6.0), create(-3.0, -4.0), create(2.0, -2.0), create(1.0)});
  vector z(1, {create(0.4, 0.9), create(0.9, -0.4), create(-0.7, 0.3)});
  vector res(1, 3);
  natural nb = 0;
  bool fail = true;
  silent_durand_kerner(p, z, res, 100, 1.0e-12, nb, fail);
  ASSERT_FALSE(fail);
  // The test does not fix which start reaches which root, so it counts matches. Exactly one per
  // root also rules out two approximations settling on the same root.
  for (const complex_number& root : {create(1.0), create(0.0, 2.0), create(-3.0)}) {
    int found = 0;
    for (integer i = 1; i <= 3; ++i) found += distance(z(i), root) < 1.0e-10 ? 1 : 0;
    EXPECT_EQ(found, 1) << root.re << " " << root.im;
  }
}

TEST(DurandKerner, FailuresEndTheIterationWithoutRaising) {
  const vector p(0, {create(-1.0), create(0.0), create(1.0)});
  // Equal starts have difference zero, which the method divides by, so the first sweep gives
  // values that are not finite. The run then stops with nb at 1 instead of using its 20 sweeps.
  vector z(1, {create(0.5), create(0.5)});
  vector res(1, 2);
  natural nb = 99;
  bool fail = false;
  silent_durand_kerner(p, z, res, 20, 1.0e-13, nb, fail);
  EXPECT_TRUE(fail);
  EXPECT_EQ(nb, 1);
  EXPECT_FALSE(std::isfinite(z(1).re) && std::isfinite(z(1).im));

  vector w(1, {create(0.5, 0.5), create(-0.5, -0.3)});
  // Zero sweeps leave w at its starting values, so the next call begins from the same points as a
  // fresh run.
  silent_durand_kerner(p, w, res, 0, 1.0e-13, nb, fail);
  EXPECT_TRUE(fail);
  EXPECT_EQ(nb, 0);
  EXPECT_EQ(w(1).re, 0.5);
  silent_durand_kerner(p, w, res, 2, 1.0e-13, nb, fail);
  EXPECT_TRUE(fail) << "two sweeps are not enough";
  EXPECT_EQ(nb, 2);
  // The stop is not strict: a largest residual equal to eps stops.
  vector exact(1, {create(1.0), create(-1.0)});
  silent_durand_kerner(p, exact, res, 5, 0.0, nb, fail);
  EXPECT_FALSE(fail);
  EXPECT_EQ(nb, 1);
  // Mismatched vectors are the caller's error, raised before any sweep.
  vector short_res(1, 1);
  EXPECT_THROW(silent_durand_kerner(p, w, short_res, 5, 1.0e-13, nb, fail), constraint_error);
}

}  // namespace test_standard_durand_kerner
