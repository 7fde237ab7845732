#include "numbers/multprec_floating_arithmetic.hpp"

#include <algorithm>
#include <cstdlib>

#include "numbers/multprec_floating_comparisons.hpp"
#include "numbers/multprec_floating_normal_forms.hpp"
#include "numbers/multprec_natural_coefficients.hpp"
#include "numbers/multprec_word_kernels.hpp"

namespace quellix::multprec_floating_arithmetic {

namespace mic = multprec_integer_numbers;
namespace mnc = multprec_natural_coefficients;
using mnc::array_of_naturals;
using multprec_floating_comparisons::compare_scaled;
using multprec_floating_normal_forms::assign_fraction;
using multprec_floating_normal_forms::exponent_steps;
using multprec_floating_normal_forms::fit;
using multprec_floating_normal_forms::fraction_words;
using multprec_floating_normal_forms::half_base;
using multprec_floating_normal_forms::hardware;
using multprec_floating_normal_forms::highest;
using multprec_floating_normal_forms::increment;
using multprec_floating_normal_forms::index;
using multprec_floating_normal_forms::missing_digits;
using multprec_floating_normal_forms::normal_form;
using multprec_floating_normal_forms::power_of_ten_word;
using multprec_floating_normal_forms::set_result_exponent;
using multprec_floating_normal_forms::shift_up;
using multprec_floating_normal_forms::sub_base_word;
using multprec_floating_normal_forms::wide;
using multprec_floating_normal_forms::word_base;
using multprec_floating_normal_forms::words_of;

namespace {

// Word arrays of the arithmetic that keep their capacity from call to call:
// once they have grown to the operands' sizes, no operation in place
// allocates. Each operation uses its own arrays, so one can call another.
struct workspace {
  array_of_naturals sum;        // fraction of a sum
  array_of_naturals shifted;    // an aligned operand of a sum
  array_of_naturals product;    // exact product of two fractions
  array_of_naturals numerator;  // the scaled dividend, then its remainder
  array_of_naturals divisor;    // the normalised divisor
  array_of_naturals quotient;   // the quotient words
  floating_number fitted;       // a sum brought to its size before it is stored
};

workspace& work() {
  thread_local workspace w;
  return w;
}

// out := the words of a * 10^d with the size that d multiplications by 10
// give: the larger of a's size and the index of the top nonzero word.
void scaled_into(array_of_naturals& out, std::span<const natural> a, natural d) {
  const std::size_t whole = static_cast<std::size_t>(d / 8);
  const wide f = power_of_ten_word[d % 8];
  out.assign(a.size() + whole + 1, 0);
  wide carry = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const wide t = a[i] * f + carry;
    out[i + whole] = static_cast<natural>(t % word_base);
    carry = t / word_base;
  }
  out[a.size() + whole] = static_cast<natural>(carry);
  const index keep = std::max<index>(static_cast<index>(a.size()) - 1, highest(out));
  out.resize(static_cast<std::size_t>(keep + 1));
}

// The integer sum x + y of two nonzero fractions into out, as the integer
// addition makes it: equal signs add (the longer operand's length, one word
// more for a carry out of the top), opposite signs subtract the smaller
// magnitude from the larger (its length and sign). Returns false for a sum
// that cancels (the null integer), else the sign.
bool signed_sum(array_of_naturals& out, bool& plus, signed_words x, signed_words y) {
  if (x.plus == y.plus) {
    const signed_words& longer = x.w.size() > y.w.size() ? x : y;
    const signed_words& shorter = x.w.size() > y.w.size() ? y : x;
    out.assign(longer.w.begin(), longer.w.end());
    wide carry = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
      if (i >= shorter.w.size() && carry == 0) break;
      const wide t = out[i] + (i < shorter.w.size() ? shorter.w[i] : 0) + carry;
      out[i] = static_cast<natural>(t % word_base);
      carry = t / word_base;
    }
    if (carry != 0) out.push_back(static_cast<natural>(carry));
    plus = x.plus;
    return true;
  }
  const int c = mnc::less(x.w, y.w) ? -1 : (mnc::greater(x.w, y.w) ? 1 : 0);
  if (c == 0) return false;
  const signed_words& larger = c > 0 ? x : y;
  const signed_words& smaller = c > 0 ? y : x;
  out.assign(larger.w.begin(), larger.w.end());
  mnc::sub(out, smaller.w);
  plus = larger.plus;
  return true;
}

}  // namespace

