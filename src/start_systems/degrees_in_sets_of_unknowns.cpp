/*
 * Computes degrees of terms, polynomials and systems with respect to groups of unknowns. The table
 * takes each entry from the polynomial form, which in turn keeps the maximum of the term form over
 * the terms of its polynomial.
 */
#include "start_systems/degrees_in_sets_of_unknowns.hpp"

#include <cstdint>

#include "linear_algebra/standard_integer_linear_solvers.hpp"

namespace quellix::degrees_in_sets_of_unknowns {

natural degree(const term& t, const set& s) {
  // The null test on t.dg must come before the loop, which reads its range through it.
  if (sets_of_unknowns::extent_of(s) == 0 || !t.dg) return 0;
  std::int64_t r = 0;
  for (integer k = t.dg->first(); k <= t.dg->last(); ++k)
    if (sets_of_unknowns::is_in(s, k)) r += t.dg->unchecked(k);
  return standard_integer_linear_solvers::arithmetic::fit(r);
}

integer degree(const poly& p, const set& s) {
  integer r = -1;
  standard_complex_polynomials::walk_terms(p, [&](const term& t) {
    const natural d = degree(t, s);
    if (d > r) r = d;
  });
  return r;
}

standard_integer_matrices::matrix degree_table(const poly_sys& p, const partition& z) {
  standard_integer_matrices::matrix d(p.first(), p.last(), z.first(), z.last());
  for (integer i = p.first(); i <= p.last(); ++i)
    for (integer j = z.first(); j <= z.last(); ++j) d.unchecked(i, j) = degree(p(i), z(j));
  return d;
}

}  // namespace quellix::degrees_in_sets_of_unknowns
