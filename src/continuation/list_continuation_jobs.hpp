#pragma once
// The tracker of a solution list behind list_continuation's forms, with the
// members that track its paths as the jobs of a caller's loop, and
// staged_track, the form of a list tracked beside others in one loop.
//
// list_continuation describes what the tracker does and how its paths go
// at once; this header holds the tracker itself, its parameters of a
// re-run and the tolerance of every tracker.
#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "continuation/continuation_parameters.hpp"
#include "continuation/increment_and_fix_continuation.hpp"
#include "continuation/multiple_path_follower.hpp"
#include "continuation/single_path_end_game.hpp"
#include "continuation/single_path_follower.hpp"
#include "continuation/standard_continuation_data.hpp"
#include "numbers/parallel_jobs.hpp"
#include "solutions/standard_complex_solutions_io.hpp"
#include "vectors/standard_complex_norms_equals.hpp"
#include "vectors/standard_floating_vecvecs.hpp"

namespace quellix::list_continuation {

using standard_complex_numbers::complex_number;
using standard_complex_solutions::solution;
using standard_complex_solutions::solution_list;
using standard_continuation_data::corr_pars;
using standard_continuation_data::pred_pars;
using standard_continuation_data::solu_info_array;

// The tolerance on t of every tracker and the distance of the
// classification.
inline constexpr double tolerance = 1.0E-10;

// The parameters cp of a re-run of clustered paths (current() in the form
// without them): tuned to the next condition level, which stays in force,
// with max_reruns one below what it was (the block size as tune leaves it).
// False, with nothing changed, when no re-run is left.
inline bool tune_for_rerun(continuation_parameters::parameters& cp) {
  if (cp.max_reruns < 1) return false;
  const natural r = cp.max_reruns;
  continuation_parameters::tune(cp, standard_integer_numbers::plus(cp.condition, 1));
  cp.max_reruns = r - 1;
  return true;
}
inline bool tune_for_rerun() { return tune_for_rerun(continuation_parameters::current()); }

// The continuation parameters as they stood when it was made, put back
// when it ends: around re-runs whose tuning is not to stay in force.
class kept_parameters {
 public:
  kept_parameters() : kept_(continuation_parameters::current()) {}
  kept_parameters(const kept_parameters&) = delete;
  kept_parameters& operator=(const kept_parameters&) = delete;
  ~kept_parameters() { continuation_parameters::current() = kept_; }

 private:
  continuation_parameters::parameters kept_;
};

namespace ifc = increment_and_fix_continuation;
namespace sols = standard_complex_solutions::list_of_solutions;

// No stop test.
struct never {
  bool operator()(const solution&) const { return false; }
};

// The directions and errors of the paths of the list handed to the first
// call, and the entries of the paths of this call's array.
struct directions {
  standard_floating_vecvecs::vecvec* v = nullptr;
  standard_floating_vectors::vector* errv = nullptr;
  std::vector<integer> entries;
};

// The tracker of a list under the parameters cp, on the homotopy h, with
// report (path_reports), the stop test stop when with_stop holds and the
// path directions dir: run tracks the list whole, and begin, track and end
// track it as jobs of a caller's loop (see staged_track).
template <path_homotopy::homotopy H, class Report, class Stop>
class tracker {
 public:
  tracker(continuation_parameters::parameters& cp, H& h, const Report& report, bool proj,
          const complex_number& target, Stop stop, bool with_stop, directions dir = {})
      : cp_(cp),
        h_(h),
        report_(report),
        proj_(proj),
        target_(target),
        stop_(stop),
        with_stop_(with_stop),
        pp_(continuation_parameters::create_for_path_pred(cp)),
        ep_(continuation_parameters::create_end_game_pred(cp)),
        pc_(continuation_parameters::create_for_path_corr(cp)),
        ec_(continuation_parameters::create_end_game_corr(cp)),
        dir_(std::move(dir)),
        order_(dir_.v ? cp.endext_order : 0) {}

  tracker(const tracker&) = delete;
  tracker& operator=(const tracker&) = delete;
  ~tracker() {
    if (!standard_continuation_data::lists_of_solu_info_arrays::is_null(arrays_))
      standard_continuation_data::deep_clear(arrays_);
  }

