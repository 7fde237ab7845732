/*
 * Checks arithmetic on numbers held as vectors of base 10^8 words, least significant word first:
 * comparison, decimal shifts, addition, multiplication and division. Fixed cases pin down carries,
 * result ranges and rejected input, with expected words written out. Random cases then compare
 * results with 128-bit integers where the values fit, and with a decimal string reference where
 * they do not. A vector's length is part of the contract: in-place operations keep it, so callers
 * add zero words on top when a result needs room.
 */
#include <gtest/gtest.h>

#include <vector>

#include "numbers/multprec_natural_coefficients.hpp"
#include "test_multprec_reference.hpp"

namespace test_multprec_natural_coefficients {

using namespace quellix;
namespace mnc = multprec_natural_coefficients;
namespace ref = test_multprec;
using words = std::vector<natural>;
// __extension__ lets GCC and Clang accept the non-standard 128-bit type without a pedantic
// warning.
__extension__ typedef unsigned __int128 u128;

// Horner's scheme from the top word down: {5, 1} gives 1 * 10^8 + 5 = 100000005. Four words stay
// below 10^32 and fit in 128 bits; five words could overflow silently.
u128 value(const words& w) {
  u128 v = 0;
  for (std::size_t i = w.size(); i > 0; --i) v = v * 100000000u + static_cast<u128>(w[i - 1]);
  return v;
}

TEST(NaturalCoefficients, Constants) {
  EXPECT_EQ(mnc::radix(), 10);
  EXPECT_EQ(mnc::exponent(), 8);
  EXPECT_EQ(mnc::base(), 100000000);
}

TEST(NaturalCoefficients, ComparisonsByValue) {
  struct {
    words a, b;
    bool less, greater;
  } cases[] = {
      {{5, 0, 0}, {7}, true, false},    {{7}, {5, 1}, true, false},
      {{5, 0, 1}, {9, 9}, false, true}, {{9, 9}, {9, 9, 0, 0}, false, false},
      {{0, 0}, {0}, false, false},      {{1, 2}, {2, 1}, false, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(mnc::less(c.a, c.b), c.less) << ref::from_words(c.a) << " < " << ref::from_words(c.b);
    EXPECT_EQ(mnc::greater(c.a, c.b), c.greater);
  }
  // Unlike less and greater, equal also looks at the ranges. Two arrays can thus be neither less
  // nor greater and still not be equal, as with {9, 9} and {9, 9, 0, 0}.
  EXPECT_TRUE(mnc::equal(words{1, 2}, words{1, 2}));
  EXPECT_FALSE(mnc::equal(words{1, 2}, words{1, 2, 0}));  // the ranges differ
}

TEST(NaturalCoefficients, DecimalNormalisations) {
  // The value 5 * 10^8 has 9 digits in a range of 24, so it moves up by 24 - 9 = 15 places.
  words a{0, 5, 0};
  EXPECT_EQ(mnc::shift_left(a), 15);
  EXPECT_EQ(a, (words{0, 0, 50000000}));
  words zero{0, 0};
  EXPECT_EQ(mnc::shift_left(zero), 0);
  EXPECT_EQ(zero, (words{0, 0}));
  EXPECT_EQ(mnc::shift_right(zero), 0);

  // 1200 * 10^16 is 12 * 10^18, so 18 trailing zeros are taken off.
  words b{0, 0, 1200};
  EXPECT_EQ(mnc::shift_right(b), 18);
  EXPECT_EQ(b, (words{12, 0, 0}));
  words c{12345678, 90};  // already normalised to the right
  EXPECT_EQ(mnc::shift_right(c), 0);
  words d{7, 0, 31};
  EXPECT_EQ(mnc::shift_left(d), 6);  // 31 -> 31000000 and the rest below it
  EXPECT_EQ(ref::from_words(d), "310000000000000007000000");
}

TEST(NaturalCoefficients, AdditionAndSubtractionDropTheLastCarry) {
  words a{99999999, 99999999};
  mnc::add(a, 1);
  EXPECT_EQ(a, (words{0, 0}));  // the carry out of the last word is dropped
  // The carry out of word 0 turns 5 into 6 and stops there.
  words b{99999999, 5, 7};
  mnc::add(b, words{1});
  EXPECT_EQ(b, (words{0, 6, 7}));
  // The borrow runs through both zero words: 10^16 - 1 is sixteen nines.
  words c{0, 0, 1};
  mnc::sub(c, words{1});
  EXPECT_EQ(c, (words{99999999, 99999999, 0}));
  words d{5, 5};
  mnc::sub(d, words{5, 5, 0, 0});  // the words of b above a's last are not read
  EXPECT_EQ(d, (words{0, 0}));
  words e{1, 2};
  mnc::add(e, words{3, 4, 5});  // b's words above a's last are not added
  EXPECT_EQ(e, (words{4, 6}));
}

TEST(NaturalCoefficients, MultiplicationByAWord) {
  // The zero words on top give the product room to grow: (10^16 - 1) * 99999999 needs three words.
  words a{99999999, 99999999, 0, 0};
  mnc::mul(a, 99999999);
  EXPECT_EQ(a, (words{1, 99999999, 99999998, 0}));
  words b{21, 3};
  EXPECT_EQ(mnc::mul_fact(b, 21), 0);
  EXPECT_EQ(b, (words{441, 63}));
  words c{99999999, 99999999};
  // mul_fact does not extend the array but returns the carry: 21 * (10^16 - 1) = 20 * 10^16 +
  // (10^16 - 21). The factor 21 is the largest accepted; 22 is rejected in the preconditions test.
  EXPECT_EQ(mnc::mul_fact(c, 21), 20);
  EXPECT_EQ(c, (words{99999979, 99999999}));
  words d{3};  // no room: nothing is read
  mnc::mul(d, 7);
  EXPECT_EQ(d, (words{0}));
}

TEST(NaturalCoefficients, ProductOfArrays) {
  // The result keeps at least the range of the first operand, while a zero word on top of the
  // second adds nothing. Swapping the operands can therefore change the length but not the value.
  EXPECT_EQ(mnc::mul(words{3, 0}, words{5}), (words{15, 0}));
  EXPECT_EQ(mnc::mul(words{5}, words{3, 0}), (words{15}));
  EXPECT_EQ(mnc::mul(words{0, 0}, words{0}), (words{0, 0}));
  EXPECT_EQ(mnc::mul(words{99999999, 99999999}, words{99999999, 99999999}),
            (words{1, 0, 99999998, 99999999}));
}

TEST(NaturalCoefficients, AccumulateWithCarries) {
  words a{99999999, 99999999, 5, 0};
  // Adds the words 1, 1, 3 from index 0 on: 99999999 + 1 carries, 99999999 + 1 + 1 leaves 1 and
  // carries, and 5 + 3 + 1 = 9.
  mnc::acc_add(a, 0, 1, 1, 3);
  EXPECT_EQ(a, (words{0, 1, 9, 0}));
  // From index 2 the three words would reach index 4 of a four-word array, so the call is refused
  // even though it would add only zeros.
  EXPECT_THROW(mnc::acc_add(a, 2, 0, 0, 0), constraint_error);
}

TEST(NaturalCoefficients, DivisionByAWord) {
  // The -1 entries are invalid words, so a quotient word that big_div failed to write would show
  // up. 10^8 = 7 * 14285714 + 2.
  words q(2, -1);
  EXPECT_EQ(mnc::big_div(words{0, 1}, 7, q), 2);
  EXPECT_EQ(q, (words{14285714, 0}));
  EXPECT_EQ(mnc::big_div(words{0, 1}, 99999999, q), 1);
  EXPECT_EQ(q, (words{1, 0}));
  words a{5, 0, 0};  // k = 0: one word, the rest of q zero
  EXPECT_EQ(mnc::big_div(a, 3), 2);
  EXPECT_EQ(a, (words{1, 0, 0}));

  words s{0, 1};
  EXPECT_EQ(mnc::small_div(s, 10), 0);
  EXPECT_EQ(s, (words{10000000, 0}));
  words t{7, 20};
  words tq(2);
  EXPECT_EQ(mnc::small_div(t, 21, tq), 12);  // 2000000007 = 21 * 95238095 + 12
  EXPECT_EQ(ref::from_words(tq), "95238095");
}

TEST(NaturalCoefficients, LongDivisionEdgeCases) {
  struct {
    words a, b;
    const char* q;
    words r;
  } cases[] = {
      // b * 10^8: the remainder's top and lower words all equal the divisor's.
      {{0, 0, 50000000}, {0, 50000000}, "100000000", {0, 0}},
      // The top words are equal, the lower ones smaller: uneven steps follow.
      {{0, 0, 50000000}, {1, 50000000}, "99999999", {1, 49999999}},
      // The trial digit 2 is one too large in the lower word only (the top
      // words agree): the divisor is added back at word 1.
      {{5, 10000000, 20000001}, {60000000, 10000000}, "199999999", {60000005, 0}},
  };
  for (const auto& c : cases) {
    // q starts with invalid words so that unwritten ones are noticed, and r starts empty because
    // div gives it the divisor's range.
    words q(c.a.size(), -1);
    words r;
    mnc::div(c.a, c.b, q, r);
    EXPECT_EQ(ref::from_words(q), c.q) << ref::from_words(c.a) << " / " << ref::from_words(c.b);
    EXPECT_EQ(r, c.r);
    // The decimal reference recomputes the quotient and remainder, so the hand-written table is
    // checked too.
    auto [rq, rr] = ref::divmod(ref::from_words(c.a), ref::from_words(c.b));
    EXPECT_EQ(ref::from_words(q), rq);
    EXPECT_EQ(ref::from_words(r), rr);
  }
  // The in-place form takes q with a's range.
  words a{0, 0, 50000000};
  words r;
  mnc::div(a, words{1, 50000000}, r);
  EXPECT_EQ(a, (words{99999999, 0, 0}));
  EXPECT_EQ(r, (words{1, 49999999}));
  // A dividend below the divisor is its own remainder, with b's range.
  words small{7};
  mnc::div(small, words{0, 3}, r);
  EXPECT_EQ(small, (words{0}));
  EXPECT_EQ(r, (words{7, 0}));
}

TEST(NaturalCoefficients, PreconditionsRaiseInsteadOfReadingOutside) {
  words a{1, 2, 3}, q(1), r;
  EXPECT_THROW(mnc::mul_fact(a, 22), constraint_error);
  EXPECT_THROW(mnc::mul(a, 100000000), constraint_error);
  EXPECT_THROW(mnc::small_div(a, 0), constraint_error);
  EXPECT_THROW(mnc::small_div(a, 22), constraint_error);
  EXPECT_THROW(mnc::big_div(a, 0), constraint_error);
  EXPECT_THROW(mnc::big_div(a, 100000000), constraint_error);
  // The word -1 is out of range, as is 100000000 further down: valid words run from 0 to 99999999.
  words zero{0, 0}, bad{-1, 5};
  EXPECT_THROW(mnc::big_div(zero, 7), constraint_error);
  EXPECT_THROW(mnc::big_div(a, 7, q), constraint_error);                     // q too short
  EXPECT_THROW(mnc::div(a, words{7}, a, r), constraint_error);               // one-word divisor
  EXPECT_THROW(mnc::div(a, words{7, 0}, a, r), constraint_error);            // top word zero
  EXPECT_THROW(mnc::div(words{0, 0}, words{1, 1}, a, r), constraint_error);  // zero dividend
  EXPECT_THROW(mnc::div(words{1, 100000000}, words{1, 1}, a, r), constraint_error);
  EXPECT_THROW(mnc::shift_left(bad), constraint_error);
  EXPECT_THROW(mnc::mul(words{}, words{1}), constraint_error);
  // The array also served as quotient in the failing div calls. It must come through unchanged, so
  // the checks have to run before the first write.
  EXPECT_EQ(a, (words{1, 2, 3}));
}

// Products and quotients of up to four words against 128-bit arithmetic.
TEST(NaturalCoefficients, PropertiesAgainstWideIntegers) {
  // The seed is put in the trace so that a failing run can be repeated with the same operands.
  const auto seed = ref::test_seed();
  SCOPED_TRACE("seed " + std::to_string(seed));
  ref::word_source src(seed);
  for (int trial = 0; trial < 3000; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    const words a = src.words(2, true), b = src.words(2, true);
    const words p = mnc::mul(a, b);
    ASSERT_EQ(value(p), value(a) * value(b));
    ASSERT_GE(p.size(), a.size());

    words room = a;
    // mul works in place and needs the zero words on top; without room, digits are lost, as with
    // {3} * 7 giving {0} above.
    room.resize(a.size() + 2, 0);
    const natural f = src.word();
    mnc::mul(room, f);
    ASSERT_EQ(value(room), value(a) * static_cast<u128>(f));

    words sum = a;
    // The extra word takes the last carry, which add would otherwise drop: 99999999 + 1 becomes
    // {0, 1}.
    sum.resize(std::max(a.size(), b.size()) + 1, 0);
    mnc::add(sum, b);
    ASSERT_EQ(value(sum), value(a) + value(b));
    // sub drops a final borrow and the unsigned reference would wrap, so only differences that are
    // not negative are compared.
    if (value(a) >= value(b)) {
      words diff = a;
      mnc::sub(diff, b);
      ASSERT_EQ(value(diff), value(a) - value(b));
    }

    const words n = src.words(4);
    // Adding 1 keeps the divisor from being zero, which big_div rejects.
    const natural d = 1 + static_cast<natural>(src.pick(99999999));
    words q(n.size());
    const natural r = mnc::big_div(n, d, q);
    ASSERT_EQ(value(q), value(n) / static_cast<u128>(d));
    ASSERT_EQ(static_cast<u128>(r), value(n) % static_cast<u128>(d));
  }
}

// Long division of random multi-word operands: q * b + r = a and r < b,
// against the decimal reference.
TEST(NaturalCoefficients, LongDivisionProperties) {
  const auto seed = ref::test_seed();
  SCOPED_TRACE("seed " + std::to_string(seed));
  ref::word_source src(seed + 1);
  for (int trial = 0; trial < 1500; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    // Three kinds of operands take turns: short ones, long ones, and long ones whose divisor has a
    // top word of at most two digits.
    const int shape = trial % 3;
    words b = src.words(shape == 0 ? 3 : 8);
    // div requires a divisor of at least two words with a nonzero top word, so a one-word divisor
    // gets a nonzero word added on top.
    if (b.size() < 2) b.push_back(1 + static_cast<natural>(src.pick(99999999)));
    if (shape == 2) b.back() = 1 + static_cast<natural>(src.pick(20));  // heavy normalisation
    words a = src.words(shape == 0 ? 5 : 16, true);
    bool zero = true;
    for (natural w : a) zero = zero && w == 0;
    // A zero dividend raises constraint_error, so it is replaced by 1. Dividends shorter or
    // smaller than the divisor stay in and exercise the case where the remainder is the dividend.
    if (zero) a[0] = 1;

    words q(a.size(), -1), r;
    mnc::div(a, b, q, r);
    ASSERT_EQ(r.size(), b.size());
    const ref::digits as = ref::from_words(a), bs = ref::from_words(b);
    const auto [rq, rr] = ref::divmod(as, bs);
    ASSERT_EQ(ref::from_words(q), rq) << as << " / " << bs;
    ASSERT_EQ(ref::from_words(r), rr) << as << " / " << bs;
    // Multiplying back tests the result without relying on the reference division.
    ASSERT_EQ(ref::add(ref::mul(ref::from_words(q), bs), ref::from_words(r)), as);
    ASSERT_LT(ref::compare(ref::from_words(r), bs), 0);
  }
}

TEST(NaturalCoefficients, NormalisationsKeepTheValue) {
  const auto seed = ref::test_seed();
  SCOPED_TRACE("seed " + std::to_string(seed));
  ref::word_source src(seed + 2);
  for (int trial = 0; trial < 500; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    const words a = src.words(5, true);
    words left = a, right = a;
    const natural ls = mnc::shift_left(left), rs = mnc::shift_right(right);
    const ref::digits v = ref::from_words(a);
    // Zero has no leading or trailing nonzero digit to align, so the conditions below cannot hold
    // for it.
    if (v == "0") continue;
    ASSERT_EQ(ref::from_words(left), ref::mul(v, ref::power_of_ten(ls)));
    // Aligned to the left, the top word has all eight digits, and 10000000 is the smallest such
    // word.
    ASSERT_GE(left.back(), 10000000);
    // Multiplying back by 10^rs must restore the value, which shows that only zeros were shifted
    // out.
    ASSERT_EQ(ref::mul(ref::from_words(right), ref::power_of_ten(rs)), v);
    ASSERT_NE(right[0] % 10, 0);
  }
}

}  // namespace test_multprec_natural_coefficients
