#include "numbers/multprec_floating_numbers.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "numbers/multprec_natural_coefficients.hpp"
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

// ---------------------------------------------------------------- words

std::span<const natural> words_of(const integer_number& x) { return x.magnitude().words(); }

index highest(std::span<const natural> a) {
  for (index i = static_cast<index>(a.size()) - 1; i >= 0; --i)
    if (a[static_cast<std::size_t>(i)] != 0) return i;
  return -1;
}

bool all_zero(std::span<const natural> a) { return highest(a) < 0; }

bool zero_fraction(const integer_number& x) { return all_zero(words_of(x)); }

integer_number signed_fraction(bool plus, array_of_naturals w) {
  return integer_number(plus, natural_number(std::move(w)));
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

integer_number make_exponent(wide v) {
  if (v > std::numeric_limits<integer>::min() && v <= std::numeric_limits<integer>::max())
    return mic::create(static_cast<integer>(v));
  const bool plus = v >= 0;
  std::uint64_t m = plus ? static_cast<std::uint64_t>(v) : 0 - static_cast<std::uint64_t>(v);
  array_of_naturals w;
  while (m != 0) {
    w.push_back(static_cast<natural>(m % word_base));
    m /= word_base;
  }
  return signed_fraction(plus, std::move(w));
}

integer_number exponent_plus(const integer_number& e, wide k) {
  wide v = 0;
  if (hardware(e, v)) return make_exponent(v + k);
  return e + make_exponent(k);
}

integer_number exponent_sum(const integer_number& a, const integer_number& b) {
  wide va = 0, vb = 0;
  if (hardware(a, va) && hardware(b, vb)) return make_exponent(va + vb);
  return a + b;
}

integer_number exponent_difference(const integer_number& a, const integer_number& b) {
  wide va = 0, vb = 0;
  if (hardware(a, va) && hardware(b, vb)) return make_exponent(va - vb);
  return a - b;
}

// Removes the trailing decimal zeros of a nonzero fraction into the
// exponent; the fraction keeps its word array.
void normalise(floating_number& f) {
  if (zero_fraction(f.frac)) return;
  const natural n = mic::shift_right(f.frac);
  if (n != 0) f.expo = exponent_plus(f.expo, n);
}

floating_number zero_number() { return {mic::create(0), mic::create(0)}; }

// -------------------------------------------------------- comparisons

// The sign of t1 - t2, t = digits of the fraction + exponent.
int compare_positions(const floating_number& f1, const floating_number& f2) {
  const wide d1 = mic::decimal_places(f1.frac), d2 = mic::decimal_places(f2.frac);
  wide e1 = 0, e2 = 0;
  if (hardware(f1.expo, e1) && hardware(f2.expo, e2)) {
    const wide t1 = d1 + e1, t2 = d2 + e2;
    return t1 < t2 ? -1 : (t1 > t2 ? 1 : 0);
  }
  const integer_number t1 = exponent_plus(f1.expo, d1), t2 = exponent_plus(f2.expo, d2);
  return t1 < t2 ? -1 : (t1 > t2 ? 1 : 0);
}

// Compares |F1| and |F2| after the one with fewer digits is multiplied by
// the power of ten that gives both the same number of digits.
int compare_scaled_magnitudes(const integer_number& x1, const integer_number& x2) {
  const natural d1 = mic::decimal_places(x1), d2 = mic::decimal_places(x2);
  const natural_number& m1 = x1.magnitude();
  const natural_number& m2 = x2.magnitude();
  auto compare = [](const natural_number& a, const natural_number& b) {
    return mnn::operator<(a, b) ? -1 : (mnn::operator>(a, b) ? 1 : 0);
  };
  if (d1 == d2) return compare(m1, m2);
  if (d1 < d2) {
    natural_number s = m1;
    mnn::mul_radix(s, d2 - d1);
    return compare(s, m2);
  }
  natural_number s = m2;
  mnn::mul_radix(s, d1 - d2);
  return compare(m1, s);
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

// The word array of sum(digit(j) * 10^(k - j)), with the words of 10^k.
array_of_naturals digits_to_words(natural k, const natural (&digit)[16]) {
  array_of_naturals w(static_cast<std::size_t>(k / 8 + 1), 0);
  wide power[8] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};
  std::vector<wide> acc(w.size(), 0);
  for (natural j = 0; j < 16 && j <= k; ++j) {
    const natural pos = k - j;
    acc[static_cast<std::size_t>(pos / 8)] += digit[j] * power[pos % 8];
  }
  wide carry = 0;
  for (std::size_t i = 0; i < w.size(); ++i) {
    const wide t = acc[i] + carry;
    w[i] = static_cast<natural>(t % word_base);
    carry = t / word_base;
  }
  while (carry != 0) {
    w.push_back(static_cast<natural>(carry % word_base));
    carry /= word_base;
  }
  return w;
}

// y * 10^n rounded to a double; a power beyond the doubles is applied in two
// steps so that the smallest doubles scale up instead of overflowing.
double scaled_up(double y, natural n) {
  if (n <= 300) return y * power_of_ten(n);
  return (y * power_of_ten(n - 300)) * power_of_ten(300);
}

// ------------------------------------------------------ conversion to doubles

double to_double(const floating_number& f, bool rounding) {
  const auto fw = words_of(f.frac);
  if (all_zero(fw)) return 0.0;
  array_of_naturals n(fw.begin(), fw.end());
  const natural s = mnc::shift_left(n);
  const index top = highest(n);
  double v = n[static_cast<std::size_t>(top)];
  wide shift = 0;
  if (top >= 1) {
    v = v * 1.0E8 + n[static_cast<std::size_t>(top - 1)];
    shift = 8 * (top - 1);
  }
  if (top >= 2 && rounding && n[static_cast<std::size_t>(top - 2)] > half_base) v = v + 1.0;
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
// rounded from 50000000 on in the first dropped word or chopped.
floating_number remove_words(const floating_number& f, natural k, bool rounding) {
  const natural sz = mic::size(f.frac);
  if (k < 0 || k > sz) throw constraint_error("more words removed than the fraction has");
  array_of_naturals c = mic::coefficients(f.frac);
  const natural s = mnc::shift_left(c);
  integer_number expo = exponent_plus(f.expo, static_cast<wide>(8) * k - s);
  array_of_naturals kept(c.begin() + k, c.end());
  if (rounding && k >= 1 && c[static_cast<std::size_t>(k - 1)] >= half_base) {
    bool carry = true;
    for (natural& w : kept) {
      if (++w < base_value) {
        carry = false;
        break;
      }
      w = 0;
    }
    if (carry) {
      // Every kept word was 99999999: the value is a power of 10^8, kept
      // within the requested size as 10^7 in the top word, one place up.
      kept.back() = sub_base_value;
      expo = exponent_plus(expo, 1);
    }
  }
  return {signed_fraction(f.frac.plus(), std::move(kept)), std::move(expo)};
}

// The fraction F * 10^d with the size that d multiplications by 10 give:
// the larger of F's size and the index of the result's top nonzero word.
integer_number scaled_fraction(const integer_number& x, natural d) {
  const auto w = words_of(x);
  const std::size_t whole = static_cast<std::size_t>(d / 8);
  wide f = 1;
  for (natural i = 0; i < d % 8; ++i) f *= 10;
  array_of_naturals out(w.size() + whole + 1, 0);
  wide carry = 0;
  for (std::size_t i = 0; i < w.size(); ++i) {
    const wide t = w[i] * f + carry;
    out[i + whole] = static_cast<natural>(t % word_base);
    carry = t / word_base;
  }
  out[w.size() + whole] = static_cast<natural>(carry);
  const index keep = std::max<index>(static_cast<index>(w.size()) - 1, highest(out));
  out.resize(static_cast<std::size_t>(keep + 1));
  return signed_fraction(x.plus(), std::move(out));
}

// Rounds a result to size S when its fraction grew beyond it, else
// normalises it.
void fit(floating_number& f, natural S) {
  const natural size = mic::size(f.frac);
  if (size > S) f = remove_words(f, size - S, true);
  normalise(f);
}

// ------------------------------------------------------------- arithmetic

// f1 + frac2 * 10^expo2; both fractions nonzero.
floating_number sum(const floating_number& f1, const integer_number& frac2,
                    const integer_number& expo2) {
  const natural S = std::max(mic::size(f1.frac), mic::size(frac2));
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
  floating_number result;
  if (far) {
    if (d > 0) return f1;
    return {frac2, expo2};
  }
  if (d == 0) {
    result = {f1.frac + frac2, f1.expo};
  } else if (d > 0) {
    result = {scaled_fraction(f1.frac, static_cast<natural>(d)) + frac2, expo2};
  } else {
    result = {scaled_fraction(frac2, static_cast<natural>(-d)) + f1.frac, f1.expo};
  }
  fit(result, S);
  return result;
}

floating_number sum(const floating_number& f1, const floating_number& f2) {
  if (zero_fraction(f1.frac)) return f2;
  if (zero_fraction(f2.frac)) return f1;
  return sum(f1, f2.frac, f2.expo);
}

floating_number difference(const floating_number& f1, const floating_number& f2) {
  if (zero_fraction(f2.frac)) return f1;
  const integer_number negated = -f2.frac;
  if (zero_fraction(f1.frac)) return {negated, f2.expo};
  return sum(f1, negated, f2.expo);
}

floating_number product(const floating_number& f1, const floating_number& f2) {
  if (zero_fraction(f1.frac) || zero_fraction(f2.frac)) return zero_number();
  const natural S = std::max(mic::size(f1.frac), mic::size(f2.frac));
  floating_number result{f1.frac * f2.frac, exponent_sum(f1.expo, f2.expo)};
  fit(result, S);
  return result;
}

// a := 10 a over a's words (the caller guarantees room).
void times_ten(array_of_naturals& a) {
  wide carry = 0;
  for (natural& w : a) {
    const wide t = static_cast<wide>(w) * 10 + carry;
    w = static_cast<natural>(t % word_base);
    carry = t / word_base;
  }
}

// a := a / 10 for an a that is a multiple of 10.
void divide_by_ten(array_of_naturals& a) {
  wide rest = 0;
  for (std::size_t i = a.size(); i > 0; --i) {
    const wide t = rest * word_base + a[i - 1];
    a[i - 1] = static_cast<natural>(t / 10);
    rest = t % 10;
  }
}

// Whether a < b in value, for arrays of any lengths.
bool below(std::span<const natural> a, std::span<const natural> b) { return mnc::less(a, b); }

// a := a - q b over a's words; returns false (a then wraps) when q b > a.
bool subtract_multiple(array_of_naturals& a, std::span<const natural> b, natural q) {
  wide borrow = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    wide t = static_cast<wide>(a[i]) - borrow - (i < b.size() ? q * static_cast<wide>(b[i]) : 0);
    borrow = 0;
    if (t < 0) {
      borrow = (-t + word_base - 1) / word_base;
      t += borrow * word_base;
    }
    a[i] = static_cast<natural>(t);
  }
  return borrow == 0;
}

// a := a + b over a's words, the carry out of the top dropped (it undoes
// the wrap of a subtraction that went below zero).
void add_back(array_of_naturals& a, std::span<const natural> b) {
  wide carry = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const wide t = a[i] + carry + (i < b.size() ? b[i] : 0);
    a[i] = static_cast<natural>(t % word_base);
    carry = t / word_base;
  }
}