  // From now on an exception raised while a path is tracked path by path
  // (not in lock step) makes that path a failure instead of ending the run
  // (failed, below); its re-runs do the same.
  void contain_errors() { contain_ = true; }

  // The instance procedure: takes over sols, returns the end points.
  solution_list run(solution_list& sols) {
    if (with_stop_ || dir_.v) {
      classes_.assign(static_cast<std::size_t>(sols::length_of(sols)), ifc::path_class::failure);
      raised_paths_.assign(classes_.size(), false);
      base_ = 0;
      solu_info_array s = standard_continuation_data::deep_create(sols);
      track_array(s, sols);
      standard_complex_solutions::deep_clear(sols);
      return standard_continuation_data::shallow_create_list(s);
    }
    begin(sols);
    const unsigned k = jobs() < 2 ? 1 : parallel_jobs::prepare(h_, jobs());
    if (k > 1) track_at_once(k);
    return end(sols);
  }

  // The first pass in three parts, for a caller that tracks the paths of
  // several lists as one loop of jobs: begin cuts sols into its arrays;
  // track(j, w) tracks path j (from 0) of the list on worker w, for every
  // j of 0..jobs()-1 at once (no jobs when the paths go in lock step);
  // end(sols) then, on the calling thread, writes, classifies and re-runs
  // as the sequential run does, takes over sols and returns the end points.
  void begin(const solution_list& sols) {
    classes_.assign(static_cast<std::size_t>(sols::length_of(sols)), ifc::path_class::failure);
    raised_paths_.assign(classes_.size(), false);
    base_ = 0;
    arrays_ = standard_continuation_data::create(sols, ifc::sia_size);
    slots_.clear();
    if (cp_.block_size != 1) return;
    for (const auto& item : items(arrays_))
      for (integer i = item->first(); i <= item->last(); ++i) slots_.push_back({item.get(), i});
  }
  std::size_t jobs() const { return slots_.size(); }
  void prepare_workers(unsigned k) {
    if (work_.size() < k) work_.resize(k);
    tracked_.resize(slots_.size());
  }
  void track(std::size_t j, unsigned w) {
    solu_info_array& s = *slots_[j].first;
    const integer i = slots_[j].second;
    tracked& t = tracked_[j];
    if constexpr (Report::writes) {
      text_files::file_type trace;
      text_files::create_string(trace);
      try {
        track_path(Report(trace), s, i, w);
      } catch (...) {
        t.error = std::current_exception();
      }
      t.text = trace.text();
    } else {
      try {
        track_path(report_, s, i, w);
      } catch (...) {
        t.error = std::current_exception();
      }
    }
  }
  solution_list end(solution_list& sols) {
    natural first = 1;
    for (const auto& item : items(arrays_)) {
      solu_info_array& s = *item;
      base_ = first - 1;
      track_array(s, from(sols, first));
      first = standard_integer_numbers::plus(first, static_cast<natural>(s.length()));
    }
    tracked_.clear();
    standard_complex_solutions::deep_clear(sols);
    solution_list result = standard_continuation_data::concat(arrays_);
    standard_continuation_data::shallow_clear(arrays_);
    return result;
  }

 private:
  // The list from its k-th solution on (k from 1): shares the nodes.
  static solution_list from(solution_list l, natural k) {
    for (natural i = 1; i < k && !sols::is_null(l); ++i) l = sols::tail_of(l);
    return l;
  }

  void track_array(solu_info_array& s, const solution_list& start) {
    if (cp_.block_size == 1)
      sequential_continue(s, start);
    else
      parallel_continue(s, start);
  }

  // The workspace of worker w for path i.
  path_workspace::workspace& workspace_for(const solu_info_array& s, integer i, unsigned w = 0) {
    const integer n = s(i).solution ? s(i).solution->n : 0;
    std::optional<path_workspace::workspace>& work = work_[w];
    if (!work || work->n != n) work.emplace(n);
    return *work;
  }

  // The direction entry of path i of the array (offset + i of this call's).
  integer entry(integer offset, integer i) const {
    return dir_.entries.at(static_cast<std::size_t>(offset + i - 1));
  }

