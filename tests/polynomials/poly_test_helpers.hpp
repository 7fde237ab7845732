#pragma once
// Helpers shared by the polynomial tests: exponent vectors from lists, terms
// and polynomials from (coefficient, exponents) pairs, and a list instance
// over the heap-owning test number.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "../common/seeded_random.hpp"
#include "../vectors/heap_number.hpp"
#include "polynomials/generic_polynomials.hpp"
#include "polynomials/standard_complex_polynomials.hpp"

namespace quellix::generic_polynomials {
template <>
struct term_list_site<quellix_test::heap_number> {
  static const char* where() { return "TEST_HEAP_POLYNOMIALS.TERM_LIST"; }
};
}  // namespace quellix::generic_polynomials

namespace quellix_test {

using quellix::integer;
using quellix::natural;
using quellix::generic_polynomials::degrees;
using complex_number = quellix::standard_complex_numbers::complex_number;

inline degrees dv(std::initializer_list<natural> e) {
  return std::make_shared<quellix::standard_natural_vectors::vector>(1, e);
}

template <class T>
T num(integer i) {
  return quellix::abstract_ring::create<T>(i);
}

// A polynomial built with add from (coefficient, exponents) pairs; an empty
// exponent list stands for a null exponent vector.
template <class T>
quellix::generic_polynomials::poly<T> make(
    std::initializer_list<std::pair<integer, std::initializer_list<natural>>> terms) {
  quellix::generic_polynomials::poly<T> p;
  for (const auto& [c, e] : terms) {
    quellix::generic_polynomials::term<T> t{num<T>(c), e.size() == 0 ? nullptr : dv(e)};
    add(p, t);
  }
  return p;
}

// A complex polynomial, as make builds it.
inline quellix::standard_complex_polynomials::poly cp(
    std::initializer_list<std::pair<integer, std::initializer_list<natural>>> terms) {
  return make<complex_number>(terms);
}

// The exponent vectors of p in term order (empty for a null vector).
template <class T>
std::vector<std::vector<natural>> exponents_of(const quellix::generic_polynomials::poly<T>& p) {
  std::vector<std::vector<natural>> r;
  quellix::generic_polynomials::walk_terms(p, [&](const quellix::generic_polynomials::term<T>& t) {
    r.emplace_back();
    if (t.dg)
      for (natural x : *t.dg) r.back().push_back(x);
  });
  return r;
}

// The coefficients of p in term order.
template <class T>
std::vector<T> coefficients_of(const quellix::generic_polynomials::poly<T>& p) {
  std::vector<T> r;
  quellix::generic_polynomials::walk_terms(
      p, [&](const quellix::generic_polynomials::term<T>& t) { r.push_back(t.cf); });
  return r;
}

// A seeded generator whose seed the test prints on failure; the seed is
// QUELLIX_TEST_SEED when that is set.
struct seeded {
  unsigned seed;
  std::mt19937 gen;
  explicit seeded(unsigned s = quellix::test_support::test_seed(std::random_device{}()))
      : seed(s), gen(s) {}
  double uniform() { return std::uniform_real_distribution<double>(-1.0, 1.0)(gen); }
  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(gen); }
  complex_number cnum() { return {uniform(), uniform()}; }
};

// A random complex polynomial in n unknowns with up to m terms of degree at
// most d, every exponent vector indexed 1..n.
inline quellix::standard_complex_polynomials::poly random_poly(seeded& r, integer n, int m, int d) {
  quellix::standard_complex_polynomials::poly p;
  for (int k = 0; k < m; ++k) {
    quellix::standard_natural_vectors::vector e(1, n);
    int left = r.below(d + 1);
    for (integer j = 1; j <= n && left > 0; ++j) {
      const int x = r.below(left + 1);
      e(j) = x;
      left -= x;
    }
    add(p,
        quellix::standard_complex_polynomials::term{
            r.cnum(), std::make_shared<quellix::standard_natural_vectors::vector>(std::move(e))});
  }
  return p;
}

inline bool same_bits(const complex_number& a, const complex_number& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace quellix_test
