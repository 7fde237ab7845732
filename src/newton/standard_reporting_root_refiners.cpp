#include "newton/standard_reporting_root_refiners.hpp"

#include <string>
#include <utility>
#include <vector>

#include "numbers/parallel_jobs.hpp"
#include "numbers/symbol_table.hpp"
#include "solutions/standard_multiple_solutions.hpp"

namespace quellix::standard_root_refiners {

using generic_root_accounting::verdict;
using generic_root_accounting::verdict_kind;

namespace {

// The tolerance on the imaginary parts of a real solution.
constexpr double real_tolerance = 1.0e-13;

// A call of the forms with a system: the system, the lists, the settings,
// the counter, the flags and the threads.
struct system_call {
  const poly_sys& p;
  solution_list& sols;
  solution_list* refsols;
  settings s;
  natural& numit;
  bool deflate, write_steps;
  unsigned workers = 1;
};

// The forms with a system; with deflate, the refinement with deflation.
void refine_with_system(file_type& file, const system_call& c) {
  const poly_sys& p = c.p;
  solution_list& sols = c.sols;
  solution_list* const refsols = c.refsols;
  const settings& s = c.s;
  natural& numit = c.numit;
  const bool deflate = c.deflate, write_steps = c.write_steps;
  const unsigned workers = c.workers;
  const eval_poly_sys f = standard_complex_poly_sysfun::create(p);
  standard_complex_jaco_matrices::jaco_mat jm = standard_complex_jaco_matrices::create(p);
  const eval_jaco_mat jf = standard_complex_jaco_matrices::create(jm);
  detail::require_square(f, jf, f.last());
  detail::system_values values{f};
  detail::system_jacobian jacobian{jf};
  detail::list_report report(file, true, deflate, s.epsxa, s.tolsing);
  report.begin(standard_complex_solutions::list_of_solutions::length_of(sols), f.last());
  detail::file_report steps(file, true);
  const standard_root_judgement::judge judge{p, s, deflate};
  if (!deflate) {
    detail::report_refine(report, values, jacobian, sols, refsols, s, numit,
                          {write_steps ? &steps : nullptr, &judge});
  } else {
    {
      // The steps are written as they are made: then on the calling thread.
      const unsigned used = write_steps ? 1 : workers;
      // Without the steps, nothing is written while the solutions are
      // refined, and a deflation in order only adds the names of its
      // multipliers behind those of the coordinates when the symbol table
      // holds them: then the blocks are classified after the refinements
      // and made on the workers.
      const bool late = !write_steps && symbol_table::number() >= static_cast<natural>(f.last());
      if (late) report.defer(used);
      detail::deflation_work d(f, jf, std::move(jm), s.tolsing, used);
      detail::worker_deflations records(d, f, jf, s.tolsing, used);
      detail::silent_report silent;
      // What the refinement of solution i left for its block.
      struct refined {
        bool worth = false;
        double start = 0.0;
        natural count = 0, levels = 0;
      };
      std::vector<refined> per(
          static_cast<std::size_t>(standard_complex_solutions::list_of_solutions::length_of(sols)) +
          1);
      try {
        detail::list_refinement l{sols, refsols, numit, used};
        if (late) l.late = detail::late_classes{s.epsxa};
        standard_list_refinement::refine_list_at_once<newton_workspace>(
            l, values,
            [&](newton_workspace& w, solution& ls, natural& count, detail::point_job& job) {
              refined& r = per[static_cast<std::size_t>(job.index)];
              r = {true, ls.res, 0, 0};
              standard_deflation_methods::deflation& state = records.of(job.worker);
              state.levels_in_order = job.at_once;
              judge.before(w, ls);
              bool fail = write_steps
                              ? detail::deflate_and_polish(steps, &file, true, state, w, ls, s)
                              : detail::deflate_and_polish(silent, &file, false, state, w, ls, s);
              job.in_order = state.level_wanted;
              count = state.count;
              natural more = 0;  // the count is the deflation's
              if (!job.in_order) fail = judge.second_opinion(values, jacobian, w, ls, fail, more);
              r.count = count;
              r.levels = static_cast<natural>(state.levels);
              return fail;
            },
            [&](solution_array& sa, integer i, const detail::point_refined& pr,
                const standard_multiple_solutions::near_solutions* near) {
              const refined& r = per[static_cast<std::size_t>(i)];
              if (r.worth) {
                report.refining(r.start);
                report.counted(r.count, r.levels);
              }
              report.write(sa, i, pr.infinite, pr.fail, near, pr.simple);
            });
      } catch (...) {
        report.flush();  // the blocks before the error
        throw;
      }
      report.flush();
    }
    standard_multiple_solutions::merge_multiple_solutions(sols, s.tolsing, workers);
    if (refsols != nullptr)
      standard_multiple_solutions::merge_multiple_solutions(*refsols, s.tolsing, workers);
  }
  report.end(sols);
}

}  // namespace

void reporting_root_refiner(file_type& file, const poly_sys& p, solution_list& sols, double epsxa,
                            double epsfa, double tolsing, natural& numit, natural max, bool deflate,
                            bool write_steps) {
  refine_with_system(file,
                     {p, sols, nullptr, {epsxa, epsfa, tolsing, max}, numit, deflate, write_steps});
}

void reporting_root_refiner(file_type& file, const poly_sys& p, solution_list& sols,
                            solution_list& refsols, double epsxa, double epsfa, double tolsing,
                            natural& numit, natural max, bool deflate, bool write_steps) {
  refine_with_system(
      file, {p, sols, &refsols, {epsxa, epsfa, tolsing, max}, numit, deflate, write_steps});
}

void reporting_root_refiner(unsigned workers, file_type& file, const poly_sys& p,
                            solution_list& sols, solution_list& refsols, double epsxa, double epsfa,
                            double tolsing, natural& numit, natural max, bool deflate,
                            bool write_steps) {
  refine_with_system(
      file,
      {p, sols, &refsols, {epsxa, epsfa, tolsing, max}, numit, deflate, write_steps, workers});
}

namespace {

// What the class of a refined solution is decided on: its outcome, whether
// it was deflated, and the tolerances on singularity and clustering.
struct class_rules {
  bool fail, infinite, deflate;
  double tolsing, tolclus;
};

// The verdict of write_type; the partner of a multiple one found on near
// when it is not null.
verdict type_of(solution& ls, integer i, solution_array& sa, const class_rules& rules,
                const standard_multiple_solutions::near_solutions* near) {
  const auto [fail, infinite, deflate, tolsing, tolclus] = rules;
  verdict v{verdict_kind::regular};
  if (infinite) {
    v = {verdict_kind::infinite};
  } else if (fail) {
    ls.m = 0;
    v = {verdict_kind::failure};
  } else if (deflate) {
    if (ls.m == 0) {
      v = {verdict_kind::singular};
    } else if (ls.m != 1) {
      const integer k =
          near != nullptr ? standard_multiple_solutions::clustered_among(*near, ls, i, sa, tolclus)
                          : generic_root_accounting::clustered_among(ls, i, sa, tolclus);
      v = {verdict_kind::multiple, k == i ? 0 : k};
    } else {
      v = {verdict_kind::single};
    }
  } else if (ls.rco < tolsing) {
    v = {verdict_kind::singular};
  } else if (ls.m <= 0 && generic_root_accounting::clustered_among(ls, i, sa, tolclus) != i) {
    v = {verdict_kind::clustered, ls.m};
  }
  return v;
}

void add(counters& to, const counters& c) {
  to.failures += c.failures;
  to.infinite += c.infinite;
  to.real += c.real;
  to.complex += c.complex;
  to.regular += c.regular;
  to.singular += c.singular;
  to.clustered += c.clustered;
}

}  // namespace

void write_type(file_type& file, solution& ls, integer i, solution_array& sa, bool fail,
                bool infinite, bool deflate, double tolsing, double tolclus, counters& c) {
  const verdict v = type_of(ls, i, sa, {fail, infinite, deflate, tolsing, tolclus}, nullptr);
  generic_root_accounting::write_class(file, ls, v, real_tolerance, c);
}

void root_accounting(file_type& file, solution& ls, integer i, solution_array& sa, bool fail,
                     bool infinite, bool deflate, double tolsing, double tolclus, counters& c) {
  verdict v{verdict_kind::infinite};
  if (!infinite && deflate && !fail) {
    if (ls.m <= 1) ls.m = generic_root_accounting::multiplicity_among(ls, i, sa, tolclus);
    v = {ls.m == 1 ? verdict_kind::single : verdict_kind::multiple};
  } else if (!infinite) {
    v = generic_root_accounting::classify(sa, i, fail, tolsing, tolclus, true);
  }
  generic_root_accounting::write_class(file, ls, v, real_tolerance, c);
}

void write_global_info(file_type& file, natural nb, const counters& c) {
  generic_root_accounting::write_summary(file, nb,
                                         {{"Number of regular solutions     : ", c.regular},
                                          {"Number of singular solutions    : ", c.singular},
                                          {"Number of real solutions        : ", c.real},
                                          {"Number of complex solutions     : ", c.complex},
                                          {"Number of clustered solutions   : ", c.clustered},
                                          {"Number of solutions at infinity : ", c.infinite},
                                          {"Number of failures              : ", c.failures}});
}

namespace detail {

std::vector<double> nearest_at_once(const std::vector<const solution*>& all, unsigned workers) {
  std::vector<double> nearest(all.size());
  parallel_jobs::for_each(all.size(), workers, [&](std::size_t i, unsigned) {
    double min = 1.0E16;
    for (std::size_t j = 0; j < all.size(); ++j) {
      if (j == i) continue;
      const double d = standard_condition_tables::distance(all[i]->v, all[j]->v);
      if (d < min) min = d;
    }
    nearest[i] = min;
  });
  return nearest;
}

void distances_at_once(standard_condition_tables::table& t, const solution_list& sols,
                       unsigned workers) {
  std::vector<const solution*> all;
  for (const solution& s : standard_complex_solutions::records(sols)) all.push_back(&s);
  for (const solution* s : all)
    if (!s->v.same_range(all.front()->v)) {
      standard_condition_tables::distances_table(t, sols);  // raises as it does
      return;
    }
  for (const double d : nearest_at_once(all, workers))
    standard_condition_tables::update_distance(t, d);
}

list_report::list_report(file_type& file, bool with_system, bool deflate, double epsxa,
                         double tolsing)
    : file_(file),
      with_system_(with_system),
      deflate_(deflate),
      epsxa_(epsxa),
      tolsing_(tolsing),
      corrector_(standard_condition_tables::create(15)),
      residual_(standard_condition_tables::create(15)),
      condition_(standard_condition_tables::create(15)),
      distance_(standard_condition_tables::create(15)) {}

void list_report::begin(natural nb, integer n) {
  nb_ = nb;
  generic_root_accounting::write_header(file_, nb, n);
}

void list_report::write(solution_array& sa, integer i, bool infinite, bool fail,
                        const standard_multiple_solutions::near_solutions* near, bool simple) {
  const double tolsing = simple ? 0.0 : tolsing_;
  solution& ls = *sa(i);
  if (!refined_) {
    start_ = ls.res;
    count_ = levels_ = 0;
  }
  refined_ = false;
  block b{sa(i), i, start_, count_, levels_, infinite, fail};
  if (!with_system_) {
    // The solution is written as it came, then classified.
    put_solution(file_, b);
    root_accounting(file_, ls, i, sa, fail, infinite, false, tolsing_, epsxa_, counts_);
    return;
  }
  if (deflate_)
    classify_deflated(sa, i, infinite, fail, epsxa_, tolsing, near);
  else
    classify(sa, i, infinite, fail, epsxa_, tolsing);
  b.v = type_of(ls, i, sa, {fail, infinite, deflate_, tolsing, epsxa_}, near);
  standard_condition_tables::update_corrector(corrector_, ls);
  standard_condition_tables::update_condition(condition_, ls);
  standard_condition_tables::update_residuals(residual_, ls);
  if (deferred_)
    pending_.push_back(std::move(b));
  else
    put(file_, b, counts_);
}

void list_report::put_solution(file_type& file, const block& b) {
  generic_root_accounting::write_solution_line(
      file, b.i, b.start, b.levels != 0 ? "#deflations" : "#iterations",
      b.levels != 0 ? b.levels : b.count,
      b.infinite ? "at infinity" : (b.fail ? "failure" : "success"));
  standard_complex_solutions_io::put(file, *b.ls);
}

void list_report::put(file_type& file, const block& b, counters& c) {
  put_solution(file, b);
  generic_root_accounting::write_class(file, *b.ls, b.v, real_tolerance, c);
}

void list_report::flush() {
  struct text {
    std::string bytes;
    counters c;
  };
  std::vector<text> texts(pending_.size());
  parallel_jobs::for_each(pending_.size(), workers_, [&](std::size_t k, unsigned) {
    file_type f;
    text_files::create_string(f);
    put(f, pending_[k], texts[k].c);
    texts[k].bytes = f.text();
  });
  for (const text& t : texts) {
    file_.write(t.bytes);
    add(counts_, t.c);
  }
  pending_.clear();
}

void list_report::end(const solution_list& sols) {
  flush();
  write_global_info(file_, nb_, counts_);
  if (!with_system_) return;
  if (deferred_)
    distances_at_once(distance_, sols, workers_);
  else
    standard_condition_tables::distances_table(distance_, sols);
  standard_condition_tables::write_tables(file_, corrector_, residual_, condition_, distance_);
}

integer first_dimension(const solution_list& sols) {
  return standard_complex_solutions::record(
             standard_complex_solutions::list_of_solutions::head_of(sols))
      .n;
}

}  // namespace detail

}  // namespace quellix::standard_root_refiners
