#pragma once
// The exponent vectors of the terms of a polynomial or a system, ordinary or
// Laurent, apart from their coefficients, and the value of the system for
// any coefficients. Both kinds give integer vectors (negative entries come
// from Laurent terms).
//
// For one polynomial: a vecvec 1..number of terms whose entry j is a new
// heap integer vector holding the exponents of the j-th term in term order,
// over that term's range. For a system: an exponent_vectors_array over the
// system's range whose entry i links to a new heap vecvec for equation i.
// Every vector and vecvec is a fresh heap object of the array's own: nothing
// is shared with the polynomials, which may change or go afterwards.
//
// A term without exponent vector (a constant made from one_term) gives the
// zero vector over the range of the first exponent vector of the polynomial
// (of the system, for a system), or the empty range 1..0 when there is none.
#include <cstdint>
#include <memory>
#include <utility>

#include "numbers/standard_complex_numbers.hpp"
#include "polynomials/standard_complex_laur_systems.hpp"
#include "polynomials/standard_complex_laurentials.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "polynomials/standard_complex_polynomials.hpp"
#include "vectors/standard_complex_vectors.hpp"
#include "vectors/standard_complex_vecvecs.hpp"
#include "vectors/standard_integer_vectors.hpp"
#include "vectors/standard_integer_vecvecs.hpp"

namespace quellix::exponent_vectors {

using standard_complex_numbers::complex_number;
using exponent_vectors_array = standard_integer_vecvecs::array_of_vecvecs;
using link_to_exponent_vectors_array = standard_integer_vecvecs::link_to_array_of_vecvecs;

namespace detail {

// The range a missing exponent vector takes.
struct zero_range {
  integer first = 1;
  integer last = 0;
};

template <class Poly>
bool find_range(const Poly& p, zero_range& r) {
  bool found = false;
  for_each_term(p, [&](const auto& t, bool& go_on) {
    if (!t.dg) return;
    r = {t.dg->first(), t.dg->last()};
    found = true;
    go_on = false;
  });
  return found;
}

template <class Poly>
standard_integer_vecvecs::vecvec create(const Poly& p, const zero_range& z) {
  standard_integer_vecvecs::vecvec r(1, static_cast<integer>(number_of_terms(p)));
  integer k = 0;
  walk_terms(p, [&](const auto& t) {
    standard_integer_vectors::link_to_vector e;
    if (t.dg) {
      e = std::make_shared<standard_integer_vectors::vector>(t.dg->first(), t.dg->last());
      for (integer i = t.dg->first(); i <= t.dg->last(); ++i) e->unchecked(i) = t.dg->unchecked(i);
    } else {
      e = std::make_shared<standard_integer_vectors::vector>(z.first, z.last);
    }
    r.unchecked(++k) = std::move(e);
  });
  return r;
}

template <class Poly>
standard_integer_vecvecs::vecvec create(const Poly& p) {
  zero_range z;
  find_range(p, z);
  return create(p, z);
}

template <class Sys>
exponent_vectors_array create_system(const Sys& s) {
  zero_range z;
  for (const auto& p : s)
    if (find_range(p, z)) break;
  exponent_vectors_array r(s.first(), s.last());
  for (integer i = s.first(); i <= s.last(); ++i)
    r.unchecked(i) = std::make_shared<standard_integer_vecvecs::vecvec>(create(s.unchecked(i), z));
  return r;
}

}  // namespace detail

// Copies of the exponent vectors of p in term order; 1..0 for zero.
standard_integer_vecvecs::vecvec create(const standard_complex_polynomials::poly& p);
// Entry i a new heap vecvec with the exponent vectors of p(i).
exponent_vectors_array create(const standard_complex_poly_systems::poly_sys& p);
// The same for Laurent polynomials and systems.
standard_integer_vecvecs::vecvec create(const standard_complex_laurentials::poly& p);
exponent_vectors_array create(const standard_complex_laur_systems::laur_sys& p);

// The first index of ev whose vector equals v (same range, same entries),
// the last index of ev plus one when there is none.
integer position(const standard_integer_vecvecs::vecvec& ev,
                 const standard_integer_vectors::vector& v);

// c times x(i)^e(i) over the range of e, by one multiplication (e(i) > 0) or
// division (e(i) < 0) at a time in increasing i; no power function.
complex_number eval(const standard_integer_vectors::vector& e, const complex_number& c,
                    const standard_complex_vectors::vector& x);
// The sum over the range of c of eval(v(i), c(i), x), from the first index
// on; zero for an empty c.
complex_number eval(const standard_integer_vecvecs::vecvec& v,
                    const standard_complex_vectors::vector& c,
                    const standard_complex_vectors::vector& x);
// A vector over x's range whose entry i, for every i of v's range, is the
// value of polynomial i with coefficients c(i); the other entries are zero.
standard_complex_vectors::vector eval(const exponent_vectors_array& v,
                                      const standard_complex_vecvecs::vecvec& c,
                                      const standard_complex_vectors::vector& x);

// Every entry released (its vectors, then its vecvec) and left null.
void clear(exponent_vectors_array& v);
// As above, then the array released; v becomes null. Null stays null.
void clear(link_to_exponent_vectors_array& v);

}  // namespace quellix::exponent_vectors
