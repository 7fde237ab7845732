#include "numbers/multprec_floating_numbers.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "numbers/multprec_natural_coefficients.hpp"
#include "numbers/multprec_word_kernels.hpp"
#include "numbers/standard_mathematical_functions.hpp"

namespace quellix::multprec_floating_numbers {

namespace mic = multprec_integer_numbers;
namespace mnc = multprec_natural_coefficients;
namespace mnn = multprec_natural_numbers;
using mnc::array_of_naturals;

namespace {

using wide = std::int64_t;
using index = std::ptrdiff_t;

// The module's constants; they start with the values initialise() sets.
natural rdx_value = 10;
natural base_value = 100000000;
natural expo_value = 8;
natural sub_base_value = 10000000;

constexpr wide word_base = 100000000;
constexpr natural half_base = 50000000;
constexpr wide power_of_ten_word[9] = {1,      10,      100,      1000,     10000,
                                       100000, 1000000, 10000000, 100000000};

// ---------------------------------------------------------------- words

std::span<const natural> words_of(const integer_number& x) { return x.magnitude().words(); }

index highest(std::span<const natural> a) {
  for (index i = static_cast<index>(a.size()) - 1; i >= 0; --i)
    if (a[static_cast<std::size_t>(i)] != 0) return i;
  return -1;
}

bool all_zero(std::span<const natural> a) { return highest(a) < 0; }

bool zero_fraction(const integer_number& x) { return all_zero(words_of(x)); }

// ---------------------------------------------------------------- storage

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
  floating_number converted;    // a double operand
  floating_number saved;        // an operand that a result overwrites
  floating_number fitted;       // a sum brought to its size before it is stored
};

workspace& work() {
  thread_local workspace w;
  return w;
}

// The words of x, made count long in x's own storage, as the record (plus,
// words).
std::span<natural> fraction_words(integer_number& x, bool plus, std::size_t count) {
  natural_number& m = x.make_record(plus);
  m.resize(count);
  return m.words();
}

void assign_fraction(integer_number& x, bool plus, std::span<const natural> w) {
  x.make_record(plus).assign(w);
}

// ------------------------------------------------------------- exponents

// The value of an exponent whose nonzero words fit in word 0 (null counts
// as 0): the hardware path of the arithmetic.
bool hardware(const integer_number& e, wide& v) {
  const auto w = words_of(e);
  const index h = highest(w);
  if (h > 0) return false;
  v = h < 0 ? 0 : (e.plus() ? w[0] : -static_cast<wide>(w[0]));
  return true;
}

// e := v in e's storage, with the words the integer of that value gets from
// create: one word below 10^8, two up to the 32-bit range, as many as it
// needs beyond.
void set_exponent(integer_number& e, wide v) {
  const bool plus = v >= 0;
  std::uint64_t m = plus ? static_cast<std::uint64_t>(v) : 0 - static_cast<std::uint64_t>(v);
  if (v > std::numeric_limits<integer>::min() && v <= std::numeric_limits<integer>::max()) {
    const auto w = fraction_words(e, plus, m < static_cast<std::uint64_t>(word_base) ? 1 : 2);
    w[0] = static_cast<natural>(m % word_base);
    if (w.size() == 2) w[1] = static_cast<natural>(m / word_base);
    return;
  }
  std::size_t count = 0;
  for (std::uint64_t t = m; t != 0; t /= word_base) ++count;
  const auto w = fraction_words(e, plus, count);
  for (natural& x : w) {
    x = static_cast<natural>(m % word_base);
    m /= word_base;
  }
}

integer_number make_exponent(wide v) {
  integer_number e;
  set_exponent(e, v);
  return e;
}

// e := e + k, in place on the hardware path.
void add_to_exponent(integer_number& e, wide k) {
  wide v = 0;
  if (hardware(e, v))
    set_exponent(e, v + k);
  else
    e = e + make_exponent(k);
}

// e := a + b and e := a - b; e may be a or b.
void set_exponent_sum(integer_number& e, const integer_number& a, const integer_number& b) {
  wide va = 0, vb = 0;
  if (hardware(a, va) && hardware(b, vb))
    set_exponent(e, va + vb);
  else
    e = a + b;
}

void set_exponent_difference(integer_number& e, const integer_number& a, const integer_number& b) {
  wide va = 0, vb = 0;
  if (hardware(a, va) && hardware(b, vb))
    set_exponent(e, va - vb);
  else
    e = a - b;
}

// ------------------------------------------------------ normal forms
// The decimal normalisations of the fractions, on their words in place.

// Digits of a nonzero word below 10^8 that it lacks to have eight.
int missing_digits(natural x) {
  int t = 0;
  for (; x <= 9999999; x *= 10) ++t;
  return t;
}

// w := w + 1 in its lowest word, carrying up; false when the carry leaves
// the top word (every word was 99999999 and is now 0).
bool increment(std::span<natural> w) {
  for (natural& x : w) {
    if (++x < base_value) return true;
    x = 0;
  }
  return false;
}

// Decimal shifts of words by t places, 0 < t < 8, with divisors the
// compiler knows (a table of the seven forms):
// - up: word i of w times 10^t is (w(i) mod 10^(8 - t)) 10^t + w(i - 1)
//   div 10^(8 - t), w(-1) being `below`; the words go from the top down,
//   so out may be w;
// - down: word i of w div 10^t is w(i) div 10^t + (w(i + 1) mod 10^t)
//   10^(8 - t); from the bottom up, in place.
using unsigned_word = std::uint32_t;

template <int t>
void digits_up(const natural* w, std::size_t n, natural below, natural* out) {
  constexpr unsigned_word low = power_of_ten_word[8 - t], high = power_of_ten_word[t];
  for (std::size_t i = n; i-- > 1;)
    out[i] = static_cast<natural>(static_cast<unsigned_word>(w[i]) % low * high +
                                  static_cast<unsigned_word>(w[i - 1]) / low);
  out[0] = static_cast<natural>(static_cast<unsigned_word>(w[0]) % low * high +
                                static_cast<unsigned_word>(below) / low);
}

template <int t>
void digits_down(natural* w, std::size_t n) {
  constexpr unsigned_word low = power_of_ten_word[t], high = power_of_ten_word[8 - t];
  for (std::size_t i = 0; i + 1 < n; ++i)
    w[i] = static_cast<natural>(static_cast<unsigned_word>(w[i]) / low +
                                static_cast<unsigned_word>(w[i + 1]) % low * high);
  w[n - 1] = static_cast<natural>(static_cast<unsigned_word>(w[n - 1]) / low);
}

constexpr void (*shift_up[8])(const natural*, std::size_t, natural, natural*) = {
    nullptr,       &digits_up<1>, &digits_up<2>, &digits_up<3>,
    &digits_up<4>, &digits_up<5>, &digits_up<6>, &digits_up<7>};
constexpr void (*shift_down[8])(natural*, std::size_t) = {
    nullptr,         &digits_down<1>, &digits_down<2>, &digits_down<3>,
    &digits_down<4>, &digits_down<5>, &digits_down<6>, &digits_down<7>};

// The normal form of the nonzero words w in place, as the integer
// shift_right makes it: the zero words at the bottom moved out, then the
// trailing decimal zeros of word 0 divided away from the whole array.
// Returns the number of decimal places removed.
natural normal_form(std::span<natural> w) {
  std::size_t l = 0;
  while (w[l] == 0) ++l;
  if (l > 0) {
    std::copy(w.begin() + static_cast<std::ptrdiff_t>(l), w.end(), w.begin());
    std::fill(w.end() - static_cast<std::ptrdiff_t>(l), w.end(), 0);
  }
  int t = 0;
  for (natural x = w[0]; x % 10 == 0; x /= 10) ++t;
  if (t > 0) shift_down[t](w.data(), w.size());
  return static_cast<natural>(8 * l + t);
}

// The left normal form of the words w in place, as the integer shift_left
// makes it: the highest nonzero word moved to the top, then the whole array
// times 10^t until that word has eight digits. Returns the number of
// decimal places shifted; a zero array stays as it is.
natural left_normal_form(std::span<natural> w) {
  const index h = highest(w);
  if (h < 0) return 0;
  const std::size_t g = w.size() - 1 - static_cast<std::size_t>(h);
  if (g > 0) {
    std::copy_backward(w.begin(), w.end() - static_cast<std::ptrdiff_t>(g), w.end());
    std::fill(w.begin(), w.begin() + static_cast<std::ptrdiff_t>(g), 0);
  }
  const int t = missing_digits(w.back());
  if (t > 0) shift_up[t](w.data(), w.size(), 0, w.data());
  return static_cast<natural>(8 * g + t);
}

// Removes the trailing decimal zeros of a nonzero fraction into the
// exponent; the fraction keeps its word array.
void normalise(floating_number& f) {
  if (f.frac.is_null() || zero_fraction(f.frac)) return;
  const natural n = normal_form(f.frac.magnitude().words());
  if (n != 0) add_to_exponent(f.expo, n);
}

// f := the zero of create(0.0): fraction 0 and exponent 0, in f's storage.
void set_zero(floating_number& f) {
  fraction_words(f.frac, true, 1)[0] = 0;
  set_exponent(f.expo, 0);
}

floating_number zero_number() {
  floating_number f;
  set_zero(f);
  return f;
}

// -------------------------------------------------------- comparisons

// The sign of t1 - t2, t = digits of the fraction + exponent.
int compare_positions(const floating_number& f1, const floating_number& f2) {
  const wide d1 = mic::decimal_places(f1.frac), d2 = mic::decimal_places(f2.frac);
  wide e1 = 0, e2 = 0;
  if (hardware(f1.expo, e1) && hardware(f2.expo, e2)) {
    const wide t1 = d1 + e1, t2 = d2 + e2;
    return t1 < t2 ? -1 : (t1 > t2 ? 1 : 0);
  }
  integer_number t1 = f1.expo, t2 = f2.expo;
  add_to_exponent(t1, d1);
  add_to_exponent(t2, d2);
  return t1 < t2 ? -1 : (t1 > t2 ? 1 : 0);
}

// Word i of a * 10^p (p >= 0), 0 outside.
natural scaled_word(std::span<const natural> a, index i, index p) {
  const index whole = p / 8;
  const wide f = power_of_ten_word[p % 8];
  const index j = i - whole;
  const wide lo = j >= 0 && j < static_cast<index>(a.size()) ? a[j] * f % word_base : 0;
  const wide hi = j >= 1 && j <= static_cast<index>(a.size()) ? a[j - 1] * f / word_base : 0;
  return static_cast<natural>(lo + hi);
}

// Compares |a| 10^pa with |b| 10^pb (one of pa, pb zero), which have the
// same number of digits, word by word from the top.
int compare_scaled(std::span<const natural> a, index pa, std::span<const natural> b, index pb,
                   index top) {
  for (index i = top; i >= 0; --i) {
    const natural x = scaled_word(a, i, pa), y = scaled_word(b, i, pb);
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

// Compares |F1| and |F2| after the one with fewer digits is multiplied by
// the power of ten that gives both the same number of digits.
int compare_scaled_magnitudes(const integer_number& x1, const integer_number& x2) {
  const natural d1 = mic::decimal_places(x1), d2 = mic::decimal_places(x2);
  const index top = (std::max(d1, d2) - 1) / 8;
  return compare_scaled(words_of(x1), d1 < d2 ? d2 - d1 : 0, words_of(x2), d2 < d1 ? d1 - d2 : 0,
                        top);
}

// -1, 0 or 1 as f1 is below, equal to or above f2 in value.
int compare(const floating_number& f1, const floating_number& f2) {
  const integer s1 = mic::sign(f1.frac), s2 = mic::sign(f2.frac);
  if (s1 != s2) return s1 < s2 ? -1 : 1;
  if (s1 == 0) return 0;
  int c = compare_positions(f1, f2);
  if (c == 0) c = compare_scaled_magnitudes(f1.frac, f2.frac);
  return s1 > 0 ? c : -c;
}

// --------------------------------------------------- conversion of doubles

// y * 10^n rounded to a double; a power beyond the doubles is applied in two
// steps so that the smallest doubles scale up instead of overflowing.
double scaled_up(double y, natural n) {
  if (n <= 300) return y * power_of_ten(n);
  return (y * power_of_ten(n - 300)) * power_of_ten(300);
}

// f := create(x), in f's storage.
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

// The conversion of a double operand, in the workspace.
const floating_number& converted(double x) {
  floating_number& c = work().converted;
  create_into(c, x);
  return c;
}

// ------------------------------------------------------ conversion to doubles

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

// ------------------------------------------------------- precision control

// f with its k lowest words removed from the left-normalised fraction,
// rounded from 50000000 on in the first dropped word or chopped, in place
// and not normalised.
void remove_words(floating_number& f, natural k, bool rounding) {
  const natural sz = mic::size(f.frac);
  if (k < 0 || k > sz) throw constraint_error("more words removed than the fraction has");
  const bool plus = f.frac.plus();
  natural_number& m = f.frac.make_record(plus);
  if (m.is_empty()) m.resize(1);
  const std::span<natural> c = m.words();
  const natural s = left_normal_form(c);
  add_to_exponent(f.expo, static_cast<wide>(8) * k - s);
  const bool up = rounding && k >= 1 && c[static_cast<std::size_t>(k - 1)] >= half_base;
  std::copy(c.begin() + k, c.end(), c.begin());
  m.resize(static_cast<std::size_t>(sz - k + 1));
  if (up && !increment(m.words())) {
    // Every kept word was 99999999: the value is a power of 10^8, kept
    // within the requested size as 10^7 in the top word, one place up.
    m.words().back() = sub_base_value;
    add_to_exponent(f.expo, 1);
  }
}

// Rounds a result to size S when its fraction grew beyond it, else
// normalises it.
void fit(floating_number& f, natural S) {
  const natural size = mic::size(f.frac);
  if (size > S) remove_words(f, size - S, true);
  normalise(f);
}

// ------------------------------------------------------------- arithmetic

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

// A signed fraction read in place.
struct signed_words {
  bool plus;
  std::span<const natural> w;
};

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

// dst := f1 + (plus2, F2) * 10^expo2 for nonzero fractions; dst may be f1,
// and F2 and expo2 may lie in dst.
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

// ------------------------------------------------ results of the kernels
// The product and the quotient take their words from the kernels and
// bring them to the result's size in one pass each (the left
// normalisation, the removal of words and its rounding), then to normal
// form, and set the exponent once.

// The exponent of a result: e := E + shift, then + up, then + places, as
// the steps of the arithmetic add them one after the other (the removal of
// words, its carry into a new place, the normal form); E is a + b or a - b.
// While every partial value stays within one word the exponent is set once
// by its value, which is what each step would leave; otherwise the steps
// run on the multiprecision integers as they come.
struct exponent_steps {
  wide shift = 0;
  bool shifted = false;  // the shift is a step of its own, even when 0
  wide up = 0;
  wide places = 0;
};

void set_result_exponent(integer_number& e, const integer_number& a, const integer_number& b,
                         bool difference, const exponent_steps& s) {
  wide va = 0, vb = 0;
  if (hardware(a, va) && hardware(b, vb)) {
    const wide start = difference ? va - vb : va + vb;
    const wide reach = std::abs(start) + std::abs(s.shift) + s.up + s.places;
    if (reach < word_base) {
      set_exponent(e, start + s.shift + s.up + s.places);
      return;
    }
  }
  if (difference)
    set_exponent_difference(e, a, b);
  else
    set_exponent_sum(e, a, b);
  if (s.shifted) add_to_exponent(e, s.shift);
  if (s.up != 0) add_to_exponent(e, s.up);
  if (s.places != 0) add_to_exponent(e, s.places);
}

// dst := f1 * f2 for nonzero fractions; dst may be either operand. The
// exact product keeps the longer operand's length at least; when it is
// longer, it is left-normalised and rounded to that length (the first
// dropped word from 50000000 up rounds), and then brought to normal form.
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
      out.back() = sub_base_value;
      steps.up = 1;
    }
  } else {
    out = fraction_words(dst.frac, plus, longer);
    std::copy(p.begin(), p.begin() + static_cast<std::ptrdiff_t>(longer), out.begin());
  }
  steps.places = normal_form(out);
  set_result_exponent(dst.expo, f1.expo, f2.expo, false, steps);
}

