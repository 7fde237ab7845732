#pragma once
// Random dense polynomials of the benchmarks: every monomial of degree at
// most d in x1, x2, x3, with a random coefficient of modulus 1, drawn in
// the order of the exponents of x1, then x2, then x3.
#include <memory>

#include "numbers/standard_random_numbers.hpp"
#include "polynomials/standard_complex_polynomials.hpp"
#include "vectors/standard_natural_vectors.hpp"

namespace bench_polynomials {

inline quellix::standard_complex_polynomials::poly dense_polynomial(quellix::natural d) {
  namespace scp = quellix::standard_complex_polynomials;
  scp::poly p;
  for (quellix::natural a = 0; a <= d; ++a)
    for (quellix::natural b = 0; a + b <= d; ++b)
      for (quellix::natural c = 0; a + b + c <= d; ++c) {
        auto dg = std::make_shared<quellix::standard_natural_vectors::vector>(1, 3);
        (*dg)(1) = a;
        (*dg)(2) = b;
        (*dg)(3) = c;
        scp::add(p, scp::term{quellix::standard_random_numbers::random1(), dg});
      }
  return p;
}

}  // namespace bench_polynomials
