/*
 * Improves an approximate root of a polynomial system by Newton steps built on singular values,
 * and deflates the system while its numerical rank stays below the number of unknowns. The
 * symbolic route evaluates the polynomials and their Jacobian matrix directly. The algorithmic
 * route works on a deflation record, whose levels field selects the system, whose x holds the
 * point as one vector per level, and whose z holds the same point as one stacked vector. A new
 * level needs add_deflation_data first, then the fit of its multipliers, and then Newton steps on
 * the larger system; deflate_levels runs this whole cycle. A null file pointer selects the silent
 * form of the shared helpers.
 */
#include "newton/standard_deflation_methods.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>

#include "linear_algebra/standard_random_matrices.hpp"
#include "newton/standard_complex_newton_steps.hpp"
#include "newton/standard_deflate_singularities.hpp"
#include "newton/standard_deflation_trees_io.hpp"
#include "newton/standard_jacobian_trees.hpp"
#include "numbers/standard_floating_numbers_io.hpp"
#include "solutions/standard_complex_solutions_io.hpp"
#include "vectors/standard_complex_norms_equals.hpp"
#include "vectors/standard_complex_vectors_io.hpp"
#include "vectors/standard_random_vectors.hpp"

namespace quellix::standard_deflation_methods {

namespace {

// Callers do their arithmetic in 64 bits and narrow the result here, so a sum or a doubling cannot
// wrap around before it is tested. The test covers the upper bound alone, so the value passed must
// not be negative.
natural checked_count(std::int64_t value) {
  if (value > std::numeric_limits<natural>::max())
    throw constraint_error("a count of the deflated system passes the 32-bit naturals");
  return static_cast<natural>(value);
}

// The results of one step: the correction, the inverse condition, the
// residual and the numerical rank.
struct step_results {
  // The members are references, so a step writes straight into the caller's variables or into the
  // fields of a solution. They must outlive the step, and a const step_results still lets its
  // targets be assigned.
  double& err;
  double& rco;
  double& res;
  natural& rank;
};

using standard_complex_newton_steps::kept_values;

// A step by singular values on n equations at z, with the values of the
// loop kept; file null: the silent step.
template <class F, class JF>
void newton_step(file_type* file, F& values, JF& jacobian, natural n, vector& z, kept_values& kept,
                 double tol, vector& s, const step_results& r) {
  if (file != nullptr)
    standard_complex_newton_steps::newton(*file, values, jacobian, n, z, kept, tol, s, r.err, r.rco,
                                          r.res, r.rank);
  else
    standard_complex_newton_steps::newton(values, jacobian, n, z, kept, tol, s, r.err, r.rco, r.res,
                                          r.rank);
}

// The symbolic step, the values of f kept in kept (see newton_step).
void symbolic_step(file_type* file, const eval_poly_sys& ef, const eval_jaco_mat& jf, vector& z,
                   kept_values& kept, double tol, vector& s, const step_results& r) {
  // The equations are written into the vector that the step supplies, whereas the evaluators of
  // algorithmic_step return a new value. newton_step is a template so that both kinds can pass
  // through it.
  auto values = [&ef](vector& y, const vector& v) { standard_complex_poly_sysfun::eval(y, ef, v); };
  auto jacobian = [&jf](matrix& a, const vector& v) {
    standard_complex_jaco_matrices::eval(a, jf, v);
  };
  newton_step(file, values, jacobian, ef.last(), z, kept, tol, s, r);
}

// One symbolic step alone.
void symbolic_step(file_type* file, const eval_poly_sys& ef, const eval_jaco_mat& jf, vector& z,
                   double tol, vector& s, const step_results& r) {
  // Fresh storage for each call means that no function values carry over from an earlier step;
  // symbolic_loop shares one such object across its steps instead.
  kept_values kept(static_cast<natural>(ef.last()));
  symbolic_step(file, ef, jf, z, kept, tol, s, r);
}

// The step on the deflated system of level d.levels at the point of d.x;
// d.z becomes the new stacked point and d.x the same point, level by level.
void algorithmic_step(file_type* file, deflation& d, const link_to_eval_tree& tree, vector& s,
                      const step_results& r) {
  const integer k = d.levels;
  // The starting point is read from d.x, so whatever d.z held before has no influence on the step.
  d.z = stack(d.nv(k), d.x);
  auto values = [&](const vector& v) {
    // The evaluation reads its point from d.x and not from v, so v has to be spread over the
    // levels first. Both evaluators do this themselves, so neither relies on the other having been
    // called at the same point.
    split(v, d.x);
    return standard_evaluate_deflation::eval(d.f, d.jf, tree, d.remember, d.keys, k, d.nv, d.nq,
                                             d.nm, d.B, d.h, d.x);
  };
  auto jacobian = [&](const vector& v) {
    split(v, d.x);
    return standard_evaluate_deflation::eval(tree, d.remember, d.keys, k, d.nv, d.nq, d.nm, d.B,
                                             d.h, d.x);
  };
  kept_values kept(d.nq(k));
  newton_step(file, values, jacobian, d.nq(k), d.z, kept, d.tol, s, r);
  // The evaluators leave in d.x the last point they were asked for, which need not be the
  // corrected one. This split brings d.x back in line with d.z, and the next step starts from it.
  split(d.z, d.x);
}

// The report of fitted multipliers; the residual follows its label.
void write_multipliers(file_type& file, const vector& lambda, double res, const char* label) {
  text_files::put_line(file, "Values computed for the multipliers :");
  standard_complex_vectors_io::put_line(file, lambda);
  text_files::put(file, label);
  standard_floating_numbers_io::put(file, res, 3);
  text_files::new_line(file);
}

const char* const residual_label = "Residual of multiplier computation : ";

// The multipliers of level d.levels into d.x; the residual.
double multipliers(file_type* file, deflation& d) {
  const integer k = d.levels;
  if (k < 1) throw constraint_error("multipliers of a level below 1");
  // The contains tests come before each access, so a missing place is reported with this message.
  // x(k) may still be null here, because this function is what fills it.
  if (!(d.B.contains(k) && d.B(k) && d.h.contains(k) && d.h(k) && d.x.contains(k)))
    throw constraint_error("the level of the multipliers has no deflation data");
  // The fit uses the Jacobian matrix of the level below, so the tree is made for k - 1. For k = 1
  // that is the Jacobian matrix of the given system at x(0).
  link_to_eval_tree tree = standard_evaluate_deflation::create(k - 1);
  const matrix A = standard_evaluate_deflation::eval(tree, d.remember, d.keys, k - 1, d.nv, d.nq,
                                                     d.nm, d.B, d.h, d.x);
  standard_evaluate_deflation::clear(tree);
  // The rows of M ask for A(k-1) B(k) lambda = 0, and its last row asks for h(k) lambda = 1, which
  // rules out the trivial zero solution. With nq(k-1) = 3 and two multipliers, M is 4 by 2 and the
  // right-hand side is (0, 0, 0, 1).
  const matrix M = detail::least_squares_matrix(A, *d.B(k), *d.h(k));
  const integer rows = M.last_row(), m = M.last_column();
  vector lambda(1, m), b(1, rows);
  for (auto& e : b) e = standard_complex_numbers::complex_number{0.0, 0.0};
  b(rows) = standard_complex_numbers::create(1.0);
  const double res = standard_deflate_singularities::least_squares(M, b, lambda);
  if (file != nullptr) write_multipliers(*file, lambda, res, residual_label);
  // A new vector replaces the link, so an older vector at this level is not overwritten. The
  // report above shows the fitted values, even when kept_multipliers then stores zeros.
  d.x(k) = std::make_shared<vector>(detail::kept_multipliers(lambda, res));
  return res;
}

// The loop over the symbolic system, each step reading the values that
// the step before it left; file null: the silent steps.
void symbolic_loop(file_type* file, natural max, const eval_poly_sys& f, const eval_jaco_mat& jf,
                   standard_complex_solutions::solution& sol, double tol, natural& rank) {
  // Setting the rank before the loop gives it a defined value of 0 when max is 0 and no step runs.
  rank = 0;
  vector s(1, sol.n);
  kept_values kept(static_cast<natural>(f.last()));
  detail::newton_loop(max, [&](natural i) {
    symbolic_step(file, f, jf, sol.v, kept, tol, s, {sol.err, sol.rco, sol.res, rank});
    if (file != nullptr)
      display_results_of_one_newton_step(*file, sol.v, tol, sol.err, sol.rco, sol.res, rank, i);
    return sol.res;
  });
}

// The singular values of a step at level k.
vector singular_values(const deflation& d) {
  const integer k = d.levels;
  // Room is made for the smaller of rows plus one and columns. With nq = 9 and nv = 5 that is 5
  // values; with nq = 3 and nv = 5 it is 4.
  return vector(1, std::min<integer>(d.nq(k) + 1, d.nv(k)));
}

// The loop over the deflated system of level d.levels; file null: the
// silent steps.
void algorithmic_loop(file_type* file, natural max, deflation& d, const step_results& r) {
  // The rank is cleared before the early return, so with max = 0 the caller reads rank 0, while
  // err, rco and res keep their old values and no tree is built.
  r.rank = 0;
  if (max == 0) return;
  d.z = vector(1, d.nv(d.levels));
  vector s = singular_values(d);
  // The tree depends on the level and not on the point, so one tree serves all steps of the loop
  // and is released after the last.
  link_to_eval_tree tree = standard_evaluate_deflation::create(d.levels);
  detail::newton_loop(max, [&](natural i) {
    algorithmic_step(file, d, tree, s, r);
    if (file != nullptr)
      display_results_of_one_newton_step(*file, d.z, d.tol, r.err, r.rco, r.res, r.rank, i);
    return r.res;
  });
  standard_evaluate_deflation::clear(tree);
}

// The symbolic multipliers: fit(lambda) gives the residual.
template <class Fit>
double symbolic_multipliers(file_type& file, bool output,
                            standard_complex_vectors::link_to_vector& z, natural m, Fit&& fit) {
  // The fit dereferences z through the caller's closure, so the null test must come before fit is
  // called.
  if (!z) throw constraint_error("no point to extend by multipliers");
  vector lambda(1, m);
  const double res = fit(lambda);
  if (output) write_multipliers(file, lambda, res, residual_label);
  const vector kept = detail::kept_multipliers(lambda, res);
  // The old length is taken from the last index, so the point must be indexed from 1. A point of 3
  // entries with m = 2 becomes one of 5, with the multipliers at places 4 and 5.
  const integer n = z->last();
  auto w = std::make_shared<vector>(1, n + m);
  for (integer i = 1; i <= n; ++i) (*w)(i) = (*z)(i);
  for (integer j = 1; j <= m; ++j) (*w)(n + j) = kept(j);
  // The link is replaced last, since both the fit and the copy read the old point. An exception
  // before this line leaves the caller's point as it was.
  z = std::move(w);
  return res;
}

// f := the system that make() gives, in a new heap array.
template <class Make>
void replace_system(standard_complex_poly_systems::link_to_poly_sys& f, Make&& make) {
  if (!f) throw constraint_error("no system to deflate");
  // The new system is complete before f is reassigned, so f still refers to the old one if make
  // throws. Other holders of the old link keep the old system.
  auto deflated = std::make_shared<standard_complex_poly_systems::poly_sys>(make(*f));
  f = std::move(deflated);
}

// The number of unknowns is read from the first polynomial, so the system must have at least one;
// three polynomials in two unknowns give "3 by 2".
std::string dimensions(const standard_complex_poly_systems::poly_sys& p) {
  return std::to_string(p.length()) + " by " +
         std::to_string(standard_complex_polynomials::number_of_unknowns(p(p.first())));
}

}  // namespace

void deflate(standard_complex_poly_systems::link_to_poly_sys& f, natural m) {
  replace_system(f, [m](const auto& p) { return standard_deflate_singularities::deflate(p, m); });
}

void deflate_corank_one(standard_complex_poly_systems::link_to_poly_sys& f) {
  replace_system(
      f, [](const auto& p) { return standard_deflate_singularities::deflate_corank_one(p); });
}

void deflate_corank_one(standard_complex_poly_systems::link_to_poly_sys& f, natural k, natural nq,
                        natural nv) {
  if (!f) throw constraint_error("no system to deflate");
  // The deflation is computed before any output, so a failure prints none of the trace and leaves
  // f unchanged.
  auto deflated = std::make_shared<standard_complex_poly_systems::poly_sys>(
      standard_deflate_singularities::deflate_corank_one(*f, k, nq, nv));
  text_files::put_line("k = " + std::to_string(k) + "  nq = " + std::to_string(nq) +
                       "  nv = " + std::to_string(nv));
  // This must be written before f is reassigned, since dimensions reads whatever system f refers
  // to at that moment.
  text_files::put_line("dimensions before deflation are " + dimensions(*f));
  f = std::move(deflated);
  text_files::put_line("dimensions after deflation are " + dimensions(*f));
}

// Extends a solution by m multipliers into a new record and clears the old one. The error,
// condition and residual are carried over from the old point; they do not describe the extended
// one.
standard_complex_solutions::link_to_solution deflate_solution(
    file_type& file, natural m, bool output, const standard_complex_poly_systems::poly_sys& f,
    standard_complex_solutions::link_to_solution& sol) {
  const standard_complex_solutions::solution& s = standard_complex_solutions::record(sol);
  vector lambda(1, m);
  const double res = standard_deflate_singularities::multipliers(f, s.v, m, lambda);
  if (output) write_multipliers(file, lambda, res, "Residual of multiplier computation :");
  auto r = std::make_shared<standard_complex_solutions::solution>(s.n + m);
  r->t = s.t;
  r->m = s.m;
  for (integer i = 1; i <= s.n; ++i) r->v(i) = s.v(i);
  // The fitted values are stored whatever their residual, unlike in symbolic_multipliers, where a
  // poor fit is replaced by zeros.
  for (integer j = 1; j <= m; ++j) r->v(s.n + j) = lambda(j);
  r->err = s.err;
  r->rco = s.rco;
  r->res = s.res;
  // s refers into the record behind sol, so the clearing has to wait until every field has been
  // copied.
  standard_complex_solutions::clear(sol);
  return r;
}

double add_multipliers(file_type& file, bool output, standard_complex_vectors::link_to_vector& z,
                       const standard_complex_poly_systems::poly_sys& f, natural m) {
  return symbolic_multipliers(file, output, z, m, [&](vector& lambda) {
    return standard_deflate_singularities::multipliers(f, *z, m, lambda);
  });
}

double add_multipliers_for_corank_one(file_type& file, bool output,
                                      standard_complex_vectors::link_to_vector& z,
                                      const standard_complex_poly_systems::poly_sys& f,
                                      natural rows, natural m) {
  return symbolic_multipliers(file, output, z, m, [&](vector& lambda) {
    return standard_deflate_singularities::multipliers_of_last_rows(f, *z, rows, m, lambda);
  });
}

// Fills place k of all five arrays from the counts at k - 1, so levels must be added in increasing
// order. With nv(0) = 3, nq(0) = 4 and m = 2, level 1 gets nv = 5, nq = 9, a 3-by-2 matrix B(1)
// and a vector h(1) of length 2.
void add_deflation_data(natural k, natural m, standard_natural_vectors::vector& nv,
                        standard_natural_vectors::vector& nq, standard_natural_vectors::vector& nm,
                        vecmat& B, vecvec& h) {
  // The test on k also protects the index k - 1 used below.
  if (k < 1 || m < 1) throw constraint_error("a deflation level and its multipliers start at 1");
  if (!(nv.contains(k - 1) && nv.contains(k) && nq.contains(k - 1) && nq.contains(k) &&
        nm.contains(k) && B.contains(k) && h.contains(k)))
    throw constraint_error("the deflation data has no place for this level");
  const natural rows = nv(k - 1);
  const natural unknowns = checked_count(std::int64_t{rows} + m);
  const natural equations = checked_count(2 * std::int64_t{nq(k - 1)} + 1);
  auto lambda_weights = std::make_shared<standard_complex_vectors::vector>(
      standard_random_vectors::random_complex_vector(1, m));
  auto kernel_basis = std::make_shared<standard_complex_matrices::matrix>(
      standard_random_matrices::random_complex_matrix(rows, m));
  // The assignments start once all checks have passed and both random objects exist, so an
  // exception from those earlier steps leaves the data of the caller unchanged.
  nm(k) = m;
  nv(k) = unknowns;
  nq(k) = equations;
  h(k) = std::move(lambda_weights);
  B(k) = std::move(kernel_basis);
}

// Joins the vectors of x in level order into one vector indexed from 1. With n = 5, x(0) of 3
// entries fills places 1 to 3 and x(1) of 2 entries fills places 4 and 5.
vector stack(natural n, const vecvec& x) {
  vector z(1, n);
  integer count = 0;
  for (integer i = x.first(); i <= x.last(); ++i) {
    // A null link marks the first level without a point, and later levels are not looked at.
    if (!x(i)) break;
    for (const standard_complex_numbers::complex_number& e : *x(i)) z(++count) = e;
    // Vectors of levels beyond the one being stacked may be present; stopping at n entries leaves
    // them out. The test follows a whole vector, so the lengths must add up to n exactly at a
    // level boundary.
    if (count >= n) break;
  }
  return z;
}

// The inverse of stack: the lengths of the vectors already in x decide where z is cut. It
// allocates nothing, so each level to be filled needs a vector of the right length beforehand.
void split(const vector& z, vecvec& x) {
  integer count = 0;
  const integer length = static_cast<integer>(z.length());
  for (integer i = x.first(); i <= x.last(); ++i) {
    if (!x(i)) break;
    // The entries are overwritten through the links, so every holder of the same vector sees the
    // new point. The offset from z.first() lets z start at any index.
    for (standard_complex_numbers::complex_number& e : *x(i)) e = z(z.first() + count++);
    if (count >= length) break;
  }
}

void one_symbolic_newton_step(const eval_poly_sys& ef, const eval_jaco_mat& jf, vector& z,
                              double tol, vector& s, double& err, double& rco, double& res,
                              natural& rank) {
  symbolic_step(nullptr, ef, jf, z, tol, s, {err, rco, res, rank});
}

void one_symbolic_newton_step(file_type& file, const eval_poly_sys& ef, const eval_jaco_mat& jf,
                              vector& z, double tol, vector& s, double& err, double& rco,
                              double& res, natural& rank) {
  symbolic_step(&file, ef, jf, z, tol, s, {err, rco, res, rank});
}

namespace {

// The step of the operations with the long argument lists: on the record
// over the caller's data; z receives the stacked point, also when an error
// passes.
void borrowed_step(file_type* file, deflation& d, const link_to_eval_tree& tree, vector& z,
                   vector& s, const step_results& r) {
  // The guard exists before z is moved away, so every way out of the function hands a vector back.
  // If the step fails before it has stacked a new point, the caller gets its old one again.
  struct point_back {
    deflation& d;
    vector& z;
    ~point_back() { z = std::move(d.z); }
  } back{d, z};
  d.z = std::move(z);
  algorithmic_step(file, d, tree, s, r);
}

}  // namespace

void one_algorithmic_newton_step(const eval_poly_sys& f, const eval_jaco_mat& jf,
                                 const link_to_eval_tree& tree, const remember_tree& remember,
                                 const keys_table& keys, natural k, const naturals& nv,
                                 const naturals& nq, const naturals& nm, const vecmat& B,
                                 const vecvec& h, vecvec& x, vector& z, double tol, vector& s,
                                 double& err, double& rco, double& res, natural& rank) {
  deflation d(f, jf, remember, keys, k, nv, nq, nm, B, h, x, tol);
  borrowed_step(nullptr, d, tree, z, s, {err, rco, res, rank});
}

void one_algorithmic_newton_step(file_type& file, const eval_poly_sys& f, const eval_jaco_mat& jf,
                                 const link_to_eval_tree& tree, const remember_tree& remember,
                                 const keys_table& keys, natural k, const naturals& nv,
                                 const naturals& nq, const naturals& nm, const vecmat& B,
                                 const vecvec& h, vecvec& x, vector& z, double tol, vector& s,
                                 double& err, double& rco, double& res, natural& rank) {
  deflation d(f, jf, remember, keys, k, nv, nq, nm, B, h, x, tol);
  borrowed_step(&file, d, tree, z, s, {err, rco, res, rank});
}

namespace {

// The multipliers of the operations with the long argument lists, on the
// record over the caller's data (the multipliers read no system: it
// borrows empty forms); the new link x(k) goes back to the caller.
double borrowed_multipliers(file_type* file, deflation&& d, vecvec& x) {
  const double res = multipliers(file, d);
  // The fit puts a new vector into the record's own array, which the caller's array does not see
  // until the link is copied here.
  x(d.levels) = d.x(d.levels);
  return res;
}

// Defined at namespace scope, these outlive the temporary records that are built over them in the
// calls below.
const eval_poly_sys no_values;
const eval_jaco_mat no_jacobian;

}  // namespace

double add_multipliers(const remember_tree& remember, const keys_table& keys, natural k,
                       const naturals& nv, const naturals& nq, const naturals& nm, const vecmat& B,
                       const vecvec& h, vecvec& x) {
  // The tolerance 0.0 merely fills its place, since the fit of the multipliers does not read tol.
  return borrowed_multipliers(
      nullptr, deflation(no_values, no_jacobian, remember, keys, k, nv, nq, nm, B, h, x, 0.0), x);
}

double add_multipliers(file_type& file, bool output, const remember_tree& remember,
                       const keys_table& keys, natural k, const naturals& nv, const naturals& nq,
                       const naturals& nm, const vecmat& B, const vecvec& h, vecvec& x) {
  return borrowed_multipliers(
      output ? &file : nullptr,
      deflation(no_values, no_jacobian, remember, keys, k, nv, nq, nm, B, h, x, 0.0), x);
}

void apply_newton_step(file_type& file, bool output, natural step, const eval_poly_sys& f,
                       const eval_jaco_mat& jf, standard_complex_solutions::solution& sol,
                       double tol, natural& rank) {
  vector s(1, sol.n);
  file_type* report = output ? &file : nullptr;
  symbolic_step(report, f, jf, sol.v, tol, s, {sol.err, sol.rco, sol.res, rank});
  if (report != nullptr)
    display_results_of_one_newton_step(file, sol.v, tol, sol.err, sol.rco, sol.res, rank, step);
}

void apply_newton_step(file_type& file, bool output, natural step, const eval_poly_sys& f,
                       const eval_jaco_mat& jf, const remember_tree& remember,
                       const keys_table& keys, natural k, const naturals& nv, const naturals& nq,
                       const naturals& nm, const vecmat& B, const vecvec& h, vecvec& x, double tol,
                       double& err, double& rco, double& res, natural& rank) {
  deflation d(f, jf, remember, keys, k, nv, nq, nm, B, h, x, tol);
  d.z = vector(1, nv(k));
  vector s = singular_values(d);
  // The tree is built and released for this one step; for several steps apply_newton shares a
  // single tree.
  link_to_eval_tree tree = standard_evaluate_deflation::create(k);
  file_type* report = output ? &file : nullptr;
  algorithmic_step(report, d, tree, s, {err, rco, res, rank});
  if (report != nullptr)
    display_results_of_one_newton_step(file, d.z, tol, err, rco, res, rank, step);
  standard_evaluate_deflation::clear(tree);
}

void apply_newton(natural max, const eval_poly_sys& f, const eval_jaco_mat& jf,
                  standard_complex_solutions::solution& sol, double tol, natural& rank) {
  symbolic_loop(nullptr, max, f, jf, sol, tol, rank);
}

void apply_newton(file_type& file, bool output, natural max, const eval_poly_sys& f,
                  const eval_jaco_mat& jf, standard_complex_solutions::solution& sol, double tol,
                  natural& rank) {
  symbolic_loop(output ? &file : nullptr, max, f, jf, sol, tol, rank);
}

void apply_newton(natural max, const eval_poly_sys& f, const eval_jaco_mat& jf,
                  const remember_tree& remember, const keys_table& keys, natural k,
                  const naturals& nv, const naturals& nq, const naturals& nm, const vecmat& B,
                  const vecvec& h, vecvec& x, double tol, double& err, double& rco, double& res,
                  natural& rank) {
  deflation d(f, jf, remember, keys, k, nv, nq, nm, B, h, x, tol);
  algorithmic_loop(nullptr, max, d, {err, rco, res, rank});
}

void apply_newton(file_type& file, bool output, natural max, const eval_poly_sys& f,
                  const eval_jaco_mat& jf, const remember_tree& remember, const keys_table& keys,
                  natural k, const naturals& nv, const naturals& nq, const naturals& nm,
                  const vecmat& B, const vecvec& h, vecvec& x, double tol, double& err, double& rco,
                  double& res, natural& rank) {
  deflation d(f, jf, remember, keys, k, nv, nq, nm, B, h, x, tol);
  algorithmic_loop(output ? &file : nullptr, max, d, {err, rco, res, rank});
}

// Makes an empty record with room for levels 0 to order. The arrays nm, B and h start at 1 because
// level 0 has no multipliers, while nv, nq and x also describe the given system, whose n unknowns
// and q equations are entered here.
deflation::deflation(const eval_poly_sys& f, const eval_jaco_mat& jf, const remember_tree& remember,
                     const keys_table& keys, integer order, double tol, natural n, natural q)
    : f(f),
      jf(jf),
      remember(remember),
      keys(keys),
      order(order),
      tol(tol),
      nv(0, order),
      nq(0, order),
      nm(1, order),
      B(1, order),
      h(1, order),
      x(0, order) {
  nv(0) = n;
  nq(0) = q;
}

// Makes a record over data that is already complete up to level k, so both order and levels are k
// and steps can run on it at once.
deflation::deflation(const eval_poly_sys& f, const eval_jaco_mat& jf, const remember_tree& remember,
                     const keys_table& keys, natural k, const naturals& nv, const naturals& nq,
                     const naturals& nm, const vecmat& B, const vecvec& h, const vecvec& x,
                     double tol)
    : f(f),
      jf(jf),
      remember(remember),
      keys(keys),
      order(static_cast<integer>(k)),
      tol(tol),
      nv(nv),
      nq(nq),
      nm(nm),
      B(B),
      h(h),
      x(x),
      levels(static_cast<integer>(k)) {}

// The keys and the derivatives are built for the same order, because the assembly of the matrices
// looks up the monomial of a derivative in the keys and raises constraint_error when it is not
// there.
derivative_tables::derivative_tables(standard_complex_jaco_matrices::jaco_mat jm, integer order,
                                     natural n, unsigned workers)
    : keys(monomial_hashing::monomial_keys(order, n)), workers(workers) {
  standard_jacobian_trees::create_remember_derivatives(std::move(jm), order, remember, workers);
}

derivative_tables::~derivative_tables() { standard_jacobian_trees::clear(remember, workers); }

// Alternates Newton loops and deflations from level 0 until the rank equals the number of
// unknowns, which returns true. It returns false when d.order is reached, when a deeper level is
// needed but levels_in_order is set, or when the multipliers fit badly. In each case ls holds the
// last point computed for the original unknowns.
bool deflate_levels(file_type* file, bool output, natural max, deflation& d,
                    standard_complex_solutions::solution& ls) {
  // Links left from an earlier solution are dropped, since stack and split take a non-null x(i) as
  // a level in use.
  for (auto& b : d.B) b.reset();
  for (auto& l : d.h) l.reset();
  for (auto& l : d.x) l.reset();
  d.levels = 0;
  d.count = 0;
  d.level_wanted = false;
  for (;;) {
    natural rank = 0;
    bool done = false;
    if (d.levels == 0) {
      symbolic_loop(output ? file : nullptr, max, d.f, d.jf, ls, d.tol, rank);
      done = rank == ls.n;
      // The record gets its own copy of the point, so steps on a deflated system change d.x(0) and
      // not ls.v.
      if (!done) d.x(0) = std::make_shared<vector>(ls.v);
      d.count = 1;
    } else {
      algorithmic_loop(output ? file : nullptr, max, d, {ls.err, ls.rco, ls.res, rank});
      const vector& x0 = *d.x(0);
      // Just the original unknowns go back into the solution; the multipliers stay in d.x. The
      // err, rco and res of ls, however, are those of the deflated system.
      for (integer i = 1; i <= ls.n; ++i) ls.v(i) = x0(i);
      // Full rank now means all unknowns of the deflated system, multipliers included: with 3
      // unknowns and 2 multipliers the rank must be 5.
      done = rank == d.nv(d.levels);
    }
    if (done || d.levels >= d.order) return done;
    // This exit comes before the level is raised, so with levels_in_order set the function leaves
    // at level 0, with d.x(0) filled and no deflation data made. level_wanted tells the caller
    // that a deeper level is needed, as opposed to a failed attempt.
    if (d.levels_in_order) {
      d.level_wanted = true;
      return false;
    }
    // One more multiplier than the rank r: for a random B with r + 1 columns, A B generically
    // keeps rank r and so has a kernel of dimension one, from which the row h picks a single
    // vector. With rank 1 in 3 unknowns, m is 2 and the next system has 5 unknowns.
    const natural m = rank + 1;
    ++d.levels;
    // The symbols depend on file alone, so they are added even when output is false and the steps
    // are silent.
    if (file != nullptr) standard_deflation_trees_io::add_multiplier_symbols(d.levels, m);
    add_deflation_data(d.levels, m, d.nv, d.nq, d.nm, d.B, d.h);
    // The fit works on level d.levels and reads B and h there, so it must follow both the
    // increment and add_deflation_data. It also fills x(d.levels), without which the next stacked
    // point would be incomplete. A residual above 0.1 ends the attempt, with done still false.
    if (multipliers(output ? file : nullptr, d) > 0.1) return done;
  }
}

namespace detail {

// Places the row h below the product A B. For A of 3 by 4 and B of 4 by 2 the result is 4 by 2,
// and h must be indexed from 1 to 2.
matrix least_squares_matrix(const matrix& A, const matrix& B, const vector& h) {
  const matrix C = standard_complex_matrices::operator*(A, B);
  const integer q = C.last_row(), m = C.last_column();
  if (h.first() != 1 || h.last() != m)
    throw constraint_error("the scaling coefficients do not match the multipliers");
  matrix M(1, q + 1, 1, m);
  for (integer i = 1; i <= q; ++i)
    for (integer j = 1; j <= m; ++j) M(i, j) = C(i, j);
  for (integer j = 1; j <= m; ++j) M(q + 1, j) = h(j);
  return M;
}

vector kept_multipliers(const vector& lambda, double res) {
  // The comparison is strict, so a residual of exactly 0.1 gives zeros, and so does one that is
  // not a number. The zeros have the length of lambda, which keeps the stacked point at its full
  // size.
  if (res < 0.1) return lambda;
  vector zeros(1, static_cast<integer>(lambda.length()));
  for (auto& e : zeros) e = standard_complex_numbers::complex_number{0.0, 0.0};
  return zeros;
}

}  // namespace detail

void display_results_of_one_newton_step(file_type& file, const vector& z, double tol, double err,
                                        double rco, double res, natural rank, natural step) {
  using standard_floating_numbers_io::put;
  const natural n = static_cast<natural>(z.length());
  text_files::put_line(file, "The new approximation at step " + std::to_string(step) + " : ");
  standard_complex_solutions::solution sol(n);
  // The point is copied into a temporary solution because put_vector takes one; the shift by
  // z.first() accepts a point with any first index.
  for (integer i = 1; i <= n; ++i) sol.v(i) = z(z.first() + i - 1);
  standard_complex_solutions_io::put_vector(file, sol);
  text_files::put(file, "error :");
  put(file, err, 3);
  text_files::put(file, "  rcond :");
  put(file, rco, 3);
  text_files::put(file, "  resid :");
  put(file, res, 3);
  text_files::new_line(file);
  // For rank 2 and 3 unknowns this reads "2 < 3  Corank is 1", and for rank 3 it reads "3 = 3
  // Corank is 0". The rank must not exceed n, as the corank is a difference of naturals.
  text_files::put(file, "The numerical rank : " + std::to_string(rank) +
                            (rank == n ? " = " : " < ") + std::to_string(n) + "  Corank is " +
                            std::to_string(n - rank) + "  w.r.t. tol :");
  put(file, tol, 3);
  text_files::new_line(file);
}

}  // namespace quellix::standard_deflation_methods
