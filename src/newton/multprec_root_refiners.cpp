/*
 * Refines approximate solutions of polynomial systems by Newton's method in multiprecision
 * arithmetic. The newton functions treat one solution; the root refiners send a whole list through
 * refine, which iterates on each solution, classifies it against the earlier ones and rebuilds the
 * list. Report and listing objects decide what is written, so the silent and the reporting forms
 * take the same numerical path. Within one refiner call a single workspace and a single vector of
 * orders serve all solutions, so their contents carry over from one solution to the next unless
 * they are set anew.
 */
#include "newton/multprec_root_refiners.hpp"

#include <utility>

#include "linear_algebra/multprec_complex_linear_solvers.hpp"
#include "newton/newton_functions.hpp"
#include "numbers/errors.hpp"
#include "numbers/multprec_complex_numbers_io.hpp"
#include "numbers/multprec_floating_numbers_io.hpp"
#include "numbers/standard_integer_numbers_io.hpp"
#include "solutions/multprec_complex_solutions_io.hpp"
#include "solutions/multprec_condition_tables.hpp"
#include "solutions/multprec_solution_diagnostics.hpp"
#include "vectors/multprec_complex_norms_equals.hpp"

namespace quellix::multprec_root_refiners {

using multprec_complex_linear_solvers::lufac;
using multprec_complex_linear_solvers::lufco;
using multprec_complex_linear_solvers::lusolve;
using multprec_complex_norms_equals::sum_norm;
using pivots = standard_integer_vectors::vector;

// Storage for update_orders: b collects solved columns, a is the system that gets factored with
// the pivots apvt, and c is the column being solved.
orders_workspace::orders_workspace(integer size)
    : b(1, size, 1, size), a(1, size, 1, size), c(1, size), apvt(1, size) {}

// jac is overwritten by its factors, so jac0 keeps the plain Jacobian of the previous point and
// jac1 holds that of the present point until the two are swapped. y0 holds the values that belong
// to jac0.
newton_workspace::newton_workspace(integer size)
    : n(size),
      jac(1, size, 1, size),
      ipvt(1, size),
      y(1, size),
      dx(1, size),
      y0(1, size),
      jac0(1, size, 1, size),
      jac1(1, size, 1, size),
      update(size) {}

void detail::file_report::stepped(natural numit, const floating_number& err,
                                  const floating_number& res) {
  text_files::put(file_, "Step ");
  standard_integer_numbers_io::put(file_, numit, 4);
  text_files::new_line(file_);
  text_files::put(file_, " |errxa| : ");
  multprec_floating_numbers_io::put(file_, err);
  text_files::new_line(file_);
  text_files::put(file_, " |errfa| : ");
  multprec_floating_numbers_io::put(file_, res);
  text_files::new_line(file_);
  // The pointer leads to the vector that the iteration itself changes, so the lines show the
  // orders as they stand at the moment of the call. It is null when the orders are not estimated.
  if (orders_ == nullptr) return;
  const vector& orders = *orders_;
  text_files::put_line(file_, " orders : ");
  for (integer k = orders.first(); k <= orders.last(); ++k) {
    text_files::put(file_, "   ");
    standard_integer_numbers_io::put(file_, k, 1);
    text_files::put(file_, " : ");
    multprec_complex_numbers_io::put(file_, orders(k));
    text_files::new_line(file_);
  }
}

namespace {

using detail::file_report;
using detail::negate_into;
using detail::silent_report;

// Raises constraint_error unless f has the range 1..n, jf the ranges 1..n
// by 1..n and the storage of w and the solution the dimension n.
void require_square(const eval_poly_sys& f, const eval_jaco_mat& jf, const newton_workspace& w,
                    const solution& zero) {
  // The iteration reads and writes through unchecked(), which relies on the ranges tested here.
  const integer n = w.n;
  require(f.first() == 1 && f.last() == n, "the system does not have one equation per unknown");
  require(
      jf.first_row() == 1 && jf.last_row() == n && jf.first_column() == 1 && jf.last_column() == n,
      "the Jacobian matrix is not square of the system's size");
  require(zero.n == n && zero.v.first() == 1 && zero.v.last() == n,
          "the solution does not have one coordinate per unknown");
}

// Copies number by number into existing storage; the target must cover the range of the source,
// since neither side is checked.
void copy_into(const vector& from, vector& to) {
  for (integer k = from.first(); k <= from.last(); ++k)
    multprec_complex_numbers::copy(from.unchecked(k), to.unchecked(k));
}

void copy_into(const matrix& from, matrix& to) {
  for (integer i = from.first_row(); i <= from.last_row(); ++i)
    for (integer j = from.first_column(); j <= from.last_column(); ++j)
      multprec_complex_numbers::copy(from.unchecked(i, j), to.unchecked(i, j));
}

// The update of the orders in the storage w; false when it was made.
bool update_orders(const vector& y, const vector& y0, const matrix& jac0, const matrix& jac,
                   const pivots& ipvt, vector& orders, orders_workspace& w) {
  matrix& b = w.b;
  matrix& a = w.a;
  vector& c = w.c;
  pivots& apvt = w.apvt;
  const integer n = y.last();
  // Column k of b becomes the solution of jac times b(., k) = y(k) times unit vector k. jac must
  // hold the factors that belong to ipvt. The entries of c are moved out at the end of a pass and
  // therefore set anew at the start of the next.
  for (integer k = 1; k <= n; ++k) {
    for (integer j = 1; j <= n; ++j) multprec_complex_numbers::clear(c.unchecked(j));
    multprec_complex_numbers::copy(y.unchecked(k), c.unchecked(k));
    lusolve(jac, n, ipvt, c);
    for (integer j = 1; j <= n; ++j) b.unchecked(j, k) = std::move(c.unchecked(j));
  }
  a = jac0 * b;
  // Makes a the diagonal matrix of y0 minus jac0 times b. For x*x with the step from 1 to 0.5: y0
  // = 1, jac0 = 2, y = 0.25 and jac = 1 give b = 0.25 and a = 1 - 0.5 = 0.5.
  for (integer i = 1; i <= n; ++i) {
    for (integer j = 1; j <= n; ++j) multprec_complex_numbers::min(a.unchecked(i, j));
    multprec_complex_numbers::add(a.unchecked(i, i), y0.unchecked(i));
  }
  integer info = 0;
  lufac(a, n, apvt, info);
  // Leaves before the orders are touched, so a singular system keeps the previous ones.
  if (info != 0) return true;
  // The right-hand side is orders times y0, entry by entry. In the example above, 1 * 1 / 0.5
  // raises the order from 1 to 2, the multiplicity of the root 0 of x*x.
  for (integer k = 1; k <= n; ++k)
    multprec_complex_numbers::mul(orders.unchecked(k), y0.unchecked(k));
  lusolve(a, n, apvt, orders);
  return false;
}

// One run of Newton's method over the evaluation forms f and jf in the
// storage w, with the tolerances epsxa and epsfa and at most max steps.
struct newton_run {
  // Apart from max these are references, so a run must not outlive the arguments it was made from.
  const eval_poly_sys& f;
  const eval_jaco_mat& jf;
  newton_workspace& w;
  const floating_number& epsxa;
  const floating_number& epsfa;
  natural max;
};

// The plain method.
template <class Report>
bool plain_newton(Report& report, const newton_run& run, solution& zero, natural& numit) {
  const eval_poly_sys& f = run.f;
  const eval_jaco_mat& jf = run.jf;
  const auto values = [&f](vector& y, const vector& x) {
    multprec_complex_poly_sysfun::eval(y, f, x);
  };
  const auto jacobian = [&jf](matrix& a, const vector& x) {
    multprec_complex_jaco_matrices::eval(a, jf, x);
  };
  // The shared iteration sees the system through callables alone; the range check travels with
  // them as the last argument.
  return detail::plain_newton(report, values, jacobian, run.w, zero, run.epsxa, run.epsfa, numit,
                              run.max, [&](const solution& s) { require_square(f, jf, run.w, s); });
}

template <class Report>
bool newton_with_orders(Report& report, const newton_run& run, solution& zero, vector& orders,
                        bool estimate, natural& numit) {
  const eval_poly_sys& f = run.f;
  const eval_jaco_mat& jf = run.jf;
  newton_workspace& w = run.w;
  const floating_number& epsxa = run.epsxa;
  const floating_number& epsfa = run.epsfa;
  const natural max = run.max;
  // With max below 1 the loop does not run and the call reports failure.
  bool fail = true;
  try {
    // Checked inside the try block, so ranges that do not fit come back as a failure and not as an
    // exception.
    require_square(f, jf, w, zero);
    const integer n = w.n;
    require(orders.first() == 1 && orders.last() == n, "the orders are not one per equation");
    // x is the caller's vector: steps already added stay in it even when the call fails.
    vector& x = zero.v;
    multprec_complex_poly_sysfun::eval(w.y, f, x);
    if (estimate) copy_into(w.y, w.y0);
    multprec_complex_jaco_matrices::eval(w.jac, jf, x);
    // Has to come before lufco, which replaces jac by its factors, while update_orders multiplies
    // by the plain matrix.
    if (estimate) copy_into(w.jac, w.jac0);
    lufco(w.jac, n, w.ipvt, zero.rco);
    report.with_orders(estimate ? &orders : nullptr);
    for (index i = 1; i <= max; ++i) {
      // A zero inverse condition allows no further solve, so the residual alone decides: with
      // epsfa = 1e-10, a residual of 1e-12 is a success.
      if (multprec_floating_numbers::equal(zero.rco, 0.0)) return sum_norm(w.y) > epsfa;
      // For x*x at 0.5 with order 2, dx starts as -0.25, is scaled to -0.5 and, divided by the
      // derivative 1, takes x straight to the root 0.
      negate_into(w.dx, w.y, n);
      for (integer k = 1; k <= n; ++k)
        multprec_complex_numbers::mul(w.dx.unchecked(k), orders.unchecked(k));
      lusolve(w.jac, n, w.ipvt, w.dx);
      multprec_complex_vectors::add(x, w.dx);
      multprec_complex_poly_sysfun::eval(w.y, f, x);
      // Leaving here skips the Jacobian at the new x, so the last rco computed by this function
      // belongs to the point before the final step.
      if (newton_functions::step_made(report, zero, w.dx, w.y, epsxa, epsfa, numit, max, fail))
        break;
      multprec_complex_jaco_matrices::eval(w.jac, jf, x);
      // Saved before the factorization and just when another pass may follow, as the swap below is
      // what uses it.
      if (estimate && i < max) copy_into(w.jac, w.jac1);
      lufco(w.jac, n, w.ipvt, zero.rco);
      // Needs the new factors from lufco and the old y0 and jac0, so it stands between the
      // factorization and the shift below. Its result is ignored on purpose: when no update could
      // be made, the iteration goes on with the orders it has.
      if (estimate) {
        (void)update_orders(w.y, w.y0, w.jac0, w.jac, w.ipvt, orders, w.update);
        if (i < max) {
          // Makes the present point the previous one. The swap passes the plain Jacobian to jac0
          // without copying its numbers and leaves the old storage in jac1 for the next copy.
          copy_into(w.y, w.y0);
          std::swap(w.jac0, w.jac1);
        }
      }
    }
  } catch (const constraint_error&) {
    // A constraint_error from the checks or from the arithmetic counts as a failure; other
    // exceptions pass through to the caller.
    return true;
  }
  return fail;
}

// Newton's method on ls for the refiners, with the steps written to *steps
// when it is not null; the orders start at one when they are estimated.
bool refine_one(file_type* steps, const newton_run& run, solution& ls, vector& orders,
                bool estimate_orders, natural& nit) {
  // The vector is shared by the whole list, so without this reset a solution would start with the
  // orders estimated for the one before it.
  if (estimate_orders)
    for (auto& o : orders) o = multprec_complex_numbers::create(1);
  silent_report silent;
  if (steps == nullptr) {
    return estimate_orders ? newton_with_orders(silent, run, ls, orders, true, nit)
                           : plain_newton(silent, run, ls, nit);
  }
  file_report report(*steps);
  return estimate_orders ? newton_with_orders(report, run, ls, orders, true, nit)
                         : plain_newton(report, run, ls, nit);
}

// The settings of the root refiners: the tolerances on the correction, the
// residual and the inverse condition, the most steps and the method.
struct refinement {
  const floating_number& epsxa;
  const floating_number& epsfa;
  const floating_number& tolsing;
  natural max;
  bool estimate_orders;
};

// What the silent refiners write: nothing; they classify as the reporting
// ones do.
struct silent_listing {
  void begin(natural, integer) {}
  void refined(solution_array& sa, integer i, const floating_number&, natural, bool fail,
               const floating_number& tolsing, const floating_number& tolclus) {
    // The verdict is dropped, but the call is needed: classify sets the multiplicity field of
    // sa(i) and, for a clustered solution, that of its earlier partner.
    generic_root_accounting::classify(sa, i, fail, tolsing, tolclus, false);
  }
  void end(natural, const solution_list&) {}
  file_type* steps() { return nullptr; }
};

// The report: header, one block per solution, summary and tables.
class file_listing {
 public:
  file_listing(file_type& file, bool write_steps) : file_(file), write_steps_(write_steps) {}