// ---------------------------------------------------------------- quotient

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

// dst := f1 / f2 for nonzero fractions, rounded to r + 1 words, r the larger
// size: the quotient of the magnitudes that the digit-by-digit development
// reaches, its leading 8(r + 1) digits rounded up when the next digit is 5 or
// more. With k chosen so that q = |F1| 10^k div |F2| has exactly 8(r + 1)
// digits, the next digit is 5 or more when twice the remainder is at least
// |F2|. Long divisions in words leave their remainder; the recursive one
// of long divisors does not, and divides by one digit more instead (its
// last digit is the next one). dst may be either operand.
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
      q[i] = static_cast<natural>(q[i] / 10 + (w.quotient[i + 1] % 10) * (base_value / 10));
    steps.shift = 1 - k;
  }
  const bool plus = f1.frac.plus() == f2.frac.plus();
  const std::span<natural> out = fraction_words(dst.frac, plus, q.size());
  std::copy(q.begin(), q.end(), out.begin());
  if (up && !increment(out)) {
    // The quotient rounded up to 10^(8(r + 1)): 10^7 in the top word, one
    // place up.
    out.back() = sub_base_value;
    ++steps.shift;
  }
  steps.places = normal_form(out);
  set_result_exponent(dst.expo, f1.expo, f2.expo, true, steps);
}

