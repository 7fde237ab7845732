#pragma once
// Tracks a block of paths in lock step from their common start t up to the
// end-game distance: one t, one step size and one step control for all.
// Each step predicts the whole block, then corrects path after path from
// the pivot (the path that failed last) on; the step is accepted only when
// every path converged and no path came within dist of an earlier one
// (lower index, as it stands then), else the whole block backs up and the
// step shrinks, and the failing path becomes the pivot. The loop ends at
// the end-game distance, when the first path has used more than
// c.max_total_iterations Newton iterations, or when the step falls below
// p.min_step_size (then at once, without the final correction).
//
// The Newton of one path here has no divergence test and no condition
// estimate; the path length grows by each new correction.
//
// The predictor types that move only the shared t (2, 5, 6) also give every
// point the new t before it is corrected, so each correction runs at the t
// of the step. The working points are records made once per call and
// assigned, so a step allocates nothing.
//
// The silent follower on a homotopy that keeps a workspace per worker
// (parallel_jobs::prepare, outside a running loop) corrects the paths of
// each pass, and moves them along their tangents, at once on the workers,
// then walks them in the order above (block_at_once): the same bits on
// every number of threads. The reporting follower goes path after path.
#include <exception>
#include <optional>
#include <vector>

#include "continuation/path_homotopy.hpp"
#include "continuation/path_reports.hpp"
#include "continuation/path_workspace.hpp"
#include "continuation/standard_continuation_data.hpp"
#include "continuation/standard_correctors.hpp"
#include "continuation/standard_path_trackers.hpp"
#include "continuation/standard_predictors.hpp"
#include "numbers/parallel_jobs.hpp"

