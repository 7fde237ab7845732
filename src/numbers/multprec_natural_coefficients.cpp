#include "numbers/multprec_natural_coefficients.hpp"

#include <algorithm>
#include <cstdint>

#include "numbers/multprec_word_kernels.hpp"

namespace quellix::multprec_natural_coefficients {

namespace {

using wide = std::int64_t;
using index = std::ptrdiff_t;

constexpr wide the_base = base();

constexpr wide powers_of_ten[10] = {1,      10,      100,      1000,      10000,
                                    100000, 1000000, 10000000, 100000000, 1000000000};

// 10^k for 0 <= k <= 9.
constexpr wide power_of_ten(int k) { return powers_of_ten[k]; }

index last(const_words a) { return static_cast<index>(a.size()) - 1; }

// Index of the highest nonzero word, -1 when every word is zero.
index highest(const_words a) {
  for (index i = last(a); i >= 0; --i)
    if (a[i] != 0) return i;
  return -1;
}

// -1, 0, +1 as the value of a is below, equal to or above that of b.
int compare(const_words a, const_words b) {
  const index la = last(a), lb = last(b);
  for (index i = la; i > lb; --i)
    if (a[i] != 0) return 1;
  for (index i = lb; i > la; --i)
    if (b[i] != 0) return -1;
  for (index i = std::min(la, lb); i >= 0; --i)
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  return 0;
}

// The loops that run until a word reaches a bound (normalisation, division)
// terminate only on words of the base: such words are refused up front.
void check_words(const_words a) {
  for (natural w : a)
    if (w < 0 || w >= the_base) throw constraint_error("coefficient word outside 0 .. 99999999");
}

void check_range(natural v, natural low, natural high, const char* what) {
  if (v < low || v > high) throw constraint_error(what);
}

// a := a * f for a factor f < 10^9, every word reduced; returns the carry
// out of the last word.
wide scale(words a, wide f) {
  wide carry = 0;
  for (natural& w : a) {
    const wide t = w * f + carry;
    w = static_cast<natural>(t % the_base);
    carry = t / the_base;
  }
  return carry;
}

// a := a div d from the top word down; returns the remainder. 0 < d < 10^9.
wide divide_down(words a, wide d) {
  wide rest = 0;
  for (index i = last(a); i >= 0; --i) {
    const wide t = rest * the_base + a[i];
    a[i] = static_cast<natural>(t / d);
    rest = t % d;
  }
  return rest;
}

// Adds v at word p of q and carries upward while the carry is nonzero; a
// carry out of q's last word is dropped.
void add_at(words q, index p, wide v) {
  for (index i = p; v != 0 && i <= last(q); ++i) {
    const wide s = q[i] + v;
    q[i] = static_cast<natural>(s % the_base);
    v = s / the_base;
  }
}

// r(p .. top) -= f * divisor placed at word p, with borrow, for a factor
// f <= 10^9; returns whether a borrow left word top.
bool subtract_multiple(words r, index p, index top, const_words divisor, wide f) {
  wide carry = 0, borrow = 0;
  for (index i = p; i <= top; ++i) {
    const index j = i - p;
    const wide product = (j <= last(divisor) ? divisor[j] * f : 0) + carry;
    carry = product / the_base;
    wide d = r[i] - product % the_base - borrow;
    borrow = d < 0;
    if (d < 0) d += the_base;
    r[i] = static_cast<natural>(d);
  }
  return borrow != 0 || carry != 0;
}

// r(p .. top) += divisor placed at word p, the carry running up to word top
// and dropped beyond it: undoes one subtraction that borrowed out of top.
void add_back(words r, index p, index top, const_words divisor) {
  wide carry = 0;
  for (index i = p; i <= top; ++i) {
    const index j = i - p;
    const wide s = r[i] + (j <= last(divisor) ? divisor[j] : 0) + carry;
    r[i] = static_cast<natural>(s % the_base);
    carry = s / the_base;
  }
}

// The long division works on the normalised remainder R (the dividend times
// 10^s) and divisor (top word D in 10^7 .. 10^8 - 1), so that every trial
// quotient digit is at most 9 (or 10 in the first uneven step after an
// aligned step left R(t) = D).
struct long_division {
  array_of_naturals rest;     // R, one word longer than the dividend
  array_of_naturals divisor;  // the normalised divisor, words 0 .. m
  index m = 0;
  wide top = 0;  // D
  // The top word of g * divisor over m + 1 words with its whole carry, for
  // the trial digits g = 0 .. 10: the divisor is fixed for the whole
  // division, so each trial product is formed once.
  wide trial_top[11] = {};

  void prepare() {
    top = divisor[m];
    for (int g = 0; g <= 10; ++g) {
      wide carry = 0;
      for (index i = 0; i < m; ++i) carry = (divisor[i] * g + carry) / the_base;
      trial_top[g] = top * g + carry;
    }
  }

