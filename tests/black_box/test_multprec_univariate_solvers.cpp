// The univariate solver in multiprecision: the expansion of a product from
// its text, the choice of the road, the roots of polynomials whose
// expansion a double does not hold, and the report.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "../common/text_capture.hpp"
#include "black_box/multprec_univariate_solvers.hpp"
#include "black_box_test_helpers.hpp"
#include "numbers/errors.hpp"
#include "numbers/multprec_floating_numbers.hpp"
#include "numbers/multprec_integer_numbers.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "numbers/symbol_table.hpp"

namespace {

using namespace black_box_test;
namespace mus = quellix::multprec_univariate_solvers;
namespace mf = quellix::multprec_floating_numbers;
namespace mi = quellix::multprec_integer_numbers;
namespace tf = quellix::text_files;
namespace rn = quellix::standard_random_numbers;
using quellix::integer;

// (x - 1)(x - 2)...(x - d) in text.
std::string product_text(int d) {
  std::string s;
  for (int k = 1; k <= d; ++k) s += (k > 1 ? "*(x - " : "(x - ") + std::to_string(k) + ")";
  return s + ";";
}

class MultprecUnivariate : public ::testing::Test {
 protected:
  void SetUp() override {
    quellix::symbol_table::clear();
    quellix::symbol_table::init(1);
    rn::set_seed(4242);
  }
  void TearDown() override { quellix::symbol_table::clear(); }

  static mus::poly read(const std::string& text) {
    tf::file_type in;
    tf::open_string(in, text);
    return mus::read_polynomial(in);
  }
};

// The coefficient of x^e of p (zero without the term).
mf::floating_number coefficient(const mus::poly& p, integer e) {
  mf::floating_number c = mf::create(0);
  quellix::multprec_complex_polynomials::walk_terms(p, [&](const auto& t) {
    const integer k = t.dg && !t.dg->empty() ? static_cast<integer>((*t.dg)(t.dg->first())) : 0;
    if (k == e) c = t.cf.re;
  });
  return c;
}

TEST_F(MultprecUnivariate, ProductsAreExpandedExactlyFromTheText) {
  const mus::poly p = read(product_text(30));
  // The constant term is 30! (times (-1)^30), which has 33 digits.
  mi::integer_number factorial = mi::create(1);
  for (integer k = 2; k <= 30; ++k) factorial = factorial * k;
  EXPECT_TRUE(mf::equal(coefficient(p, 0), mf::create(factorial)));
  // The coefficient of x^29 is -(1 + 2 + ... + 30), of x^30 one.
  EXPECT_TRUE(mf::equal(coefficient(p, 29), mf::create(-465)));
  EXPECT_TRUE(mf::equal(coefficient(p, 30), mf::create(1)));
}

TEST_F(MultprecUnivariate, OnlyCoefficientsADoubleDoesNotHoldTakeThisRoad) {
  struct one_case {
    const char* text;
    bool multprec;
  };
  const one_case cases[] = {
      {"x^2 - 3*x + 2;", false},
      {"0.1*x^2 - 1;", false},                       // 1 digit, however the double rounds it
      {"(x - 1)*(x - 2)*(x - 3)*(x - 4);", false},   // 24 and less
      {"x^2 - 0.12345678901234567;", true},          // 17 digits
      {"(x - 1.23456789)*(x - 9.87654321);", true},  // 12.1932631112635269: 18 digits
      {"1e-300*x^2 + x + 1e300;", true},             // monic: 1e600 is beyond the doubles
      {"1e-300*x^2 - 1e-300;", false},               // monic: x^2 - 1
  };
  for (const one_case& c : cases)
    EXPECT_EQ(mus::needs_multiprecision(read(c.text)), c.multprec) << c.text;
  EXPECT_TRUE(mus::needs_multiprecision(read(product_text(20))));
}

// The roots of (x - 1)...(x - 20), whose expansion in doubles is rounded
// (the roots of the rounded polynomial are complex from about 10 on).
TEST_F(MultprecUnivariate, TheRootsOfTheExactExpansionAreTheIntegers) {
  const mus::poly p = read(product_text(20));
  solution_list sols;
  mus::black_box_durand_kerner(p, sols);
  const complex_number next = rn::random1();
  const std::vector<solution> found = records(sols);
  quellix::standard_complex_solutions::deep_clear(sols);
  ASSERT_EQ(found.size(), 20u);
  std::vector<double> re;
  for (const solution& s : found) {
    EXPECT_EQ(s.n, 1);
    EXPECT_EQ(s.m, 1);
    EXPECT_EQ(s.t.re, 1.0);
    EXPECT_EQ(s.t.im, 0.0);
    EXPECT_LT(std::abs(s.v(1).im), 1.0E-12);
    re.push_back(s.v(1).re);
  }
  std::sort(re.begin(), re.end());
  for (int k = 1; k <= 20; ++k) EXPECT_NEAR(re.at(static_cast<std::size_t>(k - 1)), k, 1.0E-12);
  // 20 start values were drawn, as the double-precision solver draws them.
  rn::set_seed(4242);
  for (int k = 0; k < 20; ++k) rn::random1();
  const complex_number expected = rn::random1();
  EXPECT_EQ(next.re, expected.re);
  EXPECT_EQ(next.im, expected.im);
}

// Roots of size 1e300, where the monic polynomial in doubles overflows:
// (-1 +- i sqrt(3)) / 2 times 1e300.
TEST_F(MultprecUnivariate, RootsWhoseMonicPolynomialOverflowsTheDoubles) {
  solution_list sols;
  mus::black_box_durand_kerner(read("1e-300*x^2 + x + 1e300;"), sols);
  const std::vector<std::vector<cplx>> pts = coordinates(sols);
  quellix::standard_complex_solutions::deep_clear(sols);
  ASSERT_EQ(pts.size(), 2u);
  for (const auto& z : pts) {
    EXPECT_NEAR(z.at(0).real() / 1.0E300, -0.5, 1.0E-14);
    EXPECT_NEAR(std::abs(z.at(0).imag()) / 1.0E300, std::sqrt(3.0) / 2, 1.0E-14);
  }
  EXPECT_NE(pts[0][0].imag() > 0, pts[1][0].imag() > 0);
}

TEST_F(MultprecUnivariate, TheReportShowsTheExpansionAndTheRoots) {
  solution_list sols;
  const std::string report = text_capture::written([&](tf::file_type& f) {
    mus::black_box_durand_kerner(f, read("(x - 0.12345678901234567)*(x - 2);"), sols);
  });
  const std::vector<std::vector<cplx>> pts = coordinates(sols);
  quellix::standard_complex_solutions::deep_clear(sols);
  const std::vector<std::string> lines = lines_of(report);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "1 1");
  // The constant term 2 * 0.12345678901234567 in full, 17 digits.
  EXPECT_NE(lines[1].find("2.4691357802469134"), std::string::npos) << lines[1];
  for (const char* part : {"\nThe coefficient vector :\n", "\nResults after ",
                           "\nTHE SOLUTIONS :\n2 1\n", "application of the method of Weierstrass"})
    EXPECT_NE(report.find(part), std::string::npos) << part << report;
  ASSERT_EQ(pts.size(), 2u);
  EXPECT_TRUE(has_point(pts, {cplx(2.0, 0.0)}, 1.0E-15));
  EXPECT_TRUE(has_point(pts, {cplx(0.12345678901234567, 0.0)}, 1.0E-16));
}

