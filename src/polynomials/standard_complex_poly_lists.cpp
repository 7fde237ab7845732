/*
 * Builds, measures, expands and clears products kept as lists of factors, using the generic list
 * operations. The empty list is tested for before its head is taken, and it expands to the zero
 * polynomial, not to one.
 */
#include "polynomials/standard_complex_poly_lists.hpp"

#include <utility>

namespace quellix::standard_complex_poly_lists {

using namespace lists_of_standard_complex_polynomials;

prod_poly create(poly p) {
  prod_poly result;
  construct(std::move(p), result);
  return result;
}

natural number_of_factors(const prod_poly& p) { return length_of(p); }

natural number_of_unknowns(const prod_poly& p) {
  if (is_null(p)) return 0;
  return standard_complex_polynomials::number_of_unknowns(head_of(p));
}

poly expand(const prod_poly& p) {
  if (is_null(p)) return poly{};
  // The copy keeps the factor in the list unchanged, as mul overwrites its first argument.
  poly result = head_of(p);
  for (const auto& f : items(tail_of(p))) standard_complex_polynomials::mul(result, f);
  return result;
}

void shallow_clear(prod_poly& p) { lists_of_standard_complex_polynomials::clear(p); }

void deep_clear(prod_poly& p) {
  for (poly& f : items(p)) f = poly{};
  lists_of_standard_complex_polynomials::clear(p);
}

}  // namespace quellix::standard_complex_poly_lists
