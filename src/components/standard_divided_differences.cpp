/*
 * Builds the equation of a sampled curve in rotated coordinates, evaluates it, expands it in x1
 * and x2, and measures it at samples. Creating the interpolator condenses the grid into a rotation
 * and one table of nodes, y2 values and scale factors. The evaluator is built from that table by
 * running the difference steps on coefficient vectors, while the Taylor form is built by
 * evaluating the interpolator on a triangle of nodes. Both then carry their own rotation and nodes
 * and no longer need the interpolator. The difference steps overwrite their work vector, so
 * callers must run i upwards and, within it, j from i down to 0.
 */
#include "components/standard_divided_differences.hpp"

#include "components/rectangular_sample_grids.hpp"
#include "components/sample_points.hpp"
#include "components/standard_trace_interpolators.hpp"
#include "numbers/standard_complex_numbers_io.hpp"
#include "numbers/standard_integer_numbers_io.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "vectors/standard_natural_vectors.hpp"

namespace quellix::standard_divided_differences {

namespace spl = sample_point_lists;
namespace sp = sample_points;
namespace rsg = rectangular_sample_grids;
namespace scp = standard_complex_polynomials;
using real_matrix = standard_floating_matrices::matrix;

namespace {

const complex_number one{1.0, 0.0};

const vector& point_of(const sp::standard_sample& s) { return rsg::point_of(s).v; }

// Entry 0 of the result is the slice's constant term and entries 1..n are its linear part.
const vector& first_slice(const sp::standard_sample& s) {
  if (!s || s->hyp.empty() || !s->hyp(1)) throw constraint_error("a sample without slices");
  return *s->hyp(1);
}

// Guards the operations that have no meaning for a null link; eval tests the link itself and
// answers 0 instead.
template <class Rep>
const Rep& deref(const std::shared_ptr<Rep>& q) {
  if (!q) throw constraint_error("divided differences: a null interpolator");
  return *q;
}

// Makes a new vector at each call, so a caller may set exponents in it without touching another
// term.
scp::degrees zeros(integer n) { return std::make_shared<standard_natural_vectors::vector>(1, n); }

poly constant(const complex_number& c) { return scp::create(scp::term{c, zeros(2)}); }

// a1 x1 + a2 x2.
poly linear(const complex_number& a1, const complex_number& a2) {
  scp::degrees d1 = zeros(2), d2 = zeros(2);
  (*d1)(1) = 1;
  (*d2)(2) = 1;
  poly p = scp::create(scp::term{a1, d1});
  scp::add(p, scp::term{a2, d2});
  return p;
}

// P(y) by Horner from its last coefficient down.
complex_number horner(const vector& p, const complex_number& y) {
  // With p = (1, 2, 3) and y = 2, r goes 3, 8, 17, which is 1 + 2*2 + 3*4.
  complex_number r = p(p.last());
  for (integer e = p.last() - 1; e >= p.first(); --e) r = r * y + p(e);
  return r;
}

}  // namespace

// ---------------------------------------------------------------------------
// Creation.

newton_interpolator1 create(const array_of_standard_sample_lists& grid) {
  // Drawing c at random makes it unlikely to meet the y2 of a sample, where a quotient would
  // divide by zero.
  return create(grid, standard_random_numbers::random1());
}

newton_interpolator1 create(const array_of_standard_sample_lists& grid, const complex_number& c) {
  const integer d = grid.last();
  // The lists must be indexed from 0, since list 0 supplies both the rotation and the reference
  // row of the scale factors.
  const sp::standard_sample& s0 = spl::head_of(grid(0));
  const integer n = sp::number_of_variables(s0);
  auto q = std::make_shared<newton_interpolator1_rep>(n, d);
  const vector& h0 = first_slice(s0);
  for (integer j = 1; j <= n; ++j) q->rot(j) = h0(j);
  matrix& g = q->grid_values;
  for (integer i = 0; i <= d; ++i) {
    spl::standard_sample_list l = grid(i);
    const sp::standard_sample& s = spl::head_of(l);
    // On a slice c0 + v . x = 0, y1 = v . x is constant and equals -c0, so a constant term of 3
    // gives the node -3. This holds for each row only because the slices are parallel and share v.
    g(i, 0) = -first_slice(s)(0);
    for (integer k = 1; k <= d; ++k) {
      // Stepping before the read, and not after it, means a list of exactly d samples is not
      // advanced past its last one.
      if (k > 1) l = spl::tail_of(l);
      g(i, k) = rsg::rotate_and_project2(q->rot, point_of(spl::head_of(l)));
    }
  }
  g(0, d + 1) = c;
  // The factor gives every row the same coefficient of y2^d, so that the first differences cancel
  // that power. With d = 1, c = 2, y(0,1) = 0 and y(1,1) = 1, g_1 = (2 - 1) / (2 - 0) = 0.5; the
  // rows are then y2 / 2 and (y2 - 1) / 2.
  for (integer i = 1; i <= d; ++i) {
    complex_number w = one;
    for (integer k = 1; k <= d; ++k) w = w * ((c - g(i, k)) / (c - g(0, k)));
    g(i, d + 1) = w;
  }
  return q;
}

newton_form_evaluator1 create(const newton_interpolator1& q) {
  const newton_interpolator1_rep& r = deref(q);
  auto e = std::make_shared<newton_form_evaluator1_rep>(r.n, r.d);
  e->rot = r.rot;
  for (integer i = 0; i <= r.d; ++i) e->abscisses(i) = r.grid_values(i, 0);
  // Once round i is done, entry j holds the difference over x_j..x_i. Going down in j is needed
  // because step j combines its own value from the previous round with entry j + 1 of this round.
  for (integer i = 0; i <= r.d; ++i)
    for (integer j = i; j >= 0; --j)
      symbolic_divided_differences(e->poly_coeffs, r.grid_values, i, j, r.d);
  return e;
}

newton_taylor_form1 create(const newton_interpolator1& q, const vector& y) {
  const newton_interpolator1_rep& r = deref(q);
  const integer d = r.d;
  auto t = std::make_shared<newton_taylor_form1_rep>(r.n, d);
  t->rot = r.rot;
  for (integer i = 0; i <= d; ++i) {
    t->ordinates(i) = y(i);
    t->abscisses(i) = r.grid_values(i, 0);
  }
  vector z(1, 2);
  // Only nodes with i + j <= d are filled, which is enough for total degree d. Each node is turned
  // back to the original coordinates because eval applies the rotation itself.
  for (integer i = 0; i <= d; ++i)
    for (integer j = 0; j <= d - i; ++j) {
      z(1) = t->abscisses(i);
      z(2) = y(j);
      t->dd_table(i, j) = eval(q, rsg::inverse_rotate(r.rot, z));
    }
  // Column d and row d have a single entry in the triangle and need no differences, hence i < d.
  for (integer i = 0; i < d; ++i) column_divided_differences(t->dd_table, t->abscisses, d, i);
  for (integer i = 0; i < d; ++i) row_divided_differences(t->dd_table, t->ordinates, d, i);
  return t;
}

// ---------------------------------------------------------------------------
// Evaluation.

complex_number eval(const newton_interpolator1& q, const vector& x) {
  if (!q) return {0.0, 0.0};
  const integer d = q->d;
  const vector y = rsg::rotate_and_project(q->rot, x);
  vector f(0, d);
  for (integer i = 0; i <= d; ++i)
    for (integer j = i; j >= 0; --j)
      numerical_divided_differences(f, y(2), q->grid_values, i, j, d);
  // f(0) is the difference over all nodes and f(d) the plain value at x_d, so the nodes used are
  // x_1..x_d and x_0 does not appear. For d = 2 this is (f(0) (y1 - x_1) + f(1)) (y1 - x_2) +
  // f(2).
  complex_number p = f(0);
  for (integer k = 1; k <= d; ++k) p = p * (y(1) - q->grid_values(k, 0)) + f(k);
  return p;
}

complex_number eval(const newton_form_evaluator1& q, const vector& x) {
  if (!q) return {0.0, 0.0};
  const vector y = rsg::rotate_and_project(q->rot, x);
  complex_number p = horner(*q->poly_coeffs(0), y(2));
  for (integer k = 1; k <= q->d; ++k)
    p = p * (y(1) - q->abscisses(k)) + horner(*q->poly_coeffs(k), y(2));
  return p;
}

// Nested Horner: the inner loop sums row i in y2, the outer one combines the rows in y1. For d = 1
// it gives dd(1,0) (y1 - a_0) + dd(0,1) (y2 - b_0) + dd(0,0); the last node of each direction is
// not used.
complex_number eval_form1(const newton_taylor_form1_rep& q, const vector& x) {
  const integer d = q.d;
  const vector y = rsg::rotate_and_project(q.rot, x);
  complex_number r = q.dd_table(d, 0);
  for (integer i = d - 1; i >= 0; --i) {
    complex_number acc = q.dd_table(i, d - i);
    for (integer j = d - i - 1; j >= 0; --j) acc = acc * (y(2) - q.ordinates(j)) + q.dd_table(i, j);
    r = r * (y(1) - q.abscisses(i)) + acc;
  }
  return r;
}

complex_number eval(const newton_taylor_form1& q, const vector& x) {
  if (!q) return {0.0, 0.0};
  return eval_form1(*q, x);
}

// ---------------------------------------------------------------------------
// Expansion.

poly_sys expand_coefficients(const newton_form_evaluator1& q) {
  const newton_form_evaluator1_rep& e = deref(q);
  poly_sys s(0, e.d);
  for (integer j = 0; j <= e.d; ++j) s(j) = substitute(*e.poly_coeffs(j), e.rot(1), e.rot(2));
  return s;
}

poly expand(const newton_form_evaluator1& q, const poly_sys& s) {
  const newton_form_evaluator1_rep& e = deref(q);
  // For samples on a curve of degree d, P_j has degree at most j, so higher terms are roundoff.
  // Dropping them keeps the result at total degree d, as each step below raises the degree by one.
  const poly_sys t = extend_and_trunc(s);
  const poly lin = linear(e.rot(1), e.rot(2));
  poly p;
  scp::copy(t(0), p);
  for (integer k = 1; k <= e.d; ++k) {
    poly factor;
    scp::copy(lin, factor);
    scp::add(factor, scp::term{-e.abscisses(k), zeros(2)});
    scp::mul(p, factor);
    scp::add(p, t(k));
  }
  return p;
}

poly expand(const newton_form_evaluator1& q) { return expand(q, expand_coefficients(q)); }

// ---------------------------------------------------------------------------
// Accuracy, selectors and release.

real_matrix errors(const newton_interpolator1& q, const array_of_standard_sample_lists& grid) {
  // Creation reads just the first d samples of a list, so further ones serve as independent test
  // points. The other lists must be at least as long as the first.
  const integer len = grid.empty() ? 0 : static_cast<integer>(spl::length_of(grid(grid.first())));
  real_matrix res(grid.first(), grid.last(), 1, len);
  for (integer i = grid.first(); i <= grid.last(); ++i) {
    spl::standard_sample_list l = grid(i);
    for (integer j = 1; j <= len; ++j, l = spl::tail_of(l))
      res(i, j) = standard_complex_numbers::absval(eval(q, point_of(spl::head_of(l))));
  }
  return res;
}

double maximal_error(const real_matrix& m) {
  return standard_trace_interpolators::maximal_error(m);
}

double maximal_error(const newton_interpolator1& q, const array_of_standard_sample_lists& grid) {
  return maximal_error(errors(q, grid));
}

integer degree(const newton_interpolator1& q) { return deref(q).d; }
integer degree(const newton_taylor_form1& q) { return deref(q).d; }
integer dimension(const newton_interpolator1& q) { return deref(q).n; }
integer dimension(const newton_taylor_form1& q) { return deref(q).n; }

void clear(newton_interpolator1& q) { q.reset(); }
void clear(newton_form_evaluator1& q) { q.reset(); }
void clear(newton_taylor_form1& q) { q.reset(); }

// ---------------------------------------------------------------------------
// The steps.

void numerical_divided_differences(vector& f, const complex_number& y2, const matrix& grid_values,
                                   integer i, integer j, integer d) {
  if (i != j) {
    f(j) = (f(j) - f(j + 1)) / (grid_values(j, 0) - grid_values(i, 0));
    return;
  }
  // Row 0 keeps c in the column where the other rows keep their factor, so g_0 = 1 has to be
  // supplied separately.
  const complex_number& c = grid_values(0, d + 1);
  f(j) = j == 0 ? one : grid_values(j, d + 1);
  for (integer k = 1; k <= d; ++k)
    f(j) = f(j) * ((y2 - grid_values(i, k)) / (c - grid_values(i, k)));
}

void symbolic_divided_differences(vecvec& poly_coeffs, const matrix& grid_values, integer i,
                                  integer j, integer d) {
  if (i != j) {
    vector& p = *poly_coeffs(j);
    standard_complex_vectors::sub(p, *poly_coeffs(j + 1));
    standard_complex_vectors::mul(p, one / (grid_values(j, 0) - grid_values(i, 0)));
    return;
  }
  auto p = std::make_shared<vector>(0, d);
  (*p)(0) = i == 0 ? one : grid_values(i, d + 1);
  // Starting from the constant g_i, the d factors raise the degree to exactly d, so mul_fac loses
  // no power here.
  for (integer k = 1; k <= d; ++k) mul_fac(*p, grid_values(i, k), grid_values(0, d + 1));
  poly_coeffs(j) = p;
}

void mul_fac(vector& p, const complex_number& a, const complex_number& b) {
  const complex_number den = b - a;
  // Runs downwards so that p(e - 1) is still the old coefficient. With p = (1, 0), a = 2 and b = 5
  // the result is (-2/3, 1/3), which is 1 at y = b.
  for (integer e = p.last(); e > p.first(); --e) p(e) = (p(e - 1) - a * p(e)) / den;
  p(p.first()) = (-a) * p(p.first()) / den;
}

poly substitute(const vector& p, const complex_number& a, const complex_number& b) {
  const poly lin = linear(b, -a);
  poly res = constant(p(p.last()));
  for (integer e = p.last() - 1; e >= p.first(); --e) {
    scp::mul(res, lin);
    scp::add(res, scp::term{p(e), zeros(2)});
  }
  return res;
}

poly extend_and_trunc(const poly& p, integer n, integer t) {
  poly res;
  scp::for_each_term(p, [&](const scp::term& term, bool&) {
    scp::degrees dg = zeros(n);
    integer total = 0;
    // A term without exponents counts as a constant and is kept for any t >= 0.
    if (term.dg)
      for (integer k = term.dg->first(); k <= term.dg->last(); ++k) {
        (*dg)(k) = (*term.dg)(k);
        total += static_cast<integer>((*term.dg)(k));
      }
    if (total <= t) scp::add(res, scp::term{term.cf, dg});
  });
  return res;
}

poly_sys extend_and_trunc(const poly_sys& s) {
  poly_sys res(s.first(), s.last());
  for (integer j = s.first(); j <= s.last(); ++j) res(j) = extend_and_trunc(s(j), 2, j);
  return res;
}

// Works in place from the bottom row up, so row r - 1 still holds the lower order. Values 0, 1, 4
// on nodes 0, 1, 2 become 0, 1, 3 and then 0, 1, 1.
void column_divided_differences(matrix& dd_table, const vector& abscisses, integer d, integer i) {
  const integer m = d - i;
  for (integer k = 1; k <= m; ++k)
    for (integer r = m; r >= k; --r)
      dd_table(r, i) = (dd_table(r, i) - dd_table(r - 1, i)) / (abscisses(r) - abscisses(r - k));
}

void row_divided_differences(matrix& dd_table, const vector& ordinates, integer d, integer i) {
  const integer m = d - i;
  for (integer k = 1; k <= m; ++k)
    for (integer c = m; c >= k; --c)
      dd_table(i, c) = (dd_table(i, c) - dd_table(i, c - 1)) / (ordinates(c) - ordinates(c - k));
}

// Entry (i, j) depends only on nodes 0..i and 0..j, so the leading triangle can be taken over
// without recomputing a difference.
newton_taylor_form1_rep truncate(integer d2, const newton_taylor_form1_rep& q1) {
  newton_taylor_form1_rep r(q1.n, d2);
  r.rot = q1.rot;
  for (integer i = 0; i <= d2; ++i) {
    r.abscisses(i) = q1.abscisses(i);
    r.ordinates(i) = q1.ordinates(i);
    for (integer j = 0; j <= d2 - i; ++j) r.dd_table(i, j) = q1.dd_table(i, j);
  }
  return r;
}

}  // namespace quellix::standard_divided_differences
