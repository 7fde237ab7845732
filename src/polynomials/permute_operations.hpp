#pragma once
// Signed permutations applied to vectors, to the unknowns of terms, polynomials
// and systems, and to the order of the equations of a system. The vectors are
// often the coordinates of solutions; the tests tell whether one vector is a
// rearrangement of another, exactly or within a tolerance, with or without
// changes of sign.
//
// A signed permutation p is an integer vector over 1..n whose absolute
// values are 1..n, each once (permutations::permutation is one); a negative
// entry moves and negates. Every operand given with p has p's range, else
// constraint_error. Every operation builds a new object that shares nothing
// with its operands.
//
// Call the operators with this module's names in scope. Between two integer
// vectors p * v is the permutation of v here (it is preferred over the inner
// product of the vector template); two permutations::permutation values
// compose under that module's own operator.
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

#include "numbers/abstract_ring.hpp"
#include "numbers/errors.hpp"
#include "polynomials/standard_complex_laur_systems.hpp"
#include "polynomials/standard_complex_laurentials.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "polynomials/standard_complex_polynomials.hpp"
#include "vectors/standard_complex_vectors.hpp"
#include "vectors/standard_floating_vectors.hpp"
#include "vectors/standard_integer_vectors.hpp"
#include "vectors/standard_natural_vectors.hpp"

