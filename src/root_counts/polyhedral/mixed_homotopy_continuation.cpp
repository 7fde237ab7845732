#include "root_counts/polyhedral/mixed_homotopy_continuation.hpp"

#include <memory>

#include "newton/standard_reporting_root_refiners.hpp"
#include "newton/standard_root_refiners.hpp"
#include "numbers/errors.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polynomials/generic_polynomial_arithmetic.hpp"
#include "polynomials/standard_complex_laur_functions.hpp"
#include "polynomials/standard_durand_kerner.hpp"
#include "polynomials/standard_laur_poly_convertors.hpp"
#include "root_counts/polyhedral/integer_support_functions.hpp"
#include "root_counts/polyhedral/lists_of_vectors_utilities.hpp"
#include "root_counts/polyhedral/transforming_integer_vector_lists.hpp"
#include "root_counts/polyhedral/transforming_laurent_systems.hpp"

namespace quellix::mixed_homotopy_continuation {

namespace {

namespace gl = generic_lists;
namespace gp = generic_polynomials;
namespace sl = standard_complex_solutions::list_of_solutions;
namespace tls = transforming_laurent_systems;
using term = standard_complex_laurentials::term;

// The exponent vector of t, or the zero vector of the range of z when t
// has none.
const vector& exponents_of(const term& t, const vector& z) { return t.dg ? *t.dg : z; }

// The zero vector with the range of v.
vector zero_like(const vector& v) {
  vector z(v.first(), v.last());
  for (integer i = z.first(); i <= z.last(); ++i) z(i) = 0;
  return z;
}

}  // namespace

// ---------------------------------------------------------------------------
// Univariate, binomial and bookkeeping operations.

link_to_vector initial_degrees(const poly& p) { return tls::initial_link_to_vector(p); }

poly re_arrange(const poly& p) {
  poly r;
  gp::walk_terms(p, [&r](const term& t) { standard_complex_laurentials::add(r, t); });
  return r;
}

poly substitute(const poly& p, const complex_vector& x, integer k) {
  if (x.empty() || p.is_null()) return p;
  integer j = initial_degrees(p)->last();
  if (j == k) --j;
  poly r = standard_complex_laur_functions::eval(p, x(x.last()), j);
  for (integer i = x.last() - 1; i >= x.first(); --i) {
    --j;
    if (j == k) --j;
    r = standard_complex_laur_functions::eval(r, x(i), j);
  }
  return r;
}

void binomial(const poly& p, link_to_vector& d, integer& k, complex_number& c) {
  require(!p.is_null(), "the binomial of the zero polynomial");
  vector w = *initial_degrees(p);
  const vector zero = zero_like(w);
  auto l = p.terms();
  c = gl::head_of(l).cf;
  k = w.first() - 1;
  for (l = gl::tail_of(l); !gl::is_null(l); l = gl::tail_of(l)) {
    const term& t = gl::head_of(l);
    const vector& e = exponents_of(t, zero);
    k = w.first() - 1;
    for (integer i = w.first(); i <= w.last(); ++i) {
      w(i) = standard_integer_numbers::minus(w(i), e(i));
      if (k < w.first() && w(i) != 0) k = i;
    }
    c = -(t.cf / c);
  }
  d = std::make_shared<vector>(std::move(w));
}

complex_vector polynomial_to_vector(const poly& p, integer& lo) {
  lo = 0;
  if (p.is_null()) return complex_vector(0, -1);
  const poly q = re_arrange(p);
  const vector k_range = *initial_degrees(q);
  const integer k = k_range.first();
  const vector zero = zero_like(k_range);
  lo = standard_complex_laurentials::minimal_degree(q, k);
  const integer deg = standard_complex_laurentials::degree(q) - lo;
  complex_vector cp(0, deg);
  for (integer e = 0; e <= deg; ++e) cp(e) = {0.0, 0.0};
  gp::walk_terms(q, [&](const term& t) { cp(exponents_of(t, zero)(k) - lo) = t.cf; });
  return cp;
}

complex_vector one_unknown_solve(const poly& p) {
  integer lo = 0;
  const complex_vector cp = polynomial_to_vector(p, lo);
  const integer deg = cp.last();
  if (deg <= 0) return complex_vector(1, 0);
  complex_vector z(1, deg), res(1, deg);
  for (integer i = 1; i <= deg; ++i) {
    z(i) = standard_random_numbers::random_complex();
    res(i) = z(i);
  }
  natural sweeps = 0;
  bool fail = false;
  standard_durand_kerner::silent_durand_kerner(cp, z, res, 10, 1.0E-10, sweeps, fail);
  return z;
}

solution_list one_unknown_solve_list(const poly& p) {
  const complex_vector z = one_unknown_solve(p);
  solution_list first, last;
  if (z.empty()) return first;
  const integer k = initial_degrees(p)->first();
  complex_vector x(k, k);
  standard_complex_solutions::solution s(1);
  s.t = {0.0, 0.0};
  s.m = 1;
  s.err = 0.0;
  s.rco = 1.0;
  try {
    for (integer i = z.first(); i <= z.last(); ++i) {
      s.v(1) = x(k) = z(i);
      s.res = absval(standard_complex_laur_functions::eval(p, x));
      standard_complex_solutions::append(first, last, s);
    }
  } catch (...) {
    standard_complex_solutions::deep_clear(first);
    throw;
  }
  return first;
}

void normalize(const laur_sys& p, list& l, laur_sys& q, bool& shifted) {
  const vector z = zero_like(*lists_of_integer_vectors::head_of(l));
  if (lists_of_integer_vectors::is_in(l, z)) {
    q = p;
    shifted = false;
  } else {
    const link_to_vector mx = integer_support_functions::graded_max(l);
    transforming_integer_vector_lists::shift(l, *mx);
    q = p;
    tls::shift(q);
    shifted = true;
  }
  lists_of_vectors_utilities::move_to_front(l, z);
}

laur_sys interchange2(const laur_sys& v, integer i) {
  laur_sys w = v;
  if (i != v.first()) {
    w(v.first()) = v(i);
    w(i) = v(v.first());
  }
  return w;
}

laur_sys permute(const vector& perm, const laur_sys& v) {
  laur_sys w(v.first(), v.last());
  for (integer i = v.first(); i <= v.last(); ++i) w(i) = v(perm(i));
  return w;
}

namespace {

template <class Refine>
void refine_then_concat(const laur_sys& p, solution_list& newsols, solution_list& sols,
                        solution_list& last, Refine refine) {
  const standard_complex_poly_systems::poly_sys pp =
      standard_laur_poly_convertors::laurent_to_polynomial_system(p);
  natural numit = 0;
  refine(pp, numit);
  sl::concat(sols, last, newsols);
  standard_complex_solutions::shallow_clear(newsols);
}

}  // namespace

void refine_and_concat(const laur_sys& p, solution_list& newsols, solution_list& sols,
                       solution_list& last) {
  refine_then_concat(p, newsols, sols, last, [&](const auto& pp, natural& numit) {
    standard_root_refiners::silent_root_refiner(pp, newsols, 1.0E-12, 1.0E-12, 1.0E-8, numit, 5,
                                                false);
  });
}

void refine_and_concat(file_type& file, const laur_sys& p, solution_list& newsols,
                       solution_list& sols, solution_list& last) {
  refine_then_concat(p, newsols, sols, last, [&](const auto& pp, natural& numit) {
    standard_root_refiners::reporting_root_refiner(file, pp, newsols, 1.0E-12, 1.0E-12, 1.0E-8,
                                                   numit, 5, false, false);
  });
}

}  // namespace quellix::mixed_homotopy_continuation
