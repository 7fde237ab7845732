#pragma once
// The schoolbook product of two coefficient arrays as the digit engine
// defines it, the reference of the fast products: for every word b(j), a
// row holding a and two zero words of room is multiplied by b(j) from
// 4-digit halves in 32-bit arithmetic (no intermediate reaches 2^31) and
// added into the result at offset j; the result keeps the words up to its
// highest nonzero one, and never fewer than a has.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace quellix::test_multprec {

namespace product_reference {

using words = std::vector<std::int32_t>;
constexpr std::int32_t base = 100000000, half = 10000;

// w(i) += v with the carry running upward (w keeps its length).
inline void add_at(words& w, std::size_t i, std::int32_t v) {
  for (; v != 0 && i < w.size(); ++i) {
    const std::int32_t s = w[i] + v;
    w[i] = s % base;
    v = s / base;
  }
}

// row := row * f for f < 10^8, the last two words of row being room.
inline void times_word(words& row, std::int32_t f) {
  const std::int32_t fh = f / half, fl = f % half;
  words w(row.size(), 0);
  for (std::size_t i = 0; i + 2 < row.size(); ++i) {
    const std::int32_t ah = row[i] / half, al = row[i] % half;
    add_at(w, i, fl * al);
    add_at(w, i + 1, fh * ah);
    const std::int32_t x = fh * al, y = fl * ah;
    std::int32_t low = (x % half) * half + (y % half) * half;
    std::int32_t high = x / half + y / half, third = 0;
    if (low >= base) {
      low -= base;
      ++high;
    }
    if (high >= base) {
      high -= base;
      third = 1;
    }
    add_at(w, i, low);
    add_at(w, i + 1, high);
    add_at(w, i + 2, third);
  }
  row = w;
}

}  // namespace product_reference

inline std::vector<std::int32_t> reference_product(const std::vector<std::int32_t>& a,
                                                   const std::vector<std::int32_t>& b) {
  using namespace product_reference;
  words r(a.size() + b.size() + 1, 0);
  for (std::size_t j = 0; j < b.size(); ++j) {
    words row(a);
    row.resize(a.size() + 2, 0);
    times_word(row, b[j]);
    std::int32_t carry = 0;
    for (std::size_t k = 0; k < row.size(); ++k) {
      const std::int32_t s = r[j + k] + row[k] + carry;
      r[j + k] = s % base;
      carry = s / base;
    }
  }
  std::size_t keep = a.size();
  for (std::size_t k = r.size(); k > a.size(); --k)
    if (r[k - 1] != 0) {
      keep = k;
      break;
    }
  r.resize(keep);
  return r;
}

}  // namespace quellix::test_multprec