  // The end game of path i on worker w, reported by report. Without path
  // directions the end games of order 0 leave v_ and errv_ as they are; a
  // worker other than the first passes its own copies.
  template <class R>
  void end_game(const R& report, solu_info_array& s, integer i, integer offset, unsigned w = 0) {
    auto&& h = path_homotopy::view_of(h_, w);
    if (!dir_.v) {
      standard_floating_vectors::link_to_vector own_v;
      double own_errv = 0.0;
      single_path_end_game::end_game(h, report, workspace_for(s, i, w), s(i), target_, tolerance,
                                     proj_, 0, w == 0 ? v_ : own_v, w == 0 ? errv_ : own_errv, ep_,
                                     ec_);
      return;
    }
    const integer k = entry(offset, i);
    single_path_end_game::end_game(h, report, workspace_for(s, i, w), s(i), target_, tolerance,
                                   proj_, order_, (*dir_.v)(k), (*dir_.errv)(k), ep_, ec_,
                                   cp_.tol_endg_inverse_condition);
  }

  // Path i of the array from its start to the target on worker w.
  template <class R>
  void track_path(const R& report, solu_info_array& s, integer i, unsigned w) {
    auto&& h = path_homotopy::view_of(h_, w);
    single_path_follower::follow(h, report, workspace_for(s, i, w), s(i), target_, tolerance, proj_,
                                 pp_, pc_);
    end_game(report, s, i, 0, w);
  }

  // What tracking one path on a worker left for the report: the trace it
  // wrote and the exception that ended it, if one did.
  struct tracked {
    std::string text;
    std::exception_ptr error;
  };

  // Every path of the list tracked on k workers at once, each writing its
  // trace into its own text.
  void track_at_once(unsigned k) {
    prepare_workers(k);
    parallel_jobs::for_each(jobs(), k, [&](std::size_t j, unsigned w) { track(j, w); });
  }

  // The trace of a path tracked at once, then its exception: passed on, or
  // where errors are contained, path i of s failed.
  void replay(const tracked& t, solu_info_array& s, integer i) {
    if constexpr (Report::writes) text_files::put(*report_.file, t.text);
    if (!t.error) return;
    if (!contain_) std::rethrow_exception(t.error);
    failed(s, i);
  }

  // Path i of s tracked on the calling thread; an exception, where errors
  // are contained, leaves it failed.
  void track_here(solu_info_array& s, integer i) {
    if (!contain_) return track_path(report_, s, i, 0);
    try {
      track_path(report_, s, i, 0);
    } catch (...) {
      failed(s, i);
    }
  }

  // Path i of s, whose tracking raised, as a failure: no correction or
  // residual of it meets a tolerance, so its class is failure unless its
  // point lies beyond the threshold at infinity; a point that is not
  // finite is classified as none (failure_at_no_point).
  void failed(solu_info_array& s, integer i) {
    raised_(0, i) = true;
    auto& e = s(i);
    e.abs_correction = e.rel_correction = HUGE_VAL;
    e.abs_residual = e.rel_residual = HUGE_VAL;
  }

  // The class of the end point of path i of this call's list.
  ifc::path_class& class_of(integer offset, integer i) {
    return classes_.at(base_ + static_cast<std::size_t>(offset + i - 1));
  }
  // Whether the tracking of path i of this call's list raised.
  std::vector<bool>::reference raised_(integer offset, integer i) {
    return raised_paths_.at(base_ + static_cast<std::size_t>(offset + i - 1));
  }

  void classify(solu_info_array& s, integer i, integer offset, ifc::counters& n,
                const solution_list& start, ifc::clustered_list& clustered,
                ifc::earlier_end_points& seen) {
    steps_ = standard_integer_numbers::plus(steps_, s(i).step_count);
    if (raised_(offset, i) && !standard_complex_norms_equals::is_finite(s(i).solution->v)) {
      text_files::file_type* file = nullptr;
      if constexpr (Report::writes) file = report_.file;
      class_of(offset, i) = ifc::failure_at_no_point(file, n);
      return;
    }
    if constexpr (Report::writes) {
      class_of(offset, i) = ifc::write_diagnostics(*report_.file, s, ec_, tolerance, i, proj_, n,
                                                   start, clustered, cp_, seen);
    } else {
      class_of(offset, i) =
          ifc::diagnostics(s, ec_, tolerance, i, proj_, n, start, clustered, cp_, seen);
    }
  }

