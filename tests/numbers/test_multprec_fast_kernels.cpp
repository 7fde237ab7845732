// The fast products of coefficient arrays against the schoolbook product,
// word for word, on lengths from 1 to 2,000 words across the thresholds of
// the recursive forms, balanced and unbalanced, on random words and on
// special operands (zero, one, every word the largest, a single nonzero
// word at the top); the fast quotients against the long division developed
// step by step and the floating quotient against its development digit by
// digit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "multprec_floating_helpers.hpp"
#include "multprec_product_reference.hpp"
#include "multprec_quotient_helpers.hpp"
#include "numbers/multprec_natural_coefficients.hpp"
#include "numbers/multprec_natural_numbers.hpp"
#include "numbers/multprec_word_kernels.hpp"
#include "test_multprec_reference.hpp"

namespace test_multprec_fast_kernels {

using namespace quellix;
using namespace quellix::test_multprec;
namespace mnc = multprec_natural_coefficients;
namespace mwk = multprec_word_kernels;
using words = std::vector<std::int32_t>;

// Lengths that cross the thresholds and the halvings of the recursion, up
// to 2,000 words: a sample of the range, not every length.
std::vector<std::size_t> sample_lengths() {
  std::vector<std::size_t> n = {1, 2, 3, 7, 13};
  for (std::size_t t : {mwk::column_limit, mwk::square_limit, mwk::karatsuba_threshold,
                        2 * mwk::karatsuba_threshold, 4 * mwk::karatsuba_threshold + 1,
                        mwk::division_threshold, mwk::chunk, mwk::chunk + mwk::square_limit})
    for (std::size_t d : {t - 1, t, t + 1}) n.push_back(d);
  for (std::size_t d : {97, 128, 255, 511, 1000, 2000}) n.push_back(d);
  return n;
}

enum class shape { random, zero, one, largest, top_only };

words operand(word_source& src, std::size_t n, shape s) {
  words w(n, 0);
  switch (s) {
    case shape::random:
      for (auto& x : w) x = src.word();
      break;
    case shape::zero:
      break;
    case shape::one:
      w[0] = 1;
      break;
    case shape::largest:
      for (auto& x : w) x = 99999999;
      break;
    case shape::top_only:
      w.back() = 1 + static_cast<std::int32_t>(src.pick(99999999));
      break;
  }
  return w;
}

void expect_product(const words& a, const words& b, const std::string& what) {
  const words expected =
      reference_product(a.size() >= b.size() ? a : b, a.size() >= b.size() ? b : a);
  // The array form with the longer operand first, as the naturals call it.
  ASSERT_EQ(mnc::mul(a.size() >= b.size() ? a : b, a.size() >= b.size() ? b : a), expected) << what;
  // The full product into a longer array, either operand first.
  words r(a.size() + b.size() + 2, -1);
  mwk::multiply(b, a, r);
  words full = expected;
  full.resize(r.size(), 0);
  ASSERT_EQ(r, full) << what << " (full form)";
}

TEST(MultprecFastProducts, AgainstTheSchoolbookProduct) {
  const std::uint64_t seed = test_seed();
  SCOPED_TRACE("seed " + std::to_string(seed));
  word_source src(seed);
  const std::vector<std::size_t> lengths = sample_lengths();
  for (std::size_t na : lengths) {
    // Balanced, and against a few other lengths, the work kept modest.
    for (std::size_t k = 0; k < 3; ++k) {
      const std::size_t nb = k == 0 ? na : lengths[src.pick(lengths.size())];
      if (na * nb > 600000 && k > 0) continue;
      const words a = operand(src, na, shape::random), b = operand(src, nb, shape::random);
      expect_product(a, b, std::to_string(na) + " by " + std::to_string(nb) + " words");
    }
  }
}

TEST(MultprecFastProducts, SpecialOperands) {
  const std::uint64_t seed = test_seed();
  SCOPED_TRACE("seed " + std::to_string(seed));
  word_source src(seed + 1);
  const shape shapes[] = {shape::random, shape::zero, shape::one, shape::largest, shape::top_only};
  for (std::size_t n : {std::size_t{1}, mwk::karatsuba_threshold + 1, std::size_t{203}}) {
    for (shape sa : shapes)
      for (shape sb : shapes) {
        const words a = operand(src, n, sa), b = operand(src, n + n / 3, sb);
        expect_product(a, b,
                       std::to_string(n) + " words, shapes " +
                           std::to_string(static_cast<int>(sa)) + " and " +
                           std::to_string(static_cast<int>(sb)));
        // Equal operands: a square.
        expect_product(a, a, "square of shape " + std::to_string(static_cast<int>(sa)));
      }
  }
}

// Every pair of short lengths, through the columns of words, the unrolled
// square kernels and the rows of pairs (odd and even counts, the top pair
// half empty), on random words and on the largest words, whose column sums
// are the largest the pairs can make; and long operands by short ones.
TEST(MultprecFastProducts, EveryShortLength) {
  const std::uint64_t seed = test_seed();
  SCOPED_TRACE("seed " + std::to_string(seed));
  word_source src(seed + 6);
  for (std::size_t na = 1; na <= mwk::karatsuba_threshold + 1; ++na)
    for (std::size_t nb = 1; nb <= na; ++nb)
      for (shape s : {shape::random, shape::largest}) {
        const words a = operand(src, na, s), b = operand(src, nb, s);
        expect_product(a, b,
                       std::to_string(na) + " by " + std::to_string(nb) + " words, shape " +
                           std::to_string(static_cast<int>(s)));
      }
  // A long operand by every short one, across the chunks of the rows.
  for (std::size_t na : {mwk::chunk - 1, mwk::chunk + 1, 2 * mwk::chunk + 3})
    for (std::size_t nb = 1; nb <= mwk::square_limit + 1; ++nb) {
      const words a = operand(src, na, shape::random), b = operand(src, nb, shape::random);
      expect_product(a, b, std::to_string(na) + " by " + std::to_string(nb) + " words");
    }
}

// The naturals' product keeps the sizes of the schoolbook form.
TEST(MultprecFastProducts, NaturalProductsKeepTheirSizes) {
  const std::uint64_t seed = test_seed();
  SCOPED_TRACE("seed " + std::to_string(seed));
  word_source src(seed + 2);
  for (std::size_t n : {std::size_t{5}, std::size_t{60}, std::size_t{300}}) {
    const words a = operand(src, n, shape::random), b = operand(src, n / 2 + 1, shape::random);
    const multprec_natural_numbers::natural_number x(a), y(b);
    const words expected = reference_product(a, b);
    const auto p = x * y;
    ASSERT_EQ(words(p.words().begin(), p.words().end()), expected) << n;
    const auto q = y * x;
    ASSERT_EQ(words(q.words().begin(), q.words().end()), expected) << n;
    multprec_natural_numbers::natural_number z = y;
    multprec_natural_numbers::mul(z, x);
    ASSERT_EQ(words(z.words().begin(), z.words().end()), expected) << n;
  }
}

}  // namespace test_multprec_fast_kernels

