// The affine chart of projective space on which failed paths go on: the
// chart and its systems, the points on and off it, the valuation estimate
// and the verdict of the legs on scripted paths (diverging, large but
// finite, stuck).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "continuation/affine_chart_paths.hpp"
#include "continuation_test_helpers.hpp"
#include "polynomials/standard_complex_poly_sysfun.hpp"

namespace test_affine_chart_paths {

using namespace quellix;
using namespace quellix_test;
namespace acp = affine_chart_paths;
using increment_and_fix_continuation::path_class;
using standard_complex_solutions::solution;

const complex_number one{1.0, 0.0};

solution point(const cvector& x, double t) {
  solution s(x.last());
  s.v = x;
  s.t = {t, 0.0};
  s.m = 1;
  return s;
}

TEST(AffineChartPaths, ChartIsFixedAndPointsGoOnAndOffIt) {
  const cvector c = acp::chart(3);
  ASSERT_EQ(c.first(), 1);
  ASSERT_EQ(c.last(), 4);
  EXPECT_TRUE(near(c, acp::chart(3), 0.0));
  for (const complex_number& ci : c) EXPECT_NEAR(std::hypot(ci.re, ci.im), 1.0, 1.0E-15);
  const cvector x = vector_of({{1.0E6, -2.0E5}, {3.0, 4.0}, {-0.5, 0.0}});
  const solution y = acp::on_chart(point(x, 0.25), c);
  ASSERT_EQ(y.n, 4);
  EXPECT_EQ(y.t.re, 0.25);
  complex_number cy{0.0, 0.0};
  for (integer i = 1; i <= 4; ++i) cy = cy + c(i) * y.v(i);
  EXPECT_TRUE(near(cy, one, 1.0E-12));
  EXPECT_TRUE(near(acp::off_chart(y).v, x, 1.0E-6));  // 1E-12 of 1E6
  EXPECT_NEAR(acp::affine_size_on_chart(y) / acp::affine_size(point(x, 0.0)), 1.0, 1.0E-12);
}

// The chart of a path of its own: the point on it has norm one, and a
// point on the fixed chart near that chart's hyperplane at infinity (its
// chart coordinates large) is of norm one on its own.
TEST(AffineChartPaths, OwnChartKeepsThePointAwayFromItsHyperplaneAtInfinity) {
  const cvector c = acp::chart(2);
  // A point of size 16 with c . (x, 1) about 1E-4: 1E5 on the fixed chart.
  cvector x = vector_of({{16.0, 0.0}, {0.0, 0.0}});
  x(2) = complex_number{0.0, 0.0} - (c(1) * x(1) + c(3) - complex_number{1.0E-4, 0.0}) / c(2);
  const solution s = point(x, 0.5);
  double fixed = 0.0;
  for (const complex_number& v : acp::on_chart(s, c).v)
    fixed = std::max(fixed, std::hypot(v.re, v.im));
  EXPECT_GT(fixed, 1.0E4);
  const cvector own = acp::chart_at(s);
  ASSERT_EQ(own.last(), 3);
  const solution y = acp::on_chart(s, own);
  double norm = 0.0;
  for (const complex_number& v : y.v) norm += v.re * v.re + v.im * v.im;
  EXPECT_NEAR(norm, 1.0, 1.0E-12);
  complex_number cy{0.0, 0.0};
  for (integer i = 1; i <= 3; ++i) cy = cy + own(i) * y.v(i);
  EXPECT_TRUE(near(cy, one, 1.0E-12));
  EXPECT_TRUE(near(acp::off_chart(y).v, x, 1.0E-12));
}

// The legs short of the target are corrected to the tolerances of the path
// part: each of the four tolerances of the end game's corrector (the
// parameters 22, 24, 26 and 28) takes the value of its twin of the path
// (the one numbered before it); every other parameter keeps its value.
TEST(AffineChartPaths, LegParametersTakeThePathTolerancesInTheEndGame) {
  namespace cps = continuation_parameters;
  cps::parameters cp;
  cps::tune(cp, 2);
  ASSERT_LT(cp.relative_endg_residual, cp.relative_path_residual);
  const cps::parameters leg = acp::leg_parameters(cp);
  for (integer k = 1; k <= cps::number_of_parameters; ++k) {
    const bool tolerance = k >= 22 && k <= 28 && k % 2 == 0;
    const std::size_t from = static_cast<std::size_t>(tolerance ? k - 2 : k - 1);
    std::visit(
        [&](auto field) {
          using member = decltype(field);
          EXPECT_EQ(leg.*field, cp.*std::get<member>(cps::numbered[from])) << "parameter " << k;
        },
        cps::numbered[static_cast<std::size_t>(k - 1)]);
  }
}

// The end game's steps from its largest, reduced after each failure: a leg
// of its own starts from the step before the last one that still reaches
// past the leg's end (the first trial, cut at the end, and its one repeat,
// which is not predicted), in the bits of the end game's own reductions; a
// leg longer than the second step keeps the largest step, and so do a leg
// of length 0 and geometric steps.
TEST(AffineChartPaths, LegStepsLeaveOutTheRepeatsOfACutStep) {
  namespace cps = continuation_parameters;
  for (const natural level : {0, 2}) {
    cps::parameters cp;
    cps::tune(cp, level);
    const double r = cp.reduction_endg_factor;
    ASSERT_GT(r, 0.0);
    ASSERT_LT(r, 1.0);
    std::vector<double> h{cp.max_endg_step_size};
    while (h.back() > 1.0E-12) h.push_back(h.back() * r);
    for (const double length :
         {5.0E-2, cp.max_endg_step_size, h[1], 0.9 * h[1], h[3], 9.0E-4, 2.7E-7, 1.0E-11, 0.0}) {
      SCOPED_TRACE(std::to_string(level) + " " + std::to_string(length));
      std::size_t k = 0;  // the last step that reaches past the leg's end
      while (k + 1 < h.size() && h[k + 1] >= length) ++k;
      const double expected = h[0] >= length && k > 0 && length > 0.0 ? h[k - 1] : h[0];
      EXPECT_EQ(acp::leg_steps(cp, length).max_endg_step_size, expected);
    }
    cps::parameters geometric = cp;
    geometric.predictor_endg_type = 2;
    EXPECT_EQ(acp::leg_steps(geometric, 1.0E-6).max_endg_step_size, cp.max_endg_step_size);
  }
}

TEST(AffineChartPaths, ChartSystemsVanishWhereTheirAffineSystemsDo) {
  std::mt19937_64 rng(20261217);
  const poly_sys p = random_quadrics(rng, 2);
  const poly_sys q = squares_minus_one(2);
  const cvector c = acp::chart(2);
  poly_sys cp, cq;
  ASSERT_TRUE(acp::chart_systems(p, q, c, cp, cq));
  ASSERT_EQ(cp.length(), 3);
  ASSERT_EQ(cq.length(), 3);
  const solution y = acp::on_chart(point(vector_of({one, {-1.0, 0.0}}), 0.0), c);
  const cvector value = standard_complex_poly_sysfun::eval(cq, y.v);
  for (const complex_number& v : value) EXPECT_TRUE(near(v, {0.0, 0.0}, 1.0E-14));
  // Degrees that differ: the linear x1 + 1 against x1^2 - 1 (as a product
  // start system of higher degree than its target) is made homogeneous of
  // degree 2, x0 (x1 + x0), and vanishes on the chart where x1 + 1 does;
  // the other way round there is no chart.
  poly_sys linear = squares_minus_one(2);
  linear(1) = polynomial({{one, {1, 0}}, {one, {}}});
  ASSERT_TRUE(acp::chart_systems(linear, q, c, cp, cq));
  EXPECT_EQ(quellix::standard_complex_polynomials::degree(cp(1)), 2);
  const solution root = acp::on_chart(point(vector_of({{-1.0, 0.0}, {-1.0, 0.0}}), 1.0), c);
  for (const complex_number& v : standard_complex_poly_sysfun::eval(cp, root.v))
    EXPECT_TRUE(near(v, {0.0, 0.0}, 1.0E-14));
  EXPECT_FALSE(acp::chart_systems(q, linear, c, cp, cq));
}

TEST(AffineChartPaths, ValuationEstimatesTellGrowthFromConvergence) {
  struct valuation_case {
    acp::sample a, b;
    bool diverging;
  };
  for (const valuation_case& v : {
           valuation_case{{1.0E-3, 10.0}, {1.0E-5, 100.0}, true},    // s^-1/2
           valuation_case{{1.0E-3, 10.0}, {1.0E-5, 10.5}, false},    // levels off
           valuation_case{{1.0E-3, 10.0}, {1.0E-5, 1.0}, false},     // shrinks
           valuation_case{{1.0E-3, 10.0}, {5.0E-4, 1000.0}, false},  // too close
           valuation_case{{1.0E-3, 0.0}, {1.0E-5, 100.0}, false},    // no size
       })
    EXPECT_EQ(acp::diverging(v.a, v.b), v.diverging) << v.b.distance << " " << v.b.size;
  EXPECT_NEAR(acp::valuation({1.0E-3, 10.0}, {1.0E-5, 100.0}), -0.5, 1.0E-12);
  EXPECT_EQ(acp::valuation({1.0E-3, 10.0}, {5.0E-4, 100.0}), 0.0);
  EXPECT_TRUE(acp::steady(-0.5, -0.4));
  EXPECT_FALSE(acp::steady(-0.9, -0.3));  // levelling off
  EXPECT_FALSE(acp::steady(0.0, -0.5));   // no leg before
  EXPECT_TRUE(acp::repeats(-0.5, -0.504));
  EXPECT_FALSE(acp::repeats(-0.5, -0.49));   // steady, but not to two digits
  EXPECT_FALSE(acp::repeats(0.0, 0.0));      // no leg before
  EXPECT_FALSE(acp::repeats(-0.05, -0.05));  // not diverging
  EXPECT_TRUE(acp::converges(-2.5, -2.3, -2.22));
  EXPECT_TRUE(acp::converges(-2.0, -2.3, -2.4));    // coming in from above
  EXPECT_TRUE(acp::converges(-2.5, -2.3, -2.15));   // slowly, as for a winding number 8
  EXPECT_FALSE(acp::converges(-2.5, -2.3, -2.1));   // the last move as long as the one before
  EXPECT_FALSE(acp::converges(-2.5, -2.3, -2.4));   // turning back
  EXPECT_FALSE(acp::converges(0.0, -2.5, -2.3));    // no leg two before
  EXPECT_FALSE(acp::converges(-0.3, -0.22, -0.2));  // above firm_valuation
  const acp::sample a{1.0, 1.0}, b{0.5, 1.0}, c{0.01, 1.0};
  EXPECT_EQ(acp::newest_pair(a, b, c).from.distance, 0.5);
  EXPECT_EQ(acp::newest_pair(a, {0.005, 1.0}, {0.002, 1.0}).from.distance, 1.0);
  EXPECT_EQ(acp::newest_pair(a, b, {0.4, 1.0}).to.distance, 0.5);
}

TEST(AffineChartPaths, ASizeIsKnownWhereTheCorrectionStaysNearTheHomogenizingCoordinate) {
  const cvector c = acp::chart(1);
  solution y = acp::on_chart(point(vector_of({{1.0E6, 0.0}}), 0.5), c);
  const double x0 = standard_complex_numbers::absval(y.v(2));
  for (const auto& [err, known] : {std::pair{0.0, true}, std::pair{0.5 * acp::lost_size * x0, true},
                                   std::pair{2.0 * acp::lost_size * x0, false}}) {
    y.err = err;
    EXPECT_EQ(acp::sized(y), known) << err;
  }
}

// A scripted path x(s) in one unknown at s = |1 - t|, its legs taken exactly
// (failing from fail_below on, without moving); the legs taken are counted.
struct scripted {
  std::function<double(double)> x;
  double fail_below = 0.0;
  bool unconverged = false;  // legs that reach their end without converging there
  double err = 0.0;          // the last correction of the legs short of the target
  path_class at_target = path_class::regular;
  int legs = 0;
  cvector c = acp::chart(1);
  path_class operator()(solution& y, const complex_number& to) {
    ++legs;
    const double s = std::abs(1.0 - to.re);
    if (s < fail_below) return path_class::failure;
    y = acp::on_chart(point(vector_of({{x(s), 0.0}}), to.re), c);
    if (s > 0.0) y.err = err;
    if (s == 0.0) return at_target;
    return unconverged ? path_class::failure : path_class::regular;
  }
};

TEST(AffineChartPaths, LegsFindInfinityAndKeepLargeFiniteRoots) {
  struct path_case {
    const char* name;
    std::function<double(double)> x;
    double s0, fail_below;
    acp::verdict verdict;
    int legs;
    double err = 0.0;
    path_class at_target = path_class::regular;
  };
  const double tol = 1.0E-10, threshold = 1.0E12;
  // 1E6 at s = 1E-3, then valuations -0.5 and -0.3 over the next decades.
  const auto wandering = [](double s) {
    const double v = std::log10(s) + 3.0;
    return 1.0E6 * std::pow(10.0, -0.1 * v * v - 0.6 * v);
  };
  // start at s = 1E-3, then the valuations w decade by decade, level after
  // them.
  const auto by_decades = [](std::vector<double> w, double start = 5.0) {
    return [w, start](double s) {
      double exponent = 0.0;
      for (std::size_t i = 0; i < w.size() && (s == 0.0 || s < 1.0E-3 / std::pow(10.0, i + 0.5));
           ++i)
        exponent -= w[i];
      return start * std::pow(10.0, exponent);
    };
  };
  for (const path_case& c : {
           // Steady at valuations of -0.2 over two decades, as the paths of a
           // large root of high multiplicity come in, then levelling off: on
           // to the root, which is finite where it is regular, or keeping
           // the verdict of the steady legs at a singular point; growing
           // again after the steady legs, or failing after them, at infinity.
           path_case{"slowly steady, levelling off", by_decades({-0.2, -0.19, -0.12, -0.05}),
                     1.0E-3, 0.0, acp::verdict::finite, 5},
           path_case{"slowly steady, levelling off at a singular point",
                     by_decades({-0.2, -0.19, -0.12, -0.05}), 1.0E-3, 0.0,
                     acp::verdict::at_infinity, 5, 0.0, path_class::singular},
           path_case{"slowly steady, growing again", by_decades({-0.2, -0.19, -0.25}), 1.0E-3, 0.0,
                     acp::verdict::at_infinity, 3},
           path_case{"slowly steady, failing", by_decades({-0.2, -0.19, -0.19}), 1.0E-3, 3.0E-6,
                     acp::verdict::at_infinity, 3},
           // Diverging as s^-1/2: judged after two legs, before the target.
           path_case{"diverging", [](double s) { return 1.0 / std::sqrt(s); }, 1.0E-3, 0.0,
                     acp::verdict::at_infinity, 2},
           // A root at 1E6 approached from 5E5 where the affine tracker gave
           // up: still growing at first, level two decades on.
           path_case{"large root", [](double s) { return 1.0E6 - 5.0E10 * s; }, 1.0E-5, 0.0,
                     acp::verdict::finite, 3},
           // A root at 1E6 from 1E4: a valuation of -1 over the first leg,
           // -0.004 over the next.
           path_case{"steep large root", [](double s) { return 1.0E6 - 9.9E10 * s; }, 1.0E-5, 0.0,
                     acp::verdict::finite, 3},
           // The same with legs whose last correction does not converge:
           // the legs count, the root is reached.
           path_case{"unconverged legs", [](double s) { return 1.0E6 - 9.9E10 * s; }, 1.0E-5, -1.0,
                     acp::verdict::finite, 3},
           // Near the target already: one sample a decade on, then the end.
           path_case{"close", [](double s) { return 2.0 + s; }, 1.0E-8, 0.0, acp::verdict::finite,
                     2},
           // Beyond the threshold at the first sample.
           path_case{"beyond", [](double s) { return 2.0 / (s * s); }, 1.0E-5, 0.0,
                     acp::verdict::at_infinity, 1},
           // Stuck where it stopped: no estimate, a failure.
           path_case{"stuck", [](double s) { return 3.0 + s; }, 1.0E-3, 1.0, acp::verdict::failed,
                     1},
           // Failing in its second leg, having grown as s^-1/2 in the first.
           path_case{"fails later", [](double s) { return 1.0 / std::sqrt(s); }, 1.0E-3, 5.0E-6,
                     acp::verdict::at_infinity, 2},
           // Growing from 1E6 with valuations -0.5, -0.3 and -0.1 through
           // legs whose last correction is 0.1 while the homogenizing
           // coordinate is below 1E-6: the sizes are not known, and three
           // decades grow it less than tenfold each, the path is failed
           // where the next leg fails; with a correction of 1E-12 the same
           // legs find infinity.
           path_case{"lost size", wandering, 1.0E-3, 5.0E-7, acp::verdict::failed, 4, 0.1},
           path_case{"kept size", wandering, 1.0E-3, 0.0, acp::verdict::at_infinity, 2, 1.0E-12},
           // Growing as 1E6 s^-1/2, sizes not known either: the valuation
           // repeats from leg to leg, as on a cycle to a singular point at
           // infinity, and the path is at infinity.
           path_case{"lost size, repeated valuation", [](double s) { return 1.0E6 / std::sqrt(s); },
                     1.0E-3, 0.0, acp::verdict::at_infinity, 2, 0.1},
           // Growing as s^-2 with a factor 3 on every other decade, sizes
           // not known: the valuations -2.5 and -1.5 do not repeat, but three
           // legs in a row grow it more than tenfold a decade, diverging.
           path_case{
               "lost size, steady growth",
               [](double s) { return (std::lround(std::log10(s)) % 2 != 0 ? 3.0 : 1.0) / (s * s); },
               1.0E-2, 0.0, acp::verdict::diverging, 3, 0.1},
           // Growing from 1E6 with valuations -2.5, -2.3 and -2.2, sizes not
           // known, past the threshold in the third leg: the valuations do
           // not repeat to two digits, but they converge, as on a cycle of
           // several paths to a singular point at infinity; at infinity.
           // Where the last one moves as far as the one before, -2.5, -2.3
           // and -2.0, they do not converge, but three legs that each grew
           // it more than tenfold a decade make it diverging, as they do
           // below the threshold; past it after two such legs, -2.5 and
           // -4.0, the path is failed.
           path_case{"lost size, converging valuation", by_decades({-2.5, -2.3, -2.2}, 1.0E6),
                     1.0E-3, 0.0, acp::verdict::at_infinity, 3, 0.1},
           path_case{"lost size, wandering valuation", by_decades({-2.5, -2.3, -2.0}, 1.0E6),
                     1.0E-3, 0.0, acp::verdict::diverging, 3, 0.1},
           path_case{"lost size, two wandering legs", by_decades({-2.5, -4.0}, 1.0E6), 1.0E-3, 0.0,
                     acp::verdict::failed, 2, 0.1},
           // Past the threshold at once, and a large root reached, whatever
           // the corrections short of it.
           path_case{"beyond, lost size", [](double s) { return 2.0 / (s * s); }, 1.0E-5, 0.0,
                     acp::verdict::at_infinity, 1, 0.1},
           path_case{"large root, lost size", [](double s) { return 1.0E6 - 5.0E10 * s; }, 1.0E-5,
                     0.0, acp::verdict::finite, 3, 0.1},
       }) {
    SCOPED_TRACE(c.name);
    scripted leg{c.x, c.fail_below < 0.0 ? 0.0 : c.fail_below, c.fail_below < 0.0, c.err,
                 c.at_target};
    solution y = acp::on_chart(point(vector_of({{c.x(c.s0), 0.0}}), 1.0 - c.s0), leg.c);
    const acp::sample before{c.s0, std::abs(c.x(c.s0))};
    path_class last = path_class::failure;
    const acp::verdict v = acp::follow(
        y, before, one, tol, threshold,
        [&](solution& z, const complex_number& to) { return leg(z, to); }, last);
    EXPECT_EQ(v, c.verdict);
    EXPECT_EQ(leg.legs, c.legs);
  }
}

}  // namespace test_affine_chart_paths
