// The homotopy whose start system is a remembered linear-product system:
// off t = 0 and 1 its point operations take the product-form road and
// agree with the expanded homotopy polynomials to 1e-12 relative; at the
// ends, for the nonlinear kind and without a remembered form they are the
// expanded forms' own bits; the road allocates nothing.
#include <gtest/gtest.h>

#include <random>

#include "../common/allocation_counting.hpp"
#include "continuation/standard_homotopy.hpp"
#include "continuation_test_helpers.hpp"
#include "numbers/errors.hpp"
#include "polynomials/standard_complex_jaco_matrices.hpp"
#include "polynomials/standard_complex_poly_sysfun.hpp"
#include "start_systems/standard_linear_product_forms.hpp"
#include "start_systems/standard_linear_product_system.hpp"

namespace {

using namespace quellix;
using namespace quellix_test;
namespace hom = standard_homotopy;
namespace lps = standard_linear_product_system;
namespace lpf = standard_linear_product_forms;

class LinearProductHomotopy : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }
  static void reset() {
    hom::clear();
    lps::clear();
    lpf::clear();
  }
  std::mt19937_64 rng{95};
  complex_number draw() {
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    return {u(rng), u(rng)};
  }
  // The expanded form of a random linear-product system in the module:
  // equation i a product of 1 + i % 3 hyperplanes, a third of their
  // coefficients zero.
  poly_sys linear_product(integer n) {
    lps::clear();
    lps::init(n);
    std::uniform_int_distribution<int> third(0, 2);
    for (integer i = 1; i <= n; ++i)
      for (integer j = 0; j <= i % 3; ++j) {
        cvector h(0, n);
        for (complex_number& c : h) c = third(rng) == 0 ? complex_number{0.0, 0.0} : draw();
        lps::add_hyperplane(i, h);
      }
    return lps::polynomial_system();
  }
  cvector point(integer n) {
    cvector x(1, n);
    for (complex_number& c : x) c = draw();
    return x;
  }
  cvector constants(integer n) { return point(n); }
};

// H at (x, t) from the homotopy's own expanded polynomials in n+1 unknowns.
cvector expanded_value(const cvector& x, const complex_number& t) {
  const integer n = x.last();
  cvector xt(1, n + 1);
  for (integer i = 1; i <= n; ++i) xt(i) = x(i);
  xt(n + 1) = t;
  return standard_complex_poly_sysfun::eval(hom::homotopy_system(), xt);
}

bool same_bits(const cvector& a, const cvector& b) {
  for (integer i = a.first(); i <= a.last(); ++i)
    if (!quellix_test::same_bits(a(i), b(i))) return false;
  return true;
}
bool same_bits(const cmatrix& a, const cmatrix& b) {
  for (integer i = a.first_row(); i <= a.last_row(); ++i)
    for (integer j = a.first_column(); j <= a.last_column(); ++j)
      if (!quellix_test::same_bits(a(i, j), b(i, j))) return false;
  return true;
}

TEST_F(LinearProductHomotopy, OffTheEndsTheRoadAgreesWithTheExpandedForms) {
  const integer n = 5;
  const poly_sys p = linear_product(n);  // a target of products too
  const poly_sys q = linear_product(n);
  lpf::remember(q);
  for (natural k : {0, 1, 2, 3}) {
    const cvector a = constants(n), b = constants(n);
    for (int form = 0; form < 2; ++form) {
      if (form == 0)
        hom::create(p, q, k, a(1));
      else
        hom::create(p, q, k, a, b, true);
      for (const complex_number& t : {complex_number{0.5, 0.0}, complex_number{0.3, 0.2},
                                      complex_number{0.97, -0.01}, complex_number{1e-3, 0.0}}) {
        const cvector x = point(n);
        EXPECT_TRUE(near(hom::eval(x, t), expanded_value(x, t), 1.0E-12)) << "k = " << k;
        EXPECT_TRUE(near(hom::diff_t(x, t), hom::diff_column(x, t, n + 1), 1.0E-12)) << "k = " << k;
        EXPECT_TRUE(near(hom::diff_x(x, t), hom::diff_without_column(x, t, n + 1), 1.0E-12))
            << "k = " << k;
      }
    }
  }
}

TEST_F(LinearProductHomotopy, AtTheEndsAndWithoutTheRoadTheExpandedBits) {
  const integer n = 4;
  const poly_sys p = linear_product(n);
  const poly_sys q = linear_product(n);
  const cvector a = constants(n), b = constants(n), x = point(n);
  const complex_number mid{0.4, 0.1};
  struct values {
    cvector y0, y1, ym, dt;
    cmatrix j0, j1, jm;
  };
  const auto take = [&](bool remembered, bool linear) {
    lpf::clear();
    if (remembered) lpf::remember(q);
    hom::create(p, q, 2, a, b, linear);
    return values{hom::eval(x, {0.0, 0.0}), hom::eval(x, {1.0, 0.0}),   hom::eval(x, mid),
                  hom::diff_t(x, mid),      hom::diff_x(x, {0.0, 0.0}), hom::diff_x(x, {1.0, 0.0}),
                  hom::diff_x(x, mid)};
  };
  const values road = take(true, true), expanded = take(false, true);
  EXPECT_TRUE(same_bits(road.y0, expanded.y0));
  EXPECT_TRUE(same_bits(road.y1, expanded.y1));
  EXPECT_TRUE(same_bits(road.j0, expanded.j0));
  EXPECT_TRUE(same_bits(road.j1, expanded.j1));
  EXPECT_TRUE(near(road.ym, expanded.ym, 1.0E-12));
  EXPECT_TRUE(near(road.jm, expanded.jm, 1.0E-12));
  EXPECT_TRUE(near(road.dt, expanded.dt, 1.0E-12));
  // The nonlinear kind has no road.
  const values nonlinear = take(true, false), nonlinear_expanded = take(false, false);
  EXPECT_TRUE(same_bits(nonlinear.ym, nonlinear_expanded.ym));
  EXPECT_TRUE(same_bits(nonlinear.jm, nonlinear_expanded.jm));
  EXPECT_TRUE(same_bits(nonlinear.dt, nonlinear_expanded.dt));
  // Another start system than the remembered one has no road.
  lpf::remember(q);
  const poly_sys other = linear_product(n);
  hom::create(p, other, 2, a, b, true);
  const cvector y = hom::eval(x, mid);
  lpf::clear();
  hom::create(p, other, 2, a, b, true);
  EXPECT_TRUE(same_bits(y, hom::eval(x, mid)));
}

TEST_F(LinearProductHomotopy, TheRoadChecksItsStorageAndAllocatesNothing) {
  const integer n = 6;
  const poly_sys p = linear_product(n);
  const poly_sys q = linear_product(n);
  lpf::remember(q);
  hom::create(p, q, 2, draw());
  const cvector x = point(n);
  cvector y(1, n), wrong(1, n - 1);
  cmatrix a(1, n, 1, n), small(1, n - 1, 1, n - 1);
  const complex_number t{0.25, 0.05};
  EXPECT_THROW(hom::eval(wrong, x, t), constraint_error);
  EXPECT_THROW(hom::eval(y, wrong, t), constraint_error);
  EXPECT_THROW(hom::diff(wrong, x, t), constraint_error);
  EXPECT_THROW(hom::diff(small, x, t), constraint_error);
  std::size_t count = 0;
  {
    counting_scope scope;
    for (int i = 0; i < 10; ++i) {
      hom::eval(y, x, t);
      hom::diff(y, x, t);
      hom::diff(a, x, t);
    }
    count = scope.count();
  }
  EXPECT_EQ(count, 0u);
}

}  // namespace
