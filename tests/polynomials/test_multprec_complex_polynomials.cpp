/*
 * Exercises polynomials, systems and Jacobian matrices whose coefficients are multiprecision
 * complex numbers. A random system in doubles is copied term by term into multiprecision, so the
 * same coefficients and the same point pass through both evaluators, and the multiprecision
 * results are rounded to doubles before they are compared. Systems are evaluated directly on their
 * terms and also through forms built beforehand. Other tests guard the shared constants one_term
 * and one_poly, and demand exact values at a point where doubles lose every digit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "numbers/multprec_complex_number_tools.hpp"
#include "numbers/multprec_complex_ring.hpp"
#include "poly_test_helpers.hpp"
#include "polynomials/multprec_complex_jaco_matrices.hpp"
#include "polynomials/multprec_complex_poly_sysfun.hpp"
#include "polynomials/standard_complex_jaco_matrices.hpp"
#include "polynomials/standard_complex_poly_sysfun.hpp"
#include "vectors/multprec_complex_vector_tools.hpp"

namespace test_multprec_complex_polynomials {

using namespace quellix;
using namespace quellix_test;
namespace mcp = quellix::multprec_complex_polynomials;
namespace mcs = quellix::multprec_complex_poly_systems;
namespace mcf = quellix::multprec_complex_poly_functions;
namespace msf = quellix::multprec_complex_poly_sysfun;
namespace mjm = quellix::multprec_complex_jaco_matrices;
namespace scs = quellix::standard_complex_poly_systems;
namespace ssf = quellix::standard_complex_poly_sysfun;
namespace sjm = quellix::standard_complex_jaco_matrices;
namespace mfn = quellix::multprec_floating_numbers;
using mcomplex = multprec_complex_numbers::complex_number;
using mvec = multprec_complex_vectors::vector;
using svec = standard_complex_vectors::vector;

// The value comes in as a double, so pass numbers a double holds exactly, such as -3.0 or 0.25; a
// third is made by dividing mp(1.0) by mp(3.0).
mcomplex mp(double re, double im = 0.0) {
  return multprec_complex_number_tools::create(complex_number{re, im});
}

bool is_one(const mcomplex& c) { return multprec_complex_numbers::equal(c, mp(1.0)); }

// The polynomial with the same terms and coefficients 16 digits long.
mcp::poly to_multprec(const standard_complex_polynomials::poly& p) {
  // r starts as the null polynomial and grows by add. The coefficient is converted, while the term
  // handed to add points at p's own exponent vector.
  mcp::poly r;
  standard_complex_polynomials::walk_terms(p, [&](const standard_complex_polynomials::term& t) {
    mcp::add(r, mcp::term{multprec_complex_number_tools::create(t.cf), t.dg});
  });
  return r;
}

mcs::poly_sys to_multprec(const scs::poly_sys& p) {
  mcs::poly_sys r(p.first(), p.last());
  for (integer i = p.first(); i <= p.last(); ++i) r(i) = to_multprec(p(i));
  return r;
}

TEST(MultprecComplexPolynomials, OneTermAndOnePoly) {
  EXPECT_TRUE(is_one(mcp::one_term.cf));
  EXPECT_FALSE(mcp::one_term.dg);
  ASSERT_EQ(mcp::number_of_terms(mcp::one_poly), 1);
  EXPECT_TRUE(mcp::equal(mcp::one_poly, mcp::create(1)));
  EXPECT_TRUE(mcp::null_poly.is_null());
  // A polynomial made from one_term owns its coefficient: clearing it, or
  // changing it, leaves the ring's one and one_term as they were.
  mcp::poly p = mcp::create(mcp::one_term);
  // mul and min work in place, so a coefficient shared with the constants would show up below as
  // -3 or -1 where one is expected.
  mcp::mul(p, mp(-3.0));
  mcp::clear(p);
  mcp::poly q = mcp::one_poly;
  mcp::min(q);
  mcp::clear(q);
  EXPECT_TRUE(is_one(multprec_complex_ring::one));
  EXPECT_TRUE(is_one(mcp::one_term.cf));
  EXPECT_TRUE(mcp::equal(mcp::one_poly, mcp::create(1)));
  mcp::initialise();
  EXPECT_TRUE(is_one(mcp::head(mcp::one_poly).cf));
}

TEST(MultprecComplexPolynomials, ListExceptionsNameTheInstance) {
  mcp::term_list l;
  try {
    (void)generic_lists::head_of(l);
    // Reached when head_of returns normally, so a missing exception fails the test; an exception
    // of another type passes the handler and fails it too.
    FAIL();
  } catch (const mcp::term_list_is_null& e) {
    EXPECT_STREQ(e.what(),
                 "generic_lists:176 instantiated at generic_polynomials:16 instantiated at "
                 "multprec_complex_polynomials:4");
  }
}

TEST(MultprecComplexPolynomials, ScalarsAreMultiprecision) {
  auto p = make<mcomplex>({{2, {1, 0}}, {-1, {0, 0}}});
  const mcomplex third = mp(1.0) / mp(3.0);
  mcp::mul(p, third);
  EXPECT_TRUE(multprec_complex_numbers::equal(mcp::coeff(p, dv({1, 0})), mp(2.0) * third));
  const auto q = third * p;
  // The second product turns -1 into -third*third. equal takes no tolerance, so the expected value
  // repeats the multiplications; a directly computed -1/9 could differ in its last digits.
  EXPECT_TRUE(multprec_complex_numbers::equal(mcp::coeff(q, dv({0, 0})), mp(-1.0) * third * third));
}

// A random system in double precision, its multiprecision copy, and a point
// in both: the values of the forms agree to double precision.
TEST(MultprecEvaluation, AgreesWithDoublePrecision) {
  seeded r;
  SCOPED_TRACE("seed " + std::to_string(r.seed));
  const integer n = 3;
  for (int round = 0; round < 10; ++round) {
    scs::poly_sys sp(1, n);
    for (integer i = 1; i <= n; ++i) sp(i) = random_poly(r, n, 6, 4);
    const mcs::poly_sys mp_sys = to_multprec(sp);
    svec sx(1, n);
    for (integer i = 1; i <= n; ++i) sx(i) = r.cnum();
    const mvec mx = multprec_complex_vector_tools::create(sx);

    const svec sy = ssf::eval(ssf::create(sp), sx);
    // Rounding comes after the evaluation, so the multiprecision work is done at full length. The
    // bound of 1e-13 below is absolute, not relative to the size of the values.
    const svec my_horner = multprec_complex_vector_tools::round(msf::eval(msf::create(mp_sys), mx));
    const svec my_terms = multprec_complex_vector_tools::round(msf::eval(mp_sys, mx));
    for (integer i = 1; i <= n; ++i) {
      EXPECT_LT(standard_complex_numbers::absval(sy(i) - my_horner(i)), 1e-13);
      EXPECT_LT(standard_complex_numbers::absval(sy(i) - my_terms(i)), 1e-13);
    }

    const sjm::jaco_mat sj = sjm::create(sp);
    const mjm::jaco_mat mj = mjm::create(mp_sys);
    const auto sa = sjm::eval(sjm::create(sj), sx);
    const auto ma = mjm::eval(mjm::create(mj), mx);
    const auto mt = mjm::eval(mj, mx);
    // The loops below take their column bound from sa, so a narrower ma has to stop the test here.
    ASSERT_EQ(ma.last_column(), sa.last_column());
    for (integer i = 1; i <= n; ++i)
      for (integer k = 1; k <= sa.last_column(); ++k) {
        const complex_number h = multprec_complex_number_tools::round(ma(i, k));
        const complex_number t = multprec_complex_number_tools::round(mt(i, k));
        EXPECT_LT(standard_complex_numbers::absval(sa(i, k) - h), 1e-13);
        EXPECT_LT(standard_complex_numbers::absval(sa(i, k) - t), 1e-13);
      }
  }
}

// f1 = x1^2 - 2*x1 + 1 = (x1 - 1)^2 and f2 = x1*x2 - x2 at x1 = 1 + 10^-20,
// x2 = 1: the values 10^-40 and 10^-20 and the Jacobian (2*10^-20, 0;
// 1, 10^-20) are exact in 48 digits, while in double precision x1 is 1 and
// every one of them is 0.
TEST(MultprecEvaluation, CarriesMoreDigits) {
  mcs::poly_sys p(1, 2);
  p(1) = make<mcomplex>({{1, {2, 0}}, {-2, {1, 0}}, {1, {0, 0}}});
  p(2) = make<mcomplex>({{1, {1, 1}}, {-1, {0, 1}}});
  const integer size = 5;
  // One is widened before 10^-20 is added: the sum needs 21 digits, and if it were rounded to 1,
  // every value expected to be tiny would come out as 0.
  mfn::floating_number x1 = mfn::expand(mfn::create(1), size);
  mfn::add(x1, mfn::create(1, -20));
  mvec x(1, 2);
  x(1) = multprec_complex_numbers::create(x1);
  x(2) = mp(1.0);
  // x(2) was made from a double; this gives it the same length as x(1).
  multprec_complex_vector_tools::set_size(x, size);

  const mcomplex e20 = multprec_complex_numbers::create(mfn::create(1, -20));
  const mcomplex e40 = multprec_complex_numbers::create(mfn::create(1, -40));
  // On the terms, x1^2 is 1 + 2*10^-20 + 10^-40, which takes 41 digits; subtracting 2 + 2*10^-20
  // and adding 1 leaves 10^-40. Nested, (x1 - 2)*x1 is -1 + 10^-40, and adding 1 gives the same.
  // Nothing is rounded in 48 digits, so exact equality can be asked of both.
  const mvec y = msf::eval(msf::create(p), x);
  const mvec yt = msf::eval(p, x);
  for (const mvec* v : {&y, &yt}) {
    EXPECT_TRUE(multprec_complex_numbers::equal((*v)(1), e40));
    EXPECT_TRUE(multprec_complex_numbers::equal((*v)(2), e20));
  }
  const mjm::jaco_mat j = mjm::create(p);
  const auto a = mjm::eval(mjm::create(j), x);
  // The entries are the values of 2*x1 - 2, 0, x2 and x1 - 1.
  EXPECT_TRUE(multprec_complex_numbers::equal(a(1, 1), mp(2.0) * e20));
  EXPECT_TRUE(multprec_complex_numbers::equal(a(1, 2), mp(0.0)));
  EXPECT_TRUE(multprec_complex_numbers::equal(a(2, 1), mp(1.0)));
  EXPECT_TRUE(multprec_complex_numbers::equal(a(2, 2), e20));
  EXPECT_DOUBLE_EQ(multprec_complex_number_tools::round(y(1)).re, 1e-40);

  // The same system in double precision at the nearest double point.
  scs::poly_sys sp(1, 2);
  sp(1) = cp({{1, {2, 0}}, {-2, {1, 0}}, {1, {0, 0}}});
  sp(2) = cp({{1, {1, 1}}, {-1, {0, 1}}});
  // Doubles next to 1 lie about 10^-16 apart, so rounding drops the 10^-20 and x1 becomes exactly
  // 1.
  const svec sx = multprec_complex_vector_tools::round(x);
  const svec sy = ssf::eval(ssf::create(sp), sx);
  EXPECT_EQ(sy(1).re, 0.0);
  EXPECT_EQ(sy(2).re, 0.0);
}

TEST(MultprecEvaluation, CoefficientParametricForms) {
  mcs::poly_sys p(1, 2);
  p(1) = make<mcomplex>({{1, {2, 0}}, {1, {0, 1}}});   // x1^2 + x2
  p(2) = make<mcomplex>({{3, {1, 1}}, {-1, {0, 0}}});  // 3*x1*x2 - 1
  const mvec x(1, {mp(0.5, -1.0), mp(2.0, 0.25)});
  multprec_complex_vecvecs::vecvec c(1, 2);
  for (integer i = 1; i <= 2; ++i) c(i) = std::make_shared<mvec>(mcf::coeff(p(i)));
  const mvec y = msf::eval(msf::create_coeff(p), c, x);
  const mvec yh = msf::eval(msf::create(p), x);
  mjm::eval_coeff_jaco_mat j(1, 2, 1, 2);
  mjm::mult_factors m(1, 2, 1, 2);
  // create fills j and m together, and eval needs both. The coefficients come from c at evaluation
  // time, so the same vectors serve the values and the derivatives.
  mjm::create(p, j, m);
  const auto a = mjm::eval(j, m, c, x);
  const auto ah = mjm::eval(mjm::create(mjm::create(p)), x);
  for (integer i = 1; i <= 2; ++i) {
    // The difference is formed in multiprecision and rounded afterwards. Rounding each value first
    // would leave errors near 10^-16 and make a bound of 1e-30 meaningless.
    EXPECT_LT(standard_complex_numbers::absval(multprec_complex_number_tools::round(y(i) - yh(i))),
              1e-30);
    for (integer k = 1; k <= 2; ++k)
      EXPECT_LT(standard_complex_numbers::absval(
                    multprec_complex_number_tools::round(a(i, k) - ah(i, k))),
                1e-30);
  }
  mjm::clear(j);
  mjm::clear(m);
  EXPECT_TRUE(j(1, 1).is_null());
  EXPECT_FALSE(m(1, 1));
}

}  // namespace test_multprec_complex_polynomials
