/*
 * Arithmetic, comparison and conversion of unbounded naturals, done mostly by picking a kernel of
 * the coefficient module and settling how many words the result keeps. Operators either copy an
 * operand and run the in-place procedure on the copy, or build a fresh word array. Quotients and
 * remainders of a multiprecision dividend go through the two private divide functions, which write
 * into locals of their callers. Range and zero-divisor checks run before an argument is changed.
 * Shared state is limited to the module constants, which hold their right values before initialise
 * runs, and a per-thread workspace for products.
 */
#include "numbers/multprec_natural_numbers.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace quellix::multprec_natural_numbers {

namespace mnc = multprec_natural_coefficients;

namespace {

using wide = std::int64_t;
using index = std::ptrdiff_t;

// The module's constants, set by initialise(); they start with the values it
// sets, so the operations are right before it runs as well.
natural fact = 10;
natural expo = 8;
natural sqrt_base = 10000;
natural the_base = 100000000;

// The base widened to 64 bits, so that sums, products and remainders taken with it are computed in
// 64-bit arithmetic and narrowed only when a word is stored.
constexpr wide word_base = mnc::base();

// Signed on purpose: an empty array gives -1, and loops that run down to index 0 can end by going
// below it.
index last(std::span<const natural> a) { return static_cast<index>(a.size()) - 1; }

// Sizes are not trimmed, so the true length of a value has to be searched from the top; -1 means
// that the value is zero, with or without words.
index highest(std::span<const natural> a) {
  for (index i = last(a); i >= 0; --i)
    if (a[i] != 0) return i;
  return -1;
}

bool is_zero(const natural_number& n) { return highest(n.words()) < 0; }

// The words of a hardware natural, without allocating.
struct hardware_words {
  // Least significant word first, as in the coefficient arrays: 1234567890 becomes 34567890 and
  // 12, with count 2. Below 10^8 the second word is 0 and is left out of count.
  natural w[2];
  std::size_t count;
  explicit hardware_words(natural h)
      : w{static_cast<natural>(h % word_base), static_cast<natural>(h / word_base)},
        count(h < word_base ? 1 : 2) {}
  std::span<const natural> words() const { return {w, count}; }
};

void check_natural(natural h) {
  if (h < 0) throw constraint_error("negative value for a natural number");
}

// Stricter than check_natural: products and quotients by a hardware number treat h as a single
// word, so it must lie below the base.
void check_word_operand(natural h) {
  if (h < 0 || h >= word_base) throw constraint_error("natural operand outside 0 .. 99999999");
}

// Returns -1, 0 or 1. The check comes first, so a comparison with a negative h raises
// constraint_error; sub(n, h) relies on this for its own range check.
int compare(const natural_number& n, natural h) {
  check_natural(h);
  const hardware_words hw(h);
  if (mnc::less(n.words(), hw.words())) return -1;
  return mnc::greater(n.words(), hw.words()) ? 1 : 0;
}

int compare(const natural_number& x, const natural_number& y) {
  if (mnc::less(x.words(), y.words())) return -1;
  return mnc::greater(x.words(), y.words()) ? 1 : 0;
}

// A record of the given words cut at max(highest nonzero index, keep).
natural_number cut(array_of_naturals words, index keep) {
  // With keep = 0 at least one word remains, so a zero result becomes a single zero word and not
  // the empty number.
  words.resize(std::max(highest(words), keep) + 1);
  return natural_number(std::move(words));
}

// n := n + h in place, the record growing by the carry out of the top.
void add_in_place(natural_number& n, wide carry) {
  // Stops at the first word that absorbs the carry. For n = 99999999 and h = 1 the sum is
  // 100000000: the word becomes 0 and carry 1 is left for the loop below.
  for (natural& w : n.words()) {
    if (carry == 0) return;
    const wide s = w + carry;
    w = static_cast<natural>(s % word_base);
    carry = s / word_base;
  }
  // Extending waits until the walk is over, because appending a word may move the storage that the
  // span refers to.
  while (carry != 0) {
    n.extend(static_cast<natural>(carry % word_base));
    carry /= word_base;
  }
}

// x := x + y for x at least as long as y, growing by one word when a carry
// leaves the top. y may be x itself.
void add_longer(natural_number& x, const natural_number& y) {
  std::span<natural> a = x.words();
  std::span<const natural> b = y.words();
  const index lb = last(b);
  wide carry = 0;
  index i = 0;
  for (; i <= last(a); ++i) {
    // Past the end of y only a carry can still change x, so the higher words are left alone once
    // it is 0.
    if (i > lb && carry == 0) break;
    // Both words are read before a[i] is written, which is what allows y to be x itself. The sum
    // is at most 2 * 99999999 + 1 = 199999999, so the carry is 0 or 1.
    const wide s = a[i] + (i <= lb ? b[i] : 0) + carry;
    a[i] = static_cast<natural>(s % word_base);
    carry = s / word_base;
  }
  if (carry != 0) x.extend(static_cast<natural>(carry));
}

// The product of a nonzero n by 0 < h < 10^8: a work array of size + 3 words
// cut at max(highest nonzero index, n's size).
natural_number times_word(const natural_number& n, natural h) {
  std::span<const natural> a = n.words();
  array_of_naturals w(a.size() + 2, 0);
  wide carry = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const wide t = a[i] * wide{h} + carry;
    w[i] = static_cast<natural>(t % word_base);
    carry = t / word_base;
  }
  // The last carry is below h and so fits in one word. If it is 0, the cut removes this word again
  // and the result has as many words as n.
  w[a.size()] = static_cast<natural>(carry);
  return cut(std::move(w), last(a));
}