namespace quellix::permute_operations {

using signed_permutation = standard_integer_vectors::vector;

namespace detail {

// The index that entry p(i) names, |p(i)|.
inline integer target(integer pi) {
  if (pi == INT32_MIN) throw constraint_error("no signed permutation");
  return pi < 0 ? -pi : pi;
}

template <class V>
void require_range(const signed_permutation& p, const V& v) {
  if (p.first() != v.first() || p.last() != v.last())
    throw constraint_error("permutation and operand of different ranges");
}

// r(i) = v(p(i)), negated where p(i) < 0.
template <class V>
V permuted(const signed_permutation& p, const V& v) {
  require_range(p, v);
  V r(v.first(), v.last());
  for (integer i = p.first(); i <= p.last(); ++i) {
    const integer pi = p.unchecked(i);
    const auto& x = v(target(pi));
    r.unchecked(i) = pi < 0 ? abstract_ring::negated(x) : x;
  }
  return r;
}

// The exponents of a term permuted, a missing vector counting as zeros over
// p's range; the coefficient negated once per negative entry of p.
template <class Term>
Term permuted_term(const signed_permutation& p, const Term& t) {
  using exponents = typename decltype(t.dg)::element_type;
  Term r;
  abstract_ring::copy(t.cf, r.cf);
  if (t.dg) {
    require_range(p, *t.dg);
    exponents e(t.dg->first(), t.dg->last());
    for (integer i = p.first(); i <= p.last(); ++i)
      e.unchecked(i) = (*t.dg)(target(p.unchecked(i)));
    r.dg = std::make_shared<exponents>(std::move(e));
  } else {
    r.dg = std::make_shared<exponents>(p.first(), p.last());
  }
  bool negate = false;
  for (integer i = p.first(); i <= p.last(); ++i)
    if (p.unchecked(i) < 0) negate = !negate;
  if (negate) abstract_ring::min(r.cf);
  return r;
}

// The permuted terms added one by one, so the result is sorted again.
template <class Poly>
Poly permuted_poly(const signed_permutation& p, const Poly& q) {
  Poly r;
  walk_terms(q, [&](const auto& t) { add(r, permuted_term(p, t)); });
  return r;
}

// Every equation with its unknowns permuted.
template <class Sys>
Sys permuted_unknowns(const Sys& s, const signed_permutation& p) {
  Sys r(s.first(), s.last());
  for (integer i = s.first(); i <= s.last(); ++i) r.unchecked(i) = permuted_poly(p, s.unchecked(i));
  return r;
}

// Entry i a copy of s(p(i)), its negation where p(i) < 0.
template <class Sys>
Sys permuted_equations(const signed_permutation& p, const Sys& s) {
  require_range(p, s);
  Sys r(s.first(), s.last());
  for (integer i = p.first(); i <= p.last(); ++i) {
    const integer pi = p.unchecked(i);
    const auto& e = s(target(pi));
    r.unchecked(i) = pi < 0 ? -e : e;
  }
  return r;
}

}  // namespace detail

// ---------------------------------------------------------------------------
// Vectors: r(i) = v(p(i)) when p(i) > 0, -v(-p(i)) when p(i) < 0.

standard_natural_vectors::vector operator*(const signed_permutation& p,
                                           const standard_natural_vectors::vector& v);
standard_integer_vectors::vector operator*(const signed_permutation& p,
                                           const standard_integer_vectors::vector& v);
standard_floating_vectors::vector operator*(const signed_permutation& p,
                                            const standard_floating_vectors::vector& v);
standard_complex_vectors::vector operator*(const signed_permutation& p,
                                           const standard_complex_vectors::vector& v);

// ---------------------------------------------------------------------------
// Unknowns: exponent i of the result is the exponent of unknown |p(i)|; the
// coefficient is negated once per negative entry of p, whatever the
// exponents.

standard_complex_polynomials::term operator*(const signed_permutation& p,
                                             const standard_complex_polynomials::term& t);
standard_complex_polynomials::poly operator*(const signed_permutation& p,
                                             const standard_complex_polynomials::poly& q);
// System first: the unknowns of every equation.
standard_complex_poly_systems::poly_sys operator*(const standard_complex_poly_systems::poly_sys& s,
                                                  const signed_permutation& p);

// The same on Laurent terms, polynomials and systems.
standard_complex_laurentials::term operator*(const signed_permutation& p,
                                             const standard_complex_laurentials::term& t);
standard_complex_laurentials::poly operator*(const signed_permutation& p,
                                             const standard_complex_laurentials::poly& q);
standard_complex_laur_systems::laur_sys operator*(const standard_complex_laur_systems::laur_sys& s,
                                                  const signed_permutation& p);

// ---------------------------------------------------------------------------
// Equations, permutation first: entry i is a copy of s(p(i)), or the
// negation of s(-p(i)) when p(i) < 0.

standard_complex_poly_systems::poly_sys operator*(const signed_permutation& p,
                                                  const standard_complex_poly_systems::poly_sys& s);
standard_complex_laur_systems::laur_sys operator*(const signed_permutation& p,
                                                  const standard_complex_laur_systems::laur_sys& s);

// ---------------------------------------------------------------------------
// Rearrangements. True when u and w have the same range and every entry of
// u, in increasing order, finds a matching entry of w that no earlier entry
// of u took (the first fit; no backtracking, so with a tolerance an earlier
// entry may take what a later one needed). A match:
//   permutable:       b = a; within tol: |b - a| <= tol (complex: per part);
//   sign_permutable:  b = a or b = -a; within tol likewise.
// A not-a-number value never matches.

bool permutable(const standard_natural_vectors::vector& u,
                const standard_natural_vectors::vector& w);
bool permutable(const standard_integer_vectors::vector& u,
                const standard_integer_vectors::vector& w);
bool permutable(const standard_floating_vectors::vector& u,
                const standard_floating_vectors::vector& w);
bool permutable(const standard_complex_vectors::vector& u,
                const standard_complex_vectors::vector& w);
bool permutable(const standard_floating_vectors::vector& u,
                const standard_floating_vectors::vector& w, double tol);
bool permutable(const standard_complex_vectors::vector& u,
                const standard_complex_vectors::vector& w, double tol);

bool sign_permutable(const standard_natural_vectors::vector& u,
                     const standard_natural_vectors::vector& w);
bool sign_permutable(const standard_integer_vectors::vector& u,
                     const standard_integer_vectors::vector& w);
bool sign_permutable(const standard_floating_vectors::vector& u,
                     const standard_floating_vectors::vector& w);
bool sign_permutable(const standard_complex_vectors::vector& u,
                     const standard_complex_vectors::vector& w);
bool sign_permutable(const standard_floating_vectors::vector& u,
                     const standard_floating_vectors::vector& w, double tol);
bool sign_permutable(const standard_complex_vectors::vector& u,
                     const standard_complex_vectors::vector& w, double tol);

}  // namespace quellix::permute_operations
