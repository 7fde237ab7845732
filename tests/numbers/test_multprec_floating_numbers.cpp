/*
 * Checks decimal multiple-precision floating numbers, each an integer fraction times a power of
 * ten, from creation and comparison through conversion, precision control and arithmetic. The
 * fixed cases compare the text given by fields(), and often the size, which is the number of
 * eight-digit words in the fraction less one. The random sums and products read back the operands
 * as stored, compute exactly on decimal strings, and round that result to the larger operand's
 * size before comparing. Quotients are instead multiplied back and held to an error bound.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "multprec_floating_helpers.hpp"
#include "numbers/multprec_floating_numbers.hpp"
#include "numbers/multprec_floating_ring.hpp"

namespace quellix {
namespace test_multprec_floating_numbers {

using namespace test_multprec;
using mf::floating_number;

// ------------------------------------------------------------- creation

struct double_case {
  double x;
  const char* fields;
  // Words of the fraction less one, so it can exceed what the digits shown need: 10^100 has 101
  // digits, which fill 13 words, hence size 12 although fields() prints a single digit.
  natural size;
};

TEST(MultprecFloatingCreate, FromDoubles) {
  const double_case cases[] = {
      {0.0, "0e0", 0},
      {1.0, "1e0", 2},
      // The size is that of the power of ten of the leading digit after
      // scaling to 16 or 17 digits: 10^16 (size 2) or 10^15 (size 1).
      {0.5, "5e-1", 2},
      {123.0, "123e0", 2},
      {-2.5, "-25e-1", 2},
      {0.1, "1e-1", 2},
      {1.0 / 3.0, "3333333333333333e-16", 2},
      {0.05, "5e-2", 1},
      {1.0E+100, "1e100", 12},
      {-7.0E-12, "-7e-12", 1},
  };
  for (const auto& c : cases) {
    const floating_number f = mf::create(c.x);
    EXPECT_EQ(fields(f), c.fields) << c.x;
    EXPECT_EQ(mf::size_fraction(f), c.size) << c.x;
  }
  // Exact equality is possible because 0.1 is stored as 1e-1, without the tail of its binary form;
  // the samples of the next test need a tolerance.
  EXPECT_EQ(mf::round(mf::create(0.1)), 0.1);
}

TEST(MultprecFloatingCreate, SixteenSignificantDigitsTruncated) {
  const double samples[] = {2.0 / 3.0, 1.0 / 7.0, 6.02214076E+23, -9.87654321E-200, 1.7E+308};
  for (double x : samples) {
    const floating_number f = mf::create(x);
    EXPECT_LE(mf::decimal_places_fraction(f), 16) << x;
    // The quotient makes the tolerance relative, so one bound serves 10^-200 and 10^308 alike.
    // Cutting after 16 significant digits loses less than 10^-15 of the value; the rest is room
    // for the conversion back.
    EXPECT_NEAR(mf::round(f) / x, 1.0, 4.0E-15) << x;
  }
  EXPECT_EQ(fields(mf::create(1.0E-300)), "1e-300");
  // The smallest doubles scale up in two steps instead of overflowing.
  const floating_number tiny = mf::create(5.0E-320);
  EXPECT_LE(mf::decimal_places_fraction(tiny), 16);
  // Doubles this small are spaced about 5e-324 apart, roughly 10^-4 of the value, so the tolerance
  // has to be far wider than for normal doubles.
  EXPECT_NEAR(mf::round(tiny) / 5.0E-320, 1.0, 1.0E-3);
}

TEST(MultprecFloatingCreate, NotFiniteRaises) {
  EXPECT_THROW(mf::create(std::nan("")), constraint_error);
  EXPECT_THROW(mf::create(HUGE_VAL), constraint_error);
}

TEST(MultprecFloatingCreate, FromIntegers) {
  // An integer argument gives the shortest fraction, size 0, where the double 1.0 gives size 2.
  // The overload chosen therefore sets the working precision of later operations.
  EXPECT_EQ(mf::size_fraction(mf::create(1)), 0);
  EXPECT_EQ(fields(mf::create(120, 0)), "12e1");
  // Trailing zeros count towards the exponent: -4500 * 10^-3 is -45 * 10^-1.
  EXPECT_EQ(fields(mf::create(-4500, -3)), "-45e-1");
  // A zero fraction keeps its exponent.
  EXPECT_EQ(mi::create(mf::exponent(mf::create(0, 7))), 7);
  EXPECT_EQ(fields(mf::create(mi::create(250), mi::create(-1))), "25e0");
}

TEST(MultprecFloatingCreate, Precision) {
  // The size is the number of words needed for the digits, less one: 16 digits fill two words, 17
  // need a third. The way back gives full words, 8 * (size + 1), so 1 digit becomes size 0 and
  // then 8 digits.
  EXPECT_EQ(mf::decimal_to_size(16), 1);
  EXPECT_EQ(mf::decimal_to_size(17), 2);
  EXPECT_EQ(mf::decimal_to_size(8), 0);
  EXPECT_EQ(mf::decimal_to_size(1), 0);
  EXPECT_EQ(mf::size_to_decimal(0), 8);
  EXPECT_EQ(mf::size_to_decimal(3), 32);
  EXPECT_THROW(mf::decimal_to_size(0), constraint_error);
}

TEST(MultprecFloatingRing, ZeroAndOne) {
  EXPECT_EQ(fields(multprec_floating_ring::zero), "0e0");
  EXPECT_EQ(fields(multprec_floating_ring::one), "1e0");
  // The ring's one has the size of create(1.0), not the size 0 of create(1), and the generic one
  // below must agree with it.
  EXPECT_EQ(mf::size_fraction(multprec_floating_ring::one), 2);
  const floating_number one = abstract_ring::one<floating_number>();
  EXPECT_EQ(fields(one), "1e0");
  EXPECT_EQ(mf::size_fraction(one), 2);
  EXPECT_TRUE(mf::is_zero(abstract_ring::zero<floating_number>()));
}

// ---------------------------------------------------------- comparisons

TEST(MultprecFloatingCompare, ZerosWhateverTheirExponents) {
  const floating_number a = mf::create(0, 3), b = mf::create(0, -5);
  EXPECT_TRUE(mf::equal(a, b));
  EXPECT_FALSE(a < b);
  EXPECT_FALSE(a > b);
  EXPECT_TRUE(mf::equal(floating_number(), a));
  // Zero has to be recognised before magnitudes are compared, since its exponent of 40 would
  // otherwise place it above 5.
  EXPECT_TRUE(mf::create(0, 40) < mf::create(5));
  EXPECT_TRUE(mf::create(5) > mf::create(0, 40));
  EXPECT_TRUE(mf::create(0, -40) > mf::create(-5));
}

struct order_case {
  floating_number a, b;
  int order;  // -1: a < b, 0: equal, 1: a > b
};

TEST(MultprecFloatingCompare, Order) {
  // Equal values may have different fractions and exponents, as 15e-1 and 150e-2 do. The long pair
  // is 12345678.9012345678 against 12345678.90123456789, which differ only from the eleventh
  // decimal on, beyond the digits of a double.
  const order_case cases[] = {
      {mf::create(-1), mf::create(-100), 1},
      {mf::create(-100), mf::create(-1), -1},
      {number("15", -1), number("150", -2), 0},
      {number("15", -1), number("151", -2), -1},
      {number("-15", -1), number("-151", -2), 1},
      {number("999", 0), number("1", 3), -1},
      {number("1", 3), number("1000", 0), 0},
      {number("123456789012345678", -10), number("1234567890123456789", -11), -1},
      {number("-3", 0), number("2", -7), -1},
      {mf::create(1.0), mf::create(1), 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(mf::equal(c.a, c.b), c.order == 0) << fields(c.a) << " " << fields(c.b);
    EXPECT_EQ(c.a < c.b, c.order < 0) << fields(c.a) << " " << fields(c.b);
    EXPECT_EQ(c.a > c.b, c.order > 0) << fields(c.a) << " " << fields(c.b);
    // The mirrored comparison must agree with the direct one, so each row also tests its operands
    // in the other order.
    EXPECT_EQ(c.b<c.a, c.order> 0) << fields(c.a) << " " << fields(c.b);
  }
}

TEST(MultprecFloatingCompare, WithDoubles) {
  const floating_number f = number("25", -1);
  EXPECT_TRUE(mf::equal(f, 2.5));
  EXPECT_TRUE(f < 3.0);
  EXPECT_TRUE(2.0 < f);
  EXPECT_TRUE(f > -1.0);
  EXPECT_TRUE(3.0 > f);
  EXPECT_FALSE(f > 2.5);
}

// ------------------------------------------------------------ queries

TEST(MultprecFloatingQueries, SignsAndPlaces) {
  const floating_number f = number("-12345", -2);
  EXPECT_TRUE(mf::negative(f));
  EXPECT_FALSE(mf::positive(f));
  EXPECT_EQ(mf::sign(f), -1);
  EXPECT_EQ(mf::decimal_places_fraction(f), 5);
  // Digits are counted without the sign, so the exponent -2 has one place.
  EXPECT_EQ(mf::decimal_places_exponent(f), 1);
  EXPECT_EQ(fields(mf::absval(f)), "12345e-2");
  EXPECT_EQ(mf::sign(floating_number()), 0);
  EXPECT_EQ(mf::decimal_places_fraction(floating_number()), 0);
}

TEST(MultprecFloatingQueries, CopyAndClear) {
  floating_number a = number("314", -2), b = number("7", 0);
  mf::copy(a, b);
  // Clearing the source after the copy shows that the two numbers do not share their words. A
  // cleared number has null parts and still counts as zero.
  mf::clear(a);
  EXPECT_EQ(fields(b), "314e-2");
  EXPECT_TRUE(mf::is_zero(a));
  EXPECT_TRUE(mf::fraction(a).is_null());
  EXPECT_TRUE(mf::exponent(a).is_null());
}

// ------------------------------------------------ conversions to doubles

TEST(MultprecFloatingToDouble, RoundsOnlyAboveHalfInTheThirdWord) {
  // Words are listed lowest first, so this is 12345678 00000000 50000000 * 10^-8, or
  // 1234567800000000.5. An exact half stays down in this conversion, unlike in the rounding by
  // words tested further on.
  const floating_number at_half{fraction_of_words({50000000, 0, 12345678}), mi::create(-8)};
  const floating_number above{fraction_of_words({50000001, 0, 12345678}), mi::create(-8)};
  EXPECT_EQ(mf::round(at_half), 1234567800000000.0);
  EXPECT_EQ(mf::round(above), 1234567800000001.0);
  EXPECT_EQ(mf::trunc(above), 1234567800000000.0);
  // The sign does not enter the rounding: a negative number moves away from zero just as its
  // absolute value does.
  EXPECT_EQ(mf::round(-above), -1234567800000001.0);
}

TEST(MultprecFloatingToDouble, RangeOfTheDoubles) {
  EXPECT_EQ(mf::round(floating_number()), 0.0);
  EXPECT_EQ(mf::round(number("25", -1)), 2.5);
  EXPECT_EQ(mf::round(number("1", 400)), HUGE_VAL);
  EXPECT_EQ(mf::round(number("-1", 400)), -HUGE_VAL);
  EXPECT_EQ(mf::round(number("1", -400)), 0.0);
  // The exponent 2 * 10^10 does not fit in 32 bits, so the range has to be decided on the
  // multiple-precision exponent before any narrowing.
  EXPECT_EQ(mf::round(mf::create(1, mi::create(2000000000) * 10)), HUGE_VAL);
  const double samples[] = {1.0, -2.75, 1.0E-10, 6.02214076E+23, 1.0 / 7.0};
  for (double x : samples) EXPECT_NEAR(mf::round(mf::create(x)) / x, 1.0, 1.0E-15) << x;
}

// ---------------------------------------------------- precision control

TEST(MultprecFloatingPrecision, RoundAndTruncByWords) {
  // The fraction 333333333 has nine digits in two words. It is shifted to the left end before a
  // word is dropped, giving 33333333 30000000; dropping the low word unshifted would leave the
  // single digit 3. The exponent goes from -9 to -16 by the shift and to -8 by the drop.
  floating_number third{fraction_of_words({33333333, 3}), mi::create(-9)};
  floating_number two_thirds{fraction_of_words({66666666, 6}), mi::create(-9)};
  mf::round_in_place(third, 1);
  mf::round_in_place(two_thirds, 1);
  EXPECT_EQ(fields(third), "33333333e-8");
  EXPECT_EQ(fields(two_thirds), "66666667e-8");
  EXPECT_EQ(mf::size_fraction(third), 0);
  const floating_number t{fraction_of_words({66666666, 6}), mi::create(-9)};
  EXPECT_EQ(fields(mf::trunc(t, 1)), "66666666e-8");
  // A dropped word of exactly 50000000 rounds up here.
  const floating_number half{fraction_of_words({50000000, 12345678}), mi::create(0)};
  EXPECT_EQ(fields(mf::round(half, 1)), "12345679e8");
  // At least one word must remain, so dropping both words of a two-word fraction raises.
  EXPECT_THROW(mf::round(half, 2), constraint_error);
}

TEST(MultprecFloatingPrecision, InPlaceTruncDoesNotNormalise) {
  floating_number f{fraction_of_words({0, 12345670}), mi::create(0)};
  mf::trunc_in_place(f, 1);
  // The word is read directly to show that its trailing zero is still there. The form that returns
  // a new number moves that zero into the exponent, giving 1234567e9.
  EXPECT_EQ(mf::fraction(f).magnitude().words()[0], 12345670);
  EXPECT_EQ(mi::create(mf::exponent(f)), 8);
  EXPECT_EQ(fields(mf::trunc(floating_number{fraction_of_words({0, 12345670}), mi::create(0)}, 1)),
            "1234567e9");
}

TEST(MultprecFloatingPrecision, RoundingUpAllNines) {
  const floating_number f{fraction_of_words({60000000, 99999999, 99999999}), mi::create(0)};
  // Rounding up turns the two remaining words of nines into 10^16, which needs 17 digits and would
  // spill into a third word. The number must be renormalised to stay at two words: 10^16 * 10^8 is
  // 1e24.
  const floating_number r = mf::round(f, 1);
  EXPECT_EQ(fields(r), "1e24");
  EXPECT_EQ(mf::size_fraction(r), 1);
}

TEST(MultprecFloatingPrecision, ExpandAndSetSize) {
  floating_number f = number("314159", -5);
  const floating_number g = mf::expand(f, 3);
  EXPECT_EQ(mf::size_fraction(g), 3);
  EXPECT_TRUE(mf::equal(g, f));
  // The argument is the size wanted; growing appends precision without changing the value.
  mf::set_size(f, 4);
  EXPECT_EQ(mf::size_fraction(f), 4);
  EXPECT_EQ(fields(f), "314159e-5");
  floating_number third = mf::create(1) / mf::expand(mf::create(3), 2);
  // The quotient has 24 threes at size 2 and is cut to one word here. Setting the same size again
  // must change nothing.
  mf::set_size(third, 0);
  EXPECT_EQ(fields(third), "33333333e-8");
  mf::set_size(third, 0);
  EXPECT_EQ(fields(third), "33333333e-8");
}

// ----------------------------------------------------------- arithmetic

TEST(MultprecFloatingArithmetic, SumsAtTheirSizes) {
  const floating_number three = mf::create(1) + mf::create(2);
  EXPECT_EQ(fields(three), "3e0");
  EXPECT_EQ(mf::size_fraction(three), 0);
  // Exponents 20 apart: the small operand lies below the precision.
  EXPECT_EQ(fields(mf::create(1, 20) + mf::create(1)), "1e20");
  // The exact sum needs two words and is rounded back to one.
  EXPECT_EQ(fields(mf::create(1, 15) + mf::create(1)), "1e15");
  EXPECT_EQ(fields(mf::create(1, 7) + mf::create(1)), "10000001e0");
  const floating_number x = number("-123456789", -4);
  const floating_number d = x - x;
  EXPECT_TRUE(mf::is_zero(d));
  EXPECT_TRUE(mf::equal(d, 0.0));
  EXPECT_EQ(fields(mf::create(25, -1) - 1.0), "15e-1");
  EXPECT_EQ(fields(1.0 - mf::create(25, -1)), "-15e-1");
  EXPECT_EQ(fields(mf::create(25, -1) + 0.5), "3e0");
}

TEST(MultprecFloatingArithmetic, Quotients) {
  EXPECT_EQ(fields(mf::create(1) / mf::create(3)), "33333333e-8");
  EXPECT_EQ(fields(mf::create(2) / mf::create(3)), "66666667e-8");
  EXPECT_EQ(fields(mf::create(1) / mf::create(4)), "25e-2");
  EXPECT_EQ(fields(mf::create(-1) / mf::create(4)), "-25e-2");
  EXPECT_EQ(fields(mf::create(7) / mf::create(-7)), "-1e0");
  // The dividend has nine digits and so size 1; the larger size of the two operands sets the
  // quotient's precision.
  EXPECT_EQ(fields(number("123456789", 0) / mf::create(3)), "41152263e0");
  EXPECT_THROW(mf::create(5) / floating_number(), constraint_error);
  EXPECT_THROW(mf::create(5) / 0.0, constraint_error);
  // A zero dividend gives zero even over a zero divisor; only a nonzero dividend raises.
  const floating_number z = floating_number() / floating_number();
  EXPECT_TRUE(mf::is_zero(z));
  EXPECT_EQ(mi::create(mf::exponent(z)), 0);
  // The quotient fills the larger size: 1/3 at size 2 has 24 threes.
  EXPECT_EQ(fields(mf::create(1) / mf::expand(mf::create(3), 2)), std::string(24, '3') + "e-24");
}

TEST(MultprecFloatingArithmetic, ProductsAndInPlaceZeros) {
  EXPECT_EQ(fields(number("25", -1) * number("-4", 0)), "-1e1");
  const floating_number p = mf::create(1) / mf::create(3) * mf::create(3);
  // The quotient is rounded to eight digits before the product, so the result is 0.99999999 and
  // not 1.
  EXPECT_EQ(fields(p), "99999999e-8");
  floating_number f = mf::create(5, 3);
  // A nonzero number times zero becomes zero with exponent 0, dropping its own exponent 3. A first
  // operand that is already zero is left untouched, exponent included, as the next cases show,
  // even when divided by zero.
  mf::mul(f, floating_number());
  EXPECT_EQ(fields(f), "0e0");
  floating_number z = mf::create(0, 9);
  mf::mul(z, mf::create(5));
  EXPECT_EQ(mi::create(mf::exponent(z)), 9);
  floating_number q = mf::create(0, 4);
  mf::div(q, floating_number());
  EXPECT_EQ(mi::create(mf::exponent(q)), 4);
  floating_number s = mf::create(0, 4);
  mf::add(s, number("12", -1));
  EXPECT_EQ(fields(s), "12e-1");
  mf::sub(s, 0.2);
  EXPECT_EQ(fields(s), "1e0");
  mf::mul(s, 2.5);
  mf::div(s, 0.5);
  EXPECT_EQ(fields(s), "5e0");
  // This changes the sign in place; it does not take a minimum.
  mf::min(s);
  EXPECT_EQ(fields(s), "-5e0");
}

TEST(MultprecFloatingArithmetic, Powers) {
  const floating_number tiny = mf::create(1, -30);
  for (const floating_number& f : {mf::create(3), tiny, floating_number()}) {
    // Any base to the power zero gives one, zero included. The size depends on the type of the
    // exponent: 2 for a machine integer, 0 for a multiple-precision one.
    const floating_number one = mf::power(f, 0);
    EXPECT_EQ(fields(one), "1e0");
    EXPECT_EQ(mf::size_fraction(one), 2);
    EXPECT_EQ(mf::size_fraction(mf::power(f, mi::create(0))), 0);
  }
  EXPECT_TRUE(mf::equal(mf::power(tiny, -1), mf::create(1) / tiny));
  EXPECT_EQ(fields(mf::power(tiny, -1)), "1e30");
  EXPECT_EQ(fields(mf::power(mf::create(3), 4)), "81e0");
  EXPECT_EQ(fields(mf::power(mf::create(2), mi::create(-2))), "25e-2");
  EXPECT_EQ(fields(mf::power(2.0, multprec_natural_numbers::create(10))), "1024e0");
  EXPECT_EQ(fields(mf::power(0.5, mi::create(3))), "125e-3");
}

// -------------------------------------------- properties against references

// The value d * 10^e with d stripped of trailing zeros, as fields() writes.
std::string normal_fields(digits d, long e, bool minus) {
  d = trimmed(d);
  // Zero returns before the stripping and keeps the exponent it was given, since its digits offer
  // nothing to normalise.
  if (d == "0") return "0e" + std::to_string(e);
  while (d.size() > 1 && d.back() == '0') {
    d.pop_back();
    ++e;
  }
  return (minus ? "-" : "") + d + "e" + std::to_string(e);
}

// The leading digits of p that fill S + 1 words after p is left-normalised
// within size + 1 words, rounded half up, as "F e E".
std::string rounded_fields(const digits& p, long e, std::size_t size, std::size_t S, bool minus) {
  // A result that fits in the size of the operands is exact and is not rounded.
  if (size <= S) return normal_fields(p, e, minus);
  // Needs size to be at least size_of(p), or the padding length would wrap around. Example:
  // 666666666 with e = -9, size 1 and S 0 has 16 slots, is padded by 7 zeros and keeps 66666666;
  // the next digit 6 rounds it to 66666667, and the exponent becomes -9 - 7 + 8 = -8.
  const std::size_t slots = 8 * (size + 1), keep = 8 * (S + 1);
  const digits padded = p + std::string(slots - p.size(), '0');
  digits kept = padded.substr(0, keep);
  // One digit settles a rounding half up, whatever follows it. The carry may lengthen kept, as
  // 99999999 to 100000000; the stripping of zeros then absorbs it.
  if (padded[keep] >= '5') kept = add(kept, "1");
  return normal_fields(
      kept, e - static_cast<long>(slots - p.size()) + 8 * static_cast<long>(size - S), minus);
}

// A quarter of the draws are all nines, which force long carries, and a quarter are one digit
// followed by zeros, which force normalisation. The rest are plain random digits.
digits random_digits(std::mt19937_64& gen, std::size_t max_length) {
  std::uniform_int_distribution<std::size_t> length(1, max_length);
  std::uniform_int_distribution<int> digit(0, 9), kind(0, 3);
  const std::size_t n = length(gen);
  const int k = kind(gen);
  digits d;
  for (std::size_t i = 0; i < n; ++i)
    d.push_back(static_cast<char>('0' + (k == 0 ? 9 : (k == 1 && i > 0 ? 0 : digit(gen)))));
  // A nonzero first digit keeps the drawn length and rules out zero, so the quotient test can
  // divide by any of these numbers.
  if (d[0] == '0') d[0] = '1';
  return d;
}

std::size_t size_of(const digits& d) { return to_words(d).size() - 1; }

TEST(MultprecFloatingProperties, ProductsAgainstDecimalReference) {
  const std::uint64_t seed = test_seed();
  // The seed appears in the failure message, so that a failing draw can be repeated; adding or
  // reordering draws changes the cases a seed yields.
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937_64 gen(seed);
  std::uniform_int_distribution<int> expo(-40, 40), coin(0, 1);
  for (int trial = 0; trial < 400; ++trial) {
    const digits a = random_digits(gen, 40), b = random_digits(gen, 40);
    const int ea = expo(gen), eb = expo(gen);
    const bool ma = coin(gen) == 1, mb = coin(gen) == 1;
    const floating_number fa = number((ma ? "-" : "") + a, ea),
                          fb = number((mb ? "-" : "") + b, eb);
    // The operands as made: normalised, so their exponents moved.
    const digits pa = multprec_natural_numbers_io::text(mf::fraction(fa).magnitude());
    const digits pb = multprec_natural_numbers_io::text(mf::fraction(fb).magnitude());
    const long e = mi::create(mf::exponent(fa)) + mi::create(mf::exponent(fb));
    const std::size_t S = std::max(mf::size_fraction(fa), mf::size_fraction(fb));
    const digits p = mul(pa, pb);
    // Two operands that keep 40 digits have size 4, and their product may have 80 digits and size
    // 9, so five of its ten words are rounded away. A short product takes size S and stays exact.
    const std::size_t size = std::max(size_of(p), S);
    EXPECT_EQ(fields(fa * fb), rounded_fields(p, e, size, S, ma != mb)) << a << " * " << b;
  }
}

TEST(MultprecFloatingProperties, SumsAgainstDecimalReference) {
  const std::uint64_t seed = test_seed();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937_64 gen(seed + 1);
  std::uniform_int_distribution<int> expo(-30, 30), coin(0, 1);
  for (int trial = 0; trial < 400; ++trial) {
    const digits a = random_digits(gen, 30), b = random_digits(gen, 30);
    const bool ma = coin(gen) == 1, mb = coin(gen) == 1;
    const floating_number fa = number((ma ? "-" : "") + a, expo(gen));
    const floating_number fb = number((mb ? "-" : "") + b, expo(gen));
    const digits pa = multprec_natural_numbers_io::text(mf::fraction(fa).magnitude());
    const digits pb = multprec_natural_numbers_io::text(mf::fraction(fb).magnitude());
    const long ea = mi::create(mf::exponent(fa)), eb = mi::create(mf::exponent(fb));
    const std::size_t S = std::max(mf::size_fraction(fa), mf::size_fraction(fb));
    // At size 0 the threshold is 16 places: exponents 20 apart return the operand with the larger
    // exponent as it is, while exponents 15 apart are aligned, added and rounded.
    const long threshold = 16 * static_cast<long>(S + 1);
    std::string expected;
    if (ea - eb >= threshold) {
      expected = fields(fa);
    } else if (eb - ea >= threshold) {
      expected = fields(fb);
    } else {
      // Align the operand with the larger exponent down to the smaller one.
      const long e = std::min(ea, eb);
      const digits xa = pa + std::string(static_cast<std::size_t>(ea - e), '0');
      const digits xb = pb + std::string(static_cast<std::size_t>(eb - e), '0');
      digits s;
      bool minus = false;
      std::size_t size = 0;
      if (ma == mb) {
        s = add(xa, xb);
        minus = ma;
        size = size_of(s);
      } else {
        // With opposite signs the smaller magnitude is taken from the larger, whose sign the
        // result takes.
        const int c = compare(xa, xb);
        s = c >= 0 ? sub(xa, xb) : sub(xb, xa);
        minus = c >= 0 ? ma : mb;
        // The size comes from the larger aligned operand, not from the difference, which
        // cancellation may shorten. For 1e8 - 99999999 the aligned operand 100000000 has size 1,
        // and the difference 1 is padded to 16 digits, cut to 8, and comes out as 1e0 again.
        size = size_of(c >= 0 ? xa : xb);
      }
      // Full cancellation keeps the smaller exponent, so 5e2 - 5e2 is 0e2. It bypasses
      // rounded_fields, whose padding and cut would shift the exponent of a zero.
      expected = trimmed(s) == "0" ? "0e" + std::to_string(e)
                                   : rounded_fields(trimmed(s), e, size, S, minus);
    }
    EXPECT_EQ(fields(fa + fb), expected) << fields(fa) << " + " << fields(fb);
  }
}

TEST(MultprecFloatingProperties, QuotientsTimesDivisorGiveTheDividend) {
  const std::uint64_t seed = test_seed();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937_64 gen(seed + 2);
  std::uniform_int_distribution<int> expo(-20, 20), coin(0, 1);
  for (int trial = 0; trial < 200; ++trial) {
    const floating_number a = number((coin(gen) ? "-" : "") + random_digits(gen, 50), expo(gen));
    const floating_number b = number((coin(gen) ? "-" : "") + random_digits(gen, 50), expo(gen));
    const floating_number q = a / b;
    const natural S = std::max(mf::size_fraction(a), mf::size_fraction(b));
    // The quotient may be shorter than S, since trailing zeros are stripped, but never longer.
    EXPECT_LE(mf::size_fraction(q), S);
    EXPECT_EQ(mf::sign(q), mf::sign(a) * mf::sign(b));
    // Exact check at a larger size: |q b - a| <= |a| 10^(1 - 8(S + 1)).
    const floating_number back = mf::expand(q, 20) * mf::expand(b, 20) - mf::expand(a, 20);
    // A quotient of S + 1 full words has 8(S + 1) digits, so its relative error stays within one
    // unit of the last. For 1/3 at size 0 the product back is 0.99999999, off by 10^-8 against a
    // bound of 10^-7. The expanded operands hold the product of up to 100 digits without rounding.
    const floating_number bound = mf::absval(mf::expand(a, 20)) * mf::create(1, 1 - 8 * (S + 1));
    EXPECT_FALSE(mf::absval(back) > bound) << fields(a) << " / " << fields(b) << " = " << fields(q);
  }
}

}  // namespace test_multprec_floating_numbers
}  // namespace quellix
