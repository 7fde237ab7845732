// Divided-difference interpolators of plane curves on rectangular grids
// built from the curves themselves (no sampler): the parabola
// x2 = x1^2 + 0.5 and three lines x1 = 1, x2 = -2, x1 + x2 = 3, cut by
// parallel slices c0 + c1 x1 + c2 x2 = 0.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <vector>

#include "components/rectangular_sample_grids.hpp"
#include "components/standard_divided_differences.hpp"
#include "grid_test_helpers.hpp"
#include "polynomials/standard_complex_poly_functions.hpp"

namespace test_divided_differences {

using namespace witness_sets_for_tests;
namespace sdd = standard_divided_differences;
namespace spl = sample_point_lists;
namespace rsg = rectangular_sample_grids;
using cd = std::complex<double>;
using grid_type = spl::array_of_standard_sample_lists;
using curve_points = std::vector<cvector> (*)(cd, cd, cd);

// All slices share these two coefficients and differ only in the constant, which makes them
// parallel.
const cd c1{0.6, -0.2}, c2{-0.3, 0.8};
// The constants must differ, as equal ones would give equal abscissae in the grid. Five of them
// allow grids of lists 0 up to 4.
const cd constants[] = {{0.2, 0.7}, {-0.6, 0.1}, {0.35, -0.45}, {-0.1, -0.8}, {0.9, 0.3}};

cvector plane_point(cd x1, cd x2) { return cvector(1, {qx(x1), qx(x2)}); }

// Putting x2 = x1^2 + 0.5 into the slice leaves a quadratic in x1, whose two roots are the
// samples. It needs b nonzero; the branch of the square root decides only the order of the points.
std::vector<cvector> parabola(cd c0, cd a, cd b) {
  // c0 + a x + b (x^2 + 0.5) = 0.
  const cd qc = c0 + 0.5 * b, d = std::sqrt(a * a - 4.0 * b * qc);
  std::vector<cvector> r;
  for (const cd x : {(-a + d) / (2.0 * b), (-a - d) / (2.0 * b)})
    r.push_back(plane_point(x, x * x + 0.5));
  return r;
}

// The points come in the order x1 = 1, x2 = -2, x1 + x2 = 3, found by putting the line into the
// slice. For the third, c0 + a x + b (3 - x) = 0 gives x = -(c0 + 3b)/(a - b), so a, b and a - b
// must be nonzero.
std::vector<cvector> three_lines(cd c0, cd a, cd b) {
  const cd x = -(c0 + 3.0 * b) / (a - b);
  return {plane_point(1.0, -(c0 + a) / b), plane_point(-(c0 - 2.0 * b) / a, -2.0),
          plane_point(x, 3.0 - x)};
}

cd parabola_value(const cvector& x) { return cx(x(2)) - cx(x(1)) * cx(x(1)) - 0.5; }

// The product of the three line equations is zero exactly on their union and has degree 3, the
// number of points per slice.
cd lines_value(const cvector& x) {
  return (cx(x(1)) - 1.0) * (cx(x(2)) + 2.0) * (cx(x(1)) + cx(x(2)) - 3.0);
}

// Lists 0..m on the slices with constants[j]; list j holds the curve's
// points, and extra(j) more points after them.
grid_type make_grid(curve_points curve, integer m,
                    const std::function<std::vector<cvector>(integer)>& extra = nullptr) {
  grid_type g(0, m);
  for (integer j = 0; j <= m; ++j) {
    const cd c0 = constants[j];
    const auto hyp = slices_of(cvector(0, {qx(c0), qx(c1), qx(c2)}));
    std::vector<cvector> pts = curve(c0, c1, c2);
    if (extra)
      for (const cvector& x : extra(j)) pts.push_back(x);
    // The end pointer belongs to one list, so it starts afresh for the next slice.
    spl::standard_sample_list last;
    for (const cvector& x : pts) spl::append(g(j), last, sample_at(x, 1e-14, hyp));
  }
  return g;
}

// The points are fixed by s and not drawn at random, so a failure can be repeated.
cvector random_plane_point(int s) {
  return plane_point(cd(0.3 * s - 0.7, 0.2 + 0.1 * s), cd(-0.4 + 0.25 * s, 0.5 - 0.3 * s));
}

cd value(const scp::poly& p, const cvector& x) {
  return cx(standard_complex_poly_functions::eval(p, x));
}

// A parameter pairs the function that cuts a curve with a slice and the equation that vanishes on
// that curve; the two must describe the same curve.
class Curves : public ::testing::TestWithParam<std::pair<curve_points, cd (*)(const cvector&)>> {};

// The interpolator vanishes on its grid and is 1 at (x_0, c); the
// evaluator and the Taylor form are the same polynomial, and the expansion
// is the curve's equation up to scale.
TEST_P(Curves, InterpolatorEvaluatorAndTaylorFormAgree) {
  const auto [curve, equation] = GetParam();
  // A slice meets the curve in as many points as its degree, so d is 2 for the parabola and 3 for
  // the lines, and the grid needs d + 1 lists, 0 to d.
  const integer d = static_cast<integer>(curve(constants[0], c1, c2).size());
  grid_type g = make_grid(curve, d);
  const cd c(0.8, 0.6);
  const sdd::newton_interpolator1 q = sdd::create(g, qx(c));
  EXPECT_EQ(sdd::degree(q), d);
  EXPECT_EQ(sdd::dimension(q), 2);
  EXPECT_EQ(q->last_column, d + 1);
  EXPECT_LT(sdd::maximal_error(q, g), 1e-12);
  // The normalisation point is given in rotated coordinates, while the evaluation takes original
  // ones, so it has to be rotated back first.
  const cvector at_c = rsg::inverse_rotate(q->rot, cvector(1, {q->grid_values(0, 0), qx(c)}));
  EXPECT_LT(std::abs(cx(sdd::eval(q, at_c)) - 1.0), 1e-12);
  const sdd::newton_form_evaluator1 e = sdd::create(q);
  cvector y(0, d);
  // The Taylor form takes d + 1 distinct points of its own; they must not influence the values it
  // returns.
  for (integer j = 0; j <= d; ++j) y(j) = qx(cd(0.1 * j - 0.3, 0.4 - 0.2 * j));
  const sdd::newton_taylor_form1 t = sdd::create(q, y);
  EXPECT_EQ(sdd::degree(t), d);
  EXPECT_EQ(sdd::dimension(t), 2);
  const scp::poly p = sdd::expand(e);
  for (int s = 0; s < 4; ++s) {
    const cvector x = random_plane_point(s);
    const cd v = cx(sdd::eval(q, x));
    // The bound is absolute for small values and relative for large ones.
    EXPECT_LT(std::abs(cx(sdd::eval(e, x)) - v), 1e-10 * (1.0 + std::abs(v)));
    EXPECT_LT(std::abs(cx(sdd::eval(t, x)) - v), 1e-10 * (1.0 + std::abs(v)));
    EXPECT_LT(std::abs(value(p, x) - v), 1e-10 * (1.0 + std::abs(v)));
  }
  const cvector x0 = random_plane_point(5);
  // The scale between expansion and equation is fixed at a point that the loop below does not use.
  // A polynomial that is no multiple of the equation would then miss at the other points. The
  // point must lie off the curve, or the division fails.
  const cd ratio = value(p, x0) / equation(x0);
  for (int s = 0; s < 4; ++s) {
    const cvector x = random_plane_point(s);
    EXPECT_LT(std::abs(value(p, x) - ratio * equation(x)), 1e-10 * (1.0 + std::abs(value(p, x))));
  }
  // Truncating to the full degree keeps the form.
  const sdd::newton_taylor_form1 same =
      std::make_shared<sdd::newton_taylor_form1_rep>(sdd::truncate(d, *t));
  EXPECT_EQ(cx(sdd::eval(same, x0)), cx(sdd::eval(t, x0)));
  spl::deep_clear(g);
}

INSTANTIATE_TEST_SUITE_P(PlaneCurves, Curves,
                         ::testing::Values(std::make_pair(&parabola, &parabola_value),
                                           std::make_pair(&three_lines, &lines_value)));

// A single list means degree 0: the samples play no part and the normalisation leaves the constant
// 1, so the values are compared exactly.
TEST(DividedDifferences, GridOfOneList) {
  grid_type g = make_grid(three_lines, 0);
  const sdd::newton_interpolator1 q = sdd::create(g, {1.0, 0.0});
  const sdd::newton_form_evaluator1 e = sdd::create(q);
  for (int s = 0; s < 3; ++s) EXPECT_EQ(cx(sdd::eval(q, random_plane_point(s))), cd(1.0));
  ASSERT_EQ(e->poly_coeffs(0)->first(), 0);
  ASSERT_EQ(e->poly_coeffs(0)->last(), 0);
  EXPECT_EQ(cx((*e->poly_coeffs(0))(0)), cd(1.0));
  const scp::poly p = sdd::expand(e);
  EXPECT_EQ(scp::number_of_terms(p), 1u);
  EXPECT_EQ(value(p, random_plane_point(2)), cd(1.0));
  spl::deep_clear(g);
}

TEST(DividedDifferences, TwoListsGiveTheLineThroughTheSamples) {
  // One point per list: the line x1 = 1.
  grid_type g = make_grid(
      [](cd c0, cd a, cd b) { return std::vector<cvector>{plane_point(1.0, -(c0 + a) / b)}; }, 1);
  const cd c(0.0, 1.0);
  const sdd::newton_interpolator1 q = sdd::create(g, qx(c));
  const auto& gv = q->grid_values;
  for (int s = 0; s < 3; ++s) {
    const cvector x = random_plane_point(s);
    const cvector r = rsg::rotate_and_project(q->rot, x);
    const cd y1 = cx(r(1)), y2 = cx(r(2)), x0 = cx(gv(0, 0)), x1 = cx(gv(1, 0));
    // In rotated coordinates this is the line through the two samples, divided by its value at
    // (x0, c). At y1 = x1 the second term drops out and y2 = gv(1, 1) gives 0; at y1 = x0 the
    // numerator becomes y2 - gv(0, 1), which gives 1 for y2 = c.
    const cd want = ((y2 - cx(gv(1, 1))) + (cx(gv(1, 1)) - cx(gv(0, 1))) * (y1 - x1) / (x0 - x1)) /
                    (c - cx(gv(0, 1)));
    EXPECT_LT(std::abs(cx(sdd::eval(q, x)) - want), 1e-13);
  }
  spl::deep_clear(g);
}

TEST(DividedDifferences, LongerListsAreReadOnlyUpToTheDegree) {
  const auto extra = [](integer j) {
    // The added third point lies off the parabola, so it would change the interpolator if it were
    // read.
    return std::vector<cvector>{plane_point(cd(2.0, 1.0), cd(1.0 * static_cast<double>(j), -1.0))};
  };
  grid_type plain = make_grid(parabola, 2), longer = make_grid(parabola, 2, extra);
  const sdd::newton_interpolator1 a = sdd::create(plain, {1.0, 0.0});
  const sdd::newton_interpolator1 b = sdd::create(longer, {1.0, 0.0});
  for (integer i = 0; i <= 2; ++i)
    for (integer k = 0; k <= 3; ++k) EXPECT_EQ(cx(b->grid_values(i, k)), cx(a->grid_values(i, k)));
  // The errors cover all three samples of a list, although the interpolator used two: columns 1
  // and 2 are near zero, and column 3 shows the point off the curve.
  const standard_floating_matrices::matrix m = sdd::errors(b, longer);
  ASSERT_EQ(m.last_column(), 3);
  for (integer i = 0; i <= 2; ++i) {
    EXPECT_LT(m(i, 1), 1e-12);
    EXPECT_GT(m(i, 3), 1e-3);
    const cvector x = spl::head_of(spl::tail_of(spl::tail_of(longer(i))))->point.v;
    const cd v = cx(sdd::eval(b, x));
    // An error is measured as the sum of the absolute real and imaginary parts, not as the
    // modulus.
    EXPECT_EQ(m(i, 3), std::abs(v.real()) + std::abs(v.imag()));
  }
  // A null interpolator has no errors; a list shorter than the first raises.
  const standard_floating_matrices::matrix z = sdd::errors(sdd::newton_interpolator1{}, longer);
  EXPECT_EQ(z(1, 3), 0.0);
  // The first list, with three samples, sets the number of columns, so reading a third sample from
  // the shorter second list raises. The lists are borrowed from the two grids cleared below, so
  // this one is not cleared itself.
  grid_type mixed(0, 2);
  mixed(0) = longer(0);
  mixed(1) = plain(1);
  mixed(2) = plain(2);
  EXPECT_THROW((void)sdd::errors(a, mixed), spl::lists_of_standard_samples::list_is_null);
  spl::deep_clear(plain);
  spl::deep_clear(longer);
}

// -0.0 and 0.0 compare equal, so only a strictly larger entry may replace the current maximum; the
// sign bit reveals which zero was kept.
TEST(DividedDifferences, MaximalErrorKeepsTheFirstOfEqualEntries) {
  standard_floating_matrices::matrix m(0, 1, 1, 2);
  m(0, 1) = -0.0;
  m(0, 2) = 0.0;
  m(1, 1) = 0.0;
  m(1, 2) = 0.0;
  EXPECT_TRUE(std::signbit(sdd::maximal_error(m)));
  m(1, 2) = 0.25;
  EXPECT_EQ(sdd::maximal_error(m), 0.25);
}

TEST(DividedDifferences, MulFacDropsThePowerAboveTheRange) {
  // (1 + y)(y - 2)/(3 - 2) = y^2 - y - 2, of which y^2 falls outside 0..1.
  cvector p(0, {{1.0, 0.0}, {1.0, 0.0}});
  // The factor has its root at the second argument and equals 1 at the third. The product is
  // formed in place, within the index range that the vector already has.
  sdd::mul_fac(p, {2.0, 0.0}, {3.0, 0.0});
  EXPECT_EQ(cx(p(0)), cd(-2.0));
  EXPECT_EQ(cx(p(1)), cd(-1.0));
  // With room for the product nothing is lost.
  cvector q(0, {{1.0, 0.0}, {1.0, 0.0}, {0.0, 0.0}});
  sdd::mul_fac(q, {2.0, 0.0}, {3.0, 0.0});
  EXPECT_EQ(cx(q(2)), cd(1.0));
}

TEST(DividedDifferences, ExpansionTruncatesCoefficientJToDegreeJ) {
  grid_type g = make_grid(three_lines, 3);
  const sdd::newton_form_evaluator1 e = sdd::create(sdd::create(g, {1.0, 0.0}));
  const sdd::poly_sys s = sdd::expand_coefficients(e);
  ASSERT_EQ(s.last(), 3);
  // The coefficient must have terms above degree 0 beforehand, or the truncation below would have
  // nothing to drop.
  EXPECT_GT(scp::degree(s(0)), 0);
  const sdd::poly_sys t = sdd::extend_and_trunc(s);
  for (integer j = 0; j <= 3; ++j) {
    EXPECT_LE(scp::degree(t(j)), j);
    scp::for_each_term(t(j), [&](const scp::term& term, bool&) { EXPECT_EQ(term.dg->last(), 2); });
  }
  EXPECT_EQ(scp::number_of_terms(t(0)), 1u);
  // Cut to degree 0, the polynomial is its constant term, which is the value of the untruncated
  // one at the origin.
  EXPECT_EQ(value(t(0), random_plane_point(1)), value(s(0), plane_point(0.0, 0.0)));
  EXPECT_EQ(scp::number_of_terms(t(3)), scp::number_of_terms(s(3)));
  // The input system is left as it was.
  EXPECT_GT(scp::degree(s(0)), 0);
  spl::deep_clear(g);
}

// Using one list twice makes two abscissae equal, and their difference is zero. Creating the
// interpolator does not raise; the error appears at the evaluation, so a successful creation does
// not prove that the abscissae differ.
TEST(DividedDifferences, EqualAbscissaeRaiseAtTheNextCheckedProduct) {
  grid_type g = make_grid(parabola, 2);
  grid_type twice(0, 2);
  twice(0) = g(0);
  twice(1) = g(1);
  twice(2) = g(1);
  const sdd::newton_interpolator1 q = sdd::create(twice, {1.0, 0.0});
  EXPECT_THROW((void)sdd::eval(q, random_plane_point(0)), constraint_error);
  // The doubled grid holds lists of this one, so clearing this one is enough.
  spl::deep_clear(g);
}

}  // namespace test_divided_differences
