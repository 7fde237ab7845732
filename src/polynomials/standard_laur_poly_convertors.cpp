/*
 * Turns Laurent polynomials, whose exponents may be negative, into ordinary ones by multiplying
 * them with a monomial. The smallest exponent of every unknown is found first, its negation
 * becomes the shift, and each term is then rebuilt with shifted exponents and an unchanged
 * coefficient. The same minima decide whether a polynomial has negative exponents at all.
 */
#include "polynomials/standard_laur_poly_convertors.hpp"

#include <cstdint>
#include <limits>
#include <memory>

#include "numbers/standard_integer_numbers.hpp"
#include "vectors/standard_natural_vectors.hpp"

namespace quellix::standard_laur_poly_convertors {

namespace {

// Exponent j of an exponent vector, 0 for a null one.
integer exponent(const standard_complex_laurentials::degrees& d, integer j) {
  return d ? (*d)(j) : 0;
}

// The ordinary exponent vector of t's exponents plus shift's, over the range
// of t's vector (of shift's for a term without one).
standard_natural_vectors::link_to_vector shifted(
    const standard_complex_laurentials::degrees& e,
    const standard_complex_laurentials::degrees& shift) {
  const standard_complex_laurentials::degrees& range = e ? e : shift;
  if (!range) return nullptr;
  auto r = std::make_shared<standard_natural_vectors::vector>(range->first(), range->last());
  for (integer j = range->first(); j <= range->last(); ++j) {
    // The sum is formed in 64 bits so that two 32-bit exponents cannot overflow before the range
    // test.
    const std::int64_t s = std::int64_t{exponent(e, j)} + exponent(shift, j);
    if (s < 0 || s > std::numeric_limits<integer>::max())
      throw constraint_error("a shifted exponent is not a natural number");
    r->unchecked(j) = static_cast<natural>(s);
  }
  return r;
}

// The smallest exponent of every unknown over all terms of L, a term
// without exponent vector counting as exponents zero.
standard_complex_laurentials::degrees smallest_exponents(const laurential& L) {
  standard_complex_laurentials::degrees m = standard_complex_laurentials::minimal_degrees(L);
  bool constant = false;
  standard_complex_laurentials::walk_terms(L, [&](const laurent_term& t) {
    if (!t.dg) constant = true;
  });
  // A constant has exponent 0 everywhere, so no minimum may stay above 0. For x^2 + 3, with 3
  // stored without a vector, the minimum 2 becomes 0; a shift by -2 would give the constant a
  // negative exponent.
  if (constant && m)
    for (integer& x : *m)
      if (x > 0) x = 0;
  return m;
}

}  // namespace

bool negative(const standard_integer_vectors::vector& d) {
  for (integer x : d)
    if (x < 0) return true;
  return false;
}

bool is_genuine_laurent(const laurential& p) {
  if (p.is_null()) return false;
  const standard_complex_laurentials::degrees m = smallest_exponents(p);
  // Some term has a negative exponent exactly when one of the minima is negative; without any
  // exponent vector m is null and the answer is false.
  return m && negative(*m);
}

bool is_genuine_laurent(const laur_sys& p) {
  for (integer i = p.first(); i <= p.last(); ++i)
    if (is_genuine_laurent(p.unchecked(i))) return true;
  return false;
}

// Only the exponents of tl are used; its coefficient plays no part in the result.
poly laurent_polynomial_to_polynomial(const laurential& L, const laurent_term& tl) {
  poly r;
  standard_complex_laurentials::walk_terms(L, [&](const laurent_term& t) {
    const standard_complex_polynomials::term c{t.cf, shifted(t.dg, tl.dg)};
    standard_complex_polynomials::add(r, c);
  });
  return r;
}

// Gives the shift back in tl, with coefficient 1. For x^-2*y + x*y^3 the minima are (-2, 1), so tl
// is x^2*y^-1 and the result 1 + x^3*y^2: positive minima are divided out as well.
poly laurent_polynomial_to_polynomial(const laurential& L, laurent_term& tl) {
  standard_complex_laurentials::degrees m =
      L.is_null() ? std::make_shared<standard_integer_vectors::vector>(1, 0)
                  : smallest_exponents(L);
  for (integer& x : *m) x = standard_integer_numbers::negated(x);
  tl = laurent_term{standard_complex_numbers::create(1.0), m};
  // The const view selects the overload that applies a given shift; with a plain tl this function
  // would call itself without end.
  return laurent_polynomial_to_polynomial(L, std::as_const(tl));
}

poly laurent_polynomial_to_polynomial(const laurential& L) {
  laurent_term tl;
  return laurent_polynomial_to_polynomial(L, tl);
}

// Every entry gets a shift of its own, which is not handed back; a caller who needs the monomials
// must convert entry by entry with the form that returns tl.
poly_sys laurent_to_polynomial_system(const laur_sys& L) {
  poly_sys r(L.first(), L.last());
  for (integer i = L.first(); i <= L.last(); ++i)
    r.unchecked(i) = laurent_polynomial_to_polynomial(L.unchecked(i));
  return r;
}

}  // namespace quellix::standard_laur_poly_convertors
