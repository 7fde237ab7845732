/*
 * Settles the zero operands, double operands and sizes of decimal floating numbers before the
 * word-level routines run. Operators return new numbers, while the in-place forms pass their first
 * operand as both source and destination. Both hand nonzero operands to sum_into, product_into and
 * quotient_into. A double becomes a number of 16 digits first: a fresh one from create in the
 * operators, the per-thread workspace of converted in the comparisons and in-place forms. Powers
 * run on the in-place forms, so their intermediate results are rounded to size too. The module
 * constants are the shared state here; they hold usable values even before initialise() runs.
 */
#include "numbers/multprec_floating_numbers.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "numbers/multprec_floating_arithmetic.hpp"
#include "numbers/multprec_floating_comparisons.hpp"
#include "numbers/multprec_floating_conversions.hpp"
#include "numbers/multprec_floating_normal_forms.hpp"
#include "numbers/multprec_natural_coefficients.hpp"

namespace quellix::multprec_floating_numbers {

namespace mic = multprec_integer_numbers;
namespace mnc = multprec_natural_coefficients;
using multprec_floating_arithmetic::product_into;
using multprec_floating_arithmetic::quotient_into;
using multprec_floating_arithmetic::sum_into;
using multprec_floating_comparisons::compare;
using multprec_floating_conversions::converted;
using multprec_floating_conversions::create_into;
using multprec_floating_conversions::to_double;
using multprec_floating_normal_forms::highest;
using multprec_floating_normal_forms::index;
using multprec_floating_normal_forms::normalise;
using multprec_floating_normal_forms::remove_words;
using multprec_floating_normal_forms::set_zero;
using multprec_floating_normal_forms::wide;
using multprec_floating_normal_forms::word_base;
using multprec_floating_normal_forms::words_of;
using multprec_floating_normal_forms::zero_fraction;
using multprec_floating_normal_forms::zero_number;

namespace {

// The module's constants; they start with the values initialise() sets.
natural rdx_value = 10;
natural base_value = 100000000;
natural expo_value = 8;
natural sub_base_value = 10000000;

// The hardware count of a multiprecision exponent of a power.
wide count_of(const natural_number& n) {
  // Words are stored lowest first, so the value is built from the top word down: words {47, 3}
  // give 3 * 10^8 + 47 = 300000047. An empty or zero array gives 0.
  const auto w = n.words();
  const index h = highest(w);
  wide v = 0;
  for (index i = h; i >= 0; --i) {
    v = v * word_base + w[static_cast<std::size_t>(i)];
    // Testing at each word, not just at the end, keeps v below 2^31 before the next multiplication
    // by 10^8, so the 64-bit value cannot overflow however long the exponent is.
    if (v > std::numeric_limits<integer>::max())
      throw constraint_error("exponent of a power beyond the 32-bit range");
  }
  return v;
}

// The cost is linear in |n|. A positive n starts from a copy of f and needs n - 1 products; a
// negative n divides one by f |n| times, so n = -3 takes three divisions and a zero f raises
// constraint_error at the first. The loop counts up from n to 0 and never negates it. The zeroth
// power is one even for a zero f.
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
  // A zero operand has no effect on precision: the other number comes back with its own size and
  // exponent, without rounding.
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
  // The second operand travels as a sign, its words and its exponent, so flipping the sign here
  // subtracts without making a negated copy of f2.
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
  // The dividend is tested first, so zero divided by zero is zero and does not raise.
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
  // This must follow the assignments of the base and the radix, from which it is derived: 10^8 /
  // 10 = 10^7.
  sub_base_value = base_value / rdx_value;
}

natural rdx() { return rdx_value; }
natural the_base() { return base_value; }
natural the_expo() { return expo_value; }
natural sub_base() { return sub_base_value; }

// Size s stands for s + 1 words, so an exact multiple of 8 needs one less than the quotient: d =
// 16 gives q = 2 and size 1, while d = 17 gives q = 2 and size 2.
natural decimal_to_size(natural d) {
  if (d < 1) throw constraint_error("a precision of at least one decimal place");
  const natural q = d / 8;
  return 8 * q >= d ? q - 1 : q;
}

// Precision comes back in whole words: 17 places become size 2, which is 24 places.
natural size_to_decimal(natural s) { return 8 * (s + 1); }

double power_of_ten(integer n) {
  long double result = 1.0L, base = 10.0L;
  // The magnitude is taken in unsigned arithmetic, where negating the lowest integer is well
  // defined. For n = -5 the bits of 5 = 101 multiply 10 and 10^4 into 10^5, and the reciprocal is
  // taken at the end.
  for (std::uint32_t m = n < 0 ? 0u - static_cast<std::uint32_t>(n) : static_cast<std::uint32_t>(n);
       m != 0; m >>= 1) {
    if ((m & 1u) != 0) result *= base;
    // The square after the highest bit would not be used, so it is not formed.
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

// The other integer forms end here, so they are all normalised: create(1200, 0) holds fraction 12
// and exponent 2. A zero or null fraction is left alone by normalise and keeps the exponent it was
// given.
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
  // A null fraction is already zero and is returned still null.
  if (!result.frac.is_null()) result.frac.set_plus(true);
  return result;
}

// ----------------------------------------------------------- comparisons

bool equal(const floating_number& f1, const floating_number& f2) { return compare(f1, f2) == 0; }
// The comparison sees x after its truncation to 16 digits, not its exact binary value. The
// converted operand lives in the thread's workspace, so two conversions must not be held at once.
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

// With words {60000000, 12345678}, exponent 0 and k = 1, the dropped word is at least 50000000, so
// the result is 12345679 with exponent 8. A k out of range raises before f is changed.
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

// The fraction stays left-normalised: 5 held in two words, cut by k = 1, becomes 50000000 with
// exponent -7, where the value form trunc(f, k) gives 5 with exponent 0.
void trunc_in_place(floating_number& f, natural k) { remove_words(f, k, false); }

floating_number expand(const floating_number& f, natural k) {
  floating_number result = f;
  expand_in_place(result, k);
  return result;
}

void expand_in_place(floating_number& f, natural k) {
  if (k < 0) throw constraint_error("a negative number of words");
  // A null fraction has no words and is counted as one, so expanding it by 2 gives three words,
  // size 2.
  const std::size_t count = f.frac.magnitude().words().size();
  f.frac.make_record(f.frac.plus())
      .resize(std::max<std::size_t>(count, 1) + static_cast<std::size_t>(k));
  normalise(f);
}

// Going from size 5 to 2 removes three words. At equal sizes f is untouched, not even normalised.
// A negative s asks for more words than the size and so raises constraint_error.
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
// Negating a double is exact, so the difference is formed as a sum with -x.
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
  // The range test applies to the magnitude, so -2147483648 raises here although the form taking a
  // hardware integer accepts it.
  return power_count(f, n.plus() ? c : -c, false);
}
floating_number power(double x, const natural_number& n) { return power(create(x), n); }
floating_number power(double x, const integer_number& n) { return power(create(x), n); }

// ------------------------------------------------------------- in place
// Each form writes its result into its first operand's storage.

void add(floating_number& f1, const floating_number& f2) {
  // A zero f1 takes over the size and exponent of f2 along with its value.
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
    // The sign is changed after the copy, on f1 alone, so f2 keeps its own.
    copy(f2, f1);
    mic::min(f1.frac);
    return;
  }
  sum_into(f1, f1, {!f2.frac.plus(), words_of(f2.frac)}, f2.expo);
}
void sub(floating_number& f, double x) { add(f, converted(-x)); }
void mul(floating_number& f1, const floating_number& f2) {
  // A zero factor replaces f1 by the one-word zero with exponent 0, giving up its former size.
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
  // Words go lowest first, so {1, 0, 0} is 1 with two zero words on top, 24 digits of room.
  // Results take their precision from the larger operand, so this size carries into products and
  // quotients that start from one.
  return {multprec_integer_numbers::integer_number(
              true, multprec_natural_numbers::natural_number({1, 0, 0})),
          multprec_integer_numbers::create(0)};
}

}  // namespace quellix::abstract_ring
