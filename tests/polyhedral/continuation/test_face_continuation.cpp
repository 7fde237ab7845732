// The continuation of a face system: the homotopy that inverts the
// distinguished unknown, built term by term and scaled at random only when
// the first polynomial has a real constant term, its three evaluation
// functions, the inversion, the filter of regular end points, and the
// continuation of start solutions to the transformed system.
#include <cmath>
#include <complex>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "../../common/allocation_counting.hpp"
#include "../../common/seeded_random.hpp"
#include "../implicit_lifting_test_helpers.hpp"
#include "../laurent_test_helpers.hpp"
#include "../polyhedral_test_helpers.hpp"
#include "continuation/continuation_parameters.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polyhedral/continuation/mixed_homotopy_continuation.hpp"
#include "polynomials/standard_complex_poly_functions.hpp"
#include "polynomials/standard_laur_poly_convertors.hpp"

namespace implicit_lifting_test {
namespace test_face_continuation {

namespace mhc = quellix::mixed_homotopy_continuation;
namespace fc = quellix::mixed_homotopy_continuation::face_continuation;
namespace rnd = quellix::standard_random_numbers;
using laurent_test::laur;
using laurent_test::laur_sys;
using laurent_test::make;
using laurent_test::terms;
using laurent_test::terms_of;
using quellix_test::vec;

const complex_number one{1.0, 0.0};

complex_number c(double re, double im = 0.0) { return {re, im}; }

// p1 = 2*x1 + 4 (its constant term given), p2 = 3*x1^2*x2 + 5*x2 - 1.
laur_sys example(complex_number constant) {
  return laurent_test::system<laur_sys>({{{c(2.0), {1, 0}}, {constant, {0, 0}}},
                                         {{c(3.0), {2, 1}}, {c(5.0), {0, 1}}, {c(-1.0), {0, 0}}}});
}

TEST(face_continuation, the_homotopy_of_the_example_before_scaling) {
  const laur_sys p = example(c(4.0));
  const laur h1 = fc::construct_first_polynomial(p(1), 1, 1, vec({0, 0}));
  const laur h2 = fc::construct_polynomial(p(2), 1, 2);
  // h1 = 2 + 4*x1, h2 = 3*x2 + 5*x1^2*x2*t^2 - x1^2*t^2.
  EXPECT_EQ(terms_of(h1), (terms{{c(4.0), {1, 0, 0}}, {c(2.0), {0, 0, 0}}}));
  EXPECT_EQ(terms_of(h2), (terms{{c(5.0), {2, 1, 2}}, {c(-1.0), {2, 0, 2}}, {c(3.0), {0, 1, 0}}}));
  // The conversion to polynomials changes neither: no exponent is negative.
  namespace lpc = quellix::standard_laur_poly_convertors;
  const auto q1 = lpc::laurent_polynomial_to_polynomial(h1);
  const auto q2 = lpc::laurent_polynomial_to_polynomial(h2);
  EXPECT_EQ(terms_of(quellix::standard_poly_laur_convertors::polynomial_to_laurent_polynomial(q1)),
            terms_of(h1));
  EXPECT_EQ(terms_of(quellix::standard_poly_laur_convertors::polynomial_to_laurent_polynomial(q2)),
            terms_of(h2));
  // In a polynomial other than the first the constant term gets t^m.
  EXPECT_EQ(terms_of(fc::construct_polynomial(p(1), 1, 1)),
            (terms{{c(4.0), {1, 0, 1}}, {c(2.0), {0, 0, 0}}}));
}

TEST(face_continuation, a_real_constant_term_of_the_first_polynomial_draws_one_number_each) {
  const quellix::standard_integer_vectors::vector m = vec({1, 2});
  const auto unscaled = [&](const laur_sys& p) {
    return std::vector<terms>{terms_of(fc::construct_first_polynomial(p(1), 1, 1, vec({0, 0}))),
                              terms_of(fc::construct_polynomial(p(2), 1, 2))};
  };
  const auto times = [](terms ts, complex_number r) {
    for (auto& t : ts) t.cf = t.cf * r;
    return ts;
  };
  {
    const laur_sys p = example(c(4.0));
    rnd::set_seed(5);
    const complex_number r1 = rnd::random_complex(), r2 = rnd::random_complex();
    const double next = rnd::random();
    rnd::set_seed(5);
    const laur_sys h = fc::construct_homotopy(p, 1, m);
    EXPECT_EQ(rnd::random(), next);
    const auto u = unscaled(p);
    EXPECT_EQ(terms_of(h(1)), times(u[0], r1));
    EXPECT_EQ(terms_of(h(2)), times(u[1], r2));
  }
  // An imaginary part that changes 1.0, a first polynomial without a
  // constant term: nothing drawn, nothing scaled, whatever the others hold.
  laur_sys no_constant = example(c(4.0));
  no_constant(1) = make<laur>({{c(2.0), {1, 0}}, {c(4.0), {0, 1}}});
  for (const laur_sys& p : {example(c(4.0, 0.5)), no_constant}) {
    rnd::set_seed(5);
    const double first = rnd::random();
    rnd::set_seed(5);
    const laur_sys h = fc::construct_homotopy(p, 1, m);
    EXPECT_EQ(rnd::random(), first);
    EXPECT_EQ(terms_of(h(2)), unscaled(p)[1]);
  }
}

TEST(face_continuation, the_evaluation_functions_of_the_homotopy) {
  quellix::test_support::seeded_random rng(97);
  // Negative exponents make the conversion multiply by monomials.
  const laur_sys p = laurent_test::system<laur_sys>(
      {{{c(2.0), {1, -1, 0}}, {c(1.0, 1.0), {0, 2, 1}}, {c(4.0), {0, 0, 0}}},
       {{c(3.0), {2, 1, 0}}, {c(-1.0), {0, -1, 2}}, {c(0.5), {1, 0, 0}}},
       {{c(1.0), {0, 1, 1}}, {c(-2.0), {2, 0, -1}}}});
  fc::homotopy h(p, 2, vec({2, 1, 1}));
  const auto hp =
      quellix::standard_laur_poly_convertors::laurent_to_polynomial_system(h.laurent_system());
  const auto rc = [&] { return c(rng.uniform(), rng.uniform()); };
  for (int trial = 0; trial < quellix::test_support::rounds(5); ++trial) {
    quellix::standard_complex_vectors::vector x(1, 3), xt(1, 4), y(1, 3), dy(1, 3);
    for (integer i = 1; i <= 3; ++i) xt(i) = x(i) = rc();
    const complex_number t = rc();
    xt(4) = t;
    h.eval(y, x, t);
    for (integer i = 1; i <= 3; ++i) {
      const cplx want =
          simplex_test::as_std(quellix::standard_complex_poly_functions::eval(hp(i), xt));
      EXPECT_LT(std::abs(simplex_test::as_std(y(i)) - want), 1.0E-12 * (1.0 + std::abs(want)));
    }
    // dH/dt and dH/dx against central differences.
    const double eps = 1.0E-6;
    quellix::standard_complex_vectors::vector yp(1, 3), ym(1, 3);
    h.diff_t(dy, x, t);
    h.eval(yp, x, t + c(eps));
    h.eval(ym, x, t - c(eps));
    for (integer i = 1; i <= 3; ++i) {
      const cplx fd = (simplex_test::as_std(yp(i)) - simplex_test::as_std(ym(i))) / (2 * eps);
      EXPECT_LT(std::abs(simplex_test::as_std(dy(i)) - fd), 1.0E-6 * (1.0 + std::abs(fd)));
    }
    quellix::standard_complex_matrices::matrix a(1, 3, 1, 3);
    h.diff_x(a, x, t);
    for (integer j = 1; j <= 3; ++j) {
      auto xp = x, xm = x;
      xp(j) = xp(j) + c(eps);
      xm(j) = xm(j) - c(eps);
      h.eval(yp, xp, t);
      h.eval(ym, xm, t);
      for (integer i = 1; i <= 3; ++i) {
        const cplx fd = (simplex_test::as_std(yp(i)) - simplex_test::as_std(ym(i))) / (2 * eps);
        EXPECT_LT(std::abs(simplex_test::as_std(a(i, j)) - fd), 1.0E-6 * (1.0 + std::abs(fd)))
            << i << "," << j;
      }
    }
  }
  quellix::standard_complex_matrices::matrix wrong(1, 3, 1, 4);
  quellix::standard_complex_vectors::vector x(1, 3);
  for (integer i = 1; i <= 3; ++i) x(i) = one;
  EXPECT_THROW(h.diff_x(wrong, x, one), quellix::constraint_error);
}

// Two workers evaluating the homotopy at once at two points, each through
// its own view (its own point (x, t)), get the bits of worker 0 at each
// point in turn; a worker the homotopy was not prepared for has no view.
TEST(face_continuation, two_workers_through_their_views_get_the_sequential_bits) {
  using cvector = quellix::standard_complex_vectors::vector;
  using cmatrix = quellix::standard_complex_matrices::matrix;
  struct values {
    cvector y{1, 2}, dy{1, 2};
    cmatrix a{1, 2, 1, 2};
  };
  const auto at = [](const auto& h, const cvector& x, const complex_number& t) {
    values v;
    for (int k = 0; k < 50; ++k) {  // long enough for the threads to overlap
      h.eval(v.y, x, t);
      h.diff_t(v.dy, x, t);
      h.diff_x(v.a, x, t);
    }
    return v;
  };
  const auto same = [](const values& u, const values& v) {
    for (integer i = 1; i <= 2; ++i) {
      if (std::memcmp(&u.y(i), &v.y(i), sizeof(complex_number)) != 0) return false;
      if (std::memcmp(&u.dy(i), &v.dy(i), sizeof(complex_number)) != 0) return false;
      for (integer j = 1; j <= 2; ++j)
        if (std::memcmp(&u.a(i, j), &v.a(i, j), sizeof(complex_number)) != 0) return false;
    }
    return true;
  };
  fc::homotopy h(example(c(4.0)), 1, vec({1, 2}));
  EXPECT_THROW(h.view(1), quellix::constraint_error);
  h.prepare_threads(2);
  cvector x0(1, 2), x1(1, 2);
  x0(1) = c(0.5, 0.25);
  x0(2) = c(-1.0, 2.0);
  x1(1) = c(-0.3, 0.7);
  x1(2) = c(0.2, -0.4);
  const complex_number t0 = c(0.3, 0.1), t1 = c(0.8, -0.2);
  const values s0 = at(h.view(0), x0, t0), s1 = at(h.view(0), x1, t1);
  std::optional<values> v0, v1;
  std::thread first([&] { v0.emplace(at(h.view(0), x0, t0)); });
  std::thread second([&] { v1.emplace(at(h.view(1), x1, t1)); });
  first.join();
  second.join();
  EXPECT_TRUE(same(*v0, s0));
  EXPECT_TRUE(same(*v1, s1));
  EXPECT_THROW(h.view(2), quellix::constraint_error);
}

TEST(face_continuation, the_evaluation_functions_allocate_nothing) {
  const laur_sys p = example(c(4.0));
  fc::homotopy h(p, 1, vec({1, 2}));
  quellix::standard_complex_vectors::vector x(1, 2), y(1, 2);
  quellix::standard_complex_matrices::matrix a(1, 2, 1, 2);
  x(1) = c(0.5, 0.25);
  x(2) = c(-1.0, 2.0);
  h.eval(y, x, c(0.3));  // the extended point is made at the first call
  quellix_test::counting_scope scope;
  for (int k = 0; k < 3; ++k) {
    h.eval(y, x, c(0.1 * k));
    h.diff_t(y, x, c(0.1 * k));
    h.diff_x(a, x, c(0.1 * k));
  }
  EXPECT_EQ(scope.count(), 0u);
}

TEST(face_continuation, invert_puts_the_reciprocal_and_t_zero) {
  owned_list l{list_of({sol({{3.0, 0.0}, {2.0, 0.0}}), sol({{1.0, 0.0}, {0.0, 4.0}})})};
  fc::invert(2, l.sols);
  EXPECT_EQ(coordinates(l.sols),
            (std::vector<std::vector<cplx>>{{3.0, 0.5}, {1.0, cplx(0.0, -0.25)}}));
  for (const auto& ls : items(l.sols)) {
    EXPECT_EQ(ls->t.re, 0.0);
    EXPECT_EQ(ls->t.im, 0.0);
  }
}

TEST(face_continuation, extract_regular_solutions_keeps_the_multiplicities_one_in_order) {
  struct case_ {
    std::vector<integer> m;
    std::vector<double> kept;
  };
  for (const case_& k : {case_{{2, 1, 0, 3, 1}, {2.0, 5.0}}, case_{{0, 0, 1, 2, 2}, {3.0}},
                         case_{{1, 1}, {1.0, 2.0}}, case_{{2, 0}, {}}, case_{{}, {}}}) {
    std::vector<solution> ss;
    for (std::size_t i = 0; i < k.m.size(); ++i) ss.push_back(sol({double(i + 1)}, k.m[i]));
    owned_list l{list_of(ss)};
    fc::extract_regular_solutions(l.sols);
    std::vector<double> left;
    for (const auto& x : coordinates(l.sols)) left.push_back(x[0].real());
    EXPECT_EQ(left, k.kept);
  }
  EXPECT_FALSE(fc::to_be_removed(1));
  EXPECT_TRUE(fc::to_be_removed(0));
  EXPECT_TRUE(fc::to_be_removed(2));
}

class mixed_continue_test : public ::testing::Test {
 protected:
  void SetUp() override {
    quellix::continuation_parameters::initialise();
    rnd::set_seed(1234);
  }
  void TearDown() override { quellix::continuation_parameters::initialise(); }

