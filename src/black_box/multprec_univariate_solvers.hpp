#pragma once
// All complex roots of one polynomial in one unknown whose coefficients a
// double does not hold. The polynomial read from its text with every
// number at working_size (72 decimal places), so that products and powers
// are expanded exactly, then the Durand-Kerner iteration and one Newton
// step in that precision, and the roots rounded to doubles. A number
// beyond the doubles (a root, a residual or a size of the diagnostics)
// is rounded to the largest double of its sign. Expanded in
// doubles, (x - 1)(x - 2)...(x - 30) has rounded coefficients from 19! on,
// and the roots of the rounded polynomial from 9 on are complex; expanded
// here, its roots are 1, ..., 30 to the last bit of a double.
//
// The iteration starts from d values drawn from standard_random_numbers
// on the unit circle (as the double-precision solver draws them), times the
// power of two nearest to the size of the largest roots, and sweeps, each
// updated approximation used at once, until the largest correction is at
// most 1.0E-32 times its approximation (or 10*d sweeps are done); then one
// Newton step on every root. The solutions are those of the
// double-precision solver: dimension 1, t = 1, m = 1, err the size of the
// Newton correction, rco the size of the derivative and res that of the
// monic polynomial before it, all rounded to doubles, in the order of the
// start values. Non-convergence is no error: the approximations as they
// are come back, and the file form writes "precision insufficient to reach
// results" before the table of results.
//
// The caller passes a polynomial in one unknown of degree 1 to max_degree
// of black_box_univariate_solvers (else constraint_error, naming the
// degree, before anything is drawn). No state.
#include "numbers/text_files.hpp"
#include "polynomials/multprec_complex_polynomials.hpp"
#include "solutions/standard_complex_solutions.hpp"

namespace quellix::multprec_univariate_solvers {

using multprec_complex_polynomials::poly;
using standard_complex_solutions::solution_list;
using text_files::file_type;

// The size of every number read: 9 words of 8 decimal places.
constexpr natural working_size = 8;

// One polynomial up to its ";" from file, in the unknowns of the symbol
// table, every number read at working_size.
poly read_polynomial(file_type& file);

// Whether a coefficient of p has more significant decimal digits than the
// 15 that every double holds (then its double is rounded), or a
// coefficient divided by the leading one is beyond the normal doubles
// (below 2^-1020 or above 2^1020 in size, where the double-precision solver
// cannot form its monic polynomial): then p is for this solver.
bool needs_multiprecision(const poly& p);

// The roots of p.
void black_box_durand_kerner(const poly& p, solution_list& sols);
// The same with the report on file: "1 1" and p, the monic coefficient
// vector in full, the table of results rounded to doubles, the solutions
// and the timing.
void black_box_durand_kerner(file_type& file, const poly& p, solution_list& sols);

}  // namespace quellix::multprec_univariate_solvers
