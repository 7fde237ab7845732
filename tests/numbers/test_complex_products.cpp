// The complex product and quotient of the double instance against the
// reference forms with the five branches written out: the same bits (NaN
// results included where one NaN meets finite parts) and the same exceptions, for a table of
// special operands and for many random ones.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <random>
#include <vector>

#include "../common/reference_complex_arithmetic.hpp"
#include "numbers/standard_complex_numbers.hpp"

namespace test_complex_products {

using namespace quellix;
using quellix_test::reference_product;
using quellix_test::reference_quotient;
using standard_complex_numbers::complex_factor;
using standard_complex_numbers::complex_number;

// The same bits, NaN results included (sign and payload), except where two
// NaN parts meet: which of them a sum returns is the compiler's choice in
// both forms, so two such results only have to be NaN.
bool same_bits(double x, double y, bool two_nans) {
  if (two_nans && std::isnan(x) && std::isnan(y)) return true;
  return std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(y);
}

template <class Op>
std::optional<complex_number> outcome(Op op) {
  try {
    return op();
  } catch (const constraint_error&) {
    return std::nullopt;
  }
}

// Compares every form of the product and the quotient with the references;
// returns false (after one failure message) at the first difference.
bool agrees(const complex_number& a, const complex_number& b) {
  const auto check = [&](const char* form, const std::optional<complex_number>& want,
                         const std::optional<complex_number>& got) {
    const bool two_nans =
        std::isnan(a.re) + std::isnan(a.im) + std::isnan(b.re) + std::isnan(b.im) >= 2;
    const bool ok =
        want.has_value() == got.has_value() && (!want || (same_bits(want->re, got->re, two_nans) &&
                                                          same_bits(want->im, got->im, two_nans)));
    if (!ok) {
      ADD_FAILURE() << form << " of (" << a.re << ", " << a.im << ") and (" << b.re << ", " << b.im
                    << "): want "
                    << (want ? std::to_string(want->re) + ", " + std::to_string(want->im)
                             : std::string("constraint_error"))
                    << ", got "
                    << (got ? std::to_string(got->re) + ", " + std::to_string(got->im)
                            : std::string("constraint_error"));
    }
    return ok;
  };
  const auto product = reference_product(a, b);
  const auto quotient = reference_quotient(a, b);
  return check("a * b", product, outcome([&] { return a * b; })) &&
         check("mul(a, b)", product, outcome([&] {
                 complex_number r = a;
                 standard_complex_numbers::mul(r, b);
                 return r;
               })) &&
         check("factor(b).times(a)", product,
               outcome([&] { return complex_factor(b).times(a); })) &&
         check("multiplier(b).mul(a)", product, outcome([&] {
                 complex_number r = a;
                 abstract_ring::multiplier<complex_number>(b).mul(r);
                 return r;
               })) &&
         check("a / b", quotient, outcome([&] { return a / b; })) &&
         check("div(a, b)", quotient, outcome([&] {
                 complex_number r = a;
                 standard_complex_numbers::div(r, b);
                 return r;
               })) &&
         check("factor(b).divides(a)", quotient,
               outcome([&] { return complex_factor(b).divides(a); }));
}

// The table of special parts.
const auto& special_parts = quellix_test::special_doubles::parts;

TEST(ComplexProducts, SpecialTable) {
  std::vector<double> parts(std::begin(special_parts), std::end(special_parts));
  std::int64_t pairs = 0;
  for (double ar : parts)
    for (double ai : parts)
      for (double br : parts)
        for (double bi : parts) {
          ++pairs;
          if (!agrees({ar, ai}, {br, bi})) return;
        }
  constexpr std::int64_t n = std::size(quellix_test::special_doubles::parts);
  EXPECT_EQ(pairs, n * n * n * n);
}

// A random double: a uniform fraction with a random sign and exponent, or
// (one time in eight) a part shared with another operand or a special one.
class random_parts {
 public:
  explicit random_parts(std::uint64_t seed) : rng_(seed) {}
  double next(double other) { return quellix_test::random_part(rng_, other, special_parts); }

 private:
  std::mt19937_64 rng_;
};

std::uint64_t test_seed() {
  if (const char* s = std::getenv("QUELLIX_TEST_SEED")) return std::strtoull(s, nullptr, 10);
  return 20261215;
}

TEST(ComplexProducts, AMillionRandomPairs) {
  const std::uint64_t seed = test_seed();
  SCOPED_TRACE("seed " + std::to_string(seed) + " (set QUELLIX_TEST_SEED to repeat)");
  random_parts parts(seed);
  for (int k = 0; k < 1'000'000; ++k) {
    const double ar = parts.next(1.0);
    const double ai = parts.next(ar);
    const double br = parts.next(ai);
    const double bi = parts.next(br);
    if (!agrees({ar, ai}, {br, bi})) return;
  }
}

}  // namespace test_complex_products
