/*
 * Converts between linear polynomials and their coefficient vectors, filters small coefficients,
 * drops an unknown, and restricts polynomials, systems and solutions to a linear space. One set of
 * templates serves the standard and the multiprecision complex numbers, with small overloads where
 * the two rings differ. A restriction first turns each hyperplane into a polynomial for one
 * eliminated unknown, then expands the terms of the input with these polynomials, and last filters
 * the result. Points are cut down to the same layout as the restricted polynomials, the kept
 * unknowns first and the last level unknowns after them, so both must change together.
 */
#include "polynomials/planes_and_polynomials.hpp"

#include <cmath>
#include <memory>
#include <utility>

namespace quellix::planes_and_polynomials {

namespace {

using dcomplex = standard_complex_numbers::complex_number;
using mcomplex = multprec_complex_numbers::complex_number;
namespace mfn = multprec_floating_numbers;
namespace sls = standard_complex_solutions;
namespace mls = multprec_complex_solutions;
using generic_polynomials::degrees;
using natural_vector = standard_natural_vectors::vector;

template <class C>
using poly = generic_polynomials::poly<C>;
template <class C>
using term = generic_polynomials::term<C>;
template <class C>
using poly_sys = generic_polynomial_systems::poly_sys<C>;
template <class C>
using vector = generic_vectors::vector<C>;

// ---------------------------------------------------------------------------
// What the two coefficient rings do differently.

bool exactly_zero(const dcomplex& c) { return c.re == 0.0 && c.im == 0.0; }
bool exactly_zero(const mcomplex& c) {
  return multprec_complex_numbers::equal(c, abstract_ring::zero<mcomplex>());
}
// A value equal to tol is not above it, and neither is a not-a-number, so the filter turns both
// into zero.
bool part_above(double x, double tol) { return std::abs(x) > tol; }
bool part_above(const mfn::floating_number& x, double tol) { return mfn::absval(x) > tol; }
bool magnitude_above(const dcomplex& c, double tol) {
  return standard_complex_numbers::absval(c) > tol;
}
bool magnitude_above(const mcomplex& c, double tol) {
  return multprec_complex_numbers::absval(c) > tol;
}

// The coefficient filter: a part not larger than tol becomes zero.
template <class C>
C filtered(const C& c, double tol) {
  using R = decltype(c.re);
  C r;
  // The parts are judged separately: with tol 0.1, 0.5 + 0.01i becomes 0.5.
  r.re = part_above(c.re, tol) ? c.re : abstract_ring::create<R>(0);
  r.im = part_above(c.im, tol) ? c.im : abstract_ring::create<R>(0);
  return r;
}

// ---------------------------------------------------------------------------
// Exponent vectors.

degrees zeros(integer n) { return std::make_shared<natural_vector>(1, n); }

// The exponent vector of t, a null one counting as n zeros.
template <class C>
degrees exponents_of(const term<C>& t, integer n) {
  // This hands out the term's own vector, not a copy, so callers may just read it.
  return t.dg ? t.dg : zeros(n);
}

// A linear search, so the kept indices may stand in any order; that order numbers the new
// unknowns.
bool is_kept(const kept_unknowns& kept, integer i) {
  for (integer k : kept)
    if (k == i) return true;
  return false;
}

integer length_of(const kept_unknowns& kept) { return static_cast<integer>(kept.length()); }
// The index of the unknown that becomes new unknown j (from 1).
integer kept_at(const kept_unknowns& kept, integer j) { return kept(kept.first() + j - 1); }

// ---------------------------------------------------------------------------
// Linear polynomials.

template <class C>
void require_hyperplane(const vector<C>& c) {
  // Entry 0 is the constant and entry i the coefficient of unknown i, so (-3, 2, 0, 5) stands for
  // -3 + 2*x1 + 5*x3.
  if (c.first() != 0) throw constraint_error("a hyperplane is indexed from 0");
}

// Adds cf at unknown j (0: the constant) through the work term w, whose
// exponents are all zero before and after.
template <class C>
void add_linear_term(poly<C>& r, term<C>& w, integer j, C cf) {
  w.cf = std::move(cf);
  // The exponent vector starts at 1, so the constant has no entry to set and keeps all exponents
  // zero.
  if (j > 0) (*w.dg)(j) = 1;
  generic_polynomials::add(r, w);
  // Restores the all-zero exponents that the next call with the same w relies on; otherwise x1
  // would linger in the term for x2.
  if (j > 0) (*w.dg)(j) = 0;
}

// The linear polynomial of c; coefficient(ci, out) decides whether ci enters
// and gives what enters.
template <class C, class Coefficient>
poly<C> linear(const vector<C>& c, Coefficient coefficient) {
  require_hyperplane(c);
  poly<C> r;
  term<C> w{abstract_ring::zero<C>(), zeros(c.last())};
  for (integer i = 0; i <= c.last(); ++i) {
    C cf;
    // A refused coefficient leaves no term at all, and if all are refused the result stays the
    // null polynomial.
    if (coefficient(c.unchecked(i), cf)) add_linear_term(r, w, i, std::move(cf));
  }
  return r;
}

template <class C>
poly<C> exact_hyperplane(const vector<C>& c) {
  return linear(c, [](const C& ci, C& cf) {
    if (exactly_zero(ci)) return false;
    cf = ci;
    return true;
  });
}

template <class C>
poly<C> filtered_hyperplane(const vector<C>& c, double tol) {
  return linear(c, [tol](const C& ci, C& cf) {
    // The magnitude decides whether the term enters; the parts are filtered afterwards, so a term
    // that enters can still lose a small real or imaginary part.
    if (!magnitude_above(ci, tol)) return false;
    cf = filtered(ci, tol);
    return true;
  });
}

// Reads a linear polynomial back into a vector over 0..n, the reverse of the hyperplane functions:
// for three unknowns, 4 + 2*x3 gives (4, 0, 0, 2).
template <class C>
vector<C> coefficients(const poly<C>& p) {
  const integer n = generic_polynomials::number_of_unknowns(p);
  vector<C> v(0, n);
  // An unknown without a term must read as zero.
  for (C& x : v) x = abstract_ring::zero<C>();
  generic_polynomials::walk_terms(p, [&](const term<C>& t) {
    // Position 0 stands until an exponent equal to 1 is found, which sends the constant there. The
    // polynomial has to be linear: x1*x2 would land at 1 and x1^2 at 0.
    integer at = 0;
    if (t.dg)
      for (integer i = t.dg->first(); i <= t.dg->last(); ++i)
        if (t.dg->unchecked(i) == 1) {
          at = i;
          break;
        }
    v(at) = t.cf;
  });
  return v;
}

template <class C>
void filter_terms(poly<C>& p, double tol) {
  poly<C> r;
  generic_polynomials::walk_terms(p, [&](const term<C>& t) {
    // Whole terms are kept or dropped here; unlike the coefficient filter, this leaves the parts
    // of a kept coefficient as they are.
    if (magnitude_above(t.cf, tol)) generic_polynomials::add(r, t);
  });
  // The survivors are collected aside, so the polynomial being walked does not change until the
  // walk is over.
  p = std::move(r);
}

template <class C>
poly<C> without_unknown(const poly<C>& p, integer k) {
  const integer n = generic_polynomials::number_of_unknowns(p);
  poly<C> r;
  generic_polynomials::walk_terms(p, [&](const term<C>& t) {
    const degrees d = exponents_of(t, n);
    if (!d->contains(k)) throw constraint_error("unknown outside the exponent vector");
    // The unknowns after k move down by one: exponents (3, 5, 7) with k = 2 become (3, 7).
    natural_vector v(d->first(), d->last() - 1);
    for (integer i = d->first(); i < d->last(); ++i)
      v.unchecked(i) = d->unchecked(i < k ? i : i + 1);
    // Terms that differed just in unknown k, such as x1*x2 and x1 for k = 2, now have equal
    // exponents and meet in r.
    generic_polynomials::add(r, term<C>{t.cf, std::make_shared<natural_vector>(std::move(v))});
  });
  return r;
}

// ---------------------------------------------------------------------------
// Restriction to a linear space.

template <class C>
poly<C> substituting(integer N, const kept_unknowns& kept, const vector<C>& c, double tol) {
  // Solves c(0) + sum of c(i)*x(i) = 0 for one eliminated unknown, whose coefficient is taken to
  // be 1. Coefficients of unknowns outside kept are not read, so the hyperplanes must already be
  // reduced. For kept = (1, 3), c = (5, 2, 1, -4) gives -5 - 2*y1 + 4*y2.
  poly<C> r;
  // N may exceed the number of kept unknowns; the further ones have exponent zero here and make
  // room for the last level unknowns.
  term<C> w{abstract_ring::zero<C>(), zeros(N)};
  const auto put = [&](integer j, const C& ci) {
    if (!magnitude_above(ci, tol)) return;
    C cf = filtered(ci, tol);
    // The sign changes because the terms move to the other side of the equation.
    abstract_ring::min(cf);
    add_linear_term(r, w, j, std::move(cf));
  };
  put(0, c(0));
  for (integer j = 1; j <= length_of(kept); ++j) put(j, c(kept_at(kept, j)));
  return r;
}

template <class C, class VecVec>
poly_sys<C> all_substituting(integer m, integer N, const kept_unknowns& kept, const VecVec& hyps,
                             double tol) {
  // Polynomial k belongs to the k-th eliminated unknown in increasing order, the order in which
  // the substitution counts them.
  poly_sys<C> s(1, m);
  for (integer k = 1; k <= m; ++k) {
    const auto& h = hyps(k);
    // Entries of hyps are pointers and may be null, so this has to come before the dereference.
    if (!h) throw constraint_error("no hyperplane for an eliminated unknown");
    s(k) = substituting(N, kept, *h, tol);
  }
  return s;
}

template <class C>
poly<C> substituted(const poly<C>& p, integer N, integer level, const kept_unknowns& kept,
                    const poly_sys<C>& s) {
  // Each term splits into three groups of unknowns: eliminated ones become powers of their
  // polynomials, kept ones are renumbered, and the last level ones go behind those. With level 1
  // and kept = (1, 3), x1*x2^2*x4 becomes s(1)^2*y1*y3.
  const integer n = generic_polynomials::number_of_unknowns(p);
  const integer nk = length_of(kept);
  poly<C> r;
  generic_polynomials::walk_terms(p, [&](const term<C>& t) {
    const degrees d = exponents_of(t, n);
    // The product of the powers of the substituting polynomials; having
    // tells an empty product from one that became zero.
    poly<C> product;
    bool having = false;
    integer k = 0;
    for (integer i = d->first(); i <= d->last() - level; ++i) {
      if (is_kept(kept, i)) continue;
      // Counted before the test for a zero exponent, so that k stays in step with s: with unknowns
      // 2 and 3 eliminated, the term x3 must use s(2) although x2 is absent.
      ++k;
      const natural e = d->unchecked(i);
      if (e == 0) continue;
      const poly<C>& sk = s(k);
      // Zero exponents were skipped above, so a null polynomial here is a true zero factor. The
      // return leaves the lambda, and the walk goes on with the next term.
      if (sk.is_null()) return;  // the term contributes nothing
      poly<C> power(sk);
      // The power starts as sk itself, so e - 1 products suffice: two for e = 3.
      for (natural q = 1; q < e; ++q) generic_polynomials::mul(power, sk);
      if (having) {
        generic_polynomials::mul(product, power);
      } else {
        // The first power is moved in, since multiplying it into the still null product would give
        // zero.
        product = std::move(power);
        having = true;
      }
    }
    natural_vector e(1, N);
    for (integer j = 1; j <= nk; ++j) e(j) = (*d)(kept_at(kept, j));
    for (integer q = 1; q <= level; ++q) e(nk + q) = (*d)(d->last() - level + q);
    const term<C> nt{t.cf, std::make_shared<natural_vector>(std::move(e))};
    // Without eliminated unknowns product is null and must not be used, so the renumbered term is
    // added by itself.
    if (!having) {
      generic_polynomials::add(r, nt);
    } else {
      generic_polynomials::mul(product, nt);
      generic_polynomials::add(r, product);
    }
  });
  return r;
}

template <class C>
poly<C> restricted(const poly<C>& p, integer level, const kept_unknowns& kept, const poly_sys<C>& s,
                   double tol) {
  poly<C> r = substituted(p, length_of(kept) + level, level, kept, s);
  // Filtering waits until the terms are summed, because cancellation between them can leave small
  // remainders.
  filter_terms(r, tol);
  return r;
}

template <class C, class VecVec>
poly_sys<C> restricted_system(const poly_sys<C>& p, integer level, const kept_unknowns& kept,
                              const VecVec& hyps, double tol) {
  const integer N = length_of(kept) + level;
  // Built once for all equations, with the same N that each restriction derives from kept and
  // level; the exponent vectors would not agree otherwise.
  const poly_sys<C> s =
      all_substituting<C>(static_cast<integer>(hyps.length()), N, kept, hyps, tol);
  poly_sys<C> r(p.first(), p.last());
  for (integer i = p.first(); i <= p.last(); ++i)
    r.unchecked(i) = restricted(p.unchecked(i), level, kept, s, tol);
  return r;
}

template <class C>
vector<C> restricted_point(const vector<C>& x, integer level, integer N,
                           const kept_unknowns& kept) {
  vector<C> r(1, N);
  const integer nk = length_of(kept);
  // Coordinates follow the numbering of the substitution: with level 1 and kept = (1, 3), the
  // point (5, 6, 7, 8) becomes (5, 7, 8).
  for (integer j = 1; j <= nk; ++j) r(j) = x(kept_at(kept, j));
  for (integer q = 1; q <= level; ++q) r(nk + q) = x(x.last() - level + q);
  return r;
}

template <class Solution>
Solution restricted_solution(const Solution& s, integer level, const kept_unknowns& kept) {
  const integer n = length_of(kept) + level;
  Solution r(n);
  r.v = restricted_point(s.v, level, n, kept);
  // The remaining fields are copied, not recomputed, so err, rco and res still describe the full
  // point.
  r.t = s.t;
  r.m = s.m;
  r.err = s.err;
  r.rco = s.rco;
  r.res = s.res;
  return r;
}

template <class N>
generic_solutions::solution_list<N> restricted_list(const generic_solutions::solution_list<N>& sols,
                                                    integer level, const kept_unknowns& kept) {
  // The pair lets each record go to the end, which keeps the order of sols.
  generic_solutions::solution_list<N> first, last;
  for (const generic_solutions::solution<N>& s : generic_solutions::records(sols)) {
    generic_solutions::append(first, last, restricted_solution(s, level, kept));
  }
  return first;
}

}  // namespace

scp::poly hyperplane(const standard_vector& c) { return exact_hyperplane(c); }
mcp::poly hyperplane(const multprec_vector& c) { return exact_hyperplane(c); }
scp::poly hyperplane(const standard_vector& c, double tol) { return filtered_hyperplane(c, tol); }
mcp::poly hyperplane(const multprec_vector& c, double tol) { return filtered_hyperplane(c, tol); }

standard_vector polynomial(const scp::poly& p) { return coefficients(p); }
multprec_vector polynomial(const mcp::poly& p) { return coefficients(p); }

mcomplex filter(const mcomplex& c, double tol) { return filtered(c, tol); }
void filter(scp::poly& p, double tol) { filter_terms(p, tol); }
void filter(mcp::poly& p, double tol) { filter_terms(p, tol); }

scp::poly remove_variable(const scp::poly& p, integer k) { return without_unknown(p, k); }
mcp::poly remove_variable(const mcp::poly& p, integer k) { return without_unknown(p, k); }

scp::poly substituting_polynomial(integer N, const kept_unknowns& kept, const standard_vector& c,
                                  double tol) {
  return substituting(N, kept, c, tol);
}
mcp::poly substituting_polynomial(integer N, const kept_unknowns& kept, const multprec_vector& c,
                                  double tol) {
  return substituting(N, kept, c, tol);
}

scs::poly_sys substituting_polynomials(integer m, integer N, const kept_unknowns& kept,
                                       const standard_complex_vecvecs::vecvec& hyps, double tol) {
  // The ring is named because it occurs in no parameter type of the template and cannot be
  // deduced.
  return all_substituting<dcomplex>(m, N, kept, hyps, tol);
}
mcs::poly_sys substituting_polynomials(integer m, integer N, const kept_unknowns& kept,
                                       const multprec_complex_vecvecs::vecvec& hyps, double tol) {
  return all_substituting<mcomplex>(m, N, kept, hyps, tol);
}

scp::poly substitute(const scp::poly& p, integer N, integer level, const kept_unknowns& kept,
                     const scs::poly_sys& s) {
  return substituted(p, N, level, kept, s);
}
mcp::poly substitute(const mcp::poly& p, integer N, integer level, const kept_unknowns& kept,
                     const mcs::poly_sys& s) {
  return substituted(p, N, level, kept, s);
}

scp::poly restrict_to_linear_space(const scp::poly& p, integer level, const kept_unknowns& kept,
                                   const scs::poly_sys& s, double tol) {
  return restricted(p, level, kept, s, tol);
}
mcp::poly restrict_to_linear_space(const mcp::poly& p, integer level, const kept_unknowns& kept,
                                   const mcs::poly_sys& s, double tol) {
  return restricted(p, level, kept, s, tol);
}
// Takes the hyperplanes themselves and builds the substituting polynomials, whereas the overloads
// for one polynomial expect them ready-made.
scs::poly_sys restrict_to_linear_space(const scs::poly_sys& p, integer level,
                                       const kept_unknowns& kept,
                                       const standard_complex_vecvecs::vecvec& hyps, double tol) {
  return restricted_system(p, level, kept, hyps, tol);
}
mcs::poly_sys restrict_to_linear_space(const mcs::poly_sys& p, integer level,
                                       const kept_unknowns& kept,
                                       const multprec_complex_vecvecs::vecvec& hyps, double tol) {
  return restricted_system(p, level, kept, hyps, tol);
}

standard_vector remove_variables(const standard_vector& x, integer level, integer N,
                                 const kept_unknowns& kept) {
  return restricted_point(x, level, N, kept);
}
multprec_vector remove_variables(const multprec_vector& x, integer level, integer N,
                                 const kept_unknowns& kept) {
  return restricted_point(x, level, N, kept);
}

sls::solution remove_variables(const sls::solution& s, integer level, const kept_unknowns& kept) {
  return restricted_solution(s, level, kept);
}

mls::solution remove_variables(const mls::solution& s, integer level, const kept_unknowns& kept) {
  return restricted_solution(s, level, kept);
}

sls::solution_list remove_variables(const sls::solution_list& sols, integer level,
                                    const kept_unknowns& kept) {
  return restricted_list(sols, level, kept);
}
mls::solution_list remove_variables(const mls::solution_list& sols, integer level,
                                    const kept_unknowns& kept) {
  return restricted_list(sols, level, kept);
}

sls::solution_list restrict_solution(const sls::solution_list& sols, natural ind, integer level,
                                     const kept_unknowns& kept) {
  sls::solution_list first, last;
  natural position = 0;
  for (const sls::link_to_solution& ls : items(sols)) {
    // Positions count from 1, so ind = 0 or an ind past the end restricts nothing. Otherwise the
    // list holds one shorter solution among others of the old length.
    if (++position == ind)
      sls::append(first, last, remove_variables(sls::record(ls), level, kept));
    else
      sls::append(first, last, ls);
  }
  return first;
}

}  // namespace quellix::planes_and_polynomials
