#pragma once
// The paths of the two roads of a black-box call and what tracks them. The
// roads and the stage after the first tracking (end_of_paths) share it: the
// homotopy of a call, the tracking of a list with the classes of its end
// points, a homotopy of one's own for a job, contained jobs in order on the
// pool, and the steps tracked with the budget the stage holds them to.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "black_box/black_box_solvers.hpp"
#include "continuation/continuation_parameters.hpp"
#include "continuation/generic_homotopy.hpp"
#include "continuation/increment_and_fix_continuation.hpp"
#include "continuation/list_continuation.hpp"
#include "continuation/standard_homotopy.hpp"
#include "numbers/parallel_jobs.hpp"
#include "numbers/standard_complex_numbers.hpp"
#include "numbers/text_files.hpp"
#include "numbers/timing_package.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "solutions/standard_complex_solutions.hpp"
#include "start_systems/standard_linear_product_forms.hpp"
#include "vectors/standard_complex_norms_equals.hpp"

namespace quellix::road_paths {

using increment_and_fix_continuation::path_class;
using standard_complex_numbers::complex_number;
using standard_complex_poly_systems::poly_sys;
using standard_complex_solutions::solution;
using standard_complex_solutions::solution_list;
using standard_linear_product_forms::product_form;
using text_files::file_type;
using timing_package::duration;

inline constexpr natural power = 2;  // of the homotopy's (1 - t) and t
// The least reduction factor of the step size in a round of the check: the
// tuning's factors, 0.7 - 0.1 a on the path and 0.5 - 0.1 a in the end
// game, are 0 or below from levels 7 and 5 on, where the first failed step
// would end the path. The silent road starts at level 2, so its third
// round runs at level 5; its smaller steps are kept.
inline constexpr double least_reduction = 0.1;
// p tuned to condition level a, its reduction factors at least
// least_reduction.
inline void tune_round(continuation_parameters::parameters& p, natural a) {
  continuation_parameters::tune(p, a);
  p.reduction_path_factor = std::max(p.reduction_path_factor, least_reduction);
  p.reduction_endg_factor = std::max(p.reduction_endg_factor, least_reduction);
}
inline const complex_number target{1.0, 0.0};
// Whether x stopped short of the target: farther from it than well beyond
// the tolerance on t of the trackers.
inline bool stopped_short(const solution& x) {
  return !(standard_complex_numbers::absval(target - x.t) < 1.0E3 * list_continuation::tolerance);
}
// The refinement of every black-box end point: the tolerances on the last
// Newton correction, on the residual and on the inverse condition number,
// and the most iterations.
inline constexpr double epsxa = 1.0E-8;
inline constexpr double epsfa = 1.0E-8;
inline constexpr double tolsing = black_box_solvers::singular_tolerance;
inline constexpr natural max_iterations = 5;
// The multiplicity that marks an end point the check takes out: a second
// end point at a regular root.
inline constexpr integer dropped = std::numeric_limits<integer>::min();
// The multiplicity that marks the end point of a path that the check found
// at infinity where the refiner would take it as finite: taken out before
// the refinement.
inline constexpr integer diverged = dropped + 1;

// The product form of the start system, when the caller has one: the
// homotopies of p and q take the linear-product road.
using form_of_q = const std::optional<product_form>&;
inline const std::optional<product_form> no_form;

// The homotopy of one call, cleared at the end of its scope.
class homotopy_scope {
 public:
  homotopy_scope(const poly_sys& p, const poly_sys& q, const complex_number& gamma,
                 form_of_q form = no_form) {
    if (form)
      standard_homotopy::create(p, q, power, gamma, *form);
    else
      standard_homotopy::create(p, q, power, gamma);
  }
  homotopy_scope(const homotopy_scope&) = delete;
  homotopy_scope& operator=(const homotopy_scope&) = delete;
  ~homotopy_scope() { standard_homotopy::clear(); }
};

// Whether every coordinate of x is finite: a point that is not is never
// evaluated, continued from or scaled to.
using standard_complex_norms_equals::is_finite;

// The legs that take a path the last part of the way towards the target,
// where paths to distinct large roots still move by their own size and
// pass close to one another (chandra-11 a few millionths from t = 1): each
// halves the distance to the target, down to halving_floor, in steps of at
// most 1/halving_steps of its length (halved_steps), then one leg to its
// end. A longer step there lands on another path: on chandra-11, legs of a
// decade in one step left two or three paths at one root, and steps of 1/20
// of a leg one path at another's root on 1 seed of 16 (of 1/30: none).
inline constexpr double halving_floor = 1.0E-8;
inline constexpr double halving_steps = 30.0;
// cp with the largest and the smallest step of its end game at most
// 1/halving_steps and 1/(1000 halving_steps) of length.
inline continuation_parameters::parameters halved_steps(
    const continuation_parameters::parameters& cp, double length) {
  continuation_parameters::parameters steps = cp;
  steps.max_endg_step_size = std::min(cp.max_endg_step_size, length / halving_steps);
  steps.min_endg_step_size = std::min(cp.min_endg_step_size, length / (halving_steps * 1.0E3));
  return steps;
}
// The class of the last leg of x taken on towards to by leg(x, to') as
// above, and whether every halving leg got to its end at a finite point
// (the legs stop at the first that does not).
struct halving_end {
  path_class class_of = path_class::failure;
  bool reached = false;
};
template <class Leg>
halving_end in_halving_legs(solution& x, const complex_number& to, Leg leg) {
  const double floor = std::max(standard_complex_numbers::absval(target - to), halving_floor);
  for (double d = 0.5 * standard_complex_numbers::absval(target - x.t); d > floor; d *= 0.5) {
    const path_class c = leg(x, target - complex_number{d, 0.0});
    if (!(standard_complex_numbers::absval(target - x.t) < 2.0 * d) || !is_finite(x.v))
      return {c, false};
  }
  return {leg(x, to), true};
}

inline duration user_time(timing_package::timing_widget& timer) {
  timing_package::tstop(timer);
  return timing_package::elapsed_user_time(timer);
}

// The predictor-corrector steps of every path tracked through this module
// (track_with_classes and the tracks built on it), a running total. The
// stage holds its re-tracking to a budget in these steps: it reads the
// total before and after each batch of jobs. Jobs on several workers add
// to it at once; an integer sum does not depend on their order, so the
// budget acts alike for every thread count.
std::uint64_t tracked_steps();
void add_tracked_steps(natural steps);

// sols := the end points of its paths on h (silent without a file), with
// the classes of the list continuation, under the parameters cp (those of
// the library unless a job passes its own); a path whose tracking raises
// is a failure.
template <class H>
std::vector<path_class> track_with_classes(
    file_type* file, H& h, solution_list& sols,
    continuation_parameters::parameters& cp = continuation_parameters::current()) {
  std::vector<path_class> classes;
  natural steps = 0;
  list_continuation::track(cp, file, h, sols, false, target, classes, true, &steps);
  add_tracked_steps(steps);
  return classes;
}

inline std::vector<path_class> track_with_classes(file_type* file, solution_list& sols) {
  const standard_homotopy::functions h;
  return track_with_classes(file, h, sols);
}

// sol := the end point of its one path on h from its t to tgt under cp,
// silent, its steps added to the total (and to *steps when given); the
// class of its end point.
template <class H>
path_class track_one(H& h, solution& sol, continuation_parameters::parameters& cp,
                     const complex_number& tgt = target, natural* steps = nullptr) {
  solution_list l, last;
  standard_complex_solutions::append(l, last, sol);
  std::vector<path_class> classes;
  natural taken = 0;
  list_continuation::track(cp, nullptr, h, l, false, tgt, classes, true, &taken);
  add_tracked_steps(taken);
  if (steps != nullptr) *steps = taken;
  sol = *standard_complex_solutions::list_of_solutions::head_of(l);
  standard_complex_solutions::deep_clear(l);
  return classes.front();
}

// A homotopy of one stable path, apart from standard_homotopy.s: the stable paths
// of a round of the end-point check (end_point_checks) run at once, each on its own reduced
// systems. It keeps no workspace per worker for the list continuation, so
// the path is tracked on the thread that runs it (worker w).
class own_homotopy {
 public:
  // With the product form of q, the homotopy takes the linear-product road,
  // made for the tracker alone (a tenth of the time of a whole create).
  own_homotopy(const poly_sys& p, const poly_sys& q, const complex_number& gamma, unsigned w,
               form_of_q form = no_form) {
    if (form)
      h_.create_for_paths(p, q, power, gamma, *form);
    else
      h_.create(p, q, power, gamma);
    h_.prepare_threads(w + 1);
  }
  using vector = standard_complex_vectors::vector;
  void eval(vector& y, const vector& x, const complex_number& t) const { h_.eval(y, x, t); }
  void diff_t(vector& y, const vector& x, const complex_number& t) const { h_.diff(y, x, t); }
  void diff_x(standard_complex_matrices::matrix& a, const vector& x,
              const complex_number& t) const {
    h_.diff(a, x, t);
  }

