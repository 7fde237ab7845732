/*
 * Represents a sampled solution set of dimension k by a monic polynomial in coordinate k + 1 whose
 * lower coefficients, the traces, are Newton forms in the slice values. Samples are copied from
 * the grid into a nested vector, reduced to one signed symmetric function per grid point, and
 * interpolated degree by degree. Evaluation first maps a point to its slice values and then runs
 * through the traces, and expansion carries out the same composition on polynomials. Dimension 1
 * is handed to the curve interpolator. Functions with a file write their intermediate values, and
 * construction then uses the divided differences of the square grid.
 */
#include "components/stacked_trace_interpolators.hpp"

#include <utility>

#include "components/rectangular_sample_grids.hpp"
#include "components/sample_points.hpp"
#include "numbers/errors.hpp"
#include "numbers/standard_complex_numbers_io.hpp"
#include "numbers/standard_floating_numbers_io.hpp"
#include "numbers/standard_integer_numbers_io.hpp"
#include "polynomials/standard_embed_polynomials.hpp"
#include "vectors/standard_complex_nesvecs_io.hpp"
#include "vectors/standard_complex_vectors_io.hpp"
#include "vectors/standard_complex_vecvecs_io.hpp"

namespace quellix::standard_trace_interpolators {

namespace tf = text_files;
namespace spl = sample_point_lists;
namespace sp = sample_points;
namespace rsg = rectangular_sample_grids;
namespace scp = standard_complex_polynomials;

// ---------------------------------------------------------------------------
// Stacked grids.

namespace {

void write_integer(tf::file_type& file, integer i) { standard_integer_numbers_io::put(file, i, 1); }

void write_number_line(tf::file_type& file, const complex_number& c) {
  standard_complex_numbers_io::put(file, c);
  tf::new_line(file);
}

namespace sni = standard_nvariate_interpolators;
namespace ssg = standard_stacked_sample_grids;
namespace scn = standard_complex_nesvecs;

const stacked_sample_grid& sub_grid(const stacked_sample_grid& g, integer j) {
  return generic_stacked_sample_grids::deref(g.sub_grids(j));
}

const array_of_standard_sample_lists& bottom_lists(const stacked_sample_grid& g) {
  return generic_stacked_sample_grids::deref(g.grid);
}

const vector& point_of(const sp::standard_sample& s) { return rsg::point_of(s).v; }

// The slice values of the first sample of l.
vector rotated(const standard_sample_list& l) {
  // One sample stands for the whole list, whose samples therefore have to lie on the same slices.
  const sp::standard_sample& s = spl::head_of(l);
  return ssg::rotate(s->hyp, point_of(s));
}

link_to_nesvec new_nesvec(integer depth, integer a, integer b) {
  return std::make_shared<nesvec>(static_cast<natural>(depth), a, b);
}

// Follows the grid level by level, so the indices of a nested entry are those of the sub-grids and
// list it came from. For k = 2 and d = 3 the entries run over 0..3, 0..3 and 1..3. The grid may be
// larger than d asks for, but needs sub-grids and lists at 0..d on each level.
void fill_samples(const stacked_sample_grid& g, integer d, integer coordinate, nesvec& s) {
  for (integer j = 0; j <= d; ++j) {
    if (g.k > 1) {
      link_to_nesvec sub = new_nesvec(g.k, 0, d);
      fill_samples(sub_grid(g, j), d, coordinate, *sub);
      s.w()(j) = sub;
      continue;
    }
    link_to_nesvec leaf = new_nesvec(1, 1, d);
    // Only the first d samples of the list are read, so it must hold at least that many.
    standard_sample_list l = bottom_lists(g)(j);
    for (integer m = 1; m <= d; ++m, l = spl::tail_of(l))
      leaf->v()(m) = point_of(spl::head_of(l))(coordinate);
    s.w()(j) = leaf;
  }
}

const nesvec& at(const nesvec& s, integer j) {
  const link_to_nesvec& l = s.w()(j);
  if (!l) throw constraint_error("a nested vector with a null entry");
  return *l;
}

// (-1)^i e_i of v(1..last).
complex_number signed_trace(integer i, const vector& v) {
  // The sign makes the results the coefficients of the monic polynomial with roots v: the values 2
  // and 3 give -5 for i = 1 and 6 for i = 2, as in y^2 - 5y + 6.
  const complex_number e = power_sum(1, i, v);
  return i % 2 == 1 ? -e : e;
}

// The abscissa vectors are linked, not copied, so the forms of one interpolator share them and a
// change through one form would reach the others.
newton_form new_form(integer k, integer i, const vecvec& points) {
  auto f = std::make_shared<sni::newton_form_rep>(k, i);
  for (integer j = 1; j <= k; ++j) f->x(j) = points(j);
  return f;
}

void put_labelled(tf::file_type& file, const char* label, const nesvec& v) {
  tf::put_line(file, label);
  standard_complex_nesvecs_io::put(file, v);
}

// The power sums of degree i of the samples and their Newton form; square
// picks the divided differences of the square grid, as the reporting forms
// do.
struct one_trace {
  link_to_nesvec ps;
  newton_form f;
};

one_trace trace_form(const vecvec& points, const nesvec& samples, integer k, integer i,
                     bool square) {
  // A trace of degree i is interpolated from the indices 0..i in each direction, though each value
  // still takes in all samples extracted from its list.
  one_trace t{power_sums(samples, i), new_form(k, i, points)};
  const auto n = static_cast<natural>(k);
  const auto deg = static_cast<natural>(i);
  t.f->f =
      square ? sni::create_on_square(n, deg, t.f->x, *t.ps) : sni::create(n, deg, t.f->x, *t.ps);
  return t;
}

// Extracts the samples once, at the largest degree d, and reuses them for each trace of degree 1
// to d. The report object is told of the points and samples before the loop and of each trace
// after it is stored, so silent and reporting runs share this one body.
template <class Report>
trace_interpolator_rep all_traces(const stacked_sample_grid& grid, integer d, bool square,
                                  Report report) {
  if (grid.k < 2) throw constraint_error("trace interpolators: a stacked grid of dimension 1");
  trace_interpolator_rep r(grid.k, grid.n, d);
  // The slices are shared with the grid through their links.
  for (integer j = 1; j <= grid.k; ++j) r.slices(j) = grid.slices(j);
  const vecvec points = grid_points(grid);
  const link_to_nesvec samples = samples_on_grid(grid, d);
  report.start(points, *samples);
  for (integer i = 1; i <= d; ++i) {
    const one_trace t = trace_form(points, *samples, grid.k, i, square);
    r.trace_forms(i) = t.f;
    report.trace(i, points, *t.ps, *t.f->f);
  }
  return r;
}

struct silent_report {
  void start(const vecvec&, const nesvec&) {}
  void trace(integer, const vecvec&, const nesvec&, const nesvec&) {}
};

struct file_report {
  tf::file_type& file;
  void start(const vecvec& points, const nesvec& samples) {
    tf::put_line(file, "The vectors whose product defines the grid : ");
    standard_complex_vecvecs_io::put_line(file, points);
    put_labelled(file, "The multi-dimensional matrix of extracted samples : ", samples);
  }
  void trace(integer i, const vecvec& points, const nesvec& ps, const nesvec& f) {
    tf::put(file, "Compute trace of degree ");
    write_integer(file, i);
    tf::put_line(file, " :");
    put_labelled(file, "The power sums :", ps);
    put_labelled(file, "The generalized divided differences : ", f);
    (void)sni::eval_grid(file, points, ps, f);
  }
};

// At k = 1 the curve interpolator is made from the lists alone: d is recorded in the result but
// not passed on, and nothing is written even when a file is given. The trace forms are built only
// for k > 1.
trace_interpolator new_interpolator(const stacked_sample_grid& grid, integer d,
                                    tf::file_type* file) {
  if (grid.k == 1) {
    auto t = std::make_shared<trace_interpolator_rep>(1, grid.n, d);
    t->curve = *create(bottom_lists(grid));
    return t;
  }
  return std::make_shared<trace_interpolator_rep>(file ? create_rep(*file, grid, d)
                                                       : create_rep(grid, d));
}

// The traces are functions of the slice values, so x is first mapped to r, and coordinate k + 1
// serves as the variable of the monic polynomial. At k = 1 the curve interpolator does all the
// work and the file is not used.
complex_number equation(tf::file_type* file, const trace_interpolator_rep& t, const vector& x) {
  if (t.k == 1) return eval(t.curve, x);
  const vector r = ssg::rotate(t.slices, x);
  const complex_number y = x(t.k + 1);
  if (file) {
    tf::put_line(*file, "Eval at the rotated point : ");
    standard_complex_vectors_io::put_line(*file, r);
    tf::put(*file, "x(");
    write_integer(*file, t.k + 1);
    tf::put(*file, ") : ");
    write_number_line(*file, y);
  }
  // Starting from 1 makes the polynomial monic. For d = 2 the loop computes (y + t1) y + t2, that
  // is y^2 + t1 y + t2, which vanishes when y is one of the two sample coordinates over that grid
  // point.
  complex_number v{1.0, 0.0};
  for (integer i = 1; i <= t.d; ++i) {
    const sni::newton_form_rep& f = *t.trace_forms(i);
    const complex_number ti = sni::eval0(*f.f, f.x, r);
    if (file) {
      tf::put(*file, "Trc ");
      write_integer(*file, i);
      tf::put(*file, " Val : ");
      write_number_line(*file, ti);
    }
    v = v * y + ti;
  }
  return v;
}

complex_number equation(tf::file_type* file, const trace_interpolator& t, const vector& x) {
  return t ? equation(file, *t, x) : complex_number{0.0, 0.0};
}

// The monomial x(j)^e in n unknowns times c.
poly monomial(integer n, const complex_number& c, integer j, natural e) {
  scp::degrees dg = zeros(n);
  (*dg)(j) = e;
  return scp::create(scp::term{c, dg});
}

// c y^e L_1^e_1 ... L_k^e_k summed over the terms of p, L_j the first
// k + 1 coefficients of slices(j).
poly substitute(integer k, const vecvec& slices, const poly& p) {
  // In p the unknowns 1..k stand for slice values and unknown k + 1 for the coordinate itself. The
  // result has the same number of unknowns, but all of them are coordinates of the point.
  const integer n = k + 1;
  ranged_arrays::ranged_array<poly> forms(1, k);
  for (integer j = 1; j <= k; ++j) {
    const vector& c = generic_stacked_sample_grids::deref(slices(j));
    // The constant coefficient c(0) is not used, so the forms are homogeneous and linear.
    for (integer m = 1; m <= n; ++m) scp::add(forms(j), monomial(n, c(m), m, 1));
  }
  poly s;
  scp::for_each_term(p, [&](const scp::term& t, bool&) {
    // A term without exponents counts as a constant. The power of y is put in at once, and each
    // linear form is then multiplied in as often as its exponent says: L_1^2 y becomes y times
    // forms(1) twice.
    const natural ey = t.dg ? (*t.dg)(n) : 0;
    poly q = monomial(n, t.cf, n, ey);
    for (integer j = 1; j <= k; ++j)
      for (natural e = t.dg ? (*t.dg)(j) : 0; e > 0; --e) scp::mul(q, forms(j));
    scp::add(s, q);
  });
  return s;
}

// The first coefficient above tol, lc times 1/lc after the scaling, made
// 1 exactly: the difference to 1 is exact, and so is its subtraction.
void exactly_one(poly& p, double tol) {
  scp::degrees dg;
  complex_number delta{0.0, 0.0};
  scp::for_each_term(p, [&](const scp::term& t, bool& go_on) {
    if (standard_complex_numbers::absval(t.cf) > tol) {
      delta = t.cf - complex_number{1.0, 0.0};
      dg = t.dg;
      go_on = false;
    }
  });
  // The correction waits until the traversal is over, so p is not changed while its terms are
  // being visited. If no coefficient exceeds tol, delta is still zero and p stays as it is.
  if (delta.re != 0.0 || delta.im != 0.0) scp::sub(p, scp::term{delta, dg});
}

// Visits the sub-grids 0..d of each level down to the lists and takes the largest absolute value
// at their samples. The start value -1.0 is returned when there are none, which tells an empty
// grid from an exact fit with result 0.
template <class Value>
double largest_value(tf::file_type* file, const stacked_sample_grid& g, Value value) {
  if (file) {
    tf::put(*file, "Evaluating trace interpolation in stacked grid at level ");
    write_integer(*file, g.k);
    tf::put_line(*file, " :");
  }
  double res = -1.0;
  if (g.k > 1) {
    for (integer j = 0; j <= g.d; ++j) {
      const double r = largest_value(file, sub_grid(g, j), value);
      if (r > res) res = r;
    }
    return res;
  }
  const array_of_standard_sample_lists& lists = bottom_lists(g);
  for (integer i = lists.first(); i <= lists.last(); ++i)
    for (const auto& sample : items(lists(i))) {
      const double a = standard_complex_numbers::absval(value(point_of(sample)));
      if (a > res) res = a;
    }
  return res;
}

// Descends the grid and the nested power sums with the same index j, so that at the bottom the
// entry j belongs to list j. The indices stop at i, because the power sums of degree i have no
// others. res is carried through the recursion as a running maximum.
void compare_traces(tf::file_type& file, const sni::newton_form_rep& f, integer i,
                    const stacked_sample_grid& g, const nesvec& ps, double& res) {
  for (integer j = 0; j <= i; ++j) {
    if (g.k > 1) {
      compare_traces(file, f, i, sub_grid(g, j), at(ps, j), res);
      continue;
    }
    // The form is evaluated at slice values recomputed from the sample, not at the stored
    // abscissae, so the difference also shows how well the samples lie on their slices.
    const complex_number v = sni::eval0(*f.f, f.x, rotated(bottom_lists(g)(j)));
    const complex_number& p = ps.v()(j);
    const double e = standard_complex_numbers::absval(p - v);
    tf::put(file, "Power Sum at Samples : ");
    write_number_line(file, p);
    tf::put(file, "The Evaluated Trace  : ");
    write_number_line(file, v);
    tf::put(file, "-> Absolute value of difference : ");
    standard_floating_numbers_io::put(file, e);
    tf::new_line(file);
    if (e > res) res = e;
  }
}

}  // namespace

// At k = 1 the contents of the curves are compared. At higher k the slices and trace forms are
// compared as links, so two interpolators built separately from one grid share their slices but,
// having forms of their own, are unequal for d >= 1.
bool operator==(const trace_interpolator_rep& a, const trace_interpolator_rep& b) {
  if (a.k != b.k || a.n != b.n || a.d != b.d) return false;
  if (a.k == 1) {
    const trace_interpolator1_rep &c = a.curve, &e = b.curve;
    if (c.n != e.n || c.d != e.d) return false;
    for (integer j = 1; j <= c.n; ++j)
      if (c.slice_normal(j).re != e.slice_normal(j).re ||
          c.slice_normal(j).im != e.slice_normal(j).im)
        return false;
    for (integer i = 1; i <= c.d; ++i)
      if (c.traces(i) != e.traces(i)) return false;
    return true;
  }
  for (integer j = 1; j <= a.k; ++j)
    if (a.slices(j) != b.slices(j)) return false;
  for (integer i = 1; i <= a.d; ++i)
    if (a.trace_forms(i) != b.trace_forms(i)) return false;
  return true;
}

// Entry 1 holds the abscissae of the outermost level and entry k those of the bottom one. Only the
// path through sub-grid 1 is followed, so the sub-grids of a level must all use the same
// abscissae, as a product grid requires.
vecvec grid_points(const stacked_sample_grid& grid) {
  vecvec res(1, grid.k);
  const stacked_sample_grid* g = &grid;
  for (integer i = 1; i <= grid.k; ++i) {
    res(i) = std::make_shared<vector>(head(g->abscisses, g->d));
    // At the last step g is the bottom level, which is described by lists, so the descent stops
    // there.
    if (i < grid.k) g = &sub_grid(*g, 1);
  }
  return res;
}

// The nested vector is one level deeper than the grid, because the samples of a list add an index
// of their own. The coordinate extracted is k + 1, the one equation uses as its variable.
link_to_nesvec samples_on_grid(const stacked_sample_grid& grid, integer d) {
  link_to_nesvec s = new_nesvec(grid.k + 1, 0, d);
  fill_samples(grid, d, grid.k + 1, *s);
  return s;
}

// Copies v into a matrix of one column, since the summation works on a column of a matrix; v must
// be indexed from 1.
complex_number power_sum(integer first, integer k, const vector& v) {
  matrix m(1, v.last(), 1, 1);
  for (integer r = 1; r <= v.last(); ++r) m(r, 1) = v(r);
  return power_sum(first, k, 1, m);
}

link_to_nesvec power_sums(const nesvec& s, integer i) {
  link_to_nesvec r = new_nesvec(static_cast<integer>(s.n()) - 1, 0, i);
  for (integer j = 0; j <= i; ++j) {
    if (r->n() == 1) {
      r->v()(j) = signed_trace(i, at(s, j).v());
    } else {
      r->w()(j) = power_sums(at(s, j), i);
    }
  }
  return r;
}

newton_form create(const stacked_sample_grid& grid, integer d, integer i) {
  const link_to_nesvec samples = samples_on_grid(grid, d);
  return trace_form(grid_points(grid), *samples, grid.k, i, false).f;
}

// Spells out the steps of trace_form, so that each intermediate result can be written as soon as
// it exists.
newton_form create(tf::file_type& file, const stacked_sample_grid& grid, integer d, integer i) {
  const link_to_nesvec samples = samples_on_grid(grid, d);
  const vecvec points = grid_points(grid);
  put_labelled(file, "The sampled points : ", *samples);
  link_to_nesvec ps = power_sums(*samples, i);
  put_labelled(file, "The power sums : ", *ps);
  tf::put_line(file, "The grid points : ");
  standard_complex_vecvecs_io::put_line(file, points);
  newton_form f = new_form(grid.k, i, points);
  f->f = sni::create_on_square(static_cast<natural>(grid.k), static_cast<natural>(i), f->x, *ps);
  put_labelled(file, "The divided differences : ", *f->f);
  return f;
}

trace_interpolator_rep create_rep(const stacked_sample_grid& grid, integer d) {
  return all_traces(grid, d, false, silent_report{});
}

trace_interpolator_rep create_rep(tf::file_type& file, const stacked_sample_grid& grid, integer d) {
  return all_traces(grid, d, true, file_report{file});
}

trace_interpolator create(const stacked_sample_grid& grid, integer d) {
  return new_interpolator(grid, d, nullptr);
}

trace_interpolator create(tf::file_type& file, const stacked_sample_grid& grid, integer d) {
  return new_interpolator(grid, d, &file);
}

newton_form trace(const trace_interpolator_rep& t, integer i) {
  if (t.k == 1) throw constraint_error("trace: a curve interpolator has no Newton forms");
  // The abscissae and the divided differences are copied, so the caller can change the result
  // without touching the interpolator, whose forms share their abscissa vectors.
  const sni::newton_form_rep& f = generic_stacked_sample_grids::deref(t.trace_forms(i));
  auto res = std::make_shared<sni::newton_form_rep>(f.n, f.d);
  for (integer j = f.x.first(); j <= f.x.last(); ++j)
    if (f.x(j)) res->x(j) = std::make_shared<vector>(*f.x(j));
  scn::copy(f.f, res->f);
  return res;
}

complex_number eval(const trace_interpolator_rep& t, const vector& x) {
  return equation(nullptr, t, x);
}

complex_number eval(tf::file_type& file, const trace_interpolator_rep& t, const vector& x) {
  return equation(&file, t, x);
}

complex_number eval(const trace_interpolator& t, const vector& x) {
  return equation(nullptr, t, x);
}

complex_number eval(tf::file_type& file, const trace_interpolator& t, const vector& x) {
  return equation(&file, t, x);
}

// Gives two values for the same quantity: val from the interpolated trace at the slice values of
// s, and ps straight from the sample coordinates. They agree up to rounding where the interpolator
// holds, so s may well come from slices outside the grid.
void eval_trace(const newton_form& f, integer i, const standard_sample_list& s, complex_number& val,
                complex_number& ps) {
  const sni::newton_form_rep& nf = generic_stacked_sample_grids::deref(f);
  val = sni::eval0(*nf.f, nf.x, rotated(s));
  const integer len = static_cast<integer>(spl::length_of(s));
  vector y(1, len);
  integer m = 0;
  // All samples of the list enter, and nf.n is the dimension k, so this reads the same coordinate
  // k + 1 that samples_on_grid extracts.
  for (const auto& sample : items(s)) y(++m) = point_of(sample)(nf.n + 1);
  ps = signed_trace(i, y);
}

// Builds y^d plus the sum of trace i times y^(d - i) in slice values and y, and only then replaces
// the slice values by linear forms in the coordinates. For d = 2 the first stage is y^2 + T1 y +
// T2, with T1 and T2 polynomials in the k slice values.
poly expand(const trace_interpolator_rep& t) {
  if (t.k == 1) return expand(t.curve);
  const integer n = t.k + 1;
  poly p = monomial(n, complex_number{1.0, 0.0}, n, static_cast<natural>(t.d));
  for (integer i = 1; i <= t.d; ++i) {
    const sni::newton_form_rep& f = *t.trace_forms(i);
    // A trace has k unknowns; the added one makes room for y, so that both factors of the product
    // have n unknowns.
    poly q = standard_embed_polynomials::add_variables(sni::expand(*f.f, f.x), 1);
    scp::mul(q, monomial(n, complex_number{1.0, 0.0}, n, static_cast<natural>(t.d - i)));
    scp::add(p, q);
  }
  poly s = substitute(t.k, t.slices, p);
  // The scaling comes after the substitution because the linear forms may contain y and so change
  // the coefficients. The same tolerance is used to pick the leading coefficient and to set it to
  // 1 exactly.
  const complex_number lc = leading_coefficient(s, 1.0e-10);
  scp::mul(s, complex_number{1.0, 0.0} / lc);
  exactly_one(s, 1.0e-10);
  return s;
}

poly expand(const trace_interpolator& t) { return t ? expand(*t) : poly(); }

// A null interpolator evaluates to zero everywhere, so it gives 0 on a grid with samples and not
// an error.
double maximal_error(const trace_interpolator& t, const stacked_sample_grid& grid) {
  return largest_value(nullptr, grid, [&](const vector& x) { return equation(nullptr, t, x); });
}

double write_errors(tf::file_type& file, const trace_interpolator& t,
                    const stacked_sample_grid& grid) {
  return largest_value(&file, grid, [&](const vector& x) {
    const complex_number v = equation(&file, t, x);
    write_number_line(file, v);
    return v;
  });
}

// Samples and power sums are rebuilt from the grid, so d must be the degree the form was made with
// for the traces to be comparable. Here the maximum starts at 0.0, not at -1.0.
double maximal_error(tf::file_type& file, const newton_form& f, integer d, integer i,
                     const stacked_sample_grid& grid) {
  const link_to_nesvec samples = samples_on_grid(grid, d);
  const link_to_nesvec ps = power_sums(*samples, i);
  double res = 0.0;
  compare_traces(file, generic_stacked_sample_grids::deref(f), i, grid, *ps, res);
  return res;
}

void clear(trace_interpolator& t) { t.reset(); }

}  // namespace quellix::standard_trace_interpolators
