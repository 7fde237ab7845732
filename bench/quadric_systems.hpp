#pragma once
// The systems of the continuation benchmarks: in n = 10 unknowns, a dense
// quadratic target with random complex coefficients (every monomial of
// degree at most 2) and the start system x_i^2 - 1.
#include <memory>
#include <random>

#include "polynomials/standard_complex_poly_systems.hpp"
#include "polynomials/standard_complex_polynomials.hpp"
#include "vectors/standard_natural_vectors.hpp"

namespace quellix_bench {

using quellix::integer;
using complex_number = quellix::standard_complex_numbers::complex_number;
using poly_sys = quellix::standard_complex_poly_systems::poly_sys;

inline constexpr integer n = 10;

inline complex_number draw(std::mt19937_64& g) {
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  const double re = u(g);
  return {re, u(g)};
}

// c x_i x_j, an index 0 standing for no unknown.
inline quellix::standard_complex_polynomials::term monomial(const complex_number& c, integer i,
                                                            integer j) {
  auto d = std::make_shared<quellix::standard_natural_vectors::vector>(1, n);
  if (i > 0) d->unchecked(i) += 1;
  if (j > 0) d->unchecked(j) += 1;
  return {c, d};
}

inline poly_sys dense_quadrics(std::mt19937_64& g) {
  poly_sys p(1, n);
  for (integer k = 1; k <= n; ++k)
    for (integer i = 0; i <= n; ++i)
      for (integer j = i; j <= n; ++j)
        quellix::standard_complex_polynomials::add(p(k), monomial(draw(g), i, j));
  return p;
}

inline poly_sys squares_minus_one() {
  poly_sys q(1, n);
  for (integer k = 1; k <= n; ++k) {
    quellix::standard_complex_polynomials::add(q(k), monomial({1.0, 0.0}, k, k));
    quellix::standard_complex_polynomials::add(q(k), monomial({-1.0, 0.0}, 0, 0));
  }
  return q;
}

}  // namespace quellix_bench
