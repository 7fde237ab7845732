#pragma once
// The simplex route behind single calls on a polynomial or Laurent system p
// (indexed 1..nq): parse p as a simplex system C * x^A = b
// (standard_simplex_systems) and, when that succeeds, solve it
// (standard_simplex_solvers). fail tells that p is not a simplex system
// (sols is then unchanged, zero_y false, rcond 0 and resid 1); zero_y that
// it has no solution with all components different from zero.
//
// nq is the last index of p and n the number of unknowns of its first
// polynomial (0 for a zero one, or for a system without equations). A zero
// polynomial makes the parse fail.
//
// An exception in the polynomial forms of parse_and_solve without the
// residual is reported on the current output and raised again: the line
// "exception raised in Parse_and_Solve..." and, in the form with the
// condition estimate, "rcond = " with rcond; the other forms pass it on.
// No state; every call makes its work matrices.
#include "polynomials/standard_complex_laur_systems.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "solutions/standard_complex_solutions.hpp"

namespace quellix::standard_simpomial_solvers {

using standard_complex_laur_systems::laur_sys;
using standard_complex_poly_systems::poly_sys;
using standard_complex_solutions::solution_list;

bool is_simplex_system(const poly_sys& p);
bool is_simplex_system(const laur_sys& p);
bool is_simplex_system(const poly_sys& p, integer nq, integer n);
bool is_simplex_system(const laur_sys& p, integer nq, integer n);

// Parse; unless fail, solve with LU factorisation.
void parse_and_solve(const poly_sys& p, integer nq, integer n, double tol, solution_list& sols,
                     bool& fail, bool& zero_y);
void parse_and_solve(const laur_sys& p, integer nq, integer n, double tol, solution_list& sols,
                     bool& fail, bool& zero_y);
// The same with the condition estimate rcond of C.
void parse_and_solve(const poly_sys& p, integer nq, integer n, double tol, solution_list& sols,
                     bool& fail, bool& zero_y, double& rcond);
void parse_and_solve(const laur_sys& p, integer nq, integer n, double tol, solution_list& sols,
                     bool& fail, bool& zero_y, double& rcond);
// The same, then resid := the sum of the residuals of sols (1.0 on fail).
void parse_and_solve(const poly_sys& p, integer nq, integer n, double tol, solution_list& sols,
                     bool& fail, bool& zero_y, double& rcond, double& resid);
void parse_and_solve(const laur_sys& p, integer nq, integer n, double tol, solution_list& sols,
                     bool& fail, bool& zero_y, double& rcond, double& resid);

// parse_and_solve with nq and n of p.
void solve(const poly_sys& p, double tol, solution_list& sols, bool& fail, bool& zero_y);
void solve(const laur_sys& p, double tol, solution_list& sols, bool& fail, bool& zero_y);
void solve(const poly_sys& p, double tol, solution_list& sols, bool& fail, bool& zero_y,
           double& rcond);
void solve(const laur_sys& p, double tol, solution_list& sols, bool& fail, bool& zero_y,
           double& rcond);
void solve(const poly_sys& p, double tol, solution_list& sols, bool& fail, bool& zero_y,
           double& rcond, double& resid);
void solve(const laur_sys& p, double tol, solution_list& sols, bool& fail, bool& zero_y,
           double& rcond, double& resid);

}  // namespace quellix::standard_simpomial_solvers