// The division by a hardware natural h, both results; the quotient keeps the
// dividend's size.
void divide(const natural_number& n, natural h, natural_number& q, natural& r) {
  // Tested ahead of the zero dividend, so a number that is zero still raises the error when h is
  // 0.
  if (h == 0) throw constraint_error("division by zero");
  check_word_operand(h);
  if (is_zero(n)) {
    q = create(0);
    r = 0;
    return;
  }
  // Here n is below h and h is below 10^8, so the whole value sits in word 0 and is itself the
  // remainder. The quotient is then one zero word, not an array of the dividend's length.
  if (h > fact && n < h) {
    q = create(0);
    r = n.words()[0];
    return;
  }
  array_of_naturals words(n.words().begin(), n.words().end());
  // small_div accepts divisors only up to 21 and big_div needs a nonzero dividend, which the test
  // above has ensured.
  r = h > fact ? mnc::big_div(words, h) : mnc::small_div(words, h);
  q = natural_number(std::move(words));
}

// The division by a number, both results (the function forms).
void divide(const natural_number& x, const natural_number& y, natural_number& q,
            natural_number& r) {
  // The divisor is measured by its highest nonzero word, not by its size, since zero words at its
  // top must not count.
  const index k = highest(y.words());
  if (k < 0) throw constraint_error("division by zero");
  if (is_zero(x)) {
    q = natural_number();
    r = natural_number();
    return;
  }
  if (x < y) {
    q = natural_number();
    r = x;
    return;
  }
  // The long division needs a divisor of at least two words, so a divisor whose value fits in one
  // word takes the hardware path, however many zero words lie above it.
  if (k == 0) {
    natural h = 0;
    divide(x, y.words()[0], q, h);
    r = create(h);
    return;
  }
  array_of_naturals quotient(x.words().size(), 0), remainder;
  // Passing only the words up to k meets the kernel's demand for a nonzero top word. The quotient
  // has room for as many words as the dividend and loses its top zeros in the cut.
  mnc::div(x.words(), y.words().first(k + 1), quotient, remainder);
  q = cut(std::move(quotient), 0);
  r = natural_number(std::move(remainder));
}

// The quotient of an in-place division, cut at its highest nonzero word.
natural_number trimmed(natural_number q) {
  // The hardware path of divide keeps the dividend's length, so zero words can still be on top
  // here; an empty quotient stays empty.
  if (q.is_empty()) return q;
  array_of_naturals words(q.words().begin(), q.words().end());
  return cut(std::move(words), 0);
}

// f1 * (w mod f2) + carry for every word from the bottom, f1 = 10^j and
// f2 = 10^(8-j); a carry left at the top makes the number one word longer.
void mul_rdx(natural_number& n, natural j) {
  if (j == 0) return;
  natural f1 = 1;
  for (natural i = 0; i < j; ++i) f1 *= 10;
  const natural f2 = the_base / f1;
  natural carry = 0;
  for (natural& w : n.words()) {
    const natural next = w / f2;
    // Multiplying by 10^j word by word without leaving the word range: the digits that would spill
    // over are split off first. With j = 3, f1 = 1000 and f2 = 100000, the word 12345678 passes
    // 123 upwards and keeps 45678000 plus the carry from below. As the carry is below f1, the
    // result is at most f1 * (f2 - 1) + f1 - 1 = 99999999.
    w = f1 * (w % f2) + carry;
    carry = next;
  }
  if (carry != 0) n.extend(carry);
}