// The hardware count of a multiprecision exponent of a power.
wide count_of(const natural_number& n) {
  const auto w = n.words();
  const index h = highest(w);
  wide v = 0;
  for (index i = h; i >= 0; --i) {
    v = v * word_base + w[static_cast<std::size_t>(i)];
    if (v > std::numeric_limits<integer>::max())
      throw constraint_error("exponent of a power beyond the 32-bit range");
  }
  return v;
}

floating_number power_count(const floating_number& f, wide n, bool hardware_one) {
  if (n > 0) {
    floating_number result = f;
    for (wide k = 1; k < n; ++k) mul(result, f);
    return result;
  }
  if (n == 0) return hardware_one ? create(1.0) : create(1, 0);
  floating_number result = create(1, 0);
  for (wide k = n; k < 0; ++k) div(result, f);
  return result;
}

// The value forms over the forms into a destination.
floating_number sum(const floating_number& f1, const floating_number& f2) {
  if (zero_fraction(f1.frac)) return f2;
  if (zero_fraction(f2.frac)) return f1;
  floating_number result;
  sum_into(result, f1, {f2.frac.plus(), words_of(f2.frac)}, f2.expo);
  return result;
}

// f1 - f2: the sum of f1 and the negated f2 by the rules of the sum, so a
// zero f1 gives the negated copy of f2, even of a zero f2.
floating_number difference(const floating_number& f1, const floating_number& f2) {
  if (zero_fraction(f1.frac)) return {-f2.frac, f2.expo};
  if (zero_fraction(f2.frac)) return f1;
  floating_number result;
  sum_into(result, f1, {!f2.frac.plus(), words_of(f2.frac)}, f2.expo);
  return result;
}

