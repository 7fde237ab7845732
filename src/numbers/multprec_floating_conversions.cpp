#include "numbers/multprec_floating_conversions.hpp"

#include <algorithm>
#include <cmath>

#include "numbers/multprec_floating_normal_forms.hpp"
#include "numbers/standard_mathematical_functions.hpp"

namespace quellix::multprec_floating_conversions {

using multprec_floating_normal_forms::fraction_words;
using multprec_floating_normal_forms::half_base;
using multprec_floating_normal_forms::hardware;
using multprec_floating_normal_forms::highest;
using multprec_floating_normal_forms::index;
using multprec_floating_normal_forms::normalise;
using multprec_floating_normal_forms::power_of_ten_word;
using multprec_floating_normal_forms::set_exponent;
using multprec_floating_normal_forms::set_zero;
using multprec_floating_normal_forms::wide;
using multprec_floating_normal_forms::word_base;
using multprec_floating_normal_forms::words_of;
using multprec_floating_numbers::power_of_ten;

namespace {

// y * 10^n rounded to a double; a power beyond the doubles is applied in two
// steps so that the smallest doubles scale up instead of overflowing.
double scaled_up(double y, natural n) {
  if (n <= 300) return y * power_of_ten(n);
  return (y * power_of_ten(n - 300)) * power_of_ten(300);
}

}  // namespace

void create_into(floating_number& f, double x) {
  if (!std::isfinite(x))
    throw constraint_error("a floating number from a double that is not finite");
  if (x == 0.0) {
    set_zero(f);
    return;
  }
  double y = std::fabs(x);
  const double L = standard_mathematical_functions::log10(y);
  wide r = static_cast<wide>(L >= 0.0 ? L + 0.5 : L - 0.5);
  if (r >= 0 && static_cast<double>(r) > L + 1.0E-8) r = r - 1;
  wide expo = 0;
  natural k = 0;
  if (r > 15) {
    k = static_cast<natural>(r);
  } else {
    y = scaled_up(y, static_cast<natural>(16 - r));
    expo = r - 16;
    k = 16;
  }
  while (k > 0 && power_of_ten(k) > y) --k;
  // Sixteen digits from position k down: the leading one starts at 1, and
  // each digit counts the additions of 10^position that stay within y. The
  // fraction has the words of 10^k.
  const std::size_t count = static_cast<std::size_t>(k / 8 + 1);
  wide acc[48] = {};
  double p = power_of_ten(k);
  for (natural j = 0; j < 16 && j <= k; ++j) {
    const double D = power_of_ten(k - j);
    natural digit = j == 0 ? 1 : 0;
    for (int t = 0; t < 10 && !(p + D > y); ++t) {
      p = p + D;
      ++digit;
    }
    const natural pos = k - j;
    acc[pos / 8] += digit * power_of_ten_word[pos % 8];
  }
  wide carry = 0;
  std::size_t used = count;
  for (std::size_t i = 0; i < count || carry != 0; ++i) {
    const wide t = acc[i] + carry;
    acc[i] = t % word_base;
    carry = t / word_base;
    used = std::max(used, i + 1);
  }
  const auto w = fraction_words(f.frac, x > 0.0, used);
  for (std::size_t i = 0; i < used; ++i) w[i] = static_cast<natural>(acc[i]);
  set_exponent(f.expo, expo);
  normalise(f);
}

const floating_number& converted(double x) {
  thread_local floating_number c;
  create_into(c, x);
  return c;
}

namespace {

// Word i of the fraction shifted left as by the coefficient module: the
// highest nonzero word h moved to the top index sz, then the whole array
// times 10^t until that word has eight digits.
natural left_word(std::span<const natural> w, index i, index g, index t) {
  const index j = i - g;  // the word of the unshifted array
  const wide f = power_of_ten_word[t];
  const wide lo = j >= 0 ? w[j] * f % word_base : 0;
  const wide hi = j >= 1 ? w[j - 1] / power_of_ten_word[8 - t] : 0;
  return static_cast<natural>(lo + hi);
}

}  // namespace

double to_double(const floating_number& f, bool rounding) {
  const auto fw = words_of(f.frac);
  const index h = highest(fw);
  if (h < 0) return 0.0;
  // The shifted words are read in place: only the top three count.
  const index top = static_cast<index>(fw.size()) - 1;
  const index g = top - h;
  index t = 0;
  for (wide x = fw[h]; x <= 9999999; x *= 10) ++t;
  const wide s = 8 * g + t;
  double v = left_word(fw, top, g, t);
  wide shift = 0;
  if (top >= 1) {
    v = v * 1.0E8 + left_word(fw, top - 1, g, t);
    shift = 8 * (top - 1);
  }
  if (top >= 2 && rounding && left_word(fw, top - 2, g, t) > half_base) v = v + 1.0;
  if (!f.frac.plus()) v = -v;
  wide e = 0;
  if (!hardware(f.expo, e)) return f.expo.plus() ? v * HUGE_VAL : v * 0.0;
  e = e - s + shift;
  // Each step rounds; once the value is infinite or zero it stays so.
  for (; e > 0 && std::isfinite(v); --e) v = v * 10.0;
  for (; e < 0 && v != 0.0; ++e) v = v / 10.0;
  return v;
}

}  // namespace quellix::multprec_floating_conversions
