#pragma once
// Step control and path management in multiprecision: the templates of
// generic_path_trackers (see there) over the multiprecision numbers of
// multprec_path_numbers. Every comparison with a tolerance or bound is
// strict: a measure equal to its tolerance is not accepted, at_end takes
// |t - target| < dist, stop takes step < p.min_step_size, is_multiple takes
// |a / b - k| < tol, and the ratio of a geometric type falls back to 0.5
// p.min_step_size only once it exceeds 1. A block keeps its previous t for
// the types 0, 1 and 2 only. The final correction's end-game settings are
// those of the continuation parameters converted. The direction hook
// estimates no direction.
#include "continuation/generic_path_trackers.hpp"
#include "continuation/multprec_continuation_data.hpp"
#include "continuation/multprec_path_numbers.hpp"
#include "continuation/path_workspace.hpp"
#include "continuation/standard_path_trackers.hpp"
#include "numbers/multprec_complex_numbers.hpp"
#include "numbers/text_files.hpp"
#include "solutions/multprec_complex_solutions.hpp"
#include "vectors/multprec_floating_vectors.hpp"

namespace quellix::multprec_path_trackers {

using multprec_complex_numbers::complex_number;
using multprec_complex_solutions::solution_array;
using multprec_complex_vectors::vector;
using multprec_continuation_data::corr_pars;
using multprec_continuation_data::pred_pars;
using multprec_continuation_data::solu_info;
using multprec_continuation_data::solu_info_array;
using multprec_floating_numbers::floating_number;

using path_points = path_workspace::basic_path_points<complex_number>;
using step_state = path_workspace::basic_step_state<floating_number>;

using namespace generic_path_trackers::operations;

// A block of paths that share one t.
using block_points =
    generic_path_trackers::basic_block_points<multprec_complex_solutions::solution_numbers>;

// A path around a circle of t.
using circular_points = generic_path_trackers::basic_circular_points<complex_number>;

// The direction hook of the end game, on the direction state of the
// double-precision hook (counter, frequency and the state of the estimate
// of m). The multiprecision end game estimates no direction: the hook
// counts the call (dir_counter + 1 while below dir_frequency, else 0) and
// leaves m, v, errv and the rest of the state as they are; t, target and x
// are not read. When the counter restarts, the reporting form writes on
// file "direction : " and v on one line, "difference to old direction : "
// and errv on the next, then "++ current m : " m " ++ " est_count
// " times estimated m : " est_m " ++ threshold : " threshold " ++" on one
// line, and an empty line.
using direction_state = standard_path_trackers::direction_state;
void update_direction(bool proj, direction_state& d, natural& m, const complex_number& t,
                      const complex_number& target, const vector& x,
                      multprec_floating_vectors::vector& v, floating_number& errv);
void update_direction(text_files::file_type& file, bool proj, direction_state& d, natural& m,
                      const complex_number& t, const complex_number& target, const vector& x,
                      multprec_floating_vectors::vector& v, floating_number& errv);
// The same on a link to the direction; the reporting form writes nothing
// after "direction : " for a null link (no direction was ever made).
void update_direction(bool proj, direction_state& d, natural& m, const complex_number& t,
                      const complex_number& target, const vector& x,
                      multprec_floating_vectors::link_to_vector& v, floating_number& errv);
void update_direction(text_files::file_type& file, bool proj, direction_state& d, natural& m,
                      const complex_number& t, const complex_number& target, const vector& x,
                      multprec_floating_vectors::link_to_vector& v, floating_number& errv);

}  // namespace quellix::multprec_path_trackers
