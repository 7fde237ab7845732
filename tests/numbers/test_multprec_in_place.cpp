// The multiprecision arithmetic in place: the forms that write into their
// first operand give the numbers of the value forms, bit for bit, and once
// their operands are sized they allocate nothing; the quotient in words
// gives the digits of the digit-by-digit development; sums with zeros follow
// the rules of the sum.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "../common/allocation_counting.hpp"
#include "multprec_floating_helpers.hpp"
#include "multprec_quotient_helpers.hpp"
#include "numbers/multprec_complex_numbers.hpp"

namespace test_multprec_in_place {

// The allocations that f makes.
template <class F>
std::size_t allocations_of(F&& f) {
  const quellix_test::counting_scope scope;
  f();
  return scope.count();
}

using namespace quellix;
using namespace quellix::test_multprec;
namespace mc = multprec_complex_numbers;
using mc::complex_number;

// A random number of the given size with every word random (the top one
// nonzero), a random sign and an exponent in -40 .. 40, or one of the
// special operands: a zero of that size, a one, 10^8 - 1 in every word.
floating_number random_number(word_source& src, natural size) {
  std::vector<std::int32_t> w(static_cast<std::size_t>(size) + 1);
  switch (src.pick(12)) {
    case 0:
      return mf::expand(mf::create(0, static_cast<integer>(src.pick(9)) - 4), size);
    case 1:
      return mf::expand(mf::create(1), size);
    case 2:
      for (auto& x : w) x = 99999999;
      break;
    case 3:  // few digits in a long array
      w.back() = 0;
      w[0] = 1 + static_cast<std::int32_t>(src.pick(99));
      break;
    default:
      for (auto& x : w) x = src.word();
      if (w.back() == 0) w.back() = 1 + static_cast<std::int32_t>(src.pick(99999999));
  }
  const bool plus = src.pick(2) == 0;
  return mf::create(fraction_of_words(w, plus), static_cast<integer>(src.pick(81)) - 40);
}

floating_number zero_of(natural size, integer exponent) {
  return mf::expand(mf::create(0, exponent), size);
}

// ---------------------------------------------------------------------------
// Sums with zeros.

TEST(MultprecSumsOfZeros, FollowTheRulesOfTheSum) {
  // 0 x 10^-1647 of size 0 and the zero of size 1.
  const floating_number z0 = mf::create(0, -1647);
  const floating_number z1 = zero_of(1, 0);
  const floating_number five = mf::create(5);
  {
    floating_number f = z0;
    mf::add(f, z1);  // a zero first operand: a copy of the second
    EXPECT_TRUE(same_number(f, z1));
    EXPECT_TRUE(same_number(z0 + z1, z1));
  }
  {
    floating_number f = z1;
    mf::add(f, 0.0);  // the conversion of 0.0: fraction 0, exponent 0, size 0
    EXPECT_TRUE(same_number(f, mf::create(0.0)));
    EXPECT_EQ(mf::size_fraction(f), 0);
  }
  {
    // f1 - f2 is f1 plus the negated f2: a negated copy of f2 for a zero f1.
    EXPECT_TRUE(same_number(z0 - z1, -z1));
    EXPECT_TRUE(same_number(0.0 - z1, -z1));
    EXPECT_TRUE(same_number(z1 - z0, -z0));
    // sub in place leaves f1 as it is when f2 is zero.
    floating_number f = z0;
    mf::sub(f, z1);
    EXPECT_TRUE(same_number(f, z0));
  }
  {
    floating_number f = z0;
    mf::add(f, five);
    EXPECT_TRUE(same_number(f, five));
    f = five;
    mf::add(f, z1);
    EXPECT_TRUE(same_number(f, five));
    EXPECT_TRUE(same_number(five + z1, five));
    EXPECT_TRUE(same_number(z1 + five, five));
  }
}

// ---------------------------------------------------------------------------
// In place against the value forms.

TEST(MultprecInPlace, GivesTheNumbersOfTheValueForms) {
  const std::uint64_t seed = test_seed();
  SCOPED_TRACE("seed " + std::to_string(seed));
  word_source src(seed);
  for (int trial = 0; trial < 3000; ++trial) {
    const natural s1 = static_cast<natural>(src.pick(5)), s2 = static_cast<natural>(src.pick(5));
    const floating_number a = random_number(src, s1), b = random_number(src, s2);
    SCOPED_TRACE(fields(a) + " and " + fields(b));
    floating_number f = a;
    mf::add(f, b);
    EXPECT_TRUE(same_number(f, a + b)) << "add";
    f = a;
    mf::sub(f, b);
    if (!mf::is_zero(b)) {
      EXPECT_TRUE(same_number(f, a - b)) << "sub";
    }
    f = a;
    mf::mul(f, b);
    if (!mf::is_zero(a)) {
      EXPECT_TRUE(same_number(f, a * b)) << "mul";
    }
    if (!mf::is_zero(b)) {
      f = a;
      mf::div(f, b);
      if (!mf::is_zero(a)) {
        EXPECT_TRUE(same_number(f, a / b)) << "div";
      }
    }
    // An operand that is also the result.
    f = a;
    mf::add(f, f);
    EXPECT_TRUE(same_number(f, a + a)) << "add to itself";
    f = a;
    mf::mul(f, f);
    EXPECT_TRUE(same_number(f, a * a)) << "square";
    f = a;
    mf::sub(f, f);
    EXPECT_TRUE(mf::is_zero(f));
  }
}

// ---------------------------------------------------------------------------
// The quotient in words against the digit-by-digit development.

void expect_reference_quotients(word_source& src, natural max_size, int trials) {
  for (int trial = 0; trial < trials; ++trial) {
    const natural s1 = static_cast<natural>(src.pick(static_cast<std::uint64_t>(max_size) + 1));
    const natural s2 = static_cast<natural>(src.pick(static_cast<std::uint64_t>(max_size) + 1));
    const floating_number a = random_number(src, s1), b = random_number(src, s2);
    if (mf::is_zero(b)) continue;
    ASSERT_TRUE(same_number(a / b, reference_quotient(a, b))) << fields(a) << " / " << fields(b);
  }
}

TEST(MultprecQuotient, GivesTheDigitsOfTheDevelopment) {
  const std::uint64_t seed = test_seed();
  SCOPED_TRACE("seed " + std::to_string(seed));
  word_source src(seed);
  expect_reference_quotients(src, 3, 4000);
  expect_reference_quotients(src, 12, 600);
  expect_reference_quotients(src, 40, 60);
}

TEST(MultprecQuotient, SpecialOperands) {
  struct row {
    const char* a;
    integer ea;
    const char* b;
    integer eb;
  };
  // Exact quotients, repeating ones, rounding up into a new power of ten,
  // a quotient whose next digits are zeros, divisors of one word.
  const row rows[] = {
      {"1", 0, "3", 0},
      {"2", 0, "3", 0},
      {"1", 0, "7", 0},
      {"6", 0, "3", 0},
      {"-1", 5, "8", -3},
      {"99999999999999999", 0, "1", 0},
      {"999999999999999999999999", 0, "999999999999999999999999", 0},
      {"1", 0, "99999999999999999999999", 0},
      {"10000000000000001", 0, "100000000000000000000000001", 0},
      {"123456789012345678901234567890", 0, "-99999999", 0},
      {"5", 0, "9999999999999999", 0},
      {"199999999999999995", 0, "2", 0},
      {"1", 0, "100000000000000000000000000000001", 0},
  };
  for (const row& r : rows) {
    const floating_number a = number(r.a, r.ea), b = number(r.b, r.eb);
    SCOPED_TRACE(std::string(r.a) + " / " + r.b);
    EXPECT_TRUE(same_number(a / b, reference_quotient(a, b)));
    for (natural s = 1; s <= 3; ++s) {
      const floating_number ae = mf::expand(a, s);
      EXPECT_TRUE(same_number(ae / b, reference_quotient(ae, b))) << "expanded by " << s;
      EXPECT_TRUE(same_number(b / ae, reference_quotient(b, ae))) << "expanded by " << s;
    }
  }
  EXPECT_THROW(number("1", 0) / mf::create(0, 3), constraint_error);
  EXPECT_TRUE(same_number(mf::create(0, 3) / mf::create(0.0), mf::create(0.0)));
}

// ---------------------------------------------------------------------------
// Complex numbers in place against the template's own forms.

TEST(MultprecComplexInPlace, GivesTheNumbersOfTheTemplate) {
  const std::uint64_t seed = test_seed();
  SCOPED_TRACE("seed " + std::to_string(seed));
  word_source src(seed + 1);
  const auto same = [](const complex_number& x, const complex_number& y) {
    return same_number(x.re, y.re) && same_number(x.im, y.im);
  };
  const auto part = [&](natural size) -> floating_number {
    switch (src.pick(6)) {
      case 0:
        return zero_of(size, static_cast<integer>(src.pick(5)));
      case 1:  // parts of equal or opposite magnitude
        return mf::expand(mf::create(src.pick(2) == 0 ? 3 : -3), size);
      default:
        return random_number(src, size);
    }
  };
  for (int trial = 0; trial < 3000; ++trial) {
    const natural s = static_cast<natural>(src.pick(4));
    const complex_number a{part(s), part(s)}, b{part(s), part(s)};
    SCOPED_TRACE(fields(a.re) + " " + fields(a.im) + " and " + fields(b.re) + " " + fields(b.im));
    complex_number c = a;
    mc::mul(c, b);
    EXPECT_TRUE(same(c, generic_complex_numbers::detail::product(a, b))) << "mul";
    c = a;
    mc::mul(c, c);
    EXPECT_TRUE(same(c, generic_complex_numbers::detail::product(a, a))) << "square";
    c = a;
    mc::add(c, b);
    EXPECT_TRUE(same(c, complex_number{a.re + b.re, a.im + b.im})) << "add";
    c = a;
    mc::sub(c, b);
    EXPECT_TRUE(same(c, complex_number{a.re - b.re, a.im - b.im})) << "sub";
    c = a;
    mc::min(c);
    EXPECT_TRUE(same(c, complex_number{-a.re, -a.im})) << "min";
    // The quotient, or its error with the dividend unchanged.
    std::optional<complex_number> q;
    try {
      q = generic_complex_numbers::detail::quotient(a, b);
    } catch (const constraint_error&) {
    }
    c = a;
    if (q) {
      mc::div(c, b);
      EXPECT_TRUE(same(c, *q)) << "div";
    } else {
      EXPECT_THROW(mc::div(c, b), constraint_error) << "div";
      EXPECT_TRUE(same(c, a)) << "div raising";
    }
    if (!(mf::is_zero(a.re) && mf::is_zero(a.im))) {
      c = a;
      mc::div(c, c);
      EXPECT_TRUE(same(c, generic_complex_numbers::detail::quotient(a, a))) << "by itself";
    }
  }
}

// ---------------------------------------------------------------------------
// No allocation once sized.

TEST(MultprecInPlace, AllocatesNothingOnceSized) {
  std::mt19937_64 gen(test_seed());
  word_source src(test_seed());
  const floating_number a = random_number(src, 1), b = random_number(src, 1);
  floating_number c = mf::expand(mf::create(3), 1), d = mf::create(7);
  mf::div(c, d);  // 3/7 in two words
  floating_number f = a, g = b;
  double sink = 0.0;
  const auto round_of_operations = [&] {
    mf::copy(a, f);
    mf::add(f, b);
    mf::mul(f, c);
    mf::sub(f, a);
    mf::div(f, c);
    mf::add(f, 0.5);
    mf::mul(f, 1.25);
    mf::sub(f, 2.0);
    mf::div(f, 3.0);
    mf::copy(b, g);
    mf::mul(g, g);
    mf::add(g, f);
    sink += mf::round(f) + mf::trunc(g);
    sink += mf::equal(f, 0.25) + (f < 1.5) + (f > -1.5) + (2.0 < g) + (2.0 > g);
  };
  round_of_operations();
  EXPECT_EQ(allocations_of([&] {
              for (int k = 0; k < 1000; ++k) round_of_operations();
            }),
            0u);
  EXPECT_TRUE(std::isfinite(sink));
  // The complex products and sums in place, the sizes kept.
  const complex_number x{a, b}, y{c, d};
  complex_number z = x;
  const auto complex_round = [&] {
    z = x;
    mc::mul(z, y);
    mc::add(z, x);
    mc::sub(z, y);
    mc::mul(z, z);
    mc::div(z, y);
    mc::min(z);
    mc::div(z, z);
  };
  complex_round();
  EXPECT_EQ(allocations_of([&] {
              for (int k = 0; k < 1000; ++k) complex_round();
            }),
            0u);
}

}  // namespace test_multprec_in_place
