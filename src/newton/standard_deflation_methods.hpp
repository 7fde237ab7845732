#pragma once
// Deflation of isolated singular roots, algorithmic form: the deflation
// data of one solution, level by level.
//
// Deflation data (the caller's arrays, made once for levels 0..max):
//  - nv(0..max): the unknowns of the k-times deflated system, nv(0) those
//    of the given system; nv(k) = nv(k-1) + nm(k);
//  - nq(0..max): its equations, nq(k) = 2 nq(k-1) + 1;
//  - nm(1..max): the multipliers added at level k;
//  - B(1..max): heap matrices nv(k-1) by nm(k), h(1..max): heap vectors
//    1..nm(k), random numbers of modulus 1;
//  - x(0..max): x(0) the unknowns of the given system, x(k) the
//    multipliers of level k.
// The deflated system of level k: the nq(k-1) equations of level k-1, the
// nq(k-1) equations J(k-1) B(k) lambda = 0 with lambda = x(k), and
// h(k) lambda - 1 = 0 (no conjugation).
//
// Newton steps on a deflated system are steps by singular values
// (standard_complex_newton_steps): on a symbolic system, given by the
// evaluation forms of the deflated polynomials; or algorithmic, the
// k-times deflated system evaluated from the given system, the remember
// tree, the keys and the deflation data (standard_evaluate_deflation). The
// algorithmic step works on the stacked point z = (x(0), x(1), ..., x(k)),
// nv(k) entries, and writes every point it evaluates back into x, so x
// holds the new point after the step (after an error, the point of the
// last evaluation). Errors pass to the caller.
//
// Multipliers of a new level k: with A the Jacobian matrix of level k-1 at
// the point of x, lambda is the least-squares solution (QR without
// pivoting) of M lambda = (0, ..., 0, 1), M = (A B(k); h(k)); res is the
// max norm of the residual, and x(k) := lambda when res < 0.1, else m
// zeros. When the triangular factor has a zero on its diagonal lambda
// stays zero (so res = 1 and the level is rejected).
//
// Newton loops run at most max steps and stop after a step whose residual
// exceeds 0.1, or, from the second step on, exceeds ten times the residual
// of the step before (both strict); there is no test on convergence. With
// max = 0 no step is made and the rank is 0 (err, rco and res keep what
// they held). The reporting loops with output false compute what the
// silent loops compute and write nothing. The algorithmic loops make their
// work vectors and the tree of level k once per call.
#include "newton/standard_evaluate_deflation.hpp"
#include "numbers/standard_natural_numbers.hpp"
#include "numbers/text_files.hpp"
#include "polynomials/standard_complex_jaco_matrices.hpp"
#include "polynomials/standard_complex_poly_sysfun.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "solutions/standard_complex_solutions.hpp"
#include "vectors/standard_complex_vecmats.hpp"
#include "vectors/standard_complex_vecvecs.hpp"
#include "vectors/standard_natural_vectors.hpp"

namespace quellix::standard_deflation_methods {

using standard_complex_jaco_matrices::eval_jaco_mat;
using standard_complex_matrices::matrix;
using standard_complex_poly_sysfun::eval_poly_sys;
using standard_complex_vecmats::vecmat;
using standard_complex_vectors::vector;
using standard_complex_vecvecs::vecvec;
using standard_evaluate_deflation::keys_table;
using standard_evaluate_deflation::link_to_eval_tree;
using standard_evaluate_deflation::remember_tree;
using text_files::file_type;
using naturals = standard_natural_vectors::vector;

// The remember tree of the Jacobian derivatives of a system up to order,
// made from its Jacobian matrix jm (taken over), and the keys of the
// monomials of degree up to order in n unknowns: made once per system, the
// tree released with the holder.
struct derivative_tables {
  // The tree made and released on at most workers threads.
  derivative_tables(standard_complex_jaco_matrices::jaco_mat jm, integer order, natural n,
                    unsigned workers = 1);
  ~derivative_tables();
  derivative_tables(const derivative_tables&) = delete;
  derivative_tables& operator=(const derivative_tables&) = delete;

