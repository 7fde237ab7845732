// Monodromy breakup of one polynomial: witness points of products of lines
// and of a single line in the plane found by the hypersurface root finder
// on a random line (fixed seed), the loops counted by the maps that the
// reporting forms write, the visited lines after each loop, and loops on
// forms of another polynomial, whose paths never come back.
#include <gtest/gtest.h>

#include <string>

#include "../common/text_capture.hpp"
#include "components/hypersurface_samplers.hpp"
#include "components/monodromy_partitions.hpp"
#include "components/monodromy_polynomial_breakup.hpp"
#include "factor_test_helpers.hpp"
#include "hypersurface_test_helpers.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "vectors/standard_random_vectors.hpp"

namespace test_monodromy_polynomial_breakup {

using namespace quellix;
namespace mpb = monodromy_polynomial_breakup;
namespace mp = monodromy_partitions;
namespace hs = hypersurface_samplers;
namespace scp = standard_complex_polynomials;
namespace scpf = standard_complex_poly_functions;
namespace srn = standard_random_numbers;
namespace vl = standard_complex_veclists;
using factor_test::groups_of;
using cvector = standard_complex_vectors::vector;
using groups = std::vector<std::vector<natural>>;

std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

bool same(const cvector& a, const cvector& b) {
  if (a.first() != b.first() || a.last() != b.last()) return false;
  for (integer i = a.first(); i <= a.last(); ++i)
    if (a(i).re != b(i).re || a(i).im != b(i).im) return false;
  return true;
}

const std::string map_header = "The map of monodromy loops : ";
const std::string bad_first = "The map is not good for processing.\n";

class PolynomialBreakup : public ::testing::Test {
 protected:
  void SetUp() override { srn::set_seed(110); }
  void TearDown() override { srn::initialise(); }
  // p in two unknowns and its witness points on a random line.
  void make(const std::string& text) {
    p = witness_test::poly_in(hypersurface_test::xs(2), text);
    ep = scpf::create(p);
    d = static_cast<natural>(scp::degree(p));
    b = standard_random_vectors::random_complex_vector(1, 2);
    v = standard_random_vectors::random_complex_vector(1, 2);
    t = cvector(1, static_cast<integer>(d));
    const mpb::eval_poly_sys eps = mpb::eval_sys(2, p, ep);
    ASSERT_FALSE(hs::generic_points(p, eps, d, b, v, 1.0e-13, 20 * d, t));
  }
  std::string breakup(mpb::link_to_vecvec& factors) {
    return text_capture::written([&](text_files::file_type& f) {
      mpb::monodromy_breakup(f, p, ep, b, v, t, false, factors);
    });
  }
  scp::poly p;
  mpb::eval_poly ep;
  natural d = 0;
  cvector b, v, t;
};

TEST_F(PolynomialBreakup, OnePointIsOneGroupAfterTheFirstLoop) {
  make("x1 + 2*x2 - 1;");
  mpb::link_to_vecvec factors = mp::init_factors(1);
  const std::string report = breakup(factors);
  EXPECT_EQ(count(report, map_header), 1u) << report;
  EXPECT_EQ(groups_of(*factors), (groups{{1}}));
}

TEST_F(PolynomialBreakup, ProductsOfLinesApplyTenGoodMapsAfterTheFirstLoop) {
  make("(x1 + x2 - 1)*(x1 - x2 + 2)*(2*x1 + x2 + 3);");
  mpb::link_to_vecvec factors = mp::init_factors(3);
  const std::string report = breakup(factors);
  EXPECT_EQ(count(report, map_header), 11u) << report;
  EXPECT_EQ(count(report, bad_first), 0u);
  EXPECT_EQ(groups_of(*factors), (groups{{1}, {2}, {3}}));
  // The silent form joins nothing either.
  mpb::link_to_vecvec silent = mp::init_factors(3);
  mpb::monodromy_breakup(p, ep, b, v, t, silent);
  EXPECT_EQ(groups_of(*silent), (groups{{1}, {2}, {3}}));
}

TEST_F(PolynomialBreakup, AnIrreducibleCurveEndsInOneGroup) {
  make("x1*x2 - 1;");
  mpb::link_to_vecvec factors = mp::init_factors(2);
  mpb::monodromy_breakup(p, ep, b, v, t, factors);
  EXPECT_EQ(groups_of(*factors), (groups{{1, 2}}));
}

TEST_F(PolynomialBreakup, NewLoopsWalkTheVisitedLinesFromTheSecondOn) {
  make("(x1 + x2 - 1)*(x1 - x2 + 2);");
  const mpb::eval_poly_sys eps = mpb::eval_sys(2, p, ep);
  mpb::visited_lines lines;
  mpb::link_to_vecvec factors = mp::init_factors(2);
  natural nf = 0, cnt = 0;
  ASSERT_FALSE(mpb::first_loop(eps, lines, b, v, t, factors, nf));
  ASSERT_EQ(lines.length(), 3u);
  EXPECT_EQ(nf, 2u);
  EXPECT_TRUE(same(*vl::head_of(lines.bases), b));  // the given line first
  EXPECT_TRUE(same(*vl::head_of(lines.directions), v));
  EXPECT_TRUE(same(*vl::head_of(lines.points), t));

  // A new loop on the forms of another polynomial: its first map is bad,
  // nothing is applied and its line is not kept.
  const scp::poly other = witness_test::poly_in(hypersurface_test::xs(2), "x1*x2 - 3;");
  const mpb::eval_poly_sys wrong = mpb::eval_sys(2, p, scpf::create(other));
  const std::string bad = text_capture::written([&](text_files::file_type& f) {
    EXPECT_FALSE(mpb::new_loop(f, false, wrong, lines, b, v, t, factors, nf, cnt));
  });
  EXPECT_EQ(count(bad, map_header), 1u);
  EXPECT_EQ(lines.length(), 3u);
  EXPECT_EQ(cnt, 0u);

  // The next one makes two loops, through lines 2 and 3, and keeps its line.
  const std::string good = text_capture::written([&](text_files::file_type& f) {
    EXPECT_TRUE(mpb::new_loop(f, false, eps, lines, b, v, t, factors, nf, cnt));
  });
  EXPECT_EQ(count(good, map_header), 2u) << good;
  EXPECT_EQ(lines.length(), 4u);
  EXPECT_EQ(cnt, 2u);
  EXPECT_EQ(nf, 2u);
  // The stored parameters of the new line are those of the given points
  // there: they lie on p.
  vl::list last = lines.points;
  vl::list lb = lines.bases, lv = lines.directions;
  for (int i = 1; i < 4; ++i) {
    last = vl::tail_of(last);
    lb = vl::tail_of(lb);
    lv = vl::tail_of(lv);
  }
  const cvector& s = *vl::head_of(last);
  for (integer j = s.first(); j <= s.last(); ++j) {
    cvector x(1, 2);
    for (integer k = 1; k <= 2; ++k) x(k) = (*vl::head_of(lb))(k) + s(j) * (*vl::head_of(lv))(k);
    EXPECT_LT(standard_complex_numbers::absval(scpf::eval(p, x)), 1.0e-10);
  }
}

TEST_F(PolynomialBreakup, PathsThatNeverComeBackEndTheBreakupAfterTenFirstLoops) {
  make("(x1 + x2 - 1)*(x1 - x2 + 2);");
  // The form of p + 1: no path returns to a witness point of p.
  ep = scpf::create(
      witness_test::poly_in(hypersurface_test::xs(2), "(x1 + x2 - 1)*(x1 - x2 + 2) + 1;"));
  mpb::link_to_vecvec factors = mp::init_factors(2);
  const std::string report = breakup(factors);
  EXPECT_EQ(count(report, bad_first), 10u);
  EXPECT_EQ(count(report, map_header), 10u);
  EXPECT_EQ(groups_of(*factors), (groups{{1}, {2}}));
}

TEST_F(PolynomialBreakup, GoodMapsHaveNoZero) {
  EXPECT_TRUE(mpb::good_map(factor_test::labels({2, 1})));
  EXPECT_TRUE(mpb::good_map(mpb::natural_vector(1, 0)));
  EXPECT_FALSE(mpb::good_map(factor_test::labels({1, 0})));
}

}  // namespace test_monodromy_polynomial_breakup
