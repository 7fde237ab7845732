// The homotopy created with the product form of its linear-product start
// system: off t = 0 and 1 its point operations take the product-form road
// and agree with the expanded homotopy polynomials to 1e-12 relative; at
// the ends they are the expanded forms' own bits. A homotopy created
// without the form evaluates its expanded polynomials, bit for bit, also
// right after a builder made the form of its start system; a form of
// another dimension is refused; the road allocates nothing. Two workers
// evaluating one homotopy at once, each through its own view, get the
// bits of the evaluations one after the other. One made for path trackers
// alone gives the bits of the whole one and refuses what it has not made.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <thread>

#include "../common/allocation_counting.hpp"
#include "continuation/generic_homotopy.hpp"
#include "continuation/standard_homotopy.hpp"
#include "continuation_test_helpers.hpp"
#include "numbers/errors.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polynomials/standard_complex_jaco_matrices.hpp"
#include "polynomials/standard_complex_poly_sysfun.hpp"
#include "start_systems/random_product_start_systems.hpp"
#include "start_systems/standard_linear_product_forms.hpp"
#include "start_systems/standard_linear_product_system.hpp"

namespace test_linear_product_homotopy {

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
  }
  std::mt19937_64 rng{95};
  complex_number draw() {
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    return {u(rng), u(rng)};
  }
  // The expanded form of a random linear-product system in the module:
  // equation i a product of 1 + i % 3 hyperplanes, a third of their
  // coefficients zero; form := its product form.
  poly_sys linear_product(integer n, lpf::product_form& form) {
    lps::clear();
    lps::init(n);
    std::uniform_int_distribution<int> third(0, 2);
    for (integer i = 1; i <= n; ++i)
      for (integer j = 0; j <= i % 3; ++j) {
        cvector h(0, n);
        for (complex_number& c : h) c = third(rng) == 0 ? complex_number{0.0, 0.0} : draw();
        lps::add_hyperplane(i, h);
      }
    form = lpf::product_form::of_linear_product_system();
    return lps::polynomial_system();
  }
  poly_sys linear_product(integer n) {
    lpf::product_form form;
    return linear_product(n, form);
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
// The same from their nested Horner forms, one by one: the expanded road's
// bits.
cvector horner_value(const cvector& x, const complex_number& t) {
  const integer n = x.last();
  cvector xt(1, n + 1), y(1, n);
  for (integer i = 1; i <= n; ++i) xt(i) = x(i);
  xt(n + 1) = t;
  standard_complex_poly_sysfun::eval(
      y, standard_complex_poly_sysfun::create(hom::homotopy_system()), xt);
  return y;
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
  lpf::product_form f;
  const poly_sys q = linear_product(n, f);
  for (natural k : {0, 1, 2, 3}) {
    const cvector a = constants(n), b = constants(n);
    for (int form = 0; form < 2; ++form) {
      if (form == 0)
        hom::create(p, q, k, a(1), f);
      else
        hom::create(p, q, k, a, b, f);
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
  lpf::product_form f;
  const poly_sys q = linear_product(n, f);
  const cvector a = constants(n), b = constants(n), x = point(n);
  const complex_number mid{0.4, 0.1};
  struct values {
    cvector y0, y1, ym, dt;
    cmatrix j0, j1, jm;
  };
  const auto take = [&] {
    return values{hom::eval(x, {0.0, 0.0}), hom::eval(x, {1.0, 0.0}),   hom::eval(x, mid),
                  hom::diff_t(x, mid),      hom::diff_x(x, {0.0, 0.0}), hom::diff_x(x, {1.0, 0.0}),
                  hom::diff_x(x, mid)};
  };
  hom::create(p, q, 2, a, b, f);
  const values road = take();
  hom::create(p, q, 2, a, b, true);
  const values expanded = take();
  EXPECT_TRUE(same_bits(road.y0, expanded.y0));
  EXPECT_TRUE(same_bits(road.y1, expanded.y1));
  EXPECT_TRUE(same_bits(road.j0, expanded.j0));
  EXPECT_TRUE(same_bits(road.j1, expanded.j1));
  EXPECT_TRUE(near(road.ym, expanded.ym, 1.0E-12));
  EXPECT_TRUE(near(road.jm, expanded.jm, 1.0E-12));
  EXPECT_TRUE(near(road.dt, expanded.dt, 1.0E-12));
  // Without the form: the homotopy's own expanded polynomials, bit for bit.
  EXPECT_TRUE(same_bits(expanded.ym, horner_value(x, mid)));
  EXPECT_TRUE(same_bits(expanded.dt, hom::diff_column(x, mid, n + 1)));
  EXPECT_TRUE(same_bits(expanded.jm, hom::diff_without_column(x, mid, n + 1)));
  // The road's values are not those bits (else the comparisons above could
  // not tell the roads apart).
  EXPECT_FALSE(same_bits(road.ym, expanded.ym) && same_bits(road.jm, expanded.jm));
}

// The road's H, dH/dt and dH/dx are the bits of its scalar formulas:
// u = (1-t)^k and w = t^k by repeated products (k (1-t)^(k-1) negated and
// k t^(k-1) for dH/dt), H_i = (gamma_i u) q_i + (beta_i w) p_i and row i of
// dH/dx the entries of dq/dx times gamma_i u plus those of dp/dx times
// beta_i w, with q and its Jacobian from the product form, p and its
// Jacobian from their nested forms; at points of special parts, and when
// an evaluation follows others at the same x or t or at other ones.
TEST_F(LinearProductHomotopy, OnTheRoadTheBitsOfItsFormulas) {
  for (integer n : {3, 4, 5, 8, 9}) {
    const poly_sys p = linear_product(n);
    lpf::product_form f;
    const poly_sys q = linear_product(n, f);
    lpf::product_form g = f;
    const auto pf = standard_complex_poly_sysfun::create(p);
    standard_complex_jaco_matrices::jaco_mat jm(1, n, 1, n);
    for (integer i = 1; i <= n; ++i)
      for (integer j = 1; j <= n; ++j) jm(i, j) = standard_complex_polynomials::diff(p(i), j);
    const auto jf = standard_complex_jaco_matrices::create(jm);
    for (natural k : {1, 2, 3}) {
      const cvector a = constants(n), b = constants(n);
      hom::create(p, q, k, a, b, f);
      const auto scales = [&](const complex_number& t, bool derivative) {
        const complex_number s = complex_number{1.0, 0.0} - t;
        complex_number u{1.0, 0.0}, w{1.0, 0.0};
        for (natural e = 0; e < (derivative ? k - 1 : k); ++e) {
          u = u * s;
          w = w * t;
        }
        if (derivative) {
          u = complex_number{-static_cast<double>(k), 0.0} * u;
          w = complex_number{static_cast<double>(k), 0.0} * w;
        }
        return std::pair{u, w};
      };
      const auto values = [&](const cvector& x, const complex_number& t, bool derivative) {
        const auto [u, w] = scales(t, derivative);
        cvector y(1, n), v(1, n);
        g.eval(y, x);
        standard_complex_poly_sysfun::eval(v, pf, x);
        for (integer i = 1; i <= n; ++i) y(i) = (a(i) * u) * y(i) + (b(i) * w) * v(i);
        return y;
      };
      const auto jacobian = [&](const cvector& x, const complex_number& t) {
        const auto [u, w] = scales(t, false);
        cmatrix r(1, n, 1, n), s(1, n, 1, n);
        g.diff(r, x);
        standard_complex_jaco_matrices::eval(s, jf, x);
        for (integer i = 1; i <= n; ++i)
          for (integer j = 1; j <= n; ++j) r(i, j) = r(i, j) * (a(i) * u) + s(i, j) * (b(i) * w);
        return r;
      };
      cvector x0 = point(n), x1 = point(n);
      x1(1) = {0.0, x1(1).im};
      x1(n) = {0.5, -0.5};
      const complex_number t0{0.3, 0.2}, t1{0.75, 0.0};
      const struct {
        const cvector& x;
        const complex_number& t;
      } calls[] = {{x0, t0}, {x0, t0}, {x1, t0}, {x1, t1}, {x0, t1}, {x0, t0}};
      for (const auto& c : calls) {
        EXPECT_TRUE(same_bits(hom::eval(c.x, c.t), values(c.x, c.t, false))) << n << " " << k;
        EXPECT_TRUE(same_bits(hom::diff_x(c.x, c.t), jacobian(c.x, c.t))) << n << " " << k;
        EXPECT_TRUE(same_bits(hom::diff_t(c.x, c.t), values(c.x, c.t, true))) << n << " " << k;
      }
    }
  }
}

// A homotopy made for path trackers alone: H, dH/dt and dH/dx, at the ends
// and off them, are the bits of the whole homotopy on the same road; what
// reads the homotopy polynomials it has not made raises.
TEST_F(LinearProductHomotopy, MadeForPathsAloneTheBitsOfTheWholeRoad) {
  using homotopy = generic_homotopy::homotopy<complex_number>;
  const integer n = 5;
  const poly_sys p = linear_product(n);
  lpf::product_form f;
  const poly_sys q = linear_product(n, f);
  const complex_number gamma = draw();
  homotopy whole, paths;
  whole.create(p, q, 2, gamma, f);
  paths.create_for_paths(p, q, 2, gamma, f);
  cvector y1(1, n), y2(1, n);
  cmatrix a1(1, n, 1, n), a2(1, n, 1, n);
  for (const complex_number& t : {complex_number{0.0, 0.0}, complex_number{1.0, 0.0},
                                  complex_number{0.4, 0.1}, complex_number{0.999, -1e-3}}) {
    const cvector x = point(n);
    whole.eval(y1, x, t);
    paths.eval(y2, x, t);
    EXPECT_TRUE(same_bits(y1, y2)) << t.re;
    whole.diff(y1, x, t);
    paths.diff(y2, x, t);
    EXPECT_TRUE(same_bits(y1, y2)) << t.re;
    whole.diff(a1, x, t);
    paths.diff(a2, x, t);
    EXPECT_TRUE(same_bits(a1, a2)) << t.re;
  }
  const cvector x = point(n);
  EXPECT_THROW((void)paths.homotopy_system(), constraint_error);
  EXPECT_THROW(paths.diff(y2, x, {0.5, 0.0}, 1), constraint_error);
  EXPECT_THROW(paths.diff(a2, x, {0.5, 0.0}, n + 1), constraint_error);
  lpf::product_form small;
  (void)linear_product(n - 1, small);
  EXPECT_THROW(paths.create_for_paths(p, q, 2, gamma, small), constraint_error);
}

// A random product start system built with its form, then a homotopy made
// from the start system alone: nothing kept from the builder puts it on the
// road; its values are those of its expanded polynomials.
TEST_F(LinearProductHomotopy, TheStartSystemAloneTakesNoRoad) {
  const integer n = 4;
  const poly_sys p = linear_product(n);
  standard_random_numbers::set_seed(70);
  poly_sys q;
  standard_complex_solutions::solution_list qsols;
  lpf::product_form f;
  random_product_start_systems::construct(p, q, qsols, f);
  standard_complex_solutions::deep_clear(qsols);
  const complex_number gamma = draw(), mid{0.3, 0.2};
  const cvector x = point(n);
  hom::create(p, q, 2, gamma);
  const cvector y = hom::eval(x, mid), dt = hom::diff_t(x, mid);
  const cmatrix j = hom::diff_x(x, mid);
  EXPECT_TRUE(same_bits(y, horner_value(x, mid)));
  EXPECT_TRUE(same_bits(dt, hom::diff_column(x, mid, n + 1)));
  EXPECT_TRUE(same_bits(j, hom::diff_without_column(x, mid, n + 1)));
  hom::create(p, q, 2, gamma, f);
  EXPECT_TRUE(near(hom::eval(x, mid), y, 1.0E-12));
  EXPECT_FALSE(same_bits(hom::eval(x, mid), y) && same_bits(hom::diff_x(x, mid), j));
}

// A form of another dimension than the systems is refused, and the
// homotopy held before stays.
TEST_F(LinearProductHomotopy, AFormOfAnotherDimensionIsRefused) {
  const integer n = 3;
  const poly_sys p = linear_product(n), q = linear_product(n);
  lpf::product_form small;
  (void)linear_product(n - 1, small);
  const cvector a = constants(n), b = constants(n), x = point(n);
  hom::create(p, q, 2, a(1));
  const cvector before = hom::eval(x, {0.5, 0.0});
  EXPECT_THROW(hom::create(p, q, 2, a(1), small), constraint_error);
  EXPECT_THROW(hom::create(p, q, 2, a, b, small), constraint_error);
  EXPECT_THROW(hom::create(p, q, 2, a(1), lpf::product_form{}), constraint_error);
  EXPECT_TRUE(same_bits(before, hom::eval(x, {0.5, 0.0})));
}

TEST_F(LinearProductHomotopy, TheRoadChecksItsStorageAndAllocatesNothing) {
  const integer n = 6;
  const poly_sys p = linear_product(n);
  lpf::product_form f;
  const poly_sys q = linear_product(n, f);
  hom::create(p, q, 2, draw(), f);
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

// The values and Jacobians at one (x, t).
struct evaluation {
  cvector y, dt;
  cmatrix a;
};
evaluation evaluate(const hom::functions::view_type& h, const cvector& x, const complex_number& t) {
  const integer n = x.last();
  evaluation e{cvector(1, n), cvector(1, n), cmatrix(1, n, 1, n)};
  for (int i = 0; i < 50; ++i) {  // long enough for the two threads to overlap
    h.eval(e.y, x, t);
    h.diff_t(e.dt, x, t);
    h.diff_x(e.a, x, t);
  }
  return e;
}

// Expanded, on the road, and the natural kind (whose full point is the
// worker's storage): views 0 and 1 evaluated at two points on two threads
// at once give the bits of view 0 at each point in turn; a view of a
// worker the homotopy was not prepared for is refused.
TEST_F(LinearProductHomotopy, TwoWorkersThroughTheirViewsGetTheSequentialBits) {
  const integer n = 5;
  const poly_sys p = linear_product(n);
  lpf::product_form f;
  const poly_sys q = linear_product(n, f);
  hom::functions h;
  for (int kind = 0; kind < 3; ++kind) {
    if (kind == 0) hom::create(p, q, 2, draw());
    if (kind == 1) hom::create(p, q, 2, draw(), f);
    if (kind == 2) {  // the polynomials of the road's homotopy, in x and t
      const poly_sys xt = hom::homotopy_system();
      hom::create(xt, n + 1);
    }
    EXPECT_THROW(h.view(1), constraint_error) << "kind " << kind;
    h.prepare_threads(2);
    const cvector x0 = point(n), x1 = point(n);
    const complex_number t0{0.3, 0.1}, t1{0.8, -0.2};
    const evaluation s0 = evaluate(h.view(0), x0, t0), s1 = evaluate(h.view(0), x1, t1);
    std::optional<evaluation> e0, e1;
    std::thread first([&] { e0.emplace(evaluate(h.view(0), x0, t0)); });
    std::thread second([&] { e1.emplace(evaluate(h.view(1), x1, t1)); });
    first.join();
    second.join();
    EXPECT_TRUE(same_bits(e0->y, s0.y) && same_bits(e0->dt, s0.dt) && same_bits(e0->a, s0.a))
        << "kind " << kind;
    EXPECT_TRUE(same_bits(e1->y, s1.y) && same_bits(e1->dt, s1.dt) && same_bits(e1->a, s1.a))
        << "kind " << kind;
    EXPECT_THROW(h.view(2), constraint_error) << "kind " << kind;
  }
}

}  // namespace test_linear_product_homotopy