namespace test_multprec_fast_kernels {

// ---------------------------------------------------------------------------
// Quotients.

// u div v by the kernel, u given without its word of room.
words kernel_quotient(words u, words v) {
  u.push_back(0);
  words q(u.size() - v.size(), -1);
  mwk::divide(u, v, q);
  return q;
}

// The long division of the digit engine, developed by aligned steps and one
// decimal digit per uneven step, cut at the quotient's length.
words stepwise_quotient(const words& u, const words& v, std::size_t length) {
  words q(u.size(), -1), r;
  mnc::div(u, v, q, r);
  q.resize(length);
  return q;
}

// The long division of short divisors leaves the remainder in the low
// words of the dividend and the divisor in its own words, both scaled by
// the same factor (zero words above the remainder): r' v = r v' with r'
// below v', r the stepwise remainder.
void expect_scaled_remainder(const words& u, const words& v, const std::string& what) {
  words w = u, d = v;
  w.push_back(0);
  words q(w.size() - d.size(), -1), r;
  mwk::divide(w, d, q);
  words quotient(u.size(), -1);
  mnc::div(u, v, quotient, r);
  const words left(w.begin(), w.begin() + static_cast<std::ptrdiff_t>(v.size()));
  ASSERT_EQ(words(w.size() - v.size(), 0),
            words(w.begin() + static_cast<std::ptrdiff_t>(v.size()), w.end()))
      << what;
  ASSERT_TRUE(mnc::less(left, d)) << what;
  const words lhs = reference_product(left, v), rhs = reference_product(r, d);
  ASSERT_FALSE(mnc::less(lhs, rhs) || mnc::greater(lhs, rhs)) << what;
}

// u div v for a divisor of n words and a quotient of about m words, the
// words random or of special shapes.
void expect_quotient(word_source& src, std::size_t n, std::size_t m, shape su, shape sv) {
  words v = operand(src, n, sv);
  if (v.back() == 0) v.back() = 1 + static_cast<std::int32_t>(src.pick(99999999));
  if (sv == shape::one) v.back() = 1;  // the heaviest normalisation
  words u = operand(src, n + m, su);
  if (su == shape::zero) u[src.pick(u.size())] = 1;
  const std::string what = std::to_string(n + m) + " words by " + std::to_string(n) + ", shapes " +
                           std::to_string(static_cast<int>(su)) + " and " +
                           std::to_string(static_cast<int>(sv));
  const words q = kernel_quotient(u, v);
  ASSERT_EQ(q, stepwise_quotient(u, v, q.size())) << what;
  if (n < mwk::division_threshold) expect_scaled_remainder(u, v, what);
}

TEST(MultprecFastQuotients, AgainstTheStepwiseLongDivision) {
  const std::uint64_t seed = test_seed();
  SCOPED_TRACE("seed " + std::to_string(seed));
  word_source src(seed + 3);
  for (std::size_t n : sample_lengths()) {
    if (n < 2) continue;
    for (std::size_t m : {std::size_t{1}, n / 3 + 1, n, n + n / 2 + 3}) {
      if (n * m > 1500000) continue;
      expect_quotient(src, n, m, shape::random, shape::random);
    }
  }
}

TEST(MultprecFastQuotients, SpecialOperands) {
  const std::uint64_t seed = test_seed();
  SCOPED_TRACE("seed " + std::to_string(seed));
  word_source src(seed + 4);
  const shape shapes[] = {shape::random, shape::zero, shape::one, shape::largest, shape::top_only};
  for (std::size_t n : {std::size_t{2}, mwk::division_threshold, std::size_t{163}})
    for (shape su : shapes)
      for (shape sv : shapes) expect_quotient(src, n, n + 1, su, sv);
  // Equal operands, and a dividend one below a multiple of the divisor.
  for (std::size_t n : {std::size_t{3}, std::size_t{90}, std::size_t{400}}) {
    words v = operand(src, n, shape::random);
    v.back() = 1 + v.back() % 99999999;
    ASSERT_EQ(kernel_quotient(v, v), stepwise_quotient(v, v, 1));
    words u = reference_product(v, operand(src, n, shape::largest));
    ASSERT_EQ(kernel_quotient(u, v), stepwise_quotient(u, v, u.size() - v.size() + 1));
    natural one = 1;
    mnc::sub(u, words{one});
    ASSERT_EQ(kernel_quotient(u, v), stepwise_quotient(u, v, u.size() - v.size() + 1));
  }
}

// The floating quotient against its development digit by digit, bit for bit,
// at sizes across the threshold of the recursive division and with opposite
// signs.
TEST(MultprecFastQuotients, FloatingQuotientsGiveTheDigitsOfTheDevelopment) {
  const std::uint64_t seed = test_seed();
  SCOPED_TRACE("seed " + std::to_string(seed));
  word_source src(seed + 5);
  for (std::size_t n : {mwk::division_threshold - 1, mwk::division_threshold,
                        mwk::division_threshold + 3, std::size_t{97}, std::size_t{250}}) {
    for (int trial = 0; trial < 3; ++trial) {
      const std::size_t nb = trial == 2 ? n / 2 + 1 : n;
      words a = operand(src, n, shape::random), b = operand(src, nb, shape::random);
      a.back() = 1 + a.back() % 99999999;
      b.back() = 1 + b.back() % 99999999;
      const floating_number x = mf::create(fraction_of_words(a, trial != 1), -3);
      const floating_number y = mf::create(fraction_of_words(b), 11);
      ASSERT_TRUE(same_number(x / y, reference_quotient(x, y))) << n << " words, trial " << trial;
      ASSERT_TRUE(same_number(y / x, reference_quotient(y, x))) << n << " words, trial " << trial;
    }
  }
}

}  // namespace test_multprec_fast_kernels