floating_number product(const floating_number& f1, const floating_number& f2) {
  if (zero_fraction(f1.frac) || zero_fraction(f2.frac)) return zero_number();
  floating_number result;
  product_into(result, f1, f2);
  return result;
}

floating_number quotient(const floating_number& f1, const floating_number& f2) {
  if (zero_fraction(f1.frac)) return zero_number();
  if (zero_fraction(f2.frac)) throw constraint_error("division by zero");
  floating_number result;
  quotient_into(result, f1, f2);
  return result;
}

}  // namespace

// ----------------------------------------------------------------- module

void initialise() {
  rdx_value = mnc::radix();
  base_value = mnc::base();
  expo_value = mnc::exponent();
  sub_base_value = base_value / rdx_value;
}

natural rdx() { return rdx_value; }
natural the_base() { return base_value; }
natural the_expo() { return expo_value; }
natural sub_base() { return sub_base_value; }

natural decimal_to_size(natural d) {
  if (d < 1) throw constraint_error("a precision of at least one decimal place");
  const natural q = d / 8;
  return 8 * q >= d ? q - 1 : q;
}

natural size_to_decimal(natural s) { return 8 * (s + 1); }

double power_of_ten(integer n) {
  long double result = 1.0L, base = 10.0L;
  for (std::uint32_t m = n < 0 ? 0u - static_cast<std::uint32_t>(n) : static_cast<std::uint32_t>(n);
       m != 0; m >>= 1) {
    if ((m & 1u) != 0) result *= base;
    if (m > 1) base *= base;
  }
  return static_cast<double>(n < 0 ? 1.0L / result : result);
}

