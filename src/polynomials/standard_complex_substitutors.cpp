/*
 * Replaces the unknown x(k) in terms, polynomials and systems and closes the gap it leaves in the
 * exponent vectors. A shortener reads the exponent of x(k) and makes the shorter vector; the
 * substituted helpers use it, one to multiply a coefficient by a constant, the other to multiply a
 * term by a polynomial. A hyperplane is first turned into a polynomial by substitute_factor and
 * then follows the polynomial path. Polynomial results are built apart from their input, so the
 * in-place forms on a polynomial assign a finished value.
 */
#include "polynomials/standard_complex_substitutors.hpp"

#include <memory>
#include <utility>

#include "numbers/errors.hpp"
#include "numbers/standard_complex_ring.hpp"
#include "vectors/standard_natural_vectors.hpp"

namespace quellix::standard_complex_substitutors {

namespace {

namespace scn = standard_complex_numbers;
namespace scp = standard_complex_polynomials;
using degrees = generic_polynomials::degrees;
using natural_vector = standard_natural_vectors::vector;

degrees zeros(integer first, integer last) { return std::make_shared<natural_vector>(first, last); }

// Removes entry k from the exponent vectors of one polynomial. A null
// vector stays null unless the polynomial has a term with an exponent
// vector, whose shortened range its zero vector then takes.
class shortener {
 public:
  shortener(integer k, const poly& p) : k_(k) {
    scp::for_each_term(p, [this](const term& t, bool& go_on) {
      if (t.dg) {
        fill_ = true;
        first_ = t.dg->first();
        last_ = t.dg->last() - 1;
        go_on = false;
      }
    });
  }
  // For a lone term: null stays null.
  explicit shortener(integer k) : k_(k) {}

  // The exponent of x(k), 0 for a null vector.
  natural exponent(const degrees& d) const {
    // A null vector returns before the index check, so k is not tested against such a term.
    if (!d) return 0;
    require_index(*d);
    return d->unchecked(k_);
  }

  // Entries before k keep their index and later ones move down by one: with k = 2, exponents (3,
  // 1, 4) on 1..3 become (3, 4) on 1..2. The result is a new vector, so terms that share d are not
  // disturbed.
  degrees operator()(const degrees& d) const {
    if (!d) return fill_ ? zeros(first_, last_) : nullptr;
    require_index(*d);
    degrees r = zeros(d->first(), d->last() - 1);
    for (integer i = d->first(); i < k_; ++i) r->unchecked(i) = d->unchecked(i);
    for (integer i = k_; i < d->last(); ++i) r->unchecked(i) = d->unchecked(i + 1);
    return r;
  }

 private:
  void require_index(const natural_vector& d) const {
    if (!d.contains(k_)) throw constraint_error("eliminated unknown outside the exponent vector");
  }

