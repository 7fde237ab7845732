/*
 * Solves a simplex system directly and then hands the solution list to Newton's method for
 * refinement. Both forms take this path with the same tolerances, and both stop early when the
 * solver fails or finds nothing. The form with a file also explains an outcome without solutions.
 */
#include "polyhedral/binomials/black_box_simplex_solvers.hpp"

#include "newton/standard_reporting_root_refiners.hpp"
#include "newton/standard_root_refiners.hpp"
#include "polyhedral/binomials/standard_simpomial_solvers.hpp"

namespace quellix::black_box_simplex_solvers {

namespace {

constexpr double tol_zero = 1.0E-12;  // on the values of the monomials
constexpr double epsxa = 1.0E-12;     // on the Newton correction
constexpr double epsfa = 1.0E-12;     // on the residual
constexpr double tolsing = 1.0E-8;    // on the inverse condition number
constexpr natural max_iterations = 5;

}  // namespace

void black_box_simplex_solver(const poly_sys& p, solution_list& sols, bool& fail) {
  bool zero_y = false;
  standard_simpomial_solvers::solve(p, tol_zero, sols, fail, zero_y);
  // fail is tested first, as the list counts only for a simplex system. zero_y is not looked at
  // because this form writes no message.
  if (fail || generic_lists::is_null(sols)) return;
  natural numit = 0;
  standard_root_refiners::silent_root_refiner(p, sols, epsxa, epsfa, tolsing, numit, max_iterations,
                                              false);
}

void black_box_simplex_solver(file_type& file, const poly_sys& p, solution_list& sols, bool& fail) {
  bool zero_y = false;
  standard_simpomial_solvers::solve(p, tol_zero, sols, fail, zero_y);
  if (fail) return;
  // Has to come before the test for an empty list, which would return without the message.
  if (zero_y) {
    text_files::new_line(file);
    text_files::put_line(file,
                         "The system has no solutions with all components different from zero.");
    text_files::put_line(file,
                         "Try perturbing the constant terms, solve the perturbed system, and");
    text_files::put_line(file, "remove the perturbations then again via homotopy continuation.");
    return;
  }
  if (generic_lists::is_null(sols)) return;
  // Starts at zero for each call; its final value is not used.
  natural numit = 0;
  standard_root_refiners::reporting_root_refiner(file, p, sols, epsxa, epsfa, tolsing, numit,
                                                 max_iterations, false, false);
}

}  // namespace quellix::black_box_simplex_solvers