namespace quellix::multiple_path_follower {

using standard_complex_numbers::complex_number;
using standard_complex_solutions::solution_array;
using standard_complex_vectors::vector;
using standard_continuation_data::corr_pars;
using standard_continuation_data::pred_pars;
using standard_continuation_data::solu_info;
using standard_continuation_data::solu_info_array;

namespace detail {

inline bool passes(const solu_info& s, const corr_pars& c) {
  return (s.abs_residual <= c.abs_residual_tol || s.abs_correction <= c.abs_correction_tol) &&
         (s.rel_residual <= c.rel_residual_tol || s.rel_correction <= c.rel_correction_tol);
}

// Newton on one path of the block.
template <path_homotopy::homotopy H, class Report>
void single_corrector(H& h, const Report& report, path_workspace::workspace& w, solu_info& s,
                      const corr_pars& c, bool proj) {
  using namespace standard_complex_linear_solvers;
  vector& x = s.solution->v;
  const complex_number t = s.solution->t;
  const integer n = w.n;
  const auto flatten_last = [&] {
    if (proj && n >= 1) w.y.unchecked(n) = {0.0, 0.0};
  };
  h.eval(w.y, x, t);
  natural nit = 0;
  while (nit < c.max_iterations) {
    h.diff_x(w.jacobian, x, t);
    if (proj)
      for (integer k = 1; k <= n; ++k) w.jacobian.unchecked(n, k) = x.unchecked(k);
    integer info = 0;
    lufac(w.jacobian, n, w.pivots, info);
    if (info != 0) break;
    for (integer i = 1; i <= n; ++i) w.dx.unchecked(i) = -w.y.unchecked(i);
    if (proj && n >= 1) w.dx.unchecked(n) = {0.0, 0.0};
    lusolve(w.jacobian, n, w.pivots, w.dx);
    s.abs_correction = standard_complex_norms_equals::max_norm(w.dx);
    for (integer i = 1; i <= n; ++i) x.unchecked(i) = x.unchecked(i) + w.dx.unchecked(i);
    s.path_length = s.path_length + s.abs_correction;
    h.eval(w.y, x, t);
    flatten_last();
    s.abs_residual = standard_complex_norms_equals::max_norm(w.y);
    const double nx = standard_complex_norms_equals::max_norm(x);
    if (nx + 1.0 != 1.0) {
      s.rel_correction = s.abs_correction / nx;
      s.rel_residual = s.abs_residual / nx;
      if (proj)
        for (integer i = 1; i <= n; ++i) x.unchecked(i) = x.unchecked(i) / nx;
    }
    report.cwrite(s.abs_correction, s.rel_correction, s.abs_residual, s.rel_residual);
    ++nit;
    if (standard_correctors::converged(s, c)) break;
  }
  s.iteration_count = standard_integer_numbers::plus(s.iteration_count, nit);
  s.system_count = standard_integer_numbers::plus(s.system_count, nit);
}

// The pass over the block from the pivot; returns whether a path failed,
// and the pivot becomes the failing path.
template <path_homotopy::homotopy H, class Report>
bool corrector(H& h, const Report& report, path_workspace::workspace& w, solu_info_array& s,
               integer& pivot, double dist, const corr_pars& c, bool proj) {
  integer k = pivot;
  do {
    report.write_path(static_cast<natural>(k));
    single_corrector(h, report, w, s(k), c, proj);
    report.swrite(*s(k).solution);
    bool pass = passes(s(k), c);
    if (pass) pass = standard_correctors::equals(s, s(k).solution->v, k, dist, s.first()) == k;
    if (!pass) {
      pivot = k;
      return true;
    }
    k = k == s.last() ? s.first() : k + 1;
  } while (k != pivot);
  return false;
}

// Every current point back to its kept copy.
inline void restore(solution_array& sa, const solution_array& kept) {
  for (integer i = sa.first(); i <= sa.last(); ++i) *sa.unchecked(i) = *kept.unchecked(i);
}

// Point k of sa moved along its tangent at t_old by a move of max norm
// taken; false when the tangent fails or the moved point lies within dist
// of the kept point of an earlier path. It reads only its own point and
// the kept points, and writes only its own point and w.
template <path_homotopy::homotopy H>
bool tangent_step(H& h, path_workspace::workspace& w, solution_array& sa,
                  const solution_array& kept, integer k, const complex_number& t_old, double taken,
                  double tol, double dist) {
  vector& x = sa.unchecked(k)->v;
  vector& v = w.points.v;
  if (!standard_predictors::tangent(h, w, v, x, t_old)) return false;
  const double nv = standard_complex_norms_equals::max_norm(v);
  if (nv > tol) standard_predictors::move_along(x, taken / nv, v);
  integer j = sa.first();
  standard_complex_solutions::equals(kept, x, k, dist, j);
  return j == k;
}

// The steps of a block made at once on the workers of parallel_jobs: the
// Newton of a path, and its tangent, read only its own point and the
// shared t, so every path of the block is corrected (on a copy of its
// record) or moved along its tangent on a worker with a workspace of its
// own (worker 0 uses the follower's). Made once per follow call with the
// copies and workspaces it needs, so that a step allocates nothing.
class block_at_once {
 public:
  block_at_once(unsigned workers, const solu_info_array& s, integer n)
      : workers_(workers),
        errors_(static_cast<std::size_t>(s.length())),
        moved_(static_cast<std::size_t>(s.length())) {
    work_.reserve(workers - 1);
    for (unsigned w = 1; w < workers; ++w) work_.emplace_back(n);
    trials_.reserve(static_cast<std::size_t>(s.length()));
    for (integer i = s.first(); i <= s.last(); ++i)
      trials_.push_back(standard_continuation_data::deep_create(*s(i).solution));
  }

  // The pass of corrector above, to the very same bits, for a silent report
  // (which writes nothing, in no order): every path corrected at once, then
  // walked from the pivot as the sequential pass walks it, each path taking
  // its correction when it is reached and tested against the block as it
  // stands then (the paths not reached yet hold their predicted points).
  // The paths after the first that fails keep their predicted records, and
  // an exception of a path reaches the caller when the walk reaches it.
  template <path_homotopy::homotopy H, class Report>
  bool correct(H& h, const Report& report, path_workspace::workspace& w, solu_info_array& s,
               integer& pivot, double dist, const corr_pars& c, bool proj) {
    static_assert(!Report::writes, "a report is written in the order of the sequential pass");
    const integer first = s.first(), m = s.length();
    for (std::exception_ptr& e : errors_) e = nullptr;
    parallel_jobs::for_each(
        static_cast<std::size_t>(m), workers_, [&](std::size_t j, unsigned worker) {
          const integer k = first + (pivot - first + static_cast<integer>(j)) % m;  // walk order
          solu_info& t = trial(s, k);
          take(t, s(k));
          try {
            auto&& hw = path_homotopy::view_of(h, worker);
            single_corrector(hw, report, worker == 0 ? w : work_[worker - 1], t, c, proj);
          } catch (...) {
            errors_[static_cast<std::size_t>(k - first)] = std::current_exception();
          }
        });
    integer k = pivot;
    do {
      take(s(k), trial(s, k));
      if (const std::exception_ptr& e = errors_[static_cast<std::size_t>(k - first)])
        std::rethrow_exception(e);
      if (!passes(s(k), c) ||
          standard_correctors::equals(s, s(k).solution->v, k, dist, s.first()) != k) {
        pivot = k;
        return true;
      }
      k = k == s.last() ? s.first() : k + 1;
    } while (k != pivot);
    return false;
  }

