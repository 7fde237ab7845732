#pragma once
// The four systems on which evaluation is measured, built term by term:
// katsura-n, cyclic-n, noon-n and a dense system of n equations with every
// monomial of degree at most d in n unknowns (coefficients on a grid of
// quarters, from a seeded generator); and chandra-n, whose large roots the
// black box continues on affine charts.
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "polynomials/standard_complex_poly_systems.hpp"

namespace quellix_test {

using quellix::integer;
using quellix::natural;
using cnumber = quellix::standard_complex_numbers::complex_number;
using quellix::standard_complex_poly_systems::poly_sys;

// One polynomial as a map from exponents to coefficients.
using monomials = std::map<std::vector<natural>, cnumber>;

inline void accumulate(monomials& m, const std::vector<natural>& e, cnumber c) {
  cnumber& s = m[e];
  s = {s.re + c.re, s.im + c.im};
}

inline quellix::standard_complex_polynomials::poly to_poly(const monomials& m) {
  quellix::standard_complex_polynomials::poly p;
  for (const auto& [e, c] : m) {
    if (c.re == 0.0 && c.im == 0.0) continue;
    auto v = std::make_shared<quellix::standard_natural_vectors::vector>(
        1, static_cast<integer>(e.size()));
    for (std::size_t k = 0; k < e.size(); ++k) (*v)(static_cast<integer>(k + 1)) = e[k];
    add(p, quellix::standard_complex_polynomials::term{c, v});
  }
  return p;
}

inline poly_sys to_system(const std::vector<monomials>& eqs) {
  poly_sys s(1, static_cast<integer>(eqs.size()));
  for (std::size_t i = 0; i < eqs.size(); ++i) s(static_cast<integer>(i + 1)) = to_poly(eqs[i]);
  return s;
}

// katsura-n: n + 1 unknowns x0..xn.
inline poly_sys katsura(int n) {
  const int unknowns = n + 1;
  std::vector<monomials> eqs;
  for (int m = 0; m < n; ++m) {
    monomials p;
    for (int l = -n; l <= n; ++l) {
      const int a = l < 0 ? -l : l, b = m - l < 0 ? l - m : m - l;
      if (b > n) continue;
      std::vector<natural> e(unknowns, 0);
      ++e[a];
      ++e[b];
      accumulate(p, e, {1.0, 0.0});
    }
    std::vector<natural> e(unknowns, 0);
    e[m] = 1;
    accumulate(p, e, {-1.0, 0.0});
    eqs.push_back(p);
  }
  monomials last;
  for (int i = 0; i <= n; ++i) {
    std::vector<natural> e(unknowns, 0);
    e[i] = 1;
    accumulate(last, e, {i == 0 ? 1.0 : 2.0, 0.0});
  }
  accumulate(last, std::vector<natural>(unknowns, 0), {-1.0, 0.0});
  eqs.push_back(last);
  return to_system(eqs);
}

inline poly_sys cyclic(int n) {
  std::vector<monomials> eqs;
  for (int k = 1; k < n; ++k) {
    monomials p;
    for (int i = 0; i < n; ++i) {
      std::vector<natural> e(n, 0);
      for (int j = 0; j < k; ++j) ++e[(i + j) % n];
      accumulate(p, e, {1.0, 0.0});
    }
    eqs.push_back(p);
  }
  monomials last;
  accumulate(last, std::vector<natural>(n, 1), {1.0, 0.0});
  accumulate(last, std::vector<natural>(n, 0), {-1.0, 0.0});
  eqs.push_back(last);
  return to_system(eqs);
}

inline poly_sys noon(int n) {
  std::vector<monomials> eqs;
  for (int i = 0; i < n; ++i) {
    monomials p;
    for (int j = 0; j < n; ++j) {
      if (j == i) continue;
      std::vector<natural> e(n, 0);
      e[i] = 1;
      e[j] = 2;
      accumulate(p, e, {1.0, 0.0});
    }
    std::vector<natural> e(n, 0);
    e[i] = 1;
    accumulate(p, e, {-1.1, 0.0});
    accumulate(p, std::vector<natural>(n, 0), {1.0, 0.0});
    eqs.push_back(p);
  }
  return to_system(eqs);
}

// chandra-n as scripts/chandrasekhar.py writes it, c = 0.51234: equation i
// is (2n - c) Hi - sum over j = 1..n-1 of c i/(i+j) Hi Hj - 2n, each
// coefficient the double nearest to its exact value.
inline poly_sys chandra(int n) {
  std::vector<monomials> eqs;
  for (int i = 1; i <= n; ++i) {
    monomials p;
    std::vector<natural> e(n, 0);
    e[i - 1] = 1;
    accumulate(p, e, {(200000.0 * n - 51234.0) / 100000.0, 0.0});
    for (int j = 1; j < n; ++j) {
      std::vector<natural> f(n, 0);
      ++f[i - 1];
      ++f[j - 1];
      accumulate(p, f, {-51234.0 * i / (100000.0 * (i + j)), 0.0});
    }
    accumulate(p, std::vector<natural>(n, 0), {-2.0 * n, 0.0});
    eqs.push_back(p);
  }
  return to_system(eqs);
}

// Every monomial of degree at most d in n unknowns, in each of n equations.
inline poly_sys dense(int n, int d, std::uint64_t seed) {
  std::mt19937_64 rng(seed);
  const auto quarter = [&rng] { return static_cast<double>(static_cast<int>(rng() % 17) - 8) / 4; };
  std::vector<std::vector<natural>> all;
  std::vector<natural> e(n, 0);
  // Odometer over the exponent vectors of degree at most d.
  for (;;) {
    all.push_back(e);
    int k = 0;
    for (; k < n; ++k) {
      int sum = 0;
      for (natural x : e) sum += x;
      if (sum < d) {
        ++e[k];
        break;
      }
      e[k] = 0;
    }
    if (k == n) break;
  }
  std::vector<monomials> eqs(n);
  for (auto& p : eqs)
    for (const auto& x : all) accumulate(p, x, {quarter(), quarter()});
  return to_system(eqs);
}

struct named_system {
  std::string name;
  poly_sys system;
};

inline std::vector<named_system> benchmark_systems() {
  std::vector<named_system> r;
  r.push_back({"katsura-10", katsura(10)});
  r.push_back({"cyclic-8", cyclic(8)});
  r.push_back({"noon-8", noon(8)});
  r.push_back({"dense-6-4", dense(6, 4, 2026)});
  return r;
}

}  // namespace quellix_test
