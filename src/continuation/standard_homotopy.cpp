#include "continuation/standard_homotopy.hpp"

#include <cmath>
#include <memory>
#include <utility>

#include "numbers/errors.hpp"
#include "numbers/standard_complex_ring.hpp"
#include "polynomials/standard_complex_jaco_matrices.hpp"
#include "polynomials/standard_complex_poly_functions.hpp"
#include "polynomials/standard_complex_poly_sysfun.hpp"
#include "polynomials/standard_embed_polynomials.hpp"
#include "vectors/standard_natural_vectors.hpp"

namespace quellix::standard_homotopy {

namespace cpoly = standard_complex_polynomials;
using standard_complex_jaco_matrices::eval_jaco_mat;
using standard_complex_jaco_matrices::jaco_mat;
using standard_complex_poly_sysfun::eval_poly_sys;

namespace {

struct homdata {
  homotopy_kind kind = homotopy_kind::artificial_parameter;
  integer n = 0;
  integer n_unknowns = 0;
  poly_sys system;
  eval_poly_sys system_eval;
  jaco_mat jacobian;
  eval_jaco_mat jacobian_eval;
  integer parameter_index = 0;  // natural kind
  poly_sys start;               // artificial kind from here on
  poly_sys homotopy_polys;
  eval_poly_sys start_eval;
  eval_poly_sys homotopy_eval;
  eval_jaco_mat target_jacobian_eval;
  eval_jaco_mat start_jacobian_eval;
  natural power = 0;
  vector gamma;
  vector beta;
  bool linear = true;
  vector point;  // the full point (x, t) of n+1 entries, rewritten by every evaluation
};

std::unique_ptr<homdata> hom;

homdata& current() {
  if (!hom) throw constraint_error("no homotopy");
  return *hom;
}

const complex_number one = standard_complex_ring::one;

// t as 0, and as 1, to working precision (the point operations).
bool is_zero(const complex_number& t) { return 1.0 + absval(t) == 1.0; }
bool is_one(const complex_number& t) {
  return 1.0 + std::fabs(t.re - 1.0) == 1.0 && 1.0 + std::fabs(t.im) == 1.0;
}
// t as 0 for the polynomial forms: exactly.
bool is_exact_zero(const complex_number& t) { return absval(t) == 0.0; }

void require_point(const homdata& h, const vector& x) {
  if (x.first() != 1 || x.last() != h.n) throw constraint_error("point not indexed 1..n");
}
void require_values(const homdata& h, const vector& y) {
  if (y.first() != 1 || y.last() != h.n) throw constraint_error("values not indexed 1..n");
}
void require_matrix(const homdata& h, const matrix& a) {
  if (a.first_row() != 1 || a.last_row() != h.n || a.first_column() != 1 || a.last_column() != h.n)
    throw constraint_error("matrix not indexed 1..n by 1..n");
}
void require_column(const homdata& h, integer c) {
  if (c < 1 || c > h.n_unknowns) throw constraint_error("column outside 1..n+1");
}

// The full point: t at the parameter's place (natural) or last.
const vector& full_point(homdata& h, const vector& x, const complex_number& t) {
  const integer i = h.kind == homotopy_kind::natural_parameter ? h.parameter_index : h.n + 1;
  complex_number* y = h.point.data();
  const complex_number* v = x.data();
  for (integer j = 1; j < i; ++j) y[j - 1] = v[j - 1];
  y[i - 1] = t;
  for (integer j = i + 1; j <= h.n + 1; ++j) y[j - 1] = v[j - 2];
  return h.point;
}

void scale_entries(vector& y, const vector& c) {
  for (integer i = y.first(); i <= y.last(); ++i) y.unchecked(i) = c.unchecked(i) * y.unchecked(i);
}
void scale_rows(matrix& a, const vector& c) {
  for (integer i = a.first_row(); i <= a.last_row(); ++i) {
    const complex_number ci = c.unchecked(i);
    for (integer j = a.first_column(); j <= a.last_column(); ++j)
      a.unchecked(i, j) = ci * a.unchecked(i, j);
  }
}

complex_number entry(const eval_jaco_mat& j, integer r, integer c, const vector& y) {
  return standard_complex_poly_functions::eval(j.unchecked(r, c), y);
}

// a := the Jacobian in all n+1 unknowns at y without column c.
void without_column(homdata& h, matrix& a, const vector& y, integer c) {
  for (integer r = 1; r <= h.n; ++r) {
    for (integer j = 1; j < c; ++j) a.unchecked(r, j) = entry(h.jacobian_eval, r, j, y);
    for (integer j = c + 1; j <= h.n_unknowns; ++j)
      a.unchecked(r, j - 1) = entry(h.jacobian_eval, r, j, y);
  }
}

// The n-by-m matrix of the partial derivatives of p.
jaco_mat jacobian_of(const poly_sys& p, integer m) {
  jaco_mat j(p.first(), p.last(), 1, m);
  for (integer r = p.first(); r <= p.last(); ++r)
    for (integer c = 1; c <= m; ++c) j.unchecked(r, c) = cpoly::diff(p.unchecked(r), c);
  return j;
}

void require_system(const poly_sys& p, integer unknowns, const char* what) {
  for (const poly& pi : p)
    if (cpoly::number_of_unknowns(pi) > unknowns) throw constraint_error(what);
}

void require_constants(const vector& a, integer n) {
  if (a.first() != 1 || a.last() != n) throw constraint_error("constants not indexed 1..n");
}

// The term t: coefficient 1, exponent 1 at place n+1.
cpoly::term t_term(natural n, natural e = 1) {
  auto d = std::make_shared<standard_natural_vectors::vector>(1, n + 1);
  d->unchecked(n + 1) = e;
  return {one, std::move(d)};
}

// 1 - t.
poly one_minus_t(natural n) {
  poly g = cpoly::create(one);
  cpoly::sub(g, t_term(n));
  return g;
}

// s multiplied k-1 times by a copy of s (k = 0 and k = 1 give s).
poly power_of(poly s, natural k) {
  if (k > 1) {
    const poly f = s;
    for (natural i = 1; i < k; ++i) cpoly::mul(s, f);
  }
  return s;
}

// The homotopy polynomial q'.S + p'.T of one equation.
poly combined(const poly& pi, const poly& qi, const poly& s, const poly& t) {
  poly qq = plus_one_unknown(qi);
  poly pp = plus_one_unknown(pi);
  cpoly::mul(qq, s);
  cpoly::mul(pp, t);
  return qq + pp;
}

template <class Factors>
poly_sys homotopy_of(const poly_sys& p, const poly_sys& q, Factors factors) {
  if (q.first() != p.first() || q.last() != p.last())
    throw constraint_error("start and target systems of different ranges");
  poly_sys r(p.first(), p.last());
  for (integer i = p.first(); i <= p.last(); ++i) {
    const auto [s, t] = factors(i);
    r.unchecked(i) = combined(p.unchecked(i), q.unchecked(i), s, t);
  }
  return r;
}

void require_systems(const poly_sys& p, const poly_sys& q, natural k) {
  if (p.first() != 1) throw constraint_error("system not indexed from 1");
  if (q.first() != p.first() || q.last() != p.last())
    throw constraint_error("start and target systems of different ranges");
  if (k < 0) throw constraint_error("a negative power");
  require_system(p, p.last(), "target polynomial in more than n unknowns");
  require_system(q, p.last(), "start polynomial in more than n unknowns");
}

// The artificial kind from its homotopy polynomials, installed last.
void install_artificial(const poly_sys& p, const poly_sys& q, natural k, poly_sys polys,
                        const vector& gamma, const vector& beta, bool linear) {
  auto h = std::make_unique<homdata>();
  h->kind = homotopy_kind::artificial_parameter;
  h->n = p.last();
  h->n_unknowns = h->n + 1;
  h->system = p;
  h->start = q;
  h->homotopy_polys = std::move(polys);
  h->system_eval = standard_complex_poly_sysfun::create(h->system);
  h->start_eval = standard_complex_poly_sysfun::create(h->start);
  h->homotopy_eval = standard_complex_poly_sysfun::create(h->homotopy_polys);
  h->jacobian = jacobian_of(h->homotopy_polys, h->n_unknowns);
  h->target_jacobian_eval = standard_complex_jaco_matrices::create(jacobian_of(h->system, h->n));
  h->start_jacobian_eval = standard_complex_jaco_matrices::create(jacobian_of(h->start, h->n));
  h->jacobian_eval = standard_complex_jaco_matrices::create(h->jacobian);
  h->power = k;
  h->gamma = gamma;
  h->beta = beta;
  h->linear = linear;
  h->point = vector(1, h->n_unknowns);
  hom = std::move(h);
}

vector ones(integer n) {
  vector b(1, n);
  for (complex_number& e : b) e = one;
  return b;
}

vector constant(integer n, const complex_number& a) {
  vector v(1, n);
  for (complex_number& e : v) e = a;
  return v;
}

// mul(w, system) + mul(u, start), equation by equation.
poly_sys weighted_sum(const homdata& h, const vector& u, const vector& w) {
  poly_sys r = mul(w, h.system);
  standard_complex_poly_systems::add(r, mul(u, h.start));
  return r;
}

}  // namespace

void initialise() { hom.reset(); }

bool exists() { return hom != nullptr; }

homotopy_kind kind() { return current().kind; }

// ---------------------------------------------------------------------------
// The building blocks.

poly_sys mul(const vector& a, const poly_sys& p) {
  if (a.first() != p.first() || a.last() != p.last())
    throw constraint_error("constants and system of different ranges");
  poly_sys r(p.first(), p.last());
  for (integer i = p.first(); i <= p.last(); ++i) r.unchecked(i) = a.unchecked(i) * p.unchecked(i);
  return r;
}

matrix mul(const matrix& a, const vector& v) {
  if (v.first() != a.first_row() || v.last() != a.last_row())
    throw constraint_error("constants and matrix rows of different ranges");
  matrix r = a;
  scale_rows(r, v);
  return r;
}

poly linear_start_factor(natural n, natural k, const complex_number& a) {
  poly f = cpoly::create(a);
  const poly g = one_minus_t(n);
  for (natural i = 0; i < k; ++i) cpoly::mul(f, g);
  return f;
}

poly linear_target_factor(natural n, natural k) { return linear_target_factor(n, k, one); }

poly linear_target_factor(natural n, natural k, const complex_number& b) {
  if (k == 0) return cpoly::create(b);
  cpoly::term t = t_term(n, k);
  t.cf = b;
  return cpoly::create(t);
}

poly nonlinear_start_factor(natural n, natural k, const complex_number& a) {
  poly f = one_minus_t(n);
  cpoly::mul(f, t_term(n));
  cpoly::mul(f, -a);
  cpoly::add(f, t_term(n));
  return power_of(cpoly::create(one) - f, k);
}

poly nonlinear_target_factor(natural n, natural k, const complex_number& b) {
  poly g = one_minus_t(n);
  cpoly::mul(g, t_term(n));
  cpoly::mul(g, b);
  return power_of(cpoly::create(t_term(n)) - g, k);
}

poly plus_one_unknown(const poly& p) { return standard_embed_polynomials::add_variables(p, 1); }

poly_sys linear_homotopy(const poly_sys& p, const poly_sys& q, natural k, const complex_number& a) {
  const natural n = p.last() - p.first() + 1;
  const poly s = linear_start_factor(n, k, a);
  const poly t = linear_target_factor(n, k);
  return homotopy_of(p, q, [&](integer) { return std::pair<const poly&, const poly&>{s, t}; });
}

poly_sys linear_homotopy(const poly_sys& p, const poly_sys& q, natural k, const vector& a) {
  const natural n = p.last() - p.first() + 1;
  const poly t = linear_target_factor(n, k);
  return homotopy_of(p, q, [&](integer i) {
    return std::pair<poly, const poly&>{linear_start_factor(n, k, a(i)), t};
  });
}

poly_sys linear_homotopy(const poly_sys& p, const poly_sys& q, natural k, const vector& a,
                         const vector& b) {
  const natural n = p.last() - p.first() + 1;
  return homotopy_of(p, q, [&](integer i) {
    return std::pair<poly, poly>{linear_start_factor(n, k, a(i)), linear_target_factor(n, k, b(i))};
  });
}

poly_sys nonlinear_homotopy(const poly_sys& p, const poly_sys& q, natural k, const vector& a,
                            const vector& b) {
  const natural n = p.last() - p.first() + 1;
  return homotopy_of(p, q, [&](integer i) {
    return std::pair<poly, poly>{nonlinear_start_factor(n, k, a(i)),
                                 nonlinear_target_factor(n, k, b(i))};
  });
}

// ---------------------------------------------------------------------------
// Creation and release.

void create(const poly_sys& p, const poly_sys& q, natural k, const complex_number& a) {
  require_systems(p, q, k);
  const integer n = p.last();
  install_artificial(p, q, k, linear_homotopy(p, q, k, a), constant(n, a), ones(n), true);
}

void create(const poly_sys& p, const poly_sys& q, natural k, const vector& a) {
  require_systems(p, q, k);
  require_constants(a, p.last());
  install_artificial(p, q, k, linear_homotopy(p, q, k, a), a, ones(p.last()), true);
}

void create(const poly_sys& p, const poly_sys& q, natural k, const vector& a, const vector& b,
            bool linear) {
  require_systems(p, q, k);
  require_constants(a, p.last());
  require_constants(b, p.last());
  poly_sys polys = linear ? linear_homotopy(p, q, k, a, b) : nonlinear_homotopy(p, q, k, a, b);
  install_artificial(p, q, k, std::move(polys), a, b, linear);
}

void create(const poly_sys& p, integer i) {
  if (p.first() != 1) throw constraint_error("system not indexed from 1");
  const integer n = p.last();
  if (i < 1 || i > n + 1) throw constraint_error("parameter index outside 1..n+1");
  require_system(p, n + 1, "polynomial in more than n+1 unknowns");
  auto h = std::make_unique<homdata>();
  h->kind = homotopy_kind::natural_parameter;
  h->n = n;
  h->n_unknowns = n + 1;
  h->system = p;
  h->system_eval = standard_complex_poly_sysfun::create(h->system);
  h->jacobian = jacobian_of(h->system, h->n_unknowns);
  h->jacobian_eval = standard_complex_jaco_matrices::create(h->jacobian);
  h->parameter_index = i;
  h->point = vector(1, h->n_unknowns);
  hom = std::move(h);
}

void clear() { hom.reset(); }

const poly_sys& homotopy_system() {
  const homdata& h = current();
  return h.kind == homotopy_kind::natural_parameter ? h.system : h.homotopy_polys;
}

// ---------------------------------------------------------------------------
// Polynomial forms at a fixed t.

poly_sys eval(const complex_number& t) {
  const homdata& h = current();
  if (h.kind == homotopy_kind::natural_parameter)
    return standard_complex_poly_sysfun::eval(h.system, t, h.parameter_index);
  if (!h.linear) return poly_sys(1, h.n);
  if (is_exact_zero(t)) return mul(h.gamma, h.start);
  if (is_one(t)) return mul(h.beta, h.system);
  vector u = h.gamma, w = h.beta;
  const complex_number s = one - t;
  for (natural j = 0; j < h.power; ++j) {
    for (complex_number& e : u) e = e * s;
    for (complex_number& e : w) e = e * t;
  }
  return weighted_sum(h, u, w);
}

poly_sys diff(const complex_number& t) {
  const homdata& h = current();
  if (h.kind == homotopy_kind::natural_parameter)
    return standard_complex_poly_systems::diff(h.system, h.parameter_index);
  if (!h.linear) return poly_sys(1, h.n);
  const complex_number k = standard_complex_numbers::create(h.power);
  vector u(1, h.n), w(1, h.n);
  for (integer i = 1; i <= h.n; ++i) {
    u.unchecked(i) = -(h.gamma.unchecked(i) * k);
    w.unchecked(i) = h.beta.unchecked(i) * k;
  }
  const complex_number s = one - t;
  for (natural j = 1; j < h.power; ++j) {
    for (complex_number& e : u) e = e * s;
    for (complex_number& e : w) e = e * t;
  }
  return weighted_sum(h, u, w);
}

// ---------------------------------------------------------------------------
// Point operations.

void eval(vector& y, const vector& x, const complex_number& t) {
  homdata& h = current();
  require_point(h, x);
  require_values(h, y);
  if (h.kind == homotopy_kind::natural_parameter) {
    standard_complex_poly_sysfun::eval(y, h.system_eval, full_point(h, x, t));
  } else if (is_zero(t)) {
    standard_complex_poly_sysfun::eval(y, h.start_eval, x);
    if (h.linear) scale_entries(y, h.gamma);
  } else if (is_one(t)) {
    standard_complex_poly_sysfun::eval(y, h.system_eval, x);
    if (h.linear) scale_entries(y, h.beta);
  } else {
    standard_complex_poly_sysfun::eval(y, h.homotopy_eval, full_point(h, x, t));
  }
}

void diff(vector& y, const vector& x, const complex_number& t) {
  const homdata& h = current();
  diff(y, x, t, h.kind == homotopy_kind::natural_parameter ? h.parameter_index : h.n + 1);
}

void diff(matrix& a, const vector& x, const complex_number& t) {
  homdata& h = current();
  if (h.kind == homotopy_kind::natural_parameter) {
    diff(a, x, t, h.parameter_index);
    return;
  }
  require_point(h, x);
  require_matrix(h, a);
  if (is_zero(t)) {
    standard_complex_jaco_matrices::eval(a, h.start_jacobian_eval, x);
    if (h.linear) scale_rows(a, h.gamma);
  } else if (is_one(t)) {
    standard_complex_jaco_matrices::eval(a, h.target_jacobian_eval, x);
    if (h.linear) scale_rows(a, h.beta);
  } else {
    without_column(h, a, full_point(h, x, t), h.n + 1);
  }
}

void diff(vector& y, const vector& x, const complex_number& t, integer c) {
  homdata& h = current();
  require_point(h, x);
  require_values(h, y);
  require_column(h, c);
  const vector& p = full_point(h, x, t);
  for (integer r = 1; r <= h.n; ++r) y.unchecked(r) = entry(h.jacobian_eval, r, c, p);
}

void diff(matrix& a, const vector& x, const complex_number& t, integer c) {
  homdata& h = current();
  require_point(h, x);
  require_matrix(h, a);
  require_column(h, c);
  without_column(h, a, full_point(h, x, t), c);
}

vector eval(const vector& x, const complex_number& t) {
  vector y(1, current().n);
  eval(y, x, t);
  return y;
}

vector diff_t(const vector& x, const complex_number& t) {
  vector y(1, current().n);
  diff(y, x, t);
  return y;
}

matrix diff_x(const vector& x, const complex_number& t) {
  const integer n = current().n;
  matrix a(1, n, 1, n);
  diff(a, x, t);
  return a;
}

vector diff_column(const vector& x, const complex_number& t, integer c) {
  vector y(1, current().n);
  diff(y, x, t, c);
  return y;
}

matrix diff_without_column(const vector& x, const complex_number& t, integer c) {
  const integer n = current().n;
  matrix a(1, n, 1, n);
  diff(a, x, t, c);
  return a;
}

}  // namespace quellix::standard_homotopy
