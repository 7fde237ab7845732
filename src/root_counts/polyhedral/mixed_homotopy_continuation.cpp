/*
 * Solves equations in one unknown, normalizes and reorders Laurent systems, refines solutions, and
 * continues the solutions of a face system to the full system. The continuation works in the
 * inverse of unknown k, with powers of t that switch off the terms below the top power of that
 * unknown at t = 0 and restore them at t = 1. mixed_continue runs the steps in a fixed order:
 * build the homotopy, invert the solutions, track, drop unfinished paths, invert back, extract.
 * The homotopy evaluates through one buffer that its methods share.
 */
#include "root_counts/polyhedral/mixed_homotopy_continuation.hpp"

#include <memory>

#include "continuation/increment_and_fix_continuation.hpp"
#include "continuation/list_continuation.hpp"
#include "newton/standard_reporting_root_refiners.hpp"
#include "newton/standard_root_refiners.hpp"
#include "numbers/errors.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polynomials/generic_polynomial_arithmetic.hpp"
#include "polynomials/standard_complex_laur_functions.hpp"
#include "polynomials/standard_complex_poly_functions.hpp"
#include "polynomials/standard_durand_kerner.hpp"
#include "polynomials/standard_laur_poly_convertors.hpp"
#include "root_counts/polyhedral/integer_polyhedral_continuation.hpp"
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

// Inserts the terms one at a time into an empty polynomial, so their order in the result is
// decided by add and not by p.
poly re_arrange(const poly& p) {
  poly r;
  gp::walk_terms(p, [&r](const term& t) { standard_complex_laurentials::add(r, t); });
  return r;
}

// Values are used from the last to the first while j walks down the unknowns and steps over k.
// With unknowns 1..4, k = 2 and x(1..3), x(3) goes to unknown 4, x(2) to 3 and x(1) to 1. Going
// downwards leaves the indices of the unknowns still to come unaffected.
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

// Brings a two-term equation to the form x^d = c by dividing by the first term. For 2x^3 - 6x this
// gives d = 2 and c = -(-6/2) = 3. k is the first index where d is nonzero, or one below the range
// when there is none, so the caller must test it before using it as an index.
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

// Returns dense coefficients, with cp(e) belonging to the power e + lo. For 3x^-2 + 5x, lo is -2
// and cp has range 0..3, with cp(0) = 3 and cp(3) = 5. The zero polynomial gives the empty range
// 0..-1.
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
  // This assigns and does not sum, so it relies on q having one term per exponent.
  gp::walk_terms(q, [&](const term& t) { cp(exponents_of(t, zero)(k) - lo) = t.cf; });
  return cp;
}

complex_vector one_unknown_solve(const poly& p) {
  integer lo = 0;
  const complex_vector cp = polynomial_to_vector(p, lo);
  const integer deg = cp.last();
  // deg is -1 for the zero polynomial and 0 for a single power; neither has isolated nonzero
  // roots, so the result is empty.
  if (deg <= 0) return complex_vector(1, 0);
  complex_vector z(1, deg), res(1, deg);
  for (integer i = 1; i <= deg; ++i) {
    // The starting values must differ from each other, because the Durand-Kerner step divides by
    // the differences of the approximations.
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
  // This return also keeps the zero polynomial from reaching initial_degrees, whose result is
  // dereferenced next.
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
      // x carries the index the unknown has in p, as eval needs, while the record counts its
      // coordinates from 1. Reusing s is fine because append stores a new copy.
      s.v(1) = x(k) = z(i);
      s.res = absval(standard_complex_laur_functions::eval(p, x));
      standard_complex_solutions::append(first, last, s);
    }
  } catch (...) {
    // Lists are handles that do not release themselves, so the partial list is cleared before the
    // exception goes on.
    standard_complex_solutions::deep_clear(first);
    throw;
  }
  return first;
}

// Makes the origin a point of the support and puts it at the front. When it is absent, l is
// shifted by its graded maximum and q by its own shift, with shifted telling the caller so. l is
// changed in place and must not be empty, since its head is dereferenced.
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
  // perm names sources, not destinations: perm = (3, 1, 2) gives w = (v(3), v(1), v(2)).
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
  // The records pass to sols through their links, so newsols gives up its nodes only after the
  // concat, and only shallowly.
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

// ---------------------------------------------------------------------------
// Continuation of a face system.

