/*
 * Solves a Laurent system by recursion on the number of unknowns. For each direction of a tree, a
 * change of coordinates lines the direction up with one unknown k; the faces of all polynomials
 * but the first form a system with one unknown less, which is solved by the same code with the
 * subtree of the node. Its solutions are extended by the roots of the first polynomial's face and
 * tracked from t = 0 to 1, then mapped back, refined and appended to the caller's list. A binomial
 * first polynomial and a single unknown are solved directly and end the recursion or shorten it.
 */
#include "polyhedral/continuation/mixed_homotopy_continuation.hpp"

#include <cstdint>
#include <limits>
#include <memory>
#include <utility>

#include "continuation/increment_and_fix_continuation.hpp"
#include "continuation/list_continuation.hpp"
#include "newton/standard_reporting_root_refiners.hpp"
#include "newton/standard_root_refiners.hpp"
#include "numbers/errors.hpp"
#include "numbers/standard_complex_numbers_polar.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polyhedral/continuation/integer_polyhedral_continuation.hpp"
#include "polyhedral/continuation/polyhedral_coefficient_homotopies.hpp"
#include "polyhedral/continuation/transforming_laurent_systems.hpp"
#include "polyhedral/continuation/transforming_solutions.hpp"
#include "polyhedral/polytopes/arrays_of_lists_utilities.hpp"
#include "polyhedral/polytopes/integer_support_functions.hpp"
#include "polyhedral/polytopes/integer_vectors_utilities.hpp"
#include "polyhedral/polytopes/lists_of_vectors_utilities.hpp"
#include "polyhedral/polytopes/transformations.hpp"
#include "polyhedral/polytopes/transforming_integer_vector_lists.hpp"
#include "polyhedral/subdivisions/supports_of_polynomial_systems.hpp"
#include "polyhedral/subdivisions/volumes.hpp"
#include "polynomials/generic_polynomial_arithmetic.hpp"
#include "polynomials/standard_complex_laur_functions.hpp"
#include "polynomials/standard_complex_poly_functions.hpp"
#include "polynomials/standard_durand_kerner.hpp"
#include "polynomials/standard_laur_poly_convertors.hpp"
#include "vectors/standard_integer_vectors_io.hpp"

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
  // Adding the terms one by one to an empty polynomial leaves them in the order that add keeps,
  // whatever order p had.
  poly r;
  gp::walk_terms(p, [&r](const term& t) { standard_complex_laurentials::add(r, t); });
  return r;
}

