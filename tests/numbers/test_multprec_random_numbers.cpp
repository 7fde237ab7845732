/*
 * Checks random and randomly extended multiprecision numbers by replaying the standard generator.
 * Several tests seed it, draw the words they expect, seed it again with the same value and let the
 * library draw. The generator is shared state, so the number and order of draws matter; comparing
 * the draw that follows a call shows how many the call has used.
 */
#include <gtest/gtest.h>

#include "multprec_floating_helpers.hpp"
#include "numbers/extended_random_numbers.hpp"
#include "numbers/multprec_random_numbers.hpp"
#include "numbers/standard_random_numbers.hpp"

namespace quellix {
namespace test_multprec_random_numbers {

using namespace test_multprec;
namespace mr = multprec_random_numbers;
namespace er = extended_random_numbers;
namespace srn = standard_random_numbers;
namespace mn = multprec_natural_numbers;

// The draw that follows n draws after set_seed(seed).
double draw_after(integer seed, int n) {
  srn::set_seed(seed);
  for (int k = 0; k < n; ++k) srn::random();
  return srn::random();
}

TEST(MultprecRandomNumbers, WordsFollowTheGenerator) {
  srn::set_seed(12345);
  std::vector<integer> expected;
  // Size 2 means three words, each one a draw from 0 to the largest word, with the least
  // significant drawn first.
  for (int k = 0; k < 3; ++k) expected.push_back(srn::random(0, 99999999));
  srn::set_seed(12345);
  const mn::natural_number n = mr::random_natural(2);
  EXPECT_EQ(mn::size(n), 2);
  EXPECT_EQ(mn::coefficients(n), expected);
}

TEST(MultprecRandomNumbers, NumberOfDraws) {
  const integer seed = 4242;
  // Size 3 means four words: a floating number uses four draws, a complex one eight for its two
  // parts, and an integer one more than its words.
  struct {
    void (*make)();
    int draws;
  } const cases[] = {
      {[] { mr::random_integer(3); }, 5},
      {[] { mr::random_floating(3); }, 4},
      {[] { mr::random_complex(3); }, 8},
  };
  for (const auto& c : cases) {
    // Has to run before the reseeding below, as draw_after moves the same generator.
    const double next = draw_after(seed, c.draws);
    srn::set_seed(seed);
    c.make();
    EXPECT_EQ(srn::random(), next) << c.draws;
  }
}

TEST(MultprecRandomNumbers, SeedZeroGivesZeros) {
  srn::set_seed(0);
  EXPECT_TRUE(mn::equal(mr::random_natural(3), 0));
  const mi::integer_number i = mr::random_integer(2);
  EXPECT_EQ(mi::sign(i), 0);
  // Zero, yet without the plus flag: sign goes by the value, so it still gives 0.
  EXPECT_FALSE(i.plus());
  EXPECT_TRUE(mf::is_zero(mr::random_floating(4)));
  const auto c = mr::random_complex(1);
  EXPECT_TRUE(mf::is_zero(c.re) && mf::is_zero(c.im));
}

TEST(MultprecRandomNumbers, FloatingValuesAndSizes) {
  srn::set_seed(777);
  for (natural s : {0, 1, 3}) {
    for (int k = 0; k < 20; ++k) {
      const floating_number f = mr::random_floating(s);
      EXPECT_EQ(mf::size_fraction(f), s);
      // Zero would fail the lower bound of 0.1 that holds for the other values.
      if (mf::is_zero(f)) continue;
      EXPECT_FALSE(f < 0.1) << fields(f);
      EXPECT_TRUE(f < 1.0) << fields(f);
      EXPECT_LE(mf::decimal_places_fraction(f), 8 * (s + 1));
    }
  }
  srn::set_seed(99);
  bool negative = false, positive = false;
  for (int k = 0; k < 20; ++k) {
    const mi::integer_number i = mr::random_integer(1);
    negative = negative || mi::negative(i);
    positive = positive || mi::positive(i);
  }
  EXPECT_TRUE(negative && positive);
}

TEST(ExtendedRandomNumbers, AppendsRandomWordsBelow) {
  srn::set_seed(31);
  const integer w = srn::random(0, 99999999);
  srn::set_seed(31);
  const floating_number f = er::extended_random(mf::create(5), 1);
  EXPECT_EQ(mf::size_fraction(f), 1);
  EXPECT_EQ(fields(f), fields(mf::create(500000000 + w, -8)));
  // The exponent rises when words are dropped, and nothing is drawn.
  const floating_number g{fraction_of_words({11, 22, 33, 44}, false), mi::create(-5)};
  srn::set_seed(31);
  const floating_number h = er::extended_random(g, 1);
  EXPECT_EQ(srn::random(0, 99999999), w);
  EXPECT_TRUE(mf::equal(h, floating_number{fraction_of_words({33, 44}, false), mi::create(11)}));
}

TEST(ExtendedRandomNumbers, NaturalsIntegersAndComplexNumbers) {
  const mn::natural_number n(std::vector<integer>{1, 2, 3, 4});
  srn::set_seed(5);
  EXPECT_EQ(mn::coefficients(er::extended_random(n, 1)), (std::vector<integer>{3, 4}));
  EXPECT_EQ(mn::coefficients(er::extended_random(n, 3)), (std::vector<integer>{1, 2, 3, 4}));
  // The two calls above cut or kept words and drew nothing, so these are still the first two draws
  // after seed 5.
  const integer w0 = srn::random(0, 99999999), w1 = srn::random(0, 99999999);
  srn::set_seed(5);
  EXPECT_EQ(mn::coefficients(er::extended_random(n, 5)),
            (std::vector<integer>{w0, w1, 1, 2, 3, 4}));
  const mi::integer_number i = er::extended_random(mi::create(-7), 0);
  EXPECT_EQ(mi::create(i), -7);
  srn::set_seed(5);
  const auto c =
      er::extended_random(multprec_complex_numbers::create(mf::create(1), mf::create(2)), 1);
  // The real part is extended first and so gets w0 below its 1; the exponent -8 keeps the value
  // between 1 and 2.
  EXPECT_TRUE(mf::equal(c.re, mf::create(100000000 + w0, -8)));
  EXPECT_TRUE(mf::equal(c.im, mf::create(200000000 + w1, -8)));
}

}  // namespace test_multprec_random_numbers
}  // namespace quellix