void sum_into(floating_number& dst, const floating_number& f1, signed_words f2,
              const integer_number& expo2) {
  const natural S = std::max(mic::size(f1.frac), static_cast<natural>(f2.w.size()) - 1);
  const wide threshold = static_cast<wide>(16) * (S + 1);
  wide e1 = 0, e2 = 0, d = 0;
  bool far = false;
  if (hardware(f1.expo, e1) && hardware(expo2, e2)) {
    d = e1 - e2;
    far = d >= threshold || -d >= threshold;
  } else {
    const integer_number diff = f1.expo - expo2;
    if (!hardware(diff, d) || d >= threshold || -d >= threshold) {
      far = true;
      d = mic::sign(diff);
    }
  }
  if (far) {
    if (d > 0) {
      if (&dst != &f1) dst = f1;
    } else {
      assign_fraction(dst.frac, f2.plus, f2.w);
      if (&dst.expo != &expo2) dst.expo = expo2;
    }
    return;
  }
  workspace& w = work();
  // An operand aligned by fewer than 16(S + 1) places has at most 3(S + 1)
  // words, its sum one more: the workspace takes that bound at once, not by
  // the growing shifts of a converging iteration.
  const std::size_t most = 3 * static_cast<std::size_t>(S + 1) + 1;
  if (w.sum.capacity() < most) {
    w.sum.reserve(most);
    w.shifted.reserve(most);
    fraction_words(w.fitted.frac, true, most);
  }
  const signed_words x{f1.frac.plus(), words_of(f1.frac)};
  bool plus = true, nonzero = true;
  if (d == 0) {
    nonzero = signed_sum(w.sum, plus, x, f2);
  } else if (d > 0) {
    scaled_into(w.shifted, x.w, static_cast<natural>(d));
    nonzero = signed_sum(w.sum, plus, {x.plus, w.shifted}, f2);
    if (&dst.expo != &expo2) dst.expo = expo2;
  } else {
    scaled_into(w.shifted, f2.w, static_cast<natural>(-d));
    nonzero = signed_sum(w.sum, plus, {f2.plus, w.shifted}, x);
  }
  if (d <= 0 && &dst != &f1) dst.expo = f1.expo;
  if (!nonzero) {
    // A sum that cancels keeps its exponent, with the null fraction.
    dst.frac.make_null();
    return;
  }
  // The sum is brought to its size in the workspace and only then stored,
  // so that dst needs the words of the result alone, not those of the
  // aligned sum.
  floating_number& r = w.fitted;
  r.expo = dst.expo;
  assign_fraction(r.frac, plus, w.sum);
  fit(r, S);
  assign_fraction(dst.frac, r.frac.plus(), words_of(r.frac));
  dst.expo = r.expo;
}

// The product and the quotient take their words from the kernels and
// bring them to the result's size in one pass each (the left
// normalisation, the removal of words and its rounding), then to normal
// form, and set the exponent once.

void product_into(floating_number& dst, const floating_number& f1, const floating_number& f2) {
  const auto a = words_of(f1.frac), b = words_of(f2.frac);
  const std::size_t longer = std::max(a.size(), b.size());
  const index S = static_cast<index>(longer) - 1;
  array_of_naturals& p = work().product;
  p.resize(a.size() + b.size());
  mnc::mul(a.size() >= b.size() ? a : b, a.size() >= b.size() ? b : a, p);
  const bool plus = f1.frac.plus() == f2.frac.plus();
  const index h = highest(p);
  exponent_steps steps;
  std::span<natural> out;
  if (h > S) {
    // Words k .. h of p times 10^t, so that word h has eight digits; word
    // k - 1 of it is the first dropped one.
    const std::size_t k = static_cast<std::size_t>(h - S);
    const int t = missing_digits(p[static_cast<std::size_t>(h)]);
    natural dropped[1] = {p[k - 1]};
    out = fraction_words(dst.frac, plus, longer);
    if (t == 0) {
      std::copy(p.begin() + static_cast<std::ptrdiff_t>(k), p.begin() + h + 1, out.begin());
    } else {
      shift_up[t](p.data() + k, longer, p[k - 1], out.data());
      shift_up[t](dropped, 1, k >= 2 ? p[k - 2] : 0, dropped);
    }
    const bool up = dropped[0] >= half_base;
    steps.shift = 8 * static_cast<wide>(k) - t;
    steps.shifted = true;
    if (up && !increment(out)) {
      // Every kept word was 99999999: the value is a power of 10^8, kept
      // within the size as 10^7 in the top word, one place up.
      out.back() = sub_base_word;
      steps.up = 1;
    }
  } else {
    out = fraction_words(dst.frac, plus, longer);
    std::copy(p.begin(), p.begin() + static_cast<std::ptrdiff_t>(longer), out.begin());
  }
  steps.places = normal_form(out);
  set_result_exponent(dst.expo, f1.expo, f2.expo, false, steps);
}