// -------------------------------------------------------------- creation

floating_number create(integer i) { return create(i, 0); }

floating_number create(const integer_number& i) { return create(i, 0); }

floating_number create(double x) {
  floating_number result;
  create_into(result, x);
  return result;
}

floating_number create(integer f, integer e) { return create(mic::create(f), mic::create(e)); }

floating_number create(const integer_number& f, integer e) { return create(f, mic::create(e)); }

floating_number create(integer f, const integer_number& e) { return create(mic::create(f), e); }

floating_number create(const integer_number& f, const integer_number& e) {
  floating_number result{f, e};
  normalise(result);
  return result;
}

// ------------------------------------------------------------- selectors

const integer_number& fraction(const floating_number& f) { return f.frac; }
const integer_number& exponent(const floating_number& f) { return f.expo; }
natural size_fraction(const floating_number& f) { return mic::size(f.frac); }
natural size_exponent(const floating_number& f) { return mic::size(f.expo); }
natural decimal_places_fraction(const floating_number& f) { return mic::decimal_places(f.frac); }
natural decimal_places_exponent(const floating_number& f) { return mic::decimal_places(f.expo); }
bool positive(const floating_number& f) { return mic::sign(f.frac) > 0; }
bool negative(const floating_number& f) { return mic::sign(f.frac) < 0; }
integer sign(const floating_number& f) { return mic::sign(f.frac); }
bool is_zero(const floating_number& f) { return zero_fraction(f.frac); }

