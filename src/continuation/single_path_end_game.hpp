#pragma once
// Takes one path from the end-game distance to the target with the
// end-game settings (distance 0, so the stage ends when |t - target| <
// tol). The same loop of steps as the follower, with the end-game form of
// the corrector, which records rcond after every correction and catches
// every exception raised inside it (the path goes on with the measures
// recorded so far). The final correction has the four tolerances tol.
// Exceptions of the predictor pass to the caller.
//
// order is the order of the extrapolation of the path direction; with
// order 0 the direction v and its error errv come back as they came and the
// multiplicity of the solution is not touched. With order >= 1 the
// multiplicity holds the estimate of the winding number, 1 at the start,
// and at every pass of the loop after an accepted step whose correction
// left rcond above tol_rcond (the tolerance a tracker passes from its own
// parameters; by default tol_endg_inverse_condition of the library's
// current ones), while errv < 100, the
// direction hook (standard_path_trackers::update_direction, every
// p.success_steps + 1 such passes, threshold p.success_steps) updates v,
// errv and m; any other pass sets the error count of the estimate of m to
// -2. v must then be a vector over the coordinates of the solution (one
// fewer in projective coordinates): a null link, another range or a
// negative order raise constraint_error before anything changes. The
// samples and tables of the estimate are made once per call.
//
// At order 0 nothing reads rcond before the end game returns, so the
// corrections keep their factors (detail::deferred_estimates) and only the
// estimate that the path ends with is taken: rcond comes out as when every
// correction estimates at once, where an estimate that raises leaves the
// one before it.
//
// Forms as the follower's: with the caller's workspace, silent, reporting.
#include <algorithm>

#include "continuation/continuation_parameters.hpp"
#include "continuation/single_path_follower.hpp"
#include "linear_algebra/standard_complex_linear_solvers.hpp"
#include "vectors/standard_floating_vectors.hpp"

namespace quellix::single_path_end_game {

using standard_complex_numbers::complex_number;
using standard_continuation_data::corr_pars;
using standard_continuation_data::pred_pars;
using standard_continuation_data::solu_info;
using standard_floating_vectors::link_to_vector;

// The silent form and the reporting form, on a workspace of their own.
template <path_homotopy::homotopy H>
void end_game(H& h, solu_info& s, const complex_number& target, double tol, bool proj,
              natural order, link_to_vector& v, double& errv, const pred_pars& p,
              const corr_pars& c);
template <path_homotopy::homotopy H>
void end_game(text_files::file_type& file, H& h, solu_info& s, const complex_number& target,
              double tol, bool proj, natural order, link_to_vector& v, double& errv,
              const pred_pars& p, const corr_pars& c);

namespace detail {

inline void require_direction(const link_to_vector& v, const solu_info& s, bool proj) {
  const integer n = single_path_follower::dimension(s);
  const integer last = proj ? n - 1 : n;
  if (!v || v->first() != 1 || v->last() != last)
    throw constraint_error("a path direction without one entry per coordinate");
}

// The estimates of the end-game corrections of one path, put off: each
// correction that factors keeps its factors in the workspace, one whose
// pivot is zero sets rcond to 0 and drops the kept ones, and settle takes
// the estimate of the last kept factors whose estimate does not raise, the
// next older ones in turn when it does (an estimate that raises changes
// nothing, as in the corrector, whose caller catches it). When every slot
// is taken, the kept ones are settled before the next is kept; a workspace
// without slots (that of a large Jacobian) estimates each correction at
// once. So rcond is at every settle what the corrections estimating at once
// would have left.
class deferred_estimates {
 public:
  explicit deferred_estimates(path_workspace::workspace& w) : w_(w) { w_.kept.count = 0; }

