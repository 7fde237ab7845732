// The sampling machine's state: loading in double precision and in
// multiprecision, the restricted machine, the copies it hands out, the
// targets it builds for new slices, and its release.
#include <gtest/gtest.h>

#include "components/components_initialisation.hpp"
#include "components/sampling_machine.hpp"
#include "numbers/multprec_complex_number_tools.hpp"
#include "numbers/multprec_floating_numbers.hpp"
#include "polynomials/generic_polynomial_arithmetic.hpp"
#include "vectors/multprec_complex_vector_tools.hpp"
#include "witness_set_systems.hpp"

namespace test_sampling_machine {

using namespace witness_sets_for_tests;
namespace mfn = multprec_floating_numbers;
using mcomplex = multprec_complex_numbers::complex_number;

// The sampling machine is shared state behind sm, so a test that loads or tunes it would leak into
// the next one. Resetting both before and after lets each test start from an empty machine with
// zero settings and leave nothing behind, even when an expectation fails.
class SamplingMachine : public ::testing::Test {
 protected:
  void SetUp() override { sm::initialise(); }
  void TearDown() override { sm::initialise(); }
};

bool same_systems(const standard_complex_poly_systems::poly_sys& p,
                  const standard_complex_poly_systems::poly_sys& q) {
  // The ranges are compared first because the loop below indexes q with p's range.
  if (p.first() != q.first() || p.last() != q.last()) return false;
  for (integer i = p.first(); i <= p.last(); ++i)
    if (!generic_polynomials::equal(p(i), q(i))) return false;
  return true;
}

// The accessors for the main machine must throw when nothing is loaded. forms_in_use is checked
// only without a restricted machine, because a restricted one supplies the forms even when the
// main one is empty.
void expect_empty() {
  EXPECT_FALSE(sm::loaded());
  EXPECT_FALSE(sm::multprec_loaded());
  EXPECT_THROW((void)sm::embedded_system(), constraint_error);
  EXPECT_THROW((void)sm::original_system(), constraint_error);
  if (!sm::restricted()) {
    EXPECT_THROW((void)sm::forms_in_use(), constraint_error);
  }
}

TEST_F(SamplingMachine, ModuleInitialisationLeavesNothingLoadedAndEveryToleranceZero) {
  // Both machines are loaded and both groups of tolerances set first, so the zeros and throws
  // checked below come from the reset and not from a state that was empty anyway.
  sm::initialize(embedded_line(first_slice()));
  sm::initialize_restricted(embedded_line(first_slice()));
  sm::default_tune_refiner();
  sm::default_tune_refiner(3);
  components_initialisation::initialise_components();  // the first call of the program's
  sm::initialise();
  expect_empty();
  EXPECT_FALSE(sm::restricted());
  const sm::refiner_settings& s = sm::settings();
  EXPECT_EQ(s.epsxa, 0.0);
  EXPECT_EQ(s.epsfa, 0.0);
  EXPECT_EQ(s.tolsing, 0.0);
  EXPECT_EQ(s.maxit, 0);
  EXPECT_TRUE(mfn::is_zero(s.mpepsxa));
  EXPECT_TRUE(mfn::is_zero(s.mpepsfa));
  EXPECT_TRUE(mfn::is_zero(s.mptolsing));
  EXPECT_EQ(s.mpsize, 0);
  EXPECT_EQ(s.mpmaxit, 0);
}

TEST_F(SamplingMachine, ClearTwiceOrOnAnEmptyMachineLeavesItEmptyAndKeepsTheRest) {
  sm::clear();
  expect_empty();
  // The last two arguments are the number of slices, 1, and the multiprecision size, 2. The size
  // ends up in settings().mpsize, which is why 2 is expected after the clears.
  sm::initialize(embedded_circle(first_slice()), original(circle_equation), 1, 2);
  sm::initialize_restricted(embedded_line(first_slice()));
  sm::default_tune_refiner();
  EXPECT_TRUE(sm::multprec_loaded());
  sm::clear();
  expect_empty();
  sm::clear();
  expect_empty();
  EXPECT_TRUE(sm::restricted());  // the restricted machine stays in use
  EXPECT_EQ(sm::forms_in_use().n, 3);
  // clear releases systems but not tuning: 1.0E-14 is still the value set by
  // default_tune_refiner().
  EXPECT_EQ(sm::settings().epsxa, 1.0E-14);
  EXPECT_EQ(sm::settings().mpsize, 2);
  sm::clear_restricted();
  EXPECT_FALSE(sm::restricted());
  // With the main machine already cleared, removing the restricted one leaves no forms at all, so
  // the call that gave n = 3 above now throws.
  EXPECT_THROW((void)sm::forms_in_use(), constraint_error);
}

TEST_F(SamplingMachine, TheMachineHoldsItsOwnCopyOfTheSystem) {
  standard_complex_poly_systems::poly_sys p = embedded_circle(first_slice());
  // kept is the reference for the later comparisons, taken before the polynomials of p are
  // cleared.
  const standard_complex_poly_systems::poly_sys kept = p;
  sm::initialize(p);
  EXPECT_TRUE(sm::loaded());
  EXPECT_FALSE(sm::multprec_loaded());
  EXPECT_THROW((void)sm::original_system(), constraint_error);
  // The caller's polynomials are released while the machine stays loaded. If the machine shared
  // their terms, the comparison with kept would fail.
  for (integer i = p.first(); i <= p.last(); ++i) generic_polynomials::clear(p(i));
  p = standard_complex_poly_systems::poly_sys();
  // The copy handed out is the system given, and changing it changes
  // nothing in the machine.
  standard_complex_poly_systems::poly_sys e = sm::embedded_system();
  EXPECT_TRUE(same_systems(e, kept));
  // Only the copy e loses its slice equation. Asking the machine again must still give all three
  // equations.
  generic_polynomials::clear(e(3));
  EXPECT_TRUE(same_systems(sm::embedded_system(), kept));
  // The forms are those of the system: at a witness point every equation
  // vanishes.
  const cvector w = circle_points(first_slice())[0];
  const cvector y = generic_poly_system_functions::eval(sm::forms_in_use().eval, w);
  // The equations hold only up to roundoff at a point in double precision, hence a bound and not a
  // test for zero.
  for (integer i = 1; i <= 3; ++i) EXPECT_LT(std::abs(cx(y(i))), 1.0E-14);
}

TEST_F(SamplingMachine, InitializeOnALoadedMachineReplacesWhatItHeld) {
  sm::initialize(embedded_circle(first_slice()), original(circle_equation), 1, 2);
  // Loading without original equations drops the multiprecision part of the earlier load as well.
  // Otherwise the line in double precision would be paired with the circle in multiprecision.
  sm::initialize(embedded_line(second_slice()));
  EXPECT_TRUE(same_systems(sm::embedded_system(), embedded_line(second_slice())));
  EXPECT_FALSE(sm::multprec_loaded());
  EXPECT_THROW((void)sm::original_system(), constraint_error);
  EXPECT_EQ(sm::settings().mpsize, 2);  // set by the first, kept
}

TEST_F(SamplingMachine, SystemsThatAreNotSquareInOneToNAreRefused) {
  // Three equations in three unknowns, but numbered 0 to 2. The count is right and only the index
  // range is wrong, so this exercises the range check on its own.
  standard_complex_poly_systems::poly_sys shifted(0, 2);
  const standard_complex_poly_systems::poly_sys p = embedded_line(first_slice());
  for (integer i = 0; i <= 2; ++i) shifted(i) = p(i + 1);
  EXPECT_THROW(sm::initialize(shifted), constraint_error);
  standard_complex_poly_systems::poly_sys two(1, 2);
  two(1) = p(1);
  two(2) = p(2);  // two equations in three unknowns
  EXPECT_THROW(sm::initialize(two), constraint_error);
  EXPECT_THROW(sm::initialize_restricted(two), constraint_error);
  // A line system with its original equations is accepted with one slice elsewhere in these tests.
  // Here only the slice count is wrong: 2 does not fit the three equations, and -1 is no count.
  EXPECT_THROW(sm::initialize(p, original(line_equation), 2, 2), constraint_error);
  EXPECT_THROW(sm::initialize(p, original(line_equation), -1, 2), constraint_error);
  // A refused load must leave nothing behind, neither in the main nor in the restricted machine.
  expect_empty();
  EXPECT_FALSE(sm::restricted());
}

// The value of entry (i, j) of the multiprecision Jacobian forms, which is
// constant for the slack columns and the slice row.
mcomplex jacobian_entry(integer i, integer j, natural size) {
  // These are the forms in use, so while a restricted machine is loaded the entry comes from its
  // system and not from the main one.
  const sm::multprec_forms f = sm::multprec_forms_in_use();
  multprec_complex_vectors::vector x =
      multprec_complex_vector_tools::create(cvector(1, {{2, 0}, {3, 0}, {0, 0}}));
  // The point starts from doubles and is brought to the size of the coefficients, since
  // equal_at_size compares the size of the result as well as its value.
  multprec_complex_vector_tools::set_size(x, size);
  return generic_polynomial_functions::eval(f.jacobian(i, j).get(), x);
}

bool equal_at_size(const mcomplex& a, const standard_complex_numbers::complex_number& b,
                   natural size) {
  mcomplex c = multprec_complex_number_tools::create(b);
  multprec_complex_number_tools::set_size(c, size);
  // Equal values are not enough: a coefficient kept at a shorter size could have the same value.
  // Comparing the fraction sizes too shows that the forms were built at the requested precision.
  return mfn::equal(a.re, c.re) && mfn::equal(a.im, c.im) &&
         mfn::size_fraction(a.re) == mfn::size_fraction(c.re) &&
         mfn::size_fraction(a.im) == mfn::size_fraction(c.im);
}

TEST_F(SamplingMachine, MultiprecisionSystemFromTheOriginalEquationsAndTheSlackTermsOfEp) {
  // Tuning for size 1 sets the tolerances to 1.0E-8. The load then asks for size 3, whose own
  // defaults would be 1.0E-24, so finding 1.0E-8 afterwards shows that loading changes mpsize
  // alone.
  sm::default_tune_refiner(1);
  sm::initialize(embedded_circle(first_slice()), original(circle_equation), 1, 3);
  EXPECT_EQ(sm::settings().mpsize, 3);
  EXPECT_TRUE(mfn::equal(sm::settings().mpepsxa, 1.0E-8));  // the tolerances keep their values
  EXPECT_EQ(sm::multprec_forms_in_use().n, 3);
  // The slack column: a_i at size words; the slice row: c at size words.
  EXPECT_TRUE(equal_at_size(jacobian_entry(1, 3, 3), a1, 3));
  EXPECT_TRUE(equal_at_size(jacobian_entry(2, 3, 3), a2, 3));
  for (integer j = 1; j <= 3; ++j)
    EXPECT_TRUE(equal_at_size(jacobian_entry(3, j, 3), first_slice()(j), 3));
  // The original equations at (2, 3, 0): 3 * 4 = 12 and 3 * 6 = 18.
  const multprec_complex_vectors::vector x =
      multprec_complex_vector_tools::create(cvector(1, {{2, 0}, {3, 0}, {0, 0}}));
  // The third coordinate, the slack variable, is 0, so the slack terms add nothing and the first
  // two values are those of the original equations.
  const multprec_complex_vectors::vector y =
      generic_poly_system_functions::eval(sm::multprec_forms_in_use().eval, x);
  // The point and the results are small integers, so the products are exact and can be compared
  // without a tolerance.
  EXPECT_TRUE(mfn::equal(y(1).re, 48.0));  // (4 + 9 - 1)(2 + 2)
  EXPECT_TRUE(mfn::equal(y(2).re, 72.0));  // (4 + 9 - 1)(3 + 3)
  EXPECT_TRUE(mfn::is_zero(y(1).im));
  // The original system as given.
  const multprec_complex_poly_systems::poly_sys o = sm::original_system();
  const multprec_complex_poly_systems::poly_sys mp = original(circle_equation);
  // This has to stop the test on failure, because the loop below indexes o up to 2.
  ASSERT_EQ(o.last(), 2);
  for (integer i = 1; i <= 2; ++i) EXPECT_TRUE(generic_polynomials::equal(o(i), mp(i)));
}

TEST_F(SamplingMachine, WhileRestrictedTheRestrictedSystemIsInUseAndTheMainOneIsHandedOut) {
  sm::initialize(embedded_circle(first_slice()), original(circle_equation), 1, 2);
  // The two loads differ in system, slice and size (2 and 4), so each check below can tell which
  // machine answered.
  sm::initialize_restricted(embedded_line(second_slice()), original(line_equation), 1, 4);
  EXPECT_TRUE(sm::restricted());
  // Both machines share one settings block, and the later load wins.
  EXPECT_EQ(sm::settings().mpsize, 4);
  EXPECT_TRUE(same_systems(sm::embedded_system(), embedded_circle(first_slice())));
  const multprec_complex_poly_systems::poly_sys o = sm::original_system();
  EXPECT_TRUE(generic_polynomials::equal(o(1), original(circle_equation)(1)));
  // The forms in use are the line's: its witness point solves them.
  const cvector w = line_points(second_slice())[0];
  const cvector y = generic_poly_system_functions::eval(sm::forms_in_use().eval, w);
  for (integer i = 1; i <= 3; ++i) EXPECT_LT(std::abs(cx(y(i))), 1.0E-14);
  EXPECT_TRUE(equal_at_size(jacobian_entry(3, 1, 4), second_slice()(1), 4));
  sm::clear_restricted();
  EXPECT_FALSE(sm::restricted());
  // The main forms come back at size 2, the size they were built with, although the restricted
  // load had raised mpsize to 4.
  EXPECT_TRUE(equal_at_size(jacobian_entry(3, 1, 2), first_slice()(1), 2));
}

TEST_F(SamplingMachine, TargetRowsForNewSlicesAndNoneForNoSlices) {
  sm::initialize(embedded_circle(first_slice()));
  // The new slices take the last rows of the system: with n = 3 and one slice, row 3 - 1 + 1 = 3.
  const target t(slices_of(second_slice()));
  ASSERT_EQ(t.h.first(), 3);
  ASSERT_EQ(t.h.last(), 3);
  EXPECT_TRUE(generic_polynomials::equal(t.h(3), slice_polynomial(second_slice())));
  EXPECT_EQ(t.jf.first_row(), 3);
  EXPECT_EQ(t.jf.last_column(), 3);
  // Any point will do here, since both sides are evaluated at it. It need not lie on the circle or
  // on the slice.
  const cvector x(1, {{0.3, 0.1}, {-0.2, 0.4}, {0.5, -0.6}});
  EXPECT_LT(std::abs(cx(generic_polynomial_functions::eval(t.ep(3), x)) -
                     cx(generic_polynomial_functions::eval(slice_polynomial(second_slice()), x))),
            1.0E-15);
  // The Jacobian row of a linear slice is constant and equals its coefficients 1 to 3, so these
  // are compared exactly.
  for (integer j = 1; j <= 3; ++j)
    EXPECT_EQ(cx(generic_polynomial_functions::eval(t.jf(3, j).get(), x)), cx(second_slice()(j)));

  // The braces matter: with parentheses this line would declare a function. For no slices the
  // first row is 3 - 0 + 1 = 4, one past the last equation, which gives empty ranges.
  const target none{standard_complex_vecvecs::vecvec()};
  EXPECT_EQ(none.h.length(), 0);
  EXPECT_EQ(none.h.first(), 4);
  EXPECT_EQ(none.ep.length(), 0);
  EXPECT_EQ(none.jf.size(), 0);
}

TEST_F(SamplingMachine, SlicesOfTheWrongShapeAreRefused) {
  EXPECT_THROW((void)sm::embed(slices_of(second_slice())), constraint_error);  // empty machine
  sm::initialize(embedded_circle(first_slice()));
  standard_complex_vecvecs::vecvec four(1, 4);
  // Each slice is well formed, but four of them would start at row 3 - 4 + 1 = 0, outside the
  // equations 1 to 3.
  for (integer i = 1; i <= 4; ++i) four(i) = std::make_shared<cvector>(second_slice());
  EXPECT_THROW((void)sm::embed(four), constraint_error);
  standard_complex_vecvecs::vecvec short_one(1, 1);
  // Its range is 0 to 1, a constant and one coefficient, while the system has three unknowns.
  short_one(1) =
      std::make_shared<cvector>(0, std::initializer_list<complex_number>{{1, 0}, {1, 0}});
  EXPECT_THROW((void)sm::embed(short_one), constraint_error);
  // The count of one slice is fine here, but its entry was never assigned a vector.
  EXPECT_THROW((void)sm::embed(standard_complex_vecvecs::vecvec(1, 1)), constraint_error);
}

}  // namespace test_sampling_machine
