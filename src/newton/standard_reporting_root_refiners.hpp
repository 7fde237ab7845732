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
// lists are left as they were. With deflate (forms with a system), the
// class texts are "single ==" for a multiplicity 1, "singular ==" for a
// singular solution alone at its point (multiplicity 0) and "multiple" else,
// the solution line shows the levels of deflation when there are any, and
// the tables count the distances of the merged list.
//
// A regular solution alone at its point (no earlier solution within
// epsxa) is written "regular ==" and counted regular in every form, also
// when it came with a multiplicity field of 0 or below.
#include <vector>

#include "newton/generic_root_accounting.hpp"
#include "newton/standard_root_judgement.hpp"
#include "newton/standard_root_refiners.hpp"
#include "solutions/standard_complex_solutions_io.hpp"
#include "solutions/standard_condition_tables.hpp"

namespace quellix::standard_root_refiners {

using generic_root_accounting::counters;

// The root refiners with the system p; with deflate, every solution worth
// refining is deflated (reporting_deflate, with output := write_steps)
// before it is polished, as the silent refiners do, its line shows
// "   #deflations : " and the levels added when there are any, and the
// lists are merged at the end.
void reporting_root_refiner(file_type& file, const poly_sys& p, solution_list& sols, double epsxa,
                            double epsfa, double tolsing, natural& numit, natural max, bool deflate,
                            bool write_steps);
void reporting_root_refiner(file_type& file, const poly_sys& p, solution_list& sols,
                            solution_list& refsols, double epsxa, double epsfa, double tolsing,
                            natural& numit, natural max, bool deflate, bool write_steps);
// The same with deflate on at most workers threads of parallel_jobs (as
// silent_root_refiner): the solutions are deflated
// and polished at once, as the silent refiners do, and their blocks written
// in order, the same bytes; with write_steps (the steps written as they
// are made) or without deflate, on the calling thread.
void reporting_root_refiner(unsigned workers, file_type& file, const poly_sys& p,
                            solution_list& sols, solution_list& refsols, double epsxa, double epsfa,
                            double tolsing, natural& numit, natural max, bool deflate,
                            bool write_steps);

// The class text of ls = sa(i) read from its multiplicity field, after the
// classification of the silent refiners: " at infinity ==", " no solution
// ==" (m := 0), else " real " or " complex " and then, with deflate,
// "single ==" (m = 1), "singular ==" (m = 0: singular and alone) or
// "multiple ==" / "multiple: " k " ==" (k the first earlier solution at its
// point); without, "singular ==" (rco < tolsing),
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

// The report of one walk over a list: the header, the block of every
// solution (with the classification of the forms with a system before it
// is written), the summary and, with a system, the tables.
class list_report {
 public:
  list_report(file_type& file, bool with_system, bool deflate, double epsxa, double tolsing);

  file_type& file() { return file_; }
  // The header of a list of nb solutions in n unknowns.
  void begin(natural nb, integer n);
  // A solution of start residual start is refined, with count steps and
  // levels of deflation.
  void refining(double start) { start_ = start, refined_ = true; }
  void counted(natural count, natural levels) { count_ = count, levels_ = levels; }
  // The block of sa(i), after its refinement (if it was worth one), with
  // the classification of the forms with a system on near when it is not
  // null. After defer(workers) (forms with a system) the blocks are
  // classified at once and their texts kept until flush, which makes them
  // on the workers and writes them in order: the same bytes, as long as
  // nothing that a text shows (the solution, the symbol table) changes in
  // between.
  // A simple root (point_refined) is classified with a threshold of 0.
  void write(solution_array& sa, integer i, bool infinite, bool fail,
             const standard_multiple_solutions::near_solutions* near = nullptr,
             bool simple = false);
  void defer(unsigned workers) { workers_ = workers, deferred_ = true; }
  void flush();
  // The summary and, with a system, the tables of the refined list sols
  // (its distances computed on the workers of defer).
  void end(const solution_list& sols);

 private:
  // What the text of a block shows.
  struct block {
    standard_complex_solutions::link_to_solution ls;
    integer i = 0;
    double start = 0.0;
    natural count = 0, levels = 0;
    bool infinite = false, fail = false;
    generic_root_accounting::verdict v{generic_root_accounting::verdict_kind::regular};
  };
  // The solution line and the solution; then its class line, counted.
  static void put_solution(file_type& file, const block& b);
  static void put(file_type& file, const block& b, counters& c);

