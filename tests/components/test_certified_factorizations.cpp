// Every entry of the factorization that returns factors certifies them:
// the product of the factors against p on the monodromy route, where the
// linear traces alone let wrong groups pass; the shortcuts that find a
// factor without a grid (the tangent hyperplane at a simple point, the
// quotient of p by the other factors); the points of a factor on the lines
// of its grid found by root finding; and the black box's road of one
// polynomial in many more declared unknowns than it uses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "../common/allocation_counting.hpp"
#include "../common/scratch_folder.hpp"
#include "../common/text_capture.hpp"
#include "components/black_box_factorization.hpp"
#include "components/drivers_to_factor_polynomials.hpp"
#include "components/factor_quotients.hpp"
#include "components/factor_samples_on_lines.hpp"
#include "components/hypersurface_sample_grids.hpp"
#include "components/multivariate_factorization.hpp"
#include "hypersurface_test_helpers.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "numbers/symbol_table.hpp"
#include "polynomials/standard_complex_poly_functions.hpp"

namespace test_certified_factorizations {

using namespace quellix;
namespace dfp = drivers_to_factor_polynomials;
namespace fq = factor_quotients;
namespace mvf = multivariate_factorization;
namespace scp = standard_complex_polynomials;
namespace srn = standard_random_numbers;
namespace tf = text_files;
using standard_complex_numbers::complex_number;

scp::poly poly_of(natural n, const std::string& text) {
  return witness_test::poly_in(hypersurface_test::xs(n), text);
}

// The product of the factors raised to their multiplicities.
scp::poly product(natural n, const std::vector<std::pair<const char*, natural>>& factors) {
  scp::poly p = poly_of(n, "1;");
  for (const auto& [f, m] : factors)
    for (natural k = 0; k < m; ++k) scp::mul(p, poly_of(n, f));
  return p;
}

// f - c g, with c making the coefficient of g's first term cancel.
double distance_to_multiple(const scp::poly& f, const scp::poly& g) {
  const scp::term lead = scp::head(g);
  scp::poly scaled = g;
  scp::mul(scaled, scp::coeff(f, lead.dg) / lead.cf);
  return dfp::maximal_coefficient_norm(f - scaled);
}

std::string disk_file(const std::filesystem::path& name) {
  std::ifstream in(name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class CertifiedFactorizations : public ::testing::Test {
 protected:
  void SetUp() override { symbol_table::clear(); }
  void TearDown() override {
    hypersurface_sample_grids::clear();
    srn::initialise();
    symbol_table::clear();
  }
};

TEST_F(CertifiedFactorizations, TheBoundOfTheValidationScalesWithTheLargestCoefficient) {
  struct row {
    const char* p;
    double residual;
    bool validated;
  };
  const std::vector<row> rows = {
      {"x1 + x2;", 1.0e-6, true},        {"x1 + x2;", 1.1e-6, false},
      {"x1 + 1.0E-3*x2;", 0.9e-6, true}, {"1000*x1 + x2;", 0.9e-3, true},
      {"1000*x1 + x2;", 1.1e-3, false},  {"x1 + x2;", 1.0 / 0.0, false},
  };
  for (const row& r : rows)
    EXPECT_EQ(dfp::validated(poly_of(2, r.p), r.residual), r.validated) << r.p << " " << r.residual;
}

// On this degree-11 product (two complex-conjugate conics, a line cubed
// and a quartic) and this seed, the monodromy loops join the groups
// wrongly and the linear traces let them pass; the product of the factors
// misses p, so the silent factor returns fail = true.
TEST_F(CertifiedFactorizations, MonodromyFactorsThatMissPAreAFailure) {
  const scp::poly p = product(2, {{"x1^2 + i*x2^2 - 1;", 1},
                                  {"x1^2 - i*x2^2 - 1;", 1},
                                  {"x1 - 2*x2 + 1;", 3},
                                  {"x1^4 + x2^4 - x1*x2 - 1;", 1}});
  srn::set_seed(17);
  dfp::vector b(1, 2), v(1, 2), wp;
  dfp::natural_vector mw, mf;
  dfp::link_to_vecvec deco;
  dfp::link_to_poly_sys factors;
  bool fail = false;
  dfp::factor(true, 2, p, b, v, wp, mw, mf, deco, fail, factors);
  ASSERT_TRUE(factors);
  const scp::poly q = mvf::normalize(p);
  const double residual = dfp::multiply_factors(q, *factors, mf);
  EXPECT_FALSE(dfp::validated(q, residual)) << residual;
  EXPECT_TRUE(fail) << residual;
}

TEST_F(CertifiedFactorizations, TheTangentHyperplaneAtASimplePointIsItsLinearFactor) {
  const scp::poly l = poly_of(3, "x1 + 2*x2 - x3 + 1;");
  const scp::poly p = l * poly_of(3, "x1*x2 - x3^2 + 3;");
  // A point of the plane off the quadric, and the point where the plane
  // meets the other plane of a product of two (a singular point).
  const fq::vector x = hypersurface_test::vec({{1.0, 0.5}, {-0.5, 0.25}, {1.0, 1.0}});
  const scp::poly h = fq::tangent_hyperplane(p, x);
  ASSERT_FALSE(h.is_null());
  EXPECT_EQ(scp::number_of_terms(h), 4U);
  EXPECT_LT(distance_to_multiple(h, l), 1.0e-12);
  const scp::poly two = l * poly_of(3, "x1 - x2 + x3 - 1;");
  const fq::vector y = hypersurface_test::vec({{0.0, 0.0}, {0.0, 0.0}, {1.0, 0.0}});
  EXPECT_TRUE(fq::tangent_hyperplane(two, y).is_null());
}

TEST_F(CertifiedFactorizations, DivisionLeavesNoRemainderOnlyForAFactor) {
  const scp::poly f = poly_of(3, "x1*x2*x3 - 1;");
  const scp::poly g = poly_of(3, "x1 + x2 + 1.0E-14*x3;");
  const scp::poly p = f * poly_of(3, "x1 + x2;");
  const fq::division d = fq::divide(p, g);
  EXPECT_TRUE(d.remainder.is_null()) << dfp::maximal_coefficient_norm(d.remainder);
  EXPECT_LT(dfp::maximal_coefficient_norm(d.quotient - f), 1.0e-12);
  const fq::division e = fq::divide(p, poly_of(3, "x1 - x3;"));
  EXPECT_GT(dfp::maximal_coefficient_norm(e.remainder), 0.5);
  // The cofactor of p by its known factors, and by a wrong one.
  fq::poly_sys known(1, 2);
  known(2) = poly_of(3, "x1 + x2;");
  const fq::natural_vector mf = hypersurface_test::nats({1, 1});
  EXPECT_LT(dfp::maximal_coefficient_norm(fq::cofactor({p, known, mf, 1, 3}) - f), 1.0e-12);
  EXPECT_TRUE(fq::cofactor({p, known, mf, 1, 4}).is_null());
  known(2) = poly_of(3, "x1 + x2 + 1;");
  EXPECT_TRUE(fq::cofactor({p, known, mf, 1, 3}).is_null());
}

// The sphere and the plane of a product, each found by the finder on a
// line whose hyperplanes have other constants: the points lie on that
// factor and not on the other; the interpolated sphere is the sphere.
TEST_F(CertifiedFactorizations, TheFinderTellsThePointsOfAFactorApartOnANewLine) {
  const scp::poly sphere = poly_of(3, "x1^2 + x2^2 + x3^2 - 1;");
  const scp::poly plane = poly_of(3, "x1 - x2 + 2*x3 - 0.5;");
  const scp::poly q = sphere * plane;
  const fq::vector b = hypersurface_test::vec({{0.3, -0.2}, {0.1, 0.7}, {0.2, 0.1}});
  const fq::vector v = hypersurface_test::vec({{0.6, 0.8}, {-0.8, 0.6}, {0.0, 1.0}});
  const complex_number on_plane = b(1) - b(2) + 2.0 * b(3), slope = v(1) - v(2) + 2.0 * v(3);
  const fq::vector plane_point = hypersurface_test::vec({-((on_plane - 0.5) / slope)});
  struct row {
    const fq::vector& w;
    const scp::poly& factor;
    const scp::poly& other;
  };
  const fq::vector sphere_points = hypersurface_test::sphere_points(b, v);
  for (const row& r : {row{sphere_points, sphere, plane}, row{plane_point, plane, sphere}}) {
    const hypersurface_sample_grids::line_finder find =
        factor_samples_on_lines::finder({q, b, v, r.w});
    ASSERT_TRUE(find);
    standard_complex_vecvecs::vecvec s = hypersurface_sample_grids::create(b, v);
    (*s(1))(0) = complex_number{0.3, 0.2};
    (*s(2))(0) = complex_number{-0.7, 0.4};
    const fq::vector b1 = hypersurface_sample_grids::offset(s, b);
    fq::vector t1 = r.w;
    ASSERT_TRUE(find(s, b1, t1));
    for (integer i = t1.first(); i <= t1.last(); ++i) {
      fq::vector x(1, 3);
      for (integer j = 1; j <= 3; ++j) x(j) = b1(j) + t1(i) * v(j);
      EXPECT_LT(
          standard_complex_numbers::absval(standard_complex_poly_functions::eval(r.factor, x)),
          1.0e-10)
          << i;
      EXPECT_GT(standard_complex_numbers::absval(standard_complex_poly_functions::eval(r.other, x)),
                1.0e-3)
          << i;
    }
    standard_complex_vecvecs::clear(s);
  }
  EXPECT_FALSE(factor_samples_on_lines::finder({sphere, b, v, sphere_points}));
  srn::set_seed(5);
  const scp::poly found = mvf::interpolate_factor(q, b, v, sphere_points);
  EXPECT_LT(distance_to_multiple(found, sphere), 1.0e-8);
}

// The black box in more than two unknowns: the factor of degree 1 is a
// tangent hyperplane, the other the quotient, without a grid of samples
// (the full grid of the sextic would hold 100,842).
TEST_F(CertifiedFactorizations, TheBlackBoxInSixUnknownsUsesNoFullGrid) {
  const test_support::scratch_folder folder{"certified"};
  const std::vector<std::string> names = {"x", "y", "z", "u", "v", "w"};
  const scp::poly p = witness_test::poly_in(names, "(x*y*z*u*v*w - 1)*(x + y);");
  for (int seed = 1; seed <= 3; ++seed) {
    srn::set_seed(seed);
    const std::string name = (folder / ("six" + std::to_string(seed))).string();
    bool validated = false;
    const std::string report = text_capture::written([&](tf::file_type& f) {
      validated = black_box_factorization::black_box_factorization(name, f, p);
    });
    EXPECT_TRUE(validated) << report;
    EXPECT_EQ(report.find("samples..."), std::string::npos) << report;
    EXPECT_NE(report.find("The quotient of p by the other factors.\n"), std::string::npos);
    std::vector<scp::poly> found;
    for (int i = 1; i <= 2; ++i) {
      const std::string text = disk_file(name + "_f" + std::to_string(i));
      EXPECT_EQ(text.rfind("1  6\n", 0), 0U) << text;
      found.push_back(witness_test::poly_in(names, text.substr(text.find('\n') + 1)));
    }
    EXPECT_FALSE(std::filesystem::exists(name + "_f3"));
    const scp::poly sextic = witness_test::poly_in(names, "x*y*z*u*v*w - 1;");
    const scp::poly line = witness_test::poly_in(names, "x + y;");
    const bool in_order = scp::degree(found[0]) == 6;
    EXPECT_LT(distance_to_multiple(in_order ? found[0] : found[1], sextic), 1.0e-10);
    EXPECT_LT(distance_to_multiple(in_order ? found[1] : found[0], line), 1.0e-10);
  }
}

// A plane, a quadric and a cubic in five unknowns: the plane a tangent
// hyperplane, the cubic the quotient, the quadric from its points on 16
// lines; no full grid (it would hold 162 tracked samples).
TEST_F(CertifiedFactorizations, AFactorOfLowDegreeIsInterpolatedFromAFewLines) {
  const test_support::scratch_folder folder{"low"};
  const scp::poly p = product(5, {{"x1 + x2 - x3 + 2*x4 - x5 + 1;", 1},
                                  {"x1*x2 - x3*x4 + x5^2 - 1;", 1},
                                  {"x1^3 + x2^2*x3 - x4*x5^2 + x1 - 2;", 1}});
  srn::set_seed(7);
  bool validated = false;
  const std::string report = text_capture::written([&](tf::file_type& f) {
    validated = black_box_factorization::black_box_factorization((folder / "q").string(), f, p);
  });
  EXPECT_TRUE(validated) << report;
  EXPECT_NE(report.find("A factor of low degree: interpolated from its points on lines.\n"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("A factor of degree 1: the tangent hyperplane at its point.\n"),
            std::string::npos);
  EXPECT_NE(report.find("The quotient of p by the other factors.\n"), std::string::npos);
  EXPECT_EQ(report.find("samples...\n"), std::string::npos);
}

// Two quartics and a plane in 14 unknowns: the plane is a tangent
// hyperplane, one quartic the quotient, but the other, of a degree too
// high for its points on a few lines, would need a full grid of 4 5^13
// samples; it is refused at once, and the factorization is not certified.
TEST_F(CertifiedFactorizations, AFullGridPastTheLimitIsRefused) {
  const test_support::scratch_folder folder{"limit"};
  const scp::poly p =
      product(14, {{"x1^4 + x2 - 1;", 1},
                   {"x3^4 + x4*x5 - 2;", 1},
                   {"x5 + x6 + x7 + x8 + x9 + x10 + x11 + x12 + x13 + x14 - 1;", 1}});
  srn::set_seed(3);
  bool validated = true;
  const std::string report = text_capture::written([&](tf::file_type& f) {
    validated = black_box_factorization::black_box_factorization((folder / "q").string(), f, p);
  });
  EXPECT_FALSE(validated);
  EXPECT_NE(report.find("The full grid of this factor is past the limit of 1000000 samples: the "
                        "factor is not interpolated.\n"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("The factorization is not certified.\n"), std::string::npos);
  EXPECT_EQ(report.find("samples...\n"), std::string::npos);
}

// x declared in 2^20 unknowns: the factorization runs in the unknowns it
// uses, at once and in little memory, and the factor file keeps the
// declared number.
TEST_F(CertifiedFactorizations, ManyDeclaredUnknownsCostOnlyTheOnesUsed) {
  const test_support::scratch_folder folder{"unknowns"};
  for (const integer n : {3, 1000, 1 << 20}) {
    symbol_table::clear();
    symbol_table::init(static_cast<natural>(n));
    symbol_table::add(symbol_table::create("x"));
    auto dg = std::make_shared<standard_natural_vectors::vector>(1, n);
    (*dg)(1) = 1;
    const scp::poly p = scp::create(scp::term{complex_number{2.0, 0.0}, dg});
    const std::string name = (folder / ("x" + std::to_string(n))).string();
    bool validated = false;
    std::size_t bytes = 0;
    std::string report;
    {
      const quellix_test::counting_scope scope;
      report = text_capture::written([&](tf::file_type& f) {
        validated = black_box_factorization::black_box_factorization(name, f, p);
      });
      bytes = scope.bytes();
    }
    EXPECT_TRUE(validated) << report;
    EXPECT_LT(bytes, 100U << 20) << n;
    const std::string text = disk_file(name + "_f1");
    EXPECT_EQ(text.rfind("1  " + std::to_string(n) + "\n", 0), 0U) << text;
    EXPECT_EQ(text.substr(text.find('\n') + 1), "+1*x1;\n") << text;
    EXPECT_EQ(report.rfind("1 " + std::to_string(n) + "\n", 0), 0U) << n;
  }
}

}  // namespace test_certified_factorizations
