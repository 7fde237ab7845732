// The floating product and quotient against the forms the arithmetic
// defines, bit for bit: the product as the exact schoolbook product of the
// fractions, left-normalised, its lowest words removed and rounded, then
// brought to normal form with the coefficient operations; the quotient as
// its development digit by digit. Random operands from 1 to 2,000 words of
// unequal sizes and signs, and special ones: ones, every word 99999999,
// fractions with zero words at the bottom or the top, halves that round up,
// a rounding that carries out of every word, exponents at the edge of one
// word and beyond it. And the forms in place allocate nothing once sized.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../common/allocation_counting.hpp"
#include "multprec_floating_helpers.hpp"
#include "multprec_product_reference.hpp"
#include "multprec_quotient_helpers.hpp"
#include "numbers/multprec_natural_coefficients.hpp"
#include "numbers/multprec_word_kernels.hpp"
#include "test_multprec_reference.hpp"

namespace test_multprec_floating_results {

using namespace quellix;
using namespace quellix::test_multprec;
using words = std::vector<std::int32_t>;
namespace mnc = multprec_natural_coefficients;
namespace mwk = multprec_word_kernels;

// The words of a fraction, as a vector.
words words_of(const floating_number& f) {
  const auto w = f.frac.magnitude().words();
  return words(w.begin(), w.end());
}

// f1 * f2 for nonzero fractions as the arithmetic defines it: the exact
// product F1 F2 (never shorter than the longer fraction) with exponent
// E1 + E2; when its size exceeds S, the larger size, it is left-normalised
// and its lowest words are removed, the first removed word rounding up from
// 50000000 on (a carry out of every kept word leaves 10^7 in the top word,
// one place up); then its trailing decimal zeros move into the exponent.
floating_number product_by_the_steps(const floating_number& f1, const floating_number& f2) {
  const words a = words_of(f1), b = words_of(f2);
  const words& longer = a.size() >= b.size() ? a : b;
  const words& shorter = a.size() >= b.size() ? b : a;
  words p = reference_product(longer, shorter);
  const std::size_t S = longer.size() - 1;
  mi::integer_number e = f1.expo + f2.expo;
  if (p.size() - 1 > S) {
    const std::size_t k = p.size() - 1 - S;
    const natural s = mnc::shift_left(p);
    mi::add(e, static_cast<integer>(8 * k) - s);
    const bool up = p[k - 1] >= 50000000;
    p.erase(p.begin(), p.begin() + static_cast<std::ptrdiff_t>(k));
    if (up) {
      std::size_t i = 0;
      for (; i < p.size() && p[i] == 99999999; ++i) p[i] = 0;
      if (i < p.size()) {
        ++p[i];
      } else {
        p.back() = 10000000;
        mi::add(e, 1);
      }
    }
  }
  mi::add(e, mnc::shift_right(p));
  return {fraction_of_words(p, f1.frac.plus() == f2.frac.plus()), e};
}

// Whether a and b have the same fraction to the last word and exponents of
// the same value (the word arrays of exponents beyond one word follow the
// integer arithmetic).
testing::AssertionResult same_value_and_words(const floating_number& a, const floating_number& b) {
  if (representation(a.frac) == representation(b.frac) && mi::equal(a.expo, b.expo))
    return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << "fractions [" << representation(a.frac) << "] and [" << representation(b.frac)
         << "], exponents [" << representation(a.expo) << "] and [" << representation(b.expo)
         << "]";
}

// Word counts that cross the thresholds of the kernels, up to 2,000.
std::vector<std::size_t> lengths() {
  std::vector<std::size_t> n = {1, 2, 3, 5, 12, 13, 14, 16, 17};
  for (std::size_t t : {mwk::karatsuba_threshold, mwk::division_threshold})
    for (std::size_t d : {t - 1, t, t + 1}) n.push_back(d);
  for (std::size_t d : {97, 250, 1000, 2000}) n.push_back(d);
  return n;
}

enum class kind { random, one, largest, zero_bottom, zero_top };

// A fraction of n words of the given kind with a random sign, and an
// exponent in -40 .. 40; the zero_bottom kind is not normalised (as the
// in-place trunc leaves a fraction), the others are made with create.
floating_number operand(word_source& src, std::size_t n, kind k) {
  // Random words, the others fixed by the kind: ones and zeros for one,
  // 99999999 for largest, zeros below (up to three) or above (from word 2).
  const std::size_t zeros = std::min<std::size_t>(n - 1, 1 + src.pick(3));
  words w(n);
  for (std::size_t i = 0; i < n; ++i) {
    const bool fixed = k == kind::one || k == kind::largest ||
                       (k == kind::zero_bottom && i < zeros) || (k == kind::zero_top && i >= 2);
    const std::int32_t value =
        k == kind::one ? (i == 0 ? 1 : 0) : (k == kind::largest ? 99999999 : 0);
    w[i] = fixed ? value : src.word();
  }
  if (w.back() == 0 && k != kind::zero_top && k != kind::one)
    w.back() = 1 + static_cast<std::int32_t>(src.pick(99999999));
  if (w[0] == 0 && (k == kind::zero_top || n == 1)) w[0] = 7;
  const bool plus = src.pick(2) == 0;
  const integer e = static_cast<integer>(src.pick(81)) - 40;
  if (k == kind::zero_bottom) return {fraction_of_words(w, plus), mi::create(e)};
  return mf::create(fraction_of_words(w, plus), e);
}

kind any_kind(word_source& src) {
  const std::uint64_t p = src.pick(10);
  return p < 6 ? kind::random : static_cast<kind>(p - 5);
}

// The product and the quotient, as values and in place (into either
// operand), against the references.
void expect_product_and_quotient(const floating_number& x, const floating_number& y,
                                 bool quotient) {
  const floating_number p = product_by_the_steps(x, y);
  ASSERT_TRUE(same_number(x * y, p)) << fields(x) << " * " << fields(y);
  floating_number f = x;
  mf::mul(f, y);
  ASSERT_TRUE(same_number(f, p)) << "mul";
  f = y;
  mf::mul(f, x);
  ASSERT_TRUE(same_number(f, p)) << "mul, operands swapped";
  if (!quotient) return;
  const floating_number q = reference_quotient(x, y);
  ASSERT_TRUE(same_number(x / y, q)) << fields(x) << " / " << fields(y);
  f = x;
  mf::div(f, y);
  ASSERT_TRUE(same_number(f, q)) << "div";
}

// ---------------------------------------------------------------------------
// Products and quotients at many lengths.

TEST(MultprecFloatingResults, ProductsAndQuotientsAtManyLengths) {
  const std::uint64_t seed = test_seed();
  SCOPED_TRACE("seed " + std::to_string(seed));
  word_source src(seed + 11);
  const std::vector<std::size_t> ns = lengths();
  for (std::size_t n : ns) {
    const int trials = n <= 40 ? 24 : (n <= 250 ? 4 : 1);
    for (int trial = 0; trial < trials; ++trial) {
      // Equal lengths, then a random other one of the table, then one word.
      const std::size_t m =
          trial % 3 == 0 ? n : (trial % 3 == 1 ? ns[src.pick(ns.size())] : std::size_t{1});
      const floating_number x = operand(src, n, any_kind(src));
      const floating_number y = operand(src, m, any_kind(src));
      SCOPED_TRACE(std::to_string(n) + " and " + std::to_string(m) + " words, trial " +
                   std::to_string(trial));
      // The development digit by digit costs a pass over the words per
      // digit: kept to 250 words (the recursive division starts at 40).
      const bool quotient = std::max(n, m) <= 250;
      expect_product_and_quotient(x, y, quotient);
      if (quotient) {
        ASSERT_TRUE(same_number(y / x, reference_quotient(y, x)))
            << fields(y) << " / " << fields(x);
      }
    }
  }
}

TEST(MultprecFloatingResults, SquaresAndAnOperandThatIsTheResult) {
  word_source src(test_seed() + 12);
  for (std::size_t n : {std::size_t{1}, std::size_t{4}, std::size_t{13}, std::size_t{41}}) {
    const floating_number x = operand(src, n, kind::random);
    floating_number f = x;
    mf::mul(f, f);
    EXPECT_TRUE(same_number(f, product_by_the_steps(x, x))) << n << " words";
    f = x;
    mf::div(f, f);
    EXPECT_TRUE(same_number(f, reference_quotient(x, x))) << n << " words";
  }
}

// ---------------------------------------------------------------------------
// Roundings at their edges.

// 3 b for b of n words whose top word is at least 34000000 has 8n + 1
// digits: removing one word leaves its last digit, times 10^7, as the first
// dropped word. A last digit 5 (b ending in 5) is the half that rounds up, 4
// (b ending in 8) stays, 6 (b ending in 2) rounds up.
TEST(MultprecFloatingResults, ProductsThatDropHalfAWord) {
  word_source src(test_seed() + 13);
  for (std::size_t n : {std::size_t{1}, std::size_t{2}, std::size_t{13}, std::size_t{30}}) {
    for (std::int32_t last : {5, 8, 2}) {
      words b(n);
      for (auto& x : b) x = src.word();
      b.back() = 34000000 + static_cast<std::int32_t>(src.pick(60000000));
      b[0] = b[0] / 10 * 10 + last;
      for (bool expanded : {false, true}) {
        const floating_number x = mf::create(fraction_of_words(b), -3);
        const floating_number three =
            expanded ? mf::expand(mf::create(3), static_cast<natural>(n - 1)) : mf::create(3);
        const floating_number p = product_by_the_steps(three, x);
        EXPECT_TRUE(same_number(three * x, p)) << n << " words, last digit " << last;
        EXPECT_TRUE(same_number(x * three, p)) << n << " words, last digit " << last;
      }
    }
  }
}

// 999 (10^D - 1) / 999 = 10^D - 1, D = 8n + 1 digits: the kept words are all
// 99999999 and the dropped digit is 9, so the rounding carries out of every
// word: 10^7 in the top word, then normal form, the value 10^D.
TEST(MultprecFloatingResults, AProductWhoseRoundingCarriesOutOfEveryWord) {
  for (int n : {1, 4, 7, 13}) {
    const int D = 8 * n + 1;
    const digits b = divmod(std::string(static_cast<std::size_t>(D), '9'), "999").first;
    const floating_number x = mf::create(fraction_of_words(to_words(b)), 0);
    ASSERT_EQ(mf::size_fraction(x), n - 1);
    const floating_number y = mf::create(999);
    const floating_number p = x * y;
    EXPECT_TRUE(same_number(p, product_by_the_steps(x, y))) << n << " words";
    EXPECT_EQ(fields(p), "1e" + std::to_string(D)) << n << " words";
    floating_number f = y;
    mf::mul(f, x);
    EXPECT_TRUE(same_number(f, p)) << n << " words";
  }
}

// -d 10^e as fields() writes it, d without its trailing zeros.
std::string negative_fields(digits d, long e) {
  while (d.size() > 1 && d.back() == '0') {
    d.pop_back();
    ++e;
  }
  return "-" + d + "e" + std::to_string(e);
}

// x / y = q / 10 exactly, for q of 8(r + 1) + 1 digits ending in 5 and a
// small even y (q starts with 10, so x = q y / 10 keeps 8(r + 1) digits):
// the digit after the precision is a 5 with nothing behind it, a half that
// rounds up. (A divisor of more than two digits cannot give such a half
// within the precision.)
TEST(MultprecFloatingResults, QuotientsThatEndInHalfADigit) {
  word_source src(test_seed() + 14);
  for (natural r : {0, 1, 3, 12}) {
    for (std::int32_t y : {2, 4, 6, 8}) {
      digits q = "10";
      while (q.size() < static_cast<std::size_t>(8 * (r + 1))) q += std::to_string(src.pick(10));
      q += '5';
      const auto [x, rest] = divmod(mul(q, std::to_string(y)), "10");
      ASSERT_EQ(rest, "0");
      const floating_number fx = mf::create(fraction_of_words(to_words(x)), 5);
      ASSERT_LE(mf::size_fraction(fx), r);
      for (bool expanded : {false, true}) {
        const floating_number fy = expanded ? mf::expand(mf::create(-y), r) : mf::create(-y);
        const floating_number quotient = fx / fy;
        EXPECT_TRUE(same_number(quotient, reference_quotient(fx, fy)))
            << x << " / " << y << ", size " << r;
        // -(q / 10) 10^5 rounded: the leading 8(r + 1) digits of q plus
        // one, times 10^5.
        EXPECT_EQ(fields(quotient), negative_fields(add(q.substr(0, q.size() - 1), "1"), 5))
            << x << " / " << y << ", size " << r;
      }
    }
  }
}

// ---------------------------------------------------------------------------
// Exponents at the edge of one word and beyond.

mi::integer_number exponent_of(word_source& src, int which) {
  switch (which) {
    case 0:
      return mi::create(99999990 + static_cast<integer>(src.pick(10)));
    case 1:
      return mi::create(-99999990 - static_cast<integer>(src.pick(10)));
    case 2:
      return mi::create(static_cast<integer>(src.pick(2000000000)) - 1000000000);
    case 3:  // three words, either sign
      return fraction_of_words({src.word(), src.word(), 1 + static_cast<std::int32_t>(src.pick(9))},
                               src.pick(2) == 0);
    default:  // one word's value in two words
      return fraction_of_words({99999995 + static_cast<std::int32_t>(src.pick(5)), 0},
                               src.pick(2) == 0);
  }
}

TEST(MultprecFloatingResults, ExponentsAtTheEdgeOfAWordAndBeyond) {
  word_source src(test_seed() + 15);
  for (int trial = 0; trial < 300; ++trial) {
    const std::size_t n = 1 + src.pick(14), m = 1 + src.pick(14);
    floating_number x = operand(src, n, any_kind(src)), y = operand(src, m, any_kind(src));
    x.expo = exponent_of(src, static_cast<int>(src.pick(5)));
    y.expo = exponent_of(src, static_cast<int>(src.pick(5)));
    SCOPED_TRACE(representation(x.expo) + " and " + representation(y.expo));
    const floating_number p = x * y;
    ASSERT_TRUE(same_value_and_words(p, product_by_the_steps(x, y)));
    floating_number f = x;
    mf::mul(f, y);
    ASSERT_TRUE(same_number(f, p)) << "mul";
    const floating_number q = x / y;
    ASSERT_TRUE(same_value_and_words(q, reference_quotient(x, y)));
    f = x;
    mf::div(f, y);
    ASSERT_TRUE(same_number(f, q)) << "div";
  }
}

// ---------------------------------------------------------------------------
// No allocation once sized, at the lengths of the kernels' forms.

TEST(MultprecFloatingResults, InPlaceProductsAndQuotientsAllocateNothingOnceSized) {
  word_source src(test_seed() + 16);
  for (std::size_t n : {std::size_t{13}, mwk::division_threshold + 2, std::size_t{200}}) {
    const floating_number x = operand(src, n, kind::random), y = operand(src, n, kind::random);
    const floating_number z = operand(src, n / 2 + 1, kind::random);
    floating_number f = x;
    const auto round_of_operations = [&] {
      mf::copy(x, f);
      mf::mul(f, y);
      mf::div(f, z);
      mf::mul(f, z);
      mf::div(f, x);
      mf::mul(f, f);
    };
    round_of_operations();
    const quellix_test::counting_scope scope;
    for (int k = 0; k < 20; ++k) round_of_operations();
    EXPECT_EQ(scope.count(), 0u) << n << " words";
  }
}

}  // namespace test_multprec_floating_results
