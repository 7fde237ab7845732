#pragma once
// The black-box solver's first attempt on a system whose polynomials all
// have a constant term. Solve it as a simplex system (tolerance 1.0E-12 on
// the monomial values) and refine the solutions by Newton's method
// (1.0E-12 on the correction and on the residual, 1.0E-8 on the inverse
// condition number, at most 5 iterations, no deflation). fail is true when
// p is not a simplex system; otherwise sols holds the refined solutions,
// none when the system has no solution with all components different from
// zero, a rank-deficient exponent matrix or a singular coefficient matrix.
// No state.
#include "numbers/text_files.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "solutions/standard_complex_solutions.hpp"

namespace quellix::black_box_simplex_solvers {

using standard_complex_poly_systems::poly_sys;
using standard_complex_solutions::solution_list;
using text_files::file_type;

void black_box_simplex_solver(const poly_sys& p, solution_list& sols, bool& fail);
// The same, writing to file the refiner's report, or, when the system has
// no solution with all components different from zero, that and a way on.
void black_box_simplex_solver(file_type& file, const poly_sys& p, solution_list& sols, bool& fail);

}  // namespace quellix::black_box_simplex_solvers
