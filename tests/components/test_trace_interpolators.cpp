// Trace interpolators of curves on grids built from known curves without
// the sampler: the circle x1^2 + x2^2 - 1, the union of two lines x1 = 1
// and x2 = 2, and three lines (with x1 + x2 = 5), cut by parallel slices
// c0 + c1 x1 + c2 x2 (+ c3 x3, the point's x3 = 0) = 0.
#include <gtest/gtest.h>

#include <complex>
#include <functional>
#include <string>
#include <vector>

#include "../common/text_capture.hpp"
#include "components/rectangular_sample_grids.hpp"
#include "components/standard_trace_interpolators.hpp"
#include "components/standard_univariate_interpolators.hpp"
#include "grid_test_helpers.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polynomials/standard_complex_poly_functions.hpp"

namespace test_trace_interpolators {

using namespace witness_sets_for_tests;
namespace sti = standard_trace_interpolators;
namespace sui = standard_univariate_interpolators;
namespace spl = sample_point_lists;
using cd = std::complex<double>;
using grid_type = spl::array_of_standard_sample_lists;

// The points (x1, x2) of a curve on the slice c0 + c1 x1 + c2 x2 = 0.
std::vector<std::pair<cd, cd>> circle(cd c0, cd c1, cd c2) {
  // Putting x2 = -(c0 + c1 x1) / c2 into the circle and multiplying by c2^2 gives qa x1^2 + qb x1
  // + qc = 0. This needs c2 and c1^2 + c2^2 to be nonzero. The root with +d comes first, and the
  // pickers below rely on that order.
  const cd qa = c1 * c1 + c2 * c2, qb = 2.0 * c0 * c1, qc = c0 * c0 - c2 * c2;
  // The square root is complex, so a slice that misses the real circle still gives two points.
  const cd d = std::sqrt(qb * qb - 4.0 * qa * qc);
  std::vector<std::pair<cd, cd>> r;
  for (const cd x : {(-qb + d) / (2.0 * qa), (-qb - d) / (2.0 * qa)})
    r.push_back({x, -(c0 + c1 * x) / c2});
  return r;
}

// On x1 = 1 the slice gives x2 = -(c0 + c1) / c2, and on x2 = 2 it gives x1 = -(c0 + 2 c2) / c1,
// so neither c1 nor c2 may be zero.
std::vector<std::pair<cd, cd>> two_lines(cd c0, cd c1, cd c2) {
  return {{1.0, -(c0 + c1) / c2}, {-(c0 + 2.0 * c2) / c1, 2.0}};
}

std::vector<std::pair<cd, cd>> three_lines(cd c0, cd c1, cd c2) {
  std::vector<std::pair<cd, cd>> r = two_lines(c0, c1, c2);
  // With x2 = 5 - x1 the slice becomes c0 + 5 c2 + (c1 - c2) x1 = 0, so c1 and c2 must differ.
  const cd x = -(c0 + 5.0 * c2) / (c1 - c2);
  r.push_back({x, 5.0 - x});
  return r;
}

using points_of = std::vector<std::pair<cd, cd>> (*)(cd, cd, cd);

// The third entry multiplies x3, which is 0 at every sample, so it does not affect whether a point
// lies on its slice.
const cd normal[] = {{0.8, -0.3}, {0.4, 0.9}, {0.5, 0.5}};
// One constant per list: with five of them, m can be at most 4.
const cd constants[] = {{0.2, 0.7}, {-0.6, 0.1}, {0.35, -0.45}, {-0.1, -0.8}, {0.9, 0.3}};

// Lists 0..m: list j on the slice with constants[j], holding the points
// picked by which(j) (all by default), each with x3 = 0 in 3 unknowns.
grid_type make_grid(
    points_of curve, integer m,
    const std::function<std::vector<std::size_t>(integer, std::size_t)>& which = nullptr) {
  grid_type g(0, m);
  for (integer j = 0; j <= m; ++j) {
    const cd c0 = constants[j];
    const auto pts = curve(c0, normal[0], normal[1]);
    standard_complex_vecvecs::vecvec hyp(1, 1);
    hyp(1) = std::make_shared<cvector>(0, std::initializer_list<complex_number>{
                                              qx(c0), qx(normal[0]), qx(normal[1]), qx(normal[2])});
    // The picked numbers are positions in the order the curve function returns its points. An
    // empty which converts to false and selects them all.
    std::vector<std::size_t> picked;
    if (which)
      picked = which(j, pts.size());
    else
      for (std::size_t k = 0; k < pts.size(); ++k) picked.push_back(k);
    spl::standard_sample_list last;
    for (const std::size_t k : picked)
      spl::append(
          g(j), last,
          sample_at(cvector(1, {qx(pts[k].first), qx(pts[k].second), {0.0, 0.0}}), 1e-14, hyp));
  }
  return g;
}

// The second coordinate after turning the plane to the slice normal. On one slice n1 x1 + n2 x2
// has the fixed value -c0, so this value is what tells the slice's points apart. Nothing is
// conjugated, and x3 is left out because it is 0.
cd y_of(const std::pair<cd, cd>& p) { return normal[1] * p.first - normal[0] * p.second; }

class TraceInterpolators : public ::testing::Test {
 protected:
  // TearDown also runs when an ASSERT ends a test early, so the sample lists are released in that
  // case too. Interpolators are not covered and are cleared by the tests themselves.
  void TearDown() override {
    for (grid_type& g : grids) spl::deep_clear(g);
  }
  grid_type& keep(grid_type g) {
    grids.push_back(std::move(g));
    return grids.back();
  }
  std::vector<grid_type> grids;
};

TEST_F(TraceInterpolators, TheLinearTraceTestCertifiesWholeComponents) {
  const grid_type& g = keep(make_grid(circle, 2));
  // Two coefficients are fixed by two slices, so lists 0 and 1 determine this trace and list 2 is
  // left over as an independent check.
  const cvector c = sti::create(g, 1);
  ASSERT_EQ(c.first(), 0);
  ASSERT_EQ(c.last(), 1);
  for (integer j = 0; j <= 1; ++j) {
    cd sum = 0;
    for (const auto& p : circle(constants[j], normal[0], normal[1])) sum += y_of(p);
    // The abscissa of a slice is minus its constant. The trace of degree 1 stands for minus the
    // sum of the y values, so adding the sum must give zero.
    const cd a = -constants[j];
    EXPECT_LT(std::abs(cx(c(0)) + cx(c(1)) * a + sum), 1e-12) << j;
  }
  complex_number val, ps;
  // val comes from the interpolated trace and ps from the samples of list 2. They agree because
  // the sum of both circle points is linear in the abscissa.
  sti::eval_trace(c, 1, g(2), val, ps);
  EXPECT_LT(std::abs(cx(val) - cx(ps)), 1e-8);
  EXPECT_LT(sti::maximal_error(c, 1, g), 1e-8);
  // One point alone is no component: its trace is -y, not linear in a.
  const grid_type& one =
      keep(make_grid(circle, 2, [](integer, std::size_t) { return std::vector<std::size_t>{0}; }));
  const cvector c1 = sti::create(one, 1);
  // A line through two values always fits them, so agreement on lists 0 and 1 says nothing yet
  // about the component.
  for (integer j = 0; j <= 1; ++j) {
    const cd y = y_of(circle(constants[j], normal[0], normal[1])[0]);
    EXPECT_LT(std::abs(cx(sui::evalc(c1, qx(-constants[j]))) + y), 1e-12);
  }
  sti::eval_trace(c1, 1, one(2), val, ps);
  // The lower bound is the point of this case: a single root of the quadratic involves a square
  // root and is not linear in the abscissa, so the third slice exposes it.
  EXPECT_GT(std::abs(cx(val) - cx(ps)), 1e-3);
  EXPECT_LT(std::abs(cx(ps) + y_of(circle(constants[2], normal[0], normal[1])[0])), 1e-12);
}

TEST(TraceSymmetricFunctions, OddDegreesAreNegated) {
  // Rows 1..3 (the values of a list), columns 0..3 (the lists).
  const cd v[3][4] = {{{1, 2}, {0.5, 0}, {-1, 1}, {2, 0}},
                      {{3, -1}, {2, 2}, {0, 1}, {1, -1}},
                      {{-2, 0.5}, {1, 1}, {4, 0}, {0, 3}}};
  standard_complex_matrices::matrix m(1, 3, 0, 3);
  for (integer r = 1; r <= 3; ++r)
    for (integer j = 0; j <= 3; ++j) m(r, j) = qx(v[r - 1][j]);
  for (integer j = 0; j <= 3; ++j) {
    const cd a = v[0][j], b = v[1][j], c = v[2][j];
    // The elementary symmetric functions of one column. Column 1 holds 0.5, 2 + 2i and 1 + i, so
    // e[0] is 3.5 + 3i and the signed value of degree 1 is -3.5 - 3i.
    const cd e[] = {a + b + c, a * b + a * c + b * c, a * b * c};
    for (integer i = 1; i <= 3; ++i) {
      const cvector p = sti::power_sums(i, m);
      ASSERT_EQ(p.last(), i);
      // These are the signs of the coefficients in the product of (y - y_k): minus the sum, plus
      // the pair products, minus the triple product.
      const cd want = i % 2 == 0 ? e[i - 1] : -e[i - 1];
      // The vector of degree i ends at index i, because i + 1 lists are enough for a trace of that
      // degree. Later columns have no entry to compare.
      if (j <= i) {
        EXPECT_LT(std::abs(cx(p(j)) - want), 1e-13) << i << j;
      }
      // The single-column form returns the plain symmetric function; the sign is applied in
      // power_sums.
      EXPECT_LT(std::abs(cx(sti::power_sum(1, i, j, m)) - e[i - 1]), 1e-13) << i << j;
    }
  }
  // Rows are degrees and columns are lists. For t(3,2) the product (-1 + i) * i * 4 is -4 - 4i, so
  // the entry is 4 + 4i.
  const standard_complex_matrices::matrix t = sti::power_sums(m);
  EXPECT_LT(std::abs(cx(t(1, 0)) + (v[0][0] + v[1][0] + v[2][0])), 1e-13);
  EXPECT_LT(std::abs(cx(t(3, 2)) + v[0][2] * v[1][2] * v[2][2]), 1e-13);
  const std::string text =
      text_capture::written([&](text_files::file_type& f) { (void)sti::power_sum(f, 1, 2, 1, m); });
  EXPECT_EQ(text, " + m(1,1)* + m(2,1)*\n");
}

TEST_F(TraceInterpolators, TheCurveInterpolatorVanishesOnItsGrid) {
  for (const points_of curve : {points_of{circle}, points_of{two_lines}}) {
    const grid_type& g = keep(make_grid(curve, 2));
    sti::trace_interpolator1 t = sti::create(g);
    ASSERT_TRUE(t);
    EXPECT_EQ(sti::degree(t), 2);
    EXPECT_EQ(sti::dimension(t), 3);
    EXPECT_LT(sti::maximal_error(t, g), 1e-10);
    // This point is on neither curve: x1^2 + x2^2 - 1 is 1.78 + 1.24i there, and (x1 - 1)(x2 - 2)
    // is 0.29 - 0.22i. The lower bound rules out an interpolator that vanishes everywhere.
    const cvector far(1, {{0.3, -0.2}, {1.7, 0.4}, {0.0, 0.0}});
    EXPECT_GT(standard_complex_numbers::absval(sti::eval(t, far)), 1e-2);
    // The reporting form builds the same traces.
    sti::trace_interpolator1 r;
    const std::string text =
        text_capture::written([&](text_files::file_type& f) { r = sti::create(f, g); });
    EXPECT_NE(text.find("Evaluating trace 1 in the slices : "), std::string::npos);
    for (integer i = 1; i <= 2; ++i)
      for (integer k = 0; k <= i; ++k)
        EXPECT_EQ(cx(sti::trace(*r, i)(k)), cx(sti::trace(*t, i)(k)));
    sti::clear(t);
    EXPECT_FALSE(t);
    // The handle is already empty here, so clearing twice must do no harm.
    sti::clear(t);
    sti::clear(r);
  }
  // An empty handle is a legal argument: degree and dimension are -1, evaluation gives 0 and the
  // expansion is the null polynomial.
  const sti::trace_interpolator1 none;
  EXPECT_EQ(sti::degree(none), -1);
  EXPECT_EQ(sti::dimension(none), -1);
  EXPECT_EQ(cx(sti::eval(none, cvector(1, {{1, 0}, {2, 0}, {0, 0}}))), cd(0, 0));
  EXPECT_TRUE(sti::expand(none).is_null());
}

TEST_F(TraceInterpolators, ErrorsPadShortListsAndTheWriterSkipsThem) {
  const grid_type& g = keep(make_grid(circle, 2));
  sti::trace_interpolator1 t = sti::create(g);
  // List 1 keeps just the circle's second point, which thereby becomes sample 1 of that list;
  // lists 0 and 2 stay whole.
  const grid_type& holed = keep(make_grid(circle, 2, [](integer j, std::size_t) {
    return j == 1 ? std::vector<std::size_t>{1} : std::vector<std::size_t>{0, 1};
  }));
  const auto e = sti::errors(t, holed);
  ASSERT_EQ(e.last_row(), 2);
  ASSERT_EQ(e.last_column(), 2);
  // Rows are lists and columns are positions in a list. The absent second sample of list 1 is
  // filled with an exact 0, which cannot raise the maximal error.
  EXPECT_EQ(e(1, 2), 0.0);
  EXPECT_LT(e(1, 1), 1e-10);
  const std::string text =
      text_capture::written([&](text_files::file_type& f) { sti::write_errors(f, t, holed); });
  // In the matrix a filled entry looks like a perfect fit, so the written report must leave the
  // absent sample out.
  EXPECT_EQ(text.find("(1,2)"), std::string::npos);
  EXPECT_NE(text.find("(1,1) : "), std::string::npos);
  EXPECT_NE(text.find("(2,2) : "), std::string::npos);
  const auto z = sti::errors(sti::trace_interpolator1{}, holed);
  EXPECT_EQ(sti::maximal_error(z), 0.0);
  sti::clear(t);
}

TEST_F(TraceInterpolators, TheExpansionIsTheCurveScaledToALeadingOne) {
  const grid_type& g = keep(make_grid(circle, 2));
  sti::trace_interpolator1 t = sti::create(g);
  const standard_complex_polynomials::poly p = sti::expand(t);
  // The samples have three coordinates, but the expansion uses one unknown fewer.
  EXPECT_EQ(standard_complex_polynomials::number_of_unknowns(p), 2);
  bool first = true;
  int constants_found = 0;
  standard_complex_polynomials::for_each_term(p, [&](const auto& term, bool&) {
    // Terms at rounding level may come before the true leading term, so the scaled one is the
    // first above 1e-10.
    if (first && standard_complex_numbers::absval(term.cf) > 1e-10) {
      EXPECT_LT(std::abs(cx(term.cf) - 1.0), 1e-15);
      first = false;
    }
    // A term whose exponents are all zero is the constant. Finding exactly one shows that the
    // constant contributions were merged.
    bool zero = true;
    for (const natural e : *term.dg) zero = zero && e == 0;
    if (zero) ++constants_found;
  });
  EXPECT_EQ(constants_found, 1);
  // It vanishes on the circle, and is x1^2 + x2^2 - 1 up to its scale.
  for (const auto& q : circle({0.7, -0.2}, {0.3, 0.1}, {-0.5, 0.9}))
    EXPECT_LT(std::abs(cx(standard_complex_poly_functions::eval(
                  p, cvector(1, {qx(q.first), qx(q.second)})))),
              1e-9);
  // In two unknowns there is nothing to expand into.
  auto flat = std::make_shared<sti::trace_interpolator1_rep>(2, 1);
  flat->traces(1) = std::make_shared<cvector>(0, 1);
  EXPECT_THROW((void)sti::expand(flat), constraint_error);
  // No coefficient above 1e-10: nothing is scaled, zero stays zero.
  auto zero = std::make_shared<sti::trace_interpolator1_rep>(3, 1);
  zero->traces(1) = std::make_shared<cvector>(0, 1);
  EXPECT_TRUE(sti::expand(zero).is_null());
  // The normal now brings in coefficients near 1e-12, below the 1e-10 threshold. Dividing by one
  // of them would produce a leading 1, which the bound 1e-11 below would catch.
  zero->slice_normal(1) = {1.0e-12, 0.0};
  zero->slice_normal(2) = {2.0e-12, 0.0};
  const standard_complex_polynomials::poly tiny = sti::expand(zero);
  standard_complex_polynomials::for_each_term(tiny, [](const auto& term, bool&) {
    EXPECT_LT(standard_complex_numbers::absval(term.cf), 1e-11);
  });
  sti::clear(t);
}

TEST_F(TraceInterpolators, TriangularGridsComputeTheMissingValues) {
  // d = 1: the rectangular creation on the same lists.
  auto first_line = [](cd c0, cd c1, cd c2) {
    return std::vector<std::pair<cd, cd>>{two_lines(c0, c1, c2)[0]};
  };
  const grid_type& line = keep(make_grid(first_line, 1));
  sti::trace_interpolator1 tl = sti::create_on_triangle(line);
  sti::trace_interpolator1 rl = sti::create(line);
  for (integer k = 0; k <= 1; ++k) EXPECT_EQ(cx(sti::trace(*tl, 1)(k)), cx(sti::trace(*rl, 1)(k)));

  // d = 2: list 2 holds one sample; the other value comes from the trace
  // of degree 1, without root finding (no number drawn).
  const grid_type& tri2 = keep(make_grid(circle, 2, [](integer j, std::size_t) {
    return j == 2 ? std::vector<std::size_t>{1} : std::vector<std::size_t>{0, 1};
  }));
  const cvector x = rectangular_sample_grids::abscisses(tri2, 2);
  const cvector v(1, {qx(normal[0]), qx(normal[1]), qx(normal[2])});
  standard_complex_matrices::matrix r = rectangular_sample_grids::rotate_samples(2, 2, v, tri2);
  standard_complex_vecvecs::vecvec traces(1, 2);
  // The trace of degree 1 needs lists 0 and 1 only, and both are complete in tri2.
  traces(1) = std::make_shared<cvector>(sti::create(tri2, 1));
  standard_random_numbers::set_seed(3);
  sti::newton_samples(r, x, 2, traces);
  // If newton_samples had drawn a number, this would be the second number after the seed and would
  // differ from the first one drawn after reseeding.
  const complex_number after = standard_random_numbers::random1();
  standard_random_numbers::set_seed(3);
  EXPECT_EQ(cx(after), cx(standard_random_numbers::random1()));
  // The trace at x(2) is minus the sum of both values, so the absent one is minus the trace minus
  // the known r(1,2).
  EXPECT_EQ(cx(r(2, 2)), cx(-sui::evalc(*traces(1), x(2)) - r(1, 2)));
  // List 2 kept the circle's point 1, so r(1,2) is that point's value and the computed r(2,2) must
  // be the value of point 0.
  EXPECT_LT(std::abs(cx(r(2, 2)) - y_of(circle(constants[2], normal[0], normal[1])[0])), 1e-10);
  EXPECT_LT(std::abs(cx(r(1, 2)) - y_of(circle(constants[2], normal[0], normal[1])[1])), 1e-12);

  // Degree 3: every trace as the rectangular grid gives it.
  standard_random_numbers::set_seed(17);
  const grid_type& full = keep(make_grid(three_lines, 3));
  const grid_type& tri3 = keep(make_grid(three_lines, 3, [](integer j, std::size_t n) {
    std::vector<std::size_t> r;
    // Lists 0 and 1 keep all three points, list 2 drops the first and list 3 drops the first two,
    // so the lengths are 3, 3, 2, 1.
    for (std::size_t k = j < 2 ? 0 : static_cast<std::size_t>(j - 1); k < n; ++k) r.push_back(k);
    return r;
  }));
  EXPECT_EQ(spl::length_of(tri3(3)), 1);
  sti::trace_interpolator1 rect = sti::create(full);
  sti::trace_interpolator1 tri;
  const std::string text = text_capture::written(
      [&](text_files::file_type& f) { tri = sti::create_on_triangle(f, tri3); });
  // This line in the report shows that degree 3 goes through root finding, unlike degree 2 above.
  EXPECT_NE(text.find("Maximal residual at the roots : "), std::string::npos);
  for (integer i = 1; i <= 3; ++i)
    for (integer k = 0; k <= i; ++k)
      EXPECT_LT(std::abs(cx(sti::trace(*tri, i)(k)) - cx(sti::trace(*rect, i)(k))), 1e-8) << i << k;
  // The full grid also contains the three points that were withheld from tri3, so this tests the
  // interpolator on samples it never received.
  EXPECT_LT(sti::maximal_error(tri, full), 1e-8);
  for (auto* l : {&tl, &rl, &rect, &tri}) sti::clear(*l);
  // The state of the generator outlives this test, so the fixed seeds must not be left in place
  // for the tests that follow.
  standard_random_numbers::initialise();
}

}  // namespace test_trace_interpolators