  template <class P>
  void factored(path_workspace::workspace& w, integer n, double anorm, solu_info& s) {
    auto& k = w.kept;
    if (k.slots == 0) {
      estimate(w.jacobian, w.pivots, anorm, s);
      return;
    }
    if (k.count == k.slots) settle(s);
    standard_complex_matrices::matrix& lu = k.lu[k.count];
    std::copy(w.jacobian.data(), w.jacobian.data() + w.jacobian.size(), lu.data());
    std::copy(&w.pivots.unchecked(1), &w.pivots.unchecked(1) + n, &k.pivots[k.count].unchecked(1));
    k.anorm[k.count] = anorm;
    ++k.count;
  }
  void singular(solu_info& s) {
    s.rcond = 0.0;
    w_.kept.count = 0;
  }
  void settle(solu_info& s) {
    auto& k = w_.kept;
    while (k.count > 0) {
      --k.count;
      if (estimate(k.lu[k.count], k.pivots[k.count], k.anorm[k.count], s)) k.count = 0;
    }
  }

 private:
  // rcond of s := the estimate of the factors lu when it does not raise;
  // whether it did not.
  bool estimate(const standard_complex_matrices::matrix& lu,
                const standard_integer_vectors::vector& pivots, double anorm, solu_info& s) {
    double rcond = s.rcond;
    try {
      standard_complex_linear_solvers::estco(lu, w_.n, pivots, anorm, rcond, w_.work);
    } catch (...) {
      return false;
    }
    s.rcond = rcond;
    return true;
  }

  path_workspace::workspace& w_;
};

}  // namespace detail

template <path_homotopy::homotopy H, class Report>
void end_game(H& h, const Report& report, path_workspace::workspace& w, solu_info& s,
              const complex_number& target, double tol, bool proj, natural order, link_to_vector& v,
              double& errv, const pred_pars& p, const corr_pars& c,
              double tol_rcond = continuation_parameters::current().tol_endg_inverse_condition) {
  single_path_follower::require_workspace(w, s);
  if (order < 0) throw constraint_error("a negative order of extrapolation");
  auto correct = [&](solu_info& r, const corr_pars& cc) {
    try {
      standard_correctors::correct(h, report, w, r, cc, proj, standard_correctors::stage::end_game);
    } catch (...) {
      // Close to a singular end point the evaluation may fail; the path
      // goes on with what the record holds.
    }
  };
  if (order == 0) {
    detail::deferred_estimates later(w);
    auto correct_later = [&](solu_info& r, const corr_pars& cc) {
      try {
        standard_correctors::correct(h, report, w, r, cc, proj,
                                     standard_correctors::stage::end_game, later);
      } catch (...) {
      }
    };
    try {
      single_path_follower::track_stage(h, report, w, s, target, tol, p, c, correct_later);
    } catch (...) {
      later.settle(s);
      throw;
    }
    later.settle(s);
    return;
  }
  detail::require_direction(v, s, proj);
  directions_of_solution_paths::extrapolation_data tables(order);
  standard_path_trackers::direction_state d;
  d.dir_frequency = d.threshold = p.success_steps;
  auto& sol = *s.solution;
  sol.m = 1;
  auto direct = [&](const path_workspace::step_state& st) {
    if (st.success && s.rcond > tol_rcond && errv < 100.0) {
      if constexpr (Report::writes)
        standard_path_trackers::update_direction(*report.file, proj, d, sol.m, sol.t, target, sol.v,
                                                 tables, *v, errv);
      else
        standard_path_trackers::update_direction(proj, d, sol.m, sol.t, target, sol.v, tables, *v,
                                                 errv);
    } else {
      d.error_count = -2;
    }
  };
  single_path_follower::track_stage(h, report, w, s, target, tol, p, c, correct, direct);
}

template <path_homotopy::homotopy H>
void end_game(H& h, solu_info& s, const complex_number& target, double tol, bool proj,
              natural order, link_to_vector& v, double& errv, const pred_pars& p,
              const corr_pars& c) {
  path_workspace::workspace w(single_path_follower::dimension(s));
  end_game(h, path_reports::silent{}, w, s, target, tol, proj, order, v, errv, p, c);
}

template <path_homotopy::homotopy H>
void end_game(text_files::file_type& file, H& h, solu_info& s, const complex_number& target,
              double tol, bool proj, natural order, link_to_vector& v, double& errv,
              const pred_pars& p, const corr_pars& c) {
  path_workspace::workspace w(single_path_follower::dimension(s));
  end_game(h, path_reports::reporting(file), w, s, target, tol, proj, order, v, errv, p, c);
}

}  // namespace quellix::single_path_end_game
