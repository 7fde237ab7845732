/*
 * Converts between the linear-product system held by lps and a prod_sys of linear factors, and
 * evaluates the held system without expanding it. store replaces that shared system, so
 * evaluations after it see the new hyperplanes. gradient passes over the hyperplanes twice, first
 * for their values and then for their coefficients, and pairs the two by a running counter, so
 * both passes must meet the same hyperplanes in the same order.
 */
#include "start_systems/standard_complex_prod_planes.hpp"

#include "start_systems/standard_linear_product_system.hpp"

namespace quellix::standard_complex_prod_planes {

namespace {

namespace lps = standard_linear_product_system;
namespace lists = standard_complex_poly_lists::lists_of_standard_complex_polynomials;

// Calls f(h) for every hyperplane of equation i in order.
template <class F>
void walk(natural i, F&& f) {
  for (const auto& item : items(lps::hyperplanes(i))) f(*item);
}

complex_number value(const vector& h, const vector& x) {
  complex_number r = h(0);
  for (integer j = x.first(); j <= x.last(); ++j) r = r + h(j) * x(j);
  return r;
}

// Returns true at the first factor that is not linear, with the hyperplanes added until then still
// stored; store clears them.
bool store_factors(const prod_sys& p, natural n) {
  for (integer i = 1; i <= n; ++i)
    for (const poly& f : items(p(i))) {
      if (standard_complex_polynomials::degree(f) > 1) return true;
      vector h(0, n);
      if (hyperplane_coefficients(f, h)) return true;
      lps::add_hyperplane(i, h);
    }
  return false;
}

}  // namespace

prod_sys create() {
  const natural n = lps::dimension();
  prod_sys p(1, n);
  for (natural i = 1; i <= n; ++i) {
    // last follows the tail of the list, so that append keeps the hyperplanes in order.
    standard_complex_poly_lists::prod_poly last = p(i);
    walk(i, [&](const vector& h) { lists::append(p(i), last, lps::polynomial(h)); });
  }
  return p;
}

bool store(const prod_sys& p) {
  const natural n = p.last();
  // Checked before init, so a wrongly indexed p leaves the held system as it was.
  if (p.first() != 1 && !p.empty()) throw constraint_error("a product system not indexed from 1");
  lps::init(n < 0 ? 0 : n);
  const bool fail = store_factors(p, n);
  if (fail) lps::clear();
  return fail;
}

// For example (0, 1, 0) gives 2, while (0, 2, 0) and (1, 1, 0) give -1.
integer linear_index(const standard_complex_polynomials::degrees& d) {
  if (!d) return 0;
  integer k = 0;
  for (integer j = d->first(); j <= d->last(); ++j) {
    const natural e = d->unchecked(j);
    if (e == 0) continue;
    if (e != 1 || k != 0) return -1;
    k = j;
  }
  return k;
}

bool hyperplane_coefficients(const poly& p, vector& h) {
  // A term absent from p must leave a zero coefficient. On failure h stays partly filled.
  for (auto& c : h) c = standard_complex_numbers::create(0.0);
  bool fail = false;
  for (const auto& t : terms(p)) {
    const integer k = linear_index(t.dg);
    if (k < 0 || k > h.last() || k < h.first()) {
      fail = true;
      break;
    }
    h(k) = t.cf;
  }
  return fail;
}

standard_natural_vectors::vector degrees(const prod_sys& p) {
  standard_natural_vectors::vector d(p.first(), p.last());
  for (integer i = p.first(); i <= p.last(); ++i)
    d.unchecked(i) = standard_complex_poly_lists::number_of_factors(p.unchecked(i));
  return d;
}

vector values_at_hyperplanes(natural i, const vector& x) {
  vector v(1, lps::number_of_hyperplanes(i));
  integer k = 0;
  walk(i, [&](const vector& h) { v(++k) = value(h, x); });
  return v;
}

complex_number eval(natural i, const vector& x) {
  complex_number r = standard_complex_numbers::create(1.0);
  walk(i, [&](const vector& h) { r = r * value(h, x); });
  return r;
}

vector eval(const vector& x) {
  vector y(x.first(), x.last());
  for (integer i = x.first(); i <= x.last(); ++i) y(i) = eval(i, x);
  return y;
}

vector gradient(natural i, const vector& x) {
  const vector v = values_at_hyperplanes(i, x);
  vector g(x.first(), x.last());
  for (auto& e : g) e = standard_complex_numbers::create(0.0);
  integer k = 0;
  // With values 2, 3 and 5 the factors c are 15, 10 and 6. Skipping a value instead of dividing by
  // it keeps the gradient defined where that value is zero. A single hyperplane keeps c at 1.
  walk(i, [&](const vector& h) {
    ++k;
    // The product of the other values, m - 1 multiplications.
    complex_number c = standard_complex_numbers::create(1.0);
    bool started = false;
    for (integer l = v.first(); l <= v.last(); ++l) {
      if (l == k) continue;
      c = started ? c * v(l) : v(l);
      started = true;
    }
    for (integer j = x.first(); j <= x.last(); ++j) g(j) = g(j) + h(j) * c;
  });
  return g;
}

standard_complex_matrices::matrix jacobian(const vector& x) {
  standard_complex_matrices::matrix a(x.first(), x.last(), x.first(), x.last());
  for (integer i = x.first(); i <= x.last(); ++i) {
    const vector g = gradient(i, x);
    for (integer j = x.first(); j <= x.last(); ++j) a(i, j) = g(j);
  }
  return a;
}

}  // namespace quellix::standard_complex_prod_planes