TEST_F(MultprecUnivariate, DegreesOutsideTheSolverAreRefused) {
  solution_list sols;
  EXPECT_THROW(mus::black_box_durand_kerner(read("0.12345678901234567;"), sols),
               quellix::constraint_error);
  try {
    mus::black_box_durand_kerner(read("x^1025 - 0.12345678901234567;"), sols);
    ADD_FAILURE() << "no error for degree 1025";
  } catch (const quellix::constraint_error& e) {
    EXPECT_NE(std::string(e.what()).find("degree 1025"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(quellix::standard_complex_solutions::list_of_solutions::is_null(sols));
}

}  // namespace

namespace {

// A multiple root of a polynomial whose expansion a double does not hold:
// the approximations in the working precision surround it at the k-th root
// of its rounding, and come back as one solution with its multiplicity.
TEST_F(MultprecUnivariate, MultipleRootsAreWrittenOnceWithTheirMultiplicity) {
  // Each case: its roots with their multiplicities, as a product of factors.
  struct case_of {
    std::vector<std::pair<long long, int>> roots;
  };
  const std::vector<case_of> cases{{{{7, 18}}}, {{{1, 3}, {-2, 2}, {3, 1}}}};
  bool one_needs_it = false;
  for (const case_of& k : cases) {
    std::string text;
    for (const auto& [r, m] : k.roots)
      for (int j = 0; j < m; ++j)
        text += std::string(text.empty() ? "" : "*") + (r < 0 ? "(x + " : "(x - ") +
                std::to_string(std::llabs(r)) + ")";
    text += ";";
    const mus::poly p = read(text);
    one_needs_it = one_needs_it || mus::needs_multiprecision(p);
    for (integer seed : {4242, 1160}) {
      rn::set_seed(seed);
      solution_list sols;
      mus::black_box_durand_kerner(p, sols);
      const auto found = records(sols);
      std::string listed;
      for (const solution& s : found)
        listed += std::to_string(s.v(1).re) + " " + std::to_string(s.v(1).im) + " m " +
                  std::to_string(s.m) + "\n";
      ASSERT_EQ(found.size(), k.roots.size()) << text << " seed " << seed << "\n" << listed;
      for (const auto& [r, m] : k.roots) {
        const auto at = std::find_if(found.begin(), found.end(), [&](const solution& s) {
          const double x = static_cast<double>(r);
          return std::abs(cplx(s.v(1).re, s.v(1).im) - cplx(x, 0.0)) < 1.0E-6 * (1.0 + std::abs(x));
        });
        ASSERT_NE(at, found.end()) << text << ": root " << r;
        EXPECT_EQ(at->m, m) << text << ": root " << r;
        EXPECT_LT(at->err, 1.0) << text;
      }
      quellix::standard_complex_solutions::deep_clear(sols);
    }
  }
  EXPECT_TRUE(one_needs_it) << "a case of this road";
}

}  // namespace
