/*
 * Rebuilds the equation of a curve from samples on parallel slices. A sample becomes a pair: the
 * abscissa of its slice and a projected ordinate. In one slice the ordinates are the roots of y^d
 * + T1(x) y^(d-1) + ... + Td(x), so Ti is (-1)^i times their i-th elementary symmetric function,
 * and interpolating it over i + 1 slices gives Ti as a polynomial of degree i. Full grids do this
 * directly; triangular grids first compute the ordinates lacking in later slices from the traces
 * already found. Evaluation and expansion then read the traces in the same Horner order.
 */
#include "components/curve_trace_interpolators.hpp"

#include <utility>

#include "components/rectangular_sample_grids.hpp"
#include "components/sample_points.hpp"
#include "components/standard_power_traces.hpp"
#include "components/standard_univariate_interpolators.hpp"
#include "numbers/errors.hpp"
#include "numbers/standard_complex_numbers_io.hpp"
#include "numbers/standard_floating_numbers_io.hpp"
#include "numbers/standard_integer_numbers_io.hpp"
#include "polynomials/standard_durand_kerner.hpp"
#include "vectors/standard_complex_vectors_io.hpp"
#include "vectors/standard_random_vectors.hpp"

namespace quellix::standard_trace_interpolators {

namespace tf = text_files;
namespace spl = sample_point_lists;
namespace sp = sample_points;
namespace rsg = rectangular_sample_grids;
namespace sui = standard_univariate_interpolators;
namespace scp = standard_complex_polynomials;
using real_matrix = standard_floating_matrices::matrix;

namespace {

// The number of unknowns and the normal c(1..n) of the first slice of the
// first sample of l.
struct first_slice {
  integer n;
  vector normal;
};

// The first slice of a sample, read in place.
const vector& first_slice_of(const sp::standard_sample& s) {
  // The reference handed back points into the sample, so the sample must outlive its use.
  if (!s || s->hyp.empty() || !s->hyp(1)) throw constraint_error("a sample without slices");
  return *s->hyp(1);
}

first_slice normal_of(const standard_sample_list& l) {
  const sp::standard_sample& s = spl::head_of(l);
  const integer n = sp::number_of_variables(s);
  const vector& c = first_slice_of(s);
  first_slice r{n, vector(1, n)};
  // The constant c(0) stays out: parallel slices share the normal, while c(0) moves from one slice
  // to the next.
  for (integer j = 1; j <= n; ++j) r.normal(j) = c(j);
  return r;
}

// The abscissae x(0..d) and the values R(1..d, 0..d) of a grid of lists
// 0..d, with the first slice of list 0.
struct grid_values {
  integer d;
  first_slice f;
  vector x;
  matrix r;
};

grid_values values_of(const array_of_standard_sample_lists& grid) {
  // The degree comes from the number of lists, not from the samples: lists 0..3 stand for a cubic
  // and are taken to hold three points each.
  const integer d = grid.last();
  grid_values g{d, normal_of(grid(0)), rsg::abscisses(grid, static_cast<natural>(d)), matrix()};
  g.r = rsg::rotate_samples(static_cast<natural>(d), static_cast<natural>(d), g.f.normal, grid);
  return g;
}

// The power form through (x(j), y(j)), j = 0..last of y.
vector through(const vector& x, const vector& y) {
  // The length of y sets the degree of the result; abscissae past y.last() are not used.
  const vector xs = head(x, y.last());
  return sui::expand(sui::create(xs, y), xs);
}

void put_integer(tf::file_type& file, integer i) { standard_integer_numbers_io::put(file, i, 1); }

void put_number_line(tf::file_type& file, const complex_number& c) {
  standard_complex_numbers_io::put(file, c);
  tf::new_line(file);
}

// The symmetric functions of a matrix: of columns 0..i of every row i >= 0
// (silent), or of every entry (reporting); then the signs of the traces.
template <class Entry>
matrix signed_sums(const matrix& m, bool every_column, Entry entry) {
  matrix t(m.first_row(), m.last_row(), m.first_column(), m.last_column());
  for (integer i = m.first_row(); i <= m.last_row(); ++i) {
    if (every_column) {
      for (integer j = m.first_column(); j <= m.last_column(); ++j) t(i, j) = entry(i, j);
    } else if (i >= 0) {
      // Row i feeds a polynomial of degree i, which needs the i + 1 values in columns 0..i.
      // Entries to the right are not computed, and interpolate does not read them.
      for (integer j = 0; j <= i; ++j) t(i, j) = entry(i, j);
    }
  }
  adjust_signs(t);
  return t;
}

// Adds up the products of k different rows of one column: it picks the topmost row r and leaves
// the other k - 1 factors to power_sum on the rows below. Entries 2, 3, 5 with k = 2 give 2 * (3 +
// 5) + 3 * 5 = 31. k must be at least 1, where the recursion ends; with more factors than rows the
// loop is empty and the sum is 0.
template <class Report>
complex_number symmetric(integer first, integer k, integer col, const matrix& m, Report report) {
  complex_number acc{0.0, 0.0};
  const integer last = m.last_row();
  if (k == 1) {
    for (integer r = first; r <= last; ++r) {
      report(r);
      acc = acc + m(r, col);
    }
    return acc;
  }
  for (integer r = first; r <= last - k + 1; ++r) {
    report(r);
    acc = acc + m(r, col) * power_sum(r + 1, k - 1, col, m);
  }
  return acc;
}

// Completing column i takes traces 1..i-1, and trace i takes columns 0..i, so the two steps
// alternate. Trace 1 starts this off from columns 0 and 1, which must be full. For d = 3, list 2
// needs two samples and list 3 only one. The degree here is the length of list 0.
template <class Report>
trace_interpolator1 triangle(const array_of_standard_sample_lists& grid, Report samples) {
  const standard_sample_list& l0 = grid(0);
  const integer d = static_cast<integer>(spl::length_of(l0));
  const first_slice f = normal_of(l0);
  auto res = std::make_shared<trace_interpolator1_rep>(f.n, d);
  res->slice_normal = f.normal;
  const vector x = rsg::abscisses(grid, static_cast<natural>(d));
  matrix r = rsg::rotate_samples(static_cast<natural>(d), static_cast<natural>(d), f.normal, grid);
  res->traces(1) = std::make_shared<vector>(through(x, power_sums(1, r)));
  for (integer i = 2; i <= d; ++i) {
    samples(r, x, i, res->traces);
    res->traces(i) = std::make_shared<vector>(through(x, power_sums(i, r)));
  }
  return res;
}

// Finds the i - 1 missing ordinates of column i, which go into its last rows. With four rows and i
// = 3, rows 1 and 2 are known and rows 3 and 4 are the roots of a quadratic. The order in which
// the roots are stored is free, because the sums taken over the column later are symmetric.
template <class Roots>
void complete(matrix& r, const vector& x, integer i, const vecvec& traces, Roots find_roots) {
  const integer last = r.last_row();
  if (i == 2) {
    // Trace 1 is minus the sum of the column, so one missing ordinate needs no root finding. If
    // the trace is -10 at x(2) and the known entries are 2 and 5, the last one is 10 - 2 - 5 = 3.
    complex_number v = -sui::evalc(*traces(1), x(2));
    for (integer k = r.first_row(); k <= last - 1; ++k) v = v - r(k, 2);
    r(last, 2) = v;
    return;
  }
  vector t(1, i - 1);
  for (integer k = 1; k <= i - 1; ++k) t(k) = sui::evalc(*traces(k), x(i));
  // The traces at x(i) describe the whole column, missing rows included. Power sums are used
  // because the share of the known rows can simply be subtracted from them, which the products
  // inside the traces do not allow.
  vector s = standard_power_traces::traces_to_power_sums(t);
  for (integer k = 1; k <= i - 1; ++k) {
    complex_number known{0.0, 0.0};
    for (integer row = 1; row <= last - i + 1; ++row)
      known = known + standard_complex_numbers::power(r(row, i), k);
    s(k) = s(k) - known;
  }
  const vector u = standard_power_traces::power_sums_to_traces(s);
  vector c(0, i - 1);
  // Monic, with ascending coefficients: for i = 3, c is (u(2), u(1), 1), that is y^2 + u(1) y +
  // u(2).
  c(i - 1) = complex_number{1.0, 0.0};
  for (integer k = 1; k <= i - 1; ++k) c(i - 1 - k) = u(k);
  const vector z = find_roots(c);
  for (integer m = 1; m <= i - 1; ++m) r(last - i + 1 + m, i) = z(m);
}

// z and res of the Durand-Kerner sweeps on p.
struct found_roots {
  vector z, res;
};

// Durand-Kerner moves all approximations together and needs them distinct at the start, which
// random points provide. The order of the roots can therefore change from run to run.
found_roots sweep(const vector& p) {
  const integer m = p.last();
  found_roots f{standard_random_vectors::random_complex_vector(1, m), vector(1, m)};
  natural nb = 0;
  bool fail = false;
  standard_durand_kerner::silent_durand_kerner(p, f.z, f.res, 10 * m, 1.0e-14, nb, fail);
  return f;
}

// ---------------------------------------------------------------------------
// expand.

poly constant(integer n, const complex_number& c) { return scp::create(scp::term{c, zeros(n)}); }

// v(1) x1 + ... + v(n) xn.
poly convert(integer n, const vector& v) {
  // Entries of v past n are not read; expand relies on this when it passes the longer
  // slice_normal.
  poly p;
  for (integer j = 1; j <= n; ++j) {
    scp::degrees dg = zeros(n);
    (*dg)(j) = 1;
    scp::add(p, scp::term{v(j), dg});
  }
  return p;
}

// c2 x1 - c1 x2.
poly convert(integer n, const complex_number& c1, const complex_number& c2) {
  // Each term gets its own exponent vector, as one vector behind two shared pointers would give
  // both terms the same exponents.
  scp::degrees d1 = zeros(n), d2 = zeros(n);
  (*d1)(1) = 1;
  (*d2)(2) = 1;
  poly p = scp::create(scp::term{c2, d1});
  scp::sub(p, scp::term{c1, d2});
  return p;
}

// c(m) a^m + ... + c(0) by Horner.
poly substitute(integer n, const vector& c, const poly& a) {
  // For c = (5, 0, 2), p runs through 2, 2a and 2a^2 + 5; a constant c skips the loop.
  poly p = constant(n, c(c.last()));
  for (integer k = c.last() - 1; k >= 0; --k) {
    scp::mul(p, a);
    scp::add(p, scp::term{c(k), zeros(n)});
  }
  return p;
}

}  // namespace

// ---------------------------------------------------------------------------
// The linear trace test.

vector create(const array_of_standard_sample_lists& grid, integer i) {
  const standard_sample_list& l0 = grid(0);
  const first_slice f = normal_of(l0);
  const natural len = spl::length_of(l0);
  // The fit uses slices 0..i alone. For i = 1 it is a line through two slices, which leaves a
  // third slice as an independent check.
  const vector x = rsg::abscisses(grid, static_cast<natural>(i));
  const matrix r = rsg::rotate_samples(len, static_cast<natural>(i), f.normal, grid);
  return through(x, power_sums(i, r));
}

// Gives two values of trace i in the slice of s: val from the coefficients c, ps from the samples
// themselves. Samples with ordinates 2 and 5 give ps = -7 for i = 1 and ps = 10 for i = 2.
void eval_trace(const vector& c, integer i, const standard_sample_list& s, complex_number& val,
                complex_number& ps) {
  const vector& w = first_slice_of(spl::head_of(s));
  // On the slice w(0) + w(1) x1 + ... = 0 the linear part has the value -w(0), which serves as the
  // abscissa.
  const complex_number a = -w(0);
  matrix y(1, static_cast<integer>(spl::length_of(s)), 0, 0);
  integer r = 0;
  for (const auto& sample : items(s))
    y(++r, 0) = rsg::rotate_and_project2(w, rsg::point_of(sample).v);
  val = sui::evalc(c, a);
  ps = power_sum(1, i, 0, y);
  if (i % 2 != 0) ps = -ps;
}

// When c was made by create on the same grid, slices 0..i differ by round-off only, and the slices
// after i carry the real test.
double maximal_error(const vector& c, integer i, const array_of_standard_sample_lists& grid) {
  double res = 0.0;
  for (integer j = grid.first(); j <= grid.last(); ++j) {
    complex_number val, ps;
    eval_trace(c, i, grid(j), val, ps);
    const double e = standard_complex_numbers::absval(val - ps);
    if (e > res) res = e;
  }
  return res;
}

// ---------------------------------------------------------------------------
// Symmetric functions.

complex_number power_sum(integer first, integer k, integer col, const matrix& m) {
  return symmetric(first, k, col, m, [](integer) {});
}

// Only the outer row of each product is written, since the inner sums go through the silent form:
// three rows with k = 2 in column 0 give " + m(1,0)* + m(2,0)*".
complex_number power_sum(tf::file_type& file, integer first, integer k, integer col,
                         const matrix& m) {
  const complex_number r = symmetric(first, k, col, m, [&](integer row) {
    tf::put(file, " + m(");
    put_integer(file, row);
    tf::put(file, ",");
    put_integer(file, col);
    tf::put(file, k > 1 ? ")*" : ")");
  });
  tf::new_line(file);
  return r;
}

// The signed values of trace i in slices 0..i, ready for through. Those columns must be filled,
// which is why triangle completes column i before it calls this.
vector power_sums(integer i, const matrix& m) {
  vector p(0, i);
  for (integer j = 0; j <= i; ++j) {
    p(j) = power_sum(1, i, j, m);
    if (i % 2 != 0) p(j) = -p(j);
  }
  return p;
}

matrix power_sums(const matrix& m) {
  return signed_sums(m, false, [&](integer i, integer j) { return power_sum(1, i, j, m); });
}

// Fills the columns right of the diagonal as well, because test_residuals compares trace 1 with
// row 1 in each slice, while the interpolation of that trace needs columns 0 and 1 only.
matrix power_sums(tf::file_type& file, const matrix& m) {
  return signed_sums(m, true, [&](integer i, integer j) { return power_sum(file, 1, i, j, m); });
}

// The parity is that of the row number, not of the position: rows 1 and 3 are negated, row 2 is
// kept. It works in place, so a second call undoes the first.
void adjust_signs(matrix& m) {
  bool odd = m.last_row() % 2 != 0;
  for (integer i = m.last_row(); i >= m.first_row(); --i) {
    if (odd)
      for (integer j = m.first_column(); j <= m.last_column(); ++j) m(i, j) = -m(i, j);
    odd = !odd;
  }
}

// ---------------------------------------------------------------------------
// The curve interpolator.

vecvec interpolate(const vector& x, const matrix& t) {
  const integer d = t.last_row();
  vecvec res(1, d);
  for (integer i = 1; i <= d; ++i) {
    vector y(0, i);
    for (integer j = 0; j <= i; ++j) y(j) = t(i, j);
    res(i) = std::make_shared<vector>(through(x, y));
  }
  return res;
}

// Interpolates silently first and then replays the input and result of each trace. The closing
// pairs compare at the nodes themselves, so they show rounding in the interpolation, not whether
// the samples lie on one curve.
vecvec interpolate(tf::file_type& file, const vector& x, const matrix& t) {
  const vecvec res = interpolate(x, t);
  for (integer i = 1; i <= t.last_row(); ++i) {
    const vector xs = head(x, i);
    tf::put_line(file, "The vector x : ");
    standard_complex_vectors_io::put_line(file, xs);
    vector y(0, i);
    for (integer j = 0; j <= i; ++j) y(j) = t(i, j);
    tf::put_line(file, "The vector y : ");
    standard_complex_vectors_io::put_line(file, y);
    tf::put_line(file, "The coefficients : ");
    standard_complex_vectors_io::put_line(file, *res(i));
    tf::put_line(file, "evaluating and comparing : ");
    for (integer j = 0; j <= i; ++j) {
      put_number_line(file, sui::evalc(*res(i), x(j)));
      put_number_line(file, y(j));
    }
  }
  return res;
}

trace_interpolator1_rep create_rep(const array_of_standard_sample_lists& grid) {
  const grid_values g = values_of(grid);
  trace_interpolator1_rep res(g.f.n, g.d);
  res.slice_normal = g.f.normal;
  res.traces = interpolate(g.x, power_sums(g.r));
  return res;
}

trace_interpolator1 create(const array_of_standard_sample_lists& grid) {
  return std::make_shared<trace_interpolator1_rep>(create_rep(grid));
}

trace_interpolator1 create(tf::file_type& file, const array_of_standard_sample_lists& grid) {
  const grid_values g = values_of(grid);
  auto res = std::make_shared<trace_interpolator1_rep>(g.f.n, g.d);
  res->slice_normal = g.f.normal;
  const matrix t = power_sums(file, g.r);
  res->traces = interpolate(file, g.x, t);
  test_residuals(file, g.x, t, res->traces);
  return res;
}

// Trace 1 is fixed by slices 0 and 1, so the lines from slice 2 on show whether the samples have a
// linear trace. Row 1 of t must be filled for each index of x, as the reporting power_sums does.
void test_residuals(tf::file_type& file, const vector& x, const matrix& t, const vecvec& traces) {
  tf::put_line(file, "Evaluating trace 1 in the slices : ");
  for (integer j = x.first(); j <= x.last(); ++j) {
    tf::put(file, "At slice ");
    put_integer(file, j);
    tf::put_line(file, " :");
    tf::put(file, "Calculated : ");
    put_number_line(file, sui::evalc(*traces(1), x(j)));
    tf::put(file, "Sampled    : ");
    put_number_line(file, t(1, j));
  }
}

// Horner in the ordinate ay(2), with the traces taken at the abscissa ay(1): for d = 2 this is (y
// + T1(x)) y + T2(x). The value is near 0 for points on the curve.
complex_number eval(const trace_interpolator1_rep& t, const vector& x) {
  const vector ay = rsg::rotate_and_project(t.slice_normal, x);
  complex_number r{1.0, 0.0};
  for (integer i = 1; i <= t.d; ++i) r = r * ay(2) + sui::evalc(*t.traces(i), ay(1));
  return r;
}

// A null interpolator gives 0, just as a point on the curve does; degree and dimension tell the
// cases apart by returning -1.
complex_number eval(const trace_interpolator1& t, const vector& x) {
  return t ? eval(*t, x) : complex_number{0.0, 0.0};
}

vector trace(const trace_interpolator1_rep& t, integer i) { return *t.traces(i); }

integer degree(const trace_interpolator1& t) { return t ? t->d : -1; }

integer dimension(const trace_interpolator1& t) { return t ? t->n : -1; }

// Follows eval with polynomials in place of numbers, a for the abscissa and b for the ordinate:
// for d = 2 it builds (b + T1(a)) b + T2(a). The result is in the first t.n - 1 unknowns, at least
// two of them, since b is made of x1 and x2.
poly expand(const trace_interpolator1_rep& t) {
  const integer n = t.n - 1;
  if (n < 2) throw constraint_error("expand: a curve in fewer than 3 unknowns");
  const poly a = convert(n, t.slice_normal);
  const poly b = convert(n, t.slice_normal(1), t.slice_normal(2));
  poly p = constant(n, complex_number{1.0, 0.0});
  for (integer i = 1; i <= t.d; ++i) {
    scp::mul(p, b);
    scp::add(p, substitute(n, *t.traces(i), a));
  }
  // The equation is fixed only up to a constant factor, so it is scaled to leading coefficient 1.
  // Coefficients of modulus up to 1.0e-10 are passed over in that choice, but stay in p.
  const complex_number lc = leading_coefficient(p, 1.0e-10);
  scp::mul(p, complex_number{1.0, 0.0} / lc);
  return p;
}

poly expand(const trace_interpolator1& t) { return t ? expand(*t) : poly(); }

// The first list sets the number of columns: further samples of a longer list are left out, and a
// shorter list does not fill its row.
real_matrix errors(const trace_interpolator1& t, const array_of_standard_sample_lists& grid) {
  const integer len = grid.empty() ? 0 : static_cast<integer>(spl::length_of(grid(grid.first())));
  real_matrix res(grid.first(), grid.last(), 1, len);
  for (integer i = grid.first(); i <= grid.last(); ++i) {
    integer j = 1;
    for (const auto& sample : items(grid(i))) {
      if (j > len) break;
      res(i, j++) = standard_complex_numbers::absval(eval(t, rsg::point_of(sample).v));
    }
  }
  return res;
}

// Writes the complex values, where errors keeps their moduli, and follows each list to its end
// whatever the length of the first.
void write_errors(tf::file_type& file, const trace_interpolator1& t,
                  const array_of_standard_sample_lists& grid) {
  for (integer i = grid.first(); i <= grid.last(); ++i) {
    integer j = 1;
    for (const auto& sample : items(grid(i))) {
      tf::put(file, "(");
      put_integer(file, i);
      tf::put(file, ",");
      put_integer(file, j++);
      tf::put(file, ") : ");
      put_number_line(file, eval(t, rsg::point_of(sample).v));
    }
  }
}

double maximal_error(const real_matrix& m) {
  // The search starts from a real entry, so the matrix needs at least one row and one column.
  double res = m(m.first_row(), m.first_column());
  for (integer i = m.first_row(); i <= m.last_row(); ++i)
    for (integer j = m.first_column(); j <= m.last_column(); ++j)
      if (m(i, j) > res) res = m(i, j);
  return res;
}

double maximal_error(const trace_interpolator1& t, const array_of_standard_sample_lists& grid) {
  return maximal_error(errors(t, grid));
}

// Lets go of this handle only; the interpolator lives on while another shared pointer holds it.
void clear(trace_interpolator1& t) { t.reset(); }

// ---------------------------------------------------------------------------
// Triangular grids.

trace_interpolator1 create_on_triangle(tf::file_type& file,
                                       const array_of_standard_sample_lists& grid) {
  return triangle(grid, [&file](matrix& r, const vector& x, integer i, const vecvec& traces) {
    newton_samples(file, r, x, i, traces);
  });
}

trace_interpolator1 create_on_triangle(const array_of_standard_sample_lists& grid) {
  return triangle(grid, [](matrix& r, const vector& x, integer i, const vecvec& traces) {
    newton_samples(r, x, i, traces);
  });
}

// Changes column i of r in place; traces 1..i-1 must be set and i starts at 2. For i = 2 no roots
// are sought, so nothing is written to the file.
void newton_samples(tf::file_type& file, matrix& r, const vector& x, integer i,
                    const vecvec& traces) {
  complete(r, x, i, traces, [&file](const vector& c) { return roots(file, c); });
}

void newton_samples(matrix& r, const vector& x, integer i, const vecvec& traces) {
  complete(r, x, i, traces, [](const vector& c) { return roots(c); });
}

vector roots(tf::file_type& file, const vector& p) {
  const found_roots f = sweep(p);
  tf::put_line(file, "The roots of the polynomial : ");
  standard_complex_vectors_io::put_line(file, f.z);
  tf::put_line(file, "The residuals at the roots : ");
  standard_complex_vectors_io::put_line(file, f.res);
  tf::put(file, "Maximal residual at the roots : ");
  // A polynomial of degree 0 has no roots, so res can be empty and res(1) must not be read
  // unchecked.
  double mx = f.res.empty() ? 0.0 : standard_complex_numbers::absval(f.res(1));
  for (integer k = 2; k <= f.res.last(); ++k) {
    const double a = standard_complex_numbers::absval(f.res(k));
    if (a > mx) mx = a;
  }
  standard_floating_numbers_io::put(file, mx, 3, 3, 3);
  tf::new_line(file);
  return f.z;
}

vector roots(const vector& p) { return sweep(p).z; }

// ---------------------------------------------------------------------------
// What the stacked interpolators share.

vector head(const vector& x, integer i) {
  vector r(0, i);
  for (integer j = 0; j <= i; ++j) r(j) = x(j);
  return r;
}

// A new vector on each call, so a caller can set an exponent without changing another term.
scp::degrees zeros(integer n) { return std::make_shared<standard_natural_vectors::vector>(1, n); }

// Takes the first term, in the order of for_each_term, whose coefficient exceeds tol in modulus,
// and ends the walk there. Without such a term the result is 1, so dividing by it changes nothing.
complex_number leading_coefficient(const poly& p, double tol) {
  complex_number lc{1.0, 0.0};
  scp::for_each_term(p, [&](const scp::term& t, bool& go_on) {
    if (standard_complex_numbers::absval(t.cf) > tol) {
      lc = t.cf;
      go_on = false;
    }
  });
  return lc;
}

}  // namespace quellix::standard_trace_interpolators