  // The moves of tangent_predictor below, to the very same bits: every
  // point of sa moved at once, then the paths walked in order up to the
  // first that fails, when every point goes back to its kept copy (as the
  // path after path form leaves them); an exception of a path reaches the
  // caller when the walk reaches it.
  template <path_homotopy::homotopy H>
  void move_along_tangents(H& h, path_workspace::workspace& w, solution_array& sa,
                           const solution_array& kept, const complex_number& t_old, double taken,
                           double tol, double dist) {
    const integer first = sa.first();
    for (std::exception_ptr& e : errors_) e = nullptr;
    parallel_jobs::for_each(
        static_cast<std::size_t>(sa.length()), workers_, [&](std::size_t j, unsigned worker) {
          try {
            auto&& hw = path_homotopy::view_of(h, worker);
            moved_[j] = tangent_step(hw, worker == 0 ? w : work_[worker - 1], sa, kept,
                                     first + static_cast<integer>(j), t_old, taken, tol, dist);
          } catch (...) {
            errors_[j] = std::current_exception();
          }
        });
    for (std::size_t j = 0; j < moved_.size(); ++j) {
      if (errors_[j]) std::rethrow_exception(errors_[j]);
      if (!moved_[j]) {
        restore(sa, kept);
        return;
      }
    }
  }

 private:
  solu_info& trial(const solu_info_array& s, integer k) {
    return trials_[static_cast<std::size_t>(k - s.first())];
  }
  // to := from, in to's own solution record.
  static void take(solu_info& to, const solu_info& from) {
    standard_continuation_data::link_to_solution own = std::move(to.solution);
    to = from;
    to.solution = std::move(own);
    *to.solution = *from.solution;
  }

