/*
 * Lists the exponent vectors of polynomials and cuts out subsystems by keeping the terms whose
 * exponents lie in given point lists. The public functions forward to templates that serve
 * ordinary and Laurent polynomials alike, and the overloads of selects choose between integer and
 * floating comparison. Selection on a system goes down from select_all or select_mixed to select,
 * which turns a term's exponents into an integer vector and looks it up. select_rounded puts a
 * rounding step in front, so that nearly integral lifted points can match.
 */
#include "polyhedral/subdivisions/supports_of_polynomial_systems.hpp"

#include "numbers/errors.hpp"
#include "polyhedral/polytopes/transforming_integer_vector_lists.hpp"
#include "polyhedral/subdivisions/floating_integer_convertors.hpp"
#include "polynomials/generic_polynomial_arithmetic.hpp"

namespace quellix::supports_of_polynomial_systems {

namespace {

using ivector = standard_integer_vectors::vector;

// The exponents of a term as an integer vector with their own index range.
template <class D>
ivector exponents_of(const D& dg) {
  if (!dg) return ivector(1, 0);
  ivector v(dg->first(), dg->last());
  for (integer i = dg->first(); i <= dg->last(); ++i) v(i) = (*dg)(i);
  return v;
}

template <class P>
ilist support(const P& p) {
  ilist first, last;
  for (const auto& t : terms(p)) lists_of_integer_vectors::append(first, last, exponents_of(t.dg));
  return first;
}

template <class S>
iarray supports(const S& p) {
  iarray r(p.first(), p.last());
  for (integer i = p.first(); i <= p.last(); ++i) r(i) = support(p(i));
  return r;
}

template <class V>
bool matches(const standard_floating_vectors::vector& x, const V& v) {
  // The range of v has to fit inside that of x, not equal it. With v over 1..3 and x over 1..4,
  // x(4), the lifting, is not looked at.
  if (v.first() < x.first() || v.last() > x.last()) return false;
  // No tolerance here: a coordinate 1.9999999 does not match the exponent 2. Such points need
  // select_rounded.
  for (integer i = v.first(); i <= v.last(); ++i)
    if (!(x(i) == static_cast<double>(v(i)))) return false;
  return true;
}

template <class V>
bool in_list(const flist& l, const V& v) {
  for (const auto& x : items(l)) {
    if (x && matches(*x, v)) return true;
  }
  return false;
}

bool selects(const ilist& s, const ivector& e) { return lists_of_integer_vectors::is_in(s, e); }
bool selects(const flist& s, const ivector& e) { return in_list(s, e); }

// Searches s anew for each term, so the cost grows with the terms times the points. Points of s
// that match no term of p have no effect.
template <class P, class L>
P select(const P& p, const L& s) {
  P r;
  for (const auto& term : terms(p)) {
    if (selects(s, exponents_of(term.dg))) generic_polynomials::add(r, term);
  }
  return r;
}

template <class S, class A>
S select_all(const S& p, const A& s) {
  // Index ranges have no gaps, so testing both ends covers the indices between. An empty system
  // passes without s being read.
  require(p.empty() || (s.contains(p.first()) && s.contains(p.last())),
          "point lists that do not cover the system");
  S r(p.first(), p.last());
  for (integer i = p.first(); i <= p.last(); ++i) r(i) = select(p(i), s(i));
  return r;
}

template <class S, class A>
S select_mixed(const S& p, const mixture& mix, const A& s) {
  require(mix.empty() || (s.contains(mix.first()) && s.contains(mix.last())),
          "point lists that do not cover the mixture");
  S r(p.first(), p.last());
  // Counts the polynomials across the groups: with mix = (2, 1), p(1) and p(2) are selected by
  // s(1), and p(3) by s(2).
  integer c = 0;
  for (integer k = mix.first(); k <= mix.last(); ++k)
    for (integer j = 0; j < mix(k); ++j) {
      ++c;
      // Must come before p(c) and r(c) are indexed; a mix whose sum exceeds the system stops here.
      require(p.contains(c), "a mixture beyond the system");
      r(c) = select(p(c), s(k));
    }
  return r;
}

template <class S>
S select_rounded(const S& p, const mixture& mix, const farray& s) {
  // For a system over 1..2 the point (1.9999, 0.0001, 3.7) rounds to (2, 0, 4), loses coordinate 3
  // and becomes (2, 0). The lifting has to go because integer points match on their whole index
  // range.
  iarray rounded = floating_integer_convertors::convert(s);
  for (integer k = rounded.first(); k <= rounded.last(); ++k)
    transforming_integer_vector_lists::reduce(rounded(k), p.last() + 1);
  S r = select_mixed(p, mix, rounded);
  // The rounded points served the comparison alone, and r is built from the terms of p, so they
  // can go once the selection is done.
  for (integer k = rounded.first(); k <= rounded.last(); ++k)
    lists_of_integer_vectors::deep_clear(rounded(k));
  return r;
}

}  // namespace

ilist create(const poly& p) { return support(p); }
ilist create(const laur& p) { return support(p); }
iarray create(const poly_sys& p) { return supports(p); }
iarray create(const laur_sys& p) { return supports(p); }

bool is_equal(const standard_floating_vectors::vector& x,
              const standard_natural_vectors::vector& v) {
  return matches(x, v);
}
bool is_equal(const standard_floating_vectors::vector& x,
              const standard_integer_vectors::vector& v) {
  return matches(x, v);
}
bool is_in(const flist& l, const standard_natural_vectors::vector& v) { return in_list(l, v); }
bool is_in(const flist& l, const standard_integer_vectors::vector& v) { return in_list(l, v); }

poly select_terms(const poly& p, const ilist& s) { return select(p, s); }
poly select_terms(const poly& p, const flist& s) { return select(p, s); }
laur select_terms(const laur& p, const ilist& s) { return select(p, s); }
laur select_terms(const laur& p, const flist& s) { return select(p, s); }
poly_sys select_terms(const poly_sys& p, const iarray& s) { return select_all(p, s); }
poly_sys select_terms(const poly_sys& p, const farray& s) { return select_all(p, s); }
laur_sys select_terms(const laur_sys& p, const iarray& s) { return select_all(p, s); }
laur_sys select_terms(const laur_sys& p, const farray& s) { return select_all(p, s); }
poly_sys select_terms(const poly_sys& p, const mixture& mix, const iarray& s) {
  return select_mixed(p, mix, s);
}
poly_sys select_terms(const poly_sys& p, const mixture& mix, const farray& s) {
  return select_mixed(p, mix, s);
}
laur_sys select_terms(const laur_sys& p, const mixture& mix, const iarray& s) {
  return select_mixed(p, mix, s);
}
laur_sys select_terms(const laur_sys& p, const mixture& mix, const farray& s) {
  return select_mixed(p, mix, s);
}

poly_sys select_lifted(const poly_sys& p, const mixture& mix, const farray& s) {
  return select_rounded(p, mix, s);
}
laur_sys select_lifted(const laur_sys& p, const mixture& mix, const farray& s) {
  return select_rounded(p, mix, s);
}

}  // namespace quellix::supports_of_polynomial_systems
