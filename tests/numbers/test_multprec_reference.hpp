#pragma once
// A naive reference for the multiprecision tests: naturals as decimal digit
// strings (no leading zeros, "0" for zero) with schoolbook arithmetic one
// digit at a time, and random word arrays from a seeded generator. Nothing
// here shares code with the library's base-10^8 kernels.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace quellix::test_multprec {

using digits = std::string;

inline digits trimmed(digits a) {
  const std::size_t first = a.find_first_not_of('0');
  return first == digits::npos ? "0" : a.substr(first);
}

// The decimal value of words of base 10^8, least significant first.
inline digits from_words(const std::vector<std::int32_t>& w) {
  digits out;
  for (std::size_t i = w.size(); i > 0; --i) {
    std::string part = std::to_string(w[i - 1]);
    out += std::string(8 - part.size(), '0') + part;
  }
  return trimmed(out);
}

// The words of a decimal value, least significant first, as many as it needs
// (one for zero).
inline std::vector<std::int32_t> to_words(const digits& a) {
  std::vector<std::int32_t> w;
  for (std::size_t end = a.size(); end > 0; end = end >= 8 ? end - 8 : 0) {
    const std::size_t begin = end >= 8 ? end - 8 : 0;
    w.push_back(std::stoi(a.substr(begin, end - begin)));
    if (begin == 0) break;
  }
  if (w.empty()) w.push_back(0);
  return w;
}

inline int compare(const digits& a, const digits& b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return a < b ? -1 : (a > b ? 1 : 0);
}

inline digits add(const digits& a, const digits& b) {
  digits out;
  int carry = 0;
  for (std::size_t i = 0; i < std::max(a.size(), b.size()) || carry; ++i) {
    int s = carry;
    if (i < a.size()) s += a[a.size() - 1 - i] - '0';
    if (i < b.size()) s += b[b.size() - 1 - i] - '0';
    out.push_back(static_cast<char>('0' + s % 10));
    carry = s / 10;
  }
  std::reverse(out.begin(), out.end());
  return trimmed(out);
}

// a - b for a >= b.
inline digits sub(const digits& a, const digits& b) {
  digits out;
  int borrow = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    int d = a[a.size() - 1 - i] - '0' - borrow;
    if (i < b.size()) d -= b[b.size() - 1 - i] - '0';
    borrow = d < 0;
    out.push_back(static_cast<char>('0' + (d + 10) % 10));
  }
  std::reverse(out.begin(), out.end());
  return trimmed(out);
}

inline digits mul(const digits& a, const digits& b) {
  std::vector<int> acc(a.size() + b.size(), 0);
  for (std::size_t i = 0; i < a.size(); ++i)
    for (std::size_t j = 0; j < b.size(); ++j) acc[i + j + 1] += (a[i] - '0') * (b[j] - '0');
  for (std::size_t k = acc.size() - 1; k > 0; --k) {
    acc[k - 1] += acc[k] / 10;
    acc[k] %= 10;
  }
  digits out;
  for (int d : acc) out.push_back(static_cast<char>('0' + d));
  return trimmed(out);
}

// Quotient and remainder of a by a nonzero b, one decimal digit at a time.
inline std::pair<digits, digits> divmod(const digits& a, const digits& b) {
  digits q, r = "0";
  for (char c : a) {
    r = trimmed(r + c);
    int g = 0;
    while (compare(r, b) >= 0) {
      r = sub(r, b);
      ++g;
    }
    q.push_back(static_cast<char>('0' + g));
  }
  return {trimmed(q), r};
}

inline digits power_of_ten(int k) { return "1" + std::string(k, '0'); }

// Random words whose values test the carries and the normalisations: zeros,
// the largest word, powers of ten and plain random words.
class word_source {
 public:
  explicit word_source(std::uint64_t seed) : engine_(seed) {}

  std::int32_t word() {
    switch (pick(8)) {
      case 0:
        return 0;
      case 1:
        return 99999999;
      case 2:
        return 10000000;
      case 3:
        return static_cast<std::int32_t>(pick(10));
      case 4:
        return 99999999 - static_cast<std::int32_t>(pick(10));
      default:
        return static_cast<std::int32_t>(pick(100000000));
    }
  }

  // Between 1 and max_count words; the top one nonzero unless zero_top.
  std::vector<std::int32_t> words(int max_count, bool zero_top = false) {
    std::vector<std::int32_t> w(1 + pick(static_cast<std::uint64_t>(max_count)));
    for (auto& x : w) x = word();
    if (!zero_top && w.back() == 0) w.back() = 1 + static_cast<std::int32_t>(pick(99999999));
    return w;
  }

  std::uint64_t pick(std::uint64_t n) {
    return std::uniform_int_distribution<std::uint64_t>(0, n - 1)(engine_);
  }

 private:
  std::mt19937_64 engine_;
};

// The seed of the property tests: QUELLIX_TEST_SEED when set, else fixed.
inline std::uint64_t test_seed() {
  const char* s = std::getenv("QUELLIX_TEST_SEED");
  return s != nullptr ? std::strtoull(s, nullptr, 10) : 20261215u;
}

}  // namespace quellix::test_multprec
