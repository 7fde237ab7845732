#include "numbers/multprec_word_kernels.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <deque>
#include <utility>
#include <vector>

#include "numbers/errors.hpp"

namespace quellix::multprec_word_kernels {

namespace {

using u64 = std::uint64_t;
using wide = std::int64_t;
using std::size_t;

constexpr u64 word_base = 100000000;
constexpr natural top_word = 99999999;

// ------------------------------------------------------------ word helpers

// -1, 0, +1 as a(0 .. n) is below, equal to or above b(0 .. n).
int compare(const natural* a, const natural* b, size_t n) {
  for (size_t i = n; i-- > 0;)
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  return 0;
}

// a(0 .. na) += b(0 .. nb), nb <= na, the carry running up through a;
// returns the carry out of a's top word.
natural add_into(natural* a, size_t na, const natural* b, size_t nb) {
  natural carry = 0;
  size_t i = 0;
  for (; i < nb; ++i) {
    natural s = a[i] + b[i] + carry;
    carry = s >= static_cast<natural>(word_base);
    a[i] = carry ? s - static_cast<natural>(word_base) : s;
  }
  for (; carry != 0 && i < na; ++i) {
    carry = a[i] == top_word;
    a[i] = carry ? 0 : a[i] + 1;
  }
  return carry;
}

// a(0 .. na) -= b(0 .. nb), nb <= na, the borrow running up through a;
// returns the borrow out of a's top word.
natural sub_from(natural* a, size_t na, const natural* b, size_t nb) {
  natural borrow = 0;
  size_t i = 0;
  for (; i < nb; ++i) {
    natural d = a[i] - b[i] - borrow;
    borrow = d < 0;
    a[i] = borrow ? d + static_cast<natural>(word_base) : d;
  }
  for (; borrow != 0 && i < na; ++i) {
    borrow = a[i] == 0;
    a[i] = borrow ? top_word : a[i] - 1;
  }
  return borrow;
}

// ---------------------------------------------------------------- products

// Products of short operands go by digits of base 10^16, pairs of words
// w(2i) + w(2i + 1) 10^8: a quarter of the word products, each of 128 bits.
__extension__ typedef unsigned __int128 u128;
constexpr u64 pair_base = word_base * word_base;

// Pairs of the shorter operand at most, and columns of sums at most.
constexpr size_t short_pairs = (karatsuba_threshold + 1) / 2;
constexpr size_t most_columns = chunk / 2 + short_pairs;
// A column sums at most short_pairs products below 10^32; the split below
// needs sums below 2^112, and the carrier's sums of a digit stay below
// (short_pairs + 3) 10^16.
static_assert(short_pairs < (u128{1} << 112) / (u128{pair_base} * pair_base));
static_assert(short_pairs + 3 < UINT64_MAX / pair_base);

// p(0 .. ceil(n / 2)) := the pairs of w(0 .. n), the high word of an odd
// top pair zero; returns the count of pairs.
size_t pack_pairs(const natural* w, size_t n, u64* p) {
  const size_t full = n / 2;
  for (size_t i = 0; i < full; ++i)
    p[i] = static_cast<u64>(w[2 * i]) + static_cast<u64>(w[2 * i + 1]) * word_base;
  if (n % 2 != 0) p[full] = static_cast<u64>(w[n - 1]);
  return full + n % 2;
}

// x = q 10^16 + r with 0 <= r < 2 10^16, for x below 2^112: q estimated
// from the top 60 bits of x by a product with the reciprocal 2^116 / 10^16
// (rounded down) is exact or one too small.
struct pair_split {
  u64 quotient, remainder;
};
inline pair_split split_pair(u64 high, u64 low) {
  constexpr u64 reciprocal = static_cast<u64>((u128{1} << 116) / pair_base);
  const u64 top = (high << 12) | (low >> 52);
  const u64 q = static_cast<u64>((static_cast<u128>(top) * reciprocal) >> 64);
  return {q, low - q * pair_base};
}

// The words of a product from its column sums of pairs, column after
// column: each sum is split on its own into a quotient by 10^16 and a
// remainder below twice 10^16, so that only the carry of the digits, below
// short_pairs + 3, runs from column to column: digit k is the remainder of column k plus
// the quotient of column k - 1 plus that carry, reduced by 10^16. Each
// digit gives two words.
class pair_carrier {
 public:
  // Words 2k and 2k + 1 of r from the sum of column k.
  void put(u64 high_sum, u64 low_sum, natural* r) {
    const pair_split column = split_pair(high_sum, low_sum);
    const u64 t = column.remainder + quotient_ + carry_;
    quotient_ = column.quotient;
    carry_ = t / pair_base;
    const u64 d = t - carry_ * pair_base, upper = d / word_base;
    r[0] = static_cast<natural>(d - upper * word_base);
    r[1] = static_cast<natural>(upper);
  }
  void put(u128 sum, natural* r) { put(static_cast<u64>(sum >> 64), static_cast<u64>(sum), r); }
  // The last digit, past the last column, into the first `room` of words
  // 2k and 2k + 1 (beyond the product's words it is zero).
  void finish(natural* r, size_t room) {
    natural last[2];
    put(0, 0, last);
    std::copy(last, last + std::min(room, size_t{2}), r);
  }

