/*
 * Checks arithmetic on naturals held as words of base 10^8, least significant first, where a
 * number may carry zero words at its top or have no words at all. Fixed cases build operands with
 * of, run one operation and compare through words_of when the stored size matters, or through
 * decimal when the value alone does. They also pin calls with the same number on both sides and
 * the refusals that throw constraint_error. The final test repeats the main operations on seeded
 * random operands and compares them with slow digit-string arithmetic.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "numbers/multprec_natural_numbers.hpp"
#include "test_multprec_reference.hpp"

namespace test_multprec_natural_numbers {

using namespace quellix;
namespace mnn = multprec_natural_numbers;
namespace ref = test_multprec;
using mnn::natural_number;
using words = std::vector<natural>;

// Zero words at the top are kept, so a case can hand over the value 5 in three words and see what
// becomes of the two spare ones.
natural_number of(const words& w) { return mnn::create(w); }
words words_of(const natural_number& n) { return {n.words().begin(), n.words().end()}; }
ref::digits decimal(const natural_number& n) { return ref::from_words(words_of(n)); }

// The index of the top word that a value needs.
natural needed_size(const ref::digits& v) {
  // Sizes here are top indices, not counts: nine digits need two words and give 1, while zero
  // still has one word and gives 0.
  return static_cast<natural>(ref::to_words(v).size()) - 1;
}

TEST(NaturalNumbers, ConstantsAfterInitialisation) {
  mnn::initialise();
  mnn::initialise();
  EXPECT_EQ(mnn::radix(), 10);
  EXPECT_EQ(mnn::base(), 100000000);
  EXPECT_EQ(mnn::exponent(), 8);
}

TEST(NaturalNumbers, CreationAndQueries) {
  EXPECT_EQ(words_of(mnn::create(100000000)), (words{0, 1}));
  EXPECT_EQ(words_of(mnn::create(2000000000)), (words{0, 20}));
  EXPECT_EQ(words_of(mnn::create(99999999)), (words{99999999}));
  EXPECT_EQ(mnn::create_coefficients(100000007), (words{7, 1}));
  EXPECT_EQ(words_of(of({5, 0, 0})), (words{5, 0, 0}));  // not trimmed
  EXPECT_EQ(mnn::create(of({5, 20})), 2000000005);
  EXPECT_EQ(mnn::create(natural_number()), 0);
  EXPECT_THROW(mnn::create(of({0, 0, 1})), constraint_error);  // beyond 32 bits
  EXPECT_THROW(mnn::create(-1), constraint_error);
  EXPECT_THROW(of({100000000}), constraint_error);

  const natural_number empty;
  EXPECT_TRUE(mnn::empty(empty));
  EXPECT_FALSE(mnn::empty(of({0})));
  // The size 0 stands for one word as well as for none, so mnn::empty is needed to tell the two
  // apart.
  EXPECT_EQ(mnn::size(empty), 0);
  EXPECT_EQ(mnn::size(of({1, 2, 0})), 2);
  EXPECT_EQ(mnn::coefficients(empty), (words{0}));
  EXPECT_EQ(mnn::coefficient(of({1, 2}), 1), 2);
  EXPECT_EQ(mnn::coefficient(of({1, 2}), 2), 0);
  EXPECT_EQ(mnn::coefficient(empty, 0), 0);

  EXPECT_EQ(mnn::decimal_places(of({0, 5})), 9);
  EXPECT_EQ(mnn::decimal_places(of({7, 0, 0})), 1);
  EXPECT_EQ(mnn::decimal_places(empty), 0);
  struct {
    natural h, places;
  } places[] = {{0, 0}, {1, 1}, {9, 1}, {10, 2}, {99999999, 8}, {1000000000, 10}, {2147483647, 10}};
  for (const auto& c : places) EXPECT_EQ(mnn::decimal_places(c.h), c.places) << c.h;
}

TEST(NaturalNumbers, ComparisonsByValue) {
  const natural_number empty;
  EXPECT_TRUE(mnn::equal(of({5, 0, 0}), 5));
  EXPECT_TRUE(mnn::equal(empty, of({0})));
  EXPECT_TRUE(mnn::equal(empty, 0));
  EXPECT_FALSE(mnn::equal(of({5, 1}), 5));
  // The low words, 5 against 3, point the other way; the top words, 1 against 2, have to decide.
  EXPECT_TRUE(of({5, 1}) < 200000003);
  EXPECT_FALSE(of({5, 1}) > 200000003);
  EXPECT_TRUE(200000003 > of({5, 1}));
  EXPECT_FALSE(empty < of({0}));
  EXPECT_TRUE(empty < of({7}));
  EXPECT_TRUE(of({7, 0, 0}) > of({6}));
  EXPECT_FALSE(of({7, 0, 0}) > of({7}));
  EXPECT_TRUE(3 < of({0, 1}));
}

TEST(NaturalNumbers, CopyIsDeepAndClearLeavesEmpty) {
  natural_number x = of({1, 2});
  natural_number y = of({9});
  mnn::copy(x, y);
  // If the copy shared its words with x, this addition would change x too.
  mnn::add(y, 5);
  EXPECT_EQ(words_of(x), (words{1, 2}));
  EXPECT_EQ(words_of(y), (words{6, 2}));
  mnn::copy(7, y);
  EXPECT_EQ(words_of(y), (words{7}));
  mnn::copy(natural_number(), y);
  EXPECT_TRUE(mnn::empty(y));
  natural_number moved = std::move(x);
  EXPECT_TRUE(mnn::empty(x));
  mnn::clear(moved);
  EXPECT_TRUE(mnn::empty(moved));
  natural_number z = of({4});
  mnn::min(z);
  EXPECT_EQ(words_of(z), (words{4}));
  EXPECT_EQ(words_of(-z), (words{4}));
  EXPECT_EQ(words_of(+z), (words{4}));
}

TEST(NaturalNumbers, SumsGrowOnlyByTheCarry) {
  EXPECT_EQ(words_of(of({99999999, 99999999}) + 1), (words{0, 0, 1}));
  EXPECT_EQ(words_of(1 + of({99999999, 99999999})), (words{0, 0, 1}));
  EXPECT_EQ(words_of(natural_number() + 5), (words{5}));
  // 2147483647 splits into 47483647 and 21, so the low two words change and the spare zero at the
  // top survives.
  EXPECT_EQ(words_of(of({1, 0, 0}) + 2147483647), (words{47483648, 21, 0}));
  EXPECT_EQ(words_of(of({1, 0, 0}) + of({2})), (words{3, 0, 0}));
  // 99999999 + 2 = 100000001: the carry lands in the zero word already there, so the size stays at
  // two words.
  EXPECT_EQ(words_of(of({2}) + of({99999999, 0})), (words{1, 1}));
  EXPECT_EQ(words_of(of({99999999}) + of({1})), (words{0, 1}));
  EXPECT_EQ(words_of(natural_number() + of({0, 0})), (words{0, 0}));
  EXPECT_TRUE(mnn::empty(natural_number() + natural_number()));

  natural_number x = of({99999999});
  mnn::add(x, of({1, 5, 0}));  // built on a copy of the longer operand
  EXPECT_EQ(words_of(x), (words{0, 6, 0}));
  mnn::add(x, x);
  EXPECT_EQ(words_of(x), (words{0, 12, 0}));
  natural_number e;
  mnn::add(e, 3);
  EXPECT_EQ(words_of(e), (words{3}));
}

TEST(NaturalNumbers, DifferencesKeepTheFirstSize) {
  EXPECT_EQ(words_of(of({0, 1}) - 1), (words{99999999, 0}));
  EXPECT_EQ(words_of(of({5, 0, 1}) - of({6})), (words{99999999, 99999999, 0}));
  EXPECT_EQ(words_of(of({7, 0}) - of({7, 0, 0, 0})), (words{0, 0}));
  EXPECT_EQ(words_of(100000003 - of({3})), (words{0, 1}));
  EXPECT_EQ(words_of(of({3, 4}) - natural_number()), (words{3, 4}));
  EXPECT_TRUE(mnn::empty(natural_number() - 0));
  natural_number x = of({1, 1});
  mnn::sub(x, x);
  EXPECT_EQ(words_of(x), (words{0, 0}));
  // A difference below zero is refused and changes nothing.
  natural_number y = of({5});
  EXPECT_THROW(mnn::sub(y, 6), constraint_error);
  EXPECT_THROW(mnn::sub(y, of({0, 1})), constraint_error);
  EXPECT_THROW(static_cast<void>(3 - y), constraint_error);
  EXPECT_THROW(static_cast<void>(natural_number() - 1), constraint_error);
  EXPECT_EQ(words_of(y), (words{5}));
}

TEST(NaturalNumbers, ProductsFollowTheOperandSizes) {
  // (10^16 - 1) * (10^8 - 1) = 10^24 - 10^16 - 10^8 + 1, with the largest word in every place of
  // both factors.
  EXPECT_EQ(words_of(of({99999999, 99999999}) * 99999999), (words{1, 99999999, 99999998}));
  EXPECT_EQ(words_of(of({5, 0, 0}) * 3), (words{15, 0, 0}));
  EXPECT_EQ(words_of(3 * of({50000000})), (words{50000000, 1}));
  // The operators return an empty number for these zero products, whereas mul in place, further
  // down, leaves {0, 0} alone for the factor 5 and empties it for 0.
  EXPECT_TRUE(mnn::empty(of({5}) * 0));
  EXPECT_TRUE(mnn::empty(of({0, 0}) * 7));
  EXPECT_TRUE(mnn::empty(of({5}) * natural_number()));
  EXPECT_TRUE(mnn::empty(natural_number() * of({5})));
  EXPECT_EQ(words_of(of({3, 0}) * of({5})), (words{15, 0}));
  EXPECT_EQ(words_of(of({5}) * of({3, 0})), (words{15, 0}));
  EXPECT_THROW(static_cast<void>(of({5}) * 100000000), constraint_error);

  natural_number x = of({0, 0});
  mnn::mul(x, 5);  // a zero is left as it is
  EXPECT_EQ(words_of(x), (words{0, 0}));
  mnn::mul(x, 0);
  EXPECT_TRUE(mnn::empty(x));
  natural_number y = of({12345678, 9});
  mnn::mul(y, y);
  EXPECT_EQ(decimal(y), ref::mul("912345678", "912345678"));
  mnn::mul(y, natural_number());
  EXPECT_TRUE(mnn::empty(y));
}

TEST(NaturalNumbers, Powers) {
  EXPECT_EQ(words_of(mnn::power(natural_number(), 0)), (words{1}));
  EXPECT_EQ(words_of(mnn::power(of({2}), 10)), (words{1024}));
  EXPECT_TRUE(mnn::empty(mnn::power(natural_number(), 3)));
  EXPECT_EQ(decimal(mnn::power(of({10}), 20)), ref::power_of_ten(20));
  EXPECT_EQ(decimal(mnn::power(3, of({40}))), "12157665459056928801");
  EXPECT_EQ(words_of(mnn::power(3, natural_number())), (words{1}));
  // A zero base keeps its own form: the hardware 0 gives one zero word, {0, 0} gives two, and the
  // empty base above gives an empty result.
  EXPECT_EQ(words_of(mnn::power(0, of({4}))), (words{0}));
  EXPECT_EQ(decimal(mnn::power(of({7}), of({3}))), "343");
  EXPECT_EQ(words_of(mnn::power(of({0, 0}), of({3}))), (words{0, 0}));
}

TEST(NaturalNumbers, DivisionByAHardwareNatural) {
  natural_number q;
  // Starts at a value no remainder can have, so the check on r fails unless div writes it.
  natural r = -1;
  mnn::div(of({0, 1}), 7, q, r);
  EXPECT_EQ(words_of(q), (words{14285714, 0}));
  EXPECT_EQ(r, 2);
  EXPECT_EQ(words_of(of({0, 1}) / 10), (words{10000000, 0}));
  EXPECT_EQ(words_of(of({5, 0}) / 50), (words{0}));  // n < h: create(0)
  EXPECT_EQ(mnn::rmd(of({5, 0}), 50), 5);
  // The dividend 5 is below both 50 and 7, yet the quotient has one word for 50 and two for 7: the
  // form of a zero quotient depends on the divisor too.
  EXPECT_EQ(words_of(of({5, 0}) / 7), (words{0, 0}));  // short division keeps the size
  EXPECT_TRUE(mnn::empty(natural_number() / 0));       // empty before the divisor
  EXPECT_THROW(mnn::rmd(natural_number(), 0), constraint_error);
  EXPECT_THROW(static_cast<void>(of({5}) / 100000000), constraint_error);

  natural_number n = of({1, 1});
  EXPECT_EQ(mnn::div(n, 3), 2);  // 100000001 = 3 * 33333333 + 2
  EXPECT_EQ(words_of(n), (words{33333333, 0}));
  // The refusal has to come before the first word of n is changed, which the next check would
  // show.
  EXPECT_THROW(mnn::div(n, 0), constraint_error);
  EXPECT_EQ(words_of(n), (words{33333333, 0}));
  natural_number e;
  EXPECT_EQ(mnn::div(e, 5), 0);
  EXPECT_EQ(words_of(e), (words{0}));

  EXPECT_EQ(7 / of({2}), 3);
  EXPECT_EQ(mnn::rmd(7, of({2})), 1);
  EXPECT_EQ(3 / of({0, 1}), 0);
  EXPECT_EQ(mnn::rmd(3, of({0, 1})), 3);
  EXPECT_THROW(static_cast<void>(3 / natural_number()), constraint_error);
  EXPECT_THROW(static_cast<void>(3 / of({0})), constraint_error);
  EXPECT_THROW(mnn::rmd(3, of({0})), constraint_error);
}

TEST(NaturalNumbers, DivisionByANumber) {
  natural_number q, r;
  mnn::div(of({5, 0, 7}), of({123, 0, 0}), q, r);  // a one-word divisor in disguise
  const auto [rq, rr] = ref::divmod("70000000000000005", "123");
  EXPECT_EQ(decimal(q), rq);
  EXPECT_EQ(mnn::size(q), 2);  // the one-word division keeps the dividend's size
  EXPECT_EQ(words_of(r), ref::to_words(rr));

  // Here 5 * 10^23 is divided by 5 * 10^15 + 1. The top words alone suggest the quotient 10^8,
  // which is too large for a word and one too many; 99999999 is right and leaves 4999999900000001,
  // the words {1, 49999999}.
  mnn::div(of({0, 0, 50000000}), of({1, 50000000}), q, r);
  EXPECT_EQ(words_of(q), (words{99999999}));  // cut at the highest nonzero word
  EXPECT_EQ(words_of(r), (words{1, 49999999}));
  mnn::div(of({3}), of({0, 1}), q, r);
  EXPECT_TRUE(mnn::empty(q));
  EXPECT_EQ(words_of(r), (words{3}));
  // A zero dividend gives empty results here, even though it had two words; the in-place form
  // further down keeps {0, 0}.
  mnn::div(of({0, 0}), of({4}), q, r);
  EXPECT_TRUE(mnn::empty(q));
  EXPECT_TRUE(mnn::empty(r));
  EXPECT_THROW(mnn::div(of({1}), of({0, 0}), q, r), constraint_error);
  EXPECT_THROW(static_cast<void>(of({1}) / natural_number()), constraint_error);

  natural_number x = of({0, 1});
  mnn::div(x, of({99999999}), r);
  EXPECT_EQ(words_of(x), (words{1}));
  EXPECT_EQ(words_of(r), (words{1}));
  natural_number z = of({0, 0});
  mnn::div(z, of({3}), r);
  EXPECT_EQ(words_of(z), (words{0, 0}));
  EXPECT_TRUE(mnn::empty(r));
  natural_number w = of({5, 9});
  // Dividend and divisor are the same object, so the division must not lose the divisor while it
  // writes the quotient.
  mnn::div(w, w);
  EXPECT_EQ(words_of(w), (words{1}));
  EXPECT_THROW(mnn::div(w, of({0})), constraint_error);
  EXPECT_EQ(words_of(w), (words{1}));
}

TEST(NaturalNumbers, ScalingByPowersOfTen) {
  natural_number n = of({12});
  // Nine places are one whole word and one more factor of ten: 12 * 10^9 = 120 * 10^8.
  mnn::mul_radix(n, 9);
  EXPECT_EQ(words_of(n), (words{0, 120}));
  natural_number m = of({99999999});
  mnn::mul_radix(m, 3);
  EXPECT_EQ(words_of(m), (words{99999000, 999}));
  natural_number z = of({0});
  mnn::mul_radix(z, 20);
  EXPECT_EQ(words_of(z), (words{0}));
  natural_number s = of({0, 5, 0});
  // The 5 in the middle word moves to the highest digit of the three words, from 5 * 10^8 to 5 *
  // 10^23, which is 15 places. shift_right then takes out all 23 trailing zeros and still keeps
  // three words.
  EXPECT_EQ(mnn::shift_left(s), 15);
  EXPECT_EQ(words_of(s), (words{0, 0, 50000000}));
  EXPECT_EQ(mnn::shift_right(s), 23);
  EXPECT_EQ(words_of(s), (words{5, 0, 0}));
  natural_number e;
  EXPECT_EQ(mnn::shift_left(e), 0);
  EXPECT_EQ(mnn::shift_right(e), 0);
}

// Every operation on random operands against the decimal reference, and the
// sizes of the results against their rules.
TEST(NaturalNumbers, PropertiesAgainstTheDecimalReference) {
  const auto seed = ref::test_seed();
  SCOPED_TRACE("seed " + std::to_string(seed));
  ref::word_source src(seed + 10);
  for (int trial = 0; trial < 600; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    // Odd trials cut the second operand to at most four words, so that long dividends meet short
    // divisors; both operands may have zero top words.
    const natural_number x = of(src.words(12, true)), y = of(src.words(trial % 2 ? 4 : 12, true));
    const ref::digits xs = decimal(x), ys = decimal(y);
    const natural sx = mnn::size(x), sy = mnn::size(y);
    ASSERT_EQ(mnn::equal(x, y), xs == ys);
    ASSERT_EQ(x < y, ref::compare(xs, ys) < 0);
    ASSERT_EQ(x > y, ref::compare(xs, ys) > 0);

    const natural_number sum = x + y;
    ASSERT_EQ(decimal(sum), ref::add(xs, ys));
    ASSERT_EQ(mnn::size(sum), std::max({sx, sy, needed_size(decimal(sum))}));
    const natural_number product = x * y;
    ASSERT_EQ(decimal(product), ref::mul(xs, ys));
    ASSERT_EQ(mnn::size(product), std::max({sx, sy, needed_size(decimal(product))}));

    // Ordered by value because a difference below zero throws; the result then has the size of the
    // larger value, even when the other operand has more words.
    const natural_number& big = x < y ? y : x;
    const natural_number& small = x < y ? x : y;
    const natural_number difference = big - small;
    ASSERT_EQ(decimal(difference), ref::sub(decimal(big), decimal(small)));
    ASSERT_EQ(mnn::size(difference), mnn::size(big));

    // Every third trial takes a number from 1 to 10, the others from 1 to 99999999: never zero,
    // which division refuses, and never as large as the base, which is refused as well.
    const natural h =
        trial % 3 == 0 ? 1 + static_cast<natural>(src.pick(10)) : 1 + src.word() % 99999999;
    const auto [hq, hr] = ref::divmod(xs, std::to_string(h));
    ASSERT_EQ(decimal(x / h), hq) << xs << " / " << h;
    ASSERT_EQ(mnn::rmd(x, h), std::stoi(hr));
    ASSERT_EQ(decimal(x * h), ref::mul(xs, std::to_string(h)));

    if (ys != "0") {
      natural_number q, r;
      mnn::div(x, y, q, r);
      const auto [rq, rr] = ref::divmod(xs, ys);
      ASSERT_EQ(decimal(q), rq) << xs << " / " << ys;
      ASSERT_EQ(decimal(r), rr);
      natural_number in_place = x, r2;
      mnn::div(in_place, y, r2);
      ASSERT_EQ(decimal(in_place), rq);
      // The in-place form leaves a zero dividend with its old size, so the rule for a cut quotient
      // is checked for nonzero ones.
      if (xs != "0") {
        ASSERT_TRUE(mnn::empty(in_place) || mnn::size(in_place) == needed_size(rq));
      }
      ASSERT_EQ(decimal(r2), rr);
    }

    natural_number scaled = x;
    const natural k = static_cast<natural>(src.pick(30));
    mnn::mul_radix(scaled, k);
    ASSERT_EQ(decimal(scaled), xs == "0" ? "0" : ref::mul(xs, ref::power_of_ten(k)));
    // The text "0" has one character, but a zero number counts no decimal places.
    ASSERT_EQ(mnn::decimal_places(x), xs == "0" ? 0 : static_cast<natural>(xs.size()));
  }
}

}  // namespace test_multprec_natural_numbers
