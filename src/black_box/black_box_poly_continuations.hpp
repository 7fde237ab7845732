#pragma once
// Continuation without a dialogue. The start solutions of a start system q
// carried to solutions of a target system p by the homotopy
//   H(x, t) = gamma (1 - t)^2 q(x) + t^2 p(x)
// of standard_homotopy, one random gamma of modulus one per call, from t = 0
// to t = 1 + 0i without projective transformation, then the end points
// refined by Newton's method on p with deflation (tolerances 1.0E-8 on the
// correction, the residual and the inverse condition number, at most 5
// iterations), which keeps only the solutions whose refinement succeeds:
// the lists that come back can be shorter than the lists that went in.
//
// Start solutions with coordinates exactly 0.0 (those of the stable mixed
// cells) are tracked one at a time in their other unknowns: the zero
// unknowns are set to 0 in p and q, the polynomials that become constant
// are dropped, the shortened solution is tracked on a homotopy of its own
// and the zeros are put back into its end point. A start solution at the
// origin, or one whose reduced target or start system keeps fewer
// polynomials than it has nonzero coordinates, is not tracked and reaches
// the refiner as it came.
//
// Every operation has a silent form and a form with an output file first.
// The silent forms tune the continuation parameters to condition level 2,
// the file forms to level 0 and set the output code of process_io to nil;
// both stay so (as changed by any re-run of clustered paths). The one
// homotopy of standard_homotopy is created and cleared within each call:
// after a call none is current. The core and the two-list forms give an
// empty list back as it came: nothing is written, tuned or tracked for it
// (the stable list forms tune and, with a file, write their parameters and
// timing also for an empty list). Times are elapsed user times.
//
// The two-list forms check the end points of both roads together before
// anything is refined (end_point_checks): failed paths go on along an
// affine chart, those at infinity are counted so and taken out, and the
// paths of coincident end points and of failures are tracked again in
// rounds.
//
// Nothing is caught but in silent_black_box_refine, which writes "exception
// raised in silent black box refine" on standard output and raises the
// exception again.
#include <optional>
#include <vector>

#include "black_box/end_point_checks.hpp"
#include "numbers/standard_complex_numbers.hpp"
#include "numbers/text_files.hpp"
#include "numbers/timing_package.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "solutions/standard_complex_solutions.hpp"
#include "start_systems/standard_linear_product_forms.hpp"