  file_type& file_;
  bool with_system_, deflate_;
  double epsxa_, tolsing_;
  natural nb_ = 0;
  counters counts_;
  standard_condition_tables::table corrector_, residual_, condition_, distance_;
  double start_ = 0.0;
  bool refined_ = false;
  natural count_ = 0, levels_ = 0;
  bool deferred_ = false;
  unsigned workers_ = 1;
  std::vector<block> pending_;
};

// How report_refine refines: the steps written to *steps when it is not
// null, and the points judged by *judge (forms with a system) when it is
// not null.
// With late (and no steps), the solutions are classified and their blocks
// written after all the refinements, in order, on an index of their points
// (refine_list_at_once with late classes): nothing is written between the
// refinements, so the report is the same bytes, and the searches for the
// earlier solutions at a point do not grow with the square of the list.
struct walk_options {
  file_report* steps = nullptr;
  const standard_root_judgement::judge* judge = nullptr;
  bool late = false;
};

// The walk of the refiners over sols by Newton's method with f and jf,
// written to report, refining as o says.
template <class F, class JF>
void report_refine(list_report& report, F& f, JF& jf, solution_list& sols, solution_list* refsols,
                   const settings& s, natural& numit, const walk_options& o) {
  silent_report silent;
  list_refinement l{sols, refsols, numit};
  if (o.judge != nullptr) l.worth_on_its_terms = o.judge->worth_test();
  const auto refine_one = [&](newton_workspace& w, solution& ls, natural& count) {
    if (o.judge != nullptr) o.judge->before(w, ls);
    bool fail = o.steps != nullptr ? newton(*o.steps, f, jf, w, ls, s, count)
                                   : newton(silent, f, jf, w, ls, s, count);
    if (o.judge != nullptr) fail = o.judge->second_opinion(f, jf, w, ls, fail, count);
    return fail;
  };
  if (!o.late || o.steps != nullptr) {
    standard_list_refinement::refine_list<newton_workspace>(
        l, f,
        [&](newton_workspace& w, solution& ls, natural& count) {
          report.refining(ls.res);
          const bool fail = refine_one(w, ls, count);
          report.counted(count, 0);
          return fail;
        },
        [&](solution_array& sa, integer i, const point_refined& r,
            const standard_multiple_solutions::near_solutions*) {
          report.write(sa, i, r.infinite, r.fail, nullptr, r.simple);
        });
    return;
  }
  // What the refinement of solution i left for its block.
  struct refined {
    bool worth = false;
    double start = 0.0;
    natural count = 0;
  };
  std::vector<refined> per(
      static_cast<std::size_t>(standard_complex_solutions::list_of_solutions::length_of(sols)) + 1);
  l.late = late_classes{s.epsxa};
  standard_list_refinement::refine_list_at_once<newton_workspace>(
      l, f,
      [&](newton_workspace& w, solution& ls, natural& count, point_job& job) {
        refined& r = per[static_cast<std::size_t>(job.index)];
        r = {true, ls.res, 0};
        const bool fail = refine_one(w, ls, count);
        r.count = count;
        return fail;
      },
      [&](solution_array& sa, integer i, const point_refined& pr,
          const standard_multiple_solutions::near_solutions* near) {
        const refined& r = per[static_cast<std::size_t>(i)];
        if (r.worth) {
          report.refining(r.start);
          report.counted(r.count, 0);
        }
        report.write(sa, i, pr.infinite, pr.fail, near, pr.simple);
      });
}

// The function forms.
template <class F, class JF>
void report_refine(file_type& file, F& f, JF& jf, solution_list& sols, solution_list* refsols,
                   const settings& s, natural& numit, bool write_steps);

// The distance (standard_condition_tables::distance) of every solution of
// all to its nearest other one, at most 1.0E16: the same bits as in
// distances_table. The solutions are indexed by a tree of boxes, and the
// search for a solution's nearest passes over the boxes that no nearer one
// can lie in, the blocks of the tree's leaves one job each on at most
// workers threads of parallel_jobs. A solution with a coordinate that is
// not finite is at 1.0E16 and nearest to none. Solutions of different
// index ranges raise constraint_error. With last >= 0, each distance is
// one to another solution, not below the nearest distance and in its slot
// of a distance table indexed 0..last (standard_condition_tables): the
// search passes over every box that can hold no solution of a higher slot
// than the nearest one found so far.
std::vector<double> nearest_at_once(const std::vector<const solution*>& all, unsigned workers,
                                    integer last = -1);
// standard_condition_tables::distances_table with the slots of the nearest
// distances found at once, counted in order: the same table.
void distances_at_once(standard_condition_tables::table& t, const solution_list& sols,
                       unsigned workers);

// The dimension of the first solution; list_is_null for an empty list.
integer first_dimension(const solution_list& sols);

}  // namespace detail

// The root refiners with the functions f and jf of the system.
template <newton_functions::value_function F, newton_functions::jacobian_function JF>
void reporting_root_refiner(file_type& file, F&& f, JF&& jf, solution_list& sols, double epsxa,
                            double epsfa, double tolsing, natural& numit, natural max,
                            bool write_steps) {
  detail::report_refine(file, f, jf, sols, nullptr, {epsxa, epsfa, tolsing, max}, numit,
                        write_steps);
}

template <newton_functions::value_function F, newton_functions::jacobian_function JF>
void reporting_root_refiner(file_type& file, F&& f, JF&& jf, solution_list& sols,
                            solution_list& refsols, double epsxa, double epsfa, double tolsing,
                            natural& numit, natural max, bool write_steps) {
  detail::report_refine(file, f, jf, sols, &refsols, {epsxa, epsfa, tolsing, max}, numit,
                        write_steps);
}

namespace detail {

template <class F, class JF>
void report_refine(file_type& file, F& f, JF& jf, solution_list& sols, solution_list* refsols,
                   const settings& s, natural& numit, bool write_steps) {
  const integer n = first_dimension(sols);
  list_report report(file, false, false, s.epsxa, s.tolsing);
  report.begin(standard_complex_solutions::list_of_solutions::length_of(sols), n);
  file_report steps(file, false);
  report_refine(report, f, jf, sols, refsols, s, numit, {write_steps ? &steps : nullptr});
  report.end(sols);
}

}  // namespace detail

}  // namespace quellix::standard_root_refiners
