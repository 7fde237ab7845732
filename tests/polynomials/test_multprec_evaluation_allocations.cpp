// Nested Horner evaluation of a multiprecision system and of its Jacobian
// matrix into sized storage: the values of the value-returning forms, and
// no allocation after the first call.
#include <gtest/gtest.h>

#include <random>

#include "../common/allocation_counting.hpp"
#include "../numbers/multprec_quotient_helpers.hpp"
#include "numbers/multprec_complex_number_tools.hpp"
#include "poly_test_helpers.hpp"
#include "polynomials/multprec_complex_jaco_matrices.hpp"
#include "polynomials/multprec_complex_poly_sysfun.hpp"
#include "vectors/multprec_complex_vector_tools.hpp"

namespace test_multprec_evaluation_allocations {

// The allocations that f makes.
template <class F>
std::size_t allocations_of(F&& f) {
  const quellix_test::counting_scope scope;
  f();
  return scope.count();
}

using namespace quellix;
namespace mcp = multprec_complex_polynomials;
namespace mcf = multprec_complex_poly_functions;
namespace msf = multprec_complex_poly_sysfun;
namespace mjm = multprec_complex_jaco_matrices;
using mcomplex = multprec_complex_numbers::complex_number;

// Three equations, each with the 10 monomials of degree at most 2 in 3
// unknowns and random coefficients of the given size; with a short third
// equation, that one without unknown 3 (in 3 unknowns still).
multprec_complex_poly_systems::poly_sys quadratic_system(std::mt19937& gen, natural size,
                                                         bool short_third = false) {
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  multprec_complex_poly_systems::poly_sys p(1, 3);
  for (integer i = 1; i <= 3; ++i)
    for (natural a = 0; a <= 2; ++a)
      for (natural b = 0; a + b <= 2; ++b)
        for (natural c = 0; a + b + c <= 2; ++c) {
          const double re = u(gen), im = u(gen);
          if (short_third && i == 3 && c > 0) continue;
          mcp::term t{multprec_complex_number_tools::create(
                          standard_complex_numbers::complex_number{re, im}),
                      quellix_test::dv({a, b, c})};
          multprec_complex_number_tools::set_size(t.cf, size);
          mcp::add(p(i), t);
        }
  return p;
}

TEST(MultprecEvaluationInPlace, AllocatesNothingAfterTheFirstCall) {
  const unsigned seed = 20261215;
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 gen(seed);
  const auto p = quadratic_system(gen, 1);  // 2 words
  ASSERT_EQ(mcp::number_of_terms(p(1)), 10);
  const auto f = msf::create(p);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  standard_complex_vectors::vector sx(1, 3);
  for (auto& xi : sx) xi = {u(gen), u(gen)};
  multprec_complex_vectors::vector x = multprec_complex_vector_tools::create(sx);
  multprec_complex_vector_tools::set_size(x, 1);
  multprec_complex_vectors::vector y(1, 3);
  msf::eval(y, f, x);
  EXPECT_EQ(allocations_of([&] {
              for (int k = 0; k < 1000; ++k) msf::eval(y, f, x);
            }),
            0u);
  // The values are those of the value-returning form, equation by equation.
  for (integer j = 1; j <= 3; ++j) {
    const mcomplex v = mcf::eval(f(j), x);
    EXPECT_TRUE(test_multprec::same_number(y(j).re, v.re)) << j;
    EXPECT_TRUE(test_multprec::same_number(y(j).im, v.im)) << j;
  }
}

TEST(MultprecEvaluationInPlace, JacobianAllocatesNothingAfterTheFirstCall) {
  const unsigned seed = 20261216;
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 gen(seed);
  const auto p = quadratic_system(gen, 2, true);  // 3 words, a null entry (3, 3)
  const auto j = mjm::create(mjm::create(p));
  ASSERT_TRUE(j(3, 3).is_null());
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  standard_complex_vectors::vector sx(1, 3);
  for (auto& xi : sx) xi = {u(gen), u(gen)};
  multprec_complex_vectors::vector x = multprec_complex_vector_tools::create(sx);
  multprec_complex_vector_tools::set_size(x, 2);
  multprec_complex_matrices::matrix a(1, 3, 1, 3);
  mjm::eval(a, j, x);
  EXPECT_EQ(allocations_of([&] {
              for (int k = 0; k < 100; ++k) mjm::eval(a, j, x);
            }),
            0u);
  // Every entry is the value of its own form (zero for the null one).
  for (integer r = 1; r <= 3; ++r)
    for (integer c = 1; c <= 3; ++c) {
      const mcomplex v = mcf::eval(j(r, c).get(), x);
      EXPECT_TRUE(test_multprec::same_number(a(r, c).re, v.re)) << r << ' ' << c;
      EXPECT_TRUE(test_multprec::same_number(a(r, c).im, v.im)) << r << ' ' << c;
    }
}

}  // namespace test_multprec_evaluation_allocations