// n becomes g words longer, the new words at the bottom.
void mul_base(natural_number& n, natural g) {
  array_of_naturals words(g, 0);
  // g zero words at the bottom multiply the value by 10^(8g).
  words.insert(words.end(), n.words().begin(), n.words().end());
  n = natural_number(std::move(words));
}

}  // namespace

// The words are checked only here. Writing through words(), extend or assign bypasses the check,
// so code that uses them must itself keep each word in 0 .. 10^8 - 1.
natural_number::natural_number(array_of_naturals words) : words_(std::move(words)) {
  for (natural w : words_)
    if (w < 0 || w >= word_base) throw constraint_error("word outside 0 .. 99999999");
}

void initialise() {
  fact = mnc::radix();
  expo = mnc::exponent();
  sqrt_base = 1;
  // Four factors of 10 give 10000, whose square is the base 10^8; the reset to 1 just before makes
  // a repeated call reach the same values.
  for (natural i = 0; i < expo / 2; ++i) sqrt_base *= fact;
  the_base = sqrt_base * sqrt_base;
}

natural radix() { return fact; }
natural base() { return the_base; }
natural exponent() { return expo; }

array_of_naturals create_coefficients(natural h) {
  check_natural(h);
  const hardware_words hw(h);
  return array_of_naturals(hw.words().begin(), hw.words().end());
}

natural_number create(natural h) { return natural_number(create_coefficients(h)); }

natural_number create(std::span<const natural> a) {
  return natural_number(array_of_naturals(a.begin(), a.end()));
}

natural create(const natural_number& n) {
  wide v = 0;
  std::span<const natural> a = n.words();
  for (index i = last(a); i >= 0; --i) {
    v = v * word_base + a[i];
    // Checked after each word, so v is within the hardware range before it is next multiplied by
    // the base. Zero words at the top leave v at 0 and do no harm.
    if (v > std::numeric_limits<natural>::max())
      throw constraint_error("natural number too large for a hardware natural");
  }
  return static_cast<natural>(v);
}

array_of_naturals coefficients(const natural_number& n) {
  if (n.is_empty()) return array_of_naturals{0};
  return array_of_naturals(n.words().begin(), n.words().end());
}

natural coefficient(const natural_number& n, natural i) {
  if (i < 0 || i > last(n.words())) return 0;
  return n.words()[i];
}

natural size(const natural_number& n) {
  return n.is_empty() ? 0 : static_cast<natural>(last(n.words()));
}

bool empty(const natural_number& n) { return n.is_empty(); }

natural decimal_places(natural h) {
  check_natural(h);
  natural i = 0;
  // Counts the powers of ten not above h: 1234 passes 1, 10, 100 and 1000, giving 4, while 0
  // passes none. The 64-bit p can go beyond the largest h.
  for (wide p = 1; h >= p; p *= 10) ++i;
  return i;
}

natural decimal_places(const natural_number& n) {
  const index i = highest(n.words());
  if (i < 0) return 0;
  // Each word below the highest nonzero one counts for eight digits, zeros included: the words (5,
  // 123) give 8 + 3 = 11.
  return static_cast<natural>(8 * i) + decimal_places(n.words()[i]);
}

bool equal(const natural_number& n, natural h) { return compare(n, h) == 0; }
bool equal(const natural_number& x, const natural_number& y) { return compare(x, y) == 0; }
bool operator<(const natural_number& n, natural h) { return compare(n, h) < 0; }
bool operator<(natural h, const natural_number& n) { return compare(n, h) > 0; }
bool operator<(const natural_number& x, const natural_number& y) { return compare(x, y) < 0; }
bool operator>(const natural_number& n, natural h) { return compare(n, h) > 0; }
bool operator>(natural h, const natural_number& n) { return compare(n, h) < 0; }
bool operator>(const natural_number& x, const natural_number& y) { return compare(x, y) > 0; }

void copy(const natural_number& x, natural_number& y) {
  if (&x != &y) y = x;
}
void copy(natural h, natural_number& n) { n = create(h); }
void clear(natural_number& n) { n = natural_number(); }

