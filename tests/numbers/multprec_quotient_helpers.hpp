#pragma once
// The reference forms that the fast multiprecision arithmetic is compared
// with, bit for bit: the quotient developed one decimal digit at a time, as
// the arithmetic of the floating numbers defines it, written from the
// public operations of the number modules; and the comparison of two
// floating numbers field by field (word arrays, signs, null fields).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "numbers/multprec_floating_numbers.hpp"
#include "numbers/multprec_natural_coefficients.hpp"

namespace quellix::test_multprec {

namespace mfq = multprec_floating_numbers;
namespace mnq = multprec_natural_coefficients;

// The representation of x: "null", or the sign and every word.
inline std::string representation(const multprec_integer_numbers::integer_number& x) {
  if (x.is_null()) return "null";
  std::string s = x.plus() ? "+" : "-";
  for (natural w : x.magnitude().words()) s += " " + std::to_string(w);
  return s;
}

// Whether a and b are the same number to the last word: the fraction word
// for word (its length, so its size, included) with its sign, and the
// exponent by value and size.
inline testing::AssertionResult same_number(const mfq::floating_number& a,
                                            const mfq::floating_number& b) {
  const std::string fa = representation(a.frac), fb = representation(b.frac);
  const bool expo =
      multprec_integer_numbers::equal(a.expo, b.expo) &&
      multprec_integer_numbers::size(a.expo) == multprec_integer_numbers::size(b.expo);
  if (fa == fb && expo) return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << "fractions [" << fa << "] and [" << fb << "], exponents [" << representation(a.expo)
         << "] and [" << representation(b.expo) << "]";
}

namespace quotient_reference {

using words = std::vector<natural>;
constexpr natural base = 100000000;

inline int highest(const words& a) {
  for (int i = static_cast<int>(a.size()) - 1; i >= 0; --i)
    if (a[static_cast<std::size_t>(i)] != 0) return i;
  return -1;
}

inline void times_ten(words& a) {
  std::int64_t carry = 0;
  for (natural& w : a) {
    const std::int64_t t = static_cast<std::int64_t>(w) * 10 + carry;
    w = static_cast<natural>(t % base);
    carry = t / base;
  }
}

inline bool below(const words& a, const words& b) { return mnq::less(a, b); }

// R := R - B, R >= B.
inline void subtract(words& R, const words& B) { mnq::sub(R, B); }

}  // namespace quotient_reference

// |F1| 10^E1 / |F2| 10^E2 developed one decimal digit at a time in a
// quotient array of r + 2 words and a remainder of s2 + 2 words: the exact
// division of the fractions first, then while the quotient has not reached
// word r + 1 and the remainder is not zero, remainder and quotient times
// ten until the remainder is at least the divisor (unless the quotient's
// top word would overflow, which ends the development), and the next digit
// by repeated subtraction. The result is rounded by the words above r.
inline mfq::floating_number reference_quotient(const mfq::floating_number& f1,
                                               const mfq::floating_number& f2) {
  using namespace quotient_reference;
  if (mfq::is_zero(f1)) return mfq::create(0.0);
  if (mfq::is_zero(f2)) throw constraint_error("division by zero");
  const words A(f1.frac.magnitude().words().begin(), f1.frac.magnitude().words().end());
  const words B(f2.frac.magnitude().words().begin(), f2.frac.magnitude().words().end());
  const int s1 = static_cast<int>(A.size()) - 1, s2 = static_cast<int>(B.size()) - 1;
  const int r = std::max(s1, s2);
  words Q(static_cast<std::size_t>(r) + 2, 0), R(static_cast<std::size_t>(s2) + 2, 0);
  const int g = highest(B);
  if (below(A, B)) {
    std::copy(A.begin(), A.begin() + highest(A) + 1, R.begin());
  } else if (g >= 1) {
    multprec_natural_coefficients::array_of_naturals rem;
    mnq::div(A, std::span<const natural>(B).first(static_cast<std::size_t>(g) + 1), Q, rem);
    std::copy(rem.begin(), rem.end(), R.begin());
  } else {
    R[0] = mnq::big_div(A, B[0], Q);
  }
  int K = std::max(highest(Q), 0);
  int M = K - r;
  bool done = highest(R) < 0;
  integer shifted = 0;
  while (M <= 0 && !done) {
    const words T = Q;
    integer o = 0;
    while (below(R, B)) {
      if (Q.back() >= base / 10) {
        Q = T;
        done = true;
        break;
      }
      times_ten(R);
      times_ten(Q);
      ++o;
    }
    if (done) break;
    shifted += o;
    natural q = 0;
    while (!below(R, B)) {
      subtract(R, B);
      ++q;
    }
    mnq::add(Q, q);
    K = std::max(highest(Q), 0);
    M = K - r;
    done = highest(R) < 0;
  }
  if (K <= r) Q.resize(Q.size() - 1);
  multprec_integer_numbers::integer_number e = f1.expo - f2.expo;
  multprec_integer_numbers::sub(e, shifted);
  mfq::floating_number result = mfq::create(
      multprec_integer_numbers::integer_number(true, multprec_natural_numbers::natural_number(Q)),
      e);
  if (M > 0) result = mfq::round(result, M);
  if (f1.frac.plus() != f2.frac.plus()) mfq::min(result);
  return result;
}

}  // namespace quellix::test_multprec
