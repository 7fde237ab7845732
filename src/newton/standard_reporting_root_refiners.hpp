#pragma once
// The reporting root refiners of standard_root_refiners: they refine a list
// as the silent refiners do and write a report as they go. The report is
//  - a header: a line end, "THE SOLUTIONS :", a line end, "nb n" and a bar;
//  - per solution, whatever Newton's method writes (write_steps), the line
//    "solution i :    start residual : r   #iterations : k" with
//    "   at infinity", "   success" or "   failure", the solution in the
//    solution format, and its class ending its diagnostics line;
//  - the summary of the counts between bars;
//  - in the forms with a system, the four frequency tables (16 slots) of
//    err, res, rco and of the distances between the refined solutions.
// The forms with a system classify a solution as the silent refiners do
// before writing it and take its class text from its multiplicity field
// (write_type); the forms with two functions write the solution as it came
// and classify it while writing its class (root_accounting), so the block
// shows the multiplicity it came with. The function forms take n from the
// first solution: an empty list raises list_is_null before anything is
// written. Errors are not caught: the report stops where it was, and the
// lists are left as they were.
//
// A regular solution alone at its point (no earlier solution within
// epsxa) is written "regular ==" and counted regular in every form, also
// when it came with a multiplicity field of 0 or below.
#include "newton/generic_root_accounting.hpp"
#include "newton/standard_root_refiners.hpp"
#include "solutions/standard_complex_solutions_io.hpp"
#include "solutions/standard_condition_tables.hpp"

namespace quellix::standard_root_refiners {

using generic_root_accounting::counters;

// The root refiners with the system p.
void reporting_root_refiner(file_type& file, const poly_sys& p, solution_list& sols, double epsxa,
                            double epsfa, double tolsing, natural& numit, natural max,
                            bool write_steps);
void reporting_root_refiner(file_type& file, const poly_sys& p, solution_list& sols,
                            solution_list& refsols, double epsxa, double epsfa, double tolsing,
                            natural& numit, natural max, bool write_steps);

// The class text of ls = sa(i) read from its multiplicity field, after the
// classification of the silent refiners: " at infinity ==", " no solution
// ==" (m := 0), else " real " or " complex " and then, with deflate,
// "single ==" (m = 1) or "multiple ==" / "multiple: " k " ==" (k the first
// earlier solution at its point); without, "singular ==" (rco < tolsing),
// "clustered : " m " ==" (a solution at the point of an earlier one) or
// "regular ==". Counted in c.
void write_type(file_type& file, solution& ls, integer i, solution_array& sa, bool fail,
                bool infinite, bool deflate, double tolsing, double tolclus, counters& c);

// The class text of ls = sa(i) with its classification, as the silent
// refiners classify (with deflate every refined solution takes the
// singular branch and a multiplicity of 1 stays 1): the texts of
// write_type, a clustered one written with the index of its partner.
void root_accounting(file_type& file, solution& ls, integer i, solution_array& sa, bool fail,
                     bool infinite, bool deflate, double tolsing, double tolclus, counters& c);

// The summary of the counts of a list of nb solutions, between bars.
void write_global_info(file_type& file, natural nb, const counters& c);

namespace detail {

// The report of the refinement of every solution of sols by f and jf in n
// unknowns; copies of the successes go to *refsols when refsols is not
// null. with_system chooses the forms with a system: classification before
// writing, the rco lines of Newton's method and the tables.
template <class F, class JF>
void report_refine(file_type& file, F& f, JF& jf, integer n, solution_list& sols,
                   solution_list* refsols, double epsxa, double epsfa, double tolsing,
                   natural& numit, natural max, bool write_steps, bool with_system) {
  solution_array sa = standard_complex_solutions::create(sols);
  const auto nb = static_cast<natural>(sa.length());
  counters c;
  standard_condition_tables::table corrector = standard_condition_tables::create(15);
  standard_condition_tables::table residual = standard_condition_tables::create(15);
  standard_condition_tables::table condition = standard_condition_tables::create(15);
  standard_condition_tables::table distance = standard_condition_tables::create(15);
  solution_list copies, last;
  try {
    newton_workspace w(n);
    silent_report silent;
    file_report steps(file, with_system);
    generic_root_accounting::write_header(file, nb, n);
    for (integer i = 1; i <= sa.last(); ++i) {
      solution& ls = *sa(i);
      natural count = 0;
      w.prepare(ls.n);
      newton_functions::evaluate(f, w.y, ls.v);
      ls.res = standard_complex_norms_equals::sum_norm(w.y);
      const double start_residual = ls.res;
      const bool infinite = standard_solution_diagnostics::at_infinity(ls, false, 1.0e8);
      bool fail = true;
      if (!infinite && ls.res < 0.1)
        fail = write_steps ? newton(steps, f, jf, w, ls, epsxa, epsfa, count, max)
                           : newton(silent, f, jf, w, ls, epsxa, epsfa, count, max);
      if (with_system) classify(sa, i, infinite, fail, epsxa, tolsing);
      generic_root_accounting::write_solution_line(
          file, i, start_residual, "#iterations", count,
          infinite ? "at infinity" : (fail ? "failure" : "success"));
      standard_complex_solutions_io::put(file, ls);
      if (with_system) {
        write_type(file, ls, i, sa, fail, infinite, false, tolsing, epsxa, c);
        standard_condition_tables::update_corrector(corrector, ls);
        standard_condition_tables::update_condition(condition, ls);
        standard_condition_tables::update_residuals(residual, ls);
      } else {
        root_accounting(file, ls, i, sa, fail, infinite, false, tolsing, epsxa, c);
      }
      if (!fail && refsols != nullptr) standard_complex_solutions::append(copies, last, ls);
      numit += count;
    }
    write_global_info(file, nb, c);
    wrap_up(sols, sa, refsols, copies);
  } catch (...) {
    standard_complex_solutions::deep_clear(copies);
    throw;
  }
  if (!with_system) return;
  standard_condition_tables::distances_table(distance, sols);
  standard_condition_tables::write_tables(file, corrector, residual, condition, distance);
}

// The dimension of the first solution; list_is_null for an empty list.
integer first_dimension(const solution_list& sols);

}  // namespace detail

// The root refiners with the functions f and jf of the system.
template <newton_functions::value_function F, newton_functions::jacobian_function JF>
void reporting_root_refiner(file_type& file, F&& f, JF&& jf, solution_list& sols, double epsxa,
                            double epsfa, double tolsing, natural& numit, natural max,
                            bool write_steps) {
  const integer n = detail::first_dimension(sols);
  detail::report_refine(file, f, jf, n, sols, nullptr, epsxa, epsfa, tolsing, numit, max,
                        write_steps, false);
}

template <newton_functions::value_function F, newton_functions::jacobian_function JF>
void reporting_root_refiner(file_type& file, F&& f, JF&& jf, solution_list& sols,
                            solution_list& refsols, double epsxa, double epsfa, double tolsing,
                            natural& numit, natural max, bool write_steps) {
  const integer n = detail::first_dimension(sols);
  detail::report_refine(file, f, jf, n, sols, &refsols, epsxa, epsfa, tolsing, numit, max,
                        write_steps, false);
}

}  // namespace quellix::standard_root_refiners
