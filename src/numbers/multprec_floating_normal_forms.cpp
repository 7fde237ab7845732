#include "numbers/multprec_floating_normal_forms.hpp"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace quellix::multprec_floating_normal_forms {

namespace mic = multprec_integer_numbers;
using multprec_natural_numbers::natural_number;

std::span<natural> fraction_words(integer_number& x, bool plus, std::size_t count) {
  natural_number& m = x.make_record(plus);
  m.resize(count);
  return m.words();
}

void assign_fraction(integer_number& x, bool plus, std::span<const natural> w) {
  x.make_record(plus).assign(w);
}

// ------------------------------------------------------------- exponents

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

namespace {

integer_number make_exponent(wide v) {
  integer_number e;
  set_exponent(e, v);
  return e;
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

}  // namespace

void add_to_exponent(integer_number& e, wide k) {
  wide v = 0;
  if (hardware(e, v))
    set_exponent(e, v + k);
  else
    e = e + make_exponent(k);
}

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

// ----------------------------------------------------------- normal forms

namespace {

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

constexpr void (*shift_down[8])(natural*, std::size_t) = {
    nullptr,         &digits_down<1>, &digits_down<2>, &digits_down<3>,
    &digits_down<4>, &digits_down<5>, &digits_down<6>, &digits_down<7>};

}  // namespace

const shift_up_form shift_up[8] = {nullptr,       &digits_up<1>, &digits_up<2>, &digits_up<3>,
                                   &digits_up<4>, &digits_up<5>, &digits_up<6>, &digits_up<7>};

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

void normalise(floating_number& f) {
  if (f.frac.is_null() || zero_fraction(f.frac)) return;
  const natural n = normal_form(f.frac.magnitude().words());
  if (n != 0) add_to_exponent(f.expo, n);
}

void set_zero(floating_number& f) {
  fraction_words(f.frac, true, 1)[0] = 0;
  set_exponent(f.expo, 0);
}

floating_number zero_number() {
  floating_number f;
  set_zero(f);
  return f;
}

// ------------------------------------------------------ precision control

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
    m.words().back() = sub_base_word;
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

}  // namespace quellix::multprec_floating_normal_forms
