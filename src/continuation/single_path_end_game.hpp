#pragma once
// Takes one path from the end-game distance to the target with the
// end-game settings (distance 0, so the stage ends when |t - target| <
// tol): the same loop of steps as the follower, with the end-game form of
// the corrector, which records rcond after every correction and catches
// every exception raised inside it (the path goes on with the measures
// recorded so far). The final correction has the four tolerances tol.
// Exceptions of the predictor pass to the caller.
//
// order is the order of the extrapolation of the path direction; with
// order 0 the direction v and its error errv come back as they came and the
// multiplicity of the solution is not touched. The estimate of path
// directions (order >= 1) is not built yet: such an order raises
// constraint_error before anything changes.
//
// Forms as the follower's: with the caller's workspace, silent, reporting.
#include "continuation/single_path_follower.hpp"
#include "vectors/standard_floating_vectors.hpp"

namespace quellix::single_path_end_game {

using standard_complex_numbers::complex_number;
using standard_continuation_data::corr_pars;
using standard_continuation_data::pred_pars;
using standard_continuation_data::solu_info;
using standard_floating_vectors::link_to_vector;

template <path_homotopy::homotopy H, class Report>
void end_game(H& h, const Report& report, path_workspace::workspace& w, solu_info& s,
              const complex_number& target, double tol, bool proj, natural order, link_to_vector& v,
              double& errv, const pred_pars& p, const corr_pars& c) {
  single_path_follower::detail::require_workspace(w, s);
  (void)v;
  (void)errv;
  if (order != 0) throw constraint_error("the estimate of path directions is not available");
  single_path_follower::detail::track_stage(
      h, report, w, s, target, tol, p, c, [&](solu_info& r, const corr_pars& cc) {
        try {
          standard_correctors::correct(h, report, w, r, cc, proj,
                                       standard_correctors::stage::end_game);
        } catch (...) {
          // Close to a singular end point the evaluation may fail; the path
          // goes on with what the record holds.
        }
      });
}

// The silent form.
template <path_homotopy::homotopy H>
void end_game(H& h, solu_info& s, const complex_number& target, double tol, bool proj,
              natural order, link_to_vector& v, double& errv, const pred_pars& p,
              const corr_pars& c) {
  path_workspace::workspace w(single_path_follower::detail::dimension(s));
  end_game(h, path_reports::silent{}, w, s, target, tol, proj, order, v, errv, p, c);
}

// The reporting form.
template <path_homotopy::homotopy H>
void end_game(text_files::file_type& file, H& h, solu_info& s, const complex_number& target,
              double tol, bool proj, natural order, link_to_vector& v, double& errv,
              const pred_pars& p, const corr_pars& c) {
  path_workspace::workspace w(single_path_follower::detail::dimension(s));
  end_game(h, path_reports::reporting(file), w, s, target, tol, proj, order, v, errv, p, c);
}

}  // namespace quellix::single_path_end_game
