#include "newton/standard_root_refiners.hpp"

#include <string>

#include "numbers/standard_floating_numbers_io.hpp"
#include "numbers/standard_integer_numbers_io.hpp"
#include "solutions/generic_solution_diagnostics.hpp"

namespace quellix::standard_root_refiners {

newton_workspace::newton_workspace(integer n) { prepare(n); }

void newton_workspace::prepare(integer size) {
  if (size == n && ipvt.last() == size) return;
  jac = matrix(1, size, 1, size);
  ipvt = standard_integer_vectors::vector(1, size);
  y = vector(1, size);
  dx = vector(1, size);
  work = vector(1, size);
  n = size;
}

namespace detail {

void file_report::factored(double rco) {
  if (!with_rco_) return;
  text_files::put(file_, "zero.rco : ");
  standard_floating_numbers_io::put(file_, rco, 3);
  text_files::new_line(file_);
}

void file_report::stepped(natural numit, double err, double res) {
  text_files::put(file_, "Step ");
  standard_integer_numbers_io::put(file_, numit, 4);
  text_files::new_line(file_);
  text_files::put(file_, " |errxa| : ");
  standard_floating_numbers_io::put(file_, err);
  text_files::new_line(file_);
  text_files::put(file_, " |errfa| : ");
  standard_floating_numbers_io::put(file_, res);
  text_files::new_line(file_);
}

void require_square(const eval_poly_sys& f, const eval_jaco_mat& jf, integer n) {
  if (!(f.first() == 1 && f.last() == n))
    throw constraint_error("the system does not have one equation per coordinate");
  if (!(jf.first_row() == 1 && jf.last_row() == n && jf.first_column() == 1 &&
        jf.last_column() == n))
    throw constraint_error("the Jacobian matrix is not square of the solution's dimension");
}

void system_values::operator()(vector& y, const vector& x) const {
  standard_complex_poly_sysfun::eval(y, f, x);
}

void system_jacobian::operator()(matrix& a, const vector& x) const {
  standard_complex_jaco_matrices::eval(a, jf, x);
}

namespace {

template <class Report>
bool newton_with_forms(Report& report, const eval_poly_sys& f, const eval_jaco_mat& jf,
                       solution& zero, double epsxa, double epsfa, natural& numit, natural max) {
  require_square(f, jf, zero.n);
  system_values values{f};
  system_jacobian jacobian{jf};
  return newton(report, values, jacobian, zero, epsxa, epsfa, numit, max);
}

const solution& record_at(const solution_array& sa, integer k) {
  return standard_complex_solutions::detail::record(sa.unchecked(k));
}

}  // namespace

integer is_clustered(const solution& s, integer i, const solution_array& sa, double tol) {
  for (integer k = 1; k <= i; ++k)
    if (k != i && generic_solution_diagnostics::equal(s, record_at(sa, k), tol)) return k;
  return i;
}

natural multiplicity(const solution& s, integer i, const solution_array& sa, double tol) {
  natural count = 0;
  for (integer k = 1; k <= i; ++k)
    if (generic_solution_diagnostics::equal(s, record_at(sa, k), tol)) ++count;
  return count;
}

void classify(solution_array& sa, integer i, bool infinite, bool fail, double epsxa,
              double tolsing) {
  solution& ls = *sa(i);
  if (infinite) return;
  if (fail) {
    ls.m = 0;
  } else if (ls.rco < tolsing) {
    if (ls.m <= 1) {
      const natural c = multiplicity(ls, i, sa, epsxa);
      ls.m = c == 1 ? 0 : c;
    }
  } else {
    const integer k = is_clustered(ls, i, sa, epsxa);
    if (k != i) {
      ls.m = -k;
      sa(k)->m = -i;
    }
  }
}

void wrap_up(solution_list& sols, solution_array& sa, solution_list* refsols,
             solution_list copies) {
  using namespace standard_complex_solutions::list_of_solutions;
  solution_list first, last;
  try {
    for (auto& ls : sa) standard_complex_solutions::append(first, last, ls);
  } catch (...) {
    standard_complex_solutions::shallow_clear(first);
    throw;
  }
  standard_complex_solutions::deep_clear(sols);
  sols = first;
  standard_complex_solutions::clear(sa);
  if (refsols == nullptr || is_null(copies)) return;
  if (is_null(*refsols)) {
    *refsols = copies;
    return;
  }
  solution_list end = *refsols;
  while (!is_null(tail_of(end))) end = tail_of(end);
  swap_tail(end, copies);  // copies now holds what stood behind end: nothing
}

void refine(const poly_sys& p, solution_list& sols, solution_list* refsols, double epsxa,
            double epsfa, double tolsing, natural& numit, natural max, int form) {
  try {
    const eval_poly_sys f = standard_complex_poly_sysfun::create(p);
    const standard_complex_jaco_matrices::jaco_mat jm = standard_complex_jaco_matrices::create(p);
    const eval_jaco_mat jf = standard_complex_jaco_matrices::create(jm);
    require_square(f, jf, f.last());
    system_values values{f};
    system_jacobian jacobian{jf};
    refine(values, jacobian, sols, refsols, epsxa, epsfa, tolsing, numit, max);
  } catch (...) {
    text_files::put_line("exception raised in silent root refiner " + std::to_string(form));
    throw;
  }
}

}  // namespace detail

bool silent_newton(const eval_poly_sys& f, const eval_jaco_mat& jf, solution& zero, double epsxa,
                   double epsfa, natural& numit, natural max) {
  detail::silent_report report;
  return detail::newton_with_forms(report, f, jf, zero, epsxa, epsfa, numit, max);
}

bool reporting_newton(file_type& file, const eval_poly_sys& f, const eval_jaco_mat& jf,
                      solution& zero, double epsxa, double epsfa, natural& numit, natural max) {
  detail::file_report report(file, true);
  return detail::newton_with_forms(report, f, jf, zero, epsxa, epsfa, numit, max);
}

void silent_root_refiner(const poly_sys& p, solution_list& sols, double epsxa, double epsfa,
                         double tolsing, natural& numit, natural max) {
  detail::refine(p, sols, nullptr, epsxa, epsfa, tolsing, numit, max, 1);
}

void silent_root_refiner(const poly_sys& p, solution_list& sols, solution_list& refsols,
                         double epsxa, double epsfa, double tolsing, natural& numit, natural max) {
  detail::refine(p, sols, &refsols, epsxa, epsfa, tolsing, numit, max, 2);
}

}  // namespace quellix::standard_root_refiners