namespace quellix::black_box_poly_continuations {

// The names of the interface of the end-point check, which this one shares.
using road_paths::complex_number, road_paths::poly_sys, road_paths::solution,
    road_paths::solution_list, road_paths::product_form, road_paths::file_type,
    road_paths::duration;

// The path trackers: list continuation bound to the homotopy of
// standard_homotopy (H, dH/dt, dH/dx), silent and reporting. sols becomes
// the list of end points, in the order of the start solutions.
void cont(solution_list& sols, bool proj, const complex_number& target);
void cont(file_type& file, solution_list& sols, bool proj, const complex_number& target);

// sols := its solutions whose refinement on p succeeds; an empty list calls
// no refiner.
void silent_black_box_refine(const poly_sys& p, solution_list& sols);
// The same refinement with the report of the refiner on file.
void reporting_black_box_refine(file_type& file, const poly_sys& p, solution_list& sols);

// The blocks of the reports: an empty line, "HOMOTOPY PARAMETERS :", the
// power k, gamma and the target of t, "  no projective transformation";
// and an empty line and the current continuation parameters between two
// lines of stars.
void write_homotopy_parameters(file_type& file, const complex_number& gamma,
                               const complex_number& target);
void write_continuation_parameters(file_type& file);

// sol := the end of its path from q to p with gamma; the parameters are not
// tuned here.
void stable_poly_continuation(const poly_sys& p, const poly_sys& q, const complex_number& gamma,
                              solution& sol);
void stable_poly_continuation(file_type& file, const poly_sys& p, const poly_sys& q,
                              const complex_number& gamma, solution& sol);

// One start solution with zero coordinates: sol := the end of its path in
// its nonzero unknowns, the zeros put back; unchanged when nothing is
// tracked.
void black_box_stable_poly_continuation(const poly_sys& p, const poly_sys& q,
                                        const complex_number& gamma, solution& sol);
void black_box_stable_poly_continuation(file_type& file, const poly_sys& p, const poly_sys& q,
                                        const complex_number& gamma, solution& sol);
// Every solution of sols so, the paths at once on the workers of
// parallel_jobs (QUELLIX_THREADS), the reports of the file form in list
// order: the end points and bytes of one path after the other. An
// exception of a path is passed on, at its place in that order, after the
// other paths ran. The parameters are not tuned here.
void black_box_stable_paths(const poly_sys& p, const poly_sys& q, const complex_number& gamma,
                            solution_list& sols);
void black_box_stable_paths(file_type& file, const poly_sys& p, const poly_sys& q,
                            const complex_number& gamma, solution_list& sols);
// Every solution of sols so (black_box_stable_paths), then sols := the
// refined ones; the time covers the tracking and the refinement. The file
// form writes the parameters, the report of every path, the refinement and
// the timing "stable continuation".
void black_box_stable_poly_continuation(const poly_sys& p, const poly_sys& q,
                                        const complex_number& gamma, solution_list& sols,
                                        duration& elapsed);
void black_box_stable_poly_continuation(file_type& file, const poly_sys& p, const poly_sys& q,
                                        const complex_number& gamma, solution_list& sols,
                                        duration& elapsed);

// The core: one homotopy over sols, then the refinement; the time is that of
// the tracking alone. The file form writes the homotopy and continuation
// parameters, the number and dimension of the start solutions, the report
// of every path, the timing "continuation" and the report of the refiner.
void black_box_polynomial_continuation(const poly_sys& p, const poly_sys& q,
                                       const complex_number& gamma, solution_list& sols,
                                       duration& elapsed);
void black_box_polynomial_continuation(file_type& file, const poly_sys& p, const poly_sys& q,
                                       const complex_number& gamma, solution_list& sols,
                                       duration& elapsed);
// The core with a gamma drawn from standard_random_numbers.
void black_box_polynomial_continuation(const poly_sys& p, const poly_sys& q, solution_list& sols,
                                       duration& elapsed);
void black_box_polynomial_continuation(file_type& file, const poly_sys& p, const poly_sys& q,
                                       solution_list& sols, duration& elapsed);
// What the check of the end points of a two-list call found and did.
using end_point_checks::end_point_check;

// Two lists with one gamma: sols0 (start solutions with zero coordinates)
// tracked on the stable road, then sols on the torus by the core's
// homotopy; the end points of both checked together and the paths of
// coincident ones tracked again (above), then sols0 and sols refined, in
// that order; the time is that of both roads (the stable road with its
// refinement, the torus without). The file form writes the parameters and
// path reports of the stable road with its timing "stable continuation"
// (of its tracking), the core's report up to its timing "continuation",
// the report of the check when it finds coincident end points, and the
// reports of the two refinements.
void black_box_polynomial_continuation(const poly_sys& p, const poly_sys& q,
                                       const complex_number& gamma, solution_list& sols,
                                       solution_list& sols0, duration& elapsed);
void black_box_polynomial_continuation(file_type& file, const poly_sys& p, const poly_sys& q,
                                       const complex_number& gamma, solution_list& sols,
                                       solution_list& sols0, duration& elapsed);
// The same, with what the check did.
void black_box_polynomial_continuation(const poly_sys& p, const poly_sys& q,
                                       const complex_number& gamma, solution_list& sols,
                                       solution_list& sols0, duration& elapsed,
                                       end_point_check& check);
void black_box_polynomial_continuation(file_type& file, const poly_sys& p, const poly_sys& q,
                                       const complex_number& gamma, solution_list& sols,
                                       solution_list& sols0, duration& elapsed,
                                       end_point_check& check);
// The solver's entry: the two-list form with a gamma drawn first.
void black_box_polynomial_continuation(const poly_sys& p, const poly_sys& q, solution_list& sols,
                                       solution_list& sols0, duration& elapsed);
void black_box_polynomial_continuation(file_type& file, const poly_sys& p, const poly_sys& q,
                                       solution_list& sols, solution_list& sols0,
                                       duration& elapsed);
// The solver's entry with qform the product form of q when its builder gave
// one (black_box_root_counters): the homotopies of the torus paths and of
// their re-runs take the linear-product road; the stable road's reduced
// systems have no product form and keep the expanded one. check tells
// what the check of the end points and the refinements found.
void black_box_polynomial_continuation(const poly_sys& p, const poly_sys& q,
                                       const std::optional<product_form>& qform,
                                       solution_list& sols, solution_list& sols0, duration& elapsed,
                                       end_point_check& check);
void black_box_polynomial_continuation(file_type& file, const poly_sys& p, const poly_sys& q,
                                       const std::optional<product_form>& qform,
                                       solution_list& sols, solution_list& sols0, duration& elapsed,
                                       end_point_check& check);

}  // namespace quellix::black_box_poly_continuations
