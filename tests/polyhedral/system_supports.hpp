#pragma once
// The supports of three families of benchmark systems, as lists of exponent
// vectors (standard containers, so that benchmarks can use them too).
#include <set>
#include <vector>

#include "numbers/standard_integer_numbers.hpp"

namespace quellix_test {

using exponents = std::vector<quellix::integer>;

// Cyclic n-roots: equation k < n sums the products of k cyclically
// consecutive unknowns, the last is x1 ... xn - 1.
inline std::vector<std::vector<exponents>> cyclic_supports(quellix::integer n) {
  using quellix::integer;
  std::vector<std::vector<exponents>> sups;
  for (integer k = 1; k < n; ++k) {
    std::vector<exponents> s;
    for (integer i = 0; i < n; ++i) {
      exponents x(static_cast<std::size_t>(n), 0);
      for (integer j = 0; j < k; ++j) x[static_cast<std::size_t>((i + j) % n)] = 1;
      s.push_back(x);
    }
    sups.push_back(s);
  }
  sups.push_back(
      {exponents(static_cast<std::size_t>(n), 1), exponents(static_cast<std::size_t>(n), 0)});
  return sups;
}

// Noon n: equation i is x_i (the sum of x_j^2 over j != i) - 1.1 x_i + 1.
inline std::vector<std::vector<exponents>> noon_supports(quellix::integer n) {
  using quellix::integer;
  const std::size_t size = static_cast<std::size_t>(n);
  std::vector<std::vector<exponents>> s;
  for (std::size_t i = 0; i < size; ++i) {
    std::vector<exponents> sup;
    for (std::size_t j = 0; j < size; ++j) {
      if (j == i) continue;
      exponents x(size, 0);
      x[i] = 1;
      x[j] = 2;
      sup.push_back(x);
    }
    exponents linear(size, 0);
    linear[i] = 1;
    sup.push_back(linear);
    sup.push_back(exponents(size, 0));
    s.push_back(sup);
  }
  return s;
}

// Katsura n in x0 .. xn: for m < n the sum over l = -n..n of x|l| x|m-l|
// (where |m - l| <= n) minus xm, and x0 + 2 (x1 + ... + xn) - 1. Its
// 2^n roots are its Bezout number; some have a zero coordinate.
inline std::vector<std::vector<exponents>> katsura_supports(quellix::integer n) {
  using quellix::integer;
  const std::size_t size = static_cast<std::size_t>(n) + 1;
  auto unit = [size](integer i) {
    exponents x(size, 0);
    ++x[static_cast<std::size_t>(i)];
    return x;
  };
  std::vector<std::vector<exponents>> s;
  for (integer m = 0; m < n; ++m) {
    std::set<exponents> sup = {unit(m)};
    for (integer l = -n; l <= n; ++l) {
      const integer a = l < 0 ? -l : l, b = m - l < 0 ? l - m : m - l;
      if (b > n) continue;
      exponents x = unit(a);
      ++x[static_cast<std::size_t>(b)];
      sup.insert(x);
    }
    s.emplace_back(sup.begin(), sup.end());
  }
  std::vector<exponents> linear = {exponents(size, 0)};
  for (integer i = 0; i <= n; ++i) linear.push_back(unit(i));
  s.push_back(linear);
  return s;
}

}  // namespace quellix_test