namespace {

// Whether 2 u >= v for words u and v of equal length, from the top down:
// d is (2 u - v) over the words seen, in units of the current word; the
// words below add less than one unit down and less than two up, so d >= 1
// decides yes and d <= -2 no.
bool at_least_half(std::span<const natural> u, std::span<const natural> v) {
  wide d = 0;
  for (std::size_t i = u.size(); i-- > 0;) {
    d = d * word_base + 2 * static_cast<wide>(u[i]) - v[i];
    if (d >= 1) return true;
    if (d <= -2) return false;
  }
  return d >= 0;
}

}  // namespace

// The quotient of the magnitudes that the digit-by-digit development
// reaches: with k chosen so that q = |F1| 10^k div |F2| has exactly 8(r + 1)
// digits, the next digit is 5 or more when twice the remainder is at least
// |F2|. Long divisions in words leave their remainder; the recursive one
// of long divisors does not, and divides by one digit more instead (its
// last digit is the next one).
void quotient_into(floating_number& dst, const floating_number& f1, const floating_number& f2) {
  const auto A = words_of(f1.frac), B = words_of(f2.frac);
  const natural r = std::max(mic::size(f1.frac), mic::size(f2.frac));
  const wide P = static_cast<wide>(8) * (r + 1);
  const wide da = mic::decimal_places(f1.frac), db = mic::decimal_places(f2.frac);
  const int c = compare_scaled(A, da < db ? db - da : 0, B, db < da ? da - db : 0,
                               (std::max(da, db) - 1) / 8);
  const index ha = highest(A), hb = highest(B);
  const std::size_t nv = static_cast<std::size_t>(hb) + 1;
  const bool by_remainder = nv < multprec_word_kernels::division_threshold;
  const wide k = P - (da - db) + (c >= 0 ? 0 : 1) - (by_remainder ? 1 : 0);
  workspace& w = work();
  // The numerator |F1| 10^k in the words its digits fill, one word of room
  // on top.
  const std::size_t whole = static_cast<std::size_t>(k / 8);
  const std::size_t nu = static_cast<std::size_t>((da + k + 7) / 8) + 1;
  w.numerator.assign(nu, 0);
  {
    const int t = static_cast<int>(k % 8);
    const std::size_t n = static_cast<std::size_t>(ha) + 1;
    natural* const u = w.numerator.data() + whole;
    if (t == 0) {
      std::copy(A.begin(), A.begin() + static_cast<std::ptrdiff_t>(n), u);
    } else {
      shift_up[t](A.data(), n, 0, u);
      u[n] = static_cast<natural>(A[n - 1] / power_of_ten_word[8 - t]);
    }
  }
  // The words of the quotient read below are all written first.
  w.quotient.resize(nu);
  bool up = false;
  if (nv == 1) {
    const wide d = B[0];
    wide rest = 0;
    for (std::size_t i = nu; i-- > 0;) {
      const wide t = rest * word_base + w.numerator[i];
      w.quotient[i] = static_cast<natural>(t / d);
      rest = t % d;
    }
    up = 2 * rest >= d;
  } else {
    w.divisor.assign(B.begin(), B.begin() + static_cast<std::ptrdiff_t>(nv));
    multprec_word_kernels::divide(std::span<natural>(w.numerator), w.divisor,
                                  std::span<natural>(w.quotient).first(nu - nv));
    // The long division leaves the remainder and the divisor scaled alike.
    if (by_remainder)
      up = at_least_half(std::span<const natural>(w.numerator).first(nv), w.divisor);
  }
  const std::span<natural> q(w.quotient.data(), static_cast<std::size_t>(r) + 1);
  exponent_steps steps;
  steps.shift = -k;
  steps.shifted = true;
  if (!by_remainder) {
    // q has one digit more, in word r + 1: it gives the rounding and drops.
    up = q[0] % 10 >= 5;
    for (std::size_t i = 0; i < q.size(); ++i)
      q[i] = static_cast<natural>(q[i] / 10 + (w.quotient[i + 1] % 10) * sub_base_word);
    steps.shift = 1 - k;
  }
  const bool plus = f1.frac.plus() == f2.frac.plus();
  const std::span<natural> out = fraction_words(dst.frac, plus, q.size());
  std::copy(q.begin(), q.end(), out.begin());
  if (up && !increment(out)) {
    // The quotient rounded up to 10^(8(r + 1)): 10^7 in the top word, one
    // place up.
    out.back() = sub_base_word;
    ++steps.shift;
  }
  steps.places = normal_form(out);
  set_result_exponent(dst.expo, f1.expo, f2.expo, true, steps);
}

}  // namespace quellix::multprec_floating_arithmetic
