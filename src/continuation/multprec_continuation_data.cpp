/*
 * Builds multiprecision settings from double-precision ones, one field at a time, with no link
 * kept between the two records.
 */
#include "continuation/multprec_continuation_data.hpp"

namespace quellix::multprec_continuation_data {

namespace mf = multprec_floating_numbers;

// A field added to the record must be copied here too, since r starts out with zeros and would
// silently keep one.
pred_pars convert(const standard_continuation_data::pred_pars& p) {
  pred_pars r;
  r.min_step_size = mf::create(p.min_step_size);
  r.max_step_size = mf::create(p.max_step_size);
  r.expansion_factor = mf::create(p.expansion_factor);
  r.reduction_factor = mf::create(p.reduction_factor);
  r.success_steps = p.success_steps;
  r.predictor_type = p.predictor_type;
  r.end_game_distance = mf::create(p.end_game_distance);
  r.power_of_t = p.power_of_t;
  return r;
}

corr_pars convert(const standard_continuation_data::corr_pars& c) {
  corr_pars r;
  r.rel_correction_tol = mf::create(c.rel_correction_tol);
  r.abs_correction_tol = mf::create(c.abs_correction_tol);
  r.rel_residual_tol = mf::create(c.rel_residual_tol);
  r.abs_residual_tol = mf::create(c.abs_residual_tol);
  // The iteration limits are counts, so they are assigned without mf::create.
  r.max_iterations = c.max_iterations;
  r.max_total_iterations = c.max_total_iterations;
  return r;
}

}  // namespace quellix::multprec_continuation_data
