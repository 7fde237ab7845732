#pragma once
// The polynomials of the artificial-parameter homotopies over the complex
// numbers C of one precision: the start and target factors of an equation,
// the homotopy polynomials in n+1 unknowns and their Jacobian matrices.
//
// t is the unknown n+1; generic_homotopy describes the linear and nonlinear
// kinds, and its create forms build their polynomials here, once. Every
// operation makes a new value; numbers enter only from the caller's
// systems and constants and as exact small integers (0, 1, k).
#include <memory>
#include <utility>

#include "numbers/errors.hpp"
#include "polynomials/generic_jacobian_matrices.hpp"
#include "polynomials/generic_polynomial_systems.hpp"
#include "polynomials/generic_polynomials.hpp"
#include "polynomials/standard_embed_polynomials.hpp"
#include "vectors/generic_matrices.hpp"
#include "vectors/generic_vectors.hpp"
#include "vectors/standard_natural_vectors.hpp"

namespace quellix::generic_homotopy {

// The builders, as static members of the precision's record; homotopy<C>
// takes them over.
template <class C>
class homotopy_polynomials {
 public:
  using vector = generic_vectors::vector<C>;
  using matrix = generic_matrices::matrix<C>;
  using poly = generic_polynomials::poly<C>;
  using term = generic_polynomials::term<C>;
  using poly_sys = generic_polynomial_systems::poly_sys<C>;
  using jaco_mat = generic_jacobian_matrices::jaco_mat<C>;

  // Entry i = a_i p_i.
  static poly_sys mul(const vector& a, const poly_sys& p) {
    if (a.first() != p.first() || a.last() != p.last())
      throw constraint_error("constants and system of different ranges");
    poly_sys r(p.first(), p.last());
    for (integer i = p.first(); i <= p.last(); ++i)
      r.unchecked(i) = a.unchecked(i) * p.unchecked(i);
    return r;
  }
  // Entry (i, j) = v_i A(i, j).
  static matrix mul(const matrix& a, const vector& v) {
    if (v.first() != a.first_row() || v.last() != a.last_row())
      throw constraint_error("constants and matrix rows of different ranges");
    matrix r = a;
    scale_rows(r, v);
    return r;
  }
  // a (1-t)^k.
  static poly linear_start_factor(natural n, natural k, const C& a) {
    poly f = generic_polynomials::create(a);
    const poly g = one_minus_t(n);
    for (natural i = 0; i < k; ++i) generic_polynomials::mul(f, g);
    return f;
  }
  // t^k, and b t^k.
  static poly linear_target_factor(natural n, natural k) {
    return linear_target_factor(n, k, one());
  }
  static poly linear_target_factor(natural n, natural k, const C& b) {
    if (k == 0) return generic_polynomials::create(b);
    term t = t_term(n, k);
    t.cf = b;
    return generic_polynomials::create(t);
  }
  // ((1-t)(1+a t))^k and (t(1-b+b t))^k; k = 0 gives the same as k = 1.
  static poly nonlinear_start_factor(natural n, natural k, const C& a) {
    poly f = one_minus_t(n);
    generic_polynomials::mul(f, t_term(n));
    generic_polynomials::mul(f, -a);
    generic_polynomials::add(f, t_term(n));
    return power_of(generic_polynomials::create(one()) - f, k);
  }
  static poly nonlinear_target_factor(natural n, natural k, const C& b) {
    poly g = one_minus_t(n);
    generic_polynomials::mul(g, t_term(n));
    generic_polynomials::mul(g, b);
    return power_of(generic_polynomials::create(t_term(n)) - g, k);
  }
  // p read in one more unknown, which does not occur in it.
  static poly plus_one_unknown(const poly& p) {
    return standard_embed_polynomials::add_variables(p, 1);
  }
  // The n homotopy polynomials in n+1 unknowns.
  static poly_sys linear_homotopy(const poly_sys& p, const poly_sys& q, natural k, const C& a) {
    const natural n = p.last() - p.first() + 1;
    const poly s = linear_start_factor(n, k, a);
    const poly t = linear_target_factor(n, k);
    return homotopy_of(p, q, [&](integer) { return std::pair<const poly&, const poly&>{s, t}; });
  }
  static poly_sys linear_homotopy(const poly_sys& p, const poly_sys& q, natural k,
                                  const vector& a) {
    const natural n = p.last() - p.first() + 1;
    const poly t = linear_target_factor(n, k);
    return homotopy_of(p, q, [&](integer i) {
      return std::pair<poly, const poly&>{linear_start_factor(n, k, a(i)), t};
    });
  }
  static poly_sys linear_homotopy(const poly_sys& p, const poly_sys& q, natural k, const vector& a,
                                  const vector& b) {
    const natural n = p.last() - p.first() + 1;
    return homotopy_of(p, q, [&](integer i) {
      return std::pair<poly, poly>{linear_start_factor(n, k, a(i)),
                                   linear_target_factor(n, k, b(i))};
    });
  }
  static poly_sys nonlinear_homotopy(const poly_sys& p, const poly_sys& q, natural k,
                                     const vector& a, const vector& b) {
    const natural n = p.last() - p.first() + 1;
    return homotopy_of(p, q, [&](integer i) {
      return std::pair<poly, poly>{nonlinear_start_factor(n, k, a(i)),
                                   nonlinear_target_factor(n, k, b(i))};
    });
  }

