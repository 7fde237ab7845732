/*
 * Checks at compile time which number types satisfy ring_number and field_number, and at run time
 * how the functions of abstract_ring behave on doubles, complex doubles and multiprecision
 * numbers. Two probe types, alike but for one operation, show that the concepts also refuse a
 * type. The probes and their traits stand between two blocks of test_abstract_ring, because the
 * assertions on them need both complete. The run-time tests cover zero tests, finiteness,
 * conjugate, real part and magnitude, and give the multiprecision types the same numbers as the
 * doubles, so the two can be compared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "numbers/abstract_ring.hpp"
#include "numbers/multprec_complex_numbers.hpp"
#include "numbers/multprec_floating_numbers.hpp"
#include "numbers/multprec_integer_numbers.hpp"
#include "numbers/standard_complex_numbers.hpp"
#include "numbers/standard_floating_numbers.hpp"
#include "numbers/standard_integer_numbers.hpp"

namespace test_abstract_ring {

using namespace quellix;
using abstract_ring::field_number;
using abstract_ring::real_of;
using abstract_ring::ring_number;
using multprec_floating_numbers::floating_number;
using multprec_integer_numbers::integer_number;
using dcomplex = standard_complex_numbers::complex_number;
using mcomplex = multprec_complex_numbers::complex_number;

// Every number instance is a ring; the real and complex fields are fields,
// the integers are not.
static_assert(ring_number<double>);
static_assert(ring_number<integer>);
static_assert(ring_number<natural>);
static_assert(ring_number<dcomplex>);
static_assert(ring_number<integer_number>);
static_assert(ring_number<floating_number>);
static_assert(ring_number<mcomplex>);

static_assert(field_number<double>);
static_assert(field_number<dcomplex>);
static_assert(field_number<floating_number>);
static_assert(field_number<mcomplex>);
// Integer division drops the remainder, 7 / 2 giving 3, so integers have no true quotients.
static_assert(!field_number<integer>);
static_assert(!field_number<integer_number>);

// The real type of a complex number is the type of its parts; a real number is its own real type.
static_assert(std::is_same_v<real_of<dcomplex>, double>);
static_assert(std::is_same_v<real_of<mcomplex>, floating_number>);
static_assert(std::is_same_v<real_of<double>, double>);

}  // namespace test_abstract_ring

// Types that miss one operation of the contract: probe<false> has
// everything of a ring but the in-place product; probe<true> is a ring, but
// no field (it claims one and has no division).
namespace concept_probe {

// The flag selects no member; it only makes two distinct types, so that an overload can exist for
// one and not for the other. The operations are free functions in this namespace, where
// argument-dependent lookup finds them for the concept.
template <bool WithMul>
struct probe {
  int v = 0;
};
template <bool M>
bool equal(const probe<M>& a, const probe<M>& b) {
  return a.v == b.v;
}
template <bool M>
void copy(const probe<M>& a, probe<M>& b) {
  b = a;
}
template <bool M>
void add(probe<M>& a, const probe<M>& b) {
  a.v += b.v;
}
template <bool M>
void sub(probe<M>& a, const probe<M>& b) {
  a.v -= b.v;
}
// Not a template, unlike its neighbours: it takes probe<true> only, and nothing converts a
// probe<false> to that. Making it a template on M would give both probes the product and break the
// first assertion below.
inline void mul(probe<true>& a, const probe<true>& b) { a.v *= b.v; }
template <bool M>
void min(probe<M>& a) {
  a.v = -a.v;
}
template <bool M>
void clear(probe<M>& a) {
  a.v = 0;
}
template <bool M>
probe<M> operator+(const probe<M>& a, const probe<M>& b) {
  return {a.v + b.v};
}
template <bool M>
probe<M> operator-(const probe<M>& a, const probe<M>& b) {
  return {a.v - b.v};
}
template <bool M>
probe<M> operator*(const probe<M>& a, const probe<M>& b) {
  return {a.v * b.v};
}
template <bool M>
probe<M> operator-(const probe<M>& a) {
  return {-a.v};
}

}  // namespace concept_probe

namespace quellix::abstract_ring {
// One partial specialization serves both probes, so their traits cannot be the cause when one is
// accepted and the other refused. It has no is_finite, conj or absval, and probe<true> still
// passes as a ring.
template <bool M>
struct number_traits<concept_probe::probe<M>> {
  using T = concept_probe::probe<M>;
  using real = T;
  // Were this false, the field assertion below could hold because of the flag alone and would say
  // nothing about the missing operations.
  static constexpr bool field = true;
  static T zero() { return {0}; }
  static T one() { return {1}; }
  static T create(integer i) { return {i}; }
  static bool is_zero(const T& x) noexcept { return x.v == 0; }
  static bool equals_zero(const T& x) { return x.v == 0; }
};
}  // namespace quellix::abstract_ring

namespace test_abstract_ring {

static_assert(!ring_number<concept_probe::probe<false>>, "a type without mul is no ring");
// Supports the assertion before it: if this probe failed too, the refusal of probe<false> could
// have some cause other than the missing mul.
static_assert(ring_number<concept_probe::probe<true>>);
static_assert(!field_number<concept_probe::probe<true>>, "a ring without division is no field");
// A type without traits is no number.
struct bare {};
static_assert(!ring_number<bare>);

// The tests are exact, with no tolerance: 5e-324, the smallest positive double, is not zero, while
// -0.0 compares equal to 0.0. A NaN equals nothing, so it is not zero either.
TEST(AbstractRing, ZeroTestsOfDoubles) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE(abstract_ring::is_zero(0.0));
  EXPECT_TRUE(abstract_ring::is_zero(-0.0));
  EXPECT_FALSE(abstract_ring::is_zero(nan));
  EXPECT_FALSE(abstract_ring::is_zero(5e-324));
  EXPECT_TRUE(abstract_ring::equals_zero(-0.0));
}

// Both forms agree on finite numbers; on an infinite part is_zero answers false, while equals_zero
// throws constraint_error.
TEST(AbstractRing, ComplexZeroTestsRaiseOnlyInTheRingForm) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_TRUE(abstract_ring::is_zero(dcomplex{0.0, -0.0}));
  // A test by the squared modulus would fail here, since 1e-300 squared underflows to zero; each
  // part has to be looked at by itself.
  EXPECT_FALSE(abstract_ring::is_zero(dcomplex{0.0, 1e-300}));
  EXPECT_FALSE(abstract_ring::is_zero(dcomplex{inf, 0.0}));
  EXPECT_TRUE(abstract_ring::equals_zero(dcomplex{-0.0, 0.0}));
  EXPECT_FALSE(abstract_ring::equals_zero(dcomplex{1.0, 0.0}));
  EXPECT_THROW(abstract_ring::equals_zero(dcomplex{inf, 0.0}), constraint_error);
}

// The extremes of the double range count as finite, and one infinite or NaN part makes a complex
// number not finite.
TEST(AbstractRing, FinitenessOfEveryPart) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  using real = abstract_ring::number_traits<double>;
  using complex = abstract_ring::number_traits<dcomplex>;
  EXPECT_TRUE(real::is_finite(1.7976931348623157e308));
  EXPECT_FALSE(real::is_finite(-inf));
  EXPECT_FALSE(real::is_finite(nan));
  EXPECT_TRUE(complex::is_finite(dcomplex{-0.0, 5e-324}));
  EXPECT_FALSE(complex::is_finite(dcomplex{1.0, inf}));
  EXPECT_FALSE(complex::is_finite(dcomplex{nan, 0.0}));
  // The lowest 32-bit integer is written as a difference because 2147483648 does not fit an int.
  EXPECT_TRUE(abstract_ring::number_traits<integer>::is_finite(-2147483647 - 1));
  EXPECT_TRUE(abstract_ring::number_traits<mcomplex>::is_finite(abstract_ring::one<mcomplex>()));
}

TEST(AbstractRing, ConjugateRealPartAndMagnitude) {
  const dcomplex z{-3.0, 4.0};
  const dcomplex c = abstract_ring::conj(z);
  EXPECT_EQ(c.re, -3.0);
  EXPECT_EQ(c.im, -4.0);
  // Starts with values that differ from the expected ones, so a part left unwritten would show.
  dcomplex into{9.0, 9.0};
  abstract_ring::conj(z, into);
  EXPECT_EQ(into.re, -3.0);
  EXPECT_EQ(into.im, -4.0);
  EXPECT_EQ(abstract_ring::real_part(z), -3.0);
  double r = 0.0;
  abstract_ring::real_part(z, r);
  EXPECT_EQ(r, -3.0);
  // The magnitude is the sum of the absolute values of the parts, 3 + 4 = 7, and not the modulus,
  // which would be 5.
  EXPECT_EQ(abstract_ring::absval(z), 7.0);
  abstract_ring::absval(z, r);
  EXPECT_EQ(r, 7.0);
  EXPECT_EQ(abstract_ring::conj(-2.5), -2.5);
  EXPECT_EQ(abstract_ring::absval(-2.5), 2.5);
  // A NaN part throws here, whereas is_finite above answers false for one.
  EXPECT_THROW(abstract_ring::absval(dcomplex{std::nan(""), 0.0}), constraint_error);
}

TEST(AbstractRing, MultiprecisionTraitsAgreeWithTheDoubleOnes) {
  const mcomplex z = multprec_complex_numbers::create(multprec_floating_numbers::create(-3.0),
                                                      multprec_floating_numbers::create(4.0));
  EXPECT_FALSE(abstract_ring::is_zero(z));
  EXPECT_TRUE(abstract_ring::is_zero(abstract_ring::zero<mcomplex>()));
  EXPECT_TRUE(abstract_ring::equals_zero(abstract_ring::zero<floating_number>()));
  EXPECT_TRUE(abstract_ring::is_zero(floating_number{}));  // the null number is zero
  const mcomplex c = abstract_ring::conj(z);
  EXPECT_TRUE(multprec_floating_numbers::equal(c.im, -4.0));
  mcomplex into = abstract_ring::one<mcomplex>();
  abstract_ring::conj(z, into);
  EXPECT_TRUE(multprec_floating_numbers::equal(into.re, -3.0));
  EXPECT_TRUE(multprec_floating_numbers::equal(into.im, -4.0));
  // Starts as the null number, so absval must be able to fill an empty result; real_part then has
  // to replace the 7 left in it by -3.
  floating_number r;
  abstract_ring::absval(z, r);
  EXPECT_TRUE(multprec_floating_numbers::equal(r, 7.0));
  abstract_ring::real_part(z, r);
  EXPECT_TRUE(multprec_floating_numbers::equal(r, -3.0));
  EXPECT_TRUE(abstract_ring::is_zero(multprec_integer_numbers::create(0)));
  EXPECT_FALSE(abstract_ring::is_zero(multprec_integer_numbers::create(-7)));
}

}  // namespace test_abstract_ring