  void write_statistics(const solu_info_array& s, integer i) {
    if constexpr (Report::writes) {
      const auto& e = s(i);
      ifc::write_statistics(*report_.file, static_cast<natural>(i), e.step_count, e.failure_count,
                            e.iteration_count, e.system_count);
    }
  }
  void write_solution(const solu_info_array& s, integer i) {
    if constexpr (Report::writes) ifc::write_solution(*report_.file, s(i));
  }
  void write_bar() {
    if constexpr (Report::writes) ifc::write_bar(*report_.file);
  }
  void write_summary(const ifc::counters& n) {
    if constexpr (Report::writes)
      ifc::write_summary_diagnostics(*report_.file, n.at_infinity, n.regular, n.singular, n.failure,
                                     n.clustered);
  }

  void sequential_continue(solu_info_array& s, const solution_list& start) {
    write_bar();
    ifc::counters n;
    ifc::clustered_list clustered;
    ifc::earlier_end_points seen;
    // Paths tracked at once already (track): their traces, classes and
    // solutions are written in path order as the paths one after the other
    // write them.
    const bool at_once = !tracked_.empty();
    for (integer i = s.first(); i <= s.last(); ++i) {
      if (at_once)
        replay(tracked_[base_ + static_cast<std::size_t>(i - s.first())], s, i);
      else
        track_here(s, i);
      write_statistics(s, i);
      classify(s, i, 0, n, start, clustered, seen);
      write_solution(s, i);
      if (with_stop_ && stop_(*s(i).solution)) break;
    }
    write_summary(n);
    rerun(s, n, clustered, 0);
  }

  void parallel_continue(solu_info_array& s, const solution_list& start) {
    integer bs = cp_.block_size;
    integer done = 0;
    while (done < s.last()) {
      bs = std::min(bs, s.last() - done);
      solu_info_array b(1, bs);
      for (integer i = 1; i <= bs; ++i) b(i) = s(done + i);
      multiple_path_follower::follow(h_, report_, b, target_, tolerance, cp_.tol_path_distance,
                                     proj_, pp_, pc_);
      continue_end_game(b, from(start, static_cast<natural>(done + 1)), done);
      for (integer i = 1; i <= bs; ++i) s(done + i) = b(i);
      done += bs;
    }
  }

  // The end games of a block: without path directions (order 0) and a
  // report to write, at once on the workers when the homotopy keeps a
  // workspace per worker, each end game independent of the others.
  void end_games(solu_info_array& b, integer offset) {
    unsigned k = 1;
    if (!Report::writes && !dir_.v)
      k = parallel_jobs::prepare(h_, static_cast<std::size_t>(b.length()));
    if (k > 1) {
      if (work_.size() < k) work_.resize(k);
      parallel_jobs::for_each(
          static_cast<std::size_t>(b.length()), k, [&](std::size_t j, unsigned w) {
            end_game(report_, b, b.first() + static_cast<integer>(j), offset, w);
          });
      return;
    }
    for (integer i = b.first(); i <= b.last(); ++i) end_game(report_, b, i, offset);
  }

  void continue_end_game(solu_info_array& b, const solution_list& start, integer offset) {
    end_games(b, offset);
    write_bar();
    ifc::counters n;
    ifc::clustered_list clustered;
    ifc::earlier_end_points seen;
    for (integer i = b.first(); i <= b.last(); ++i) {
      write_statistics(b, i);
      classify(b, i, offset, n, start, clustered, seen);
      write_solution(b, i);
    }
    if constexpr (Report::writes) {
      text_files::put_line(*report_.file, "The computed solutions :");
      solution_list computed = standard_continuation_data::deep_create_list(b);
      standard_complex_solutions_io::put(*report_.file, computed);
      standard_complex_solutions::deep_clear(computed);
    }
    write_summary(n);
    rerun(b, n, clustered, offset);
  }

  void rerun(solu_info_array& s, const ifc::counters& n, ifc::clustered_list& clustered,
             integer offset) {
    const natural bsize = cp_.block_size;
    if (n.clustered >= 1 && tune_for_rerun(cp_)) {
      cp_.block_size = static_cast<natural>(sols::length_of(clustered.sols));
      directions dir{dir_.v, dir_.errv, {}};
      if (dir_.v)
        for (const integer i : clustered.paths) dir.entries.push_back(entry(offset, i));
      tracker again(cp_, h_, report_, proj_, target_, stop_, with_stop_, std::move(dir));
      again.contain_ = contain_;
      solution_list retracked = again.run(clustered.sols);
      cp_.block_size = bsize;
      ifc::merge_clustered(s, retracked, clustered);
      for (std::size_t k = 0; k < again.classes_.size(); ++k)
        class_of(offset, clustered.paths[k]) = again.classes_[k];
      steps_ = standard_integer_numbers::plus(steps_, again.steps_);
      standard_complex_solutions::deep_clear(retracked);
    }
    ifc::clear(clustered);
  }

