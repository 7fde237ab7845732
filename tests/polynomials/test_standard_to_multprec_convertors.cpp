/*
 * Polynomials, exponent vectors and systems with double coefficients are converted to
 * multiprecision and held against their originals, and the size of the converted fractions is then
 * changed. The coefficients are first laid out in a list in term order, so that they can be
 * compared by position with the numbers made straight from the doubles. Equality is exact wherever
 * no digits are lost; a tolerance appears only after the fractions have been shortened.
 */
#include <gtest/gtest.h>

#include <vector>

#include "numbers/multprec_floating_numbers.hpp"
#include "poly_test_helpers.hpp"
#include "polynomials/standard_to_multprec_convertors.hpp"

namespace test_standard_to_multprec_convertors {

using namespace quellix;
using namespace quellix::standard_to_multprec_convertors;
using quellix_test::cp;
using quellix_test::dv;
using quellix_test::exponents_of;
namespace mfn = multprec_floating_numbers;
namespace mcp = multprec_complex_polynomials;
namespace mfp = multprec_floating_polynomials;

// The coefficients of a polynomial in term order.
template <class Poly>
auto coefficients_of(const Poly& p) {
  // One test keeps such a list while the polynomial it came from is resized, so the list needs
  // values of its own, filled in through the ring's copy.
  std::vector<typename Poly::number> r;
  walk_terms(p, [&](const auto& t) {
    r.emplace_back();
    abstract_ring::copy(t.cf, r.back());
  });
  return r;
}

TEST(StandardToMultprec, ConvertsCoefficientsAndCopiesExponents) {
  const standard_complex_polynomials::poly p = cp({{1, {2, 0}}, {3, {0, 1}}, {-2, {}}});
  standard_complex_polynomials::poly q = p;
  // The factor makes both parts of each coefficient nonzero, and 0.1 has no finite binary
  // fraction, so a conversion that dropped low bits or the imaginary part would show.
  standard_complex_polynomials::mul(q, standard_complex_numbers::create(0.1, -0.25));
  const mcp::poly m = convert(q);
  EXPECT_EQ(exponents_of(m), exponents_of(q));
  const auto cs = coefficients_of(m);
  std::size_t k = 0;
  standard_complex_polynomials::walk_terms(q, [&](const standard_complex_polynomials::term& t) {
    EXPECT_TRUE(mfn::equal(cs[k].re, mfn::create(t.cf.re)));
    EXPECT_TRUE(mfn::equal(cs[k].im, mfn::create(t.cf.im)));
    ++k;
  });
  EXPECT_EQ(k, cs.size());

  // The vector starts at index 3 with the entries 4 and 5, so entry 4 is 5; a conversion that
  // renumbered from 1 would fail.
  const standard_natural_vectors::link_to_vector d =
      std::make_shared<standard_natural_vectors::vector>(3, std::initializer_list<natural>{4, 5});
  const auto e = convert(d);
  ASSERT_TRUE(e);
  EXPECT_NE(e.get(), d.get());
  EXPECT_EQ(e->first(), 3);
  EXPECT_EQ((*e)(4), 5);
  EXPECT_FALSE(convert(standard_natural_vectors::link_to_vector{}));
}

TEST(StandardToMultprec, SystemsKeepTheirRange) {
  // The range starts at 2 to reveal renumbering, and equation 3 is left unset to show that a null
  // polynomial stays null.
  standard_complex_poly_systems::poly_sys p(2, 3);
  p(2) = cp({{1, {1}}});
  const multprec_complex_poly_systems::poly_sys m = convert(p);
  ASSERT_EQ(m.first(), 2);
  ASSERT_EQ(m.last(), 3);
  EXPECT_EQ(mcp::number_of_terms(m(2)), 1);
  EXPECT_TRUE(m(3).is_null());
}

TEST(StandardToMultprec, SetSizeExtendsWithZerosAndRoundsWhenSmaller) {
  standard_complex_polynomials::poly p = cp({{1, {1}}, {1, {}}});
  // The double nearest 1/3 fills its whole fraction with nonzero bits throughout, so a larger size
  // can only append zeros while a small one has to round.
  standard_complex_polynomials::mul(p, standard_complex_numbers::create(1.0 / 3.0));
  mcp::poly m = convert(p);
  const auto before = coefficients_of(m);
  set_size(m, 6);
  auto after = coefficients_of(m);
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t k = 0; k < after.size(); ++k) {
    EXPECT_EQ(mfn::size_fraction(after[k].re), 6);
    EXPECT_TRUE(mfn::equal(after[k].re, before[k].re));  // no digits added
  }
  // Size 0 still leaves a usable number: it agrees with 1/3 to within 1e-7, no longer exactly.
  set_size(m, 0);
  after = coefficients_of(m);
  for (const auto& c : after) {
    EXPECT_EQ(mfn::size_fraction(c.re), 0);
    EXPECT_NEAR(mfn::round(c.re), 1.0 / 3.0, 1e-7);
  }

  mfp::poly f;
  mfp::add(f, mfp::term{mfn::create(0.1), dv({1})});
  multprec_floating_poly_systems::poly_sys fs(1, 1);
  fs(1) = f;
  // The same call on a system has to reach the coefficients of its polynomials, here real ones.
  set_size(fs, 4);
  walk_terms(fs(1), [](const mfp::term& t) {
    EXPECT_EQ(mfn::size_fraction(t.cf), 4);
    EXPECT_TRUE(mfn::equal(t.cf, mfn::create(0.1)));
  });
}

}  // namespace test_standard_to_multprec_convertors