floating_number absval(const floating_number& f) {
  floating_number result = f;
  if (!result.frac.is_null()) result.frac.set_plus(true);
  return result;
}

// ----------------------------------------------------------- comparisons

bool equal(const floating_number& f1, const floating_number& f2) { return compare(f1, f2) == 0; }
bool equal(const floating_number& f, double x) { return compare(f, converted(x)) == 0; }
bool operator<(const floating_number& f1, const floating_number& f2) { return compare(f1, f2) < 0; }
bool operator<(double x, const floating_number& f) { return compare(converted(x), f) < 0; }
bool operator<(const floating_number& f, double x) { return compare(f, converted(x)) < 0; }
bool operator>(const floating_number& f1, const floating_number& f2) { return compare(f1, f2) > 0; }
bool operator>(double x, const floating_number& f) { return compare(converted(x), f) > 0; }
bool operator>(const floating_number& f, double x) { return compare(f, converted(x)) > 0; }

// ----------------------------------------------------------- conversions

double round(const floating_number& f) { return to_double(f, true); }
double trunc(const floating_number& f) { return to_double(f, false); }

floating_number round(const floating_number& f, natural k) {
  floating_number result = f;
  round_in_place(result, k);
  return result;
}

void round_in_place(floating_number& f, natural k) {
  remove_words(f, k, true);
  normalise(f);
}

floating_number trunc(const floating_number& f, natural k) {
  floating_number result = f;
  remove_words(result, k, false);
  normalise(result);
  return result;
}

void trunc_in_place(floating_number& f, natural k) { remove_words(f, k, false); }

floating_number expand(const floating_number& f, natural k) {
  floating_number result = f;
  expand_in_place(result, k);
  return result;
}

void expand_in_place(floating_number& f, natural k) {
  if (k < 0) throw constraint_error("a negative number of words");
  const std::size_t count = f.frac.magnitude().words().size();
  f.frac.make_record(f.frac.plus())
      .resize(std::max<std::size_t>(count, 1) + static_cast<std::size_t>(k));
  normalise(f);
}