 private:
  u64 quotient_ = 0, carry_ = 0;
};

// r(0 .. na + nb) := a * b for na <= chunk, nb <= karatsuba_threshold, by
// the column sums of the pairs, one row of products per pair of b.
void by_pair_rows(const u64* pa, size_t la, const u64* pb, size_t lb, natural* r, size_t n) {
  u128 sums[most_columns];
  for (size_t i = 0; i < la; ++i) sums[i] = static_cast<u128>(pa[i]) * pb[0];
  for (size_t j = 1; j < lb; ++j) {
    const u64 f = pb[j];
    sums[la + j - 1] = 0;
    u128* row = sums + j;
    for (size_t i = 0; i < la; ++i) row[i] += static_cast<u128>(pa[i]) * f;
  }
  pair_carrier carrier;
  const size_t columns = la + lb - 1;
  for (size_t k = 0; k < columns; ++k) {
    // The halves read apart: a load of all 128 bits would not be served
    // from the two stores that wrote them.
    u64 half[2];
    std::memcpy(half, sums + k, sizeof half);
    carrier.put(half[std::endian::native == std::endian::little],
                half[std::endian::native != std::endian::little], r + 2 * k);
  }
  carrier.finish(r + 2 * columns, n - 2 * columns);
}

// Column k of a square product of L pairs, its products summed in
// registers.
template <size_t L, size_t K>
inline u128 square_column(const u64* pa, const u64* pb) {
  constexpr size_t j0 = K >= L ? K - L + 1 : 0, j1 = K < L ? K : L - 1;
  return [&]<size_t... J>(std::index_sequence<J...>) {
    return (u128{0} + ... + (static_cast<u128>(pa[K - j0 - J]) * pb[j0 + J]));
  }
  (std::make_index_sequence<j1 - j0 + 1>{});
}

// r(0 .. n) := a * b for a and b of L pairs, with every loop unrolled.
template <size_t L>
void by_pair_square(const u64* pa, const u64* pb, natural* r, size_t n) {
  pair_carrier carrier;
  [&]<size_t... K>(std::index_sequence<K...>) {
    (carrier.put(square_column<L, K>(pa, pb), r + 2 * K), ...);
  }
  (std::make_index_sequence<2 * L - 1>{});
  carrier.finish(r + 2 * (2 * L - 1), n - 2 * (2 * L - 1));
}

// The unrolled square kernels, by count of pairs (a kernel's code grows as
// the square of its pairs).
constexpr size_t square_pairs = square_limit / 2;
using square_kernel = void (*)(const u64*, const u64*, natural*, size_t);
constexpr auto square_kernels = []<size_t... L>(std::index_sequence<L...>) {
  return std::array<square_kernel, sizeof...(L)>{by_pair_square<L + 1>...};
}
(std::make_index_sequence<square_pairs>{});

// r(0 .. na + nb) := a * b by columns of words: the products of a column
// summed in 64 bits, its carry passed on once at its end (fewer steps than
// the pairs when both operands are short or b is a single pair).
void by_columns(const natural* a, size_t na, const natural* b, size_t nb, natural* r) {
  u64 carry = 0;
  const size_t top = na + nb - 1;
  for (size_t k = 0; k < top; ++k) {
    const size_t i0 = k + 1 > nb ? k + 1 - nb : 0;
    const size_t i1 = std::min(k, na - 1);
    u64 acc = carry;
    for (size_t i = i0; i <= i1; ++i) acc += static_cast<u64>(a[i]) * static_cast<u64>(b[k - i]);
    r[k] = static_cast<natural>(acc % word_base);
    carry = acc / word_base;
  }
  r[top] = static_cast<natural>(carry);
}

// r(0 .. na + nb) := a * b for na <= chunk, nb <= karatsuba_threshold, by
// pairs: products of equal pair counts by the unrolled square kernels,
// others by rows.
void by_pairs(const natural* a, size_t na, const natural* b, size_t nb, natural* r) {
  u64 pa[chunk / 2], pb[short_pairs];
  const size_t la = pack_pairs(a, na, pa), lb = pack_pairs(b, nb, pb);
  if (la == lb && la <= square_pairs)
    square_kernels[la - 1](pa, pb, r, na + nb);
  else
    by_pair_rows(pa, la, pb, lb, r, na + nb);
}

// r(0 .. na + nb) := a * b for nb <= karatsuba_threshold, any na >= nb:
// by columns of words when both are short or b is, else by pairs on chunks of a,
// each chunk's product added in at its offset.
void schoolbook(const natural* a, size_t na, const natural* b, size_t nb, natural* r) {
  if (na <= column_limit || nb <= column_short) {
    by_columns(a, na, b, nb, r);
    return;
  }
  natural part[chunk + karatsuba_threshold];
  for (size_t i = 0; i < na; i += chunk) {
    const size_t c = std::min(chunk, na - i);
    if (i == 0) {
      by_pairs(a, c, b, nb, r);
    } else {
      by_pairs(a + i, c, b, nb, part);
      std::fill(r + i + nb, r + i + nb + c, 0);
      add_into(r + i, c + nb, part, c + nb);
    }
  }
}

// Words of scratch that karatsuba needs for operands of n words.
size_t karatsuba_space(size_t n) {
  size_t total = 1;
  for (; n > karatsuba_threshold; n = (n + 1) / 2) total += 4 * ((n + 1) / 2) + 1;
  return total;
}

// r(0 .. 2n) := a * b for a and b of n words. With h = ceil(n / 2) and the
// halves a = a0 + a1 10^(8h), b = b0 + b1 10^(8h): a0 b0 and a1 b1 go to
// r's halves, and the middle a0 b1 + a1 b0 = a0 b0 + a1 b1 -+ |a0 - a1|
// |b0 - b1| is added at word h.
void karatsuba(const natural* a, const natural* b, size_t n, natural* r, natural* scratch) {
  if (n <= karatsuba_threshold) {
    schoolbook(a, n, b, n, r);
    return;
  }
  const size_t h = (n + 1) / 2, l = n - h;
  natural* m = scratch;           // 2h words: |a0 - a1| |b0 - b1|
  natural* da = scratch + 2 * h;  // h words
  natural* db = scratch + 3 * h;  // h words
  natural* t = da;                // 2h + 1 words, once da and db are used
  natural* deeper = scratch + 4 * h + 1;
  // |lo - hi| into d for the low half (h words) and the high half (l words).
  const auto difference = [h, l](const natural* lo, const natural* hi, natural* d) {
    const bool below = (l == h || lo[h - 1] == 0) && compare(lo, hi, l) < 0;
    if (below) {
      std::copy(hi, hi + l, d);
      if (l < h) d[l] = 0;
      sub_from(d, h, lo, h);
    } else {
      std::copy(lo, lo + h, d);
      sub_from(d, h, hi, l);
    }
    return below;
  };
  const bool below_a = difference(a, a + h, da);
  const bool below_b = difference(b, b + h, db);
  karatsuba(da, db, h, m, deeper);
  karatsuba(a, b, h, r, deeper);
  karatsuba(a + h, b + h, l, r + 2 * h, deeper);
  // t := a0 b0 + a1 b1 -+ m; the middle fits below r's top.
  std::copy(r, r + 2 * h, t);
  t[2 * h] = 0;
  add_into(t, 2 * h + 1, r + 2 * h, 2 * l);
  if (below_a == below_b)
    sub_from(t, 2 * h + 1, m, 2 * h);
  else
    add_into(t, 2 * h + 1, m, 2 * h);
  add_into(r + h, n + l, t, 2 * h + 1);
}

// Scratch of the products by depth of the unbalanced recursion (a deque, so
// that a deeper level leaves the references to the others valid).
std::vector<natural>& product_level(size_t depth, size_t count) {
  thread_local std::deque<std::vector<natural>> levels;
  while (levels.size() <= depth) levels.emplace_back();
  std::vector<natural>& v = levels[depth];
  if (v.size() < count) v.resize(count);
  return v;
}

// r(0 .. na + nb) := a * b for na >= nb: Karatsuba on blocks of nb words
// of a, each added in at its offset; a last shorter block is a product of
// its own, one level deeper.
void product(const natural* a, size_t na, const natural* b, size_t nb, natural* r, size_t depth) {
  if (nb <= karatsuba_threshold) {
    schoolbook(a, na, b, nb, r);
    return;
  }
  natural* block = product_level(depth, 2 * nb + karatsuba_space(nb)).data();
  natural* scratch = block + 2 * nb;
  for (size_t i = 0; i < na; i += nb) {
    const size_t c = std::min(nb, na - i);
    natural* out = r + i;
    if (i == 0) {
      karatsuba(a, b, nb, out, scratch);
      continue;
    }
    if (c == nb)
      karatsuba(a + i, b, nb, block, scratch);
    else
      product(b, nb, a + i, c, block, depth + 1);
    std::fill(out + nb, out + nb + c, 0);
    add_into(out, c + nb, block, c + nb);
  }
}

// --------------------------------------------------------------- quotients

// a := a * f over a's words for 0 < f < 10^8; returns the carry out of the
// top word. Each product a(i) f is split into a high and a low word on its
// own, so that only a carry of at most 1 runs from word to word.
natural scale(natural* a, size_t n, wide f) {
  u64 high = 0, carry = 0;
  for (size_t i = 0; i < n; ++i) {
    const u64 p = static_cast<u64>(a[i]) * static_cast<u64>(f), h = p / word_base;
    const u64 t = p - h * word_base + high + carry;
    carry = static_cast<u64>(t >= word_base);
    a[i] = static_cast<natural>(t - carry * word_base);
    high = h;
  }
  return static_cast<natural>(high + carry);
}

// q(0 .. m + 1) := u div v by Knuth's long division in words, for u of
// m + n + 1 words below v 10^(8(m + 1)) and v of n >= 2 words whose top
// word is at least half the base: a trial quotient word from the top two
// words of the remainder, corrected by the divisor's second word, is at
// most one too large, and a negative remainder adds the divisor back once.
// The remainder is left in u(0 .. n), the words above it zero.
void knuth_words(natural* u, size_t nu, const natural* v, size_t n, natural* q) {
  const wide base = static_cast<wide>(word_base);
  const wide vt = v[n - 1], vs = v[n - 2];
  for (size_t j = nu - n; j-- > 0;) {
    const wide num = u[j + n] * base + u[j + n - 1];
    wide qhat = num / vt, rhat = num % vt;
    while (qhat >= base || qhat * vs > rhat * base + u[j + n - 2]) {
      --qhat;
      rhat += vt;
      if (rhat >= base) break;
    }
    // u(j .. j + n) -= qhat v. Each product qhat v(i) < 10^16 is split into
    // a high and a low word on its own, so that only the borrow, at most 2,
    // runs from word to word.
    natural carry = 0, borrow = 0;
    for (size_t i = 0; i < n; ++i) {
      const u64 p = static_cast<u64>(qhat) * static_cast<u64>(v[i]);
      const natural high = static_cast<natural>(p / word_base);
      const natural low = static_cast<natural>(p - static_cast<u64>(high) * word_base);
      natural t = u[i + j] - low - carry - borrow;
      borrow =
          static_cast<natural>(t < 0) + static_cast<natural>(t < -static_cast<natural>(word_base));
      t += borrow * static_cast<natural>(word_base);
      u[i + j] = t;
      carry = high;
    }
    const wide t = u[j + n] - static_cast<wide>(carry) - borrow;
    if (t < 0) {
      --qhat;
      const natural c = add_into(u + j, n, v, n);
      u[j + n] = static_cast<natural>(t + c);
    } else {
      u[j + n] = static_cast<natural>(t);
    }
    q[j] = static_cast<natural>(qhat);
  }
}

// p(0 .. count) := the pairs of the words 0^s w(0 .. n) (s zero words
// below w, zero words above it).
void pack_shifted(const natural* w, size_t n, size_t s, u64* p, size_t count) {
  const auto word = [w, n, s](size_t k) {
    return k >= s && k - s < n ? static_cast<u64>(w[k - s]) : u64{0};
  };
  for (size_t i = 0; i < count; ++i) p[i] = word(2 * i) + word(2 * i + 1) * word_base;
}

// x = q 10^16 + r with r below 10^16, for x below 2^112.
inline pair_split split_pair_exactly(u128 x) {
  pair_split p = split_pair(static_cast<u64>(x >> 64), static_cast<u64>(x));
  const u64 over = -static_cast<u64>(p.remainder >= pair_base);
  p.quotient -= over;
  p.remainder -= pair_base & over;
  return p;
}

// The same division as knuth_words for n >= 3, in digits of base 10^16:
// the words of u and v with n mod 2 zero words below them, so that the
// divisor has an even count of words and its top pair is at least half of
// 10^16; the quotient and the remainder are the same, half as many steps
// of half as many digits. Scratch from thread_local arrays that keep their
// capacity.
void knuth_pairs(natural* u, size_t nu, const natural* v, size_t n, natural* q) {
  const size_t s = n % 2, np = (n + s) / 2, nup = (nu + s + 1) / 2;
  thread_local std::vector<u64> up, vp;
  if (up.size() < nup) up.resize(nup);
  if (vp.size() < np) vp.resize(np);
  u64* const a = up.data();
  u64* const b = vp.data();
  pack_shifted(u, nu, s, a, nup);
  pack_shifted(v, n, s, b, np);
  const u64 vt = b[np - 1], vs = b[np - 2];
  const size_t nq = nu - n;
  for (size_t j = nup - np; j-- > 0;) {
    // The top digit of the remainder is at most vt: the trial digit is
    // below 10^16 + 3.
    const u128 num = static_cast<u128>(a[j + np]) * pair_base + a[j + np - 1];
    u64 qhat = static_cast<u64>(num / vt);
    u128 rhat = num - static_cast<u128>(qhat) * vt;
    while (qhat >= pair_base || static_cast<u128>(qhat) * vs > rhat * pair_base + a[j + np - 2]) {
      --qhat;
      rhat += vt;
      if (rhat >= pair_base) break;
    }
    // a(j .. j + np) -= qhat b, each product split on its own into a digit
    // and a carry below 10^16, so that only the borrow, at most 2, runs
    // from digit to digit: with the subtrahend s = digit + carry + borrow
    // (at most 2 10^16), t = a + 2 10^16 - s lies in [0, 3 10^16), and the
    // next borrow is 2 - t div 10^16.
    u64 carry = 0, borrow = 0;
    for (size_t i = 0; i < np; ++i) {
      const pair_split p = split_pair_exactly(static_cast<u128>(qhat) * b[i]);
      const u64 t = a[i + j] + 2 * pair_base - (p.remainder + carry + borrow);
      const u64 keep = static_cast<u64>(t >= pair_base) + static_cast<u64>(t >= 2 * pair_base);
      a[i + j] = t - keep * pair_base;
      borrow = 2 - keep;
      carry = p.quotient;
    }
    const u64 owed = carry + borrow;
    if (a[j + np] < owed) {
      // One too large: add the divisor back; its carry out cancels the
      // borrow.
      --qhat;
      u64 c = 0;
      for (size_t i = 0; i < np; ++i) {
        const u64 t = a[i + j] + b[i] + c;
        c = static_cast<u64>(t >= pair_base);
        a[i + j] = t - c * pair_base;
      }
      a[j + np] = a[j + np] + c - owed;
    } else {
      a[j + np] -= owed;
    }
    // Quotient digit j gives quotient words 2j and 2j + 1 (those beyond
    // the quotient's words are zero).
    const u64 upper = qhat / word_base;
    if (2 * j < nq) q[2 * j] = static_cast<natural>(qhat - upper * word_base);
    if (2 * j + 1 < nq) q[2 * j + 1] = static_cast<natural>(upper);
  }
  // The remainder, np digits, is the true one with s zero words below it.
  for (size_t k = 0; k < n; ++k) {
    const size_t w = k + s;
    const u64 d = a[w / 2];
    const u64 upper = d / word_base;
    u[k] = static_cast<natural>(w % 2 == 0 ? d - upper * word_base : upper);
  }
  std::fill(u + n, u + nu, 0);
}

void knuth(natural* u, size_t nu, const natural* v, size_t n, natural* q) {
  if (n >= 3)
    knuth_pairs(u, nu, v, n, q);
  else
    knuth_words(u, nu, v, n, q);
}

void two_by_one(natural* a, const natural* b, size_t n, natural* q, natural* scratch);

// q(0 .. h) := a(0 .. 3h) div b(0 .. 2h) for a below b 10^(8h), b's top
// word at least half the base; the remainder is left in a(0 .. 2h). The
// quotient of the top 2h words of a by b's top half is at most two too
// large; a product of the quotient with b's low half corrects the rest,
// adding b back while the remainder is negative.
void three_by_two(natural* a, const natural* b, size_t h, natural* q, natural* scratch) {
  natural* a1 = a + h;  // the top 2h words of a
  const natural* b1 = b + h;
  if (compare(a + 2 * h, b1, h) < 0) {
    two_by_one(a1, b1, h, q, scratch);  // the remainder in a(h .. 2h)
    std::fill(a + 2 * h, a + 3 * h, 0);
  } else {
    // q = 10^(8h) - 1: a1 - q b1 = a1 - b1 10^(8h) + b1.
    std::fill(q, q + h, top_word);
    sub_from(a + 2 * h, h, b1, h);
    add_into(a1, 2 * h, b1, h);
  }
  // a := a - q b0 10^0 over 3h words; a borrow out of the top is a
  // negative remainder.
  product(q, h, b, h, scratch, 0);
  natural negative = sub_from(a, 3 * h, scratch, 2 * h);
  while (negative != 0) {
    negative = add_into(a, 3 * h, b, 2 * h) == 0;
    natural one = 1;
    sub_from(q, h, &one, 1);
  }
}

// q(0 .. n) := a(0 .. 2n) div b(0 .. n) for a below b 10^(8n), b's top
// word at least half the base; the remainder is left in a(0 .. n). Below
// the threshold or for odd n, Knuth's division; else two divisions of three
// halves by two.
void two_by_one(natural* a, const natural* b, size_t n, natural* q, natural* scratch) {
  if (n < division_threshold || n % 2 != 0) {
    knuth(a, 2 * n, b, n, q);
    return;
  }
  const size_t h = n / 2;
  three_by_two(a + h, b, h, q + h, scratch);
  three_by_two(a, b, h, q, scratch);
}

struct division_space {
  std::vector<natural> dividend, divisor, quotient, scratch;
};

division_space& division_work() {
  thread_local division_space w;
  return w;
}

}  // namespace

void multiply(const_words a, const_words b, words r) {
  if (a.size() < b.size()) std::swap(a, b);
  const size_t na = a.size(), nb = b.size();
  if (nb == 0) throw constraint_error("product of an array without words");
  if (r.size() < na + nb) throw constraint_error("no room for the product");
  std::fill(r.begin() + static_cast<std::ptrdiff_t>(na + nb), r.end(), 0);
  product(a.data(), na, b.data(), nb, r.data(), 0);
}

void divide(words u, words v, words q) {
  const size_t n = v.size(), m1 = q.size();
  if (n < 2 || v[n - 1] == 0 || u.size() != m1 + n || u[u.size() - 1] != 0)
    throw constraint_error("long division needs a divisor of two words or more, top word nonzero");
  // Normalise: both times f, so that the divisor's top word is at least
  // half the base; the quotient is unchanged.
  const wide f = static_cast<wide>(word_base) / (static_cast<wide>(v[n - 1]) + 1);
  if (f > 1) {
    scale(v.data(), n, f);
    u[u.size() - 1] = scale(u.data(), u.size() - 1, f);
  }
  if (n < division_threshold) {
    knuth(u.data(), u.size(), v.data(), n, q.data());
    return;
  }
  // The divisor padded at the bottom to k 2^p words with k below the
  // threshold, so that the halvings stay even; the dividend shifted alike.
  size_t k = n, p = 0;
  for (; k >= division_threshold; ++p) k = (n + (size_t{1} << (p + 1)) - 1) >> (p + 1);
  const size_t np = k << p, shift = np - n;
  // Quotient blocks of np words from the top: the dividend in t + 1 blocks,
  // the top one below the divisor.
  const size_t t = (m1 + np - 1) / np;
  division_space& w = division_work();
  w.dividend.assign((t + 1) * np, 0);
  std::copy(u.begin(), u.end(), w.dividend.begin() + static_cast<std::ptrdiff_t>(shift));
  w.divisor.assign(np, 0);
  std::copy(v.begin(), v.end(), w.divisor.begin() + static_cast<std::ptrdiff_t>(shift));
  w.quotient.assign(t * np, 0);
  w.scratch.resize(std::max(w.scratch.size(), 2 * np));
  for (size_t i = t; i-- > 0;)
    two_by_one(w.dividend.data() + i * np, w.divisor.data(), np, w.quotient.data() + i * np,
               w.scratch.data());
  std::copy(w.quotient.begin(), w.quotient.begin() + static_cast<std::ptrdiff_t>(m1), q.begin());
}

}  // namespace quellix::multprec_word_kernels
