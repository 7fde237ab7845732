/*
 * Moves polynomials and solutions from affine to projective coordinates, and solutions back again.
 * A polynomial gains one last unknown that raises each term to the degree of the whole, and a
 * solution gains a matching last coordinate equal to 1. The way back divides by that last
 * coordinate. The list versions apply the single-solution versions record by record, either into a
 * new list or in place.
 */
#include "polynomials/projective_transformations.hpp"

#include <memory>
#include <utility>

namespace quellix::projective_transformations {

namespace scs = standard_complex_solutions;
namespace scp = standard_complex_polynomials;
using standard_complex_numbers::complex_number;

poly projective_transformation(const poly& p) {
  poly r;
  if (p.is_null()) return r;
  const integer d = scp::degree(p);
  const integer n = scp::number_of_unknowns(p);
  standard_natural_vectors::vector work(1, n + 1);
  scp::walk_terms(p, [&](const scp::term& t) {
    std::int64_t sum = 0;
    if (t.dg) {
      if (t.dg->length() != n)
        throw constraint_error("exponent vectors of one polynomial must have one length");
      for (integer i = 1; i <= n; ++i) {
        work.unchecked(i) = t.dg->unchecked(t.dg->first() + i - 1);
        sum += work.unchecked(i);
      }
    } else {
      for (integer i = 1; i <= n; ++i) work.unchecked(i) = 0;
    }
    // The new unknown fills the gap to degree d: with d = 2, the terms x^2, y and 3 become x^2,
    // y*z and 3*z^2.
    work.unchecked(n + 1) = static_cast<natural>(d - sum);
    // Each term needs its own copy, since work is overwritten for the next one.
    scp::add(r, scp::term{t.cf, std::make_shared<standard_natural_vectors::vector>(work)});
  });
  return r;
}

poly_sys projective_transformation(const poly_sys& p) {
  poly_sys r(p.first(), p.last());
  for (integer i = p.first(); i <= p.last(); ++i)
    r.unchecked(i) = projective_transformation(p.unchecked(i));
  return r;
}

// std::as_const selects the overload that returns a new polynomial; plain p would select this
// function itself.
void projective_transformation(poly& p) { p = projective_transformation(std::as_const(p)); }

void projective_transformation(poly_sys& p) {
  for (poly& pi : p) projective_transformation(pi);
}

solution projective_transformation(const solution& s) {
  solution r(s.n + 1);
  for (integer i = 1; i <= s.n; ++i) r.v(i) = s.v(i);
  r.v(s.n + 1) = complex_number{1.0, 0.0};
  r.t = s.t;
  r.m = s.m;
  r.err = s.err;
  r.rco = s.rco;
  r.res = s.res;
  return r;
}

namespace {

// A new list whose records are f of the records of sols, in order.
template <class F>
solution_list mapped(const solution_list& sols, F f) {
  solution_list first, last;
  for (const solution& s : scs::records(sols)) {
    scs::append(first, last, f(s));
  }
  return first;
}

// Every node of sols gets a new record f of its own.
template <class F>
void mapped_in_place(solution_list& sols, F f) {
  // The link is replaced and the old record left untouched, so another list sharing that record
  // keeps its values.
  for (scs::link_to_solution& ls : items(sols)) ls = std::make_shared<solution>(f(scs::record(ls)));
}

}  // namespace

solution_list projective_transformation(const solution_list& sols) {
  return mapped(sols, [](const solution& s) { return projective_transformation(s); });
}

void projective_transformation(solution_list& sols) {
  mapped_in_place(sols, [](const solution& s) { return projective_transformation(s); });
}

solution affine_transformation(const solution& s) {
  const complex_number& last = s.v(s.n);
  const double h = standard_complex_numbers::absval(last);
  solution r(s.n - 1);
  const auto at_infinity = [&r] {
    for (integer i = 1; i <= r.n; ++i) r.v(i) = complex_number{1.0E10, 0.0};
  };
  // True for h up to about 1.1E-16, zero included, where a quotient would be huge or undefined;
  // every coordinate then becomes 1.0E10.
  if (1.0 + h == 1.0) {
    at_infinity();
  } else {
    try {
      for (integer i = 1; i <= r.n; ++i) r.v(i) = s.v(i) / last;
    } catch (const constraint_error&) {
      // Also overwrites the coordinates divided before the failure, so no mixed point results.
      at_infinity();
    }
  }
  r.t = s.t;
  r.m = s.m;
  r.err = s.err;
  r.rco = s.rco;
  r.res = s.res;
  return r;
}

void affine_transformation(solution_list& sols) {
  mapped_in_place(sols, [](const solution& s) { return affine_transformation(s); });
}

}  // namespace quellix::projective_transformations
