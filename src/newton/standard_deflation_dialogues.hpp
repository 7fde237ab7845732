#pragma once
// The interactive deflation dialogues of standard_deflation_methods
// (declared here, in the module's namespace). Newton steps one at a time on
// request, with the singular values and the numerical rank after each, and
// deflation whenever the user asks, on the symbolic or the algorithmic
// representation. Questions go to the current output and are answered y or
// n on the current input (communications_with_user::ask_yes_or_no); the
// step reports go to the current output and to file, the results blocks of
// the symbolic dialogues to file only, every other text to the current
// output. The dialogues add the multiplier names lm[k,j] of every level to
// the symbol table and leave them there.
//
// The algorithmic dialogues hold deflation data for three levels: a fourth
// request to deflate is refused with the line
//   "No more than 3 deflations : the request is refused."
// and the dialogue goes on with the next question.
//
// In the symbolic dialogues a corank-one deflation (rank + 1 equal to the
// length of the point) after the first of one root has its multipliers
// fitted by the corank-one routine (with the rows and the multipliers of
// the first); every other deflation by the general one with rank + 1
// multipliers, also one of a higher corank after corank-one deflations.
#include "newton/standard_deflation_methods.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "solutions/standard_complex_solutions.hpp"

namespace quellix::standard_deflation_methods {

using standard_complex_poly_systems::poly_sys;

// A Newton run on f from x: a step, the singular values, the displays on
// the current output and on file, and "Do you want another iteration ?
// (y/n) " until the answer is n; the results of the last step.
void interactive_symbolic_newton(file_type& file, const poly_sys& f, vector& x, double tol,
                                 double& err, double& rco, double& res, natural& rank);
// The same on the k-times deflated system at the point of x; the tree
// (made by standard_evaluate_deflation::create(k)), the remember tree and
// the keys are the caller's.
void interactive_algorithmic_newton(file_type& file, const eval_poly_sys& f,
                                    const eval_jaco_mat& jf, const link_to_eval_tree& tree,
                                    const remember_tree& remember, const keys_table& keys,
                                    natural k, const naturals& nv, const naturals& nq,
                                    const naturals& nm, const vecmat& B, const vecvec& h, vecvec& x,
                                    double tol, double& err, double& rco, double& res,
                                    natural& rank);

// One root from z, or every root of sols (an empty list: n numbers read
// after "Give " n " complex numbers to start at :"), each from p and its
// own coordinates, with "Move on to root #" i + 1 " ? (y/n) " between
// roots.
void interactive_symbolic_deflation(file_type& file, const poly_sys& p, const vector& z,
                                    double tol);
void interactive_symbolic_deflation(file_type& file, const poly_sys& p,
                                    const standard_complex_solutions::solution_list& sols,
                                    double tol);
void interactive_algorithmic_deflation(file_type& file, const poly_sys& p, const vector& z,
                                       double tol);
void interactive_algorithmic_deflation(file_type& file, const poly_sys& p,
                                       const standard_complex_solutions::solution_list& sols,
                                       double tol);

// An empty line, "DEFLATED SYSTEM #" i " :", the deflated system dp of p,
// an empty line, "THE SOLUTIONS :", "1  " and the length of x, and the
// list of the one solution t = 1, m = 1, x, err, rco and res.
void write_results(file_type& file, natural i, const poly_sys& p, const poly_sys& dp,
                   const vector& x, double err, double rco, double res);

}  // namespace quellix::standard_deflation_methods
