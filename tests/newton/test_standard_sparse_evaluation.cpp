// The term form of a system: its values and Jacobian matrix against those
// of the Horner forms at random points, when it pays, that it allocates
// nothing while it evaluates, and the refiners on the roots of x^d - 1,
// whose form it is.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../common/seeded_random.hpp"
#include "../common/text_capture.hpp"
#include "newton/standard_reporting_root_refiners.hpp"
#include "newton/standard_sparse_evaluation.hpp"
#include "newton_test_helpers.hpp"
#include "polynomials/standard_complex_jaco_matrices.hpp"

namespace test_standard_sparse_evaluation {

using namespace newton_test;
namespace se = standard_sparse_evaluation;
using standard_complex_matrices::matrix;
using standard_complex_vectors::vector;

double size(const complex_number& z) { return std::hypot(z.re, z.im); }

// The values and the matrix of the term form equal those of the Horner
// forms to rounding, on points of modulus about 1.
TEST(SparseEvaluation, ValuesAndJacobianEqualThoseOfTheHornerForms) {
  const struct {
    natural n;
    const char* text;
  } systems[] = {
      {2, "x^300*y^2 - 3*x + 2*i; x*y + y^17 - x^5*y^3 + 1;"},
      {3, "x^2*y*z - 1; y^40 + z^3 - 2*x; x*y*z + x + y + z;"},
      {2, "x^5000 - 1; y - 1;"},
      {2, "x - y; 3;"},
  };
  quellix::test_support::seeded_random random(2026);
  for (const auto& k : systems) {
    SCOPED_TRACE(k.text);
    const auto p = system_of(k.n, k.n, k.text);
    const forms h(p);
    const se::form f = se::create(p);
    for (int round = 0; round < 8; ++round) {
      const vector x = near_unit_circle(random, k.n);
      vector y(1, k.n), yh(1, k.n);
      se::eval(y, f, x);
      standard_complex_poly_sysfun::eval(yh, h.f, x);
      matrix a(1, k.n, 1, k.n), ah(1, k.n, 1, k.n);
      se::eval_jacobian(a, f, x);
      standard_complex_jaco_matrices::eval(ah, h.jf, x);
      for (integer i = 1; i <= k.n; ++i) {
        EXPECT_LT(size(y(i) - yh(i)), 1e-9 * (1.0 + size(yh(i)))) << i;
        for (integer j = 1; j <= k.n; ++j)
          EXPECT_LT(size(a(i, j) - ah(i, j)), 1e-9 * (1.0 + size(ah(i, j)))) << i << ' ' << j;
      }
      EXPECT_EQ(allocations_of([&] {
                  se::eval(y, f, x);
                  se::eval_jacobian(a, f, x);
                }),
                0u);
    }
  }
}

// The form pays where the powers that the Horner forms walk pass 4096 and
// 16 times its own products: a high degree and few terms.
TEST(SparseEvaluation, PaysForAHighDegreeAndFewTerms) {
  std::string dense = "x^5000";
  for (int k = 4999; k >= 0; k -= 1)
    dense += " + " + std::to_string(k + 2) + "*x^" + std::to_string(k);
  const struct {
    natural n;
    std::string text;
    bool pays;
  } cases[] = {
      {2, "x^100000 - 1; y - 1;", true}, {2, "x^5000 - 1; y - 1;", true},
      {2, "x^4000 - 1; y - 1;", false},  {2, "x^2 + y^2 - 5; x - y + 1;", false},
      {2, dense + "; y - 1;", false},
  };
  for (const auto& k : cases)
    EXPECT_EQ(se::pays(system_of(k.n, k.n, k.text)), k.pays) << k.text.substr(0, 40);
}

// The refiners on the 5000 roots of x^5000 - 1 (y = 1), a system of the
// term form: every root regular and alone, the tables written.
TEST(SparseEvaluation, TheRefinersTakeTheRootsOfUnity) {
  constexpr integer d = 5000;
  const auto p = system_of(2, 2, "x^5000 - 1; y - 1;");
  solution_list first, last;
  for (integer k = 0; k < d; ++k) {
    const double a = 6.283185307179586 * k / d;
    standard_complex_solutions::append(first, last,
                                       make_solution({{std::cos(a), std::sin(a)}, {1.0, 0.0}}));
  }
  natural numit = 0;
  const std::string report = text_capture::written([&](auto& file) {
    standard_root_refiners::reporting_root_refiner(file, p, first, 1.0e-12, 1.0e-12, 1.0e-8, numit,
                                                   5, false, false);
  });
  EXPECT_EQ(standard_complex_solutions::list_of_solutions::length_of(first), d);
  for (const solution& s : standard_complex_solutions::records(first)) {
    EXPECT_EQ(s.m, 1);
    EXPECT_LT(s.res, 1e-8);
  }
  EXPECT_NE(report.find("Frequency tables for correction, residual, condition, and distances"),
            std::string::npos);
  EXPECT_NE(report.find("Number of regular solutions     : 5000.\n"), std::string::npos);
  EXPECT_NE(report.find("Number of clustered solutions   : 0.\n"), std::string::npos);
  solution_list silent;
  standard_complex_solutions::copy(first, silent);
  standard_root_refiners::silent_root_refiner(p, silent, 1.0e-12, 1.0e-12, 1.0e-8, numit, 5, false);
  for (const solution& s : standard_complex_solutions::records(silent)) EXPECT_EQ(s.m, 1);
  standard_complex_solutions::deep_clear(silent);
  standard_complex_solutions::deep_clear(first);
}

}  // namespace test_standard_sparse_evaluation
