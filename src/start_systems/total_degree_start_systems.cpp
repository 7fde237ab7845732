/*
 * Builds start systems whose equation i is x_i^d_i - c_i, with d_i the degree of the i-th
 * polynomial of a given system, and lists their solutions by combining the roots of the single
 * equations. The equations do not share unknowns, so each solution is one root index per equation,
 * and the recursion runs through these index vectors. System and solutions match only when made
 * from the same d and c, which is why the constants are passed along or drawn once for both. The
 * same solution constructor also serves solutions of other linear systems, with their condition
 * estimate.
 */
#include "start_systems/total_degree_start_systems.hpp"

#include "linear_algebra/standard_integer_linear_solvers.hpp"
#include "numbers/standard_complex_numbers_polar.hpp"
#include "numbers/standard_floating_numbers_io.hpp"
#include "numbers/standard_integer_numbers_io.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polynomials/standard_complex_poly_sysfun.hpp"
#include "vectors/standard_complex_norms_equals.hpp"

namespace quellix::total_degree_start_systems {

namespace {

using standard_complex_numbers::complex_number;
using standard_complex_polynomials::poly;
using standard_complex_polynomials::term;

vector random_constants(integer first, integer last) {
  vector c(first, last);
  for (integer i = first; i <= last; ++i) c.unchecked(i) = standard_random_numbers::random1();
  return c;
}

// The solutions of depth j..n appended to the list, a(1..j-1) fixed.
void enumerate(const degrees_vector& d, const vector& c, degrees_vector& a, integer j,
               solution_list& first, solution_list& last) {
  // Here a names one root for each equation. For d = (2,3) the calls come in the order (1,1),
  // (1,2), (1,3), (2,1), (2,2), (2,3), the last index fastest.
  if (j > a.last()) {
    standard_complex_solutions::append(first, last, create(root(d, a, c)));
    return;
  }
  // The index vector a starts at 1 while d may start elsewhere, hence the shift by d.first(). An
  // equation of degree 0 makes this loop empty, and the whole list with it.
  for (natural k = 1; k <= d(d.first() + j - 1); ++k) {
    a(j) = k;
    enumerate(d, c, a, j + 1, first, last);
  }
}

}  // namespace

degrees_vector degrees(const poly_sys& p) {
  degrees_vector d(p.first(), p.last());
  for (integer i = p.first(); i <= p.last(); ++i)
    d.unchecked(i) = standard_complex_polynomials::degree(p.unchecked(i));
  return d;
}

// The empty vector gives 1, which agrees with solve: without equations it returns one solution of
// dimension 0.
natural product(const degrees_vector& d) {
  natural r = 1;
  for (natural x : d) r = standard_integer_linear_solvers::arithmetic::times(r, x);
  return r;
}

// The unknowns are numbered 1..n even when d starts at another index, so equation i uses unknown i
// - d.first() + 1. For degree 0 both terms are constants and the equation is 1 - c(i), the value
// that eval gives as well.
poly_sys start_system(const degrees_vector& d, const vector& c) {
  const auto n = static_cast<integer>(d.length());
  poly_sys q(d.first(), d.last());
  for (integer i = d.first(); i <= d.last(); ++i) {
    if (d(i) < 0) throw constraint_error("no start polynomial for a negative degree");
    term t;
    t.cf = standard_complex_numbers::create(1.0);
    t.dg = std::make_shared<standard_natural_vectors::vector>(1, n);
    (*t.dg)(i - d.first() + 1) = d(i);
    poly& qi = q.unchecked(i);
    standard_complex_polynomials::add(qi, t);
    t.cf = -c(i);
    (*t.dg)(i - d.first() + 1) = 0;
    standard_complex_polynomials::add(qi, t);
  }
  return q;
}

// The constants drawn here are not returned; a caller that needs them for solve can read them back
// with coefficients.
poly_sys start_system(const degrees_vector& d) {
  return start_system(d, random_constants(d.first(), d.last()));
}

poly_sys start_system(const poly_sys& p) { return start_system(degrees(p)); }

poly_sys start_system(const poly_sys& p, const vector& c) { return start_system(degrees(p), c); }

void start_system(const poly_sys& p, const vector& c, poly_sys& q, solution_list& qsols) {
  const degrees_vector d = degrees(p);
  q = start_system(d, c);
  qsols = solve(d, c);
}

// One draw of constants serves both q and qsols. Two separate draws would give solutions that do
// not satisfy q.
void start_system(const poly_sys& p, poly_sys& q, solution_list& qsols) {
  start_system(p, random_constants(p.first(), p.last()), q, qsols);
}

vector coefficients(const poly_sys& q) {
  vector c(q.first(), q.last());
  for (integer i = q.first(); i <= q.last(); ++i) {
    const auto& l = q.unchecked(i).terms();
    if (generic_lists::is_null(l)) {
      c.unchecked(i) = standard_complex_numbers::create(0.0);
      continue;
    }
    const complex_number cf1 = generic_lists::head_of(l).cf;
    const auto rest = generic_lists::tail_of(l);
    // Reads the first two terms in list order and expects the power at the head and the constant
    // behind it. Dividing by the leading coefficient allows for scaled equations: 2 x^3 - 6 gives
    // -(-6 / 2) = 3.
    c.unchecked(i) = generic_lists::is_null(rest) ? cf1 : -(generic_lists::head_of(rest).cf / cf1);
  }
  return c;
}

// Evaluates x_i^d_i - c_i by repeated multiplication, d_i - 1 products per equation, without
// building the polynomials. Here x is indexed as d is, whereas root returns its vector indexed
// from 1.
vector eval(const degrees_vector& d, const vector& c, const vector& x) {
  vector y(d.first(), d.last());
  for (integer i = d.first(); i <= d.last(); ++i) {
    complex_number r = standard_complex_numbers::create(1.0);
    if (d(i) > 0) {
      r = x(i);
      for (natural k = 2; k <= d(i); ++k) r = r * x(i);
    }
    y.unchecked(i) = r - c(i);
  }
  return y;
}

// Component i is the root numbered a(i) among the d-th roots of its constant. The ranges of d and
// a may start at different indices, so each is shifted by its own first index; c is read with the
// index of d.
vector root(const degrees_vector& d, const degrees_vector& a, const vector& c) {
  vector x(1, static_cast<integer>(d.length()));
  for (integer i = 1; i <= x.last(); ++i) {
    const integer k = d.first() + i - 1;
    x.unchecked(i) = standard_complex_numbers_polar::root(c(k), d(k), a(a.first() + i - 1));
  }
  return x;
}

solution create(const vector& x) { return create(x, 1.0); }

// The values are moved to the range 1..n whatever the range of x. The rco given is stored as it
// is: the linear-product solver passes its estimate, and the form without it stores 1.0.
solution create(const vector& x, double rco) {
  solution s(static_cast<integer>(x.length()));
  s.t = standard_complex_numbers::create(0.0);
  s.m = 1;
  for (integer i = 1; i <= s.n; ++i) s.v(i) = x(x.first() + i - 1);
  s.err = 0.0;
  s.rco = rco;
  s.res = 0.0;
  return s;
}

// The list holds all solutions at once and its length is the product of the degrees, so d =
// (10,10,10) already makes 1000 of them.
solution_list solve(const degrees_vector& d, const vector& c) {
  solution_list first, last;
  degrees_vector a(1, static_cast<integer>(d.length()));
  enumerate(d, c, a, 1, first, last);
  return first;
}

double sum_residuals(const poly_sys& p, const solution_list& sols) {
  double sum = 0.0;
  for (const auto& ls : items(sols))
    sum += standard_complex_norms_equals::max_norm(standard_complex_poly_sysfun::eval(p, ls->v));
  return sum;
}

// Returns the same total as sum_residuals, and writes each solution's largest residual on a line
// of its own, numbered from 1.
double write_residuals(text_files::file_type& file, const poly_sys& p, const solution_list& sols) {
  double sum = 0.0;
  natural k = 0;
  for (const auto& ls : items(sols)) {
    const double r =
        standard_complex_norms_equals::max_norm(standard_complex_poly_sysfun::eval(p, ls->v));
    standard_integer_numbers_io::put(file, ++k, 4);
    text_files::put(file, " : ");
    standard_floating_numbers_io::put(file, r);
    text_files::new_line(file);
    sum += r;
  }
  return sum;
}

void total_degree_info() {
  text_files::put_line("  The  total  degree  is  the  product  of  the  degrees  of  the");
  text_files::put_line("polynomials in the system.  The i-th equation of the start system");
  text_files::put_line("is a univariate polynomial in the i-th unknown of the same degree");
  text_files::put_line("as  the i-th polynomial in the system that has to be solved.  The");
  text_files::put_line("total degree equals the number of solutions of the start system. ");
}

}  // namespace quellix::total_degree_start_systems
