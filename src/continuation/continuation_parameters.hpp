#pragma once
// The settings of every path tracker, as module-level state: 34 numbered
// parameters and power_of_t. They start at their defaults, may be tuned all
// at once to a condition level (tune), changed one by one (current()), or
// set from a packed array (pack_continuation_parameters). Before tracking,
// the continuation bodies turn them into the predictor and corrector
// settings of the path part and of the end game; those records are values,
// so later changes do not reach them.
//
// The number of a parameter is its position in the packed array; the table
// `numbered` lists the fields in that order.
#include <array>
#include <variant>

#include "continuation/standard_continuation_data.hpp"
#include "numbers/standard_integer_numbers.hpp"

namespace quellix::continuation_parameters {

struct parameters {
  // 1: the condition of the homotopy, which tune turns into all the others at once.
  natural condition = 0;
  // 2: the number of paths tracked simultaneously, sharing one sequence of t.
  natural block_size = 1;
  // 3: the maximum number of steps along one path, beyond which it is stopped.
  natural max_steps = 500;
  // 4: the distance from t to the target at which the end game starts.
  double start_end_game = 0.1;
  // 5: the order of the extrapolator of the end game (directions, winding numbers); 0 is none.
  natural endext_order = 0;
  // 6: the maximum number of re-runs of clustered paths; 0 is none.
  natural max_reruns = 1;
  // 7: the predictor type along the path, 0..6 (standard_predictors::banner names them).
  natural predictor_path_type = 0;
  // 8: the predictor type in the end game.
  natural predictor_endg_type = 0;
  // 9: the minimum step size along the path: a smaller step stops the path.
  double min_path_step_size = 1.0E-06;
  // 10: the minimum step size in the end game.
  double min_endg_step_size = 1.0E-08;
  // 11: the maximum step size along the path: an expansion stops there.
  double max_path_step_size = 0.1;
  // 12: the maximum step size in the end game.
  double max_endg_step_size = 0.01;
  // 13: the factor of the step size after a failed correction, along the path.
  double reduction_path_factor = 0.7;
  // 14: the same in the end game.
  double reduction_endg_factor = 0.5;
  // 15: the factor of the step size after enough successes in a row, along the path.
  double expansion_path_factor = 1.25;
  // 16: the same in the end game.
  double expansion_endg_factor = 1.1;
  // 17: the expansion threshold along the path: successes in a row before the step grows.
  natural success_path_steps = 1;
  // 18: the same in the end game (also the equal estimates of m before the end game changes it).
  natural success_endg_steps = 1;
  // 19: the maximum number of corrector iterations along the path.
  natural max_path_iter = 4;
  // 20: the same in the end game.
  natural max_endg_iter = 4;
  // 21: the corrector's tolerance on the residual over the norm of x, along the path.
  double relative_path_residual = 1.0E-09;
  // 22: the same in the end game.
  double relative_endg_residual = 1.0E-11;
  // 23: the corrector's tolerance on the residual |H(x, t)|, along the path.
  double absolute_path_residual = 1.0E-09;
  // 24: the same in the end game.
  double absolute_endg_residual = 1.0E-11;
  // 25: the corrector's tolerance on the last update over the norm of x, along the path.
  double relative_path_correction = 1.0E-09;
  // 26: the same in the end game.
  double relative_endg_correction = 1.0E-11;
  // 27: the corrector's tolerance on the last update, along the path.
  double absolute_path_correction = 1.0E-09;
  // 28: the same in the end game.
  double absolute_endg_correction = 1.0E-11;
  // 29: along the path, the inverse condition of the Jacobian below which x is singular.
  double tol_path_inverse_condition = 1.0E-04;
  // 30: the same at the end of a path.
  double tol_endg_inverse_condition = 1.0E-12;
  // 31: along the path, the distance below which two solutions count as clustered.
  double tol_path_distance = 1.0E-04;
  // 32: the same at the end of a path.
  double tol_endg_distance = 1.0E-12;
  // 33: along the path, the norm beyond which a solution diverges to infinity (it stops).
  double tol_path_at_infinity = 1.0E+08;
  // 34: the same at the end of a path.
  double tol_endg_at_infinity = 1.0E+12;
  natural power_of_t = 1;  // of the real predictor; in no menu and no array

  bool operator==(const parameters&) const = default;
};

inline constexpr integer number_of_parameters = 34;

// Parameter k (1..34) is numbered[k - 1]: a natural or a double field.
using field = std::variant<natural parameters::*, double parameters::*>;
extern const std::array<field, number_of_parameters> numbered;

// Module initialisation: every parameter at its default.
void initialise();

// The parameters now; writing through the reference changes them. The
// library's settings for single-threaded callers and the dialogues: an
// entry point reads them once and passes them down, and a job on a worker
// gets a record of its own (see the forms below that take one).
parameters& current();

// Condition level a: step settings, re-runs, reductions, from level 4 on
// the eight precisions, then tune_endgm_pred(endext_order); of p, or of
// current() in the forms without it.
void tune(parameters& p, natural a);
void tune(natural a);
// Level a with the precisions from b decimal places of working precision:
// 10^-b / c^2 along the path and 10^-b / c in the end game, c the
// tol_path_inverse_condition of p.
void tune(parameters& p, natural a, natural b);
void tune(natural a, natural b);
// The end-game step settings for extrapolation order e.
void tune_endgm_pred(parameters& p, natural e);
void tune_endgm_pred(natural e);

// The settings records of the path part and of the end game, of p or of
// current().
standard_continuation_data::pred_pars create_for_path_pred(const parameters& p);
standard_continuation_data::pred_pars create_end_game_pred(const parameters& p);
standard_continuation_data::corr_pars create_for_path_corr(const parameters& p);
standard_continuation_data::corr_pars create_end_game_corr(const parameters& p);
standard_continuation_data::pred_pars create_for_path_pred();
standard_continuation_data::pred_pars create_end_game_pred();
standard_continuation_data::corr_pars create_for_path_corr();
standard_continuation_data::corr_pars create_end_game_corr();

}  // namespace quellix::continuation_parameters