poly substitute(const poly& p, const complex_vector& x, integer k) {
  if (x.empty() || p.is_null()) return p;
  // The unknowns are eliminated from the highest index down, so that the indices still to be used
  // do not shift; k is stepped over and is the one unknown left. With three unknowns, k = 2 and x
  // = (a, b), b is put in for unknown 3 and then a for unknown 1.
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
  // Two terms c1 x^a + c2 x^b = 0 are rewritten as x^(a - b) = -c2 / c1: w starts as a and c as
  // c1, and the second term completes both. For 2x^3 - 16 this gives w = 3 and c = -(-16 / 2) = 8.
  // The index k is that of the first nonzero entry of the difference; it stays one below the range
  // when the exponents agree or p has one term.
  vector w = *initial_degrees(p);
  const vector zero = zero_like(w);
  auto l = p.terms();
  c = gl::head_of(l).cf;
  k = w.first() - 1;
  for (const term& t : items(gl::tail_of(l))) {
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
  // The vector is dense, indexed by the degree above the lowest one: x^-2 + 3x has lo = -2 and
  // gives (1, 0, 0, 3) over 0..3. Dividing out x^lo leaves the nonzero roots as they are. The zero
  // polynomial returned earlier with the empty range 0..-1.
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
  // A constant or a single power has no nonzero root, and the empty range 1..0 says so to the
  // callers.
  if (deg <= 0) return complex_vector(1, 0);
  complex_vector z(1, deg), res(1, deg);
  for (integer i = 1; i <= deg; ++i) {
    // The iteration divides by differences of the approximations, so the starting values have to
    // be distinct; random ones practically are.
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
  // The unknown of p need not be numbered 1, so the point x for the evaluation carries its index
  // k, while the solution record stores the same root at index 1.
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
    // The list has not reached the caller yet, so its records are released here with its nodes.
    standard_complex_solutions::deep_clear(first);
    throw;
  }
  return first;
}

void normalize(const laur_sys& p, list& l, laur_sys& q, bool& shifted) {
  // The list must not be empty, as its first vector gives the range of z.
  const vector z = zero_like(*lists_of_integer_vectors::head_of(l));
  if (lists_of_integer_vectors::is_in(l, z)) {
    q = p;
    shifted = false;
  } else {
    // Without a constant term the list and the polynomials are shifted alike. A shift of exponents
    // multiplies a polynomial by a monomial, which keeps every solution with nonzero coordinates.
    // The zero vector is then among the points and can go to the front.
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
    // Both entries are read from v, since w(v.first()) is already overwritten when w(i) is set.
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
  // The root refiners work on polynomial systems, so p is converted first. The solutions are
  // refined before they join sols; afterwards sols holds their records, and just the nodes of
  // newsols are given back.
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
    // Unknown k of the homotopy stands for 1 / x_k, with the polynomial multiplied by the power
    // max of it: for max = 3, a term with a(k) = 1 gets power 2. The same number is the power of
    // t, so at t = 0 just the terms of highest degree in x_k remain, along with a constant term
    // exempted by is_constant. Max must be at least every a(k), or negative powers of t appear.
    b(k) = standard_integer_numbers::minus(max, a(k));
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
  // The constant term is recognized by a zero vector over the range of p, so p must have as many
  // unknowns as polynomials, with the same indices.
  const vector zeroes = [&] {
    vector z(p.first(), p.last());
    for (integer i = z.first(); i <= z.last(); ++i) z(i) = 0;
    return z;
  }();
  h(p.first()) = construct_first_polynomial(p(p.first()), k, m(m.first()), zeroes);
  for (integer i = p.first() + 1; i <= p.last(); ++i) h(i) = construct_polynomial(p(i), k, m(i));
  // The random factors are used when the first polynomial has a constant term whose imaginary part
  // vanishes when added to 1, such as 1.0E-17 but not 1.0E-10. A nonzero factor per polynomial
  // changes neither its zeros nor the solution paths.
  bool scale = false;
  gp::walk_terms(p(p.first()), [&](const term& t) {
    if (t.dg && generic_vectors::equal(*t.dg, zeroes)) scale = t.cf.im + 1.0 == 1.0;
  });
  if (scale)
    for (integer i = h.first(); i <= h.last(); ++i)
      standard_complex_laurentials::mul(h(i), standard_random_numbers::random_complex());
  return h;
}

// Each member is made from one before it in this list. Members are initialized in the order of
// their declaration, so the class has to declare them in the same order.
homotopy::homotopy(const laur_sys& p, integer k, const vector& m)
    : h_(construct_homotopy(p, k, m)),
      hp_(standard_laur_poly_convertors::laurent_to_polynomial_system(h_)),
      hpe_(standard_complex_poly_sysfun::create(hp_)),
      j_(standard_complex_jaco_matrices::create(hp_)),
      je_(standard_complex_jaco_matrices::create(j_)),
      xt_(1, complex_vector(1, 0)) {}

void homotopy::prepare_threads(unsigned k) {
  // Growing the vector can move the points that extended hands out by reference, so this has to be
  // done before the workers start. A smaller k leaves the existing points in place.
  xt_.reserve(k);
  while (xt_.size() < k) xt_.emplace_back(1, 0);
}

const complex_vector& homotopy::extended(unsigned w, const complex_vector& x,
                                         const complex_number& t) {
  // The point is allocated again just when the range of x changes, so repeated calls along a path
  // reuse it. The reference returned holds the values of the latest call for this worker.
  complex_vector& xt = xt_[polyhedral_coefficient_homotopies::workspace_slot(w, xt_.size())];
  if (xt.first() != x.first() || xt.last() != x.last() + 1)
    xt = complex_vector(x.first(), x.last() + 1);
  for (integer i = x.first(); i <= x.last(); ++i) xt.unchecked(i) = x.unchecked(i);
  xt.unchecked(xt.last()) = t;
  return xt;
}

void homotopy::eval_as(unsigned w, complex_vector& y, const complex_vector& x,
                       const complex_number& t) {
  standard_complex_poly_sysfun::eval(y, hpe_, extended(w, x, t));
}

void homotopy::diff_t_as(unsigned w, complex_vector& y, const complex_vector& x,
                         const complex_number& t) {
  const complex_vector& xt = extended(w, x, t);
  // The ranges are checked once here because the loop below reads and writes without checks. The
  // last index of xt is that of t, so that column holds the derivatives in t.
  require(
      y.first() == je_.first_row() && y.last() == je_.last_row() && je_.last_column() == xt.last(),
      "the derivative in t does not fit the homotopy");
  for (integer i = je_.first_row(); i <= je_.last_row(); ++i)
    standard_complex_poly_functions::eval(y.unchecked(i), je_.unchecked(i, xt.last()).get(), xt);
}

void homotopy::diff_x_as(unsigned w, complex_matrix& a, const complex_vector& x,
                         const complex_number& t) {
  const complex_vector& xt = extended(w, x, t);
  // The matrix takes the columns of x; the column of t must exist beyond them and is left out.
  require(a.first_row() == je_.first_row() && a.last_row() == je_.last_row() &&
              a.first_column() == x.first() && a.last_column() == x.last() &&
              je_.first_column() <= x.first() && je_.last_column() > x.last(),
          "the Jacobian matrix does not fit the homotopy");
  for (integer i = je_.first_row(); i <= je_.last_row(); ++i)
    for (integer j = x.first(); j <= x.last(); ++j)
      standard_complex_poly_functions::eval(a.unchecked(i, j), je_.unchecked(i, j).get(), xt);
}

void invert(integer k, solution_list& sols) {
  for (const auto& ls : items(sols)) {
    standard_complex_solutions::solution& s = *ls;
    // Inverting twice gives back the coordinate, so the same function serves before and after the
    // tracking. The coordinate must not be zero. The reset of t to 0 prepares the start solutions,
    // but also wipes the t that a path has reached.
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
  // The homotopy is written in 1 / x_k, so the start solutions have to be inverted before the
  // tracker sees them.
  fc::invert(k, sols);
  const complex_number target{1.0, 0.0};
  std::vector<increment_and_fix_continuation::path_class> classes;
  list_continuation::track(file, h, sols, false, target, classes);
  // The unfinished paths are removed before the second inversion, which resets t and with it the
  // value to compare with the target.
  increment_and_fix_continuation::remove_unfinished(sols, classes, target);
  fc::invert(k, sols);
  fc::extract_regular_solutions(sols);
}

// ---------------------------------------------------------------------------
// The recursion along the tree of useful directions.

namespace {

namespace tl = trees_of_vectors::link_to_vector_trees;
namespace lv = lists_of_integer_vectors;

// The root counts are checked: a sum or product beyond 32 bits raises.
natural count_sum(natural a, natural b) {
  // The sum is formed in 64 bits, where it cannot overflow, and compared before it is narrowed.
  const std::int64_t s = std::int64_t{a} + std::int64_t{b};
  require(s <= std::numeric_limits<natural>::max(), "a root count beyond 32 bits");
  return static_cast<natural>(s);
}

natural count_product(natural a, integer b) {
  const std::int64_t s = std::int64_t{a} * std::int64_t{b};
  require(s >= 0 && s <= std::numeric_limits<natural>::max(), "a root count beyond 32 bits");
  return static_cast<natural>(s);
}

// The last node of sols (empty for the empty list).
solution_list last_of(const solution_list& sols) {
  solution_list last = sols;
  if (sl::is_null(last)) return last;
  while (!sl::is_null(sl::tail_of(last))) last = sl::tail_of(last);
  return last;
}

bool exactly_zero(const complex_number& c) { return c.re == 0.0 && c.im == 0.0; }

// c + 1 = 1 in double arithmetic, part by part.
bool negligible(const complex_number& c) { return c.re + 1.0 == 1.0 && c.im + 0.0 == 0.0; }

// The roots 1..e of x^e = c.
complex_vector roots_of(const complex_number& c, integer e) {
  complex_vector r(1, e);
  for (integer i = 1; i <= e; ++i) r(i) = standard_complex_numbers_polar::root(c, e, i);
  return r;
}

// The roots of a binomial x^d = c in the unknown of its pivot, d made
// positive; none for d = 0 or a negligible c.
complex_vector binomial_roots(const poly& g) {
  link_to_vector d;
  integer k = 0;
  complex_number c{};
  binomial(g, d, k, c);
  if (k < d->first() || negligible(c)) return complex_vector(1, 0);
  integer e = (*d)(k);
  // An equation such as x^-2 = 4 is turned into x^2 = 1/4, so that the number of roots is the
  // positive exponent.
  if (e < 0) {
    e = -e;
    c = complex_number{1.0, 0.0} / c;
  }
  return roots_of(c, e);
}

// The direction step of node nd (its direction not null) on the system s
// with m(first) = m1: the transformation of the direction, its line on
// file, the start solutions, their continuation, the map back, the
// refinement and the appending.
natural direction_step(file_type& file, const laur_sys& s, const trees_of_vectors::node& nd,
                       integer m1, solution_list& sols, solution_list& last) {
  const vector& d = *nd.d;
  const integer k = integer_vectors_utilities::pivot(d);
  // In the new coordinates the power of x_k in a term is the inner product of its old exponents
  // with d. That is why m1, computed on the untransformed system, serves as the degree in x_k of
  // the first transformed polynomial.
  const transformations::transformation t = transformations::build_transfo(d, k);
  const laur_sys ts = tls::transformed(t, s);
  text_files::put(file, "++++  considering direction ");
  standard_integer_vectors_io::put(file, d);
  text_files::put_line(file, "  ++++");
  vector m(s.first(), s.last());
  for (integer i = m.first(); i <= m.last(); ++i) m(i) = 0;
  m(m.first()) = m1;
  solution_list fs;
  try {
    // This call also fills m for the polynomials after the first, which the homotopy needs, so it
    // has to come before the continuation. The end points are mapped back before the refinement,
    // which uses the untransformed s.
    const natural c = project_and_solve(file, ts, k, m, nd, fs);
    mixed_continue(file, ts, k, m, fs);
    transforming_solutions::transform(t, fs);
    refine_and_concat(file, s, fs, sols, last);
    return c;
  } catch (...) {
    standard_complex_solutions::deep_clear(fs);
    throw;
  }
}

// The sum of the direction steps on s over the top level of tv, m(first)
// given by m1_of(direction) on the untransformed s.
template <class M1>
natural sum_over_directions(file_type& file, const laur_sys& s, const tree_of_vectors& tv,
                            solution_list& sols, M1 m1_of) {
  // The last node is looked up once and then kept current by the steps, so the list is not walked
  // again for each direction.
  solution_list last = last_of(sols);
  natural count = 0;
  for (const trees_of_vectors::node& nd : items(tv)) {
    require(nd.d != nullptr, "a null direction in a tree");
    count = count_sum(count, direction_step(file, s, nd, m1_of(*nd.d), sols, last));
  }
  return count;
}

// The zero vector with the range of the polynomials of p.
vector zero_of(const laur_sys& p) {
  vector z(p.first(), p.last());
  for (integer i = z.first(); i <= z.last(); ++i) z(i) = 0;
  return z;
}

}  // namespace

natural solve(file_type& file, const laur_sys& p, solution_list& sols) {
  array_of_lists supports = supports_of_polynomial_systems::create(p);
  tree_of_vectors tv;
  try {
    volumes::tree_building_mixed_volume(p.last(), supports, tv);
    const natural count = solve(file, p, tv, sols);
    trees_of_vectors::clear(tv);
    arrays_of_integer_vector_lists::deep_clear(supports);
    return count;
  } catch (...) {
    trees_of_vectors::clear(tv);
    arrays_of_integer_vector_lists::deep_clear(supports);
    throw;
  }
}

natural solve(file_type& file, const laur_sys& p, const tree_of_vectors& tv, solution_list& sols) {
  if (p.empty()) return 0;
  // With one polynomial left the recursion ends, and the count is the number of roots found.
  if (p.first() == p.last()) {
    solution_list roots = one_unknown_solve_list(p(p.first()));
    solution_list last = last_of(sols);
    const natural count = sl::length_of(roots);
    sl::concat(sols, last, roots);
    standard_complex_solutions::shallow_clear(roots);
    return count;
  }
  array_of_lists supports = supports_of_polynomial_systems::create(p);
  tree_of_vectors own;
  // Own stays empty when the caller brings a tree, so the release touches no tree of the caller.
  const auto release = [&] {
    trees_of_vectors::clear(own);
    arrays_of_integer_vector_lists::deep_clear(supports);
  };
  try {
    natural count = 0;
    if (arrays_of_lists_utilities::all_equal(supports)) {
      list& l = supports(supports.first());
      laur_sys q;
      bool shifted = false;
      // The shift has to precede the building of the tree: the directions, the supports l and the
      // polynomials q must all refer to the same shifted points.
      normalize(p, l, q, shifted);
      if (tl::is_null(tv)) volumes::tree_building_volume(p.last(), l, own);
      count = unmixed_solve(file, q, l, tl::is_null(tv) ? own : tv, sols);
    } else {
      if (tl::is_null(tv)) volumes::tree_building_mixed_volume(p.last(), supports, own);
      count = mixed_solve(file, p, supports, tl::is_null(tv) ? own : tv, sols);
    }
    release();
    return count;
  } catch (...) {
    release();
    throw;
  }
}

natural unmixed_solve(file_type& file, const laur_sys& p, const list& l, const tree_of_vectors& tv,
                      solution_list& sols) {
  // The value is the largest inner product of d with a point of l: for points (0,0) and (2,1) and
  // d = (1,1) it is 3. With the zero vector in l it cannot be negative, which count_product
  // requires.
  return sum_over_directions(file, p, tv, sols, [&l](const vector& d) {
    return integer_support_functions::maximal_support(l, d);
  });
}

natural mixed_solve(file_type& file, const laur_sys& p, array_of_lists& supports,
                    const tree_of_vectors& tv, solution_list& sols) {
  const integer index = arrays_of_lists_utilities::index2(supports);
  if (index != supports.first()) std::swap(supports(supports.first()), supports(index));
  const natural size = lv::length_of(supports(supports.first()));
  // The supports were swapped just above, and interchange2 brings the polynomials into the same
  // order, with the binomial in front.
  if (size == 2) return two_terms_solve(file, interchange2(p, index), tv, sols);
  if (size < 2) return 0;
  vector perm, mix;
  arrays_of_lists_utilities::mixture(supports, perm, mix);
  laur_sys pp = permute(perm, p);
  poly& first = pp(pp.first());
  if (first.is_null()) return 0;
  const vector zero = zero_of(p);
  // A constant term is needed in the first polynomial: the homotopy keeps it at t = 0, and it
  // makes the maximal support nonnegative. The lambda below reads first after this shift.
  if (exactly_zero(standard_complex_laurentials::coeff(first, std::make_shared<vector>(zero))))
    tls::shift(first);
  return sum_over_directions(file, pp, tv, sols,
                             [&first](const vector& d) { return tls::maximal_support(first, d); });
}

natural two_terms_solve(file_type& file, const laur_sys& p, const tree_of_vectors& tv,
                        solution_list& sols) {
  link_to_vector d;
  integer k = 0;
  complex_number c{};
  binomial(p(p.first()), d, k, c);
  // No pivot means that the two exponent vectors agree, and a negligible c would force a
  // coordinate to zero; neither case gives solutions to go on with.
  if (k < d->first() || negligible(c)) return 0;
  if ((*d)(k) < 0) {
    standard_integer_vectors::min(d);
    c = complex_number{1.0, 0.0} / c;
  }
  // The transformation turns the binomial into x_k^e = c. Each of its e roots is put into the
  // other polynomials, which leaves a system with one polynomial and one unknown less.
  const transformations::transformation t = transformations::rotate(d, k);
  transformations::apply(t, d);
  const integer e = (*d)(k);
  if (e <= 0) return 0;
  const complex_vector r = roots_of(c, e);
  solution_list last = last_of(sols);
  natural count = 0;
  for (integer i = 1; i <= e; ++i) {
    laur_sys q(p.first(), p.last() - 1);
    for (integer j = q.first(); j <= q.last(); ++j)
      q(j) = standard_complex_laur_functions::eval(tls::transformed(t, p(j + 1)), r(i), k);
    solution_list si;
    try {
      count = count_sum(count, solve(file, q, tv, si));
      // The root has to be back at position k before the transformation, which acts on all
      // coordinates.
      transforming_solutions::insert(r(i), k, si);
      transforming_solutions::transform(t, si);
      refine_and_concat(file, p, si, sols, last);
    } catch (...) {
      standard_complex_solutions::deep_clear(si);
      throw;
    }
  }
  return count;
}

natural project_and_solve(file_type& file, const laur_sys& p, integer k, vector& m,
                          const trees_of_vectors::node& nd, solution_list& sols) {
  laur_sys q(p.first(), p.last() - 1);
  for (integer i = p.first(); i < p.last(); ++i) {
    // For each polynomial after the first, the terms of highest degree in x_k are kept and x_k is
    // then dropped. The shift of the index by one leaves q with the range that the smaller solve
    // expects.
    m(i + 1) = standard_complex_laurentials::maximal_degree(p(i + 1), k);
    q(i) = tls::faced(k, m(i + 1), p(i + 1));
    tls::reduce(k, q(i));
  }
  solution_list fs;
  try {
    // A node with a subtree passes it on; otherwise solve is called with the system alone and
    // builds a tree itself.
    const natural c = (nd.ltv == nullptr || tl::is_null(*nd.ltv)) ? solve(file, q, fs)
                                                                  : solve(file, q, *nd.ltv, fs);
    const poly r = re_arrange(p(p.first()));
    poly f = tls::faced(k, m(m.first()), r);
    const link_to_vector zero = std::make_shared<vector>(zero_of(p));
    // The start equation is the face of the first polynomial plus its constant term, as in the
    // homotopy at t = 0. The constant is added just when the face lacks it; otherwise, as for m1 =
    // 0, it would count twice.
    if (exactly_zero(standard_complex_laurentials::coeff(f, zero)))
      standard_complex_laurentials::add(f,
                                        term{standard_complex_laurentials::coeff(r, zero), zero});
    solution_list found = project_on_first_and_solve(f, k, fs);
    standard_complex_solutions::set_continuation_parameter(found, {0.0, 0.0});
    solution_list last = last_of(sols);
    sl::concat(sols, last, found);
    // The records of found live on in sols, so its nodes alone are released, whereas the face
    // solutions have served their purpose and go entirely.
    standard_complex_solutions::shallow_clear(found);
    standard_complex_solutions::deep_clear(fs);
    // At a face solution the first equation becomes a constant plus a multiple of x_k^m1, with m1
    // roots: 2 face roots and m1 = 3 count 6.
    return count_product(c, m(m.first()));
  } catch (...) {
    standard_complex_solutions::deep_clear(fs);
    throw;
  }
}

solution_list project_on_first_and_solve(const poly& f, integer k, const solution_list& fs) {
  solution_list first, last;
  try {
    for (const auto& ls : items(fs)) {
      const standard_complex_solutions::solution& s = *ls;
      const poly g = substitute(f, s.v, k);
      const natural terms = standard_complex_laurentials::number_of_terms(g);
      // When fewer than two terms survive the substitution, no nonzero x_k solves the equation,
      // and this face solution yields no start solution.
      if (terms < 2) continue;
      const complex_vector roots = terms == 2 ? binomial_roots(g) : one_unknown_solve(g);
      solution_list extended = transforming_solutions::insert(roots, k, s);
      sl::concat(first, last, extended);
      standard_complex_solutions::shallow_clear(extended);
    }
  } catch (...) {
    standard_complex_solutions::deep_clear(first);
    throw;
  }
  return first;
}

}  // namespace quellix::mixed_homotopy_continuation