  // p1 = (x1 - 1)(x1 - 2i) = x1^2 - (1 + 2i)*x1 + 2i and p2; k = 1, m =
  // (2, 1): the face x1^2 + 2i of p1 and the face system of p2 give the
  // start solutions (1 - i, x2) and (-1 + i, x2). (With two real roots the
  // two paths would meet at a real t.)
  static laur_sys system(const terms& p2) {
    return laurent_test::system<laur_sys>(
        {{{one, {2, 0}}, {c(-1.0, -2.0), {1, 0}}, {c(0.0, 2.0), {0, 0}}}, p2});
  }
  static solution_list starts(double x2) {
    return list_of({sol({cplx(1.0, -1.0), x2}), sol({cplx(-1.0, 1.0), x2})});
  }
  std::string run(const laur_sys& p, solution_list& sols) {
    quellix::text_files::file_type f;
    quellix::text_files::create_string(f);
    mhc::mixed_continue(f, p, 1, vec({2, 1}), sols);
    return f.text();
  }
};

TEST_F(mixed_continue_test, every_regular_end_point_comes_back_in_the_unknowns_of_p) {
  // p2 = x1*x2 - 2*x1 + x2: the solutions (1, 1) and (2i, 1.6 + 0.8i).
  const laur_sys p = system({{one, {1, 1}}, {c(-2.0), {1, 0}}, {one, {0, 1}}});
  owned_list l{starts(2.0)};
  const std::string report = run(p, l.sols);
  EXPECT_NE(report.find("#regu : 2"), std::string::npos) << report;
  auto x = coordinates(l.sols);
  ASSERT_EQ(x.size(), 2u);
  if (x[0][0].imag() > x[1][0].imag()) std::swap(x[0], x[1]);
  simplex_test::expect_near(x[0], {1.0, 1.0}, 1.0E-8);
  simplex_test::expect_near(x[1], {cplx(0.0, 2.0), cplx(1.6, 0.8)}, 1.0E-8);
  for (const auto& ls : items(l.sols)) {
    EXPECT_EQ(ls->t.re, 0.0);
    EXPECT_EQ(ls->t.im, 0.0);
    EXPECT_EQ(ls->m, 1);
  }
}

TEST_F(mixed_continue_test, an_end_point_whose_path_diverges_is_not_returned) {
  // p2 = x1*x2 - x2 - x1 has no solution with x1 = 1: on the homotopy
  // x2 = 1/(1 - y*t), y the inverted x1, which goes to infinity along the
  // path that ends at y = 1. The other ends at (2i, 0.8 - 0.4i).
  const laur_sys p = system({{one, {1, 1}}, {c(-1.0), {0, 1}}, {c(-1.0), {1, 0}}});
  owned_list l{starts(1.0)};
  const std::string report = run(p, l.sols);
  // The continuation leaves the multiplicity of the diverged end point at
  // 1; it is dropped as an end point at infinity.
  EXPECT_NE(report.find("= at infinity =="), std::string::npos) << report;
  EXPECT_NE(report.find("#regu : 1"), std::string::npos) << report;
  const auto x = coordinates(l.sols);
  ASSERT_EQ(x.size(), 1u) << report;
  simplex_test::expect_near(x[0], {cplx(0.0, 2.0), cplx(0.8, -0.4)}, 1.0E-8);
}

TEST_F(mixed_continue_test, an_empty_start_list_gives_the_empty_list) {
  const laur_sys p = system({{one, {1, 1}}, {c(-2.0), {1, 0}}, {one, {0, 1}}});
  solution_list none;
  run(p, none);
  EXPECT_TRUE(sl::is_null(none));
}

}  // namespace test_face_continuation
}  // namespace implicit_lifting_test