void set_size(floating_number& f, natural s) {
  const natural size = size_fraction(f);
  if (size > s)
    round_in_place(f, size - s);
  else if (size < s)
    expand_in_place(f, s - size);
}

void copy(const floating_number& f1, floating_number& f2) {
  if (&f1 != &f2) f2 = f1;
}
void clear(floating_number& f) { f = floating_number(); }

// ------------------------------------------------------------ operators

floating_number operator+(const floating_number& f1, const floating_number& f2) {
  return sum(f1, f2);
}
floating_number operator+(const floating_number& f, double x) { return sum(f, create(x)); }
floating_number operator+(double x, const floating_number& f) { return sum(create(x), f); }
floating_number operator+(const floating_number& f) { return f; }
floating_number operator-(const floating_number& f1, const floating_number& f2) {
  return difference(f1, f2);
}
floating_number operator-(const floating_number& f, double x) { return sum(f, create(-x)); }
floating_number operator-(double x, const floating_number& f) { return difference(create(x), f); }
floating_number operator-(const floating_number& f) {
  floating_number result = f;
  mic::min(result.frac);
  return result;
}
floating_number operator*(const floating_number& f1, const floating_number& f2) {
  return product(f1, f2);
}
floating_number operator*(const floating_number& f, double x) { return product(f, create(x)); }
floating_number operator*(double x, const floating_number& f) { return product(create(x), f); }
floating_number operator/(const floating_number& f1, const floating_number& f2) {
  return quotient(f1, f2);
}
floating_number operator/(const floating_number& f, double x) { return quotient(f, create(x)); }
floating_number operator/(double x, const floating_number& f) { return quotient(create(x), f); }

floating_number power(const floating_number& f, const natural_number& n) {
  return power_count(f, count_of(n), false);
}
floating_number power(const floating_number& f, integer n) { return power_count(f, n, true); }
floating_number power(const floating_number& f, const integer_number& n) {
  const wide c = count_of(n.magnitude());
  return power_count(f, n.plus() ? c : -c, false);
}
floating_number power(double x, const natural_number& n) { return power(create(x), n); }
floating_number power(double x, const integer_number& n) { return power(create(x), n); }

// ------------------------------------------------------------- in place
// Each form writes its result into its first operand's storage.

void add(floating_number& f1, const floating_number& f2) {
  if (zero_fraction(f1.frac)) {
    copy(f2, f1);
  } else if (!zero_fraction(f2.frac)) {
    sum_into(f1, f1, {f2.frac.plus(), words_of(f2.frac)}, f2.expo);
  }
}
void add(floating_number& f, double x) { add(f, converted(x)); }
void sub(floating_number& f1, const floating_number& f2) {
  if (zero_fraction(f2.frac)) return;
  if (zero_fraction(f1.frac)) {
    copy(f2, f1);
    mic::min(f1.frac);
    return;
  }
  sum_into(f1, f1, {!f2.frac.plus(), words_of(f2.frac)}, f2.expo);
}
void sub(floating_number& f, double x) { add(f, converted(-x)); }
void mul(floating_number& f1, const floating_number& f2) {
  if (zero_fraction(f2.frac)) {
    set_zero(f1);
    return;
  }
  if (zero_fraction(f1.frac)) return;
  product_into(f1, f1, f2);
}
void mul(floating_number& f, double x) { mul(f, converted(x)); }
void div(floating_number& f1, const floating_number& f2) {
  if (zero_fraction(f1.frac)) return;
  if (zero_fraction(f2.frac)) throw constraint_error("division by zero");
  quotient_into(f1, f1, f2);
}
void div(floating_number& f, double x) { div(f, converted(x)); }
void min(floating_number& f) { mic::min(f.frac); }

}  // namespace quellix::multprec_floating_numbers

namespace quellix::abstract_ring {

using multprec_floating_numbers::floating_number;

floating_number number_traits<floating_number>::zero() {
  return {multprec_integer_numbers::create(0), multprec_integer_numbers::create(0)};
}

floating_number number_traits<floating_number>::one() {
  return {multprec_integer_numbers::integer_number(
              true, multprec_natural_numbers::natural_number({1, 0, 0})),
          multprec_integer_numbers::create(0)};
}

}  // namespace quellix::abstract_ring