  integer k_;
  bool fill_ = false;
  integer first_ = 1;
  integer last_ = 0;
};

// cf times c once per unit of e.
void scale(complex_number& cf, const complex_number& c, natural e) {
  for (natural j = 0; j < e; ++j) scn::mul(cf, c);
}

// For example, 3*x1^2*x2 with k = 1 and c = 2 gives the coefficient 3*2*2 = 12 and the exponents
// (1), that is 12*x1 in the new numbering.
term substituted(const shortener& cut, const complex_number& c, const term& t) {
  term r{t.cf, cut(t.dg)};
  scale(r.cf, c, cut.exponent(t.dg));
  return r;
}

// The terms of p each with x(k) replaced by s, summed.
poly substituted(integer k, const poly& s, const poly& p) {
  const shortener cut(k, p);
  poly r;
  scp::walk_terms(p, [&](const term& t) {
    const term nt{t.cf, cut(t.dg)};
    const natural e = cut.exponent(t.dg);
    // A term without x(k) is added as it is, without purification, so its coefficient survives
    // even when it is below purify_tolerance.
    if (e == 0) {
      scp::add(r, nt);
      return;
    }
    // The product starts from the shortened term, not from 1, so the tolerance below tests
    // coefficients that already contain t.cf. With k = 1 and s = x1 + 1, the term 5*x1^2*x2 starts
    // as 5*x1 and ends as 5*x1^3 + 10*x1^2 + 5*x1.
    poly q = scp::create(nt);
    for (natural j = 0; j < e; ++j) scp::mul(q, s);
    purify(q, purify_tolerance);
    scp::add(r, q);
  });
  return r;
}

template <class F>
poly_sys map_system(const poly_sys& p, F f) {
  poly_sys r(p.first(), p.last());
  for (integer i = p.first(); i <= p.last(); ++i) r.unchecked(i) = f(p.unchecked(i));
  return r;
}

// Entries are replaced one at a time: when f throws, the entries before the failing one hold their
// new value and the others their old one.
template <class F>
void update_system(poly_sys& p, F f) {
  for (poly& pi : p) pi = f(std::as_const(pi));
}

}  // namespace

// ---------------------------------------------------------------------------
// Constants.

term substitute(integer k, const complex_number& c, const term& t) {
  return substituted(shortener(k), c, t);
}

void substitute(integer k, const complex_number& c, term& t) {
  const shortener cut(k);
  // The exponent must be read before the next line replaces the vector, because the shortened one
  // no longer has the entry of x(k).
  const natural e = cut.exponent(t.dg);
  t.dg = cut(t.dg);
  scale(t.cf, c, e);
}

poly substitute(integer k, const complex_number& c, const poly& p) {
  const shortener cut(k, p);
  poly r;
  scp::walk_terms(p, [&](const term& t) { scp::add(r, substituted(cut, c, t)); });
  return r;
}

// Adding the substituted terms one by one in term order is what the rebuild
// of the substituted term list does: zero coefficients are dropped, the rest
// inserted in order and merged.
void substitute(integer k, const complex_number& c, poly& p) {
  // The right side is complete before the assignment, so p keeps its value when the substitution
  // throws. The const view selects the form that returns a polynomial.
  p = substitute(k, c, std::as_const(p));
}

poly_sys substitute(integer k, const complex_number& c, const poly_sys& p) {
  return map_system(p, [&](const poly& pi) { return substitute(k, c, pi); });
}

void substitute(integer k, const complex_number& c, poly_sys& p) {
  update_system(p, [&](const poly& pi) { return substitute(k, c, pi); });
}

// ---------------------------------------------------------------------------
// Purification and the factor of a hyperplane.

void purify(poly& p, double tol) {
  poly r;
  scp::walk_terms(p, [&](const term& t) {
    if (scn::absval(t.cf) < tol) return;
    // The strict comparison above lets an exact zero pass when tol is 0; this test drops it all
    // the same.
    if (scn::equal(t.cf, standard_complex_ring::zero)) return;
    scp::add(r, t);
  });
  if (scp::number_of_unknowns(r) == 0) scp::clear(r);
  p = std::move(r);
}

poly substitute_factor(integer k, const hyperplane& h) {
  if (h.first() != 0) throw constraint_error("hyperplane not indexed from 0");
  const integer n = h.last();
  if (k < 1 || k > n) throw constraint_error("eliminated unknown outside the hyperplane");
  const complex_number& hk = h.unchecked(k);
  if (scn::equal(hk, standard_complex_ring::zero))
    throw constraint_error("hyperplane without the eliminated unknown");
  // The constant term is not compared with factor_threshold. As an example, h = (4, 2, 6) with k =
  // 1 gives -2 here and -3*x1 in the loop, where x1 stands for the former x2.
  term w{-(h.unchecked(0) / hk), zeros(1, n - 1)};
  poly r = scp::create(w);
  for (integer i = 1; i <= n - 1; ++i) {
    // All linear terms use the same exponent vector: entry i is 1 only while its own term is
    // added, and must return to 0 so that the next term is linear too.
    w.dg->unchecked(i) = 1;
    // Here i counts the remaining unknowns, so from k on the entry of h lies one further: with n =
    // 3 and k = 2, i = 1 reads h(1) and i = 2 reads h(3).
    w.cf = -(h.unchecked(i < k ? i : i + 1) / hk);
    if (scn::absval(w.cf) > factor_threshold) scp::add(r, w);
    w.dg->unchecked(i) = 0;
  }
  return r;
}

// ---------------------------------------------------------------------------
// Polynomials.

poly substitute(integer k, const poly& s, const poly& p) { return substituted(k, s, p); }

void substitute(integer k, const poly& s, poly& p) { p = substituted(k, s, std::as_const(p)); }

poly_sys substitute(integer k, const poly& s, const poly_sys& p) {
  return map_system(p, [&](const poly& pi) { return substituted(k, s, pi); });
}

void substitute(integer k, const poly& s, poly_sys& p) {
  update_system(p, [&](const poly& pi) { return substituted(k, s, pi); });
}

// ---------------------------------------------------------------------------
// Hyperplanes.

poly substitute(integer k, const hyperplane& h, const poly& p) {
  return substituted(k, substitute_factor(k, h), p);
}

void substitute(integer k, const hyperplane& h, poly& p) {
  p = substituted(k, substitute_factor(k, h), std::as_const(p));
}

poly_sys substitute(integer k, const hyperplane& h, const poly_sys& p) {
  const poly s = substitute_factor(k, h);
  return substitute(k, s, p);
}

void substitute(integer k, const hyperplane& h, poly_sys& p) {
  // The factor is formed before any entry changes, so a hyperplane that substitute_factor refuses
  // leaves p as it was.
  const poly s = substitute_factor(k, h);
  substitute(k, s, p);
}

}  // namespace quellix::standard_complex_substitutors
