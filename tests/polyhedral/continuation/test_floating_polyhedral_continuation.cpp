// The coefficient homotopy of a mixed cell of a floating lifting (its
// powers, values and derivatives) and the continuation of the cell's start
// solutions to the regular end points.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "../../common/allocation_counting.hpp"
#include "../../common/seeded_random.hpp"
#include "../../common/text_capture.hpp"
#include "../laurent_test_helpers.hpp"
#include "../polyhedral_continuation_helpers.hpp"
#include "../polyhedral_test_helpers.hpp"
#include "continuation/continuation_parameters.hpp"
#include "continuation/list_continuation.hpp"
#include "numbers/errors.hpp"
#include "numbers/parallel_jobs.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polyhedral/continuation/floating_polyhedral_continuation.hpp"
#include "polyhedral/continuation/random_coefficient_systems.hpp"
#include "polyhedral/subdivisions/supports_of_polynomial_systems.hpp"

namespace test_floating_polyhedral_continuation {

namespace fpc = quellix::floating_polyhedral_continuation;
namespace scs = quellix::standard_complex_solutions;
namespace gl = quellix::generic_lists;
namespace fms = quellix::floating_mixed_subdivisions;
using namespace polyhedral_continuation_test;
using laurent_test::mono;
using laurent_test::terms;
using exponent = std::vector<integer>;

const complex_number one{1.0, 0.0};

// The (scaled) power of the term of polynomial i whose exponents are a.
double power_of(const quellix::standard_floating_vecvecs::vecvec& s, const coefficient_form& f,
                integer i, const exponent& a) {
  const auto& ei = *f.expvec(i);
  for (integer k = ei.first(); k <= ei.last(); ++k)
    if (exponent(ei(k)->begin(), ei(k)->end()) == a) return (*s(i))(k);
  ADD_FAILURE() << "no term with these exponents";
  return -1.0;
}

// Two distinct supports in x, y: polynomial 1 on 1, x, y (and xy, which
// the lifted support lacks), polynomial 2 on 1, x^2, y^2.
struct power_case {
  std::string name;
  bool with_xy;
  std::vector<double> normal;
  std::vector<double> lifting1, lifting2;       // of (0,0), (1,0), (0,1) and (0,0), (2,0), (0,2)
  std::map<exponent, double> powers1, powers2;  // expected scaled powers
};

class floating_cell_powers : public ::testing::TestWithParam<power_case> {};

TEST_P(floating_cell_powers, transform_set_and_scale) {
  const power_case& pc = GetParam();
  terms p1 = {{one, {0, 0}}, {one, {1, 0}}, {one, {0, 1}}};
  if (pc.with_xy) p1.push_back({one, {1, 1}});
  const laur_sys p =
      laurent_test::system<laur_sys>({p1, {{one, {0, 0}}, {one, {2, 0}}, {one, {0, 2}}}});
  quellix::test_support::seeded_random rnd(1);
  farray lifted = lifted_supports({{{0, 0}, {1, 0}, {0, 1}}, {{0, 0}, {2, 0}, {0, 2}}}, rnd,
                                  {pc.lifting1, pc.lifting2});
  const coefficient_form f(p);
  const ivector mix = quellix_test::vec({1, 1});
  fpc::cell_homotopy h(mix, lifted, f.hq, f.coeffv, f.expvec, f.jacmat, f.mulfac,
                       laurent_test::fvec(pc.normal));
  for (const auto& [a, s] : pc.powers1) EXPECT_EQ(power_of(h.scaled_powers(), f, 1, a), s);
  for (const auto& [a, s] : pc.powers2) EXPECT_EQ(power_of(h.scaled_powers(), f, 2, a), s);
  quellix::arrays_of_floating_vector_lists::deep_clear(lifted);
}

INSTANTIATE_TEST_SUITE_P(
    cases, floating_cell_powers,
    ::testing::Values(
        // powers 3, 1.5, 2 less 1.5, the absent term 1.0E+5 less 1.5; the
        // smallest above 1.0E-8 is 0.5: all doubled
        power_case{"half",
                   true,
                   {0.5, 0.25, 1.0},
                   {3.0, 1.0, 1.75},
                   {0.0, 0.5, 0.5},
                   {{{0, 0}, 3.0}, {{1, 0}, 0.0}, {{0, 1}, 1.0}, {{1, 1}, 2.0 * (1.0E+5 - 1.5)}},
                   {{{0, 0}, 0.0}, {{2, 0}, 3.0}, {{0, 2}, 2.0}}},
        // smallest above 1.0E-8 exactly 1.0: left as they are
        power_case{"one",
                   true,
                   {1.0, 2.0, 0.0},
                   {0.0, 0.0, 0.0},
                   {0.0, 0.0, 0.0},
                   {{{0, 0}, 0.0}, {{1, 0}, 1.0}, {{0, 1}, 2.0}, {{1, 1}, 1.0E+5}},
                   {{{0, 0}, 0.0}, {{2, 0}, 2.0}, {{0, 2}, 4.0}}},
        // every power at most 1.0E-8: all 0.0, nothing scaled
        power_case{"none_above",
                   false,
                   {0.0, 0.0, 1.0E-9},
                   {3.0, 1.0, 1.75},
                   {0.0, 0.5, 0.5},
                   {{{0, 0}, 0.0}, {{1, 0}, 0.0}, {{0, 1}, 0.0}},
                   {{{0, 0}, 0.0}, {{2, 0}, 0.0}, {{0, 2}, 0.0}}},
        // a power off 0 by 5.0E-9 becomes 0.0 and does not scale the others
        power_case{"tiny_set_to_zero",
                   true,
                   {0.5, 0.25, 1.0},
                   {3.0, 1.0, 1.75},
                   {0.0, -1.0 + 5.0E-9, 0.5},
                   {{{0, 0}, 3.0}, {{1, 0}, 0.0}, {{0, 1}, 1.0}, {{1, 1}, 2.0 * (1.0E+5 - 1.5)}},
                   {{{0, 0}, 0.0}, {{2, 0}, 0.0}, {{0, 2}, 2.0}}}),
    [](const auto& info) { return info.param.name; });

// A coefficient exactly 0 stays 0 at every tau; at tau = 1 the current
// coefficients are the given ones, so H(x, 1) is the given system.
TEST(floating_cell_homotopy, zero_coefficients_and_the_target) {
  const complex_number c1{0.25, -0.5}, c2{-1.5, 2.0}, c3{0.75, 0.125};
  const laur_sys p =
      laurent_test::system<laur_sys>({{{c1, {0, 0}}, {c2, {1, 0}}, {c3, {0, 1}}, {c2, {1, 1}}},
                                      {{c3, {0, 0}}, {c1, {2, 0}}, {c2, {0, 2}}}});
  coefficient_form f(p);
  (*f.coeffv(1))(2) = complex_number{0.0, 0.0};  // a zero coefficient in the form
  quellix::test_support::seeded_random rnd(7);
  farray lifted =
      lifted_supports({{{0, 0}, {1, 0}, {0, 1}, {1, 1}}, {{0, 0}, {2, 0}, {0, 2}}}, rnd);
  fpc::cell_homotopy h(quellix_test::vec({1, 1}), lifted, f.hq, f.coeffv, f.expvec, f.jacmat,
                       f.mulfac, laurent_test::fvec({0.3, 0.7, 1.0}));
  for (const double tau : {0.0, 0.3, 1.0}) {
    h.refresh(tau);
    EXPECT_EQ((*h.current()(1))(2).re, 0.0) << tau;
    EXPECT_EQ((*h.current()(1))(2).im, 0.0) << tau;
  }
  h.refresh(1.0);
  for (integer i = 1; i <= 2; ++i)
    for (integer k = f.coeffv(i)->first(); k <= f.coeffv(i)->last(); ++k) {
      EXPECT_EQ((*h.current()(i))(k).re, (*f.coeffv(i))(k).re);
      EXPECT_EQ((*h.current()(i))(k).im, (*f.coeffv(i))(k).im);
    }
  cvector x(1, 2), y(1, 2), z(1, 2);
  x(1) = {rnd.uniform(), rnd.uniform()};
  x(2) = {rnd.uniform(), rnd.uniform()};
  h.eval(y, x, one);
  quellix::standard_complex_laur_sysfun::eval(z, f.hq, f.coeffv, x);
  for (integer i = 1; i <= 2; ++i) {
    EXPECT_EQ(y(i).re, z(i).re);
    EXPECT_EQ(y(i).im, z(i).im);
  }
  quellix::arrays_of_floating_vector_lists::deep_clear(lifted);
}

// A random coefficient system on the supports of two dense quadrics (one
// support shared by both), lifted at random, and its cells.
struct quadrics : random_system {
  explicit quadrics(std::uint32_t seed)
      : random_system(seed, 2, quellix_test::vec({2}), {quadric}) {}
};

cvector random_point(quellix::test_support::seeded_random& rnd, integer n) {
  cvector x(1, n);
  for (integer i = 1; i <= n; ++i) x(i) = {rnd.uniform(), rnd.uniform()};
  return x;
}

double magnitude(const complex_number& z) { return std::hypot(z.re, z.im); }

// a and b have the same bits.
bool same(const complex_number& a, const complex_number& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// At tau = 0 the homotopy is the cell's start system and dH/dt is finite;
// in between dH/dt agrees with a central difference of H in tau.
TEST(floating_cell_homotopy, start_system_and_derivative_in_t) {
  quadrics q(2027);
  const coefficient_form f(q.p);
  ASSERT_FALSE(gl::is_null(q.cells));
  for (const mixed_cell& c : items(q.cells)) {
    fpc::cell_homotopy h(q.mix, q.lifted, f.hq, f.coeffv, f.expvec, f.jacmat, f.mulfac, *c.nor);
    const laur_sys start =
        quellix::supports_of_polynomial_systems::select_terms(q.p, q.mix, *c.pts);
    cvector x = random_point(q.rnd, 2), y(1, 2), dy(1, 2), yp(1, 2), ym(1, 2);
    h.eval(y, x, complex_number{0.0, 0.0});
    const cvector s = quellix::standard_complex_laur_sysfun::eval(start, x);
    h.diff_t(dy, x, complex_number{0.0, 0.0});
    for (integer i = 1; i <= 2; ++i) {
      EXPECT_LE(magnitude(y(i) - s(i)), 1.0E-12 * (1.0 + magnitude(s(i))));
      EXPECT_TRUE(std::isfinite(dy(i).re) && std::isfinite(dy(i).im));
    }
    for (int trial = 0; trial < quellix::test_support::rounds(3); ++trial) {
      x = random_point(q.rnd, 2);
      const double tau = q.rnd.uniform(0.2, 0.8), d = 1.0E-6;
      h.diff_t(dy, x, complex_number{tau, 0.0});
      h.eval(yp, x, complex_number{tau + d, 0.0});
      h.eval(ym, x, complex_number{tau - d, 0.0});
      for (integer i = 1; i <= 2; ++i) {
        const complex_number central = (yp(i) - ym(i)) * complex_number{0.5 / d, 0.0};
        EXPECT_LE(magnitude(dy(i) - central), 1.0E-5 * (1.0 + magnitude(dy(i))))
            << "tau " << tau << " polynomial " << i;
      }
    }
  }
}

// H and dH/dx are, bit for bit, the coefficient forms evaluated one by one
// with the current coefficients, at every cell and at tau = 0, 1 and in
// between.
TEST(floating_cell_homotopy, values_and_jacobian_are_the_forms_one_by_one) {
  quadrics q(2031);
  const coefficient_form f(q.p);
  ASSERT_FALSE(gl::is_null(q.cells));
  for (const mixed_cell& c : items(q.cells)) {
    fpc::cell_homotopy h(q.mix, q.lifted, f.hq, f.coeffv, f.expvec, f.jacmat, f.mulfac, *c.nor);
    for (const double tau : {0.0, q.rnd.uniform(0.0, 1.0), q.rnd.uniform(0.0, 1.0), 1.0}) {
      const cvector x = random_point(q.rnd, 2);
      cvector y(1, 2), yf(1, 2);
      quellix::standard_complex_matrices::matrix a(1, 2, 1, 2);
      h.eval(y, x, complex_number{tau, 0.0});
      quellix::standard_complex_laur_sysfun::eval(yf, f.hq, h.current(), x);
      h.diff_x(a, x, complex_number{tau, 0.0});
      for (integer i = 1; i <= 2; ++i) {
        EXPECT_TRUE(same(y(i), yf(i))) << "tau " << tau << " polynomial " << i;
        for (integer k = 1; k <= 2; ++k) {
          const complex_number e = quellix::standard_complex_laur_jacomats::eval(
              f.jacmat(i, k), *f.mulfac(i, k), *h.current()(i), x);
          EXPECT_TRUE(same(a(i, k), e)) << "tau " << tau << " entry " << i << "," << k;
        }
      }
    }
  }
}

// The Jacobian's leaf coefficients are formed once per tau: dH/dx stays,
// bit for bit, the factored forms one by one when the corrector's pattern
// asks it at several points of one tau, when it refreshes the coefficients
// itself, when tau comes back, and on Laurent terms (negative exponents,
// factors of either sign, terms without some unknown).
TEST(floating_cell_homotopy, jacobian_at_one_tau_and_the_next_is_the_forms) {
  const complex_number c1{0.25, -0.5}, c2{-1.5, 2.0}, c3{0.75, 0.125}, c4{-0.3, -0.9};
  const laur_sys laurent = laurent_test::system<laur_sys>(
      {{{c1, {0, 0}}, {c2, {-1, 2}}, {c3, {2, -1}}, {c4, {1, 1}}, {c2, {0, -2}}},
       {{c3, {0, 0}}, {c1, {-2, 0}}, {c4, {1, -1}}, {c2, {3, 0}}}});
  quellix::test_support::seeded_random rnd(41);
  farray lifted = lifted_supports(
      {{{0, 0}, {-1, 2}, {2, -1}, {1, 1}, {0, -2}}, {{0, 0}, {-2, 0}, {1, -1}, {3, 0}}}, rnd);
  quadrics q(2053);
  ASSERT_FALSE(gl::is_null(q.cells));
  const auto check = [](fpc::cell_homotopy& h, const coefficient_form& f,
                        quellix::test_support::seeded_random& r, const std::string& what) {
    quellix::standard_complex_matrices::matrix a(1, 2, 1, 2);
    cvector y(1, 2);
    const double first = r.uniform(0.1, 0.9);
    for (const double tau : {first, r.uniform(0.1, 0.9), first, 1.0, 0.0, first})
      for (int point = 0; point < 3; ++point) {
        const cvector x = random_point(r, 2);
        if (point == 1) h.eval(y, x, complex_number{tau, 0.0});
        h.diff_x(a, x, complex_number{tau, 0.0});
        for (integer i = 1; i <= 2; ++i)
          for (integer k = 1; k <= 2; ++k) {
            const complex_number e = quellix::standard_complex_laur_jacomats::eval(
                f.jacmat(i, k), *f.mulfac(i, k), *h.current()(i), x);
            EXPECT_TRUE(same(a(i, k), e))
                << what << " tau " << tau << " point " << point << " entry " << i << "," << k;
          }
      }
  };
  const coefficient_form fl(laurent);
  fpc::cell_homotopy hl(quellix_test::vec({1, 1}), lifted, fl.hq, fl.coeffv, fl.expvec, fl.jacmat,
                        fl.mulfac, laurent_test::fvec({0.3, -0.7, 1.0}));
  check(hl, fl, rnd, "laurent");
  const coefficient_form fq(q.p);
  for (const mixed_cell& c : items(q.cells)) {
    fpc::cell_homotopy h(q.mix, q.lifted, fq.hq, fq.coeffv, fq.expvec, fq.jacmat, fq.mulfac,
                         *c.nor);
    check(h, fq, q.rnd, "quadrics");
  }
  quellix::arrays_of_floating_vector_lists::deep_clear(lifted);
}

// A second worker evaluates through its view, with blocks bound to its own
// current coefficients: at its tau it gets, bit for bit, what worker 0 got
// there, while worker 0's coefficients stand at another tau; a worker the
// homotopy was not prepared for has no view.
TEST(floating_cell_homotopy, a_second_worker_reads_its_own_coefficients) {
  quadrics q(2039);
  const coefficient_form f(q.p);
  ASSERT_FALSE(gl::is_null(q.cells));
  using cmatrix = quellix::standard_complex_matrices::matrix;
  for (const mixed_cell& c : items(q.cells)) {
    fpc::cell_homotopy h(q.mix, q.lifted, f.hq, f.coeffv, f.expvec, f.jacmat, f.mulfac, *c.nor);
    h.prepare_threads(2);
    const cvector x = random_point(q.rnd, 2);
    const complex_number t{0.75, 0.0};
    cvector y0(1, 2), d0(1, 2), y1(1, 2), d1(1, 2);
    cmatrix a0(1, 2, 1, 2), a1(1, 2, 1, 2);
    h.eval(y0, x, t);
    h.diff_t(d0, x, t);
    h.diff_x(a0, x, t);
    cvector other(1, 2);
    h.eval(other, x, complex_number{0.25, 0.0});
    h.diff_t(other, x, complex_number{0.25, 0.0});
    std::atomic<bool> done{false};
    unsigned on = 0;
    quellix::parallel_jobs::for_each(2, 2, [&](std::size_t, unsigned w) {
      if (w == 0) {
        while (!done.load()) std::this_thread::yield();
        return;
      }
      const auto view = h.view(w);
      view.eval(y1, x, t);
      view.diff_t(d1, x, t);
      view.diff_x(a1, x, t);
      on = w;
      done = true;
    });
    ASSERT_EQ(on, 1u);
    EXPECT_THROW(h.view(2), quellix::constraint_error);
    for (integer i = 1; i <= 2; ++i) {
      EXPECT_TRUE(same(y1(i), y0(i))) << "polynomial " << i;
      EXPECT_TRUE(same(d1(i), d0(i))) << "polynomial " << i;
      for (integer k = 1; k <= 2; ++k)
        EXPECT_TRUE(same(a1(i, k), a0(i, k))) << "entry " << i << "," << k;
    }
  }
}

// The current coefficients are the homotopy's own: no evaluation allocates.
TEST(floating_cell_homotopy, evaluations_allocate_nothing) {
  quadrics q(11);
  const coefficient_form f(q.p);
  ASSERT_FALSE(gl::is_null(q.cells));
  fpc::cell_homotopy h(q.mix, q.lifted, f.hq, f.coeffv, f.expvec, f.jacmat, f.mulfac,
                       *gl::head_of(q.cells).nor);
  const cvector x = random_point(q.rnd, 2);
  cvector y(1, 2);
  quellix::standard_complex_matrices::matrix a(1, 2, 1, 2);
  quellix_test::counting_scope scope;
  for (const double tau : {0.0, 0.25, 0.25, 0.5, 1.0}) {
    h.eval(y, x, complex_number{tau, 0.0});
    h.diff_t(y, x, complex_number{tau, 0.0});
    h.diff_x(a, x, complex_number{tau, 0.0});
  }
  EXPECT_EQ(scope.count(), 0u);
}

// What a homotopy gives at one point and tau: H, dH/dt and dH/dx.
struct evaluated {
  cvector y{1, 2}, d{1, 2};
  quellix::standard_complex_matrices::matrix a{1, 2, 1, 2};
};

// Evaluates h (a homotopy or a worker's view) into r, dH/dx first when
// jacobian_first (the leaf coefficients of the Jacobian are then formed
// before the values refresh anything else).
template <class H>
void evaluate(H&& h, evaluated& r, const cvector& x, double tau, bool jacobian_first) {
  const complex_number t{tau, 0.0};
  if (jacobian_first) h.diff_x(r.a, x, t);
  h.eval(r.y, x, t);
  h.diff_t(r.d, x, t);
  if (!jacobian_first) h.diff_x(r.a, x, t);
}

void expect_same(const evaluated& r, const evaluated& e, const std::string& what) {
  for (integer i = 1; i <= 2; ++i) {
    EXPECT_TRUE(same(r.y(i), e.y(i))) << what << " value " << i;
    EXPECT_TRUE(same(r.d(i), e.d(i))) << what << " dH/dt " << i;
    for (integer k = 1; k <= 2; ++k)
      EXPECT_TRUE(same(r.a(i, k), e.a(i, k))) << what << " entry " << i << "," << k;
  }
}

// The homotopies of two cells evaluating in shared workspaces give, bit for
// bit, what each gives in workspaces of its own, when they take turns on
// one worker (also at the same tau, where a workspace that kept the other
// cell's coefficients or Jacobian leaves would be wrong), on several
// workers at once, and when a new homotopy takes the place in memory of a
// freed one; once made, the shared workspaces allocate nothing more, and
// only the workers that evaluate make theirs.
TEST(floating_cell_homotopy, shared_workspaces_give_the_bits_of_own_ones) {
  quadrics q(2029);
  const coefficient_form f(q.p);
  ASSERT_GE(gl::length_of(q.cells), 2u);
  const fvector& na = *gl::head_of(q.cells).nor;
  const fvector& nb = *gl::head_of(gl::tail_of(q.cells)).nor;
  const auto own = [&](const fvector& n) {
    return std::make_unique<fpc::cell_homotopy>(q.mix, q.lifted, f.hq, f.coeffv, f.expvec, f.jacmat,
                                                f.mulfac, n);
  };
  const auto attached = [&](const fvector& n, fpc::cell_workspaces& w) {
    return std::make_unique<fpc::cell_homotopy>(q.mix, q.lifted, f.hq, f.coeffv, f.expvec, f.jacmat,
                                                f.mulfac, n, &w);
  };
  const auto ra = own(na), rb = own(nb);
  const auto reference = [&](bool cell_b, const cvector& x, double tau, bool jacobian_first) {
    evaluated e;
    evaluate(cell_b ? *rb : *ra, e, x, tau, jacobian_first);
    return e;
  };
  struct turn {
    bool cell_b;
    double tau;
    bool jacobian_first;
  };
  const std::vector<turn> turns = {{false, 0.5, false}, {true, 0.5, false},  {false, 0.5, true},
                                   {true, 0.5, true},   {true, 0.25, false}, {false, 0.25, true},
                                   {false, 0.0, false}, {true, 0.0, true},   {true, 1.0, false},
                                   {false, 1.0, false}, {false, 0.5, false}};
  {
    fpc::cell_workspaces shared(f.hq, f.coeffv, f.jacmat, f.mulfac, 1);
    const auto ha = attached(na, shared), hb = attached(nb, shared);
    for (std::size_t k = 0; k < turns.size(); ++k) {
      const turn& u = turns[k];
      const cvector x = random_point(q.rnd, 2);
      evaluated r;
      evaluate(u.cell_b ? *hb : *ha, r, x, u.tau, u.jacobian_first);
      expect_same(r, reference(u.cell_b, x, u.tau, u.jacobian_first),
                  "one worker, turn " + std::to_string(k));
    }
    EXPECT_EQ(shared.made(), 1u);
    const cvector x = random_point(q.rnd, 2);
    evaluated r;
    quellix_test::counting_scope scope;
    for (const turn& u : turns) evaluate(u.cell_b ? *hb : *ha, r, x, u.tau, u.jacobian_first);
    EXPECT_EQ(scope.count(), 0u);
  }
  {
    // A new homotopy where a freed one was, at the tau of the freed one.
    fpc::cell_workspaces shared(f.hq, f.coeffv, f.jacmat, f.mulfac, 1);
    std::optional<fpc::cell_homotopy> place;
    const cvector x = random_point(q.rnd, 2);
    evaluated r;
    place.emplace(q.mix, q.lifted, f.hq, f.coeffv, f.expvec, f.jacmat, f.mulfac, na, &shared);
    evaluate(*place, r, x, 0.5, false);
    const fpc::cell_homotopy* was = &*place;
    place.reset();
    place.emplace(q.mix, q.lifted, f.hq, f.coeffv, f.expvec, f.jacmat, f.mulfac, nb, &shared);
    ASSERT_EQ(&*place, was);
    evaluate(*place, r, x, 0.5, false);
    expect_same(r, reference(true, x, 0.5, false), "in the place of a freed one");
  }
  {
    // Jobs of alternating cells on three workers, each at two taus of
    // which the first is that of the job before.
    constexpr std::size_t jobs = 24;
    fpc::cell_workspaces shared(f.hq, f.coeffv, f.jacmat, f.mulfac, 3);
    const auto ha = attached(na, shared), hb = attached(nb, shared);
    std::vector<cvector> xs;
    std::vector<double> taus;
    for (std::size_t j = 0; j < jobs; ++j) {
      xs.push_back(random_point(q.rnd, 2));
      taus.push_back(j % 3 == 0 ? 0.5 : q.rnd.uniform(0.0, 1.0));
    }
    std::vector<evaluated> first(jobs), second(jobs);
    quellix::parallel_jobs::for_each(jobs, 3, [&](std::size_t j, unsigned w) {
      const bool cell_b = j % 2 == 1;
      auto&& view = (cell_b ? *hb : *ha).view(w);
      evaluate(view, first[j], xs[j], j == 0 ? 0.5 : taus[j - 1], j % 4 == 1);
      evaluate(view, second[j], xs[j], taus[j], j % 4 == 2);
    });
    for (std::size_t j = 0; j < jobs; ++j) {
      const bool cell_b = j % 2 == 1;
      expect_same(first[j], reference(cell_b, xs[j], j == 0 ? 0.5 : taus[j - 1], j % 4 == 1),
                  "job " + std::to_string(j) + " first");
      expect_same(second[j], reference(cell_b, xs[j], taus[j], j % 4 == 2),
                  "job " + std::to_string(j) + " second");
    }
    EXPECT_LE(shared.made(), 3u);
    EXPECT_GE(shared.made(), 1u);
    EXPECT_THROW(ha->view(3), quellix::constraint_error);
    // More workers while the workers may be using theirs is refused; then
    // the workspaces made stay.
    quellix::parallel_jobs::for_each(2, 2, [&](std::size_t, unsigned) {
      EXPECT_THROW(hb->prepare_threads(4), quellix::constraint_error);
      hb->prepare_threads(3);
    });
    const std::size_t made = shared.made();
    ha->prepare_threads(4);
    EXPECT_EQ(ha->workers(), 4u);
    EXPECT_EQ(shared.made(), made);
    const cvector x = random_point(q.rnd, 2);
    evaluated r;
    evaluate(*ha, r, x, 0.5, true);
    expect_same(r, reference(false, x, 0.5, true), "after the workspaces moved");
  }
  // Workspaces of another coefficient form are refused.
  const coefficient_form other(q.p);
  fpc::cell_workspaces elsewhere(other.hq, other.coeffv, other.jacmat, other.mulfac, 1);
  EXPECT_THROW(attached(na, elsewhere), quellix::constraint_error);
}

TEST(floating_polyhedral_continuation, extract_regular_and_refine) {
  struct row {
    std::vector<integer> ms, kept;
  };
  for (const row& r : std::vector<row>{{{1, 2, 2, 1}, {0, 3}}, {{2, 3}, {}}, {{}, {}}}) {
    std::vector<std::vector<complex_number>> xs;
    for (std::size_t k = 0; k < r.ms.size(); ++k) xs.push_back({{double(k), 0.0}});
    solution_list sols = cell_test::solutions(xs, r.ms, one);
    fpc::extract_regular(sols);
    std::vector<integer> places;
    for (const auto& s : scs::records(sols)) {
      places.push_back(static_cast<integer>(s.v(1).re));
    }
    std::vector<integer> expected;
    for (const std::size_t k : r.kept) expected.push_back(static_cast<integer>(k));
    EXPECT_EQ(places, expected);
    scs::deep_clear(sols);
  }
  solution_list sols =
      cell_test::solutions({{{1.0, 0.0}}, {{2.0, 0.0}}, {{3.0, 0.0}}}, {1, 0, 1}, one);
  quellix::text_files::file_type unused;
  quellix::text_files::create_string(unused);
  fpc::refine(unused, laur_sys(1, 1), sols);
  EXPECT_EQ(multiplicities(sols), (std::vector<integer>{1, 1}));
  scs::deep_clear(sols);
}

// 1 - x + 1.0E-14 x^2 with the lifting 0, 0, 1: the cell {1, x} starts at
// x = 1 and ends at the root near 1; the cell {x, x^2} starts at x = 1.0E+14
// and its path ends beyond tol_endg_at_infinity, with m = 1 from the list
// continuation, and is no end point of the cell.
TEST(floating_polyhedral_continuation, a_diverging_path_is_no_end_point) {
  const laur_sys p =
      laurent_test::system<laur_sys>({{{one, {0}}, {{-1.0, 0.0}, {1}}, {{1.0E-14, 0.0}, {2}}}});
  quellix::test_support::seeded_random rnd(3);
  farray lifted = lifted_supports({{{0}, {1}, {2}}}, rnd, {{0.0, 0.0, 1.0}});
  const coefficient_form f(p);
  const ivector mix = quellix_test::vec({1});
  solution_list near = cell_test::solutions({{one}}, {}, complex_number{0.0, 0.0});
  fpc::mixed_continuation(mix, lifted, f.hq, f.coeffv, f.expvec, f.jacmat, f.mulfac,
                          laurent_test::fvec({0.0, 1.0}), near);
  ASSERT_EQ(gl::length_of(near), 1u);
  const auto& s = *gl::head_of(near);
  EXPECT_EQ(s.t.re, 1.0);
  EXPECT_LE(magnitude(s.v(1) - one), 1.0E-8);
  scs::deep_clear(near);

  const fvector far_normal = laurent_test::fvec({-1.0, 1.0});
  const auto far_start = [] {
    return cell_test::solutions({{{1.0E+14, 0.0}}}, {}, complex_number{0.0, 0.0});
  };
  solution_list tracked = far_start();
  fpc::cell_homotopy h(mix, lifted, f.hq, f.coeffv, f.expvec, f.jacmat, f.mulfac, far_normal);
  quellix::list_continuation::track(h, tracked, false, one);
  ASSERT_EQ(gl::length_of(tracked), 1u);
  const auto& e = *gl::head_of(tracked);
  EXPECT_EQ(e.m, 1);
  EXPECT_TRUE(magnitude(e.v(1)) > 1.0E+12 || e.t.re != 1.0);
  scs::deep_clear(tracked);
  solution_list far = far_start();
  fpc::mixed_continuation(mix, lifted, f.hq, f.coeffv, f.expvec, f.jacmat, f.mulfac, far_normal,
                          far);
  EXPECT_TRUE(gl::is_null(far));
  // the reporting form writes the report of the list continuation alone
  solution_list reported = far_start(), listed = far_start();
  const std::string report = text_capture::written([&](quellix::text_files::file_type& file) {
    fpc::mixed_continuation(file, mix, lifted, f.hq, f.coeffv, f.expvec, f.jacmat, f.mulfac,
                            far_normal, reported);
  });
  const std::string reference = text_capture::written([&](quellix::text_files::file_type& file) {
    fpc::cell_homotopy g(mix, lifted, f.hq, f.coeffv, f.expvec, f.jacmat, f.mulfac, far_normal);
    quellix::list_continuation::track(file, g, listed, false, one);
  });
  EXPECT_FALSE(report.empty());
  EXPECT_EQ(report, reference);
  EXPECT_TRUE(gl::is_null(reported));
  scs::deep_clear(listed);
  quellix::arrays_of_floating_vector_lists::deep_clear(lifted);
}

}  // namespace test_floating_polyhedral_continuation
