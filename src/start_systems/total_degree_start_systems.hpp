#pragma once
// The total-degree start system of a square system p of degrees d_1..d_n:
// q_i = x_i^(d_i) - c_i with nonzero constants c_i. Its solutions are the
// d_i-th roots of the c_i, d_1 * ... * d_n of them; solution number k has
// the root indices of lexicographic_root_enumeration.root_map, so one start
// solution is made without the list of all.
//
// Degrees and constants are indexed 1..n. The random constants are unit
// complex numbers of standard_random_numbers.random1, one per equation in
// increasing order. Products of degrees beyond the 32-bit integers raise
// constraint_error.
#include "numbers/text_files.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "solutions/standard_complex_solutions.hpp"
#include "vectors/standard_complex_vectors.hpp"
#include "vectors/standard_natural_vectors.hpp"

namespace quellix::total_degree_start_systems {

using standard_complex_poly_systems::poly_sys;
using standard_complex_solutions::solution;
using standard_complex_solutions::solution_list;
using standard_complex_vectors::vector;
using degrees_vector = standard_natural_vectors::vector;

// d(i) the degree of p(i) (-1 for the zero polynomial), over p's range.
degrees_vector degrees(const poly_sys& p);
// d(first) * ... * d(last).
natural product(const degrees_vector& d);

// q_i = x_i^(d_i) - c_i over d's range: a term of coefficient 1 with the
// exponent d_i at position i, and the constant term -c_i (1 - c_i for
// d_i = 0). A negative degree (of the zero polynomial) raises
// constraint_error, as x_i^(-1) is no polynomial.
poly_sys start_system(const degrees_vector& d, const vector& c);
// With random constants.
poly_sys start_system(const degrees_vector& d);
poly_sys start_system(const poly_sys& p);
poly_sys start_system(const poly_sys& p, const vector& c);
// q the start system of p and c, qsols all its solutions.
void start_system(const poly_sys& p, const vector& c, poly_sys& q, solution_list& qsols);
// With random constants.
void start_system(const poly_sys& p, poly_sys& q, solution_list& qsols);

// c(i) = -(cf2 / cf1), cf1 and cf2 the coefficients of the first two terms
// of q(i): the constant of x^d - c; the coefficient of a polynomial of one
// term; 0 for the zero polynomial.
vector coefficients(const poly_sys& q);
// y(i) = x(i)^(d(i)) - c(i) by repeated multiplication.
vector eval(const degrees_vector& d, const vector& c, const vector& x);
// x(i) = the a(i)-th d(i)-th root of c(i) (a(i) = d(i) the principal one).
vector root(const degrees_vector& d, const degrees_vector& a, const vector& c);

// t = 0, m = 1, v = x, err = 0, rco = 1 (or the given rco), res = 0.
solution create(const vector& x);
solution create(const vector& x, double rco);
// Every solution of the start system of d and c, in lexicographic order of
// their root indices; none when some d(i) is 0.
solution_list solve(const degrees_vector& d, const vector& c);

// The sum over the solutions of the max norm of p at the solution.
double sum_residuals(const poly_sys& p, const solution_list& sols);
// The same, writing per solution its number in four places, " : " and the
// residual on a line of file.
double write_residuals(text_files::file_type& file, const poly_sys& p, const solution_list& sols);

// Writes the explanation of the total degree on the current output.
void total_degree_info();

}  // namespace quellix::total_degree_start_systems