  void begin(natural nb, integer n) { generic_root_accounting::write_header(file_, nb, n); }

  // The solution is written before root_accounting runs, so it goes out with the multiplicity
  // field it had before the classification. The tables take in each solution, failed ones
  // included.
  void refined(solution_array& sa, integer i, const floating_number& start_residual, natural nit,
               bool fail, const floating_number& tolsing, const floating_number& tolclus) {
    solution& ls = *sa(i);
    generic_root_accounting::write_solution_line(file_, i,
                                                 multprec_floating_numbers::trunc(start_residual),
                                                 "#iterations", nit, fail ? "failure" : "success");
    multprec_complex_solutions_io::put(file_, ls);
    root_accounting(file_, ls, i, sa, fail, tolsing, tolclus, counts_);
    multprec_condition_tables::update_corrector(corrector_, ls);
    multprec_condition_tables::update_condition(condition_, ls);
    multprec_condition_tables::update_residuals(residual_, ls);
  }

  // Runs after the list has been rebuilt, so the distances are taken between the refined
  // solutions.
  void end(natural nb, const solution_list& sols) {
    write_global_info(file_, nb, counts_);
    multprec_condition_tables::distances_table(distance_, sols);
    multprec_condition_tables::write_tables(file_, corrector_, residual_, condition_, distance_);
  }

