/*
 * Checks systems of Laurent polynomials from arithmetic through evaluation to Jacobian matrices.
 * One small system with known derivatives runs through most tests; its values are taken term by
 * term, by nested forms, and by parametric forms that are given the coefficients separately. For
 * Jacobians the parametric path also needs a vector of factors per entry, filled together with the
 * forms. Results that follow the same steps are compared by bits, the others within a tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "laurent_test_helpers.hpp"
#include "poly_test_helpers.hpp"
#include "polynomials/standard_complex_laur_jacomats.hpp"

namespace test_laur_systems {

using namespace quellix;
using namespace quellix_test;
namespace slf = quellix::standard_complex_laur_functions;
namespace lsys = quellix::standard_complex_laur_systems;
namespace lsf = quellix::standard_complex_laur_sysfun;
namespace ljm = quellix::standard_complex_laur_jacomats;
using vec = standard_complex_vectors::vector;
using mat = standard_complex_matrices::matrix;
using c = complex_number;

double distance(const c& x, const c& y) { return std::abs(x.re - y.re) + std::abs(x.im - y.im); }

// Collects one coefficient vector per equation under the equation's own index. Within a vector the
// order is that of slf::coeff, which the parametric forms refer to by position.
standard_complex_vecvecs::vecvec coefficients(const lsys::laur_sys& p) {
  standard_complex_vecvecs::vecvec v(p.first(), p.last());
  for (integer i = p.first(); i <= p.last(); ++i) v(i) = std::make_shared<vec>(slf::coeff(p(i)));
  return v;
}

// p1 = x1^-1 + x2, p2 = x1*x2^-2.
lsys::laur_sys example() {
  // Both equations hold a negative power, one in each unknown, so evaluation at a point needs both
  // coordinates nonzero.
  lsys::laur_sys p(1, 2);
  p(1) = lp({{1, {-1, 0}}, {1, {0, 1}}});
  p(2) = lp({{1, {1, -2}}});
  return p;
}

TEST(LaurentSystems, ArithmeticEquationByEquation) {
  const lsys::laur_sys p = example();
  const lsys::laur_sys s = p + p;
  EXPECT_TRUE(laur::equal(s(1), p(1) * c{2, 0}));
  // Equal terms cancel and leave the null polynomial, not a term with coefficient zero.
  EXPECT_TRUE((p - p)(2).is_null());
  EXPECT_TRUE(laur::equal((-p)(2), -p(2)));
  EXPECT_TRUE(laur::equal((c{0, 1} * p)(1), p(1) * c{0, 1}));
  lsys::laur_sys q(1, 2);
  // q starts with null equations and is changed in place from here on, while p remains the
  // reference.
  lsys::copy(p, q);
  lsys::add(q, p);
  lsys::sub(q, p);
  EXPECT_TRUE(laur::equal(q(1), p(1)));
  lsys::min(q);
  // The negation and the product with -1 undo each other, so q equals p again, as the in-place
  // diff further down requires.
  lsys::mul(q, c{-1, 0});
  EXPECT_TRUE(laur::equal(q(2), p(2)));
  // The const form returns a new system; the call on q below differentiates in place and has to
  // give the same.
  const lsys::laur_sys d = lsys::diff(std::as_const(p), 2);
  EXPECT_TRUE(laur::equal(d(1), lp({{1, {0, 0}}})));
  // By x2, x1*x2^-2 becomes -2*x1*x2^-3: the exponent -2 comes down as a factor and drops by one.
  EXPECT_TRUE(laur::equal(d(2), lp({{-2, {1, -3}}})));
  lsys::diff(q, 2);
  EXPECT_TRUE(laur::equal(q(2), d(2)));
  lsys::clear(q);
  EXPECT_TRUE(q(1).is_null() && q(2).is_null());
  // Clearing nulls the equations but leaves the range of the system as it was.
  EXPECT_EQ(q.first(), 1);
  lsys::link_to_laur_sys l = std::make_shared<lsys::laur_sys>(example());
  lsys::clear(l);
  EXPECT_FALSE(l);
}

TEST(LaurentSystems, FormsOfTheSystem) {
  const lsys::laur_sys p = example();
  const c a{0.5, -1.25}, b{-0.75, 0.4};
  const vec x(1, {a, b});
  const lsf::eval_laur_sys f = lsf::create(p);
  const lsf::eval_coeff_laur_sys g = lsf::create_coeff(p);
  const vec y = lsf::eval(f, x);
  const vec z = lsf::eval(p, x);
  const vec w = lsf::eval(g, coefficients(p), x);
  for (integer i = 1; i <= 2; ++i) {
    EXPECT_TRUE(same_bits(y(i), slf::eval(slf::create(p(i)), x)));
    // Given the system's own coefficients, the parametric forms take the same steps as the nested
    // ones, so the bits agree; term-by-term values need only be close.
    EXPECT_TRUE(same_bits(w(i), y(i)));
    EXPECT_LT(distance(y(i), z(i)), 1e-14);
  }
  vec into(1, 2);
  lsf::eval(into, g, coefficients(p), x);
  EXPECT_TRUE(same_bits(into(2), y(2)));
  lsf::eval(into, f, x);
  EXPECT_TRUE(same_bits(into(1), y(1)));
  // It has two elements as needed, but ranges over 0..1 and not 1..2, which is refused.
  vec wrong(0, 1);
  EXPECT_THROW(lsf::eval(wrong, f, x), constraint_error);
  // Substitution equation by equation: x2 := 2 gives x1^-1 + 2 and x1/4.
  const lsys::laur_sys s = lsf::eval(p, c{2, 0}, 2);
  EXPECT_TRUE(laur::equal(s(1), lp({{1, {-1}}, {2, {0}}})));
  // x2^-2 at x2 = 2 is 0.25, and the remaining polynomial has one unknown, hence one exponent.
  EXPECT_TRUE(laur::equal(s(2), lp({{0.25, {1}}})));
  // An empty system.
  const lsys::laur_sys none(1, 0);
  // The range 1..0 holds no equations, and the forms and values made from it must be empty too.
  EXPECT_EQ(lsf::create(none).length(), 0);
  EXPECT_EQ(lsf::eval(lsf::create(none), x).length(), 0);
  EXPECT_EQ(ljm::create(none).last_row(), 0);
  // A zero coordinate under a negative power raises.
  EXPECT_THROW((void)lsf::eval(f, vec(1, {c{0, 0}, b})), constraint_error);
  lsf::eval_laur_sys h = lsf::create(p);
  lsf::clear(h);
  EXPECT_TRUE(h(1).is_null());
}

TEST(LaurentJacobians, OfTheExample) {
  const lsys::laur_sys p = example();
  const ljm::jaco_mat j = ljm::create(p);
  ASSERT_EQ(j.first_row(), 1);
  ASSERT_EQ(j.last_row(), 2);
  ASSERT_EQ(j.first_column(), 1);
  ASSERT_EQ(j.last_column(), 2);
  EXPECT_TRUE(laur::equal(j(1, 1), lp({{-1, {-2, 0}}})));
  EXPECT_TRUE(laur::equal(j(1, 2), lp({{1, {0, 0}}})));
  EXPECT_TRUE(laur::equal(j(2, 1), lp({{1, {0, -2}}})));
  EXPECT_TRUE(laur::equal(j(2, 2), lp({{-2, {1, -3}}})));

  ljm::eval_coeff_jaco_mat cj(1, 2, 1, 2);
  ljm::mult_factors m(1, 2, 1, 2);
  ljm::create(p, cj, m);
  // At (1, 1) every power is 1, so an entry is just the product of its factor and coefficient.
  // These are small integers, exact in doubles, which allows equal bits on all three paths.
  const vec ones(1, {c{1, 0}, c{1, 0}});
  const c expected[2][2] = {{{-1, 0}, {1, 0}}, {{1, 0}, {-2, 0}}};
  const standard_complex_vecvecs::vecvec cs = coefficients(p);
  const mat values[] = {ljm::eval(ljm::create(j), ones), ljm::eval(j, ones),
                        ljm::eval(cj, m, cs, ones)};
  for (const mat& v : values)
    for (integer i = 1; i <= 2; ++i)
      for (integer k = 1; k <= 2; ++k) {
        SCOPED_TRACE(std::to_string(i) + "," + std::to_string(k));
        EXPECT_TRUE(same_bits(v(i, k), expected[i - 1][k - 1]));
      }
  // Entry by entry, and into a caller's matrix.
  for (integer i = 1; i <= 2; ++i)
    for (integer k = 1; k <= 2; ++k)
      EXPECT_TRUE(same_bits(ljm::eval(cj(i, k), *m(i, k), *cs(i), ones), values[2](i, k)));
  mat a(1, 2, 1, 2);
  // This matrix is overwritten in place and must have the ranges of the forms, here 1..2 both
  // ways.
  ljm::eval(a, cj, m, cs, ones);
  EXPECT_TRUE(same_bits(a(2, 2), expected[1][1]));
  mat b(1, 2, 1, 2);
  ljm::eval(b, ljm::create(j), ones);
  EXPECT_TRUE(same_bits(b(1, 1), expected[0][0]));
  // The factors of equation 1 by x1: term 1 is x2 (total degree 1), term 2
  // is x1^-1.
  EXPECT_TRUE(same_bits((*m(1, 1))(1), {0, 0}));
  EXPECT_TRUE(same_bits((*m(1, 1))(2), {-1, 0}));
  // The single term of equation 2 has x2^-2, so its factor by x2 is -2.
  EXPECT_TRUE(same_bits((*m(2, 2))(1), {-2, 0}));
  // At a point with x1 = 0 the first column raises.
  EXPECT_THROW((void)ljm::eval(ljm::create(j), vec(1, {c{0, 0}, c{1, 0}})), constraint_error);
}

TEST(LaurentJacobians, FactorsOfAConstantBesideANegativePower) {
  // p1 = 5 + 3*x1^-2 in two unknowns: the constant is term 1.
  lsys::laur_sys p(1, 1);
  // Terms are ordered by total degree, here 0 before -2, so the constant owns the first factor and
  // the first coefficient.
  p(1) = lp({{5, {0, 0}}, {3, {-2, 0}}});
  ljm::eval_coeff_jaco_mat cj(1, 1, 1, 2);
  ljm::mult_factors m(1, 1, 1, 2);
  ljm::create(p, cj, m);
  EXPECT_TRUE(same_bits((*m(1, 1))(1), {0, 0}));
  EXPECT_TRUE(same_bits((*m(1, 1))(2), {-2, 0}));
  EXPECT_TRUE(same_bits((*m(1, 2))(1), {0, 0}));
  // x2 occurs in neither term, so both factors are zero and the form stays null.
  EXPECT_TRUE(same_bits((*m(1, 2))(2), {0, 0}));
  EXPECT_TRUE(cj(1, 2).is_null());
  const c a{0.7, 0.2};
  const vec x(1, {a, c{1.5, 0}});
  // Listed in term order, 5 for the constant and 3 for x1^-2; swapping them would give -10/a^3 and
  // not -6/a^3.
  const vec cs(1, {c{5, 0}, c{3, 0}});
  const c v = ljm::eval(cj(1, 1), *m(1, 1), cs, x);
  c e{-6, 0};
  // Three divisions turn -6 into -6/a^3, the derivative of 3*x1^-2 at a.
  for (int r = 0; r < 3; ++r) standard_complex_numbers::div(e, a);
  EXPECT_LT(distance(v, e), 1e-13);
  // A null form evaluates to zero whatever the coefficients are.
  EXPECT_TRUE(same_bits(ljm::eval(cj(1, 2), *m(1, 2), cs, x), {0, 0}));
  // Factors that do not cover the coefficients are refused.
  EXPECT_THROW((void)ljm::eval(cj(1, 1), vec(1, 1), cs, x), constraint_error);
}

TEST(LaurentJacobians, ColumnsFollowTheFirstEquationWithUnknowns) {
  // p(1) stays null, so the number of columns has to come from p(2), whose terms have three
  // exponents.
  lsys::laur_sys p(1, 2);
  p(2) = lp({{1, {-1, 1, 0}}});
  const ljm::jaco_mat j = ljm::create(p);
  EXPECT_EQ(j.last_column(), 3);
  EXPECT_TRUE(j(1, 1).is_null());
  EXPECT_TRUE(laur::equal(j(2, 1), lp({{-1, {-2, 1, 0}}})));
  ljm::link_to_jaco_mat l = std::make_shared<ljm::jaco_mat>(j);
  ljm::link_to_jaco_mat other = l;
  // Only l is reset; other shares the matrix and must still reach its entries.
  ljm::shallow_clear(l);
  EXPECT_FALSE(l);
  EXPECT_TRUE(laur::equal((*other)(2, 1), j(2, 1)));
}

TEST(LaurentJacobians, RandomSystemsAgreeWithTheirDerivatives) {
  seeded r;
  SCOPED_TRACE("seed " + std::to_string(r.seed));
  for (int round = 0; round < 10; ++round) {
    const integer n = 1 + r.below(3);
    lsys::laur_sys p(1, n);
    for (integer i = 1; i <= n; ++i) {
      for (int k = 0; k < 1 + r.below(6); ++k) {
        standard_integer_vectors::vector e(1, n);
        // The shift by 2 gives negative, zero and positive exponents.
        for (integer j = 1; j <= n; ++j) e(j) = r.below(5) - 2;
        laur::add(
            p(i),
            laur::term{r.cnum(), std::make_shared<standard_integer_vectors::vector>(std::move(e))});
      }
    }
    // A round whose first equation has no unknowns is passed over, so the column range can be
    // relied on to be 1..n below.
    if (laur::number_of_unknowns(p(1)) == 0) continue;
    vec x(1, n);
    // Real parts of at least 0.6 keep the coordinates off zero, where the negative powers would
    // raise.
    for (integer j = 1; j <= n; ++j) x(j) = {0.6 + 0.4 * std::abs(r.uniform()), r.uniform()};
    const ljm::jaco_mat j = ljm::create(p);
    ljm::eval_coeff_jaco_mat cj(1, n, 1, n);
    ljm::mult_factors m(1, n, 1, n);
    ljm::create(p, cj, m);
    // Evaluating the derivative polynomials directly gives the reference for the two other paths.
    const mat plain = ljm::eval(j, x);
    const mat nested = ljm::eval(ljm::create(j), x);
    const mat param = ljm::eval(cj, m, coefficients(p), x);
    for (integer i = 1; i <= n; ++i)
      for (integer k = 1; k <= n; ++k) {
        // The tolerance is relative for large entries and at least 1e-9 for small ones.
        const double scale = 1 + distance(plain(i, k), {0, 0});
        EXPECT_LT(distance(nested(i, k), plain(i, k)), 1e-9 * scale);
        EXPECT_LT(distance(param(i, k), plain(i, k)), 1e-9 * scale);
      }
  }
}

}  // namespace test_laur_systems
