#pragma once
// Helpers shared by the Laurent polynomial tests: integer exponent vectors
// from lists and Laurent polynomials from (coefficient, exponents) pairs.
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "poly_test_helpers.hpp"
#include "polynomials/standard_complex_laurentials.hpp"

namespace quellix_test {

namespace laur = quellix::standard_complex_laurentials;

inline laur::degrees iv(std::initializer_list<quellix::integer> e) {
  return std::make_shared<quellix::standard_integer_vectors::vector>(1, e);
}

inline laur::term lterm(quellix::standard_complex_numbers::complex_number c,
                        std::initializer_list<quellix::integer> e) {
  return laur::term{c, e.size() == 0 ? nullptr : iv(e)};
}

// A Laurent polynomial built with add from (real coefficient, exponents)
// pairs; an empty exponent list stands for a null exponent vector.
inline laur::poly lp(
    std::initializer_list<std::pair<double, std::initializer_list<quellix::integer>>> terms) {
  laur::poly p;
  for (const auto& [c, e] : terms) laur::add(p, lterm({c, 0.0}, e));
  return p;
}

// The exponent vectors of p in term order (empty for a null vector).
inline std::vector<std::vector<quellix::integer>> lexponents(const laur::poly& p) {
  std::vector<std::vector<quellix::integer>> r;
  laur::walk_terms(p, [&](const laur::term& t) {
    r.emplace_back();
    if (t.dg)
      for (quellix::integer x : *t.dg) r.back().push_back(x);
  });
  return r;
}

// The coefficients of p in term order.
inline std::vector<quellix::standard_complex_numbers::complex_number> lcoefficients(
    const laur::poly& p) {
  std::vector<quellix::standard_complex_numbers::complex_number> r;
  laur::walk_terms(p, [&](const laur::term& t) { r.push_back(t.cf); });
  return r;
}

// A random Laurent polynomial in n unknowns with up to m terms, every
// exponent in -d..d, every exponent vector indexed 1..n.
inline laur::poly random_laurent(seeded& r, quellix::integer n, int m, int d) {
  laur::poly p;
  for (int k = 0; k < m; ++k) {
    quellix::standard_integer_vectors::vector e(1, n);
    for (quellix::integer j = 1; j <= n; ++j) e(j) = r.below(2 * d + 1) - d;
    laur::add(p, laur::term{r.cnum(), std::make_shared<quellix::standard_integer_vectors::vector>(
                                          std::move(e))});
  }
  return p;
}

}  // namespace quellix_test