 private:
  mutable generic_homotopy::homotopy<complex_number> h_;
};

// The workers of a loop of count independent paths or re-runs: 1 inside a
// running loop of the pool.
inline unsigned rerun_workers(std::size_t count) { return parallel_jobs::workers_for(count); }

// job(i, w, text) for every i of 0..count-1 on k workers at once (w the
// worker; text, null without a file, the report of the job), then the
// reports into file in the order of i, so the file receives the bytes of
// the sequential run. A job that raises is contained: its report up to
// the raise is kept and failed(i) is called on the calling thread at its
// place in that order, so one path never takes the others down. A job
// draws no random number.
template <class Job, class Failed>
void jobs_in_order(file_type* file, std::size_t count, unsigned k, Job job, Failed failed) {
  struct report {
    std::string text;
    bool raised = false;
  };
  std::vector<report> done(count);
  parallel_jobs::for_each(count, k, [&](std::size_t i, unsigned w) {
    file_type text;
    if (file) text_files::create_string(text);
    try {
      job(i, w, file ? &text : nullptr);
    } catch (...) {
      done[i].raised = true;
    }
    if (file) done[i].text = text.text();
  });
  for (std::size_t i = 0; i < count; ++i) {
    if (file) text_files::put(*file, done[i].text);
    if (done[i].raised) failed(i);
  }
}

// One path of the two roads: a copy of its start solution, its end point in
// its list, its road, and the class of its end point (none for a start
// solution of the stable road that is not tracked).
struct road_path {
  solution start;
  solution* end = nullptr;
  bool stable = false;
  std::optional<path_class> class_of;
  // The paths the end point stands for: those of the start solution, those
  // of others whose end points joined it, 0 once it joined another.
  natural paths = 1;
  // Whether a track of the path went to infinity far from t = 1: it passed
  // near infinity half-way (end_point_checks::in_end_game).
  bool blew_up = false;
  // Whether the path diverged where it stopped short of t = 1
  // (end_point_verdicts::diverging): it is not taken on in scaled unknowns,
  // and is at infinity where the other tracks leave it failed.
  bool diverges = false;
  // Where (t) its last continuation on a chart found it diverging
  // (chart_continuations), none where it did not: at infinity there where
  // the rounds leave it failed.
  std::optional<complex_number> diverges_on_chart = std::nullopt;
};

// The stable path of sol on worker w under the parameters cp, and the
// class of its end point (none when sol is not tracked): the stable
// road's.
using stable_tracker = std::optional<path_class> (*)(file_type* file, const poly_sys& p,
                                                     const poly_sys& q, const complex_number& gamma,
                                                     solution& sol, unsigned w,
                                                     continuation_parameters::parameters& cp);

// Whether the stable path that stopped at x diverges there, on the
// homotopy of its systems without the unknowns that are zero on it
// (end_point_measures::diverging, x at least least_size).
using stable_direction = bool (*)(const poly_sys& p, const poly_sys& q, const complex_number& gamma,
                                  const solution& x, double least_size);

// The roads of one two-list call: the report (null: silent), p, q, the
// product form of q, gamma, the tracker of a stable path, and the direction
// of a stable path where it stopped (none: no evidence).
struct roads {
  file_type* file;
  const poly_sys& p;
  const poly_sys& q;
  form_of_q form;
  complex_number gamma;
  stable_tracker stable;
  // The steps a part of the stage may take (tracked_steps), counted from
  // the total budget_from: the whole stage takes at most three quarters of
  // the steps of the first tracking of both roads (end_of_paths shares them
  // out).
  std::uint64_t budget = 0;
  std::uint64_t budget_from = 0;
  stable_direction stable_diverging = nullptr;
};

// Whether the steps tracked since budget_from are still below the budget
// of call, and how many steps it has left.
[[nodiscard]] bool within_budget(const roads& call);
[[nodiscard]] std::uint64_t steps_left(const roads& call);
// The size of the next batch of re-tracking after one of size items that
// took steps: about half of what the budget of call has left, at the steps
// per item of that batch, at most twice its size, within
// least_batch..most_batch (least_batch first); 0, no batch, once the budget
// is spent or what it has left would not hold the next batch at that rate.
// A winding path on a curve can take a hundred times the steps of a first
// path, so a fixed batch could pass the budget many times over.
inline constexpr std::size_t least_batch = 8;
inline constexpr std::size_t most_batch = 256;
[[nodiscard]] std::size_t next_batch(const roads& call, std::size_t size, std::uint64_t steps);
// each(from, to) on the items from..to-1 of 0..count-1, batch by batch in
// order, of the sizes next_batch gives while it gives any; whether every
// batch ran. The budget is looked at only between batches and their sizes
// come from step counts alone, so what the budget leaves does not depend on
// the number of workers.
template <class Each>
bool in_batches(const roads& call, std::size_t count, Each each) {
  std::size_t size = 0;
  std::uint64_t steps = 0;
  for (std::size_t from = 0; from < count; from += size) {
    const std::size_t next = next_batch(call, size, steps);
    if (next == 0) return false;
    size = std::min(count - from, next);
    const std::uint64_t before = tracked_steps();
    each(from, from + size);
    steps = tracked_steps() - before;
  }
  return true;
}

}  // namespace quellix::road_paths
