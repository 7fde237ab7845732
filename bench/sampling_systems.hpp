#pragma once
// The embedded system of the sampling benchmarks: in n = 9 unknowns, 6
// dense quadrics with random complex coefficients (every monomial of degree
// at most 2) followed by k = 3 random hyperplanes, and 3 new random slices.
#include <memory>
#include <random>

#include "polynomials/standard_complex_poly_systems.hpp"
#include "polynomials/standard_complex_polynomials.hpp"
#include "vectors/standard_complex_vecvecs.hpp"
#include "vectors/standard_natural_vectors.hpp"

namespace sampling_bench {

using quellix::integer;
using complex_number = quellix::standard_complex_numbers::complex_number;
using poly_sys = quellix::standard_complex_poly_systems::poly_sys;
namespace scp = quellix::standard_complex_polynomials;

inline constexpr integer n = 9;
inline constexpr integer k = 3;

inline complex_number draw(std::mt19937_64& g) {
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  const double re = u(g);
  return {re, u(g)};
}

// c x_i x_j, an index 0 standing for no unknown.
inline scp::term monomial(const complex_number& c, integer i, integer j) {
  auto d = std::make_shared<quellix::standard_natural_vectors::vector>(1, n);
  if (i > 0) d->unchecked(i) += 1;
  if (j > 0) d->unchecked(j) += 1;
  return {c, d};
}

// k hyperplanes c(0) + c(1) x_1 + ... + c(n) x_n, each indexed 0..n.
inline quellix::standard_complex_vecvecs::vecvec random_slices(std::mt19937_64& g) {
  quellix::standard_complex_vecvecs::vecvec v(1, k);
  for (integer i = 1; i <= k; ++i) {
    v(i) = std::make_shared<quellix::standard_complex_vectors::vector>(0, n);
    for (complex_number& c : *v(i)) c = draw(g);
  }
  return v;
}

inline scp::poly hyperplane(const quellix::standard_complex_vectors::vector& c) {
  scp::poly p;
  for (integer j = 0; j <= n; ++j) scp::add(p, monomial(c(j), j, 0));
  return p;
}

// The quadrics, then the hyperplanes of slices.
inline poly_sys embedded_quadrics(std::mt19937_64& g,
                                  const quellix::standard_complex_vecvecs::vecvec& slices) {
  poly_sys p(1, n);
  for (integer r = 1; r <= n - k; ++r)
    for (integer i = 0; i <= n; ++i)
      for (integer j = i; j <= n; ++j) scp::add(p(r), monomial(draw(g), i, j));
  for (integer r = 1; r <= k; ++r) p(n - k + r) = hyperplane(*slices(r));
  return p;
}

}  // namespace sampling_bench
