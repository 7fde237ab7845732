/*
 * Checks conversions between hyperplane vectors and linear polynomials, elimination of unknowns
 * from polynomials and systems, and the matching reduction of vectors and solution lists, against
 * small cases worked out by hand. The typed fixture states its cases in double literals, lifts
 * them to the coefficient type under test and rounds results back, so one body serves both
 * precisions. The solution tests are untyped: they build standard records and, for multiprecision,
 * convert that list. Solution lists hold links to records, so those tests compare links as well as
 * values, and the order of the deep_clear calls matters.
 */
#include <gtest/gtest.h>

#include <vector>

#include "numbers/multprec_complex_number_tools.hpp"
#include "poly_test_helpers.hpp"
#include "polynomials/multprec_complex_polynomials.hpp"
#include "polynomials/planes_and_polynomials.hpp"

namespace test_planes_and_polynomials {

using namespace quellix;
using namespace quellix_test;
namespace pp = quellix::planes_and_polynomials;
namespace gp = quellix::generic_polynomials;
namespace sls = quellix::standard_complex_solutions;
using E = std::vector<std::vector<natural>>;
using mcomplex = multprec_complex_numbers::complex_number;

// The unnamed pointer is a tag: overloads cannot differ by return type alone, so a null pointer of
// the wanted type selects the conversion.
complex_number to(const complex_number& c, complex_number*) { return c; }
mcomplex to(const complex_number& c, mcomplex*) { return multprec_complex_number_tools::create(c); }
complex_number from(const complex_number& c) { return c; }
complex_number from(const mcomplex& c) { return multprec_complex_number_tools::round(c); }

// Indexed from 1, so position j names the old unknown that becomes new unknown j: with kept({1,
// 3}), old unknown 3 becomes new unknown 2.
pp::kept_unknowns kept(std::initializer_list<integer> k) { return pp::kept_unknowns(1, k); }

// Written once over the coefficients and run in both precisions.
template <class C>
class PlanesAndPolynomials : public ::testing::Test {
 public:
  using poly = gp::poly<C>;
  using vector = generic_vectors::vector<C>;
  using poly_sys = generic_polynomial_systems::poly_sys<C>;
  static C c(double re, double im = 0.0) {
    return to(complex_number{re, im}, static_cast<C*>(nullptr));
  }
  // The range follows from the list: three entries from 0 on give 0..2, the layout of a plane with
  // its constant at 0 and the coefficient of unknown i at i.
  static vector v(integer first, std::initializer_list<complex_number> e) {
    vector r(first, first + static_cast<integer>(e.size()) - 1);
    integer i = first;
    for (const complex_number& x : e) r(i++) = c(x.re, x.im);
    return r;
  }
  static poly p(std::initializer_list<std::pair<integer, std::initializer_list<natural>>> t) {
    return make<C>(t);
  }
  // The coefficient of p at the monomial e, in double precision.
  static complex_number at(const poly& q, std::initializer_list<natural> e) {
    return from(gp::coeff(q, dv(e)));
  }
};

using precisions = ::testing::Types<complex_number, mcomplex>;
TYPED_TEST_SUITE(PlanesAndPolynomials, precisions);

TYPED_TEST(PlanesAndPolynomials, HyperplanesAndTheirCoefficients) {
  // The vector (0, 2, 0, -1) stands for 2*x1 - x3: zero entries make no term, but they still count
  // as unknowns in the exponent vectors.
  const auto h = pp::hyperplane(this->v(0, {{0, 0}, {2, 0}, {0, 0}, {-1, 0}}));
  EXPECT_TRUE(gp::equal(h, this->p({{2, {1, 0, 0}}, {-1, {0, 0, 1}}})));
  // With no term left the result is the null polynomial, not a polynomial with a zero coefficient.
  EXPECT_TRUE(pp::hyperplane(this->v(0, {{0, 0}, {0, 0}, {0, 0}})).is_null());
  // The constant goes to index 0 although it is the last term listed here.
  const auto c = pp::polynomial(this->p({{1, {1, 0}}, {2, {0, 1}}, {-5, {0, 0}}}));
  ASSERT_EQ(c.first(), 0);
  ASSERT_EQ(c.last(), 2);
  const double expected[] = {-5.0, 1.0, 2.0};
  for (integer i = 0; i <= 2; ++i) {
    EXPECT_EQ(from(c(i)).re, expected[i]);
    EXPECT_EQ(from(c(i)).im, 0.0);
  }
  // A null polynomial carries no number of unknowns, so its vector shrinks to the single entry 0
  // at index 0.
  const auto z = pp::polynomial(typename TestFixture::poly{});
  ASSERT_EQ(z.first(), 0);
  ASSERT_EQ(z.last(), 0);
  EXPECT_EQ(from(z(0)).re, 0.0);
  // hyperplane and polynomial invert each other on a linear polynomial.
  const auto plane = this->v(0, {{1.5, -1}, {0, 0}, {-2, 0.5}});
  // The zero at index 1 makes no term, yet comes back as an entry, because the length follows from
  // the number of unknowns and not from the terms present.
  const auto back = pp::polynomial(pp::hyperplane(plane));
  for (integer i = 0; i <= 2; ++i) EXPECT_EQ(from(back(i)).re, from(plane(i)).re);
  // A plane must start at index 0, where the constant is; a vector starting at 1 is refused.
  EXPECT_THROW((void)pp::hyperplane(this->v(1, {{1, 0}})), constraint_error);
}

TYPED_TEST(PlanesAndPolynomials, TheCoefficientFilter) {
  const double tol = 1.0e-8;
  // The coefficient 3 + 1e-10i keeps its real part and gets an imaginary part of exactly zero. The
  // second has magnitude about 9.2e-9, under tol, so it makes no term.
  const auto h = pp::hyperplane(this->v(0, {{0, 0}, {3, 1.0e-10}, {6.0e-9, 7.0e-9}}), tol);
  ASSERT_EQ(gp::number_of_terms(h), 1);
  const complex_number a = this->at(h, {1, 0});
  EXPECT_EQ(a.re, 3.0);
  EXPECT_EQ(a.im, 0.0);
  // A magnitude equal to tol is left out; one above it stays.
  const auto g = pp::hyperplane(this->v(0, {{0.5, 0}, {0.25, 0.25}, {0, 0.75}}), 0.5);
  EXPECT_EQ(exponents_of(g), (E{{0, 1}}));
  auto q = this->p({{1, {2}}, {1, {1}}, {1, {0}}});
  gp::mul(q, this->c(0.5));
  gp::add(q, gp::term<TypeParam>{this->c(2.0), dv({1})});  // 0.5 x^2 + 2.5 x + 0.5
  // Both outer coefficients equal the tolerance. The value 0.5 is exact in binary, so the boundary
  // is hit without rounding, and only 2.5 x stays.
  pp::filter(q, 0.5);
  EXPECT_EQ(exponents_of(q), (E{{1}}));
}

TYPED_TEST(PlanesAndPolynomials, RemovingAnUnknown) {
  const auto p = this->p({{1, {1, 1}}, {3, {1, 0}}});  // x1*x2 + 3*x1
  // Without x2 the monomials x1*x2 and x1 coincide, so their terms must be merged: 1 + 3 = 4.
  const auto r = pp::remove_variable(p, 2);
  EXPECT_EQ(exponents_of(r), (E{{1}}));
  EXPECT_EQ(this->at(r, {1}).re, 4.0);
  // Removing x1 instead turns x1*x2 into y1 and 3*x1 into a constant, which do not merge.
  EXPECT_EQ(exponents_of(pp::remove_variable(p, 1)), (E{{1}, {0}}));
  EXPECT_THROW((void)pp::remove_variable(p, 3), constraint_error);
}

TYPED_TEST(PlanesAndPolynomials, SubstitutingPolynomials) {
  // x1 + x2 - 1 = 0 with x1 kept: x2 = 1 - y1.
  const auto s =
      pp::substituting_polynomial(1, kept({1}), this->v(0, {{-1, 0}, {1, 0}, {1, 0}}), 1.0e-8);
  EXPECT_TRUE(gp::equal(s, this->p({{-1, {1}}, {1, {0}}})));
  typename TestFixture::poly_sys sys(1, 1);
  sys(1) = s;
  // x1*x2^2 becomes y1 - 2*y1^2 + y1^3.
  const auto r = pp::substitute(this->p({{1, {1, 2}}}), 1, 0, kept({1}), sys);
  // Here y1*(1 - y1)^2 is expanded and collected, as y1 times 1 - 2*y1 + y1^2.
  EXPECT_TRUE(gp::equal(r, this->p({{1, {3}}, {-2, {2}}, {1, {1}}})));
  // A zero substituting polynomial removes the terms with a power of its
  // unknown and keeps the others.
  typename TestFixture::poly_sys zero(1, 1);
  // The only entry of zero is still the null polynomial. x1*x2 has x2 to the power 1 and vanishes;
  // 2*x1 has it to the power 0 and becomes 2*y1.
  const auto z = pp::substitute(this->p({{1, {1, 1}}, {2, {1, 0}}}), 1, 0, kept({1}), zero);
  EXPECT_TRUE(gp::equal(z, this->p({{2, {1}}})));
  // With level 1 the last unknown follows the kept ones:
  // x1*x2*x3^2 becomes y1*y2^2 - y1^2*y2^2.
  typename TestFixture::poly_sys in_two(1, 1);
  // The substituting polynomial must be written in the unknowns of the result, so 1 - y1 carries
  // exponent vectors of length 2 here.
  in_two(1) = this->p({{-1, {1, 0}}, {1, {0, 0}}});
  // The second argument counts the unknowns of the result: one kept plus one for the level, so 2.
  const auto l = pp::substitute(this->p({{1, {1, 1, 2}}}), 2, 1, kept({1}), in_two);
  EXPECT_TRUE(gp::equal(l, this->p({{-1, {2, 2}}, {1, {1, 2}}})));
  // The eliminated unknown in the middle, kept ones renumbered.
  typename TestFixture::poly_sys two(1, 1);
  two(1) = this->p({{2, {0, 1}}});  // x2 = 2*y2
  // x1 becomes y1 and x3 becomes y2, so x1*x2*x3 turns into y1*(2*y2)*y2 = 2*y1*y2^2.
  const auto m = pp::substitute(this->p({{1, {1, 1, 1}}, {1, {0, 0, 1}}}), 2, 0, kept({1, 3}), two);
  EXPECT_TRUE(gp::equal(m, this->p({{2, {1, 2}}, {1, {0, 1}}})));
}

TYPED_TEST(PlanesAndPolynomials, RestrictingASystem) {
  // The range starts at 0 so that the checks below show the result taking over the range of the
  // system.
  typename TestFixture::poly_sys p(0, 1);
  p(0) = this->p({{1, {1, 2}}});                             // x1*x2^2
  p(1) = this->p({{1, {1, 0}}, {1, {0, 1}}, {-1, {0, 0}}});  // x1 + x2 - 1
  using vecvec =
      std::conditional_t<std::is_same_v<TypeParam, complex_number>,
                         standard_complex_vecvecs::vecvec, multprec_complex_vecvecs::vecvec>;
  // The container holds links to vectors, so the plane is wrapped in a shared pointer; the alias
  // above picks the container that matches the coefficient type.
  vecvec hyps(1, 1);
  hyps(1) = std::make_shared<typename TestFixture::vector>(this->v(0, {{-1, 0}, {1, 0}, {1, 0}}));
  const auto r = pp::restrict_to_linear_space(p, 0, kept({1}), hyps, 1.0e-8);
  ASSERT_EQ(r.first(), 0);
  ASSERT_EQ(r.last(), 1);
  EXPECT_TRUE(gp::equal(r(0), this->p({{1, {3}}, {-2, {2}}, {1, {1}}})));
  // This equation is the plane itself: y1 + (1 - y1) - 1 cancels completely and leaves the null
  // polynomial.
  EXPECT_TRUE(r(1).is_null());
  // Solving the planes for the eliminated unknowns first and then substituting must agree with the
  // one-step call above.
  const auto subs = pp::substituting_polynomials(1, 1, kept({1}), hyps, 1.0e-8);
  const auto one = pp::restrict_to_linear_space(p(0), 0, kept({1}), subs, 1.0e-8);
  EXPECT_TRUE(gp::equal(one, r(0)));
}

TYPED_TEST(PlanesAndPolynomials, RemovingCoordinates) {
  const auto x = this->v(1, {{1, 0}, {2, 0}, {3, 0}, {4, -1}});
  // The result has three entries: coordinates 1 and 3, then the last one, which level 1 carries
  // along. Coordinate 2 is dropped.
  const auto r = pp::remove_variables(x, 1, 3, kept({1, 3}));
  ASSERT_EQ(r.first(), 1);
  ASSERT_EQ(r.last(), 3);
  EXPECT_EQ(from(r(1)).re, 1.0);
  EXPECT_EQ(from(r(2)).re, 3.0);
  EXPECT_EQ(from(r(3)).im, -1.0);
}

TEST(PlanesAndPolynomials, MultiprecisionFilterOfANumber) {
  struct row {
    double re, im, fre, fim;
  };
  // Each row gives a number and its filtered value. A part below the tolerance becomes exactly
  // zero while the other part is kept unchanged.
  const row rows[] = {{3, 2, 3, 2}, {3, 1e-10, 3, 0}, {1e-9, -4, 0, -4}, {5e-9, -5e-9, 0, 0}};
  for (const row& r : rows) {
    const mcomplex f = pp::filter(multprec_complex_number_tools::create({r.re, r.im}), 1.0e-8);
    EXPECT_EQ(from(f).re, r.fre);
    EXPECT_EQ(from(f).im, r.fim);
  }
}

// The multiplicity field and the three error fields get fixed nonzero values, so a reduction that
// forgets to carry them over is noticed.
sls::link_to_solution record(std::initializer_list<complex_number> v, double t) {
  auto s = std::make_shared<sls::solution>(static_cast<integer>(v.size()));
  integer i = 0;
  for (const complex_number& c : v) s->v(++i) = c;
  s->t = {t, 0.0};
  s->m = 2;
  s->err = 1e-10;
  s->rco = 0.5;
  s->res = 1e-14;
  return s;
}

TEST(PlanesAndPolynomials, RestrictingSolutions) {
  sls::solution_list sols, last;
  // Solution k is (k, 2k, 3k + i) with t = k, so a value read later tells which record and
  // coordinate it came from.
  for (int k = 1; k <= 3; ++k)
    sls::append(sols, last, record({{1.0 * k, 0}, {2.0 * k, 0}, {3.0 * k, 1}}, k));
  // Coordinate 2 is kept and the last one follows for level 1, so (1, 2, 3 + i) becomes (2, 3 +
  // i).
  const auto s = pp::remove_variables(*sls::retrieve(sols, 1), 1, kept({2}));
  ASSERT_EQ(s.n, 2);
  EXPECT_EQ(s.v(1).re, 2.0);
  EXPECT_EQ(s.v(2).im, 1.0);
  EXPECT_EQ(s.t.re, 1.0);
  EXPECT_EQ(s.m, 2);
  EXPECT_EQ(s.err, 1e-10);
  EXPECT_EQ(s.rco, 0.5);
  EXPECT_EQ(s.res, 1e-14);

  sls::solution_list all = pp::remove_variables(sols, 1, kept({2}));
  ASSERT_EQ(sls::list_of_solutions::length_of(all), 3);
  EXPECT_EQ(sls::retrieve(all, 3)->v(1).re, 6.0);
  // This compares links, not contents: the reduced list must hold records of its own.
  EXPECT_NE(sls::retrieve(all, 1), sls::retrieve(sols, 1));

  // Only position 2 gets a new, shorter record; positions 1 and 3 hold the same links as the given
  // list, which itself stays unchanged.
  sls::solution_list r = pp::restrict_solution(sols, 2, 1, kept({2}));
  ASSERT_EQ(sls::list_of_solutions::length_of(r), 3);
  EXPECT_EQ(sls::retrieve(r, 1), sls::retrieve(sols, 1));
  EXPECT_EQ(sls::retrieve(r, 3), sls::retrieve(sols, 3));
  EXPECT_NE(sls::retrieve(r, 2), sls::retrieve(sols, 2));
  EXPECT_EQ(sls::retrieve(r, 2)->n, 2);
  EXPECT_EQ(sls::retrieve(sols, 2)->n, 3);
  // A position outside the list shares every record.
  sls::solution_list none = pp::restrict_solution(sols, 4, 1, kept({2}));
  for (natural k = 1; k <= 3; ++k) EXPECT_EQ(sls::retrieve(none, k), sls::retrieve(sols, k));
  // Clearing the given list first leaves the shared records to the other.
  sls::deep_clear(sols);
  EXPECT_EQ(sls::retrieve(r, 3)->v(3).re, 9.0);
  EXPECT_EQ(sls::retrieve(none, 1)->n, 3);
  sls::deep_clear(r);
  sls::deep_clear(none);
  sls::deep_clear(all);
}

TEST(PlanesAndPolynomials, RestrictingMultiprecisionSolutions) {
  namespace mls = quellix::multprec_complex_solutions;
  sls::solution_list sols, last;
  for (int k = 1; k <= 2; ++k)
    sls::append(sols, last, record({{1.0 * k, 0}, {2.0 * k, 0}, {3.0 * k, 1}}, k));
  mls::solution_list msols = mls::create(sols);
  // Record 2 is (2, 4, 6 + i), so keeping coordinate 2 and the last one gives (4, 6 + i).
  const mls::solution s = pp::remove_variables(*mls::retrieve(msols, 2), 1, kept({2}));
  ASSERT_EQ(s.n, 2);
  EXPECT_EQ(from(s.v(1)).re, 4.0);
  EXPECT_EQ(from(s.v(2)).re, 6.0);
  EXPECT_EQ(from(s.v(2)).im, 1.0);
  EXPECT_EQ(from(s.t).re, 2.0);
  EXPECT_EQ(s.m, 2);
  // These values went through multiprecision and back, so the comparison allows a few units in the
  // last place.
  EXPECT_DOUBLE_EQ(multprec_floating_numbers::round(s.err), 1e-10);
  EXPECT_DOUBLE_EQ(multprec_floating_numbers::round(s.rco), 0.5);
  EXPECT_DOUBLE_EQ(multprec_floating_numbers::round(s.res), 1e-14);
  mls::solution_list r = pp::remove_variables(msols, 1, kept({2}));
  ASSERT_EQ(mls::list_of_solutions::length_of(r), 2);
  EXPECT_NE(mls::retrieve(r, 1), mls::retrieve(msols, 1));
  // The copies own their numbers: clearing the given list leaves them.
  mls::deep_clear(msols);
  EXPECT_EQ(from(mls::retrieve(r, 1)->v(1)).re, 2.0);
  mls::deep_clear(r);
  sls::deep_clear(sols);
}

}  // namespace test_planes_and_polynomials
