/*
 * Keeps the module's one set of continuation parameters, derives settings from a condition level,
 * and packs them into the records that predictors and correctors take. Tuning runs in a fixed
 * order: the step settings first, then the tolerances, then the end game, which reads fields the
 * first stage wrote. Overloads with a parameters argument work on the caller's record, those
 * without on the module's own, which current also hands out by reference.
 */
#include "continuation/continuation_parameters.hpp"

#include <cmath>

#include "numbers/errors.hpp"

namespace quellix::continuation_parameters {

namespace {

parameters module_state;

using standard_integer_numbers::plus;
using standard_integer_numbers::times;

double power_of_ten(integer e) { return std::pow(10.0, static_cast<double>(e)); }

// Runs before any field is written, so a rejected level leaves the record as it was.
void require_level(natural a) {
  if (a < 0) throw constraint_error("a negative condition level");
}

// Steps 1 to 4 of tune: everything but the precisions and the end game.
void tune_steps(parameters& p, natural a) {
  const natural next = plus(a, 1);
  p.predictor_path_type = 0;
  p.block_size = 1;
  p.condition = a;
  p.max_reruns = next;
  p.max_steps = times(500, next);
  // The division is between integers: levels 0 to 3 give 1e-6, levels 4 to 7 give 1e-7.
  p.min_path_step_size = power_of_ten(-6 - a / 4);
  p.success_path_steps = next;
  p.max_path_step_size = 0.1 / static_cast<double>(next);
  p.reduction_path_factor = 0.7 - 0.1 * static_cast<double>(a);
  // Lasts only for an end game order of 0; otherwise tune_endgm_pred overwrites it with 0.5.
  p.reduction_endg_factor = 0.5 - 0.1 * static_cast<double>(a);
}

void set_precisions(parameters& p, double path, double endg) {
  p.relative_path_residual = p.absolute_path_residual = path;
  p.relative_path_correction = p.absolute_path_correction = path;
  p.relative_endg_residual = p.absolute_endg_residual = endg;
  p.relative_endg_correction = p.absolute_endg_correction = endg;
}

}  // namespace

// A parameter's number comes from its position here alone, so moving or inserting an entry
// renumbers those after it. From the predictor types on, each path field is followed by its end
// game twin; power_of_t has no entry.
const std::array<field, number_of_parameters> numbered = {
    &parameters::condition,
    &parameters::block_size,
    &parameters::max_steps,
    &parameters::start_end_game,
    &parameters::endext_order,
    &parameters::max_reruns,
    &parameters::predictor_path_type,
    &parameters::predictor_endg_type,
    &parameters::min_path_step_size,
    &parameters::min_endg_step_size,
    &parameters::max_path_step_size,
    &parameters::max_endg_step_size,
    &parameters::reduction_path_factor,
    &parameters::reduction_endg_factor,
    &parameters::expansion_path_factor,
    &parameters::expansion_endg_factor,
    &parameters::success_path_steps,
    &parameters::success_endg_steps,
    &parameters::max_path_iter,
    &parameters::max_endg_iter,
    &parameters::relative_path_residual,
    &parameters::relative_endg_residual,
    &parameters::absolute_path_residual,
    &parameters::absolute_endg_residual,
    &parameters::relative_path_correction,
    &parameters::relative_endg_correction,
    &parameters::absolute_path_correction,
    &parameters::absolute_endg_correction,
    &parameters::tol_path_inverse_condition,
    &parameters::tol_endg_inverse_condition,
    &parameters::tol_path_distance,
    &parameters::tol_endg_distance,
    &parameters::tol_path_at_infinity,
    &parameters::tol_endg_at_infinity,
};

// Assigns in place, so a reference obtained earlier from current stays valid and sees the
// defaults.
void initialise() { module_state = parameters{}; }

parameters& current() { return module_state; }

void tune(parameters& p, natural a) {
  require_level(a);
  tune_steps(p, a);
  // Up to level 3 the tolerances keep what they held; level 5 gives 1e-10 on the path and 1e-12 in
  // the end game.
  if (a > 3) {
    const integer r = a % 4;
    set_precisions(p, power_of_ten(-9 - r), power_of_ten(-11 - r));
  }
  tune_endgm_pred(p, p.endext_order);
}

void tune(parameters& p, natural a, natural b) {
  require_level(a);
  tune_steps(p, a);
  // tune_steps does not touch this tolerance, so c is the value the record came with and must not
  // be 0. With c = 1e-4 and b = 16 the path gets 1e-8 and the end game 1e-12.
  const double c = p.tol_path_inverse_condition;
  const double e = power_of_ten(-b);
  set_precisions(p, e / (c * c), e / c);
  tune_endgm_pred(p, p.endext_order);
}

void tune_endgm_pred(parameters& p, natural e) {
  const natural c = p.condition;
  // The predictor type and the reduction and expansion factors keep their values in this branch.
  // Condition 4 gives steps from 1e-9 to 0.002 and 7 successes.
  if (e == 0) {
    p.min_endg_step_size = power_of_ten(-8 - c / 4);
    p.max_endg_step_size = 0.01 / static_cast<double>(plus(c, 1));
    p.success_endg_steps = plus(c, 3);
  } else {
    p.min_endg_step_size = p.min_path_step_size;
    // Straight after tune_steps the path type is 0, which gives 2; a direct call with a path type
    // above 2 gives 5.
    p.predictor_endg_type = p.predictor_path_type > 2 ? 5 : 2;
    p.max_endg_step_size = 0.5;
    p.reduction_endg_factor = 0.5;
    p.success_endg_steps = plus(c, 3);
    p.expansion_endg_factor = 1.7;
  }
}

void tune(natural a) { tune(module_state, a); }
void tune(natural a, natural b) { tune(module_state, a, b); }
void tune_endgm_pred(natural e) { tune_endgm_pred(module_state, e); }

standard_continuation_data::pred_pars create_for_path_pred(const parameters& p) {
  // The values go in by position, so their order has to follow the members of pred_pars.
  return {p.min_path_step_size,    p.max_path_step_size, p.expansion_path_factor,
          p.reduction_path_factor, p.success_path_steps, p.predictor_path_type,
          p.start_end_game,        p.power_of_t};
}

standard_continuation_data::pred_pars create_end_game_pred(const parameters& p) {
  return {p.min_endg_step_size,
          p.max_endg_step_size,
          p.expansion_endg_factor,
          p.reduction_endg_factor,
          p.success_endg_steps,
          p.predictor_endg_type,
          0.0,
          p.power_of_t};
}

standard_continuation_data::corr_pars create_for_path_corr(const parameters& p) {
  // The last value is the iterations per correction times the step limit: 4 iterations and 500
  // steps give 2000.
  return {p.relative_path_correction,
          p.absolute_path_correction,
          p.relative_path_residual,
          p.absolute_path_residual,
          p.max_path_iter,
          times(p.max_path_iter, p.max_steps)};
}

standard_continuation_data::corr_pars create_end_game_corr(const parameters& p) {
  return {p.relative_endg_correction,
          p.absolute_endg_correction,
          p.relative_endg_residual,
          p.absolute_endg_residual,
          p.max_endg_iter,
          times(p.max_endg_iter, p.max_steps)};
}

// Reads the module's set at the time of the call, so tuning has to come first.
standard_continuation_data::pred_pars create_for_path_pred() {
  return create_for_path_pred(module_state);
}
standard_continuation_data::pred_pars create_end_game_pred() {
  return create_end_game_pred(module_state);
}
standard_continuation_data::corr_pars create_for_path_corr() {
  return create_for_path_corr(module_state);
}
standard_continuation_data::corr_pars create_end_game_corr() {
  return create_end_game_corr(module_state);
}

}  // namespace quellix::continuation_parameters
