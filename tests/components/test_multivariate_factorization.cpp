// Multivariate factorization of one polynomial: the small operations on
// witness points, multiplicities and polynomials, both routes end to end
// on products of lines in the plane and a square, and the certification,
// interpolation and multiplication of the factors.
#include <gtest/gtest.h>

#include <complex>
#include <string>
#include <vector>

#include "../common/text_capture.hpp"
#include "components/hypersurface_sample_grids.hpp"
#include "components/monodromy_partitions.hpp"
#include "components/multivariate_factorization.hpp"
#include "factor_test_helpers.hpp"
#include "hypersurface_test_helpers.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polynomials/standard_complex_poly_functions.hpp"
#include "polynomials/standard_complex_polynomials_io.hpp"

namespace test_multivariate_factorization {

using namespace quellix;
namespace mvf = multivariate_factorization;
namespace mp = monodromy_partitions;
namespace scp = standard_complex_polynomials;
namespace srn = standard_random_numbers;
using factor_test::entries;
using factor_test::groups_of;
using factor_test::labels;
using cvector = standard_complex_vectors::vector;
using complex_number = standard_complex_numbers::complex_number;
using natural_vector = standard_natural_vectors::vector;
using cd = std::complex<double>;

// Checks the factorization of a polynomial through its witness points, first the small steps and
// then the whole chain. factor picks a line b + t v, returns the parameters t of the distinct
// roots of p on it with their multiplicities, and groups them by factor. certify and interpolate
// take these results together with the polynomials rdp, and multiply turns the interpolated
// factors back into a product. The lines are random, so the fixture fixes the seed, and it clears
// the sample grids after each test because they outlive the calls that fill them.
scp::poly poly_of(natural n, const std::string& text) {
  return witness_test::poly_in(hypersurface_test::xs(n), text);
}

std::string text_of(const scp::poly& p) {
  // Comparing written forms is exact: terms, their order and the printed coefficients must all
  // agree. Results that carry rounding errors are compared with distance instead.
  return text_capture::written(
      [&](text_files::file_type& f) { standard_complex_polynomials_io::put(f, p); });
}

cd value(const scp::poly& p, const cvector& x) {
  const complex_number y = standard_complex_poly_functions::eval(p, x);
  return {y.re, y.im};
}

cvector point(std::initializer_list<cd> c) {
  // The range starts at 1, as the vectors of labels and multiplicities used with these points do.
  cvector v(1, static_cast<integer>(c.size()));
  integer i = 0;
  for (const cd& x : c) v(++i) = {x.real(), x.imag()};
  return v;
}

class Factorization : public ::testing::Test {
 protected:
  void SetUp() override { srn::set_seed(2024); }
  void TearDown() override {
    hypersurface_sample_grids::clear();
    srn::initialise();
  }
};

// ---------------------------------------------------------------------------
// Small operations.

TEST_F(Factorization, SortMovesTheParametersWithTheMultiplicities) {
  // The value of multiplicity 2 moves from the first place to the last. The two of multiplicity 1
  // keep their order, so t becomes 2, 3, 1 and each parameter stays beside its own multiplicity.
  natural_vector m = labels({2, 1, 1});
  const complex_number a{1, 0}, b{2, 0}, c{3, 0};
  cvector t = point({{1, 0}, {2, 0}, {3, 0}});
  mvf::sort(m, t);
  EXPECT_EQ(entries(m), (std::vector<natural>{1, 1, 2}));
  EXPECT_EQ(t(1).re, b.re);
  EXPECT_EQ(t(2).re, c.re);
  EXPECT_EQ(t(3).re, a.re);
}

TEST_F(Factorization, NormalizeDividesByTheFirstCoefficientAboveTheTolerance) {
  // 1.0E-12 is passed over as too small to divide by, so the divisor is 2. The small term is not
  // dropped but scaled to 5.0E-13.
  const scp::poly p = mvf::normalize(poly_of(2, "1.0E-12*x1 + 2*x2;"));
  const scp::poly want = poly_of(2, "5.0E-13*x1 + x2;");
  EXPECT_EQ(text_of(p), text_of(want));
  EXPECT_TRUE(mvf::normalize(scp::poly{}).is_null());
  // Nothing above the tolerance: nothing is divided.
  const scp::poly tiny = poly_of(2, "3.0E-11*x1 + 1.0E-11;");
  EXPECT_EQ(text_of(mvf::normalize(tiny)), text_of(tiny));
  // Both coefficients, 3.0E-11 and 1.0E-11, are below 1.0e-10. The result is then 1 instead of 0,
  // so it can be used as a divisor without a test.
  const complex_number one = mvf::leading_coefficient(tiny, 1.0e-10);
  EXPECT_EQ(one.re, 1.0);
  EXPECT_EQ(one.im, 0.0);
}

TEST_F(Factorization, MultiplicitiesOfFactorsSkipEmptyGroups) {
  // Slot 2 stays null. The multiplicities are looked up by the labels in a group: {1, 2} gives 2
  // and {3} gives 1, with no entry for the empty slot.
  standard_natural_vecvecs::vecvec deco(1, 3);
  deco(1) = std::make_shared<natural_vector>(labels({1, 2}));
  deco(3) = std::make_shared<natural_vector>(labels({3}));
  EXPECT_EQ(entries(mvf::multiplicity_of_factors(deco, labels({2, 2, 1}))),
            (std::vector<natural>{2, 1}));
}

TEST_F(Factorization, PositionsAreFirstIndicesWithinTolerance) {
  const cvector w = point({{0.0, 0.0}, {1.0, 0.0}, {1.0, 1.0e-9}});
  // The second and third points both lie within the tolerance of 1; the lower index is returned.
  EXPECT_EQ(mvf::position(w, {1.0, 0.0}, 1.0e-8), 2);
  EXPECT_EQ(mvf::position(w, {5.0, 0.0}, 1.0e-8), 0);  // first index - 1
  // The same points on the range 4..6 give 3 when nothing matches, so a caller must compare with
  // first() - 1 and not with 0.
  cvector shifted(4, 6);
  for (integer i = 4; i <= 6; ++i) shifted(i) = w(i - 3);
  EXPECT_EQ(mvf::position(shifted, {5.0, 0.0}, 1.0e-8), 3);
  EXPECT_EQ(entries(mvf::positions(w, point({{1.0, 0.0}, {0.0, 0.0}}), 1.0e-8)),
            (std::vector<natural>{2, 1}));
}

TEST_F(Factorization, RemoveDuplicatesKeepsPointsAndMultiplicitiesInStep) {
  // The first and second, and the second and third, lie within tol; the
  // first and third do not.
  const cvector w = point({{0.0, 0.0}, {0.6e-8, 0.0}, {1.2e-8, 0.0}});
  const natural_vector m = labels({3, 4, 5});
  // A point is compared with the points kept so far. The second is dropped for the first; the
  // third is 1.2e-8 from the first and stays, although it is close to the dropped one.
  const cvector wp = mvf::remove_duplicates(w, 1.0e-8);
  const natural_vector mw = mvf::remove_duplicates(w, 1.0e-8, m);
  ASSERT_EQ(wp.last(), 2);
  EXPECT_EQ(wp(1).re, w(1).re);
  EXPECT_EQ(wp(2).re, w(3).re);
  // The multiplicity 4 of the dropped point disappears with it and is not added to that of its
  // neighbour.
  EXPECT_EQ(entries(mw), (std::vector<natural>{3, 5}));
}

TEST_F(Factorization, SelectMultipleFactorsAndSelectPoints) {
  const cvector w = point({{1, 0}, {2, 0}, {3, 0}});
  // Entries of multiplicity 2 are at positions 1 and 3; the selected points keep that order.
  const cvector two = mvf::select_multiple_factors(labels({2, 1, 2}), w, 2);
  ASSERT_EQ(two.last(), 2);
  EXPECT_EQ(two(1).re, 1.0);
  EXPECT_EQ(two(2).re, 3.0);
  // The order of the labels decides, not that of the points: {3, 1} gives the third point first.
  const cvector s = mvf::select_points(w, labels({3, 1}));
  ASSERT_EQ(s.last(), 2);
  EXPECT_EQ(s(1).re, 3.0);
  EXPECT_EQ(s(2).re, 1.0);
}

TEST_F(Factorization, MultiplyRaisesEveryFactorToItsMultiplicity) {
  standard_complex_poly_systems::poly_sys f(1, 2);
  f(1) = poly_of(2, "x1 + 1;");
  f(2) = poly_of(2, "x2 - 2;");
  EXPECT_EQ(text_of(mvf::multiply(f, labels({2, 1}))),
            text_of(poly_of(2, "(x1 + 1)*(x1 + 1)*(x2 - 2);")));
  // Multiplicity 0 leaves the second factor out of the product.
  EXPECT_EQ(text_of(mvf::multiply(f, labels({1, 0}))), text_of(f(1)));
  standard_complex_poly_systems::poly_sys one(1, 1);
  one(1) = f(1);
  // A lone factor is returned once even when its multiplicity is 0.
  EXPECT_EQ(text_of(mvf::multiply(one, labels({0}))), text_of(f(1)));
  EXPECT_EQ(text_of(f(1)), text_of(poly_of(2, "x1 + 1;")));  // unchanged
}

// ---------------------------------------------------------------------------
// End to end.

struct factored {
  // Groups of labels, where label i stands for the witness point wp(i).
  mvf::link_to_vecvec factors;
  // mf has one entry for each group, mw one for each distinct witness point.
  natural_vector mf, mw;
  cvector b, v, wp;
  // Indexed by multiplicity: a factor of multiplicity 2 is sampled on entry 2. Stays null when
  // factor fails on a constant.
  mvf::link_to_poly_sys rdp;
  bool fail = false;
};

factored monodromy(const scp::poly& p, natural n) {
  factored r;
  // b and v need their range 1..n before the call, as factor fills them in place; the other
  // results start out empty and are set by it.
  r.b = cvector(1, static_cast<integer>(n));
  r.v = cvector(1, static_cast<integer>(n));
  mvf::factor(p, n, static_cast<natural>(scp::degree(p)), r.factors, r.mf, r.b, r.v, r.wp, r.mw,
              r.rdp, r.fail);
  return r;
}

TEST_F(Factorization, TwoLinesGiveTwoSimpleFactors) {
  const scp::poly p = poly_of(2, "(x1 + x2 - 1)*(x1 - x2 + 2);");
  const factored r = monodromy(p, 2);
  ASSERT_FALSE(r.fail);
  EXPECT_EQ(groups_of(*r.factors).size(), 2u);
  EXPECT_EQ(entries(r.mf), (std::vector<natural>{1, 1}));
  EXPECT_EQ(r.wp.last(), 2);
  EXPECT_EQ(entries(r.mw), (std::vector<natural>{1, 1}));
  // Every witness point lies on p.
  for (integer i = 1; i <= 2; ++i) {
    cvector x(1, 2);
    // Witness points are stored as parameters only; the point itself is b + t v, so wp means
    // nothing without its own b and v.
    for (integer j = 1; j <= 2; ++j) x(j) = r.b(j) + r.wp(i) * r.v(j);
    EXPECT_LT(std::abs(value(p, x)), 1.0e-10);
  }
  // The certificate is a size of error, near zero when the grouping is right.
  EXPECT_LT(mvf::certify(p, r.b, r.v, r.wp, r.mw, *r.factors, r.mf, r.rdp), 1.0e-8);
}

TEST_F(Factorization, ASquareGivesOneFactorOfMultiplicityTwo) {
  const scp::poly p = poly_of(2, "(x1 + x2 - 1)*(x1 + x2 - 1);");
  factored r;
  r.b = cvector(1, 2);
  r.v = cvector(1, 2);
  const std::string report = text_capture::written([&](text_files::file_type& f) {
    mvf::factor(f, false, p, 2, 2, r.factors, r.mf, r.b, r.v, r.wp, r.mw, r.rdp, r.fail);
  });
  ASSERT_FALSE(r.fail);
  // The polynomial has degree 2, but its two roots on the line coincide: one distinct witness
  // point is left, and its multiplicity accounts for the degree.
  EXPECT_EQ(r.wp.last(), 1);
  EXPECT_EQ(entries(r.mw), (std::vector<natural>{2}));
  EXPECT_EQ(entries(r.mf), (std::vector<natural>{2}));
  EXPECT_EQ(groups_of(*r.factors), (std::vector<std::vector<natural>>{{1}}));
  EXPECT_NE(report.find("There is no factor with multiplicity 1.\n"), std::string::npos);
  EXPECT_NE(report.find(" -> only one factor.\n"), std::string::npos);
  ASSERT_TRUE(r.rdp);
  // The entries must reach the highest multiplicity found, here 2.
  EXPECT_EQ(r.rdp->last(), 2);
}

TEST_F(Factorization, AConstantHasNoWitnessPoints) {
  const factored r = monodromy(poly_of(2, "3 + 0*x1*x2;"), 2);
  EXPECT_TRUE(r.fail);
  EXPECT_TRUE(r.wp.empty());
  EXPECT_TRUE(r.mw.empty());
  EXPECT_TRUE(r.mf.empty());
  EXPECT_EQ(r.rdp, nullptr);
  // After a failure the factors are still a valid link, to an array without groups, while rdp is
  // null. Callers should look at the fail flag before using rdp.
  ASSERT_TRUE(r.factors);
  EXPECT_EQ(r.factors->length(), 0);
}

// ---------------------------------------------------------------------------
// Certification, interpolation.

// The coefficients of p and q differ by at most tol (terms matched by
// their exponents).
double distance(const scp::poly& p, const scp::poly& q) {
  return standard_complex_numbers::absval(complex_number{0, 0}) + [&] {
    double d = 0.0;
    // A term found in just one of the two polynomials remains in the difference and counts with
    // its whole coefficient. If every term cancels, the result is 0.
    scp::poly r = p - q;
    scp::for_each_term(r, [&d](const scp::term& t, bool&) {
      d = std::max(d, standard_complex_numbers::absval(t.cf));
    });
    return d;
  }();
}

// The root of the linear q on the line b + t v.
complex_number root_on_line(const scp::poly& q, const cvector& b, const cvector& v) {
  // For a linear q the value on the line is c0 + t (c1 - c0), with c0 taken at t = 0 and c1 at t =
  // 1. With c0 = 2 and c1 = -2 the root is -2 / -4 = 0.5. The line must not run parallel to q = 0,
  // or c1 - c0 is zero.
  cvector x = b;
  const complex_number c0 = standard_complex_poly_functions::eval(q, x);
  for (integer i = 1; i <= b.last(); ++i) x(i) = b(i) + v(i);
  const complex_number c1 = standard_complex_poly_functions::eval(q, x);
  return complex_number{0, 0} - c0 / (c1 - c0);
}

TEST_F(Factorization, CertifyWithoutFactorsIsZero) {
  const cvector b = point({{1, 0}, {0, 1}}), v = point({{0, 1}, {1, 0}});
  // With no groups nothing is sampled, so a null rdp is accepted and the result is exactly 0.
  EXPECT_EQ(mvf::certify(poly_of(2, "x1 - 1;"), b, v, cvector(1, 0), natural_vector(1, 0),
                         standard_natural_vecvecs::vecvec(1, 0), natural_vector(1, 0), nullptr),
            0.0);
}

TEST_F(Factorization, TwoLinesAreInterpolatedIntoTheirNormalisedFactors) {
  const scp::poly p = poly_of(2, "(x1 + x2 - 1)*(x1 - x2 + 2);");
  const factored r = monodromy(p, 2);
  ASSERT_FALSE(r.fail);
  const mvf::link_to_poly_sys f =
      mvf::interpolate(p, r.b, r.v, r.wp, r.mw, *r.factors, r.mf, r.rdp);
  ASSERT_TRUE(f);
  ASSERT_EQ(f->first(), 1);
  ASSERT_EQ(f->last(), 2);
  const scp::poly l1 = poly_of(2, "x1 + x2 - 1;"), l2 = poly_of(2, "x1 - x2 + 2;");
  // The order of the factors follows that of the witness points on a random line, so each is
  // compared with both. This alone would accept the same line twice; the product below rules that
  // out.
  for (integer i = 1; i <= 2; ++i)
    EXPECT_LT(std::min(distance((*f)(i), l1), distance((*f)(i), l2)), 1.0e-10) << i;
  // Both lines have leading coefficient 1, and so has p. For other polynomials the product of
  // normalised factors would differ from p by a constant.
  EXPECT_LT(distance(mvf::multiply(*f, r.mf), p), 1.0e-10);
}

TEST_F(Factorization, AFactorOfMultiplicityTwoIsSampledOnTheSecondDerivative) {
  const scp::poly p = poly_of(2, "(x1 + x2 - 1)*(x1 + x2 - 1);");
  factored r = monodromy(p, 2);
  ASSERT_FALSE(r.fail);
  ASSERT_EQ(entries(r.mf), (std::vector<natural>{2}));
  EXPECT_LT(mvf::certify(p, r.b, r.v, r.wp, r.mw, *r.factors, r.mf, r.rdp), 1.0e-8);
  // rdp(2) replaced by another line through the witness point: the
  // certificate and the factor follow it.
  cvector x(1, 2);
  // The replacement line has to pass through the known witness point, so that wp(1) is still a
  // root on the line b + t v.
  for (integer j = 1; j <= 2; ++j) x(j) = r.b(j) + r.wp(1) * r.v(j);
  scp::poly q = poly_of(2, "x1 + 3*x2;");
  // Subtracting the value q(x) as a constant term, with both exponents 0, makes q vanish at x.
  scp::term shift{complex_number{0, 0} - standard_complex_poly_functions::eval(q, x),
                  std::make_shared<natural_vector>(1, 2)};
  (*shift.dg)(1) = 0;
  (*shift.dg)(2) = 0;
  scp::add(q, shift);
  (*r.rdp)(2) = q;
  // The certificate stays small although q is no factor of p, which shows that a group of
  // multiplicity 2 is checked on entry 2 of rdp and not on p.
  EXPECT_LT(mvf::certify(p, r.b, r.v, r.wp, r.mw, *r.factors, r.mf, r.rdp), 1.0e-8);
  const mvf::link_to_poly_sys f =
      mvf::interpolate(p, r.b, r.v, r.wp, r.mw, *r.factors, r.mf, r.rdp);
  // The interpolated factor is the normalised q and not x1 + x2 - 1, so interpolation samples the
  // same entry.
  EXPECT_LT(distance((*f)(1), mvf::normalize(q)), 1.0e-10);
}

TEST_F(Factorization, OneWitnessPointInThePlaneGivesANormalisedLine) {
  const scp::poly q = poly_of(2, "2*x1 + 4*x2 - 2;");
  const cvector b = point({{0.3, -0.2}, {0.1, 0.7}}), v = point({{0.6, 0.8}, {0.8, 0.6}});
  cvector w(1, 1);
  // The witness point is computed directly, so this test does not depend on factor or on random
  // numbers for its input.
  w(1) = root_on_line(q, b, v);
  std::string report = text_capture::written([&](text_files::file_type& f) {
    // Dividing by the leading coefficient 2 turns 2*x1 + 4*x2 - 2 into x1 + 2*x2 - 1.
    const scp::poly l = mvf::interpolate_factor(f, q, b, v, w);
    EXPECT_LT(distance(l, poly_of(2, "x1 + 2*x2 - 1;")), 1.0e-10) << text_of(l);
  });
  // One point in the plane means a line, for which no sampling is announced; the error on the grid
  // is reported all the same.
  EXPECT_EQ(report.find("Computing "), std::string::npos) << report;
  EXPECT_NE(report.find("The maximal error on the grid : "), std::string::npos);
  EXPECT_LT(distance(mvf::interpolate_factor(q, b, v, w), poly_of(2, "x1 + 2*x2 - 1;")), 1.0e-10);
}

TEST_F(Factorization, ASurfaceIsInterpolatedOnAFullGrid) {
  const scp::poly q = poly_of(3, "2*x1^2 + 2*x2^2 + 2*x3^2 - 2;");
  const cvector b = point({{0.3, -0.2}, {0.1, 0.7}, {0.2, 0.1}});
  const cvector v = point({{0.6, 0.8}, {-0.8, 0.6}, {0.0, 1.0}});
  // q is twice the equation of the unit sphere. The factor does not move the roots, so the
  // sphere's points on the line serve as witness points of q.
  const cvector w = hypersurface_test::sphere_points(b, v);
  const std::string report = text_capture::written([&](text_files::file_type& f) {
    const scp::poly s = mvf::interpolate_factor(f, q, b, v, w);
    // Normalising removes the factor 2. The bound is looser than the 1.0e-10 used for lines, as a
    // quadric in three unknowns is built from more samples.
    EXPECT_LT(distance(s, poly_of(3, "x1^2 + x2^2 + x3^2 - 1;")), 1.0e-8);
  });
  EXPECT_NE(report.find("\nComputing 18 samples...\n"), std::string::npos) << report;
  EXPECT_NE(report.find("The maximal error on the grid : "), std::string::npos);
}

}  // namespace test_multivariate_factorization
