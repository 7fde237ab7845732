// The product form of linear-product systems against their expanded
// polynomials (values and Jacobians to 1e-12 relative) and against the
// product-form evaluation of the linear-product system, its edge cases, and
// the start system it remembers for the homotopy.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "../common/seeded_random.hpp"
#include "numbers/errors.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polynomials/standard_complex_jaco_matrices.hpp"
#include "polynomials/standard_complex_poly_sysfun.hpp"
#include "product_test_helpers.hpp"
#include "start_systems/m_homogeneous_start_systems.hpp"
#include "start_systems/random_product_start_systems.hpp"
#include "start_systems/standard_complex_prod_planes.hpp"
#include "start_systems/standard_linear_product_forms.hpp"
#include "start_systems/standard_linear_product_system.hpp"

namespace quellix_test {
namespace {

namespace lps = quellix::standard_linear_product_system;
namespace lpf = quellix::standard_linear_product_forms;
namespace scs = quellix::standard_complex_solutions;
using cvector = quellix::standard_complex_vectors::vector;
using cmatrix = quellix::standard_complex_matrices::matrix;
using cnum = quellix::standard_complex_numbers::complex_number;

class linear_product_forms : public product_test {
 protected:
  void SetUp() override {
    product_test::SetUp();
    lps::clear();
    lpf::clear();
  }
  void TearDown() override {
    lps::clear();
    lpf::clear();
    product_test::TearDown();
  }
};

double magnitude(const cnum& c) { return std::abs(c.re) + std::abs(c.im); }

// A random linear-product system of n equations in the module, each
// hyperplane with about a third of its coefficients exactly zero (the
// sparsity of a set structure), some equations without hyperplanes.
void random_system(quellix::test_support::seeded_random& r, natural n) {
  lps::init(n);
  for (natural i = 1; i <= n; ++i) {
    const int m = r.below(5);  // 0 .. 4 hyperplanes
    for (int j = 0; j < m; ++j) {
      cvector h(0, n);
      for (auto& c : h) c = r.below(3) == 0 ? cnum{0.0, 0.0} : cnum{r.uniform(), r.uniform()};
      lps::add_hyperplane(i, h);
    }
  }
}

cvector random_point(quellix::test_support::seeded_random& r, natural n) {
  cvector x(1, n);
  for (auto& c : x) c = {r.uniform(-1.5, 1.5), r.uniform(-1.5, 1.5)};
  return x;
}

TEST_F(linear_product_forms, agree_with_the_expanded_polynomials) {
  quellix::test_support::seeded_random r(95);
  for (int trial = 0; trial < 60; ++trial) {
    const natural n = 1 + r.below(8);
    lps::clear();
    random_system(r, n);
    lpf::product_form f = lpf::product_form::of_linear_product_system();
    ASSERT_EQ(f.dimension(), static_cast<integer>(n));
    const poly_sys p = lps::polynomial_system();
    // The Jacobian in all n unknowns (an equation without hyperplanes is
    // the zero polynomial, in no unknown).
    quellix::standard_complex_jaco_matrices::jaco_mat jm(1, n, 1, n);
    for (natural i = 1; i <= n; ++i)
      for (natural j = 1; j <= n; ++j)
        jm(i, j) = quellix::standard_complex_polynomials::diff(p(i), j);
    const auto pf = quellix::standard_complex_poly_sysfun::create(p);
    const auto jf = quellix::standard_complex_jaco_matrices::create(jm);
    for (int point = 0; point < 3; ++point) {
      const cvector x = random_point(r, n);
      cvector y(1, n), expected(1, n);
      cmatrix a(1, n, 1, n), b(1, n, 1, n);
      f.eval(y, x);
      f.diff(a, x);
      quellix::standard_complex_poly_sysfun::eval(expected, pf, x);
      quellix::standard_complex_jaco_matrices::eval(b, jf, x);
      const cvector planes = quellix::standard_complex_prod_planes::eval(x);
      for (natural i = 1; i <= n; ++i) {
        if (lps::number_of_hyperplanes(i) == 0) {
          // The expanded form of an empty product is the zero polynomial.
          EXPECT_EQ(y(i).re, 1.0);
          EXPECT_EQ(y(i).im, 0.0);
        } else {
          const double scale = std::max(magnitude(expected(i)), 1e-300);
          EXPECT_LE(magnitude(y(i) - expected(i)), 1e-12 * scale)
              << "trial " << trial << ", equation " << i;
        }
        // The linear-product system's own product form (from 1, every
        // coefficient): the same value up to rounding.
        EXPECT_LE(magnitude(y(i) - planes(i)), 1e-12 * std::max(magnitude(planes(i)), 1e-300));
        double row = 1e-300;
        for (natural j = 1; j <= n; ++j) row = std::max(row, magnitude(b(i, j)));
        for (natural j = 1; j <= n; ++j)
          EXPECT_LE(magnitude(a(i, j) - b(i, j)), 1e-12 * row)
              << "trial " << trial << ", entry " << i << "," << j;
      }
    }
  }
}

TEST_F(linear_product_forms, edge_cases) {
  // Equation 1: (1 + 2 x_1)(3 i + x_2); equation 2: no hyperplanes;
  // equation 3: the single hyperplane 5 + 7 x_3, whose gradient is (0, 0, 7)
  // wherever x is.
  lps::init(3);
  cvector h(0, 3);
  for (auto& c : h) c = {0.0, 0.0};
  cvector h1 = h, h2 = h, h3 = h;
  h1(0) = {1.0, 0.0};
  h1(1) = {2.0, 0.0};
  h2(0) = {0.0, 3.0};
  h2(2) = {1.0, 0.0};
  h3(0) = {5.0, 0.0};
  h3(3) = {7.0, 0.0};
  lps::add_hyperplane(1, h1);
  lps::add_hyperplane(1, h2);
  lps::add_hyperplane(3, h3);
  lpf::product_form f = lpf::product_form::of_linear_product_system();
  cvector x(1, 3), y(1, 3);
  x(1) = {1.0, 0.0};
  x(2) = {2.0, 0.0};
  x(3) = {-1.0, 0.0};
  cmatrix a(1, 3, 1, 3);
  f.eval(y, x);
  f.diff(a, x);
  // (1 + 2)(2 + 3i) = 6 + 9i; 1; 5 - 7 = -2.
  EXPECT_EQ(y(1).re, 6.0);
  EXPECT_EQ(y(1).im, 9.0);
  EXPECT_EQ(y(2).re, 1.0);
  EXPECT_EQ(y(3).re, -2.0);
  // Row 1: (2 (2 + 3i), 3, 0); row 2 zero; row 3 (0, 0, 7).
  EXPECT_EQ(a(1, 1).re, 4.0);
  EXPECT_EQ(a(1, 1).im, 6.0);
  EXPECT_EQ(a(1, 2).re, 3.0);
  EXPECT_EQ(a(1, 3).re, 0.0);
  for (natural j = 1; j <= 3; ++j) EXPECT_EQ(magnitude(a(2, j)), 0.0);
  EXPECT_EQ(a(3, 3).re, 7.0);
  EXPECT_EQ(magnitude(a(3, 1)) + magnitude(a(3, 2)), 0.0);
  // Storage of other ranges is refused before anything is written.
  cvector wrong(0, 2);
  cmatrix small(1, 2, 1, 2);
  EXPECT_THROW(f.eval(wrong, x), quellix::constraint_error);
  EXPECT_THROW(f.eval(y, wrong), quellix::constraint_error);
  EXPECT_THROW(f.diff(small, x), quellix::constraint_error);
  // Without a system: a form of no equations.
  lps::clear();
  EXPECT_EQ(lpf::product_form::of_linear_product_system().dimension(), 0);
}

TEST_F(linear_product_forms, the_remembered_start_system) {
  quellix::test_support::seeded_random r(9595);
  lps::init(4);
  for (natural i = 1; i <= 4; ++i) {
    cvector h(0, 4);
    for (auto& c : h) c = {r.uniform(), r.uniform()};
    lps::add_hyperplane(i, h);
    lps::add_hyperplane(i, h);
  }
  const poly_sys q = lps::polynomial_system();
  EXPECT_FALSE(lpf::product_form_of(q)) << "nothing remembered yet";
  lpf::remember(q);
  const auto f = lpf::product_form_of(q);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->dimension(), 4);
  // A copy is found; a system that differs in one coefficient, or in its
  // range, is not.
  const poly_sys copy = q;
  EXPECT_TRUE(lpf::product_form_of(copy));
  poly_sys other = q;
  other(2) = other(2) + quellix::standard_complex_polynomials::create(cnum{0.5, 0.0});
  EXPECT_FALSE(lpf::product_form_of(other));
  EXPECT_FALSE(lpf::product_form_of(poly_sys(1, 3)));
  lpf::clear();
  EXPECT_FALSE(lpf::product_form_of(q));
  // A system of another range than 1..n is not remembered.
  lpf::remember(poly_sys(1, 3));
  EXPECT_FALSE(lpf::product_form_of(poly_sys(1, 3)));
}

TEST_F(linear_product_forms, start_systems_remember_their_product_form) {
  use_symbols({"x", "y"});
  const poly_sys p = system_of(2, "x*y + x - 1; x^2*y - y + 3;");
  quellix::standard_random_numbers::set_seed(95);
  poly_sys q;
  scs::solution_list qsols;
  quellix::random_product_start_systems::construct(p, q, qsols);
  EXPECT_TRUE(lpf::product_form_of(q)) << "random product";
  scs::deep_clear(qsols);
  lpf::clear();
  quellix::partitions_of_sets_of_unknowns::partition z(1, 2);
  z(1) = set_of(2, {1});
  z(2) = set_of(2, {2});
  poly_sys q2;
  quellix::m_homogeneous_start_systems::m_homogeneous_start_system(p, z, q2, qsols);
  EXPECT_TRUE(lpf::product_form_of(q2)) << "multi-homogeneous";
  EXPECT_FALSE(lpf::product_form_of(q)) << "the one remembered before";
  scs::deep_clear(qsols);
  quellix::partitions_of_sets_of_unknowns::clear(z);
}

}  // namespace
}  // namespace quellix_test
