/*
 * Samples one hypersurface on many lines by moving known points from a given line to new ones.
 * initialize stores the evaluation forms in ep, which the tracking functions read through forms(),
 * so it has to run first. one_line draws a new line and goes through tracked and track to the path
 * tracker; packed turns the resulting parameters into samples. grid repeats this from the same
 * start points, while stacked_level and full_level recurse over the hyperplanes, moving one
 * constant per sub-grid, and reach sample lists in bottom.
 */
#include "components/hypersurface_sample_grids.hpp"

#include <memory>
#include <utility>

#include "components/hypersurface_samplers.hpp"
#include "components/standard_plane_representations.hpp"
#include "linear_algebra/standard_complex_linear_solvers.hpp"
#include "linear_algebra/standard_random_matrices.hpp"
#include "numbers/errors.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polynomials/standard_complex_poly_functions.hpp"
#include "polynomials/standard_complex_poly_sysfun.hpp"
#include "vectors/generic_matrices_io.hpp"
#include "vectors/standard_complex_matrices.hpp"
#include "vectors/standard_integer_vectors.hpp"
#include "vectors/standard_random_vectors.hpp"

namespace quellix::hypersurface_sample_grids {

namespace hs = hypersurface_samplers;
namespace spl = sample_point_lists;
namespace tf = text_files;
using standard_complex_matrices::matrix;
using flags = hs::boolean_array;

namespace {

standard_complex_poly_sysfun::link_to_eval_poly_sys ep;

// Doubles as the state check: some callers invoke it for the exception alone, before drawing
// random numbers, so a refused call leaves the random sequence where it was.
const hs::eval_poly_sys& forms() {
  if (!ep) throw constraint_error("hypersurface sample grids: no polynomial initialized");
  return *ep;
}

void require_hyperplanes(const vector& b) {
  if (b.length() < 2)
    throw constraint_error("hypersurface sample grids: a line without hyperplanes");
}

// The samples of b + t(i) v; a point whose path failed gets res := |p(x)|.
standard_sample_list packed(const vector& b, const vector& v, const vector& t,
                            const flags* failed) {
  standard_sample_list first, last;
  if (t.empty()) return first;
  // One set of hyperplanes serves the whole list, because the points lie on the same line; an
  // empty t returns before it is computed.
  const vecvec hyp = create(b, v);
  for (integer i = t.first(); i <= t.last(); ++i) {
    standard_complex_solutions::solution s = create_solution(b, v, t(i));
    // create_solution set res to 0.0; a failed point gets its residual instead. A null failed
    // means the points were not tracked.
    if (failed && (*failed)(i))
      s.res =
          standard_complex_numbers::absval(standard_complex_poly_functions::eval(forms()(0), s.v));
    spl::append(first, last, sample_points::create(s, hyp));
  }
  return first;
}

// Where the sampler reports: nowhere (silent), or to file.
struct report {
  tf::file_type* file = nullptr;
  bool output = false;
};

// t' := t tracked from (b, v) to (b1, v1), with the verdicts of its paths.
void track(const report& r, const vector& b, const vector& v, const vector& b1, const vector& v1,
           vector& t1, flags& failed) {
  // t1 is both input and output: it enters with the parameters on (b, v) and leaves with those on
  // (b1, v1). r.output matters only when there is a file.
  const hs::eval_poly_sys& f = forms();
  if (r.file)
    hs::reporting_hypersurface_sampler(*r.file, f, b, v, b1, v1, r.output, t1, failed);
  else
    hs::silent_hypersurface_sampler(f, b, v, b1, v1, t1, failed);
}

standard_sample_list tracked(const report& r, const vector& b, const vector& v, const vector& b1,
                             const vector& v1, const vector& t) {
  vector t1 = t;
  flags failed(t.first(), t.last());
  track(r, b, v, b1, v1, t1, failed);
  return packed(b1, v1, t1, &failed);
}

// The three kinds of new lines, drawn after the state is checked.
enum class line_kind { random, parallel, parallel1 };

standard_sample_list one_line(const report& r, line_kind kind, const vector& b, const vector& v,
                              const vector& t) {
  (void)forms();
  // A new constant in the first hyperplane shifts the line without turning it, so v stays and
  // offset supplies the new base point.
  if (kind == line_kind::parallel1) {
    require_hyperplanes(b);
    vecvec s = create(b, v);
    (*s(s.first()))(0) = standard_random_numbers::random1();
    const vector b1 = offset(s, b);
    standard_complex_vecvecs::clear(s);
    return tracked(r, b, v, b1, v, t);
  }
  // The base point is drawn before the direction; swapping the draws would give other lines for
  // the same random sequence. A parallel line returns before the second draw.
  const vector b1 = standard_random_vectors::random_complex_vector(b.first(), b.last());
  if (kind == line_kind::parallel) return tracked(r, b, v, b1, v, t);
  const vector v1 = standard_random_vectors::random_complex_vector(v.first(), v.last());
  return tracked(r, b, v, b1, v1, t);
}

array_of_standard_sample_lists grid(const report& r, line_kind kind, const vector& b,
                                    const vector& v, const vector& t, natural m) {
  (void)forms();
  if (kind == line_kind::parallel1) require_hyperplanes(b);
  array_of_standard_sample_lists res(0, static_cast<integer>(m));
  res(0) = create(b, v, t);
  // Each list is tracked from the given line, not from the previous list, so a failed path on one
  // line does not spoil the next. m = 2 yields lists 0, 1 and 2.
  for (integer i = 1; i <= static_cast<integer>(m); ++i) res(i) = one_line(r, kind, b, v, t);
  return res;
}

// ---------------------------------------------------------------------------
// Stacked and full grids.

// What every level of a grid reads: the number of unknowns, the degree,
// the random constants, and the finder of points on a moved line (null:
// every moved line is tracked).
struct levels {
  integer n;
  integer d;
  // rcf and find are borrowed: the matrix lives in top and the finder with its caller, so a levels
  // value must not outlive that call.
  const matrix& rcf;
  const line_finder* find;
};

// A line moved by setting the constant of hyperplane r to rcf(r, j): its
// hyperplanes, base point and the points found there by the finder, or
// tracked there (silently) when it finds none.
struct moved_line {
  vecvec s;
  vector b;
  vector t;
  flags failed;
};

moved_line move(const levels& g, integer r, integer j, const vector& b, const vector& v,
                const vector& t, const vecvec& slices) {
  // Works on a copy of the hyperplanes, since the caller makes its other moves from the same
  // slices and needs their constants unchanged.
  moved_line res{standard_complex_vecvecs::create_copy(slices), vector(), t,
                 flags(t.first(), t.last())};
  (*res.s(r))(0) = g.rcf(r, j);
  res.b = offset(res.s, b);
  if (g.find != nullptr && (*g.find)(res.s, res.b, res.t)) {
    for (integer i = t.first(); i <= t.last(); ++i) res.failed(i) = false;
    return res;
  }
  // A finder that returned false may already have written into res.t, so tracking starts again
  // from the points on the old line.
  res.t = t;
  track(report{}, b, v, res.b, v, res.t, res.failed);
  return res;
}

// abscisses(0) := -slices(r)(0), abscisses(j) := -rcf(r, j).
void fill_abscisses(stacked_sample_grid& g, integer r, const vecvec& slices, const matrix& rcf) {
  // On a hyperplane c(0) + c(1) x(1) + ... = 0 the linear part equals -c(0), so the negated
  // constant tells parallel slices apart: a constant of 2 gives abscissa -2.
  g.abscisses(0) = -(*slices(r))(0);
  for (integer j = 1; j <= g.d; ++j) g.abscisses(j) = -rcf(r, j);
}

// The bottom level on hyperplane r: grid(0) on the line, grid(j) on the
// line with constant rcf(r, j).
void bottom(const levels& lv, stacked_sample_grid& g, integer r, const vector& b, const vector& v,
            const vector& t, const vecvec& slices) {
  // Holds d + 1 lists: three points give four lists of three samples, and each move starts from
  // the given line.
  g.grid = std::make_shared<array_of_standard_sample_lists>(0, g.d);
  (*g.grid)(0) = create(b, v, t);
  for (integer j = 1; j <= g.d; ++j) {
    const moved_line l = move(lv, r, j, b, v, t, slices);
    (*g.grid)(j) = packed(l.b, v, l.t, &l.failed);
  }
}

using generic_stacked_sample_grids::on_heap;

// Recurses from hyperplane k down to 1, with the same d on each level. For n = 3 and d = 2 the top
// level moves hyperplane 2 and has two sub-grids; each is a bottom level with lists on three
// lines, and the top adds one last sample.
stacked_sample_grid stacked_level(const levels& lv, integer k, const vector& b, const vector& v,
                                  const vector& t, const vecvec& slices) {
  const integer d = lv.d;
  stacked_sample_grid res(k, d);
  res.n = lv.n;
  for (integer i = 1; i <= k; ++i) res.slices(i) = slices(i);
  fill_abscisses(res, k, slices, lv.rcf);
  if (k == 1) {
    bottom(lv, res, 1, b, v, t, slices);
    return res;
  }
  for (integer i = d; i >= 1; --i) {
    // With d = 3, sub_grids(3) belongs to the unmoved line, sub_grids(2) to constant rcf(k, 1) and
    // sub_grids(1) to rcf(k, 2). Column 3 is left for the last sample below.
    if (i == d) {
      res.sub_grids(i) = on_heap(stacked_level(lv, k - 1, b, v, t, slices));
    } else {
      const moved_line l = move(lv, k, d - i, b, v, t, slices);
      // Passing l.s down keeps hyperplane k at its new constant while the lower levels move the
      // hyperplanes below k.
      res.sub_grids(i) = on_heap(stacked_level(lv, k - 1, l.b, v, l.t, l.s));
    }
  }
  if (d >= 1) {
    const vector first(1, {t(t.first())});
    // The finder is set to null because this vector holds just the first point, whereas a finder
    // replaces the complete set on a line.
    const levels tracked_only{lv.n, lv.d, lv.rcf, nullptr};
    const moved_line l = move(tracked_only, k, d, b, v, first, slices);
    standard_sample_list one = packed(l.b, v, l.t, &l.failed);
    res.last_sample = spl::head_of(one);
    spl::shallow_clear(one);
  }
  return res;
}

// Recurses from hyperplane i up to the last, with a sub-grid for each position 0 to d. The whole
// grid therefore has (d + 1)^(n - 1) sample lists: 9 for n = 3 and d = 2.
stacked_sample_grid full_level(const levels& lv, integer i, const vector& b, const vector& v,
                               const vector& t, const vecvec& slices) {
  const integer last = slices.last();
  stacked_sample_grid res(last - i + 1, lv.d);
  res.n = lv.n;
  for (integer j = i; j <= last; ++j) res.slices(j - i + 1) = slices(j);
  fill_abscisses(res, i, slices, lv.rcf);
  if (i == last) {
    bottom(lv, res, i, b, v, t, slices);
    return res;
  }
  for (integer j = 0; j <= lv.d; ++j) {
    if (j == 0) {
      res.sub_grids(j) = on_heap(full_level(lv, i + 1, b, v, t, slices));
    } else {
      const moved_line l = move(lv, i, j, b, v, t, slices);
      res.sub_grids(j) = on_heap(full_level(lv, i + 1, l.b, v, l.t, l.s));
    }
  }
  return res;
}

// Both checks come before the matrix is drawn. Row r of rcf holds the constants for hyperplane r
// and column j those for position j, so the matrix is n - 1 by d, and one draw fixes the constants
// of the whole grid.
template <class Level>
stacked_sample_grid top(tf::file_type* file, const vector& b, const vector& v, const vector& t,
                        const line_finder* find, Level level) {
  (void)forms();
  require_hyperplanes(b);
  const integer n = static_cast<integer>(b.length());
  const integer d = static_cast<integer>(t.length());
  const matrix rcf = standard_random_matrices::random_complex_matrix(n - 1, d);
  const vecvec s = create(b, v);
  if (file) {
    tf::put_line(*file, "The matrix of random constant coefficients : ");
    generic_matrices_io::put(*file, rcf, 3);
  }
  return level(levels{n, d, rcf, find}, s);
}

}  // namespace

// ---------------------------------------------------------------------------
// State.

void initialise() { ep.reset(); }

void initialize(const standard_complex_polynomials::poly& p) {
  if (p.is_null()) return;
  const integer n = standard_complex_polynomials::number_of_unknowns(p);
  // Built aside and moved into ep at the end, so an exception on the way leaves the previous forms
  // in place. Three unknowns give forms 0 to 3.
  auto forms = std::make_shared<hs::eval_poly_sys>(0, n);
  (*forms)(0) = standard_complex_poly_functions::create(p);
  for (integer i = 1; i <= n; ++i)
    (*forms)(i) = standard_complex_poly_functions::create(
        standard_complex_polynomials::diff(std::as_const(p), i));
  ep = std::move(forms);
}

void clear() { standard_complex_poly_sysfun::clear(ep); }

// ---------------------------------------------------------------------------
// One given line.

vecvec create(const vector& b, const vector& v) {
  return standard_plane_representations::equations1(b, v);
}

// For b = (1, 0), v = (2, 1) and tau = 0.5 the point is (2, 0.5). v is read over b's range and
// must cover it.
standard_complex_solutions::solution create_solution(const vector& b, const vector& v,
                                                     const complex_number& tau) {
  standard_complex_solutions::solution s(static_cast<integer>(b.length()));
  s.v = vector(b.first(), b.last());
  for (integer i = b.first(); i <= b.last(); ++i) s.v(i) = b(i) + tau * v(i);
  s.t = complex_number{1.0, 0.0};
  s.m = 1;
  s.err = 0.0;
  s.rco = 1.0;
  s.res = 0.0;
  return s;
}

standard_sample create(const vector& b, const vector& v, const complex_number& tau) {
  return sample_points::create(create_solution(b, v, tau), create(b, v));
}

standard_sample_list create(const vector& b, const vector& v, const vector& t) {
  return packed(b, v, t, nullptr);
}

// ---------------------------------------------------------------------------
// New lines and rectangular grids.

standard_sample_list sample(const vector& b, const vector& v, const vector& t) {
  return one_line(report{}, line_kind::random, b, v, t);
}
// The report holds the address of file for the length of this call; output adds the step lines to
// the verdicts.
standard_sample_list sample(tf::file_type& file, bool output, const vector& b, const vector& v,
                            const vector& t) {
  return one_line(report{&file, output}, line_kind::random, b, v, t);
}
standard_sample_list parallel_sample(const vector& b, const vector& v, const vector& t) {
  return one_line(report{}, line_kind::parallel, b, v, t);
}
standard_sample_list parallel_sample(tf::file_type& file, bool output, const vector& b,
                                     const vector& v, const vector& t) {
  return one_line(report{&file, output}, line_kind::parallel, b, v, t);
}
standard_sample_list parallel_sample1(const vector& b, const vector& v, const vector& t) {
  return one_line(report{}, line_kind::parallel1, b, v, t);
}
standard_sample_list parallel_sample1(tf::file_type& file, bool output, const vector& b,
                                      const vector& v, const vector& t) {
  return one_line(report{&file, output}, line_kind::parallel1, b, v, t);
}

array_of_standard_sample_lists sample(const vector& b, const vector& v, const vector& t,
                                      natural m) {
  return grid(report{}, line_kind::random, b, v, t, m);
}
array_of_standard_sample_lists sample(tf::file_type& file, bool output, const vector& b,
                                      const vector& v, const vector& t, natural m) {
  return grid(report{&file, output}, line_kind::random, b, v, t, m);
}
array_of_standard_sample_lists parallel_sample(const vector& b, const vector& v, const vector& t,
                                               natural m) {
  return grid(report{}, line_kind::parallel, b, v, t, m);
}
array_of_standard_sample_lists parallel_sample(tf::file_type& file, bool output, const vector& b,
                                               const vector& v, const vector& t, natural m) {
  return grid(report{&file, output}, line_kind::parallel, b, v, t, m);
}
array_of_standard_sample_lists parallel_sample1(const vector& b, const vector& v, const vector& t,
                                                natural m) {
  return grid(report{}, line_kind::parallel1, b, v, t, m);
}
array_of_standard_sample_lists parallel_sample1(tf::file_type& file, bool output, const vector& b,
                                                const vector& v, const vector& t, natural m) {
  return grid(report{&file, output}, line_kind::parallel1, b, v, t, m);
}

// ---------------------------------------------------------------------------
// Stacked and full grids.

namespace {

// Starts at the last hyperplane, n - 1, and passes no finder, so the moved lines are tracked.
stacked_sample_grid stacked(tf::file_type* file, const vector& b, const vector& v,
                            const vector& t) {
  return top(file, b, v, t, nullptr, [&](const levels& lv, const vecvec& s) {
    return stacked_level(lv, lv.n - 1, b, v, t, s);
  });
}

stacked_sample_grid full(tf::file_type* file, const vector& b, const vector& v, const vector& t,
                         const line_finder* find) {
  return top(file, b, v, t, find,
             [&](const levels& lv, const vecvec& s) { return full_level(lv, 1, b, v, t, s); });
}

}  // namespace

stacked_sample_grid stacked_sample(const vector& b, const vector& v, const vector& t) {
  return stacked(nullptr, b, v, t);
}
stacked_sample_grid stacked_sample(tf::file_type& file, const vector& b, const vector& v,
                                   const vector& t) {
  return stacked(&file, b, v, t);
}
stacked_sample_grid full_sample(const vector& b, const vector& v, const vector& t) {
  return full(nullptr, b, v, t, nullptr);
}
stacked_sample_grid full_sample(tf::file_type& file, const vector& b, const vector& v,
                                const vector& t) {
  return full(&file, b, v, t, nullptr);
}
// file is a pointer here so that a finder can be used without a report; find is borrowed until the
// grid is complete.
stacked_sample_grid full_sample(tf::file_type* file, const vector& b, const vector& v,
                                const vector& t, const line_finder& find) {
  return full(file, b, v, t, &find);
}

vector offset(const vecvec& slices, const vector& b) {
  const integer g = static_cast<integer>(b.length()) - 1;
  matrix a(1, g, 1, g);
  vector x(1, g);
  for (integer r = 1; r <= g; ++r) {
    const vecvec::link_to_vector& link = slices(slices.first() + r - 1);
    if (!link) throw constraint_error("hypersurface sample grids: a null hyperplane");
    const vector& c = *link;
    // The coefficient c(g + 1) is left out because the last coordinate is fixed at 0. For b of
    // length 3, hyperplanes (-4, 2, 0, 7) and (3, 0, 1, 5) give rows (2, 0) and (0, 1) with right
    // sides 4 and -3, hence the point (2, -3, 0).
    for (integer col = 1; col <= g; ++col) a(r, col) = c(col);
    x(r) = -c(0);
  }
  standard_integer_vectors::vector ipvt(1, g);
  integer info = 0;
  // lufac replaces a by its factors and records the row swaps in ipvt, which lusolve needs to
  // solve in place in x. info has to be tested in between, since a zero pivot leaves nothing to
  // divide by.
  standard_complex_linear_solvers::lufac(a, g, ipvt, info);
  if (info != 0)
    throw constraint_error("hypersurface sample grids: the hyperplanes do not cut out a point");
  standard_complex_linear_solvers::lusolve(a, g, ipvt, x);
  vector res(b.first(), b.last());
  for (integer r = 1; r <= g; ++r) res(b.first() + r - 1) = x(r);
  res(b.last()) = complex_number{0.0, 0.0};
  return res;
}

}  // namespace quellix::hypersurface_sample_grids
