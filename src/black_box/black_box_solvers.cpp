#include "black_box/black_box_solvers.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "black_box/black_box_poly_continuations.hpp"
#include "black_box/black_box_root_counters.hpp"
#include "black_box/black_box_univariate_solvers.hpp"
#include "black_box/end_point_verdicts.hpp"
#include "newton/standard_reporting_root_refiners.hpp"
#include "numbers/errors.hpp"
#include "numbers/parallel_jobs.hpp"
#include "numbers/standard_integer_numbers_io.hpp"
#include "numbers/symbol_table.hpp"
#include "numbers/timing_package.hpp"
#include "polyhedral/binomials/black_box_simplex_solvers.hpp"
#include "polynomials/standard_linear_poly_solvers.hpp"
#include "polynomials/standard_scaling.hpp"
#include "solutions/standard_complex_solutions_io.hpp"
#include "vectors/standard_complex_vectors.hpp"
#include "vectors/standard_natural_vectors.hpp"

namespace quellix::black_box_solvers {

namespace {

namespace sl = standard_complex_solutions::list_of_solutions;
using text_files::file_type;

// One polynomial: its degree as root count, its roots in one unknown that
// pass the test on f.
void solve_one(const poly& f, natural& rc, solution_list& sols) {
  const integer k = standard_complex_polynomials::number_of_unknowns(f);
  if (k == 0) {
    rc = 0;
    return;
  }
  rc = standard_complex_polynomials::degree(f);
  if (k != 1) return;
  black_box_univariate_solvers::black_box_durand_kerner(f, sols);
  poly_sys given(1, 1);
  given(1) = f;
  keep_solutions_of(given, sols);
}

// A square linear system: true when p is one, with rc and sols set.
bool solve_linear(const poly_sys& p, natural& rc, solution_list& sols) {
  standard_complex_solutions::solution s(p.last());
  bool fail = true;
  standard_linear_poly_solvers::solve(p, s, fail);
  if (fail) return false;
  // A singular matrix leaves no isolated solution (its record has m = 0).
  if (s.m == 0) {
    rc = 0;
    return true;
  }
  rc = 1;
  solution_list last;
  standard_complex_solutions::append(sols, last, s);
  return true;
}

// A simplex system with at least one solution: true, with rc and sols set.
bool solve_simplex(const poly_sys& p, natural& rc, solution_list& sols) {
  if (!are_constants_in(p)) return false;
  solution_list found;
  bool fail = true;
  black_box_simplex_solvers::black_box_simplex_solver(p, found, fail);
  if (fail || sl::is_null(found)) {
    standard_complex_solutions::deep_clear(found);
    return false;
  }
  rc = static_cast<natural>(sl::length_of(found));
  sols = found;
  return true;
}

// The general road of solve: no report of failed paths (solve writes it
// only on a file).
void solve_general(file_type* file, const poly_sys& p, natural& rc, solution_list& sols) {
  general_road_times times;
  natural missing = 0, at_infinity = 0;
  set_points on_sets;
  const natural failed =
      solve_by_continuation(file, p, rc, sols, times, missing, at_infinity, on_sets);
  if (file != nullptr) write_road_account(*file, rc, sols, failed, missing, at_infinity, on_sets);
}

// The largest over the smallest size of the nonzero coefficients of p
// (sizes |re| + |im|); 1 without two of them.
double coefficient_span(const poly_sys& p) {
  double smallest = HUGE_VAL, largest = 0.0;
  for (integer i = p.first(); i <= p.last(); ++i)
    generic_polynomials::walk_terms(p(i), [&](const auto& t) {
      const double c = standard_complex_numbers::absval(t.cf);
      if (c == 0.0) return;
      smallest = std::min(smallest, c);
      largest = std::max(largest, c);
    });
  return largest >= smallest ? largest / smallest : 1.0;
}

// The basis of the scaling of the unknowns.
constexpr natural scaling_basis = 2;

// Coefficients that still span more than the precision of a double once
// scaled tell roots at scales that no scaling of the unknowns brings
// together (1e308 x^2 + y - 1 = x - y^2 = 0): in the scaled unknowns some
// roots stay beyond the bound on infinity, and such a system is solved as
// it is given, where its paths that fail are counted as failed.
constexpr double widest_scaled_span = 1.0 / std::numeric_limits<double>::epsilon();

// The paths of the points of sols: their multiplicities, at least 1 each.
natural paths_of(const solution_list& sols) {
  natural n = 0;
  for (const auto& ls : items(sols)) n += static_cast<natural>(std::max(ls->m, integer{1}));
  return n;
}

// The end points of sols that fail the test on p but lie near its zeros
// (a relative residual below near_enough) refined again on p itself, with
// the report of the refiner on file unless it is null; returns the number
// of paths of the points that this refinement drops. The points that pass
// (or lie far) keep their order, the refined ones follow. The refinement on the
// scaled system judges a point by the condition of that system, and for
// roots at several scales at once (those of 1e8 x^2 + y - 1 = 1e8 x - y^2
// = 0) its deflation can move a point off its root; Newton's method on p
// brings it back.
natural refine_failures(file_type* file, const poly_sys& p, solution_list& sols) {
  constexpr double near_enough = 1.0E-4;
  solution_list kept, kept_last, again, again_last;
  for (const auto& ls : items(sols)) {
    const standard_complex_solutions::solution& s = *ls;
    const double r = tested_residual(p, s);
    if (r <= residual_tolerance || !(r < near_enough))
      standard_complex_solutions::append(kept, kept_last, s);
    else
      standard_complex_solutions::append(again, again_last, s);
  }
  if (sl::is_null(again)) {
    standard_complex_solutions::deep_clear(kept);
    return 0;
  }
  const natural before = paths_of(again);
  if (file != nullptr)
    black_box_poly_continuations::reporting_black_box_refine(*file, p, again);
  else
    black_box_poly_continuations::silent_black_box_refine(p, again);
  const natural after = paths_of(again);
  for (const auto& ls : items(again)) standard_complex_solutions::append(kept, kept_last, *ls);
  standard_complex_solutions::deep_clear(again);
  standard_complex_solutions::deep_clear(sols);
  sols = kept;
  return before > after ? before - after : 0;
}

// Equation and variable scaling of the square p in powers of 2, without
// the reduction of variability; false, with p unchanged, where it does not
// apply (a system that does not run from 1, a first polynomial in fewer
// unknowns), fails (a singular least-squares problem, a factor that is not
// finite) or leaves coefficients wider than widest_scaled_span. The least
// squares give the exponents in decimal orders of magnitude: taken as
// powers of 2 they would move each coefficient less than a third of the
// way to 1 (cyclic-6 with x replaced by 1e-3 x had its unknowns scaled by
// 8, not by 1000, and kept a Jacobian of condition 1e12 at every root, its
// paths failing near t = 1 in whole runs). So they become powers of 2,
// rounded to integers: the scaled coefficients and the solutions scaled
// back keep their bits.
bool scale_unknowns(poly_sys& p, standard_complex_vectors::vector& exponents) {
  const integer n = p.last();
  if (p.first() != 1 || standard_complex_polynomials::number_of_unknowns(p(1)) != n) return false;
  exponents = standard_complex_vectors::vector(1, 2 * n);
  poly_sys scaled(p);  // first scaled by the least squares as they stand
  double rcond = 0.0;
  if (!standard_scaling::scale(scaled, scaling_basis, false, rcond, exponents)) return false;
  static const double binary_orders = std::log2(10.0);
  for (auto& e : exponents) e = standard_complex_numbers::create(std::round(e.re * binary_orders));
  scaled = p;
  if (!standard_scaling::scale(scaled, scaling_basis, exponents)) return false;
  if (coefficient_span(scaled) > widest_scaled_span) return false;
  p = scaled;
  return true;
}

// Whether every coordinate j of s has an imaginary part within the
// refiner's real tolerance (1.0E-13) times the factor basis^e_j that the
// unknown was scaled by: real as the refinement of the scaled copy judged.
bool real_at_scale(const standard_complex_solutions::solution& s,
                   const standard_complex_vectors::vector& exponents) {
  for (integer j = 1; j <= s.n; ++j) {
    const double factor = std::pow(static_cast<double>(scaling_basis), exponents(j).re);
    if (!(std::abs(s.v(j).im) <= 1.0E-13 * factor)) return false;
  }
  return true;
}

// The end of the report of a solve with scaled unknowns: the line that
// says so and by what rule, then the solutions of p as they are returned
// (the list appended to the input file) and the summary of their classes
// from their multiplicity fields (1 regular, else singular).
void write_scaled_solutions(file_type& file, const solution_list& sols,
                            const standard_complex_vectors::vector& exponents, integer dim) {
  static_assert(largest_span == 1.0E+6 && scaling_basis == 2, "the line below names both");
  text_files::new_line(file);
  text_files::put_line(file,
                       "The unknowns were scaled, as the coefficients span more than 1.0E+06: "
                       "x(j) = 2^e(j)*y(j) with e by least squares on the logarithms of the "
                       "coefficients; the solutions below are those of the system as given.");
  text_files::new_line(file);
  text_files::put_line(file, "THE SOLUTIONS :");
  const std::size_t length = sl::length_of(sols);
  standard_complex_solutions_io::put(file, length, static_cast<natural>(dim), sols);
  standard_root_refiners::counters c;
  for (const auto& ls : items(sols)) {
    ++(real_at_scale(*ls, exponents) ? c.real : c.complex);
    ++(ls->m == 1 ? c.regular : c.singular);
  }
  standard_root_refiners::write_global_info(file, static_cast<natural>(length), c);
}

// The roads in their order.
void solve_roads(file_type* file, const poly_sys& p, natural& rc, solution_list& sols) {
  rc = 0;
  if (p.empty()) return;
  if (p.first() == p.last()) {
    solve_one(p(p.first()), rc, sols);
    return;
  }
  if (solve_linear(p, rc, sols)) return;
  require_square(p);
  if (solve_simplex(p, rc, sols)) return;
  solve_general(file, p, rc, sols);
}

}  // namespace

natural solve_by_continuation(file_type* file, const poly_sys& p, natural& rc, solution_list& sols,
                              general_road_times& times, natural& missing) {
  natural at_infinity = 0;
  return solve_by_continuation(file, p, rc, sols, times, missing, at_infinity);
}

natural solve_by_continuation(file_type* file, const poly_sys& p, natural& rc, solution_list& sols,
                              general_road_times& times, natural& missing, natural& at_infinity) {
  set_points on_sets;
  return solve_by_continuation(file, p, rc, sols, times, missing, at_infinity, on_sets);
}

natural solve_by_continuation(file_type* file, const poly_sys& p, natural& rc, solution_list& sols,
                              general_road_times& times, natural& missing, natural& at_infinity,
                              set_points& on_sets) {
  missing = 0;
  at_infinity = 0;
  poly_sys sp(p);  // what is solved: p, or p with its unknowns scaled
  standard_complex_vectors::vector exponents;
  const bool scaled = coefficient_span(p) > largest_span && scale_unknowns(sp, exponents);
  poly_sys q(p.first(), p.last());
  std::optional<standard_linear_product_forms::product_form> qform;  // of a product start system
  solution_list qsols, qsols0;
  if (file != nullptr)
    black_box_root_counters::black_box_root_counting(*file, sp, false, rc, q, qform, qsols, qsols0,
                                                     times.roco, times.hoco);
  else
    black_box_root_counters::black_box_root_counting(sp, false, rc, q, qform, qsols, qsols0,
                                                     times.roco, times.hoco);
  if (rc == 0) {
    sols = qsols;
    return 0;
  }
  standard_scaling::scale(sp);
  black_box_poly_continuations::end_point_check check;
  if (file != nullptr)
    black_box_poly_continuations::black_box_polynomial_continuation(*file, sp, q, qform, qsols,
                                                                    qsols0, times.poco, check);
  else
    black_box_poly_continuations::black_box_polynomial_continuation(sp, q, qform, qsols, qsols0,
                                                                    times.poco, check);
  missing = check.missing;
  at_infinity = check.at_infinity;
  sols = qsols;
  standard_complex_solutions::push(qsols0, sols);
  standard_complex_solutions::shallow_clear(qsols0);
  natural dropped = check.refine_failed;
  if (!scaled) {
    dropped += keep_solutions_of(p, sols);
    on_sets = end_point_verdicts::judge_records(p, sols, missing);
    return dropped;
  }
  standard_scaling::scale(scaling_basis, exponents, sols);
  dropped += refine_failures(file, p, sols);
  dropped += keep_solutions_of(p, sols);
  on_sets = end_point_verdicts::judge_records(p, sols, missing);
  if (file != nullptr) write_scaled_solutions(*file, sols, exponents, p.last());
  return dropped;
}

integer number_of_unknowns(const poly_sys& p) {
  integer n = 0;
  for (integer i = p.first(); i <= p.last(); ++i)
    n = std::max(n, standard_complex_polynomials::number_of_unknowns(p(i)));
  const auto named = static_cast<integer>(symbol_table::number());
  return named > 0 && named < n ? named : n;
}

void require_square(const poly_sys& p) {
  const auto equations = static_cast<integer>(p.length());
  integer n = number_of_unknowns(p);
  // The matrices and workspaces of the roads are as wide as the longest
  // exponent vector: a system that names as many unknowns as it has
  // equations but declares more is refused by that width, before a block.
  integer widest = 0;
  for (integer i = p.first(); i <= p.last(); ++i)
    widest = std::max(widest, standard_complex_polynomials::number_of_unknowns(p(i)));
  if (n == equations && widest > equations) n = widest;
  if (n == equations) return;
  throw constraint_error("the system has " + std::to_string(equations) + " equations in " +
                         std::to_string(n) + (n == 1 ? " unknown" : " unknowns") +
                         ": the black-box solver needs as many equations as unknowns");
}

double relative_residual(const poly_sys& p, const standard_complex_solutions::solution& s) {
  using standard_complex_numbers::absval;
  using standard_complex_polynomials::complex_number;
  double largest = 0.0;
  for (integer i = p.first(); i <= p.last(); ++i) {
    complex_number value{0.0, 0.0};
    double size = 0.0, smallest = 0.0;
    bool first = true;
    generic_polynomials::walk_terms(p(i), [&](const auto& t) {
      const double c = absval(t.cf);
      smallest = first ? c : std::min(smallest, c);
      first = false;
      complex_number x = t.cf;
      if (t.dg)
        for (integer j = t.dg->first(); j <= t.dg->last(); ++j)
          for (natural e = (*t.dg)(j); e > 0; --e) x = x * s.v(j);
      value = value + x;
      size += absval(x);
    });
    size = std::max(size, smallest);
    const double r = size == 0.0 ? 0.0 : absval(value) / size;
    if (!(r <= largest)) largest = r;  // a NaN is kept
  }
  return largest;
}

double tested_residual(const poly_sys& p, const standard_complex_solutions::solution& s) {
  try {
    return relative_residual(p, s);
  } catch (const constraint_error&) {
    return HUGE_VAL;
  }
}

natural keep_solutions_of(const poly_sys& p, solution_list& sols) {
  namespace scs = standard_complex_solutions;
  // The residuals at once on the workers, the test in list order.
  std::vector<const scs::solution*> each;
  for (const scs::solution& s : scs::records(sols)) each.push_back(&s);
  std::vector<double> residual(each.size());
  parallel_jobs::for_each(
      each.size(), parallel_jobs::workers_for(each.size()),
      [&](std::size_t i, unsigned) { residual[i] = tested_residual(p, *each[i]); });
  natural failed = 0;
  solution_list kept, last;
  std::size_t i = 0;
  for (const auto& ls : items(sols)) {
    const scs::solution& s = *ls;
    const double r = residual[i++];
    if (r <= residual_tolerance)
      scs::append(kept, last, s);
    else
      failed += static_cast<natural>(s.m > 1 ? s.m : 1);
  }
  if (failed == 0) {
    scs::deep_clear(kept);
    return 0;
  }
  scs::deep_clear(sols);
  sols = kept;
  return failed;
}

void write_failed_paths(file_type& file, natural failed) {
  if (failed == 0) return;
  text_files::new_line(file);
  standard_integer_numbers_io::put(file, static_cast<integer>(failed), 1);
  text_files::put_line(file, failed == 1
                                 ? " path failed: its end point does not satisfy the system."
                                 : " paths failed: their end points do not satisfy the system.");
}

void write_missing_roots(file_type& file, natural missing) {
  if (missing == 0) return;
  text_files::new_line(file);
  standard_integer_numbers_io::put(file, static_cast<integer>(missing), 1);
  text_files::put_line(
      file,
      missing == 1
          ? " root may be missing: its path ended at a regular root that another path reached."
          : " roots may be missing: their paths ended at regular roots that other paths "
            "reached.");
}

void write_set_points(file_type& file, natural paths) {
  if (paths == 0) return;
  text_files::new_line(file);
  standard_integer_numbers_io::put(file, static_cast<integer>(paths), 1);
  text_files::put_line(file, paths == 1
                                 ? " end point lies on a solution set of positive dimension."
                                 : " end points lie on a solution set of positive dimension.");
}

void write_road_account(file_type& file, natural rc, const solution_list& sols, natural failed,
                        natural missing, natural at_infinity, const set_points& on_sets) {
  write_failed_paths(file, failed);
  write_missing_roots(file, missing);
  write_set_points(file, on_sets.paths);
  write_path_counts(file, account_of(rc, sols, missing, at_infinity, on_sets));
}

path_account account_of(natural rc, const solution_list& sols, natural missing, natural at_infinity,
                        const set_points& on_sets) {
  path_account a{rc,
                 static_cast<natural>(sl::length_of(sols)) - on_sets.records,
                 paths_of(sols) - on_sets.records,
                 missing,
                 at_infinity,
                 0,
                 on_sets.paths};
  const natural accounted = a.paths + missing + a.on_sets + at_infinity;
  a.failed = rc > accounted ? rc - accounted : 0;
  return a;
}

void write_path_counts(file_type& file, const path_account& a) {
  if (a.rc == a.paths && a.paths == a.roots) return;
  const auto put = [&](natural k) {
    standard_integer_numbers_io::put(file, static_cast<integer>(k), 1);
  };
  text_files::new_line(file);
  text_files::put(file, "Root count ");
  put(a.rc);
  text_files::put(file, " : ");
  put(a.paths);
  text_files::put(file, a.paths == 1 ? " path ended at " : " paths ended at ");
  put(a.roots);
  text_files::put(file, a.roots == 1 ? " finite root written, " : " finite roots written, ");
  if (a.missing > 0) {
    put(a.missing);
    text_files::put(file, a.missing == 1 ? " path whose root may be missing, "
                                         : " paths whose roots may be missing, ");
  }
  if (a.on_sets > 0) {
    put(a.on_sets);
    text_files::put(file, a.on_sets == 1 ? " path on solution sets of positive dimension, "
                                         : " paths on solution sets of positive dimension, ");
  }
  put(a.at_infinity);
  text_files::put(file, a.at_infinity == 1 ? " path at infinity, " : " paths at infinity, ");
  put(a.failed);
  text_files::put_line(file, a.failed == 1 ? " path failed." : " paths failed.");
  if (a.failed == 0) return;
  text_files::put(file, "At most ");
  put(a.failed);
  text_files::put_line(file, a.failed == 1 ? " root may be missing: its path failed."
                                           : " roots may be missing: their paths failed.");
}

bool is_constant_in(const poly& p) {
  const integer k = standard_complex_polynomials::number_of_unknowns(p);
  const auto zero = std::make_shared<standard_natural_vectors::vector>(1, k);
  for (natural& e : *zero) e = 0;
  const standard_complex_polynomials::complex_number c =
      standard_complex_polynomials::coeff(p, zero);
  return !(c.re == 0.0) || !(c.im == 0.0);
}

bool are_constants_in(const poly_sys& p) {
  for (integer i = p.first(); i <= p.last(); ++i)
    if (!is_constant_in(p(i))) return false;
  return true;
}

void solve(const poly_sys& p, natural& rc, solution_list& sols) {
  solve_roads(nullptr, p, rc, sols);
}

void solve(file_type& file, const poly_sys& p, natural& rc, solution_list& sols) {
  solve_roads(&file, p, rc, sols);
}

root_status status_of(const standard_complex_solutions::solution& s) {
  if (s.m >= 2) return root_status::multiple;
  if (s.rco < singular_tolerance) return root_status::singular;
  if (s.m == 0) return root_status::failure;
  return root_status::regular;
}

const char* status_name(root_status status) {
  switch (status) {
    case root_status::regular:
      return "regular";
    case root_status::singular:
      return "singular";
    case root_status::multiple:
      return "multiple";
    case root_status::failure:
      return "failure";
  }
  return "failure";
}

}  // namespace quellix::black_box_solvers