natural_number operator+(const natural_number& n, natural h) {
  natural_number sum = n;
  add(sum, h);
  return sum;
}
natural_number operator+(natural h, const natural_number& n) { return n + h; }

natural_number operator+(const natural_number& x, const natural_number& y) {
  if (x.is_empty()) return y;
  if (y.is_empty()) return x;
  const bool x_longer = x.words().size() > y.words().size();
  // The longer operand is copied because add_longer walks only over the words of its first
  // argument.
  natural_number sum = x_longer ? x : y;
  add_longer(sum, x_longer ? y : x);
  return sum;
}

natural_number operator+(const natural_number& n) { return n; }

natural_number operator-(const natural_number& n, natural h) {
  natural_number difference = n;
  sub(difference, h);
  return difference;
}

natural_number operator-(natural h, const natural_number& n) { return create(h) - n; }

natural_number operator-(const natural_number& x, const natural_number& y) {
  // The difference keeps the size of x: 100000000 - 1 turns the words (0, 1) into (99999999, 0).
  natural_number difference = x;
  sub(difference, y);
  return difference;
}

natural_number operator-(const natural_number& n) { return n; }

natural_number operator*(const natural_number& n, natural h) {
  check_word_operand(h);
  if (h == 0 || is_zero(n)) return natural_number();
  return times_word(n, h);
}
natural_number operator*(natural h, const natural_number& n) { return n * h; }

natural_number operator*(const natural_number& x, const natural_number& y) {
  if (x.is_empty() || y.is_empty()) return natural_number();
  // The kernel's result is never shorter than its first operand, so passing the longer one first
  // makes the size independent of the order of x and y.
  const bool y_longer = y.words().size() > x.words().size();
  return natural_number(y_longer ? mnc::mul(y.words(), x.words()) : mnc::mul(x.words(), y.words()));
}

natural_number power(const natural_number& n, natural h) {
  check_natural(h);
  // Tested before the base, so that zero to the power zero gives 1.
  if (h == 0) return create(1);
  if (n.is_empty()) return natural_number();
  natural_number result = n;
  for (natural i = 1; i < h; ++i) mul(result, n);
  return result;
}

natural_number power(natural h, const natural_number& e) {
  check_natural(h);
  if (is_zero(e)) return create(1);
  natural_number result = create(h);
  if (h == 0) return result;
  // The exponent may exceed a hardware natural, so the counter is a multiprecision number. It
  // starts at 1 because result already holds the first factor: exponent 5 takes four
  // multiplications.
  for (natural_number counter = create(1); !equal(counter, e); add(counter, 1)) mul(result, h);
  return result;
}

natural_number power(const natural_number& x, const natural_number& e) {
  if (is_zero(e)) return create(1);
  natural_number result = x;
  if (is_zero(x)) return result;
  for (natural_number counter = create(1); !equal(counter, e); add(counter, 1)) mul(result, x);
  return result;
}

natural_number operator/(const natural_number& n, natural h) {
  if (n.is_empty()) return natural_number();
  natural_number q;
  natural r = 0;
  divide(n, h, q, r);
  return q;
}

natural operator/(natural h, const natural_number& n) {
  check_natural(h);
  if (n.is_empty()) throw constraint_error("division by zero");
  if (h < n) return 0;
  // Since n <= h at this point, the conversion cannot overflow. It gives 0 when n has words that
  // are all zero, a case the test for the empty number does not catch.
  const natural d = create(n);
  if (d == 0) throw constraint_error("division by zero");
  return h / d;
}

natural_number operator/(const natural_number& x, const natural_number& y) {
  natural_number q, r;
  divide(x, y, q, r);
  return q;
}

natural rmd(const natural_number& n, natural h) {
  natural_number q;
  natural r = 0;
  divide(n, h, q, r);
  return r;
}

natural rmd(natural h, const natural_number& n) {
  check_natural(h);
  if (n.is_empty()) throw constraint_error("division by zero");
  if (h < n) return h;
  const natural d = create(n);
  if (d == 0) throw constraint_error("division by zero");
  return h % d;
}

natural_number rmd(const natural_number& x, const natural_number& y) {
  natural_number q, r;
  divide(x, y, q, r);
  return r;
}