  // A null pointer makes refine_one choose the silent report.
  file_type* steps() { return write_steps_ ? &file_ : nullptr; }

 private:
  file_type& file_;
  bool write_steps_;
  counters counts_;
  multprec_condition_tables::table corrector_ = multprec_condition_tables::create(20);
  multprec_condition_tables::table residual_ = multprec_condition_tables::create(20);
  multprec_condition_tables::table condition_ = multprec_condition_tables::create(20);
  multprec_condition_tables::table distance_ = multprec_condition_tables::create(20);
};

// Carries a whole list through refinement. The evaluation forms and the storage are made once;
// then each solution in turn gets its starting residual, its Newton run and its classification,
// and wrap_up puts the refined records into sols. The listing supplies what differs between the
// silent and the reporting refiners.
template <class Listing>
void refine(Listing& listing, const poly_sys& p, solution_list& sols, solution_list* refsols,
            const refinement& s, natural& numit) {
  const auto n = static_cast<integer>(p.length());
  const eval_poly_sys f = multprec_complex_poly_sysfun::create(p);
  const eval_jaco_mat jf =
      multprec_complex_jaco_matrices::create(multprec_complex_jaco_matrices::create(p));
  solution_array sa = multprec_complex_solutions::create(sols);
  const auto nb = static_cast<natural>(sa.length());
  newton_workspace w(n);
  const newton_run run{f, jf, w, s.epsxa, s.epsfa, s.max};
  vector orders(1, n);
  solution_list copies, last;
  try {
    listing.begin(nb, n);
    for (integer i = 1; i <= sa.last(); ++i) {
      solution& ls = *sa(i);
      natural nit = 0;
      multprec_complex_poly_sysfun::eval(w.y, f, ls.v);
      const floating_number nrm = sum_norm(w.y);
      bool fail = true;
      // A starting residual of 1 or more is not refined: with 1.5, fail stays true, nit stays 0
      // and the classification sets the multiplicity field to 0.
      if (nrm < 1.0) fail = refine_one(listing.steps(), run, ls, orders, s.estimate_orders, nit);
      // epsxa serves a second time here, as the tolerance within which two solutions count as one
      // point. The classification looks back over sa(1..i), which have all been through this step
      // by now, so the order of the loop matters.
      listing.refined(sa, i, nrm, nit, fail, s.tolsing, s.epsxa);
      // Comes after the classification, so that the multiplicity field is already set; failures
      // are left out.
      if (!fail && refsols != nullptr) multprec_complex_solutions::append(copies, last, ls);
      // Adds to the caller's total, which is not set to zero here.
      numit += nit;
    }
    generic_root_accounting::wrap_up(sols, sa, refsols, copies);
  } catch (...) {
    // The copies gathered so far are not yet linked to refsols, so they are released here.
    multprec_complex_solutions::deep_clear(copies);
    throw;
  }
  listing.end(nb, sols);
}

}  // namespace

bool silent_newton(const eval_poly_sys& f, const eval_jaco_mat& jf, solution& zero,
                   const floating_number& epsxa, const floating_number& epsfa, natural& numit,
                   natural max) {
  // This storage lasts for one call; for many solutions of one system the root refiners use a
  // single one throughout.
  newton_workspace w(f.last() < 0 ? 0 : f.last());
  silent_report report;
  return plain_newton(report, {f, jf, w, epsxa, epsfa, max}, zero, numit);
}

bool reporting_newton(file_type& file, const eval_poly_sys& f, const eval_jaco_mat& jf,
                      solution& zero, const floating_number& epsxa, const floating_number& epsfa,
                      natural& numit, natural max) {
  newton_workspace w(f.last() < 0 ? 0 : f.last());
  file_report report(file);
  return plain_newton(report, {f, jf, w, epsxa, epsfa, max}, zero, numit);
}

// The orders come from the caller and are not reset to one here. Without estimate they are fixed
// weights; with it they are updated in place and come back as the last estimate.
bool silent_newton(const eval_poly_sys& f, const eval_jaco_mat& jf, solution& zero,
                   const floating_number& epsxa, const floating_number& epsfa, vector& orders,
                   bool estimate, natural& numit, natural max) {
  // A negative last index would make no valid size. It gets storage of size 0, and the range
  // check, which compares f.last() with that size, then turns the call into a failure.
  newton_workspace w(f.last() < 0 ? 0 : f.last());
  silent_report report;
  return newton_with_orders(report, {f, jf, w, epsxa, epsfa, max}, zero, orders, estimate, numit);
}

bool reporting_newton(file_type& file, const eval_poly_sys& f, const eval_jaco_mat& jf,
                      solution& zero, const floating_number& epsxa, const floating_number& epsfa,
                      vector& orders, bool estimate, natural& numit, natural max) {
  newton_workspace w(f.last() < 0 ? 0 : f.last());
  file_report report(file);
  return newton_with_orders(report, {f, jf, w, epsxa, epsfa, max}, zero, orders, estimate, numit);
}

// The checked entry to update_orders. jac has to be factored already, with ipvt its pivots, while
// jac0 is the plain matrix of the previous point. Returns true when the orders could not be
// updated and were left as they were.
bool estimate_multiplicity(const vector& y, const vector& y0, const matrix& jac0, const matrix& jac,
                           const pivots& ipvt, vector& orders) {
  const integer n = y.last();
  const auto square = [n](const matrix& m) {
    return m.first_row() == 1 && m.last_row() == n && m.first_column() == 1 && m.last_column() == n;
  };
  const auto one_per_unknown = [n](const auto& v) { return v.first() == 1 && v.last() == n; };
  // update_orders works without range checks, so they are made here; a mismatch reaches the caller
  // as an exception, unlike in the Newton functions with orders.
  require(y.first() == 1 && one_per_unknown(y0) && one_per_unknown(orders) &&
              one_per_unknown(ipvt) && square(jac0) && square(jac),
          "the values, matrices and orders of the update have different ranges");
  orders_workspace w(n);
  return update_orders(y, y0, jac0, jac, ipvt, orders, w);
}

void silent_root_refiner(const poly_sys& p, solution_list& sols, const floating_number& epsxa,
                         const floating_number& epsfa, const floating_number& tolsing,
                         natural& numit, natural max, bool estimate_orders) {
  silent_listing listing;
  // The null pointer means that no copies of the refined solutions are gathered.
  refine(listing, p, sols, nullptr, {epsxa, epsfa, tolsing, max, estimate_orders}, numit);
}

void silent_root_refiner(const poly_sys& p, solution_list& sols, solution_list& refsols,
                         const floating_number& epsxa, const floating_number& epsfa,
                         const floating_number& tolsing, natural& numit, natural max,
                         bool estimate_orders) {
  silent_listing listing;
  refine(listing, p, sols, &refsols, {epsxa, epsfa, tolsing, max, estimate_orders}, numit);
}

void reporting_root_refiner(file_type& file, const poly_sys& p, solution_list& sols,
                            const floating_number& epsxa, const floating_number& epsfa,
                            const floating_number& tolsing, natural& numit, natural max,
                            bool estimate_orders, bool write_steps) {
  // The listing holds the counts and the tables, so each call starts its own from zero.
  file_listing listing(file, write_steps);
  refine(listing, p, sols, nullptr, {epsxa, epsfa, tolsing, max, estimate_orders}, numit);
}

void reporting_root_refiner(file_type& file, const poly_sys& p, solution_list& sols,
                            solution_list& refsols, const floating_number& epsxa,
                            const floating_number& epsfa, const floating_number& tolsing,
                            natural& numit, natural max, bool estimate_orders, bool write_steps) {
  file_listing listing(file, write_steps);
  refine(listing, p, sols, &refsols, {epsxa, epsfa, tolsing, max, estimate_orders}, numit);
}

void root_accounting(file_type& file, solution& ls, integer i, solution_array& sa, bool fail,
                     const floating_number& tolsing, const floating_number& tolclus, counters& c) {
  // classify changes the record in sa while the class line is written from ls, so both must be the
  // same object.
  require(sa(i).get() == &ls, "the solution is not the one at its index");
  // With keep_multiple false, a singular solution gets its multiplicity counted anew, whatever it
  // came with: the third solution found at one point gets 3. A regular solution 5 at the point of
  // solution 2 gets -2, and solution 2 gets -5.
  const generic_root_accounting::verdict v =
      generic_root_accounting::classify(sa, i, fail, tolsing, tolclus, false);
  // The bound on imaginary parts is fixed and does not follow the caller's tolerances.
  generic_root_accounting::write_class(file, ls, v, multprec_floating_numbers::create(1.0e-13), c);
}

// The count at infinity is not listed, as the classification used here does not give that verdict.
// When all nb solutions went through root_accounting with the same counters, regular, singular and
// clustered add up to real plus complex, and with the failures to nb.
void write_global_info(file_type& file, natural nb, const counters& c) {
  generic_root_accounting::write_summary(file, nb,
                                         {{"Number of regular solutions   : ", c.regular},
                                          {"Number of singular solutions  : ", c.singular},
                                          {"Number of real solutions      : ", c.real},
                                          {"Number of complex solutions   : ", c.complex},
                                          {"Number of clustered solutions : ", c.clustered},
                                          {"Number of failures            : ", c.failures}});
}

}  // namespace quellix::multprec_root_refiners
