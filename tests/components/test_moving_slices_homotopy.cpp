// The moving-slices homotopy: its values at the ends and in between, its
// derivatives against difference quotients, the restricted machine, the
// checks of its construction, and point operations without allocation.
#include <gtest/gtest.h>

#include <complex>

#include "../common/allocation_counting.hpp"
#include "components/moving_slices_homotopy.hpp"
#include "components/sampling_machine.hpp"
#include "witness_set_systems.hpp"

namespace test_moving_slices_homotopy {

using namespace witness_sets_for_tests;
using std::complex;

// Checks a homotopy that moves the slices of a witness set from the system held by the sampling
// machine to new target slices. Rows that are no slices stay at gamma(i) f(i), while slice rows
// follow (1 - t) gamma(i)^2 f(i) + t g(i). The fixture loads the machine with the embedded circle
// before each test; a target then supplies the evaluators, Jacobian and count of the new slices,
// and the homotopy is built from these. The machine is shared state that the homotopy consults
// again at each call, so it must hold a fitting system during construction and for as long as the
// homotopy is used.
class MovingSlices : public ::testing::Test {
 protected:
  void SetUp() override {
    // Two functions differ only in spelling: initialise() takes no argument and is also the
    // teardown, initialize() takes the system to load.
    sm::initialise();
    sm::initialize(embedded_circle(first_slice()));
  }
  void TearDown() override { sm::initialise(); }
  // Each entry has modulus 1, for example 0.36 + 0.64 for the first. The three differ, so a row
  // scaled by the entry of another row is noticed.
  const cvector gamma = cvector(1, {{0.6, 0.8}, {-0.28, 0.96}, {0.8, -0.6}});
  const cvector x = cvector(1, {{0.3, -0.2}, {0.7, 0.4}, {-0.1, 0.25}});
};

// f and g at x, term by term.
cvector values(const standard_complex_poly_systems::poly_sys& p, const cvector& x) {
  return generic_poly_system_functions::eval(p, x);
}

double gap(const complex<double>& a, const complex_number& b) { return std::abs(a - cx(b)); }

TEST_F(MovingSlices, AtTheStartTheSliceRowsCarryGammaSquaredAndVanishAtWitnessPoints) {
  const target t(slices_of(second_slice()));
  const sm::moving_slices_homotopy h(t.ep, t.jf, t.k(), gamma);
  cvector y(1, 3);
  h.eval(y, x, {0.0, 0.0});
  const cvector f = values(embedded_circle(first_slice()), x);
  // Rows 1 and 2 carry gamma once; only the slice row below carries it squared.
  EXPECT_LT(gap(cx(gamma(1)) * cx(f(1)), y(1)), 1.0E-15);
  EXPECT_LT(gap(cx(gamma(2)) * cx(f(2)), y(2)), 1.0E-15);
  EXPECT_LT(gap(cx(gamma(3)) * cx(gamma(3)) * cx(f(3)), y(3)), 1.0E-15);
  // At t = 0 the target term drops out, and a nonzero factor does not move the zeros of a row, so
  // the witness points of the first slice solve the whole system.
  for (const cvector& w : circle_points(first_slice())) {
    h.eval(y, w, {0.0, 0.0});
    for (integer i = 1; i <= 3; ++i) EXPECT_LT(std::abs(cx(y(i))), 1.0E-14);
  }
}

TEST_F(MovingSlices, AtTheEndTheSliceRowsAreTheTargetsExactly) {
  const target t(slices_of(second_slice()));
  const sm::moving_slices_homotopy h(t.ep, t.jf, t.k(), gamma);
  cvector y(1, 3);
  h.eval(y, x, {1.0, 0.0});
  // The target equations are indexed by the row they replace: one slice among three rows is ep(3),
  // not ep(1).
  const complex_number g3 = generic_polynomial_functions::eval(t.ep(3), x);
  // Equality is possible because 1 - t is exactly 0 at t = 1 and the target term carries no gamma,
  // so no rounding enters.
  EXPECT_EQ(cx(y(3)), cx(g3));
  const cvector f = values(embedded_circle(first_slice()), x);
  // The fixed row keeps its gamma factor at the end as well.
  EXPECT_LT(gap(cx(gamma(1)) * cx(f(1)), y(1)), 1.0E-15);
  for (const cvector& w : circle_points(second_slice())) {
    h.eval(y, w, {1.0, 0.0});
    for (integer i = 1; i <= 3; ++i) EXPECT_LT(std::abs(cx(y(i))), 1.0E-14);
  }
}

TEST_F(MovingSlices, WithGammaOneTheSliceRowsFollowTheStraightLine) {
  const target t(slices_of(second_slice()));
  const cvector ones(1, {{1, 0}, {1, 0}, {1, 0}});
  const sm::moving_slices_homotopy h(t.ep, t.jf, t.k(), ones);
  // The reference values come from the machine's own evaluator, the one in use for the homotopy,
  // which is why rows 1 and 2 can be compared with EXPECT_EQ below.
  const cvector f = generic_poly_system_functions::eval(sm::forms_in_use().eval, x);
  const complex<double> g = cx(values(embedded_circle(second_slice()), x)(3));
  // The second value has an imaginary part: t is a complex parameter, not just a number between 0
  // and 1.
  for (const complex_number tau : {complex_number{0.25, 0.0}, complex_number{0.5, 0.3}}) {
    cvector y(1, 3);
    h.eval(y, x, tau);
    EXPECT_EQ(cx(y(1)), cx(f(1)));
    EXPECT_EQ(cx(y(2)), cx(f(2)));
    EXPECT_LT(gap((1.0 - cx(tau)) * cx(f(3)) + cx(tau) * g, y(3)), 1.0E-15);
  }
}

TEST_F(MovingSlices, WithoutSlicesNothingMovesAndWithNSlicesEveryRowMoves) {
  // An empty target with count 0 is valid. Row 3 is then an ordinary row, so it must not depend on
  // t and its derivative in t is exactly zero.
  const target none{standard_complex_vecvecs::vecvec()};
  const sm::moving_slices_homotopy h0(none.ep, none.jf, 0, gamma);
  cvector y0(1, 3), y1(1, 3), d(1, 3);
  h0.eval(y0, x, {0.0, 0.0});
  h0.eval(y1, x, {0.7, -0.2});
  EXPECT_EQ(cx(y0(3)), cx(y1(3)));
  h0.diff_t(d, x, {0.7, -0.2});
  for (integer i = 1; i <= 3; ++i) EXPECT_EQ(cx(d(i)), complex<double>(0.0, 0.0));

  // Three hyperplanes: the machine's system is all slices.
  standard_complex_vecvecs::vecvec three(1, 3), others(1, 3);
  standard_complex_poly_systems::poly_sys planes(1, 3);
  for (integer i = 1; i <= 3; ++i) {
    // Changing entry i by 1, or by the imaginary unit for the targets, turns one slice into three
    // different hyperplanes.
    cvector c = first_slice(), e = second_slice();
    c(i) = c(i) + complex_number{1.0, 0.0};
    e(i) = e(i) + complex_number{0.0, 1.0};
    three(i) = std::make_shared<cvector>(c);
    others(i) = std::make_shared<cvector>(e);
    planes(i) = slice_polynomial(c);
  }
  // The machine has to be loaded with the new system before the homotopy is built, since
  // construction checks the target against it.
  sm::initialize(planes);
  const target all(others);
  // Three slices among three rows leave no fixed row, so the target equations begin at row 1.
  ASSERT_EQ(all.ep.first(), 1);
  const sm::moving_slices_homotopy h(all.ep, all.jf, 3, gamma);
  const complex_number tau{0.4, 0.1};
  h.eval(y1, x, tau);
  for (integer i = 1; i <= 3; ++i) {
    const complex<double> f = cx(generic_polynomial_functions::eval(planes(i), x));
    const complex<double> g =
        cx(generic_polynomial_functions::eval(slice_polynomial(*others(i)), x));
    const complex<double> c = cx(gamma(i));
    // Row i uses its own gamma(i) in the square, which a single slice row could not show.
    EXPECT_LT(gap((1.0 - cx(tau)) * c * c * f + cx(tau) * g, y1(i)), 1.0E-14);
  }
}

TEST_F(MovingSlices, TheRestrictedMachineGivesBothValuesAndJacobian) {
  // This replaces the circle loaded in SetUp by the line system in its restricted form.
  sm::initialize_restricted(embedded_line(first_slice()));
  const target t(slices_of(second_slice()));
  const sm::moving_slices_homotopy h(t.ep, t.jf, t.k(), gamma);
  cvector y(1, 3);
  standard_complex_matrices::matrix a(1, 3, 1, 3);
  h.eval(y, x, {0.0, 0.0});
  h.diff_x(a, x, {0.0, 0.0});
  const cvector f = values(embedded_line(first_slice()), x);
  const auto jac = generic_jacobian_matrices::create(embedded_line(first_slice()));
  for (integer i = 1; i <= 2; ++i) {
    // The value and its Jacobian row must carry the same factor gamma(i); otherwise a Newton step
    // would solve for a different system than the one evaluated.
    EXPECT_LT(gap(cx(gamma(i)) * cx(f(i)), y(i)), 1.0E-15);
    for (integer j = 1; j <= 3; ++j)
      EXPECT_LT(gap(cx(gamma(i)) * cx(generic_polynomial_functions::eval(jac(i, j), x)), a(i, j)),
                1.0E-15);
  }
  // The witness point of the line is a zero; no point of the circle is.
  h.eval(y, line_points(first_slice())[0], {0.0, 0.0});
  for (integer i = 1; i <= 3; ++i) EXPECT_LT(std::abs(cx(y(i))), 1.0E-14);
}

// Central difference quotients in x and in t agree with diff_x and diff_t,
// slice rows included.
TEST_F(MovingSlices, DerivativesAgreeWithDifferenceQuotients) {
  const target t(slices_of(second_slice()));
  const sm::moving_slices_homotopy h(t.ep, t.jf, t.k(), gamma);
  const complex_number tau{0.35, 0.15};
  // The error of a central quotient is of order step^2, about 1E-12, and its rounding error about
  // 1E-16 / 1E-6 = 1E-10. Both stay well below the bound of 1E-8; a much smaller step would let
  // rounding take over.
  const double step = 1.0E-6;
  standard_complex_matrices::matrix a(1, 3, 1, 3);
  h.diff_x(a, x, tau);
  cvector up(1, 3), down(1, 3);
  for (integer j = 1; j <= 3; ++j) {
    cvector xp = x, xm = x;
    xp(j) = xp(j) + complex_number{step, 0.0};
    xm(j) = xm(j) - complex_number{step, 0.0};
    h.eval(up, xp, tau);
    h.eval(down, xm, tau);
    for (integer i = 1; i <= 3; ++i)
      EXPECT_LT(gap((cx(up(i)) - cx(down(i))) / (2.0 * step), a(i, j)), 1.0E-8) << i << "," << j;
  }
  cvector d(1, 3);
  h.diff_t(d, x, tau);
  // Stepping along the real axis is enough: the homotopy is linear in t, so the quotient is the
  // same in every complex direction.
  h.eval(up, x, {tau.re + step, tau.im});
  h.eval(down, x, {tau.re - step, tau.im});
  for (integer i = 1; i <= 3; ++i)
    EXPECT_LT(gap((cx(up(i)) - cx(down(i))) / (2.0 * step), d(i)), 1.0E-8) << i;
  EXPECT_EQ(cx(d(1)), complex<double>(0.0, 0.0));
  // The moving row needs a derivative clearly away from zero, or the agreement above would prove
  // little.
  EXPECT_GT(std::abs(cx(d(3))), 0.1);
}

TEST_F(MovingSlices, ThePointOperationsAllocateNothing) {
  const target t(slices_of(second_slice()));
  const sm::moving_slices_homotopy h(t.ep, t.jf, t.k(), gamma);
  // The result storage is made before the counting scope opens, so just the calls in the loop are
  // counted. It is reused in each round.
  cvector y(1, 3);
  standard_complex_matrices::matrix a(1, 3, 1, 3);
  const quellix_test::counting_scope scope;
  for (int r = 0; r < 1000; ++r) {
    h.eval(y, x, {0.5, 0.0});
    h.diff_t(y, x, {0.5, 0.0});
    h.diff_x(a, x, {0.5, 0.0});
  }
  EXPECT_EQ(scope.count(), 0u);
}

TEST_F(MovingSlices, TargetsGammaAndStorageOfOtherRangesAreRefused) {
  const target t(slices_of(second_slice()));
  // This gamma has the right three values but the range 0..2: the index range is checked, not the
  // length alone.
  EXPECT_THROW(
      sm::moving_slices_homotopy(t.ep, t.jf, t.k(), cvector(0, {gamma(1), gamma(2), gamma(3)})),
      constraint_error);
  // The count must agree with the target equations given, here one; 2 and -1 are both refused, and
  // so is 1 with an empty target.
  EXPECT_THROW(sm::moving_slices_homotopy(t.ep, t.jf, 2, gamma), constraint_error);
  EXPECT_THROW(sm::moving_slices_homotopy(t.ep, t.jf, -1, gamma), constraint_error);
  const target none{standard_complex_vecvecs::vecvec()};
  EXPECT_THROW(sm::moving_slices_homotopy(none.ep, none.jf, 1, gamma), constraint_error);
  const sm::moving_slices_homotopy h(t.ep, t.jf, t.k(), gamma);
  cvector small(1, 2);
  standard_complex_matrices::matrix wide(1, 3, 1, 4);
  // The results are checked as well as the inputs: small lacks a row and wide has a column too
  // many. Neither is resized to fit.
  EXPECT_THROW(h.eval(small, x, {0.0, 0.0}), constraint_error);
  EXPECT_THROW(h.diff_t(small, x, {0.0, 0.0}), constraint_error);
  EXPECT_THROW(h.diff_x(wide, x, {0.0, 0.0}), constraint_error);
  cvector y(1, 3);
  // Here the storage fits and the point is too short.
  EXPECT_THROW(h.eval(y, small, {0.0, 0.0}), constraint_error);
  // A machine that no longer holds the homotopy's system is refused at the
  // next call, not read out of range.
  standard_complex_poly_systems::poly_sys two(1, 2);
  two(1) = line_equation(1, false);
  two(2) = line_equation(2, false);
  // The same h is called after the machine has changed to two equations, so the check made at
  // construction cannot be enough.
  sm::initialize(two);
  EXPECT_THROW(h.eval(y, x, {0.0, 0.0}), constraint_error);
  standard_complex_matrices::matrix a(1, 3, 1, 3);
  EXPECT_THROW(h.diff_x(a, x, {0.0, 0.0}), constraint_error);
  // With no system loaded both the existing homotopy and the construction of a new one are
  // refused.
  sm::clear();
  EXPECT_THROW(h.diff_t(y, x, {0.0, 0.0}), constraint_error);
  EXPECT_THROW(sm::moving_slices_homotopy(t.ep, t.jf, t.k(), gamma), constraint_error);
}

}  // namespace test_moving_slices_homotopy
