/*
 * Turns the samples of a stacked grid into nested Newton forms, and evaluates, cuts and checks
 * them. Construction recurses down to Taylor tables at k = 1; on the way up a level replaces its
 * forms by divided differences in place and then computes the constant on top, and a final
 * truncation copies the result at its true degrees. That order matters, because the differences
 * overwrite the forms they come from and the constant is found by evaluating the finished
 * coefficients. The silent and reporting entry points share helpers that take a file pointer, null
 * for silence.
 */
#include "components/stacked_newton_taylor_forms.hpp"

#include "components/rectangular_sample_grids.hpp"
#include "components/sample_points.hpp"
#include "components/standard_trace_interpolators.hpp"
#include "numbers/standard_complex_numbers_io.hpp"
#include "numbers/standard_integer_numbers_io.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "vectors/standard_natural_vectors.hpp"

namespace quellix::standard_divided_differences {

namespace sp = sample_points;
namespace rsg = rectangular_sample_grids;

// ---------------------------------------------------------------------------
// Newton-Taylor forms on stacked grids. Each silent operation and its
// reporting twin run one body; a null file writes nothing.

namespace {

namespace tf = text_files;

const vector& coordinates_of(const sp::standard_sample& s) { return rsg::point_of(s).v; }

using file_ptr = tf::file_type*;

void put(file_ptr f, std::string_view s) {
  if (f) tf::put(*f, s);
}
void put(file_ptr f, integer i) {
  if (f) standard_integer_numbers_io::put(*f, i);
}
void put_line(file_ptr f, std::string_view s) {
  if (f) tf::put_line(*f, s);
}
void put_value(file_ptr f, const complex_number& c) {
  if (!f) return;
  standard_complex_numbers_io::put(*f, c);
  tf::new_line(*f);
}
// The texts and integers in turn, then a line break.
template <class... Parts>
void say(file_ptr f, const Parts&... parts) {
  // The caller evaluates the arguments even when there is no file, so they have to be cheap reads
  // that are valid in a silent run too.
  if (!f) return;
  (put(f, parts), ...);
  tf::new_line(*f);
}
// "(r,s" followed by what.
void put_entry(file_ptr f, integer r, integer s, std::string_view what) {
  put(f, "(");
  put(f, r);
  put(f, ",");
  put(f, s);
  put(f, what);
}

// A null link, such as a coefficient not yet built or already moved out by shift_truncate, raises
// constraint_error here. The form comes back writable although the link is const, which is how the
// adjusting steps change forms in place.
newton_taylor_form_rep& form_of(const newton_taylor_form& q) {
  if (!q) throw constraint_error("Newton-Taylor forms: a null form");
  return *q;
}

const stacked_sample_grid& level_of(const stacked_sample_grid::link_to_grid& g) {
  if (!g) throw constraint_error("Newton-Taylor forms: a null sub-grid");
  return *g;
}

const array_of_standard_sample_lists& lists_of(const stacked_sample_grid& grid) {
  if (!grid.grid) throw constraint_error("Newton-Taylor forms: a level without its grid");
  return *grid.grid;
}

template <class Visit>
void for_each_sample(const array_of_standard_sample_lists& lists, Visit visit) {
  for (integer i = lists.first(); i <= lists.last(); ++i)
    for (const auto& s : items(lists(i))) visit(s);
}

// A constant is stored as a bottom form of degree 0 at whatever level it is used, so recursions
// that test k == 1 stop at it and eval needs no separate case.
newton_taylor_form constant_form(integer n, const complex_number& c) {
  auto q = std::make_shared<newton_taylor_form_rep>(1, n, 0);
  q->form1.dd_table(0, 0) = c;
  return q;
}

// The file is tested before the grid is touched, so a silent construction does not pay for
// evaluations at the samples.
void test_evaluation1(file_ptr f, const stacked_sample_grid& grid,
                      const newton_taylor_form1_rep& q1) {
  if (!f) return;
  put_line(f, "Test evaluation of 1-D Taylor form at the grid.");
  for_each_sample(lists_of(grid), [&](const sp::standard_sample& s) {
    put_value(f, eval_form1(q1, coordinates_of(s)));
  });
}

// Overwrites the table of q2 with (t1 - t2) / h on the entries of order r + s <= e, once t2 has
// the scale of t1. q1 is only read, and both tables must reach order e + 1. With e = 1 the entries
// (0,0), (0,1) and (1,0) are the result, while (2,0), (1,1) and (0,2) are zeroed or, with a file,
// printed as a test.
void adjust(file_ptr f, integer e, const complex_number& h, const newton_taylor_form1_rep& q1,
            newton_taylor_form1_rep& q2) {
  const matrix& t1 = q1.dd_table;
  matrix& t2 = q2.dd_table;
  const auto listing = [&](std::string_view heading) {
    if (!f) return;
    put_line(f, heading);
    for (integer r = 0; r <= e + 1; ++r)
      for (integer s = 0; s <= e + 1 - r; ++s) {
        put_entry(f, r, s, ") at d : ");
        put_value(f, t2(r, s));
        put_entry(f, r, s, ")  d+1 : ");
        put_value(f, t1(r, s));
      }
  };
  listing("Tables of divided differences before normalization :");
  // The factor makes entry (e + 1, 0) of t2 equal to that of t1: with 6 in t1 and 2 in t2 the
  // whole table is tripled. The divisor must be nonzero. Without a common scale the highest order
  // entries would not cancel in the difference, and the degree would not drop by one.
  const complex_number ratio = t1(e + 1, 0) / t2(e + 1, 0);
  for (integer r = 0; r <= e + 1; ++r)
    for (integer s = 0; s <= e + 1 - r; ++s) t2(r, s) = t2(r, s) * ratio;
  listing("Tables of divided differences after normalization :");
  for (integer r = 0; r <= e; ++r)
    for (integer s = 0; s <= e - r; ++s) {
      put_entry(f, r, s, ") : ");
      t2(r, s) = (t1(r, s) - t2(r, s)) / h;
      put_value(f, t2(r, s));
    }
  if (!f) {
    // The top entries cancel up to rounding, so the silent run stores exact zeros and leaves no
    // noise in a table that now stands for degree e.
    for (integer r = 0; r <= e + 1; ++r) t2(r, e + 1 - r) = complex_number{0.0, 0.0};
    return;
  }
  put_line(f, "Test on higher order divided differences : ");
  for (integer r = 0; r <= e + 1; ++r) {
    put_entry(f, r, e - r + 1, ") : ");
    // The quotient is stored rather than zeroed, so these residues stay in the table until a
    // truncation cuts it.
    t2(r, e + 1 - r) = (t1(r, e + 1 - r) - t2(r, e + 1 - r)) / h;
    put_value(f, t2(r, e + 1 - r));
  }
}

// Walks two forms of equal shape in step down to their bottom tables and adjusts those of q2
// against those of q1. The link returned is q2 itself, so storing it back in its own slot changes
// no ownership.
newton_taylor_form access(file_ptr f, integer e, const complex_number& h,
                          const newton_taylor_form& q1, const newton_taylor_form& q2) {
  const newton_taylor_form_rep& r1 = form_of(q1);
  newton_taylor_form_rep& r2 = form_of(q2);
  say(f, "Access to Adjust for k = ", r1.k, " and d = ", e);
  if (r1.k == 1) {
    adjust(f, e, h, r1.form1, r2.form1);
    return q2;
  }
  // Coefficient l starts at degree l and has degree l - a after this step, so those below a have
  // nothing left to adjust. With r1.d = 3 and e = 1 the shift is 2, and coefficients 2 and 3 end
  // at degrees 0 and 1.
  const integer a = r1.d - e;
  say(f, "upper.qp'last : ", r1.d, "  d : ", e, "  shift : ", a);
  for (integer l = a; l <= r1.d; ++l) {
    say(f, "Recursive call for i = ", l);
    r2.qp(l) = access(f, l - a, h, r1.qp(l), r2.qp(l));
  }
  return q2;
}

// Runs the triangular scheme of divided differences in place. qp(j) starts as the form at abscissa
// c(d - j) and takes part in d - j steps, so qp(d) stays as built and qp(1) reaches the highest
// order. j has to ascend, because qp(j + 1) must still hold the previous order when qp(j) is
// computed.
void combine(file_ptr f, integer k, integer d, const vector& c, newton_taylor_forms& qp) {
  for (integer i = 1; i <= d - 1; ++i)
    for (integer j = 1; j <= d - i; ++j) {
      say(f, "Combined Adjust for i = ", i, "  and j = ", j);
      // For d = 3, step i = 1 uses c(1) - c(2) at j = 1 and c(0) - c(1) at j = 2; step i = 2 uses
      // c(0) - c(2) at j = 1. The abscissae c(0..d-1) must be distinct, since h is a divisor.
      const complex_number h = c(d - i - j) - c(d - j);
      // The coefficients are bottom forms here, so their tables are adjusted directly; after its d
      // - j steps qp(j) has degree j.
      if (k == 2) {
        say(f, "Adjust for k = ", 2, "  and d = ", d);
        adjust(f, d - i, h, form_of(qp(j + 1)).form1, form_of(qp(j)).form1);
        continue;
      }
      if (f) {
        say(f, "Test degrees at j = ", j, " :");
        test_degrees(*f, qp(j));
      }
      newton_taylor_form_rep& rj = form_of(qp(j));
      const newton_taylor_form_rep& rj1 = form_of(qp(j + 1));
      // Coefficients below i were used up by earlier steps. Step i takes coefficient l to degree l
      // - i, which leaves a constant at l = i.
      for (integer l = i; l <= d; ++l) {
        say(f, "Adjust for k = ", k, " and j2 = ", l, " and j2-i = ", l - i,
            " and qp(j).d = ", rj.d);
        rj.qp(l) = access(f, l - i, h, rj1.qp(l), rj.qp(l));
      }
      if (f) {
        say(f, "Test degrees after adjust at j = ", j, " :");
        test_degrees(*f, qp(j));
      }
    }
  // After d - i steps the live coefficients of qp(i) sit at the indices d - i to d. They are moved
  // down to 0..i here, which the level above relies on when it matches index and degree. qp(d)
  // took no step and needs no shift.
  if (k > 2)
    for (integer i = 1; i <= d - 1; ++i) qp(i) = shift_truncate(qp(i), i);
}

// Sub-grids are built at the full degree d, because the differences at the level above lower the
// degrees only afterwards. At k = 1 the argument d is not used: the degree is that of the
// interpolator made from the lists.
newton_taylor_form build(file_ptr f, const stacked_sample_grid& grid, integer d,
                         const complex_number& c, const vector& y) {
  const integer k = grid.k;
  if (k == 1) {
    say(f, "Create at dimension 1, for degree ", grid.d, ".");
    const newton_interpolator1 q = create(lists_of(grid), c);
    const newton_taylor_form1 t = create(q, y);
    auto r = std::make_shared<newton_taylor_form_rep>(1, t->n, t->d);
    r->form1 = *t;
    test_evaluation1(f, grid, r->form1);
    say(f, "Result is Newton-Taylor form of degree ", grid.d, ".");
    return r;
  }
  say(f, "Create at dimension ", k, ", for degrees 1 to ", d, ".");
  if (grid.slices.empty() || !grid.slices(k)) throw constraint_error("a grid level without slices");
  const vector& slice = *grid.slices(k);
  const integer n = slice.last();
  auto r = std::make_shared<newton_taylor_form_rep>(k, n, d);
  // The constant term slice(0) is left out; eval sets the linear part alone against the abscissae.
  for (integer i = 1; i <= n; ++i) r->rot(i) = slice(i);
  for (integer i = 0; i <= d; ++i) r->abscisses(i) = grid.abscisses(i);
  for (integer i = 1; i <= d; ++i) r->qp(i) = build(f, level_of(grid.sub_grids(i)), d, c, y);
  combine(f, k, d, r->abscisses, r->qp);
  // This has to follow combine, since it evaluates qp(1..d) as finished differences.
  r->qp(0) = create_constant(n, d, r->abscisses, grid.last_sample, r->qp);
  if (f) {
    put_line(f, "Testing evaluation for res_rep.");
    test_evaluation(*f, grid, r);
  }
  return r;
}

newton_taylor_form1_rep truncate1(file_ptr f, integer d2, const newton_taylor_form1_rep& q1) {
  say(f, "Truncate on d = ", d2, " on k = 1 and q.d = ", q1.d);
  newton_taylor_form1_rep r = truncate(d2, q1);
  if (f && d2 < q1.d) {
    put_line(f, "Highest order divided differences truncated :");
    for (integer t = d2 + 1; t <= q1.d; ++t)
      for (integer i = 0; i <= t; ++i) put_value(f, q1.dd_table(i, t - i));
  }
  return r;
}

// Builds new forms at every level, so the argument keeps its coefficients, unlike with
// shift_truncate. Coefficient i is cut to degree i because eval multiplies it by d2 - i linear
// factors, which gives total degree d2. d2 must not exceed q.d, as abscissae and coefficients are
// read up to d2.
newton_taylor_form_rep truncate_form(file_ptr f, integer d2, const newton_taylor_form_rep& q) {
  say(f, "Truncate for d = ", d2, " and q.k = ", q.k);
  newton_taylor_form_rep r(q.k, q.n, d2);
  if (q.k == 1) {
    r.form1 = truncate1(f, d2, q.form1);
    return r;
  }
  r.rot = q.rot;
  for (integer i = 0; i <= d2; ++i) r.abscisses(i) = q.abscisses(i);
  for (integer i = 1; i <= d2; ++i)
    r.qp(i) = std::make_shared<newton_taylor_form_rep>(truncate_form(f, i, form_of(q.qp(i))));
  r.qp(0) = std::make_shared<newton_taylor_form_rep>(form_of(q.qp(0)));
  if (f) {
    put_line(f, "Truncated remainders :");
    for (integer i = d2 + 1; i <= q.d; ++i) write_divided_differences(*f, q.qp(i));
  }
  return r;
}

newton_taylor_form create_form(file_ptr f, const stacked_sample_grid& grid, const complex_number& c,
                               const vector& y) {
  newton_taylor_form wrk = build(f, grid, grid.d, c, y);
  if (f) {
    put_line(f, "Checking the actual degrees of wrk : ");
    test_degrees(*f, wrk);
  }
  newton_taylor_form res = std::make_shared<newton_taylor_form_rep>(truncate_form(f, grid.d, *wrk));
  // The truncated form shares no coefficient with wrk, so the working form can be taken apart
  // here.
  clear(wrk);
  if (f) {
    put_line(f, "Checking the actual degrees of res : ");
    test_degrees(*f, res);
    put_line(f, "Testing evaluation after truncation : ");
    test_evaluation(*f, grid, res);
  }
  return res;
}

// m := v when m < 0 or m < v.
void raise_to(double& m, double v) {
  if (m < 0.0 || m < v) m = v;
}

}  // namespace

newton_taylor_form create(const stacked_sample_grid& grid, const complex_number& c,
                          const vector& y) {
  return create_form(nullptr, grid, c, y);
}

newton_taylor_form create(tf::file_type& file, const stacked_sample_grid& grid,
                          const complex_number& c, const vector& y) {
  return create_form(&file, grid, c, y);
}

// Nested multiplication in the coordinate s of slice k: for d = 2 it computes (qp(0) (s - c(1)) +
// qp(1)) (s - c(0)) + qp(2). At s = c(0) only qp(2) remains, which is why sub-grid d goes with
// abscissa c(0). The coefficients are evaluated at the full point x. A null form gives zero.
complex_number eval(const newton_taylor_form& q, const vector& x) {
  if (!q) return {0.0, 0.0};
  if (q->k == 1) return eval_form1(q->form1, x);
  // s over x's indices, summed as the inner product of vectors.
  complex_number s = q->rot(x.first()) * x(x.first());
  for (integer i = x.first() + 1; i <= x.last(); ++i) s = s + q->rot(i) * x(i);
  const integer d = q->d;
  complex_number r = eval(q->qp(0), x);
  for (integer j = 1; j <= d; ++j) r = r * (s - q->abscisses(d - j)) + eval(q->qp(j), x);
  return r;
}

// The recursion descends the grid while q stays the complete form, so samples of all levels test
// the same equation. The start value -1.0 lies below any absolute value and survives only when no
// sample is met.
double maximal_error(const newton_taylor_form& q, const stacked_sample_grid& grid) {
  double m = -1.0;
  if (grid.k == 1) {
    for_each_sample(lists_of(grid), [&](const sp::standard_sample& s) {
      raise_to(m, standard_complex_numbers::absval(eval(q, coordinates_of(s))));
    });
    return m;
  }
  for (integer i = 1; i <= grid.d; ++i) {
    const double e = maximal_error(q, level_of(grid.sub_grids(i)));
    if (e > m) m = e;
  }
  raise_to(m, standard_complex_numbers::absval(eval(q, coordinates_of(grid.last_sample))));
  return m;
}

// Empties the form itself before dropping the link, so another holder of the same form is left
// with null coefficients.
void clear(newton_taylor_form& q) {
  if (!q) return;
  for (integer i = q->qp.first(); i <= q->qp.last(); ++i) clear(q->qp(i));
  q.reset();
}

newton_taylor_form1_rep truncate(tf::file_type& file, integer d2,
                                 const newton_taylor_form1_rep& q1) {
  return truncate1(&file, d2, q1);
}

newton_taylor_form_rep truncate(integer d2, const newton_taylor_form_rep& q) {
  return truncate_form(nullptr, d2, q);
}

newton_taylor_form_rep truncate(tf::file_type& file, integer d2, const newton_taylor_form_rep& q) {
  return truncate_form(&file, d2, q);
}

void combine_divided_differences(integer k, integer d, const vector& c, newton_taylor_forms& qp) {
  combine(nullptr, k, d, c, qp);
}

void combine_divided_differences(tf::file_type& file, integer k, integer d, const vector& c,
                                 newton_taylor_forms& qp) {
  combine(&file, k, d, c, qp);
}

void adjust_divided_differences(integer e, const complex_number& h,
                                const newton_taylor_form1_rep& q1, newton_taylor_form1_rep& q2) {
  adjust(nullptr, e, h, q1, q2);
}

void adjust_divided_differences(tf::file_type& file, integer e, const complex_number& h,
                                const newton_taylor_form1_rep& q1, newton_taylor_form1_rep& q2) {
  adjust(&file, e, h, q1, q2);
}

newton_taylor_form access_to_adjust(integer e, const complex_number& h,
                                    const newton_taylor_form& q1, const newton_taylor_form& q2) {
  return access(nullptr, e, h, q1, q2);
}

newton_taylor_form access_to_adjust(tf::file_type& file, integer e, const complex_number& h,
                                    const newton_taylor_form& q1, const newton_taylor_form& q2) {
  return access(&file, e, h, q1, q2);
}

// Takes the coefficients with indices above old.d - d2 out of q and renumbers them from 1. For
// old.d = 3 and d2 = 1 the old qp(3) becomes qp(1), the old qp(2) supplies the constant, and the
// old qp(0..2) are then cleared.
newton_taylor_form shift_truncate(const newton_taylor_form& q, integer d2) {
  newton_taylor_form_rep& old = form_of(q);
  auto r = std::make_shared<newton_taylor_form_rep>(old.k, old.n, d2);
  r->rot = old.rot;
  for (integer i = 0; i <= d2; ++i) r->abscisses(i) = old.abscisses(i);
  for (integer j = 1; j <= d2; ++j) {
    r->qp(j) = std::move(old.qp(j + old.d - d2));
    old.qp(j + old.d - d2) = nullptr;
    if (old.k > 2) r->qp(j) = shift_truncate(r->qp(j), j);
  }
  // The constant is read from a coefficient that the next loop clears, so these two steps cannot
  // be exchanged.
  r->qp(0) = constant_form(old.n, get_constant(old, old.d - d2));
  for (integer j = 0; j <= old.d - d2; ++j) clear(old.qp(j));
  return r;
}

// Follows the same index j down through the levels to k = 2 and reads entry (0,0) of the bottom
// table, the one entry that counts once the coefficient has been reduced to degree 0.
complex_number get_constant(const newton_taylor_form_rep& q, integer j) {
  if (q.k != 2) return get_constant(form_of(q.qp(j)), j);
  return form_of(q.qp(j)).form1.dd_table(0, 0);
}

// Repeats the nested multiplication of eval at s with c(d) as its slice coordinate, and gathers in
// prd what the unknown top constant would be multiplied by. For d = 2 the result is -(qp(1) (c(2)
// - c(0)) + qp(2)) / ((c(2) - c(1)) (c(2) - c(0))), with qp taken at the sample. d must be at
// least 1 and c(d) must differ from the other abscissae.
newton_taylor_form create_constant(integer n, integer d, const vector& c,
                                   const sp::standard_sample& s, const newton_taylor_forms& qp) {
  const vector& x = coordinates_of(s);
  complex_number val = eval(qp(1), x);
  complex_number prd = c(d) - c(d - 1);
  for (integer i = 2; i <= d; ++i) {
    const complex_number t = c(d) - c(d - i);
    prd = prd * t;
    val = val * t + eval(qp(i), x);
  }
  return constant_form(n, -(val / prd));
}

// ---------------------------------------------------------------------------
// Test writers.

void test_degrees(tf::file_type& file, const newton_taylor_form& q) {
  const newton_taylor_form_rep& r = form_of(q);
  tf::put(file, "Testing degrees at q.k = ");
  standard_integer_numbers_io::put(file, r.k);
  tf::put_line(file, " :");
  // qp(0) is a constant by construction and is not visited.
  if (r.k > 1) {
    for (integer i = 1; i <= r.d; ++i) {
      tf::put(file, "Recursive call for i = ");
      standard_integer_numbers_io::put(file, i);
      tf::put_line(file, " :");
      test_degrees(file, r.qp(i));
    }
    return;
  }
  const matrix& t = r.form1.dd_table;
  integer deg = 0;
  for (integer i = 1; i <= r.d; ++i)
    for (integer j = 0; j <= i; ++j) {
      if (standard_complex_numbers::absval(t(i - j, j)) > 1.0e-8) {
        deg = i;
        break;
      }
      if (deg == i - 1) break;
    }
  tf::put(file, "Degree found : ");
  standard_integer_numbers_io::put(file, deg);
  tf::new_line(file);
}

void test_evaluation1(tf::file_type& file, const stacked_sample_grid& grid,
                      const newton_taylor_form1_rep& q1) {
  test_evaluation1(&file, grid, q1);
}

void test_evaluation(tf::file_type& file, const stacked_sample_grid& grid,
                     const newton_taylor_form& q) {
  tf::put(file, "Test evaluation of ");
  standard_integer_numbers_io::put(file, form_of(q).k);
  tf::put(file, "-D Taylor form at ");
  standard_integer_numbers_io::put(file, grid.k);
  tf::put_line(file, "-D grid :");
  if (grid.k == 1) {
    for_each_sample(lists_of(grid), [&](const sp::standard_sample& s) {
      put_value(&file, eval(q, coordinates_of(s)));
    });
    return;
  }
  // Only the grid goes down a level; q is passed on whole.
  for (integer i = 1; i <= grid.d; ++i) test_evaluation(file, level_of(grid.sub_grids(i)), q);
  tf::put(file, "At the extra sample : ");
  put_value(&file, eval(q, coordinates_of(grid.last_sample)));
}

void write_divided_differences(tf::file_type& file, const newton_taylor_form& q) {
  const newton_taylor_form_rep& r = form_of(q);
  // The constant qp(0) is listed as well: a truncated form with k = 2 and d = 2 gives 1 + 3 + 6 =
  // 10 values.
  if (r.k > 1) {
    for (integer i = 0; i <= r.d; ++i) write_divided_differences(file, r.qp(i));
    return;
  }
  for (integer i = 0; i <= r.d; ++i)
    for (integer j = 0; j <= r.d - i; ++j) put_value(&file, r.form1.dd_table(i, j));
}

}  // namespace quellix::standard_divided_differences