  static C one() { return abstract_ring::one<C>(); }

  // Row i of a times c_i.
  static void scale_rows(matrix& a, const vector& c) {
    for (integer i = a.first_row(); i <= a.last_row(); ++i) {
      const C& ci = c.unchecked(i);
      for (integer j = a.first_column(); j <= a.last_column(); ++j)
        a.unchecked(i, j) = ci * a.unchecked(i, j);
    }
  }

  // The n-by-m matrix of the partial derivatives of p.
  static jaco_mat jacobian_of(const poly_sys& p, integer m) {
    jaco_mat j(p.first(), p.last(), 1, m);
    for (integer r = p.first(); r <= p.last(); ++r)
      for (integer c = 1; c <= m; ++c)
        j.unchecked(r, c) = generic_jacobian_matrices::derivative(p.unchecked(r), c);
    return j;
  }

 private:
  // The term t^e: coefficient 1, exponent e at place n+1.
  static term t_term(natural n, natural e = 1) {
    auto d = std::make_shared<standard_natural_vectors::vector>(1, n + 1);
    d->unchecked(n + 1) = e;
    return {one(), std::move(d)};
  }
  // 1 - t.
  static poly one_minus_t(natural n) {
    poly g = generic_polynomials::create(one());
    generic_polynomials::sub(g, t_term(n));
    return g;
  }
  // s multiplied k-1 times by a copy of s (k = 0 and k = 1 give s).
  static poly power_of(poly s, natural k) {
    if (k > 1) {
      const poly f = s;
      for (natural i = 1; i < k; ++i) generic_polynomials::mul(s, f);
    }
    return s;
  }
  // The homotopy polynomial q'.S + p'.T of one equation.
  static poly combined(const poly& pi, const poly& qi, const poly& s, const poly& t) {
    poly qq = plus_one_unknown(qi);
    poly pp = plus_one_unknown(pi);
    generic_polynomials::mul(qq, s);
    generic_polynomials::mul(pp, t);
    return qq + pp;
  }
  template <class Factors>
  static poly_sys homotopy_of(const poly_sys& p, const poly_sys& q, Factors factors) {
    if (q.first() != p.first() || q.last() != p.last())
      throw constraint_error("start and target systems of different ranges");
    poly_sys r(p.first(), p.last());
    for (integer i = p.first(); i <= p.last(); ++i) {
      const auto [s, t] = factors(i);
      r.unchecked(i) = combined(p.unchecked(i), q.unchecked(i), s, t);
    }
    return r;
  }
};

}  // namespace quellix::generic_homotopy