// The decimal digit q = R div B for B <= R < 10 B, with R := R - q B. The
// digit is estimated from the top words in double precision, which is off
// by at most one, and then corrected.
natural next_digit(array_of_naturals& R, std::span<const natural> B, index g) {
  auto word = [](std::span<const natural> a, index i) {
    return i >= 0 && i < static_cast<index>(a.size())
               ? static_cast<double>(a[static_cast<std::size_t>(i)])
               : 0.0;
  };
  const double num = word(R, g + 1) * 1.0E8 + word(R, g) + word(R, g - 1) * 1.0E-8;
  const double den = word(B, g) + word(B, g - 1) * 1.0E-8 + word(B, g - 2) * 1.0E-16;
  natural q = static_cast<natural>(std::clamp(std::floor(num / den), 1.0, 9.0));
  if (!subtract_multiple(R, B, q)) {
    add_back(R, B);
    --q;
  }
  while (!below(R, B)) {
    subtract_multiple(R, B, 1);
    ++q;
  }
  return q;
}

// |F1| 10^E1 / |F2| 10^E2 developed digit by digit to r + 1 words.
floating_number quotient_of_magnitudes(const floating_number& f1, const floating_number& f2) {
  const auto A = words_of(f1.frac);
  const auto B = words_of(f2.frac);
  const natural s2 = static_cast<natural>(B.size()) - 1;
  const natural r = std::max(static_cast<natural>(A.size()) - 1, s2);
  const std::size_t qlen = static_cast<std::size_t>(r) + 2;
  array_of_naturals Q(qlen, 0), R(static_cast<std::size_t>(s2) + 2, 0);
  const index g = highest(B);
  if (below(A, B)) {
    const index top = highest(A);
    std::copy(A.begin(), A.begin() + (top + 1), R.begin());
  } else if (g >= 1) {
    array_of_naturals rem;
    mnc::div(A, B.subspan(0, static_cast<std::size_t>(g) + 1), Q, rem);
    std::copy(rem.begin(), rem.end(), R.begin());
  } else {
    R[0] = mnc::big_div(A, B[0], Q);
  }
  index K = std::max<index>(highest(Q), 0);
  index M = K - r;
  bool done = all_zero(R);
  wide shifted = 0;
  while (M <= 0 && !done) {
    wide o = 0;
    while (below(R, B)) {
      if (Q[qlen - 1] >= sub_base_value) {
        // Another shift would overflow the quotient: it ends as it was
        // before this digit's shifts.
        for (; o > 0; --o) divide_by_ten(Q);
        done = true;
        break;
      }
      times_ten(R);
      times_ten(Q);
      ++o;
    }
    if (done) break;
    shifted += o;
    natural q = next_digit(R, B, g);
    for (std::size_t i = 0; q != 0 && i < qlen; ++i) {
      const wide t = static_cast<wide>(Q[i]) + q;
      Q[i] = static_cast<natural>(t % word_base);
      q = static_cast<natural>(t / word_base);
    }
    K = std::max<index>(highest(Q), 0);
    M = K - r;
    done = all_zero(R);
  }
  if (K <= r) Q.resize(qlen - 1);
  floating_number result{signed_fraction(true, std::move(Q)),
                         exponent_plus(exponent_difference(f1.expo, f2.expo), -shifted)};
  if (M > 0) result = remove_words(result, static_cast<natural>(M), true);
  normalise(result);
  return result;
}

