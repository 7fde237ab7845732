#include "numbers/multprec_word_kernels.hpp"

#include <algorithm>
#include <cstdint>
#include <deque>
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

// The most words of an operand the row kernel takes at once; its column
// sums, of at most karatsuba_threshold products below 10^16 each, fit in 64
// bits with room to spare.
constexpr size_t chunk = 256;
static_assert(karatsuba_threshold * (word_base - 1) * (word_base - 1) < UINT64_MAX / 4);

// out(0 .. n) := the words of the column sums s(0 .. n), s(k) < 2^62, whose
// value fits in n words. Each sum is split into three words independently
// (low, middle, high); word k adds the low part of column k, the middle of
// column k - 1 and the high of column k - 2, leaving a carry of at most 2.
void carry_columns(const u64* s, size_t n, natural* out) {
  u64 middle = 0, high = 0, next_high = 0, carry = 0;
  for (size_t k = 0; k < n; ++k) {
    const u64 x = s[k];
    const u64 upper = x / word_base;
    const u64 t = x % word_base + middle + high + carry;
    carry = static_cast<u64>(t >= word_base) + static_cast<u64>(t >= 2 * word_base);
    out[k] = static_cast<natural>(t - carry * word_base);
    high = next_high;
    middle = upper % word_base;
    next_high = upper / word_base;
  }
}

// s(0 .. na + nb) := the column sums of a * b: one row of products per word
// of b, summed without carries (a loop the compiler turns into vector
// products, four at a time where the processor has AVX2: integer
// arithmetic, so every variant gives the same words).
__attribute__((optimize("O3"), target_clones("avx2", "default"))) void column_sums(
    const natural* a, size_t na, const natural* b, size_t nb, u64* s) {
  std::fill(s, s + na + nb, 0);
  for (size_t j = 0; j < nb; ++j) {
    const u64 f = static_cast<std::uint32_t>(b[j]);
    u64* row = s + j;
    for (size_t i = 0; i < na; ++i) row[i] += static_cast<std::uint32_t>(a[i]) * f;
  }
}

// r(0 .. na + nb) := a * b by columns for short b: the products of a
// column summed in 64 bits, its carry passed on once at its end (fewer
// steps than the rows for a few words).
constexpr size_t column_limit = 16;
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

// r(0 .. na + nb) := a * b for nb <= karatsuba_threshold, any na, by chunks
// of a: each chunk's column sums carried once and added in at its offset.
void schoolbook(const natural* a, size_t na, const natural* b, size_t nb, natural* r) {
  if (nb <= column_limit) {
    by_columns(a, na, b, nb, r);
    return;
  }
  u64 s[chunk + karatsuba_threshold];
  natural part[chunk + karatsuba_threshold];
  for (size_t i = 0; i < na; i += chunk) {
    const size_t c = std::min(chunk, na - i);
    column_sums(a + i, c, b, nb, s);
    if (i == 0) {
      carry_columns(s, c + nb, r);
    } else {
      carry_columns(s, c + nb, part);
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

}  // namespace

void multiply(const_words a, const_words b, words r) {
  if (a.size() < b.size()) std::swap(a, b);
  const size_t na = a.size(), nb = b.size();
  if (nb == 0) throw constraint_error("product of an array without words");
  if (r.size() < na + nb) throw constraint_error("no room for the product");
  std::fill(r.begin() + static_cast<std::ptrdiff_t>(na + nb), r.end(), 0);
  product(a.data(), na, b.data(), nb, r.data(), 0);
}

}  // namespace quellix::multprec_word_kernels
