/*
 * Rewrites the exponent vectors of Laurent polynomials, where an operation supplies only the
 * change to a single term. Two helpers do the rest: rebuild changes a polynomial in place, build
 * adds changed terms into a fresh one, and both first replace a null exponent vector by zeros of
 * the common range. Forms such as faced duplicate the polynomial and call the in-place form on the
 * duplicate, and the system forms go through the polynomial forms index by index.
 */
#include "polyhedral/continuation/transforming_laurent_systems.hpp"

#include <memory>

#include "numbers/errors.hpp"
#include "polyhedral/polytopes/integer_vectors_utilities.hpp"
#include "polynomials/generic_polynomial_arithmetic.hpp"

namespace quellix::transforming_laurent_systems {

namespace {

namespace gl = generic_lists;
namespace gp = generic_polynomials;
namespace ivu = integer_vectors_utilities;
using term = standard_complex_laurentials::term;

// The index range of the exponent vectors of p: that of its first term
// with one, 1..0 when no term has one.
struct range {
  integer first = 1, last = 0;
};

range common_range(const poly& p) {
  // The first vector found stands for all terms, so they are expected to share one range.
  for (const auto& t : terms(p)) {
    const auto& d = t.dg;
    if (d) return {d->first(), d->last()};
  }
  return {};
}

// d itself, or the zero vector of the common range when d is null.
link_to_vector filled(const link_to_vector& d, range r) {
  return d ? d : std::make_shared<vector>(r.first, r.last);
}

// The in-place rebuild: step(term&) changes a copy of every term, whose
// exponent vector is there; copies whose coefficient became zero go, and
// the order is restored by adding the terms anew.
template <class Step>
void rebuild(poly& p, Step step) {
  if (p.is_null()) return;
  // Taken before the terms change, since steps such as reduce and insert alter the length of the
  // vectors.
  const range r = common_range(p);
  gp::transform_terms(p, [&](term& t, bool&) {
    t.dg = filled(t.dg, r);
    step(t);
  });
}

// The additive build: image(const vector&) gives the new exponent vector of
// every term, or null to leave the term out.
template <class Image>
poly build(const poly& p, Image image) {
  poly result;
  const range r = common_range(p);
  for (const term& t : terms(p)) {
    term c{t.cf, image(*filled(t.dg, r))};
    // A null image leaves the term out, which is how face2 selects its terms.
    if (c.dg) gp::add(result, c);
  }
  return result;
}

link_to_vector new_link(vector v) { return std::make_shared<vector>(std::move(v)); }

void drop(term& t) { t.cf = {0.0, 0.0}; }

template <class S, class F>
void each(S& s, F f) {
  // The index is passed along because the face of a system picks its value m(k) by it.
  for (integer k = s.first(); k <= s.last(); ++k) f(k, s(k));
}

template <class F>
laur_sys copies(const laur_sys& s, F f) {
  laur_sys r(s.first(), s.last());
  for (integer k = s.first(); k <= s.last(); ++k) r(k) = f(k, s(k));
  return r;
}

}  // namespace

link_to_vector initial_link_to_vector(const poly& p) {
  if (p.is_null()) return nullptr;
  return new_link(*filled(gl::head_of(p.terms()).dg, common_range(p)));
}

void shift(poly& p) {
  // The copy must exist before the rebuild: subtracting a vector from itself would make it zero
  // and leave later terms unshifted. (2,1) and (0,3) become (0,0) and (-2,2). For the zero
  // polynomial d0 is null, but rebuild returns before it is read.
  const link_to_vector d0 = initial_link_to_vector(p);
  rebuild(p, [&d0](term& t) { standard_integer_vectors::sub(*t.dg, *d0); });
}

poly shifted(const poly& p) {
  const link_to_vector d0 = initial_link_to_vector(p);
  return build(p, [&d0](const vector& d) { return new_link(d - *d0); });
}

void shift(laur_sys& s) {
  each(s, [](integer, poly& p) { shift(p); });
}

laur_sys shifted(const laur_sys& s) {
  return copies(s, [](integer, const poly& p) { return shifted(p); });
}

void transform(const transformation& t, poly& p) {
  // Where t sends two exponent vectors to the same one, their terms merge when added anew.
  rebuild(p, [&t](term& c) { c.dg = new_link(t * *c.dg); });
}

poly transformed(const transformation& t, const poly& p) {
  poly r(p);
  transform(t, r);
  return r;
}

poly transform2(const transformation& t, const poly& p) {
  return build(p, [&t](const vector& d) { return new_link(t * d); });
}

void transform(const transformation& t, laur_sys& s) {
  each(s, [&t](integer, poly& p) { transform(t, p); });
}

laur_sys transformed(const transformation& t, const laur_sys& s) {
  return copies(s, [&t](integer, const poly& p) { return transformed(t, p); });
}

integer maximal_support(const poly& p, const vector& v) {
  require(!p.is_null(), "the maximal support of the zero polynomial");
  const range r = common_range(p);
  auto l = p.terms();
  // Starts from the first term rather than from 0, so a negative maximum comes out right: (-1,0)
  // and (0,-2) with v = (1,1) give -1. A term without exponents contributes 0.
  integer best = *filled(gl::head_of(l).dg, r) * v;
  for (const auto& t : items(gl::tail_of(l))) {
    const integer s = *filled(t.dg, r) * v;
    if (s > best) best = s;
  }
  return best;
}

integer maximal_support(const poly& p, const link_to_vector& v) {
  require(v != nullptr, "a null direction");
  return maximal_support(p, *v);
}

void face(integer i, integer m, poly& p) {
  rebuild(p, [i, m](term& t) {
    // A constant without a vector has been given zeros by now, so it stays for m = 0 and goes for
    // another m.
    if ((*t.dg)(i) != m) drop(t);
  });
}

poly faced(integer i, integer m, const poly& p) {
  poly r(p);
  face(i, m, r);
  return r;
}

poly face2(integer i, integer m, const poly& p) {
  // The copy matters: d may be the vector held by p itself, and the result must not share it.
  return build(p, [i, m](const vector& d) { return d(i) == m ? new_link(d) : nullptr; });
}

void face(integer i, integer m, laur_sys& s) {
  each(s, [i, m](integer, poly& p) { face(i, m, p); });
}

laur_sys faced(integer i, integer m, const laur_sys& s) {
  return copies(s, [i, m](integer, const poly& p) { return faced(i, m, p); });
}

void face(const vector& v, integer m, poly& p) {
  rebuild(p, [&v, m](term& t) {
    // With m from maximal_support(p, v), the terms where v is largest remain: products 4, 4 and 1
    // with m = 4 keep two terms, while m = 5 keeps none.
    if (*t.dg * v != m) drop(t);
  });
}

poly faced(const vector& v, integer m, const poly& p) {
  poly r(p);
  face(v, m, r);
  return r;
}

poly face2(const vector& v, integer m, const poly& p) {
  return build(p, [&v, m](const vector& d) { return d * v == m ? new_link(d) : nullptr; });
}

void face(const vector& v, const vector& m, laur_sys& s) {
  // m is read at the system's own index k, so its range must cover that of s.
  each(s, [&v, &m](integer k, poly& p) { face(v, m(k), p); });
}

laur_sys faced(const vector& v, const vector& m, const laur_sys& s) {
  return copies(s, [&v, &m](integer k, const poly& p) { return faced(v, m(k), p); });
}

void reduce(integer i, poly& p) {
  // Dropping entry i amounts to setting that unknown to 1, so terms that differed only there
  // merge: (1,1) and (1,2) with i = 2 both become (1), and coefficients 3 and -3 would cancel.
  rebuild(p, [i](term& t) { t.dg = new_link(ivu::reduce(*t.dg, i)); });
}

poly reduced(integer i, const poly& p) {
  poly r(p);
  reduce(i, r);
  return r;
}

poly reduce2(integer i, const poly& p) {
  return build(p, [i](const vector& d) { return new_link(ivu::reduce(d, i)); });
}

void reduce(integer i, laur_sys& s) {
  each(s, [i](integer, poly& p) { reduce(i, p); });
}

laur_sys reduced(integer i, const laur_sys& s) {
  return copies(s, [i](integer, const poly& p) { return reduced(i, p); });
}

void insert(integer i, integer e, poly& p) {
  // The same e goes into every term, so distinct terms stay distinct, and reduce at the same i
  // undoes the step: (2,3) with i = 2 and e = 5 becomes (2,5,3).
  rebuild(p, [i, e](term& t) { t.dg = new_link(ivu::insert(*t.dg, i, e)); });
}

poly inserted(integer i, integer e, const poly& p) {
  poly r(p);
  insert(i, e, r);
  return r;
}

poly insert2(integer i, integer e, const poly& p) {
  return build(p, [i, e](const vector& d) { return new_link(ivu::insert(d, i, e)); });
}

void insert(integer i, integer e, laur_sys& s) {
  each(s, [i, e](integer, poly& p) { insert(i, e, p); });
}

laur_sys inserted(integer i, integer e, const laur_sys& s) {
  return copies(s, [i, e](integer, const poly& p) { return inserted(i, e, p); });
}

}  // namespace quellix::transforming_laurent_systems
