/*
 * Solves C*x^A = b in two stages: a linear solve of C*y = b, then the binomial system x^A = y,
 * which is handed to the binomial solver. One body serves the four entry points, which differ in
 * whether a trace file is given and in whether the factorisation yields a status or a condition
 * estimate. A singular C or a too small entry of y ends the work before the second stage. The
 * residual routines evaluate finished solutions in the full system.
 */
#include "polyhedral/binomials/standard_simplex_solvers.hpp"

#include "linear_algebra/standard_complex_linear_solvers.hpp"
#include "numbers/standard_floating_numbers_io.hpp"
#include "polyhedral/binomials/standard_binomial_solvers.hpp"
#include "polyhedral/binomials/standard_simplex_systems.hpp"
#include "vectors/standard_complex_matrices_io.hpp"
#include "vectors/standard_complex_norms_equals.hpp"
#include "vectors/standard_complex_vectors_io.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::standard_simplex_solvers {

namespace {

namespace cls = standard_complex_linear_solvers;
namespace tf = text_files;

// The factorisation of one form: lufac with its status, or lufco with its
// estimate.
struct with_status {
  // Held by reference, so the status reaches the caller although the policy object is passed by
  // value.
  integer& info;
  static constexpr const char* silent_report = "Exception raised in Solve...";
  bool factor_is_singular(cmatrix& lu, integer n, standard_integer_vectors::vector& ipvt) {
    cls::lufac(lu, n, ipvt, info);
    return info != 0;
  }
};
struct with_estimate {
  double& rcond;
  static constexpr const char* silent_report = "exception raised in solve...";
  bool factor_is_singular(cmatrix& lu, integer n, standard_integer_vectors::vector& ipvt) {
    cls::lufco(lu, n, ipvt, rcond);
    // True once rcond is too small to change 1.0 in double arithmetic: 1e-17 is lost in the sum
    // and counts as singular, 1e-15 is not.
    return 1.0 + rcond == 1.0;
  }
};

template <class Factor>
void solve_body(file_type* file, const imatrix& a, const cmatrix& c, const cvector& b, double tol,
                bool& zero_y, integer& r, Factor factor, solution_list& sols) {
  // Set before any early return: a singular C leaves zero_y false and r = 0, so info or rcond has
  // to tell the caller why.
  zero_y = false;
  r = 0;
  try {
    const integer n = c.last_row();
    // The factorisation and lusolve work in place, so they get copies, and the handler below can
    // still print c and b as they were given.
    cmatrix lu = c;
    standard_integer_vectors::vector ipvt(1, n);
    if (factor.factor_is_singular(lu, n, ipvt)) return;
    cvector y = b;
    cls::lusolve(lu, n, ipvt, y);
    for (integer i = y.first(); i <= y.last(); ++i) {
      // The binomial solver takes logarithms and fails on a zero constant, so small entries stop
      // here. The test is strict: a magnitude equal to tol goes on.
      if (standard_complex_numbers::absval(y.unchecked(i)) < tol) {
        zero_y = true;
        return;
      }
    }
    imatrix m, u;
    if (file != nullptr) {
      standard_binomial_solvers::solve(*file, a, y, r, m, u, sols);
    } else {
      standard_binomial_solvers::solve(a, y, r, m, u, sols);
    }
  } catch (...) {
    if (file == nullptr) {
      tf::put_line(Factor::silent_report);
    } else {
      tf::put_line("Exception raised in Solve");
      tf::put_line("For the matrix : ");
      standard_complex_matrices_io::put(c);
      tf::put_line("and righthand side vector :");
      standard_complex_vectors_io::put_line(b);
    }
    throw;
  }
}

// Hands f the max norm of the residual of each solution, in list order. An empty list never calls
// f, so the sum stays 0 and nothing is written.
template <class F>
void for_each_residual(const imatrix& a, const cmatrix& c, const cvector& b,
                       const solution_list& sols, F f) {
  for (auto& s : standard_complex_solutions::records(sols))
    f(standard_complex_norms_equals::max_norm(standard_simplex_systems::eval(a, c, b, s.v)));
}

}  // namespace

void solve(const imatrix& a, const cmatrix& c, const cvector& b, double tol, bool& zero_y,
           integer& r, integer& info, solution_list& sols) {
  solve_body(nullptr, a, c, b, tol, zero_y, r, with_status{info}, sols);
}
void solve(file_type& file, const imatrix& a, const cmatrix& c, const cvector& b, double tol,
           bool& zero_y, integer& r, integer& info, solution_list& sols) {
  solve_body(&file, a, c, b, tol, zero_y, r, with_status{info}, sols);
}
void solve(const imatrix& a, const cmatrix& c, const cvector& b, double tol, bool& zero_y,
           integer& r, double& rcond, solution_list& sols) {
  solve_body(nullptr, a, c, b, tol, zero_y, r, with_estimate{rcond}, sols);
}
void solve(file_type& file, const imatrix& a, const cmatrix& c, const cvector& b, double tol,
           bool& zero_y, integer& r, double& rcond, solution_list& sols) {
  solve_body(&file, a, c, b, tol, zero_y, r, with_estimate{rcond}, sols);
}

double sum_residuals(const imatrix& a, const cmatrix& c, const cvector& b,
                     const solution_list& sols) {
  double sum = 0.0;
  for_each_residual(a, c, b, sols, [&](double r) { sum = sum + r; });
  return sum;
}

void write_residuals(file_type& file, const imatrix& a, const cmatrix& c, const cvector& b,
                     const solution_list& sols) {
  for_each_residual(a, c, b, sols, [&](double r) {
    standard_floating_numbers_io::put(file, r);
    tf::new_line(file);
  });
}

}  // namespace quellix::standard_simplex_solvers
