#pragma once
// The work data of algorithmic deflation for the newton tests: a system
// with its evaluation forms, the remember tree of its Jacobian derivatives
// up to order 3, the monomial keys, and deflation data for levels 0..3
// that the tests fill level by level.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string_view>
#include <utility>

#include "newton/monomial_hashing.hpp"
#include "newton/standard_deflation_methods.hpp"
#include "newton/standard_jacobian_trees.hpp"
#include "newton_test_helpers.hpp"

namespace newton_test {

struct deflation_data {
  static constexpr natural top = 3;

  deflation_data(natural equations, natural unknowns, std::string_view text)
      : p(system_of(equations, unknowns, text)),
        fj(p),
        keys(monomial_hashing::monomial_keys(top, unknowns)),
        nv(0, top),
        nq(0, top),
        nm(1, top),
        B(1, top),
        h(1, top),
        x(0, top) {
    standard_jacobian_trees::create_remember_derivatives(standard_complex_jaco_matrices::create(p),
                                                         top, remember);
    nv(0) = unknowns;
    nq(0) = equations;
    x(0) = std::make_shared<standard_complex_vectors::vector>(1, unknowns);
  }
  ~deflation_data() { standard_jacobian_trees::clear(remember); }

  // Adds the level after the last one with m multipliers (B and h from the
  // library's generator) and multiplier values 0.
  void add_level(natural m) {
    ++k;
    standard_deflation_methods::add_deflation_data(k, m, nv, nq, nm, B, h);
    x(k) = std::make_shared<standard_complex_vectors::vector>(1, m);
  }

  standard_complex_poly_systems::poly_sys p;
  forms fj;
  standard_jacobian_trees::link_to_eval_node remember;
  monomial_hashing::keys_table keys;
  standard_natural_vectors::vector nv, nq, nm;
  standard_deflation_methods::vecmat B;
  standard_deflation_methods::vecvec h, x;
  natural k = 0;
};

// Entries with parts uniform in [-1, 1).
inline void randomize(standard_complex_vectors::vector& v, std::mt19937& gen) {
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (complex_number& c : v) c = {u(gen), u(gen)};
}

inline double magnitude(const complex_number& c) { return std::abs(c.re) + std::abs(c.im); }

}  // namespace newton_test