floating_number quotient(const floating_number& f1, const floating_number& f2) {
  if (zero_fraction(f1.frac)) return zero_number();
  if (zero_fraction(f2.frac)) throw constraint_error("division by zero");
  floating_number result = quotient_of_magnitudes(f1, f2);
  if (f1.frac.plus() != f2.frac.plus()) mic::min(result.frac);
  return result;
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
  if (!std::isfinite(x))
    throw constraint_error("a floating number from a double that is not finite");
  if (x == 0.0) return zero_number();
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
  // each digit counts the additions of 10^position that stay within y.
  natural digit[16] = {};
  double p = power_of_ten(k);
  for (natural j = 0; j < 16 && j <= k; ++j) {
    const double D = power_of_ten(k - j);
    natural count = j == 0 ? 1 : 0;
    for (int t = 0; t < 10 && !(p + D > y); ++t) {
      p = p + D;
      ++count;
    }
    digit[j] = count;
  }
  floating_number result{signed_fraction(x > 0.0, digits_to_words(k, digit)), make_exponent(expo)};
  normalise(result);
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
bool equal(const floating_number& f, double x) { return compare(f, create(x)) == 0; }
bool operator<(const floating_number& f1, const floating_number& f2) { return compare(f1, f2) < 0; }
bool operator<(double x, const floating_number& f) { return compare(create(x), f) < 0; }
bool operator<(const floating_number& f, double x) { return compare(f, create(x)) < 0; }
bool operator>(const floating_number& f1, const floating_number& f2) { return compare(f1, f2) > 0; }
bool operator>(double x, const floating_number& f) { return compare(create(x), f) > 0; }
bool operator>(const floating_number& f, double x) { return compare(f, create(x)) > 0; }

// ----------------------------------------------------------- conversions

double round(const floating_number& f) { return to_double(f, true); }
double trunc(const floating_number& f) { return to_double(f, false); }

floating_number round(const floating_number& f, natural k) {
  floating_number result = remove_words(f, k, true);
  normalise(result);
  return result;
}

void round_in_place(floating_number& f, natural k) { f = round(f, k); }

floating_number trunc(const floating_number& f, natural k) {
  floating_number result = remove_words(f, k, false);
  normalise(result);
  return result;
}

void trunc_in_place(floating_number& f, natural k) { f = remove_words(f, k, false); }

floating_number expand(const floating_number& f, natural k) {
  floating_number result = f;
  expand_in_place(result, k);
  return result;
}

void expand_in_place(floating_number& f, natural k) {
  if (k < 0) throw constraint_error("a negative number of words");
  array_of_naturals w = mic::coefficients(f.frac);
  w.resize(w.size() + static_cast<std::size_t>(k), 0);
  f.frac = signed_fraction(f.frac.plus(), std::move(w));
  normalise(f);
}

void set_size(floating_number& f, natural s) {
  const natural size = size_fraction(f);
  if (size > s)
    round_in_place(f, size - s);
  else if (size < s)
    expand_in_place(f, s - size);
}

void copy(const floating_number& f1, floating_number& f2) { f2 = f1; }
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

void add(floating_number& f1, const floating_number& f2) {
  if (zero_fraction(f2.frac)) return;
  f1 = sum(f1, f2);
}
void add(floating_number& f, double x) { add(f, create(x)); }
void sub(floating_number& f1, const floating_number& f2) {
  if (zero_fraction(f2.frac)) return;
  f1 = difference(f1, f2);
}
void sub(floating_number& f, double x) { add(f, create(-x)); }
void mul(floating_number& f1, const floating_number& f2) {
  if (zero_fraction(f2.frac)) {
    f1 = zero_number();
    return;
  }
  if (zero_fraction(f1.frac)) return;
  f1 = product(f1, f2);
}
void mul(floating_number& f, double x) { mul(f, create(x)); }
void div(floating_number& f1, const floating_number& f2) {
  if (zero_fraction(f1.frac)) return;
  f1 = quotient(f1, f2);
}
void div(floating_number& f, double x) { div(f, create(x)); }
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