  continuation_parameters::parameters& cp_;  // read, and re-tuned by the re-runs
  H& h_;
  const Report& report_;
  bool proj_;
  complex_number target_;
  Stop stop_;
  bool with_stop_;
  pred_pars pp_, ep_;
  corr_pars pc_, ec_;
  standard_floating_vectors::link_to_vector v_;
  double errv_ = 0.0;
  directions dir_;
  natural order_;
  bool contain_ = false;
  natural steps_ = 0;  // of the paths classified, re-runs included
  std::vector<std::optional<path_workspace::workspace>> work_ =
      std::vector<std::optional<path_workspace::workspace>>(1);  // of worker 0, 1, ...
  std::vector<ifc::path_class> classes_;                     // one per path of the list, in order
  std::vector<bool> raised_paths_;                           // one per path: its tracking raised
  std::size_t base_ = 0;                                     // the paths before the current array
  standard_continuation_data::solu_info_array_list arrays_;  // between begin and end
  std::vector<std::pair<solu_info_array*, integer>> slots_;  // path j: its array and index
  std::vector<tracked> tracked_;                             // path j tracked at once

 public:
  // The classes of the end points of the last run, in list order.
  std::vector<ifc::path_class> take_classes() { return std::move(classes_); }
  // The predictor-corrector steps of every path tracked so far, re-runs
  // included: the cost of the tracking in a measure every thread count
  // shares.
  natural steps() const { return steps_; }
};

// The directions of the paths of sols: v and errv of one range with an
// entry per path; path k has the entry v.first() + k - 1.
inline directions directions_of(const solution_list& sols, standard_floating_vecvecs::vecvec& v,
                                standard_floating_vectors::vector& errv) {
  const auto n = static_cast<std::int64_t>(sols::length_of(sols));
  if (v.first() != errv.first() || v.last() != errv.last() || v.length() != n)
    throw constraint_error("directions and errors need one entry per path");
  directions dir{&v, &errv, {}};
  dir.entries.reserve(static_cast<std::size_t>(n));
  for (integer k = v.first(); k <= v.last(); ++k) dir.entries.push_back(k);
  return dir;
}

// The silent list continuation of a list whose paths the caller tracks in
// a loop of jobs of its own, beside the paths of other lists: made over
// sols (taken over: finish gives the end points, else the destructor
// releases the list) and the parameters p (read when it is made and by
// finish, whose re-runs re-tune them); after prepare_workers(k) (and the
// homotopy made ready for workers 0..k-1), track(j, w) tracks path j of
// 0..jobs()-1 on worker w, paths of distinct j at once on distinct w;
// finish, on the calling thread, classifies the end points and re-runs the
// clustered paths as track does, and gives the end points and their
// classes: the bits of track over the list alone. In lock step (block_size
// other than 1) there are no jobs and finish tracks the paths.
template <path_homotopy::homotopy H>
class staged_track {
 public:
  staged_track(continuation_parameters::parameters& p, H& h, solution_list sols,
               const complex_number& target)
      : sols_(sols), t_(p, h, quiet_, false, target, {}, false) {
    t_.begin(sols_);
  }
  staged_track(const staged_track&) = delete;
  staged_track& operator=(const staged_track&) = delete;
  ~staged_track() { standard_complex_solutions::deep_clear(sols_); }

  std::size_t jobs() const { return t_.jobs(); }
  void prepare_workers(unsigned k) { t_.prepare_workers(k); }
  void track(std::size_t j, unsigned w) { t_.track(j, w); }
  solution_list finish(std::vector<increment_and_fix_continuation::path_class>& classes) {
    solution_list ends = t_.end(sols_);
    classes = t_.take_classes();
    return ends;
  }

 private:
  path_reports::silent quiet_;
  solution_list sols_;
  tracker<H, path_reports::silent, never> t_;
};

}  // namespace quellix::list_continuation
