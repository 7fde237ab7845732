/*
 * Builds linear polynomials term by term, from random draws or fixed coefficients, and appends
 * systems of them to a given system. The random and the standard variants share the loop over
 * hyperplanes and leave the matching of unknowns to add_equations.
 */
#include "polynomials/homogenization.hpp"

#include "numbers/standard_random_numbers.hpp"

namespace quellix::homogenization {

namespace {

using standard_complex_numbers::complex_number;
using standard_complex_polynomials::term;

generic_polynomials::degrees zeros(natural n) {
  if (n < 0) throw constraint_error("negative number of unknowns");
  return std::make_shared<standard_natural_vectors::vector>(1, n);
}

// c0 + c1*x1 + ... + cn*xn with the coefficients draw() gives, in order.
template <class Draw>
poly hyperplane(natural n, Draw draw) {
  term t{draw(), zeros(n)};
  poly res = standard_complex_polynomials::create(t);
  for (integer i = 1; i <= n; ++i) {
    t.cf = draw();
    // A new vector for every term: t.dg is a shared pointer, so setting an entry of the former
    // vector would change it for every other holder.
    t.dg = zeros(n);
    (*t.dg)(i) = 1;
    standard_complex_polynomials::add(res, t);
  }
  return res;
}

// The system of the hyperplanes make(i) for i = 1..m, in that order.
template <class Make>
poly_sys hyperplanes(natural m, Make make) {
  if (m < 0) throw constraint_error("negative number of hyperplanes");
  poly_sys h(1, m);
  for (integer i = 1; i <= m; ++i) h.unchecked(i) = make(i);
  return h;
}

}  // namespace

poly real_random_hyperplane(natural n) {
  return hyperplane(n, [] { return complex_number{standard_random_numbers::random(), 0.0}; });
}

poly complex_random_hyperplane(natural n) {
  return hyperplane(n, [] { return standard_random_numbers::random_complex(); });
}

poly standard_hyperplane(natural n, natural i) {
  // This also rejects every n below 1, since no i then fits.
  if (i < 1 || i > n)
    throw constraint_error("the unknown of a standard hyperplane is out of range");
  poly res = standard_complex_polynomials::create(term{{-1.0, 0.0}, zeros(n)});
  term t{{1.0, 0.0}, zeros(n)};
  (*t.dg)(i) = 1;
  standard_complex_polynomials::add(res, t);
  return res;
}

poly_sys add_random_hyperplanes(const poly_sys& s, natural m, bool real) {
  if (m < 0) throw constraint_error("negative number of hyperplanes");
  // Summed in 64 bits, so that the limit is tested before the value is narrowed to integer.
  const std::int64_t total = s.length() + std::int64_t{m};
  if (total > INT32_MAX) throw constraint_error("more unknowns than the integers");
  const integer n = static_cast<integer>(total);
  // These hyperplanes already span all n unknowns, the total that add_equations computes again, so
  // they need no shift.
  const poly_sys h = hyperplanes(
      m, [&](integer) { return real ? real_random_hyperplane(n) : complex_random_hyperplane(n); });
  return add_equations(s, h);
}

poly_sys add_standard_hyperplanes(const poly_sys& s, natural m) {
  // Made in the m new unknowns only; add_equations moves them behind those of s. With 2 equations
  // in s and m = 2, x1 - 1 becomes x3 - 1.
  const poly_sys h = hyperplanes(m, [m](integer i) { return standard_hyperplane(m, i); });
  return add_equations(s, h);
}

}  // namespace quellix::homogenization
