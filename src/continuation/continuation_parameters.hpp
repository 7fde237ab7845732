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
  natural condition = 0;                        // 1
  natural block_size = 1;                       // 2
  natural max_steps = 500;                      // 3
  double start_end_game = 0.1;                  // 4
  natural endext_order = 0;                     // 5
  natural max_reruns = 1;                       // 6
  natural predictor_path_type = 0;              // 7
  natural predictor_endg_type = 0;              // 8
  double min_path_step_size = 1.0E-06;          // 9
  double min_endg_step_size = 1.0E-08;          // 10
  double max_path_step_size = 0.1;              // 11
  double max_endg_step_size = 0.01;             // 12
  double reduction_path_factor = 0.7;           // 13
  double reduction_endg_factor = 0.5;           // 14
  double expansion_path_factor = 1.25;          // 15
  double expansion_endg_factor = 1.1;           // 16
  natural success_path_steps = 1;               // 17
  natural success_endg_steps = 1;               // 18
  natural max_path_iter = 4;                    // 19
  natural max_endg_iter = 4;                    // 20
  double relative_path_residual = 1.0E-09;      // 21
  double relative_endg_residual = 1.0E-11;      // 22
  double absolute_path_residual = 1.0E-09;      // 23
  double absolute_endg_residual = 1.0E-11;      // 24
  double relative_path_correction = 1.0E-09;    // 25
  double relative_endg_correction = 1.0E-11;    // 26
  double absolute_path_correction = 1.0E-09;    // 27
  double absolute_endg_correction = 1.0E-11;    // 28
  double tol_path_inverse_condition = 1.0E-04;  // 29
  double tol_endg_inverse_condition = 1.0E-12;  // 30
  double tol_path_distance = 1.0E-04;           // 31
  double tol_endg_distance = 1.0E-12;           // 32
  double tol_path_at_infinity = 1.0E+08;        // 33
  double tol_endg_at_infinity = 1.0E+12;        // 34
  natural power_of_t = 1;                       // of the real predictor; in no menu and no array
};

inline constexpr integer number_of_parameters = 34;

// Parameter k (1..34) is numbered[k - 1]: a natural or a double field.
using field = std::variant<natural parameters::*, double parameters::*>;
extern const std::array<field, number_of_parameters> numbered;

// Module initialisation: every parameter at its default.
void initialise();

// The parameters now; writing through the reference changes them.
parameters& current();

// Condition level a: step settings, re-runs, reductions, from level 4 on
// the eight precisions, then tune_endgm_pred(endext_order).
void tune(natural a);
// Level a with the precisions from b decimal places of working precision:
// 10^-b / c^2 along the path and 10^-b / c in the end game, c the current
// tol_path_inverse_condition.
void tune(natural a, natural b);
// The end-game step settings for extrapolation order e.
void tune_endgm_pred(natural e);

// The settings records of the path part and of the end game.
standard_continuation_data::pred_pars create_for_path_pred();
standard_continuation_data::pred_pars create_end_game_pred();
standard_continuation_data::corr_pars create_for_path_corr();
standard_continuation_data::corr_pars create_end_game_corr();

}  // namespace quellix::continuation_parameters