namespace face_continuation {

namespace {

// The builders' visit: every term with its exponent vector b (a extended
// by the power of t), the power of t at the constant term of the first
// polynomial being 0.
template <class Constant>
poly construct_terms(const poly& pp, integer k, integer max, Constant is_constant) {
  poly r;
  gp::walk_terms(pp, [&](const term& t) {
    require(t.dg != nullptr, "a term without exponents in a face homotopy");
    const vector& a = *t.dg;
    vector b(a.first(), a.last() + 1);
    for (integer i = a.first(); i <= a.last(); ++i) b(i) = a(i);
    // Inverting unknown k and multiplying by its power max turns the exponent a(k) into max -
    // a(k). With max = 3, a(k) = 2 gives 1 and a(k) = 3 gives 0. max must be at least every a(k),
    // or negative exponents reach the conversion to ordinary polynomials.
    b(k) = standard_integer_numbers::minus(max, a(k));
    // Terms with a(k) = max get t^0 and form the face system at t = 0; the others vanish there.
    // The exempted constant stays present for all t.
    b(b.last()) = is_constant(a) ? 0 : b(k);
    standard_complex_laurentials::add(r, term{t.cf, std::make_shared<vector>(std::move(b))});
  });
  return r;
}

}  // namespace

poly construct_first_polynomial(const poly& pp, integer k, integer max, const vector& zeroes) {
  return construct_terms(pp, k, max,
                         [&zeroes](const vector& a) { return generic_vectors::equal(a, zeroes); });
}

poly construct_polynomial(const poly& pp, integer k, integer max) {
  return construct_terms(pp, k, max, [](const vector&) { return false; });
}

laur_sys construct_homotopy(const laur_sys& p, integer k, const vector& m) {
  laur_sys h(p.first(), p.last());
  if (p.empty()) return h;
  const vector zeroes = [&] {
    vector z(p.first(), p.last());
    for (integer i = z.first(); i <= z.last(); ++i) z(i) = 0;
    return z;
  }();
  h(p.first()) = construct_first_polynomial(p(p.first()), k, m(m.first()), zeroes);
  for (integer i = p.first() + 1; i <= p.last(); ++i) h(i) = construct_polynomial(p(i), k, m(i));
  bool scale = false;
  gp::walk_terms(p(p.first()), [&](const term& t) {
    // True when the imaginary part is lost in rounding next to 1.0: 1e-17 passes, 1e-10 does not.
    // Without a constant term scale stays false.
    if (t.dg && generic_vectors::equal(*t.dg, zeroes)) scale = t.cf.im + 1.0 == 1.0;
  });
  if (scale)
    for (integer i = h.first(); i <= h.last(); ++i)
      standard_complex_laurentials::mul(h(i), standard_random_numbers::random_complex());
  return h;
}

// Each member is built from an earlier one, and C++ initializes in declaration order, so the class
// must declare them in this sequence. The empty xt_ is sized on first use.
homotopy::homotopy(const laur_sys& p, integer k, const vector& m)
    : h_(construct_homotopy(p, k, m)),
      hp_(standard_laur_poly_convertors::laurent_to_polynomial_system(h_)),
      hpe_(standard_complex_poly_sysfun::create(hp_)),
      j_(standard_complex_jaco_matrices::create(hp_)),
      je_(standard_complex_jaco_matrices::create(j_)),
      xt_(1, 0) {}

const complex_vector& homotopy::extended(const complex_vector& x, const complex_number& t) {
  // Reallocates only when the range changes. The returned reference is to xt_ itself, so the next
  // call overwrites what the previous one returned.
  if (xt_.first() != x.first() || xt_.last() != x.last() + 1)
    xt_ = complex_vector(x.first(), x.last() + 1);
  for (integer i = x.first(); i <= x.last(); ++i) xt_.unchecked(i) = x.unchecked(i);
  xt_.unchecked(xt_.last()) = t;
  return xt_;
}

void homotopy::eval(complex_vector& y, const complex_vector& x, const complex_number& t) {
  standard_complex_poly_sysfun::eval(y, hpe_, extended(x, t));
}

void homotopy::diff_t(complex_vector& y, const complex_vector& x, const complex_number& t) {
  const complex_vector& xt = extended(x, t);
  // The loop below uses unchecked access, so the ranges are verified here; t is the last unknown,
  // and its derivatives fill the last column.
  require(
      y.first() == je_.first_row() && y.last() == je_.last_row() && je_.last_column() == xt.last(),
      "the derivative in t does not fit the homotopy");
  for (integer i = je_.first_row(); i <= je_.last_row(); ++i)
    standard_complex_poly_functions::eval(y.unchecked(i), je_.unchecked(i, xt.last()), xt);
}

void homotopy::diff_x(complex_matrix& a, const complex_vector& x, const complex_number& t) {
  const complex_vector& xt = extended(x, t);
  // Column x.last() + 1 holds the derivatives in t and is left out, hence the strict test on the
  // last column.
  require(a.first_row() == je_.first_row() && a.last_row() == je_.last_row() &&
              a.first_column() == x.first() && a.last_column() == x.last() &&
              je_.first_column() <= x.first() && je_.last_column() > x.last(),
          "the Jacobian matrix does not fit the homotopy");
  for (integer i = je_.first_row(); i <= je_.last_row(); ++i)
    for (integer j = x.first(); j <= x.last(); ++j)
      standard_complex_poly_functions::eval(a.unchecked(i, j), je_.unchecked(i, j), xt);
}

void invert(integer k, solution_list& sols) {
  for (solution_list t = sols; !sl::is_null(t); t = sl::tail_of(t)) {
    standard_complex_solutions::solution& s = *sl::head_of(t);
    // Works in place on the records behind the links, so other holders see the change; v(k) must
    // not be zero.
    s.v(k) = complex_number{1.0, 0.0} / s.v(k);
    s.t = {0.0, 0.0};
  }
}

bool to_be_removed(integer flag) { return flag != 1; }

void extract_regular_solutions(solution_list& sols) {
  integer_polyhedral_continuation::extract_regular(sols);
}

}  // namespace face_continuation

void mixed_continue(file_type& file, const laur_sys& p, integer k, const vector& m,
                    solution_list& sols) {
  namespace fc = face_continuation;
  fc::homotopy h(p, k, m);
  fc::invert(k, sols);
  const complex_number target{1.0, 0.0};
  std::vector<increment_and_fix_continuation::path_class> classes;
  list_continuation::track(file, h, sols, false, target, classes);
  // Must come before the second invert, which sets every t back to 0 and so erases how far the
  // paths got.
  increment_and_fix_continuation::remove_unfinished(sols, classes, target);
  fc::invert(k, sols);
  fc::extract_regular_solutions(sols);
}

}  // namespace quellix::mixed_homotopy_continuation
