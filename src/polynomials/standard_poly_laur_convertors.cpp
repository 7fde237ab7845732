/*
 * Rebuilds each polynomial term by term in the Laurent type, copying the exponents one at a time,
 * and does the same for every polynomial of a system.
 */
#include "polynomials/standard_poly_laur_convertors.hpp"

#include <memory>

#include "vectors/standard_integer_vectors.hpp"

namespace quellix::standard_poly_laur_convertors {

standard_complex_laurentials::poly polynomial_to_laurent_polynomial(
    const standard_complex_polynomials::poly& p) {
  standard_complex_laurentials::poly r;
  standard_complex_polynomials::walk_terms(p, [&r](const standard_complex_polynomials::term& t) {
    standard_complex_laurentials::term c{t.cf, nullptr};
    if (t.dg) {
      // The new term needs a vector of its own, since natural and integer vectors are different
      // types and the pointer cannot be shared; a term without a vector keeps its null pointer.
      c.dg = std::make_shared<standard_integer_vectors::vector>(t.dg->first(), t.dg->last());
      for (integer j = t.dg->first(); j <= t.dg->last(); ++j)
        c.dg->unchecked(j) = t.dg->unchecked(j);
    }
    standard_complex_laurentials::add(r, c);
  });
  return r;
}

standard_complex_laur_systems::laur_sys polynomial_to_laurent_system(
    const standard_complex_poly_systems::poly_sys& p) {
  standard_complex_laur_systems::laur_sys r(p.first(), p.last());
  for (integer i = p.first(); i <= p.last(); ++i)
    r.unchecked(i) = polynomial_to_laurent_polynomial(p.unchecked(i));
  return r;
}

}  // namespace quellix::standard_poly_laur_convertors