  keys_table keys;
  remember_tree remember;
  unsigned workers;
};

// The state of the deflation of one solution, made once and passed by
// reference down the chain deflate_levels -> the algorithmic loop -> the
// algorithmic step. The evaluation forms f and jf of the given system, the
// remember tree of its Jacobian derivatives and the monomial keys are
// borrowed: they must outlive the record. The deflation data of the levels
// (see above), the stacked point z of the current level and the counts are
// the record's own.
struct deflation {
  // The record of a deflation of at most order levels: nv, nq (0..order)
  // with nv(0) = n and nq(0) = q, nm, B and h (1..order), x (0..order),
  // every link null; tol is the tolerance on the numerical rank.
  deflation(const eval_poly_sys& f, const eval_jaco_mat& jf, const remember_tree& remember,
            const keys_table& keys, integer order, double tol, natural n, natural q);
  // The record over a caller's deflation data at level k: copies of nv, nq
  // and nm, and of the links of B, h and x, so that the points written
  // through x reach the caller's vectors; order is k. This is how the
  // operations with the long argument lists borrow the record.
  deflation(const eval_poly_sys& f, const eval_jaco_mat& jf, const remember_tree& remember,
            const keys_table& keys, natural k, const naturals& nv, const naturals& nq,
            const naturals& nm, const vecmat& B, const vecvec& h, const vecvec& x, double tol);

