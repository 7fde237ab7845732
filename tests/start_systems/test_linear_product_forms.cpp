// The product form of linear-product systems against their expanded
// polynomials (values and Jacobians to 1e-12 relative) and against the
// product-form evaluation of the linear-product system, its edge cases, and
// the forms that the start-system builders hand out with their systems.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "../common/seeded_random.hpp"
#include "numbers/errors.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polynomials/projective_transformations.hpp"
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
  }
  void TearDown() override {
    lps::clear();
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

// The form on an affine chart c . y = 1 against the expanded system made
// homogeneous in the unknown n + 1 and followed by c . y - 1, at points of
// the chart and off it; a chart of another size raises.
TEST_F(linear_product_forms, on_a_chart_agree_with_the_homogeneous_polynomials) {
  quellix::test_support::seeded_random r(96);
  for (int trial = 0; trial < 40; ++trial) {
    const natural n = 1 + r.below(7);
    lps::clear();
    random_system(r, n);
    const lpf::product_form affine = lpf::product_form::of_linear_product_system();
    const cvector c = random_point(r, n + 1);
    lpf::product_form f = affine.on_chart(c);
    ASSERT_EQ(f.dimension(), static_cast<integer>(n + 1));
    const poly_sys h =
        quellix::projective_transformations::projective_transformation(lps::polynomial_system());
    quellix::standard_complex_jaco_matrices::jaco_mat jm(1, n, 1, n + 1);
    for (natural i = 1; i <= n; ++i)
      for (natural j = 1; j <= n + 1; ++j)
        jm(i, j) = quellix::standard_complex_polynomials::diff(h(i), j);
    const auto hf = quellix::standard_complex_poly_sysfun::create(h);
    const auto jf = quellix::standard_complex_jaco_matrices::create(jm);
    for (int point = 0; point < 3; ++point) {
      const cvector y = random_point(r, n + 1);
      cvector v(1, n + 1), expected(1, n);
      cmatrix a(1, n + 1, 1, n + 1), b(1, n, 1, n + 1);
      f.eval(v, y);
      f.diff(a, y);
      quellix::standard_complex_poly_sysfun::eval(expected, hf, y);
      quellix::standard_complex_jaco_matrices::eval(b, jf, y);
      for (natural i = 1; i <= n; ++i) {
        if (lps::number_of_hyperplanes(i) == 0) continue;  // 1 here, 0 expanded
        EXPECT_LE(magnitude(v(i) - expected(i)), 1e-12 * std::max(magnitude(expected(i)), 1e-300))
            << "trial " << trial << ", equation " << i;
        double row = 1e-300;
        for (natural j = 1; j <= n + 1; ++j) row = std::max(row, magnitude(b(i, j)));
        for (natural j = 1; j <= n + 1; ++j)
          EXPECT_LE(magnitude(a(i, j) - b(i, j)), 1e-12 * row)
              << "trial " << trial << ", entry " << i << "," << j;
      }
      cnum chart{-1.0, 0.0};
      for (natural j = 1; j <= n + 1; ++j) chart = chart + c(j) * y(j);
      EXPECT_LE(magnitude(v(n + 1) - chart), 1e-12 * (1.0 + magnitude(chart))) << "trial " << trial;
      for (natural j = 1; j <= n + 1; ++j) {
        EXPECT_EQ(a(n + 1, j).re, c(j).re);
        EXPECT_EQ(a(n + 1, j).im, c(j).im);
      }
    }
    EXPECT_THROW((void)affine.on_chart(random_point(r, n)), quellix::constraint_error);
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

bool same_bits(const cnum& a, const cnum& b);

// A number of a table of special parts (zero parts of both signs, equal and
// opposite parts, real, imaginary) or a random one.
cnum special_or_random(quellix::test_support::seeded_random& r) {
  static const cnum table[] = {{1.0, 0.0},  {0.0, 1.0},   {-0.0, 1.0}, {0.5, 0.5},
                               {0.5, -0.5}, {-2.0, -0.0}, {0.0, -3.0}, {0.0, 0.0}};
  if (r.below(3) == 0) return table[r.below(8)];
  return {r.uniform(-1.5, 1.5), r.uniform(-1.5, 1.5)};
}

// The values and the Jacobian of the module's linear-product system at x by
// the scalar steps of the product rule, in their order (a hyperplane's
// constant plus its terms c_j x_j, the product of the values of an equation
// in list order, the gradient as the products before and after each
// hyperplane); whether a step raised.
bool reference(const cvector& x, cvector& y, cmatrix& a) {
  using factor = quellix::standard_complex_numbers::complex_factor;
  const natural n = x.last();
  try {
    for (natural j = 1; j <= n; ++j) (void)factor(x(j));  // the point's factors first
    for (natural i = 1; i <= n; ++i) {
      std::vector<cvector> planes;
      for (const auto& link : lps::list_of_vectors::items(lps::hyperplanes(i)))
        planes.push_back(*link);
      std::vector<cnum> v;
      for (const cvector& h : planes) {
        cnum s = h(0);
        for (natural j = 1; j <= n; ++j)
          if (h(j).re != 0.0 || h(j).im != 0.0) s = s + h(j) * x(j);
        v.push_back(s);
      }
      const std::size_t m = v.size();
      y(i) = {1.0, 0.0};
      if (m > 0) {
        y(i) = v[0];
        for (std::size_t k = 1; k < m; ++k) y(i) = y(i) * v[k];
      }
      for (natural j = 1; j <= n; ++j) a(i, j) = {0.0, 0.0};
      std::vector<cnum> before(m);
      for (std::size_t k = 1; k < m; ++k) before[k] = k == 1 ? v[0] : before[k - 1] * v[k - 1];
      cnum after{1.0, 0.0};
      for (std::size_t k = m; k-- > 0;) {
        const cnum c = k == 0 ? after : (k == m - 1 ? before[k] : before[k] * after);
        (void)factor(c);
        for (natural j = 1; j <= n; ++j)
          if (planes[k](j).re != 0.0 || planes[k](j).im != 0.0)
            a(i, j) = a(i, j) + planes[k](j) * c;
        after = k == m - 1 ? v[k] : after * v[k];
      }
    }
  } catch (const quellix::constraint_error&) {
    return true;
  }
  return false;
}

// The form's values and Jacobian are the bits of the scalar steps, and it
// raises where they raise, on coefficients and points of special parts, with
// infinite parts now and then, and at points whose values' products leave
// the doubles; an evaluation at the point of the last one,
// at another point and at one that raises after it gives what a fresh form
// gives.
TEST_F(linear_product_forms, the_bits_and_the_raises_of_the_scalar_steps) {
  quellix::test_support::seeded_random r(97);
  const double inf = std::numeric_limits<double>::infinity();
  for (int trial = 0; trial < 200; ++trial) {
    const natural n = 1 + r.below(9);
    lps::clear();
    lps::init(n);
    for (natural i = 1; i <= n; ++i) {
      const int m = r.below(5);
      for (int k = 0; k < m; ++k) {
        cvector h(0, n);
        for (auto& c : h) c = r.below(3) == 0 ? cnum{0.0, 0.0} : special_or_random(r);
        if (trial % 10 == 9 && k == 0) h(r.below(n + 1)) = {inf, 0.5};
        lps::add_hyperplane(i, h);
      }
    }
    lpf::product_form f = lpf::product_form::of_linear_product_system();
    std::vector<cvector> points;
    for (int k = 0; k < 3; ++k) {
      cvector x(1, n);
      for (auto& c : x) c = special_or_random(r);
      if (k == 2 && trial % 4 == 3) x(1 + r.below(n)) = {0.25, -inf};
      // Finite, but values whose products leave the doubles.
      if (k == 1 && trial % 5 == 2)
        for (auto& c : x) c = {1e200 * c.re, 3e199};
      points.push_back(x);
    }
    points.push_back(points[0]);
    for (const cvector& x : points) {
      cvector y(1, n), ey(1, n);
      cmatrix a(1, n, 1, n), ea(1, n, 1, n);
      const bool raises = reference(x, ey, ea);
      bool raised = false;
      try {
        f.eval(y, x);
        f.diff(a, x);
      } catch (const quellix::constraint_error&) {
        raised = true;
      }
      ASSERT_EQ(raised, raises) << "trial " << trial;
      if (raises) continue;
      for (natural i = 1; i <= n; ++i) {
        EXPECT_TRUE(same_bits(y(i), ey(i))) << "trial " << trial << ", equation " << i;
        for (natural j = 1; j <= n; ++j)
          EXPECT_TRUE(same_bits(a(i, j), ea(i, j)))
              << "trial " << trial << ", entry " << i << "," << j;
      }
    }
  }
}

// The largest difference of the form's values from q's at a few random
// points, relative to q's values.
double largest_difference(lpf::product_form& f, const poly_sys& q) {
  quellix::test_support::seeded_random r(70);
  const natural n = q.last();
  double worst = 0.0;
  for (int point = 0; point < 4; ++point) {
    const cvector x = random_point(r, n);
    cvector y(1, n);
    f.eval(y, x);
    const cvector expected = quellix::standard_complex_poly_sysfun::eval(q, x);
    for (natural i = 1; i <= n; ++i)
      worst =
          std::max(worst, magnitude(y(i) - expected(i)) / std::max(magnitude(expected(i)), 1e-300));
  }
  return worst;
}

bool same_bits(const cnum& a, const cnum& b) {
  return std::bit_cast<std::uint64_t>(a.re) == std::bit_cast<std::uint64_t>(b.re) &&
         std::bit_cast<std::uint64_t>(a.im) == std::bit_cast<std::uint64_t>(b.im);
}

// The same terms with bit-identical coefficients.
bool same_system(const poly_sys& p, const poly_sys& q) {
  if (p.first() != q.first() || p.last() != q.last()) return false;
  for (integer i = p.first(); i <= p.last(); ++i) {
    auto s = p(i).terms(), t = q(i).terms();
    for (; !quellix::generic_lists::is_null(s) && !quellix::generic_lists::is_null(t);
         s = quellix::generic_lists::tail_of(s), t = quellix::generic_lists::tail_of(t)) {
      const auto& u = quellix::generic_lists::head_of(s);
      const auto& v = quellix::generic_lists::head_of(t);
      if (!same_bits(u.cf, v.cf) || !quellix::standard_natural_vectors::equal(u.dg, v.dg))
        return false;
    }
    if (!quellix::generic_lists::is_null(s) || !quellix::generic_lists::is_null(t)) return false;
  }
  return true;
}

bool same_solutions(const scs::solution_list& a, const scs::solution_list& b) {
  if (scs::list_of_solutions::length_of(a) != scs::list_of_solutions::length_of(b)) return false;
  for (auto s = a, t = b; !scs::list_of_solutions::is_null(s);
       s = scs::list_of_solutions::tail_of(s), t = scs::list_of_solutions::tail_of(t)) {
    const auto& x = *scs::list_of_solutions::head_of(s);
    const auto& y = *scs::list_of_solutions::head_of(t);
    if (x.n != y.n || x.rco != y.rco) return false;
    for (integer i = 1; i <= x.n; ++i)
      if (!same_bits(x.v(i), y.v(i))) return false;
  }
  return true;
}

// Each builder with and without the form under one seed: the same start
// system and solutions (the form draws no random number and leaves the
// linear-product system cleared as before), and a form of q's dimension
// whose values are q's up to rounding.
TEST_F(linear_product_forms, start_systems_hand_out_their_product_form) {
  use_symbols({"x", "y", "z"});
  const poly_sys p = system_of(3, "x*y + x*z - 1; x^2*y - y + 3*z; y*z^2 + x - 2;");
  quellix::partitions_of_sets_of_unknowns::partition z(1, 2);
  z(1) = set_of(3, {1});
  z(2) = set_of(3, {2, 3});
  namespace mhs = quellix::m_homogeneous_start_systems;
  namespace rps = quellix::random_product_start_systems;
  using prod_sys = quellix::standard_complex_prod_systems::prod_sys;
  struct builder {
    const char* name;
    std::function<void(poly_sys&, scs::solution_list&)> without_form;
    std::function<void(poly_sys&, scs::solution_list&, lpf::product_form&)> with_form;
  };
  const auto products = [](prod_sys& rq) {
    quellix::standard_complex_prod_systems::deep_clear(rq);
  };
  const std::vector<builder> builders{
      {"random product", [&](poly_sys& q, scs::solution_list& s) { rps::construct(p, q, s); },
       [&](poly_sys& q, scs::solution_list& s, lpf::product_form& f) {
         rps::construct(p, q, s, f);
       }},
      {"multi-homogeneous",
       [&](poly_sys& q, scs::solution_list& s) { mhs::m_homogeneous_start_system(p, z, q, s); },
       [&](poly_sys& q, scs::solution_list& s, lpf::product_form& f) {
         mhs::m_homogeneous_start_system(p, z, q, s, f);
       }},
      {"multi-homogeneous with products",
       [&](poly_sys& q, scs::solution_list& s) {
         prod_sys rq;
         mhs::m_homogeneous_start_system(p, z, q, rq, s);
         products(rq);
       },
       [&](poly_sys& q, scs::solution_list& s, lpf::product_form& f) {
         prod_sys rq;
         mhs::m_homogeneous_start_system(p, z, q, rq, s, f);
         products(rq);
       }},
  };
  for (const builder& b : builders) {
    poly_sys q1, q2;
    scs::solution_list s1, s2;
    lpf::product_form f;
    quellix::standard_random_numbers::set_seed(95);
    b.without_form(q1, s1);
    quellix::standard_random_numbers::set_seed(95);
    b.with_form(q2, s2, f);
    EXPECT_EQ(lps::dimension(), 0u) << b.name;
    EXPECT_TRUE(same_system(q1, q2)) << b.name;
    EXPECT_TRUE(same_solutions(s1, s2)) << b.name;
    EXPECT_FALSE(scs::list_of_solutions::is_null(s2)) << b.name;
    ASSERT_EQ(f.dimension(), 3) << b.name;
    EXPECT_LE(largest_difference(f, q2), 1e-12) << b.name;
    scs::deep_clear(s1);
    scs::deep_clear(s2);
  }
  quellix::partitions_of_sets_of_unknowns::clear(z);
}

}  // namespace
}  // namespace quellix_test
