/*
 * Turns lists of support points into polynomials whose coefficients are random draws, and adds
 * missing constant terms. Templates in the unnamed namespace do the work once for ordinary and
 * Laurent polynomials and for integer and floating points; the public functions only fix the
 * types. Systems are filled one polynomial at a time in index order, so the order of the calls
 * decides which draw lands on which term.
 */
#include "polyhedral/continuation/random_coefficient_systems.hpp"

#include <memory>

#include "numbers/errors.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polyhedral/subdivisions/floating_integer_convertors.hpp"
#include "polynomials/generic_polynomial_arithmetic.hpp"

namespace quellix::random_coefficient_systems {

namespace {

integer coordinate(integer x) { return x; }
// Exponents are integers, so a floating coordinate is rounded here; the integer overload lets one
// loop serve both kinds of list.
integer coordinate(double x) { return floating_integer_convertors::round(x); }

// Recovers the term and exponent vector types from a polynomial type, so that the templates need
// only P.
template <class P>
struct term_of;
template <class T, class D>
struct term_of<generic_polynomials::poly<T, D>> {
  using type = generic_polynomials::term<T, D>;
  using vector = typename D::element_type;
};

template <class P, class L>
P random_poly(integer n, const L& s) {
  using V = typename term_of<P>::vector;
  require(n >= 0, "a negative number of unknowns");
  P p;
  typename term_of<P>::type t;
  // One exponent vector serves the whole list and is overwritten for each point, so add must not
  // hold on to it.
  t.dg = std::make_shared<V>(1, n);
  for (const auto& x : items(s)) {
    // Tested before the draw; a lifting at n + 1 passes and is not read.
    require(x != nullptr && x->first() <= 1 && x->last() >= n, "a point without n coordinates");
    t.cf = standard_random_numbers::random1();
    for (integer i = 1; i <= n; ++i) (*t.dg)(i) = coordinate((*x)(i));
    generic_polynomials::add(p, t);
  }
  return p;
}

template <class S, class A>
S random_system(integer n, const A& s) {
  S p(s.first(), s.last());
  for (integer i = s.first(); i <= s.last(); ++i)
    p(i) = random_poly<typename S::value_type>(n, s(i));
  return p;
}

template <class S, class A>
S random_mixed_system(integer n, const mixture& mix, const A& s) {
  // Testing the two ends suffices because index ranges are contiguous; an empty mixture passes and
  // leaves every polynomial zero.
  require(mix.empty() || (s.contains(mix.first()) && s.contains(mix.last())),
          "point lists that do not cover the mixture");
  S p(1, n);
  integer c = 0;
  for (integer k = mix.first(); k <= mix.last(); ++k)
    for (integer j = 0; j < mix(k); ++j) {
      // c runs on across the groups: with mix = (2, 1) and n = 3, polynomials 1 and 2 come from
      // the first list and 3 from the second.
      ++c;
      // Stops before p(c) is reached outside 1..n.
      require(c <= n, "a mixture of more than n polynomials");
      p(c) = random_poly<typename S::value_type>(n, s(k));
    }
  return p;
}

template <class P>
void add_constant_term(P& p, const complex_number& c) {
  using V = typename term_of<P>::vector;
  typename term_of<P>::type t;
  t.cf = c;
  // No entry is assigned, as the constant term needs the zeros the new vector starts with.
  t.dg = std::make_shared<V>(1, generic_polynomials::number_of_unknowns(p));
  const complex_number a = generic_polynomials::coeff(p, t.dg);
  // The comparison is exact: a constant of 1.0E-20 counts as present and stays.
  if (a.re == 0.0 && a.im == 0.0) generic_polynomials::add(p, t);
}

}  // namespace

// The result type cannot be deduced from the list, so each wrapper names it.
poly create(integer n, const ilist& s) { return random_poly<poly>(n, s); }
poly create(integer n, const flist& s) { return random_poly<poly>(n, s); }
laur create_laurent(integer n, const ilist& s) { return random_poly<laur>(n, s); }
laur create_laurent(integer n, const flist& s) { return random_poly<laur>(n, s); }
poly_sys create(integer n, const iarray& s) { return random_system<poly_sys>(n, s); }
poly_sys create(integer n, const farray& s) { return random_system<poly_sys>(n, s); }
laur_sys create_laurent(integer n, const iarray& s) { return random_system<laur_sys>(n, s); }
laur_sys create_laurent(integer n, const farray& s) { return random_system<laur_sys>(n, s); }
poly_sys create(integer n, const mixture& mix, const iarray& s) {
  return random_mixed_system<poly_sys>(n, mix, s);
}
poly_sys create(integer n, const mixture& mix, const farray& s) {
  return random_mixed_system<poly_sys>(n, mix, s);
}
laur_sys create_laurent(integer n, const mixture& mix, const iarray& s) {
  return random_mixed_system<laur_sys>(n, mix, s);
}
laur_sys create_laurent(integer n, const mixture& mix, const farray& s) {
  return random_mixed_system<laur_sys>(n, mix, s);
}

void add_constant(poly& p, const complex_number& c) { add_constant_term(p, c); }
void add_constant(laur& p, const complex_number& c) { add_constant_term(p, c); }
void add_constant(poly& p) { add_constant_term(p, standard_random_numbers::random1()); }
void add_constant(laur& p) { add_constant_term(p, standard_random_numbers::random1()); }
void add_constants(poly_sys& p) {
  for (integer i = p.first(); i <= p.last(); ++i) add_constant(p(i));
}
void add_constants(laur_sys& p) {
  for (integer i = p.first(); i <= p.last(); ++i) add_constant(p(i));
}

}  // namespace quellix::random_coefficient_systems
