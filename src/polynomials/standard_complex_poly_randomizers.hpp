#pragma once
// Polynomials and systems with the monomials of a given one and fresh random
// coefficients from the library's one generator: complex_randomize draws
// both parts in [-1, 1) (two draws a coefficient), complex_randomize1 a
// point on the unit circle (one draw). Polynomials are visited in index
// order and terms in list order, one coefficient a term, so one seed gives
// one system. The zero polynomial draws nothing.
#include <type_traits>

#include "numbers/standard_random_numbers.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "polynomials/standard_complex_polynomials.hpp"

namespace quellix::standard_complex_poly_randomizers {

using standard_complex_poly_systems::poly_sys;
using standard_complex_polynomials::poly;

[[nodiscard]] poly complex_randomize(const poly& p);
[[nodiscard]] poly_sys complex_randomize(const poly_sys& p);
[[nodiscard]] poly complex_randomize1(const poly& p);
[[nodiscard]] poly_sys complex_randomize1(const poly_sys& p);

// The draws and the randomizer over either kind of polynomial and system,
// shared with the Laurent twin.

// Two draws: (second, first) as the generator's complex form gives them.
inline constexpr auto in_square = [] { return standard_random_numbers::random_complex(); };
// One draw d: (cos(pi d), sin(pi d)).
inline constexpr auto on_circle = [] { return standard_random_numbers::random1(); };

// p's terms, in list order, each with the coefficient draw() and its own
// copy of the exponent vector, added into a new polynomial of p's kind.
template <class Poly, class Draw>
Poly randomized(const Poly& p, Draw draw) {
  Poly r;
  walk_terms(p, [&](const auto& t) {
    std::remove_cvref_t<decltype(t)> c{draw(), t.dg};  // add copies the vector
    add(r, c);
  });
  return r;
}

// A system with p's range, entry i the randomized p(i), in index order.
template <class Sys, class Draw>
Sys randomized_system(const Sys& p, Draw draw) {
  Sys r(p.first(), p.last());
  for (integer i = p.first(); i <= p.last(); ++i) r(i) = randomized(p(i), draw);
  return r;
}

}  // namespace quellix::standard_complex_poly_randomizers
