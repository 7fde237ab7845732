#include "polynomials/standard_scaling.hpp"

#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>

#include "linear_algebra/standard_complex_linear_solvers.hpp"
#include "numbers/standard_mathematical_functions.hpp"
#include "vectors/standard_integer_vectors.hpp"
#include "vectors/standard_natural_vectors.hpp"

namespace quellix::standard_scaling {

using standard_complex_numbers::complex_number;
using standard_complex_polynomials::term;
namespace cp = standard_complex_polynomials;
namespace smf = standard_mathematical_functions;

namespace {

// Exponent j of a term, 0 where its exponent vector has no entry j.
natural exponent(const term& t, integer j) {
  return t.dg && t.dg->contains(j) ? t.dg->unchecked(j) : 0;
}

// The exponent vector 1..N with entry k equal to 1 (all zero for k = 0).
cp::degrees unit_exponents(integer N, integer k) {
  auto d = std::make_shared<standard_natural_vectors::vector>(1, N);
  if (k != 0) (*d)(k) = 1;
  return d;
}

// The linear polynomial c0 + sum of a_k u_k in the N exponent unknowns,
// from the constant and the (k, a_k) pairs that f gives to add.
template <class F>
poly linear_form(integer N, double c0, F&& pairs) {
  poly l;
  cp::add(l, term{standard_complex_numbers::create(c0), unit_exponents(N, 0)});
  pairs([&](integer k, double a) {
    cp::add(l, term{standard_complex_numbers::create(a), unit_exponents(N, k)});
  });
  return l;
}

// f := f + l * l.
void add_square(poly& f, const poly& l) { cp::add(f, l * l); }

void require_basis(natural basis) {
  if (basis < 1) throw argument_error("scaling basis below 1");
}

// Every exponent vector of s has its nonzero entries within 1..m.
void require_unknowns(const poly_sys& s, integer m) {
  for (const poly& p : s)
    cp::walk_terms(p, [m](const term& t) {
      if (!t.dg) return;
      for (integer j = t.dg->first(); j <= t.dg->last(); ++j)
        if (t.dg->unchecked(j) != 0 && (j < 1 || j > m))
          throw constraint_error("an exponent beyond the unknowns of the first polynomial");
    });
}

// basis ** (re u(m + i) + sum_j d_j re u(j)) for a term of equation i.
double factor(natural basis, const vector& u, integer m, integer i, const term& t) {
  double e = u(m + i).re;
  for (integer j = 1; j <= m; ++j) {
    const natural d = exponent(t, j);
    if (d != 0) e += static_cast<double>(d) * u(j).re;
  }
  return smf::power(static_cast<double>(basis), e);
}

bool finite_nonzero(const complex_number& c) {
  return std::isfinite(c.re) && std::isfinite(c.im) && (c.re != 0.0 || c.im != 0.0);
}

// True when every coefficient of s, scaled by u, and every factor that maps
// a solution back is a nonzero finite number.
bool scalable(const poly_sys& s, natural basis, const vector& u, integer m) {
  for (integer j = 1; j <= m; ++j) {
    const double f = smf::power(static_cast<double>(basis), u(j).re);
    if (!(std::isfinite(f) && f > 0.0)) return false;
  }
  for (integer i = s.first(); i <= s.last(); ++i) {
    bool ok = true;
    cp::walk_terms(s(i), [&](const term& t) {
      if (ok) ok = finite_nonzero(t.cf * factor(basis, u, m, i, t));
    });
    if (!ok) return false;
  }
  return true;
}

}  // namespace

void scale(poly& p) {
  if (p.is_null()) return;
  double sum = 0.0;
  cp::walk_terms(p, [&sum](const term& t) { sum += standard_complex_numbers::absval(t.cf); });
  const double f = static_cast<double>(cp::number_of_terms(p)) / sum;
  if (!(std::isfinite(f) && f > 0.0)) return;
  cp::mul(p, standard_complex_numbers::create(f));
}

void scale(poly_sys& s) {
  for (poly& p : s) scale(p);
}

poly center_coefficients(const poly_sys& s, integer n, integer m, integer N) {
  poly f;
  for (integer i = 1; i <= n; ++i)
    cp::walk_terms(s(i), [&](const term& t) {
      const double c0 = smf::log10(standard_complex_numbers::absval(t.cf));
      add_square(f, linear_form(N, c0, [&](auto&& put) {
                   put(m + i, 1.0);
                   for (integer j = 1; j <= m; ++j)
                     if (const natural d = exponent(t, j); d != 0) put(j, static_cast<double>(d));
                 }));
    });
  return f;
}

poly reduce_variability(const poly_sys& s, integer n, integer m, integer N) {
  poly f;
  for (integer i = 1; i <= n; ++i)
    for (cp::term_list l1 = s(i).terms(); !generic_lists::is_null(l1);
         l1 = generic_lists::tail_of(l1)) {
      const term& t1 = generic_lists::head_of(l1);
      for (const term& t2 : items(generic_lists::tail_of(l1))) {
        const double c0 = smf::log10(standard_complex_numbers::absval(t1.cf) /
                                     standard_complex_numbers::absval(t2.cf));
        add_square(f, linear_form(N, c0, [&](auto&& put) {
                     for (integer j = 1; j <= m; ++j) {
                       const std::int64_t d = std::int64_t{exponent(t1, j)} - exponent(t2, j);
                       if (d != 0) put(j, static_cast<double>(d));
                     }
                   }));
      }
    }
  return f;
}

void init_linear_system(matrix& a, vector& b) {
  for (integer i = a.first_row(); i <= a.last_row(); ++i)
    for (integer j = a.first_column(); j <= a.last_column(); ++j) a.unchecked(i, j) = {};
  for (complex_number& x : b) x = {};
}

void make_linear_system(const poly& f, matrix& a, vector& b) {
  init_linear_system(a, b);
  const integer N = cp::number_of_unknowns(f);
  for (integer i = 1; i <= N; ++i) {
    const poly g = cp::diff(f, i);
    cp::walk_terms(g, [&](const term& t) {
      if (t.dg)
        for (integer j = t.dg->first(); j <= t.dg->last(); ++j)
          if (t.dg->unchecked(j) == 1) {
            a(i, j) = t.cf;
            return;
          }
      b(i) = b(i) - t.cf;
    });
  }
}

namespace {

// The number m of unknowns of s(1), once s is known to be a system that
// the equation and variable scaling takes.
integer unknowns_to_scale(const poly_sys& s, natural basis) {
  require_basis(basis);
  if (s.empty()) throw constraint_error("no equations to scale");
  if (s.first() != 1) throw constraint_error("system not indexed from 1");
  const integer m = cp::number_of_unknowns(s(1));
  if (std::int64_t{m} + s.last() > INT32_MAX) throw constraint_error("too many scaling exponents");
  require_unknowns(s, m);
  return m;
}

}  // namespace

bool scale(poly_sys& s, natural basis, bool variability, double& rcond, vector& scaling_exponents) {
  const integer m = unknowns_to_scale(s, basis);
  const integer n = s.last();
  const integer N = m + n;

  poly f = center_coefficients(s, n, m, N);
  if (variability) cp::add(f, reduce_variability(s, n, m, N));
  matrix a(1, N, 1, N);
  vector u(1, N);
  make_linear_system(f, a, u);
  standard_integer_vectors::vector ipvt(1, N);
  standard_complex_linear_solvers::lufco(a, N, ipvt, rcond);

  const vector zero(1, N);
  scaling_exponents = zero;
  // A matrix that is singular to working precision leaves exponents that
  // are arbitrary along its null space, and perhaps huge.
  if (1.0 + rcond == 1.0) return false;
  try {
    standard_complex_linear_solvers::lusolve(a, N, ipvt, u);
  } catch (const constraint_error&) {  // a part that is no longer finite
    return false;
  }
  for (const complex_number& x : u)
    if (!(std::isfinite(x.re) && std::isfinite(x.im))) return false;
  if (!scale(s, basis, u)) return false;
  scaling_exponents = std::move(u);
  return true;
}

bool scale(poly_sys& s, natural basis, const vector& scaling_exponents) {
  const integer m = unknowns_to_scale(s, basis);
  const integer n = s.last();
  const vector& u = scaling_exponents;
  if (!u.contains(1) || !u.contains(m + n)) return false;
  if (!scalable(s, basis, u, m)) return false;
  for (integer i = 1; i <= n; ++i)
    cp::transform_terms(s(i), [&](term& t, bool&) { t.cf = t.cf * factor(basis, u, m, i, t); });
  return true;
}

namespace {

void require_cover(const vector& scaling_exponents, const solution& sol) {
  if (sol.n > 0 && !(scaling_exponents.contains(1) && scaling_exponents.contains(sol.n)))
    throw constraint_error("scaling exponents do not cover the solution");
}

}  // namespace

void scale(natural basis, const vector& scaling_exponents, solution& sol) {
  require_basis(basis);
  require_cover(scaling_exponents, sol);
  for (integer j = 1; j <= sol.n; ++j)
    sol.v(j) = sol.v(j) * smf::power(static_cast<double>(basis), scaling_exponents(j).re);
}

void scale(natural basis, const vector& scaling_exponents, solution_list& sols) {
  using namespace standard_complex_solutions::list_of_solutions;
  using standard_complex_solutions::record;
  require_basis(basis);
  for (auto& s : standard_complex_solutions::records(sols)) require_cover(scaling_exponents, s);
  for (standard_complex_solutions::link_to_solution& ls : items(sols)) {
    auto s = standard_complex_solutions::new_copy(record(ls));
    scale(basis, scaling_exponents, *s);
    ls = std::move(s);
  }
}

}  // namespace quellix::standard_scaling
