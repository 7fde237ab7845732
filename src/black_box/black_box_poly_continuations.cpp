#include "black_box/black_box_poly_continuations.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "black_box/black_box_solvers.hpp"
#include "black_box/end_of_paths.hpp"
#include "black_box/end_point_measures.hpp"
#include "continuation/continuation_parameters.hpp"
#include "continuation/continuation_parameters_io.hpp"
#include "continuation/increment_and_fix_continuation.hpp"
#include "continuation/list_continuation.hpp"
#include "continuation/process_io.hpp"
#include "continuation/standard_homotopy.hpp"
#include "newton/standard_reporting_root_refiners.hpp"
#include "newton/standard_root_refiners.hpp"
#include "numbers/errors.hpp"
#include "numbers/parallel_jobs.hpp"
#include "numbers/standard_complex_numbers_io.hpp"
#include "numbers/standard_integer_numbers_io.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polyhedral/continuation/standard_stable_homotopies.hpp"
#include "solutions/standard_solution_diagnostics.hpp"

namespace quellix::black_box_poly_continuations {

namespace {

namespace sl = standard_complex_solutions::list_of_solutions;
namespace ssh = standard_stable_homotopies;
using namespace end_point_checks;
using namespace road_paths;

// The refinement of every black-box end point: end_point_checks's.
using road_paths::epsfa;
using road_paths::epsxa;
using road_paths::max_iterations;
using road_paths::tolsing;

constexpr natural silent_level = 2;

// The least budget of the stage after the first tracking, in steps: the
// first tracking of a small system takes a few hundred, fewer than the
// rounds and the winding end game need to take the paths of a multiple
// root to its end (10,000 for the winding's quarter); a budget of at least this many stays a
// fraction of a second on any system.
constexpr std::uint64_t least_budget = 40000;
constexpr natural reporting_level = 0;

// The one path of sol from q to p with gamma, by track (silent or
// reporting list continuation).
template <class Track>
void one_path(const poly_sys& p, const poly_sys& q, const complex_number& gamma, solution& sol,
              Track track) {
  const homotopy_scope h(p, q, gamma);
  solution_list first, last;
  standard_complex_solutions::append(first, last, sol);
  track(first);
  sol = *sl::head_of(first);
  standard_complex_solutions::deep_clear(first);
}

// The first k polynomials of f, taken over; f keeps fewer than k: false.
bool first_polynomials(poly_sys& f, integer k, poly_sys& result) {
  if (f.length() < k) return false;
  result = poly_sys(f.first(), f.first() + k - 1);
  for (integer i = result.first(); i <= result.last(); ++i) result(i) = std::move(f(i));
  return true;
}

// The stable path of sol: its zero unknowns set to 0 and taken away, the
// shortened solution tracked by path on the reduced systems, the zeros put
// back.
template <class Path>
void stable_path(const poly_sys& p, const poly_sys& q, solution& sol, Path path) {
  integer nbz = 0;
  ssh::zero_type_vector z;
  ssh::zero_type(sol.v, nbz, z);
  if (nbz >= sol.n) return;
  const integer k = static_cast<integer>(p.length()) - nbz;
  poly_sys target_system, start_system;
  {
    poly_sys fp = ssh::filter(ssh::substitute_zeroes(p, z, nbz));
    poly_sys fq = ssh::filter(ssh::substitute_zeroes(q, z, nbz));
    if (!first_polynomials(fp, k, target_system) || !first_polynomials(fq, k, start_system)) return;
  }
  solution shortened = ssh::remove_zeroes(sol, nbz, z);
  path(target_system, start_system, shortened);
  sol = ssh::insert_zeroes(shortened, z);
}

// The stable path of sol on worker w under the parameters cp, and the
// class of its end point (none when sol is not tracked).
std::optional<path_class> stable_end_point(
    file_type* file, const poly_sys& p, const poly_sys& q, const complex_number& gamma,
    solution& sol, unsigned w = 0,
    continuation_parameters::parameters& cp = continuation_parameters::current()) {
  std::optional<path_class> c;
  stable_path(p, q, sol, [&](const poly_sys& fp, const poly_sys& fq, solution& s) {
    const own_homotopy h(fp, fq, gamma, w);
    solution_list first, last;
    standard_complex_solutions::append(first, last, s);
    c = track_with_classes(file, h, first, cp).front();
    s = *sl::head_of(first);
    standard_complex_solutions::deep_clear(first);
  });
  return c;
}

bool stable_diverging(const poly_sys& p, const poly_sys& q, const complex_number& gamma,
                      const solution& x, double least_size) {
  bool diverges = false;
  solution s = x;
  stable_path(p, q, s, [&](const poly_sys& fp, const poly_sys& fq, solution& shortened) {
    const homotopy_scope h(fp, fq, gamma);
    diverges = end_point_measures::diverging(standard_homotopy::functions{}, shortened, least_size);
  });
  return diverges;
}

void refine(file_type* file, const poly_sys& p, solution_list& sols) {
  if (file)
    reporting_black_box_refine(*file, p, sols);
  else
    silent_black_box_refine(p, sols);
}

// The core up to the refinement: the homotopy of p, q and gamma over the
// nonempty list sols, its end points and their classes; the time is that
// of the tracking.
std::vector<path_class> torus_paths(file_type* file, const poly_sys& p, const poly_sys& q,
                                    form_of_q form, const complex_number& gamma,
                                    solution_list& sols, duration& elapsed) {
  if (file) write_homotopy_parameters(*file, gamma, target);
  const homotopy_scope h(p, q, gamma, form);
  continuation_parameters::tune(file ? reporting_level : silent_level);
  if (file) {
    write_continuation_parameters(*file);
    process_io::set_output_code(process_io::output_code::nil);
    text_files::new_line(*file);
    text_files::put_line(*file, "THE SOLUTIONS :");
    standard_integer_numbers_io::put(*file, static_cast<integer>(sl::length_of(sols)));
    text_files::put(*file, ' ');
    standard_integer_numbers_io::put(*file, sl::head_of(sols)->n);
    text_files::new_line(*file);
  }
  timing_package::timing_widget timer;
  timing_package::tstart(timer);
  std::vector<path_class> classes = track_with_classes(file, sols);
  elapsed = user_time(timer);
  if (file) {
    text_files::new_line(*file);
    timing_package::print_times(*file, timer, "continuation");
    file->flush();
  }
  return classes;
}

// The core: the paths of sols, then their refinement.
void core(file_type* file, const poly_sys& p, const poly_sys& q, const complex_number& gamma,
          solution_list& sols, duration& elapsed) {
  elapsed = duration::zero();
  if (sl::is_null(sols)) return;
  (void)torus_paths(file, p, q, no_form, gamma, sols, elapsed);
  refine(file, p, sols);
}

// The stable paths of the solutions of sols at once (stable_end_point on
// the worker that runs it), each end point in place of its start solution,
// the reports in list order; the class of every end point. A path draws no
// random number and, alone in its list, re-runs nothing, so the
// parameters stay as they are.
std::vector<std::optional<path_class>> stable_end_points(file_type* file, const poly_sys& p,
                                                         const poly_sys& q,
                                                         const complex_number& gamma,
                                                         solution_list& sols) {
  std::vector<solution*> each;
  for (solution& s : standard_complex_solutions::records(sols)) each.push_back(&s);
  std::vector<std::optional<path_class>> classes(each.size());
  const continuation_parameters::parameters& cp = continuation_parameters::current();
  jobs_in_order(
      file, each.size(), rerun_workers(each.size()),
      [&](std::size_t i, unsigned w, file_type* text) {
        continuation_parameters::parameters own = cp;
        classes[i] = stable_end_point(text, p, q, gamma, *each[i], w, own);
      },
      [&](std::size_t i) { classes[i] = path_class::failure; });
  return classes;
}

// The paths a start solution stands for: its multiplicity, at least 1.
natural weight_of(const solution& s) { return std::max(s.m, integer{1}); }

// The paths of the start solutions of sols, on the road of stable, appended
// to paths with copies of their start solutions; then their end points and
// classes, in list order, into the paths from first on.
void record_starts(const solution_list& sols, bool stable, std::vector<road_path>& paths) {
  for (const solution& s : standard_complex_solutions::records(sols))
    paths.push_back({s, nullptr, stable, std::nullopt, weight_of(s)});
}
void record_ends(solution_list& sols, std::size_t first, std::vector<road_path>& paths,
                 const std::vector<path_class>& classes) {
  std::size_t k = first;
  for (solution& s : standard_complex_solutions::records(sols)) {
    paths[k].end = &s;
    paths[k].class_of = classes[k - first];
    ++k;
  }
}

// The two-list forms: both roads tracked, the end points checked, then
// the refinements; the torus paths on the linear-product road with the
// form of the call.
void two_roads(const roads& first_call, solution_list& sols, solution_list& sols0,
               duration& elapsed, end_point_check& check) {
  roads call = first_call;
  file_type* file = call.file;
  const poly_sys& p = call.p;
  const poly_sys& q = call.q;
  const complex_number& gamma = call.gamma;
  check = end_point_check{};
  const std::uint64_t first_steps = tracked_steps();
  duration t0 = duration::zero(), t1 = duration::zero();
  std::vector<road_path> paths;
  paths.reserve(static_cast<std::size_t>(sl::length_of(sols0) + sl::length_of(sols)));
  if (!sl::is_null(sols0)) {
    continuation_parameters::tune(file ? reporting_level : silent_level);
    if (file) {
      write_continuation_parameters(*file);
      process_io::set_output_code(process_io::output_code::nil);
    }
    timing_package::timing_widget timer;
    timing_package::tstart(timer);
    for (solution& s : standard_complex_solutions::records(sols0))
      paths.push_back({s, &s, true, std::nullopt, weight_of(s)});
    const std::vector<std::optional<path_class>> classes =
        stable_end_points(file, p, q, gamma, sols0);
    for (std::size_t k = 0; k < classes.size(); ++k) paths[k].class_of = classes[k];
    t0 = user_time(timer);
    if (file) {
      file->flush();
      text_files::new_line(*file);
      timing_package::print_times(*file, timer, "stable continuation");
    }
  }
  const std::size_t stable_paths = paths.size();
  if (!sl::is_null(sols)) {
    record_starts(sols, false, paths);
    const std::vector<path_class> classes = torus_paths(file, p, q, call.form, gamma, sols, t1);
    record_ends(sols, stable_paths, paths, classes);
  }
  call.budget_from = tracked_steps();
  // The stage re-tracks within three quarters of the first tracking's
  // steps: its checks, refinement and account, and its batches, which keep
  // the workers less busy than the first tracking, take the last quarter of
  // the first tracking's time.
  call.budget = std::max((call.budget_from - first_steps) / 4 * 3, least_budget);
  end_of_paths::settle(call, paths, stable_paths, sols0, sols, check);
  elapsed = t0 + t1;
}

}  // namespace

void write_continuation_parameters(file_type& file) {
  text_files::new_line(file);
  text_files::put_line(file,
                       "****************** CURRENT CONTINUATION PARAMETERS *****************");
  continuation_parameters_io::put(file);
  text_files::put_line(file,
                       "********************************************************************");
}

void write_homotopy_parameters(file_type& file, const complex_number& gamma,
                               const complex_number& target_value) {
  text_files::new_line(file);
  text_files::put_line(file, "HOMOTOPY PARAMETERS :");
  text_files::put(file, "      k : ");
  standard_integer_numbers_io::put(file, static_cast<integer>(power), 2);
  text_files::new_line(file);
  text_files::put(file, "  gamma : ");
  standard_complex_numbers_io::put(file, gamma);
  text_files::new_line(file);
  text_files::put(file, "      t : ");
  standard_complex_numbers_io::put(file, target_value);
  text_files::new_line(file);
  text_files::put_line(file, "  no projective transformation");
}

namespace {

// The threads the refiners refine the end points sols on (the
// classification and the report stay in order).
unsigned refining_threads(const solution_list& sols) {
  return parallel_jobs::workers_for(sl::length_of(sols));
}

}  // namespace

void reporting_black_box_refine(file_type& file, const poly_sys& p, solution_list& sols) {
  if (sl::is_null(sols)) return;
  solution_list refined;
  natural numit = 0;
  standard_root_refiners::reporting_root_refiner(refining_threads(sols), file, p, sols, refined,
                                                 epsxa, epsfa, tolsing, numit, max_iterations, true,
                                                 false);
  standard_complex_solutions::shallow_clear(sols);
  sols = refined;
}

void cont(solution_list& sols, bool proj, const complex_number& target_value) {
  const standard_homotopy::functions h;
  list_continuation::track(h, sols, proj, target_value);
}

void cont(file_type& file, solution_list& sols, bool proj, const complex_number& target_value) {
  const standard_homotopy::functions h;
  list_continuation::track(file, h, sols, proj, target_value);
}

void silent_black_box_refine(const poly_sys& p, solution_list& sols) {
  if (sl::is_null(sols)) return;
  try {
    solution_list refined;
    natural numit = 0;
    standard_root_refiners::silent_root_refiner(refining_threads(sols), p, sols, refined, epsxa,
                                                epsfa, tolsing, numit, max_iterations, true);
    standard_complex_solutions::shallow_clear(sols);
    sols = refined;
  } catch (...) {
    text_files::put_line("exception raised in silent black box refine");
    throw;
  }
}

void stable_poly_continuation(const poly_sys& p, const poly_sys& q, const complex_number& gamma,
                              solution& sol) {
  one_path(p, q, gamma, sol, [](solution_list& l) { cont(l, false, target); });
}

void stable_poly_continuation(file_type& file, const poly_sys& p, const poly_sys& q,
                              const complex_number& gamma, solution& sol) {
  one_path(p, q, gamma, sol, [&](solution_list& l) { cont(file, l, false, target); });
}

void black_box_stable_poly_continuation(const poly_sys& p, const poly_sys& q,
                                        const complex_number& gamma, solution& sol) {
  (void)stable_end_point(nullptr, p, q, gamma, sol);
}

void black_box_stable_poly_continuation(file_type& file, const poly_sys& p, const poly_sys& q,
                                        const complex_number& gamma, solution& sol) {
  (void)stable_end_point(&file, p, q, gamma, sol);
}

void black_box_stable_paths(const poly_sys& p, const poly_sys& q, const complex_number& gamma,
                            solution_list& sols) {
  (void)stable_end_points(nullptr, p, q, gamma, sols);
}

void black_box_stable_paths(file_type& file, const poly_sys& p, const poly_sys& q,
                            const complex_number& gamma, solution_list& sols) {
  (void)stable_end_points(&file, p, q, gamma, sols);
}

void black_box_stable_poly_continuation(const poly_sys& p, const poly_sys& q,
                                        const complex_number& gamma, solution_list& sols,
                                        duration& elapsed) {
  continuation_parameters::tune(silent_level);
  timing_package::timing_widget timer;
  timing_package::tstart(timer);
  black_box_stable_paths(p, q, gamma, sols);
  silent_black_box_refine(p, sols);
  elapsed = user_time(timer);
}

void black_box_stable_poly_continuation(file_type& file, const poly_sys& p, const poly_sys& q,
                                        const complex_number& gamma, solution_list& sols,
                                        duration& elapsed) {
  continuation_parameters::tune(reporting_level);
  write_continuation_parameters(file);
  process_io::set_output_code(process_io::output_code::nil);
  timing_package::timing_widget timer;
  timing_package::tstart(timer);
  black_box_stable_paths(file, p, q, gamma, sols);
  file.flush();
  reporting_black_box_refine(file, p, sols);
  elapsed = user_time(timer);
  text_files::new_line(file);
  timing_package::print_times(file, timer, "stable continuation");
}

void black_box_polynomial_continuation(const poly_sys& p, const poly_sys& q,
                                       const complex_number& gamma, solution_list& sols,
                                       duration& elapsed) {
  core(nullptr, p, q, gamma, sols, elapsed);
}

void black_box_polynomial_continuation(file_type& file, const poly_sys& p, const poly_sys& q,
                                       const complex_number& gamma, solution_list& sols,
                                       duration& elapsed) {
  core(&file, p, q, gamma, sols, elapsed);
}

void black_box_polynomial_continuation(const poly_sys& p, const poly_sys& q, solution_list& sols,
                                       duration& elapsed) {
  const complex_number gamma = standard_random_numbers::random1();
  black_box_polynomial_continuation(p, q, gamma, sols, elapsed);
}

void black_box_polynomial_continuation(file_type& file, const poly_sys& p, const poly_sys& q,
                                       solution_list& sols, duration& elapsed) {
  const complex_number gamma = standard_random_numbers::random1();
  black_box_polynomial_continuation(file, p, q, gamma, sols, elapsed);
}

void black_box_polynomial_continuation(const poly_sys& p, const poly_sys& q,
                                       const complex_number& gamma, solution_list& sols,
                                       solution_list& sols0, duration& elapsed,
                                       end_point_check& check) {
  two_roads({nullptr, p, q, no_form, gamma, stable_end_point, 0, 0, stable_diverging}, sols, sols0,
            elapsed, check);
}

void black_box_polynomial_continuation(file_type& file, const poly_sys& p, const poly_sys& q,
                                       const complex_number& gamma, solution_list& sols,
                                       solution_list& sols0, duration& elapsed,
                                       end_point_check& check) {
  two_roads({&file, p, q, no_form, gamma, stable_end_point, 0, 0, stable_diverging}, sols, sols0,
            elapsed, check);
}

void black_box_polynomial_continuation(const poly_sys& p, const poly_sys& q,
                                       const complex_number& gamma, solution_list& sols,
                                       solution_list& sols0, duration& elapsed) {
  end_point_check check;
  two_roads({nullptr, p, q, no_form, gamma, stable_end_point, 0, 0, stable_diverging}, sols, sols0,
            elapsed, check);
}

void black_box_polynomial_continuation(file_type& file, const poly_sys& p, const poly_sys& q,
                                       const complex_number& gamma, solution_list& sols,
                                       solution_list& sols0, duration& elapsed) {
  end_point_check check;
  two_roads({&file, p, q, no_form, gamma, stable_end_point, 0, 0, stable_diverging}, sols, sols0,
            elapsed, check);
}

void black_box_polynomial_continuation(const poly_sys& p, const poly_sys& q, solution_list& sols,
                                       solution_list& sols0, duration& elapsed) {
  end_point_check check;
  black_box_polynomial_continuation(p, q, no_form, sols, sols0, elapsed, check);
}

void black_box_polynomial_continuation(file_type& file, const poly_sys& p, const poly_sys& q,
                                       solution_list& sols, solution_list& sols0,
                                       duration& elapsed) {
  end_point_check check;
  black_box_polynomial_continuation(file, p, q, no_form, sols, sols0, elapsed, check);
}

void black_box_polynomial_continuation(const poly_sys& p, const poly_sys& q,
                                       const std::optional<product_form>& qform,
                                       solution_list& sols, solution_list& sols0, duration& elapsed,
                                       end_point_check& check) {
  const complex_number gamma = standard_random_numbers::random1();
  two_roads({nullptr, p, q, qform, gamma, stable_end_point, 0, 0, stable_diverging}, sols, sols0,
            elapsed, check);
}

void black_box_polynomial_continuation(file_type& file, const poly_sys& p, const poly_sys& q,
                                       const std::optional<product_form>& qform,
                                       solution_list& sols, solution_list& sols0, duration& elapsed,
                                       end_point_check& check) {
  const complex_number gamma = standard_random_numbers::random1();
  two_roads({&file, p, q, qform, gamma, stable_end_point, 0, 0, stable_diverging}, sols, sols0,
            elapsed, check);
}

}  // namespace quellix::black_box_poly_continuations
