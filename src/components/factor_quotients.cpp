/*
 * Gets factors of a polynomial from a gradient or by division. tangent_hyperplane builds on
 * gradient, while cofactor repeats divide, which first filters its divisor through
 * without_small_terms. A hyperplane or cofactor that cannot be had comes back as a null
 * polynomial, so callers must test for it. Exponent vectors are held by shared pointer and are
 * copied before they are changed.
 */
#include "components/factor_quotients.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

namespace quellix::factor_quotients {

namespace {

namespace scp = standard_complex_polynomials;
namespace scn = standard_complex_numbers;
using standard_complex_numbers::complex_number;

constexpr double small_coefficient = 1.0e-10;
constexpr double remainder_tolerance = 1.0e-8;

double largest_coefficient(const poly& p) {
  double res = 0.0;
  for (const scp::term& t : scp::terms(p)) res = std::max(res, scn::absval(t.cf));
  return res;
}

bool finite(const complex_number& c) {
  return std::isfinite(scn::real_part(c)) && std::isfinite(scn::imag_part(c));
}

complex_number power(const complex_number& x, natural e) {
  complex_number res{1.0, 0.0};
  for (natural k = 0; k < e; ++k) res = res * x;
  return res;
}

// Callers set single entries and rely on the others being 0.
scp::degrees zeros(integer n) { return std::make_shared<natural_vector>(1, n); }

// Whether the monomial a is a multiple of the monomial b (null is 1).
bool multiple(const scp::degrees& a, const scp::degrees& b) {
  if (!b) return true;
  for (integer i = b->first(); i <= b->last(); ++i) {
    // An unknown outside the range of a counts with exponent 0.
    const natural ai = a && i >= a->first() && i <= a->last() ? (*a)(i) : 0;
    if (ai < (*b)(i)) return false;
  }
  return true;
}

// a / b for a multiple a of b, over the range of a (or of b when a is
// null).
scp::degrees quotient_of(const scp::degrees& a, const scp::degrees& b) {
  if (!a) return b ? zeros(b->last()) : nullptr;
  // A copy, because a still belongs to a term. Call multiple first, since exponents must not go
  // below 0: (3, 1) over (1, 1) gives (2, 0).
  auto res = std::make_shared<natural_vector>(*a);
  if (b)
    for (integer i = b->first(); i <= b->last(); ++i) (*res)(i) -= (*b)(i);
  return res;
}

}  // namespace

// Differentiates term by term: 3 x^2 y at (2, 5) adds 3 * 2 * 2 * 5 = 60 to entry 1 and 3 * 4 = 12
// to entry 2. The exponents must be indexed as x is.
vector gradient(const poly& q, const vector& x) {
  vector res(x.first(), x.last());
  for (integer i = x.first(); i <= x.last(); ++i) res(i) = complex_number{0.0, 0.0};
  for (const scp::term& t : scp::terms(q)) {
    if (!t.dg) continue;
    for (integer i = t.dg->first(); i <= t.dg->last(); ++i) {
      if ((*t.dg)(i) == 0) continue;
      complex_number c = t.cf * static_cast<double>((*t.dg)(i));
      for (integer j = t.dg->first(); j <= t.dg->last(); ++j) {
        const natural e = j == i ? (*t.dg)(j)-1 : (*t.dg)(j);
        if (e > 0) c = c * power(x(j), e);
      }
      res(i) = res(i) + c;
    }
  }
  return res;
}

// For q = (x - 1)(y + 2) at (1, 0) the gradient is (2, 0), which gives 2x - 2.
poly tangent_hyperplane(const poly& q, const vector& x) {
  const vector g = gradient(q, x);
  const integer n = x.last() - x.first() + 1;
  double size = 0.0;
  for (integer i = g.first(); i <= g.last(); ++i) {
    if (!finite(g(i))) return poly{};
    size = std::max(size, scn::absval(g(i)));
  }
  if (size == 0.0) return poly{};
  poly res;
  complex_number constant{0.0, 0.0};
  for (integer i = g.first(); i <= g.last(); ++i) {
    // Skipping here keeps the product g(i) * x(i) out of the constant too.
    if (scn::absval(g(i)) <= small_coefficient * size) continue;
    scp::degrees dg = zeros(n);
    (*dg)(i - x.first() + 1) = 1;
    scp::add(res, scp::term{g(i), dg});
    constant = constant - g(i) * x(i);
  }
  if (scn::absval(constant) > small_coefficient * size)
    scp::add(res, scp::term{constant, zeros(n)});
  return res;
}

poly without_small_terms(const poly& p, double tol) {
  const double bound = tol * largest_coefficient(p);
  poly res;
  for (const scp::term& t : scp::terms(p))
    if (scn::absval(t.cf) > bound) scp::add(res, t);
  return res;
}

// Dividing x^2 - 1 by x - 1 puts x, then 1 into the quotient and leaves no remainder. Each pass
// removes the leading term of rest and brings in only lower ones, so the loop ends.
division divide(const poly& p, const poly& g) {
  division res{poly{}, poly{}};
  const poly divisor = without_small_terms(g, small_coefficient);
  if (divisor.is_null()) {
    res.remainder = p;
    return res;
  }
  const scp::term lead = scp::head(divisor);
  poly tail = divisor;
  scp::sub(tail, lead);
  poly rest = p;
  while (!rest.is_null()) {
    const scp::term top = scp::head(rest);
    // Has exponents of its own, since rest changes on the next line.
    const scp::term copy{top.cf, top.dg ? std::make_shared<natural_vector>(*top.dg) : nullptr};
    scp::sub(rest, copy);  // exactly cancelled
    if (!multiple(copy.dg, lead.dg)) {
      scp::add(res.remainder, copy);
      continue;
    }
    const scp::term step{copy.cf / lead.cf, quotient_of(copy.dg, lead.dg)};
    scp::add(res.quotient, step);
    poly part = tail;
    scp::mul(part, step);
    scp::sub(rest, part);
  }
  return res;
}

poly cofactor(const cofactor_request& r) {
  poly q = r.p;
  double missed = 0.0;
  for (integer i = r.factors.first(); i <= r.factors.last(); ++i) {
    if (i == r.skip) continue;
    // Shifts the index, as factors and mf may start at different places.
    const natural m = r.mf(i - r.factors.first() + r.mf.first());
    // A multiplicity of 0 still divides once.
    for (natural k = 0; k < std::max<natural>(m, 1); ++k) {
      division d = divide(q, r.factors(i));
      missed += largest_coefficient(d.remainder);
      q = std::move(d.quotient);
    }
  }
  const double size = std::max(1.0, largest_coefficient(r.p));
  // Written as a negation so that a NaN fails the test.
  if (!(missed <= remainder_tolerance * size) || scp::degree(q) != r.degree) return poly{};
  return q;
}

}  // namespace quellix::factor_quotients