void div(const natural_number& n, natural h, natural_number& q, natural& r) {
  // Working in locals lets q be the same object as n, and leaves q and r untouched when the
  // division raises.
  natural_number quotient;
  natural remainder = 0;
  divide(n, h, quotient, remainder);
  q = std::move(quotient);
  r = remainder;
}

void div(const natural_number& x, const natural_number& y, natural_number& q, natural_number& r) {
  natural_number quotient, remainder;
  divide(x, y, quotient, remainder);
  q = std::move(quotient);
  r = std::move(remainder);
}

void add(natural_number& n, natural h) {
  check_natural(h);
  if (n.is_empty()) {
    n = create(h);
    return;
  }
  add_in_place(n, h);
}

void add(natural_number& x, const natural_number& y) {
  if (y.is_empty()) return;
  if (x.is_empty()) {
    x = y;
    return;
  }
  if (x.words().size() >= y.words().size()) {
    add_longer(x, y);
    return;
  }
  // Here x is too short to receive the sum, so a copy of y takes it and is then moved into x.
  natural_number sum = y;
  add_longer(sum, x);
  x = std::move(sum);
}

void sub(natural_number& n, natural h) {
  // The comparison also rejects a negative h. Once n >= h holds, the kernel is left with no borrow
  // at the top.
  if (n < h) throw constraint_error("natural difference below zero");
  if (n.is_empty() || h == 0) return;
  mnc::sub(n.words(), hardware_words(h).words());
}

void sub(natural_number& x, const natural_number& y) {
  if (x < y) throw constraint_error("natural difference below zero");
  if (x.is_empty() || y.is_empty()) return;
  // y may have more words than x; as x >= y those extra words are all zero, and the kernel does
  // not read them.
  mnc::sub(x.words(), y.words());
}

void mul(natural_number& n, natural h) {
  check_word_operand(h);
  if (h == 0) {
    n = natural_number();
    return;
  }
  if (is_zero(n)) return;
  n = times_word(n, h);
}

void mul(natural_number& x, const natural_number& y) {
  if (x.is_empty()) return;
  if (y.is_empty()) {
    x = natural_number();
    return;
  }
  // The product of the coefficient module (the longer operand first, the
  // result never shorter than it), formed in a workspace that keeps its
  // capacity and copied into x's own storage.
  thread_local array_of_naturals product;
  const std::span<const natural> a = y.words().size() > x.words().size() ? y.words() : x.words();
  const std::span<const natural> b = y.words().size() > x.words().size() ? x.words() : y.words();
  // The product needs la + lb + 2 words, which is the sum of the two sizes. The kernel writes
  // every one of them, so leftovers from an earlier call do not matter. As the workspace is
  // separate from both operands, y may be x.
  product.resize(a.size() + b.size());
  mnc::mul(a, b, product);
  const index keep = std::max(highest(product), last(a));
  x.assign(std::span<const natural>(product).first(static_cast<std::size_t>(keep) + 1));
}

void min(natural_number&) {}

natural div(natural_number& n, natural h) {
  natural_number q;
  natural r = 0;
  divide(n, h, q, r);
  n = std::move(q);
  return r;
}

void div(natural_number& x, const natural_number& y) {
  natural_number r;
  div(x, y, r);
}

void div(natural_number& x, const natural_number& y, natural_number& r) {
  if (is_zero(y)) throw constraint_error("division by zero");
  // A zero x keeps its words as they are; only the remainder is set, to the empty number.
  if (is_zero(x)) {
    r = natural_number();
    return;
  }
  natural_number quotient, remainder;
  divide(x, y, quotient, remainder);
  x = trimmed(std::move(quotient));
  r = std::move(remainder);
}

void mul_radix(natural_number& n, natural k) {
  check_natural(k);
  if (is_zero(n)) return;
  // k is split into digits within a word and whole words: k = 19 shifts by 3 digits and then adds
  // 2 zero words. Shifting the digits first spares that pass the new zero words.
  mul_rdx(n, k % expo);
  if (k / expo >= 1) mul_base(n, k / expo);
}

// The value changes by a power of ten, so the caller needs the returned count to make up for it:
// the single word 123 becomes 12300000 and 5 is returned.
natural shift_left(natural_number& n) { return n.is_empty() ? 0 : mnc::shift_left(n.words()); }
natural shift_right(natural_number& n) { return n.is_empty() ? 0 : mnc::shift_right(n.words()); }

}  // namespace quellix::multprec_natural_numbers
