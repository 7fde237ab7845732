// Witness points of one polynomial on a line: the Durand-Kerner sweeps and
// their restarts, the leading coefficient along the line, multiplicities and
// cluster analysis, and the members of generic_points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../common/text_capture.hpp"
#include "components/hypersurface_witness_sets.hpp"
#include "hypersurface_test_helpers.hpp"
#include "numbers/standard_complex_numbers_io.hpp"
#include "numbers/standard_complex_numbers_polar.hpp"
#include "numbers/standard_floating_numbers_io.hpp"
#include "numbers/standard_random_numbers.hpp"

namespace test_hypersurface_witness_points {

using namespace hypersurface_test;
namespace tf = quellix::text_files;
namespace scn = quellix::standard_complex_numbers;
namespace fio = quellix::standard_floating_numbers_io;
using double_vector = hs::double_vector;
using link_to_poly_sys = quellix::standard_complex_poly_systems::link_to_poly_sys;
using text_capture::written;
using witness_test::same;

double modulus(const complex_number& c) {
  return quellix::standard_complex_numbers_polar::radius(c);
}

// Indexed from 1 to d like the root vectors. As starting residuals, ones lie far above the
// tolerance 1e-10, so a residual that no update has written keeps a sweep from passing as
// converged.
vector ones(integer d) {
  vector r(1, d);
  for (integer i = 1; i <= d; ++i) r(i) = {1.0, 0.0};
  return r;
}

// ---------------------------------------------------------------------------
// Sweeps.

struct LinearInOneUnknown : ::testing::Test {
  const poly p = witness_test::poly_in(xs(1), "x1 - 2;");
  const hs::eval_poly_sys ep = forms(1, p);
  // With b = 0 and v = 1 the point on the line is x1 = t, so the root in t is the root of p
  // itself, 2.
  const vector b = vec({{0.0, 0.0}}), v = vec({{1.0, 0.0}});
};

// For degree 1 the Durand-Kerner update has no other roots to divide by: from z = 1 it gives 1 -
// (1 - 2)/1 = 2. All the numbers are small integers, which is why exact equality is asked of both
// the root and its residual.
TEST_F(LinearInOneUnknown, FirstSweepLandsOnTheRootExactly) {
  vector z = vec({{1.0, 0.0}}), res = ones(1);
  const hs::sweeps s = hs::silent_durand_kerner(ep, b, v, {1.0, 0.0}, z, res, 1, 1e-10);
  EXPECT_TRUE(same(z(1), {2.0, 0.0}));
  EXPECT_TRUE(same(res(1), {0.0, 0.0}));
  EXPECT_EQ(s.count, 1);
  EXPECT_FALSE(s.fail);
  vector t(1, 1);
  // This member takes no start value from the caller. A linear polynomial reaches its root in one
  // update from anywhere, so a cap of 1 is enough.
  EXPECT_FALSE(hs::generic_points(p, ep, 1, b, v, 1e-10, 1, t));
  EXPECT_TRUE(same(t(1), {2.0, 0.0}));
}

TEST_F(LinearInOneUnknown, ReportingDriverStopsOnAnUnchangedResidualTheSilentOneDoesNot) {
  vector z = vec({{1.0, 0.0}}), res = ones(1);
  const hs::sweeps silent = hs::silent_durand_kerner(ep, b, v, {1.0, 0.0}, z, res, 7, 1e-10);
  // The residual is zero from the first sweep on, yet the silent driver uses up its cap of 7. The
  // verdict depends on the final residual and not on stopping early.
  EXPECT_EQ(silent.count, 7);
  EXPECT_FALSE(silent.fail);

  vector t(1, 1);
  // Sweep 1 lands on 2 with residual 0 and sweep 2 finds the same 0, so the report must name step
  // 2 and not step 7.
  const std::string text = written(
      [&](tf::file_type& f) { EXPECT_FALSE(hs::generic_points(f, p, ep, 1, b, v, 1e-10, 7, t)); });
  // The expected text is built with the library's own output routines, so the comparison fixes the
  // wording and order of the report without repeating the number format by hand.
  const std::string expected = written([&](tf::file_type& f) {
    tf::put(f, "Max norm at last step 2 : ");
    fio::put(f, 0.0);
    tf::put(f, "\nReached desired accuracy");
    fio::put(f, 1e-10, 3, 3, 3);
    tf::put(f, ".\n");
    quellix::standard_complex_numbers_io::put(f, complex_number{2.0, 0.0});
    tf::put(f, " : ");
    fio::put(f, 0.0);
    tf::put(f, "\n");
  });
  EXPECT_EQ(text, expected);
}

// The first update would divide by z(1) - z(2) = 0. It is replaced by a random number of modulus 1
// and its residual is not computed. By the time the second root is updated the two differ, so that
// update is an ordinary one.
TEST(DurandKerner, CoincidingApproximationsRestartOnTheUnitCircle) {
  const poly p = witness_test::poly_in(xs(1), "x1^2 - 1;");
  const auto ep = forms(1, p);
  quellix::standard_random_numbers::set_seed(17);
  // The residuals start at 7 as a marker: an entry still equal to 7 afterwards was never written.
  vector z = vec({{0.5, 0.0}, {0.5, 0.0}}), res = vec({{7.0, 0.0}, {7.0, 0.0}});
  (void)hs::silent_durand_kerner(ep, vec({{0.0, 0.0}}), vec({{1.0, 0.0}}), {1.0, 0.0}, z, res, 1,
                                 1e-10);
  EXPECT_NEAR(modulus(z(1)), 1.0, 1e-15);
  EXPECT_TRUE(same(res(1), {7.0, 0.0}));
  EXPECT_FALSE(same(res(2), {7.0, 0.0}));
  EXPECT_TRUE(std::isfinite(z(2).re) && std::isfinite(z(2).im));
}

// The coefficient of t^2 is the product of the entries of v, 1 * 0 = 0, and every update would
// divide by it. Each one is therefore replaced by a new random number, and no number of sweeps
// leads to convergence.
TEST(DurandKerner, ZeroLeadingCoefficientRestartsEveryUpdate) {
  // x1 x2 along v = (1, 0) from b = (1, 1) is 1 + t: of degree 1, not 2.
  const poly p = witness_test::poly_in(xs(2), "x1*x2;");
  const auto ep = forms(2, p);
  const vector b = vec({{1.0, 0.0}, {1.0, 0.0}}), v = vec({{1.0, 0.0}, {0.0, 0.0}});
  quellix::standard_random_numbers::set_seed(5);
  vector t(1, 2);
  EXPECT_TRUE(hs::generic_points(p, ep, 2, b, v, 1e-10, 10, t));
  // Modulus 1 shows that the last value stored for each root came from a restart.
  for (integer i = 1; i <= 2; ++i) EXPECT_NEAR(modulus(t(i)), 1.0, 1e-15) << i;
  vector z = vec({{0.3, 0.0}, {-0.3, 0.0}}), res = ones(2);
  // The same situation with the zero leading coefficient passed in directly. The residuals keep
  // their initial 1, which is above the tolerance, so the driver runs to its cap of 10 and fails.
  const hs::sweeps s = hs::silent_durand_kerner(ep, b, v, {0.0, 0.0}, z, res, 10, 1e-10);
  EXPECT_TRUE(s.fail);
  EXPECT_EQ(s.count, 10);
  for (integer i = 1; i <= 2; ++i) EXPECT_TRUE(same(res(i), {1.0, 0.0})) << i;
}

// With a cap of 0 the start value comes back unchanged, and the call must report failure because
// no sweep has confirmed anything.
TEST(DurandKerner, NoSweepsFail) {
  const poly p = witness_test::poly_in(xs(1), "x1 - 2;");
  const auto ep = forms(1, p);
  vector z = vec({{1.0, 0.0}}), res = ones(1);
  const hs::sweeps s = hs::silent_durand_kerner(ep, vec({{0.0, 0.0}}), vec({{1.0, 0.0}}),
                                                {1.0, 0.0}, z, res, 0, 1e-10);
  EXPECT_EQ(s.count, 0);
  EXPECT_TRUE(s.fail);
  EXPECT_TRUE(same(z(1), {1.0, 0.0}));
  vector t(1, 1);
  EXPECT_TRUE(hs::generic_points(p, ep, 1, vec({{0.0, 0.0}}), vec({{1.0, 0.0}}), 1e-10, 0, t));
}

// ---------------------------------------------------------------------------
// Clusters.

TEST(ClusterAnalysis, PairsNearerThanTheToleranceFormClusters) {
  // Expected values for the first two points: r is the distance to the other point of the cluster,
  // 0 when there is none, and R the distance to the point outside it, -1 when there is none. For
  // 0, 0.05 and 3 the second point has r = 0.05 and R = 3 - 0.05 = 2.95.
  struct row {
    vector z;
    double r1, r2, R1, R2;
    natural m1, m2;
  };
  // Computed by the same routine as the distances, so that the expected value carries the same
  // rounding. In the row that uses it the pair lies at the tolerance itself: cluster_analysis puts
  // the distance in R and leaves r at 0, while multiplicities counts both points. The two
  // functions must not be assumed to agree at this boundary.
  const double tenth = modulus(complex_number{0.1, 0.0});
  const row rows[] = {
      {vec({{0.0, 0.0}, {0.05, 0.0}, {3.0, 0.0}}), 0.05, 0.05, 3.0, 2.95, 2, 2},
      {vec({{0.0, 0.0}, {0.05, 0.0}}), 0.05, 0.05, -1.0, -1.0, 2, 2},
      {vec({{0.0, 0.0}, {0.0, 0.1}}), 0.0, 0.0, tenth, tenth, 2, 2},
      {vec({{0.0, 0.0}, {0.0, 0.3}}), 0.0, 0.0, 0.3, 0.3, 1, 1},
  };
  for (const row& c : rows) {
    double_vector r(c.z.first(), c.z.last()), R(c.z.first(), c.z.last());
    hs::cluster_analysis(c.z, 0.1, r, R);
    const natural_vector m = hs::multiplicities(c.z, 0.1);
    EXPECT_NEAR(r(1), c.r1, 1e-15);
    EXPECT_NEAR(r(2), c.r2, 1e-15);
    EXPECT_NEAR(R(1), c.R1, 1e-15);
    EXPECT_NEAR(R(2), c.R2, 1e-15);
    EXPECT_EQ(m(1), c.m1);
    EXPECT_EQ(m(2), c.m2);
  }
  // A point without neighbours has r = 0, R = -1 and multiplicity 1. The values are assigned
  // rather than computed, hence the exact comparison.
  const vector single = vec({{4.0, 1.0}});
  double_vector r(1, 1), R(1, 1);
  hs::cluster_analysis(single, 0.1, r, R);
  EXPECT_EQ(r(1), 0.0);
  EXPECT_EQ(R(1), -1.0);
  EXPECT_EQ(hs::multiplicities(single, 0.1)(1), 1);
}

// ---------------------------------------------------------------------------
// Members.

struct CircleOnARandomLine : ::testing::Test {
  const poly p = witness_test::poly_in(xs(2), "x1^2 + x2^2 - 1;");
  const hs::eval_poly_sys ep = forms(2, p);
  vector b{1, 2}, v{1, 2};
  // Seeding here makes the line reproducible: a second call gives the same b and v and leaves the
  // generator in the same state. The order of the draws, b before v, is part of that.
  void SetUp() override {
    quellix::standard_random_numbers::set_seed(2024);
    for (integer i = 1; i <= 2; ++i) b(i) = quellix::standard_random_numbers::random1();
    for (integer i = 1; i <= 2; ++i) v(i) = quellix::standard_random_numbers::random1();
  }
  // Maps each parameter t(i) back to the point b + t(i) v and evaluates the polynomial there. The
  // bound 1e-12 is tighter than the tolerance 1e-10 given to the sweeps.
  void expect_on_the_circle(const vector& t) const {
    for (integer i = 1; i <= t.last(); ++i) {
      vector x(1, 2);
      for (integer k = 1; k <= 2; ++k) x(k) = b(k) + t(i) * v(k);
      EXPECT_LT(scn::absval(quellix::standard_complex_poly_functions::eval(ep(0), x)), 1e-12) << i;
    }
  }
};

TEST_F(CircleOnARandomLine, FullMembersFindAndRefineBothPoints) {
  vector t(1, 2);
  natural_vector m(1, 2);
  double_vector r(1, 2), R(1, 2);
  link_to_poly_sys rdp;
  EXPECT_FALSE(hs::generic_points(p, ep, 2, b, v, 1e-10, 50, t, m, rdp, r, R));
  expect_on_the_circle(t);
  EXPECT_EQ(m(1), 1);
  EXPECT_EQ(m(2), 1);
  ASSERT_TRUE(rdp);
  // The last index of rdp follows the multiplicity: 1 for these simple points, 2 in the test of
  // the double root below.
  EXPECT_EQ(rdp->last(), 1);
  EXPECT_EQ(r(1), 0.0);
  EXPECT_NEAR(R(1), modulus(t(1) - t(2)), 1e-8);

  // Called by hand to restore the seed, so that the reporting member works on the same line and
  // draws the same random numbers as the silent one.
  SetUp();
  vector tr(1, 2);
  natural_vector mr(1, 2);
  const std::string text = written([&](tf::file_type& f) {
    EXPECT_FALSE(hs::generic_points(f, p, ep, 2, b, v, 1e-10, 50, tr, mr));
  });
  expect_on_the_circle(tr);
  const auto sweeps = text.find("Max norm at last step ");
  const auto clusters = text.find("After the cluster analysis : \n  r : ");
  const auto refined = text.find("Refined root 1 : ");
  // The sweeps open the report, and the cluster analysis and the refined roots follow in that
  // order.
  EXPECT_EQ(sweeps, 0u);
  EXPECT_LT(sweeps, clusters);
  EXPECT_LT(clusters, refined);
  EXPECT_NE(text.find("  m = 1\n"), std::string::npos);
}

// For degree 0 all eight members return true and must leave their arguments alone. Every output
// starts at 9, so a single write would show; rdp must stay null and the report empty.
TEST(GenericPoints, NoWitnessPointsBelowDegreeOne) {
  const poly p = witness_test::poly_in(xs(2), "3;");
  const auto ep = forms(2, p);
  const vector b = vec({{1.0, 0.0}, {2.0, 0.0}}), v = vec({{1.0, 0.0}, {1.0, 0.0}});
  vector t = vec({{9.0, 9.0}});
  natural_vector m = nats({9});
  double_vector r(1, 1), R(1, 1);
  r(1) = 9.0;
  R(1) = 9.0;
  link_to_poly_sys rdp;
  tf::file_type f;
  tf::create_string(f);
  EXPECT_TRUE(hs::generic_points(p, ep, 0, b, v, 1e-10, 5, t));
  EXPECT_TRUE(hs::generic_points(p, ep, 0, b, v, 1e-10, 5, t, m));
  EXPECT_TRUE(hs::generic_points(p, ep, 0, b, v, 1e-10, 5, t, m, rdp));
  EXPECT_TRUE(hs::generic_points(p, ep, 0, b, v, 1e-10, 5, t, m, rdp, r, R));
  EXPECT_TRUE(hs::generic_points(f, p, ep, 0, b, v, 1e-10, 5, t));
  EXPECT_TRUE(hs::generic_points(f, p, ep, 0, b, v, 1e-10, 5, t, m));
  EXPECT_TRUE(hs::generic_points(f, p, ep, 0, b, v, 1e-10, 5, t, m, rdp));
  EXPECT_TRUE(hs::generic_points(f, p, ep, 0, b, v, 1e-10, 5, t, m, rdp, r, R));
  EXPECT_FALSE(rdp);
  EXPECT_TRUE(same(t(1), {9.0, 9.0}));
  EXPECT_EQ(m(1), 9);
  EXPECT_EQ(r(1), 9.0);
  EXPECT_EQ(R(1), 9.0);
  EXPECT_EQ(f.text(), "");
}

TEST(GenericPoints, DoubleRootIsCountedAndRefinedOnTheDerivative) {
  // (x1 - x2)^2 on b = (0, 1), v = (1, 0.5): f(t) = (0.5 t - 1)^2, the
  // double root t = 2.
  const poly p = witness_test::poly_in(xs(2), "x1^2 - 2*x1*x2 + x2^2;");
  const auto ep = forms(2, p);
  const vector b = vec({{0.0, 0.0}, {1.0, 0.0}}), v = vec({{1.0, 0.0}, {0.5, 0.0}});
  vector t(1, 2);
  natural_vector m(1, 2);
  link_to_poly_sys rdp;
  // Durand-Kerner converges only linearly at a multiple root, hence the larger cap of 100 sweeps.
  EXPECT_FALSE(hs::generic_points(p, ep, 2, b, v, 1e-10, 100, t, m, rdp));
  EXPECT_EQ(m(1), 2);
  EXPECT_EQ(m(2), 2);
  ASSERT_TRUE(rdp);
  EXPECT_EQ(rdp->last(), 2);
  for (integer i = 1; i <= 2; ++i) {
    // A residual of 1e-10 in f = (0.5 t - 1)^2 still allows an error of 2e-5 in t. The bound 1e-9
    // is met by refining on the derivative f' = 0.5 t - 1, which has a simple root at 2.
    EXPECT_NEAR(t(i).re, 2.0, 1e-9) << i;
    EXPECT_NEAR(t(i).im, 0.0, 1e-9) << i;
  }
}

// Clusters on lines chosen so that roots lie within the cluster tolerance:
// only a root at which the lower derivatives vanish is multiple.
struct ClusterCase {
  const char* name;
  const char* p;
  vector b, v;
  // The length of this list also serves as the degree d of the polynomial on the line.
  std::vector<natural> m;     // the multiplicities, sorted
  std::vector<double> roots;  // the real parts of the refined points, sorted
};

// The order in which the roots come out depends on the start values, so multiplicities are
// compared as sorted lists.
std::vector<natural> sorted(const natural_vector& m) {
  std::vector<natural> r;
  for (integer i = m.first(); i <= m.last(); ++i) r.push_back(m(i));
  std::sort(r.begin(), r.end());
  return r;
}

TEST(GenericPoints, OnlyAClusterWithVanishingDerivativesIsMultiple) {
  const std::vector<ClusterCase> cases = {
      // x1^2 + x2^2 on b = (0.015i, -0.03i), v = (1, 0.5): f(t) = 1.25 (t^2
      // - 0.0009), the simple roots -0.03 and 0.03, 0.06 apart.
      {"two simple roots 0.06 apart",
       "x1^2 + x2^2;",
       vec({{0.0, 0.015}, {0.0, -0.03}}),
       vec({{1.0, 0.0}, {0.5, 0.0}}),
       {1, 1},
       {-0.03, 0.03}},
      // The same 1e-4 apart.
      {"two simple roots 1e-4 apart",
       "x1^2 + x2^2;",
       vec({{0.0, 0.00002}, {0.0, -0.00004}}),
       vec({{1.0, 0.0}, {0.5, 0.0}}),
       {1, 1},
       {-0.00004, 0.00004}},
      // (s - 1)^2 (s - 1.05) with s = x1 + x2 = t on b = 0, v = (0.5, 0.5):
      // a double root and a simple one in one cluster.
      {"a double root beside a simple one",
       "(x1 + x2 - 1)*(x1 + x2 - 1)*(x1 + x2 - 1.05);",
       vec({{0.0, 0.0}, {0.0, 0.0}}),
       vec({{0.5, 0.0}, {0.5, 0.0}}),
       {1, 2, 2},
       {1.0, 1.0, 1.05}},
      // (s - 1)^3 on the same line: a triple root.
      {"a triple root",
       "(x1 + x2 - 1)*(x1 + x2 - 1)*(x1 + x2 - 1);",
       vec({{0.0, 0.0}, {0.0, 0.0}}),
       vec({{0.5, 0.0}, {0.5, 0.0}}),
       {3, 3, 3},
       {1.0, 1.0, 1.0}},
  };
  for (const ClusterCase& c : cases) {
    const poly p = witness_test::poly_in(xs(2), c.p);
    const auto ep = forms(2, p);
    const integer d = static_cast<integer>(c.m.size());
    vector t(1, d);
    natural_vector m(1, d);
    link_to_poly_sys rdp;
    EXPECT_FALSE(
        hs::generic_points(p, ep, static_cast<natural>(d), c.b, c.v, 1e-13, 20 * d, t, m, rdp))
        << c.name;
    // Distance alone would give all three points of the third case multiplicity 3. The derivative
    // decides: f'(1.05) = 0.05^2 = 0.0025 is not zero, so that root is simple, while at 1 f'
    // vanishes and f'' = -0.1 does not, so that root is double.
    EXPECT_EQ(sorted(m), c.m) << c.name;
    std::vector<double> re;
    for (integer i = 1; i <= d; ++i) {
      re.push_back(t(i).re);
      EXPECT_NEAR(t(i).im, 0.0, 1e-9) << c.name;
    }
    std::sort(re.begin(), re.end());
    // Sorting the real parts pairs each point with its expected root; the imaginary parts were
    // checked separately above.
    for (std::size_t i = 0; i < re.size(); ++i) EXPECT_NEAR(re[i], c.roots[i], 1e-9) << c.name;
  }
}

TEST(GenericPoints, PointsOffTheHypersurfaceFail) {
  // x1^40 + x2^40 - 1 with a single sweep: the approximations are far from
  // the roots, and the refinement cannot bring them onto the curve.
  const poly p = witness_test::poly_in(xs(2), "x1^40 + x2^40 - 1;");
  const auto ep = forms(2, p);
  const vector b = vec({{0.3, 0.1}, {-0.2, 0.4}}), v = vec({{0.6, -0.8}, {0.8, 0.6}});
  vector t(1, 40);
  natural_vector m(1, 40);
  link_to_poly_sys rdp;
  // The cap of 1 is what makes this case fail. The points returned are then checked on their own,
  // so the verdict and the test for lying on the hypersurface must agree.
  EXPECT_TRUE(hs::generic_points(p, ep, 40, b, v, 1e-13, 1, t, m, rdp));
  EXPECT_FALSE(quellix::hypersurface_witness_sets::on_hypersurface(p, b, v, t, 1e-8));
}

TEST(GenericPoints, RootsOfASingleTermLieOnItToTheRoundingOfTheirCoordinates) {
  // On 3 x1 x2^2 every term vanishes at a root: the root of x1 on the line
  // lies on the hypersurface, a point 1e-6 away along the line does not.
  namespace hws = quellix::hypersurface_witness_sets;
  const poly p = witness_test::poly_in(xs(2), "3*x1*x2^2;");
  const vector b = vec({{0.3, 0.1}, {-0.2, 0.4}}), v = vec({{0.6, -0.8}, {0.8, 0.6}});
  for (const double off : {0.0, 1.0e-6}) {
    vector t(1, 1);
    // The first part solves b(1) + t v(1) = 0. As v(1) has modulus 1, an offset of 1e-6 in t makes
    // |x1| = 1e-6. There |x2|^2 is about 0.02, so |p| is about 3 * 1e-6 * 0.02 = 6e-8.
    t(1) = -(b(1) / v(1)) + quellix::standard_complex_numbers::create(off);
    EXPECT_EQ(hws::on_hypersurface(p, b, v, t, 1e-8), off == 0.0) << off;
    vector x(1, 2);
    for (integer j = 1; j <= 2; ++j) x(j) = b(j) + t(1) * v(j);
    // The residual of the point itself must give the same answer as on_hypersurface at the same
    // tolerance.
    EXPECT_EQ(hws::relative_residual(p, x) <= 1e-8, off == 0.0) << off;
  }
}

}  // namespace test_hypersurface_witness_points