  // Whether R's words below t are not smaller than the divisor's words
  // below m, compared pairwise from the top; equal words give true.
  bool dominating(index t) const {
    for (index j = 1; j <= m; ++j) {
      if (rest[t - j] != divisor[m - j]) return rest[t - j] > divisor[m - j];
    }
    return true;
  }

  // One quotient digit at word t - m, where R(t .. t - m) is at least the
  // divisor and below ten times it. The trial digit R(t) div D is lowered
  // while its product leaves the top word or exceeds R(t) there; a borrow
  // out of R(t) lowers it once more and adds the divisor back.
  wide aligned_acc_div(index t) {
    const index p = t - m;
    wide g = rest[t] / top;
    while (trial_top[g] > rest[t]) --g;
    if (subtract_multiple(rest, p, t, divisor, g)) {
      --g;
      add_back(rest, p, t, divisor);
    }
    return g;
  }

  // One decimal digit of quotient word p = t - m - 1, where R(t) is at most
  // D and R(t .. t - m) is below the divisor: k is the least count >= 1 with
  // v = 10^k R(t) + R(t-1) div 10^(9-k) >= D, the digit g = v div D is
  // lowered while the top word of g * divisor exceeds v, and
  // g * 10^(8-k) * divisor is subtracted at word p (one unit less and the
  // divisor added back after a borrow out of R(t)).
  wide uneven_acc_div(index t) {
    const index p = t - m - 1;
    int k = 1;
    wide v = 0;
    for (;; ++k) {
      v = rest[t] * power_of_ten(k) + rest[t - 1] / power_of_ten(9 - k);
      if (v >= top || k == 8) break;
    }
    wide g = v / top;
    while (g > 1 && trial_top[g] > v) --g;
    wide value = g * power_of_ten(8 - k);
    if (subtract_multiple(rest, p, t, divisor, value)) {
      --value;
      add_back(rest, p, t, divisor);
    }
    return value;
  }
};

}  // namespace

bool equal(const_words a, const_words b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

bool less(const_words a, const_words b) { return compare(a, b) < 0; }
bool greater(const_words a, const_words b) { return compare(a, b) > 0; }

natural shift_left(words a) {
  check_words(a);
  const index h = highest(a);
  if (h < 0) return 0;
  const index top = last(a);
  natural ns = 0;
  if (h < top) {
    const index g = top - h;
    for (index i = top; i >= g; --i) a[i] = a[i - g];
    std::fill(a.begin(), a.begin() + g, 0);
    ns = static_cast<natural>(8 * g);
  }
  // The multiplications by 10 until the top word has eight digits, in one
  // pass by 10^t.
  int t = 0;
  for (wide w = a[top]; w <= 9999999; w *= 10) ++t;
  if (t > 0) scale(a, power_of_ten(t));
  return ns + t;
}

natural shift_right(words a) {
  check_words(a);
  index l = 0;
  while (l <= last(a) && a[l] == 0) ++l;
  if (l > last(a)) return 0;
  natural ns = 0;
  if (l > 0) {
    const index top = last(a);
    for (index i = 0; i <= top - l; ++i) a[i] = a[i + l];
    std::fill(a.begin() + (top - l + 1), a.end(), 0);
    ns = static_cast<natural>(8 * l);
  }
  // The divisions by 10 while word 0 is divisible by 10, in one pass by
  // 10^t: the value has as many trailing decimal zeros as word 0.
  int t = 0;
  for (natural w = a[0]; w % 10 == 0; w /= 10) ++t;
  if (t > 0) divide_down(a, power_of_ten(t));
  return ns + t;
}

void add(words a, natural d) {
  if (d < 0) throw constraint_error("negative natural added to a coefficient array");
  wide carry = d;
  for (index i = 0; carry != 0 && i <= last(a); ++i) {
    const wide s = a[i] + carry;
    a[i] = static_cast<natural>(s % the_base);
    carry = s / the_base;
  }
}

void add(words a, const_words b) {
  const index lb = last(b);
  wide carry = 0;
  for (index i = 0; i <= last(a); ++i) {
    const wide s = a[i] + (i <= lb ? b[i] : 0) + carry;
    a[i] = static_cast<natural>(s % the_base);
    carry = s / the_base;
    if (i >= lb && carry == 0) break;
  }
}

void sub(words a, const_words b) {
  const index lb = last(b);
  wide borrow = 0;
  for (index i = 0; i <= last(a); ++i) {
    const wide d = a[i] - (i <= lb ? b[i] : 0) - borrow;
    if (d < 0) {
      a[i] = static_cast<natural>(d + the_base);
      borrow = 1;
    } else {
      a[i] = static_cast<natural>(d);
      borrow = 0;
    }
    if (i >= lb && borrow == 0) break;
  }
}

natural mul_fact(words a, natural f) {
  check_range(f, 0, 21, "coefficient factor outside 0 .. 21");
  return static_cast<natural>(scale(a, f));
}

void mul(words a, natural f) {
  check_range(f, 0, base() - 1, "coefficient factor outside 0 .. 99999999");
  const index top = last(a);
  if (top < 0) return;
  if (top < 2) {  // no word is read: the product is zero
    std::fill(a.begin(), a.end(), 0);
    return;
  }
  // Words 0 .. top - 2 times f fit in words 0 .. top - 1.
  a[top - 1] = static_cast<natural>(scale(a.first(top - 1), f));
  a[top] = 0;
}

array_of_naturals mul(const_words a, const_words b) {
  if (a.empty() || b.empty()) throw constraint_error("product of an array without words");
  const index la = last(a), lb = last(b);
  array_of_naturals r(la + lb + 3, 0);
  mul(a, b, r);
  r.resize(std::max(std::max(highest(r), index{0}), la) + 1);
  return r;
}

void mul(const_words a, const_words b, words r) {
  if (a.empty() || b.empty()) throw constraint_error("product of an array without words");
  if (r.size() < a.size() + b.size()) throw constraint_error("no room for the product");
  multprec_word_kernels::multiply(a, b, r);
}

void acc_add(words a, natural i, natural hi, natural lo, natural c) {
  if (i < 0 || static_cast<index>(i) + 2 > last(a))
    throw constraint_error("accumulation outside the coefficient array");
  wide s = a[i] + wide{lo};
  a[i] = static_cast<natural>(s % the_base);
  s = a[i + 1] + wide{hi} + s / the_base;
  a[i + 1] = static_cast<natural>(s % the_base);
  a[i + 2] = static_cast<natural>(a[i + 2] + s / the_base + c);
}

natural small_div(words a, natural d) {
  if (d == 0) throw constraint_error("division by zero");
  check_range(d, 1, 21, "small divisor outside 1 .. 21");
  if (a.empty()) throw constraint_error("division of an array without words");
  return static_cast<natural>(divide_down(a, d));
}

natural small_div(const_words a, natural d, words q) {
  if (q.size() != a.size()) throw constraint_error("quotient range differs from the dividend's");
  std::copy(a.begin(), a.end(), q.begin());
  return small_div(q, d);
}

natural big_div(const_words a, natural d, words q) {
  if (d == 0) throw constraint_error("division by zero");
  check_range(d, 1, base() - 1, "divisor outside 1 .. 99999999");
  const index k = highest(a);
  if (k < 0) throw constraint_error("division of a zero array");
  if (k > last(q)) throw constraint_error("quotient array too short");
  // q may be a itself: each word is read before it is written.
  wide rest = 0;
  for (index i = k; i >= 0; --i) {
    const wide t = rest * the_base + a[i];
    rest = t % d;
    q[i] = static_cast<natural>(t / d);
  }
  std::fill(q.begin() + (k + 1), q.end(), 0);
  return static_cast<natural>(rest);
}

natural big_div(words a, natural d) { return big_div(const_words(a), d, a); }

void div(const_words a, const_words b, words q, array_of_naturals& r) {
  const index m = last(b);
  if (m < 1 || b[m] == 0)
    throw constraint_error("long division needs a divisor of two words or more, top word nonzero");
  check_words(a);
  check_words(b);
  if (highest(a) < 0) throw constraint_error("division of a zero array");

  long_division ld;
  ld.m = m;
  ld.rest.assign(a.begin(), a.end());
  ld.rest.push_back(0);
  ld.divisor.assign(b.begin(), b.end());
  // q may share storage with a, which is copied by now.
  std::fill(q.begin(), q.end(), 0);

  // Normalise: multiply both by 10^s until the divisor's top word has eight
  // digits.
  int s = 0;
  for (wide t = ld.divisor[m]; t <= 9999999; t *= 10) ++s;
  if (s > 0) {
    scale(ld.rest, power_of_ten(s));
    scale(ld.divisor, power_of_ten(s));
  }
  ld.prepare();

  index t = highest(ld.rest);
  while (t >= m) {
    const bool aligned = ld.rest[t] > ld.top || (ld.rest[t] == ld.top && ld.dominating(t));
    if (!aligned && t == m) break;
    const index p = aligned ? t - m : t - m - 1;
    if (p > last(q)) break;
    add_at(q, p, aligned ? ld.aligned_acc_div(t) : ld.uneven_acc_div(t));
    while (t >= m && ld.rest[t] == 0) --t;
  }

  // De-normalise: the remainder R is a multiple of 10^s.
  if (s > 0) divide_down(ld.rest, power_of_ten(s));
  r.assign(m + 1, 0);
  for (index i = 0; i <= m && i <= last(ld.rest); ++i) r[i] = ld.rest[i];
}

void div(words a, const_words b, array_of_naturals& r) { div(const_words(a), b, a, r); }

}  // namespace quellix::multprec_natural_coefficients
