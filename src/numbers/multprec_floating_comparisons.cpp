/*
 * Orders floating numbers by value without subtracting them. compare settles what it can from the
 * signs, then from the leading digits' positions, and only on a tie looks at the fractions, whose
 * scaled words are computed one at a time, so no scaled array is built.
 */
#include "numbers/multprec_floating_comparisons.hpp"

#include <algorithm>

namespace quellix::multprec_floating_comparisons {

namespace mic = multprec_integer_numbers;
using multprec_floating_normal_forms::add_to_exponent;
using multprec_floating_normal_forms::hardware;
using multprec_floating_normal_forms::integer_number;
using multprec_floating_normal_forms::power_of_ten_word;
using multprec_floating_normal_forms::wide;
using multprec_floating_normal_forms::word_base;
using multprec_floating_normal_forms::words_of;

namespace {

// The sign of t1 - t2, t = digits of the fraction + exponent.
int compare_positions(const floating_number& f1, const floating_number& f2) {
  const wide d1 = mic::decimal_places(f1.frac), d2 = mic::decimal_places(f2.frac);
  wide e1 = 0, e2 = 0;
  if (hardware(f1.expo, e1) && hardware(f2.expo, e2)) {
    const wide t1 = d1 + e1, t2 = d2 + e2;
    return t1 < t2 ? -1 : (t1 > t2 ? 1 : 0);
  }
  // Exponents beyond the hardware range are summed as integer numbers, in copies because the
  // operands are const.
  integer_number t1 = f1.expo, t2 = f2.expo;
  add_to_exponent(t1, d1);
  add_to_exponent(t2, d2);
  return t1 < t2 ? -1 : (t1 > t2 ? 1 : 0);
}

// Word i of a * 10^p (p >= 0), 0 outside.
natural scaled_word(std::span<const natural> a, index i, index p) {
  // For a = {12345678} and p = 3, word 0 is 45678000 and word 1 is 123. lo is a multiple of f and
  // hi is below f, so their sum stays under the word base and needs no carry.
  const index whole = p / 8;
  const wide f = power_of_ten_word[p % 8];
  const index j = i - whole;
  const wide lo = j >= 0 && j < static_cast<index>(a.size()) ? a[j] * f % word_base : 0;
  const wide hi = j >= 1 && j <= static_cast<index>(a.size()) ? a[j - 1] * f / word_base : 0;
  return static_cast<natural>(lo + hi);
}

}  // namespace

int compare_scaled(std::span<const natural> a, index pa, std::span<const natural> b, index pb,
                   index top) {
  for (index i = top; i >= 0; --i) {
    const natural x = scaled_word(a, i, pa), y = scaled_word(b, i, pb);
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

namespace {

// Compares |F1| and |F2| after the one with fewer digits is multiplied by
// the power of ten that gives both the same number of digits.
int compare_scaled_magnitudes(const integer_number& x1, const integer_number& x2) {
  const natural d1 = mic::decimal_places(x1), d2 = mic::decimal_places(x2);
  // The index of the word with the leading digit: 8 digits give 0, 9 give 1.
  const index top = (std::max(d1, d2) - 1) / 8;
  return compare_scaled(words_of(x1), d1 < d2 ? d2 - d1 : 0, words_of(x2), d2 < d1 ? d1 - d2 : 0,
                        top);
}

}  // namespace

int compare(const floating_number& f1, const floating_number& f2) {
  const integer s1 = mic::sign(f1.frac), s2 = mic::sign(f2.frac);
  if (s1 != s2) return s1 < s2 ? -1 : 1;
  // Two zeros are equal whatever their exponents.
  if (s1 == 0) return 0;
  int c = compare_positions(f1, f2);
  // With equal positions the exponents no longer matter: 5 * 10^3 and 50 * 10^2 both have position
  // 4, and 5 scaled to two digits equals 50.
  if (c == 0) c = compare_scaled_magnitudes(f1.frac, f2.frac);
  // Of two negative numbers the one with the larger magnitude is the smaller.
  return s1 > 0 ? c : -c;
}

}  // namespace quellix::multprec_floating_comparisons