  unsigned workers_;
  std::vector<path_workspace::workspace> work_;  // of workers 1, 2, ...
  std::vector<solu_info> trials_;                // the copy of path first() + j at j
  std::vector<std::exception_ptr> errors_;       // of the paths of the step
  std::vector<char> moved_;                      // whether path first() + j moved
};

inline void give_t(solution_array& sa, const complex_number& t) {
  for (auto& e : sa) e->t = t;
}

// The block tangent predictor (types 3 and 4): path after path, or at once
// on the workers of the block given.
template <path_homotopy::homotopy H>
void tangent_predictor(H& h, path_workspace::workspace& w, standard_path_trackers::block_points& b,
                       solution_array& kept, const pred_pars& p, const complex_number& target,
                       double step, double tol, double dist, natural trial, bool complex_step,
                       block_at_once* at_once) {
  const complex_number t_old = b.t;
  const double taken =
      complex_step ? standard_predictors::complex_predictor(b.t, target, step, tol,
                                                            p.end_game_distance, trial)
                   : standard_predictors::real_predictor(b.t, target, step, tol, p.power_of_t);
  for (integer i = b.sa.first(); i <= b.sa.last(); ++i) *kept.unchecked(i) = *b.sa.unchecked(i);
  if (at_once) {
    at_once->move_along_tangents(h, w, b.sa, kept, t_old, taken, tol, dist);
  } else {
    for (integer k = b.sa.first(); k <= b.sa.last(); ++k)
      if (!tangent_step(h, w, b.sa, kept, k, t_old, taken, tol, dist)) {
        restore(b.sa, kept);
        break;
      }
  }
  give_t(b.sa, b.t);
}

template <path_homotopy::homotopy H>
void predictor(H& h, path_workspace::workspace& w, standard_path_trackers::block_points& b,
               solution_array& kept, solu_info_array& s, const pred_pars& p,
               const complex_number& target, double step, double tol, double dist, natural trial,
               block_at_once* at_once) {
  switch (p.predictor_type) {
    case 0:
      standard_predictors::secant_multiple_real_predictor(b.sa, b.prev_sa, b.t, b.prev_t, target,
                                                          step, tol, dist, p.power_of_t, kept);
      return;
    case 1:
      standard_predictors::secant_multiple_complex_predictor(b.sa, b.prev_sa, b.t, b.prev_t, target,
                                                             step, tol, dist, p.end_game_distance,
                                                             trial, kept);
      return;
    case 2:
    case 5:
      standard_predictors::geometric_predictor(b.t, target, step, tol);
      return;
    case 3:
    case 4:
      tangent_predictor(h, w, b, kept, p, target, step, tol, dist, trial, p.predictor_type == 4,
                        at_once);
      for (solu_info& e : s) e.system_count = standard_integer_numbers::plus(e.system_count, 1);
      return;
    case 6:
      standard_predictors::real_predictor(b.t, target, step, tol, p.power_of_t);
      return;
    default:
      return;
  }
}

// The block's records := the current points, each at the shared t.
inline void to_block(solu_info_array& s, const standard_path_trackers::block_points& b) {
  for (integer i = s.first(); i <= s.last(); ++i) {
    *s(i).solution = *b.sa.unchecked(i);
    s(i).solution->t = b.t;
  }
}

}  // namespace detail

// The follower on a block indexed from 1, all its solutions at one t.
template <path_homotopy::homotopy H, class Report>
void follow(H& h, const Report& report, solu_info_array& s, const complex_number& target,
            double tol, double dist, bool proj, const pred_pars& p, const corr_pars& c) {
  namespace spt = standard_path_trackers;
  if (s.empty()) return;
  const integer n = s(s.first()).solution ? s(s.first()).solution->n : 0;
  spt::block_points b;
  spt::linear_multiple_initialize(s, p, b);
  solution_array kept(s.first(), s.last());
  for (integer i = s.first(); i <= s.last(); ++i)
    kept(i) = std::make_shared<standard_complex_solutions::solution>(*b.sa(i));
  path_workspace::workspace w(n);
  path_workspace::step_state st{p.max_step_size, 0, 0, true};
  integer pivot = s.first();
  // The corrections at once, when nothing is written and the homotopy keeps
  // a workspace per worker (and no loop runs yet).
  std::optional<detail::block_at_once> at_once;
  if constexpr (!Report::writes) {
    const unsigned k = parallel_jobs::prepare(h, static_cast<std::size_t>(s.length()));
    if (k > 1) at_once.emplace(k, s, n);
  }
  const auto corrector = [&](const corr_pars& cc) {
    if constexpr (!Report::writes)
      if (at_once) return at_once->correct(h, report, w, s, pivot, dist, cc, proj);
    return detail::corrector(h, report, w, s, pivot, dist, cc, proj);
  };
  for (const auto& e : b.sa) report.swrite(*e);
  while ((!spt::at_end(b.t, target, p.end_game_distance, tol) || !st.success) &&
         s(s.first()).iteration_count <= c.max_total_iterations) {
    detail::predictor(h, w, b, kept, s, p, target, st.step, tol, dist, st.trial,
                      at_once ? &*at_once : nullptr);
    report.pwrite(st.step, b.t);
    detail::to_block(s, b);
    const bool failed = corrector(c);
    for (integer i = s.first(); i <= s.last(); ++i) *b.sa(i) = *s(i).solution;
    st.success = !failed;
    spt::linear_multiple_management(s, b, p, st, pivot);
    if (st.step < p.min_step_size) return;
  }
  const corr_pars last = spt::end_game_corrector_parameters(c, p.end_game_distance, tol);
  detail::to_block(s, b);
  corrector(last);
}

// The silent and the reporting forms.
template <path_homotopy::homotopy H>
void follow(H& h, solu_info_array& s, const complex_number& target, double tol, double dist,
            bool proj, const pred_pars& p, const corr_pars& c) {
  follow(h, path_reports::silent{}, s, target, tol, dist, proj, p, c);
}
template <path_homotopy::homotopy H>
void follow(text_files::file_type& file, H& h, solu_info_array& s, const complex_number& target,
            double tol, double dist, bool proj, const pred_pars& p, const corr_pars& c) {
  follow(h, path_reports::reporting(file), s, target, tol, dist, proj, p, c);
}

}  // namespace quellix::multiple_path_follower
