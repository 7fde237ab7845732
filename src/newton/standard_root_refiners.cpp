/*
 * Refines lists of approximate solutions and sets their multiplicities, and supplies the
 * evaluation, reporting and deflation parts that the header's templates call. The root refiners
 * here all pass through detail::refine, which makes one judge and the evaluation forms of the
 * system, then works with or without deflation. On both routes a point worth refining gets a first
 * refinement, then the judge's second opinion, and its class is set from the points it lies with.
 * The judge must save the start point before the first refinement, since the second opinion starts
 * again from there. Workers share the derivative tables but each has its own deflation record.
 */
#include "newton/standard_root_refiners.hpp"

#include <optional>
#include <string>
#include <vector>

#include "newton/generic_root_accounting.hpp"
#include "newton/standard_deflation_trees_io.hpp"
#include "newton/standard_root_judgement.hpp"
#include "numbers/standard_floating_numbers_io.hpp"
#include "numbers/standard_integer_numbers_io.hpp"
#include "polynomials/generic_system_blocks.hpp"
#include "solutions/standard_multiple_solutions.hpp"

namespace quellix::standard_root_refiners {

// The parameter hides the member n, which is still 0 here, so prepare makes the storage for a
// positive size.
newton_workspace::newton_workspace(integer n) { prepare(n); }

// Keeps the storage when both the recorded size and the pivot range fit, so a workspace used for
// solutions of one dimension is made once. The old contents stay in that case: callers must fill
// the values and the matrix before they read them.
void newton_workspace::prepare(integer size) {
  if (size == n && ipvt.last() == size) return;
  jac = matrix(1, size, 1, size);
  ipvt = standard_integer_vectors::vector(1, size);
  y = vector(1, size);
  dx = vector(1, size);
  work = vector(1, size);
  start = vector(1, size);
  first = vector(1, size);
  rows.assign(static_cast<std::size_t>(size), 0.0);
  cols.assign(static_cast<std::size_t>(size), 0.0);
  // Set last, so that when an allocation above throws, another call for the new size does not take
  // the storage as ready.
  n = size;
}

namespace detail {

// Newton's method calls this before it tests rco against the singular threshold, so the estimate
// that ends a run at a singular matrix is written as well, with no step lines after it.
void file_report::factored(double rco) {
  if (!with_rco_) return;
  text_files::put(file_, "zero.rco : ");
  standard_floating_numbers_io::put(file_, rco, 3);
  text_files::new_line(file_);
}

void file_report::stepped(natural numit, double err, double res) {
  text_files::put(file_, "Step ");
  standard_integer_numbers_io::put(file_, numit, 4);
  text_files::new_line(file_);
  text_files::put(file_, " |errxa| : ");
  standard_floating_numbers_io::put(file_, err);
  text_files::new_line(file_);
  text_files::put(file_, " |errfa| : ");
  standard_floating_numbers_io::put(file_, res);
  text_files::new_line(file_);
}

namespace {

constexpr const char* not_one_per_coordinate =
    "the system does not have one equation per coordinate";
constexpr const char* not_square = "the Jacobian matrix is not square of the solution's dimension";

}  // namespace

// Must run before Newton's method, whose loops over 1..n use unchecked access to vectors sized by
// the solution: n comes from the solution, not from the system, so a mismatch has to be stopped
// here.
void require_square(const eval_poly_sys& f, const eval_jaco_mat& jf, integer n) {
  if (!(f.first() == 1 && f.last() == n)) throw constraint_error(not_one_per_coordinate);
  if (!(jf.first_row() == 1 && jf.last_row() == n && jf.first_column() == 1 &&
        jf.last_column() == n))
    throw constraint_error(not_square);
}

// Writes into the y of the caller, which is the workspace's own vector, so a step needs no new
// storage. The functor holds f by reference, and f must outlive it.
void system_values::operator()(vector& y, const vector& x) const {
  standard_complex_poly_sysfun::eval(y, f, x);
}

void system_jacobian::operator()(matrix& a, const vector& x) const {
  standard_complex_jaco_matrices::eval(a, jf, x);
}

// The evaluation forms of p have the rows of p and the columns 1..m, m the
// unknowns of its first equation that has any.
system_forms::system_forms(const poly_sys& p) : n_(p.last()) {
  // With first index 1, the last index n_ is also the number of equations, which the column test
  // below relies on.
  if (p.first() != 1) throw constraint_error(not_one_per_coordinate);
  // Three equations in four unknowns pass the test above and are refused here, as 4 differs from
  // 3.
  if (standard_complex_jaco_matrices::number_of_columns(p) != n_)
    throw constraint_error(not_square);
  // Exactly one representation is made. Whether sparse_ holds a value is what values and jacobian
  // test later, so this branch returns before the blocks are set.
  if (standard_sparse_evaluation::pays(p)) {
    sparse_ = standard_sparse_evaluation::create(p);
    return;
  }
  values_ = generic_system_blocks::values_block(p);
  jacobian_ = generic_system_blocks::jacobian_block(p, n_);
}

// Must choose by the same test as jacobian, as the constructor fills either the term form or both
// blocks.
void system_forms::values(vector& y, const vector& x) const {
  if (sparse_)
    standard_sparse_evaluation::eval(y, *sparse_, x);
  else
    values_.eval(y, x);
}

void system_forms::jacobian(matrix& a, const vector& x) const {
  if (sparse_)
    standard_sparse_evaluation::eval_jacobian(a, *sparse_, x);
  else
    jacobian_.eval(a, x);
}

namespace {

// Checks the ranges first, then lets newton make a workspace for this one call. The two functors
// live on this stack frame and only refer to f and jf, which is enough because newton keeps
// neither.
template <class Report>
bool newton_with_forms(Report& report, const eval_poly_sys& f, const eval_jaco_mat& jf,
                       solution& zero, double epsxa, double epsfa, natural& numit, natural max) {
  require_square(f, jf, zero.n);
  system_values values{f};
  system_jacobian jacobian{jf};
  return newton(report, values, jacobian, zero, epsxa, epsfa, numit, max);
}

// The refinement with deflation of every solution of sols; jm, the
// Jacobian matrix of f, goes into the remember tree.
void refine_deflated(const standard_root_judgement::judge& judge, const eval_poly_sys& f,
                     const eval_jaco_mat& jf, standard_complex_jaco_matrices::jaco_mat jm,
                     solution_list& sols, solution_list* refsols, natural& numit,
                     unsigned workers) {
  const settings& s = judge.s;
  {
    // The inner block releases the derivative tables and the records before the lists are merged.
    // The order of the declarations matters: records refers to d, so it must be made after it and
    // destroyed before it.
    deflation_work d(f, jf, std::move(jm), s.tolsing, workers);
    worker_deflations records(d, f, jf, s.tolsing, workers);
    system_values values{f};
    system_jacobian jacobian{jf};
    list_refinement l{
        sols, refsols, numit, workers, late_classes{s.epsxa, true}, judge.worth_test()};
    standard_list_refinement::refine_list_at_once<newton_workspace>(
        l, values,
        [&](newton_workspace& w, solution& ls, natural& count, point_job& job) {
          // A deflation changes its record, so each worker takes its own; the derivatives behind
          // the records are shared.
          standard_deflation_methods::deflation& state = records.of(job.worker);
          state.levels_in_order = job.at_once;
          silent_report report;
          // The deflation overwrites the point, so the start must be saved now for the second
          // opinion to return to.
          judge.before(w, ls);
          bool fail = deflate_and_polish(report, nullptr, false, state, w, ls, s);
          // When the deflation wants a level it may not add while points are refined at once, it
          // stops without a polish. The fail it returned is then no verdict: the point is handed
          // back to be done in order, and the second opinion below is skipped.
          job.in_order = state.level_wanted;
          count = state.count;
          natural steps = 0;  // the count is the deflation's
          if (!job.in_order) fail = judge.second_opinion(values, jacobian, w, ls, fail, steps);
          return fail;
        },
        [&](solution_array& sa, integer i, const point_refined& r,
            const standard_multiple_solutions::near_solutions* near) {
          // A root that the judge found simple although its rco is below tolsing is classed with
          // threshold 0, which no rco can fall below. With tolsing 1e-8 and rco 6e-13, a root
          // alone at its point would otherwise get m = 0; with threshold 0 it gets 1.
          classify_deflated(sa, i, r.infinite, r.fail, s.epsxa, r.simple ? 0.0 : s.tolsing, near);
        });
  }
  // Comes after all classes are set, since the merge keeps the largest m of each group. The output
  // list holds copies, so it needs a merge of its own.
  standard_multiple_solutions::merge_multiple_solutions(sols, s.tolsing, workers);
  if (refsols != nullptr)
    standard_multiple_solutions::merge_multiple_solutions(*refsols, s.tolsing, workers);
}

}  // namespace

integer is_clustered(const solution& s, integer i, const solution_array& sa, double tol) {
  return generic_root_accounting::clustered_among(s, i, sa, tol);
}

natural multiplicity(const solution& s, integer i, const solution_array& sa, double tol) {
  return generic_root_accounting::multiplicity_among(s, i, sa, tol);
}

// Both routes apply the rules of generic_root_accounting; they differ only in how earlier
// solutions at the same point are found, by walking over sa or by asking the index. A solution at
// infinity returns first and keeps the m it came with.
void classify(solution_array& sa, integer i, bool infinite, bool fail, double epsxa, double tolsing,
              const standard_multiple_solutions::near_solutions* near) {
  if (infinite) return;
  if (near == nullptr) {
    (void)generic_root_accounting::classify(sa, i, fail, tolsing, epsxa, true);
    return;
  }
  (void)generic_root_accounting::classify(
      sa, i, fail, tolsing, true,
      [&](const solution& ls) {
        return standard_multiple_solutions::multiplicity_among(*near, ls, i, sa, epsxa);
      },
      [&](const solution& ls) {
        return standard_multiple_solutions::clustered_among(*near, ls, i, sa, epsxa);
      });
}

// Unlike classify, this changes only sa(i), never an earlier solution, and looks for no clusters.
// A failure is handled before the test on m, so it loses even a multiplicity above 1 that it came
// with, while a success keeps such a value.
void classify_deflated(solution_array& sa, integer i, bool infinite, bool fail, double epsxa,
                       double tolsing, const standard_multiple_solutions::near_solutions* near) {
  solution& ls = *sa(i);
  if (infinite) return;
  if (fail) {
    ls.m = 0;
  } else if (ls.m <= 1) {
    const natural c = near != nullptr
                          ? standard_multiple_solutions::multiplicity_among(*near, ls, i, sa, epsxa)
                          : multiplicity(ls, i, sa, epsxa);
    // The count covers solutions 1 to i only. Three singular points at one root, each with m = 1
    // on entry, get 0, 2 and 3 in turn, and the later merge keeps the 3. A regular point alone
    // gets 1.
    ls.m = (c == 1 && ls.rco < tolsing) ? 0 : c;
  }
}

// The state refers to the remember tree and the keys inside derivatives, so derivatives must stay
// the earlier member of the struct: members are initialised in order of declaration. The matrix jm
// is moved from and cannot be used by the caller afterwards.
deflation_work::deflation_work(const eval_poly_sys& f, const eval_jaco_mat& jf,
                               standard_complex_jaco_matrices::jaco_mat jm, double tolsing,
                               unsigned workers)
    : derivatives(std::move(jm), order, static_cast<natural>(f.last()), workers),
      state(f, jf, derivatives.remember, derivatives.keys, order, 100.0 * tolsing,
            static_cast<natural>(f.last()), static_cast<natural>(f.last())) {}

// Worker 0 uses the record of d, so 4 workers need 3 slots, and the test keeps 0 workers from
// wrapping round to a huge size. The slots start empty and the vector is never resized, so
// references given out by of stay valid.
worker_deflations::worker_deflations(deflation_work& d, const eval_poly_sys& f,
                                     const eval_jaco_mat& jf, double tolsing, unsigned workers)
    : d_(d), f_(f), jf_(jf), tolsing_(tolsing), more_(workers > 1 ? workers - 1 : 0) {}

// Worker w has slot w - 1 and touches no other, so the first use can make a record without a lock.
// A worker number beyond the slots raises an exception from at.
standard_deflation_methods::deflation& worker_deflations::of(unsigned w) {
  if (w == 0) return d_.state;
  std::optional<standard_deflation_methods::deflation>& r = more_.at(w - 1);
  if (!r)
    r.emplace(f_, jf_, d_.derivatives.remember, d_.derivatives.keys, deflation_work::order,
              100.0 * tolsing_, static_cast<natural>(f_.last()), static_cast<natural>(f_.last()));
  return *r;
}

// The result is turned round: deflate_levels returns true on success, this returns true on
// failure. After an error the point may be one reached part of the way, so deflate_and_polish
// ignores this result and compares the polished residual with that of its backup.
bool deflate(file_type* file, bool output, natural max, standard_deflation_methods::deflation& d,
             solution& ls) {
  try {
    return !standard_deflation_methods::deflate_levels(file, output, max, d, ls);
  } catch (const std::exception&) {
    handle_underflow_gracefully::underflow_to_zero(ls.v);
    ls.rco = handle_underflow_gracefully::underflow_to_zero(ls.rco);
    return true;
  }
}

void refine(const poly_sys& p, solution_list& sols, solution_list* refsols, const settings& s,
            natural& numit, bool deflate, int form, unsigned workers) {
  // The try block covers the making of the forms too, so a system that is not square is announced
  // like an error in the refinement.
  try {
    // The judge refers to p, and the function made by worth_test refers to the judge, so both must
    // live until the list is done.
    const standard_root_judgement::judge judge{p, s, deflate};
    if (deflate) {
      const eval_poly_sys f = standard_complex_poly_sysfun::create(p);
      standard_complex_jaco_matrices::jaco_mat jm = standard_complex_jaco_matrices::create(p);
      // Made from jm before jm is moved into the derivative tables; the two steps cannot change
      // places.
      const eval_jaco_mat jf = standard_complex_jaco_matrices::create(jm);
      require_square(f, jf, f.last());
      refine_deflated(judge, f, jf, std::move(jm), sols, refsols, numit, workers);
      return;
    }
    // Both functors below refer to forms, so it must stay alive for the whole refinement.
    const system_forms forms(p);
    forms_values values{forms};
    forms_jacobian jacobian{forms};
    // The classes are found after the refinements, on an index of the
    // points: a refinement reads no class, and the index answers as the
    // walks over the earlier solutions do, in time that does not grow with
    // the square of the solutions.
    list_refinement l{sols, refsols, numit, workers, late_classes{s.epsxa}, judge.worth_test()};
    standard_list_refinement::refine_list_at_once<newton_workspace>(
        l, values,
        [&](newton_workspace& w, solution& ls, natural& count, point_job&) {
          silent_report report;
          judge.before(w, ls);
          // Newton's steps go into count, and second_opinion adds those of its relative method
          // only when it takes their result. With deflation the count is the deflation's alone.
          const bool fail = newton(report, values, jacobian, w, ls, s, count);
          return judge.second_opinion(values, jacobian, w, ls, fail, count);
        },
        [&](solution_array& sa, integer i, const point_refined& r,
            const standard_multiple_solutions::near_solutions* near) {
          classify(sa, i, r.infinite, r.fail, s.epsxa, r.simple ? 0.0 : s.tolsing, near);
        });
  } catch (...) {
    // Names the form that failed, then passes the same exception on with its type unchanged.
    text_files::put_line("exception raised in silent root refiner " + std::to_string(form));
    throw;
  }
}

}  // namespace detail

bool silent_newton(const eval_poly_sys& f, const eval_jaco_mat& jf, solution& zero, double epsxa,
                   double epsfa, natural& numit, natural max) {
  detail::silent_report report;
  return detail::newton_with_forms(report, f, jf, zero, epsxa, epsfa, numit, max);
}

bool reporting_newton(file_type& file, const eval_poly_sys& f, const eval_jaco_mat& jf,
                      solution& zero, double epsxa, double epsfa, natural& numit, natural max) {
  detail::file_report report(file, true);
  return detail::newton_with_forms(report, f, jf, zero, epsxa, epsfa, numit, max);
}

namespace {

// The deflation of ls on the caller's level data nv, nq and nm, which go
// into the record and back.
bool deflate_on(file_type* file, bool output, natural max, standard_deflation_methods::deflation& d,
                solution& ls, standard_natural_vectors::vector& nv,
                standard_natural_vectors::vector& nq, standard_natural_vectors::vector& nm) {
  // The record is new for each call, so the caller's level data must be copied in before the
  // deflation reads it.
  d.nv = nv;
  d.nq = nq;
  d.nm = nm;
  const bool fail = detail::deflate(file, output, max, d, ls);
  // Reached after a failed deflation too, because detail::deflate turns standard exceptions into a
  // result: the caller then sees the level data as far as the deflation got.
  nv = d.nv;
  nq = d.nq;
  nm = d.nm;
  return fail;
}

}  // namespace

void silent_deflate(natural max, const eval_poly_sys& f, const eval_jaco_mat& jf, solution& ls,
                    integer order, double tol,
                    const standard_jacobian_trees::link_to_eval_node& remember,
                    const monomial_hashing::keys_table& keys, standard_natural_vectors::vector& nv,
                    standard_natural_vectors::vector& nq, standard_natural_vectors::vector& nm,
                    natural& count, natural& levels, bool& fail) {
  // The sizes are 0 because deflate_on replaces nv, nq and nm with the caller's vectors before any
  // loop runs, so the caller must have set their entries for level 0.
  standard_deflation_methods::deflation d(f, jf, remember, keys, order, tol, 0, 0);
  fail = deflate_on(nullptr, false, max, d, ls, nv, nq, nm);
  count = d.count;
  levels = static_cast<natural>(d.levels);
}

void reporting_deflate(file_type& file, bool output, natural max, const eval_poly_sys& f,
                       const eval_jaco_mat& jf, solution& ls, integer order, double tol,
                       const standard_jacobian_trees::link_to_eval_node& remember,
                       const monomial_hashing::keys_table& keys,
                       standard_natural_vectors::vector& nv, standard_natural_vectors::vector& nq,
                       standard_natural_vectors::vector& nm, natural& count, natural& levels,
                       bool& fail) {
  standard_deflation_methods::deflation d(f, jf, remember, keys, order, tol, 0, 0);
  fail = deflate_on(&file, output, max, d, ls, nv, nq, nm);
  count = d.count;
  levels = static_cast<natural>(d.levels);
}

void silent_root_refiner(const poly_sys& p, solution_list& sols, double epsxa, double epsfa,
                         double tolsing, natural& numit, natural max, bool deflate) {
  // A null output list means that no successes are copied; the braces fill settings in the order
  // of its fields.
  detail::refine(p, sols, nullptr, {epsxa, epsfa, tolsing, max}, numit, deflate, 1);
}

void silent_root_refiner(const poly_sys& p, solution_list& sols, solution_list& refsols,
                         double epsxa, double epsfa, double tolsing, natural& numit, natural max,
                         bool deflate) {
  detail::refine(p, sols, &refsols, {epsxa, epsfa, tolsing, max}, numit, deflate, 2);
}

void silent_root_refiner(unsigned workers, const poly_sys& p, solution_list& sols,
                         solution_list& refsols, double epsxa, double epsfa, double tolsing,
                         natural& numit, natural max, bool deflate) {
  // The form number stays 2, so an error here is announced as in the version without workers.
  detail::refine(p, sols, &refsols, {epsxa, epsfa, tolsing, max}, numit, deflate, 2, workers);
}

}  // namespace quellix::standard_root_refiners
