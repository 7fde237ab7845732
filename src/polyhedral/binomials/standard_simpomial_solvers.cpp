/*
 * Joins parsing and solving of simplex systems in one call, for polynomial and Laurent input
 * alike. The solve overloads take nq and n from the system and go through parse_and_solve to body,
 * where null pointers for rcond and resid switch off the parts the caller did not ask for. body
 * parses into a fresh simplex_form, stops if that fails, and otherwise hands the matrices to the
 * simplex solver. is_simplex_system runs the same parse and keeps only its verdict, so testing
 * first and solving afterwards parses twice.
 */
#include "polyhedral/binomials/standard_simpomial_solvers.hpp"

#include <type_traits>

#include "numbers/standard_floating_numbers_io.hpp"
#include "polyhedral/binomials/standard_simplex_solvers.hpp"
#include "polyhedral/binomials/standard_simplex_systems.hpp"

namespace quellix::standard_simpomial_solvers {

namespace {

namespace ss = standard_simplex_systems;

// The work matrices of one call.
struct simplex_form {
  // The ranges start at 1 as parse requires. parse counts the equations by p.last(), so an nq
  // below that makes it raise constraint_error.
  simplex_form(integer n, integer nq) : a(1, n, 1, nq), c(1, nq, 1, nq), b(1, nq) {}
  ss::imatrix a;
  ss::cmatrix c;
  ss::cvector b;
};

template <class System>
integer unknowns(const System& p) {
  // The empty test keeps p(p.first()) from reading an element that does not exist.
  return p.empty() ? 0 : number_of_unknowns(p(p.first()));
}

// Parse and solve; rcond null: the LU form, else the form with the
// estimate; resid not null: the sum of the residuals after it.
template <class System>
void body(const System& p, integer nq, integer n, double tol, solution_list& sols, bool& fail,
          bool& zero_y, double* rcond, double* resid) {
  constexpr bool reports = std::is_same_v<System, poly_sys>;
  // Set ahead of the parse so that both are defined when it fails or throws; fail itself is
  // assigned only once parse returns.
  zero_y = false;
  if (rcond != nullptr) *rcond = 0.0;
  try {
    simplex_form s(n, nq);
    fail = ss::parse(p, n, s.a, s.c, s.b);
    if (fail) {
      // Keeps a failed parse apart from a solved system whose residuals sum to 0.
      if (resid != nullptr) *resid = 1.0;
      return;
    }
    // r and info stay local: a caller of the LU form sees a singular C only as an unchanged sols
    // with zero_y false.
    integer r = 0;
    if (rcond == nullptr) {
      integer info = 0;
      standard_simplex_solvers::solve(s.a, s.c, s.b, tol, zero_y, r, info, sols);
    } else {
      standard_simplex_solvers::solve(s.a, s.c, s.b, tol, zero_y, r, *rcond, sols);
    }
    // Sums over whatever sols holds now, which is the caller's own list when the solver made no
    // binomial solve.
    if (resid != nullptr) *resid = standard_simplex_solvers::sum_residuals(s.a, s.c, s.b, sols);
  } catch (...) {
    if (reports && resid == nullptr) {
      text_files::put_line("exception raised in Parse_and_Solve...");
      // rcond is still the 0 from above when the exception came out of the parse.
      if (rcond != nullptr) {
        text_files::put("rcond = ");
        standard_floating_numbers_io::put(*rcond, 3);
        text_files::new_line();
      }
    }
    // A bare throw passes on the same exception object, so callers can still catch it by its type.
    throw;
  }
}

}  // namespace

bool is_simplex_system(const poly_sys& p) { return is_simplex_system(p, p.last(), unknowns(p)); }
bool is_simplex_system(const laur_sys& p) { return is_simplex_system(p, p.last(), unknowns(p)); }
bool is_simplex_system(const poly_sys& p, integer nq, integer n) {
  simplex_form s(n, nq);
  // parse returns true on failure, hence the negation. With nq = 2, equations that use three
  // different monomials after the division give false. Exceptions of parse pass through.
  return !ss::parse(p, n, s.a, s.c, s.b);
}
bool is_simplex_system(const laur_sys& p, integer nq, integer n) {
  simplex_form s(n, nq);
  return !ss::parse(p, n, s.a, s.c, s.b);
}

void parse_and_solve(const poly_sys& p, integer nq, integer n, double tol, solution_list& sols,
                     bool& fail, bool& zero_y) {
  // The first null selects the LU form, the second skips the residuals.
  body(p, nq, n, tol, sols, fail, zero_y, nullptr, nullptr);
}
void parse_and_solve(const laur_sys& p, integer nq, integer n, double tol, solution_list& sols,
                     bool& fail, bool& zero_y) {
  body(p, nq, n, tol, sols, fail, zero_y, nullptr, nullptr);
}
void parse_and_solve(const poly_sys& p, integer nq, integer n, double tol, solution_list& sols,
                     bool& fail, bool& zero_y, double& rcond) {
  body(p, nq, n, tol, sols, fail, zero_y, &rcond, nullptr);
}
void parse_and_solve(const laur_sys& p, integer nq, integer n, double tol, solution_list& sols,
                     bool& fail, bool& zero_y, double& rcond) {
  body(p, nq, n, tol, sols, fail, zero_y, &rcond, nullptr);
}
void parse_and_solve(const poly_sys& p, integer nq, integer n, double tol, solution_list& sols,
                     bool& fail, bool& zero_y, double& rcond, double& resid) {
  // Passing resid also turns off the message that body writes on an exception.
  body(p, nq, n, tol, sols, fail, zero_y, &rcond, &resid);
}
void parse_and_solve(const laur_sys& p, integer nq, integer n, double tol, solution_list& sols,
                     bool& fail, bool& zero_y, double& rcond, double& resid) {
  body(p, nq, n, tol, sols, fail, zero_y, &rcond, &resid);
}

void solve(const poly_sys& p, double tol, solution_list& sols, bool& fail, bool& zero_y) {
  // p.last() is the number of equations only because the system is indexed from 1, which parse
  // checks.
  parse_and_solve(p, p.last(), unknowns(p), tol, sols, fail, zero_y);
}
void solve(const laur_sys& p, double tol, solution_list& sols, bool& fail, bool& zero_y) {
  parse_and_solve(p, p.last(), unknowns(p), tol, sols, fail, zero_y);
}
void solve(const poly_sys& p, double tol, solution_list& sols, bool& fail, bool& zero_y,
           double& rcond) {
  parse_and_solve(p, p.last(), unknowns(p), tol, sols, fail, zero_y, rcond);
}
void solve(const laur_sys& p, double tol, solution_list& sols, bool& fail, bool& zero_y,
           double& rcond) {
  parse_and_solve(p, p.last(), unknowns(p), tol, sols, fail, zero_y, rcond);
}
void solve(const poly_sys& p, double tol, solution_list& sols, bool& fail, bool& zero_y,
           double& rcond, double& resid) {
  parse_and_solve(p, p.last(), unknowns(p), tol, sols, fail, zero_y, rcond, resid);
}
void solve(const laur_sys& p, double tol, solution_list& sols, bool& fail, bool& zero_y,
           double& rcond, double& resid) {
  parse_and_solve(p, p.last(), unknowns(p), tol, sols, fail, zero_y, rcond, resid);
}

}  // namespace quellix::standard_simpomial_solvers