  const eval_poly_sys& f;
  const eval_jaco_mat& jf;
  const remember_tree& remember;
  const keys_table& keys;
  integer order;        // the most levels made
  double tol;           // the tolerance on the numerical rank
  naturals nv, nq, nm;  // unknowns and equations of levels 0..order, multipliers of 1..order
  vecmat B;             // B(1..order)
  vecvec h, x;          // h(1..order), x(0..order)
  vector z;             // the stacked point of the current level
  natural count = 0;    // 1 after the first Newton run
  integer levels = 0;   // the current level k: the levels made
  // Set by the caller for a deflation run at once with others: a level to
  // be added (its multipliers are random numbers, drawn in the order of the
  // solutions) is not added; the deflation stops before it and sets
  // level_wanted, and the caller deflates that solution again in order.
  bool levels_in_order = false;
  bool level_wanted = false;
};

// The deflation of one solution ls of the system of d level by level, at
// most d.order levels: Newton runs of max steps on the given system, then
// on the deflated systems, a level of rank + 1 multipliers added after each
// run without full rank, until full rank, d.order levels or a multiplier
// residual above 0.1. file null: the silent loops; else the reporting ones
// with output, and every level added names its multipliers in the symbol
// table. The links of d are released first, so one record serves a whole
// list; d.count becomes 1 after the first run, d.levels the number of levels
// made. Returns whether the last run had full rank; errors pass to the
// caller. With d.levels_in_order, a level to be added sets d.level_wanted
// and ends the deflation before anything is drawn (false).
bool deflate_levels(file_type* file, bool output, natural max, deflation& d,
                    standard_complex_solutions::solution& ls);

// Adds level k >= 1 with m >= 1 multipliers: nm(k) := m, nv(k) := nv(k-1)
// + m, nq(k) := 2 nq(k-1) + 1, then h(k) := m draws of random1 in index
// order and B(k) := nv(k-1) m further draws, row by row. What B(k) and h(k)
// held is released. An index outside the arrays, k or m below 1, or a
// count beyond the 32-bit naturals raises constraint_error before anything
// is changed or drawn.
void add_deflation_data(natural k, natural m, standard_natural_vectors::vector& nv,
                        standard_natural_vectors::vector& nq, standard_natural_vectors::vector& nm,
                        vecmat& B, vecvec& h);

// The vector 1..n of the entries of x(first), x(first + 1), ... in order,
// up to the first null vector or until n entries are filled (tested after
// each whole vector); an entry that does not fit raises constraint_error.
vector stack(natural n, const vecvec& x);
// The inverse of stack: the entries of z, from its first index, go into
// x(first), x(first + 1), ... in order, up to the first null vector or
// until z is used up (tested after each whole vector). The lengths of the
// vectors of x do not change.
void split(const vector& z, vecvec& x);

// One step on the symbolic system ef, jf (n := ef's last index) at z; s
// receives the singular values (1..min(n + 1, last of z)).
void one_symbolic_newton_step(const eval_poly_sys& ef, const eval_jaco_mat& jf, vector& z,
                              double tol, vector& s, double& err, double& rco, double& res,
                              natural& rank);
void one_symbolic_newton_step(file_type& file, const eval_poly_sys& ef, const eval_jaco_mat& jf,
                              vector& z, double tol, vector& s, double& err, double& rco,
                              double& res, natural& rank);

// One step on the k-times deflated system (nq(k) equations) at the point
// of x; tree made by create(k). z becomes the new stacked point (nv(k)
// entries) and x the same point, level by level.
void one_algorithmic_newton_step(const eval_poly_sys& f, const eval_jaco_mat& jf,
                                 const link_to_eval_tree& tree, const remember_tree& remember,
                                 const keys_table& keys, natural k, const naturals& nv,
                                 const naturals& nq, const naturals& nm, const vecmat& B,
                                 const vecvec& h, vecvec& x, vector& z, double tol, vector& s,
                                 double& err, double& rco, double& res, natural& rank);
void one_algorithmic_newton_step(file_type& file, const eval_poly_sys& f, const eval_jaco_mat& jf,
                                 const link_to_eval_tree& tree, const remember_tree& remember,
                                 const keys_table& keys, natural k, const naturals& nv,
                                 const naturals& nq, const naturals& nm, const vecmat& B,
                                 const vecvec& h, vecvec& x, vector& z, double tol, vector& s,
                                 double& err, double& rco, double& res, natural& rank);

// The multipliers of level k >= 1 (see above); the residual.
double add_multipliers(const remember_tree& remember, const keys_table& keys, natural k,
                       const naturals& nv, const naturals& nq, const naturals& nm, const vecmat& B,
                       const vecvec& h, vecvec& x);
// With output, writes "Values computed for the multipliers :", lambda (one
// number a line) and "Residual of multiplier computation : " res (fore,
// aft and exp 3), also when lambda is then replaced by zeros.
double add_multipliers(file_type& file, bool output, const remember_tree& remember,
                       const keys_table& keys, natural k, const naturals& nv, const naturals& nq,
                       const naturals& nm, const vecmat& B, const vecvec& h, vecvec& x);

// One step on the symbolic system at sol.v (err, rco and res stored in
// sol); with output the reporting step and its display with this step
// number.
void apply_newton_step(file_type& file, bool output, natural step, const eval_poly_sys& f,
                       const eval_jaco_mat& jf, standard_complex_solutions::solution& sol,
                       double tol, natural& rank);
// One step on the k-times deflated system at the point of x.
void apply_newton_step(file_type& file, bool output, natural step, const eval_poly_sys& f,
                       const eval_jaco_mat& jf, const remember_tree& remember,
                       const keys_table& keys, natural k, const naturals& nv, const naturals& nq,
                       const naturals& nm, const vecmat& B, const vecvec& h, vecvec& x, double tol,
                       double& err, double& rco, double& res, natural& rank);

// The loops.
void apply_newton(natural max, const eval_poly_sys& f, const eval_jaco_mat& jf,
                  standard_complex_solutions::solution& sol, double tol, natural& rank);
void apply_newton(file_type& file, bool output, natural max, const eval_poly_sys& f,
                  const eval_jaco_mat& jf, standard_complex_solutions::solution& sol, double tol,
                  natural& rank);
void apply_newton(natural max, const eval_poly_sys& f, const eval_jaco_mat& jf,
                  const remember_tree& remember, const keys_table& keys, natural k,
                  const naturals& nv, const naturals& nq, const naturals& nm, const vecmat& B,
                  const vecvec& h, vecvec& x, double tol, double& err, double& rco, double& res,
                  natural& rank);
void apply_newton(file_type& file, bool output, natural max, const eval_poly_sys& f,
                  const eval_jaco_mat& jf, const remember_tree& remember, const keys_table& keys,
                  natural k, const naturals& nv, const naturals& nq, const naturals& nm,
                  const vecmat& B, const vecvec& h, vecvec& x, double tol, double& err, double& rco,
                  double& res, natural& rank);

// Symbolic deflation: the system behind f is replaced by its deflation
// (standard_deflate_singularities) with m multipliers, or by its
// corank-one deflation; the form with k, nq and nv makes one level of the
// corank-one chain and writes on the current output "k = " k "  nq = " nq
// "  nv = " nv, then "dimensions before deflation are " and "dimensions
// after deflation are ", each with the number of polynomials, " by " and
// the unknowns of the first one (the deflation is made before anything is
// written). A failure leaves f as it was.
void deflate(standard_complex_poly_systems::link_to_poly_sys& f, natural m);
void deflate_corank_one(standard_complex_poly_systems::link_to_poly_sys& f);
void deflate_corank_one(standard_complex_poly_systems::link_to_poly_sys& f, natural k, natural nq,
                        natural nv);

// The solution sol of a system extended by the m multipliers of its
// deflation f, fitted by least squares at sol.v (with output, written to
// file as add_multipliers writes them, the residual label without its
// last blank): dimension n + m, t, m, err, rco and res of sol. The link
// sol is released (null); the result is a new record.
standard_complex_solutions::link_to_solution deflate_solution(
    file_type& file, natural m, bool output, const standard_complex_poly_systems::poly_sys& f,
    standard_complex_solutions::link_to_solution& sol);

// The multipliers of the symbolic system f with m multipliers at z: z
// becomes a new vector 1..n + m of z followed by lambda when res < 0.1,
// else by m zeros; with output the report of the algorithmic form. The
// corank-one form fits the multipliers from the last rows equations of f,
// those of the newest level of the chain, which hold its new multipliers
// (at every level, not only the first). Both return res.
double add_multipliers(file_type& file, bool output, standard_complex_vectors::link_to_vector& z,
                       const standard_complex_poly_systems::poly_sys& f, natural m);
double add_multipliers_for_corank_one(file_type& file, bool output,
                                      standard_complex_vectors::link_to_vector& z,
                                      const standard_complex_poly_systems::poly_sys& f,
                                      natural rows, natural m);

namespace detail {

// M of the multipliers: the rows of A B, then h.
matrix least_squares_matrix(const matrix& A, const matrix& B, const vector& h);
// What a level keeps of its multipliers: lambda when res < 0.1, else zeros.
vector kept_multipliers(const vector& lambda, double res);

// The stopping rule of the loops: step(i) makes step i and returns its
// residual.
template <class Step>
void newton_loop(natural max, Step&& step) {
  double previous = 1.0;
  for (natural i = 1; i <= max; ++i) {
    const double res = step(i);
    if (res > 0.1) return;
    if (i > 1 && res > 10.0 * previous) return;
    previous = res;
  }
}

}  // namespace detail

// "The new approximation at step " step " : ", the coordinates of z as
// those of a solution, "error :" err "  rcond :" rco "  resid :" res, and
// "The numerical rank : " rank " = " or " < " n "  Corank is " n - rank
// "  w.r.t. tol :" tol, n the length of z (doubles with fore, aft and exp
// 3).
void display_results_of_one_newton_step(file_type& file, const vector& z, double tol, double err,
                                        double rco, double res, natural rank, natural step);

}  // namespace quellix::standard_deflation_methods
